#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

#include <QColor>

class DataScriptInput;
class EntityRefImage;
class MenuObject;

// The menu component: a navigation bar built from an item tree.
class SITELUNE_EXPORT DataCompMenu : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    explicit DataCompMenu(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *newItem() override;
    bool isFullTextIndexed() const override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override;

    MenuObject *menuData() const { return mMenuData; }
    EntityRefImage *logo() const { return mLogo; }
    int centeredAdvanced() const { return mCenteredAdvanced; }
    QColor backgroundColor() const { return mBackgroundColor; }
    QColor activeColor() const { return mActiveColor; }
    QColor borderColor() const { return mBorderColor; }
    int borderWidth() const { return mBorderWidth; }
    int borderRadius() const { return mBorderRadius; }
    QColor submenuColor() const { return mSubmenuColor; }
    QColor submenuHoverColor() const { return mSubmenuHoverColor; }
    QString fontFamily() const { return mFontFamily; }
    int fontSize() const { return mFontSize; }
    QColor fontColor() const { return mFontColor; }
    QColor fontActiveColor() const { return mFontActiveColor; }
    QColor fontHoverColor() const { return mFontHoverColor; }

private:
    void syncAlignment(MObjectContext *context);
    void takeLegacyInputs(const DataScriptInput &inputs);

    MenuObject *mMenuData;
    bool mAlwaysOnTop = true;
    bool mAotFluid = true;
    int mCenteredAdvanced = 0;
    bool mCentered = false;
    bool mCustomTopColor = false;
    QColor mBackgroundColorAlwaysTop;
    EntityRefImage *mLogo;
    int mLogoSize = 30;
    int mLogoSpacer = 0;
    QColor mBackgroundColor{0xf8, 0xf8, 0xf8};
    QColor mActiveColor{0xe7, 0xe7, 0xe7};
    QColor mBorderColor{0xf7, 0xf7, 0xf7};
    int mBorderWidth = 1;
    int mBorderRadius = 4;
    int mHeight = 0;
    bool mBrandInBold = false;
    bool mHideBrandSmallMenu = false;
    bool mHideBrandLogoSmallMenu = false;
    QColor mSubmenuColor{0xff, 0xff, 0xff};
    QColor mSubmenuHoverColor{0xf5, 0xf5, 0xf5};
    QString mFontFamily;
    int mFontSize = 14;
    QColor mFontColor{0x77, 0x77, 0x77};
    QColor mFontActiveColor{0x77, 0x77, 0x77};
    QColor mFontHoverColor{0x33, 0x33, 0x33};
    QColor mButtonBackgroundColor{0, 0, 0, 0};
    QColor mButtonActiveColor{0xdd, 0xdd, 0xdd};
    QColor mButtonBorderColor{0xdd, 0xdd, 0xdd};
    QColor mButtonIconColor{0x88, 0x88, 0x88};
};
