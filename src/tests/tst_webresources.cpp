#include "PhpCodeHelpers.h"
#include "PhpUtil.h"
#include "SendEmailSettings.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

const QString ResourcesDir = QStringLiteral(SL_WEB_RESOURCES_DIR);

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

struct CommonPhpValues
{
    QString siteMail = QStringLiteral("site@example.test");
    QString siteTitle;
    QString defaultTitle = QStringLiteral("Default title");
    QString sitePassword;
    SendEmailSettings sending;
};

// The template filled as the generator fills it: every placeholder a whole PHP value.
QString filledCommonPhp(const CommonPhpValues &values)
{
    QString settings;
    QTextStream stream(&settings);
    PhpCodeHelpers::formatVariantValue(&stream, values.sending.toVariant());
    stream.flush();

    QString password;
    if (!values.sitePassword.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(values.sitePassword.toUtf8(), QCryptographicHash::Sha1);
        password = QStringLiteral("$GLOBALS['password'] = \"") + QString::fromLatin1(digest.toHex()) + QStringLiteral("\";");
    }

    QString text = readResource(QStringLiteral(":/php_form/slCommon.php"));
    text.replace(QStringLiteral("{{ARRAY_EMAIL_SETTINGS}}"), settings);
    text.replace(QStringLiteral("{{ASSIGN_PASSWORD}}"), password);
    text.replace(QStringLiteral("{{REPORT_PHP_MAIL_ERROR}}"), QString());
    text.replace(QStringLiteral("{{GLOBAL_MAIL}}"), PhpUtil::formatPhpString(values.siteMail));
    text.replace(QStringLiteral("{{GLOBAL_MAIL_SUBJECT}}"), PhpUtil::formatPhpString(values.siteTitle));
    text.replace(QStringLiteral("{{DEFAULT_MAIL_SUBJECT}}"), PhpUtil::formatPhpString(values.defaultTitle));
    return text;
}

// A site root holding the PHP helpers of the build and a filled common file.
bool makeSite(const QString &root, const CommonPhpValues &values)
{
    const QString phpFolder = ResourcesDir + QStringLiteral("/all/sl_php");
    QDirIterator it(phpFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = root + QStringLiteral("/sl_php/") + QDir(phpFolder).relativeFilePath(source);
        if (!TestSupport::writeFile(target, TestSupport::readFile(source)))
            return false;
    }
    return TestSupport::writeFile(root + QStringLiteral("/sl_php/slCommon.php"), filledCommonPhp(values).toUtf8());
}

QString snippetPage()
{
    QString snippet = readResource(QStringLiteral(":/php_password/php_password_snippet.php"));
    snippet.replace(QStringLiteral("{{ENTER_PASSWORD_STRING_VAR}}"),
                    PhpUtil::escapeAndQuotedPhpStringVariable(QStringLiteral("Enter \"your\" <password> $x")));
    return snippet + QStringLiteral("\n<!DOCTYPE html>\n<p>PROTECTED CONTENT</p>\n</html>");
}

// Answers SMTP just enough for a mailer to hand over its messages.
class SmtpSink : public QObject
{
public:
    SmtpSink()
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

    quint16 port() const { return mServer.serverPort(); }
    QList<QByteArray> messages;

private:
    void serve(QTcpSocket *socket)
    {
        mBuffer += socket->readAll();
        int end;
        while ((end = mBuffer.indexOf("\r\n")) >= 0) {
            const QByteArray line = mBuffer.left(end);
            mBuffer.remove(0, end + 2);
            if (mInData) {
                if (line == ".") {
                    mInData = false;
                    messages.append(mMessage);
                    mMessage.clear();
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
                socket->write("250 ok\r\n");
            }
        }
    }

    QTcpServer mServer;
    QByteArray mBuffer;
    QByteArray mMessage;
    bool mInData = false;
};

// Runs php on a script while this thread's event loop keeps serving.
QByteArray runPhp(const QString &php, const QString &script, const QStringList &arguments)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(php, QStringList{script} + arguments);
    loop.exec();
    return process.readAllStandardOutput() + process.readAllStandardError();
}

} // namespace

class TestWebResources : public QObject
{
    Q_OBJECT
private slots:
    void namedResourceIsThere_data();
    void namedResourceIsThere();
    void ownScriptsAndHelpersParse();
    void commonPhpKeepsTextsAsTheyAre();
    void passwordSnippet_data();
    void passwordSnippet();
    void snippetEscapesTheRequestPath();
    void sendMailFromTheSite_data();
    void sendMailFromTheSite();
};

void TestWebResources::namedResourceIsThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("marker");
    const QList<QPair<QString, QString>> rows = {
        {"all/sl_bootstrap/css/bootstrap.min.css", "Bootstrap v3.4.1"},
        {"all/sl_bootstrap/fonts/glyphicons-halflings-regular.woff2", ""},
        {"all/sl_bootstrap/js/jquery.min.js", "jQuery v3"},
        {"all/sl_bootstrap/js/bootstrap.min.js", "Bootstrap v3.4.1"},
        {"all/sl_general.css", ""},
        {"all/sl_animate/animate.min.css", "animate.css"},
        {"all/sl_animate/wow.min.js", "WOW"},
        {"all/sl_share/sl-share.css", ".sl-sharebar"},
        {"all/sl_share/sl-share.js", "sl-button-sharebar"},
        {"all/sl_gallery/css/blueimp-gallery.min.css", ".blueimp-gallery"},
        {"all/sl_gallery/js/blueimp-gallery.min.js", "blueimp"},
        {"all/sl_gallery/js/sl_galleries.js", "blueimp.Gallery"},
        {"all/sl_gallery/img/close.svg", ""},
        {"all/sl_js/sl_vanilla.js", "SlVanilla"},
        {"all/sl_js/sl_bootstrap_util.js", "sl$"},
        {"all/sl_js/validator.min.js", "Validator v0.11.9"},
        {"all/sl_js/sl_common.js", "#sl_to_the_top"},
        {"all/sl_js/parallax.js", "parallax.js v1.5.0"},
        {"all/sl_js/lazyload.min.js", "LazyLoad"},
        {"all/sl_js/sl_form.js", "g-recaptcha-response"},
        {"all/sl_js/sl_RCD.js", "contextmenu"},
        {"all/sl_js/cookieconsent.js", "cookieconsent"},
        {"all/sl_php/slStaticFunction.php", "slRetrievePostParameter"},
        {"all/sl_php/slErrorFunction.php", "slGetError"},
        {"all/sl_php/pwd_template.html", "{{URL}}"},
        {"all/sl_php/phpmailer/src/PHPMailer.php", "class PHPMailer"},
        {"all/sl_php/phpmailer/src/SMTP.php", "class SMTP"},
        {"all/sl_php/phpmailer/src/Exception.php", "class Exception"},
        {"preview/sl_js/iframeResizer.min.js", "contentWindow"},
        {"preview/sl_js/zeroduIframePreviewHandler.js", "_top"},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void TestWebResources::namedResourceIsThere()
{
    QFETCH(QString, path);
    QFETCH(QString, marker);
    const QByteArray content = TestSupport::readFile(ResourcesDir + QLatin1Char('/') + path);
    QVERIFY2(!content.isEmpty(), qPrintable(path + QStringLiteral(" is missing or empty")));
    if (!marker.isEmpty())
        QVERIFY2(content.contains(marker.toUtf8()), qPrintable(path + QStringLiteral(" is not the expected file")));
}

void TestWebResources::ownScriptsAndHelpersParse()
{
    SL_REQUIRE_PROGRAM(node, "node");
    SL_REQUIRE_PROGRAM(php, "php");
    const QString source = QStringLiteral(SITELUNE_SOURCE_DIR "/data/web_resources");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QString program;
        QStringList arguments;
        if (file.endsWith(QLatin1String(".js"))) {
            program = node;
            arguments = QStringList{QStringLiteral("--check"), file};
        } else if (file.endsWith(QLatin1String(".php"))) {
            program = php;
            arguments = QStringList{QStringLiteral("-l"), file};
        } else {
            continue;
        }
        const TestSupport::ProcessResult result = TestSupport::run(program, arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(file + QLatin1Char('\n') + QString::fromUtf8(result.out + result.err)));
        ++checked;
    }
    QVERIFY(checked >= 10);
}

void TestWebResources::commonPhpKeepsTextsAsTheyAre()
{
    SL_REQUIRE_PROGRAM(php, "php");
    const QString template_ = readResource(QStringLiteral(":/php_form/slCommon.php"));
    for (const char *placeholder : {"{{ARRAY_EMAIL_SETTINGS}}", "{{ASSIGN_PASSWORD}}", "{{REPORT_PHP_MAIL_ERROR}}",
                                    "{{GLOBAL_MAIL}}", "{{GLOBAL_MAIL_SUBJECT}}", "{{DEFAULT_MAIL_SUBJECT}}"})
        QVERIFY2(template_.contains(QLatin1String(placeholder)), placeholder);

    const QString nasty = QStringLiteral("a\"b'c\\d $x {${phpinfo()}} \xe9\n?>");
    CommonPhpValues values;
    values.siteMail = QStringLiteral("site+") + nasty;
    values.siteTitle = QStringLiteral("Title ") + nasty;
    values.defaultTitle = QStringLiteral("Default ") + nasty;
    values.sitePassword = QStringLiteral("lanterns");
    values.sending.setSmtpEnabled(true);
    values.sending.setHost(QStringLiteral("smtp.example.test"));
    // The PHP value writer turns a double quote into an apostrophe: settings values hold none.
    values.sending.setUser(QStringLiteral("user a'b\\c $x {${phpinfo()}} \xe9\n?>"));
    const QString smtpPassword = QStringLiteral("p'w\\d $x {${phpinfo()}}");
    values.sending.setPassword(smtpPassword);

    QTemporaryDir site;
    QVERIFY(makeSite(site.path(), values));
    const QString common = site.filePath(QStringLiteral("sl_php/slCommon.php"));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), common});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());

    const QString printer = site.filePath(QStringLiteral("print.php"));
    QVERIFY(TestSupport::writeFile(printer, QByteArrayLiteral(
        "<?php require __DIR__ . '/sl_php/slCommon.php';\n"
        "echo json_encode(array($GLOBALS['sl_site_mail'], $GLOBALS['sl_site_mail_subject'],"
        " $GLOBALS['sl_default_mail_subject'], $GLOBALS['slEmailSettings']['smtp']['user'],"
        " $GLOBALS['slEmailSettings']['smtp']['password'], $GLOBALS['slEmailSettings']['smtp']['enabled'],"
        " $GLOBALS['password']));\n")));
    const TestSupport::ProcessResult printed = TestSupport::run(php, {printer});
    QCOMPARE(printed.exitCode, 0);
    const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
    QVERIFY2(got.size() == 7, printed.out.constData());
    QCOMPARE(got.at(0).toString(), values.siteMail);
    QCOMPARE(got.at(1).toString(), values.siteTitle);
    QCOMPARE(got.at(2).toString(), values.defaultTitle);
    QCOMPARE(got.at(3).toString(), values.sending.user());
    QCOMPARE(got.at(4).toString(), smtpPassword);
    QCOMPARE(got.at(5).toInt(), 1);
    QCOMPARE(got.at(6).toString(),
             QString::fromLatin1(QCryptographicHash::hash("lanterns", QCryptographicHash::Sha1).toHex()));
}

void TestWebResources::passwordSnippet_data()
{
    QTest::addColumn<QString>("sitePassword");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("right password") << QStringLiteral("lanterns") << QStringLiteral("lanterns") << true;
    QTest::newRow("non-ASCII password") << QStringLiteral("m\xf6t de passe") << QStringLiteral("m\xf6t de passe") << true;
    QTest::newRow("wrong password") << QStringLiteral("lanterns") << QStringLiteral("lantern") << false;
    QTest::newRow("nothing posted") << QStringLiteral("lanterns") << QString() << false;
    // Both digests read "0e..." and are equal as numbers under a loose comparison.
    QTest::newRow("other 0e digest") << QStringLiteral("aaroZmOk") << QStringLiteral("aaK1STfY") << false;
    QTest::newRow("no site password") << QString() << QStringLiteral("") << false;
}

void TestWebResources::passwordSnippet()
{
    QFETCH(QString, sitePassword);
    QFETCH(QString, posted);
    QFETCH(bool, admitted);
    SL_REQUIRE_PROGRAM(php, "php");

    QTemporaryDir site;
    CommonPhpValues values;
    values.sitePassword = sitePassword;
    QVERIFY(makeSite(site.path(), values));
    const QString page = site.filePath(QStringLiteral("page.php"));
    QVERIFY(TestSupport::writeFile(page, snippetPage().toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), page});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());

    QTemporaryDir sessions;
    const quint16 port = TestSupport::freePort();
    QProcess server;
    QString why;
    QVERIFY2(TestSupport::startServer(server, php,
                                      {QStringLiteral("-d"), QStringLiteral("session.save_path=") + sessions.path(),
                                       QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                       QStringLiteral("-t"), site.path()},
                                      port, &why),
             qPrintable(why));

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/page.php").arg(port)));
    QNetworkReply *reply;
    if (posted.isNull()) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = network.post(request, "pwd=" + QUrl::toPercentEncoding(posted));
    }
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    TestSupport::stopProcess(server);

    QCOMPARE(body.contains("PROTECTED CONTENT"), admitted);
    QCOMPARE(body.contains("name=\"pwd\""), !admitted);
    if (!admitted)
        QVERIFY2(body.contains("Enter &quot;your&quot; &lt;password&gt; $x"), body.constData());
}

void TestWebResources::snippetEscapesTheRequestPath()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir site;
    CommonPhpValues values;
    values.sitePassword = QStringLiteral("lanterns");
    QVERIFY(makeSite(site.path(), values));
    QVERIFY(TestSupport::writeFile(site.filePath(QStringLiteral("page.php")), snippetPage().toUtf8()));

    QTemporaryDir sessions;
    const quint16 port = TestSupport::freePort();
    QProcess server;
    QString why;
    QVERIFY2(TestSupport::startServer(server, php,
                                      {QStringLiteral("-d"), QStringLiteral("session.save_path=") + sessions.path(),
                                       QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                       QStringLiteral("-t"), site.path()},
                                      port, &why),
             qPrintable(why));

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(socket.waitForConnected());
    socket.write("GET /page.php/\"><script>alert(1)</script> HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState || socket.bytesAvailable()) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead())
            break;
        answer += socket.readAll();
    }
    TestSupport::stopProcess(server);

    QVERIFY2(answer.contains("name=\"pwd\""), answer.constData());
    QVERIFY(!answer.contains("<script>alert"));
    QVERIFY(answer.contains("action=\"/page.php\""));
}

void TestWebResources::sendMailFromTheSite_data()
{
    QTest::addColumn<QString>("replyTo");
    QTest::addColumn<QByteArray>("expectedReplyTo");
    QTest::newRow("visitor address") << QStringLiteral("visitor@example.test") << QByteArray("visitor@example.test");
    QTest::newRow("no visitor address") << QString() << QByteArray();
    QTest::newRow("not an address") << QStringLiteral("visitor at example") << QByteArray();
    QTest::newRow("header injection") << QStringLiteral("evil@example.test\r\nBcc: spy@example.test") << QByteArray();
}

void TestWebResources::sendMailFromTheSite()
{
    QFETCH(QString, replyTo);
    QFETCH(QByteArray, expectedReplyTo);
    SL_REQUIRE_PROGRAM(php, "php");

    SmtpSink sink;
    CommonPhpValues values;
    values.sending.setSmtpEnabled(true);
    values.sending.setHost(QStringLiteral("127.0.0.1"));
    values.sending.setPort(sink.port());
    values.sending.setProtocol(QString());
    values.sending.setAuthentication(false);
    QTemporaryDir site;
    QVERIFY(makeSite(site.path(), values));
    const QString script = site.filePath(QStringLiteral("send.php"));
    QVERIFY(TestSupport::writeFile(script, QByteArrayLiteral(
        "<?php require __DIR__ . '/sl_php/slCommon.php';\n"
        "echo slSendMail($argv[1], $argv[2], \"Body\\r\\nBcc: body@example.test\", $argv[3]) ? 'SENT' : 'ERROR ' . slGetError();\n")));

    const QByteArray output = runPhp(TestSupport::findProgram(QStringLiteral("php")), script,
                                     {QStringLiteral("owner@example.test"), QStringLiteral("Hello\r\nBcc: spy@example.test"), replyTo});
    QVERIFY2(output.endsWith("SENT"), output.constData());
    QCOMPARE(sink.messages.size(), 1);
    const QByteArray message = sink.messages.first();
    const QByteArray headers = message.left(message.indexOf("\r\n\r\n") + 2);
    QVERIFY2(headers.contains("From: site@example.test\r\n"), headers.constData());
    QVERIFY2(headers.contains("To: owner@example.test\r\n"), headers.constData());
    // The title's injected line stays inside the Subject line.
    QVERIFY2(!headers.contains("\r\nBcc") && !headers.startsWith("Bcc"), headers.constData());
    QVERIFY2(headers.contains("Subject: Hello  Bcc: spy@example.test\r\n"), headers.constData());
    if (expectedReplyTo.isEmpty())
        QVERIFY2(!headers.contains("Reply-To"), headers.constData());
    else
        QVERIFY2(headers.contains("Reply-To: " + expectedReplyTo + "\r\n"), headers.constData());
}

QTEST_GUILESS_MAIN(TestWebResources)
#include "tst_webresources.moc"
