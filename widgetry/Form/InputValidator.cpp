/*
 * Builds ready-made validator pairs and judges texts with them. The factories go through
 * makePair(), which hands two separate QValidator objects to one InputValidator; the setters and
 * the destructor release them through replace(). finalValidationWithFixup() judges first and
 * repairs only a rejected text, while preformatValueAndValidate() changes the text first and
 * judges it once.
 */
#include "InputValidator.h"

#include "DoubleValidator.h"
#include "GeneralQValidator.h"
#include "widgetry/InputValidatorUtils.h"
#include "zarncommon/Net/NetUtils.h"

#include <QIntValidator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

InputValidator::InputValidator()
    : QObject(nullptr)
{
}

InputValidator::~InputValidator()
{
    replace(mLiveValidator, nullptr);
    replace(mFinalValidator, nullptr);
}

void InputValidator::replace(QPointer<QValidator> &held, QValidator *validator)
{
    // Setting the validator already held must not delete it. deleteLater() keeps a replaced one
    // alive until control returns to the event loop, so a call still running in it can finish.
    if (held && held.data() != validator)
        held->deleteLater();
    held = validator;
}

InputValidator *InputValidator::setLiveValidator(QValidator *validator)
{
    replace(mLiveValidator, validator);
    return nullptr;
}

InputValidator *InputValidator::setFinalValidator(QValidator *validator)
{
    replace(mFinalValidator, validator);
    return nullptr;
}

QPointer<QValidator> InputValidator::liveValidator() const
{
    return mLiveValidator;
}

QPointer<QValidator> InputValidator::finalValidator() const
{
    return mFinalValidator;
}

InputValidator::TextFunction InputValidator::fixupFunction() const
{
    return mFixup;
}

void InputValidator::setFixupFunction(const TextFunction &function)
{
    mFixup = function;
}

InputValidator::TextFunction InputValidator::preformatFunction() const
{
    return mPreformat;
}

void InputValidator::setPreformatFunction(const TextFunction &function)
{
    mPreformat = function;
}

bool InputValidator::finalValidation(const QString &text) const
{
    if (!mFinalValidator)
        return true;
    // Intermediate counts as rejected: QIntValidator with the range 10 to 99 calls "5"
    // Intermediate, which is fine while typing but not as a final value.
    return InputValidatorUtils::validate(mFinalValidator, text) == QValidator::Acceptable;
}

bool InputValidator::finalValidationWithFixup(QString &text) const
{
    if (finalValidation(text))
        return true;
    if (!mFixup)
        return false;
    // The repair stays in the caller's text even when the second judgement rejects it too.
    mFixup(text);
    return finalValidation(text);
}

bool InputValidator::preformatValueAndValidate(QString &text) const
{
    if (mPreformat)
        mPreformat(text);
    return finalValidation(text);
}

namespace {

// The two arguments must be different objects: replacing the live validator deletes it, and a
// shared one would take the final validator with it.
InputValidator *makePair(QValidator *live, QValidator *final)
{
    auto *validator = new InputValidator;
    validator->setLiveValidator(live);
    validator->setFinalValidator(final);
    return validator;
}

InputValidator *makeRegularExpressionPair(const QRegularExpression &expression)
{
    return makePair(new QRegularExpressionValidator(expression, nullptr),
                    new QRegularExpressionValidator(expression, nullptr));
}

} // namespace

InputValidator *InputValidator::alphaNumValidator(int min, int max, const QString &extraCharacters)
{
    QString extra = extraCharacters;
    // A bare hyphen between two characters of the class would mean a range; "_-." becomes "_\-."
    // and the hyphen stands for itself.
    extra.replace(QLatin1Char('-'), QLatin1String("\\-"));
    // With 2, 4 and "_" this gives [a-zA-Z0-9_]{2,4}. QRegularExpressionValidator matches the
    // whole text, so the pattern needs no anchors.
    const QString pattern = QStringLiteral("[a-zA-Z0-9%3]{%1,%2}")
                                .arg(QString::number(min), QString::number(max), extra);
    return makeRegularExpressionPair(QRegularExpression(pattern));
}

InputValidator *InputValidator::lengthValidator(int min, int max, const QString &excludedCharacters)
{
    // The excluded characters go into the class as they stand: "<>" with 0 and 5 gives [^<>]{0,5}.
    const QString characters = excludedCharacters.isEmpty()
        ? QStringLiteral(".")
        : QStringLiteral("[^%1]").arg(excludedCharacters);
    const QString pattern = QStringLiteral("%1{%2,%3}")
                                .arg(characters, QString::number(min), QString::number(max));
    // The dot must match line breaks too, or a text of several lines would fail whatever its
    // length.
    return makeRegularExpressionPair(QRegularExpression(
        pattern, QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption));
}

InputValidator *InputValidator::lengthValidator(int max, const QString &excludedCharacters)
{
    return lengthValidator(0, max, excludedCharacters);
}

InputValidator *InputValidator::intValidator(int min, int max)
{
    return makePair(new QIntValidator(min, max, nullptr), new QIntValidator(min, max, nullptr));
}

InputValidator *InputValidator::doubleValidator(double min, double max, int decimals)
{
    auto *final = new DoubleValidator(min, max, decimals, nullptr);
    // Strictness is set on the final validator alone; the live one keeps its default while the
    // user types.
    final->setStrict(true);
    InputValidator *validator = makePair(new DoubleValidator(min, max, decimals, nullptr), final);
    validator->setFixupFunction(DoubleValidator::fixupMethod());
    validator->setPreformatFunction(DoubleValidator::preformatMethod(min, max, decimals));
    return validator;
}

InputValidator *InputValidator::urlValidator()
{
    InputValidator *validator =
        makePair(new QRegularExpressionValidator(NetUtils::webAddressRx(false), nullptr),
                 new QRegularExpressionValidator(NetUtils::webAddressRx(true), nullptr));
    // Runs only on a text the final validator rejected, so an accepted address gets no second
    // scheme.
    validator->setFixupFunction([](QString &text) { text.prepend(QLatin1String("http://")); });
    return validator;
}

InputValidator *InputValidator::generalValidator(const Rule &rule)
{
    return makePair(new GeneralQValidator(rule, nullptr), new GeneralQValidator(rule, nullptr));
}
