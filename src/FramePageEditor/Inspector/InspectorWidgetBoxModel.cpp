/*
 * Edits margins, borders and backgrounds of all selected elements at once. enterBoxModelData
 * collects the records of each kind, binds an editor only if every element has one, and shows or
 * hides its group to match. Edits pass through one synchronizer, which reports them to the outside
 * and, for high priority changes, makes the elements announce a changed background. Edits that
 * affect the layout or the fluid background also refresh the scene or viewport directly.
 * setLayoutType relies on the bindings made by the last enterBoxModelData.
 */
#include "InspectorWidgetBoxModel.h"

#include "BorderWidget.h"
#include "BoxModelTools.h"
#include "InspectorUi.h"
#include "LayoutBgComputer.h"
#include "Margin4ValuesCtrl.h"
#include "ParallaxGroup.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"

#include <QGroupBox>
#include <QVBoxLayout>

InspectorWidgetBoxModel::InspectorWidgetBoxModel(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
{
    const QMargins section = GuiTheme::marginsSection();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(section);
    layout->setSpacing(section.top() + section.bottom());

    mMarginsGroup = InspectorUi::mainGroupBox(QString(), this);
    QVBoxLayout *marginsLayout = InspectorUi::groupLayout(mMarginsGroup);
    mExternalMargin = new Margin4ValuesCtrl(mMarginsGroup);
    mExternalMargin->setLabel(tr("External Margin"));
    mExternalMargin->hide();
    marginsLayout->addWidget(mExternalMargin);
    connect(mExternalMargin, &Margin4ValuesCtrl::modified, this, &InspectorWidgetBoxModel::updateLayoutModel);
    mInternalMargin = new Margin4ValuesCtrl(mMarginsGroup);
    mInternalMargin->setLabel(tr("Internal Margin"));
    mInternalMargin->hide();
    marginsLayout->addWidget(mInternalMargin);
    mBorder = new BorderWidget(mMarginsGroup);
    mBorder->hide();
    marginsLayout->addWidget(mBorder);
    connect(mBorder, &BorderWidget::modified, this, &InspectorWidgetBoxModel::updateLayoutModel);
    // With the Maximum policy the group never grows past its size hint, so spare height in the
    // section does not stretch it.
    mMarginsGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(mMarginsGroup);
    mMarginsGroup->hide();

    mBackground = new BackgroundWidget(this, false, false);
    mBackgroundGroup = addGroup(tr("Background"), mBackground);
    mBackgroundFluid = new BackgroundWidget(this, false, false);
    mBackgroundFluidGroup = addGroup(tr("Background Fluid"), mBackgroundFluid);
    connect(mBackgroundFluid, &BackgroundWidget::modified, this, &InspectorWidgetBoxModel::onBackgroundExtendedChange);

    mParallax = new ParallaxGroup(this, editor);
    layout->addWidget(mParallax);
    mSynchronizer.connectControl(mParallax);
    // Either background can change what the parallax controls may offer, so both trigger the same
    // state update.
    connect(mBackground, &BackgroundWidget::modified, mParallax, &ParallaxGroup::updateParallaxWidgetState);
    connect(mBackgroundFluid, &BackgroundWidget::modified, mParallax, &ParallaxGroup::updateParallaxWidgetState);

    mSynchronizer.connectControl(mExternalMargin);
    mSynchronizer.connectControl(mInternalMargin);
    mSynchronizer.connectControl(mBorder);
    mSynchronizer.connectControl(mBackground);
    mSynchronizer.connectControl(mBackgroundFluid);
    connect(&mSynchronizer, &ControlSynchronizer::modifiedLowPriority, this,
            &InspectorWidgetBoxModel::modifiedLowPriority);
    connect(&mSynchronizer, &ControlSynchronizer::modifiedHightPriority, this, &InspectorWidgetBoxModel::modified);
    // Connected after the forwarding to modified(), and Qt calls direct connections in that order,
    // so listeners of modified() run before the components are notified.
    connect(&mSynchronizer, &ControlSynchronizer::modifiedHightPriority, this,
            &InspectorWidgetBoxModel::populateModifiedSignalToComponents);
}

// Needs the section's own layout to exist already, as it appends to layout(). The group starts
// hidden and the editor inside follows its visibility, so callers toggle only the group.
QGroupBox *InspectorWidgetBoxModel::addGroup(const QString &title, QWidget *editor)
{
    QGroupBox *group = InspectorUi::mainGroupBox(title, this);
    editor->setParent(group);
    InspectorUi::groupLayout(group)->addWidget(editor);
    layout()->addWidget(group);
    group->hide();
    return group;
}

PageLayoutScene *InspectorWidgetBoxModel::scene() const
{
    return mEditor ? mEditor->scene() : nullptr;
}

// Gives the selection as plain graphics items, the form BoxModelTools takes; empty when there is
// no scene.
QList<QGraphicsItem *> InspectorWidgetBoxModel::selectedItems() const
{
    QList<QGraphicsItem *> items;
    if (PageLayoutScene *layoutScene = scene()) {
        const QList<ItemGeneric *> selected = layoutScene->selection()->selectedItems();
        for (ItemGeneric *item : selected)
            items << item;
    }
    return items;
}

bool InspectorWidgetBoxModel::enterBoxModelData()
{
    PageLayoutScene *layoutScene = scene();
    if (!layoutScene)
        return false;
    const QList<QGraphicsItem *> items = selectedItems();
    const int count = items.size();
    const int screen = layoutScene->bScreen();
    bool anyShown = false;

    const QList<QObject *> external = BoxModelTools::propertiesOfItems(items, BoxModelTools::ExternalMargin);
    const QList<QObject *> internal = BoxModelTools::propertiesOfItems(items, BoxModelTools::InternalMargin);
    const QList<QObject *> borders = BoxModelTools::propertiesOfItems(items, BoxModelTools::Border);
    // A kind counts as shared when there are as many records as items: with three items and two
    // border records, the border editor stays hidden. The count > 0 test keeps an empty selection,
    // where 0 equals 0, from showing everything.
    const bool externalShown = count > 0 && external.size() == count;
    const bool internalShown = count > 0 && internal.size() == count;
    const bool borderShown = count > 0 && borders.size() == count;
    // Passing an empty list when the kind is not shared unbinds the editor, so it keeps no records
    // of an earlier selection.
    mExternalMargin->setObjects(externalShown ? external : QList<QObject *>(), screen);
    mExternalMargin->setVisible(externalShown);
    mInternalMargin->setObjects(internalShown ? internal : QList<QObject *>(), screen);
    mInternalMargin->setVisible(internalShown);
    mBorder->setObjects(borderShown ? borders : QList<QObject *>(), screen);
    mBorder->setVisible(borderShown);

    const bool marginShown = externalShown || internalShown;
    // With neither margins nor border shown the old title stays, which does not matter as the
    // group is then hidden.
    if (marginShown && borderShown)
        mMarginsGroup->setTitle(tr("Margins") + QLatin1Char(' ') + tr("And") + QLatin1Char(' ') + tr("Borders"));
    else if (marginShown)
        mMarginsGroup->setTitle(tr("Margins"));
    else if (borderShown)
        mMarginsGroup->setTitle(tr("Borders"));
    mMarginsGroup->setVisible(marginShown || borderShown);
    // Runs after the visibility changes, because the fixed height is taken from the editors that
    // are shown now.
    handleResize();
    anyShown = marginShown || borderShown;

    const QList<QObject *> backgrounds = BoxModelTools::propertiesOfItems(items, BoxModelTools::Background);
    const bool backgroundShown = count > 0 && backgrounds.size() == count;
    if (backgroundShown) {
        // A reference size makes sense for one element only; with several selected, an invalid
        // QSize() is passed instead.
        auto *single = count == 1 ? qobject_cast<ItemGeneric *>(items.first()->toGraphicsObject()) : nullptr;
        mBackground->setReferenceSize(single ? single->size().toSize() : QSize());
    }
    mBackground->setObjects(backgroundShown ? backgrounds : QList<QObject *>());
    mBackgroundGroup->setVisible(backgroundShown);
    anyShown = anyShown || backgroundShown;

    // The fluid editor starts hidden and unbound on each load, so every case that fails a test
    // below, including a sub page, leaves it that way.
    mBackgroundFluidGroup->hide();
    mBackgroundFluid->setObjects({});
    if (!layoutScene->isSubPage()) {
        const QList<QObject *> fluids = BoxModelTools::propertiesOfItems(items, BoxModelTools::BackgroundFluid);
        if (count > 0 && fluids.size() == count) {
            QList<DataContainer_nr *> containers;
            for (QGraphicsItem *item : items) {
                if (auto *container = qobject_cast<ItemContainer *>(item->toGraphicsObject()))
                    containers << container->containerData();
            }
            LayoutBgComputer computer;
            computer.compute(&containers);
            // Containers with differing layouts have no common mode, so the fluid editor stays
            // unbound for them.
            if (!computer.mixed) {
                // The records are bound even if the mode keeps the group hidden. setLayoutType can
                // then show the group without loading the selection again.
                mBackgroundFluid->setObjects(fluids);
                const bool shown = computer.mode() == LayoutBgComputer::BackgroundExtended;
                mBackgroundFluidGroup->setVisible(shown);
                anyShown = anyShown || shown;
            }
        }
    }

    // Refreshed last, once both backgrounds are bound; it has no influence on the returned value.
    mParallax->refresh();
    return anyShown;
}

// Reacts to a new layout type without reloading the selection. For background extended, the type
// 2, the group appears and the editor is put in the mode from fluidMode(); for types 0 and 1 it is
// only hidden and keeps its binding.
void InspectorWidgetBoxModel::setLayoutType(int type)
{
    mBackgroundFluidGroup->setVisible(type == LayoutBgComputer::BackgroundExtended);
    if (type == LayoutBgComputer::BackgroundExtended)
        mBackgroundFluid->setMode(fluidMode());
    mParallax->updateParallaxWidgetState();
}

int InspectorWidgetBoxModel::fluidMode() const
{
    // Several fluid backgrounds that are all images keep the image mode; anything else
    // starts as a colour.
    const QList<QGraphicsItem *> items = selectedItems();
    const QList<QObject *> fluids = BoxModelTools::propertiesOfItems(items, BoxModelTools::BackgroundFluid);
    // Two image records give the image mode, an image and a colour give the colour mode, and fewer
    // than two records give the colour mode whatever they hold.
    if (fluids.size() < 2)
        return ComponentBackground::ColorBackground;
    for (QObject *record : fluids) {
        auto *background = qobject_cast<ComponentBackground *>(record);
        if (!background || background->type() != ComponentBackground::ImageBackground)
            return ComponentBackground::ColorBackground;
    }
    return ComponentBackground::ImageBackground;
}

void InspectorWidgetBoxModel::updateLayoutModel()
{
    PageLayoutScene *layoutScene = scene();
    if (!layoutScene)
        return;
    // The page is laid out before the item heights are updated, and the repaint comes last so that
    // it shows the final geometry.
    layoutScene->relayoutPage(true);
    layoutScene->updateAllItemsHeight();
    layoutScene->update();
}

// A fluid background reaches beyond its container's box, so the whole viewport is repainted and
// not just the item.
void InspectorWidgetBoxModel::onBackgroundExtendedChange()
{
    if (mEditor)
        mEditor->viewport()->update();
}

// Emits backgroundChanged on behalf of each selected element, picking the class by cast; items of
// other classes are skipped.
void InspectorWidgetBoxModel::populateModifiedSignalToComponents()
{
    bool repaintAll = false;
    for (QGraphicsItem *item : selectedItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        if (auto *container = qobject_cast<ItemContainer *>(object)) {
            emit container->backgroundChanged();
            // One container with a fluid background is enough to request a full repaint, which is
            // done once after the loop.
            repaintAll = repaintAll || container->hasFluidBackground();
        } else if (auto *bloc = qobject_cast<ItemBlocContainer *>(object)) {
            emit bloc->backgroundChanged();
        } else if (auto *component = qobject_cast<ItemComponent *>(object)) {
            emit component->backgroundChanged();
        }
    }
    if (repaintAll && scene())
        scene()->update();
}

void InspectorWidgetBoxModel::onFluidModified()
{
}

void InspectorWidgetBoxModel::handleResize()
{
    // Replaces any earlier fixed height, so the group shrinks again when fewer editors are
    // visible.
    mMarginsGroup->setFixedHeight(mMarginsGroup->minimumSizeHint().height());
}
