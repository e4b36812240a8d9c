/*
 * Runs real HTTPS transfers against a local server to check that certificate verification accepts
 * and refuses as it should. Setup uses the openssl program to create an authority and a server
 * certificate signed by it, then starts the server on a loopback port. Each data row chooses
 * whether that authority is trusted and which host name the URL uses, and the test compares the
 * outcome, body and error. The authority setting is shared by the whole process, so every row sets
 * its own value and resets it afterwards.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>
#include <httplib.h>

#include <memory>
#include <thread>

namespace {

// With "prompt = no" the name comes from the dn section, so openssl asks nothing during an
// unattended run. The authority section is applied when the self-signed certificate is made;
// CA:TRUE and keyCertSign are what entitle it to sign the server's.
const char CaConfig[] = "[req]\n"
                        "distinguished_name = dn\n"
                        "x509_extensions = authority\n"
                        "prompt = no\n"
                        "[dn]\n"
                        "CN = Sitelune Test CA\n"
                        "[authority]\n"
                        "basicConstraints = critical, CA:TRUE\n"
                        "keyUsage = critical, keyCertSign, cRLSign\n"
                        "subjectKeyIdentifier = hash\n";

// Valid for 127.0.0.1 only, so that "localhost" shows host-name verification.
const char ServerConfig[] = "[req]\n"
                            "distinguished_name = dn\n"
                            "prompt = no\n"
                            "[dn]\n"
                            "CN = 127.0.0.1\n"
                            "[server]\n"
                            "basicConstraints = CA:FALSE\n"
                            "keyUsage = critical, digitalSignature, keyEncipherment\n"
                            "extendedKeyUsage = serverAuth\n"
                            "subjectAltName = IP:127.0.0.1\n"
                            "subjectKeyIdentifier = hash\n"
                            "authorityKeyIdentifier = keyid\n";

} // namespace

class TestHttps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void verification_data();
    void verification();

private:
    bool runOpenssl(const QString &program, const QStringList &arguments);

    QTemporaryDir mDir;
    // Declared before mServing and therefore destroyed after it, so the server outlives the object
    // that was started with a reference to it.
    std::unique_ptr<httplib::SSLServer> mServer;
    LoopbackServing mServing;
    int mPort = 0;
};

// Reports failure by its return value because QVERIFY only leaves the function it stands in; the
// caller wraps each call, so a failed step ends the setup.
bool TestHttps::runOpenssl(const QString &program, const QStringList &arguments)
{
    const TestSupport::ProcessResult result = TestSupport::run(program, arguments);
    if (result.exitCode == 0)
        return true;
    qWarning() << "openssl" << arguments << "failed:" << result.err;
    return false;
}

void TestHttps::initTestCase()
{
    // Redirects the standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mDir.isValid());
    HTTPCurl::setCookiepath(mDir.filePath(QStringLiteral("cookies")));
    SL_REQUIRE_PROGRAM(openssl, "openssl");

    // A certificate authority of this run only, and a server certificate it signs.
    const auto file = [this](const char *name) { return mDir.filePath(QLatin1String(name)); };
    QVERIFY(TestSupport::writeFile(file("ca.cnf"), CaConfig));
    QVERIFY(TestSupport::writeFile(file("server.cnf"), ServerConfig));
    // Creates the authority's key and self-signed certificate in one step; -nodes leaves the key
    // unencrypted, so signing below needs no passphrase.
    QVERIFY(runOpenssl(openssl, {"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes",
                                 "-days", "2", "-config", file("ca.cnf"), "-keyout",
                                 file("ca.key"), "-out", file("ca.pem")}));
    // Yields only a key and a signing request; the extensions are added when the authority signs
    // it.
    QVERIFY(runOpenssl(openssl, {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-config",
                                 file("server.cnf"), "-keyout", file("server.key"), "-out",
                                 file("server.csr")}));
    QVERIFY(runOpenssl(openssl, {"x509", "-req", "-in", file("server.csr"), "-CA",
                                 file("ca.pem"), "-CAkey", file("ca.key"), "-CAcreateserial",
                                 "-days", "2", "-extfile", file("server.cnf"), "-extensions",
                                 "server", "-out", file("server.pem")}));

    // The temporary byte arrays live until the whole statement ends, so both paths stay valid
    // during construction.
    mServer = std::make_unique<httplib::SSLServer>(file("server.pem").toLocal8Bit().constData(),
                                                   file("server.key").toLocal8Bit().constData());
    QVERIFY2(mServer->is_valid(), "the test HTTPS server rejected its certificate");
    mServer->Get("/ok", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("secure body", "text/plain");
    });
    mPort = mServing.start(*mServer);
    QVERIFY(mPort > 0);
}

void TestHttps::cleanupTestCase()
{
    // Also covers a row that failed at its getData() comparison and so returned before its own
    // reset.
    HTTPCurl::setCertificateAuthorityFile(QString());
    mServing.stop();
}

void TestHttps::verification_data()
{
    QTest::addColumn<bool>("trustTestAuthority");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("ok");

    // Each refused row has a single cause: the first lacks only the trusted authority, the last
    // differs from the accepted one only in its host name.
    QTest::newRow("authority not trusted") << false << "127.0.0.1" << false;
    QTest::newRow("test authority trusted") << true << "127.0.0.1" << true;
    QTest::newRow("host not in the certificate") << true << "localhost" << false;
}

void TestHttps::verification()
{
    QFETCH(bool, trustTestAuthority);
    QFETCH(QString, host);
    QFETCH(bool, ok);

    HTTPCurl::setCertificateAuthorityFile(
        trustTestAuthority ? mDir.filePath(QStringLiteral("ca.pem")) : QString());
    HTTPCurl http;
    QByteArray data;
    const QString url = QStringLiteral("https://%1:%2/ok").arg(host).arg(mPort);
    QCOMPARE(http.getData(url, data), ok);
    // Reset ahead of the detailed checks, as any of them may return early.
    HTTPCurl::setCertificateAuthorityFile(QString());

    if (ok) {
        QCOMPARE(data, QByteArray("secure body"));
        QCOMPARE(http.HTTPResponseCode(), 200);
        QVERIFY(!http.error().isValid());
        return;
    }
    // A refused certificate ends the transfer before the request is sent, so no body arrives. An
    // unknown authority and a wrong host name both give the same libcurl code.
    QVERIFY(data.isEmpty());
    QCOMPARE(http.error(), ErrorableCode(CURLE_PEER_FAILED_VERIFICATION, QString()));
    QCOMPARE(http.errorMessage(),
             QString::fromUtf8(curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)));
}

// Written by hand because the initializer has to be constructed before the application, whereas
// the QtTest main macros create the application first. Destruction runs in reverse, so the
// initializer also outlives the test and the application.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestHttps test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_https.moc"
