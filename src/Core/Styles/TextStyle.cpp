#include "TextStyle.h"

#include "MObject/MObjectContext.h"
#include "zarncommon/Text/StringUtils.h"

MOBJECT_REGISTER(TextStyle)

TextStyle::TextStyle(QObject *parent)
    : MObject(parent)
    , mStyleId(QStringLiteral("sl_style_") + StringUtils::generateUniqueId(this))
{
}

void TextStyle::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("style_id"), mStyleId);
    context->sync(QStringLiteral("font"), mFont);
    context->sync(QStringLiteral("font_type"), mFontType);
    context->sync(QStringLiteral("font-size"), mFontSize);
    context->sync(QStringLiteral("bold"), mBold);
    context->sync(QStringLiteral("italic"), mItalic);
    context->sync(QStringLiteral("underline"), mUnderline);
    context->sync(QStringLiteral("color"), mColor);
    context->sync(QStringLiteral("align"), mAlign);
    context->sync(QStringLiteral("line_height"), mLineHeight);
}
