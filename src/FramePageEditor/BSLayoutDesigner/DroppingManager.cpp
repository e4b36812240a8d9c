#include "DroppingManager.h"

#include "DropPositionInfo.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemRow.h"
#include "src/Elements/DataBloc.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataRowJump.h"

#include <memory>

DroppingManager::DroppingManager(QObject *parent)
    : QObject(parent)
{
    reset();
}

bool DroppingManager::computeRowDrop(ItemRow *row, DataGeneric *data, const QPointF &scenePoint)
{
    if (!row || (mSourceItem && mSourceItem->containsDescendant(row)))
        return false;
    const bool jump = qobject_cast<DataRowJump *>(data) != nullptr;
    const bool blocLike = qobject_cast<DataBloc *>(data) || qobject_cast<DataContainer *>(data);
    if (jump && !DataRowJump::isAllowedOnCurrentScreen())
        return false;
    if (blocLike && row->isFull())
        return false;
    DropPositionInfo info;
    if (!row->locateDropPosition(scenePoint, info))
        return false;
    if (blocLike && info.lineBlocCount == 0) {
        insertIndex = 0;
        const double centre = info.cellRect.center().y();
        dropRect = info.cellRect;
        dropRect.setTop(centre - 2);
        dropRect.setBottom(centre + 2);
        return true;
    }
    if (jump) {
        // A jump only goes between two blocs of a line.
        if (info.lineBlocCount == 0)
            return false;
        if ((info.positionInLine == 0 && info.after == 0)
            || (info.positionInLine == info.lineBlocCount - 1 && info.after == 1))
            return false;
    }
    if (mSourceItem && mSourceItem->parentGeneric() == row) {
        const int own = row->indexOfChild(mSourceItem);
        if (own == info.insertIndex || (info.after == 1 && own == info.nextBlocIndex)
            || (info.after == 0 && own == info.prevBlocIndex))
            return false;
    }
    insertIndex = info.insertIndex;
    dropRect = info.cellRect;
    const double x = info.after == 0 ? qMax(info.cellRect.left() - 2, info.rowRect.left())
                                     : qMin(info.cellRect.right() - 2, info.rowRect.right() - 4);
    dropRect.setLeft(x);
    dropRect.setRight(x + 4);
    return true;
}

bool DroppingManager::computeContainerDrop(ItemGeneric *container, const QPointF &scenePoint)
{
    if (!container || (mSourceItem && mSourceItem->containsDescendant(container)))
        return false;
    return computeLinearDrop(container, scenePoint);
}

bool DroppingManager::computePageDrop(ItemGeneric *pageLayout, const QPointF &scenePoint)
{
    return pageLayout && computeLinearDrop(pageLayout, scenePoint);
}

bool DroppingManager::computeLinearDrop(ItemGeneric *item, const QPointF &scenePoint)
{
    const bool vertical = item->orientation() == Qt::Vertical;
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    const QList<ItemGeneric *> children = item->childrenOnScreen(-1);
    const double start = vertical ? origin.y() : origin.x();
    const double extent = vertical ? item->height() : item->width();
    const double crossStart = vertical ? origin.x() : origin.y();
    const double crossExtent = vertical ? item->width() : item->height();
    const double p = vertical ? scenePoint.y() : scenePoint.x();
    const double gap = item->spacing(vertical ? 2 : 1);
    const double half = gap * 0.5;
    double cur = start + item->margin(vertical ? 0 : 3);

    auto setBar = [&](double along) {
        if (vertical)
            dropRect = QRectF(QPointF(crossStart + half, along - 2), QPointF(crossStart + crossExtent - half, along + 2));
        else
            dropRect = QRectF(QPointF(along - 2, crossStart + half), QPointF(along + 2, crossStart + crossExtent - half));
    };

    if (children.isEmpty()) {
        insertIndex = 0;
        setBar(start + extent * 0.5);
        return true;
    }
    const bool moveInside = mSourceItem && mSourceItem->parentGeneric() == item;
    for (int k = 0; k < children.size(); ++k) {
        ItemGeneric *child = children.at(k);
        const double size = vertical ? child->height() : child->width();
        const double mid = cur + size * 0.5;
        const double lo = k == 0 ? start : cur - half;
        const double hi = k + 1 == children.size() ? start + extent : cur + size + half;
        if (lo <= p && p < mid) {
            if (moveInside && (child == mSourceItem || children.value(k - 1) == mSourceItem))
                return false;
            insertIndex = item->indexOfChild(child);
            setBar(lo);
            return true;
        }
        if (mid <= p && p < hi) {
            if (moveInside && (child == mSourceItem || children.value(k + 1) == mSourceItem))
                return false;
            insertIndex = item->indexOfChild(child) + 1;
            setBar(hi);
            return true;
        }
        cur += size + gap;
    }
    return false;
}

void DroppingManager::showIndicator(DataGeneric *data, const QRectF &sceneRect)
{
    active = true;
    QColor color;
    if (data) {
        const std::unique_ptr<ItemGeneric> item(data->newItem());
        if (item)
            color = item->frameColor();
        if (data->inherits("DataCompAnchor"))
            color = QColor(QStringLiteral("#357FEB"));
    }
    const bool same = qFuzzyCompare(sceneRect.x(), mLastShownRect.x()) && qFuzzyCompare(sceneRect.y(), mLastShownRect.y())
        && qFuzzyCompare(sceneRect.width(), mLastShownRect.width())
        && qFuzzyCompare(sceneRect.height(), mLastShownRect.height());
    if (same && color == mLastShownColor)
        return;
    mLastShownRect = sceneRect;
    mLastShownColor = color;
}

void DroppingManager::hideIndicator()
{
    active = false;
    mLastShownRect = QRectF();
    mLastShownColor = QColor();
}

bool DroppingManager::isMoveWithinSameParent() const
{
    return mSourceItem && mSourceItem->parentGeneric() && mSourceItem->parentGeneric() == mTarget;
}

bool DroppingManager::insertIntoRow(ItemRow *row, ItemGeneric *item)
{
    auto *element = qobject_cast<ItemRowElement *>(item);
    if (!row || !element)
        return false;
    if (!isMoveWithinSameParent()) {
        if (row->insertElement(insertIndex, element))
            return true;
        delete element;
        return false;
    }
    // The moved bloc keeps the weights that came with its data; the scene deletes the source.
    row->moveElement(element, insertIndex, mSourceItem);
    row->layoutChildren();
    if (auto *component = qobject_cast<ItemComponent *>(element))
        component->refreshComponent();
    else if (qobject_cast<ItemBlocContainer *>(element))
        element->refreshChildsComponents();
    element->updateAllHeights();
    row->relayout();
    return true;
}

void DroppingManager::reset()
{
    active = false;
    mLastShownRect = QRectF();
    mLastShownColor = QColor();
    mTarget = nullptr;
    mSourceItem = nullptr;
    insertIndex = -1;
}
