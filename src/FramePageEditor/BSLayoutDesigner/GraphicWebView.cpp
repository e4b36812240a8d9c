/*
 * Shows a web page in the graphics scene on a transparent base, so that what lies beneath can show
 * through. A paint first lets listeners draw, then renders the page clipped to the item and
 * reports it done; a blank view stops after the first step.
 */
#include "GraphicWebView.h"

#include <QPainter>
#include <QPalette>
#include <QWebFrame>
#include <QWebPage>

GraphicWebView::GraphicWebView(QGraphicsItem *parent)
    : QGraphicsWebView(parent)
{
    QPalette transparent = palette();
    transparent.setBrush(QPalette::Base, QBrush(Qt::transparent));
    setPalette(transparent);
    page()->setPalette(transparent);
}

void GraphicWebView::hideScrollBars()
{
    QWebFrame *frame = page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
}

bool GraphicWebView::event(QEvent *event)
{
    const bool handled = QGraphicsWebView::event(event);
    // The base class may have accepted the event; ignoring it afterwards lets Qt offer it further.
    event->ignore();
    return handled;
}

void GraphicWebView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRectF own(QPointF(0, 0), size());
    emit customPaintingRequested(painter, own);
    if (mBlank)
        return;
    // The clip stays with this paint: items painted after the view are not cut.
    painter->save();
    painter->setClipRect(own, Qt::ReplaceClip);
    QGraphicsWebView::paint(painter, option, widget);
    painter->restore();
    emit painted();
}

void GraphicWebView::repaint()
{
    update();
}
