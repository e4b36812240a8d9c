#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

class ComponentBackground;
class ComponentBorder;
class QPainter;
class RenderThread;

// Paints the background and border of one layout designer element. An image background is
// rendered by a RenderThread once per size and drawn from the cached pixmap; while a new size
// renders, the stale pixmap stands in. Other backgrounds are painted directly. The helper
// never waits for a thread.
class SITELUNE_EXPORT ItemContainerPainterHelper : public QObject
{
    Q_OBJECT
public:
    explicit ItemContainerPainterHelper(QObject *parent = nullptr);

    // The slot (in the form QObject::connect takes, as "1update()") invoked on the target
    // when a render arrives.
    void setNotifyTarget(QObject *target, const char *slot);
    // Called from the element's paint; border may be null and codeScreen -1.
    void paint(QPainter *painter, const QRectF &rect, ComponentBorder *border,
               BScreenDefinition::CodeBScreen codeScreen, ComponentBackground *background, bool drawStale);

    QPixmap pixmap() const { return mPixmap; }
    // The thread rendering now, null when none runs.
    RenderThread *renderThread() const;

public slots:
    // Renders again at the size of the last paint; nothing before the first paint.
    void refresh(ComponentBorder *border, BScreenDefinition::CodeBScreen codeScreen, ComponentBackground *background);

private slots:
    void onRenderReady(QImage img);

private:
    bool mClip = true;
    QPixmap mPixmap;
    QRectF mRect;
    QSizeF mSize;
    QString mNotifySlot;
    QPointer<QObject> mNotifyTarget;
    QPointer<RenderThread> mRenderThread;
};
