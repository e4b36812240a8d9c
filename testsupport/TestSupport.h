#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class QDialog;
class QImage;
class QWidget;

namespace TestSupport {

// Folder of the source tree's fixtures of one deliverable ("zarncommon" gives
// <source>/zarncommon/tests/fixtures/).
QString fixturesDir(const QString &deliverable);

// A path inside the source tree ("data/credits.html").
QString sourcePath(const QString &relative);

// The program's data folder of the build (web resources, messages, templates), ending in "/".
QString programDataDir();

// Absolute path of a program on PATH, or empty.
QString findProgram(const QString &name);

// Every file under the folder, hidden ones included, relative to it and sorted.
QStringList filesUnder(const QString &folder);

// Writes bytes to a file, creating its folders; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// What a page's scripts printed to the console, from headless Chromium's standard error (it
// logs every console call and every uncaught exception as one "CONSOLE" line). Chromium's own
// notice that a font is late, which a busy machine brings about, is not the page's.
QStringList chromiumConsoleLines(const QByteArray &err);

struct ProcessResult
{
    int exitCode = -1;
    bool started = false;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (bounded by timeoutMs) and returns what it printed.
ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs = 60000,
                  const QByteArray &input = QByteArray());

// A TCP port on 127.0.0.1 that nothing listens on right now.
quint16 freePort();

// The first of count consecutive ports that nobody holds on any address, below the range the
// system hands out to outgoing connections (which may be full of closing ones); 0 when none.
int freePortBlock(int count);

// The connections waiting in the queue of the socket that listens on 127.0.0.1:port, which
// nothing has accepted yet (from /proc/net/tcp).
int pendingConnections(quint16 port);

// Waits (bounded) until something accepts connections on 127.0.0.1:port.
bool waitForPort(quint16 port, int timeoutMs = 10000);

// Starts a server process and waits (bounded) until it accepts connections on the port; on
// failure stops it and tells why with what it printed.
bool startServer(QProcess &process, const QString &program, const QStringList &arguments,
                 quint16 port, QString *why);

// Asks a process to end, then kills it if it does not.
void stopProcess(QProcess &process);

// Every process below that one (its children, theirs, ...), as /proc tells them now.
QList<qint64> descendantProcesses(qint64 pid);

// Stops a server, then kills the sessions it started that are still there: they outlive it,
// and one that a test left waiting (stopped, or on a lock) would stay for minutes.
void stopServerAndSessions(QProcess &server);

// The window as the user sees it, with the tool tip shown over it. On an X server, the screen
// under the window's frame (its title bar when a window manager draws one); elsewhere the window
// put together with the tool tip, a window of its own that a grab of the window leaves out.
QImage grabAsShown(QWidget *window);

// How a person leaves a message box: a click on one of its buttons, the Escape key, or the close
// button of its title bar.
enum class BoxLeaving { Click, Escape, CloseButton };

// Runs the box's own loop and leaves it as a person would; its answer as exec() gives it (the
// standard button of a message box). The button is clicked only with BoxLeaving::Click; a
// message box without that button fails the current test.
int leaveBox(QDialog &box, BoxLeaving leaving, int button = 0);

} // namespace TestSupport

// Fails the current test with a clear message when a program the test needs is missing.
#define SL_REQUIRE_PROGRAM(var, name)                                                          \
    const QString var = TestSupport::findProgram(QStringLiteral(name));                         \
    if (var.isEmpty())                                                                          \
        QFAIL(qPrintable(QStringLiteral("required program '%1' is not installed (run scripts/setup.sh)") \
                             .arg(QStringLiteral(name))))
