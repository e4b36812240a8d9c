#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

class EncryptedPassword;

// A text of the older publication records, stored enciphered unless its flag is cleared.
class SITELUNE_EXPORT EncryptedString : public MObject
{
    Q_OBJECT
public:
    explicit EncryptedString(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString value() const { return mValue; }
    void setValue(const QString &value);
    bool isEncrypted() const { return mEncrypted; }
    void setEncrypted(bool encrypted) { mEncrypted = encrypted; }
    // The stored text did not decipher: the value was dropped and must be entered again.
    bool needsReentry() const { return mNeedsReentry; }

    // The value as a password of the transfer library, in the same "enter it again" state.
    EncryptedPassword toEncryptedPassword() const;

    // The reversible cipher of these records: the cipher layer's AES under the password key
    // setting (EncryptedPassword::key), hex encoded. Deciphering a text that was not made
    // under that key gives an empty text and *ok false.
    static QString OLD_encrypt(const QString &clearText);
    static QString OLD_decrypt(const QString &cipherText, bool *ok = nullptr);

private:
    QString mValue;
    bool mEncrypted = true;
    bool mNeedsReentry = false;
    // The text as read, kept while it does not decipher.
    QString mUnreadable;
};
