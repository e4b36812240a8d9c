/*
 * Steps through the four Bootstrap screen codes and maps a code to its name, icon path, editor
 * widths and CSS widths. The value is one code; stepping changes it and the name and icon lookups
 * read it, while the width functions are static and take a code of their own. editorWidth measures
 * the desktop and passes that width to editorWidthForDesktop, which does the choosing.
 */
#include "BScreenDefinition.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

const int NarrowDesktopWidth = 1000;

int desktopWidth(QApplication *application)
{
    // Falls back to the narrow width without an application, window or screen, and never returns
    // less than 1000.
    if (!application)
        return NarrowDesktopWidth;
    const QWidgetList topLevel = application->topLevelWidgets();
    if (topLevel.isEmpty())
        return NarrowDesktopWidth;
    const QScreen *screen = topLevel.first()->screen();
    const int width = screen ? screen->geometry().width() : 0;
    return qMax(width, NarrowDesktopWidth);
}

} // namespace

BScreenDefinition::BScreenDefinition(int code)
    : codeScreen(static_cast<CodeBScreen>(code))
{
}

BScreenDefinition BScreenDefinition::next()
{
    // From Md (2) this gives Lg (3); from Lg or a stored 7 it gives 4, so repeated steps stay at
    // 4.
    codeScreen = codeScreen >= Lg ? AboveLg : static_cast<CodeBScreen>(codeScreen + 1);
    return *this;
}

BScreenDefinition BScreenDefinition::previous()
{
    codeScreen = codeScreen <= Xs ? BelowXs : static_cast<CodeBScreen>(codeScreen - 1);
    return *this;
}

BScreenDefinition &BScreenDefinition::operator--()
{
    previous();
    return *this;
}

QString BScreenDefinition::name(bool undefined) const
{
    return bootstrapScreenName(codeScreen, undefined);
}

QString BScreenDefinition::iconPath(int size) const
{
    // Code 1 with size 0 gives :/bootstrap/screen/big/sm.png.
    const QString fileName = name().toLower() + QStringLiteral(".png");
    switch (size) {
    case 0:
        return QStringLiteral(":/bootstrap/screen/big/") + fileName;
    case 1:
        return QStringLiteral(":/bootstrap/screen/small/") + fileName;
    default:
        return QString();
    }
}

void BScreenDefinition::editorWidth(QApplication *application, int code, int *width, int *maxWidth)
{
    editorWidthForDesktop(desktopWidth(application), code, width, maxWidth);
}

void BScreenDefinition::editorWidthForDesktop(int desktopWidth, int code, int *width, int *maxWidth)
{
    // A desktop of exactly 1000 still counts as narrow: Md is then 900 with a maximum of 1080,
    // against 970 and 1164 on a wide one.
    const bool wide = desktopWidth > NarrowDesktopWidth;
    int w = -1;
    int max = -1;
    switch (code) {
    case Xs:
        w = 550;
        max = 660;
        break;
    case Sm:
        w = 750;
        max = 900;
        break;
    case Md:
        w = wide ? 970 : 900;
        max = static_cast<int>(w * 1.2);
        break;
    case Lg:
        w = wide ? 1170 : 1000;
        max = static_cast<int>(w * 1.2);
        break;
    default:
        break;
    }
    if (width)
        *width = w;
    if (maxWidth)
        *maxWidth = max;
}

int BScreenDefinition::maxWidth(int screen)
{
    switch (screen) {
    case Xs:
        return 767;
    case Sm:
        return 991;
    case Md:
        return 1199;
    default:
        return 1200;
    }
}

int BScreenDefinition::minWidth(int screen)
{
    switch (screen) {
    case Xs:
        return 320;
    case Sm:
        return 768;
    case Md:
        return 992;
    default:
        return 1200;
    }
}

QString bootstrapScreenName(int code, bool undefined)
{
    static const char *const names[] = {"Xs", "Sm", "Md", "Lg"};
    // The range test also keeps code a valid index into names.
    if (undefined || code < BScreenDefinition::Xs || code > BScreenDefinition::Lg)
        return QStringLiteral("?Undef?");
    return QString::fromLatin1(names[code]);
}
