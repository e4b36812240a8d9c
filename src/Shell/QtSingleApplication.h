#pragma once

#include "src/sitelune_global.h"

#include <QApplication>
#include <QString>

class QLocalServer;
class QLockFile;

// The application object, of which one instance runs per user settings folder: the first
// instance holds a lock file in that folder and listens on a local socket; a later one finds
// the lock taken and may send the running instance a message.
// Debian's SingleApplication library is built on QCoreApplication and cannot be the
// QApplication of a widget program, so this small class stands in for it.
class SITELUNE_EXPORT QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    // The identity (CoreApplicationUtils) must be set before.
    QtSingleApplication(int &argc, char **argv);
    ~QtSingleApplication() override;

    // True when another instance owns the application.
    bool isRunning() const;
    // Delivers the message to the running instance within the time-out; false when this is
    // the running instance or no instance acknowledged the message in time.
    bool sendMessage(const QString &message, int timeout = 5000);

signals:
    void messageReceived(const QString &message);

private:
    void listen();
    void onNewConnection();

    QLockFile *mLock = nullptr;
    QLocalServer *mServer = nullptr;
    QString mServerName;
};
