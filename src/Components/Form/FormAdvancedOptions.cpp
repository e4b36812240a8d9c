/*
 * Stores and loads the options of a form's PHP handler by key, and decides when custom code and a
 * custom address count as in use.
 */
#include "FormAdvancedOptions.h"

#include "MObject/MObjectContext.h"

FormAdvancedOptions::FormAdvancedOptions(QObject *parent)
    : MObject(parent)
{
}

void FormAdvancedOptions::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("send_email"), mSendEmail);
    context->sync(QStringLiteral("php_code"), mPhpCode);
    context->sync(QStringLiteral("use_custom_php_code"), mUseCustomPhpCode);
    context->sync(QStringLiteral("display_php_result_in_browser"), mDisplayPhpResultInBrowser);
    context->sync(QStringLiteral("use_custom_POST"), mUseCustomPost);
    context->sync(QStringLiteral("custom_POST"), mCustomPost);
}

bool FormAdvancedOptions::useCustomPhpCode() const
{
    // A ticked flag with blank text counts as off: code made only of spaces and line breaks
    // simplifies to an empty string.
    return mUseCustomPhpCode && !mPhpCode.simplified().isEmpty();
}

bool FormAdvancedOptions::useCustomPost() const
{
    return mUseCustomPost && !mCustomPost.simplified().isEmpty();
}
