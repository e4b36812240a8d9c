#include "EmailSettings.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityMail.h"

MOBJECT_REGISTER(EmailSettings)

EmailSettings::EmailSettings(QObject *parent)
    : MObject(parent)
    , mDefaultEmail(new EntityMail(this))
{
}

void EmailSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("default_email"), mDefaultEmail);
    context->sync(QStringLiteral("default_title_email"), mDefaultTitleEmail);
}

QString EmailSettings::defaultEmailAddress() const
{
    return mDefaultEmail->key();
}

EmailPhpSettings EmailSettings::toEmailPhpSettings() const
{
    EmailPhpSettings settings;
    settings.setDefaultConfig();
    return settings;
}
