#include "MiniHttpServer.h"

#include "platform/log/Log.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <thread>

namespace {

const int FirstPort = 8080;
const int PortAttempts = 10;

// The library's default adds SO_REUSEPORT, which lets a second server share a port that is in
// use: a busy port must fail so that the next one is tried.
void exclusivePortOptions(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

} // namespace

struct MiniHttpServer::Listener
{
    ~Listener()
    {
        http.stop();
        if (thread.joinable())
            thread.join();
    }

    // Binds now, so that a busy port fails here, then accepts on a thread of its own.
    bool listen(const QString &root, int port)
    {
        http.set_socket_options(exclusivePortOptions);
        if (!http.set_mount_point("/", QFile::encodeName(root).toStdString()))
            return false;
        if (!http.bind_to_port("0.0.0.0", port))
            return false;
        thread = std::thread([this] {
            http.listen_after_bind();
            finished = true;
        });
        // stop() only closes a server that has entered its accept loop.
        while (!http.is_running() && !finished)
            std::this_thread::yield();
        return true;
    }

    httplib::Server http;
    std::thread thread;
    std::atomic<bool> finished { false };
};

MiniHttpServer::MiniHttpServer(QObject *parent)
    : QObject(parent)
    , mPort(FirstPort)
    , mHost(QStringLiteral("127.0.0.1"))
{
}

MiniHttpServer::~MiniHttpServer()
{
    stopServer();
}

int MiniHttpServer::defaultPort()
{
    return FirstPort;
}

QString MiniHttpServer::url() const
{
    return QStringLiteral("http://") + mHost + QLatin1Char(':') + QString::number(mPort)
            + QLatin1Char('/') + mPage;
}

int MiniHttpServer::port() const
{
    return mPort;
}

bool MiniHttpServer::isRunning() const
{
    return mServer != nullptr;
}

bool MiniHttpServer::startServer(const QString &path, QString *err)
{
    // Every device of the network can ask, so the root is exactly the folder given.
    const QFileInfo info(path);
    const bool isFolder = info.isDir();
    const QString root = QDir::cleanPath(isFolder ? info.absoluteFilePath() : info.absolutePath());
    const QString page = isFolder ? QString() : info.fileName();

    if (mServer && mDocumentRoot == root) {
        mPage = page;
        emit serverStarted(url());
        return true;
    }

    stopServer();
    mPort = FirstPort;
    mDocumentRoot = root;
    mPage = page;
    return internal_startServer(err);
}

bool MiniHttpServer::internal_startServer(QString *err)
{
    if (!QFileInfo(mDocumentRoot).isDir()) {
        const QString message = tr("The preview folder %1 does not exist.").arg(mDocumentRoot);
        SLLOG(LogFailure) << message;
        if (err)
            *err = message;
        return false;
    }

    for (int attempt = 0; attempt < PortAttempts; ++attempt) {
        auto listener = std::make_unique<Listener>();
        if (listener->listen(mDocumentRoot, mPort)) {
            mServer = std::move(listener);
            emit serverStarted(url());
            return true;
        }
        SLLOG(LogInfo) << QStringLiteral("WARNING http server can t start on port ") + QString::number(mPort);
        ++mPort;
    }

    const QString message = tr("The preview server can't start: ports %1 to %2 are all in use.")
                                    .arg(mPort - PortAttempts)
                                    .arg(mPort - 1);
    SLLOG(LogFailure) << message;
    if (err)
        *err = message;
    return false;
}

void MiniHttpServer::stopServer()
{
    mDocumentRoot.clear();
    mPage.clear();
    if (!mServer)
        return;
    mServer.reset();
    qWarning("http server stop");
}
