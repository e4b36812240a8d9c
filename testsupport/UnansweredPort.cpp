/*
 * Opens a listening socket with the smallest queue and takes up that queue with a connection of
 * its own, which the kernel completes without an accept(). Both sockets have to stay open as long
 * as the port is to give no answer.
 */
#include "UnansweredPort.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

UnansweredPort::~UnansweredPort()
{
    if (mQueued >= 0)
        ::close(mQueued);
    if (mListener >= 0)
        ::close(mListener);
}

bool UnansweredPort::start(QString *why)
{
    // The port stays 0, so bind() picks a free one; getsockname() writes it back here for the
    // connect() below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    mListener = ::socket(AF_INET, SOCK_STREAM, 0);
    // A queue of one, which the first connection fills.
    if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(mListener, 0) != 0
        || ::getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        *why = QStringLiteral("cannot listen on 127.0.0.1");
        return false;
    }
    mPort = ntohs(address.sin_port);
    mQueued = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mQueued < 0 || ::connect(mQueued, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        *why = QStringLiteral("cannot fill the queue of 127.0.0.1:%1").arg(mPort);
        return false;
    }
    return true;
}
