/*
 * Looks up the state entries of a button's style and fills those the caller left unset.
 * completeStates() copies from normal to hover to checked to checked-hover, and from normal to
 * disabled, then lets deriveDarkerBackgrounds() replace the backgrounds still equal to the normal
 * one. Each copy reads an entry that may have been filled just before, so the order of the lines
 * matters.
 */
#include "ButtonSlrcStyle.h"

#include "src/common/Theme/GuiTheme.h"

namespace {

template<typename T, typename Unset>
void takeIfUnset(T &value, const T &from, Unset isUnset)
{
    if (isUnset(value))
        value = from;
}

// Underline and bold follow one rule: the chain starts only from a set normal entry, and the
// checked-under-the-pointer entry only from a set pressed entry.
void completeFlag(int ButtonSlrcStateStyle::*flag, ButtonSlrcStateStyle *s)
{
    auto unset = [](int v) { return v == -1; };
    using S = ButtonSlrcStyle;
    // Normal 1 and hover 0, with the rest unset, give checked 0, checked-hover 0 and disabled 1.
    if (s[S::Normal].*flag != -1) {
        takeIfUnset(s[S::Hover].*flag, s[S::Normal].*flag, unset);
        takeIfUnset(s[S::Checked].*flag, s[S::Hover].*flag, unset);
        takeIfUnset(s[S::Disabled].*flag, s[S::Normal].*flag, unset);
    }
    if (s[S::Checked].*flag != -1)
        takeIfUnset(s[S::CheckedHover].*flag, s[S::Checked].*flag, unset);
}

} // namespace

ButtonSlrcStyle::ButtonSlrcStyle()
    : fontFamily(GuiTheme::defaultFont().family())
{
}

// A write through an index outside the states lands in the one fallback entry, which later reads
// of such an index return. With stateCount 3, index 3 is already outside.
ButtonSlrcStateStyle &ButtonSlrcStyle::state(int i)
{
    if (i >= 0 && i < stateCount && i < StateCount)
        return states[i];
    return fallback;
}

const ButtonSlrcStateStyle &ButtonSlrcStyle::state(int i) const
{
    if (i >= 0 && i < stateCount && i < StateCount)
        return states[i];
    return fallback;
}

void ButtonSlrcStyle::setIconPath(const QString &path)
{
    // A stateCount of 0 still sets the first entry, and 9 is cut to the 5 the array holds.
    const int count = qBound(1, stateCount, int(StateCount));
    for (int i = 0; i < count; ++i)
        states[i].iconPath = path;
}

void ButtonSlrcStyle::completeStates()
{
    ButtonSlrcStateStyle *s = states;
    const auto invalid = [](const QColor &c) { return !c.isValid(); };

    if (!s[Normal].background.isValid())
        s[Normal].background = QColor(Qt::transparent);
    takeIfUnset(s[Hover].background, s[Normal].background, invalid);
    takeIfUnset(s[Checked].background, s[Hover].background, invalid);
    takeIfUnset(s[Disabled].background, s[Normal].background, invalid);
    takeIfUnset(s[CheckedHover].background, s[Checked].background, invalid);

    if (!s[Normal].textColor.isValid())
        s[Normal].textColor = QColor(Qt::black);
    takeIfUnset(s[Hover].textColor, s[Normal].textColor, invalid);
    takeIfUnset(s[Checked].textColor, s[Hover].textColor, invalid);
    // Replaced even when the caller set it. The alpha is assigned, not scaled, so a second call
    // gives the same colour.
    s[Disabled].textColor = s[Normal].textColor;
    s[Disabled].textColor.setAlphaF(0.5);
    takeIfUnset(s[CheckedHover].textColor, s[Checked].textColor, invalid);

    // Without a normal icon nothing is copied, so a hover icon alone does not reach checked.
    if (!s[Normal].iconPath.isEmpty()) {
        const auto empty = [](const QString &p) { return p.isEmpty(); };
        takeIfUnset(s[Hover].iconPath, s[Normal].iconPath, empty);
        takeIfUnset(s[Checked].iconPath, s[Hover].iconPath, empty);
        takeIfUnset(s[Disabled].iconPath, s[Normal].iconPath, empty);
        takeIfUnset(s[CheckedHover].iconPath, s[Checked].iconPath, empty);
    }

    completeFlag(&ButtonSlrcStateStyle::underline, s);
    completeFlag(&ButtonSlrcStateStyle::bold, s);

    if (deriveDarker)
        deriveDarkerBackgrounds();
}

void ButtonSlrcStyle::deriveDarkerBackgrounds()
{
    const QColor normal = states[Normal].background;
    const auto needsDerivation = [&normal](const QColor &c) { return !c.isValid() || c == normal; };
    // With only a normal grey of value 168 set, hover becomes 140, checked 120 and checked-hover
    // 100. A hover colour set alone has already been copied to checked and checked-hover, so these
    // differ from normal and are not darkened.
    if (needsDerivation(states[Hover].background))
        states[Hover].background = normal.darker(120);
    if (needsDerivation(states[Checked].background))
        states[Checked].background = normal.darker(140);
    if (needsDerivation(states[CheckedHover].background))
        states[CheckedHover].background = states[Checked].background.darker(120);
}
