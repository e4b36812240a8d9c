#include "FaultyFtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Limits the wait for a data connection and for each further piece of data, not for a whole
// upload.
const int WaitMs = 5000;

bool sendLine(int socket, const QByteArray &line)
{
    const QByteArray data = line + "\r\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise SIGPIPE
    // could end the whole test process.
    return ::send(socket, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == data.size();
}

bool readable(int socket, int timeoutMs)
{
    pollfd entry{socket, POLLIN, 0};
    // Also true when the peer has hung up or the socket has an error; the recv() that follows then
    // returns 0 or -1 instead of blocking.
    return ::poll(&entry, 1, timeoutMs) > 0;
}

// A socket listening on 127.0.0.1 on a port of the system's choice; -1 on failure.
int listenOnLoopback(quint16 *port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // The port stays 0, which makes the system pick a free one at bind(); getsockname() then reads
    // it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(socket, 4) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return socket;
}

// Closes with a reset, as a connection cut by the network or a dying server.
void resetAndClose(int socket)
{
    // Lingering switched on with a time of 0 makes close() drop unsent data and send a reset
    // instead of the normal end of stream.
    const linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    ::close(socket);
}

// Sets the caller's variable to -1, so closing twice cannot hit a descriptor number that has since
// been reused.
void closeSocket(int &socket)
{
    if (socket >= 0)
        ::close(socket);
    socket = -1;
}

QByteArray readAll(int socket)
{
    QByteArray content;
    char chunk[16384];
    // Ends when the client closes, on an error, or after WaitMs of silence; in each case the bytes
    // received so far are returned.
    while (readable(socket, WaitMs)) {
        const ssize_t count = ::recv(socket, chunk, sizeof(chunk), 0);
        if (count <= 0)
            break;
        content.append(chunk, int(count));
    }
    return content;
}

// The path from the served folder's root; ".." never climbs above it.
QString resolved(const QString &current, const QString &path)
{
    // With current "/a/b", the path "../c" becomes "/a/b/../c" and then "/a/c". An empty path
    // gives current itself, and "/../.." gives "/".
    const QString joined = path.startsWith(QLatin1Char('/')) ? path : current + QLatin1Char('/') + path;
    QStringList kept;
    for (const QString &part : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
        }
        else if (part != QLatin1String("."))
            kept << part;
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

} // namespace

FaultyFtpServer::~FaultyFtpServer()
{
    stop();
}

bool FaultyFtpServer::start(const QString &folder, QString *why)
{
    mFolder = QDir(folder).absolutePath();
    if (!QDir().mkpath(mFolder)) {
        *why = QStringLiteral("cannot create %1").arg(mFolder);
        return false;
    }
    mListener = listenOnLoopback(&mPort);
    if (mListener < 0) {
        *why = QStringLiteral("cannot listen on 127.0.0.1");
        return false;
    }
    // Cleared before the thread starts, or a start after stop() would leave run() at once.
    mStop = false;
    mThread = std::thread([this] { run(); });
    return true;
}

void FaultyFtpServer::stop()
{
    // The order matters: the flag ends the loops, join() waits for them, and only then is the
    // listener closed, since run() polls it until it returns. A thread that was never started is
    // not joinable.
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    closeSocket(mListener);
}

// Replaces whatever was armed before, so one kind of fault is active at a time.
void FaultyFtpServer::setFault(Fault fault, int count)
{
    mFault = fault;
    mFaultsLeft = count;
}

// Give the reply without a line ending; sendLine() adds it.
void FaultyFtpServer::setRefusal(const QByteArray &reply)
{
    QMutexLocker locker(&mMutex);
    mRefusal = reply;
}

QByteArray FaultyFtpServer::refusal() const
{
    QMutexLocker locker(&mMutex);
    return mRefusal;
}

QStringList FaultyFtpServer::commands() const
{
    QMutexLocker locker(&mMutex);
    return mCommands;
}

// Spends one armed fault if the kind matches. With a count of 2, the first two matching commands
// fail and the third works normally.
bool FaultyFtpServer::takeFault(Fault fault)
{
    if (mFault != fault || mFaultsLeft <= 0)
        return false;
    --mFaultsLeft;
    ++mFaultsMet;
    return true;
}

// Looks without spending, so that PASV can prepare for a fault that the later STOR takes.
bool FaultyFtpServer::isPending(Fault fault) const
{
    return mFault == fault && mFaultsLeft > 0;
}

void FaultyFtpServer::record(const QString &command)
{
    QMutexLocker locker(&mMutex);
    mCommands << command;
}

void FaultyFtpServer::run()
{
    while (!mStop) {
        // The short wait lets the loop notice mStop within about 100 ms when no client comes.
        if (!readable(mListener, 100))
            continue;
        const int control = ::accept(mListener, nullptr, nullptr);
        if (control < 0)
            continue;
        ++mSessions;
        // Runs in this same thread, so a second client waits in the listen queue until this
        // session ends. serve() also closes the control socket.
        serve(control);
    }
}

void FaultyFtpServer::serve(int control)
{
    QByteArray buffer;
    QString current = QStringLiteral("/");
    int passive = -1;
    sendLine(control, "220 ready");
    while (!mStop) {
        // One recv() may bring part of a command or several at once, so the buffer is searched for
        // a complete line before more is read.
        const int end = buffer.indexOf("\r\n");
        if (end < 0) {
            if (!readable(control, 100))
                continue;
            char chunk[1024];
            const ssize_t count = ::recv(control, chunk, sizeof(chunk), 0);
            if (count <= 0)
                break;
            buffer.append(chunk, int(count));
            continue;
        }
        const QString line = QString::fromUtf8(buffer.left(end));
        buffer.remove(0, end + 2);
        // Recorded before it is handled, so commands that are refused or unknown are listed too.
        record(line);
        const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
        // Everything after the first space belongs to the argument, so "STOR a b.txt" keeps the
        // name "a b.txt".
        const QString argument = line.section(QLatin1Char(' '), 1);
        const QString local = mFolder + resolved(current, argument);

        if (verb == QLatin1String("USER")) {
            sendLine(control, "331 password please");
        } else if (verb == QLatin1String("PASS")) {
            sendLine(control, mLoginsRefused ? "530 Login incorrect." : "230 logged in");
        } else if (verb == QLatin1String("PWD")) {
            sendLine(control, "257 \"" + current.toUtf8() + "\" is the current directory");
        } else if (verb == QLatin1String("CWD")) {
            // The current folder changes only if the target exists; otherwise later relative paths
            // still start from the old one.
            const bool folder = QFileInfo(local).isDir();
            if (folder)
                current = resolved(current, argument);
            sendLine(control, folder ? "250 changed" : "550 no such folder");
        } else if (verb == QLatin1String("MKD")) {
            // mkdir() creates a single level, so a missing parent or an existing folder gets the
            // 550 reply.
            sendLine(control, QDir().mkdir(local) ? "257 created" : "550 not created");
        } else if (verb == QLatin1String("SIZE")) {
            const QFileInfo file(local);
            sendLine(control,
                     file.isFile() ? "213 " + QByteArray::number(file.size()) : QByteArray("550 no such file"));
        } else if (verb == QLatin1String("MDTM")) {
            sendLine(control, QFileInfo(local).isFile() ? "213 20240101000000" : "550 no such file");
        } else if (verb == QLatin1String("REST")) {
            sendLine(control, "350 restarting");
        } else if (verb == QLatin1String("PASV")) {
            // A repeated PASV drops the listener of the one before.
            closeSocket(passive);
            // No listener is opened here, so a STOR sent right after this reply gets 425.
            if (takeFault(UnreadablePassiveReply)) {
                sendLine(control, "227 Entering Passive Mode (no address today)");
                continue;
            }
            quint16 port = 0;
            passive = listenOnLoopback(&port);
            // A small window keeps most of the file on the client's side when the server fails.
            if (passive >= 0 && isPending(DiskFullDuringUpload)) {
                // Set on the listener because accepted sockets take over its receive buffer size;
                // it has to be in place before the client connects.
                const int window = 4096;
                ::setsockopt(passive, SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
            }
            // The port travels as high and low byte: 50000 is sent as 195,80, since 195 * 256 + 80
            // = 50000.
            sendLine(control, QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2)")
                                  .arg(port >> 8)
                                  .arg(port & 0xff)
                                  .toUtf8());
        } else if (verb == QLatin1String("STOR")) {
            // Comes before any use of the data connection, so the client sees the refusal in place
            // of the 150 reply.
            if (takeFault(RefusedUpload)) {
                sendLine(control, refusal());
                continue;
            }
            if (passive < 0) {
                sendLine(control, "425 Use PASV first.");
                continue;
            }
            sendLine(control, "150 Ok to send data.");
            const int data = readable(passive, WaitMs) ? ::accept(passive, nullptr, nullptr) : -1;
            // Each PASV serves one transfer; the next STOR needs a new one.
            closeSocket(passive);
            if (data < 0) {
                sendLine(control, "425 No data connection.");
                continue;
            }
            // Waits for some bytes first, so the upload is under way when both connections are
            // reset. It returns rather than breaks because control is already closed here. No file
            // is written.
            if (takeFault(ResetDuringUpload)) {
                char chunk[64];
                if (readable(data, WaitMs))
                    ::recv(data, chunk, sizeof(chunk), 0);
                resetAndClose(data);
                resetAndClose(control);
                return;
            }
            // Only the data connection is reset; the control connection reports 451 and the
            // session goes on.
            if (takeFault(DiskFullDuringUpload)) {
                char chunk[64];
                if (readable(data, WaitMs))
                    ::recv(data, chunk, sizeof(chunk), 0);
                resetAndClose(data);
                sendLine(control, "451 Failure writing to local file.");
                continue;
            }
            // The client marks the end of the file by closing the data connection.
            const QByteArray content = readAll(data);
            ::close(data);
            // Taken after the whole upload has arrived, so the client may have sent everything and
            // still gets 426. Of 1001 bytes, the first 500 are left in the file.
            const bool partial = takeFault(PartialUpload);
            QFile file(local);
            const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                                 && file.write(partial ? content.left(content.size() / 2) : content) >= 0;
            file.close();
            if (partial)
                sendLine(control, "426 Connection closed; transfer aborted.");
            else
                sendLine(control, written ? "226 Transfer complete." : "553 Could not create file.");
        } else if (verb == QLatin1String("TYPE") || verb == QLatin1String("NOOP")) {
            sendLine(control, "200 ok");
        } else if (verb == QLatin1String("QUIT")) {
            sendLine(control, "221 bye");
            break;
        } else {
            sendLine(control, "502 not implemented");
        }
    }
    // Still open if the client sent PASV without a STOR that used it.
    closeSocket(passive);
    ::close(control);
}
