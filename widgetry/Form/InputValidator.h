#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>
#include <QPointer>
#include <QValidator>

#include <functional>

// A pair of validators for one input: the live one judges the text while the user types, the
// final one judges the value when the form is confirmed. An optional fix-up repairs a value the
// final validator rejected, and an optional pre-format normalises a value before it is shown.
// Both validators belong to this object.
class WIDGETRY_EXPORT InputValidator : public QObject
{
    Q_OBJECT
public:
    using TextFunction = std::function<void(QString &)>;
    using Rule = std::function<QValidator::State(QString &, int &)>;

    InputValidator();
    ~InputValidator() override;

    // The validator held so far is scheduled for deletion. The result is always null.
    InputValidator *setLiveValidator(QValidator *validator);
    InputValidator *setFinalValidator(QValidator *validator);
    QPointer<QValidator> liveValidator() const;
    QPointer<QValidator> finalValidator() const;

    TextFunction fixupFunction() const;
    void setFixupFunction(const TextFunction &function);
    TextFunction preformatFunction() const;
    void setPreformatFunction(const TextFunction &function);

    // Without a final validator nothing is rejected.
    bool finalValidation(const QString &text) const;
    // Runs the fix-up on the caller's text when the text is rejected, then judges it again.
    bool finalValidationWithFixup(QString &text) const;
    // Runs the pre-format on the caller's text, then judges it.
    bool preformatValueAndValidate(QString &text) const;

    // Each returns a new object without parent, owned by the caller.
    static InputValidator *alphaNumValidator(int min, int max, const QString &extraCharacters = QString());
    static InputValidator *lengthValidator(int min, int max, const QString &excludedCharacters = QString());
    static InputValidator *lengthValidator(int max, const QString &excludedCharacters = QString());
    static InputValidator *intValidator(int min, int max);
    static InputValidator *doubleValidator(double min, double max, int decimals);
    static InputValidator *urlValidator();
    static InputValidator *generalValidator(const Rule &rule);

signals:
    void onFinalValidationFixup(const QString &text);

private:
    static void replace(QPointer<QValidator> &held, QValidator *validator);

    TextFunction mFixup;
    TextFunction mPreformat;
    QPointer<QValidator> mLiveValidator;
    QPointer<QValidator> mFinalValidator;
};
