/*
 * Holds integers for four screens plus a global set and produces CSS from them. Most of the work
 * is delegated to mValues, while the inherited mIsGlobal decides which vector a call reaches: as
 * long as it is set, every screen number leads to the global vector. The flag therefore has to be
 * settled before single screens are written.
 */
#include "IntPropertyAccordingScreen.h"

#include "PropertyAccordingScreen_p.h"
#include "ScreenProperties.h"
#include "src/ComponentHtmlGeneration/CssText.h"

MOBJECT_REGISTER(IntPropertyAccordingScreen)

IntPropertyAccordingScreen::IntPropertyAccordingScreen(QObject *parent)
    : CommonPropertyAccordingToScreen(parent)
{
    reset(0, true);
}

void IntPropertyAccordingScreen::sync(MObjectContext *context)
{
    CommonPropertyAccordingToScreen::sync(context);
    PerScreenText::syncValues(context, mValues);
}

bool IntPropertyAccordingScreen::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const IntPropertyAccordingScreen *>(other);
    // Another type is refused and nothing changes.
    if (!source)
        return false;
    mIsGlobal = source->mIsGlobal;
    mValues = source->mValues;
    return true;
}

void IntPropertyAccordingScreen::useScreenAsGlobal(int screen)
{
    mValues.useScreenAsGlobal(screen);
}

void IntPropertyAccordingScreen::spreadGlobal()
{
    mValues.spreadGlobal();
}

QStringList IntPropertyAccordingScreen::cssDeclarations(const QString &name) const
{
    return mValues.cssDeclarations(mIsGlobal, name);
}

QString IntPropertyAccordingScreen::cssShorthand(int screen, const QString &name) const
{
    // A screen outside 0 to 3, such as -1, selects the global vector.
    const QVector<int> &values = mValues.vectorOf(mIsGlobal, screen);
    QString css;
    css.reserve(name.size() + 56);
    css += name;
    css += QLatin1Char(':');
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            css += QLatin1Char(' ');
        // QVector::value() gives 0 for a missing entry, so a short vector still yields four
        // lengths.
        CssText::appendPx(&css, values.value(index));
    }
    css += QLatin1Char(';');
    return css;
}

QStringList IntPropertyAccordingScreen::shorthandDeclarations(const QString &name) const
{
    if (isGlobal())
        return {cssShorthand(-1, name)};
    QStringList declarations;
    for (int screen = 0; screen < 4; ++screen)
        declarations << cssShorthand(screen, name);
    return declarations;
}

void IntPropertyAccordingScreen::reset(int value, bool global)
{
    setAll(QVector<int>(4, value), global);
}

void IntPropertyAccordingScreen::setAll(const QVector<int> &values, bool global)
{
    mValues.setAll(values);
    mIsGlobal = global;
}

int &IntPropertyAccordingScreen::value(int screen, int index)
{
    return mValues.value(mIsGlobal, screen, index);
}

int IntPropertyAccordingScreen::value(int screen, int index) const
{
    return mValues.value(mIsGlobal, screen, index);
}

bool IntPropertyAccordingScreen::isNullOnPublishedScreens(Project *project) const
{
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
    // Without a project a default ScreenProperties is used; it links no screens and so publishes
    // all four.
    const QList<int> published = screens ? screens->publishedScreens() : ScreenProperties().publishedScreens();
    for (int screen : published) {
        for (int index = 0; index < 4; ++index) {
            if (value(screen, index) != 0)
                return false;
        }
    }
    return true;
}

void IntPropertyAccordingScreen::addTopAndBottom(const IntPropertyAccordingScreen *other)
{
    if (!other)
        return;
    // When both are global the sum stays global: a top of 20 plus the other's 10 and 5 gives 35.
    if (mIsGlobal && other->mIsGlobal) {
        value(-1, 0) += other->value(-1, 0) + other->value(-1, 2);
        return;
    }
    // The screens may differ from here on, so the flag must be cleared first; otherwise the loop
    // would add four times to the global entry. Every entry of every vector starts from the global
    // entry 0.
    if (mIsGlobal)
        reset(value(-1, 0), false);
    // A global other answers with its global entries for each screen, so it needs no conversion.
    for (int screen = 0; screen < 4; ++screen)
        value(screen, 0) += other->value(screen, 0) + other->value(screen, 2);
}

