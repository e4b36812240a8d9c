#include "ItemWidget.h"

#include "ItemViewport.h"
#include "MObject/MObject.h"
#include "src/Components/Menu/ItemData.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QPainter>

#include <memory>

ItemWidget::ItemWidget(ItemViewport *view)
    : QWidget(view)
    , mView(view)
{
    setFixedSize(RowWidth, RowHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ItemWidget::~ItemWidget()
{
    delete mData;
    qDeleteAll(mChildren);
}

void ItemWidget::syncWithData()
{
    delete mData;
    MObject *loaded = MObject::newInstanceFromXmlData(mXml);
    mData = qobject_cast<ItemData *>(loaded);
    if (!mData)
        delete loaded;
    update();
}

// Both icons take the remove icon's proportions, in a square of half the row's height.
static QSize iconSize(const QPixmap &pixmap, int side)
{
    if (pixmap.isNull())
        return QSize(side, side);
    return pixmap.size().scaled(side, side, Qt::KeepAspectRatio);
}

QRect ItemWidget::removeIconRect() const
{
    const QRect row = rowRect();
    QRect icon(QPoint(0, 0), iconSize(mView->removeIcon(), int(0.5 * row.height())));
    icon.moveCenter(row.center());
    icon.moveLeft(row.left() + (row.height() - icon.height()) / 4);
    return icon;
}

QRect ItemWidget::addIconRect() const
{
    const QRect row = rowRect();
    QRect icon(QPoint(0, 0), iconSize(mView->removeIcon(), int(0.5 * row.height())));
    icon.moveCenter(row.center());
    icon.moveRight(row.right() - (row.height() - icon.height()) / 4);
    return icon;
}

ItemPropertiesWidget *ItemWidget::newPropertiesWidget() const
{
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(mXml));
    auto *item = qobject_cast<ItemData *>(loaded.get());
    return item ? item->newPropertiesWidget() : nullptr;
}

int ItemWidget::level() const
{
    int level = 1;
    for (const ItemWidget *p = mParentItem; p; p = p->mParentItem)
        ++level;
    return level;
}

int ItemWidget::levelsBelow() const
{
    int below = 0;
    for (const ItemWidget *child : mChildren)
        below = qMax(below, 1 + child->levelsBelow());
    return below;
}

bool ItemWidget::canRemove() const
{
    return !mView->isReadOnly() && !mView->isFixedItem(this);
}

bool ItemWidget::canAddChild() const
{
    return canRemove() && mView->subItemsAllowed() && level() <= mView->maxDepth();
}

bool ItemWidget::contains(const ItemWidget *row) const
{
    for (const ItemWidget *p = row; p; p = p->mParentItem) {
        if (p == this)
            return true;
    }
    return false;
}

void ItemWidget::setSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    update();
}

void ItemWidget::setHovered(bool hovered)
{
    if (mHovered == hovered)
        return;
    mHovered = hovered;
    update();
}

void ItemWidget::setDragged(bool dragged, bool withSubtree)
{
    mDragged = dragged;
    update();
    if (!withSubtree)
        return;
    for (ItemWidget *child : mChildren)
        child->setDragged(dragged, true);
}

QRect ItemWidget::rowRect() const
{
    return rect().adjusted(0, 5, -5, -5);
}

void ItemWidget::paintData(QPainter *painter)
{
    if (!mData)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    mData->paint(painter, rowRect(), this);
    painter->restore();
}

void ItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect row = rowRect();
    if (mDragged) {
        QPen pen(Qt::red, 0, Qt::DashDotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(row);
        return;
    }
    paintData(&painter);
    if (mSelected) {
        if (canRemove())
            DrawUtils::drawSmoothPixmap(&painter, removeIconRect(), mView->removeIcon());
        if (canAddChild())
            DrawUtils::drawSmoothPixmap(&painter, addIconRect(), mView->addIcon());
    }
    if (mView->dropTarget() != this)
        return;
    painter.setPen(QPen(Qt::red, 2));
    switch (mView->dropPosition()) {
    case ItemViewport::DropAbove:
        painter.drawLine(row.left(), row.top() - 1, row.right(), row.top() - 1);
        break;
    case ItemViewport::DropBelow:
        painter.drawLine(row.left(), row.bottom() + 1, row.right(), row.bottom() + 1);
        break;
    case ItemViewport::DropInside:
        painter.drawLine(row.left() + mView->indentation(), row.center().y() + 5, row.right(),
                         row.center().y() + 5);
        break;
    default:
        break;
    }
}
