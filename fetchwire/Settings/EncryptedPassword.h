#pragma once

#include "fetchwire/fetchwire_global.h"

#include "Serializable/Serializable.h"

#include <QByteArray>
#include <QString>

// A password that is written enciphered and deciphered only when its clear text is asked for.
// Read from a file, it stays enciphered in memory and is written back with the same cipher
// text; set with setValue(), it stays in clear, and each write enciphers it anew.
class FETCHWIRE_EXPORT EncryptedPassword : public Serializable
{
public:
    EncryptedPassword();
    EncryptedPassword(const EncryptedPassword &other) = default;
    EncryptedPassword(EncryptedPassword &&other) = default;
    EncryptedPassword &operator=(const EncryptedPassword &other) = default;
    EncryptedPassword &operator=(EncryptedPassword &&other) = default;
    ~EncryptedPassword() override;

    void setValue(const QString &clearText);
    // The clear text; empty when the stored cipher text does not decipher under the key.
    QString value() const;
    // True when no text (clear or enciphered) is held.
    bool isEmpty() const;
    bool isCrypted() const { return mCrypted; }
    // The last read found a cipher text that does not decipher under the key (damaged, or
    // written under another key): the password was dropped and must be entered again.
    bool needsReentry() const { return mNeedsReentry; }
    // A password that could not be carried over (an import): empty, to be entered again. The
    // state is stored with the password until a value is set.
    void setNeedsReentry();

    void copy(const Serializable &other) override;

    // The 16-byte key of the cipher, process-wide; set it at start-up, before any thread
    // reads or writes a password.
    // Refuses (false, key unchanged) a key that is not 16 bytes long.
    static bool setKey(const QByteArray &key);
    static QByteArray key();
    static QByteArray defaultKey();

private:
    void sync() override;
    void checkReadCipherText();

    QString mValue;
    bool mCrypted = false;
    bool mNeedsReentry = false;

    static QByteArray mPrivateKey;
};
