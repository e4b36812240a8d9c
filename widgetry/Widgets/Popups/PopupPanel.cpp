/*
 * Shows a floating panel that is filled, placed and dismissed much like PopupMenu but outlives a
 * button drag. show() fills the layout before showPlaced() measures it; dismissal is either
 * close(), which deletes through WA_DeleteOnClose, or hideAndDeleteLater(). During a drag the
 * panel is merely hidden, and mDragging keeps a deactivation from deleting it until
 * onButtonDragFinished() closes it.
 */
#include "PopupPanel.h"

#include "PopupPlacement_p.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

PopupPanel::PopupPanel(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , mContentLayout(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    mContentLayout->setContentsMargins(10, 10, 10, 10);
    if (QMainWindow *window = mainWindow())
        window->installEventFilter(this);
}

QMainWindow *PopupPanel::mainWindow() const
{
    return WidgetUtils::topLevelMainWindow();
}

void PopupPanel::initializeContent()
{
}

void PopupPanel::show()
{
    mShowing = true;
    initializeContent();
    PopupPlacement::showPlaced(this, mainWindow());
    mShowing = false;
}

void PopupPanel::hideAndDeleteLater()
{
    QWidget::hide();
    QTimer::singleShot(100, this, &QObject::deleteLater);
}

void PopupPanel::hide()
{
    hideAndDeleteLater();
}

void PopupPanel::onButtonDragEnter()
{
    // Set before hiding, because hiding an active window can itself deliver WindowDeactivate,
    // which would start the deletion.
    mDragging = true;
    QWidget::hide();
}

void PopupPanel::onButtonDragFinished()
{
    mDragging = false;
    close();
}

bool PopupPanel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && !mDragging && !mShowing)
        hideAndDeleteLater();
    return QWidget::event(event);
}

void PopupPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    WidgetUtils::createWidgetRoundedMask(this, 8);
}

void PopupPanel::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    activateWindow();
}

void PopupPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}
