/*
 * Passes each text and cursor position to the stored function and returns its answer.
 */
#include "GeneralQValidator.h"

#include "platform/log/Log.h"

GeneralQValidator::GeneralQValidator(const Rule &rule, QObject *parent)
    : QValidator(parent)
    , mRule(rule)
{
}

GeneralQValidator::GeneralQValidator(QObject *parent)
    : QValidator(parent)
    , mRule([](QString &, int &) { return QValidator::Acceptable; })
{
}

QValidator::State GeneralQValidator::validate(QString &input, int &position) const
{
    // Calling an empty std::function would throw, so the text is refused instead.
    if (!mRule) {
        SLLOG(LogProgrammingError) << "No validation method set";
        return Invalid;
    }
    return mRule(input, position);
}
