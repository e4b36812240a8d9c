#include "SessionConnection.h"

#include "platform/log/Log.h"

#include <X11/ICE/ICElib.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Called inside the library's read of the broken connection. Qt keeps watching the socket and
// would read its end again and again: the descriptor is pointed at a socket that never becomes
// readable, whose other end stays open, so that the connection is never read again and what is
// still written to it (the goodbye at exit) goes nowhere.
void onConnectionLost(IceConn connection)
{
    const int fd = IceConnectionNumber(connection);
    int quiet[2];
    if (fd >= 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, quiet) == 0) {
        ::dup2(quiet[0], fd);
        ::close(quiet[0]);
    }
    SLLOG(LogInfo) << "the connection to the desktop session manager is lost: the program runs on without a session";
}

} // namespace

void SessionConnection::keepRunningWhenLost()
{
    IceSetIOErrorHandler(onConnectionLost);
}
