/*
 * Holds the key, type, labels, properties and validator of one form value. Copying a field copies
 * its plain members, while the validator goes through a shared ValidatorOwner, so copies made by
 * the constructor or by assignment keep the same validator alive. Setting another validator on one
 * copy gives that copy a new owner and leaves the others with theirs.
 */
#include "FormField.h"

#include "InputValidator.h"
#include "platform/log/Log.h"

// Deletes the validator, when it still exists, once no field holds it any more.
struct FormField::ValidatorOwner
{
    explicit ValidatorOwner(InputValidator *validator)
        : validator(validator)
    {
    }
    // The guarded pointer is null when something else deleted the validator first, and deleting
    // null does nothing.
    ~ValidatorOwner() { delete validator.data(); }
    Q_DISABLE_COPY(ValidatorOwner)

    QPointer<InputValidator> validator;
};

FormField::FormField() = default;

FormField::FormField(const FormField &other) = default;

FormField::FormField(const QString &key, FormFieldType::TypeField type, int lenghtData,
                     FormFieldType::MultiLangSupport multiLangSupport)
    : mKey(key)
    , mType(type)
    , mLenghtData(lenghtData)
    , mMultiLangSupport(multiLangSupport)
{
    // -1 is the default argument, so it stands for a length that was not given.
    if (type == FormFieldType::TypeText && lenghtData == -1)
        SLLOG(LogProgrammingError) << "The TEXT field '" + key + "' must have a maximum length !!!";
}

FormField::~FormField() = default;

FormField &FormField::operator=(const FormField &other) = default;

QString FormField::key() const
{
    return mKey;
}

QString FormField::labelShort() const
{
    return mLabelShort;
}

void FormField::setLabelShort(const QString &label)
{
    mLabelShort = label;
}

QString FormField::labelLong() const
{
    return mLabelLong.isEmpty() ? mLabelShort : mLabelLong;
}

void FormField::setLabelLong(const QString &label)
{
    mLabelLong = label;
}

FormFieldType::TypeField FormField::type() const
{
    return mType;
}

int FormField::lenghtData() const
{
    return mLenghtData;
}

FormFieldType::MultiLangSupport FormField::multiLangSupport() const
{
    return mMultiLangSupport;
}

void FormField::setMultiLangSupport(const FormFieldType::MultiLangSupport &support)
{
    mMultiLangSupport = support;
}

bool FormField::isMultiLang() const
{
    return mMultiLangSupport == FormFieldType::MultiLang;
}

bool FormField::isNumeric() const
{
    return mType == FormFieldType::TypeInteger || mType == FormFieldType::TypeReal;
}

QVariant FormField::property(const QString &key) const
{
    // An unknown key gives an invalid QVariant.
    return mProperties.value(key);
}

void FormField::setProperty(const QString &key, const QVariant &value)
{
    mProperties.insert(key, value);
}

QPointer<InputValidator> FormField::fieldValidator() const
{
    return mValidator ? mValidator->validator : QPointer<InputValidator>();
}

void FormField::setFieldValidator(InputValidator *validator)
{
    // Setting the validator already held must not reach reset(): dropping the last old owner would
    // delete it and leave the new owner pointing to nothing.
    if (mValidator && mValidator->validator == validator)
        return;
    mValidator.reset(validator ? new ValidatorOwner(validator) : nullptr);
}
