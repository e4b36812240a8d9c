/*
 * A push button whose look comes from a ButtonStyle. Applying a style turns its colors and sizes
 * into a style sheet and prepares two icons, one for rest and one for the mouse over the button.
 * The sheet covers colors in the hover, pressed, checked and disabled states, but the icon is
 * swapped by the enter and leave events. A toggle makes Qt evaluate the sheet again.
 */
#include "Button.h"

#include "ButtonStyle.h"
#include "platform/log/Log.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QStyle>

namespace {

QString css(const QColor &color)
{
    return ColorUtils::colorToCss(color);
}

// The semicolon is included, so the result closes a declaration and nothing may follow it within
// the same value.
QString px(int value)
{
    return QString::number(value) + QLatin1String("px;");
}

QString mainRule(const ButtonStyle &style)
{
    QString rule = QLatin1String("QAbstractButton{background-color:") + css(style.mColorBg)
            + QLatin1String(";color:") + css(style.mColorText) + QLatin1Char(';');
    if (!style.mFontFamily.isEmpty())
        rule += QLatin1String("font-family:") + style.mFontFamily + QLatin1Char(';');
    rule += QLatin1String("border-style: outset;");
    rule += QLatin1String("padding-left:") + px(style.mPaddingHorizontal);
    rule += QLatin1String("padding-right:") + px(style.mPaddingHorizontal);
    rule += QLatin1String("padding-top:") + px(style.mPaddingVertical);
    rule += QLatin1String("padding-bottom:") + px(style.mPaddingVertical);
    rule += QLatin1String("border-radius:") + px(style.mBorderRadius);
    rule += QLatin1String("font-size: ") + px(style.mFontSize);
    // The extra CSS lands inside the braces, so it must consist of declarations, not whole rules.
    // Coming last, it overrides the same properties set above.
    rule += style.mExtraCss + QLatin1String("}\n");
    return rule;
}

// Falls back on the normal colors where the style has no disabled ones: the background is reused
// as it is, and the text color is drawn at 60 percent opacity. When neither color is valid, the
// declaration is left out.
QString disabledRule(const ButtonStyle &style)
{
    const QColor background = style.mColorBgDisabled.isValid() ? style.mColorBgDisabled
                                                                : style.mColorBg;
    QColor text = style.mColorTextDisabled;
    if (!text.isValid() && style.mColorText.isValid()) {
        text = style.mColorText;
        text.setAlphaF(0.6);
    }

    QString rule = QLatin1String("QAbstractButton:disabled{");
    if (background.isValid())
        rule += QLatin1String("background-color:") + css(background) + QLatin1Char(';');
    if (text.isValid())
        rule += QLatin1String("color:") + css(text) + QLatin1Char(';');
    return rule + QLatin1String("}\n");
}

// The order of the rules matters: these state selectors are equally specific, so the later one
// wins where two apply. A pressed button under the mouse takes the pressed background, a checked
// one the checked color even while pressed, and the disabled rule comes last to override them.
QString styleSheetOf(const ButtonStyle &style, bool rightToLeft)
{
    QString sheet = mainRule(style);
    if (rightToLeft)
        sheet += QLatin1String("QPushButton {text-align:left;}QToolButton {text-align:left;}");

    sheet += QLatin1String("QAbstractButton[checked=\"true\"] {");
    if (style.mColorBgHover.isValid())
        sheet += QLatin1String("background-color:") + css(style.mColorBgHover) + QLatin1Char(';');
    sheet += QLatin1String("}\n");

    sheet += QLatin1String("QAbstractButton:hover{");
    if (style.mColorBgHover.isValid())
        sheet += QLatin1String("background-color:") + css(style.mColorBgHover) + QLatin1Char(';');
    if (style.mColorTextHover.isValid())
        sheet += QLatin1String("color:") + css(style.mColorTextHover) + QLatin1Char(';');
    sheet += QLatin1String("}\n");

    // Pressing returns to the normal background, which sets it apart from the hover color the
    // button has under the mouse.
    sheet += QLatin1String("QAbstractButton:pressed{background-color:") + css(style.mColorBg)
            + QLatin1String(";}\n");

    if (style.mColorBgChecked.isValid()) {
        sheet += QLatin1String("QAbstractButton:checked{background-color:")
                + css(style.mColorBgChecked) + QLatin1String(";}\n");
    }
    sheet += disabledRule(style);
    return sheet;
}

} // namespace

Button::Button(QWidget *parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::toggled, this, &Button::onToggle);
}

Button::Button(const QString &text, QWidget *parent)
    : QPushButton(parent)
{
    setText(text);
    connect(this, &QAbstractButton::toggled, this, &Button::onToggle);
}

void Button::setText(const QString &text)
{
    // Windows 10 alone wants one space around the text; other systems take it as given.
    QPushButton::setText(text);
}

// The layout direction is read once here, so a later change of direction needs the style applied
// again. The extra style sheet is added after the generated rules and can override them; unlike
// the extra CSS it holds complete rules.
void Button::applyStyle(const ButtonStyle &style)
{
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QString sheet = styleSheetOf(style, rightToLeft);
    applyIcons(style);
    sheet += QLatin1Char('\n') + style.mExtraStyleSheet;
    setStyleSheet(sheet);
}

void Button::applyIcons(const ButtonStyle &style)
{
    // Both are cleared before the image is loaded, so that after an early return the mouse events
    // do not bring back icons of the former style.
    mIconNormal = QIcon();
    mIconHover = QIcon();

    QPixmap image;
    // A path takes precedence over the pixmap, which is not tried when the file fails to load.
    if (!style.image().isEmpty()) {
        if (!image.load(style.image())) {
            SLLOG(LogProgrammingError) << style.image() << "does not exist";
            return;
        }
    } else {
        image = style.imagePix();
    }
    if (image.isNull())
        return;

    const bool keep = style.mKeepIconColors;
    auto tinted = [&](const QColor &color) {
        return keep ? image : ImageUtils::colorized(image, color);
    };

    QIcon icon;
    if (style.mColorText.isValid())
        icon.addPixmap(tinted(style.mColorText), QIcon::Normal, QIcon::Off);
    // The disabled picture is tinted even when the style keeps the icon's own colors, so that the
    // disabled state remains visible.
    if (style.mColorTextDisabled.isValid()) {
        icon.addPixmap(ImageUtils::colorized(image, style.mColorTextDisabled), QIcon::Disabled,
                       QIcon::Off);
    }
    if (style.mColorTextHover.isValid()) {
        icon.addPixmap(tinted(style.mColorTextHover), QIcon::Selected, QIcon::On);
        icon.addPixmap(tinted(style.mColorTextHover), QIcon::Active, QIcon::On);
    }
    setIcon(icon);
    mIconNormal = icon;

    if (style.mColorTextHover.isValid()) {
        // Starts as a copy of the resting icon and replaces its Normal picture for both On and
        // Off, so the hover color shows whether or not the button is checked. QIcon detaches on
        // change, so mIconNormal keeps its own picture.
        mIconHover = icon;
        const QPixmap hover = tinted(style.mColorTextHover);
        mIconHover.addPixmap(hover, QIcon::Normal, QIcon::On);
        mIconHover.addPixmap(hover, QIcon::Normal, QIcon::Off);
    }
}

void Button::onToggle(bool checked)
{
    setProperty("checked", checked);
    // Qt does not evaluate property selectors such as [checked="true"] again by itself when the
    // value changes. Unpolishing and polishing makes it match the rules anew.
    style()->unpolish(this);
    style()->polish(this);
}

void Button::enterEvent(QEvent *event)
{
    // The flag limits the swap to once per entry. Without a valid hover text color there is no
    // hover icon, and the current one stays.
    if (isEnabled() && !mHovered) {
        mHovered = true;
        if (!mIconHover.isNull())
            setIcon(mIconHover);
    }
    QPushButton::enterEvent(event);
}

void Button::leaveEvent(QEvent *event)
{
    if (isEnabled() && mHovered) {
        mHovered = false;
        if (!mIconNormal.isNull())
            setIcon(mIconNormal);
    }
    QPushButton::leaveEvent(event);
}
