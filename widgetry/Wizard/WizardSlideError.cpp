/*
 * Builds a closing page with a fixed heading and a read-only text box, which is also the only
 * place the error text is kept.
 */
#include "WizardSlideError.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WizardSlideError::WizardSlideError(QWidget *parent)
    : WizardSlide(parent)
{
    // Final from construction, so Finish appears as soon as the slide is shown.
    setFinalSlide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("An error occured !"), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addSpacing(15);
    mErrorText = new QPlainTextEdit(this);
    mErrorText->setReadOnly(true);
    layout->addWidget(mErrorText);
    layout->addStretch();
}

void WizardSlideError::setErrorString(const QString &error)
{
    // Plain text, so markup in the message appears literally.
    mErrorText->setPlainText(error);
}

QString WizardSlideError::errorString() const
{
    return mErrorText->toPlainText();
}
