#pragma once

#include "src/sitelune_global.h"

#include <QDate>
#include <QString>

// Dates as texts in a "/"-separated day, month and year format. These belong to the program's
// own date controls, apart from the widget library's classes of the same names.
namespace BasicControls {

// The short date format of the default locale.
SITELUNE_EXPORT QString defaultDateFormat();
// A format with long day or month names gives way to the locale's short format (or
// "dd/MM/yyyy" when that has long names too); every year field gets four digits.
SITELUNE_EXPORT QString normalizeDateFormat(const QString &format);
// The date of the text in the format (the default one when empty); invalid when it does not
// match. A bare number is a year when the format has no day or month, or when it is negative.
SITELUNE_EXPORT QDate parseDate(const QString &text, const QString &format = QString());

} // namespace BasicControls
