#include "WebRenderer.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

WebRenderer::WebRenderer(QObject *parent)
    : QObject(parent)
    , mPage(new QWebPage(this))
{
    QPalette palette = mPage->palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    mPage->setPalette(palette);
    connect(mPage->mainFrame(), &QWebFrame::loadFinished, this, &WebRenderer::onLoadFinished, Qt::QueuedConnection);
}

void WebRenderer::render(const QString &html, const QUrl &baseUrl, const QSize &size, QObject *receiver,
                         const char *slot)
{
    auto *renderer = new WebRenderer;
    connect(renderer, SIGNAL(renderReady(QPixmap)), receiver, slot);
    connect(renderer, &WebRenderer::jobFinished, renderer, &QObject::deleteLater);
    renderer->mSize = size;
    renderer->mPage->setViewportSize(size);
    renderer->mPage->mainFrame()->setHtml(html, baseUrl);
}

void WebRenderer::onLoadFinished(bool)
{
    QPixmap pixmap(mSize);
    if (!pixmap.isNull()) {
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        mPage->mainFrame()->render(&painter, QWebFrame::ContentsLayer, QRegion());
        painter.end();
    }
    emit renderReady(pixmap);
    emit jobFinished();
}
