#include "ComponentMargin.h"

ComponentMargin::ComponentMargin(QObject *parent)
    : IntPropertyAccordingScreen(parent)
{
}

QStringList ComponentMargin::cssDeclarations(const QString &name) const
{
    if (isGlobal())
        return {cssShorthand(-1, name)};
    QStringList declarations;
    for (int screen = 0; screen < 4; ++screen)
        declarations << cssShorthand(screen, name);
    return declarations;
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

QString ComponentMargin::cssShorthand(int screen, const QString &name) const
{
    QString css;
    css.reserve(name.size() + 28);
    css += name;
    css += QLatin1Char(':');
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            css += QLatin1Char(' ');
        css += QString::number(value(screen, index));
        css += QLatin1String("px");
    }
    css += QLatin1Char(';');
    return css;
}
