#include "BrowserLauncher.h"

#include "platform/log/Log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool isExecutableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.isExecutable();
}

bool isWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
}

// A local path as a file URL; an address that already is one stays as it is.
QString fileUrlText(const QString &url)
{
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return url;
    return QUrl::fromLocalFile(url).toString();
}

QStringList browserArguments(const QString &url, const QString &browser)
{
    const QString program = browser.toLower();
    const bool safari = program.contains(QLatin1String("safari"));
    if (isWebAddress(url)) {
        if (safari)
            return {QStringLiteral("-url"), url};
        return {url};
    }
    if (program.contains(QLatin1String("woobrowser")))
        return {url};
    if (safari)
        return {QStringLiteral("-url"), fileUrlText(url)};
    return {fileUrlText(url)};
}

} // namespace

BrowserLauncher::BrowserLauncher(QObject *parent)
    : QObject(parent)
{
}

BrowserLauncher::~BrowserLauncher() = default;

bool BrowserLauncher::launchBrowser(const QString &url, const QString &browser, bool flag)
{
    Q_UNUSED(flag)
    if (isExecutableFile(browser)) {
        if (startBrowser(url, browser))
            return true;
    } else if (!browser.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("BrowserLauncher: browser is not an executable file") << browser;
    }
    return launchDefaultBrowser(url);
}

bool BrowserLauncher::startBrowser(const QString &url, const QString &browser)
{
    // Each part of the command is one argument: no shell ever sees the address.
    const QStringList arguments = browserArguments(url, browser);
    if (!QProcess::startDetached(browser, arguments)) {
        SLLOG(LogFailure) << QStringLiteral("BrowserLauncher: cannot start browser") << browser;
        return false;
    }
    mUsedProgram = browser;
    return true;
}

bool BrowserLauncher::launchDefaultBrowser(const QString &url)
{
    const QString program = defaultInternetBrowserProgram();
    if (isExecutableFile(program) && startBrowser(url, program))
        return true;
    const QUrl target = isWebAddress(url) ? QUrl(url, QUrl::TolerantMode)
                                          : QUrl(fileUrlText(url), QUrl::TolerantMode);
    const bool opened = QDesktopServices::openUrl(target);
    if (!opened)
        SLLOG(LogFailure) << QStringLiteral("BrowserLauncher: cannot open") << url;
    return opened;
}

void BrowserLauncher::launchUrl(const QString &url, bool flag)
{
    BrowserLauncher launcher;
    launcher.launchBrowser(url, QString(), flag);
}

void BrowserLauncher::close()
{
    mUsedProgram.clear();
}

void BrowserLauncher::setTerminateWhenFinish(bool terminate)
{
    mTerminateWhenFinished = terminate;
}

QString BrowserLauncher::usedNavigator(const QString &browser) const
{
    if (isExecutableFile(browser))
        return browser;
    return defaultInternetBrowserProgram();
}

QString BrowserLauncher::defaultInternetBrowserProgram()
{
    return QString();
}

QString BrowserLauncher::extractFilePathBrowserFromRegistryValue(const QString &value)
{
    static const QRegularExpression expression(
        QStringLiteral("([\\w|:|~|/|\\s|-]+.exe)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}
