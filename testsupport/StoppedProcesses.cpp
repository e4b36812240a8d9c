#include "StoppedProcesses.h"

#include "TestSupport.h"

#include <csignal>
#include <sys/types.h>

namespace {

// Still stopped: a process that has gone since leaves its number to another.
bool isStopped(qint64 pid)
{
    const QByteArray stat = TestSupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.mid(stat.lastIndexOf(')') + 2, 1) == "T";
}

} // namespace

StoppedProcesses::~StoppedProcesses()
{
    resume();
}

int StoppedProcesses::stopSessions(qint64 server)
{
    return server > 0 ? stop(TestSupport::descendantProcesses(server)) : 0;
}

int StoppedProcesses::stopServer(qint64 server)
{
    if (server <= 0)
        return 0;
    // The listener first: no new session starts while the others are found.
    const int listener = stop({server});
    return listener + stop(TestSupport::descendantProcesses(server));
}

int StoppedProcesses::stop(const QList<qint64> &processes)
{
    int stopped = 0;
    for (const qint64 pid : processes) {
        if (!mStopped.contains(pid) && ::kill(pid_t(pid), SIGSTOP) == 0) {
            mStopped << pid;
            ++stopped;
        }
    }
    return stopped;
}

void StoppedProcesses::resume()
{
    signalStopped(SIGCONT);
}

void StoppedProcesses::end()
{
    signalStopped(SIGKILL);
}

void StoppedProcesses::signalStopped(int signal)
{
    for (const qint64 pid : qAsConst(mStopped)) {
        if (isStopped(pid))
            ::kill(pid_t(pid), signal);
    }
    mStopped.clear();
}
