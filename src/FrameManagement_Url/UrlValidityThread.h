#pragma once

#include "src/sitelune_global.h"

#include "zarncommon/Threads/Thread.h"

#include <QMutex>
#include <QString>
#include <QStringList>

// Asks web servers whether URLs answer, one after the other: valid when the final answer,
// redirections followed, is 200, or 405 (the server refuses the request method but is there).
// Each request has a few seconds to connect and to finish; one that runs out is invalid. Only
// http and https are ever requested; any other scheme is invalid without a request. The URLs
// come from the project's pages, which may come from someone else.
//
// Owned by the table that starts it. A stop request aborts the request in progress, whose
// result is then not reported.
class SITELUNE_EXPORT UrlValidityThread : public Thread
{
    Q_OBJECT
public:
    explicit UrlValidityThread(QObject *parent);
    ~UrlValidityThread() override;

    // Before start().
    void setUrls(const QStringList &urls);
    QStringList urls() const;

    // Tests one URL in the calling thread; the error text is empty when valid. The optional
    // thread aborts the request when it is asked to stop.
    static bool testUrl(const QString &url, QString *error, Thread *interruptedBy = nullptr);
    // Whether the URL names a scheme other than http and https.
    static bool hasForbiddenScheme(const QString &url);

public slots:
    void stopChecking();

signals:
    void urlChecked(const QString &url, bool valid, const QString &error);

protected:
    void run() override;

private:
    mutable QMutex mUrlsMutex;
    QStringList mUrls;
};
