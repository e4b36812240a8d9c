// Time of one request to the preview server while connections that ask nothing hold it, as
// a browser opens several in advance and other devices of the network may do the same.

#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int Rounds = 5;

// Milliseconds until the whole answer of one request has arrived, or -1.
double timedRequest(int port)
{
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected())
        return -1;
    socket.write("GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    while (socket.waitForReadyRead()) {
    }
    if (!socket.readAll().startsWith("HTTP/1.1 200"))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// Median of a few rounds, each with fresh idle connections.
double medianDelay(int port, int idleCount)
{
    std::vector<double> figures;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < idleCount; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, quint16(port));
            if (!socket->waitForConnected())
                return -1;
            idle.push_back(std::move(socket));
        }
        const double ms = timedRequest(port);
        if (ms < 0)
            return -1;
        figures.push_back(ms);
    }
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    QTemporaryDir scratch;
    const QString page = scratch.filePath(QStringLiteral("index.html"));
    if (!TestSupport::writeFile(page, "<html>home</html>")) {
        std::fprintf(stderr, "cannot write the page\n");
        return 1;
    }
    MiniHttpServer server;
    QString err;
    if (!server.startServer(page, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    for (const int idleCount : {0, 6, 8, 64, 100}) {
        const double ms = medianDelay(server.port(), idleCount);
        if (ms < 0) {
            std::fprintf(stderr, "request behind %d idle connections failed\n", idleCount);
            return 1;
        }
        std::printf("request behind %3d idle connections: %8.2f ms (median of %d)\n", idleCount, ms, Rounds);
    }
    return 0;
}
