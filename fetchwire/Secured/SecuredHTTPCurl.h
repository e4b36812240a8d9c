#pragma once

#include "fetchwire/fetchwire_global.h"
#include "fetchwire/HTTP/HTTPCurl.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace Cipherkit {
class RSACipher;
}

// An HTTPCurl whose form posts travel enciphered: the JSON field and the attached file are
// framed and enciphered under an AES-128 session key, and every answer is deciphered before
// the caller sees it. The session key is made once and kept in the key file; it is handed to
// the server under the server's RSA public key by a handshake that runs by itself when the
// server answers that it has no session.
class FETCHWIRE_EXPORT SecuredHTTPCurl : public HTTPCurl
{
    Q_OBJECT

public:
    enum Error {
        NO_SESSION = 0,
        SECURED_PROTOCOL_ERROR_LAMBDA = 1,
        SECURED_PROTOCOL_ERROR_UPLOAD = 2,
        CRYPTO_FORMAT = 3,
        PUBLIC_KEY_ERROR = 4,
        PRIVATE_KEY_ERROR = 5
    };

    // The error text by which the server says that it has no session.
    static const QString sNoSessionCode;

    explicit SecuredHTTPCurl(QObject *parent = nullptr);
    ~SecuredHTTPCurl() override;

    bool postForm(const QString &url, const QJsonObject &json);
    bool postForm(const QString &url, const QJsonObject &json, const QByteArray &fileData,
                  bool binaryResult);

    // The key file is the prefix immediately followed by "aes_key.txt": a folder given here
    // must end with "/". Empty (the default): the application settings folder. Creates nothing.
    static void setKeypath(const QString &prefix);
    static QString keyFilePath();
    [[nodiscard]] static bool clearLocalKey();

protected:
    QByteArray &preProcess(QByteArray &data, bool isJson) override;
    bool postProcess(QByteArray &response) override;

private:
    bool handshake(const QString &url);
    bool getPublicKey(const QString &url);
    bool shareAESKey(const QString &url);
    bool checkResponse();
    bool checkSessionOkAndDecrypt(QByteArray &response);
    QByteArray encrypt(const QByteArray &data) const;
    QByteArray decrypt(const QByteArray &data, bool *ok) const;
    void initAESKey();
    void setHandshakeMode(bool on);
    void printError(const QString &text) const;

    std::unique_ptr<Cipherkit::RSACipher> mRsaCipher;
    QByteArray mAESKey;
    QJsonDocument mLastResponseDocument;
    bool mHandshakeMode = false;
};
