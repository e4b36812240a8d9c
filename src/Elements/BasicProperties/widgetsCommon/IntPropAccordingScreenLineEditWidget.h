#pragma once

#include "src/sitelune_global.h"

#include "CommonMultiValueWidget.h"

#include <QPointer>

class CheckBoxAccordingPage;
class IntPropertyAccordingScreen;
class NumberLineEdit;

// A number field and the same-on-all-screens check box for integer per-screen properties;
// the field edits entry 0 of the edited screen.
class SITELUNE_EXPORT IntPropAccordingScreenLineEditWidget : public CommonMultiValueWidget
{
    Q_OBJECT
public:
    explicit IntPropAccordingScreenLineEditWidget(QWidget *parent = nullptr);

    void applyValue(QObject *property) override;

    void setDefaultValue(int value);
    void setRange(int minimum, int maximum);
    void setPropertyList(const QList<IntPropertyAccordingScreen *> &properties, int screen);

    NumberLineEdit *numberEdit() const;
    CheckBoxAccordingPage *checkBox() const;

private slots:
    void onEditModified();
    void onCheckboxModified();

private:
    QList<IntPropertyAccordingScreen *> intProperties() const;

    QPointer<NumberLineEdit> mEdit;
    QPointer<CheckBoxAccordingPage> mCheckBox;
};
