/*
 * Runs the chromium program once per request, with shared arguments plus one that asks for the DOM
 * or a picture. The program is looked up once, in the constructor, so check isAvailable() before
 * the other calls. Profiles live in one temporary folder that is removed with the object.
 */
#include "ChromiumPeer.h"

#include <QFile>
#include <QFileInfo>

ChromiumPeer::ChromiumPeer()
    : mProgram(TestSupport::findProgram(QStringLiteral("chromium")))
{
}

bool ChromiumPeer::isAvailable(QString *why) const
{
    if (!mProgram.isEmpty() && mProfiles.isValid())
        return true;
    *why = mProgram.isEmpty() ? QStringLiteral("required program 'chromium' is not installed (run scripts/setup.sh)")
                              : QStringLiteral("no scratch folder for Chromium profiles");
    return false;
}

QStringList ChromiumPeer::commonArguments(const QSize &window, int virtualTimeMs)
{
    // Raising mRuns first gives each run its own profile folder, "1", then "2", so no cookies or
    // cache carry over.
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--user-data-dir=") + mProfiles.filePath(QString::number(++mRuns)),
                          QStringLiteral("--enable-logging=stderr"), QStringLiteral("--v=0"),
                          QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height())};
    if (virtualTimeMs > 0)
        arguments << QStringLiteral("--virtual-time-budget=%1").arg(virtualTimeMs);
    return arguments;
}

TestSupport::ProcessResult ChromiumPeer::dumpDom(const QString &url, const QSize &window, int virtualTimeMs)
{
    return TestSupport::run(mProgram, commonArguments(window, virtualTimeMs) << QStringLiteral("--dump-dom") << url);
}

bool ChromiumPeer::screenshot(const QString &url, const QSize &window, const QString &path, int virtualTimeMs,
                              QString *why)
{
    // An old picture left at this path would pass the size check below even if Chromium wrote
    // nothing.
    QFile::remove(path);
    const TestSupport::ProcessResult result = TestSupport::run(
        mProgram, commonArguments(window, virtualTimeMs) << QStringLiteral("--screenshot=") + path << url);
    // QFileInfo reports size 0 for a missing file, so this covers both no file and an empty one.
    if (result.started && result.exitCode == 0 && QFileInfo(path).size() > 0)
        return true;
    *why = QStringLiteral("no screenshot at %1: %2").arg(path, QString::fromUtf8(result.err));
    return false;
}
