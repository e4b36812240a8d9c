#pragma once

#include "src/sitelune_global.h"

#include "fetchwire/Settings/EncryptedPassword.h"
#include "src/Components/Menu/ItemDataContainer.h"

class EntityMail;

// The fields of a contact form, the mail subject and recipient, and the reCAPTCHA settings.
// The reCAPTCHA secret is the user's own: pages hold it enciphered, and nothing logs it.
class SITELUNE_EXPORT FormularyObject : public ItemDataContainer
{
    Q_OBJECT
public:
    explicit FormularyObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString titleMail() const { return mTitleMail; }
    void setTitleMail(const QString &title) { mTitleMail = title; }
    QString *titleMailValue() { return &mTitleMail; }
    EntityMail *email() const { return mEmail; }
    bool useRecaptcha() const { return mUseRecaptcha; }
    void setUseRecaptcha(bool use) { mUseRecaptcha = use; }
    QString recaptchaPublicKey() const { return mRecaptchaPublic.simplified(); }
    void setRecaptchaPublicKey(const QString &key) { mRecaptchaPublic = key; }
    QString recaptchaSecretKey() const { return mRecaptchaSecret.value().simplified(); }
    void setRecaptchaSecretKey(const QString &key) { mRecaptchaSecret.setValue(key); }
    bool isRecaptchaActive() const;

private:
    void syncSecret(MObjectContext *context);

    QString mTitleMail;
    EntityMail *mEmail;
    bool mUseRecaptcha = false;
    QString mRecaptchaPublic;
    EncryptedPassword mRecaptchaSecret;
};
