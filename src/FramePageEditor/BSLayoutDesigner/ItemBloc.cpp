/*
 * Gives the elements of a row their column weight and hidden state per screen, both read from and
 * written to the record that the subclass supplies through blocProperties(). Hiding or showing a
 * bloc first lets BlocWeightTools shift columns among the blocs, then stores the flag and lays the
 * row out again. The neighbour search walks the row's elements for one screen and stops at a
 * visible line jump. Painting adds green or red marks that show the vertical alignment within the
 * row.
 */
#include "ItemBloc.h"

#include "BlocWeightTools.h"
#include "ItemRow.h"
#include "ItemRowJump.h"
#include "platform/log/Log.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/ItemExplorerBSModifier.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"

#include <QPainter>

ItemBloc::ItemBloc(QGraphicsItem *parent)
    : ItemRowElement(parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void ItemBloc::explore(ItemGenericExplorer *explorer)
{
    // Only a modifier explorer changes anything here: it copies the source screen's settings over
    // the target screen's. With other explorers the call has no effect at this level.
    auto *modifier = qobject_cast<ItemExplorerBSModifier *>(explorer);
    if (!modifier)
        return;
    BootstrapVisibilityProperties *record = blocProperties();
    if (!record)
        record = visibilityProperties();
    if (record)
        record->copyScreen(modifier->targetScreen(), modifier->sourceScreen());
}

BootstrapVisibilityProperties *ItemBloc::visibilityProperties()
{
    return blocProperties();
}

void ItemBloc::setHiddenOnScreen(int screen, bool hide)
{
    BlocBootstrapProperties *record = blocProperties();
    // An unchanged state must return here, since the columns would otherwise be shifted a second
    // time for the same hiding or showing.
    if (!record || screen < 0 || screen > 3 || record->isHidden(screen) == hide)
        return;
    // Runs before the new flag is stored, so the tools still find the bloc's old state in the
    // record.
    if (hide)
        BlocWeightTools::hideBloc(this, screen);
    else
        BlocWeightTools::showBloc(this, screen);
    const QMap<int, bool> current = record->hiddenFlagsMap();
    bool flags[4];
    // The record takes the four flags together, so the other screens are carried over; a screen
    // missing from the map counts as shown. With only screen 2 hidden, hiding screen 1 gives
    // false, true, true, false.
    for (int s = 0; s < 4; ++s)
        flags[s] = current.value(s);
    flags[screen] = hide;
    record->setHiddenFlags(flags);
    // The item itself follows only the screen being displayed; a change for another screen stays
    // in the record.
    if (screen == screenOrCurrent(-1)) {
        if (hide)
            setSelected(false);
        setVisible(!hide);
    }
    if (ItemRow *row = parentRow()) {
        row->layoutChildren();
        row->updateItemHeight();
    }
}

void ItemBloc::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    ItemRowElement::paint(painter, option, widget);
    paintVerticalAlignMarkers(painter);
}

int ItemBloc::weight(int screen)
{
    const int wanted = screenOrCurrent(screen);
    BlocBootstrapProperties *properties = blocProperties();
    if (!properties || wanted < 0 || wanted > 3)
        return 0;
    return properties->weight(wanted);
}

void ItemBloc::setWeight(int weight, int screen)
{
    if (BlocBootstrapProperties *properties = blocProperties())
        properties->setWeight(weight, screen);
    ItemRow *row = parentRow();
    // The weight is stored in any case; these conditions only decide whether the row is marked.
    // Weight 6 on screen 1 while screen 3 is displayed marks it, weight 12 does not.
    if (weight >= 12 || !row || containerDepth() >= 2 || screen == screenOrCurrent(-1))
        return;
    row->setWidthModified(screen, true);
}

ItemBloc *ItemBloc::prevBloc(int screen, int minWeight)
{
    if (!parentRow()) {
        SLLOG(LogProgrammingError) << QStringLiteral("ItemBloc::parentRow()==0");
        return nullptr;
    }
    return neighbour(screen, minWeight, -1);
}

ItemBloc *ItemBloc::nextBloc(int screen, int minWeight)
{
    if (!parentRow())
        return nullptr;
    return neighbour(screen, minWeight, 1);
}

// Needs a parent row, which both callers check first. A step of -1 searches backwards and 1
// forwards.
ItemBloc *ItemBloc::neighbour(int screen, int minWeight, int step)
{
    const QList<ItemRowElement *> elements = parentRow()->elements();
    for (int i = elements.indexOf(this) + step; i >= 0 && i < elements.size(); i += step) {
        ItemRowElement *element = elements.at(i);
        // Tested before the jump, so a jump hidden on this screen does not end the line.
        if (!element->isVisibleOnScreen(screen))
            continue;
        if (element->isJump())
            return nullptr;
        auto *bloc = qobject_cast<ItemBloc *>(element);
        // A bloc that is too narrow is passed over and the search goes on: with a minimum of 3 and
        // following weights 1 and 6, the bloc of 6 is returned.
        if (bloc && bloc->weight(screen) >= minWeight)
            return bloc;
    }
    return nullptr;
}

void ItemBloc::paintVerticalAlignMarkers(QPainter *painter)
{
    ItemRow *row = parentRow();
    if (!row || row->isCascadedOnScreen(screenOrCurrent(-1)))
        return;
    auto *align = qobject_cast<ComponentVerticalAlign *>(BoxModelTools::propertyOfItem(this, BoxModelTools::VerticalAlign));
    if (!align)
        return;
    // The row's rectangle in the bloc's own coordinates, in which the marks are drawn and tested.
    const QRectF rowRect = mapRectFromItem(row, row->localRect());
    const double centreX = width() / 2;
    const QRectF marker(centreX - 7.5, 0, 15, 10);

    painter->save();
    auto drawMarker = [&](QRectF rect, bool above) {
        rect.translate(0, above ? -3 : 2);
        // A mark that does not fit wholly inside the row is left out, not cut.
        if (!rowRect.contains(rect))
            return;
        painter->setPen(QPen(Qt::green));
        painter->drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
        // The bar of the T lies on the side facing the bloc, 3 units above it or 2 below it.
        const double y = above ? rect.bottom() : rect.top();
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    };
    switch (align->align()) {
    case ComponentVerticalAlign::Middle:
        drawMarker(marker.translated(0, -marker.height()), true);
        drawMarker(marker.translated(0, height()), false);
        break;
    case ComponentVerticalAlign::Bottom:
        drawMarker(marker.translated(0, -marker.height()), true);
        break;
    case ComponentVerticalAlign::FullHeight: {
        // The free height left in the row, less the 2 units by which the arrow is moved down. Row
        // 200, bloc 120 and margins of 10 and 10 give 58, so the arrow runs from 122 to 180.
        const int stretch = int(row->height() - height() - (row->margin(2) + row->margin(0)) - 2);
        if (stretch < 2)
            break;
        QRectF rect(centreX - 7.5, height(), 15, stretch);
        rect.translate(0, 2);
        if (!rowRect.contains(rect))
            break;
        painter->setPen(QPen(Qt::red, 2));
        const double x = rect.center().x();
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        painter->drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()));
        painter->drawLine(QPointF(x - 4, rect.bottom() - 4), QPointF(x, rect.bottom()));
        painter->drawLine(QPointF(x + 4, rect.bottom() - 4), QPointF(x, rect.bottom()));
        break;
    }
    default:
        break;
    }
    painter->restore();
}
