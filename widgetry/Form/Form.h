#pragma once

#include "widgetry/widgetry_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

class FormField;
class FormWidgetBindable;
class InputValidator;
class IntValueFormBinder;
class LocalizedFormFieldData;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A record of named fields, each bound to the widget that edits it: values are read and written
// through the widgets, validated together on confirmation, kept per language for fields that
// support languages, and every edit is reported through modified(bool).
class WIDGETRY_EXPORT Form : public QObject
{
    Q_OBJECT
public:
    explicit Form(QObject *parent = nullptr);
    ~Form() override;

    // The form owns the field from then on.
    Form &operator<<(FormField *field);
    // The first field of that key; null (and logged) when there is none.
    FormField *field(const QString &key) const;
    QStringList fieldKeys() const;

    // An unknown key binds nothing; a validator given then stays with the caller.
    void bind(const QString &key, FormWidgetBindable *widget, QWidget *labelWidget = nullptr);
    void bind(const QString &key, IntValueFormBinder *binder, QWidget *labelWidget = nullptr);
    void bind(const QString &key, QAbstractButton *button);
    void bind(const QString &key, QCheckBox *checkBox);
    void bind(const QString &key, QLineEdit *lineEdit, QWidget *labelWidget, InputValidator *validator);
    void bind(const QString &key, QLineEdit *lineEdit, InputValidator *validator = nullptr);
    void bind(const QString &key, QPlainTextEdit *editor, QWidget *labelWidget,
              InputValidator *validator);
    void bind(const QString &key, QPlainTextEdit *editor, InputValidator *validator = nullptr);

    QObject *object(FormField *field) const;
    QWidget *widget(FormField *field) const;

    QVariant valueWidget(FormField *field) const;
    // With notify the write runs the widget's change signals; without, it writes only into a
    // bound object, with that object's signals blocked.
    void setWidgetValue(FormField *field, const QVariant &value, bool notify);

    // On failure with showMessage, the last error text is shown in a warning box.
    bool validate(QWidget *parent, bool showMessage = true);
    QString lastErrorText() const;

    // Saves what the multi-language fields show under the language left and shows the values
    // of the language chosen; the first call adopts what they show for that language.
    void changeLang(qint64 language);

    bool isModified() const;

    static int preferedMaximumWidthNumericLineEditInteger();
    static int preferedMaximumWidthNumericLineEditDouble();

public slots:
    void emitModified(bool value = true);

signals:
    void modified(bool value);

protected:
    void bindLabelWidget(FormField *field, QWidget *labelWidget);
    void setInternalWidgetValue(FormField *field, const QVariant &value);
    bool preformatValueAndValidate(FormField *field, QString &text);
    bool internalValidate(QWidget *parent, bool showMessage);

private:
    void store(FormField *field, QObject *object);
    void setInternalWidgetValueBlocked(FormField *field, const QVariant &value);
    void focusFailingWidget(FormField *field);

    bool mModified = false;
    QList<FormField *> mFields;
    QMap<FormField *, QObject *> mBindings;
    QMap<FormField *, LocalizedFormFieldData *> mLocalizedData;
    qint64 mCurrentLang = -1;
    QString mLastError;
};
