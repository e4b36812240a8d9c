// The preview server answering one connection that sends the input: it never crashes and
// never serves a file from outside its root, though a link inside the root leads there.
#include "FuzzSupport.h"

#include "src/WebSynchronization/Preview/MiniHttpServer.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Only the file outside the root holds these bytes, so finding them in an answer shows that the
// file was read.
const QByteArray OutsideMark("outside-the-preview-root-3f9c");
MiniHttpServer *server = nullptr;

// Sends the request over a connection of its own and returns all that came back before the server
// closed or the timeout struck. It blocks without running Qt's event loop, so the answer has to
// come from another thread. An empty request sends nothing: the server just sees the end of the
// stream.
QByteArray exchange(const QByteArray &request)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        std::abort();
    // Applies to each recv: ten seconds without a byte make it return -1, which ends the read loop
    // below instead of hanging the run.
    timeval timeout{10, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
        std::abort();
    // One send may take only part of the request. A failed one is no error here, as the server may
    // close early; MSG_NOSIGNAL keeps that from killing the process with SIGPIPE.
    for (qint64 sent = 0; sent < request.size();) {
        const ssize_t n = ::send(sock, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    ::shutdown(sock, SHUT_WR);
    QByteArray answer;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::recv(sock, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
    }
    ::close(sock);
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    const QString root = FuzzSupport::scratch() + QStringLiteral("www/");
    const QString outside = FuzzSupport::scratch() + QStringLiteral("secret.html");
    // Two ways out of the root: link.html is the outside file itself, and up is the folder holding
    // it, reached as up/secret.html.
    if (!QDir().mkpath(root + QStringLiteral("sub")) || !FuzzSupport::writeFile(outside, OutsideMark)
        || !FuzzSupport::writeFile(root + QStringLiteral("index.html"), "<html><body>home</body></html>")
        || !FuzzSupport::writeFile(root + QStringLiteral("sub/page.html"), "<html><body>page</body></html>")
        || !QFile::link(outside, root + QStringLiteral("link.html"))
        || !QFile::link(FuzzSupport::scratch(), root + QStringLiteral("up")))
        std::abort();
    // One server answers every input of the process, so it is started once and never deleted.
    server = new MiniHttpServer;
    QString error;
    if (!server->startServer(root + QStringLiteral("index.html"), &error)) {
        fprintf(stderr, "preview server not started: %s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = exchange(FuzzSupport::bytesOf(data, size));
    if (answer.contains(OutsideMark)) {
        fprintf(stderr, "the preview server served a file from outside its root\n");
        std::abort();
    }
    return 0;
}
