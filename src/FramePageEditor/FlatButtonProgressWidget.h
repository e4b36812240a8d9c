#pragma once

#include "src/sitelune_global.h"

#include "FlatButton.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

class Synchronizer;

// Progress, stop button and error of a generation or publication run, laid over the preview
// or publish button. Hidden while nothing runs; during a run the message, a thin bar and a
// stop button; after an error "Error occured" on white with a close button, and a click on it
// shows the log. Two widgets bound to one synchronizer close a shared error together.
class SITELUNE_EXPORT FlatButtonProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FlatButtonProgressWidget(QWidget *parent = nullptr);

    void connectSynchronizer(Synchronizer *synchronizer);
    void copyStateFrom(const FlatButtonProgressWidget *other);
    // Hidden, inactive, no error.
    void reset();

    bool isActive() const { return mActive; }
    bool hasError() const { return mError; }
    // -1 when there is none, else 0 to 1.
    double progress() const { return mProgress; }
    QString message() const { return mMessage; }
    QRect textRect() const { return mTextRect; }
    QRect barRect() const { return mBarRect; }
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
    void onProgress(qint64 done, qint64 total);
    void onProgressMessage(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void showLogFile();

private:
    void setError(bool error);
    void setMessage(const QString &message);
    void updateLayout();
    void testServerAfterFailedPublication();

    bool mActive = false;
    double mProgress = -1.0;
    QString mMessage;
    QRect mTextRect;
    QRect mBarRect;
    QPointer<ButtonSlrc> mStopButton;
    QPointer<ButtonSlrc> mCloseButton;
    bool mError = false;
    QColor mErrorColor = QColor(0x91, 0x39, 0x00);
    QPointer<FlatButton> mFlatButton;
};
