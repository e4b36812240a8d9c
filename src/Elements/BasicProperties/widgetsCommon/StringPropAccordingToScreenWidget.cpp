/*
 * Edits a per-screen value through a choice list, where the user data of the items is what gets
 * stored. applyValue() reads the property, integer or text, and selects the item with the same
 * data. A choice by the user runs back through onComboBoxChanged(), which writes the item's data
 * into the edited properties, and the check box switches them between one shared value and one per
 * screen. Both slots end with modified().
 */
#include "StringPropAccordingToScreenWidget.h"

#include "CheckBoxAccordingPage.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/StringPropertyAccordingScreen.h"

#include <QHBoxLayout>

using BasicControls::CheckBox;

StringPropAccordingToScreenWidget::StringPropAccordingToScreenWidget(QWidget *parent)
    : CommonMultiValueWidget(parent)
    , mComboBox(new ComboBox(this))
    , mCheckBox(new CheckBoxAccordingPage(this))
{
    mComboBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(mComboBox);
    layout->addWidget(mCheckBox);
    layout->addStretch();

    // activated() is emitted for a choice by the user and not for setCurrentIndex(), so filling
    // the list from applyValue() does not write back into the properties. The overload has to be
    // named because the signal may also exist with a text argument.
    connect(mComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &StringPropAccordingToScreenWidget::onComboBoxChanged);
    connect(mCheckBox, &CheckBox::modified, this, &StringPropAccordingToScreenWidget::onCheckboxModified);
}

void StringPropAccordingToScreenWidget::applyValue(QObject *property)
{
    CommonMultiValueWidget::applyValue(property);
    // The property's type decides which kind of data is searched for; an object of neither type
    // changes nothing in the controls.
    if (auto *intValue = qobject_cast<IntPropertyAccordingScreen *>(property)) {
        mCheckBox->setChecked(intValue->isGlobal(), true);
        selectData(intValue->value(screen(), 0));
    } else if (auto *textValue = qobject_cast<StringPropertyAccordingScreen *>(property)) {
        mCheckBox->setChecked(textValue->isGlobal(), true);
        selectData(textValue->value(screen(), 0));
    }
}

ComboBox *StringPropAccordingToScreenWidget::comboBox() const
{
    return mComboBox;
}

CheckBoxAccordingPage *StringPropAccordingToScreenWidget::checkBox() const
{
    return mCheckBox;
}

void StringPropAccordingToScreenWidget::onComboBoxChanged(int index)
{
    if (!mComboBox)
        return;
    const QVariant data = mComboBox->itemData(index);
    const int type = data.userType();
    for (QObject *property : properties()) {
        // The type of the item's data picks the properties that are written. With an item holding
        // the int 2, integer properties get 2 and text properties keep their value.
        if (type == QMetaType::QString) {
            if (auto *textValue = qobject_cast<StringPropertyAccordingScreen *>(property))
                textValue->value(screen(), 0) = data.toString();
        } else if (type == QMetaType::Int) {
            if (auto *intValue = qobject_cast<IntPropertyAccordingScreen *>(property))
                intValue->value(screen(), 0) = data.toInt();
        }
    }
    mComboBox->setMixedValues(false);
    emit modified();
}

void StringPropAccordingToScreenWidget::onCheckboxModified()
{
    const bool global = mCheckBox->isChecked();
    for (QObject *property : properties()) {
        // Working on the common type lets one loop serve integer and text properties alike.
        auto *value = qobject_cast<CommonPropertyAccordingToScreen *>(property);
        if (!value)
            continue;
        value->setGlobal(global);
        if (global)
            value->useScreenAsGlobal(screen());
        else
            value->spreadGlobal();
    }
    emit modified();
}

void StringPropAccordingToScreenWidget::selectData(const QVariant &data)
{
    if (!mComboBox)
        return;
    const int index = mComboBox->findData(data, Qt::UserRole, Qt::MatchExactly);
    // findData() gives -1 when no item holds the value. Passing that on would clear the selection,
    // so the current item stays instead.
    if (index >= 0)
        mComboBox->setCurrentIndex(index);
}
