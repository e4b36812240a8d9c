#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// A small FTP server on 127.0.0.1 for the failures that a real server does not make on
// demand: it serves a folder to any login (folders, passive uploads, existence checks) and
// meets the next uploads with a chosen fault. One session at a time, on a thread of its own;
// stopped when destroyed.
class FaultyFtpServer
{
public:
    enum Fault {
        NoFault,
        // Both connections reset while the file arrives.
        ResetDuringUpload,
        // The answer to PASV holds no address.
        UnreadablePassiveReply,
        // The file is cut short on the server, which answers 426.
        PartialUpload,
        // 553, as a server that refuses the path, or the reply set by setRefusal().
        RefusedUpload,
        // As a server whose disk fills up: it takes the first bytes, drops the data
        // connection while the file still arrives, then answers 451.
        DiskFullDuringUpload,
    };

    FaultyFtpServer() = default;
    ~FaultyFtpServer();
    FaultyFtpServer(const FaultyFtpServer &) = delete;
    FaultyFtpServer &operator=(const FaultyFtpServer &) = delete;

    bool start(const QString &folder, QString *why);
    void stop();
    quint16 port() const { return mPort; }

    // The next count uploads meet the fault.
    void setFault(Fault fault, int count);
    // The reply of a RefusedUpload fault, "553 Could not create file." unless set.
    void setRefusal(const QByteArray &reply);
    // Logins from now on are refused with 530, as after a change of the password.
    void refuseLogins(bool refused) { mLoginsRefused = refused; }
    // How many uploads met it so far.
    int faultsMet() const { return mFaultsMet; }
    // Every command received, in order.
    QStringList commands() const;
    int sessions() const { return mSessions; }

private:
    void run();
    void serve(int control);
    // Takes one fault of the kind when one is pending.
    bool takeFault(Fault fault);
    bool isPending(Fault fault) const;
    QByteArray refusal() const;
    void record(const QString &command);

    QString mFolder;
    int mListener = -1;
    quint16 mPort = 0;
    std::thread mThread;
    std::atomic_bool mStop{false};
    std::atomic_int mFault{NoFault};
    std::atomic_int mFaultsLeft{0};
    std::atomic_int mFaultsMet{0};
    std::atomic_int mSessions{0};
    std::atomic_bool mLoginsRefused{false};
    mutable QMutex mMutex;
    QStringList mCommands;
    QByteArray mRefusal = "553 Could not create file.";
};
