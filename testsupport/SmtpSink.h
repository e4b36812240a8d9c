#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// Answers SMTP on a free port of 127.0.0.1 just enough for a mailer to hand over its messages,
// and keeps them. Served by the event loop of the thread that made it.
class SmtpSink : public QObject
{
public:
    SmtpSink();

    quint16 port() const { return mServer.serverPort(); }
    // Runs the event loop until that many messages arrived or the time is up.
    bool waitForMessages(int count, int timeoutMs = 10000);

    // Each message as sent after DATA: headers, a blank line, the body; lines end in CR LF.
    QList<QByteArray> messages;
    // The addresses of the RCPT TO commands of each message, in the order of messages.
    QList<QList<QByteArray>> recipients;

private:
    void serve(QTcpSocket *socket);

    QTcpServer mServer;
    QByteArray mBuffer;
    QByteArray mMessage;
    QList<QByteArray> mRecipients;
    bool mInData = false;
};
