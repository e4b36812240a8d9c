#include "ToolBarFrame.h"

#include <QAbstractButton>
#include <QHBoxLayout>

ToolBarFrame::ToolBarFrame(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("tool_bar_frame"));
    mLayout->setContentsMargins(8, 4, 8, 4);
    mLayout->addStretch();
}

void ToolBarFrame::addButton(QAbstractButton *button)
{
    button->setParent(this);
    mLayout->insertWidget(mLeftCount++, button);
}

void ToolBarFrame::addButtonRight(QAbstractButton *button)
{
    button->setParent(this);
    mLayout->addWidget(button);
}
