#include "ChromiumPeer.h"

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

TestSupport::ProcessResult ChromiumPeer::dumpDom(const QString &url, const QSize &window, int virtualTimeMs)
{
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--user-data-dir=") + mProfiles.filePath(QString::number(++mRuns)),
                          QStringLiteral("--enable-logging=stderr"), QStringLiteral("--v=0"),
                          QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height())};
    if (virtualTimeMs > 0)
        arguments << QStringLiteral("--virtual-time-budget=%1").arg(virtualTimeMs);
    arguments << QStringLiteral("--dump-dom") << url;
    return TestSupport::run(mProgram, arguments);
}
