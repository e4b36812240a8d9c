/*
 * Supplies fixed colour pairs for notifications, converts between CSS text and QColor, and makes
 * grey or random colours. Parsing tries the four-part functional form, then the three-part one,
 * and leaves any other text to QColor itself.
 */
#include "ColorUtils.h"

#include "zarncommon/Text/HTMLUtils.h"

#include <QStringList>

#include <cstdlib>

namespace {

struct NotificationColors
{
    const char *background;
    const char *text;
};

NotificationColors notificationColors(ColorUtils::NotificationType type)
{
    switch (type) {
    case ColorUtils::Information:
        return {"#BDE5F8", "#00529B"};
    case ColorUtils::Success:
        return {"#DFF2BF", "#4F8A10"};
    case ColorUtils::Warning:
        return {"#FEEFB3", "#9F6000"};
    case ColorUtils::Error:
        return {"#FFBABA", "#D8000C"};
    }
    return {"#000000", "#000000"};
}

// The comma-separated parts between "prefix" and the closing parenthesis, or nothing when the
// text is not of that functional form.
QStringList functionalArguments(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive) || !text.endsWith(QLatin1Char(')')))
        return {};
    // For "rgb(1, 2, 3)", 12 characters with a prefix of 4, this takes 7 characters from position
    // 4: "1, 2, 3".
    return text.mid(prefix.size(), text.size() - prefix.size() - 1).split(QLatin1Char(','));
}

int component(const QString &part)
{
    // Text that is not a whole number, such as "50%", counts as 0.
    return part.trimmed().toInt();
}

} // namespace

ColorUtils::~ColorUtils() = default;

QColor ColorUtils::bootstrapColorBackground(NotificationType type)
{
    return QColor(QLatin1String(notificationColors(type).background));
}

QColor ColorUtils::bootstrapColorText(NotificationType type)
{
    return QColor(QLatin1String(notificationColors(type).text));
}

QColor ColorUtils::colorFromCss(const QString &text)
{
    const QStringList rgba = functionalArguments(text, QStringLiteral("rgba("));
    if (rgba.size() == 4) {
        QColor color(component(rgba.at(0)), component(rgba.at(1)), component(rgba.at(2)));
        // Alpha is a fraction from 0 to 1, unlike the other components, which run from 0 to 255.
        color.setAlphaF(rgba.at(3).trimmed().toDouble());
        return color;
    }
    const QStringList rgb = functionalArguments(text, QStringLiteral("rgb("));
    if (rgb.size() == 3)
        return QColor(component(rgb.at(0)), component(rgb.at(1)), component(rgb.at(2)));
    return QColor(text);
}

QString ColorUtils::colorToCss(const QColor &color)
{
    return HTMLUtils::colorToCss(color);
}

QColor ColorUtils::grayColor(const QColor &color)
{
    // The weights add up to 32, so white stays 255 and greys keep their value; pure red gives 2805
    // / 32 = 87.
    const int gray = (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
    return QColor(gray, gray, gray, color.alpha());
}

QColor ColorUtils::randomColor()
{
    // The remainder lies between 0 and 254, so no component reaches 255.
    const int blue = std::rand() % 255;
    const int green = std::rand() % 255;
    const int red = std::rand() % 255;
    return QColor(red, green, blue);
}
