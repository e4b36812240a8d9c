#include "ToolBarSlrc.h"

#include "ButtonSlrc.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>

namespace {

QHBoxLayout *newGroup()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    return layout;
}

} // namespace

ToolBarSlrc::ToolBarSlrc(QWidget *parent)
    : QWidget(parent)
    , mLook(defaultLook())
{
    auto *bar = new QHBoxLayout(this);
    bar->setSizeConstraint(QLayout::SetMaximumSize);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    mLeft = newGroup();
    mRight = newGroup();
    bar->addLayout(mLeft);
    bar->addStretch();
    bar->addLayout(mRight);
    bar->addSpacing(6);
    DrawUtils::setWidgetColorBackground(this, mLook.background);
}

ToolBarSlrcLook ToolBarSlrc::defaultLook()
{
    ToolBarSlrcLook look;
    look.background = QColor(0x31, 0x35, 0x36);
    ButtonSlrcStyle &style = look.buttonStyle;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fontPixelSize = 11;
    style.fixedSize = QSize(-1, 40);
    style.iconSize = QSize(20, 20);
    style.states[ButtonSlrcStyle::Normal].background = QColor(0x53, 0x53, 0x53);
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.states[ButtonSlrcStyle::Normal].bold = 1;
    style.states[ButtonSlrcStyle::Hover].background = QColor(0x38, 0x6f, 0xf5);
    style.deriveDarker = true;
    return look;
}

QHBoxLayout *ToolBarSlrc::group(int position) const
{
    return position == Right ? mRight : mLeft;
}

void ToolBarSlrc::addButton(ButtonSlrc *button, int position)
{
    if (!button)
        return;
    button->setStyleKeepingIcons(mLook.buttonStyle);
    group(position)->addWidget(button);
}

void ToolBarSlrc::addLayout(QLayout *layout, int position)
{
    if (layout)
        group(position)->addLayout(layout);
}

void ToolBarSlrc::addSpacing(int pixels, int position)
{
    group(position)->addSpacing(pixels);
}
