#pragma once

#include "src/sitelune_global.h"

#include <QGroupBox>
#include <QList>

class ControlSynchronizer;

// A checkable group box bound to a bool: every change of its state, by the user or by the
// program, is written into the bound variable; only the user's changes emit modified().
class SITELUNE_EXPORT GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupBox(QWidget *parent = nullptr);

    // Replaces the bound variable and shows its value without a signal.
    void bindValue(bool *value, ControlSynchronizer *synchronizer = nullptr);

public slots:
    void setChecked(bool b, bool mute);
    void setChecked(bool b) { setChecked(b, false); }
    void onCheckBoxChanged(bool b);

signals:
    void modified();

private:
    bool mOwnValue = false;
    QList<bool *> mValues;
};
