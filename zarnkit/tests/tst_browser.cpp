/*
 * Tests BrowserLauncher with shell scripts in place of real browsers and a URL handler in place of
 * the desktop. A fake browser leaves a file with its arguments and process id, so a test can tell
 * what it received and whether it still runs, while UrlCatcher records what went to the desktop
 * services. URL handlers and the default browser program are shared by the whole process, so
 * init() sets the handlers up and cleanup() resets both around each test. Browsers run in their
 * own time, so the tests poll or wait for a signal before they look at results.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarnkit/Browser/BrowserLauncher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Milliseconds, as an upper limit: the polling macros return as soon as their condition holds, so
// a long limit costs time only when a test fails.
const int kStartTimeout = 30000;

// The fake browser writes its arguments, one a line, to "args-<pid>.txt" beside itself, then
// waits until "stop" exists when asked to linger.
QString writeFakeBrowser(const QString &dir, const QString &name, bool linger = false)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // The arguments go to a .tmp file that is then renamed, so a file matching "args-*.txt" is
    // complete the moment it appears. $$ is the shell's process id; it keeps two runs apart and
    // lets a test look the process up by the file name.
    QByteArray text = "#!/bin/sh\n"
                      "dir=\"$(dirname \"$0\")\"\n"
                      "printf '%s\\n' \"$@\" > \"$dir/args-$$.tmp\" && mv \"$dir/args-$$.tmp\" \"$dir/args-$$.txt\"\n";
    if (linger)
        text += "while [ ! -e \"$dir/stop\" ]; do sleep 0.05; done\n";
    script.write(text);
    // Closed before it is made executable and run, since Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A browser that runs ending (a shell line) at once.
QString writeEndingBrowser(const QString &dir, const QString &name, const QByteArray &ending)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // Such a browser writes no argument file, so it does not count in argumentFiles(); a test
    // learns of its run by other means.
    script.write("#!/bin/sh\n" + ending + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList argumentFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("args-*.txt")}, QDir::Files, QDir::Name);
}

QStringList readArguments(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // The script ends each argument with a newline, so the last one is dropped before splitting:
    // "-url\nabc\n" would otherwise give a third, empty argument.
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Tells from /proc whether a process still runs, so it works on Linux. A process that has ended
// but was not yet collected by its parent keeps its entry with state Z, and counts as ended.
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter is two places after the bracket that closes the program name. The last
    // bracket is taken because the name may contain brackets itself. In "812 (quick) Z 1" it is at
    // 10, and the state at 12.
    const int close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

} // namespace

// Stands for the desktop's URL opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival and with repeats kept, so a test can also count how often the desktop
    // was asked.
    QList<QUrl> urls;

public slots:
    // Must remain a slot of this name: setUrlHandler is given the name "open" and finds the method
    // through the meta-object.
    void open(const QUrl &url) { urls.append(url); }
};

class TestBrowser : public QObject
{
    Q_OBJECT

private:
    UrlCatcher mCatcher;

private slots:
    void init()
    {
        // The catcher lives as long as the test object, so addresses from the previous test have
        // to be removed here. Schemes not in the list below are not caught, which the tests with
        // "nosuchscheme" rely on.
        mCatcher.urls.clear();
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mCatcher, "open");
    }

    // Runs after each test, failed ones included, and is also called within tests that need the
    // desktop handlers gone. Calling it twice does no harm.
    void cleanup()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        BrowserLauncher::setDefaultBrowserProgram(QString());
    }

    // Whatever the address holds, each argument reaches the browser whole.
    void chosenBrowserGetsOneArgumentPerPart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("expected");
        // Spaces, quotes, an ampersand and a semicolon would all split or end a command if the
        // address went through a shell or a joined command line.
        const QString spaced = QStringLiteral("http://127.0.0.1:8080/my page.html?q=a b&x=\"1\";ls");
        QTest::newRow("address with spaces") << QStringLiteral("fakebrowser") << spaced << QStringList{spaced};
        // The odd spelling shows that the program name is matched without regard to case and as a
        // part of the name; such a browser gets "-url" as a separate argument first.
        QTest::newRow("address, safari") << QStringLiteral("SaFaRi-fake") << spaced
                                         << QStringList{QStringLiteral("-url"), spaced};
        QTest::newRow("local page with spaces")
            << QStringLiteral("fakebrowser") << QStringLiteral("/tmp/my site/index page.html")
            << QStringList{QStringLiteral("file:///tmp/my site/index page.html")};
        QTest::newRow("local page, safari")
            << QStringLiteral("safari") << QStringLiteral("/tmp/my site/a.html")
            << QStringList{QStringLiteral("-url"), QStringLiteral("file:///tmp/my site/a.html")};
        QTest::newRow("local page already a file url")
            << QStringLiteral("fakebrowser") << QStringLiteral("file:///tmp/a.html")
            << QStringList{QStringLiteral("file:///tmp/a.html")};
        // This browser gets a local page as a bare path, where the others get it as a file URL.
        QTest::newRow("local page, woobrowser")
            << QStringLiteral("WooBrowser") << QStringLiteral("/tmp/my site/a b.html")
            << QStringList{QStringLiteral("/tmp/my site/a b.html")};
    }

    void chosenBrowserGetsOneArgumentPerPart()
    {
        QFETCH(QString, program);
        QFETCH(QString, url);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString browser = writeFakeBrowser(dir.path(), program);
        QVERIFY(!browser.isEmpty());

        BrowserLauncher launcher;
        QVERIFY(launcher.launchBrowser(url, browser, false));
        // launchBrowser returns before the script has written anything, so the test polls for the
        // argument file. Exactly one file also means that the browser was started once.
        QTRY_COMPARE_WITH_TIMEOUT(argumentFiles(dir.path()).size(), 1, kStartTimeout);
        QCOMPARE(readArguments(dir.path() + QLatin1Char('/') + argumentFiles(dir.path()).first()), expected);
        QVERIFY(mCatcher.urls.isEmpty());
    }

    // A chosen browser that is missing or cannot start is reported, and the address goes to
    // the desktop services.
    void unusableBrowserFallsBackToDesktop_data()
    {
        // kind is both the name of the browser file and the choice of what is wrong with it; for
        // "missing" no file is made at all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QUrl>("opened");
        const QString address = QStringLiteral("http://127.0.0.1:8080/a b.html");
        QTest::newRow("missing program") << QStringLiteral("missing") << address
                                         << QUrl(address, QUrl::TolerantMode);
        QTest::newRow("not executable") << QStringLiteral("plain") << address
                                        << QUrl(address, QUrl::TolerantMode);
        QTest::newRow("fails to start, local page")
            << QStringLiteral("badinterpreter") << QStringLiteral("/tmp/my site/a.html")
            << QUrl::fromLocalFile(QStringLiteral("/tmp/my site/a.html"));
    }

    void unusableBrowserFallsBackToDesktop()
    {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QFETCH(QUrl, opened);
        QTemporaryDir dir;
        const QString browser = dir.path() + QLatin1Char('/') + kind;
        if (kind == QLatin1String("plain")) {
            QFile file(browser);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
        } else if (kind == QLatin1String("badinterpreter")) {
            QFile file(browser);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file may be executed, but the interpreter it names does not exist, so the start
            // itself fails although the file looks fine beforehand.
            file.write("#!/nonexistent/interpreter\n");
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

        LogCapture log;
        BrowserLauncher launcher;
        QVERIFY(launcher.launchBrowser(url, browser, false));
        // Compared without waiting: the failed start has to be noticed, and the address passed on,
        // before launchBrowser returns. It returns true because the desktop took the address.
        QCOMPARE(mCatcher.urls, QList<QUrl>{opened});
        bool reported = false;
        // One failure line with the browser's path is enough; the wording is left open, and all
        // captured lines are shown if none matches.
        for (const QString &line : log.texts(LogFailure))
            reported = reported || line.contains(browser);
        QVERIFY2(reported, qPrintable(log.texts().join(QLatin1Char('\n'))));
    }

    void noBrowserUsesDesktop_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("address") << QStringLiteral("https://example.org/a?b=c")
                                 << QUrl(QStringLiteral("https://example.org/a?b=c"));
        QTest::newRow("local page") << QStringLiteral("/tmp/out dir/page.html")
                                    << QUrl::fromLocalFile(QStringLiteral("/tmp/out dir/page.html"));
    }

    void noBrowserUsesDesktop()
    {
        QFETCH(QString, url);
        QFETCH(QUrl, opened);
        LogCapture log;
        BrowserLauncher launcher;
        QVERIFY(launcher.launchBrowser(url, QString(), false));
        BrowserLauncher::launchUrl(url, false);
        // Two equal entries, one from launchBrowser without a browser and one from the static
        // launchUrl, which shows that both treat an address alike.
        QCOMPARE(mCatcher.urls, QList<QUrl>({opened, opened}));
        QVERIFY(log.texts(LogFailure).isEmpty());
    }

    void desktopRefusalIsFailure()
    {
        cleanup();
        // No handler and no desktop under the offscreen platform: nothing opens the address.
        LogCapture log;
        BrowserLauncher launcher;
        QVERIFY(!launcher.launchBrowser(QStringLiteral("nosuchscheme://x"), QString(), false));
        QVERIFY(!log.texts(LogFailure).isEmpty());
    }

    // A browser that ends with a failure right after its start is reported with its address,
    // whether chosen or the default browser's program; the user is never left with nothing.
    void browserEndingInFailureIsReported_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen, exit code 1") << QByteArray("exit 1") << true;
        // The shell kills itself with a signal, so there is no exit code to look at; an end of
        // this kind has to be recognised separately.
        QTest::newRow("chosen, killed") << QByteArray("kill -9 $$") << true;
        QTest::newRow("default program, exit code 21") << QByteArray("exit 21") << false;
    }

    void browserEndingInFailureIsReported()
    {
        QFETCH(QByteArray, ending);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        const QString browser = writeEndingBrowser(dir.path(), QStringLiteral("failing"), ending);
        if (!chosen)
            BrowserLauncher::setDefaultBrowserProgram(browser);
        const QString url = QStringLiteral("http://127.0.0.1:8080/preview.html?screen=Lg");

        LogCapture log;
        BrowserLauncher launcher;
        QSignalSpy failed(&launcher, &BrowserLauncher::browserFailed);
        // The start succeeds, so the result is true even though the browser fails a moment later.
        // That failure arrives through browserFailed, and the wait that follows runs the event
        // loop which delivers it.
        QVERIFY(launcher.launchBrowser(url, chosen ? browser : QString(), false));
        QVERIFY(failed.wait(kStartTimeout));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), url);
        // Once a browser has started, its failure is reported but the address is not handed on to
        // the desktop as well.
        QVERIFY(mCatcher.urls.isEmpty());
        bool logged = false;
        for (const QString &line : log.texts(LogFailure))
            logged = logged || line.contains(browser);
        QVERIFY2(logged, qPrintable(log.texts().join(QLatin1Char('\n'))));
    }

    // A browser that ends well (as one handing the address to a running window does) is not
    // reported, nor is one still running.
    void browserEndingWellIsNotReported()
    {
        QTemporaryDir dir;
        const QString quick = writeFakeBrowser(dir.path(), QStringLiteral("quick"));
        const QString lingering = writeFakeBrowser(dir.path(), QStringLiteral("lingering"), true);
        const QString failing = writeEndingBrowser(dir.path(), QStringLiteral("failing"), "exit 1");
        BrowserLauncher launcher;
        QSignalSpy failed(&launcher, &BrowserLauncher::browserFailed);
        QVERIFY(launcher.launchBrowser(QStringLiteral("http://127.0.0.1/quick"), quick, false));
        QTRY_COMPARE_WITH_TIMEOUT(argumentFiles(dir.path()).size(), 1, kStartTimeout);
        const QString quickFile = argumentFiles(dir.path()).first();
        // Cuts the process id out of the file name: "args-" has 5 characters and ".txt" has 4, so
        // "args-4321.txt" with its 13 gives mid(5, 4) = "4321". The file appears before the script
        // ends, so the end has to be awaited separately.
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(quickFile.mid(5, quickFile.size() - 9).toLongLong()), kStartTimeout);
        QVERIFY(launcher.launchBrowser(QStringLiteral("http://127.0.0.1/lingering"), lingering, false));
        QTRY_COMPARE_WITH_TIMEOUT(argumentFiles(dir.path()).size(), 2, kStartTimeout);

        // A failing browser started after them is the only one reported.
        QVERIFY(launcher.launchBrowser(QStringLiteral("http://127.0.0.1/failing"), failing, false));
        // This failure marks a point in time: the quick browser has long ended by then, so a wrong
        // report about it would have raised the count above 1.
        QVERIFY(failed.wait(kStartTimeout));
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("http://127.0.0.1/failing"));

        // The lingering script looks for this file every 0.05 seconds. It has to end before the
        // temporary folder is removed, and its normal end must not be reported either.
        QFile stop(dir.path() + QStringLiteral("/stop"));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        for (const QString &file : argumentFiles(dir.path()))
            QTRY_VERIFY_WITH_TIMEOUT(!processRuns(file.mid(5, file.size() - 9).toLongLong()), kStartTimeout);
        QCOMPARE(failed.count(), 1);
    }

    // A launch, a close or the launcher's end never ends a browser started before.
    void earlierBrowserKeepsRunning()
    {
        QTemporaryDir dir;
        const QString browser = writeFakeBrowser(dir.path(), QStringLiteral("lingering"), true);
        QStringList files;
        {
            BrowserLauncher launcher;
            // Even with this set, neither the second launch, nor close(), nor the destructor at
            // the end of the block may stop a browser.
            launcher.setTerminateWhenFinish(true);
            QVERIFY(launcher.launchBrowser(QStringLiteral("http://127.0.0.1/first"), browser, false));
            QTRY_COMPARE_WITH_TIMEOUT(argumentFiles(dir.path()).size(), 1, kStartTimeout);
            QVERIFY(launcher.launchBrowser(QStringLiteral("http://127.0.0.1/second"), browser, false));
            QTRY_COMPARE_WITH_TIMEOUT(argumentFiles(dir.path()).size(), 2, kStartTimeout);
            launcher.close();
            files = argumentFiles(dir.path());
        }
        QList<qint64> pids;
        for (const QString &file : files)
            pids << file.mid(5, file.size() - 9).toLongLong();
        // Checked after the launcher is destroyed; the file names were saved inside the block for
        // that purpose.
        for (qint64 pid : qAsConst(pids))
            QVERIFY2(processRuns(pid), qPrintable(QString::number(pid)));

        QFile stop(dir.path() + QStringLiteral("/stop"));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        for (qint64 pid : qAsConst(pids))
            QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), kStartTimeout);
    }

    // A one-off link that no browser shows leaves the user a box with the address to open by
    // hand; one that a browser shows leaves no box.
    void oneOffLinkNotShownGivesTheAddress_data()
    {
        // opener is a shell line for the default browser to run, or one of two words: "none" for
        // no handler and no program, "desktop" for the catcher that init() installed.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("told");
        const QString address = QStringLiteral("http://127.0.0.1:9/docs/index.html?a=1&b=2");
        QTest::newRow("browser ends at once, exit code 4") << "exit 4" << address << true;
        QTest::newRow("browser killed at once") << "kill -9 $$" << address << true;
        // As in desktopRefusalIsFailure: an address that nothing here opens.
        QTest::newRow("nothing opens the address") << "none" << "nosuchscheme://x" << true;
        QTest::newRow("browser hands the address on and ends well") << "exit 0" << address << false;
        QTest::newRow("desktop opens it") << "desktop" << address << false;
    }

    void oneOffLinkNotShownGivesTheAddress()
    {
        QFETCH(QString, opener);
        QFETCH(QString, url);
        QFETCH(bool, told);
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("ran"));
        if (opener == QLatin1String("none")) {
            cleanup();
        } else if (opener != QLatin1String("desktop")) {
            cleanup();
            // The marker is created before the line that ends the script, so its existence proves
            // that the browser was started, however it ends.
            const QByteArray ending = "touch '" + marker.toLocal8Bit() + "'\n" + opener.toLatin1();
            BrowserLauncher::setDefaultBrowserProgram(writeEndingBrowser(dir.path(), QStringLiteral("opener"), ending));
        }
        QStringList boxes;
        // Answers dialogs in the user's place, so that no box blocks the test, and keeps the text
        // of message boxes. The lambda refers to boxes, so the guard below must remove it before
        // boxes is gone; declared later, the guard is destroyed first, also when a check returns
        // early.
        DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                boxes << box->text();
            return int(QMessageBox::Ok);
        });
        const auto answerer = qScopeGuard([] { DialogBase::setTestAnswerer({}); });

        BrowserLauncher::launchUrl(url, false);
        if (opener == QLatin1String("desktop"))
            QCOMPARE(mCatcher.urls, QList<QUrl>{QUrl(url)});
        if (told) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, kStartTimeout);
            QVERIFY2(boxes.first().contains(QLatin1String("browser could not be started")), qPrintable(boxes.first()));
            QVERIFY2(boxes.first().contains(url), qPrintable(boxes.first()));
        } else if (opener != QLatin1String("desktop")) {
            // A box that should not appear cannot be waited for. The test makes sure that the
            // browser ran, then keeps the event loop going for a second to give a wrong box time
            // to show.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), kStartTimeout);
            QTest::qWait(1000);
        }
        QCoreApplication::processEvents();
        QCOMPARE(boxes.size(), told ? 1 : 0);
    }

    void usedNavigatorNeedsAnExecutable()
    {
        QTemporaryDir dir;
        const QString browser = writeFakeBrowser(dir.path(), QStringLiteral("fakebrowser"));
        BrowserLauncher launcher;
        QCOMPARE(launcher.usedNavigator(browser), browser);
        QCOMPARE(launcher.usedNavigator(dir.path() + QStringLiteral("/missing")), QString());
        // A folder usually has its execute permission set, so that permission alone would let it
        // pass for a program.
        QCOMPARE(launcher.usedNavigator(dir.path()), QString());
    }

    void pathFromRegistryCommand_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path");
        // The path ends at the executable's extension, so options and "%1" are dropped; quotes go
        // away and backslashes become slashes. The next row shows that the extension is found in
        // upper case and that the case is kept.
        QTest::newRow("quoted, spaces, options")
            << QStringLiteral("\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -osint -url \"%1\"")
            << QStringLiteral("C:/Program Files/Mozilla Firefox/firefox.exe");
        QTest::newRow("upper-case extension")
            << QStringLiteral("C:\\Apps\\Browser-2\\BROWSER.EXE %1")
            << QStringLiteral("C:\\Apps\\Browser-2\\BROWSER.EXE").replace(QLatin1Char('\\'), QLatin1Char('/'));
        QTest::newRow("parentheses cut the drive")
            << QStringLiteral("\"C:\\Program Files (x86)\\Web\\web.exe\" %1")
            << QStringLiteral("/Web/web.exe");
        // A command without an .exe, like an empty one, gives an empty path, not the raw text.
        QTest::newRow("no executable") << QStringLiteral("rundll32 url.dll") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void pathFromRegistryCommand()
    {
        QFETCH(QString, value);
        QFETCH(QString, path);
        QCOMPARE(BrowserLauncher::extractFilePathBrowserFromRegistryValue(value), path);
    }
};

int main(int argc, char *argv[])
{
    // Set before the application exists, so that standard paths lead to test locations and not to
    // the user's own settings from the very start.
    QStandardPaths::setTestModeEnabled(true);
    // A full QApplication is needed because the launcher can show message boxes, which are
    // widgets.
    QApplication app(argc, argv);
    TestBrowser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browser.moc"
