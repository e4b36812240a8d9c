#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QPixmap>
#include <QString>

// Look of a Button, turned into a style sheet and tinted icons by Button::applyStyle.
// Colours start invalid; an invalid colour leaves its rule out (see applyStyle).
class WIDGETRY_EXPORT ButtonStyle
{
public:
    ButtonStyle() = default;

    QString image() const { return mImage; }
    QPixmap imagePix() const { return mImagePix; }
    QColor colorText() const { return mColorText; }
    void setPadding(int padding);

    // Used when the image path is empty.
    QPixmap mImagePix;
    // File or resource path of the icon.
    QString mImage;
    // Empty: no font-family rule.
    QString mFontFamily;
    QColor mColorText;
    // Text while hovered; also tints the hovered icon.
    QColor mColorTextHover;
    QColor mColorBg;
    // Background while hovered and while the button's checked property is true.
    QColor mColorBgHover;
    // Background of the :checked state, only when valid.
    QColor mColorBgChecked;
    // Pixels.
    int mFontSize = 13;
    // Unset: the background colour.
    QColor mColorBgDisabled;
    // Unset: the text colour at 60 % opacity. When set it also tints the disabled icon.
    QColor mColorTextDisabled;
    // Icon untinted, except for its disabled image.
    bool mKeepIconColors = false;
    // Declarations appended inside the main rule.
    QString mExtraCss;
    int mPaddingHorizontal = 6;
    int mPaddingVertical = 6;
    int mBorderRadius = 0;
    // Appended after every generated rule.
    QString mExtraStyleSheet;
};
