/*
 * Keeps the bound bool equal to the check state: setChecked writes the variable first and then
 * moves the box, while a toggled signal enters through onCheckBoxChanged, which writes it and
 * emits modified.
 */
#include "GroupBox.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QSignalBlocker>

GroupBox::GroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    // A box that is not bound writes into its own member, so the list is never empty and bindValue
    // can read its first element.
    mValues << &mOwnValue;
    connect(this, &QGroupBox::toggled, this, &GroupBox::onCheckBoxChanged);
}

void GroupBox::bindValue(bool *value, ControlSynchronizer *synchronizer)
{
    mValues = {value ? value : &mOwnValue};
    setChecked(*mValues.first(), true);
    if (synchronizer)
        synchronizer->connectControl(this);
}

void GroupBox::setChecked(bool b, bool mute)
{
    for (bool *value : qAsConst(mValues))
        *value = b;
    if (b == isChecked())
        return;
    // Muting holds back toggled, so no modified follows; given a null pointer, the blocker does
    // nothing.
    const QSignalBlocker blocker(mute ? this : nullptr);
    QGroupBox::setChecked(b);
}

void GroupBox::onCheckBoxChanged(bool b)
{
    setChecked(b, true);
    emit modified();
}
