#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QFrame>
#include <QPointer>

class Wizard;

// One page of a Wizard: its neighbours' keys, whether it may be left forward, and whether it
// ends the wizard (final) or reports an error.
class WIDGETRY_EXPORT WizardSlide : public QFrame
{
    Q_OBJECT

public:
    explicit WizardSlide(QWidget *parent = nullptr);

    void setIdNextSlide(int key) { mIdNextSlide = key; }
    void setIdPreviousSlide(int key) { mIdPreviousSlide = key; }
    int idNextSlide() const { return mIdNextSlide; }
    int idPreviousSlide() const { return mIdPreviousSlide; }

    void setParentWizard(Wizard *wizard);
    Wizard *parentWizard() const;

    // Without a parent wizard only the flag is stored.
    void setFinalSlide();
    bool isFinishSlide() const { return mFinalSlide; }
    void setErrorOccured();
    bool errorOccured() const { return mErrorOccured; }

signals:
    void aboutToShow();

public slots:
    virtual void onSlideGoNext();
    virtual bool readyToGoNext();
    virtual void onSlideShow();

protected:
    QColor mTextColor = QColor(QStringLiteral("#333333"));
    int mTextPixelSize = 13;

private:
    int mIdNextSlide = -1;
    int mIdPreviousSlide = -1;
    QPointer<Wizard> mParentWizard;
    bool mFinalSlide = false;
    bool mErrorOccured = false;
};
