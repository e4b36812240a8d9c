#include "ButtonSlrcStyle.h"

void ButtonSlrcStyle::setBackgroundColor(int state, const QColor &color)
{
    if (isState(state))
        mBackground[state] = color;
}

void ButtonSlrcStyle::setTextColor(int state, const QColor &color)
{
    if (isState(state))
        mText[state] = color;
}

void ButtonSlrcStyle::setIconPath(int state, const QString &path)
{
    if (isState(state))
        mIcon[state] = path;
}

void ButtonSlrcStyle::setIconPath(const QString &path)
{
    for (QString &icon : mIcon)
        icon = path;
}

QColor ButtonSlrcStyle::backgroundColor(int state) const
{
    if (isState(state) && mBackground[state].isValid())
        return mBackground[state];
    return mBackground[Normal];
}

QColor ButtonSlrcStyle::textColor(int state) const
{
    if (isState(state) && mText[state].isValid())
        return mText[state];
    return mText[Normal];
}

QString ButtonSlrcStyle::iconPath(int state) const
{
    if (isState(state) && !mIcon[state].isEmpty())
        return mIcon[state];
    return mIcon[Normal];
}

void ButtonSlrcStyle::deriveDarkerStateColors()
{
    const QColor background = mBackground[Normal];
    if (background.isValid()) {
        const int darker[StateCount] = {100, 115, 130, 100, 145};
        for (int state = Hover; state < StateCount; ++state) {
            if (mBackground[state].isValid())
                continue;
            QColor color = background.darker(darker[state]);
            if (state == Disabled)
                color.setAlpha(background.alpha() / 2);
            mBackground[state] = color;
        }
    }
    const QColor text = mText[Normal];
    if (!text.isValid())
        return;
    for (int state = Hover; state < StateCount; ++state) {
        if (mText[state].isValid())
            continue;
        mText[state] = state == Disabled ? QColor(Qt::gray) : text;
    }
}
