#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

#include <QColor>

class ComponentMargin;
class DataScriptInput;
class FormAdvancedOptions;
class FormularyObject;
class IntPropertyAccordingScreen;

// The contact-form component: a panel of form fields posted to a generated PHP handler.
class SITELUNE_EXPORT DataCompContactForm : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    explicit DataCompContactForm(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
    LocalizedData *newLangData() const override;

    FormularyObject *form() const { return mForm; }
    FormAdvancedOptions *advancedOptions() const { return mAdvOptions; }
    IntPropertyAccordingScreen *borderWidth() const { return mBorderWidth; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    QColor labelColor() const { return mLabelColor; }
    QString fontFamily() const { return mFontFamily; }
    QColor textColor() const { return mTextColor; }
    QColor buttonColorNormal() const { return mButtonColNormal; }
    QColor buttonColorOver() const { return mButtonColOver; }
    QColor buttonBorderColor() const { return mButtonBorderCol; }
    QColor backgroundColor() const { return mBgColor; }

private:
    void takeLegacyInputs(const DataScriptInput &inputs);

    FormularyObject *mForm;
    FormAdvancedOptions *mAdvOptions;
    QColor mLabelColor{0, 0, 0};
    QString mFontFamily = QStringLiteral("Arial");
    int mFontSizeGeneral = 12;
    int mFontSizeLabel = 16;
    QColor mTextColor{0xff, 0xff, 0xff};
    QColor mTextCheckboxColor{0, 0, 0};
    int mFontSizeTextCheckbox = 14;
    QColor mButtonColNormal{0x33, 0x7a, 0xb7};
    QColor mButtonColOver{0x2e, 0x6d, 0xa4};
    QColor mButtonBorderCol{0x2e, 0x6d, 0xa4};
    QColor mBgColor{0xf5, 0xf5, 0xf5};
    QColor mBorderCol{0xc0, 0xc0, 0xc0};
    IntPropertyAccordingScreen *mBorderWidth;
    ComponentMargin *mExternalMargin;
};
