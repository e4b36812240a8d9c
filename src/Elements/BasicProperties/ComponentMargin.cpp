/*
 * Gives the four vector entries the meaning of box sides: declarations come out as shorthands
 * rather than as entry 0 alone, and all sides of a screen are read or written together.
 */
#include "ComponentMargin.h"

ComponentMargin::ComponentMargin(QObject *parent)
    : IntPropertyAccordingScreen(parent)
{
}

QStringList ComponentMargin::cssDeclarations(const QString &name) const
{
    return shorthandDeclarations(name);
}

QVector<int> ComponentMargin::values(int screen) const
{
    QVector<int> result;
    for (int index = 0; index < 4; ++index)
        result << value(screen, index);
    return result;
}

void ComponentMargin::setValues(int screen, const QVector<int> &values)
{
    // Sides missing from a shorter vector become 0.
    for (int index = 0; index < 4; ++index)
        value(screen, index) = values.value(index);
}

bool ComponentMargin::isNullOnScreen(int screen) const
{
    const QVector<int> four = values(screen);
    return four.count(0) == four.size();
}

void ComponentMargin::resetGlobal(int value)
{
    reset(value, true);
}
