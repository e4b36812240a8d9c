#include "IntPropertyAccordingScreen.h"

#include "PropertyAccordingScreen_p.h"
#include "ScreenProperties.h"

MOBJECT_REGISTER(IntPropertyAccordingScreen)

namespace {

const char *const ScreenKeys[] = {"xs", "sm", "md", "lg"};

int boundedIndex(int index)
{
    return index >= 0 && index <= 3 ? index : 0;
}

} // namespace

IntPropertyAccordingScreen::IntPropertyAccordingScreen(QObject *parent)
    : CommonPropertyAccordingToScreen(parent)
{
    reset(0, true);
}

void IntPropertyAccordingScreen::sync(MObjectContext *context)
{
    CommonPropertyAccordingToScreen::sync(context);
    PerScreenText::syncVector(context, QStringLiteral("global_val"), mGlobalValues);
    for (int screen = 0; screen < 4; ++screen)
        PerScreenText::syncVector(context, QLatin1String(ScreenKeys[screen]), mScreenValues[screen]);
}

bool IntPropertyAccordingScreen::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const IntPropertyAccordingScreen *>(other);
    if (!source)
        return false;
    mIsGlobal = source->mIsGlobal;
    mGlobalValues = source->mGlobalValues;
    for (int screen = 0; screen < 4; ++screen)
        mScreenValues[screen] = source->mScreenValues[screen];
    return true;
}

void IntPropertyAccordingScreen::useScreenAsGlobal(int screen)
{
    if (isScreen(screen))
        mGlobalValues = mScreenValues[screen];
}

void IntPropertyAccordingScreen::spreadGlobal()
{
    for (QVector<int> &values : mScreenValues)
        values = mGlobalValues;
}

QStringList IntPropertyAccordingScreen::cssDeclarations(const QString &name) const
{
    const QString format = name + QStringLiteral(":%1px;");
    if (mIsGlobal)
        return {format.arg(value(-1, 0))};
    QStringList declarations;
    for (int screen = 0; screen < 4; ++screen)
        declarations << format.arg(value(screen, 0));
    return declarations;
}

void IntPropertyAccordingScreen::reset(int value, bool global)
{
    setAll(QVector<int>(4, value), global);
}

void IntPropertyAccordingScreen::setAll(const QVector<int> &values, bool global)
{
    mGlobalValues = values;
    for (QVector<int> &screenValues : mScreenValues)
        screenValues = values;
    mIsGlobal = global;
}

int &IntPropertyAccordingScreen::value(int screen, int index)
{
    QVector<int> &values = vectorOf(screen);
    const int i = boundedIndex(index);
    if (values.size() <= i)
        values.resize(i + 1);
    return values[i];
}

int IntPropertyAccordingScreen::value(int screen, int index) const
{
    return vectorOf(screen).value(boundedIndex(index));
}

bool IntPropertyAccordingScreen::isNullOnPublishedScreens(Project *project) const
{
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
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
    if (mIsGlobal && other->mIsGlobal) {
        value(-1, 0) += other->value(-1, 0) + other->value(-1, 2);
        return;
    }
    if (mIsGlobal)
        reset(value(-1, 0), false);
    for (int screen = 0; screen < 4; ++screen)
        value(screen, 0) += other->value(screen, 0) + other->value(screen, 2);
}

QVector<int> &IntPropertyAccordingScreen::vectorOf(int screen)
{
    return !mIsGlobal && isScreen(screen) ? mScreenValues[screen] : mGlobalValues;
}

const QVector<int> &IntPropertyAccordingScreen::vectorOf(int screen) const
{
    return !mIsGlobal && isScreen(screen) ? mScreenValues[screen] : mGlobalValues;
}
