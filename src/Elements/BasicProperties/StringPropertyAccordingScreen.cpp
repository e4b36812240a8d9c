/*
 * Stores texts per screen by handing each operation to one PerScreenValues member, together with
 * the inherited global flag, which selects between the shared vector and the screens' own.
 */
#include "StringPropertyAccordingScreen.h"

#include "PropertyAccordingScreen_p.h"

MOBJECT_REGISTER(StringPropertyAccordingScreen)

StringPropertyAccordingScreen::StringPropertyAccordingScreen(QObject *parent)
    : CommonPropertyAccordingToScreen(parent)
{
    reset(QString(), true);
}

void StringPropertyAccordingScreen::sync(MObjectContext *context)
{
    CommonPropertyAccordingToScreen::sync(context);
    PerScreenText::syncValues(context, mValues);
}

// A null source or one of another type returns false before anything is written, so this object
// keeps its flag and values.
bool StringPropertyAccordingScreen::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const StringPropertyAccordingScreen *>(other);
    if (!source)
        return false;
    mIsGlobal = source->mIsGlobal;
    mValues = source->mValues;
    return true;
}

void StringPropertyAccordingScreen::useScreenAsGlobal(int screen)
{
    mValues.useScreenAsGlobal(screen);
}

void StringPropertyAccordingScreen::spreadGlobal()
{
    mValues.spreadGlobal();
}

QStringList StringPropertyAccordingScreen::cssDeclarations(const QString &name) const
{
    return mValues.cssDeclarations(mIsGlobal, name);
}

void StringPropertyAccordingScreen::reset(const QString &text, bool global)
{
    mValues.setAll(QVector<QString>(4, text));
    mIsGlobal = global;
}

// The reference points into the stored vectors, so while the property is global a write through it
// changes the entry shared by the screens.
QString &StringPropertyAccordingScreen::value(int screen, int index)
{
    return mValues.value(mIsGlobal, screen, index);
}

QString StringPropertyAccordingScreen::value(int screen, int index) const
{
    return mValues.value(mIsGlobal, screen, index);
}

