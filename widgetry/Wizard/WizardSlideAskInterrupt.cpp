/*
 * Shows a message with a continue button wired to the wizard's onNext(), and offers a slot that
 * aborts the wizard. While shown it counts as final, so the footer offers Finish instead of Next.
 */
#include "WizardSlideAskInterrupt.h"

#include "widgetry/Widgets/Button/Button.h"
#include "Wizard.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WizardSlideAskInterrupt::WizardSlideAskInterrupt(QWidget *parent)
    : WizardSlide(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();

    mMessage = new QLabel(this);
    mMessage->setWordWrap(true);
    DrawUtils::setWidgetColorText(mMessage, mTextColor);
    DrawUtils::setWidgetTextPixelSize(mMessage, mTextPixelSize);
    layout->addWidget(mMessage);

    auto *buttonRow = new QHBoxLayout;
    mButtonContinue = new Button(QStringLiteral("#Continu process"), this);
    buttonRow->addWidget(mButtonContinue);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    layout->addStretch();

    // Connected only when the constructor's parent is the Wizard itself; a wizard set later by
    // addSlide() isn't connected here.
    if (Wizard *wizard = parentWizard())
        connect(mButtonContinue, &QAbstractButton::clicked, wizard, &Wizard::onNext);
}

void WizardSlideAskInterrupt::onSlideShow()
{
    // Done on showing, after the wizard's own button refresh, so Next stays hidden.
    setFinalSlide();
}

QAbstractButton *WizardSlideAskInterrupt::buttonContinue() const
{
    return mButtonContinue;
}

void WizardSlideAskInterrupt::setMessageText(const QString &text)
{
    if (mMessage)
        mMessage->setText(text);
}

void WizardSlideAskInterrupt::setButtonContinutText(const QString &text)
{
    if (mButtonContinue)
        mButtonContinue->setText(text);
}

void WizardSlideAskInterrupt::onInterruptWizard()
{
    Wizard *wizard = parentWizard();
    if (!wizard)
        return;
    // Raised before reject(), so that canCloseWizardWithoutAnyQuestions() is already true while
    // closing.
    wizard->setOperationAborted();
    wizard->reject();
}
