/*
 * Shows a variable in a control first and connects the control's change signal afterwards, so the
 * initial fill is never written back or reported as a modification. The lambdas hold the variable
 * by reference and the object to notify through a guarded pointer. With the control as context
 * object, each connection ends when the control is destroyed.
 */
#include "ControlBinder.h"

#include "zarncommon/Utils/MetaObjectUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Does nothing once the object has been deleted or if it was null from the start. The leading 2 is
// the code Qt's SIGNAL macro puts before a signature.
void notifyModified(const QPointer<QObject> &notify)
{
    if (notify)
        MetaObjectUtils::invokeSignalOrSlot(notify.data(), "2modified()");
}

} // namespace

void ControlBinder::bind(int &value, QComboBox *comboBox, QObject *notify)
{
    // findData returns -1 when nothing matches, which clears the selection; the variable keeps its
    // value until the index changes.
    comboBox->setCurrentIndex(comboBox->findData(value, Qt::UserRole, Qt::MatchExactly));
    const QPointer<QObject> guarded(notify);
    QObject::connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), comboBox,
                     [&value, comboBox, guarded](int) {
                         // With no current item the data is invalid and converts to 0.
                         value = comboBox->currentData(Qt::UserRole).toInt();
                         notifyModified(guarded);
                     });
}

void ControlBinder::bind(int &value, QLineEdit *lineEdit, QObject *notify)
{
    lineEdit->setText(QString::number(value));
    const QPointer<QObject> guarded(notify);
    // textEdited fires for the user's typing but not for setText, so text set by code later does
    // not reach the variable.
    QObject::connect(lineEdit, &QLineEdit::textEdited, lineEdit,
                     [&value, guarded](const QString &text) {
                         value = text.toInt(nullptr, 10);
                         notifyModified(guarded);
                     });
}

void ControlBinder::bind(int &value, QSpinBox *spinBox, QObject *notify)
{
    {
        // Keeps slots that others connected earlier from taking the initial fill for a change; the
        // block ends before the binding is connected.
        const QSignalBlocker blocker(spinBox);
        // setValue clamps to the range, so set the range before binding. With the default 0 to 99,
        // a value of 150 shows as 99 while the variable stays 150.
        spinBox->setValue(value);
    }
    const QPointer<QObject> guarded(notify);
    QObject::connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), spinBox,
                     [&value, guarded](int newValue) {
                         value = newValue;
                         notifyModified(guarded);
                     });
}

void ControlBinder::bind(QString &value, QLineEdit *lineEdit, QObject *notify)
{
    lineEdit->setText(value);
    const QPointer<QObject> guarded(notify);
    QObject::connect(lineEdit, &QLineEdit::textEdited, lineEdit,
                     [&value, guarded](const QString &text) {
                         value = text;
                         notifyModified(guarded);
                     });
}

void ControlBinder::bind(QString &value, QPlainTextEdit *editor, QObject *notify)
{
    {
        const QSignalBlocker blocker(editor);
        editor->setPlainText(value);
    }
    const QPointer<QObject> guarded(notify);
    // Unlike textEdited, this signal also fires when code changes the text, and it carries no
    // text, so the content is read from the editor.
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [&value, editor, guarded] {
        value = editor->toPlainText();
        notifyModified(guarded);
    });
}

void ControlBinder::bind(bool &value, QCheckBox *checkBox, QObject *notify)
{
    {
        const QSignalBlocker blocker(checkBox);
        checkBox->setChecked(value);
    }
    const QPointer<QObject> guarded(notify);
    QObject::connect(checkBox, &QCheckBox::toggled, checkBox, [&value, guarded](bool checked) {
        value = checked;
        notifyModified(guarded);
    });
}

// Only a checkable group box takes a checked state, so make it checkable before binding.
void ControlBinder::bind(bool &value, QGroupBox *groupBox, QObject *notify)
{
    groupBox->setChecked(value);
    const QPointer<QObject> guarded(notify);
    QObject::connect(groupBox, &QGroupBox::toggled, groupBox, [&value, guarded](bool checked) {
        value = checked;
        notifyModified(guarded);
    });
}

void ControlBinder::bindModification(QLineEdit *lineEdit, QObject *notify)
{
    const QPointer<QObject> guarded(notify);
    QObject::connect(lineEdit, &QLineEdit::textEdited, lineEdit,
                     [guarded](const QString &) { notifyModified(guarded); });
}
