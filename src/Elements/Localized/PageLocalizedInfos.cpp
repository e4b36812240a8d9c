/*
 * Stores the page texts under fixed names after the base entry's data and joins them into one
 * string.
 */
#include "PageLocalizedInfos.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(PageLocalizedInfos)

PageLocalizedInfos::PageLocalizedInfos(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void PageLocalizedInfos::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
    context->sync(QStringLiteral("description"), mDescription);
    context->sync(QStringLiteral("keywords"), mKeywords);
}

QString PageLocalizedInfos::fullTextContent() const
{
    // Empty fields keep their separators: three empty texts give two spaces, not an empty string.
    return mTitle + QLatin1Char(' ') + mDescription + QLatin1Char(' ') + mKeywords;
}
