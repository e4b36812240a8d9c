/*
 * Runs the session manager as a child process and talks to it in lines of text over two pipes, one
 * for commands and one for events. start() blocks until the first line gives the address, exports
 * it and makes the event pipe non-blocking. From then on waitFor() and events() both collect lines
 * through readAvailable(), which moves complete ones from mPending to mLines. The destructor
 * closes the pipes, then kills and reaps the child.
 */
#include "SessionManagerPeer.h"

#include "TestSupport.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

SessionManagerPeer::~SessionManagerPeer()
{
    if (mCommands >= 0)
        ::close(mCommands);
    if (mEvents >= 0)
        ::close(mEvents);
    if (mPid > 0) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
}

bool SessionManagerPeer::start(QString *error)
{
    const QString program = QDir(TestSupport::programDataDir()).absoluteFilePath(QStringLiteral("../sl_test_sessionmanager"));
    int commands[2];
    int events[2];
    // Close-on-exec keeps these descriptors out of other programs the tests launch; the copies
    // that dup2 makes below do not carry the flag, so the manager keeps its input and output.
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(events, O_CLOEXEC) != 0) {
        *error = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, events[1], STDOUT_FILENO);
    const QByteArray path = program.toLocal8Bit();
    char *const arguments[] = {const_cast<char *>(path.constData()), nullptr};
    const int spawned = ::posix_spawn(&mPid, path.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(commands[0]);
    ::close(events[1]);
    // Stored before the spawn result is checked, so the destructor closes them after a failure
    // too. The child's ends are closed above: with the write end still open here, read() would
    // never report that the manager ended.
    mCommands = commands[1];
    mEvents = events[0];
    if (spawned != 0) {
        // posix_spawn() leaves the pid unspecified on failure; -1 keeps the destructor from
        // signalling it.
        mPid = -1;
        *error = QStringLiteral("%1 could not start: %2").arg(program, QString::fromLocal8Bit(std::strerror(spawned)));
        return false;
    }
    // No event loop yet: the address is read as it comes.
    while (mLines.isEmpty()) {
        // The 30 seconds apply to each wait for output, not to the whole start.
        pollfd ready = {mEvents, POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0) {
            *error = QStringLiteral("the session manager said nothing");
            return false;
        }
        char buffer[512];
        const ssize_t got = ::read(mEvents, buffer, sizeof buffer);
        if (got <= 0) {
            *error = QStringLiteral("the session manager ended before it listened");
            return false;
        }
        mPending.append(buffer, int(got));
        // One read may bring part of a line or several lines; whatever follows the first stays in
        // mPending for readAvailable().
        const int end = mPending.indexOf('\n');
        if (end >= 0) {
            mLines << QString::fromUtf8(mPending.left(end));
            mPending.remove(0, end + 1);
        }
    }
    // Removed from the list, so events() and mTaken count from the first line after the address.
    const QString first = mLines.takeFirst();
    if (!first.startsWith(QLatin1String("address "))) {
        *error = QStringLiteral("the session manager said: ") + first;
        return false;
    }
    qputenv("SESSION_MANAGER", first.mid(8).toLocal8Bit());
    ::fcntl(mEvents, F_SETFL, ::fcntl(mEvents, F_GETFL) | O_NONBLOCK);
    return true;
}

void SessionManagerPeer::send(const QByteArray &command)
{
    const QByteArray line = command + '\n';
    [[maybe_unused]] const ssize_t written = ::write(mCommands, line.constData(), size_t(line.size()));
}

void SessionManagerPeer::readAvailable()
{
    char buffer[512];
    ssize_t got;
    // Ends with -1 when the non-blocking pipe is empty, or 0 once its write end is closed.
    while ((got = ::read(mEvents, buffer, sizeof buffer)) > 0)
        mPending.append(buffer, int(got));
    int end;
    while ((end = mPending.indexOf('\n')) >= 0) {
        mLines << QString::fromUtf8(mPending.left(end));
        mPending.remove(0, end + 1);
    }
}

QString SessionManagerPeer::waitFor(const QString &prefix, int timeoutMs)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            readAvailable();
            // Lines that do not match are passed over for good: a later waitFor() will not find
            // them, though events() still lists them.
            while (mTaken < mLines.size()) {
                const QString line = mLines.at(mTaken++);
                if (line.startsWith(prefix)) {
                    found = line;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QStringList SessionManagerPeer::events()
{
    readAvailable();
    return mLines;
}
