/*
 * Hosts the resource explorer widget in a dialog frame: the constructor builds the widget, places
 * it in the frame's layout and turns editing on. Its panel and its preview put their controls into
 * the frame's tool bar, so initToolBar() has to run before they are called. accept() asks the
 * explorer about a running import before it lets the dialog close.
 */
#include "FrameResourcesExplorer.h"

#include "ListView.h"
#include "PanelTreeView.h"
#include "UserSettingsFrameResourcesExplorer.h"
#include "WidgetResourcesExplorer.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QBoxLayout>

namespace {
const int ExplorerMargin = 12;
}

FrameResourcesExplorer::FrameResourcesExplorer(QWidget *parent, int kind, const QString &title)
    : FrameDialogBaseSL(parent, title)
{
    geometryManager().enableAutoSaveGeometry(this, new UserSettingsFrameResourcesExplorer, QString());
    mExplorer = new WidgetResourcesExplorer(this, kind);
    initLayoutFrame();
    initToolBar(false);
    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(ExplorerMargin, ExplorerMargin, ExplorerMargin, ExplorerMargin);
    holder->addWidget(mExplorer);
    if (auto *frameLayout = qobject_cast<QBoxLayout *>(layout()))
        frameLayout->addLayout(holder, 1);
    mExplorer->panel()->fillToolBar(toolBar()->toolBar(), true);
    mExplorer->preview()->addDisplayControls(toolBar()->toolBar());
    mExplorer->setEditable(true);
}

// Null once the widget is destroyed, since mExplorer is a QPointer.
WidgetResourcesExplorer *FrameResourcesExplorer::explorer() const
{
    return mExplorer;
}

void FrameResourcesExplorer::accept()
{
    if (!mExplorer->confirmStopImport())
        return;
    FrameDialogBaseSL::accept();
}
