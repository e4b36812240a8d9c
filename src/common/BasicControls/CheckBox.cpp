#include "CheckBox.h"

#include <QSignalBlocker>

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
    mValues = {&mOwnValue};
    connect(this, &QCheckBox::toggled, this, &CheckBox::onCheckBoxChanged);
}

void CheckBox::setChecked(bool checked, bool mute)
{
    for (bool *value : qAsConst(mValues))
        *value = checked;
    if (checked != isChecked()) {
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
