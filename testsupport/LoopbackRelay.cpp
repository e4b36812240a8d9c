/*
 * Passes TCP bytes between its clients and one loopback target from a single poll loop, and cuts,
 * holds or cleanly closes connections at points chosen beforehand. start() opens the listener and
 * the thread, and run() keeps the list of links. A client's chunk is counted, checked for a hold,
 * a cut and a clean close, and then sent on, while server bytes wait in a queue per link until
 * they are due. Callers on other threads share state with the loop through mMutex and atomics;
 * mReceiving ties reading a client's bytes to counting them, which settle() relies on.
 */
#include "LoopbackRelay.h"

#include <QElapsedTimer>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

bool sendAll(int socket, const QByteArray &bytes)
{
    qint64 sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL
        // makes a closed peer an error return instead of a SIGPIPE, which would end the process by
        // default.
        const ssize_t count = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += count;
    }
    return true;
}

void resetAndClose(int socket)
{
    if (socket < 0)
        return;
    // Lingering for zero seconds makes close() drop unsent data and send a reset instead of an
    // orderly end.
    const linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    ::close(socket);
}

} // namespace

LoopbackRelay::~LoopbackRelay()
{
    stop();
}

bool LoopbackRelay::start(quint16 target, QString *why)
{
    mTarget = target;
    mListener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Port 0 lets the system pick a free port, which getsockname() below writes back into address.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(mListener, 8) != 0
        || ::getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        *why = QStringLiteral("the relay cannot listen on 127.0.0.1");
        stop();
        return false;
    }
    mPort = ntohs(address.sin_port);
    // stop() leaves the flag set, so it must be cleared before the new thread looks at it.
    mStop = false;
    mThread = std::thread([this] { run(); });
    return true;
}

void LoopbackRelay::stop()
{
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    // Closed only after the join, because the loop polls and accepts on this descriptor until it
    // ends.
    if (mListener >= 0)
        ::close(mListener);
    mListener = -1;
}

void LoopbackRelay::setServerDelay(int milliseconds)
{
    mDelay = milliseconds;
}

void LoopbackRelay::cutWhen(const std::function<bool()> &condition)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mCutCondition = condition;
}

void LoopbackRelay::cutConnectionAt(int connection, Side side, int chunk)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mChunkCuts.append(ChunkCut{connection, side, chunk});
}

void LoopbackRelay::settle(int connection) const
{
    // Bounded, so that a relay that stopped reading cannot hang a test.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        {
            // With this mutex held, a byte is either still unread in the socket or already
            // counted, never in between.
            const std::lock_guard<std::mutex> receiving(mReceiving);
            // An unknown rank, or a connection that is read no more, gives -1 and ends the wait at
            // once.
            const int socket = connection >= 1 && connection <= mClientSockets.size() ? mClientSockets.at(connection - 1) : -1;
            int unread = 0;
            if (socket < 0 || ::ioctl(socket, FIONREAD, &unread) != 0 || unread == 0)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackRelay::setClientSocket(int connection, int socket)
{
    const std::lock_guard<std::mutex> receiving(mReceiving);
    if (connection >= 1 && connection <= mClientSockets.size())
        mClientSockets[connection - 1] = socket;
}

int LoopbackRelay::chunks(int connection, Side side) const
{
    if (side == FromClient)
        settle(connection);
    // Taken only after settle() returns: the relay's thread needs this mutex to count the very
    // chunks that settle() waits for.
    const std::lock_guard<std::mutex> locker(mMutex);
    if (connection < 1 || connection > mChunks.size())
        return 0;
    const QPair<int, int> counts = mChunks.at(connection - 1);
    return side == FromClient ? counts.first : counts.second;
}

qint64 LoopbackRelay::clientBytes(int connection) const
{
    settle(connection);
    const std::lock_guard<std::mutex> locker(mMutex);
    return connection >= 1 && connection <= mClientBytes.size() ? mClientBytes.at(connection - 1) : 0;
}

void LoopbackRelay::closeCleanlyAfter(int connection, qint64 moreClientBytes)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    // One clean close is pending at a time, so this replaces an earlier one, whichever method set
    // it.
    mCleanCloseConnection = connection;
    // Made absolute here: with 100 bytes received and 50 more asked for, the close falls on the
    // chunk that brings the total to 150.
    mCleanCloseBytes = (connection >= 1 && connection <= mClientBytes.size() ? mClientBytes.at(connection - 1) : 0)
                       + moreClientBytes;
    mCleanCloseAtByte = false;
    mCleanCloseChunk = 0;
}

void LoopbackRelay::closeCleanlyAtClientByte(int connection, qint64 offset)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mCleanCloseConnection = connection;
    mCleanCloseBytes = offset;
    mCleanCloseAtByte = true;
    mCleanCloseChunk = 0;
}

int LoopbackRelay::connections() const
{
    const std::lock_guard<std::mutex> locker(mMutex);
    return mChunks.size();
}

void LoopbackRelay::closeCleanlyAtChunk(int connection, int clientChunk)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mCleanCloseConnection = connection;
    // A negative count switches the byte test off, so that only the chunk's rank decides.
    mCleanCloseBytes = -1;
    mCleanCloseChunk = clientChunk;
}

qint64 LoopbackRelay::bytesBeforeCleanClose(Link &link, qint64 count)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    // The list grows on a connection's first chunk; until then clientBytes() reports 0 for it
    // through its range check.
    while (mClientBytes.size() < link.rank)
        mClientBytes.append(0);
    const qint64 before = mClientBytes.at(link.rank - 1);
    mClientBytes[link.rank - 1] = before + count;
    // The chunk was counted already.
    if (link.rank == mCleanCloseConnection && mCleanCloseChunk > 0
        && mChunks.at(link.rank - 1).first == mCleanCloseChunk) {
        mCleanCloseChunk = 0;
        return 0;
    }
    // With a limit of 10 and a chunk of 2 bytes after 8, the total of 10 triggers a close after
    // the bytes, and both are passed on. A close at byte 10 needs 11, so that chunk goes through
    // and the next one triggers it with nothing passed on.
    const qint64 reached = mCleanCloseAtByte ? mCleanCloseBytes + 1 : mCleanCloseBytes;
    if (link.rank != mCleanCloseConnection || mCleanCloseBytes < 0 || before + count < reached)
        return -1;
    // The limit may lie below what came already: with a limit of 30 and 40 bytes before this
    // chunk, the result is 0, not -10.
    const qint64 passed = qMax<qint64>(mCleanCloseBytes - before, 0);
    mCleanCloseBytes = -1;
    return passed;
}

void LoopbackRelay::holdWhen(const HoldCondition &condition)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mHoldCondition = condition;
}

bool LoopbackRelay::countChunk(Link &link, Side side, const QByteArray &bytes)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    QPair<int, int> &counts = mChunks[link.rank - 1];
    const int chunk = side == FromClient ? ++counts.first : ++counts.second;
    // The condition runs with mMutex held, so it must not call methods that lock it, such as
    // chunks() or holdWhen(). It is asked before the cuts, so a held chunk is counted but uses up
    // no cut.
    if (mHoldCondition && mHoldCondition(link.rank, side, chunk, bytes)) {
        link.held = true;
        ++mHolds;
        return false;
    }
    for (int i = 0; i < mChunkCuts.size(); ++i) {
        const ChunkCut &cut = mChunkCuts.at(i);
        if (cut.connection == link.rank && cut.side == side && cut.chunk == chunk) {
            mChunkCuts.removeAt(i);
            return true;
        }
    }
    return false;
}

void LoopbackRelay::cutAll(QList<Link> &links)
{
    for (Link &link : links) {
        setClientSocket(link.rank, -1);
        resetAndClose(link.client);
        resetAndClose(link.server);
    }
    links.clear();
}

void LoopbackRelay::run()
{
    QList<Link> links;
    QElapsedTimer clock;
    clock.start();
    while (!mStop) {
        // The listener is entry 0 and link i has entries i * 2 + 1 for its client and i * 2 + 2
        // for its server, so link 1 has 3 and 4. The loop below depends on this order.
        std::vector<pollfd> entries{{mListener, POLLIN, 0}};
        for (const Link &link : qAsConst(links)) {
            // Even with no events asked for, poll() reports POLLHUP and POLLERR, which is how a
            // held client that gave up is noticed.
            entries.push_back({link.client, link.held && !link.draining ? short(0) : short(POLLIN), 0});
            // poll() skips a negative descriptor, so a closed server end can keep its place in the
            // list.
            entries.push_back({link.server, link.server >= 0 && !link.held ? short(POLLIN) : short(0), 0});
        }
        ::poll(entries.data(), entries.size(), 5);
        {
            const std::lock_guard<std::mutex> locker(mMutex);
            // Asked with mMutex held as well: a condition that called chunks() or connections()
            // would lock up the relay.
            if (mCutCondition && mCutCondition()) {
                ++mCuts;
                cutAll(links);
                mCutCondition = nullptr;
                mDelay = 0;
                // The poll results describe sockets that were just closed, so the pass starts
                // again.
                continue;
            }
        }
        if (entries.front().revents & POLLIN) {
            const int client = ::accept(mListener, nullptr, nullptr);
            const int server = client >= 0 ? ::socket(AF_INET, SOCK_STREAM, 0) : -1;
            const sockaddr_in target = loopback(mTarget);
            // A connection gets a rank only once the target is reached; otherwise the client is
            // reset and no rank is used up.
            if (server >= 0 && ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof(target)) == 0) {
                const std::lock_guard<std::mutex> receiving(mReceiving);
                const std::lock_guard<std::mutex> locker(mMutex);
                mChunks.append(qMakePair(0, 0));
                mClientSockets.append(client);
                // Ranks start at 1, since the entry was appended first. Entries are never removed,
                // so a rank stays valid after its connection closed.
                links.append(Link{client, server, {}, int(mChunks.size())});
            } else {
                resetAndClose(client);
                resetAndClose(server);
            }
        }
        const qint64 now = clock.elapsed();
        // A link goes on only if it is appended here; each path that leaves it out has closed its
        // sockets.
        QList<Link> kept;
        for (int i = 0; i < links.size(); ++i) {
            Link link = links.at(i);
            // A link accepted in this pass has no poll entry yet. As the second link it would need
            // entry 3 of a list of 3, so it gets 0 and waits for the next pass.
            const short fromClient = i * 2 + 1 < int(entries.size()) ? entries.at(size_t(i * 2 + 1)).revents : 0;
            const short fromServer = i * 2 + 2 < int(entries.size()) ? entries.at(size_t(i * 2 + 2)).revents : 0;
            char chunk[65536];
            if (link.draining) {
                if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
                    // What arrives while draining is dropped; only the client's end or an error
                    // closes the socket.
                    if (::recv(link.client, chunk, sizeof(chunk), 0) <= 0) {
                        setClientSocket(link.rank, -1);
                        ::close(link.client);
                        continue;
                    }
                }
                kept.append(link);
                continue;
            }
            // A held connection is read no more, but one that its client gave up ends.
            bool open = !link.held || !(fromClient & (POLLHUP | POLLERR));
            bool cut = false;
            if (!link.held && (fromClient & (POLLIN | POLLHUP | POLLERR))) {
                // Read and counted as one step for settle().
                std::unique_lock<std::mutex> receiving(mReceiving);
                const ssize_t count = ::recv(link.client, chunk, sizeof(chunk), 0);
                const QByteArray bytes(chunk, int(qMax<ssize_t>(count, 0)));
                cut = count > 0 && countChunk(link, FromClient, bytes);
                // A cut chunk stays out of the byte count, while a held one is still added to it.
                const qint64 passed = !cut && count > 0 ? bytesBeforeCleanClose(link, count) : -1;
                // Read no more: held, drained or closed.
                if (link.held || passed >= 0 || cut || count <= 0)
                    mClientSockets[link.rank - 1] = -1;
                receiving.unlock();
                if (passed >= 0) {
                    // Counted first: the client may report the close before the relay goes on.
                    ++mCleanCloses;
                    if (link.server >= 0) {
                        // The bytes before the close must go out first, as nothing can be sent
                        // once the socket is shut for writing.
                        sendAll(link.server, bytes.left(int(passed)));
                        ::shutdown(link.server, SHUT_WR);
                        ::close(link.server);
                    }
                    // What the server sent before it went reaches the client, then its end.
                    for (const Pending &pending : qAsConst(link.toClient))
                        sendAll(link.client, pending.bytes);
                    ::shutdown(link.client, SHUT_WR);
                    link.toClient.clear();
                    // The descriptor is closed, so the link must forget it, or later passes would
                    // poll a number that may belong to another socket.
                    link.server = -1;
                    link.draining = true;
                    kept.append(link);
                    continue;
                }
                // A held link stays open without passing its chunk on. Otherwise the link ends
                // when the client closes, when the server's end is gone or when sending fails.
                open = !cut && count > 0 && link.server >= 0 && (link.held || sendAll(link.server, bytes));
            }
            if (open && !link.held && link.server >= 0 && (fromServer & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t count = ::recv(link.server, chunk, sizeof(chunk), 0);
                cut = count > 0 && countChunk(link, FromServer, QByteArray(chunk, int(qMax<ssize_t>(count, 0))));
                // An empty entry stands for the server's end of the connection.
                if (!cut && !link.held)
                    link.toClient.append(Pending{now + mDelay, count > 0 ? QByteArray(chunk, int(count)) : QByteArray()});
                if (!cut && count <= 0) {
                    ::close(link.server);
                    // Only the server's side ends here; the client stays connected until the queue
                    // has been handed over.
                    link.server = -1;
                }
                if (link.held)
                    setClientSocket(link.rank, -1);
            }
            if (cut) {
                // Counted first: the client may report the cut before the relay goes on.
                ++mCuts;
                setClientSocket(link.rank, -1);
                resetAndClose(link.client);
                resetAndClose(link.server);
                continue;
            }
            // Stops at the first entry that is not due, so bytes keep their order even if the
            // delay was lowered meanwhile.
            while (open && !link.held && !link.toClient.isEmpty() && link.toClient.first().due <= now) {
                const QByteArray bytes = link.toClient.takeFirst().bytes;
                // The empty entry ends the link, and as it was queued last, everything the server
                // sent has gone out before it.
                open = !bytes.isEmpty() && sendAll(link.client, bytes);
            }
            if (open) {
                kept.append(link);
                continue;
            }
            // Withdrawn before the close, so that settle() never queries a descriptor number that
            // the system has given to another socket.
            setClientSocket(link.rank, -1);
            ::close(link.client);
            if (link.server >= 0)
                ::close(link.server);
        }
        links = kept;
    }
    // Connections still open when the relay stops, held ones included, are reset.
    cutAll(links);
}
