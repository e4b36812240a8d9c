#pragma once

#include "src/sitelune_global.h"

#include <QLineEdit>

class NumberLineEdit;
class QTimer;

// The edit of a NumberLineEdit: reports its text 250 ms after the last keystroke and paints
// the undefined mark while the bound values differ.
class SITELUNE_EXPORT NumberLineEditInternal : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberLineEditInternal(NumberLineEdit *parent);

    void setUndefined(bool undefined);
    bool isUndefined() const { return mUndefined; }
    // True while typed text waits for the delay.
    bool hasPendingInput() const;
    // Stops the delay; the typed text is no longer reported.
    void cancelPendingInput();

signals:
    void textEdit(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onInputTimerTimeout();

private:
    QTimer *mInputTimer = nullptr;
    bool mUndefined = false;
};
