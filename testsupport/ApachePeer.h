#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Apache httpd on 127.0.0.1 for the tests, serving one folder with "AllowOverride All" so that
// its .htaccess files apply. Loads only the modules it is given beyond the few every site needs.
// Stopped when destroyed.
class ApachePeer
{
public:
    ~ApachePeer();

    // Modules named as in "headers" for mod_headers.so.
    static QStringList defaultModules();

    bool start(const QString &workFolder, const QString &documentRoot, const QStringList &modules, QString *why);
    void stop();
    quint16 port() const { return mPort; }
    QString baseUrl() const;
    QString errorLogText() const;

private:
    QProcess mProcess;
    quint16 mPort = 0;
    QString mErrorLog;
};
