/*
 * Stacks the property sections of the page editor in a scroll area and shows those that fit the
 * selection. A selection change in the scene runs the onSelectionChanged_ methods and the two
 * reload slots in turn, then updates the empty note, which depends on what they left visible.
 * Edits travel the other way: a section's modified signal pushes an undo state and marks the scene
 * modified, while modifiedLowPriority only sets mPendingUndo, and the state follows with the next
 * ordinary edit or selection change.
 */
#include "Inspector.h"

#include "DockInspector.h"
#include "InspectorAdvanced.h"
#include "InspectorAnchor.h"
#include "InspectorBootstrap.h"
#include "GenericPropertiesCompWidget.h"
#include "InspectorComponent.h"
#include "InspectorWidgetAnimation.h"
#include "InspectorWidgetBoxModel.h"
#include "InspectorWidgetCssCustom.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBloc.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Shell/GuiSignalHandler.h"
#include "zarncommon/Drawing/ListUtils.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A QList<ItemGeneric *> does not convert to a QList<QObject *>, so the pointers are copied one by
// one for the ListUtils checks.
QList<QObject *> asObjects(const QList<ItemGeneric *> &items)
{
    QList<QObject *> objects;
    objects.reserve(items.size());
    for (ItemGeneric *item : items)
        objects << item;
    return objects;
}

} // namespace

Inspector::Inspector(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
{
    setMinimumWidth(150);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mAdvanced = new InspectorAdvanced(content, editor);
    mBootstrap = new InspectorBootstrap(content, editor);
    mComponentsArea = new QWidget(content);
    auto *componentsLayout = new QVBoxLayout(mComponentsArea);
    componentsLayout->setContentsMargins(0, 0, 0, 0);
    componentsLayout->setAlignment(Qt::AlignTop);
    mComponentsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mBoxModel = new InspectorWidgetBoxModel(content, editor);
    mAnimation = new InspectorWidgetAnimation(content, editor);
    mCssCustom = new InspectorWidgetCssCustom(content, editor);
    mAnchor = new InspectorAnchor(content);

    mEmptyNote = new QWidget(content);
    auto *noteLayout = new QVBoxLayout(mEmptyNote);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    auto *note = new QLabel(tr("select a element to modify its properties"), mEmptyNote);
    note->setMargin(15);
    note->setWordWrap(true);
    QFont font = note->font();
    font.setPixelSize(20);
    note->setFont(font);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noteLayout->addWidget(note);

    // The order of this list is the order on screen from top to bottom. Everything starts hidden,
    // and updateEmptyNote() below then brings up the note.
    const QList<QWidget *> sections{mAdvanced, mBootstrap, mComponentsArea, mBoxModel,
                                    mAnimation, mCssCustom, mAnchor, mEmptyNote};
    for (QWidget *section : sections) {
        section->hide();
        layout->addWidget(section);
    }
    layout->addStretch();
    scroll->setWidget(content);

    connect(mBootstrap, &InspectorBootstrap::modified, this, &Inspector::onBootstrapChange);
    connect(mBootstrap, &InspectorBootstrap::modified, this, &Inspector::bootstrapPropertiesChanged);
    connect(mAnchor, &InspectorAnchor::modified, this, &Inspector::onAnchorPropertyChange);
    connect(mAnchor, &InspectorAnchor::modifiedLowPriority, this, &Inspector::onSomeDatasChange);
    // Qt calls slots in the order they were connected: the undo state is pushed first, and the
    // section is then reloaded from the selection. The custom CSS connections below rely on the
    // same order.
    connect(mAnimation, &InspectorWidgetAnimation::modified, this, &Inspector::onComponentPropertyChange);
    connect(mAnimation, &InspectorWidgetAnimation::modified, this, &Inspector::onAnimationPropertyChange);
    connect(mAnimation, &InspectorWidgetAnimation::modifiedLowPriority, this, &Inspector::onSomeDatasChange);
    connect(mCssCustom, &InspectorWidgetCssCustom::modified, this, &Inspector::onComponentPropertyChange);
    connect(mCssCustom, &InspectorWidgetCssCustom::modified, this, &Inspector::onCustomCssPropertyChange);
    connect(mCssCustom, &InspectorWidgetCssCustom::modifiedLowPriority, this, &Inspector::onSomeDatasChange);
    connect(mBoxModel, &InspectorWidgetBoxModel::modified, this, &Inspector::onBackgroundPropertyChange);
    connect(mBoxModel, &InspectorWidgetBoxModel::modifiedLowPriority, this, &Inspector::onSomeDatasChange);
    connect(mBoxModel, &InspectorWidgetBoxModel::applySelectionRequested, this,
            &Inspector::onSelectionChanged_background);
    connect(mAdvanced, &InspectorAdvanced::modified, this, &Inspector::onBackgroundPropertyChange);
    connect(mAdvanced, &InspectorAdvanced::typeLayoutBackgroundChange, this,
            &Inspector::onTypeLayoutBackgroundChange);

    // The scene is looked up once for these connections, so the editor must already have it;
    // otherwise the inspector hears of no selection change.
    if (PageLayoutScene *layoutScene = scene()) {
        connect(layoutScene->selection(), &BSEditorSelection::selectionChanged, this, &Inspector::onSelectionChanged);
        connect(layoutScene, &PageLayoutScene::selectionCleaned, this, &Inspector::onSelectionCleaned);
        connect(layoutScene, &PageLayoutScene::langChanged, this, &Inspector::onLangChange);
    }
    updateEmptyNote();
    connect(this, &Inspector::bootstrapPropertiesChanged, GuiSignalHandler::instance(),
            &GuiSignalHandler::Inspector_bootstrapPropertiesChanged);
    // Connected after onBackgroundPropertyChange(), so mAdvanced hears of a box model edit once
    // the page has been laid out again.
    connect(mBoxModel, &InspectorWidgetBoxModel::modified, mAdvanced, &InspectorAdvanced::onBackgroundChange);
}

Inspector::~Inspector() = default;

InspectorComponent *Inspector::componentInspector() const
{
    return mComponentInspector;
}

void Inspector::setTitle(const QString &title, const QColor &colour)
{
    // Does nothing unless the parent is a DockInspector. The cast already works while the dock's
    // constructor body runs, which is when the first title arrives.
    if (auto *dock = qobject_cast<DockInspector *>(parentWidget()))
        dock->setInspectorTitle(title, colour);
}

PageLayoutScene *Inspector::scene() const
{
    return mEditor ? mEditor->scene() : nullptr;
}

// Without a scene the list is empty, so callers that ask for exactly one item need no scene check
// of their own.
QList<QGraphicsItem *> Inspector::selectedItems() const
{
    QList<QGraphicsItem *> items;
    if (PageLayoutScene *layoutScene = scene()) {
        const QList<ItemGeneric *> selected = layoutScene->selection()->selectedItems();
        for (ItemGeneric *item : selected)
            items << item;
    }
    return items;
}

void Inspector::onSelectionChanged()
{
    onSelectionChanged_advanced();
    onSelectionChanged_bootstrap();
    onSelectionChanged_components();
    onSelectionChanged_background();
    // This and the next call are also the slots for edits made in their own sections. They show
    // the section only for a single item that loadSelection() accepts.
    onCustomCssPropertyChange();
    onAnimationPropertyChange();
    onSelectionChanged_anchor();
    updateEmptyNote();
}

void Inspector::onSelectionChanged_advanced()
{
    if (!mAdvanced || !scene())
        return;
    mAdvanced->hide();
    const QList<ItemGeneric *> items = scene()->selection()->selectedItems();
    // The first item decides whether the section applies; later items that are not containers are
    // skipped. Container, component, container gives a list of two, while component, container
    // hides the section.
    if (items.isEmpty() || !qobject_cast<ItemContainer *>(items.first()))
        return;
    QList<DataContainer_nr *> containers;
    for (ItemGeneric *item : items) {
        if (auto *container = qobject_cast<ItemContainer *>(item))
            containers << container->containerData();
    }
    if (mAdvanced->setContainers(containers))
        mAdvanced->show();
}

void Inspector::onSelectionChanged_bootstrap()
{
    if (!mBootstrap || !scene())
        return;
    mBootstrap->hide();
    const QList<ItemGeneric *> items = scene()->selection()->selectedItems();
    if (items.isEmpty()) {
        mBootstrap->releaseBindings();
        return;
    }
    const QList<QObject *> objects = asObjects(items);
    const bool firstIsBloc = qobject_cast<ItemBloc *>(items.first()) != nullptr;
    // A selection that starts with an ItemBloc may mix its subclasses, as every item only has to
    // inherit ItemBloc. Any other selection must be of one class throughout.
    const bool homogeneous = firstIsBloc ? ListUtils::allObjectInherits(objects, "ItemBloc")
                                         : ListUtils::allObjectIsSameClass(objects);
    if (!homogeneous) {
        mBootstrap->releaseBindings();
        return;
    }
    if (items.first()->visibilityProperties()) {
        mBootstrap->enterBootstrapData();
        mBootstrap->show();
    } else {
        // As in the early returns above, a section that stays hidden gives up its bindings instead
        // of keeping those of the former selection.
        mBootstrap->releaseBindings();
    }
    // The early returns for an empty or mixed selection skip this;
    // onSelectionChanged_components(), which runs next, pushes the pending state for them.
    pushPendingUndoState();
}

void Inspector::onSelectionChanged_components()
{
    if (!scene() || !mComponentsArea)
        return;
    const QList<ItemGeneric *> items = scene()->selection()->selectedItems();
    // Just one selected ItemComponent gets an inspector of its own; with two selected, the code
    // below clears and hides the area.
    auto *component = items.size() == 1 ? qobject_cast<ItemComponent *>(items.first()) : nullptr;
    if (component) {
        if (!component->dataComponent())
            return;
        InspectorComponent *inspector = component->newInspector();
        if (!inspector) {
            // An empty area left shown would hide the empty-selection note.
            delete mComponentInspector;
            mComponentsArea->hide();
            return;
        }
        connect(inspector, &InspectorComponent::modified, this, &Inspector::onComponentPropertyChange);
        connect(inspector, &InspectorComponent::modifiedLowPriority, this, &Inspector::onSomeDatasChange);
        inspector->setLayoutEditor(mEditor);
        inspector->setParent(this);
        // Pushed before the former inspector is deleted and the new one gets its item, so the
        // state holds the edits of the former selection and nothing that setItem() might change.
        pushPendingUndoState();
        // The area holds one inspector at a time, so the former one goes before the new one is
        // added.
        delete mComponentInspector;
        mComponentInspector = inspector;
        mComponentsArea->layout()->addWidget(inspector);
        inspector->setItem(component);
        inspector->show();
        mComponentsArea->show();
        return;
    }
    pushPendingUndoState();
    if (mComponentInspector) {
        // The inspector is kept, cleared and out of sight, until the next component's inspector
        // replaces it.
        mComponentInspector->clearItem();
        mComponentsArea->hide();
        updateEmptyNote();
    }
}

// Also runs when the box model section asks for it through applySelectionRequested, not just on a
// selection change.
void Inspector::onSelectionChanged_background()
{
    if (!mBoxModel || !scene())
        return;
    mBoxModel->hide();
    // Filled also for an empty selection, which binds its editors to nothing.
    const bool shown = mBoxModel->enterBoxModelData();
    if (shown && !scene()->selection()->selectedItems().isEmpty())
        mBoxModel->show();
}

void Inspector::onSelectionChanged_anchor()
{
    if (!mAnchor || !scene())
        return;
    mAnchor->hide();
    const QList<ItemGeneric *> items = scene()->selection()->selectedItems();
    auto *component = items.size() == 1 ? qobject_cast<ItemComponent *>(items.first()) : nullptr;
    // The section needs exactly one component whose data has an active anchor. In other cases it
    // is handed null, so that it does not hold on to the former item.
    if (!component || !component->dataComponent() || !component->dataComponent()->isAnchorActive()) {
        mAnchor->setItem(nullptr);
        return;
    }
    mAnchor->setItem(component);
    mAnchor->show();
}

void Inspector::onCustomCssPropertyChange()
{
    if (!mCssCustom)
        return;
    mCssCustom->hide();
    if (selectedItems().size() == 1 && mCssCustom->loadSelection())
        mCssCustom->show();
}

void Inspector::onAnimationPropertyChange()
{
    if (!mAnimation)
        return;
    mAnimation->hide();
    if (selectedItems().size() == 1 && mAnimation->loadSelection())
        mAnimation->show();
}

void Inspector::onBootstrapChange()
{
    PageLayoutScene *layoutScene = scene();
    if (!layoutScene)
        return;
    // Directly connected listeners run before emit returns, so whatever they change is already in
    // place when the undo state is taken.
    emit layoutScene->bootstrapPropertiesChanged();
    pushUndoState();
    layoutScene->setModified(true);
}

void Inspector::onComponentPropertyChange()
{
    if (PageLayoutScene *layoutScene = scene()) {
        pushUndoState();
        layoutScene->setModified(true);
    }
}

void Inspector::onBackgroundPropertyChange()
{
    PageLayoutScene *layoutScene = scene();
    if (!layoutScene)
        return;
    // Layout and heights are brought up to date before the push, so the undo state is taken from
    // the page as it stands after the edit.
    layoutScene->relayoutPage(false);
    layoutScene->updateAllItemsHeight();
    pushUndoState();
    layoutScene->setModified(true);
}

void Inspector::onAnchorPropertyChange()
{
    onComponentPropertyChange();
}

void Inspector::onSelectionCleaned()
{
    if (mBootstrap)
        mBootstrap->hide();
    updateEmptyNote();
}

// The language itself is not passed on: enterCurrentLangData() has no parameter, so the component
// inspector has to find the current one by itself.
void Inspector::onLangChange(const QString &lng)
{
    Q_UNUSED(lng)
    if (mComponentInspector)
        mComponentInspector->enterCurrentLangData();
}

// Carries a layout type chosen in mAdvanced over to mBoxModel.
void Inspector::onTypeLayoutBackgroundChange(int typeLayout)
{
    if (mBoxModel)
        mBoxModel->setLayoutType(typeLayout);
}

void Inspector::onSomeDatasChange()
{
    // Several such edits in a row share one undo state: ten of them set the same flag, and the
    // next push clears it. The scene still counts as modified from the first one on.
    mPendingUndo = true;
    if (PageLayoutScene *layoutScene = scene())
        layoutScene->setModified(true);
}

void Inspector::pushPendingUndoState()
{
    if (mPendingUndo)
        pushUndoState();
}

// The state holds every edit made so far: a pending one pushed again later would only
// record the next selection.
void Inspector::pushUndoState()
{
    mPendingUndo = false;
    if (PageLayoutScene *layoutScene = scene())
        layoutScene->pushUndoState();
}

void Inspector::updateEmptyNote()
{
    if (!mEmptyNote)
        return;
    // isHidden() tells whether the section itself was hidden. isVisible() would also be false
    // while the dock or another parent is off screen, and the note would then come up over a valid
    // selection.
    auto shown = [](QWidget *section) { return section && !section->isHidden(); };
    // Four sections decide. mAdvanced, mAnimation and mCssCustom are not asked, so one of them
    // shown alone does not keep the note away.
    const bool empty = !shown(mComponentsArea) && !shown(mBootstrap) && !shown(mAnchor) && !shown(mBoxModel);
    mEmptyNote->setVisible(empty);
    // The general title comes back only with the note; otherwise the present title stays.
    if (empty)
        setTitle(tr("Properties inspector"), QColor());
}
