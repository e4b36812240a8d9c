#pragma once

#include <QProcess>
#include <QString>

class TestCertificateAuthority;

// vsftpd on 127.0.0.1 for the tests: plain FTP, explicit TLS (AUTH TLS) or implicit TLS, one
// local account whose login folder is given. Stopped when destroyed.
class VsftpdPeer
{
public:
    enum Mode { Plain, ExplicitTls, ImplicitTls };

    ~VsftpdPeer();

    // workFolder holds the configuration and the log; loginFolder is where the account lands.
    bool start(Mode mode, const QString &workFolder, const QString &loginFolder, const QString &password,
               const TestCertificateAuthority *ca, QString *why);
    void stop();

    quint16 port() const { return mPort; }
    // The listening server, whose descendants serve the connections.
    qint64 processId() const { return mProcess.processId(); }
    QString user() const;
    // The server's protocol log: one line per command and answer.
    QString logText() const;

private:
    QProcess mProcess;
    quint16 mPort = 0;
    QString mLogFile;
};
