/*
 * Builds the property panel of the newer button and ties it to a DataCompButtonV2. The constructor
 * lays out all controls, with small helpers that create, place and connect the colour and number
 * widgets in one go. enterDatas() then binds the controls to the component's fields and per-screen
 * properties, and enterLangData() binds the label and tooltip of one language. Most texts are
 * looked up in the translation context of the first button's inspector, so both panels share their
 * wording.
 */
#include "InspectorCompButtonV2.h"

#include "DataCompButtonV2.h"
#include "LocalizedDataButton.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Elements/BasicProperties/widgetsCommon/StringPropAccordingToScreenWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// Looks the text up in the first button's context instead of this class's own. A text that has no
// entry there comes back unchanged, in English.
QString buttonTr(const char *text)
{
    return QCoreApplication::translate("InspectorCompButton", text);
}

} // namespace

InspectorCompButtonV2::InspectorCompButtonV2(QWidget *parent)
    : InspectorComponent(parent)
    , mLabel(new LineEditSLRC(this))
    , mTooltip(new LineEditSLRC(this))
    , mIndexed(new CheckBox(QCoreApplication::translate("InspectorCompText", "Indexation enabled"), this))
{
    QVBoxLayout *content = contentLayout();
    mLabel->setPlaceholderText(buttonTr("Type the button label"));
    content->addWidget(mLabel);
    mTooltip->setPlaceholderText(buttonTr("Type the button tooltip"));
    content->addWidget(mTooltip);
    content->addSpacing(5);
    auto *indexing = new QLabel(QCoreApplication::translate("InspectorCompText", "Index text for serach engine"), this);
    indexing->setWordWrap(true);
    content->addWidget(indexing);
    content->addWidget(mIndexed);
    content->addSpacing(5);

    GenericPropertiesCompWidget *box = propertiesBox();
    // tr() searches the context of this class while buttonTr() searches that of the first button,
    // so swapping one for the other can lose a translation.
    box->addTitle(tr("Styles"));
    mTextColor = newColorButton(false, buttonTr("Text color"));
    mActiveTextColor = newColorButton(false, buttonTr("Text active color"));
    mFontFamily = new ComboBox(this);
    WebFontManager::fillFontFamilyCombo(mFontFamily);
    box->addPropertyRow(buttonTr("Font family"), mFontFamily);
    mSize = new StringPropAccordingToScreenWidget(this);
    // The choices come from the font manager, unlike the four named sizes of the first button.
    WebFontManager::fillFontSizeCombo(mSize->comboBox());
    box->addSection(tr("Font Size"), mSize);
    // Each call adds a section and connects its widget, so the order of these lines settles the
    // order of the sections.
    mMinWidth = newNumberSection("Button min width");
    mMinHeight = newNumberSection("Button min height");
    mRadius = newNumberSection("Button radius");
    mBackground = newColorButton(true, buttonTr("BG color"));
    mBorder = newColorButton(true, buttonTr("Border color"));
    mActiveBackground = newColorButton(true, buttonTr("Active BG color"));
    mAlign = new StringPropAccordingToScreenWidget(this);
    // The numbers mean the same as in the first button's inspector. That one also offers 3 for
    // justify, which has no entry here.
    mAlign->comboBox()->addItem(buttonTr("Left align"), 0);
    mAlign->comboBox()->addItem(buttonTr("Center align"), 1);
    mAlign->comboBox()->addItem(buttonTr("Right align"), 2);
    box->addSection(buttonTr("Button Alignment"), mAlign);

    auto *linkBox = new QVBoxLayout;
    linkBox->setContentsMargins(0, 0, 0, 0);
    linkBox->setSpacing(0);
    auto *linkTitle = new QLabel(buttonTr("Button link"), this);
    GuiTheme::styleInfoLabel(linkTitle);
    linkBox->addWidget(linkTitle);
    mLink = new LinkWidget(this, QList<int>());
    linkBox->addWidget(mLink);
    content->addLayout(linkBox);

    // Only controls created without a helper belong here. The colour buttons and number widgets
    // were connected by newColorButton() and newNumberSection(), and listing them would pass them
    // to connectControl() a second time.
    const QList<QObject *> controls = {mLabel, mTooltip, mIndexed, mFontFamily, mSize, mAlign, mLink};
    for (QObject *control : controls)
        synchronizer()->connectControl(control);
}

// The transparency flag goes straight to the picker: the two text colours are created with false,
// the background and border colours with true.
ColorPickerButton *InspectorCompButtonV2::newColorButton(bool transparency, const QString &label)
{
    auto *button = new ColorPickerButton(this, transparency);
    propertiesBox()->addPropertyRow(label, button);
    synchronizer()->connectControl(button);
    return button;
}

// The title is translated here, in this class's own context. Since tr() receives a variable, Qt's
// lupdate cannot collect the text from this call, so a new title needs its translation entry made
// another way.
IntPropAccordingScreenLineEditWidget *InspectorCompButtonV2::newNumberSection(const char *title)
{
    auto *widget = new IntPropAccordingScreenLineEditWidget(this);
    propertiesBox()->addSection(tr(title), widget);
    synchronizer()->connectControl(widget);
    return widget;
}

// Takes the private colour, font and indexing fields directly, which works because
// DataCompButtonV2 declares this class a friend. With no component, or one of another type, the
// cast gives null and the controls stay untouched.
void InspectorCompButtonV2::enterDatas()
{
    auto *data = qobject_cast<DataCompButtonV2 *>(dataComponent());
    if (!data)
        return;
    ControlSynchronizer *sync = synchronizer();
    mLink->setLink(data->link());
    mTextColor->synchronizeProperty(data->mColorText);
    mActiveTextColor->synchronizeProperty(data->mColorActiveText);
    mBackground->synchronizeProperty(data->mColorBackground);
    mBorder->synchronizeProperty(data->mColorBorder);
    mActiveBackground->synchronizeProperty(data->mColorActiveBackground);
    mFontFamily->bindStringValue(&data->mFontFamily, sync);
    mIndexed->bindValue(&data->mFullTextIndexed, sync);
    // Screen 0 is used when the inspector has no scene to name the current one.
    const PageLayoutScene *layoutScene = scene();
    const int screen = layoutScene ? layoutScene->bScreen() : 0;
    mSize->setProperty(data->size(), screen);
    mAlign->setProperty(data->horizontalAlign(), screen);
    // These widgets accept a list of properties; each one here edits a single value, so the list
    // has one entry.
    mMinWidth->setPropertyList({data->minWidth()}, screen);
    mMinHeight->setPropertyList({data->minHeight()}, screen);
    mRadius->setPropertyList({data->radius()}, screen);
}

// A null pointer or language data of another kind fails the cast, and the two edits keep their
// earlier binding.
void InspectorCompButtonV2::enterLangData(LocalizedData *data)
{
    auto *button = qobject_cast<LocalizedDataButton *>(data);
    if (!button)
        return;
    mLabel->bindValue(button->labelValue(), synchronizer());
    mTooltip->bindValue(button->tooltipValue(), synchronizer());
}
