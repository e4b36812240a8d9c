/*
 * Keeps a bound int in step with a spin box: a change of value is written through the pointer and
 * reported by modified(), while the muted setters do neither.
 */
#include "SpinBox.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QEvent>
#include <QSignalBlocker>

namespace InspectorControls {

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    connect(this, qOverload<int>(&QSpinBox::valueChanged), this, &SpinBox::onValueChange);
    installEventFilter(this);
}

void SpinBox::bindValue(int *value, ControlSynchronizer *synchronizer)
{
    // A null pointer falls back to the box's own int, so onValueChange() can write without a
    // check.
    mValue = value ? value : &mOwnValue;
    mutedSetValue(*mValue);
    if (synchronizer)
        synchronizer->connectControl(this);
}

bool SpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Wheel) {
        // Left unaccepted, the wheel goes on to the scrolling parents.
        event->ignore();
        return true;
    }
    return QSpinBox::eventFilter(watched, event);
}

void SpinBox::mutedSetValue(int val)
{
    // With signals blocked, onValueChange() does not run, so loading a value does not look like an
    // edit.
    const QSignalBlocker blocker(this);
    setValue(val);
}

void SpinBox::mutedSetMaximum(int val)
{
    const QSignalBlocker blocker(this);
    setMaximum(val);
}

void SpinBox::onValueChange(int val)
{
    *mValue = val;
    emit modified();
}

} // namespace InspectorControls
