/*
 * Syncs the language code after the base class's members and gives subclasses their defaults:
 * never empty, and no text to index, until they override them.
 */
#include "LocalizedData.h"

#include "MObject/MObjectContext.h"

LocalizedData::LocalizedData(QObject *parent)
    : MObject(parent)
{
}

void LocalizedData::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("i2n_code"), mLangCode);
}

bool LocalizedData::isEmpty() const
{
    return false;
}

QString LocalizedData::fullTextContent() const
{
    return QString();
}

bool LocalizedData::isLang(const QString &code) const
{
    if (mLangCode.isEmpty() && code.isEmpty())
        return true;
    return mLangCode == code;
}
