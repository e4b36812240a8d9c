#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>

#include <memory>

// Serves one folder over HTTP for the preview, on the first free port from 8080 to 8089, on
// every interface so that devices of the local network can open it too. The listener runs on
// threads of its own; stopping (or destroying the object) closes it and waits for them.
class SITELUNE_EXPORT MiniHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit MiniHttpServer(QObject *parent = nullptr);
    ~MiniHttpServer() override;

    // The port a fresh start tries first.
    static int defaultPort();
    // Makes fresh starts try port and the nine after it (tests take ports of their own); 0
    // goes back to 8080.
    static void setDefaultPort(int port);

    // Loopback address of the current page: "http://127.0.0.1:<port>/<page>".
    QString url() const;
    // The port bound while running (the next one to try otherwise).
    int port() const;
    bool isRunning() const;

    // Serves the folder of path (or path itself when it is a folder) and opens its file as the
    // page. True when a server listens; err gets the reason otherwise.
    bool startServer(const QString &path, QString *err = nullptr);
    void stopServer();

signals:
    void serverStarted(const QString &serverAdress);

private:
    bool internal_startServer(QString *err);

    struct Listener;
    std::unique_ptr<Listener> mServer;
    QString mDocumentRoot;
    QString mPage;
    int mPort;
    QString mHost;
};
