/*
 * Turns a click into a signal carrying the button's XML, and a left-button drag into a drag and
 * drop operation with the same XML as UTF-8 data.
 */
#include "ButtonDragItem.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

ButtonDragItem::ButtonDragItem(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ButtonDragItem::onClick);
}

void ButtonDragItem::onClick()
{
    emit clickXmlComponent(mXml);
}

void ButtonDragItem::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        mPressPos = event->pos();
}

void ButtonDragItem::mouseMoveEvent(QMouseEvent *event)
{
    // The Manhattan length adds both axes: with a start distance of 10, a move of (4, 5) stays a
    // press and (6, 4) starts the drag.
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
    setDown(false);
    emit dragFinished();
}
