#pragma once

#include <httplib.h>

#include <thread>

// Serves a cpp-httplib server of a test on a free port of 127.0.0.1 from a thread of its own.
class LoopbackServing
{
public:
    LoopbackServing() = default;
    ~LoopbackServing() { stop(); }
    LoopbackServing(const LoopbackServing &) = delete;
    LoopbackServing &operator=(const LoopbackServing &) = delete;

    // The port, or -1 when no port could be bound. Returns once the server accepts.
    int start(httplib::Server &server)
    {
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            return -1;
        mServer = &server;
        mThread = std::thread([&server] { server.listen_after_bind(); });
        // stop() is ignored until the server runs.
        while (!server.is_running())
            std::this_thread::yield();
        return port;
    }

    void stop()
    {
        if (mServer)
            mServer->stop();
        if (mThread.joinable())
            mThread.join();
        mServer = nullptr;
    }

private:
    httplib::Server *mServer = nullptr;
    std::thread mThread;
};
