/*
 * Syncs the entry's language after the base members; the default entry offers no text to index.
 */
#include "LocalizedDataItem.h"

#include "MObject/MObjectContext.h"

LocalizedDataItem::LocalizedDataItem(QObject *parent)
    : MObject(parent)
{
}

void LocalizedDataItem::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("lng"), mLang);
}

QString LocalizedDataItem::fullTextContent() const
{
    return QString();
}
