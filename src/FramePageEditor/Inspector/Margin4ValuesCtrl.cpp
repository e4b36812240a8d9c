/*
 * Shows the values several margins have on one screen and writes edits back to all of them.
 * setMargins() does the binding: it remembers the margins and the screen, loads the fields, then
 * sets up the check box. Later edits arrive by signal and rely on what was remembered there.
 */
#include "Margin4ValuesCtrl.h"

#include "Margin4ValuesWidget.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"

#include <QLayout>

using BasicControls::CheckBox;

Margin4ValuesCtrl::Margin4ValuesCtrl(QWidget *parent)
    : Abstract4ValuesCtrl(parent)
{
    setMaximum(500);
    init();
    connect(this, &Abstract4ValuesCtrl::valuesPropertiesChanged, this, &Margin4ValuesCtrl::onValuesPropertiesChanged);
    mCheckBox = new CheckBoxAccordingPage(this);
    mCheckBox->setToolTip(tr("If checked, the property will be same on all screens"));
    bottomLayout()->addWidget(mCheckBox);
    connect(mCheckBox, &CheckBox::modified, this, &Margin4ValuesCtrl::onCheckboxModified);
}

Abstract4ValuesWidget *Margin4ValuesCtrl::createPopup()
{
    return new Margin4ValuesWidget(this);
}

void Margin4ValuesCtrl::setObjects(const QList<QObject *> &objects, int screen)
{
    QList<ComponentMargin *> margins;
    // Objects of another type are skipped, so the bound list can be shorter than the one passed
    // in.
    for (QObject *object : objects) {
        if (auto *margin = qobject_cast<ComponentMargin *>(object))
            margins << margin;
    }
    setMargins(margins, screen);
}

void Margin4ValuesCtrl::setMargins(const QList<ComponentMargin *> &margins, int screen)
{
    mMargins = margins;
    mScreen = screen;
    // Clears a mark left by the previous binding.
    setUndefined(false);
    if (!margins.isEmpty()) {
        const QVector<int> first = margins.first()->values(screen);
        bool same = true;
        for (ComponentMargin *margin : margins)
            same = same && margin->values(screen) == first;
        // With {5, 5, 5, 5} and {5, 0, 5, 5} the vectors differ, so the control goes undefined
        // instead of showing the first margin's values.
        if (same)
            setValues(first);
        else
            setUndefined(true);
    }
    mGlobalFlags.clear();
    for (ComponentMargin *margin : margins)
        mGlobalFlags << margin->isGlobal();
    // The addresses are taken only once mGlobalFlags is completely filled, because appending can
    // move its storage and leave earlier pointers dangling.
    QList<bool *> flags;
    for (bool &flag : mGlobalFlags)
        flags << &flag;
    mCheckBox->bindValues(flags);
}

void Margin4ValuesCtrl::onValuesPropertiesChanged(const QVector<int> &vals)
{
    // Mixed box: each margin keeps reading the vector it uses, global or per screen.
    const bool allGlobal = mCheckBox->isChecked() && !mCheckBox->isMixedValues();
    for (ComponentMargin *margin : qAsConst(mMargins)) {
        if (allGlobal)
            margin->setAll(vals, true);
        else
            margin->setValues(mScreen, vals);
    }
}

void Margin4ValuesCtrl::onCheckboxModified()
{
    const bool global = mCheckBox->isChecked();
    for (ComponentMargin *margin : qAsConst(mMargins)) {
        margin->setGlobal(global);
        // Ticking passes on the bound screen, the one whose values setMargins() loaded into the
        // fields.
        if (global)
            margin->useScreenAsGlobal(mScreen);
        else
            margin->spreadGlobal();
    }
    emit modified();
}
