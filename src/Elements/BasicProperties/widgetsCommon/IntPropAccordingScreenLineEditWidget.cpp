/*
 * Edits an integer that is stored per screen, for one property or several at once. Data comes in
 * through setPropertyList(), which leads to applyValue() when the properties agree, and the two
 * controls are then filled from the first one. User changes go the other way: each slot writes to
 * all the edited integer properties and emits modified() once at the end. The screen used for
 * reading and writing is the one kept by the base class.
 */
#include "IntPropAccordingScreenLineEditWidget.h"

#include "CheckBoxAccordingPage.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"

#include <QHBoxLayout>

using BasicControls::CheckBox;

IntPropAccordingScreenLineEditWidget::IntPropAccordingScreenLineEditWidget(QWidget *parent)
    : CommonMultiValueWidget(parent)
    , mEdit(new NumberLineEdit(this))
    , mCheckBox(new CheckBoxAccordingPage(this))
{
    // A starting range; the owner can narrow or widen it with setRange().
    mEdit->setRange(0, 999, false);
    mEdit->setDefaultValue(0);
    mEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(mEdit);
    layout->addWidget(mCheckBox);

    connect(mEdit, &NumberLineEdit::modified, this, &IntPropAccordingScreenLineEditWidget::onEditModified);
    connect(mCheckBox, &CheckBox::modified, this, &IntPropAccordingScreenLineEditWidget::onCheckboxModified);
}

void IntPropAccordingScreenLineEditWidget::applyValue(QObject *property)
{
    // The base copies the property into the edited ones first, so the controls below show what all
    // of them now hold.
    CommonMultiValueWidget::applyValue(property);
    auto *value = qobject_cast<IntPropertyAccordingScreen *>(property);
    // An object of another type, or null, leaves both controls as they are.
    if (!value)
        return;
    mCheckBox->setChecked(value->isGlobal(), true);
    mEdit->setValue(value->value(screen(), 0));
}

NumberLineEdit *IntPropAccordingScreenLineEditWidget::numberEdit() const
{
    return mEdit;
}

CheckBoxAccordingPage *IntPropAccordingScreenLineEditWidget::checkBox() const
{
    return mCheckBox;
}

void IntPropAccordingScreenLineEditWidget::setDefaultValue(int value)
{
    mEdit->setDefaultValue(value);
}

void IntPropAccordingScreenLineEditWidget::setRange(int minimum, int maximum)
{
    mEdit->setRange(minimum, maximum, false);
}

void IntPropAccordingScreenLineEditWidget::setPropertyList(const QList<IntPropertyAccordingScreen *> &properties,
                                                           int screen)
{
    // A list of derived pointers does not convert to a list of QObject pointers, so it is rebuilt
    // entry by entry.
    QList<QObject *> objects;
    for (IntPropertyAccordingScreen *property : properties)
        objects << property;
    setProperties(objects, screen);
}

void IntPropAccordingScreenLineEditWidget::onEditModified()
{
    const int value = mEdit->value();
    // value() gives access to the stored entry itself, so the assignment changes the property.
    for (IntPropertyAccordingScreen *property : intProperties())
        property->value(screen(), 0) = value;
    emit modified();
}

void IntPropAccordingScreenLineEditWidget::onCheckboxModified()
{
    const bool global = mCheckBox->isChecked();
    for (IntPropertyAccordingScreen *property : intProperties()) {
        // The flag is set first, then the values are brought in line: ticking passes the edited
        // screen to useScreenAsGlobal(), unticking calls spreadGlobal().
        property->setGlobal(global);
        if (global)
            property->useScreenAsGlobal(screen());
        else
            property->spreadGlobal();
    }
    emit modified();
}

QList<IntPropertyAccordingScreen *> IntPropAccordingScreenLineEditWidget::intProperties() const
{
    QList<IntPropertyAccordingScreen *> result;
    for (QObject *property : properties()) {
        // Entries that are not integer properties are dropped here, so the slots need no test of
        // their own.
        if (auto *value = qobject_cast<IntPropertyAccordingScreen *>(property))
            result << value;
    }
    return result;
}
