/*
 * Drives the support form against a local HTTPS mailer and checks what is posted, shown, logged
 * and kept. A test fills the form, directly or through the cache file it reads when built, clicks
 * Send and lets sendAndWait run the event loop until the sending thread is gone. The mailer's
 * handler runs on a server thread, so the posts and the answer it shares with the tests are
 * guarded by a mutex. Message boxes are answered by a hook instead of a user. init resets the
 * cache and the answer before each test.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Threads/GenericThread.h"
#include "zarnkit/CountedTextField/TextEditorCMS.h"
#include "zarnkit/SupportContactForm/SupportContactForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

const QString kHyphens = QString(44, QLatin1Char('-'));

// The support mailer on 127.0.0.1 over HTTPS: records each post and answers a set body.
class MailerServer
{
public:
    struct Post
    {
        QJsonObject json;
        bool hasFile = false;
        qint64 fileSize = 0;
    };

    // The handler captures this and uses the mutex, the answer and the posts, which are declared
    // after mServing and so destroyed before it. Serving is therefore stopped while they all still
    // exist.
    ~MailerServer()
    {
        mServing.stop();
    }

    bool start(const QString &certificate, const QString &key)
    {
        mServer = std::make_unique<httplib::SSLServer>(certificate.toLocal8Bit().constData(),
                                                       key.toLocal8Bit().constData());
        if (!mServer->is_valid())
            return false;
        mServer->Post("/webapp/support_mailer/index.php",
                      [this](const httplib::Request &request, httplib::Response &response) {
                          Post post;
                          // A missing field comes back with empty content, which parses to an
                          // empty object, so a bad post shows up as missing values in the test
                          // rather than as an error here.
                          const std::string json = request.get_file_value("data_json").content;
                          post.json = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
                          post.hasFile = request.has_file("sendfile");
                          post.fileSize = qint64(request.get_file_value("sendfile").content.size());
                          // Taken only after parsing; it covers both the recording of the post and
                          // the reading of mAnswer.
                          const std::lock_guard<std::mutex> lock(mMutex);
                          mPosts << post;
                          response.set_content(mAnswer, "text/plain");
                      });
        mPort = mServing.start(*mServer);
        return mPort > 0;
    }

    // Also forgets earlier posts, so the count a test sees starts at zero from this call.
    void setAnswer(const QByteArray &answer)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mAnswer = answer.toStdString();
        mPosts.clear();
    }

    QList<Post> posts()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mPosts;
    }

    int port() const { return mPort; }

private:
    std::unique_ptr<httplib::SSLServer> mServer;
    LoopbackServing mServing;
    std::mutex mMutex;
    std::string mAnswer;
    QList<Post> mPosts;
    int mPort = 0;
};

// Answers every message box with Ok and records its text.
struct BoxRecorder
{
    QStringList texts;

    BoxRecorder()
    {
        // The hook is set for the whole process and captures this, so the destructor has to clear
        // it. Dialogs other than message boxes also get Ok, but leave no text.
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                texts << box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~BoxRecorder() { DialogBase::setTestAnswerer({}); }
};

QString cachePath()
{
    // The name is appended directly, so tempPath has to end with a separator.
    return ApplicationUtils::tempPath() + QStringLiteral("supportContact_cache.xml");
}

// The cache as a form would have written it.
void writeCache(const QString &email, const QString &subject, const QString &text, const QString &attachment)
{
    // The form reads this file when it is built, so a test calls this before creating the form.
    // Each value is the val attribute of an element named after its key.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("SupportContactForm"));
    document.appendChild(root);
    const auto add = [&](const QString &key, const QString &value) {
        QDomElement element = document.createElement(key);
        element.setAttribute(QStringLiteral("val"), value);
        root.appendChild(element);
    };
    add(QStringLiteral("email"), email);
    add(QStringLiteral("subject"), subject);
    add(QStringLiteral("text"), text);
    add(QStringLiteral("att_file"), attachment);
    // A failed check marks the test as failed but returns only from this helper.
    QVERIFY(TestSupport::writeFile(cachePath(), document.toByteArray()));
}

// QMap sorts by key, so the order of the elements in the file does not matter when keys() is
// compared.
QMap<QString, QString> readCache()
{
    QDomDocument document;
    document.setContent(TestSupport::readFile(cachePath()));
    QMap<QString, QString> values;
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        values.insert(element.tagName(), element.attribute(QStringLiteral("val")));
    return values;
}

} // namespace

class TestSupportForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Runs first: no extras have been set in this process yet.
    void defaultExtrasShowTheForumLink();

    void postedFields_data();
    void postedFields();
    void failedAnswersKeepTheForm_data();
    void failedAnswersKeepTheForm();
    void largestAttachmentIsSent();
    void refusedBeforeSending_data();
    void refusedBeforeSending();

private:
    // Clicks Send and waits until the form has handled the server's answer.
    static void sendAndWait(SupportContactForm &form);

    // Declared first and so destroyed last: the authority works in a subfolder of it.
    QTemporaryDir mDir;
    TestCertificateAuthority mAuthority;
    MailerServer mServer;
};

// The click has to start a sending thread that is a child of the form. If the form refuses the
// input there is no such thread and the check fails, so this helper is for input that the form
// accepts.
void TestSupportForm::sendAndWait(SupportContactForm &form)
{
    form.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QPointer<GenericThread> thread = form.findChild<GenericThread *>();
    QVERIFY(thread);
    // The wait on this spy runs the event loop, which delivers both the answer and the deletion.
    // Its two minutes are only an upper bound: it ends as soon as the thread object is deleted.
    QSignalSpy ended(thread.data(), &QObject::destroyed);
    // Its deletion is posted after the answer's delivery to the form.
    QVERIFY(ended.wait(120000));
}

void TestSupportForm::initTestCase()
{
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mAuthority.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    // The client has to know the test authority before the first post, or the server's certificate
    // could not be verified.
    HTTPCurl::setCertificateAuthorityFile(mAuthority.caCertificate());
    HTTPCurl::setCookiepath(mDir.filePath(QStringLiteral("cookies")));
    // Comes before the host setting is written, because the port is known only once the server
    // listens.
    QVERIFY(mServer.start(mAuthority.serverCertificate(), mAuthority.serverKey()));
    QSettings settings;
    settings.setValue(QStringLiteral("support_server_host"), QStringLiteral("127.0.0.1:%1").arg(mServer.port()));
    settings.setValue(QStringLiteral("support_forum_link"), QStringLiteral("https://forum.example/board"));
}

void TestSupportForm::init()
{
    QFile::remove(cachePath());
    mServer.setAnswer("success");
}

void TestSupportForm::cleanupTestCase()
{
    HTTPCurl::setCertificateAuthorityFile(QString());
}

// Passes an empty extras function, so the form has to fall back on the forum link that
// initTestCase wrote to the settings.
void TestSupportForm::defaultExtrasShowTheForumLink()
{
    SupportContactForm form(nullptr, QStringLiteral("Sitelune"), {});

    const QString explanation = form.findChild<QLabel *>(QStringLiteral("label"))->text();
    QVERIFY2(explanation.contains(QStringLiteral("<a href='https://forum.example/board'>https://forum.example/board</a>")),
             qPrintable(explanation));
    QVERIFY(explanation.contains(QStringLiteral(" ( <a href='#'>")));
    // isHidden tells whether the box itself was hidden; isVisible would be false anyway, as the
    // form is not shown here.
    QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("checkBox"))->isHidden());
    QCOMPARE(SupportContactForm::extra().forumLink, QStringLiteral("https://forum.example/board"));
}

void TestSupportForm::postedFields_data()
{
    QTest::addColumn<bool>("extraChecked");

    QTest::newRow("extra box checked") << true;
    QTest::newRow("extra box unchecked") << false;
}

void TestSupportForm::postedFields()
{
    QFETCH(bool, extraChecked);

    // Held by pointer so that the form can be destroyed in mid-test, before the cache is read.
    auto owned = std::make_unique<SupportContactForm>(nullptr, QStringLiteral("Sitelune"),
                                                      [](SupportContactFormExtra &extra) {
                                                          extra.extraCheckBoxLabel = QStringLiteral("Send my project");
                                                          extra.extraValue = QStringLiteral("project-42");
                                                      });
    SupportContactForm &form = *owned;
    form.show();
    form.findChild<QLineEdit *>(QStringLiteral("email"))->setText(QStringLiteral("user@example.com"));
    form.findChild<QLineEdit *>(QStringLiteral("subject"))->setText(QStringLiteral("Publishing fails"));
    form.findChild<TextEditorCMS *>(QStringLiteral("textEdit"))->setText(QStringLiteral("It stops at 50 %."));
    auto *box = form.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QVERIFY(!box->isHidden());
    QCOMPARE(box->text(), QStringLiteral("Send my project"));
    box->setChecked(extraChecked);
    BoxRecorder boxes;

    sendAndWait(form);

    const QList<MailerServer::Post> posts = mServer.posts();
    QCOMPARE(posts.size(), 1);
    const QJsonObject json = posts.first().json;
    QCOMPARE(json.value(QStringLiteral("email")).toString(), QStringLiteral("user@example.com"));
    QCOMPARE(json.value(QStringLiteral("subject")).toString(), QStringLiteral("[Sitelune] Publishing fails"));
    const QString text = json.value(QStringLiteral("text")).toString();
    // Only the two ends are compared, as what follows "OS : " depends on the machine.
    QVERIFY2(text.startsWith(kHyphens + QStringLiteral("\nApp : Sitelune\nOS : ")), qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('\n') + kHyphens + QStringLiteral("\nIt stops at 50 %.")));
    // The key is left out altogether when the box is unchecked, not sent empty.
    QCOMPARE(json.contains(QStringLiteral("extra")), extraChecked);
    if (extraChecked)
        QCOMPARE(json.value(QStringLiteral("extra")).toString(), QStringLiteral("project-42"));
    QVERIFY(!json.contains(QStringLiteral("filename")));
    QVERIFY(!posts.first().hasFile);

    // Success hides the form and empties what the cache keeps.
    QCOMPARE(boxes.texts, QStringList({"Message envoi ok"}));
    QVERIFY(form.isHidden());
    owned.reset();
    const QMap<QString, QString> cache = readCache();
    // The keys stay in the file with empty values. Checking them first also keeps the loop below
    // from passing on an empty map.
    QCOMPARE(cache.keys(), QStringList({"att_file", "email", "subject", "text"}));
    for (const QString &value : cache)
        QVERIFY(value.isEmpty());
}

void TestSupportForm::failedAnswersKeepTheForm_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");

    // A tilt is shown but not logged: joining no messages gives an empty string, which compares
    // equal to the null QString.
    QTest::newRow("tilt") << QByteArray("tilt") << "Tilt 10mn" << QString();
    QTest::newRow("other answer") << QByteArray("mailer down") << "Message erreur d'envoi" << "(true, mailer down)";
    // The answer is compared exactly: one extra line feed turns a success into a failure.
    QTest::newRow("success and a line feed") << QByteArray("success\n") << "Message erreur d'envoi"
                                             << "(true, success\n)";
}

void TestSupportForm::failedAnswersKeepTheForm()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    QFETCH(QString, logged);

    mServer.setAnswer(answer);
    writeCache(QStringLiteral("user@example.com"), QStringLiteral("Subject"), QStringLiteral("Text"), QString());
    SupportContactForm form(nullptr, QStringLiteral("Sitelune"), {});
    form.show();
    BoxRecorder boxes;
    LogCapture log;

    sendAndWait(form);

    QCOMPARE(boxes.texts, QStringList({shown}));
    QCOMPARE(log.texts(LogFailure).join('\n'), logged);
    QVERIFY(!form.isHidden());
    auto *send = form.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(send->isVisible());
    QVERIFY(send->isEnabled());
    QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("email"))->isEnabled());
    QVERIFY(form.findChild<TextEditorCMS *>(QStringLiteral("textEdit"))->isEnabled());
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("subject"))->text(), QStringLiteral("Subject"));
}

void TestSupportForm::largestAttachmentIsSent()
{
    const QString path = mDir.filePath(QStringLiteral("report.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte below 20 MiB (20 * 1024 * 1024 = 20971520), the largest size that is sent;
    // refusedBeforeSending covers the first size refused. resize sets the length without the test
    // writing any data.
    QVERIFY(file.resize(20971519));
    file.close();
    writeCache(QStringLiteral("user@example.com"), QStringLiteral("Subject"), QStringLiteral("Text"), path);
    SupportContactForm form(nullptr, QStringLiteral("Sitelune"), {});
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("labelAtt"))->text(), QStringLiteral("report.bin"));
    BoxRecorder boxes;

    sendAndWait(form);

    const QList<MailerServer::Post> posts = mServer.posts();
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().json.value(QStringLiteral("filename")).toString(), QStringLiteral("report.bin"));
    QVERIFY(posts.first().hasFile);
    QCOMPARE(posts.first().fileSize, qint64(20971519));
    QCOMPARE(boxes.texts, QStringList({"Message envoi ok"}));
}

void TestSupportForm::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("attachmentSize");
    QTest::addColumn<QString>("shown");

    // An attachment size of -1: none; -2: chosen earlier, deleted since.
    QTest::newRow("address refused") << "user@example" << "Text" << qint64(-1) << "Email not correctly formated!";
    QTest::newRow("empty message") << "user@example.com" << "" << qint64(-1) << "Message empty!!";
    QTest::newRow("attachment of 20 MiB") << "user@example.com" << "Text" << qint64(20971520) << "Attachment > 20MB";
    QTest::newRow("deleted attachment") << "user@example.com" << "Text" << qint64(-2) << "Attachment > 20MB";
}

void TestSupportForm::refusedBeforeSending()
{
    QFETCH(QString, email);
    QFETCH(QString, text);
    QFETCH(qint64, attachmentSize);
    QFETCH(QString, shown);

    QString attachment;
    if (attachmentSize != -1) {
        attachment = mDir.filePath(QStringLiteral("attachment.bin"));
        QFile file(attachment);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The marker -2 becomes a file of 1 byte, since the larger of -2 and 1 is 1; 20971520
        // stays as it is.
        QVERIFY(file.resize(qMax<qint64>(attachmentSize, 1)));
        file.close();
    }
    writeCache(email, QStringLiteral("Subject"), text, attachment);
    SupportContactForm form(nullptr, QStringLiteral("Sitelune"), {});
    // Removed only after the form has read the path from the cache, so the form finds the file
    // gone when Send is clicked.
    if (attachmentSize == -2)
        QVERIFY(QFile::remove(attachment));
    BoxRecorder boxes;

    // No waiting here: the refusal happens within the click, so the box, the absence of a thread
    // and the empty post list can be checked at once.
    form.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();

    QCOMPARE(boxes.texts, QStringList({shown}));
    QVERIFY(!form.findChild<GenericThread *>());
    QVERIFY(mServer.posts().isEmpty());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("pushButton"))->isHidden());
    if (!attachment.isEmpty())
        QFile::remove(attachment);
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    // Declared before the application and the test, so it is destroyed after both.
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    // A QSettings built without arguments, as in initTestCase, takes its location from this name,
    // so it is set before the tests run.
    QCoreApplication::setOrganizationName(QStringLiteral("SiteluneTests"));
    TestSupportForm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_supportform.moc"
