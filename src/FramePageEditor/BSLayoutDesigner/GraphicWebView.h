#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsWebView>

// The web view item of web-view components: transparent, without scroll bars, able to paint
// nothing on request, and announcing every paint. Events go on to the owning item and the
// scene after the view has seen them.
class SITELUNE_EXPORT GraphicWebView : public QGraphicsWebView
{
    Q_OBJECT
public:
    explicit GraphicWebView(QGraphicsItem *parent = nullptr);

    bool isBlank() const { return mBlank; }
    void setBlank(bool blank) { mBlank = blank; }
    void hideScrollBars();

    bool event(QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void repaint();

signals:
    void customPaintingRequested(QPainter *painter, const QRectF &rect);
    void painted();

private:
    bool mBlank = false;
};
