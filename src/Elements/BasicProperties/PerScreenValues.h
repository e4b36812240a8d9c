#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The five value vectors of a per-screen property (global, xs, sm, md, lg) and what the
// integer and the text variants do alike with them.
template<typename T>
class PerScreenValues
{
public:
    QVector<T> global;
    QVector<T> screens[4];

    void setAll(const QVector<T> &values)
    {
        global = values;
        for (QVector<T> &screenValues : screens)
            screenValues = values;
    }

    void useScreenAsGlobal(int screen)
    {
        if (isScreen(screen))
            global = screens[screen];
    }

    void spreadGlobal()
    {
        for (QVector<T> &values : screens)
            values = global;
    }

    QVector<T> &vectorOf(bool isGlobal, int screen)
    {
        return !isGlobal && isScreen(screen) ? screens[screen] : global;
    }

    const QVector<T> &vectorOf(bool isGlobal, int screen) const
    {
        return !isGlobal && isScreen(screen) ? screens[screen] : global;
    }

    // The entry, extended when the vector is too short; an index outside 0..3 means 0.
    T &value(bool isGlobal, int screen, int index)
    {
        QVector<T> &values = vectorOf(isGlobal, screen);
        const int i = boundedIndex(index);
        if (values.size() <= i)
            values.resize(i + 1);
        return values[i];
    }

    T value(bool isGlobal, int screen, int index) const
    {
        return vectorOf(isGlobal, screen).value(boundedIndex(index));
    }

    // One declaration "name:<entry 0>px;" when global, else one per screen xs, sm, md, lg.
    QStringList cssDeclarations(bool isGlobal, const QString &name) const
    {
        const QString format = name + QStringLiteral(":%1px;");
        if (isGlobal)
            return {format.arg(value(true, -1, 0))};
        QStringList declarations;
        for (int screen = 0; screen < 4; ++screen)
            declarations << format.arg(value(false, screen, 0));
        return declarations;
    }

private:
    static bool isScreen(int screen) { return screen >= 0 && screen <= 3; }
    static int boundedIndex(int index) { return index >= 0 && index <= 3 ? index : 0; }
};
