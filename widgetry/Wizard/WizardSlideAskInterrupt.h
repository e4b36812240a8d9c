#pragma once

#include "WizardSlide.h"

#include <QPointer>

class Button;
class QAbstractButton;
class QLabel;

// Asks whether to continue an operation (the continue button goes to the next slide) or to
// interrupt the wizard.
class WIDGETRY_EXPORT WizardSlideAskInterrupt : public WizardSlide
{
    Q_OBJECT

public:
    explicit WizardSlideAskInterrupt(QWidget *parent = nullptr);

    void onSlideShow() override;

    QAbstractButton *buttonContinue() const;

protected:
    void setMessageText(const QString &text);
    void setButtonContinutText(const QString &text);

protected slots:
    void onInterruptWizard();

private:
    QPointer<QLabel> mMessage;
    QPointer<Button> mButtonContinue;
};
