#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QSize>
#include <QString>

// The whole look of a ButtonSlrc: its size, font and, per state, background, text colour and
// icon. A state without its own colour or icon is painted with the normal state's.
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

    // Invalid: the button keeps its own size.
    QSize fixedSize;
    QSize iconSize = QSize(16, 16);
    int fontPixelSize = 12;

    void setBackgroundColor(int state, const QColor &color);
    void setTextColor(int state, const QColor &color);
    void setIconPath(int state, const QString &path);
    // Sets the icon of every state.
    void setIconPath(const QString &path);

    // With the normal state's value for a state left unset.
    QColor backgroundColor(int state) const;
    QColor textColor(int state) const;
    QString iconPath(int state) const;

    // Fills the colours of the states left unset from the normal state: pointer over and
    // checked a step darker, checked under the pointer darker still, disabled greyed.
    void deriveDarkerStateColors();

private:
    static bool isState(int state) { return state >= 0 && state < StateCount; }

    QColor mBackground[StateCount];
    QColor mText[StateCount];
    QString mIcon[StateCount];
};
