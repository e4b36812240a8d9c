/*
 * Arranges the elements of one row, blocs and jumps, on a grid of 12 columns or, when the row is
 * cascaded, one bloc under the other. rowLines splits the shown elements into lines, rectRowChild
 * turns lines, weights and spacing into a rectangle for each bloc, and layoutChildren and
 * updateItemHeight apply those rectangles. Methods that change elements alter the list first, then
 * the weights where needed, then widths, then heights, since each step reads the result of the one
 * before. The same line model locates drop positions, and the element list also drives saving and
 * component refreshes.
 */
#include "ItemRow.h"

#include "BlocWeightTools.h"
#include "DropPositionInfo.h"
#include "DroppingManager.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemRowJump.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/ItemExplorerBSModifier.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"
#include "src/FramePageEditor/ItemHeights.h"

#include <QGraphicsSceneDragDropEvent>
#include <QPainter>

namespace {

// Spacers are recognised by class name through the meta-object, so subclasses count as well and a
// null item does not.
bool isSpacer(const ItemGeneric *item)
{
    return item && item->inherits("ItemCompSpacer");
}

QList<ItemGeneric *> asItems(const QList<ItemBloc *> &blocs)
{
    QList<ItemGeneric *> items;
    for (ItemBloc *bloc : blocs)
        items << bloc;
    return items;
}

// Spacers count here with their present height, unlike in the line height that rectRowChild uses.
// An empty list gives 0.
double tallestOf(const QList<ItemBloc *> &blocs)
{
    double tallest = 0;
    for (const ItemBloc *bloc : blocs)
        tallest = qMax(tallest, bloc->height());
    return tallest;
}

} // namespace

ItemRow::ItemRow(QGraphicsItem *parent)
    : ItemRowCommon(parent)
{
    updateSize();
}

void ItemRow::explore(ItemGenericExplorer *explorer)
{
    // The explorer's type decides what the pass does: a modifier carries settings from one screen
    // to another, beginning with the row's horizontal spacing, while other explorers collect or
    // write the elements.
    auto *modifier = qobject_cast<ItemExplorerBSModifier *>(explorer);
    if (modifier && rowData())
        rowData()->horizontalSpacing()->emptyHook(modifier->targetScreen(), modifier->sourceScreen());
    explorer->openTagNoClass(QStringLiteral("data_nr"));
    explorer->writeDataObject(rowData());
    explorer->closeTag(QStringLiteral("data_nr"));
    explorer->openTagNoClass(QStringLiteral("blocs"));
    for (ItemRowElement *element : qAsConst(mElements)) {
        if (auto *component = qobject_cast<ItemComponent *>(element)) {
            // The modifier has every component copy its own screen settings.
            if (modifier)
                component->explore(explorer);
            else
                writeComponent(explorer, component);
        } else if (qobject_cast<ItemBlocContainer *>(element)) {
            writeElementObject(explorer, element, QStringLiteral("DataBlocContainer"));
        } else if (qobject_cast<ItemRowJump *>(element)) {
            writeElementObject(explorer, element, QStringLiteral("DataRowJump"));
        }
    }
    explorer->closeTagOnNewLine(QStringLiteral("blocs"));
}

void ItemRow::writeComponent(ItemGenericExplorer *explorer, ItemComponent *component)
{
    DataComponent *componentData = component->dataComponent();
    if (!componentData) {
        // The element would be left out of what is written.
        explorer->notePiece(false);
        return;
    }
    // Collecting hands over the data objects and produces no text, so the preparation for saving
    // below is skipped.
    if (explorer->mode() == ItemGenericExplorer::CollectingMode) {
        explorer->collectComponent(component->data(), componentData);
        return;
    }
    if (explorer->mode() != ItemGenericExplorer::WritingMode)
        return;
    // The component is prepared and its data gets the project and this row as context before the
    // dump, which is taken from that state.
    component->prepareForSave();
    componentData->setGlobalContext(Project::instance());
    componentData->setParentGeneric(this);
    bool written = false;
    QString text = component->xmlDump("OBJECT", explorer->isPretty(), false, &written).trimmed();
    // The outcome is reported even when the text is incomplete, so the explorer learns that a
    // piece failed.
    explorer->notePiece(written);
    // The dump starts at column zero, so each line after the first gets the current indent; the
    // first line is placed by the explorer itself.
    if (explorer->isPretty())
        text.replace(QLatin1Char('\n'), QLatin1Char('\n') + explorer->indentString());
    explorer->writeText(text);
    explorer->newLine();
}

void ItemRow::writeElementObject(ItemGenericExplorer *explorer, ItemRowElement *element, const QString &className)
{
    explorer->openObject(className);
    element->explore(explorer);
    explorer->closeObject();
}

QString ItemRow::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : tr("Row usual name");
}

const char *ItemRow::dataClassName() const
{
    return "DataRow";
}

// Jumps are passed over; a component renews itself through copyComponent and a bloc container
// passes the call on to its content.
void ItemRow::renewIds()
{
    ItemRowCommon::renewIds();
    for (ItemRowElement *element : qAsConst(mElements)) {
        if (auto *component = qobject_cast<ItemComponent *>(element))
            component->copyComponent();
        else if (qobject_cast<ItemBlocContainer *>(element))
            element->renewIds();
    }
}

// The 8 px frame appears in exploded view alone and not inside a sub-page. As the column width is
// computed from the margins, switching the view changes the bloc widths too.
double ItemRow::margin(int) const
{
    return isExplodedView() && !isInsideSubPage() ? 8 : 0;
}

double ItemRow::spacing(int orientation) const
{
    double value = 0;
    if (orientation == 1) {
        const DataRow_nr *part = rowData();
        const double wanted = part ? part->screenValue(screenOrCurrent(-1)) : 0;
        // The wanted gap is capped by what the weights leave room for: a wanted 30 with a maximum
        // of 20 gives 20.
        value = qMin(wanted, maxHorizontalSpacing());
    } else if (orientation == 2) {
        // The gap between the lines of a row is the container's own vertical spacing, so wrapped
        // lines stand as far apart as rows do.
        const ItemContainer *container = parentContainerItem();
        value = container ? container->spacing(2) : 0;
    }
    // The minimum is applied after the cap, so a spacing of 0 still shows as 8 in exploded view.
    if (isExplodedView() && !isInsideSubPage())
        value = qMax(value, 8.0);
    return value;
}

QList<ItemGeneric *> ItemRow::children() const
{
    QList<ItemGeneric *> items;
    for (ItemRowElement *element : mElements)
        items << element;
    return items;
}

// The index counts jumps as well as blocs among the shown elements. A jump or an index out of
// range casts to null, and rectRowChild answers with a null rectangle.
QRectF ItemRow::childRect(int index)
{
    const QList<ItemRowElement *> shown = elementsOnScreen(-1);
    return rectRowChild(qobject_cast<ItemBloc *>(shown.value(index)));
}

double ItemRow::defaultHeight() const
{
    // An empty row keeps 50 px so that it can be seen and dropped on; with a bloc shown, the
    // content alone decides.
    return blocCountOnScreen(-1) == 0 ? 50 : 0;
}

void ItemRow::layoutChildren()
{
    const int screen = screenOrCurrent(-1);
    // The cached maximum depends on the row's width, margins and weights. It is dropped before any
    // rectangle is computed, because rectRowChild reaches it through spacing.
    mMaxHorizontalSpacingCache = -1;
    if (DataRow_nr *part = rowData())
        part->bootstrapProperties().setWidthModified(screen, false);
    update();
    applyScreenVisibility(screen);
    const QList<ItemBloc *> blocs = blocsOnScreen(screen);
    for (ItemBloc *bloc : blocs) {
        const QRectF r = rectRowChild(bloc);
        bloc->setPos(r.topLeft());
        // The width is set before the bloc lays out its own content, which has to fit into it. A
        // spacer also takes the height of its line here, having none of its own that counts.
        bloc->setWidth(r.width());
        if (isSpacer(bloc))
            bloc->setHeight(r.height());
        bloc->layoutChildren();
    }
}

void ItemRow::updateItemHeight()
{
    const int screen = screenOrCurrent(-1);
    applyScreenVisibility(screen);
    const double oldHeight = height();
    const double minimum = defaultHeight();
    // Grows in element order, so a jump met in the loop sees the area of the blocs before it, and
    // its marker lands at the end of the line it closes.
    QRectF bound;
    const QList<ItemRowElement *> shown = elementsOnScreen(screen);
    for (ItemRowElement *element : shown) {
        if (auto *bloc = qobject_cast<ItemBloc *>(element)) {
            const QRectF r = rectRowChild(bloc);
            bloc->setPos(r.topLeft());
            bound = bound.isNull() ? r : bound.united(r);
        } else if (auto *jump = qobject_cast<ItemRowJump *>(element)) {
            if (!isInsideSubPage())
                placeJump(jump, bound);
        }
    }
    // Spacers are stretched in a second pass, once the other blocs are placed. A cascaded row
    // skips this, as a spacer has no neighbours on its line there.
    if (!isCascadedOnScreen(screen)) {
        const QList<ItemBloc *> blocs = blocsOnScreen(screen);
        for (ItemBloc *bloc : blocs) {
            if (isSpacer(bloc))
                bloc->setHeight(rectRowChild(bloc).height());
        }
    }
    // The bound starts below the top margin, so both margins are added: a single line of 100 in
    // exploded view gives 8 + 100 + 8 = 116.
    const double newHeight = qMax(margin(0) + bound.height() + margin(2), minimum);
    // Stopping at an unchanged height keeps the update from climbing to the parents and coming
    // back without end.
    if (newHeight == int(oldHeight))
        return;
    setHeight(newHeight);
    updateLayoutUpwards();
}

void ItemRow::placeJump(ItemRowJump *jump, const QRectF &blocsBound)
{
    // A jump with no shown bloc before it has no line end to sit at, so it is logged and left
    // where it is.
    if (blocsBound.isNull()) {
        SLLOG(LogProgrammingError) << QStringLiteral("updateItemHeight JUMP rectBoundingBlocs==null");
        return;
    }
    const ItemContainer *container = parentContainerItem();
    QPointF p = blocsBound.bottomRight();
    // The marker goes past the row's and the container's right margins, 5 px further out. Inside a
    // bloc container its width and those 5 px are taken back, so it ends at that edge instead of
    // covering the neighbouring bloc.
    p.rx() += margin(1) + (container ? container->margin(1) : 0);
    if (container && container->isInBlocContainer())
        p.rx() -= jump->width() + 5;
    p.rx() += 5;
    // Half the marker's height up and half the gap down centres it on the space between this line
    // and the next.
    p.ry() -= jump->height() / 2;
    p.ry() += (container ? container->spacing(2) : 0) / 2;
    jump->setPos(p);

    // The marker stays inside what the view shows of the page.
    const PageLayoutScene *layoutScene = pageLayoutScene();
    const PageLayoutEditor *editor = layoutScene ? layoutScene->layoutEditor() : nullptr;
    if (editor) {
        const QRectF visible = editor->mapToScene(editor->viewportRect().toRect()).boundingRect();
        // When the view is wider than the scene, half of the surplus is taken off the right limit:
        // a view of 1200 over a scene of 1000 moves the limit in by 100. A marker reaching 20 px
        // beyond the limit is then moved left by 20.
        const double shift = qMax(0.0, (visible.width() - layoutScene->sceneRect().width()) / 2);
        const double right = jump->mapRectToScene(jump->localRect()).right();
        const double overflow = qMax(0.0, right - (visible.right() - shift));
        jump->moveBy(-overflow, 0);
    }

    jump->updateZValue();
    jump->update();
    jump->setVisible(true);
    // The screen the jump was inserted on is the one where a click removes it; on other screens a
    // click hides it.
    jump->setToolTip(screenOrCurrent(-1) == jump->screenProperties().initScreen() ? tr("Click here to remove jump")
                                                                                   : tr("Click here to hide jump"));
}

bool ItemRow::insertChild(ItemGeneric *item)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    DroppingManager *manager = layoutScene ? layoutScene->droppingManager() : nullptr;
    // The drop manager decides on the place, so without one the row takes no child this way;
    // insertElement is the way in with a known index.
    return manager && manager->insertIntoRow(this, item);
}

bool ItemRow::removeChild(ItemGeneric *item)
{
    // Jumps are refused here, while removeElement takes them too and also normalizes the lines.
    auto *bloc = qobject_cast<ItemBloc *>(item);
    if (!bloc)
        return false;
    mElements.removeOne(bloc);
    delete bloc;
    layoutChildren();
    updateItemHeight();
    return true;
}

void ItemRow::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintFrame(painter, option, widget);
    if (!isInsideSubPage() && blocCountOnScreen(-1) == 0)
        ItemContainer::paintDropHint(painter, this);
}

QList<ItemRowElement *> ItemRow::elementsOnScreen(int screen)
{
    const int wanted = screenOrCurrent(screen);
    QList<ItemRowElement *> shown;
    for (ItemRowElement *element : qAsConst(mElements)) {
        if (element->isVisibleOnScreen(wanted))
            shown << element;
    }
    return shown;
}

DataRow_nr *ItemRow::rowData() const
{
    return qobject_cast<DataRow_nr *>(data());
}

ItemRowElement *ItemRow::elementAt(int index) const
{
    return mElements.value(index);
}

int ItemRow::indexOfElement(ItemGeneric *element) const
{
    for (int i = 0; i < mElements.size(); ++i) {
        if (mElements.at(i) == element)
            return i;
    }
    return -1;
}

QList<ItemBloc *> ItemRow::blocsOnScreen(int screen) const
{
    const int wanted = screenOrCurrent(screen);
    QList<ItemBloc *> blocs;
    for (ItemRowElement *element : mElements) {
        auto *bloc = qobject_cast<ItemBloc *>(element);
        if (bloc && bloc->isVisibleOnScreen(wanted))
            blocs << bloc;
    }
    return blocs;
}

int ItemRow::blocCountOnScreen(int screen) const
{
    return blocsOnScreen(screen).size();
}

bool ItemRow::isFull() const
{
    // Blocs are counted on screen 3, whatever screen is being edited. The limit of 12 matches the
    // grid's column count, and jumps do not count.
    return blocCountOnScreen(3) == 12;
}

ItemRow *ItemRow::nextRowWithRoom()
{
    const ItemContainer *container = parentContainerItem();
    if (!container)
        return nullptr;
    const QList<ItemRowCommon *> rows = container->rows();
    // The search starts with this row itself and goes down the container. A row missing from the
    // container's list gives index -1, which skips the loop and returns null.
    for (int i = rows.indexOf(this); i >= 0 && i < rows.size(); ++i) {
        auto *row = qobject_cast<ItemRow *>(rows.at(i));
        if (row && row->isVisibleOnScreenWithParents(-1) && row->blocCountOnScreen(3) != 12)
            return row;
    }
    return nullptr;
}

bool ItemRow::isCascadedOnScreen(int screen) const
{
    const int wanted = screenOrCurrent(screen);
    const DataRow_nr *part = rowData();
    if (!part || wanted < 0 || wanted > 3)
        return false;
    const ItemContainer *container = parentContainerItem();
    const DataContainer_nr *containerPart = container ? container->containerData() : nullptr;
    const int containerCascading = containerPart ? containerPart->bootstrapProperties().cascading() : -1;
    // Cascading applies up to and including the effective screen: with a value of 1, screens 0 and
    // 1 stack their blocs while 2 and 3 set them side by side.
    return part->effectiveCascading(Project::instance(), containerCascading) >= wanted;
}

void ItemRow::appendElement(ItemRowElement *element)
{
    // Adds the element without touching weights or layout, so the caller has to lay the row out
    // once it is filled.
    if (!element)
        return;
    element->setParentGeneric(this);
    mElements << element;
}

bool ItemRow::insertElement(int index, ItemRowElement *element)
{
    if (!element)
        return false;
    // Jumps branch off before the check for a full row, since they take no column.
    if (auto *jump = qobject_cast<ItemRowJump *>(element))
        return insertJump(index, jump);
    auto *bloc = qobject_cast<ItemBloc *>(element);
    if (!bloc || isFull())
        return false;
    bloc->setParentGeneric(this);
    mElements.insert(qBound(0, index, mElements.size()), bloc);
    // Weights are shared before the layout because the rectangles are computed from them. The
    // component refresh comes after the bloc has its width, and its heights are updated last
    // because the refresh can change them.
    BlocWeightTools::shareNewBloc(bloc);
    layoutChildren();
    updateItemHeight();
    if (auto *component = qobject_cast<ItemComponent *>(bloc))
        component->refreshComponent();
    else if (qobject_cast<ItemBlocContainer *>(bloc))
        bloc->refreshChildsComponents();
    bloc->updateAllHeights();
    return true;
}

bool ItemRow::insertJump(int index, ItemRowJump *jump)
{
    if (!jump)
        return false;
    jump->setParentGeneric(this);
    const int screen = screenOrCurrent(-1);
    jump->screenProperties().setInitScreen(screen);
    mElements.insert(qBound(0, index, mElements.size()), jump);
    // The lines are normalized on the current screen and on each lower one: a jump inserted on
    // screen 2 is handled for 2, 1 and 0, and screen 3 stays as it was.
    for (int s = screen; s >= 0; --s)
        BlocWeightTools::normalizeAroundJump(jump, s);
    layoutChildren();
    updateItemHeight();
    return true;
}

// Puts the element at the index and takes the source out of the list without deleting it. No
// weights or layout are updated, which is left to the caller.
void ItemRow::moveElement(ItemRowElement *element, int index, ItemGeneric *source)
{
    if (!element)
        return;
    element->setParentGeneric(this);
    mElements.insert(qBound(0, index, mElements.size()), element);
    // The index counts the list with the source still in it: moving X to index 1 of A, B, C with
    // source A gives A, X, B, C and then X, B, C.
    if (source != element) {
        for (int i = 0; i < mElements.size(); ++i) {
            if (mElements.at(i) == source) {
                mElements.removeAt(i);
                break;
            }
        }
    }
}

bool ItemRow::removeElement(ItemRowElement *element)
{
    if (!element)
        return false;
    mElements.removeOne(element);
    delete element;
    // Runs once the element has left the list, so the lines are normalized from the remaining
    // elements and the layout then uses the new weights.
    BlocWeightTools::normalizeRowLines(this);
    layoutChildren();
    updateItemHeight();
    return true;
}

void ItemRow::relayout()
{
    BlocWeightTools::normalizeRowLines(this);
    layoutChildren();
    updateItemHeight();
}

void ItemRow::setCascading(int screen)
{
    if (DataRow_nr *part = rowData())
        part->bootstrapProperties().setCascading(screen);
    layoutChildren();
    updateItemHeight();
    // The parents are told even if the row's height stays the same, a case in which
    // updateItemHeight returns early.
    updateLayoutUpwards();
}

// Repaints without a layout. layoutChildren clears this flag for the current screen, so it has to
// be set after the layout to last.
void ItemRow::setWidthModified(int screen, bool modified)
{
    if (DataRow_nr *part = rowData())
        part->bootstrapProperties().setWidthModified(screen, modified);
    update();
}

void ItemRow::applyScreenVisibility(int screen)
{
    for (ItemRowElement *element : qAsConst(mElements)) {
        // The state is read before setVisible changes it. Qt reports an item under a hidden parent
        // as not visible, so such an element does not emit hidden().
        const bool wasVisible = element->isVisible();
        const bool shown = element->isVisibleOnScreen(screen);
        element->setVisible(shown);
        if (wasVisible && !shown)
            emit element->hidden();
    }
}

bool ItemRow::dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    return dragMoveOverWithManager(layoutScene ? layoutScene->droppingManager() : nullptr, dragged, event);
}

bool ItemRow::dragMoveOverWithManager(DroppingManager *manager, DataGeneric *dragged,
                                      QGraphicsSceneDragDropEvent *event)
{
    PageLayoutScene *layoutScene = pageLayoutScene();
    DroppingManager *shown = layoutScene ? layoutScene->droppingManager() : nullptr;
    // The given manager computes the position while the scene's own manager draws the indicator;
    // the two may differ, and both are required.
    if (!manager || !shown || !event || !manager->computeRowDrop(this, dragged, event->scenePos()))
        return false;
    shown->showIndicator(dragged, manager->dropRect);
    return true;
}

// Splits the shown elements into lines. A, B, jump, C gives the lines A B and C; cascaded, the
// same row gives A, B and C on a line each. Jumps that follow no open line add nothing, so no line
// is empty.
QList<RowLine> ItemRow::rowLines(int screen) const
{
    const int wanted = screenOrCurrent(screen);
    const bool cascaded = isCascadedOnScreen(wanted);
    QList<RowLine> lines;
    RowLine line;
    for (ItemRowElement *element : mElements) {
        if (!element->isVisibleOnScreen(wanted))
            continue;
        if (auto *jump = qobject_cast<ItemRowJump *>(element)) {
            line.jump = jump;
            if (!line.blocs.isEmpty())
                lines << line;
            line.clear();
        } else if (auto *bloc = qobject_cast<ItemBloc *>(element)) {
            line.blocs << bloc;
            // In a cascaded row each bloc closes its line at once, so a jump after it finds
            // nothing left to close.
            if (line.blocs.size() == 1 && cascaded) {
                lines << line;
                line.clear();
            }
        }
    }
    if (!line.blocs.isEmpty())
        lines << line;
    return lines;
}

// Gives a bloc's rectangle in row coordinates on the current screen, or a null one if the bloc is
// not shown. It reads the blocs' present heights, so those have to be up to date before positions
// are taken from it.
QRectF ItemRow::rectRowChild(ItemBloc *bloc) const
{
    if (!bloc) {
        SLLOG(LogInfo) << QStringLiteral("rectChild") << QStringLiteral("error");
        return QRectF();
    }
    const int screen = screenOrCurrent(-1);
    const QList<RowLine> lines = rowLines(screen);
    const double top = margin(0);
    const double left = margin(3);
    const double right = margin(1);
    const double vertical = spacing(2);

    if (isCascadedOnScreen(screen)) {
        double y = top;
        for (const RowLine &line : lines) {
            for (ItemBloc *candidate : line.blocs) {
                double h = candidate->height();
                // Spacers and blocs without a height count as 30 here, so that they stay visible
                // in the stack.
                if (h == 0 || isSpacer(candidate))
                    h = 30;
                if (candidate == bloc)
                    return QRectF(left, y, width() - left - right, h);
                y += vertical + h;
            }
        }
        return QRectF();
    }

    const double horizontal = spacing(1);
    // The grid has 11 gaps between 12 columns. A width of 1180 with gaps of 20 and no margins
    // gives columns of 80. A bloc of weight 3 after one of weight 4 then starts at 400 and is 2 *
    // 20 + 3 * 80 = 280 wide.
    const double column = (width() - 11 * horizontal - left - right) / 12;
    double y = top;
    for (const RowLine &line : lines) {
        // Spacers are left out because they take the line's height themselves; counting them would
        // keep a line from shrinking again.
        double lineHeight = maxItemHeightWithoutSpacers(asItems(line.blocs));
        if (lineHeight == 0)
            lineHeight = 30;
        int columns = 0;
        for (ItemBloc *candidate : line.blocs) {
            const int weight = candidate->weight(screen);
            if (candidate == bloc) {
                const double x = left + (horizontal + column) * columns;
                const double w = (weight - 1) * horizontal + weight * column;
                QRectF r(x, y, w, candidate->height());
                if (isSpacer(candidate)) {
                    r.setHeight(lineHeight);
                    return r;
                }
                // Alignment works within the line: a bloc of 40 in a line of 100 starts 30 down
                // for middle and 60 down for bottom. Without the property it stays at the top.
                auto *align = qobject_cast<ComponentVerticalAlign *>(
                    BoxModelTools::propertyOfItem(candidate, BoxModelTools::VerticalAlign));
                if (align && align->align() == ComponentVerticalAlign::Middle)
                    r.moveCenter(QPointF(r.center().x(), y + lineHeight / 2));
                else if (align && align->align() == ComponentVerticalAlign::Bottom)
                    r.moveBottom(y + lineHeight);
                return r;
            }
            columns += weight;
        }
        y += vertical + lineHeight;
    }
    return QRectF();
}

double ItemRow::maxHorizontalSpacing() const
{
    // A value of -1 marks the cache as empty. It is filled on the first request and kept until
    // layoutChildren resets it, so a change of width or weights takes effect with the next layout.
    if (mMaxHorizontalSpacingCache != -1)
        return mMaxHorizontalSpacingCache;
    const double inner = width() - margin(3) - margin(1);
    QList<int> weights;
    const QList<ItemBloc *> blocs = blocsOnScreen(-1);
    for (ItemBloc *bloc : blocs)
        weights << bloc->weight(-1);
    mMaxHorizontalSpacingCache = DataRow::marginHorizontalMax(inner, weights);
    return mMaxHorizontalSpacingCache;
}

// Height of the tallest bloc between the jumps around the given element. With A 40, jump, B 60, C
// 80 and index 3 the result is 80. An index past the end is taken as the last element, and a shown
// jump at the index gives 0.
double ItemRow::segmentMaxHeight(int elementIndex, int screen) const
{
    if (elementIndex < 0)
        return 0;
    int start = -1;
    // Walks back to the first shown bloc after the previous jump; hidden elements, hidden jumps
    // included, do not divide the segment.
    for (int i = qMin(elementIndex, mElements.size() - 1); i >= 0; --i) {
        ItemRowElement *element = mElements.at(i);
        if (!element->isVisibleOnScreen(screen))
            continue;
        if (element->isJump())
            break;
        if (qobject_cast<ItemBloc *>(element))
            start = i;
    }
    if (start < 0)
        return 0;
    double tallest = 0;
    for (int i = start; i < mElements.size(); ++i) {
        ItemRowElement *element = mElements.at(i);
        if (!element->isVisibleOnScreen(screen))
            continue;
        if (element->isJump())
            break;
        if (qobject_cast<ItemBloc *>(element))
            tallest = qMax(tallest, element->height());
    }
    return tallest;
}

bool ItemRow::locateDropPosition(const QPointF &scenePoint, DropPositionInfo &info)
{
    info.clear();
    const int screen = screenOrCurrent(-1);
    const QList<RowLine> lines = rowLines(screen);
    const QRectF rowRect = mapRectToScene(localRect());
    // An empty row offers its whole area as one cell, so a drop anywhere on it is accepted.
    if (lines.isEmpty()) {
        info.cellRect = rowRect;
        info.rowRect = rowRect;
        return true;
    }
    const double top = margin(0);
    const double bottom = margin(2);
    const double left = margin(3);
    const double right = margin(1);
    const double horizontal = spacing(1);
    const double vertical = spacing(2);
    const QPointF origin = mapToScene(QPointF(0, 0));

    double bandTop = rowRect.top();
    double blocTop = top;
    for (int i = 0; i < lines.size(); ++i) {
        const QList<ItemBloc *> &blocs = lines.at(i).blocs;
        const double tallest = tallestOf(blocs);
        // Each gap is split in half between its two neighbours, so the cells meet and a point
        // between two blocs still finds one. The outer cells take the full margins instead.
        const double topShare = i == 0 ? top : vertical / 2;
        const double bottomShare = i + 1 == lines.size() ? bottom : vertical / 2;
        const double bandHeight = topShare + tallest + bottomShare;
        double cellLeft = rowRect.left();
        double blocLeft = left;
        for (int j = 0; j < blocs.size(); ++j) {
            ItemBloc *bloc = blocs.at(j);
            const double leftShare = j == 0 ? left : horizontal / 2;
            const double rightShare = j + 1 == blocs.size() ? right : horizontal / 2;
            // With gaps of 20, no margins and blocs of 100 and 200, the cells are 110 and 210
            // wide. A point on the shared edge belongs to the left one, which is tested first.
            const QRectF cell(cellLeft, bandTop, leftShare + bloc->width() + rightShare, bandHeight);
            if (cell.contains(scenePoint)) {
                // The right half of the cell, its centre included, means after the bloc.
                info.after = scenePoint.x() >= cell.center().x() ? 1 : 0;
                info.lineIndex = i;
                info.positionInLine = j;
                info.lineBlocCount = blocs.size();
                info.lineCount = lines.size();
                info.rowRect = rowRect;
                info.cellRect = cell;
                info.blocRect = QRectF(origin + QPointF(blocLeft, blocTop), bloc->size());
                ItemBloc *previous = bloc->prevBloc(screen, 1);
                ItemBloc *next = bloc->nextBloc(screen, 1);
                info.prevBlocIndex = indexOfElement(previous);
                info.nextBlocIndex = indexOfElement(next);
                if (info.after == 0)
                    info.insertIndex = indexOfElement(bloc);
                else
                    info.insertIndex = next ? indexOfElement(next) : indexOfElement(bloc) + 1;
                return true;
            }
            cellLeft += cell.width();
            blocLeft += bloc->width() + horizontal;
        }
        bandTop += bandHeight;
        blocTop += tallest + vertical;
    }
    // Reached for a point beside the last bloc of a line that does not fill the row, or outside
    // the row; info then stays cleared.
    return false;
}

void ItemRow::refreshChildsComponents()
{
    // Elements hidden on the current screen are not refreshed, and jumps have no component content
    // to refresh.
    const QList<ItemRowElement *> shown = elementsOnScreen(-1);
    for (ItemRowElement *element : shown) {
        if (auto *component = qobject_cast<ItemComponent *>(element))
            component->refreshComponent();
        else if (qobject_cast<ItemBlocContainer *>(element))
            element->refreshChildsComponents();
    }
}
