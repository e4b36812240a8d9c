/*
 * Paints one background and border into an ARGB image on a worker thread. start() fills the
 * members in the caller's thread, run() then paints from them and emits the image.
 */
#include "RenderThread.h"

#include "src/Elements/Painting/BackgroundPainting.h"

#include <QPainter>

RenderThread::RenderThread(QObject *parent)
    : QThread(parent)
{
}

void RenderThread::start(QSizeF size, ComponentBorder *border, BScreenDefinition::CodeBScreen codeScreen,
                         ComponentBackground *background, QString pathResource)
{
    mSize = size;
    mHasBorder = border != nullptr;
    if (border)
        mBorder.copyFrom(border);
    if (background)
        mBackground.copyFrom(background);
    mCodeScreen = codeScreen;
    mPathResource = pathResource;
    // Comes last, since run() may begin at once and reads the members without a lock.
    QThread::start(QThread::InheritPriority);
}

void RenderThread::run()
{
    mImage = QImage(mSize.toSize(), QImage::Format_ARGB32);
    // A size that rounds to zero gives a null image, which is not painted on but still emitted.
    if (!mImage.isNull()) {
        mImage.fill(Qt::transparent);
        QPainter painter(&mImage);
        paintBackgroundAndBorder(&painter, QRectF(QPointF(0, 0), QSizeF(mImage.size())),
                                 mHasBorder ? &mBorder : nullptr, mCodeScreen, mPathResource, mBackground);
        painter.end();
    }
    if (!isInterruptionRequested())
        emit renderReady(mImage);
}
