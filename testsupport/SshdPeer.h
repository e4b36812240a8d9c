#pragma once

#include <QProcess>
#include <QString>

// OpenSSH's sshd on 127.0.0.1 serving SFTP only, for the tests: one local account whose SFTP
// session starts in the given login folder (not the file-system root). Stopped when destroyed.
class SshdPeer
{
public:
    ~SshdPeer();

    bool start(const QString &workFolder, const QString &loginFolder, const QString &password, QString *why);
    void stop();

    quint16 port() const { return mPort; }
    // The listening server, whose descendants serve the connections.
    qint64 processId() const { return mProcess.processId(); }
    QString user() const;
    // The server's public host key line ("ssh-ed25519 AAAA..."), for known-hosts files.
    QString hostKeyLine() const;
    // SHA-256 fingerprint of the host key in Base64 (as ssh-keygen -l prints it, without prefix).
    QString hostKeySha256() const;
    // What the server logged: one line per connection, login and session event.
    QString logText() const;
    // Kills the processes of the sessions in progress, as a server that goes away would; the
    // server itself goes on listening. The number of processes killed.
    int dropSessions();
    // Replaces the host key (for changed-key tests); the server must be restarted after.
    bool regenerateHostKey(QString *why);

private:
    bool makeHostKey(QString *why);
    QString logPath() const;

    QProcess mProcess;
    quint16 mPort = 0;
    QString mWorkFolder;
    QString mLoginFolder;
};
