#include "FormularyObject.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityMail.h"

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
    context->sync(QStringLiteral("recaptcha_gcode_secret"), mRecaptchaSecret);
}

bool FormularyObject::isRecaptchaActive() const
{
    return mUseRecaptcha && !recaptchaPublicKey().isEmpty();
}
