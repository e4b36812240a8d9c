/*
 * Wraps an Inspector in a dock with a custom title bar and writes each new title to both the
 * window and the bar.
 */
#include "DockInspector.h"

#include "DockInspectorTitleBar.h"
#include "Inspector.h"

#include <QCloseEvent>

DockInspector::DockInspector(QWidget *parent, PageLayoutEditor *editor)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("inspector"));
    auto *titleBar = new DockInspectorTitleBar(this);
    connect(this, &QDockWidget::topLevelChanged, titleBar, &DockInspectorTitleBar::onTopLevelChanged);
    setTitleBarWidget(titleBar);
    // Set before the Inspector is built: its constructor already sends a title back through
    // setInspectorTitle(), which reaches the bar through this pointer.
    mTitleBar = titleBar;
    setContextMenuPolicy(Qt::PreventContextMenu);
    mInspector = new Inspector(this, editor);
    setWidget(mInspector);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    connect(this, &QDockWidget::visibilityChanged, this, &DockInspector::onVisibilityChanged);
    if (windowTitle().isEmpty())
        setInspectorTitle(tr("Properties inspector"), QColor());
}

void DockInspector::setInspectorTitle(const QString &title, const QColor &col)
{
    Q_UNUSED(col)
    setWindowTitle(title);
    if (mTitleBar)
        mTitleBar->setTitle(title);
}

void DockInspector::onVisibilityChanged(bool b)
{
    // A floating dock moves 4 pixels right and down each time it becomes visible, for example from
    // (100, 100) to (104, 104).
    if (isFloating() && b)
        move(pos() + QPoint(4, 4));
}

void DockInspector::closeEvent(QCloseEvent *event)
{
    setFloating(false);
    // An ignored close event leaves the dock visible.
    event->ignore();
}
