#include "BrowserLauncher.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDeadlineTimer>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// A browser that fails within this time after its start is reported.
const int WatchMilliseconds = 5000;

QString &defaultProgramOverride()
{
    static QString program;
    return program;
}

// The program Qt's desktop services run for an address on a desktop; started here rather
// than through them, its end can be watched. No desktop (offscreen, minimal): none.
QString desktopOpener()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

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
    // Owned by no launcher, so that the browser outlives it: the object goes when the browser
    // ends, and a browser still open when the program ends keeps running.
    auto *process = new QProcess;
    process->setProgram(browser);
    // Each part of the command is one argument: no shell ever sees the address.
    process->setArguments(browserArguments(url, browser));
    // Nothing reads the browser's output, and it must not write into a pipe closed later.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Returns as soon as the program is executed or refused; the browser itself is not awaited.
    if (!process->waitForStarted()) {
        SLLOG(LogFailure) << QStringLiteral("BrowserLauncher: cannot start browser") << browser
                          << process->errorString();
        delete process;
        return false;
    }
    mUsedProgram = browser;
    const QDeadlineTimer watch(WatchMilliseconds);
    const auto finished = QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished);
    connect(process, finished, this, [this, url, browser, watch](int exitCode, QProcess::ExitStatus status) {
        if (watch.hasExpired() || (status == QProcess::NormalExit && exitCode == 0))
            return;
        SLLOG(LogFailure) << QStringLiteral("BrowserLauncher: browser ended at once") << browser
                          << QStringLiteral("exit code") << exitCode;
        emit browserFailed(url);
    });
    connect(process, finished, process, &QObject::deleteLater);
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
    // Kept while the browser it starts is watched.
    auto *launcher = new BrowserLauncher(QCoreApplication::instance());
    // Queued: the box waits for its answer with no launcher on the stack, which may go meanwhile.
    connect(
        launcher, &BrowserLauncher::browserFailed, QCoreApplication::instance(),
        [](const QString &failed) { showLaunchFailure(QApplication::activeWindow(), QString(), failed); },
        Qt::QueuedConnection);
    if (!launcher->launchBrowser(url, QString(), flag))
        showLaunchFailure(QApplication::activeWindow(), QString(), url);
    QTimer::singleShot(WatchMilliseconds, launcher, &QObject::deleteLater);
}

void BrowserLauncher::showLaunchFailure(QWidget *parent, const QString &title, const QString &url)
{
    // The address stays selectable so that it can be copied into a browser.
    MessageBoxZarn box(QMessageBox::Warning, title,
                       tr("The browser could not be started. Open this address in your browser:\n%1").arg(url),
                       QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.ask();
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
    const QString &program = defaultProgramOverride();
    return program.isEmpty() ? desktopOpener() : program;
}

void BrowserLauncher::setDefaultBrowserProgram(const QString &program)
{
    defaultProgramOverride() = program;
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
