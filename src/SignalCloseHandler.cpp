/*
 * Moves termination signals from the signal handler, where hardly any call is allowed, into the
 * event loop. The handler writes one byte into a socket pair, the notifier on the other end fires,
 * and onSignal() closes the window as ordinary code. The pair belongs to the whole process, so
 * only one handler object may exist at a time.
 */
#include "SignalCloseHandler.h"
#include "MainWindow.h"

#include "platform/log/Log.h"
#include "src/Shell/GuiObjectHandler.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int sSignalFds[2] = {-1, -1};

void onUnixSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(sSignalFds[0], &byte, 1);
}
} // namespace

SignalCloseHandler::SignalCloseHandler(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sSignalFds) != 0) {
        SLLOG(LogFailure) << "socketpair failed: termination signals are not handled";
        return;
    }
    mNotifier = new QSocketNotifier(sSignalFds[1], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &SignalCloseHandler::onSignal);

    struct sigaction action = {};
    action.sa_handler = onUnixSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are resumed where the system supports it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

SignalCloseHandler::~SignalCloseHandler()
{
    // The default actions come back first, so that no later signal writes to the descriptors
    // closed below.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    if (sSignalFds[0] >= 0) {
        ::close(sSignalFds[0]);
        ::close(sSignalFds[1]);
        sSignalFds[0] = sSignalFds[1] = -1;
    }
}

void SignalCloseHandler::onSignal()
{
    char byte = 0;
    // Takes one byte, that of one signal; if more are waiting, the notifier fires again.
    [[maybe_unused]] const ssize_t got = ::read(sSignalFds[1], &byte, 1);
    if (auto *window = qobject_cast<MainWindow *>(GuiObjectHandler::instance()->mainWindow()))
        window->closeOnTermination();
    else
        QApplication::closeAllWindows();
}
