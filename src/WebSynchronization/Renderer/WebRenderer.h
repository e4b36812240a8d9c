#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QTimer>

class QUrl;
class QWebPage;

// Renders an HTML snippet with WebKit into a transparent pixmap of a given size, on the GUI
// thread, for the previews of text styles and web fonts. A renderer made by render() hands
// its pixmap to the receiver once and deletes itself.
class SITELUNE_EXPORT WebRenderer : public QObject
{
    Q_OBJECT
public:
    explicit WebRenderer(QObject *parent = nullptr);

    // The receiver's slot (as SLOT() gives it) takes a QPixmap.
    static void render(const QString &html, const QUrl &baseUrl, const QSize &size, QObject *receiver,
                       const char *slot);

    // A page with text that paints nothing is painted again every RetryMs, for MaxWaitMs at most.
    static constexpr int MaxWaitMs = 5000;
    static constexpr int RetryMs = 20;

signals:
    void renderReady(QPixmap render);
    void jobFinished();

private slots:
    void onLoadFinished(bool ok);

private:
    void renderNow();

    QWebPage *mPage;
    QTimer mDeadline;
    QSize mSize;
    bool mRendered = false;
};
