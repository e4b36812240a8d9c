/*
 * Works through a list of URLs in a thread of its own and emits one result per finished test.
 * run() copies the list under the mutex, then calls testUrl for each entry, which refuses foreign
 * schemes before making a request. Interruption is tested before and after each request, so a stop
 * ends the loop without reporting the aborted one.
 */
#include "UrlValidityThread.h"

#include "fetchwire/HTTP/HTTPCurl.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// A server that accepts and never answers must not hold its row, nor the run, for ever.
constexpr int ConnectLimitSeconds = 5;
constexpr int TotalLimitSeconds = 10;

} // namespace

UrlValidityThread::UrlValidityThread(QObject *parent)
    : Thread(parent)
{
    enableThreadDeleteOnFinished(true);
}

UrlValidityThread::~UrlValidityThread()
{
    // Called here, while mUrls and its mutex still exist, because run() uses both.
    stopBeforeDestruction();
}

void UrlValidityThread::setUrls(const QStringList &urls)
{
    QMutexLocker locker(&mUrlsMutex);
    mUrls = urls;
}

QStringList UrlValidityThread::urls() const
{
    QMutexLocker locker(&mUrlsMutex);
    return mUrls;
}

void UrlValidityThread::stopChecking()
{
    requestInterruption();
}

bool UrlValidityThread::hasForbiddenScheme(const QString &url)
{
    // A scheme, unless what follows the colon is a port ("localhost:8080/x"): libcurl takes
    // an address without scheme for http.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch match = scheme.match(url.trimmed());
    if (!match.hasMatch())
        return false;
    const QString name = match.captured(1).toLower();
    return name != QLatin1String("http") && name != QLatin1String("https");
}

bool UrlValidityThread::testUrl(const QString &url, QString *error, Thread *interruptedBy)
{
    QString text;
    bool valid = false;
    const QString address = url.trimmed();
    if (hasForbiddenScheme(address)) {
        text = tr("Only http and https addresses can be checked");
    } else {
        HTTPCurl http;
        // Ties the request to the thread, so that a stop request can abort it midway.
        if (interruptedBy)
            interruptedBy->addThreadableChild(http);
        http.setConnectTimeOut(ConnectLimitSeconds);
        http.setTimeOut(TotalLimitSeconds);
        http.testURLResponse(address);
        const int code = http.HTTPResponseCode();
        valid = code == 200 || code == 405;
        // The time-out comes first to give its own text. Otherwise a positive code is appended, as
        // in "Unexpected answer (HTTP 404)".
        if (!valid && http.hasTimedOut()) {
            text = tr("The server did not answer in time");
        } else if (!valid) {
            text = http.error().isValid() ? http.errorMessage() : tr("Unexpected answer");
            if (code > 0)
                text += QStringLiteral(" (HTTP %1)").arg(code);
        }
    }
    if (error)
        *error = text;
    return valid;
}

void UrlValidityThread::run()
{
    const QStringList all = urls();
    for (const QString &url : all) {
        if (isInterruptionRequested())
            return;
        QString error;
        const bool valid = testUrl(url, &error, this);
        // An aborted request says nothing about the URL.
        if (isInterruptionRequested())
            return;
        emit urlChecked(url, valid, error);
    }
}
