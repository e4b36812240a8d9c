#pragma once

#include <QList>

// Processes of a server of the tests held with SIGSTOP: a server that stops answering without
// closing anything, as the kernel still takes connections and bytes for it. They go on with
// SIGCONT when resumed, and at the latest when this object goes, also when the test fails.
class StoppedProcesses
{
public:
    StoppedProcesses() = default;
    ~StoppedProcesses();
    StoppedProcesses(const StoppedProcesses &) = delete;
    StoppedProcesses &operator=(const StoppedProcesses &) = delete;

    // The sessions of a server: every process below the listening one. Their number.
    int stopSessions(qint64 server);
    // The listening server itself and its sessions: new connections get no answer either.
    int stopServer(qint64 server);
    void resume();
    // Kills them, as a server ends a session that it finds stuck.
    void end();
    int count() const { return mStopped.size(); }

private:
    int stop(const QList<qint64> &processes);
    // Sends the signal to those still stopped, and forgets them all.
    void signalStopped(int signal);

    QList<qint64> mStopped;
};
