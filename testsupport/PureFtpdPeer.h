#pragma once

#include <QProcess>
#include <QString>

#include <atomic>
#include <thread>

// pure-ftpd on 127.0.0.1 for the tests: plain FTP, passive mode on one port, the local account
// (as a virtual user of its own database) landing in the given login folder, where it is
// jailed. Stopped when destroyed.
class PureFtpdPeer
{
public:
    PureFtpdPeer() = default;
    ~PureFtpdPeer();
    PureFtpdPeer(const PureFtpdPeer &) = delete;
    PureFtpdPeer &operator=(const PureFtpdPeer &) = delete;

    // workFolder holds the user database; uploadLimit (kilobytes per second, 0 for none) slows
    // uploads down, so that one lasts long enough to be cut.
    bool start(const QString &workFolder, const QString &loginFolder, const QString &password, QString *why,
               int uploadLimit = 0);
    void stop();

    quint16 port() const { return mPort; }
    QString user() const;

    // Resets, as a network that drops it, the first data connection that this process opens to
    // the server and that still carries a file a moment after bytes went through it. The
    // server's read of it fails.
    void cutNextDataConnection();
    // How many data connections were cut so far.
    int cuts() const { return mCuts; }

private:
    void stopCutter();

    QProcess mProcess;
    quint16 mPort = 0;
    quint16 mPassivePort = 0;
    std::thread mCutter;
    std::atomic_bool mStopCutter{false};
    std::atomic_int mCuts{0};
};
