#include "DataCompContactForm.h"

#include "FormAdvancedOptions.h"
#include "FormularyObject.h"
#include "ItemCompContactForm.h"
#include "LocalizedDataContactForm.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/ScriptInput/DataScriptInput.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompContactForm)

DataCompContactForm::DataCompContactForm(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mForm(new FormularyObject(this))
    , mAdvOptions(new FormAdvancedOptions(this))
    , mBorderWidth(new IntPropertyAccordingScreen(this))
    , mExternalMargin(new ComponentMargin(this))
{
    mBorderWidth->reset(1, true);
}

void DataCompContactForm::sync(MObjectContext *context)
{
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("label_color"), mLabelColor);
    context->sync(QStringLiteral("text_checkbox_color"), mTextCheckboxColor);
    context->sync(QStringLiteral("font_size_text_checkbox"), mFontSizeTextCheckbox);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    context->sync(QStringLiteral("font_size_general"), mFontSizeGeneral);
    context->sync(QStringLiteral("font_size_label"), mFontSizeLabel);
    context->sync(QStringLiteral("text_cololor"), mTextColor);
    context->sync(QStringLiteral("button_col_normal"), mButtonColNormal);
    context->sync(QStringLiteral("button_col_over"), mButtonColOver);
    context->sync(QStringLiteral("button_border_col"), mButtonBorderCol);
    context->sync(QStringLiteral("bg_color"), mBgColor);
    context->sync(QStringLiteral("border_col"), mBorderCol);
    context->sync(QStringLiteral("border_width"), mBorderWidth);
    if (context->isReadingMode()) {
        // Earlier versions kept the look as named values; they are read, never written.
        DataScriptInput inputs;
        context->sync(QStringLiteral("inputs"), &inputs);
        if (!inputs.isEmpty())
            takeLegacyInputs(inputs);
    }
    context->sync(QStringLiteral("form"), mForm);
    context->sync(QStringLiteral("adv_options"), mAdvOptions);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}

void DataCompContactForm::takeLegacyInputs(const DataScriptInput &inputs)
{
    inputs.readColor(QStringLiteral("color_label"), &mLabelColor);
    inputs.readString(QStringLiteral("font_family"), &mFontFamily);
    inputs.readColor(QStringLiteral("text_button_color"), &mTextColor);
    inputs.readColor(QStringLiteral("button_color_normal"), &mButtonColNormal);
    inputs.readColor(QStringLiteral("button_color_over"), &mButtonColOver);
    inputs.readColor(QStringLiteral("button_border_color"), &mButtonBorderCol);
    inputs.readColor(QStringLiteral("bg_color"), &mBgColor);
}

ItemGeneric *DataCompContactForm::newItem()
{
    return new ItemCompContactForm;
}

QString DataCompContactForm::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Contact form");
}

LocalizedData *DataCompContactForm::newLangData() const
{
    return new LocalizedDataContactForm;
}
