#pragma once

#include "widgetry/widgetry_global.h"

#include <QDoubleValidator>

#include <functional>

// A real-number validator that always reads a point as decimal separator and takes a typed
// comma for a point. Strict, it accepts only values written with a point and at least two
// characters after it, so that a final check forces the fix-up to write the decimals.
class WIDGETRY_EXPORT DoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    DoubleValidator(double bottom, double top, int decimals, QObject *parent = nullptr);

    void setStrict(bool strict);
    bool isStrict() const;

    // Turns a comma of the caller's text into a point.
    State validate(QString &input, int &position) const override;

    static std::function<void(QString &)> fixupMethod();
    static std::function<void(QString &)> preformatMethod(double min, double max, int decimals);

private:
    bool mStrict = false;
};
