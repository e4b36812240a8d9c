/*
 * Holds a form's fields with its mail and reCAPTCHA settings, and moves them to and from the page
 * through one sync() for both directions. Only the secret needs a path of its own, because reading
 * accepts two stored shapes.
 */
#include "FormularyObject.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityMail.h"

#include <QDomElement>

namespace {

const QString SecretKey = QStringLiteral("recaptcha_gcode_secret");

} // namespace

FormularyObject::FormularyObject(QObject *parent)
    : ItemDataContainer(parent)
    , mEmail(new EntityMail(this))
{
}

void FormularyObject::sync(MObjectContext *context)
{
    ItemDataContainer::sync(context);
    context->sync(QStringLiteral("title_mail"), mTitleMail);
    context->sync(QStringLiteral("email"), mEmail);
    context->sync(QStringLiteral("use_recaptcha"), mUseRecaptcha);
    context->sync(QStringLiteral("recaptcha_gcode_public"), mRecaptchaPublic);
    syncSecret(context);
}

void FormularyObject::syncSecret(MObjectContext *context)
{
    // Older pages hold the secret in clear in "val"; it is enciphered at the next save.
    if (context->isReadingMode()) {
        const XmlElement element = context->childElement(SecretKey);
        if (element.hasAttribute(QStringLiteral("val"))) {
            mRecaptchaSecret.setValue(element.attribute(QStringLiteral("val")));
            // The plain value has been taken; going on would read the same element again as an
            // enciphered one.
            return;
        }
    }
    context->sync(SecretKey, mRecaptchaSecret);
}

bool FormularyObject::isRecaptchaActive() const
{
    // The getter strips blanks, so a public key made only of spaces leaves reCAPTCHA inactive.
    return mUseRecaptcha && !recaptchaPublicKey().isEmpty();
}
