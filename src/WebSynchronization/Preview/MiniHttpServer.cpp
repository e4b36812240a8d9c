#include "MiniHttpServer.h"

#include "platform/log/Log.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const int FirstPort = 8080;
const int PortAttempts = 10;

std::atomic<int> &firstPortOverride()
{
    static std::atomic<int> port { 0 };
    return port;
}

// A connection that sends nothing holds a worker until these run out; a browser alone keeps
// several open in advance, and other devices of the network may preview at the same time.
const time_t KeepAliveSeconds = 1;
const time_t ReadTimeoutSeconds = 2;
const size_t MaxWorkers = 128;

// The library's default adds SO_REUSEPORT, which lets a second server share a port that is in
// use: a busy port must fail so that the next one is tried.
void exclusivePortOptions(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Starts a worker only when every worker is busy, up to a ceiling: idle connections, each
// holding a worker for a while, must not make a real request wait behind them.
class GrowingThreadPool : public httplib::TaskQueue
{
public:
    explicit GrowingThreadPool(size_t maxWorkers)
        : mMaxWorkers(maxWorkers)
    {
    }

    void enqueue(std::function<void()> job) override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mJobs.push_back(std::move(job));
            if (mJobs.size() > mIdle && mWorkers.size() < mMaxWorkers)
                startWorker();
        }
        mWakeUp.notify_one();
    }

    // The server calls this once its accept loop has ended, so no job comes after it.
    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mShutdown = true;
        }
        mWakeUp.notify_all();
        for (std::thread &worker : mWorkers)
            worker.join();
    }

private:
    // Called with the mutex held. Without a new thread the job waits for a running worker.
    void startWorker()
    {
        try {
            mWorkers.emplace_back([this] { work(); });
            ++mIdle;
        } catch (const std::system_error &) {
        }
    }

    void work()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWakeUp.wait(lock, [this] { return !mJobs.empty() || mShutdown; });
            if (mJobs.empty())
                return;
            std::function<void()> job = std::move(mJobs.front());
            mJobs.pop_front();
            --mIdle;
            lock.unlock();
            job();
            lock.lock();
            ++mIdle;
        }
    }

    const size_t mMaxWorkers;
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    std::deque<std::function<void()>> mJobs;
    std::vector<std::thread> mWorkers;
    size_t mIdle = 0; // workers not running a job, started ones included
    bool mShutdown = false;
};

std::string realPath(const std::string &path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::string();
    return std::string(resolved);
}

bool holdsControlCharacter(const std::string &path)
{
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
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
        documentRoot = QFile::encodeName(root).toStdString();
        const std::string realRoot = realPath(documentRoot);
        if (realRoot.empty())
            return false;
        realRootPrefix = realRoot.back() == '/' ? realRoot : realRoot + '/';
        http.set_socket_options(exclusivePortOptions);
        http.set_keep_alive_timeout(KeepAliveSeconds);
        http.set_read_timeout(ReadTimeoutSeconds);
        http.new_task_queue = [] { return new GrowingThreadPool(MaxWorkers); };
        http.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
            return refuseUnsafePath(request, response);
        });
        if (!http.set_mount_point("/", documentRoot))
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

    // The library's file serving follows symbolic links wherever they lead and stops a path at
    // a decoded NUL: only a file whose real path stays inside the root is left to it.
    httplib::Server::HandlerResponse refuseUnsafePath(const httplib::Request &request,
                                                      httplib::Response &response) const
    {
        if (holdsControlCharacter(request.path)) {
            response.status = 400;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.method != "GET" && request.method != "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        std::string file = documentRoot + request.path;
        if (file.back() == '/')
            file += "index.html";
        const std::string real = realPath(file);
        if (real.compare(0, realRootPrefix.size(), realRootPrefix) == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 404;
        return httplib::Server::HandlerResponse::Handled;
    }

    httplib::Server http;
    std::string documentRoot;
    std::string realRootPrefix; // the root's real path, ending in '/'
    std::thread thread;
    std::atomic<bool> finished { false };
};

MiniHttpServer::MiniHttpServer(QObject *parent)
    : QObject(parent)
    , mPort(defaultPort())
    , mHost(QStringLiteral("127.0.0.1"))
{
}

MiniHttpServer::~MiniHttpServer()
{
    stopServer();
}

int MiniHttpServer::defaultPort()
{
    const int port = firstPortOverride();
    return port > 0 ? port : FirstPort;
}

void MiniHttpServer::setDefaultPort(int port)
{
    firstPortOverride() = port > 0 && port + PortAttempts - 1 <= 65535 ? port : 0;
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
    mPort = defaultPort();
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
