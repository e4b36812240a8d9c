/*
 * Implements the click and drag behaviour of add buttons: both routes hand over the same XML text,
 * by signal or as "sl5" data.
 */
#include "ButtonDragItemCommon.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

ButtonDragItemCommon::ButtonDragItemCommon(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ButtonDragItemCommon::onClick);
}

void ButtonDragItemCommon::onClick()
{
    emit clickXmlComponent(mXml);
}

void ButtonDragItemCommon::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    // The origin from which mouseMoveEvent measures the drag distance.
    if (event->button() == Qt::LeftButton)
        mPressPos = event->pos();
}

void ButtonDragItemCommon::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("sl5"), mXml.toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    // exec blocks until the drop and the release does not reach the button, which would otherwise
    // stay drawn as pressed. dragFinished then follows, whether or not the drop was taken.
    setDown(false);
    emit dragFinished();
}
