#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A TCP relay on 127.0.0.1 in front of a server of the tests, standing for the network between
// a client and that server: it passes every connection on, can hand the server's bytes over
// late, can cut the connections as a network that drops them, and can hold one as a server
// that stops answering without closing anything. One thread; stopped when destroyed.
class LoopbackRelay
{
public:
    LoopbackRelay() = default;
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay &) = delete;
    LoopbackRelay &operator=(const LoopbackRelay &) = delete;

    // Relays the connections made to port() to 127.0.0.1:target.
    bool start(quint16 target, QString *why);
    void stop();
    quint16 port() const { return mPort; }

    // The server's bytes reach the client this many milliseconds after they came, until the
    // next cut.
    void setServerDelay(int milliseconds);
    // Once condition holds (asked every few milliseconds from the relay's thread), resets both
    // ends of every connection in progress, dropping what the server sent that the client has
    // not received yet. Once; later connections are relayed without delay.
    void cutWhen(const std::function<bool()> &condition);
    int cuts() const { return mCuts; }

    enum Side { FromClient, FromServer };
    // Resets both ends of the connection of that rank (1 for the first one accepted) as the
    // chunk of that rank (1 for the first one) of what its side sends reaches the relay, which
    // passes none of that chunk on: a moment of a conversation that goes back and forth. Cuts
    // given so add up; each is done once.
    void cutConnectionAt(int connection, Side side, int chunk);
    // The chunks that came from that side of the connection of that rank so far, also once it
    // is closed. From the client, counted once the relay has read all that the client sent
    // before the call: a client that waits for nothing may have sent a message the relay did
    // not read yet.
    int chunks(int connection, Side side) const;
    // The bytes that came from the client of the connection of that rank so far, counted as
    // its chunks are.
    qint64 clientBytes(int connection) const;

    // Asked of every chunk that reaches the relay, with the connection's rank, the side it came
    // from, its rank on that side and its bytes: once it answers true, that chunk is not passed
    // on and nothing more of that connection is read or passed on, either way, until the relay
    // stops; the connection stays open. Every connection may be held so, until the condition is
    // replaced (an empty one holds nothing more).
    using HoldCondition = std::function<bool(int connection, Side side, int chunk, const QByteArray &bytes)>;
    void holdWhen(const HoldCondition &condition);
    // The connections held so far.
    int holds() const { return mHolds; }

    // Once that many more bytes came from the client of the connection of that rank, ends both
    // of its sides cleanly, as a server that restarts: neither gets a reset, the client's end is
    // closed for writing and what the client sends after is read and dropped until it closes.
    // The bytes past the count are not passed on. Once.
    void closeCleanlyAfter(int connection, qint64 moreClientBytes);
    // The same as the client's chunk of that rank (1 for the first one) reaches the relay, none
    // of it passed on: a server that restarts between two of the client's messages.
    void closeCleanlyAtChunk(int connection, int clientChunk);
    // The same as the client's chunk that carries its byte of that offset (0 for the first one)
    // reaches the relay: the bytes before it are passed on, none from it on. The chunks of an
    // SSH session vary in number with the timing, its bytes do not.
    void closeCleanlyAtClientByte(int connection, qint64 offset);
    int cleanCloses() const { return mCleanCloses; }
    // The connections accepted so far: the rank of the last one.
    int connections() const;

private:
    struct Pending
    {
        qint64 due;
        QByteArray bytes;
    };
    struct Link
    {
        int client = -1;
        int server = -1;
        QList<Pending> toClient;
        int rank = 0;
        bool held = false;
        // Closed cleanly: only the client's end is left, read until it closes.
        bool draining = false;
    };
    struct ChunkCut
    {
        int connection;
        Side side;
        int chunk;
    };

    void run();
    // Waits until the relay read all that the client of that connection sent so far, unless the
    // connection is held, closed or drained.
    void settle(int connection) const;
    // Reading from the clients stops while this is held.
    void setClientSocket(int connection, int socket);
    void cutAll(QList<Link> &links);
    // Counts a chunk that came from that side of the link; true when a cut falls on it. A chunk
    // that the hold condition takes holds the link instead.
    bool countChunk(Link &link, Side side, const QByteArray &bytes);
    // The bytes of a chunk from the client that may still be passed on before a clean close
    // falls on it; -1 when none does.
    qint64 bytesBeforeCleanClose(Link &link, qint64 count);

    int mListener = -1;
    quint16 mPort = 0;
    quint16 mTarget = 0;
    std::thread mThread;
    std::atomic_bool mStop{false};
    std::atomic_int mDelay{0};
    std::atomic_int mCuts{0};
    std::atomic_int mHolds{0};
    std::atomic_int mCleanCloses{0};
    int mCleanCloseConnection = 0;
    qint64 mCleanCloseBytes = -1;
    // The close falls on the chunk that carries byte mCleanCloseBytes, not after it.
    bool mCleanCloseAtByte = false;
    int mCleanCloseChunk = 0;
    // Per connection rank, the bytes that came from the client so far.
    QList<qint64> mClientBytes;
    mutable std::mutex mMutex;
    // Held by the relay while it reads from a client and counts what came; guards mClientSockets.
    mutable std::mutex mReceiving;
    // Per connection rank, the relay's end of the client's connection while it is read; -1
    // once it is not.
    QList<int> mClientSockets;
    std::function<bool()> mCutCondition;
    QList<ChunkCut> mChunkCuts;
    HoldCondition mHoldCondition;
    // Per connection rank, the chunks that came from the client and from the server.
    QList<QPair<int, int>> mChunks;
};
