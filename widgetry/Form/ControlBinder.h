#pragma once

#include "widgetry/widgetry_global.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QSpinBox;

// Ties a variable of the caller to the control that edits it: the control shows the value at
// once, and every change in the control is written back, after which the object to notify (may
// be null) has its modified() raised. The binding lasts as long as the control; the variable
// must outlive it.
class WIDGETRY_EXPORT ControlBinder
{
public:
    // Current item: the one whose user-role data equals the value; none when no item matches.
    static void bind(int &value, QComboBox *comboBox, QObject *notify);
    // Text that is not a decimal integer writes 0.
    static void bind(int &value, QLineEdit *lineEdit, QObject *notify);
    static void bind(int &value, QSpinBox *spinBox, QObject *notify);
    static void bind(QString &value, QLineEdit *lineEdit, QObject *notify);
    static void bind(QString &value, QPlainTextEdit *editor, QObject *notify);
    static void bind(bool &value, QCheckBox *checkBox, QObject *notify);
    static void bind(bool &value, QGroupBox *groupBox, QObject *notify);
    // Only notifies on the user's edits.
    static void bindModification(QLineEdit *lineEdit, QObject *notify);
};
