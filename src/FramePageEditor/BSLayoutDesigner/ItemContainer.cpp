/*
 * Manages an ordered list of rows stacked from top to bottom, with margins and spacing taken from
 * the container's data. Widths are handed down by layoutChildren, and heights are summed up by
 * updateItemHeight, which passes a change on to the parent. Operations that alter rows or layout
 * settings therefore run both, while appendRow leaves that to its caller. Two painter helpers hold
 * the normal and the fluid background and are refreshed together when backgroundChanged is
 * emitted.
 */
#include "ItemContainer.h"

#include "DroppingManager.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "ItemRowSpacer.h"
#include "PageLayoutScene.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/WebSynchronization/Renderer/ItemContainerPainterHelper.h"

#include <QGraphicsSceneDragDropEvent>
#include <QPainter>

namespace {

// Exploded view shows some room around the rows, except inside an embedded page.
double explodedBase(const ItemGeneric *item, double value)
{
    return item->isExplodedView() && !item->isInsideSubPage() ? value : 0;
}

} // namespace

ItemContainer::ItemContainer(QGraphicsItem *parent)
    : ItemGeneric(parent)
    , mBackgroundPainter(new ItemContainerPainterHelper(this))
    , mFluidPainter(new ItemContainerPainterHelper(this))
{
    // The string is what SLOT(updateComponent()) expands to, the leading 1 marking a slot. It is
    // resolved at run time, so renaming the slot breaks this without a compiler error.
    mBackgroundPainter->setNotifyTarget(this, "1updateComponent()");
    connect(this, &ItemContainer::backgroundChanged, this, &ItemContainer::onBackgroundChanged);
    // Replaces the height of 10 set by the base constructor with this class's default of 20, as
    // virtual calls already resolve to ItemContainer here.
    updateSize();
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void ItemContainer::explore(ItemGenericExplorer *explorer)
{
    explorer->openTagNoClass(QStringLiteral("data_nr"));
    explorer->writeDataObject(containerData());
    explorer->closeTag(QStringLiteral("data_nr"));
    explorer->openTagNoClass(QStringLiteral("rows"));
    for (ItemRowCommon *row : qAsConst(mRows)) {
        // The dump names data classes, not item classes, and keeps the order of the rows, hidden
        // ones included.
        explorer->openObject(qobject_cast<ItemRowSpacer *>(row) ? QStringLiteral("DataRowSpacer")
                                                                : QStringLiteral("DataRow"));
        row->explore(explorer);
        explorer->closeObject();
    }
    explorer->closeTagOnNewLine(QStringLiteral("rows"));
}

QString ItemContainer::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : QStringLiteral("Box");
}

const char *ItemContainer::dataClassName() const
{
    return "DataContainer";
}

// Renews the container's id and then passes on to each row, so no row of a copied container is
// left out.
void ItemContainer::renewIds()
{
    ItemGeneric::renewIds();
    for (ItemRowCommon *row : qAsConst(mRows))
        row->renewIds();
}

BootstrapVisibilityProperties *ItemContainer::visibilityProperties()
{
    DataContainer_nr *part = containerData();
    // Points into the data object owned by this item; it becomes invalid when setData replaces
    // that object.
    return part ? &part->bootstrapProperties() : nullptr;
}

QColor ItemContainer::frameColor() const
{
    return QColor(QStringLiteral("#AD5615"));
}

// Sides count 0 top, 1 right, 2 bottom, 3 left. The larger of the exploded-view room and border
// plus internal margin wins: with a base of 8, a border of 2 and a margin of 3 give 8, while 4 and
// 10 give 14.
double ItemContainer::margin(int side) const
{
    const double base = explodedBase(this, 8);
    const DataContainer_nr *part = containerData();
    if (!part || side < 0 || side > 3)
        return base;
    const int screen = screenOrCurrent(-1);
    const QVector<int> borders = part->border()->widthValues(screen);
    const double value = borders.value(side) + part->internalMargin()->value(screen, side);
    return qMax(base, value);
}

// Orientation 2 is Qt::Vertical, the direction in which the rows are stacked; other values get the
// base alone. In exploded view a row spacing of 25 gives 25, and one of 4 gives 10.
double ItemContainer::spacing(int orientation) const
{
    const double base = explodedBase(this, 10);
    const DataContainer_nr *part = containerData();
    if (orientation != 2 || !part)
        return base;
    return qMax(base, double(part->rowSpacing()->value(screenOrCurrent(-1), 0)));
}

Qt::Orientation ItemContainer::orientation() const
{
    return Qt::Vertical;
}

// Includes rows hidden on the current screen; childrenOnScreen does the filtering.
QList<ItemGeneric *> ItemContainer::children() const
{
    QList<ItemGeneric *> items;
    for (ItemRowCommon *row : mRows)
        items << row;
    return items;
}

double ItemContainer::defaultHeight() const
{
    // Stacking uses twice this value as the minimum, so an empty container becomes 40 high.
    return 20;
}

void ItemContainer::layoutChildren()
{
    layoutChildrenVertically();
}

void ItemContainer::updateItemHeight()
{
    stackChildrenVertically();
}

bool ItemContainer::insertChild(ItemGeneric *item)
{
    auto *row = qobject_cast<ItemRowCommon *>(item);
    if (!row)
        return false;
    PageLayoutScene *layoutScene = pageLayoutScene();
    // Without a dropping manager the index is -1, which insertRow turns into appending.
    const int index = layoutScene && layoutScene->droppingManager() ? layoutScene->droppingManager()->insertIndex : -1;
    insertRow(row, index);
    // Done after the insertion, because the current screen is found through the scene and the row
    // reaches it through its parent.
    row->refreshChildsComponents();
    return true;
}

bool ItemContainer::removeChild(ItemGeneric *item)
{
    auto *row = qobject_cast<ItemRowCommon *>(item);
    if (!row)
        return false;
    // Deletes the row just when it was in this list, so the caller must not use the item
    // afterwards.
    if (mRows.removeOne(row))
        delete row;
    updateItemHeight();
    return true;
}

void ItemContainer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const bool insideSubPage = isInsideSubPage();
    DataContainer_nr *part = containerData();
    if (isNested() && part) {
        mBackgroundPainter->paint(painter, localRect(), part->border(),
                                  static_cast<BScreenDefinition::CodeBScreen>(screenOrCurrent(-1)), part->background(),
                                  true);
        // A child is drawn after its parent, so the background painted above would cover the
        // parent's frame; it is therefore drawn once more on top.
        if (ItemGeneric *parent = parentGeneric())
            parent->paintFrame(painter, option, widget);
    }
    if (!insideSubPage && mRows.isEmpty())
        paintDropHint(painter, this);
    if (!insideSubPage)
        paintFrame(painter, option, widget);
}

void ItemContainer::paintDropHint(QPainter *painter, ItemGeneric *item)
{
    const PageLayoutScene *layoutScene = item->pageLayoutScene();
    const QString text = layoutScene && layoutScene->isSubPage() ? QString() : tr("Drop yours elements here !");
    QFont font;
    font.setPixelSize(15);
    font.setWeight(QFont::Normal);
    painter->save();
    painter->setFont(font);
    painter->setPen(item->frameColor());
    const QRectF area = item->localRect();
    // Measured with the font set above, which must be the one used for drawing, or the test for
    // fitting would be wrong.
    const QRectF needed = painter->boundingRect(area, Qt::AlignCenter, text);
    if (needed.width() <= area.width() && needed.height() <= area.height())
        painter->drawText(area, Qt::AlignCenter, text);
    painter->restore();
}

DataContainer_nr *ItemContainer::containerData() const
{
    return qobject_cast<DataContainer_nr *>(data());
}

void ItemContainer::appendRow(ItemRowCommon *row)
{
    if (!row)
        return;
    row->setParentGeneric(this);
    mRows << row;
}

bool ItemContainer::insertRow(ItemRowCommon *row, int index)
{
    if (!row)
        return false;
    row->setParentGeneric(this);
    // A drop position outside the list appends.
    if (index < 0 || index > mRows.size())
        index = mRows.size();
    // The index counts all rows, including those hidden on the current screen.
    mRows.insert(index, row);
    // The row settles its height first, since stacking adds up the heights of the rows. The widths
    // go down last, and rows whose height changes as a result report upwards themselves.
    row->updateItemHeight();
    updateItemHeight();
    layoutChildren();
    return true;
}

ItemRow *ItemContainer::addNewRow()
{
    // The element is a local used to build the item; the row lives on in the container after it is
    // gone.
    DataRow element;
    auto *row = qobject_cast<ItemRow *>(element.buildItem());
    if (!row)
        return nullptr;
    insertRow(row, mRows.size());
    return row;
}

ItemRowCommon *ItemContainer::rowAt(int index) const
{
    // An index outside the list gives null.
    return mRows.value(index);
}

ItemRow *ItemContainer::lastFreeRow()
{
    for (int i = mRows.size() - 1; i >= 0; --i) {
        auto *row = qobject_cast<ItemRow *>(mRows.at(i));
        // Ancestors are checked as well, so when the container itself is hidden none of its rows
        // qualifies.
        if (row && row->isVisibleOnScreenWithParents(-1) && !row->isFull())
            return row;
    }
    return nullptr;
}

int ItemContainer::blocCount() const
{
    int count = 0;
    for (ItemRowCommon *row : mRows) {
        // Spacer rows hold no elements and are passed over by the cast.
        if (auto *blocRow = qobject_cast<ItemRow *>(row))
            count += blocRow->elementCount();
    }
    return count;
}

bool ItemContainer::isFullWidth() const
{
    const DataContainer_nr *part = containerData();
    return part && part->bootstrapProperties().isFluid() && !isNested();
}

bool ItemContainer::hasFluidBackground() const
{
    const DataContainer_nr *part = containerData();
    return part && !isFullWidth() && part->hasBackgroundFluid();
}

void ItemContainer::setCascading(int screen)
{
    if (DataContainer_nr *part = containerData())
        part->bootstrapProperties().setCascading(screen);
    // Widths go first, because the height of a row can depend on the width it gets.
    layoutChildren();
    updateItemHeight();
}

void ItemContainer::setFluid(bool fluid)
{
    if (DataContainer_nr *part = containerData())
        part->bootstrapProperties().setFluid(fluid);
    layoutChildren();
    // This reaches the parent just when the container's height changed, which is why the page is
    // also told explicitly.
    updateItemHeight();
    // Widths change: the whole page is laid out again.
    if (ItemPageLayout *page = parentPageLayout())
        page->updateLayoutUpwards();
}

void ItemContainer::setSelectableRecursive(bool selectable)
{
    setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    setRowsSelectable(this, selectable);
}

// Walks down through blocs: a component gets the flag, and a bloc with a container is entered
// recursively. Spacer rows and other kinds of row element keep their flag.
void ItemContainer::setRowsSelectable(ItemContainer *container, bool selectable)
{
    const QList<ItemRowCommon *> rows = container->rows();
    for (ItemRowCommon *row : rows) {
        auto *blocRow = qobject_cast<ItemRow *>(row);
        if (!blocRow)
            continue;
        blocRow->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
        const QList<ItemRowElement *> elements = blocRow->elements();
        for (ItemRowElement *element : elements) {
            if (qobject_cast<ItemComponent *>(element))
                element->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
            else if (auto *bloc = qobject_cast<ItemBlocContainer *>(element); bloc && bloc->container())
                setRowsSelectable(bloc->container(), selectable);
        }
    }
}

ItemPageLayout *ItemContainer::parentPageLayout() const
{
    return qobject_cast<ItemPageLayout *>(parentGeneric());
}

ItemBlocContainer *ItemContainer::parentBlocContainer() const
{
    return qobject_cast<ItemBlocContainer *>(parentGeneric());
}

bool ItemContainer::dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    DroppingManager *manager = layoutScene ? layoutScene->droppingManager() : nullptr;
    // computeContainerDrop must run before dropRect is read, since it works out the drop for this
    // position. A false result means no drop here, and no indicator is shown.
    if (!manager || !event || !manager->computeContainerDrop(this, event->scenePos()))
        return false;
    manager->showIndicator(dragged, manager->dropRect);
    return true;
}

void ItemContainer::refreshChildsComponents()
{
    // Rows hidden on the current screen are passed over.
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    for (ItemGeneric *row : shown)
        row->refreshChildsComponents();
}

// Called through the slot string given to the background painter in the constructor; it requests a
// repaint without any new layout.
void ItemContainer::updateComponent()
{
    update();
}

void ItemContainer::onBackgroundChanged()
{
    DataContainer_nr *part = containerData();
    if (!part)
        return;
    mBackgroundPainter->refresh(part->border(), static_cast<BScreenDefinition::CodeBScreen>(screenOrCurrent(-1)),
                                part->background());
    // The fluid background has no border and uses a fixed screen, so it does not follow the
    // current one.
    mFluidPainter->refresh(nullptr, BScreenDefinition::BelowXs, part->backgroundFluid());
}
