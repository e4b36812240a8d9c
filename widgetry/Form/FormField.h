#pragma once

#include "FormFieldType.h"
#include "widgetry/widgetry_global.h"

#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class InputValidator;

// One named value of a form. The field owns its validator; copies share it, and it is deleted
// when the last field holding it lets it go.
class WIDGETRY_EXPORT FormField
{
public:
    FormField();
    FormField(const FormField &other);
    // A text field needs a maximum length; one without is logged and kept.
    FormField(const QString &key, FormFieldType::TypeField type, int lenghtData = -1,
              FormFieldType::MultiLangSupport multiLangSupport = FormFieldType::NoMultiLang);
    ~FormField();
    FormField &operator=(const FormField &other);

    QString key() const;
    QString labelShort() const;
    void setLabelShort(const QString &label);
    // The short label when no long one is set.
    QString labelLong() const;
    void setLabelLong(const QString &label);

    FormFieldType::TypeField type() const;
    int lenghtData() const;
    FormFieldType::MultiLangSupport multiLangSupport() const;
    void setMultiLangSupport(const FormFieldType::MultiLangSupport &support);
    bool isMultiLang() const;
    bool isNumeric() const;

    QVariant property(const QString &key) const;
    void setProperty(const QString &key, const QVariant &value);

    QPointer<InputValidator> fieldValidator() const;
    void setFieldValidator(InputValidator *validator);

private:
    struct ValidatorOwner;

    QString mKey;
    QSharedPointer<ValidatorOwner> mValidator;
    QString mLabelLong;
    QString mLabelShort;
    FormFieldType::TypeField mType = FormFieldType::TypeUndefined;
    int mLenghtData = -1;
    FormFieldType::MultiLangSupport mMultiLangSupport = FormFieldType::NoMultiLang;
    QMap<QString, QVariant> mProperties;
};
