#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

#include <QColor>

class DataScriptInput;
class EntityRefImage;
class MenuObject;
class MenuObjectItem;

// The menu component: a Bootstrap navigation bar built from an item tree. The first top-level
// item is the brand; the others are bar entries, or drop-downs when they have children, whose
// children with children of their own are headers of groups of sub-entries.
class SITELUNE_EXPORT DataCompMenu : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    explicit DataCompMenu(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // The brand and three entries in the editing language, a logo of 80 x 80 at most.
    void initDefaultContent() override;
    bool isFullTextIndexed() const override;
    // The bar, its CSS rules and the files it needs; never fails, every missing value has a
    // fallback.
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override;

    MenuObject *menuData() const { return mMenuData; }
    EntityRefImage *logo() const { return mLogo; }
    bool hasLogo() const;

    bool alwaysOnTop() const { return mAlwaysOnTop; }
    void setAlwaysOnTop(bool on) { mAlwaysOnTop = on; }
    bool aotFluid() const { return mAotFluid; }
    void setAotFluid(bool on) { mAotFluid = on; }
    // 0 left, 1 centre, 2 right.
    int centeredAdvanced() const { return mCenteredAdvanced; }
    void setCenteredAdvanced(int alignment) { mCenteredAdvanced = alignment; }
    bool customTopColor() const { return mCustomTopColor; }
    void setCustomTopColor(bool on) { mCustomTopColor = on; }
    QColor backgroundColorAlwaysTop() const { return mBackgroundColorAlwaysTop; }
    void setBackgroundColorAlwaysTop(const QColor &color) { mBackgroundColorAlwaysTop = color; }
    int logoSize() const { return mLogoSize; }
    void setLogoSize(int size) { mLogoSize = size; }
    int logoSpacer() const { return mLogoSpacer; }
    void setLogoSpacer(int spacer) { mLogoSpacer = spacer; }
    bool brandInBold() const { return mBrandInBold; }
    void setBrandInBold(bool on) { mBrandInBold = on; }
    bool hideBrandSmallMenu() const { return mHideBrandSmallMenu; }
    void setHideBrandSmallMenu(bool on) { mHideBrandSmallMenu = on; }
    bool hideBrandLogoSmallMenu() const { return mHideBrandLogoSmallMenu; }
    void setHideBrandLogoSmallMenu(bool on) { mHideBrandLogoSmallMenu = on; }
    QColor backgroundColor() const { return mBackgroundColor; }
    QColor activeColor() const { return mActiveColor; }
    QColor borderColor() const { return mBorderColor; }
    int borderWidth() const { return mBorderWidth; }
    int borderRadius() const { return mBorderRadius; }
    QColor submenuColor() const { return mSubmenuColor; }
    QColor submenuHoverColor() const { return mSubmenuHoverColor; }
    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString &family) { mFontFamily = family; }
    int fontSize() const { return mFontSize; }
    QColor fontColor() const { return mFontColor; }
    QColor fontActiveColor() const { return mFontActiveColor; }
    QColor fontHoverColor() const { return mFontHoverColor; }
    QColor buttonBackgroundColor() const { return mButtonBackgroundColor; }
    QColor buttonActiveColor() const { return mButtonActiveColor; }
    QColor buttonBorderColor() const { return mButtonBorderColor; }
    QColor buttonIconColor() const { return mButtonIconColor; }

    // The look of a new menu again; the entries, the search box and the component's own
    // settings stay.
    void resetAppearance();

private:
    // Its controls are bound to the members themselves.
    friend class InspectorCompMenu;


    void syncAlignment(MObjectContext *context);
    void keepLogoInShape();
    void takeLegacyInputs(const DataScriptInput &inputs);

    void writeCss(CompHtmlWriterContext *context) const;
    void writeBarOpening(CompHtmlWriterContext *context) const;
    void writeBrand(CompHtmlWriterContext *context, MenuObjectItem *brand) const;
    void writeBarEntry(CompHtmlWriterContext *context, MenuObjectItem *entry) const;
    void writeDropDown(CompHtmlWriterContext *context, MenuObjectItem *dropDown);
    void writeHeaderGroup(CompHtmlWriterContext *context, MenuObjectItem *header, bool last);
    void writeSearchForm(CompHtmlWriterContext *context) const;
    void writeBarClosing(CompHtmlWriterContext *context) const;
    QString label(CompHtmlWriterContext *context, MenuObjectItem *item) const;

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
    // New menus and the inspector's reset both take this value.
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
    // Whether the drop-down list being written is at a group's edge (its start or just after a
    // group): the next group then needs no divider. Meaningful only while writing.
    bool mAtGroupBoundary = false;
};
