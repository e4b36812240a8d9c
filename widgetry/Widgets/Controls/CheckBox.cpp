/*
 * Relays toggled() as modified(), except during setCheckedMuted(), which blocks signals for one
 * assignment.
 */
#include "CheckBox.h"

CheckBox::CheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    initCheckbox();
}

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    initCheckbox();
}

void CheckBox::initCheckbox()
{
    // The unique connection keeps a repeated initCheckbox() from doubling modified().
    connect(this, &QCheckBox::toggled, this, &CheckBox::modified, Qt::UniqueConnection);
}

void CheckBox::setCheckedMuted(bool checked)
{
    const bool wasBlocked = blockSignals(true);
    setChecked(checked);
    blockSignals(wasBlocked);
}
