/*
 * Holds the default behaviour of a page and passes its final and error flags on to the wizard.
 */
#include "WizardSlide.h"

#include "Wizard.h"
#include "zarncommon/Drawing/DrawUtils.h"

// A parent that isn't a Wizard leaves the link null until Wizard::addSlide() sets it.
WizardSlide::WizardSlide(QWidget *parent)
    : QFrame(parent)
    , mParentWizard(qobject_cast<Wizard *>(parent))
{
    setFrameShape(QFrame::NoFrame);
    DrawUtils::setWidgetColorBackground(this, Qt::white);
    DrawUtils::setWidgetColorText(this, mTextColor);
}

void WizardSlide::setParentWizard(Wizard *wizard)
{
    mParentWizard = wizard;
}

Wizard *WizardSlide::parentWizard() const
{
    return mParentWizard;
}

void WizardSlide::setFinalSlide()
{
    mFinalSlide = true;
    // The refresh reads the wizard's current slide, which may be another one.
    if (mParentWizard)
        mParentWizard->updateFinishButton();
}

void WizardSlide::setErrorOccured()
{
    mErrorOccured = true;
    if (mParentWizard)
        mParentWizard->setErrorOccured();
}

void WizardSlide::onSlideGoNext()
{
}

bool WizardSlide::readyToGoNext()
{
    return true;
}

void WizardSlide::onSlideShow()
{
}
