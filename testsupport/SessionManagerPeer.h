#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The tests' own desktop session manager (sl_test_sessionmanager, built beside the program),
// in a process of its own. start() runs before the application object is built: it points
// SESSION_MANAGER at the manager, and Qt's X11 platform connects to it as the program's session
// client. The manager's commands and events are those of its program.
class SessionManagerPeer
{
public:
    SessionManagerPeer() = default;
    ~SessionManagerPeer();
    SessionManagerPeer(const SessionManagerPeer &) = delete;
    SessionManagerPeer &operator=(const SessionManagerPeer &) = delete;

    // False, with the reason, when the manager could not be started or did not listen.
    bool start(QString *error);
    void send(const QByteArray &command);
    // Waits, the event loop turning, for the next event that starts with the prefix, after those
    // already taken; empty when none came within the time.
    QString waitFor(const QString &prefix, int timeoutMs = 60000);
    // Every event so far.
    QStringList events();

private:
    void readAvailable();

    int mPid = -1;
    int mCommands = -1;
    int mEvents = -1;
    QByteArray mPending;
    QStringList mLines;
    int mTaken = 0;
};
