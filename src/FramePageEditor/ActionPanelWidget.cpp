#include "ActionPanelWidget.h"

#include "src/common/Theme/GuiTheme.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/Inspector/CascadingInfoWidget.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ActionPanelWidget::ActionPanelWidget(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(GuiTheme::barHeight());
    DrawUtils::setWidgetColorBackground(bar, GuiTheme::colorGrey());
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 0, 0, 0);
    barLayout->setSpacing(0);
    barLayout->addStretch();
    mCascadingInfo = new CascadingInfoWidget(editor ? editor->scene() : nullptr, bar);
    mCascadingInfo->setFixedHeight(GuiTheme::actionBarHeight() / 2);
    barLayout->addWidget(mCascadingInfo);
    barLayout->addSpacing(10);
    layout->addWidget(bar);
    connect(mCascadingInfo, &CascadingInfoWidget::filterDisplayActivated, this,
            &ActionPanelWidget::onFilterDisplayActivated);
}

CascadingInfoWidget *ActionPanelWidget::cascadingInfo() const
{
    return mCascadingInfo;
}

void ActionPanelWidget::onFilterDisplayActivated(bool b)
{
    Q_UNUSED(b)
    updateButtons();
}

void ActionPanelWidget::updateButtons()
{
}
