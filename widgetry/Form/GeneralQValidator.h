#pragma once

#include "widgetry/widgetry_global.h"

#include <QValidator>

#include <functional>

// A validator whose answer comes from a function.
class WIDGETRY_EXPORT GeneralQValidator : public QValidator
{
    Q_OBJECT
public:
    using Rule = std::function<QValidator::State(QString &, int &)>;

    GeneralQValidator(const Rule &rule, QObject *parent);
    // Accepts every text.
    explicit GeneralQValidator(QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

private:
    Rule mRule;
};
