/*
 * Places a panel under the widget at the mouse pointer and ties its life to focus, drags and the
 * main window. The constructor picks anchor and size, watches the main window's events and calls
 * showPanel(). The closing timer, the end of a drag and the accept and reject slots here all lead
 * to closeMenuPanel(), which saves the geometry before the deferred deletion. mShowing and
 * mDragging keep a deactivation from starting that timer meanwhile.
 */
#include "MenuExtentedWidget.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>

MenuExtentedWidget::MenuExtentedWidget(QWidget *parent)
    : QWidget(parent)
    , mDelayedCloseTimer(this)
{
    mDelayedCloseTimer.setSingleShot(true);
    mDelayedCloseTimer.setInterval(200);
    connect(&mDelayedCloseTimer, &QTimer::timeout, this, &MenuExtentedWidget::delayedClose);

    QSize size(100, 50);
    const QPoint cursor = QCursor::pos();
    // Over a button 160 wide and 24 high with its corner at (300, 40), the anchor is (300, 64) and
    // the panel starts 160 wide.
    if (const QWidget *under = QApplication::widgetAt(cursor)) {
        mAnchor = under->mapToGlobal(QPoint(0, 0)) + QPoint(0, under->height());
        size.setWidth(qMax(100, under->width()));
    } else {
        mAnchor = cursor;
    }

    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(size);
    if (QMainWindow *window = mainWindow())
        window->installEventFilter(this);
    showPanel();
}

MenuExtentedWidget::~MenuExtentedWidget() = default;

QMainWindow *MenuExtentedWidget::mainWindow() const
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            return window;
    }
    return nullptr;
}

void MenuExtentedWidget::showPanel()
{
    mShowing = true;
    if (const QMainWindow *window = mainWindow()) {
        const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        // In a window spanning x 0 to 799, a panel 100 wide anchored at 750 does not fit, so its
        // left edge goes to 650.
        if (windowRect.contains(QRect(mAnchor, size())))
            move(mAnchor);
        else
            move(mAnchor - QPoint(width(), 0));
    }
    show();
    mShowing = false;
}

void MenuExtentedWidget::enableAutoSaveGeometry()
{
    mGeometryManager.enableAutoSaveGeometry(this, nullptr, QString());
    const QPoint placed = pos();
    // Restoring can also bring back an old position, so the current one is read before and set
    // again after.
    mGeometryManager.restoreGeometry();
    move(placed);
}

bool MenuExtentedWidget::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && !mDragging && !mShowing)
        mDelayedCloseTimer.start();
    return QWidget::event(event);
}

bool MenuExtentedWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *window = qobject_cast<QMainWindow *>(watched);
        if (window && window->isMinimized()) {
            mGeometryManager.saveGeometry();
            deleteLater();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenuExtentedWidget::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    activateWindow();
}

void MenuExtentedWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}

void MenuExtentedWidget::accept()
{
    closeMenuPanel();
}

void MenuExtentedWidget::reject()
{
    closeMenuPanel();
}

void MenuExtentedWidget::delayedClose()
{
    closeMenuPanel();
}

void MenuExtentedWidget::onButtonDragEnter()
{
    // Set before hide(), because hiding can deactivate the panel and event() would then start the
    // closing timer in the middle of the drag.
    mDragging = true;
    hide();
}

void MenuExtentedWidget::onButtonDragFinished()
{
    mDragging = false;
    closeMenuPanel();
}

void MenuExtentedWidget::closeMenuPanel()
{
    mGeometryManager.saveGeometry();
    // Deferred, since the caller may be a slot or event handler still running on this panel.
    deleteLater();
}
