/*
 * Exercises the error handling of the transfer classes without making any request: which raised
 * error stays current, how a code is rendered as text and where its message comes from. A bare
 * client raises errors directly, while a log capture collects what is reported on the way. The
 * late initialisation test needs the application object to exist already, which the main function
 * generated at the end takes care of before any slot runs.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Frame/TransferErrorable.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LogCapture.h"

#include <QtTest>

#include <curl/curl.h>

namespace {

// A client's error side alone.
class Client : public QObject, public TransferErrorable
{
public:
    using TransferErrorable::raiseError;
};

} // namespace

// Lets the data-driven test store the type in a column and fetch it again; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ErrorableCode)

class TestHttpFrame : public QObject
{
    Q_OBJECT

private slots:
    void initializerAfterApplicationRefuses();
    void domains_data();
    void domains();
    void firstErrorStaysCurrent();
    void eachErrorKeepsItsMessage();
};

void TestHttpFrame::initializerAfterApplicationRefuses()
{
    LogCapture log;
    {
        FetchwireInitializer late;
        QVERIFY(!FetchwireInitializer::initialized());
    }
    // Still false once the refused object is destroyed.
    QVERIFY(!FetchwireInitializer::initialized());
    QVERIFY(log.contains(QStringLiteral("Fetchwire must be initialised before the application"),
                         4));

    // Drops the initializer's message, so that the next match can only come from constructing
    // HTTPCurl.
    log.clear();
    HTTPCurl http;
    QVERIFY(log.contains(
        QStringLiteral("###CURL error : Fetchwire must be initialised when the application starts###"),
        4));
}

void TestHttpFrame::domains_data()
{
    QTest::addColumn<ErrorableCode>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("client enumeration")
        << ErrorableCode(HTTPCurl::DOWNLOAD_LIMIT_REACHED, QStringLiteral("DOWNLOAD_LIMIT_REACHED"))
        << "HTTPCurl::Error:DOWNLOAD_LIMIT_REACHED (#5)";
    // The prefix follows the enumeration type of the value: CURLE_COULDNT_CONNECT is 7 in
    // libcurl's CURLcode, hence "CURLcode:curlCode (#7)".
    QTest::newRow("libcurl result")
        << ErrorableCode(CURLE_COULDNT_CONNECT, QStringLiteral("curlCode"))
        << "CURLcode:curlCode (#7)";
}

void TestHttpFrame::domains()
{
    QFETCH(ErrorableCode, code);
    QFETCH(QString, text);
    // Only the start is compared, since the text also carries the source location of the code.
    QVERIFY2(code.toString(false).startsWith(text), qPrintable(code.toString(false)));
}

void TestHttpFrame::firstErrorStaysCurrent()
{
    Client client;
    LogCapture log;
    // This statement must begin exactly two lines above the one that reads __LINE__; anything
    // inserted between them breaks the location check below.
    client.raiseError(HTTPCurl::NOT_FOUND_4XX, QStringLiteral("NOT_FOUND_4XX"),
                      QStringLiteral("first text"));
    const int line = __LINE__ - 2;
    // Raised while the first error is still current, so it is logged but replaces neither code nor
    // message.
    client.raiseError(HTTPCurl::SERVER_ERROR_5XX, QStringLiteral("SERVER_ERROR_5XX"),
                      QStringLiteral("second text"));

    QVERIFY(client.isCurrentError(HTTPCurl::NOT_FOUND_4XX));
    QCOMPARE(client.errorMessage(), QStringLiteral("first text"));
    QVERIFY(log.contains(QStringLiteral("An error was already raised"), 4));
    // Located at the raising statement.
    QVERIFY2(client.error().toString(false).contains(
                 QStringLiteral("(tst_httpframe.cpp:%1)").arg(line)),
             qPrintable(client.error().toString(false)));

    // Clearing makes room for the next raise to become current.
    client.clearError();
    QVERIFY(!client.error().isValid());
    client.raiseError(HTTPCurl::DOWNLOAD_LIMIT_REACHED, QStringLiteral("DOWNLOAD_LIMIT_REACHED"));
    QVERIFY(client.isCurrentError(HTTPCurl::DOWNLOAD_LIMIT_REACHED));
    // Raised without a text and none registered: its enumerator text.
    QCOMPARE(client.errorMessage(), QStringLiteral("DOWNLOAD_LIMIT_REACHED"));
}

void TestHttpFrame::eachErrorKeepsItsMessage()
{
    Client one;
    Client two;
    // The same code with two texts shows that the message belongs to the raising object, not to
    // the code.
    one.raiseError(CURLE_RECV_ERROR, QStringLiteral("curlCode"), QStringLiteral("one's text"));
    two.raiseError(CURLE_RECV_ERROR, QStringLiteral("curlCode"), QStringLiteral("two's text"));
    QCOMPARE(one.errorMessage(), QStringLiteral("one's text"));
    QCOMPARE(two.errorMessage(), QStringLiteral("two's text"));
    // The shared table is not written by a raise.
    QCOMPARE(Errorable::errorMessage(ErrorableCode(CURLE_RECV_ERROR, QStringLiteral("curlCode"))),
             QStringLiteral("curlCode"));

    // Registered on the class, so a client created later finds it when it raises this code without
    // a text.
    Client::registerMessage(CURLE_SEND_ERROR, QStringLiteral("fixed text"));
    Client three;
    three.raiseError(CURLE_SEND_ERROR, QStringLiteral("curlCode"));
    QCOMPARE(three.errorMessage(), QStringLiteral("fixed text"));
}

QTEST_GUILESS_MAIN(TestHttpFrame)

#include "tst_httpframe.moc"
