#include "WebFont.h"

#include "MObject/MObjectContext.h"
#include "WebFontManager.h"

MOBJECT_REGISTER(WebFont)

WebFont::WebFont(QObject *parent)
    : MObject(parent)
{
}

void WebFont::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("type"), mType);
    context->sync(QStringLiteral("can_be_old"), mCanBeBold);
    context->sync(QStringLiteral("can_be_italic"), mCanBeItalic);
    context->sync(QStringLiteral("subsets"), mSubsets);
}

QString WebFont::cssFontFamily() const
{
    return mName + QStringLiteral(", ") + WebFontManager::safeFonts().first();
}
