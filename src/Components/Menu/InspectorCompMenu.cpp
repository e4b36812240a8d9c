/*
 * Builds one set of controls for a menu's look and points it at whichever menu is inspected. The
 * constructor creates the rows once; enterDatas() then binds the controls to members of the
 * current DataCompMenu, so edits go into that object without a separate apply step. The logo is
 * the exception: its picker is given the reference and hands a choice back through onLogoChosen().
 * The slots that change the menu fetch it anew through menuData() and return when there is none.
 */
#include "InspectorCompMenu.h"

#include "DataCompMenu.h"
#include "MenuEditionDialog.h"
#include "MenuEditionWidget.h"
#include "MenuObject.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FramePageEditor/Inspector/createInfoLabel.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using BasicControls::CheckBox;
using InspectorControls::SpinBox;

namespace {

// Gives the widget that carries a row's layout, so that checkScreen() can hide the whole row at
// once; null for a null layout or one not yet set on a widget.
QWidget *rowOf(QHBoxLayout *layout)
{
    return layout ? layout->parentWidget() : nullptr;
}

} // namespace

InspectorCompMenu::InspectorCompMenu(QWidget *parent)
    : InspectorComponent(parent)
{
    mEditButton = new Button(tr("Edit items of menu"), this);
    mEditButton->setIcon(QIcon(QStringLiteral(":/BasicControls/action_edit.png")));
    mEditButton->setIconSize(QSize(24, 24));
    contentLayout()->addWidget(mEditButton, 0, Qt::AlignLeft);
    connect(mEditButton, &QPushButton::clicked, this, &InspectorCompMenu::editMenu);
    connect(propertiesBox(), &GenericPropertiesCompWidget::modified, this,
            &InspectorCompMenu::onGenericPropertiesChanged);
    contentLayout()->addSpacing(10);

    // The rows must exist before the connections below, which use the check boxes created there.
    buildRows();

    // Switching always on top off only disables the settings that depend on it; their values stay
    // and are back in use when it is switched on again.
    connect(mAlwaysOnTop, &QCheckBox::toggled, mExtended, &QWidget::setEnabled);
    connect(mAlwaysOnTop, &QCheckBox::toggled, mCustomBackground, &QWidget::setEnabled);
    connect(mCustomBackground, &QCheckBox::toggled, mCustomBackgroundColor, &QWidget::setEnabled);

    mResetButton = new Button(tr("Reset Porperties"), this);
    mResetButton->setIcon(QIcon(QStringLiteral(":/BasicControls/line_edit_restore.png")));
    layout()->addWidget(mResetButton);
    layout()->setAlignment(mResetButton, Qt::AlignRight);
    connect(mResetButton, &QPushButton::clicked, this, &InspectorCompMenu::onResetProperties);
}

// The button edits nothing until enterDatas() gives it a member to work on. Its connection to the
// synchronizer is made here, once; a control created without these helpers has to be connected by
// hand, as the combo boxes are.
ColorPickerButton *InspectorCompMenu::newColorButton()
{
    auto *button = new ColorPickerButton(this, true, QColor(), nullptr);
    synchronizer()->connectControl(button);
    return button;
}

CheckBox *InspectorCompMenu::newCheck()
{
    auto *check = new CheckBox(this);
    synchronizer()->connectControl(check);
    return check;
}

SpinBox *InspectorCompMenu::newSpinBox(int minimum, int maximum)
{
    auto *spinBox = new SpinBox(this);
    spinBox->setSuffix(QStringLiteral("px"));
    // Set before the synchronizer is connected, so that a starting value moved into the range is
    // not taken for an edit.
    spinBox->setRange(minimum, maximum);
    synchronizer()->connectControl(spinBox);
    return spinBox;
}

void InspectorCompMenu::buildRows()
{
    GenericPropertiesCompWidget *box = propertiesBox();

    mAlignment = new ComboBox(this);
    // The number is the item's data and the value kept in mCenteredAdvanced. The texts are free to
    // change, but other numbers would alter the meaning of existing menus.
    mAlignment->addItem(tr("left"), 0);
    mAlignment->addItem(tr("center"), 1);
    mAlignment->addItem(tr("right"), 2);
    synchronizer()->connectControl(mAlignment);
    mBackgroundColor = newColorButton();
    mActiveColor = newColorButton();
    mBorderColor = newColorButton();
    mBorderWidth = new ComboBox(this);
    // The unit is only in the text: the last choice reads 10px and carries the number 10, although
    // its index is 6.
    for (int width : {0, 1, 2, 3, 4, 5, 10})
        mBorderWidth->addItem(QStringLiteral("%1px").arg(width), width);
    synchronizer()->connectControl(mBorderWidth);
    mBorderRadius = newSpinBox(0, 50);
    mHeight = newSpinBox(50, 100);
    mBrandInBold = newCheck();
    box->addTitle(tr("General"));
    box->addPropertyRow(tr("menu-Alignement"), mAlignment);
    box->addPropertyRow(tr("Background color"), mBackgroundColor);
    box->addPropertyRow(tr("Active color"), mActiveColor);
    box->addPropertyRow(tr("Border color"), mBorderColor);
    box->addPropertyRow(tr("Border width"), mBorderWidth);
    box->addPropertyRow(tr("Border Radius"), mBorderRadius);
    box->addPropertyRow(tr("Menu minimum height"), mHeight);
    box->addPropertyRow(tr("Brand in Bold"), mBrandInBold);

    mLogoPicker = new ImagePickerButtonSL(this);
    mLogoPicker->setFixedSize(60, 60);
    // The picker tells of a choice with the reference, not through modified().
    connect(mLogoPicker.data(), qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified), this,
            &InspectorCompMenu::onLogoChosen);
    mLogoSize = newSpinBox(20, 100);
    mLogoSpacer = newSpinBox(0, 50);
    mHideBrand = newCheck();
    mHideBrand->setToolTip(tr("Tooltip - Hide brand small menu mode"));
    mHideLogo = newCheck();
    mHideLogo->setToolTip(tr("Tooltip - Hide logo on small menu mode"));
    box->addTitle(tr("Logo"));
    box->addPropertyRow(tr("Image logo"), mLogoPicker);
    box->addPropertyRow(tr("Logo height"), mLogoSize);
    box->addPropertyRow(tr("Logo spacer"), mLogoSpacer);
    box->addPropertyRow(tr("Hide brand small menu mode"), mHideBrand);
    box->addPropertyRow(tr("Hide logo on small menu mode"), mHideLogo);

    mSubmenuColor = newColorButton();
    mSubmenuHoverColor = newColorButton();
    box->addTitle(tr("SubMenu properties"));
    box->addPropertyRow(tr("Background color"), mSubmenuColor);
    box->addPropertyRow(tr("Background hover color"), mSubmenuHoverColor);

    mFontFamily = new ComboBox(this);
    WebFontManager::fillFontFamilyCombo(mFontFamily);
    synchronizer()->connectControl(mFontFamily);
    mFontSize = newSpinBox(8, 100);
    mFontColor = newColorButton();
    mFontActiveColor = newColorButton();
    mFontHoverColor = newColorButton();
    box->addTitle(tr("Text properties"));
    box->addPropertyRow(tr("Font family"), mFontFamily);
    box->addPropertyRow(tr("Font Size"), mFontSize);
    box->addPropertyRow(tr("Font color"), mFontColor);
    box->addPropertyRow(tr("Font active color"), mFontActiveColor);
    box->addPropertyRow(tr("Font hover color"), mFontHoverColor);

    mButtonBackground = newColorButton();
    mButtonActive = newColorButton();
    mButtonBorder = newColorButton();
    mButtonIcon = newColorButton();
    box->addTitle(tr("Button properties"));
    box->addPropertyRow(tr("Button background color"), mButtonBackground);
    box->addPropertyRow(tr("Button active color"), mButtonActive);
    box->addPropertyRow(tr("Button border color"), mButtonBorder);
    box->addPropertyRow(tr("Button Icon color"), mButtonIcon);

    mAlwaysOnTop = newCheck();
    mExtended = newCheck();
    mCustomBackground = newCheck();
    mCustomBackgroundColor = newColorButton();
    box->addTitle(tr("Always on top"));
    QHBoxLayout *alwaysOnTopRow = box->addPropertyRow(tr("Activate Always on top"), mAlwaysOnTop);
    mXsNote = createInfoLabel(rowOf(alwaysOnTopRow), tr("Menu Inspector - no AOT Menu in XS"));
    mXsNote->hide();
    alwaysOnTopRow->insertWidget(0, mXsNote, 1);
    QHBoxLayout *extendedRow = box->addPropertyRow(tr("Activate Extended Menu"), mExtended);
    QHBoxLayout *customRow = box->addPropertyRow(tr("Custom Background color"), mCustomBackground);
    customRow->addWidget(mCustomBackgroundColor);

    // The note was just inserted at index 0, so itemAt(0) is the note itself and itemAt(1) the
    // item that used to come first. Inserting anything else ahead of them changes what
    // checkScreen() hides. The other two rows are listed as whole row widgets.
    mAlwaysOnTopWidgets << alwaysOnTopRow->itemAt(0)->widget() << alwaysOnTopRow->itemAt(1)->widget()
                        << rowOf(extendedRow) << rowOf(customRow);
}

ImagePickerButtonSL *InspectorCompMenu::logoPicker() const
{
    return mLogoPicker;
}

DataCompMenu *InspectorCompMenu::menuData() const
{
    return dataAs<DataCompMenu>();
}

// Hands the controls the addresses of the menu's members, which are valid only as long as that
// menu lives. It has to run again whenever the members are changed by other means than the
// controls, as onResetProperties() does.
void InspectorCompMenu::enterDatas()
{
    DataCompMenu *data = menuData();
    if (!data)
        return;
    ControlSynchronizer *sync = synchronizer();
    mAlwaysOnTop->bindValue(&data->mAlwaysOnTop, sync);
    mExtended->bindValue(&data->mAotFluid, sync);
    mAlignment->bindIntValue(&data->mCenteredAdvanced, sync);
    mBrandInBold->bindValue(&data->mBrandInBold, sync);
    mHideBrand->bindValue(&data->mHideBrandSmallMenu, sync);
    mHideLogo->bindValue(&data->mHideBrandLogoSmallMenu, sync);
    mLogoPicker->initImageRef(*data->mLogo);
    mLogoSize->bindValue(&data->mLogoSize, sync);
    mLogoSpacer->bindValue(&data->mLogoSpacer, sync);
    mCustomBackground->bindValue(&data->mCustomTopColor, sync);
    mCustomBackgroundColor->synchronizeProperty(data->mBackgroundColorAlwaysTop);
    mBackgroundColor->synchronizeProperty(data->mBackgroundColor);
    mActiveColor->synchronizeProperty(data->mActiveColor);
    mBorderColor->synchronizeProperty(data->mBorderColor);
    mBorderWidth->bindIntValue(&data->mBorderWidth, sync);
    mBorderRadius->bindValue(&data->mBorderRadius, sync);
    mHeight->bindValue(&data->mHeight, sync);
    mSubmenuColor->synchronizeProperty(data->mSubmenuColor);
    mSubmenuHoverColor->synchronizeProperty(data->mSubmenuHoverColor);
    mFontFamily->bindStringValue(&data->mFontFamily, sync);
    mFontSize->bindValue(&data->mFontSize, sync);
    mFontColor->synchronizeProperty(data->mFontColor);
    mFontActiveColor->synchronizeProperty(data->mFontActiveColor);
    mFontHoverColor->synchronizeProperty(data->mFontHoverColor);
    mButtonBackground->synchronizeProperty(data->mButtonBackgroundColor);
    mButtonBorder->synchronizeProperty(data->mButtonBorderColor);
    mButtonActive->synchronizeProperty(data->mButtonActiveColor);
    mButtonIcon->synchronizeProperty(data->mButtonIconColor);

    // A check box emits toggled() only when its state changes, so binding a menu with the same
    // settings as the previous one may send nothing; the enabled states are therefore set
    // directly. A new menu has always on top on and the custom colour off, which leaves both check
    // boxes usable and the colour button disabled.
    mExtended->setEnabled(data->mAlwaysOnTop);
    mCustomBackground->setEnabled(data->mAlwaysOnTop);
    mCustomBackgroundColor->setEnabled(data->mCustomTopColor);
    checkScreen();
}

void InspectorCompMenu::onLogoChosen(const EntityRefImage &logo)
{
    DataCompMenu *data = menuData();
    if (!data)
        return;
    // Only the key is taken over; the size to request depends on the logo height and is worked out
    // in onGenericPropertiesChanged().
    data->mLogo->setKey(logo.key());
    // As any bound control would: rebuilt and recomputed first, then reported.
    ControlSynchronizer *sync = synchronizer();
    emit sync->modified();
    emit sync->modifiedHightPriority();
}

void InspectorCompMenu::checkScreen()
{
    PageLayoutScene *layoutScene = scene();
    // Without a scene the screen counts as not Xs, and the settings are shown.
    const bool onXs = layoutScene && layoutScene->bScreen() == BScreenDefinition::Xs;
    for (QWidget *widget : qAsConst(mAlwaysOnTopWidgets))
        widget->setVisible(!onXs);
    // Must follow the loop: the note is in the list too and has just been given the opposite
    // state.
    mXsNote->setVisible(onXs);
    mAlwaysOnTop->setVisible(!onXs);
}

void InspectorCompMenu::onGenericPropertiesChanged()
{
    DataCompMenu *data = menuData();
    if (!data)
        return;
    EntityRefImage *logo = data->logo();
    // An unreadable file has the size -1 x -1, which keeps the logo square.
    const QSize shown =
        ImageUtils::resizeImageToHeightKeepingRatio(data->logoSize(), logo->imageSize(Project::instance()));
    // With a logo height of 30, an image of 400 x 200 is shown at 60 x 30 and requested at 120 x
    // 60. Both the height and the image can have changed, so the size is computed afresh each
    // time.
    logo->setFixedSize(scaleSize(2, shown));
    data->menuData()->markModified();
}

void InspectorCompMenu::editMenu()
{
    DataCompMenu *data = menuData();
    if (!data)
        return;
    // If the inspector is destroyed while the dialog runs, the dialog goes with it as its child
    // and the QPointer turns null, which makes the delete below do nothing.
    QPointer<MenuEditionDialog> dialog = new MenuEditionDialog(this, data->menuData());
    // The item is refreshed before modified() is sent; without an item the change is still
    // reported.
    dialog->execThen([this] {
        if (ItemComponent *menuItem = item())
            menuItem->refreshComponent();
        emit modified();
    });
    // The inspector, and the dialog with it, may be gone once the dialog's own loop returns.
    delete dialog.data();
}

void InspectorCompMenu::onResetProperties()
{
    const auto answer = MessageBoxZarn::question(this, tr("Reset all menu properties"),
                                                 tr("Do you really want to reset all properties of the Menu?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    // Fetched only after the answer, since the question runs its own event loop, during which the
    // inspected menu may change or vanish.
    DataCompMenu *data = menuData();
    if (!data)
        return;
    data->resetAppearance();
    // The members are reset first and then bound again so that the controls show the new values;
    // the signals come last, when data and controls agree.
    enterDatas();
    emit synchronizer()->modified();
    emit modified();
}
