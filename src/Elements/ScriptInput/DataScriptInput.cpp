/*
 * Keeps named script values as text and converts them when they are read. mIndex maps a name to a
 * position in mValues, whose strings this object owns, so the two are filled and cleared together.
 * sync flattens them into two parallel lists and rebuilds both from those lists on reading.
 */
#include "DataScriptInput.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "zarncommon/Drawing/ColorUtils.h"

#include <QColor>
#include <QStringList>

MOBJECT_REGISTER(DataScriptInput)

DataScriptInput::DataScriptInput(QObject *parent)
    : MObject(parent)
{
}

DataScriptInput::~DataScriptInput()
{
    clear();
}

void DataScriptInput::sync(MObjectContext *context)
{
    MObject::sync(context);
    QStringList names;
    QStringList values;
    if (context->isWritingMode()) {
        for (auto it = mIndex.cbegin(); it != mIndex.cend(); ++it) {
            names << it.key();
            values << *mValues.at(it.value());
        }
    }
    context->sync(QStringLiteral("names"), names);
    context->sync(QStringLiteral("values"), values);
    if (!context->isReadingMode())
        return;

    clear();
    // More values than names leaves the object empty. Missing values, in contrast, become empty
    // strings below.
    if (names.size() < values.size())
        return;
    for (int i = 0; i < names.size(); ++i) {
        mValues << new QString(values.value(i));
        // With a repeated name the last position wins; the earlier string stays in mValues until
        // clear.
        mIndex.insert(names.at(i), i);
    }
}

void DataScriptInput::clear()
{
    qDeleteAll(mValues);
    mValues.clear();
    mIndex.clear();
}

QString DataScriptInput::value(const QString &name) const
{
    const int position = mIndex.value(name, -1);
    if (position < 0 || position >= mValues.size())
        return QString();
    return *mValues.at(position);
}

// A missing name is logged and leaves the target unchanged, as in the other read methods. Text
// that is not a decimal number gives 0.
void DataScriptInput::readInt(const QString &name, int *target) const
{
    if (!contains(name)) {
        fireError(name);
        return;
    }
    *target = value(name).toInt(nullptr, 10);
}

void DataScriptInput::readString(const QString &name, QString *target) const
{
    if (!contains(name)) {
        fireError(name);
        return;
    }
    *target = value(name);
}

void DataScriptInput::readColor(const QString &name, QColor *target) const
{
    if (!contains(name)) {
        fireError(name);
        return;
    }
    *target = ColorUtils::colorFromCss(value(name));
}

void DataScriptInput::fireError(const QString &name)
{
    SLLOG(LogProgrammingError) << QStringLiteral("Compatibility issues DataCompMenu : ") + name;
}
