#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Turns a designer-made form into a bound one: each plain Qt control handed to synchronize()
// is replaced in its layout by the program's control of the same kind, with the designer's
// settings, and bound to a member of the edited object. The change signals of every control
// of the form end in modified() and in one of two priorities: typing is low priority, every
// other change high priority; the form decides what each triggers.
class SITELUNE_EXPORT ControlSynchronizer : public QObject
{
    Q_OBJECT
public:
    explicit ControlSynchronizer(QObject *parent = nullptr);

    // The form's widget; one without a layout of its own stands for its designer child
    // "verticalLayoutWidget". Without this call the form is found from the first control.
    void setTopWidget(QWidget *widget);
    QWidget *topWidget() const { return mTopWidget; }

    // Relays the control's modified() (and its own priority signals when its class declares
    // them). A second call adds nothing.
    void connectControl(QObject *control);

    // After the call the pointer designates the program's control, connected, and bound to
    // the value when one is given (which shows it without any change signal).
    void synchronize(QCheckBox *&control, bool *value = nullptr);
    void synchronize(QComboBox *&control, QString *value = nullptr);
    void synchronize(QLineEdit *&control, QString *value = nullptr);
    void synchronize(QPlainTextEdit *&control, QString *value = nullptr);

signals:
    void modified();
    void modifiedHightPriority();
    void modifiedLowPriority();

private:
    QWidget *formWidget(QWidget *control);
    // Puts the replacement in the designer control's place in the form's layout; false when
    // the control is in none of its layouts.
    bool replaceInForm(QWidget *control, QWidget *replacement);

    QPointer<QWidget> mTopWidget;
};
