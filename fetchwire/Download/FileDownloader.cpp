#include "FileDownloader.h"

#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/log/Log.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

FileDownloader::FileDownloader(QObject *parent)
    : Thread(parent)
    , mClient(new HTTPCurl(this))
{
    addThreadableChild(*mClient);
    // Direct: the relayed signal leaves from this thread, in order with done().
    connect(mClient, &HTTPCurl::progress, this, &FileDownloader::progress, Qt::DirectConnection);
}

FileDownloader::~FileDownloader()
{
    // run() reads the members of this class: stop it before they go.
    stopBeforeDestruction();
}

void FileDownloader::download(const QString &url, const QString &destination)
{
    if (isRunning()) {
        SLLOG(LogProgrammingError) << QStringLiteral("FileDownloader::download")
                                   << QStringLiteral("a download is already running");
        return;
    }
    mUrl = url;
    mDestination = destination;
    mPartialPath = destination + QStringLiteral(".part");
    mError.clear();
    start(QThread::InheritPriority);
}

QString FileDownloader::error() const
{
    return mError;
}

void FileDownloader::run()
{
    if (QFileInfo::exists(mPartialPath) && !QFile::remove(mPartialPath)) {
        fail(QStringLiteral("Unable to remove ") + mPartialPath);
        return;
    }
    if (!mClient->getFile(mUrl, mPartialPath)) {
        QFile::remove(mPartialPath);
        fail(mClient->errorMessage());
        return;
    }
    if (!replaceDestination())
        return;
    emit done(true);
}

// The partial file takes the destination's place in one step, replacing a file already there.
bool FileDownloader::replaceDestination()
{
    if (std::rename(QFile::encodeName(mPartialPath).constData(), QFile::encodeName(mDestination).constData()) == 0)
        return true;
    const QString reason = qt_error_string(errno);
    // The download is reported failed: nothing of it is left beside the destination.
    QFile::remove(mPartialPath);
    fail(QStringLiteral("Unable to rename %1 to %2: %3").arg(mPartialPath, mDestination, reason));
    return false;
}

void FileDownloader::fail(const QString &error)
{
    mError = error;
    emit done(false);
}
