/*
 * Wraps OpenSSL's AES-128-GCM, random generator and RSA encryption behind QByteArray. Encryption
 * lays out its result so that decryption can find the nonce and tag by fixed offsets from the two
 * ends. Failures come back as empty arrays or false, without exceptions or logging. RSACipher
 * needs a successful setPublicKey before encrypt can give a result.
 */
#include "Cipherkit.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

namespace Cipherkit {

namespace {
// Sizes in bytes. Both AES functions compute their offsets from these, so changing one makes
// existing cipher texts unreadable.
constexpr int KEY_SIZE = 16;
constexpr int NONCE_SIZE = 12;
constexpr int TAG_SIZE = 16;

// Lets the early returns below release the context without cleanup code.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

// Unlike the const overload, data() detaches first, so OpenSSL never writes into a buffer shared
// with another QByteArray.
unsigned char *bytes(QByteArray &array)
{
    return reinterpret_cast<unsigned char *>(array.data());
}
} // namespace

// The result is 28 bytes longer than the input: 5 bytes give 12 + 5 + 16 = 33, and empty input
// gives 28.
QByteArray AES128_encrypt(const QByteArray &plain, const QByteArray &key)
{
    if (key.size() != KEY_SIZE)
        return QByteArray();
    // A new nonce for each call is essential, as GCM loses its protection when one repeats under
    // the same key. If the generator fails, the size check below ends the call.
    const QByteArray nonce = generateRandomKey(NONCE_SIZE * 8);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // The order matters: cipher first, then nonce length, and only then the key and nonce that
    // depend on them.
    if (!ctx || nonce.size() != NONCE_SIZE
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE_SIZE, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return QByteArray();

    QByteArray out = nonce;
    out.resize(NONCE_SIZE + plain.size() + TAG_SIZE);
    int written = 0;
    if (!plain.isEmpty()
        && EVP_EncryptUpdate(ctx.get(), bytes(out) + NONCE_SIZE, &written, bytes(plain), plain.size()) != 1)
        return QByteArray();
    int last = 0;
    // The tag can be read only after this final step has completed the authentication.
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + NONCE_SIZE + written, &last) != 1)
        return QByteArray();
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE,
                            bytes(out) + NONCE_SIZE + written + last) != 1)
        return QByteArray();
    out.resize(NONCE_SIZE + written + last + TAG_SIZE);
    return out;
}

// An empty plain text also decrypts to an empty array, so only *ok tells that case from a failure.
QByteArray AES128_decrypt(const QByteArray &data, const QByteArray &key, bool *ok)
{
    if (ok)
        *ok = false;
    if (key.size() != KEY_SIZE || data.size() < NONCE_SIZE + TAG_SIZE)
        return QByteArray();
    const int cipherSize = data.size() - NONCE_SIZE - TAG_SIZE;
    QByteArray tag = data.right(TAG_SIZE);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE_SIZE, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(data)) != 1)
        return QByteArray();

    // Holds unverified text until the final step accepts the tag, so it must not be returned or
    // used before then.
    QByteArray out(cipherSize, Qt::Uninitialized);
    int written = 0;
    if (cipherSize > 0
        && EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(data) + NONCE_SIZE, cipherSize) != 1)
        return QByteArray();
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, bytes(tag)) != 1)
        return QByteArray();
    int last = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + written, &last) != 1)
        return QByteArray(); // authentication failed: wrong key or damaged text
    out.resize(written + last);
    if (ok)
        *ok = true;
    return out;
}

// Rounds up to whole bytes: 12 bits give (12 + 7) / 8 = 2 bytes. Zero or negative counts give an
// empty array.
QByteArray generateRandomKey(int bits)
{
    if (bits <= 0)
        return QByteArray();
    QByteArray key((bits + 7) / 8, Qt::Uninitialized);
    if (RAND_bytes(bytes(key), key.size()) != 1)
        return QByteArray();
    return key;
}

// Owns the key, which stays null until setPublicKey succeeds.
struct RSACipher::Private
{
    int keyBits = 0;
    EVP_PKEY *key = nullptr;
};

RSACipher::RSACipher(int keyBits)
    : d(new Private)
{
    d->keyBits = keyBits;
}

RSACipher::~RSACipher()
{
    EVP_PKEY_free(d->key);
}

// Tries the general public key form first, then PKCS#1. A refused key leaves the previous one in
// place.
bool RSACipher::setPublicKey(const QByteArray &pem)
{
    BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
    if (!bio)
        return false;
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    if (!key) {
        // The first attempt has consumed the buffer, so the second needs a new one from the start.
        BIO_free(bio);
        bio = BIO_new_mem_buf(pem.constData(), pem.size());
        RSA *rsa = PEM_read_bio_RSAPublicKey(bio, nullptr, nullptr, nullptr);
        if (rsa) {
            key = EVP_PKEY_new();
            EVP_PKEY_assign_RSA(key, rsa);
        }
    }
    BIO_free(bio);
    if (!key)
        return false;
    if (EVP_PKEY_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_bits(key) != d->keyBits) {
        EVP_PKEY_free(key);
        return false;
    }
    EVP_PKEY_free(d->key);
    d->key = key;
    return true;
}

bool RSACipher::hasPublicKey() const
{
    return d->key != nullptr;
}

// OAEP takes up part of the block: with its default SHA-1, a 2048-bit key accepts at most 256 - 42
// = 214 bytes. Longer input gives an empty result.
QByteArray RSACipher::encrypt(const QByteArray &plain) const
{
    if (!d->key)
        return QByteArray();
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(d->key, nullptr);
    if (!ctx)
        return QByteArray();
    QByteArray out;
    size_t size = 0;
    // With a null output, EVP_PKEY_encrypt only reports the room needed. The second call encrypts
    // and sets the true length.
    if (EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1
        && EVP_PKEY_encrypt(ctx, nullptr, &size, bytes(plain), size_t(plain.size())) == 1) {
        out.resize(int(size));
        if (EVP_PKEY_encrypt(ctx, bytes(out), &size, bytes(plain), size_t(plain.size())) == 1)
            out.resize(int(size));
        else
            out.clear();
    }
    EVP_PKEY_CTX_free(ctx);
    return out;
}

} // namespace Cipherkit
