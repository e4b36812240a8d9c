/*
 * Gives the tests their common tools over Qt, /proc and POSIX signals: files, runs of programs,
 * ports, servers and widgets. The server functions build on the others: startServer() starts a
 * process and tries its port through waitForPort(), and stopServerAndSessions() reads the process
 * tree before stopProcess() ends its root. No state is kept between calls.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QMultiHash>
#include <QPainter>
#include <QScreen>
#include <QProcess>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <sys/types.h>

namespace TestSupport {

QString fixturesDir(const QString &deliverable)
{
    return sourcePath(deliverable + QStringLiteral("/tests/fixtures/"));
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(SITELUNE_SOURCE_DIR "/") + relative;
}

QString programDataDir()
{
    return QStringLiteral(SITELUNE_DATA_DIR "/");
}

QString findProgram(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    // Servers such as sshd are often installed in the sbin folders, which the PATH of an ordinary
    // user may leave out.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened and an empty one give the same result; descendantProcesses()
    // relies on this for processes that end while it reads.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs,
                  const QByteArray &input)
{
    ProcessResult result;
    QProcess process;
    process.start(program, arguments);
    // timeoutMs bounds the start and the run separately, so a call may take up to about twice
    // that.
    result.started = process.waitForStarted(timeoutMs);
    if (!result.started)
        return result;
    if (!input.isEmpty())
        process.write(input);
    // A program that reads its standard input to the end would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    // A program that crashed or was killed at the timeout gives -1, so a test of exitCode != 0
    // covers these too.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QStringList chromiumConsoleLines(const QByteArray &err)
{
    QStringList lines;
    for (const QByteArray &line : err.split('\n')) {
        if (line.contains(":CONSOLE") && !line.contains("Slow network is detected."))
            lines << QString::fromUtf8(line.mid(line.indexOf("] ") + 2));
    }
    return lines;
}

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose. The probe closes on return, so the number is free for the
    // caller but not reserved.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

int freePortBlock(int count)
{
    // Starts at a multiple of ten from 20000 to 31990, then tries up to 50 blocks side by side:
    // with count 16 and start 20000 these begin at 20000, 20016 and so on up to 20784.
    const int start = 20000 + int(QRandomGenerator::global()->bounded(1200)) * 10;
    for (int first = start; first < start + 50 * count; first += count) {
        bool free = true;
        for (int port = first; free && port < first + count; ++port) {
            // Each probe closes before the next port is tried, so none of the block is still held
            // when its first port is returned.
            QTcpServer probe;
            free = probe.listen(QHostAddress::Any, quint16(port));
        }
        if (free)
            return first;
    }
    return 0;
}

int pendingConnections(quint16 port)
{
    // "sl local_address rem_address st tx_queue:rx_queue ...": a listening socket (state 0A)
    // counts in rx_queue the connections that wait to be accepted.
    const QByteArray local = QByteArray("0100007F:") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : readFile(QStringLiteral("/proc/net/tcp")).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields.at(1) == local && fields.at(3) == "0A")
            return fields.at(4).split(':').value(1).toInt(nullptr, 16);
    }
    return 0;
}

bool waitForPort(quint16 port, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        // A success is a real connection, closed at once, so the server sees one client before the
        // test's own.
        if (socket.waitForConnected(200))
            return true;
        // A refused connection fails immediately; without the pause the loop would spin until the
        // server listens.
        QThread::msleep(20);
    }
    return false;
}

bool startServer(QProcess &process, const QString &program, const QStringList &arguments,
                 quint16 port, QString *why)
{
    // Merged, so that the message on failure also has what the server wrote to its standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForStarted(5000) && waitForPort(port))
        return true;
    *why = QStringLiteral("%1 did not start: %2")
               .arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(process.readAll()));
    stopProcess(process);
    return false;
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QList<qint64> descendantProcesses(qint64 pid)
{
    // Parent of every process, from /proc/<pid>/stat: the field after the name in parentheses.
    QMultiHash<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(entry));
        // The name may itself hold spaces and parentheses, so the split starts after the last one:
        // "7 (a) b) S 3 ..." leaves "S 3 ...", with the state at 0 and the parent at 1. A process
        // that has gone gives a single empty field and is skipped.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), process);
    }
    QList<qint64> found;
    // Goes down level by level: if 10 has the children 11 and 12, and 11 has 13, then 13 comes
    // after both. The starting process is not in the result.
    QList<qint64> pending = children.values(pid);
    while (!pending.isEmpty()) {
        const qint64 process = pending.takeFirst();
        found << process;
        pending += children.values(process);
    }
    return found;
}

void stopServerAndSessions(QProcess &server)
{
    // Taken before the server stops: once it has ended, its children get another parent and can no
    // longer be found below its number.
    const QList<qint64> sessions =
        server.state() == QProcess::NotRunning ? QList<qint64>() : descendantProcesses(server.processId());
    stopProcess(server);
    for (const qint64 pid : sessions)
        ::kill(pid_t(pid), SIGKILL);
}

QImage grabAsShown(QWidget *window)
{
    // Layouts that are due are done, and the X server shows what was painted, once the event
    // loop has had its turn.
    QTest::qWait(300);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    }
    if (x11) {
        const QRect frame = window->frameGeometry();
        // The tool tip may reach beyond the frame, so both are united, then cut to the screen, as
        // there is nothing to grab outside it.
        const QRect area = (tip ? frame.united(tip->geometry()) : frame) & window->screen()->geometry();
        return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    const QRect windowArea(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect area = tip ? windowArea.united(tip->geometry()) : windowArea;
    QImage shot(area.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    // Positions are moved from the screen to the image: if the tool tip begins 10 pixels left of
    // the window, the window is drawn at x = 10.
    painter.drawPixmap(windowArea.topLeft() - area.topLeft(), window->grab());
    if (tip)
        painter.drawPixmap(tip->pos() - area.topLeft(), tip->grab());
    return shot;
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorted lists can be compared directly.
    files.sort();
    return files;
}

int leaveBox(QDialog &box, BoxLeaving leaving, int button)
{
    // Once its loop runs, as a person would act on it.
    QTimer::singleShot(0, &box, [&box, leaving, button] {
        switch (leaving) {
        case BoxLeaving::Click:
            if (auto *message = qobject_cast<QMessageBox *>(&box)) {
                if (QAbstractButton *clicked = message->button(QMessageBox::StandardButton(button))) {
                    clicked->click();
                    return;
                }
                // No person could click it: the row that asks for it is wrong about the box.
                QTest::qFail(qPrintable(QStringLiteral("the box \"%1\" has no button %2")
                                            .arg(message->text()).arg(button)),
                             __FILE__, __LINE__);
                // Ends the loop all the same, or exec() would not return and the failed test would
                // hang.
                box.done(QMessageBox::NoButton);
                return;
            }
            // A dialog that is no message box has no standard buttons to look up, so the number
            // itself becomes its result.
            box.done(button);
            return;
        case BoxLeaving::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            return;
        case BoxLeaving::CloseButton:
            box.close();
            return;
        }
    });
    return box.exec();
}

} // namespace TestSupport
