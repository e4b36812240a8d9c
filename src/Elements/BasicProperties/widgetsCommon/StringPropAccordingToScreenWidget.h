#pragma once

#include "src/sitelune_global.h"

#include "CommonMultiValueWidget.h"

#include <QPointer>

class CheckBoxAccordingPage;
class ComboBox;

// A choice list and the same-on-all-screens check box for per-screen properties. The owner
// fills the list with items whose user data is an int (for integer properties) or a text
// (for text properties); a choice sets entry 0 of the edited screen.
class SITELUNE_EXPORT StringPropAccordingToScreenWidget : public CommonMultiValueWidget
{
    Q_OBJECT
public:
    explicit StringPropAccordingToScreenWidget(QWidget *parent = nullptr);

    void applyValue(QObject *property) override;

    // Null once the combo box is gone.
    ComboBox *comboBox() const;
    CheckBoxAccordingPage *checkBox() const;

private slots:
    void onComboBoxChanged(int index);
    void onCheckboxModified();

private:
    void selectData(const QVariant &data);

    QPointer<ComboBox> mComboBox;
    QPointer<CheckBoxAccordingPage> mCheckBox;
};
