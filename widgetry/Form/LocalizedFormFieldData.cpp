/*
 * Keeps the values in a map; storing again for a language replaces its value, and reading adds no
 * entry.
 */
#include "LocalizedFormFieldData.h"

LocalizedFormFieldData::LocalizedFormFieldData(QObject *parent)
    : QObject(parent)
{
}

QVariant LocalizedFormFieldData::localisation(qint64 language) const
{
    return mValues.value(language);
}

void LocalizedFormFieldData::setLocalisation(qint64 language, const QVariant &value)
{
    mValues.insert(language, value);
}
