#pragma once

#include "src/sitelune_global.h"

#include <QString>

class QApplication;

// One screen size of the Bootstrap-style grid, by code. The four defined screens are 0 to 3;
// -1 and 4 are what the stepping operations give when they run off either end. Any integer
// can be stored: every operation treats a code outside 0..3 as undefined.
class SITELUNE_EXPORT BScreenDefinition
{
public:
    enum CodeBScreen : qint32 {
        BelowXs = -1,
        Xs = 0,
        Sm = 1,
        Md = 2,
        Lg = 3,
        AboveLg = 4
    };

    explicit BScreenDefinition(int code);

    int code() const { return codeScreen; }

    bool operator==(int code) const { return codeScreen == code; }
    bool operator<(int code) const { return codeScreen < code; }
    bool operator<=(int code) const { return codeScreen <= code; }
    bool operator>(int code) const { return codeScreen > code; }
    bool operator>=(int code) const { return codeScreen >= code; }

    // One step larger (3 and above become 4) or smaller (0 and below become -1); both change
    // this value and return it.
    BScreenDefinition next();
    BScreenDefinition previous();
    BScreenDefinition &operator--();

    QString name(bool undefined = false) const;
    // Size 0: the big icon, 1: the small one; empty for any other size.
    QString iconPath(int size) const;

    // The page width the layout designer draws for a screen, and the largest width of a
    // full-width container; either pointer may be null.
    static void editorWidth(QApplication *application, int code, int *width, int *maxWidth);
    // The same for a desktop of the given width.
    static void editorWidthForDesktop(int desktopWidth, int code, int *width, int *maxWidth);
    // Minimum viewport width of a screen in the generated CSS.
    static int minWidth(int screen);
    // Reference width of a container on the screen: one less than the next screen's minimum;
    // the largest screen, and any code outside 0..3, gives its minimum.
    static int maxWidth(int screen);

private:
    CodeBScreen codeScreen;
};

// "Xs", "Sm", "Md", "Lg" for 0..3; "?Undef?" for any other code or when undefined is set.
SITELUNE_EXPORT QString bootstrapScreenName(int code, bool undefined);
