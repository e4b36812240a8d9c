/*
 * Edits the grid-related properties of the selected items: hiding per screen, cascading, vertical
 * alignment, and row and spacer spacing. enterBootstrapData() loads the selection: alignment and
 * spacing editors are bound to the stored values, while hiding and cascading are shown as copies
 * that their handlers write back. Each change handler then updates the layout as far as its
 * property needs, repaints the scene and emits modified(). The first selected item decides which
 * subsections are visible. releaseBindings() detaches the controls from the items again.
 */
#include "InspectorBootstrap.h"

#include "BoxModelTools.h"
#include "ButtonGroupVisibility.h"
#include "ButtonScreenBSProperties.h"
#include "ButtonScreenGroupBSProperties.h"
#include "Inspector.h"
#include "InspectorUi.h"
#include "platform/log/Log.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRowSpacer_nr.h"
#include "src/Elements/DataRow_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/BlocWeightTools.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/Widgets/Button/Button.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A plain int, as the combo stores it and findData() compares it.
const int FullAlignment = ComponentVerticalAlign::FullHeight;

// Builds a title bar with a gradient and, when a path is given, a white icon. The frame belongs to
// the parent; the caller adds it to a layout.
QWidget *sectionHeader(QWidget *parent, const QString &title, const QString &iconPath)
{
    auto *frame = new QFrame(parent);
    GuiTheme::applyUniqueGradientStyle(frame);
    auto *layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!iconPath.isEmpty()) {
        auto *icon = new QLabel(frame);
        icon->setContentsMargins(10, 0, 0, 0);
        icon->setMargin(2);
        icon->setScaledContents(true);
        icon->setFixedSize(30, 20);
        icon->setAlignment(Qt::AlignCenter);
        QPixmap pixmap(iconPath);
        // Drops any scale factor the image was loaded with, so its size counts in real pixels.
        pixmap.setDevicePixelRatio(1);
        ImageUtils::colorize(pixmap, QColor(QStringLiteral("#ffffff")));
        icon->setPixmap(pixmap);
        layout->addWidget(icon);
    }
    auto *label = new QLabel(title, frame);
    label->setMargin(0);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return frame;
}

QLabel *infoLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    GuiTheme::styleInfoLabel(label);
    return label;
}

// Maps an item to the container it stands for: a container is itself, a bloc container gives the
// one it holds, others give null. The section can thus treat both kinds alike.
ItemContainer *containerOf(ItemGeneric *item)
{
    if (auto *container = qobject_cast<ItemContainer *>(item))
        return container;
    if (auto *bloc = qobject_cast<ItemBlocContainer *>(item))
        return bloc->container();
    return nullptr;
}

// The cascading record of a row, a container or a sub-container bloc; null for others.
BoostrapCascadingProperties *cascadingOf(ItemGeneric *item)
{
    if (auto *row = qobject_cast<ItemRow *>(item))
        return row->rowData() ? &row->rowData()->bootstrapProperties() : nullptr;
    if (ItemContainer *container = containerOf(item))
        return container->containerData() ? &container->containerData()->bootstrapProperties() : nullptr;
    return nullptr;
}

// Tests the kind of item alone, so it can be true where cascadingOf() gives null for lack of data.
bool cascades(ItemGeneric *item)
{
    return qobject_cast<ItemRow *>(item) || containerOf(item);
}

ScreenProperties *screenProperties()
{
    return ScreenProperties::ofProject(Project::instance());
}

// Counts as off when there are no screen properties.
bool autoCascadingOnMobile()
{
    const ScreenProperties *screens = screenProperties();
    return screens && screens->autoCascadingOnMobile();
}

} // namespace

InspectorBootstrap::InspectorBootstrap(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
{
    QGroupBox *group = InspectorUi::mainGroupBox(tr("Bootstrap properties"), this);
    InspectorUi::sectionLayout(this)->addWidget(group);
    mGroupLayout = InspectorUi::groupLayout(group);
    mGroupLayout->setSpacing(10);

    // Subsections are stacked in the order they are added here.
    mHideSection = addSubsection(10);
    mHideSection->layout()->addWidget(sectionHeader(mHideSection, tr("Hide properties"),
                                                    QStringLiteral(":/bootstrap/hiding.png")));
    mHidingButtons = new ButtonGroupVisibility(mHideSection);
    mHideSection->layout()->addWidget(mHidingButtons);
    connect(mHidingButtons, &ButtonGroupVisibility::modified, this, &InspectorBootstrap::onHidingModified);

    mCascadingSection = addSubsection(10);
    mCascadingSection->layout()->addWidget(sectionHeader(mCascadingSection, tr("Cascading properties"),
                                                         QStringLiteral(":/bootstrap/cascading.png")));
    mCascadingButtons = new ButtonScreenGroupBSProperties(mCascadingSection, true);
    mCascadingSection->layout()->addWidget(mCascadingButtons);
    connect(mCascadingButtons, &ButtonScreenGroupBSProperties::modified, this,
            &InspectorBootstrap::onCascadingModified);

    mAlignSection = addSubsection(10);
    mAlignSection->layout()->addWidget(infoLabel(mAlignSection, tr("Vertical alignment")));
    auto *comboRow = new QHBoxLayout;
    mAlignCombo = new ComboBox(mAlignSection);
    mAlignCombo->addItem(tr("Top"), int(ComponentVerticalAlign::Top));
    mAlignCombo->addItem(tr("Middle"), int(ComponentVerticalAlign::Middle));
    mAlignCombo->addItem(tr("Bottom"), int(ComponentVerticalAlign::Bottom));
    // Full is present from the start; enterBootstrapData() takes it out unless all the selected
    // items are texts.
    setFullAlignmentOffered(true);
    comboRow->addWidget(mAlignCombo);
    comboRow->addStretch();
    static_cast<QVBoxLayout *>(mAlignSection->layout())->addLayout(comboRow);
    mSynchronizer.connectControl(mAlignCombo);
    connect(mAlignCombo, &ComboBox::modified, this, &InspectorBootstrap::onCompVAlignModified);
    // The alignment change is also announced application-wide, besides this section's own
    // modified().
    connect(mAlignCombo, &ComboBox::modified, GuiSignalHandler::instance(),
            &GuiSignalHandler::InspectorBootstrap_alignementChanged);

    mRowSection = addSubsection(0);
    // The default is read from a freshly built row, so the editor falls back on the spacing a new
    // row has. The temporary lives until the call ends, and just the int is kept.
    mHSpacingEdit = addSpacingEditor(mRowSection, tr("Horizontal spacing"),
                                     DataRow_nr().horizontalSpacing()->value(-1, 0));
    connect(mHSpacingEdit, &IntPropAccordingScreenLineEditWidget::modified, this,
            &InspectorBootstrap::onHorizontalRowSpacingModified);
    auto *rowLayout = static_cast<QVBoxLayout *>(mRowSection->layout());
    rowLayout->addSpacing(10);
    rowLayout->addWidget(infoLabel(mRowSection, tr("Action on row")));
    auto *hint = new QLabel(tr("Click below to Normalize blocs weight"), mRowSection);
    hint->setWordWrap(true);
    rowLayout->addWidget(hint);
    auto *buttonBox = new QWidget(mRowSection);
    auto *buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    mNormalizeButton = new Button(tr("Normalize blocs"), buttonBox);
    mNormalizeButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    buttonLayout->addWidget(mNormalizeButton);
    rowLayout->addWidget(buttonBox);
    connect(mNormalizeButton, &QPushButton::clicked, this, &InspectorBootstrap::onNormalizeCurrentRow);

    mSpacerSection = addSubsection(0);
    mSpacerHeightEdit = addSpacingEditor(mSpacerSection, tr("Vertical spacer height"),
                                         DataRowSpacer_nr().spacerHeight()->value(-1, 0));
    connect(mSpacerHeightEdit, &IntPropAccordingScreenLineEditWidget::modified, this,
            &InspectorBootstrap::onHeightRowSpacerModified);

    mVSpacingSection = addSubsection(0);
    mVSpacingEdit = addSpacingEditor(mVSpacingSection, tr("Vertical spacing"),
                                     DataContainer_nr().rowSpacing()->value(-1, 0));
    connect(mVSpacingEdit, &IntPropAccordingScreenLineEditWidget::modified, this,
            &InspectorBootstrap::onVerticalRowSpacingModified);

    // Connected once, here, so the editor needs its scene before this section is built. The signal
    // has two overloads: one brings the screen, the other has no argument and leads to a check of
    // the screen-dependent controls.
    if (PageLayoutScene *layoutScene = scene()) {
        connect(layoutScene, QOverload<int>::of(&PageLayoutScene::bscrenChanged), this,
                QOverload<int>::of(&InspectorBootstrap::onScreenChanged));
        connect(layoutScene, QOverload<>::of(&PageLayoutScene::bscrenChanged), this,
                QOverload<>::of(&InspectorBootstrap::onScreenChanged));
    }
    // The number of screens and the automatic cascading both decide whether the cascading
    // subsection is offered.
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::ScreenWidget_screenConfigurationChanged, this,
            &InspectorBootstrap::updateVisibilityGroup);
}

// The layout must stay a QVBoxLayout: the constructor casts section layouts back to that type
// without a check.
QWidget *InspectorBootstrap::addSubsection(int spacing)
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    mGroupLayout->addWidget(section);
    return section;
}

// Adds a labelled editor limited to 0..999 and hooks it to the synchronizer. Connecting its
// modified signal is left to the caller, since each spacing needs a different layout update.
IntPropAccordingScreenLineEditWidget *InspectorBootstrap::addSpacingEditor(QWidget *section, const QString &label,
                                                                           int defaultValue)
{
    section->layout()->addWidget(infoLabel(section, label));
    auto *editor = new IntPropAccordingScreenLineEditWidget(section);
    editor->setRange(0, 999);
    editor->setDefaultValue(defaultValue);
    section->layout()->addWidget(editor);
    mSynchronizer.connectControl(editor);
    return editor;
}

PageLayoutScene *InspectorBootstrap::scene() const
{
    return mEditor ? mEditor->scene() : nullptr;
}

// Without a scene the list is empty, so loops over it simply do nothing.
QList<ItemGeneric *> InspectorBootstrap::selectedItems() const
{
    return scene() ? scene()->selection()->selectedItems() : QList<ItemGeneric *>();
}

// Can be called repeatedly: the entry is added only when missing and removed only when present.
// Signals are blocked because removing the current entry changes the combo's index, which is not a
// user's edit.
void InspectorBootstrap::setFullAlignmentOffered(bool offered)
{
    if (!mAlignCombo)
        return;
    const QSignalBlocker blocker(mAlignCombo);
    const int index = mAlignCombo->findData(FullAlignment);
    if (offered && index < 0)
        mAlignCombo->addItem(tr("Full"), FullAlignment);
    else if (!offered && index >= 0)
        mAlignCombo->removeItem(index);
}

// Loads the whole section from the current selection, which must not be empty. Items lacking a
// given record are left out of that property's binding.
void InspectorBootstrap::enterBootstrapData()
{
    const QList<ItemGeneric *> items = selectedItems();
    // Starts false for an empty list; otherwise a single item that is not a text turns it false.
    bool allText = !items.isEmpty();
    for (ItemGeneric *item : items)
        allText = allText && qobject_cast<ItemCompText *>(item);
    // Done before the alignments are bound, so that a stored Full value finds its entry in the
    // combo.
    setFullAlignmentOffered(allText);
    const bool subPage = scene() && scene()->isSubPage();
    if (items.isEmpty()) {
        SLLOG(LogProgrammingError) << QStringLiteral(
            "InspectorBootstrap::enterData : the list must not be empty !!!!");
        return;
    }

    ItemGeneric *first = items.first();
    // The inspector may be any number of levels up; without one no title is set.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *inspector = qobject_cast<Inspector *>(ancestor)) {
            inspector->setTitle(first->usualName(), first->frameColor());
            break;
        }
    }

    // A list of ItemGeneric pointers doesn't convert to a list of QGraphicsItem pointers, so it is
    // rebuilt element by element.
    QList<QGraphicsItem *> graphicsItems;
    for (ItemGeneric *item : items)
        graphicsItems << item;
    QList<int *> aligns;
    const QList<QObject *> alignRecords = BoxModelTools::propertiesOfItems(graphicsItems, BoxModelTools::VerticalAlign);
    for (QObject *record : alignRecords) {
        if (auto *align = qobject_cast<ComponentVerticalAlign *>(record))
            aligns << align->alignPointer();
    }
    // The combo receives pointers into the records, which is why onCompVAlignModified() has no
    // value to write.
    if (mAlignCombo)
        mAlignCombo->bindIntValues(aligns, &mSynchronizer);

    if (mHidingButtons && mHideSection) {
        // Cleared first, so that the buttons don't keep the previous items when the section gets
        // hidden below.
        mHidingButtons->setItems({});
        // A container on a sub-page gets no hiding choice.
        if (qobject_cast<ItemContainer *>(first) && subPage) {
            mHideSection->hide();
        } else {
            mHidingButtons->setItems(items);
            bool flags[4] = {false, false, false, false};
            // The first item with a record fills the flags and later ones are compared with it.
            // With {true, false, false, false} and {true, false, true, false}, index 2 differs:
            // mixed becomes true and the flags shown stay those of the first.
            bool firstRecord = true;
            bool mixed = false;
            for (ItemGeneric *item : items) {
                const BootstrapVisibilityProperties *visibility = item->visibilityProperties();
                if (!visibility)
                    continue;
                for (int screen = 0; screen < 4; ++screen) {
                    if (firstRecord)
                        flags[screen] = visibility->isHidden(screen);
                    else if (flags[screen] != visibility->isHidden(screen))
                        mixed = true;
                }
                firstRecord = false;
            }
            if (scene())
                mHidingButtons->setCurrentScreen(scene()->bScreen());
            mHidingButtons->setVisibility(flags);
            mHidingButtons->setMixed(mixed);
            mHideSection->show();
        }
    }

    // Same scheme as for hiding: the first record gives the value, a different one makes it mixed.
    // Stored values 2 and 2 show 2; 2 and 3 show BelowXs with the mixed mark.
    if (mCascadingButtons && cascades(first)) {
        bool firstValue = true;
        bool mixed = false;
        int value = BScreenDefinition::BelowXs;
        for (ItemGeneric *item : items) {
            const BoostrapCascadingProperties *cascading = cascadingOf(item);
            if (!cascading)
                continue;
            if (firstValue)
                value = cascading->cascading();
            else if (value != cascading->cascading())
                mixed = true;
            firstValue = false;
        }
        mCascadingButtons->setCascadingScreen(mixed ? BScreenDefinition::BelowXs : value);
        mCascadingButtons->setMixed(mixed);
    }

    // All three run for any selection. Where no item matches, the editor gets an empty list and so
    // lets go of the previous properties.
    bindSpacerHeight();
    bindHorizontalSpacing();
    bindVerticalSpacing();
    updateVisibilityGroup();
}

// Replaces the pointers held by the controls with empty lists, so they no longer refer to the
// items' data. The cascading buttons aren't concerned: they were given a value, not pointers.
void InspectorBootstrap::releaseBindings()
{
    const int screen = scene() ? scene()->bScreen() : 0;
    if (mHidingButtons)
        mHidingButtons->setItems({});
    if (mAlignCombo)
        mAlignCombo->bindIntValues({});
    // data() yields raw pointers for the list; an editor already destroyed shows up as null and is
    // skipped.
    for (IntPropAccordingScreenLineEditWidget *editor : {mSpacerHeightEdit.data(), mHSpacingEdit.data(), mVSpacingEdit.data()}) {
        if (editor)
            editor->setPropertyList({}, screen);
    }
}

void InspectorBootstrap::bindSpacerHeight()
{
    if (!mSpacerHeightEdit || !scene())
        return;
    QList<IntPropertyAccordingScreen *> properties;
    for (ItemGeneric *item : selectedItems()) {
        if (auto *spacer = qobject_cast<ItemRowSpacer *>(item); spacer && spacer->spacerData())
            properties << spacer->spacerData()->spacerHeight();
    }
    mSpacerHeightEdit->setPropertyList(properties, scene()->bScreen());
}

// Binds the spacing of the selected rows and, on the same pass, decides whether they can be
// normalized.
void InspectorBootstrap::bindHorizontalSpacing()
{
    if (!mHSpacingEdit || !scene())
        return;
    const int screen = scene()->bScreen();
    QList<IntPropertyAccordingScreen *> properties;
    bool canNormalize = false;
    for (ItemGeneric *item : selectedItems()) {
        auto *row = qobject_cast<ItemRow *>(item);
        if (!row || !row->rowData())
            continue;
        properties << row->rowData()->horizontalSpacing();
        // One row with two blocs on the current screen is enough: rows with 1 and 3 blocs enable
        // the button, a lone row with 1 bloc doesn't.
        canNormalize = canNormalize || row->blocCountOnScreen(screen) >= 2;
    }
    mHSpacingEdit->setPropertyList(properties, screen);
    if (mNormalizeButton)
        mNormalizeButton->setEnabled(canNormalize);
}

void InspectorBootstrap::bindVerticalSpacing()
{
    if (!mVSpacingEdit || !scene())
        return;
    QList<IntPropertyAccordingScreen *> properties;
    for (ItemGeneric *item : selectedItems()) {
        // A selected bloc container edits the row spacing of the container inside it.
        if (ItemContainer *container = containerOf(item); container && container->containerData())
            properties << container->containerData()->rowSpacing();
    }
    mVSpacingEdit->setPropertyList(properties, scene()->bScreen());
}

// Chooses the subsections from the first selected item, so a mixed selection shows those of its
// first kind. With nothing selected all five are hidden. The hide subsection isn't handled here:
// enterBootstrapData() decides on it.
void InspectorBootstrap::updateVisibilityGroup()
{
    const QList<ItemGeneric *> items = selectedItems();
    ItemGeneric *first = items.isEmpty() ? nullptr : items.first();
    auto show = [](QWidget *section, bool shown) {
        if (section)
            section->setVisible(shown);
    };
    const ScreenProperties *screens = screenProperties();
    // With two screens and automatic cascading on mobile the choice is withdrawn. Three screens
    // with it, two without it, or no screen properties at all still offer it.
    const bool cascadingOffered = !(screens && screens->screenCount() == 2 && screens->autoCascadingOnMobile());
    show(mAlignSection, first && BoxModelTools::hasProperty(BoxModelTools::VerticalAlign, first));
    show(mCascadingSection, first && cascades(first) && cascadingOffered);
    show(mSpacerSection, qobject_cast<ItemRowSpacer *>(first));
    show(mRowSection, qobject_cast<ItemRow *>(first));
    show(mVSpacingSection, first && containerOf(first));
}

void InspectorBootstrap::repaintScene()
{
    if (scene())
        scene()->update();
}

// Writes the buttons' flags to every selected item, for published screens alone; flags of other
// screens keep their values. Without screen properties all four screens are written.
void InspectorBootstrap::onHidingModified()
{
    if (!mHidingButtons || !scene())
        return;
    const ScreenProperties *screens = screenProperties();
    const QList<int> published = screens ? screens->publishedScreens()
                                         : QList<int>{BScreenDefinition::Lg, BScreenDefinition::Md,
                                                      BScreenDefinition::Sm, BScreenDefinition::Xs};
    for (ItemGeneric *item : selectedItems()) {
        for (int screen : published)
            item->setHiddenOnScreen(screen, mHidingButtons->isHiddenOnScreen(screen));
    }
    // Hiding an item can move others, so the whole scene is laid out before it is repainted.
    scene()->computeAllLayoutScene();
    repaintScene();
    emit modified();
}

// Writes through the items' own setters, not the records read by cascadingOf(). A bloc container
// passes the value on to its container, and items of other kinds are skipped.
void InspectorBootstrap::onCascadingModified()
{
    if (!mCascadingButtons)
        return;
    const int cascading = mCascadingButtons->cascadingScreen();
    for (ItemGeneric *item : selectedItems()) {
        if (auto *row = qobject_cast<ItemRow *>(item))
            row->setCascading(cascading);
        else if (ItemContainer *container = containerOf(item))
            container->setCascading(cascading);
    }
    repaintScene();
    emit modified();
}

// The combo is bound to the stored alignments, so what remains is the layout: the page first, then
// the item heights.
void InspectorBootstrap::onCompVAlignModified()
{
    PageLayoutScene *layoutScene = scene();
    if (!layoutScene)
        return;
    layoutScene->relayoutPage(true);
    layoutScene->updateAllItemsHeight();
    for (ItemGeneric *item : selectedItems()) {
        // Web-based components need more than a repaint: their height is checked again and their
        // HTML rebuilt.
        if (auto *webView = qobject_cast<ItemComponentWebView *>(item)) {
            webView->checkHeight();
            webView->rebuildHtml();
        }
    }
    repaintScene();
    emit modified();
}

// Horizontal spacing shifts what lies inside a row, so the children are laid out again; the two
// vertical handlers below update item heights instead.
void InspectorBootstrap::onHorizontalRowSpacingModified()
{
    bindHorizontalSpacing();
    for (ItemGeneric *item : selectedItems())
        item->layoutChildren();
    repaintScene();
    emit modified();
}

// Binds the spacers afresh, then lets each selected item take its new height before the repaint.
void InspectorBootstrap::onHeightRowSpacerModified()
{
    bindSpacerHeight();
    for (ItemGeneric *item : selectedItems())
        item->updateItemHeight();
    repaintScene();
    emit modified();
}

// Row spacing adds to a container's height, hence the height update of the selected items.
void InspectorBootstrap::onVerticalRowSpacingModified()
{
    bindVerticalSpacing();
    for (ItemGeneric *item : selectedItems())
        item->updateItemHeight();
    repaintScene();
    emit modified();
}

// Evens out the bloc weights of each selected row for the current screen.
void InspectorBootstrap::onNormalizeCurrentRow()
{
    if (!scene())
        return;
    const int screen = scene()->bScreen();
    bool changed = false;
    for (ItemGeneric *item : selectedItems()) {
        auto *row = qobject_cast<ItemRow *>(item);
        if (!row)
            continue;
        // The call stands left of the ||, so it runs for each row. The other way round, the first
        // changed row would keep the following ones from being equalized.
        changed = BlocWeightTools::equalizeRow(row, screen) || changed;
        row->layoutChildren();
        row->updateItemHeight();
    }
    // Rows that were already even report no modification, so the click doesn't count as an edit.
    if (!changed)
        return;
    repaintScene();
    emit modified();
}

// Moves the hiding buttons to the new screen and binds the spacer height again, because that
// editor is given its screen together with its properties.
void InspectorBootstrap::onScreenChanged(int screen)
{
    if (mHidingButtons)
        mHidingButtons->setCurrentScreen(screen);
    bindSpacerHeight();
}

void InspectorBootstrap::onScreenChanged()
{
    updateVisibilityGroup();
    // While cascading on mobile is automatic, the Xs button can't be chosen.
    if (mCascadingButtons)
        mCascadingButtons->setScreenEnabled(BScreenDefinition::Xs, !autoCascadingOnMobile());
}
