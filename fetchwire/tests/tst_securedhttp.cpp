/*
 * Tests SecuredHTTPCurl against a local HTTP server that plays the other end of its enciphered
 * protocol. A post that finds no session is refused; the client then fetches the RSA public key,
 * sends its AES key enciphered under it and repeats the post. After that, JSON, files and answers
 * travel as AES-enciphered frames. SecuredServer records the steps and frames it sees, and
 * Behaviour makes it deviate in a chosen way. The server's session is cleared before each test,
 * while the client's key lives in a file that clients share, so a test that changes the key path
 * must put it back.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "fetchwire/Secured/SecuredHTTPCurl.h"
#include "platform/cipher/Cipherkit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServing.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

// The frame marker the client and this server agree on.
const QByteArray Marker = QByteArrayLiteral("SCF");

// Lets unique_ptr release an OpenSSL key with the library's own function; unique_ptr does not call
// it for a null key.
struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using RsaKey = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// Writes the key into a memory BIO and returns the PEM text. The BIO owns the bytes behind data,
// so they are copied into the QByteArray before BIO_free().
QByteArray publicKeyPem(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const QByteArray pem(data, int(size));
    BIO_free(bio);
    return pem;
}

// Returns the deciphered bytes, or an empty array when any OpenSSL step fails. The first
// EVP_PKEY_decrypt() call has no output buffer and only reports an upper bound for the size, 256
// bytes for a 2048-bit key; the second does the work.
QByteArray rsaOaepDecrypt(EVP_PKEY *key, const QByteArray &cipherText)
{
    const auto *in = reinterpret_cast<const unsigned char *>(cipherText.constData());
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    QByteArray out;
    size_t size = 0;
    if (ctx && EVP_PKEY_decrypt_init(ctx) == 1
        && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1
        && EVP_PKEY_decrypt(ctx, nullptr, &size, in, size_t(cipherText.size())) == 1) {
        out.resize(int(size));
        // Going in, size is the room in the buffer; coming out, it is the true length, which OAEP
        // makes shorter, so the array is cut to it afterwards.
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(out.data()), &size, in,
                             size_t(cipherText.size()))
            == 1)
            out.resize(int(size));
        else
            out.clear();
    }
    // Reached on failure as well; OpenSSL accepts a null context here.
    EVP_PKEY_CTX_free(ctx);
    return out;
}

// The server's own framing: marker, length in little-endian order, data.
QByteArray serverFrame(const QByteArray &data, int extraLength = 0)
{
    // A positive extraLength makes the header promise more bytes than follow. For 300 bytes of
    // data and no extra, the length bytes are 2c 01 00 00, as 300 is 0x012c.
    const quint32 length = quint32(data.size() + extraLength);
    QByteArray framed = Marker;
    for (int shift = 0; shift < 32; shift += 8)
        framed.append(char((length >> shift) & 0xff));
    return framed + data;
}

// Accepts exactly one whole frame.
bool serverUnframe(const QByteArray &framed, QByteArray &data)
{
    // The header takes 7 bytes, 3 for the marker and 4 for the length. Checking the size first
    // keeps the reads below in range; an empty payload, exactly 7 bytes, is still a valid frame.
    if (framed.size() < 7 || !framed.startsWith(Marker))
        return false;
    quint32 length = 0;
    // The cast to quint8 matters: a byte from 0x80 up could otherwise be widened as a negative
    // number and set all higher bits of the length.
    for (int i = 0; i < 4; ++i)
        length |= quint32(quint8(framed.at(3 + i))) << (8 * i);
    // Both missing and surplus bytes are refused, and data is left as it was.
    if (length != quint32(framed.size() - 7))
        return false;
    data = framed.mid(7);
    return true;
}

// The server answers in compact form, whereas the client's own JSON is compared with the indented
// default of toJson().
QByteArray jsonBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The ways encipherAnswer() can build the reply to an ordinary post. The client accepts Framed and
// must refuse the other forms. The test table carries the values as int.
enum class AnswerForm { Framed, OtherKey, Damaged, Unframed, LengthBeyondData };

// Switches for how the server deviates; a default-constructed value gives a server that follows
// the protocol.
struct Behaviour
{
    // Offers the 1024-bit key, which the client must turn down before it sends its AES key.
    bool smallPublicKey = false;
    // Returns random bytes instead of the deciphered test value, as if the server had not obtained
    // the client's key.
    bool wrongTestValue = false;
    // Replaces the answer to the public-key request when set.
    bool replaceKeyAnswer = false;
    // Sent unchanged. An empty answer is a case of its own, which is why a separate flag says
    // whether to use this field.
    QByteArray keyAnswer;
    // Refuses every ordinary post with this error message when not empty.
    QString refusal;
    // Applies to an ordinary post that is answered; handshake answers and refusals do not use it.
    AnswerForm answerForm = AnswerForm::Framed;
};

// The peer of the enciphered protocol, on 127.0.0.1 in a thread of the test process. It holds
// one session (the shared AES key) and records what it received.
class SecuredServer
{
public:
    // EVP_RSA_gen() returns null on failure; start() checks both keys, as a constructor has no
    // return value to report it with.
    SecuredServer()
        : mKey(EVP_RSA_gen(2048))
        , mSmallKey(EVP_RSA_gen(1024))
    {
        // The lock is held for the whole request, so handle() and the functions it calls use the
        // members directly. They must not call steps(), session() or another locking accessor,
        // since std::mutex cannot be locked twice by one thread.
        mServer.Post("/api", [this](const httplib::Request &req, httplib::Response &res) {
            const std::lock_guard<std::mutex> locker(mMutex);
            handle(req, res);
        });
    }

    // Ends the serving while the members used by the handler still exist. In a normal run
    // cleanupTestCase() has stopped it already, so stop() is called twice.
    ~SecuredServer() { stop(); }

    // Fails when a key is missing or no port was obtained. url() is usable only after this has
    // returned true, as the port is 0 before.
    bool start()
    {
        if (!mKey || !mSmallKey)
            return false;
        mPort = mServing.start(mServer);
        return mPort > 0;
    }

    void stop()
    {
        mServing.stop();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(mPort); }

    // Forgets the session and the records.
    void reset(const Behaviour &behaviour = Behaviour())
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        mBehaviour = behaviour;
        // Without a session the next ordinary post is refused with #NO_SESSION#, which makes the
        // client start a handshake. The client's key file is not touched.
        mSession.clear();
        mSteps.clear();
        mJsonFrame.clear();
        mFileFrame.clear();
        mWireJson.clear();
        mLastReply.clear();
        mHadFilePart = false;
        mFrameFaults = 0;
    }

    // Keeps the session.
    void setBehaviour(const Behaviour &behaviour)
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        mBehaviour = behaviour;
    }

    // This and the following accessors return copies, so a test can go on using a value while the
    // server thread handles another request.
    QStringList steps() const { return locked(mSteps); }
    QByteArray session() const { return locked(mSession); }
    QByteArray jsonFrame() const { return locked(mJsonFrame); }
    QByteArray fileFrame() const { return locked(mFileFrame); }
    QByteArray wireJson() const { return locked(mWireJson); }
    QByteArray lastReply() const { return locked(mLastReply); }
    bool hadFilePart() const { return locked(mHadFilePart); }
    int frameFaults() const { return locked(mFrameFaults); }

    // Used by the server to answer and by the tests as the expected text, so both sides yield the
    // same bytes. QJsonObject sorts its keys: subject first and size 0 give
    // {"data":{"file_size":0,"subject":"first"},"success":true}.
    static QByteArray answerTo(const QString &subject, int fileSize)
    {
        return jsonBytes({{QStringLiteral("success"), true},
                          {QStringLiteral("data"),
                           QJsonObject{{QStringLiteral("subject"), subject},
                                       {QStringLiteral("file_size"), fileSize}}}});
    }

private:
    // Takes a reference so that the member is not read before the lock is held; the returned copy
    // is made before the lock is released.
    template<typename T>
    T locked(const T &value) const
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        return value;
    }

    // Yields an empty array when the request has no such part. The size is passed along because
    // enciphered content may contain zero bytes.
    static QByteArray part(const httplib::Request &req, const char *name)
    {
        const std::string content = req.get_file_value(name).content;
        return QByteArray(content.data(), int(content.size()));
    }

    // Every answer passes through here, so lastReply() is exactly what the client received last.
    void reply(httplib::Response &res, const QByteArray &body, const char *type)
    {
        mLastReply = body;
        res.set_content(body.toStdString(), type);
    }

    // Sorts requests by the handshake field of the JSON. An enciphered post carries base64 text
    // there, which does not parse as JSON, so the field comes out empty and the request is treated
    // as an ordinary post.
    void handle(const httplib::Request &req, httplib::Response &res)
    {
        const QByteArray dataJson = part(req, "data_json");
        const QString handshake =
            QJsonDocument::fromJson(dataJson).object().value(QStringLiteral("handshake")).toString();
        if (handshake == QLatin1String("get_pubkey"))
            return sendPublicKey(res);
        if (handshake == QLatin1String("sharea_aeskey"))
            return takeSessionKey(res, dataJson);
        answerPost(req, res, dataJson);
    }

    void sendPublicKey(httplib::Response &res)
    {
        // Recorded before the answer is chosen, so a replaced answer still counts as this step.
        mSteps << QStringLiteral("get_pubkey");
        if (mBehaviour.replaceKeyAnswer)
            return reply(res, mBehaviour.keyAnswer, "application/json");
        EVP_PKEY *key = mBehaviour.smallPublicKey ? mSmallKey.get() : mKey.get();
        const QJsonObject data{{QStringLiteral("pubkey"), QString::fromLatin1(publicKeyPem(key))}};
        reply(res, jsonBytes({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}}),
              "application/json");
    }

    // Takes over the client's AES key as the session, then deciphers the client's test value with
    // it and sends the value back, which shows the client that both sides hold the same key.
    void takeSessionKey(httplib::Response &res, const QByteArray &dataJson)
    {
        mSteps << QStringLiteral("sharea_aeskey");
        const QJsonObject request = QJsonDocument::fromJson(dataJson).object();
        const QByteArray sharedKey = QByteArray::fromBase64(
            request.value(QStringLiteral("aes_key")).toString().toLatin1());
        // There are two layers of base64: one around the RSA cipher text in the JSON, and one
        // around the key inside the RSA plain text.
        mSession = QByteArray::fromBase64(rsaOaepDecrypt(mKey.get(), sharedKey));
        bool ok = false;
        const QByteArray testFrame = Cipherkit::AES128_decrypt(
            QByteArray::fromBase64(request.value(QStringLiteral("aes_test")).toString().toLatin1()),
            mSession, &ok);
        QByteArray testValue;
        // A bad frame is counted rather than refused here; the tests find it through
        // frameFaults().
        if (!ok || !serverUnframe(testFrame, testValue))
            ++mFrameFaults;
        // The session is already stored at this point, so only the value sent back is wrong.
        if (mBehaviour.wrongTestValue)
            testValue = Cipherkit::generateRandomKey(128);
        const QJsonObject data{{QStringLiteral("res"), QString::fromLatin1(testValue.toBase64())}};
        reply(res, jsonBytes({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}}),
              "application/json");
    }

    // Refusals go out as plain JSON, since a client without a session has no shared key to
    // decipher them with.
    void refuse(httplib::Response &res, const QString &message)
    {
        const QJsonObject data{{QStringLiteral("error_message"), message}};
        reply(res, jsonBytes({{QStringLiteral("success"), false}, {QStringLiteral("data"), data}}),
              "application/json");
    }

    // Returns the frame with its 7-byte header, so that tests can compare the header too; callers
    // skip it with mid(7). The unframed data serves only to detect a fault.
    QByteArray decipherFrame(const QByteArray &cipherText)
    {
        bool ok = false;
        const QByteArray framed = Cipherkit::AES128_decrypt(cipherText, mSession, &ok);
        QByteArray data;
        if (!ok || !serverUnframe(framed, data))
            ++mFrameFaults;
        return framed;
    }

    void answerPost(const httplib::Request &req, httplib::Response &res, const QByteArray &dataJson)
    {
        // Comes before the session check, so a configured refusal also meets a client that has
        // just completed a handshake.
        if (!mBehaviour.refusal.isEmpty()) {
            mSteps << QStringLiteral("post refused");
            return refuse(res, mBehaviour.refusal);
        }
        if (mSession.isEmpty()) {
            mSteps << QStringLiteral("post without session");
            return refuse(res, QStringLiteral("#NO_SESSION#"));
        }
        mSteps << QStringLiteral("post");
        mWireJson = dataJson;
        // The JSON field holds base64 text, while the file part below is raw cipher text and is
        // passed on undecoded.
        mJsonFrame = decipherFrame(QByteArray::fromBase64(dataJson));
        mHadFilePart = req.has_file("sendfile");
        if (mHadFilePart)
            mFileFrame = decipherFrame(part(req, "sendfile"));
        // With no file frame this is empty, and the answer reports a file size of 0.
        const QByteArray file = mFileFrame.mid(7);
        const QString subject = QJsonDocument::fromJson(mJsonFrame.mid(7))
                                    .object()
                                    .value(QStringLiteral("subject"))
                                    .toString();
        QByteArray answer = answerTo(subject, file.size());
        // Only the presence of this field counts. The separator and the file follow the JSON
        // inside the same frame, so the client has to decipher the whole before it can cut it.
        if (req.has_file("part_result_as_binary"))
            answer += HTTPCurl::SEPARATOR_BINARY + file;
        reply(res, encipherAnswer(answer), "application/octet-stream");
    }

    QByteArray encipherAnswer(const QByteArray &answer) const
    {
        switch (mBehaviour.answerForm) {
        case AnswerForm::OtherKey:
            // The frame itself is correct, but the key is a fresh one that the client does not
            // have.
            return Cipherkit::AES128_encrypt(serverFrame(answer), Cipherkit::generateRandomKey(128));
        case AnswerForm::Damaged: {
            QByteArray cipherText = Cipherkit::AES128_encrypt(serverFrame(answer), mSession);
            // Flips a single bit in the middle of the cipher text and leaves its length unchanged.
            cipherText[cipherText.size() / 2] = char(cipherText.at(cipherText.size() / 2) ^ 0x01);
            return cipherText;
        }
        case AnswerForm::Unframed:
            // The plain text starts with the JSON's opening brace instead of the marker.
            return Cipherkit::AES128_encrypt(answer, mSession);
        case AnswerForm::LengthBeyondData:
            // The header announces 10 bytes more than the frame contains.
            return Cipherkit::AES128_encrypt(serverFrame(answer, 10), mSession);
        case AnswerForm::Framed:
            break;
        }
        return Cipherkit::AES128_encrypt(serverFrame(answer), mSession);
    }

    RsaKey mKey;
    RsaKey mSmallKey;
    httplib::Server mServer;
    // Declared after mServer and therefore destroyed before it.
    LoopbackServing mServing;
    // Written by start() and read by url(), not by the request handler, so it needs no lock.
    int mPort = 0;
    // Mutable so that the const accessors can lock it. It guards the members below, which the
    // server thread and the test thread share.
    mutable std::mutex mMutex;
    Behaviour mBehaviour;
    // The raw AES key taken from the client; empty means that there is no session.
    QByteArray mSession;
    QStringList mSteps;
    QByteArray mJsonFrame;
    QByteArray mFileFrame;
    // The JSON field as it arrived, still enciphered and in base64.
    QByteArray mWireJson;
    QByteArray mLastReply;
    bool mHadFilePart = false;
    int mFrameFaults = 0;
};

// The subject comes back in the server's answer, which lets a test tell one post's answer from
// another's.
QJsonObject request(const QString &subject)
{
    return {{QStringLiteral("subject"), subject}, {QStringLiteral("count"), 3}};
}

// The mask drops the file type bits, so the comparison is with exactly read and write for the
// owner. A file that cannot be examined gives false.
bool onlyOwnerMayAccess(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return (info.st_mode & 0777) == 0600;
}

// What the server records when a client posts without a session; the last entry is the refused
// post sent again.
const QStringList FullHandshake{QStringLiteral("post without session"),
                                QStringLiteral("get_pubkey"), QStringLiteral("sharea_aeskey"),
                                QStringLiteral("post")};

} // namespace

// Qt Test runs initTestCase() once, init() before each test function and each data row, and
// cleanupTestCase() at the end.
class TestSecuredHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void handshakeOnceThenEncipheredRoundTrips();
    void framesTravelAsAgreed_data();
    void framesTravelAsAgreed();
    void failedHandshakeFailsThePost_data();
    void failedHandshakeFailsThePost();
    void untrustworthyAnswerIsRefused_data();
    void untrustworthyAnswerIsRefused();
    void serverRefusals_data();
    void serverRefusals();
    void keyFileIsPrivateToTheUser();
    void secretsStayOutOfLogsAndErrors();

private:
    SecuredServer mServer;
    QTemporaryDir mDir;
};

void TestSecuredHttp::initTestCase()
{
    // Makes QStandardPaths answer with test directories; it is set before the key file is first
    // touched below.
    QStandardPaths::setTestModeEnabled(true);
    // Relies on the FetchwireInitializer object that main() creates before the tests run.
    QVERIFY(FetchwireInitializer::initialized());
    QVERIFY(mDir.isValid());
    HTTPCurl::setCookiepath(mDir.filePath(QStringLiteral("cookies")));
    // Removes a key left by an earlier run, so the first client has to make its own.
    QVERIFY(SecuredHTTPCurl::clearLocalKey());
    QVERIFY2(mServer.start(), "cannot start the test HTTP server on 127.0.0.1");
}

void TestSecuredHttp::init()
{
    // Without this, a session from the test before would let a post skip the handshake.
    mServer.reset();
}

void TestSecuredHttp::cleanupTestCase()
{
    mServer.stop();
    QVERIFY(SecuredHTTPCurl::clearLocalKey());
}

void TestSecuredHttp::handshakeOnceThenEncipheredRoundTrips()
{
    SecuredHTTPCurl client;
    QVERIFY2(client.postForm(mServer.url(), request(QStringLiteral("first"))),
             qPrintable(client.errorMessage()));
    QCOMPARE(mServer.steps(), FullHandshake);
    QCOMPARE(mServer.frameFaults(), 0);
    QCOMPARE(client.response(), SecuredServer::answerTo(QStringLiteral("first"), 0));
    // The server holds the key of the key file, and the JSON went out enciphered.
    QCOMPARE(mServer.session(), FileUtils::readFileContent(SecuredHTTPCurl::keyFilePath()));
    // The first 7 bytes are the frame header. The client sends the indented form, the default of
    // toJson().
    QCOMPARE(mServer.jsonFrame().mid(7), QJsonDocument(request(QStringLiteral("first"))).toJson());
    QVERIFY(!mServer.wireJson().contains("first"));
    QVERIFY(!mServer.hadFilePart());

    // The same client posts again; the list of steps at the end shows that this took no new
    // handshake.
    QVERIFY(client.postForm(mServer.url(), request(QStringLiteral("second"))));
    QCOMPARE(client.response(), SecuredServer::answerTo(QStringLiteral("second"), 0));

    // Another client reads the same key and uses the session as it is.
    SecuredHTTPCurl other;
    QVERIFY(other.postForm(mServer.url(), request(QStringLiteral("third"))));
    QCOMPARE(other.response(), SecuredServer::answerTo(QStringLiteral("third"), 0));
    // Just two more posts follow the first handshake, one for each client.
    QCOMPARE(mServer.steps(), FullHandshake + QStringList({"post", "post"}));
}

void TestSecuredHttp::framesTravelAsAgreed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("fileFrame"); // as the server deciphered it

    QTest::newRow("no file: no file part") << QByteArray() << false << QByteArray();
    // The length 12 is given because the header contains zero bytes, which would otherwise end the
    // string: 7 header bytes and 5 of data.
    QTest::newRow("five bytes") << QByteArray("hello") << false
                                << QByteArray("SCF\x05\x00\x00\x00hello", 12);
    QTest::newRow("300 bytes, length over two bytes")
        << QByteArray(300, 'a') << false
        << QByteArray("SCF\x2c\x01\x00\x00", 7) + QByteArray(300, 'a');
    // The literal is split after \x00 because the b of bin is a hexadecimal digit and would be
    // read as part of the escape. The zero byte in the data shows that nothing is cut there.
    QTest::newRow("binary answer") << QByteArray("bin\0ry", 6) << true
                                   << QByteArray("SCF\x06\x00\x00\x00" "bin\0ry", 13);
}

void TestSecuredHttp::framesTravelAsAgreed()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, binary);
    QFETCH(QByteArray, fileFrame);

    SecuredHTTPCurl client;
    const QJsonObject json = request(QStringLiteral("framed"));
    QVERIFY2(client.postForm(mServer.url(), json, file, binary), qPrintable(client.errorMessage()));
    QCOMPARE(mServer.frameFaults(), 0);

    const QByteArray jsonText = QJsonDocument(json).toJson();
    QCOMPARE(mServer.jsonFrame(), serverFrame(jsonText));
    // An empty file must not produce a part at all, rather than a part holding an empty frame.
    QCOMPARE(mServer.hadFilePart(), !file.isEmpty());
    QCOMPARE(mServer.fileFrame(), fileFrame);

    // In binary mode the answer is deciphered whole, then cut at the separator.
    QCOMPARE(client.response(), SecuredServer::answerTo(QStringLiteral("framed"), file.size()));
    // Without binary mode the file is not sent back, so the binary response stays empty.
    QCOMPARE(client.binaryResponse(), binary ? file : QByteArray());
}

void TestSecuredHttp::failedHandshakeFailsThePost_data()
{
    QTest::addColumn<bool>("smallKey");
    QTest::addColumn<bool>("wrongTestValue");
    QTest::addColumn<QByteArray>("keyAnswer"); // null: the server's key
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("steps");

    // Each row begins with a refused post, as the server has no session; what differs is how far
    // the handshake gets.
    const QStringList toKeyStep{"post without session", "get_pubkey"};
    const int protocol = SecuredHTTPCurl::SECURED_PROTOCOL_ERROR_LAMBDA;

    QTest::newRow("wrong test value")
        << false << true << QByteArray() << int(SecuredHTTPCurl::PRIVATE_KEY_ERROR)
        << "SecuredHTTPCurl::shareAESKeyUnable to exchange AES key"
        << toKeyStep + QStringList{"sharea_aeskey"};
    QTest::newRow("public key of 1024 bits")
        << true << false << QByteArray() << int(SecuredHTTPCurl::PUBLIC_KEY_ERROR)
        << "PUBLIC_KEY_ERROR" << toKeyStep;
    // Empty but not null, so it replaces the server's key answer; QByteArray() in the rows above
    // leaves that answer alone.
    QTest::newRow("empty answer")
        << false << false << QByteArray("") << protocol << "Null response!!" << toKeyStep;
    QTest::newRow("answer not JSON")
        << false << false << QByteArray("<html>busy</html>") << protocol
        << "Couldn't parse response!!\n" << toKeyStep;
    QTest::newRow("no data")
        << false << false << QByteArray(R"({"success":true})") << protocol << "Wrong json format"
        << toKeyStep;
    QTest::newRow("success not a boolean")
        << false << false << QByteArray(R"({"success":"yes","data":{}})") << protocol
        << "Wrong json format" << toKeyStep;
    QTest::newRow("rejected")
        << false << false << QByteArray(R"({"success":false,"data":{"error_message":"no"}})")
        << protocol << "request rejected by server" << toKeyStep;
    // Here data is a string instead of an object. The mention of upload_max_filesize must give the
    // upload error, not the one for a wrong format.
    QTest::newRow("upload limit")
        << false << false
        << QByteArray(R"({"success":false,"data":"exceeds upload_max_filesize of 2M"})")
        << int(SecuredHTTPCurl::SECURED_PROTOCOL_ERROR_UPLOAD) << "upload_max_filesize"
        << toKeyStep;
}

void TestSecuredHttp::failedHandshakeFailsThePost()
{
    QFETCH(bool, smallKey);
    QFETCH(bool, wrongTestValue);
    QFETCH(QByteArray, keyAnswer);
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QStringList, steps);

    Behaviour behaviour;
    behaviour.smallPublicKey = smallKey;
    behaviour.wrongTestValue = wrongTestValue;
    // Tests for null, not for empty, so that the empty answer row really sends an empty body.
    behaviour.replaceKeyAnswer = !keyAnswer.isNull();
    behaviour.keyAnswer = keyAnswer;
    // Replaces the default behaviour set by init() and keeps the session empty, so the post has to
    // go through the handshake.
    mServer.reset(behaviour);

    SecuredHTTPCurl client;
    QVERIFY(!client.postForm(mServer.url(), request(QStringLiteral("refused"))));
    QVERIFY2(client.isCurrentError(SecuredHTTPCurl::Error(error)), qPrintable(client.errorMessage()));
    QCOMPARE(client.errorMessage(), message);
    // No second attempt after a failed handshake.
    QCOMPARE(mServer.steps(), steps);
}

void TestSecuredHttp::untrustworthyAnswerIsRefused_data()
{
    QTest::addColumn<int>("form");

    QTest::newRow("enciphered under another key") << int(AnswerForm::OtherKey);
    QTest::newRow("damaged") << int(AnswerForm::Damaged);
    QTest::newRow("no frame marker") << int(AnswerForm::Unframed);
    QTest::newRow("frame longer than its data") << int(AnswerForm::LengthBeyondData);
}

void TestSecuredHttp::untrustworthyAnswerIsRefused()
{
    QFETCH(int, form);

    SecuredHTTPCurl client;
    // Completes the handshake with a normal server first, so that the failure below can come only
    // from the form of the answer.
    QVERIFY(client.postForm(mServer.url(), request(QStringLiteral("session"))));
    Behaviour behaviour;
    behaviour.answerForm = AnswerForm(form);
    mServer.setBehaviour(behaviour);

    LogCapture log;
    // Asks for a binary answer, so that both the text and the binary response can be checked to be
    // empty after the refusal.
    QVERIFY(!client.postForm(mServer.url(), request(QStringLiteral("answer")), QByteArray(), true));
    QVERIFY(client.isCurrentError(SecuredHTTPCurl::CRYPTO_FORMAT));
    QCOMPARE(client.errorMessage(), QStringLiteral("Crypto WRONG FORMAT"));
    QCOMPARE(client.response(), QByteArray());
    QCOMPARE(client.binaryResponse(), QByteArray());
    const QStringList failures = log.texts(LogFailure);
    // The refusal is logged once; the capture starts after the first post and sees only the
    // second.
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(QStringLiteral("Crypto WRONG FORMAT \n LOG: ")),
             qPrintable(failures.first()));
}

void TestSecuredHttp::serverRefusals_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("steps");

    // A #NO_SESSION# answer earns one handshake and one repeat. The second refusal is final,
    // otherwise client and server could go round for ever.
    QTest::newRow("no session twice: one handshake")
        << "#NO_SESSION#" << int(SecuredHTTPCurl::NO_SESSION) << "SESSION ERROR : "
        << QStringList{"post refused", "get_pubkey", "sharea_aeskey", "post refused"};
    QTest::newRow("other refusal: no handshake")
        << "quota exceeded" << int(SecuredHTTPCurl::SECURED_PROTOCOL_ERROR_LAMBDA) << "ERROR : "
        << QStringList{"post refused"};
}

void TestSecuredHttp::serverRefusals()
{
    QFETCH(QString, refusal);
    QFETCH(int, error);
    QFETCH(QString, prefix);
    QFETCH(QStringList, steps);

    Behaviour behaviour;
    behaviour.refusal = refusal;
    mServer.reset(behaviour);

    SecuredHTTPCurl client;
    QVERIFY(!client.postForm(mServer.url(), request(QStringLiteral("refused"))));
    QVERIFY2(client.isCurrentError(SecuredHTTPCurl::Error(error)), qPrintable(client.errorMessage()));
    // The message holds the server's whole JSON reply after the prefix, not just its
    // error_message.
    QCOMPARE(client.errorMessage(), prefix + QString::fromUtf8(mServer.lastReply()));
    QCOMPARE(client.response(), QByteArray());
    QCOMPARE(mServer.steps(), steps);
}

void TestSecuredHttp::keyFileIsPrivateToTheUser()
{
    const QString settingsKey = ApplicationUtils::pathApplicationSettings() + QStringLiteral("aes_key.txt");
    QCOMPARE(SecuredHTTPCurl::keyFilePath(), settingsKey);

    // A permissive mask must not widen the file's mode.
    struct MaskGuard
    {
        const mode_t old = ::umask(0);
        ~MaskGuard() { ::umask(old); }
    };
    // The mask belongs to the whole process. The pointer restores it at reset() below, and also
    // when a failing QVERIFY leaves the function early.
    std::unique_ptr<MaskGuard> mask(new MaskGuard);
    // The next client must create the file while the mask is 0; an existing file would keep its
    // old mode and prove nothing.
    QVERIFY(SecuredHTTPCurl::clearLocalKey());
    QByteArray firstKey;
    {
        // Constructing a client is enough to create the key file.
        SecuredHTTPCurl client;
        firstKey = FileUtils::readFileContent(settingsKey);
    }
    // The key path is a prefix put directly before aes_key.txt, so the slash at its end is needed
    // to name a directory.
    const QString customPrefix = mDir.filePath(QStringLiteral("keys/"));
    SecuredHTTPCurl::setKeypath(customPrefix);
    const QString customKey = customPrefix + QStringLiteral("aes_key.txt");
    QCOMPARE(SecuredHTTPCurl::keyFilePath(), customKey);
    // Setting the path creates nothing; the directory first appears with the client below.
    QVERIFY(!QFileInfo::exists(customPrefix));
    {
        SecuredHTTPCurl client;
    }
    mask.reset();

    // 16 bytes are the 128 bits of the AES key.
    QCOMPARE(firstKey.size(), 16);
    QVERIFY(onlyOwnerMayAccess(settingsKey));
    QVERIFY(onlyOwnerMayAccess(customKey));
    QCOMPARE(FileUtils::readFileContent(customKey).size(), 16);
    QVERIFY(FileUtils::readFileContent(customKey) != firstKey);
    for (const QString &name : {QStringLiteral("aes_key.txt"), QStringLiteral(".aes_key.txt")})
        QVERIFY2(!QFileInfo::exists(QDir::current().filePath(name)), qPrintable(name));

    // A key file of the wrong size is reported, not silently used.
    QVERIFY(FileUtils::writeFileContent(customKey, QByteArray("short")));
    {
        LogCapture log;
        SecuredHTTPCurl client;
        QVERIFY(log.contains(QStringLiteral("Wrong AES key generated"), LogProgrammingError));
    }
    QVERIFY(SecuredHTTPCurl::clearLocalKey());
    QVERIFY(!QFileInfo::exists(customKey));
    // An empty prefix brings back the default path, which the check below and the later tests rely
    // on.
    SecuredHTTPCurl::setKeypath(QString());

    // Clearing the key makes the next client make a new one.
    QVERIFY(SecuredHTTPCurl::clearLocalKey());
    {
        SecuredHTTPCurl client;
    }
    QVERIFY(FileUtils::readFileContent(settingsKey) != firstKey);
}

void TestSecuredHttp::secretsStayOutOfLogsAndErrors()
{
    // Starts before the client is constructed, so messages logged while it loads or creates its
    // key are included.
    LogCapture log;
    QStringList texts;
    SecuredHTTPCurl client;
    const QByteArray key = FileUtils::readFileContent(SecuredHTTPCurl::keyFilePath());
    QCOMPARE(key.size(), 16);

    QVERIFY(client.postForm(mServer.url(), request(QStringLiteral("ok"))));
    Behaviour behaviour;
    behaviour.answerForm = AnswerForm::OtherKey;
    mServer.setBehaviour(behaviour);
    QVERIFY(!client.postForm(mServer.url(), request(QStringLiteral("bad answer"))));
    texts << client.errorMessage();
    // Back to the defaults first, so that the other-key answer does not carry over. The reset then
    // drops the session and forces the handshake that is to fail.
    behaviour = Behaviour();
    behaviour.wrongTestValue = true;
    mServer.reset(behaviour);
    QVERIFY(!client.postForm(mServer.url(), request(QStringLiteral("bad handshake"))));
    texts << client.errorMessage();
    texts << log.texts();

    for (const QString &text : qAsConst(texts)) {
        // Looks for the key in each form a message might show it: base64, hexadecimal in either
        // case, and the bytes read as text.
        QVERIFY2(!text.contains(QString::fromLatin1(key.toBase64())), qPrintable(text));
        QVERIFY2(!text.contains(QString::fromLatin1(key.toHex()), Qt::CaseInsensitive),
                 qPrintable(text));
        QVERIFY2(!text.contains(QString::fromUtf8(key)), qPrintable(text));
    }
}

int main(int argc, char **argv)
{
    // Declared first and so destroyed last, after the test object with its server and the
    // application. The usual Qt Test main macro would leave no place for it ahead of the
    // application.
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestSecuredHttp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_securedhttp.moc"
