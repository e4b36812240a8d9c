/*
 * Maps each field to one bound object and moves values between them by testing the object's type
 * at run time. Binding applies labels, limits and validators and routes the object's change signal
 * to emitModified. Add fields before binding them, since bind looks them up by key. Writes made by
 * validation and language changes block the bound object's signals, so they do not count as edits.
 */
#include "Form.h"

#include "FormField.h"
#include "FormWidgetBindable.h"
#include "InputValidator.h"
#include "IntValueFormBinder.h"
#include "LocalizedFormFieldData.h"
#include "platform/log/Log.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

Form::Form(QObject *parent)
    : QObject(parent)
{
}

Form::~Form()
{
    // Bound widgets are not deleted here; the per-language data has the form as parent and goes
    // with it.
    qDeleteAll(mFields);
}

// Null is ignored. Add a field only once, because the destructor deletes every entry of the list.
Form &Form::operator<<(FormField *field)
{
    if (field)
        mFields << field;
    return *this;
}

FormField *Form::field(const QString &key) const
{
    for (FormField *field : mFields) {
        if (field->key() == key)
            return field;
    }
    SLLOG(LogProgrammingError) << key + QLatin1String(" does not exist !");
    return nullptr;
}

QStringList Form::fieldKeys() const
{
    QStringList keys;
    for (const FormField *field : mFields)
        keys << field->key();
    return keys;
}

// A field has one bound object; binding it again replaces the entry.
void Form::store(FormField *field, QObject *object)
{
    mBindings.insert(field, object);
}

void Form::bind(const QString &key, FormWidgetBindable *widget, QWidget *labelWidget)
{
    FormField *found = field(key);
    if (!found || !widget)
        return;
    bindLabelWidget(found, labelWidget);
    widget->setMaxLength(found->lenghtData());
    // The lambda takes no arguments from the signal, so any change marks the form as modified.
    connect(widget, &FormWidgetBindable::modified, this, [this] { emitModified(); });
    store(found, widget);
}

void Form::bind(const QString &key, IntValueFormBinder *binder, QWidget *labelWidget)
{
    FormField *found = field(key);
    if (!found || !binder)
        return;
    bindLabelWidget(found, labelWidget);
    connect(binder, &IntValueFormBinder::modified, this, [this] { emitModified(); });
    store(found, binder);
}

void Form::bind(const QString &key, QAbstractButton *button)
{
    FormField *found = field(key);
    if (!found || !button)
        return;
    connect(button, &QAbstractButton::toggled, this, [this] { emitModified(); });
    store(found, button);
}

void Form::bind(const QString &key, QCheckBox *checkBox)
{
    FormField *found = field(key);
    if (!found || !checkBox)
        return;
    // A check box carries its own caption, so no separate label widget is involved.
    checkBox->setText(found->labelLong());
    connect(checkBox, &QCheckBox::toggled, this, [this] { emitModified(); });
    store(found, checkBox);
}

void Form::bind(const QString &key, QLineEdit *lineEdit, QWidget *labelWidget,
                InputValidator *validator)
{
    FormField *found = field(key);
    if (!found || !lineEdit)
        return;
    // Must come before the validator is read back below. Without a new one, the validator the
    // field already has is used.
    if (validator)
        found->setFieldValidator(validator);
    const QPointer<InputValidator> fieldValidator = found->fieldValidator();
    if (fieldValidator && fieldValidator->liveValidator())
        lineEdit->setValidator(fieldValidator->liveValidator());
    if (found->type() == FormFieldType::TypeInteger)
        lineEdit->setMaximumWidth(preferedMaximumWidthNumericLineEditInteger());
    else if (found->type() == FormFieldType::TypeReal)
        lineEdit->setMaximumWidth(preferedMaximumWidthNumericLineEditDouble());
    bindLabelWidget(found, labelWidget);
    // textChanged also fires for setText, so setWidgetValue with notify marks the form as
    // modified, just as typing does.
    connect(lineEdit, &QLineEdit::textChanged, this, [this] { emitModified(); });
    store(found, lineEdit);
}

void Form::bind(const QString &key, QLineEdit *lineEdit, InputValidator *validator)
{
    bind(key, lineEdit, nullptr, validator);
}

void Form::bind(const QString &key, QPlainTextEdit *editor, QWidget *labelWidget,
                InputValidator *validator)
{
    FormField *found = field(key);
    if (!found || !editor)
        return;
    // A plain text editor takes no live validator, so the field's validator acts only when a value
    // is written and at the final check.
    if (validator)
        found->setFieldValidator(validator);
    bindLabelWidget(found, labelWidget);
    connect(editor, &QPlainTextEdit::textChanged, this, [this] { emitModified(); });
    store(found, editor);
}

void Form::bind(const QString &key, QPlainTextEdit *editor, InputValidator *validator)
{
    bind(key, editor, nullptr, validator);
}

QObject *Form::object(FormField *field) const
{
    return mBindings.value(field);
}

QWidget *Form::widget(FormField *field) const
{
    // Null if nothing is bound or the bound object is not a widget.
    return qobject_cast<QWidget *>(object(field));
}

// Tries the supported types in turn; casts of a null object fail, so an unbound field gives an
// invalid QVariant.
QVariant Form::valueWidget(FormField *field) const
{
    QObject *bound = object(field);
    if (auto *checkBox = qobject_cast<QCheckBox *>(bound))
        return checkBox->isChecked();

    QVariant value;
    if (auto *bindable = qobject_cast<FormWidgetBindable *>(bound))
        value = bindable->bindValue();
    if (auto *button = qobject_cast<QAbstractButton *>(bound))
        value = button->isChecked();
    // Trims the ends and collapses inner white space, so "  a   b " reads as "a b". Validation
    // sees this text, not the raw one.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(bound))
        value = lineEdit->text().simplified();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(bound))
        value = editor->toPlainText();
    if (auto *binder = qobject_cast<IntValueFormBinder *>(bound))
        value = binder->value();
    return value;
}

void Form::setWidgetValue(FormField *field, const QVariant &value, bool notify)
{
    if (notify)
        setInternalWidgetValue(field, value);
    else
        setInternalWidgetValueBlocked(field, value);
}

void Form::setInternalWidgetValueBlocked(FormField *field, const QVariant &value)
{
    QObject *bound = object(field);
    if (!bound)
        return;
    // Keeps the change signal from reaching emitModified, so the modified flag stays as it was.
    const QSignalBlocker blocker(bound);
    setInternalWidgetValue(field, value);
}

void Form::setInternalWidgetValue(FormField *field, const QVariant &value)
{
    QObject *bound = object(field);
    if (!bound)
        return;
    const QString text = value.toString();
    if (auto *bindable = qobject_cast<FormWidgetBindable *>(bound))
        bindable->setBindValue(value);
    if (auto *button = qobject_cast<QAbstractButton *>(bound))
        button->setChecked(value.toBool());
    if (auto *lineEdit = qobject_cast<QLineEdit *>(bound)) {
        QString formatted = text;
        // The result is ignored on purpose of display: the text is shown even if it does not
        // validate, and rejecting it is left to validate().
        preformatValueAndValidate(field, formatted);
        lineEdit->setText(formatted);
    }
    if (auto *editor = qobject_cast<QPlainTextEdit *>(bound)) {
        QString formatted = text;
        preformatValueAndValidate(field, formatted);
        editor->setPlainText(formatted);
    }
    if (auto *binder = qobject_cast<IntValueFormBinder *>(bound))
        binder->setValue(value.toInt(), true);
}

// May rewrite the text in place. Without a field or validator there is nothing to check, which
// counts as valid.
bool Form::preformatValueAndValidate(FormField *field, QString &text)
{
    if (!field)
        return true;
    const QPointer<InputValidator> validator = field->fieldValidator();
    if (!validator)
        return true;
    return validator->preformatValueAndValidate(text);
}

// Widgets other than labels and group boxes, and null, are left alone; an empty long label keeps
// the text the widget already has.
void Form::bindLabelWidget(FormField *field, QWidget *labelWidget)
{
    if (!field || field->labelLong().isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(labelWidget))
        label->setText(field->labelLong());
    else if (auto *groupBox = qobject_cast<QGroupBox *>(labelWidget))
        groupBox->setTitle(field->labelLong());
}

bool Form::validate(QWidget *parent, bool showMessage)
{
    const bool valid = internalValidate(parent, showMessage);
    if (!valid && showMessage)
        MessageBoxZarn::warning(parent, QString(), mLastError, QMessageBox::Ok, QMessageBox::NoButton);
    return valid;
}

QString Form::lastErrorText() const
{
    return mLastError;
}

// Checks fields in the order they were added and stops at the first one that cannot be repaired,
// so later fields stay unchecked. Fields without a final validator are skipped.
bool Form::internalValidate(QWidget *, bool)
{
    for (FormField *field : qAsConst(mFields)) {
        const QPointer<InputValidator> validator = field->fieldValidator();
        if (!validator || !validator->finalValidator())
            continue;
        const QString text = valueWidget(field).toString();
        if (validator->finalValidation(text))
            continue;

        const QString name = field->labelShort().isEmpty() ? field->key() : field->labelShort();
        mLastError = tr("Validation error on :") + QLatin1Char(' ') + name;

        if (validator->fixupFunction()) {
            // The fix-up works on a copy, and only a result that passes the same check is written
            // back. If a fix-up turns "7" into "7.00" and that passes, the widget is updated and
            // the loop goes on; otherwise the user's text stays as typed.
            QString fixed = text;
            validator->fixupFunction()(fixed);
            if (validator->finalValidation(fixed)) {
                setWidgetValue(field, fixed, false);
                continue;
            }
        }
        focusFailingWidget(field);
        return false;
    }
    return true;
}

void Form::focusFailingWidget(FormField *field)
{
    QWidget *failing = widget(field);
    if (!failing)
        return;
    // Climbs to the nearest enclosing tab widget and brings the page with the field to the front,
    // because a widget on a hidden page cannot show the focus. Tab widgets further out are not
    // switched.
    for (QWidget *ancestor = failing->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto *tabWidget = qobject_cast<QTabWidget *>(ancestor);
        if (!tabWidget)
            continue;
        for (int i = 0; i < tabWidget->count(); ++i) {
            QWidget *page = tabWidget->widget(i);
            // The field may be the page itself or sit at any depth inside it.
            if (page == failing || page->isAncestorOf(failing)) {
                tabWidget->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    failing->setFocus();
    // QWidget::setFocus is not virtual, so the cast is needed to call setFocus through the
    // bindable type.
    if (auto *bindable = qobject_cast<FormWidgetBindable *>(failing))
        bindable->setFocus();
}

void Form::changeLang(qint64 language)
{
    for (FormField *field : qAsConst(mFields)) {
        if (!field->isMultiLang())
            continue;
        LocalizedFormFieldData *data = mLocalizedData.value(field);
        // Storage is created the first time a field takes part in a language change.
        if (!data) {
            data = new LocalizedFormFieldData(this);
            mLocalizedData.insert(field, data);
        }
        // A negative current language means none was chosen yet. Calling with 2 and then 5 first
        // saves the shown values under 2, then saves them under 2 again before showing those of 5.
        // Language numbers must therefore not be negative.
        data->setLocalisation(mCurrentLang >= 0 ? mCurrentLang : language, valueWidget(field));
        setInternalWidgetValueBlocked(field, data->localisation(language));
    }
    // Set after the loop, since every field has to be saved under the language being left.
    mCurrentLang = language;
}

bool Form::isModified() const
{
    return mModified;
}

void Form::emitModified(bool value)
{
    // Stored before the signal, so a slot that asks isModified() gets the new state. Passing false
    // clears the flag and is announced as well.
    mModified = value;
    emit modified(value);
}

int Form::preferedMaximumWidthNumericLineEditInteger()
{
    return 80;
}

int Form::preferedMaximumWidthNumericLineEditDouble()
{
    return 100;
}
