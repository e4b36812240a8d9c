#pragma once

#include "src/sitelune_global.h"

#include "FlatButton.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class Synchronizer;

// Progress, stop button and outcome of a generation or publication run, laid over the preview
// or publish button. Hidden while nothing runs; during a run the message, a thin bar and a
// stop button. A stopped run says so on white, with what it did, until closed or run again.
// After an error the failure on white with a close button and a link at its foot
// that shows the run's own error messages, and the log from there. A publication that ends says
// so on white (what was sent, or that nothing was to be sent) until closed; a preview leaves the
// address it serves in a strip at the bottom, which opens it again. A run that ends well with
// messages of its own counts them as warnings on its card, whose link shows them. Elsewhere a
// click on a finished run's card goes to the button under it, which runs again. A finished
// run's card goes once the site changes after it; the log keeps its warnings. A publication
// during which the site changed says that changes are left to publish. Two widgets bound to one
// synchronizer close a shared error together. Every text is drawn in whole words, smaller when
// its room needs it.
class SITELUNE_EXPORT FlatButtonProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FlatButtonProgressWidget(QWidget *parent = nullptr);

    void connectSynchronizer(Synchronizer *synchronizer);
    void copyStateFrom(const FlatButtonProgressWidget *other);
    // Copies the other's state now and, when that shows a run, once more after the events
    // already queued for the run are handled: an end that the other has still to take would
    // never reach this one, bound to the run later.
    void followStateOf(const FlatButtonProgressWidget *other);
    // The button it lies over when that is no parent of it, which then takes no click of the
    // card: a click on a finished run's card clicks it.
    void setButtonUnder(QAbstractButton *button);
    // Hidden, inactive, no error.
    void reset();

    bool isActive() const { return mActive; }
    bool hasError() const { return mError; }
    // A publication's outcome is shown.
    bool hasOutcome() const { return mOutcome; }
    // The outcome says that nothing was to be sent.
    bool showsUpToDate() const { return mOutcome && mUpToDate; }
    // The outcome says that the run was stopped.
    bool showsStopped() const { return mOutcome && mStopped; }
    // The outcome of a run that ended well but said something on the way.
    bool hasWarnings() const { return mOutcome && !mRunErrors.isEmpty(); }
    // The address of the last preview, shown in the strip; empty when none is shown.
    QString servedAddress() const { return mServedAddress; }
    // The messages of the last run, in the order they came: its errors, or its warnings.
    QStringList runErrors() const { return mRunErrors; }
    // -1 when there is none, else 0 to 1.
    double progress() const { return mProgress; }
    QString message() const { return mMessage; }
    // The running message as drawn: the lines that fit above the bar, and their font.
    QStringList messageLines() const;
    QFont messageLinesFont() const;
    QRect runningTextRect() const;
    // A finished run's card as drawn, beside its close button: its lines in whole words, only
    // its first ones when the room holds no more, and their font.
    QStringList cardLines() const;
    QFont cardLinesFont() const;
    QRect cardTextRect() const;
    QRect textRect() const { return mTextRect; }
    QRect barRect() const { return mBarRect; }
    // The link to the reasons of a failure or to the warnings; empty when there is neither.
    QRect whyRect() const { return mWhyRect; }
    ButtonSlrc *stopButton() const { return mStopButton; }
    ButtonSlrc *closeButton() const { return mCloseButton; }

signals:
    void interruptionRequested();
    void displayConsoleRequested();
    void closeErrorRequested();

public slots:
    void onColorBackgroundChanged(const QColor &color);
    void closeError();
    void startProcess();
    void stopError();
    void stopProgress();
    // The run ended because it was asked to stop.
    void onStopped();
    void onProgress(qint64 done, qint64 total);
    void onProgressMessage(const QString &message);
    void onErrorMessage(const QString &message);
    void onFinished();
    // The run's error messages in a box, the log as a further step.
    void showRunErrors();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void showLogFile();
    void onPublishTokenChanged();

private:
    void setError(bool error);
    void setMessage(const QString &message);
    void showOutcome(const QString &message, bool upToDate = false, const QString &servedAddress = QString());
    QString withWarningCount(const QString &outcome) const;
    // The preview's address is shown in the strip, no card over it.
    bool showsStrip() const { return !mServedAddress.isEmpty() && !mOutcome; }
    void showServedAddress(const QString &address);
    void clearOutcome();
    QString publicationOutcome(const Synchronizer *synchronizer) const;
    QString stoppedOutcome(const Synchronizer *synchronizer) const;
    void updateLayout();
    QFont messageFont() const;
    void testServerAfterFailedPublication();
    QString whyText() const;

    bool mActive = false;
    double mProgress = -1.0;
    QString mMessage;
    QRect mTextRect;
    QRect mBarRect;
    QPointer<ButtonSlrc> mStopButton;
    QPointer<ButtonSlrc> mCloseButton;
    bool mError = false;
    bool mOutcome = false;
    // The project's count of site changes when the outcome was shown: the card goes once it moves.
    quint64 mSiteChangesAtOutcome = 0;
    bool mUpToDate = false;
    bool mStopped = false;
    bool mPublication = false;
    QString mServedAddress;
    QStringList mRunErrors;
    QRect mStripRect;
    QRect mWhyRect;
    bool mPressOnWhy = false;
    bool mPressOnCard = false;
    QPointer<QAbstractButton> mButtonUnder;
    QColor mBackground;
    QColor mErrorColor = QColor(0x91, 0x39, 0x00);
    QColor mDoneColor = QColor(0x1e, 0x6b, 0x34);
    QColor mWarningColor = QColor(0x8a, 0x5a, 0x00);
    QColor mStoppedColor = QColor(0x44, 0x44, 0x44);
    QPointer<FlatButton> mFlatButton;
};
