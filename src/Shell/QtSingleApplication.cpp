/*
 * Keeps one instance per settings folder and carries messages from a later instance to the first.
 * The constructor derives the socket name from the folder and tries the lock; the instance that
 * gets it listens, the others can call sendMessage(). A message is one line of UTF-8 text,
 * answered by an acknowledgement line before messageReceived is emitted.
 */
#include "QtSingleApplication.h"

#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {

const char kAcknowledgement[] = "ok\n";

} // namespace

QtSingleApplication::QtSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // One instance per settings folder: two instances would overwrite each other's settings.
    const QString folder = ApplicationUtils::pathApplicationSettings();
    QDir().mkpath(folder);
    // Instances that share the folder must arrive at the same name, so it comes from the cleaned
    // path: 16 hexadecimal digits, the first 8 bytes of the hash.
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    mServerName = applicationName() + QLatin1Char('-') + QString::fromLatin1(key);
    mLock = new QLockFile(folder + QStringLiteral("instance.lock"));
    // A lock left by a crashed instance is taken over: its process is gone.
    mLock->setStaleLockTime(0);
    if (mLock->tryLock(0))
        listen();
}

QtSingleApplication::~QtSingleApplication()
{
    // The server goes before the lock, so that no new instance can take the lock while this one
    // still listens.
    delete mServer;
    delete mLock;
}

bool QtSingleApplication::isRunning() const
{
    return !mLock->isLocked();
}

void QtSingleApplication::listen()
{
    // Called only with the lock held: without it, removeServer() could take the name from an
    // instance that still listens.
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crashed instance would refuse the name.
    QLocalServer::removeServer(mServerName);
    if (!mServer->listen(mServerName)) {
        SLLOG(LogFailure) << QStringLiteral("single instance: cannot listen on") << mServerName
                          << mServer->errorString();
        return;
    }
    connect(mServer, &QLocalServer::newConnection, this, &QtSingleApplication::onNewConnection);
}

void QtSingleApplication::onNewConnection()
{
    while (QLocalSocket *socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces; until its end is there, the data stays in the socket
            // for the next readyRead.
            if (!socket->canReadLine())
                return;
            const QString message = QString::fromUtf8(socket->readLine()).chopped(1);
            // Answered before the signal is emitted, so that the sender does not wait for the
            // connected slots.
            socket->write(kAcknowledgement);
            socket->flush();
            emit messageReceived(message);
        });
    }
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    if (!isRunning())
        return false;
    // One deadline covers connecting, writing and the answer: if connecting took 2000 of 5000 ms,
    // 3000 are left for the rest.
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The running instance may be starting as well: try again until the time-out.
    for (;;) {
        socket.connectToServer(mServerName);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    // A line feed ends the message, so those inside the text become blanks: "a\nb" arrives as "a
    // b".
    QByteArray line = message.toUtf8();
    line.replace('\n', ' ');
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime()))))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine() == kAcknowledgement;
}
