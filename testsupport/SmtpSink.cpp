/*
 * Plays the receiving side of an SMTP exchange: it greets each client, then serve() cuts the
 * incoming bytes into lines and answers them. mInData switches between commands and message text.
 * The buffer and the message being built are shared by all connections, so clients have to deliver
 * one after another.
 */
#include "SmtpSink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

SmtpSink::SmtpSink()
{
    mServer.listen(QHostAddress::LocalHost);
    connect(&mServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = mServer.nextPendingConnection()) {
            socket->setParent(this);
            socket->write("220 sink ready\r\n");
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool SmtpSink::waitForMessages(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (messages.size() < count && timer.elapsed() < timeoutMs) {
        // serve() runs inside this nested loop; the timer wakes it every 50 ms to check the count
        // and the time again.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return messages.size() >= count;
}

void SmtpSink::serve(QTcpSocket *socket)
{
    mBuffer += socket->readAll();
    int end;
    // An unfinished line stays in mBuffer until a later read completes it.
    while ((end = mBuffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = mBuffer.left(end);
        mBuffer.remove(0, end + 2);
        if (mInData) {
            if (line == ".") {
                mInData = false;
                messages.append(mMessage);
                recipients.append(mRecipients);
                mMessage.clear();
                mRecipients.clear();
                socket->write("250 queued\r\n");
            } else {
                mMessage += line + "\r\n";
            }
            continue;
        }
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "DATA") {
            mInData = true;
            socket->write("354 go on\r\n");
        } else if (verb == "QUIT") {
            socket->write("221 bye\r\n");
            socket->disconnectFromHost();
        } else {
            // "RCPT TO: <x>" is stored as "<x>", angle brackets included.
            if (verb == "RCPT")
                mRecipients.append(line.mid(line.indexOf(':') + 1).trimmed());
            socket->write("250 ok\r\n");
        }
    }
}
