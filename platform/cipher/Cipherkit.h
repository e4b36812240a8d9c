#pragma once

#include "platform/slplatform_global.h"

#include <QByteArray>

#include <memory>

// Ciphers of the system, on OpenSSL. AES-128 is authenticated (GCM): a random nonce is stored
// beside the cipher text and a wrong key or damaged text is detected, never returned as garbage.
namespace Cipherkit {

// Enciphers under a 16-byte key: nonce (12 bytes), cipher text, tag (16 bytes). Empty when the
// key is not 16 bytes long.
SLPLATFORM_EXPORT QByteArray AES128_encrypt(const QByteArray &plain, const QByteArray &key);

// Gives back the input of AES128_encrypt under the same key. A wrong key, a damaged or
// truncated text gives an empty result and *ok false.
SLPLATFORM_EXPORT QByteArray AES128_decrypt(const QByteArray &data, const QByteArray &key,
                                            bool *ok = nullptr);

// bits / 8 bytes (rounded up) from the system's secure generator.
SLPLATFORM_EXPORT QByteArray generateRandomKey(int bits);

// Enciphers with a peer's RSA public key (OAEP padding).
class SLPLATFORM_EXPORT RSACipher
{
public:
    explicit RSACipher(int keyBits);
    ~RSACipher();
    RSACipher(const RSACipher &) = delete;
    RSACipher &operator=(const RSACipher &) = delete;

    // A PEM public key ("-----BEGIN PUBLIC KEY-----" or PKCS#1); false when it is not a key
    // of the size this cipher was built for.
    bool setPublicKey(const QByteArray &pem);
    bool hasPublicKey() const;
    // Empty on failure.
    QByteArray encrypt(const QByteArray &plain) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Cipherkit
