#include "DataCompMenu.h"

#include "ItemCompMenu.h"
#include "MenuObject.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/ScriptInput/DataScriptInput.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompMenu)

DataCompMenu::DataCompMenu(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mMenuData(new MenuObject(this))
    , mLogo(new EntityRefImage(this))
    , mFontFamily(QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"))
{
}

void DataCompMenu::sync(MObjectContext *context)
{
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("menu_data"), mMenuData);
    context->sync(QStringLiteral("always_on_top"), mAlwaysOnTop);
    context->sync(QStringLiteral("logo_img"), mLogo);
    context->sync(QStringLiteral("logo_spacer"), mLogoSpacer);
    context->sync(QStringLiteral("logo_size"), mLogoSize);
    context->sync(QStringLiteral("brand_in_bold"), mBrandInBold);
    context->sync(QStringLiteral("hide_brand_small_menu"), mHideBrandSmallMenu);
    context->sync(QStringLiteral("hide_brand_logo_small_menu"), mHideBrandLogoSmallMenu);
    context->sync(QStringLiteral("aot_fluid"), mAotFluid);
    syncAlignment(context);
    context->sync(QStringLiteral("custom_top_color"), mCustomTopColor);
    context->sync(QStringLiteral("background_color_alws_top"), mBackgroundColorAlwaysTop);
    context->sync(QStringLiteral("background_color"), mBackgroundColor);
    context->sync(QStringLiteral("active_color"), mActiveColor);
    context->sync(QStringLiteral("border_color"), mBorderColor);
    context->sync(QStringLiteral("border_width"), mBorderWidth);
    context->sync(QStringLiteral("border_radius"), mBorderRadius);
    context->sync(QStringLiteral("height"), mHeight);
    context->sync(QStringLiteral("submenu_color"), mSubmenuColor);
    context->sync(QStringLiteral("submenu_hover_color"), mSubmenuHoverColor);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    context->sync(QStringLiteral("font_size"), mFontSize);
    context->sync(QStringLiteral("font_color"), mFontColor);
    context->sync(QStringLiteral("font_active_color"), mFontActiveColor);
    context->sync(QStringLiteral("font_hover_color"), mFontHoverColor);
    context->sync(QStringLiteral("button_background_color"), mButtonBackgroundColor);
    context->sync(QStringLiteral("button_active_color"), mButtonActiveColor);
    context->sync(QStringLiteral("button_border_color"), mButtonBorderColor);
    context->sync(QStringLiteral("button_icon_color"), mButtonIconColor);
    if (!context->isReadingMode())
        return;

    // Earlier versions kept the look as named values; they are read, never written.
    DataScriptInput inputs;
    context->sync(QStringLiteral("inputs"), &inputs);
    if (!inputs.isEmpty())
        takeLegacyInputs(inputs);
}

void DataCompMenu::syncAlignment(MObjectContext *context)
{
    if (context->isReadingMode()) {
        if (context->sync(QStringLiteral("centeredAdvanced"), mCenteredAdvanced))
            return;
        bool centered = false;
        context->sync(QStringLiteral("centered"), centered);
        mCenteredAdvanced = centered ? 1 : 0;
        return;
    }
    mCentered = mCenteredAdvanced != 0 && mCenteredAdvanced != 2;
    context->sync(QStringLiteral("centeredAdvanced"), mCenteredAdvanced);
    context->sync(QStringLiteral("centered"), mCentered);
}

void DataCompMenu::takeLegacyInputs(const DataScriptInput &inputs)
{
    inputs.readColor(QStringLiteral("bg_color"), &mBackgroundColor);
    inputs.readColor(QStringLiteral("active_color"), &mActiveColor);
    inputs.readColor(QStringLiteral("border_color"), &mBorderColor);
    inputs.readInt(QStringLiteral("border_width"), &mBorderWidth);
    inputs.readInt(QStringLiteral("radius"), &mBorderRadius);
    inputs.readColor(QStringLiteral("sub_bg_color"), &mSubmenuColor);
    inputs.readColor(QStringLiteral("sub_active_color"), &mSubmenuHoverColor);
    inputs.readString(QStringLiteral("font_family"), &mFontFamily);
    inputs.readInt(QStringLiteral("font_size"), &mFontSize);
    inputs.readColor(QStringLiteral("font_color"), &mFontColor);
    inputs.readColor(QStringLiteral("active_font_color"), &mFontActiveColor);
    inputs.readColor(QStringLiteral("hover_font_color"), &mFontHoverColor);
}

ItemGeneric *DataCompMenu::newItem()
{
    return new ItemCompMenu;
}

bool DataCompMenu::isFullTextIndexed() const
{
    return false;
}

QString DataCompMenu::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Menu");
}

bool DataCompMenu::needsPlaceholderHeight() const
{
    return false;
}
