/*
 * Keeps a list of bools in step with the box. setChecked() writes the bools first and the box
 * second. An unmuted change, like a user's click, comes back through toggled() to
 * onCheckBoxChanged(), which writes once more and emits modified(); the box already has the state
 * by then, so the round ends there.
 */
#include "CheckBox.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace BasicControls {

CheckBox::CheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    init();
}

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    init();
}

void CheckBox::init()
{
    // With its own bool in the list, first() is valid before the caller binds anything.
    mValues = {&mOwnValue};
    connect(this, &QCheckBox::toggled, this, &CheckBox::onCheckBoxChanged);
}

void CheckBox::bindValue(bool *value, ControlSynchronizer *synchronizer)
{
    mValues = {value ? value : &mOwnValue};
    setChecked(*mValues.first(), true);
    if (synchronizer)
        synchronizer->connectControl(this);
}

void CheckBox::bindValues(const QList<bool *> &values, ControlSynchronizer *synchronizer)
{
    if (values != mValues)
        mValues = values;
    mValues.removeAll(nullptr);
    // A list without usable pointers leaves the box bound to nothing, and the synchronizer is not
    // connected.
    if (mValues.isEmpty())
        return;
    bool allEqual = true;
    for (const bool *value : qAsConst(mValues))
        allEqual = allEqual && *value == *mValues.first();
    if (allEqual) {
        setTristate(false);
        setChecked(*mValues.first(), true);
    } else {
        // Neither the bools nor the check state change here, so the next click toggles from the
        // state the box had: unchecked over {true, false} makes both true.
        mMixedValues = true;
        update();
    }
    if (synchronizer)
        synchronizer->connectControl(this);
}

void CheckBox::setChecked(bool checked, bool mute)
{
    for (bool *value : qAsConst(mValues))
        *value = checked;
    if (checked != isChecked()) {
        // Muting also holds back toggled(), so the bools have to be written above. A blocker on
        // null blocks nothing.
        const QSignalBlocker blocker(mute ? this : nullptr);
        QCheckBox::setChecked(checked);
    }
    if (mMixedValues) {
        mMixedValues = false;
        update();
    }
}

void CheckBox::onCheckBoxChanged(bool checked)
{
    setChecked(checked, true);
    emit modified();
}

void CheckBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    if (!mMixedValues)
        return;
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Replacing the state drops the on and off flags, which leaves the partial mark to be drawn
    // over the normal look.
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

void CheckBox::leaveEvent(QEvent *event)
{
    QCheckBox::leaveEvent(event);
    if (mHoverMark) {
        mHoverMark = false;
        update();
    }
}

} // namespace BasicControls
