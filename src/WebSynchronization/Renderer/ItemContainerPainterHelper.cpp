/*
 * Draws an element's background and border, keeping a rendered pixmap for image backgrounds.
 * paint() compares the asked size with the last one and, when it differs, has refresh() start a
 * RenderThread; onRenderReady() later stores the image and tells the notify target, whose next
 * paint can draw it. Other backgrounds go straight to the painter and touch neither thread nor
 * pixmap.
 */
#include "ItemContainerPainterHelper.h"

#include "RenderThread.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/Painting/BackgroundPainting.h"
#include "zarncommon/Utils/MetaObjectUtils.h"

#include <QPainter>

namespace {

QString resourcesFolder()
{
    return Project::instance()->path(Project::ResourcesFolder);
}

} // namespace

ItemContainerPainterHelper::ItemContainerPainterHelper(QObject *parent)
    : QObject(parent)
{
}

void ItemContainerPainterHelper::setNotifyTarget(QObject *target, const char *slot)
{
    mNotifyTarget = target;
    mNotifySlot = QString::fromLatin1(slot);
}

RenderThread *ItemContainerPainterHelper::renderThread() const
{
    return mRenderThread;
}

void ItemContainerPainterHelper::paint(QPainter *painter, const QRectF &rect, ComponentBorder *border,
                                       BScreenDefinition::CodeBScreen codeScreen, ComponentBackground *background,
                                       bool drawStale)
{
    if (!rect.isValid())
        return;
    if (background && background->isImage()) {
        // mSize starts as -1 x -1, which no valid rect has, so the first image paint takes the
        // other branch and starts a render.
        const bool sameSize = qFuzzyCompare(rect.width(), mSize.width()) && qFuzzyCompare(rect.height(), mSize.height());
        if (sameSize) {
            if (!mPixmap.isNull())
                painter->drawPixmap(rect, mPixmap, QRectF(mPixmap.rect()));
        } else {
            // Stored before the render arrives, so that further paints at this size do not start
            // another thread.
            mSize = rect.size();
            if (drawStale && !mPixmap.isNull()) {
                painter->save();
                if (mClip)
                    painter->setClipRect(rect);
                const QRectF source = rect.contains(mRect) ? QRectF(mPixmap.rect()) : mRect;
                painter->drawPixmap(mRect, mPixmap, source);
                painter->restore();
            }
            refresh(border, codeScreen, background);
        }
    } else {
        const ComponentBackground none;
        paintBackgroundAndBorder(painter, rect, border, codeScreen, resourcesFolder(), background ? *background : none);
    }
    mRect = rect;
}

void ItemContainerPainterHelper::refresh(ComponentBorder *border, BScreenDefinition::CodeBScreen codeScreen,
                                         ComponentBackground *background)
{
    if (mSize.isEmpty())
        return;
    // The superseded thread is not waited for; it drops its image if it sees the request before
    // emitting.
    if (mRenderThread)
        mRenderThread->requestInterruption();
    auto *thread = new RenderThread;
    mRenderThread = thread;
    connect(thread, &RenderThread::renderReady, this, &ItemContainerPainterHelper::onRenderReady);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The size is rounded to whole pixels: 100.4 x 50.6 renders as 100 x 51, and paint() stretches
    // that to the rect.
    thread->start(QSizeF(mSize.toSize()), border, codeScreen, background, resourcesFolder());
}

void ItemContainerPainterHelper::onRenderReady(QImage img)
{
    // The signal comes from the worker thread and is queued to this object's thread, where a
    // QPixmap may be made.
    mPixmap = QPixmap::fromImage(img);
    if (mNotifyTarget)
        MetaObjectUtils::invokeSignalOrSlot(mNotifyTarget, mNotifySlot);
}
