#include "StringPropertyAccordingScreen.h"

#include "PropertyAccordingScreen_p.h"

MOBJECT_REGISTER(StringPropertyAccordingScreen)

namespace {

const char *const ScreenKeys[] = {"xs", "sm", "md", "lg"};

int boundedIndex(int index)
{
    return index >= 0 && index <= 3 ? index : 0;
}

} // namespace

StringPropertyAccordingScreen::StringPropertyAccordingScreen(QObject *parent)
    : CommonPropertyAccordingToScreen(parent)
{
    reset(QString(), true);
}

void StringPropertyAccordingScreen::sync(MObjectContext *context)
{
    CommonPropertyAccordingToScreen::sync(context);
    PerScreenText::syncVector(context, QStringLiteral("global_val"), mGlobalValues);
    for (int screen = 0; screen < 4; ++screen)
        PerScreenText::syncVector(context, QLatin1String(ScreenKeys[screen]), mScreenValues[screen]);
}

bool StringPropertyAccordingScreen::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const StringPropertyAccordingScreen *>(other);
    if (!source)
        return false;
    mIsGlobal = source->mIsGlobal;
    mGlobalValues = source->mGlobalValues;
    for (int screen = 0; screen < 4; ++screen)
        mScreenValues[screen] = source->mScreenValues[screen];
    return true;
}

void StringPropertyAccordingScreen::useScreenAsGlobal(int screen)
{
    if (isScreen(screen))
        mGlobalValues = mScreenValues[screen];
}

void StringPropertyAccordingScreen::spreadGlobal()
{
    for (QVector<QString> &values : mScreenValues)
        values = mGlobalValues;
}

QStringList StringPropertyAccordingScreen::cssDeclarations(const QString &name) const
{
    const QString format = name + QStringLiteral(":%1px;");
    if (mIsGlobal)
        return {format.arg(value(-1, 0))};
    QStringList declarations;
    for (int screen = 0; screen < 4; ++screen)
        declarations << format.arg(value(screen, 0));
    return declarations;
}

void StringPropertyAccordingScreen::reset(const QString &text, bool global)
{
    mGlobalValues = QVector<QString>(4, text);
    for (QVector<QString> &values : mScreenValues)
        values = mGlobalValues;
    mIsGlobal = global;
}

QString &StringPropertyAccordingScreen::value(int screen, int index)
{
    QVector<QString> &values = vectorOf(screen);
    const int i = boundedIndex(index);
    if (values.size() <= i)
        values.resize(i + 1);
    return values[i];
}

QString StringPropertyAccordingScreen::value(int screen, int index) const
{
    return vectorOf(screen).value(boundedIndex(index));
}

QVector<QString> &StringPropertyAccordingScreen::vectorOf(int screen)
{
    return !mIsGlobal && isScreen(screen) ? mScreenValues[screen] : mGlobalValues;
}

const QVector<QString> &StringPropertyAccordingScreen::vectorOf(int screen) const
{
    return !mIsGlobal && isScreen(screen) ? mScreenValues[screen] : mGlobalValues;
}
