/*
 * Shows a long operation on two progress bars with texts, driven entirely by its setters. The main
 * bar is fed either a fraction or a done and total pair, and each form sets its own range.
 * Reporting a pair also resets the sub progress, which a sub fraction then switches on again.
 */
#include "WizardSlideProgress.h"

#include "widgetry/Widgets/Loaders/LoaderWidget.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QLabel *centredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

WizardSlideProgress::WizardSlideProgress(QWidget *parent, const QString &title)
    : WizardSlide(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();

    mTitle = centredLabel(this);
    mTitle->setText(title);
    DrawUtils::setWidgetColorText(mTitle, mTextColor);
    DrawUtils::setWidgetTextPixelSize(mTitle, 16);
    layout->addWidget(mTitle);

    auto *loaderRow = new QHBoxLayout;
    loaderRow->addStretch();
    loaderRow->addWidget(new LoaderWidget(this, LoaderWidget::TypeChasingArrows, 32));
    loaderRow->addStretch();
    layout->addLayout(loaderRow);

    mMainText = centredLabel(this);
    layout->addWidget(mMainText);
    mMainProgress = new QProgressBar(this);
    layout->addWidget(mMainProgress);
    mSubText = centredLabel(this);
    layout->addWidget(mSubText);
    mSubProgress = new QProgressBar(this);
    layout->addWidget(mSubProgress);
    layout->addStretch();
}

void WizardSlideProgress::setProgressTitle(const QString &title)
{
    mTitle->setText(title);
}

void WizardSlideProgress::setProgress(double fraction)
{
    // The range comes first because the other overload may have left a different one, and
    // QProgressBar ignores values outside its range. A fraction of 0.256 shows as 25, since the
    // cast truncates.
    mMainProgress->setRange(0, 100);
    mMainProgress->setValue(int(fraction * 100));
}

void WizardSlideProgress::setProgress(const QString &text)
{
    mMainText->setText(text);
}

void WizardSlideProgress::setProgress(qint64 done, qint64 total, const QString &text)
{
    // A new main step makes the old sub progress stale, so the bar is greyed out until
    // setSubProgress(double) enables it.
    mSubProgress->setEnabled(false);
    mSubProgress->setValue(0);
    // Both numbers get the same scale, so the ratio is kept: 50 of 250 becomes 5000 of 25000, or
    // 20%. A total of 0 gives the range 0 to 0, which Qt shows as a busy bar.
    mMainProgress->setRange(0, int(total * mScale));
    mMainProgress->setValue(int(done * mScale));
    mMainText->setText(text);
    mSubText->clear();
}

void WizardSlideProgress::setSubProgress(const QString &text)
{
    mSubText->setText(text);
}

void WizardSlideProgress::setSubProgress(double fraction)
{
    mSubProgress->setEnabled(true);
    mSubProgress->setRange(0, 100);
    mSubProgress->setValue(int(fraction * 100));
}

void WizardSlideProgress::connectProgressThread(Thread *thread)
{
    Q_UNUSED(thread)
}
