#pragma once

#include "src/sitelune_global.h"

#include "src/Components/Menu/ItemDataContainer.h"

class EntityMail;

// The fields of a contact form, the mail subject and recipient, and the reCAPTCHA settings.
class SITELUNE_EXPORT FormularyObject : public ItemDataContainer
{
    Q_OBJECT
public:
    explicit FormularyObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString titleMail() const { return mTitleMail; }
    EntityMail *email() const { return mEmail; }
    QString recaptchaPublicKey() const { return mRecaptchaPublic.simplified(); }
    QString recaptchaSecretKey() const { return mRecaptchaSecret.simplified(); }
    bool isRecaptchaActive() const;

private:
    QString mTitleMail;
    EntityMail *mEmail;
    bool mUseRecaptcha = false;
    QString mRecaptchaPublic;
    QString mRecaptchaSecret;
};
