/*
 * Checks typed real numbers in the C locale and supplies two text functions, one that completes
 * decimals and one that formats a value for display. Both functions capture no validator object,
 * so they can outlive one.
 */
#include "DoubleValidator.h"

#include "zarncommon/Text/StringUtils.h"

#include <QLocale>
#include <QRegularExpression>

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setLocale(QLocale::c());
}

void DoubleValidator::setStrict(bool strict)
{
    mStrict = strict;
}

bool DoubleValidator::isStrict() const
{
    return mStrict;
}

QValidator::State DoubleValidator::validate(QString &input, int &position) const
{
    // Swaps one character for another, so the cursor position stays valid.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    const State state = QDoubleValidator::validate(input, position);
    if (!mStrict || state != Acceptable)
        return state;
    // Needs a character, a point and two more characters: "1.50" passes, while "1.5" and ".50" do
    // not.
    static const QRegularExpression twoAfterPoint(QStringLiteral(".\\..."));
    return input.contains(twoAfterPoint) ? Acceptable : Invalid;
}

// Pads without rounding: "" gives "0.00", "7" gives "7.00", "3." gives "3.00", and ".5" becomes
// "0.5" and then "0.50".
std::function<void(QString &)> DoubleValidator::fixupMethod()
{
    return [](QString &text) {
        if (text.isEmpty()) {
            text = QStringLiteral("0.00");
            return;
        }
        const QChar point = QLatin1Char('.');
        if (!text.contains(point)) {
            text.append(QLatin1String(".00"));
            return;
        }
        if (text.startsWith(point))
            text.prepend(QLatin1Char('0'));
        if (text.endsWith(point))
            text.append(QLatin1String("00"));
        if (text.size() >= 3 && text.at(text.size() - 2) == point)
            text.append(QLatin1Char('0'));
    };
}

std::function<void(QString &)> DoubleValidator::preformatMethod(double min, double max, int decimals)
{
    return [min, max, decimals](QString &text) {
        // Allows 1000 decimals so that surplus digits do not make the text invalid before
        // formatting.
        QDoubleValidator validator(min, max, 1000, nullptr);
        validator.setLocale(QLocale::c());
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        QString copy = text;
        int position = 0;
        // Invalid text keeps its content apart from replaced commas; intermediate text is
        // formatted too.
        if (validator.validate(copy, position) == QValidator::Invalid)
            return;
        text = StringUtils::formatRealForInput(text.toDouble(), decimals);
    };
}
