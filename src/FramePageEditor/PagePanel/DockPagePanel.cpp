/*
 * Wraps a PagePanel in a dock with its own title bar and publishes the panel to the rest of the
 * program. The constructor does nearly all the work; afterwards the dock reacts to being shown,
 * floated or closed. The panel and title bar are children of the dock and are held in guarded
 * pointers, so the getters return null once they are gone.
 */
#include "DockPagePanel.h"

#include "PagePanel.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/Inspector/DockInspectorTitleBar.h"
#include "src/Shell/GuiObjectHandler.h"

#include <QCloseEvent>

DockPagePanel::DockPagePanel(QWidget *parent, const PageEditorStartContext *startContext, PageLayoutEditor *editor)
    : QDockWidget(parent)
    , mEditor(editor)
{
    // Stops a right click from reaching the main window, whose standard popup menu lists the docks
    // to show or hide.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // QMainWindow identifies docks by object name when it saves or restores its state.
    setObjectName(QStringLiteral("page_navigator"));
    setWindowTitle(tr("Website elements"));
    auto *titleBar = new DockInspectorTitleBar(this);
    titleBar->setBackgroundColor(GuiTheme::colorDarkRed());
    // Reads the title back from the dock, so setWindowTitle() has to come first.
    titleBar->setTitle(windowTitle());
    connect(this, &QDockWidget::topLevelChanged, titleBar, &DockInspectorTitleBar::onTopLevelChanged);
    setTitleBarWidget(titleBar);
    mTitleBar = titleBar;

    // Passing false for embedded makes the panel follow the project and the page manager.
    auto *panel = new PagePanel(this, startContext, 3, false);
    setWidget(panel);
    mPanel = panel;
    GuiObjectHandler::instance()->setPagePanel(panel);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    connect(CurrentPageManager::instance(), &CurrentPageManager::bsEditorDatasReady, this,
            &DockPagePanel::onDataEditorReady);
    connect(this, &QDockWidget::visibilityChanged, this, &DockPagePanel::onVisibilityChanged);
}

PagePanel *DockPagePanel::pagePanel() const
{
    return mPanel;
}

DockInspectorTitleBar *DockPagePanel::titleBar() const
{
    return mTitleBar;
}

void DockPagePanel::onDataEditorReady()
{
}

// Nudges a floating dock each time it becomes visible: one at (100, 50) goes to (104, 54). A
// docked one is placed by the main window and is left alone.
void DockPagePanel::onVisibilityChanged(bool b)
{
    if (isFloating() && b)
        move(pos() + QPoint(4, 4));
}

void DockPagePanel::closeEvent(QCloseEvent *event)
{
    // Docking replaces closing; without ignore() the base behaviour would hide the dock, which has
    // no close feature of its own to toggle it.
    setFloating(false);
    event->ignore();
}
