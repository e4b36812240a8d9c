#pragma once

#include <QtGlobal>

class QString;

// A port on 127.0.0.1 that never completes a connection: its queue is full and nothing accepts,
// so the system drops what a client sends to open one, as with a host that stopped answering.
// Closed when destroyed.
class UnansweredPort
{
public:
    UnansweredPort() = default;
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;

    bool start(QString *why);
    quint16 port() const { return mPort; }

private:
    int mListener = -1;
    // The connection that fills the queue.
    int mQueued = -1;
    quint16 mPort = 0;
};
