/*
 * Sizes, places and shows a small floating window, then destroys it through a delayed
 * deleteLater() once it is dismissed. show() lets the subclass fill the layout, hands placement to
 * PopupPlacement and corrects the position on the next pass of the event loop. Hiding, closing,
 * deactivation and the drag slots meet in hideAndDeleteLater(), so an instance must live on the
 * heap and serves for one showing. mShowing and mDragging decide whether a deactivation counts as
 * a dismissal.
 */
#include "PopupMenu.h"

#include "platform/log/Log.h"
#include "PopupPlacement_p.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

PopupMenu::PopupMenu(QWidget *parent, bool toolTipWindow)
    : QWidget(parent, Qt::FramelessWindowHint | (toolTipWindow ? Qt::ToolTip : Qt::Tool))
    , mContentLayout(new QVBoxLayout(this))
{
    mContentLayout->setContentsMargins(10, 10, 10, 10);
    mContentLayout->setSpacing(0);
    if (QMainWindow *window = mainWindow())
        window->installEventFilter(this);
}

QMainWindow *PopupMenu::mainWindow() const
{
    return WidgetUtils::topLevelMainWindow();
}

void PopupMenu::initializeContent()
{
}

// Hides QWidget::show(), which is not virtual: called through a QWidget pointer, the content would
// not be built. Content comes first because showPlaced() measures the popup.
void PopupMenu::show()
{
    mShowing = true;
    initializeContent();
    PopupPlacement::showPlaced(this, mainWindow());
    mShowing = false;
    QTimer::singleShot(0, this, &PopupMenu::hackDelayedShow);
}

void PopupMenu::hackDelayedShow()
{
    fixPositionAfterRestore(this);
}

// A repeated call only arms another timer; timers still pending are dropped when the popup is
// destroyed.
void PopupMenu::hideAndDeleteLater()
{
    QWidget::hide();
    QTimer::singleShot(100, this, &QObject::deleteLater);
}

void PopupMenu::hide()
{
    hideAndDeleteLater();
}

void PopupMenu::onButtonDragEnter()
{
    mDragging = true;
    hideAndDeleteLater();
}

void PopupMenu::onButtonDragFinished()
{
    mDragging = false;
    hideAndDeleteLater();
}

bool PopupMenu::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && !mDragging) {
        SLLOG(LogInfo) << "QEvent::WindowDeactivate";
        // Showing the popup itself deactivates the window it opens from.
        if (!mShowing)
            hideAndDeleteLater();
    }
    return QWidget::event(event);
}

void PopupMenu::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    hideAndDeleteLater();
}

void PopupMenu::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Radius 8 must match the mask set in resizeEvent(), or the outline and the cut corners part.
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 8, 8);
}

void PopupMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    WidgetUtils::createWidgetRoundedMask(this, 8);
}

void PopupMenu::showEvent(QShowEvent *event)
{
    // Taking activation lets a later click elsewhere arrive as WindowDeactivate, which dismisses
    // the popup.
    Q_UNUSED(event)
    activateWindow();
}

void PopupMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}

void PopupMenu::fixPositionAfterRestore(QWidget *widget)
{
    if (!qobject_cast<PopupMenu *>(widget))
        return;
    QWidget *parent = widget->parentWidget();
    QScreen *screen = WidgetUtils::widgetScreen(widget);
    if (!screen) {
        QScreen *parentScreen = parent ? WidgetUtils::widgetScreen(parent) : nullptr;
        if (parentScreen) {
            QRect centred = widget->geometry();
            centred.moveCenter(parentScreen->geometry().center());
            widget->setGeometry(centred);
        }
        return;
    }

    QScreen *boundsScreen = parent ? WidgetUtils::widgetScreen(parent) : screen;
    const QRect bounds = (boundsScreen ? boundsScreen : screen)->geometry();
    QRect geometry = widget->geometry();
    if (bounds.contains(geometry, true))
        return;

    // Shrinking comes first, so that aligning the right or bottom edge cannot push the left or top
    // one out. On a screen spanning x 0 to 1919, a popup 200 wide at 1800 ends at 1999 and moves
    // to 1720.
    geometry.setWidth(qMin(geometry.width(), bounds.width()));
    geometry.setHeight(qMin(geometry.height(), bounds.height()));
    if (geometry.left() < bounds.left())
        geometry.moveLeft(bounds.left());
    if (geometry.top() < bounds.top())
        geometry.moveTop(bounds.top());
    if (geometry.right() > bounds.right())
        geometry.moveRight(bounds.right());
    if (geometry.bottom() > bounds.bottom())
        geometry.moveBottom(bounds.bottom());
    widget->setGeometry(geometry);
    widget->move(geometry.topLeft());
}
