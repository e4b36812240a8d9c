#include "FrameDialogBaseSL.h"

#include "ModifierManager.h"
#include "ToolBarFrame.h"

#include <QLayout>

FrameDialogBaseSL::FrameDialogBaseSL(QWidget *parent, const QString &title)
    : FrameDialogBaseCommon(parent, title)
    , mModifierManager(new ModifierManager(this))
    , mToolBar(new ToolBarFrame(this))
{
    initLayoutFrame();
    layout()->addWidget(mToolBar);
    connect(mModifierManager, &ModifierManager::modifiedChanged, this, &FrameDialogBaseSL::updateTitle);
    updateTitle(false);
}

void FrameDialogBaseSL::setContentWidget(QWidget *widget)
{
    if (widget)
        widget->setFixedWidth(CONTENT_WIDTH);
    FrameDialogBaseCommon::setContentWidget(widget);
}

void FrameDialogBaseSL::updateTitle(bool modified)
{
    setWindowTitle(modified ? title() + QStringLiteral(" *") : title());
}
