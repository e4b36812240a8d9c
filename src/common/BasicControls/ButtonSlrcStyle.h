#pragma once

#include "src/sitelune_global.h"

#include "ButtonSlrcStateStyle.h"

#include <QColor>
#include <QSize>
#include <QString>

// The whole look of a ButtonSlrc: shape, font, sizes and one ButtonSlrcStateStyle per state.
// A plain value: a button owns its copy.
class SITELUNE_EXPORT ButtonSlrcStyle
{
public:
    enum State {
        Normal = 0,
        Hover = 1,
        Checked = 2, // pressed or checked
        Disabled = 3,
        CheckedHover = 4,
        StateCount = 5
    };

    // Shape of the painted background; 0 leaves the painting and sizing to QToolButton.
    enum DisplayMode {
        ModeToolButton = 0,
        ModeRectangle = 1,
        ModePill = 2,
        ModeRoundedRight = 3,
        ModeCapsule = 4,
        ModeTag = 5
    };

    ButtonSlrcStyle();

    bool colorizeIcons = false;
    int displayMode = ModeToolButton;
    QString fontFamily;
    int fontPixelSize = -1;
    bool deriveDarker = true;
    // A side of 0 or less is not fixed.
    QSize fixedSize;
    QSize iconSize;
    ButtonSlrcStateStyle states[StateCount];
    ButtonSlrcStateStyle fallback;
    int stateCount = StateCount;

    // Entry i, or the fallback entry for an index outside the states.
    ButtonSlrcStateStyle &state(int i);
    const ButtonSlrcStateStyle &state(int i) const;

    void setBackgroundColor(int i, const QColor &color) { state(i).background = color; }
    void setTextColor(int i, const QColor &color) { state(i).textColor = color; }
    void setIconPath(int i, const QString &path) { state(i).iconPath = path; }
    // Every state (at least the first) gets the icon.
    void setIconPath(const QString &path);
    QColor backgroundColor(int i) const { return state(i).background; }
    QColor textColor(int i) const { return state(i).textColor; }
    QString iconPath(int i) const { return state(i).iconPath; }

    // Fills the unset entries of the other states from the normal one, as a button does when
    // it is given the style; then the darker derivation when deriveDarker is set.
    void completeStates();
    // Pointer over = normal darker by 120, pressed = normal darker by 140, checked under the
    // pointer = pressed darker by 120; each only where unset or equal to the normal background.
    void deriveDarkerBackgrounds();
};
