#pragma once

#include "WizardSlide.h"

class QLabel;
class QProgressBar;
class Thread;

// A slide showing the progress of a long operation: a title, a waiting indicator, a main and a
// sub progress bar, each with its text.
class WIDGETRY_EXPORT WizardSlideProgress : public WizardSlide
{
    Q_OBJECT

public:
    WizardSlideProgress(QWidget *parent, const QString &title);

    void setProgressTitle(const QString &title);
    void setProgress(double fraction);
    void setProgress(const QString &text);
    void setProgress(qint64 done, qint64 total, const QString &text);
    void setSubProgress(const QString &text);
    void setSubProgress(double fraction);
    void connectProgressThread(Thread *thread);

    QProgressBar *mainProgressBar() const { return mMainProgress; }
    QProgressBar *subProgressBar() const { return mSubProgress; }

private:
    QLabel *mTitle = nullptr;
    QProgressBar *mMainProgress = nullptr;
    QLabel *mMainText = nullptr;
    QLabel *mSubText = nullptr;
    QProgressBar *mSubProgress = nullptr;
    double mScale = 100.0;
};
