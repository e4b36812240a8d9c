#include "EncryptedPassword.h"

#include "platform/cipher/Cipherkit.h"
#include "platform/log/Log.h"
#include "Serializable/SContext.h"

namespace {

const int KeyLength = 16;

QByteArray decipher(const QString &hexText, bool *ok)
{
    return Cipherkit::AES128_decrypt(QByteArray::fromHex(hexText.toLatin1()), EncryptedPassword::key(),
                                     ok);
}

// An empty password stays empty: its cipher text (nonce and tag alone) would read back as a
// password that is set.
QString encipher(const QString &clearText)
{
    if (clearText.isEmpty())
        return QString();
    const QByteArray cipherText = Cipherkit::AES128_encrypt(clearText.toUtf8(), EncryptedPassword::key());
    return QString::fromLatin1(cipherText.toHex());
}

} // namespace

QByteArray EncryptedPassword::mPrivateKey = EncryptedPassword::defaultKey();

EncryptedPassword::EncryptedPassword()
    : Serializable(false)
{
}

EncryptedPassword::~EncryptedPassword() = default;

void EncryptedPassword::setValue(const QString &clearText)
{
    mValue = clearText;
    mCrypted = false;
    mNeedsReentry = false;
}

void EncryptedPassword::setNeedsReentry()
{
    mValue.clear();
    mCrypted = false;
    mNeedsReentry = true;
}

QString EncryptedPassword::value() const
{
    if (!mCrypted)
        return mValue;
    bool ok = false;
    const QByteArray clear = decipher(mValue, &ok);
    return ok ? QString::fromUtf8(clear) : QString();
}

bool EncryptedPassword::isEmpty() const
{
    return mValue.isEmpty();
}

void EncryptedPassword::copy(const Serializable &other)
{
    if (const auto *password = dynamic_cast<const EncryptedPassword *>(&other))
        *this = *password;
    else
        Serializable::copy(other);
}

bool EncryptedPassword::setKey(const QByteArray &key)
{
    if (key.size() != KeyLength) {
        SLLOG(LogProgrammingError) << QStringLiteral("EncryptedPassword::setKey")
                                   << QStringLiteral("the key must be 16 bytes long, key left unchanged");
        return false;
    }
    mPrivateKey = key;
    return true;
}

QByteArray EncryptedPassword::key()
{
    return mPrivateKey;
}

QByteArray EncryptedPassword::defaultKey()
{
    return QByteArrayLiteral("Rk3wPz8vLq2mNd7X");
}

void EncryptedPassword::sync()
{
    if (isWritingMode()) {
        // Written enciphered whatever the members hold; the members stay as they are. A cipher
        // text held since reading is written as it is while the key opens it: an unchanged
        // password writes unchanged bytes, and two copies of it compare equal.
        bool crypted = true;
        bool held = false;
        if (mCrypted && !mValue.isEmpty())
            decipher(mValue, &held);
        QString cipherText = held ? mValue : encipher(value());
        context()->sync(QStringLiteral("crypted"), crypted);
        context()->sync(QStringLiteral("val"), cipherText);
        // Written only when set, so that files without it read as before.
        bool reentry = mNeedsReentry && cipherText.isEmpty();
        if (reentry)
            context()->sync(QStringLiteral("needs_reentry"), reentry);
        return;
    }
    context()->sync(QStringLiteral("crypted"), mCrypted);
    context()->sync(QStringLiteral("val"), mValue);
    if (!isReadingMode())
        return;
    checkReadCipherText();
    bool reentry = false;
    context()->sync(QStringLiteral("needs_reentry"), reentry);
    if (reentry && mValue.isEmpty())
        mNeedsReentry = true;
}

void EncryptedPassword::checkReadCipherText()
{
    mNeedsReentry = false;
    if (!mCrypted || mValue.isEmpty())
        return;
    bool ok = false;
    decipher(mValue, &ok);
    if (ok)
        return;
    mValue.clear();
    mCrypted = false;
    mNeedsReentry = true;
    SLLOG(LogFailure) << QStringLiteral("EncryptedPassword")
                      << QStringLiteral("stored password does not decipher, it must be entered again");
}
