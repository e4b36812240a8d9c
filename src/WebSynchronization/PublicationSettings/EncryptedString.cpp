/*
 * Keeps a text in clear in memory and enciphers it only while sync writes it. On reading, the flag
 * is synced first and decides whether the stored text goes through OLD_decrypt. A text that does
 * not decipher leaves the value empty and is kept aside, and toEncryptedPassword hands that state
 * on to the transfer library.
 */
#include "EncryptedString.h"

#include "fetchwire/Settings/EncryptedPassword.h"
#include "MObject/MObjectContext.h"
#include "platform/cipher/Cipherkit.h"
#include "platform/log/Log.h"

MOBJECT_REGISTER(EncryptedString)

EncryptedString::EncryptedString(QObject *parent)
    : MObject(parent)
{
}

// A value set here counts as the re-entered one, so the failure state of an earlier read is
// cleared with it.
void EncryptedString::setValue(const QString &value)
{
    mValue = value;
    mNeedsReentry = false;
    mUnreadable.clear();
}

void EncryptedString::sync(MObjectContext *context)
{
    MObject::sync(context);
    // Must come before the value: the branches below depend on the flag just read.
    context->sync(QStringLiteral("encrypted"), mEncrypted);
    if (context->isWritingMode()) {
        QString stored = mEncrypted ? OLD_encrypt(mValue) : mValue;
        context->sync(QStringLiteral("value"), stored);
        return;
    }
    if (!context->isReadingMode()) {
        context->sync(QStringLiteral("value"), mValue);
        return;
    }
    QString stored;
    if (!context->sync(QStringLiteral("value"), stored))
        return;
    if (!mEncrypted) {
        setValue(stored);
        return;
    }
    bool ok = false;
    setValue(OLD_decrypt(stored, &ok));
    if (ok)
        return;
    // Set only after setValue, which clears both fields; the other order would lose the failure.
    mNeedsReentry = true;
    mUnreadable = stored;
    SLLOG(LogFailure) << QStringLiteral("EncryptedString")
                      << QStringLiteral("stored password does not decipher, it must be entered again");
}

bool EncryptedString::copyDirect(const MObject *other)
{
    const auto *text = qobject_cast<const EncryptedString *>(other);
    if (!text)
        return false;
    // Fields are copied one by one because setValue would drop the re-entry state.
    mValue = text->mValue;
    mEncrypted = text->mEncrypted;
    mNeedsReentry = text->mNeedsReentry;
    mUnreadable = text->mUnreadable;
    return true;
}

EncryptedPassword EncryptedString::toEncryptedPassword() const
{
    EncryptedPassword password;
    if (!mNeedsReentry) {
        password.setValue(mValue);
        return password;
    }
    // Reading the undecipherable text puts the password in its own "enter it again" state.
    password.fromString(QStringLiteral("<EncryptedPassword><crypted val=\"true\"/><val val=\"%1\"/></EncryptedPassword>")
                            .arg(mUnreadable.isEmpty() ? QStringLiteral("00") : mUnreadable.toHtmlEscaped()));
    return password;
}

QString EncryptedString::OLD_encrypt(const QString &clearText)
{
    // Empty stays empty in both directions, so an unset password does not read back as a failure.
    if (clearText.isEmpty())
        return QString();
    return QString::fromLatin1(Cipherkit::AES128_encrypt(clearText.toUtf8(), EncryptedPassword::key()).toHex());
}

QString EncryptedString::OLD_decrypt(const QString &cipherText, bool *ok)
{
    if (cipherText.isEmpty()) {
        if (ok)
            *ok = true;
        return QString();
    }
    bool deciphered = false;
    const QByteArray clear = Cipherkit::AES128_decrypt(QByteArray::fromHex(cipherText.toLatin1()),
                                                       EncryptedPassword::key(), &deciphered);
    if (ok)
        *ok = deciphered;
    return deciphered ? QString::fromUtf8(clear) : QString();
}
