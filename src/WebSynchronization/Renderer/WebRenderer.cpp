/*
 * Turns HTML into a transparent pixmap through an off-screen web page. render() makes a renderer
 * for one job and loads the HTML; the end of the load starts the deadline and the first paint, and
 * renderNow() repeats itself until something shows or the deadline passes.
 */
#include "WebRenderer.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

namespace {

// The rows are read as QRgb, so the image must have 32 bits per pixel with alpha in the top byte.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

WebRenderer::WebRenderer(QObject *parent)
    : QObject(parent)
    , mPage(new QWebPage(this))
{
    QPalette palette = mPage->palette();
    // An opaque base would fill the pixmap, and hasInk() would then find ink on a blank page.
    palette.setBrush(QPalette::Base, Qt::transparent);
    mPage->setPalette(palette);
    connect(mPage->mainFrame(), &QWebFrame::loadFinished, this, &WebRenderer::onLoadFinished, Qt::QueuedConnection);
    mDeadline.setSingleShot(true);
    mDeadline.setInterval(MaxWaitMs);
    connect(&mDeadline, &QTimer::timeout, this, &WebRenderer::renderNow);
}

void WebRenderer::render(const QString &html, const QUrl &baseUrl, const QSize &size, QObject *receiver,
                         const char *slot)
{
    auto *renderer = new WebRenderer;
    connect(renderer, SIGNAL(renderReady(QPixmap)), receiver, slot);
    // Deleted later, not at once, because jobFinished is emitted from inside renderNow().
    connect(renderer, &WebRenderer::jobFinished, renderer, &QObject::deleteLater);
    renderer->mSize = size;
    renderer->mPage->setViewportSize(size);
    renderer->mPage->mainFrame()->setHtml(html, baseUrl);
}

void WebRenderer::onLoadFinished(bool)
{
    // Started before the first paint, since renderNow() retries only while it is active.
    mDeadline.start();
    renderNow();
}

void WebRenderer::renderNow()
{
    // A retry may still be pending when the deadline sends the pixmap; it must not send a second
    // one.
    if (mRendered)
        return;
    QPixmap pixmap(mSize);
    if (!pixmap.isNull()) {
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        mPage->mainFrame()->render(&painter, QWebFrame::ContentsLayer, QRegion());
        painter.end();
        // After a style sheet failed, WebKit lays the text out on timers of its own, after the
        // load: a page with text that paints nothing is painted again a little later.
        if (mDeadline.isActive() && !mPage->mainFrame()->toPlainText().trimmed().isEmpty()
            && !hasInk(pixmap.toImage().convertToFormat(QImage::Format_ARGB32))) {
            // When the deadline fires, its single-shot timer is no longer active, so that last
            // paint goes out even when blank.
            QTimer::singleShot(RetryMs, this, &WebRenderer::renderNow);
            return;
        }
    }
    mRendered = true;
    mDeadline.stop();
    emit renderReady(pixmap);
    emit jobFinished();
}
