/*
 * Stores the integer before it emits anything, so slots reading value() see the new number;
 * setting an equal value still notifies.
 */
#include "IntValueFormBinder.h"

IntValueFormBinder::IntValueFormBinder(QObject *parent)
    : QObject(parent)
{
}

int IntValueFormBinder::value() const
{
    return mValue;
}

void IntValueFormBinder::setValue(int value, bool notify)
{
    mValue = value;
    if (!notify)
        return;
    emit valueChanged(value);
    emit modified();
}

void IntValueFormBinder::setValue(int value)
{
    setValue(value, true);
}
