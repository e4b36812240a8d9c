#pragma once

#include "fetchwire/fetchwire_global.h"

#include "zarncommon/Threads/Thread.h"

#include <QString>

class HTTPCurl;

// Downloads one URL to one local file in a thread of its own. The data goes into a partial
// file beside the destination ("<destination>.part"), which takes the destination's place only
// once the whole download succeeded: a broken download never leaves a truncated file under the
// final name. Both signals are emitted in the downloader's thread.
class FETCHWIRE_EXPORT FileDownloader : public Thread
{
    Q_OBJECT

public:
    explicit FileDownloader(QObject *parent = nullptr);
    ~FileDownloader() override;

    // Refused (logged) while a download runs.
    void download(const QString &url, const QString &destination);
    // Why the last download failed; empty after a success.
    QString error() const;

signals:
    void progress(double percent);
    void done(bool ok);

protected:
    void run() override;

private:
    [[nodiscard]] bool replaceDestination();
    void fail(const QString &error);

    QString mUrl;
    QString mDestination;
    QString mPartialPath;
    QString mError;
    HTTPCurl *mClient;
};
