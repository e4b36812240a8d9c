/*
 * Syncs the message along with the base record's data, and copies one such record onto another.
 */
#include "LocalizedDataContactForm.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedDataContactForm)

LocalizedDataContactForm::LocalizedDataContactForm(QObject *parent)
    : LocalizedData(parent)
{
}

void LocalizedDataContactForm::sync(MObjectContext *context)
{
    LocalizedData::sync(context);
    context->sync(QStringLiteral("success_message"), mSuccessMessage);
}

bool LocalizedDataContactForm::copyDirect(const MObject *other)
{
    // A null source counts as success and changes nothing, while a record of another class is
    // refused.
    if (!other)
        return true;
    const auto *source = qobject_cast<const LocalizedDataContactForm *>(other);
    if (!source)
        return false;
    // The base copyDirect() is not called, so a new field has to be copied here as well as listed
    // in sync().
    setLangCode(source->langCode());
    mSuccessMessage = source->mSuccessMessage;
    return true;
}
