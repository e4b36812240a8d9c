/*
 * Stacks a page's containers one under the other and gives each its width on the current screen.
 * Width travels down: layoutContainers sets it and has the containers lay out their content.
 * Height travels up: stackContainers adds up the containers' heights and passes a change on
 * towards the scene. Both work on the containers shown on the current screen, while saving, height
 * refreshes and index lookups go through the full list. insertContainer and removeChild change
 * that list first and recompute the geometry afterwards.
 */
#include "ItemPageLayout.h"

#include "BScreenDefinition.h"
#include "DroppingManager.h"
#include "ItemContainer.h"
#include "ItemRow.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/ItemGenericExplorer.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QScrollBar>

#include <memory>

ItemPageLayout::ItemPageLayout(QGraphicsItem *parent)
    : ItemGeneric(parent)
{
    updateSize();
}

// Containers hidden on the current screen are written too, and the list order becomes the order in
// the page file.
void ItemPageLayout::explore(ItemGenericExplorer *explorer)
{
    explorer->openTagNoClass(QStringLiteral("containers"));
    for (ItemContainer *container : qAsConst(mContainers)) {
        explorer->openObject(QStringLiteral("DataContainer"));
        container->explore(explorer);
        explorer->closeObject();
    }
    explorer->closeTagOnNewLine(QStringLiteral("containers"));
}

const char *ItemPageLayout::dataClassName() const
{
    return "DataPageLayout";
}

double ItemPageLayout::margin(int) const
{
    return 0;
}

double ItemPageLayout::spacing(int) const
{
    // A nested layout has no gap between its containers, even in exploded view.
    if (isNested())
        return 0;
    return isExplodedView() ? 10 : 0;
}

Qt::Orientation ItemPageLayout::orientation() const
{
    return Qt::Vertical;
}

QList<ItemGeneric *> ItemPageLayout::children() const
{
    QList<ItemGeneric *> items;
    for (ItemContainer *container : mContainers)
        items << container;
    return items;
}

double ItemPageLayout::defaultHeight() const
{
    return 20;
}

void ItemPageLayout::layoutChildren()
{
    layoutContainers(false);
}

void ItemPageLayout::updateLayoutUpwards()
{
    // The QObject parent tells whether this layout sits directly in the scene. There the scene
    // recomputes everything; elsewhere the base class handles the change.
    if (auto *layoutScene = qobject_cast<PageLayoutScene *>(parent())) {
        layoutScene->computeAllLayoutScene();
        return;
    }
    ItemGeneric::updateLayoutUpwards();
}

void ItemPageLayout::updateItemHeight()
{
    // With an unchanged height the scene is left at its size.
    if (!stackContainers())
        return;
    if (auto *layoutScene = qobject_cast<PageLayoutScene *>(parent()))
        layoutScene->fitSceneHeightToLayout();
}

void ItemPageLayout::updateAllHeights()
{
    // The stack adds up the containers' heights, so these have to be current before the page
    // computes its own.
    for (ItemContainer *container : qAsConst(mContainers))
        container->updateAllHeights();
    updateItemHeight();
}

bool ItemPageLayout::insertChild(ItemGeneric *item)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    const int index = layoutScene && layoutScene->droppingManager() ? layoutScene->droppingManager()->insertIndex : -1;
    // A row given to the page itself becomes the last row of the last container, whatever the drop
    // index; without a container it is refused.
    if (auto *row = qobject_cast<ItemRowCommon *>(item)) {
        ItemContainer *last = lastContainer();
        if (!last)
            return false;
        last->insertRow(row, last->rows().size());
        last->refreshChildsComponents();
        return true;
    }
    // An item of another kind casts to null, which insertContainer refuses.
    auto *container = qobject_cast<ItemContainer *>(item);
    if (!insertContainer(container, index))
        return false;
    container->refreshChildsComponents();
    return true;
}

bool ItemPageLayout::removeChild(ItemGeneric *item)
{
    auto *container = qobject_cast<ItemContainer *>(item);
    if (!container)
        return false;
    // The container leaves the list before it is deleted, so the restacking below does not meet a
    // dangling pointer.
    if (mContainers.removeOne(container))
        delete container;
    updateItemHeight();
    return true;
}

void ItemPageLayout::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

Page *ItemPageLayout::page() const
{
    return mPage;
}

void ItemPageLayout::setPage(Page *page)
{
    mPage = page;
}

void ItemPageLayout::appendContainer(ItemContainer *container)
{
    if (!container)
        return;
    container->setParentGeneric(this);
    mContainers << container;
}

void ItemPageLayout::clear()
{
    // The member list is emptied before the deletion, so code run by a container's destruction
    // finds no pointer to a deleted one here.
    const QList<ItemContainer *> containers = mContainers;
    mContainers.clear();
    qDeleteAll(containers);
}

ItemContainer *ItemPageLayout::addNewContainer()
{
    DataContainer element;
    auto *container = qobject_cast<ItemContainer *>(element.buildItem());
    if (!container)
        return nullptr;
    insertContainer(container, mContainers.size());
    return container;
}

bool ItemPageLayout::insertContainer(ItemContainer *container, int index)
{
    if (!container)
        return false;
    container->setParentGeneric(this);
    // A drop position outside the list appends.
    if (index < 0 || index > mContainers.size())
        index = mContainers.size();
    mContainers.insert(index, container);
    // The container's own height comes first because the page stacks with it. layoutChildren then
    // sets the width, and a container whose width does not change is not laid out again.
    container->updateItemHeight();
    updateItemHeight();
    layoutChildren();
    updateLayoutUpwards();
    return true;
}

ItemContainer *ItemPageLayout::containerAt(int index) const
{
    return mContainers.value(index);
}

int ItemPageLayout::indexOfContainer(ItemGeneric *item) const
{
    for (int i = 0; i < mContainers.size(); ++i) {
        if (mContainers.at(i) == item)
            return i;
    }
    return -1;
}

ItemContainer *ItemPageLayout::lastContainer() const
{
    return mContainers.isEmpty() ? nullptr : mContainers.last();
}

ItemContainer *ItemPageLayout::lastVisibleContainer()
{
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    return shown.isEmpty() ? nullptr : qobject_cast<ItemContainer *>(shown.last());
}

ItemPageLayout::FluidGeometry ItemPageLayout::fluidContainerGeometry(double inner, int viewWidth, int maxWidth,
                                                                     int pageMargin, bool scrollBarVisible,
                                                                     int scrollBarWidth)
{
    // With inner 900, a view of 1200, a maximum of 1100 and a margin of 10, the width is 1080 and
    // x is -90, so the container sticks out 90 on both sides. A limit smaller than the page, such
    // as -1, leaves the width at inner and x at 0.
    const int limit = qMin(viewWidth, maxWidth);
    const double candidate = limit - 2 * pageMargin;
    FluidGeometry geometry;
    geometry.width = qMax(candidate, inner);
    geometry.x = -(geometry.width - inner) * 0.5;
    // The scroll bar's width comes off after x is fixed, so the left edge stays and the right edge
    // moves in: 1080 becomes 1063 for a bar of 17.
    if (!scrollBarVisible)
        geometry.width -= scrollBarWidth;
    return geometry;
}

void ItemPageLayout::layoutContainers(bool force)
{
    applyScreenVisibility();
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    PageLayoutScene *layoutScene = pageLayoutScene();
    PageLayoutEditor *editor = layoutScene ? layoutScene->layoutEditor() : nullptr;

    int maxWidth = -1;
    BScreenDefinition::editorWidth(qobject_cast<QApplication *>(QCoreApplication::instance()),
                                   screenOrCurrent(-1), nullptr, &maxWidth);
    // Without a view the page has no width to spread into: full-width containers keep the
    // page's width.
    const int viewWidth = editor ? int(editor->viewportWidth()) : 0;
    const bool scrollBarVisible = !editor || editor->verticalScrollBar()->isVisible();
    const int scrollBarWidth = editor ? editor->verticalScrollBar()->sizeHint().width() : 0;

    for (ItemGeneric *child : shown) {
        auto *container = qobject_cast<ItemContainer *>(child);
        if (!container)
            continue;
        const double inner = width();
        double chosen = inner;
        double x = 0;
        if (container->isFullWidth() && editor) {
            const FluidGeometry geometry = fluidContainerGeometry(inner, viewWidth, maxWidth, PageLayoutScene::pageMargin(),
                                                                  scrollBarVisible, scrollBarWidth);
            chosen = geometry.width;
            x = geometry.x;
        }
        // The old width has to be read before setWidth, or the comparison below would find no
        // change and the rows would keep their old layout.
        const double oldWidth = container->width();
        container->setWidth(chosen);
        container->setX(x);
        if (force || oldWidth != chosen)
            container->layoutChildren();
    }
}

bool ItemPageLayout::stackContainers()
{
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    double y = margin(0);
    for (int i = 0; i < shown.size(); ++i) {
        ItemGeneric *container = shown.at(i);
        container->setY(y);
        y += container->height();
        // The gap goes between containers and the bottom margin after the last one: in exploded
        // view, heights of 100 and 50 give 100 + 10 + 50 = 160.
        y += i + 1 < shown.size() ? spacing(2) : margin(2);
    }
    // The height is cut to a whole number before it is compared, so a sum of 160.7 matches a
    // stored 160 and the update does not start again.
    const double newHeight = int(qMax(y, defaultHeight()));
    if (newHeight == height())
        return false;
    setHeight(newHeight);
    updateLayoutUpwards();
    return true;
}

bool ItemPageLayout::dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    DroppingManager *manager = layoutScene ? layoutScene->droppingManager() : nullptr;
    // dropRect is read once computePageDrop has succeeded; a refused position leaves the indicator
    // untouched.
    if (!manager || !event || !manager->computePageDrop(this, event->scenePos()))
        return false;
    manager->showIndicator(dragged, manager->dropRect);
    return true;
}
