#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QList>
#include <QPointer>

class Button;
namespace BasicControls {
class CheckBox;
}
class ColorPickerButton;
class ComboBox;
class DataCompMenu;
class EntityRefImage;
class ImagePickerButtonSL;
class QLabel;
namespace InspectorControls {
class SpinBox;
}

// The inspector page of a menu: its look, bound to the menu's own members, a button that opens
// the entries editor and one that resets the look of a new menu. The entries are never reset.
class SITELUNE_EXPORT InspectorCompMenu : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompMenu(QWidget *parent = nullptr);

    DataCompMenu *menuData() const;

    BasicControls::CheckBox *alwaysOnTopCheck() const { return mAlwaysOnTop; }
    BasicControls::CheckBox *extendedCheck() const { return mExtended; }
    BasicControls::CheckBox *customBackgroundCheck() const { return mCustomBackground; }
    ColorPickerButton *customBackgroundColor() const { return mCustomBackgroundColor; }
    ComboBox *alignmentCombo() const { return mAlignment; }
    ComboBox *borderWidthCombo() const { return mBorderWidth; }
    ComboBox *fontFamilyCombo() const { return mFontFamily; }
    InspectorControls::SpinBox *logoSizeSpin() const { return mLogoSize; }
    InspectorControls::SpinBox *heightSpin() const { return mHeight; }
    ColorPickerButton *backgroundColor() const { return mBackgroundColor; }
    ColorPickerButton *submenuColor() const { return mSubmenuColor; }
    ImagePickerButtonSL *logoPicker() const;
    QLabel *xsNote() const { return mXsNote; }
    Button *editButton() const { return mEditButton; }
    Button *resetButton() const { return mResetButton; }
    // The widgets that the note replaces on the Xs screen.
    QList<QWidget *> alwaysOnTopWidgets() const { return mAlwaysOnTopWidgets; }

public slots:
    // Opens the entries editor; on OK the item is refreshed and the change reported.
    void editMenu();
    // Any change of the look: the logo asks for an image of twice its shown size.
    void onGenericPropertiesChanged();
    void onResetProperties();
    // The always-on-top settings do not exist on the Xs screen.
    void checkScreen();

protected:
    void enterDatas() override;

private slots:
    void onLogoChosen(const EntityRefImage &logo);

private:
    ColorPickerButton *newColorButton();
    BasicControls::CheckBox *newCheck();
    InspectorControls::SpinBox *newSpinBox(int minimum, int maximum);
    void buildRows();

    BasicControls::CheckBox *mAlwaysOnTop = nullptr;
    BasicControls::CheckBox *mExtended = nullptr;
    ComboBox *mAlignment = nullptr;
    BasicControls::CheckBox *mBrandInBold = nullptr;
    BasicControls::CheckBox *mHideBrand = nullptr;
    BasicControls::CheckBox *mHideLogo = nullptr;
    QPointer<ImagePickerButtonSL> mLogoPicker;
    InspectorControls::SpinBox *mLogoSize = nullptr;
    InspectorControls::SpinBox *mLogoSpacer = nullptr;
    BasicControls::CheckBox *mCustomBackground = nullptr;
    ColorPickerButton *mCustomBackgroundColor = nullptr;
    ColorPickerButton *mBackgroundColor = nullptr;
    ColorPickerButton *mActiveColor = nullptr;
    ColorPickerButton *mBorderColor = nullptr;
    ComboBox *mBorderWidth = nullptr;
    InspectorControls::SpinBox *mBorderRadius = nullptr;
    InspectorControls::SpinBox *mHeight = nullptr;
    ColorPickerButton *mSubmenuColor = nullptr;
    ColorPickerButton *mSubmenuHoverColor = nullptr;
    ComboBox *mFontFamily = nullptr;
    InspectorControls::SpinBox *mFontSize = nullptr;
    ColorPickerButton *mFontColor = nullptr;
    ColorPickerButton *mFontActiveColor = nullptr;
    ColorPickerButton *mFontHoverColor = nullptr;
    ColorPickerButton *mButtonBackground = nullptr;
    ColorPickerButton *mButtonBorder = nullptr;
    ColorPickerButton *mButtonActive = nullptr;
    ColorPickerButton *mButtonIcon = nullptr;
    QLabel *mXsNote = nullptr;
    QList<QWidget *> mAlwaysOnTopWidgets;
    Button *mEditButton = nullptr;
    Button *mResetButton = nullptr;
};
