/*
 * Tests Cipherkit from outside: AES-128 by encrypting and decrypting with the same class, RSA by
 * decrypting with OpenSSL directly, so that the sealed text is checked against a second
 * implementation. The AES tests share KEY and change one thing at a time: the plain text, the
 * cipher text or the key. The RSA tests make a fresh key pair, hand over only the public half as
 * PEM text and keep the private half for the check.
 */
#include "platform/cipher/Cipherkit.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

class TestCipherkit : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void damagedOrForeignTextIsDetected_data();
    void damagedOrForeignTextIsDetected();
    void eachEncryptionUsesItsOwnNonce();
    void keyOfWrongSizeIsRefused();
    void randomKeys();
    void rsaEncryptsForThePeersPrivateKey();
    void rsaRefusesKeysOfAnotherSize();
};

// Sixteen characters, the 128 bits that AES-128 takes.
static const QByteArray KEY = QByteArrayLiteral("0123456789abcdef");

void TestCipherkit::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("password") << QByteArray("s3cr\xc3\xa9t p@ss");
    // The length is given because the text would otherwise end at its first zero byte.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\x00", 4);
    QTest::newRow("one MiB") << QByteArray(1 << 20, 'x');
}

void TestCipherkit::roundTrip()
{
    QFETCH(QByteArray, plain);
    const QByteArray cipher = Cipherkit::AES128_encrypt(plain, KEY);
    // Empty plain text must give a cipher text too: an empty result stands for a refused key, as
    // keyOfWrongSizeIsRefused expects.
    QVERIFY(!cipher.isEmpty());
    // Every array contains the empty one, so the empty row is left out of this check.
    QVERIFY(!plain.size() || !cipher.contains(plain));
    bool ok = false;
    QCOMPARE(Cipherkit::AES128_decrypt(cipher, KEY, &ok), plain);
    QVERIFY(ok);
}

void TestCipherkit::damagedOrForeignTextIsDetected_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("key");
    const QByteArray cipher = Cipherkit::AES128_encrypt("password", KEY);
    QByteArray flipped = cipher;
    // Changes the lowest bit of one byte in a copy; the length stays the same, so only a check of
    // the content can notice.
    flipped[14] = char(flipped[14] ^ 0x01);
    QTest::newRow("wrong key") << cipher << QByteArray("fedcba9876543210");
    QTest::newRow("one bit flipped") << flipped << KEY;
    QTest::newRow("truncated") << cipher.left(cipher.size() - 1) << KEY;
    QTest::newRow("shorter than a nonce and tag") << QByteArray("abc") << KEY;
    // The digits are decoded first: the row passes 16 raw bytes.
    QTest::newRow("legacy hex text") << QByteArray::fromHex("00112233445566778899aabbccddeeff") << KEY;
}

void TestCipherkit::damagedOrForeignTextIsDetected()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, key);
    // Starts as true, so that a decryption that never sets it fails the test.
    bool ok = true;
    QVERIFY(Cipherkit::AES128_decrypt(data, key, &ok).isEmpty());
    QVERIFY(!ok);
}

void TestCipherkit::eachEncryptionUsesItsOwnNonce()
{
    // Text and key are the same, so only the nonce can make the results differ.
    QVERIFY(Cipherkit::AES128_encrypt("same", KEY) != Cipherkit::AES128_encrypt("same", KEY));
}

void TestCipherkit::keyOfWrongSizeIsRefused()
{
    QVERIFY(Cipherkit::AES128_encrypt("x", "short").isEmpty());
    bool ok = true;
    // The text is encrypted with the right key, so the refusal can come only from the short one.
    QVERIFY(Cipherkit::AES128_decrypt(Cipherkit::AES128_encrypt("x", KEY), "short", &ok).isEmpty());
    QVERIFY(!ok);
}

void TestCipherkit::randomKeys()
{
    // The size is given in bits: 128 / 8 = 16 bytes.
    const QByteArray a = Cipherkit::generateRandomKey(128);
    QCOMPARE(a.size(), 16);
    QVERIFY(a != Cipherkit::generateRandomKey(128));
    // Part of a byte counts as a whole one: 12 bits need 2 bytes.
    QCOMPARE(Cipherkit::generateRandomKey(12).size(), 2);
    QVERIFY(Cipherkit::generateRandomKey(0).isEmpty());
}

namespace {
// Owns the key and frees it, also when a failed check leaves the test early. It is handed on by
// reference, since a copy would free the key a second time.
struct KeyPair
{
    QByteArray publicPem;
    EVP_PKEY *key = nullptr;
    ~KeyPair() { EVP_PKEY_free(key); }
};

void makeKeyPair(int bits, KeyPair &pair)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, bits);
    EVP_PKEY_keygen(ctx, &pair.key);
    EVP_PKEY_CTX_free(ctx);
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, pair.key);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data still belongs to the BIO, so it is copied before the BIO is freed.
    pair.publicPem = QByteArray(data, int(size));
    BIO_free(bio);
}
} // namespace

void TestCipherkit::rsaEncryptsForThePeersPrivateKey()
{
    KeyPair pair;
    makeKeyPair(1024, pair);
    Cipherkit::RSACipher cipher(1024);
    QVERIFY(!cipher.hasPublicKey());
    // Without a public key there is nothing to encrypt with, and the result is empty.
    QVERIFY(cipher.encrypt("x").isEmpty());
    QVERIFY(cipher.setPublicKey(pair.publicPem));
    const QByteArray secret = Cipherkit::generateRandomKey(128);
    const QByteArray sealed = cipher.encrypt(secret);
    // An RSA result is as long as the modulus: 1024 / 8 = 128 bytes, though the secret has only
    // 16.
    QCOMPARE(sealed.size(), 128);

    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(pair.key, nullptr);
    QVERIFY(EVP_PKEY_decrypt_init(ctx) == 1);
    // The padding must be the one used to encrypt, or the decryption below fails.
    QVERIFY(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1);
    QByteArray opened(256, '\0');
    // Goes in as the room in the buffer, 256, and comes out as the length of the secret, 16.
    size_t size = size_t(opened.size());
    QVERIFY(EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(opened.data()), &size,
                             reinterpret_cast<const unsigned char *>(sealed.constData()),
                             size_t(sealed.size())) == 1);
    EVP_PKEY_CTX_free(ctx);
    opened.resize(int(size));
    QCOMPARE(opened, secret);
}

void TestCipherkit::rsaRefusesKeysOfAnotherSize()
{
    KeyPair pair;
    makeKeyPair(2048, pair);
    Cipherkit::RSACipher cipher(1024);
    QVERIFY(!cipher.setPublicKey(pair.publicPem));
    // The PEM frame is right and only its content is not a key.
    QVERIFY(!cipher.setPublicKey("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n"));
    // Neither refused key may be left behind as the current one.
    QVERIFY(!cipher.hasPublicKey());
}

QTEST_GUILESS_MAIN(TestCipherkit)
#include "tst_cipherkit.moc"
