/*
 * Implements a value type for one error, compared by domain and number, so the location, name and
 * call steps do not affect equality or table lookups. Errorable appends the steps as the error
 * climbs. Message texts come from Errorable's tables, whose last fallback is toString(), so
 * toString() must not ask for a message itself.
 */
#include "ErrorableCode.h"

#include "Errorable.h"

namespace {

QString noErrorDomain()
{
    return QStringLiteral("ErrorableCode : N0 ERROR");
}

} // namespace

ErrorableCode::ErrorableCode()
    : mDomain(noErrorDomain())
{
}

ErrorableCode::ErrorableCode(const ErrorableCode &other) = default;
ErrorableCode::ErrorableCode(ErrorableCode &&other) noexcept = default;
ErrorableCode &ErrorableCode::operator=(const ErrorableCode &other) = default;
ErrorableCode &ErrorableCode::operator=(ErrorableCode &&other) noexcept = default;
ErrorableCode::~ErrorableCode() = default;

bool ErrorableCode::isValid() const
{
    // Both markers must be present for no error, so a real enumeration whose value is -1 still
    // counts as valid.
    return mCode != -1 || mDomain != noErrorDomain();
}

const QString &ErrorableCode::enumText() const
{
    return mEnumText;
}

void ErrorableCode::addCallStep(const QString &step)
{
    mCallSteps.append(step);
}

void ErrorableCode::addCallStepsNE(const QStringList &steps)
{
    for (const QString &step : steps)
        mCallSteps.append(step + QStringLiteral(" (NE)"));
}

QString ErrorableCode::errorMessage() const
{
    return Errorable::errorMessage(*this);
}

QString ErrorableCode::overriddenErrorMessage() const
{
    return Errorable::overriddenErrorMessage(*this);
}

QString ErrorableCode::toString(bool withStack) const
{
    QString text = QStringLiteral("%1:%2 (#%3) (%4)")
                       .arg(mDomain)
                       .arg(mEnumText)
                       .arg(mCode)
                       .arg(mLocation);
    if (!withStack)
        return text;
    text += QStringLiteral("\n#Call Stack");
    if (mCallSteps.isEmpty())
        return text + QStringLiteral(" empty");
    return text + QStringLiteral("\n=>") + mCallSteps.join(QStringLiteral("\n=>"));
}

bool ErrorableCode::operator==(const ErrorableCode &other) const
{
    return mDomain == other.mDomain && mCode == other.mCode;
}

bool ErrorableCode::operator<(const ErrorableCode &other) const
{
    return key() < other.key();
}

// Numbers sort as text: within one domain, 10 comes before 9, so map order is not numeric order.
QString ErrorableCode::key() const
{
    return mDomain + QString::number(mCode);
}
