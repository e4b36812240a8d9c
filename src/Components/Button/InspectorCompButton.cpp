/*
 * Builds the property panel of the first button and ties its controls to the component being
 * edited. The constructor creates the widgets once, lays them out and connects them to the
 * synchronizer. After that, enterDatas() points them at the fields of a DataCompButton, and
 * enterLangData() points the two text edits at the texts of one language. Size and alignment
 * differ per screen, so their widgets get the property together with a screen number.
 */
#include "InspectorCompButton.h"

#include "DataCompButton.h"
#include "LocalizedDataButton.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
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

// The colour buttons are missing from the initialiser list because newColorButton() also adds
// their rows, so they have to be created in the body, in turn with the other rows.
InspectorCompButton::InspectorCompButton(QWidget *parent)
    : InspectorComponent(parent)
    , mLabel(new LineEditSLRC(this))
    , mTooltip(new LineEditSLRC(this))
    , mIndexed(new CheckBox(QCoreApplication::translate("InspectorCompText", "Indexation enabled"), this))
    , mFontFamily(new ComboBox(this))
    , mSize(new StringPropAccordingToScreenWidget(this))
    , mAlign(new StringPropAccordingToScreenWidget(this))
    , mLink(new LinkWidget(this, QList<int>()))
{
    QVBoxLayout *content = contentLayout();
    mLabel->setPlaceholderText(tr("Type the button label"));
    content->addWidget(mLabel);
    mTooltip->setPlaceholderText(tr("Type the button tooltip"));
    content->addWidget(mTooltip);
    content->addSpacing(5);
    // Qt finds a translation by context and exact source text. This string borrows the context of
    // the text inspector and must match the entry there letter for letter, or it is shown
    // untranslated.
    auto *indexing = new QLabel(QCoreApplication::translate("InspectorCompText", "Index text for serach engine"), this);
    indexing->setWordWrap(true);
    content->addWidget(indexing);
    content->addWidget(mIndexed);
    content->addSpacing(5);

    GenericPropertiesCompWidget *box = propertiesBox();
    box->addTitle(tr("Styles"));
    mTextColor = newColorButton(false, tr("Text color"));
    WebFontManager::fillFontFamilyCombo(mFontFamily);
    box->addPropertyRow(tr("Font family"), mFontFamily);
    mBackground = newColorButton(true, tr("BG color"));
    mBorder = newColorButton(true, tr("Border color"));
    mActiveBackground = newColorButton(true, tr("Active BG color"));

    // The size names are the framework's own words.
    const QList<QPair<QString, int>> sizes = {{QStringLiteral("Large"), 3}, {QStringLiteral("Medium"), 2},
                                              {QStringLiteral("Small"), 1}, {QStringLiteral("Mini"), 0}};
    // The number is attached as item data and runs against the row order: "Large" is row 0 but
    // carries 3, "Mini" is row 3 but carries 0. Reordering the list is harmless as long as each
    // pair stays together.
    for (const auto &size : sizes)
        mSize->comboBox()->addItem(size.first, size.second);
    box->addSection(tr("Button Size"), mSize);
    const QList<QPair<QString, int>> aligns = {{tr("Left align"), 0}, {tr("Center align"), 1}, {tr("Right align"), 2},
                                               {tr("Justify align"), 3}};
    for (const auto &align : aligns)
        mAlign->comboBox()->addItem(align.first, align.second);
    box->addSection(tr("Button Alignment"), mAlign);

    auto *linkBox = new QVBoxLayout;
    linkBox->setContentsMargins(0, 0, 0, 0);
    linkBox->setSpacing(0);
    auto *linkTitle = new QLabel(tr("Button link"), this);
    GuiTheme::styleInfoLabel(linkTitle);
    linkBox->addWidget(linkTitle);
    linkBox->addWidget(mLink);
    content->addLayout(linkBox);

    // The four colour buttons are not listed because newColorButton() has already connected each
    // of them.
    connectControls({mLabel, mTooltip, mIndexed, mFontFamily, mSize, mAlign, mLink});
}

ColorPickerButton *InspectorCompButton::newColorButton(bool transparency, const QString &label)
{
    auto *button = new ColorPickerButton(this, transparency);
    propertiesBox()->addPropertyRow(label, button);
    synchronizer()->connectControl(button);
    return button;
}

// When dataAs() gives null, the method returns before touching a control, so whatever the controls
// were bound to before is left as it was.
void InspectorCompButton::enterDatas()
{
    auto *data = dataAs<DataCompButton>();
    if (!data)
        return;
    ControlSynchronizer *sync = synchronizer();
    mLink->setLink(data->link());
    mTextColor->synchronizeProperty(data->mColorText);
    mBackground->synchronizeProperty(data->mColorBackground);
    mBorder->synchronizeProperty(data->mColorBorder);
    mActiveBackground->synchronizeProperty(data->mColorActiveBackground);
    mFontFamily->bindStringValue(&data->mFontFamily, sync);
    mIndexed->bindValue(&data->mFullTextIndexed, sync);
    // Without a scene there is no current screen to ask for, and the per-screen widgets fall back
    // to screen 0.
    const PageLayoutScene *layoutScene = scene();
    const int screen = layoutScene ? layoutScene->bScreen() : 0;
    mSize->setProperty(data->size(), screen);
    mAlign->setProperty(data->horizontalAlign(), screen);
}

// qobject_cast gives null for a null pointer as well as for another kind of language data, so one
// test covers both.
void InspectorCompButton::enterLangData(LocalizedData *data)
{
    auto *button = qobject_cast<LocalizedDataButton *>(data);
    if (!button)
        return;
    mLabel->bindValue(button->labelValue(), synchronizer());
    mTooltip->bindValue(button->tooltipValue(), synchronizer());
}
