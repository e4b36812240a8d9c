#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// php -S serving a folder on a free port of 127.0.0.1 for the tests, with sessions in a
// folder of its own. Stopped when destroyed.
class PhpPeer
{
public:
    ~PhpPeer();

    // logFile, when given, receives the server's log: one line per request and answer; each
    // setting ("name=value") overrides one of php.ini.
    bool start(const QString &documentRoot, QString *why, const QString &logFile = QString(),
               const QStringList &settings = QStringList());
    void stop();

    quint16 port() const { return mPort; }
    // "http://127.0.0.1:<port>/" followed by path.
    QString url(const QString &path = QString()) const;

private:
    QTemporaryDir mSessions;
    QProcess mProcess;
    quint16 mPort = 0;
};
