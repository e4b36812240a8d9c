#pragma once

#include "WizardSlide.h"

class QPlainTextEdit;

// The final slide of a failed run, showing the error text.
class WIDGETRY_EXPORT WizardSlideError : public WizardSlide
{
    Q_OBJECT

public:
    explicit WizardSlideError(QWidget *parent = nullptr);

    void setErrorString(const QString &error);
    QString errorString() const;

private:
    QPlainTextEdit *mErrorText = nullptr;
};
