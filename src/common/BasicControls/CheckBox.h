#pragma once

#include "src/sitelune_global.h"

#include <QCheckBox>
#include <QList>

class ControlSynchronizer;

namespace BasicControls {

// The program's check box: bound to the caller's bools (its own one at first), it writes every
// change into all of them and tells of every user toggle through modified(). Bound to values
// that differ, it shows the partially-checked look until the next change.
class SITELUNE_EXPORT CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    // The values must outlive the binding or be rebound first.
    void bindValue(bool *value, ControlSynchronizer *synchronizer = nullptr);
    void bindValues(const QList<bool *> &values, ControlSynchronizer *synchronizer = nullptr);

    bool isMixedValues() const { return mMixedValues; }

public slots:
    // Writes the state into every bound bool and shows it, silently when muted; clears the
    // mixed-values mark.
    void setChecked(bool checked, bool mute = false);
    void onCheckBoxChanged(bool checked);

signals:
    void modified();

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // For subclasses that track the pointer.
    bool mHoverMark = false;

private:
    void init();

    bool mOwnValue = false;
    QList<bool *> mValues;
    bool mMixedValues = false;
};

} // namespace BasicControls
