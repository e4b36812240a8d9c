/*
 * Adds enciphering and session set-up to the form posts of HTTPCurl through its two hooks:
 * preProcess frames and enciphers what goes out, postProcess deciphers and unframes what comes in.
 * When an answer says that the server has no session, postForm runs the handshake, which fetches
 * the server's RSA key and sends the AES key under it, and then posts the form once more. During
 * the handshake a mode flag makes both hooks pass data through unchanged. The AES key comes from a
 * file shared by the clients, guarded by one process-wide lock.
 */
#include "SecuredHTTPCurl.h"

#include "platform/cipher/Cipherkit.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QtEndian>

#include <mutex>

const QString SecuredHTTPCurl::sNoSessionCode = QStringLiteral("#NO_SESSION#");

namespace {

const int RSA_KEY_BITS = 2048;
const int AES_KEY_BITS = 128;
const int AES_KEY_BYTES = AES_KEY_BITS / 8;

// Starts every framed block in both directions; the server uses the same bytes.
const QByteArray FRAME_MARKER = QByteArrayLiteral("SCF");
const int FRAME_HEADER_SIZE = 7; // marker, then the length as 32-bit little-endian

// The mutex guards the prefix, which one thread may set while another builds the key file path.
struct KeyFileSettings
{
    std::mutex mutex;
    QString prefix;
};

KeyFileSettings &keyFileSettings()
{
    // A local static is built on first use, so the settings exist even for a caller that runs
    // during static initialisation.
    static KeyFileSettings settings;
    return settings;
}

// Clients of several threads may make the key at once: one of them writes it, the others
// read what it wrote.
std::mutex &keyFileLock()
{
    // Taken before the settings mutex, which keyFilePath locks inside it. keyFilePath must not
    // take this lock itself: std::mutex is not recursive and its callers here already hold it.
    static std::mutex lock;
    return lock;
}

// The file is readable by the user only from its creation on: the temporary file of the save
// gets its mode before any byte is written.
[[nodiscard]] bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    if (!FileUtils::fileMkPath(path))
        return false;
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A refused mode ends the save before write is called, so the key never goes into a file with
    // wider access.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return FileUtils::commitSaveFile(file);
}

// A QVariant holding a map or a list converts to an empty string, so objects and arrays are turned
// into compact JSON text instead.
QString jsonValueText(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

QByteArray frame(const QByteArray &data)
{
    QByteArray framed = FRAME_MARKER;
    framed.resize(FRAME_HEADER_SIZE);
    // Fills the four bytes that resize added after the marker. Five bytes of data give "SCF", then
    // 05 00 00 00, then the data: 12 bytes in all.
    qToLittleEndian<quint32>(quint32(data.size()), framed.data() + FRAME_MARKER.size());
    framed.append(data);
    return framed;
}

// False when the bytes are not one whole frame: a missing marker shows a wrong key, a
// length beyond the bytes present a cut answer.
bool unframe(const QByteArray &framed, QByteArray &data)
{
    if (framed.size() < FRAME_HEADER_SIZE || !framed.startsWith(FRAME_MARKER))
        return false;
    const quint32 length = qFromLittleEndian<quint32>(framed.constData() + FRAME_MARKER.size());
    // The size test above keeps this subtraction from going below zero. With 12 framed bytes, 5
    // are left for data: a length of 5 passes and 6 is refused. Bytes after the stated length are
    // dropped.
    if (length > quint32(framed.size() - FRAME_HEADER_SIZE))
        return false;
    data = framed.mid(FRAME_HEADER_SIZE, int(length));
    return true;
}

} // namespace

SecuredHTTPCurl::SecuredHTTPCurl(QObject *parent)
    : HTTPCurl(parent)
    , mRsaCipher(new Cipherkit::RSACipher(RSA_KEY_BITS))
{
    // The key is read here once, so setKeypath must be called before a client is constructed to
    // have an effect on it.
    initAESKey();
    registerMessage(CRYPTO_FORMAT, tr("Crypto WRONG FORMAT"));
}

// Defined here because the header only forward-declares RSACipher, and unique_ptr needs the
// complete type to delete it.
SecuredHTTPCurl::~SecuredHTTPCurl() = default;

bool SecuredHTTPCurl::postForm(const QString &url, const QJsonObject &json)
{
    return postForm(url, json, QByteArray(), false);
}

bool SecuredHTTPCurl::postForm(const QString &url, const QJsonObject &json,
                               const QByteArray &fileData, bool binaryResult)
{
    // NO_SESSION is raised by checkSessionOkAndDecrypt while the answer is processed. Any other
    // failure goes straight back to the caller.
    const bool posted = HTTPCurl::postForm(url, json, fileData, binaryResult);
    if (posted || !isCurrentError(NO_SESSION))
        return posted;
    clearError();
    if (!handshake(url))
        return false;
    // Posted again only once: if the server still reports no session, the call fails with that
    // error instead of looping.
    return HTTPCurl::postForm(url, json, fileData, binaryResult);
}

void SecuredHTTPCurl::setKeypath(const QString &prefix)
{
    KeyFileSettings &settings = keyFileSettings();
    const std::lock_guard<std::mutex> locker(settings.mutex);
    settings.prefix = prefix;
}

QString SecuredHTTPCurl::keyFilePath()
{
    KeyFileSettings &settings = keyFileSettings();
    QString prefix;
    {
        // The prefix is copied under the lock, which is released before the application settings
        // are asked for their folder.
        const std::lock_guard<std::mutex> locker(settings.mutex);
        prefix = settings.prefix;
    }
    if (prefix.isEmpty())
        prefix = ApplicationUtils::pathApplicationSettings();
    return prefix + QStringLiteral("aes_key.txt");
}

bool SecuredHTTPCurl::clearLocalKey()
{
    // The same lock as in initAESKey, so the file cannot vanish between that method's existence
    // test and its read. Clients already constructed keep their key in memory.
    const std::lock_guard<std::mutex> locker(keyFileLock());
    // No key file is a key cleared: only one that stays is a failure.
    const QString path = keyFilePath();
    return !FileUtils::entryExists(path) || QFile::remove(path);
}

QByteArray &SecuredHTTPCurl::preProcess(QByteArray &data, bool isJson)
{
    // The server cannot decipher anything before it has the key, so handshake requests go out as
    // they are; shareAESKey enciphers its own fields.
    if (mHandshakeMode)
        return data;
    // No file is attached: an enciphered empty frame would add a file part.
    if (!isJson && data.isEmpty())
        return data;
    data = encrypt(data);
    // Cipher text is arbitrary bytes, which JSON text cannot carry as they are, so this part
    // becomes base64. The attached file stays binary.
    if (isJson)
        data = data.toBase64();
    return data;
}

bool SecuredHTTPCurl::postProcess(QByteArray &response)
{
    if (mHandshakeMode)
        return true;
    return checkSessionOkAndDecrypt(response);
}

// The order matters: shareAESKey enciphers with the RSA key that getPublicKey has just set. The
// mode is switched off after a failure too, otherwise later posts would go out in the clear.
bool SecuredHTTPCurl::handshake(const QString &url)
{
    setHandshakeMode(true);
    const bool ok = checkUrl(url) && getPublicKey(url) && shareAESKey(url);
    setHandshakeMode(false);
    return ok;
}

bool SecuredHTTPCurl::getPublicKey(const QString &url)
{
    const QJsonObject request{{QStringLiteral("handshake"), QStringLiteral("get_pubkey")}};
    // Calls the base postForm, so a failing handshake request cannot start another handshake.
    // checkResponse also stores the parsed answer that is read next.
    if (!HTTPCurl::postForm(url, request) || !checkResponse())
        return false;
    const QJsonObject data = mLastResponseDocument.object().value(QStringLiteral("data")).toObject();
    const QByteArray publicKey = data.value(QStringLiteral("pubkey")).toString().toUtf8();
    if (mRsaCipher->setPublicKey(publicKey))
        return true;
    raiseError(PUBLIC_KEY_ERROR, QStringLiteral("PUBLIC_KEY_ERROR"));
    return false;
}

// Proves that both sides hold the same key: a random value goes out enciphered under the AES key,
// and the server must send back its clear bytes in base64. The AES key itself is put in base64,
// enciphered with RSA, then put in base64 again, so the server has to undo the three steps in
// reverse.
bool SecuredHTTPCurl::shareAESKey(const QString &url)
{
    const QByteArray testValue = Cipherkit::generateRandomKey(AES_KEY_BITS);
    const QByteArray sharedKey = mRsaCipher->encrypt(mAESKey.toBase64());
    const QJsonObject request{
        {QStringLiteral("handshake"), QStringLiteral("sharea_aeskey")},
        {QStringLiteral("aes_key"), QString::fromLatin1(sharedKey.toBase64())},
        {QStringLiteral("aes_test"), QString::fromLatin1(encrypt(testValue).toBase64())}};
    if (!HTTPCurl::postForm(url, request) || !checkResponse())
        return false;
    const QJsonObject data = mLastResponseDocument.object().value(QStringLiteral("data")).toObject();
    if (data.value(QStringLiteral("res")).toString() == QString::fromLatin1(testValue.toBase64()))
        return true;
    raiseError(PRIVATE_KEY_ERROR, QStringLiteral("PRIVATE_KEY_ERROR"),
               QStringLiteral("SecuredHTTPCurl::shareAESKey") + tr("Unable to exchange AES key"));
    return false;
}

// Checks a handshake answer, which is plain JSON: an object with a boolean "success" and a "data"
// entry. The parsed document stays in mLastResponseDocument for the caller to read.
bool SecuredHTTPCurl::checkResponse()
{
    const auto protocolError = [this](const QString &message) {
        raiseError(SECURED_PROTOCOL_ERROR_LAMBDA, QStringLiteral("SECURED_PROTOCOL_ERROR_LAMBDA"),
                   message);
        return false;
    };
    if (response().isEmpty())
        return protocolError(tr("Null response!!"));
    mLastResponseDocument = QJsonDocument::fromJson(response());
    if (mLastResponseDocument.isNull())
        return protocolError(tr("Couldn't parse response!!\n"));
    const QJsonObject answer = mLastResponseDocument.object();
    const QJsonValue success = answer.value(QStringLiteral("success"));
    if (!mLastResponseDocument.isObject() || !success.isBool()
        || !answer.contains(QStringLiteral("data")))
        return protocolError(tr("Wrong json format"));
    if (success.toBool())
        return true;
    // The server's upload size limit gets its own error, so that callers can tell it from other
    // refusals. The text is searched for whatever JSON type "data" has.
    if (jsonValueText(answer.value(QStringLiteral("data"))).contains(QLatin1String("upload_max_filesize"))) {
        raiseError(SECURED_PROTOCOL_ERROR_UPLOAD, QStringLiteral("SECURED_PROTOCOL_ERROR_UPLOAD"),
                   QStringLiteral("upload_max_filesize"));
        return false;
    }
    return protocolError(tr("request rejected by server"));
}

bool SecuredHTTPCurl::checkSessionOkAndDecrypt(QByteArray &response)
{
    // Refusals arrive as plain JSON, other answers enciphered, so the JSON reading is tried first.
    // Only an object with "success" false counts as a refusal; anything else, even plain JSON with
    // "success" true, goes on to be deciphered.
    const QJsonDocument document = QJsonDocument::fromJson(response);
    const QJsonObject answer = document.object();
    const QJsonValue success = answer.value(QStringLiteral("success"));
    if (document.isObject() && !answer.isEmpty() && success.isBool() && !success.toBool()) {
        const QString errorText = answer.value(QStringLiteral("data")).toObject()
                                      .value(QStringLiteral("error_message")).toString();
        const QString body = QString::fromUtf8(response);
        if (errorText == sNoSessionCode)
            raiseError(NO_SESSION, QStringLiteral("NO_SESSION"), tr("SESSION ERROR : ") + body);
        else
            raiseError(SECURED_PROTOCOL_ERROR_LAMBDA,
                       QStringLiteral("SECURED_PROTOCOL_ERROR_LAMBDA"), tr("ERROR : ") + body);
        // Emptied so that the text of a refusal cannot be taken for data; the error message
        // already holds a copy.
        response.clear();
        return false;
    }

    bool deciphered = false;
    const QByteArray clear = decrypt(response, &deciphered);
    QByteArray data;
    // Both tests must pass before the answer is replaced by its clear data.
    if (deciphered && unframe(clear, data)) {
        response = data;
        return true;
    }
    raiseError(CRYPTO_FORMAT, QStringLiteral("CRYPTO_FORMAT"));
    SLLOG(LogFailure) << errorMessage() << "\n" << "LOG:" << response;
    response.clear();
    return false;
}

// Adds the frame itself, whereas decrypt leaves the frame in place for checkSessionOkAndDecrypt to
// test and remove.
QByteArray SecuredHTTPCurl::encrypt(const QByteArray &data) const
{
    return Cipherkit::AES128_encrypt(frame(data), mAESKey);
}

QByteArray SecuredHTTPCurl::decrypt(const QByteArray &data, bool *ok) const
{
    return Cipherkit::AES128_decrypt(data, mAESKey, ok);
}

void SecuredHTTPCurl::initAESKey()
{
    // Held from the existence test to the end of the write; otherwise two clients could each make
    // a key and one would keep a key that differs from the file.
    const std::lock_guard<std::mutex> locker(keyFileLock());
    const QString path = keyFilePath();
    if (QFileInfo::exists(path)) {
        mAESKey = FileUtils::readFileContent(path, false);
    } else {
        mAESKey = Cipherkit::generateRandomKey(AES_KEY_BITS);
        // After a failed write this client still works with its key in memory, but the next one to
        // start finds no such key in the file.
        if (!writePrivateFile(path, mAESKey))
            SLLOG(LogFailure) << "SecuredHTTPCurl: cannot write the key file" << path;
    }
    if (mAESKey.size() != AES_KEY_BYTES)
        printError(QStringLiteral("Wrong AES key generated"));
}

void SecuredHTTPCurl::setHandshakeMode(bool on)
{
    mHandshakeMode = on;
}

void SecuredHTTPCurl::printError(const QString &text) const
{
    SLLOG(LogProgrammingError) << text;
}
