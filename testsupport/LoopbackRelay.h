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
// late, and can cut the connections as a network that drops them. One thread; stopped when
// destroyed.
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
    // is closed.
    int chunks(int connection, Side side) const;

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
    };
    struct ChunkCut
    {
        int connection;
        Side side;
        int chunk;
    };

    void run();
    void cutAll(QList<Link> &links);
    // Counts a chunk that came from that side of the link; true when a cut falls on it.
    bool countChunk(const Link &link, Side side);

    int mListener = -1;
    quint16 mPort = 0;
    quint16 mTarget = 0;
    std::thread mThread;
    std::atomic_bool mStop{false};
    std::atomic_int mDelay{0};
    std::atomic_int mCuts{0};
    mutable std::mutex mMutex;
    std::function<bool()> mCutCondition;
    QList<ChunkCut> mChunkCuts;
    // Per connection rank, the chunks that came from the client and from the server.
    QList<QPair<int, int>> mChunks;
};
