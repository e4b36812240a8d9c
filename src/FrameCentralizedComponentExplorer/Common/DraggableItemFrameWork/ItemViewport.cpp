#include "ItemViewport.h"

#include "ButtonDragItem.h"
#include "ItemWidget.h"
#include "MObject/MObject.h"
#include "platform/log/Log.h"
#include "src/Components/Menu/ItemData.h"
#include "src/Components/Menu/ItemDataContainer.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {
const QString DragFormat = QStringLiteral("sl5");

std::unique_ptr<ItemData> loadItem(const QString &xml)
{
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(xml));
    if (!qobject_cast<ItemData *>(loaded.get()))
        return nullptr;
    return std::unique_ptr<ItemData>(static_cast<ItemData *>(loaded.release()));
}
}

ItemViewport::ItemViewport(QWidget *parent)
    : QWidget(parent)
    , mRemoveIcon(QStringLiteral(":/CentralizedComponents/remove.png"))
    , mAddIcon(QStringLiteral(":/CentralizedComponents/add.png"))
{
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
    mLayoutTimer.setSingleShot(true);
    mLayoutTimer.setInterval(500);
    connect(&mLayoutTimer, &QTimer::timeout, this, &ItemViewport::updateLayoutItems);
}

ItemViewport::~ItemViewport()
{
    clear();
}

void ItemViewport::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    setAcceptDrops(!readOnly);
}

void ItemViewport::clear()
{
    qDeleteAll(mItems);
    mItems.clear();
    setDropTarget(nullptr);
}

void ItemViewport::buildItemTree(ItemWidget *parentRow, const QList<ItemData *> &items)
{
    for (ItemData *item : items) {
        ItemWidget *row = createNewItem(item);
        if (parentRow) {
            parentRow->childItems().append(row);
            row->setParentItem(parentRow);
        } else {
            mItems.append(row);
        }
        buildItemTree(row, item->items());
    }
    updateLayoutItems();
    emit selectionChanged(nullptr);
}

void ItemViewport::fillContainer(const QList<ItemWidget *> &rows, ItemDataContainer *container)
{
    fillItem(rows, nullptr, container);
}

void ItemViewport::fillItem(const QList<ItemWidget *> &rows, ItemData *parent,
                            ItemDataContainer *container)
{
    for (const ItemWidget *row : rows) {
        std::unique_ptr<ItemData> item = loadItem(row->xml());
        if (!item)
            continue;
        ItemData *raw = item.get();
        const bool taken = parent ? parent->appendItem(raw) : container->appendItem(raw);
        if (!taken)
            continue;
        item.release();
        raw->clearItems();
        fillItem(row->childItems(), raw, nullptr);
    }
}

void ItemViewport::syncAllWithData()
{
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows)
        row->syncWithData();
}

static void collect(const QList<ItemWidget *> &rows, QList<ItemWidget *> &out)
{
    for (ItemWidget *row : rows) {
        out.append(row);
        collect(row->childItems(), out);
    }
}

QList<ItemWidget *> ItemViewport::allItems() const
{
    QList<ItemWidget *> out;
    collect(mItems, out);
    return out;
}

ItemWidget *ItemViewport::itemAt(const QPoint &point, const QList<ItemWidget *> &rows,
                                 int *position) const
{
    if (position)
        *position = DropNone;
    for (ItemWidget *row : rows) {
        const QRect geometry = row->geometry();
        if (geometry.contains(point)) {
            if (position) {
                const int dy = point.y() - geometry.top();
                if (mSubItemsAllowed) {
                    const int edge = int(0.2 * geometry.height());
                    *position = DropInside;
                    if (dy < edge)
                        *position = DropAbove;
                    else if (geometry.bottom() - point.y() < edge)
                        *position = DropBelow;
                } else {
                    *position = dy < int(0.5 * geometry.height()) ? DropAbove : DropBelow;
                }
            }
            return row;
        }
        if (ItemWidget *child = itemAt(point, row->childItems(), position))
            return child;
    }
    return nullptr;
}

ItemWidget *ItemViewport::selectedItem() const
{
    const QList<ItemWidget *> rows = findChildren<ItemWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (ItemWidget *row : rows) {
        if (row->isSelected())
            return row;
    }
    return nullptr;
}

ItemWidget *ItemViewport::parentOfItem(ItemWidget *row) const
{
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *candidate : rows) {
        if (candidate->childItems().contains(row))
            return candidate;
    }
    return nullptr;
}

bool ItemViewport::isFixedItem(const ItemWidget *row) const
{
    return firstItemFixed() && !mItems.isEmpty() && mItems.first() == row;
}

void ItemViewport::detachItem(ItemWidget *row)
{
    if (!row || !row->canRemove())
        return;
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *candidate : rows)
        candidate->childItems().removeAll(row);
    mItems.removeAll(row);
    row->setParentItem(nullptr);
    emit selectionChanged(selectedItem());
}

void ItemViewport::addChildItem(ItemWidget *row)
{
    if (!row->data())
        return;
    std::unique_ptr<MObject> created(MObject::newInstance(row->data()->metaObject()->className()));
    auto *item = qobject_cast<ItemData *>(created.get());
    if (!item)
        return;
    if (mSubItemsAllowed) {
        if (row->level() > maxDepth()) {
            MessageBoxZarn::warning(this, QString(), tr("%1 menu deep maximum !").arg(maxDepth()),
                                    QMessageBox::Ok);
            return;
        }
        ItemWidget *child = createNewItem(item);
        row->childItems().append(child);
        child->setParentItem(row);
    }
    updateLayoutItems();
    setModified(true);
    update();
}

ItemWidget *ItemViewport::createNewItem(ItemData *item)
{
    auto *row = new ItemWidget(this);
    row->setXml(item->itemXml());
    row->syncWithData();
    row->show();
    return row;
}

void ItemViewport::addNewItem()
{
    auto *button = qobject_cast<ButtonDragItem *>(sender());
    if (!button) {
        SLLOG(LogProgrammingError) << QStringLiteral("ItemViewport::addNewItem: buttonSender == 0");
        return;
    }
    std::unique_ptr<ItemData> item = loadItem(button->xml());
    if (!item)
        return;
    ItemWidget *row = createNewItem(item.get());
    mItems.append(row);
    selectAndSignal(row);
    updateLayoutItems();
    setModified(true);
    update();
}

void ItemViewport::setModified(bool modified)
{
    mModified = modified;
    if (modified)
        emit this->modified();
}

void ItemViewport::dragFinished()
{
    mAutoScroll.stop();
}

void ItemViewport::layoutRows(const QList<ItemWidget *> &rows, QPoint &point, int level)
{
    const int indent = indentation();
    for (ItemWidget *row : rows) {
        row->move(point);
        QPoint childPoint(point.x() + indent, point.y() + ItemWidget::RowHeight);
        layoutRows(row->childItems(), childPoint, level + 1);
        QRect block(QPoint(row->x() + indent, row->y() + ItemWidget::RowHeight), row->size());
        for (ItemWidget *child : row->childItems())
            block = block.united(child->blockRect());
        // The block starts below the row itself: its height counts each row of the subtree once.
        const int subtreeRows = 1 + [row] {
            QList<ItemWidget *> below;
            collect(row->childItems(), below);
            return below.size();
        }();
        block.setHeight(ItemWidget::RowHeight * subtreeRows);
        row->setBlockRect(block);
        point.ry() += block.height();
    }
}

void ItemViewport::updateLayoutItems()
{
    QPoint point(5, 0);
    layoutRows(mItems, point, 1);
    int right = 350;
    int bottom = 400;
    for (const ItemWidget *row : qAsConst(mItems)) {
        right = qMax(right, row->blockRect().right());
        bottom = qMax(bottom, row->blockRect().bottom());
    }
    setMinimumSize(right, bottom);
}

void ItemViewport::setDropTarget(ItemWidget *row)
{
    if (!row)
        mDropPosition = DropNone;
    if (row == mDropTarget && mDropPosition == mLastDropPosition)
        return;
    if (mDropTarget)
        mDropTarget->update();
    if (row)
        row->update();
    mDropTarget = row;
    mLastDropPosition = mDropPosition;
}

void ItemViewport::clearSelection()
{
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows)
        row->setSelected(false);
}

void ItemViewport::clearHovered()
{
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows)
        row->setHovered(false);
}

void ItemViewport::clearDragged()
{
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows)
        row->setDragged(false, false);
}

QList<ItemWidget *> ItemViewport::draggedItems() const
{
    QList<ItemWidget *> out;
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows) {
        if (row->isDragged())
            out.append(row);
    }
    return out;
}

void ItemViewport::selectAndSignal(ItemWidget *row)
{
    clearSelection();
    if (row)
        row->setSelected(true);
    emit selectionChanged(row);
}

void ItemViewport::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QList<ItemWidget *> rows = allItems();
    for (ItemWidget *row : rows) {
        if (!row->isHovered() || !row->isSelected())
            continue;
        const QPoint local = row->mapFrom(this, event->pos());
        if (row->canRemove() && row->removeIconRect().contains(local)) {
            if (InputValidatorUtils::confirmDeleteElement(this, QString(), QString())) {
                detachItem(row);
                emit itemAboutToRemoved(row);
                row->deleteLater();
                updateLayoutItems();
                setModified(true);
            }
            return;
        }
        if (row->canAddChild() && row->addIconRect().contains(local)) {
            addChildItem(row);
            updateLayoutItems();
            setModified(true);
            return;
        }
    }
    mPressPos = event->pos();
    ItemWidget *row = itemAt(event->pos(), mItems);
    clearSelection();
    if (row)
        row->setHovered(false);
    selectAndSignal(row);
}

void ItemViewport::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    mAutoScroll.stopIfButtonReleased(event->buttons());
    clearHovered();
    ItemWidget *row = itemAt(event->pos(), mItems);
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::ArrowCursor);
        if (!row)
            return;
        row->setHovered(true);
        if (mReadOnly || !row->canRemove())
            return;
        setCursor(Qt::SizeAllCursor);
        const QPoint local = row->mapFrom(this, event->pos());
        if (row->isSelected() && (row->removeIconRect().contains(local)
                                  || (row->canAddChild() && row->addIconRect().contains(local))))
            setCursor(Qt::PointingHandCursor);
        return;
    }
    if (mReadOnly || (event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    if (row && !isFixedItem(row) && row->isSelected())
        startRowDrag(row);
}

void ItemViewport::startRowDrag(ItemWidget *row)
{
    row->setDragged(true, true);
    QPixmap image(row->size());
    image.fill(Qt::transparent);
    ImageUtils::applyOpacity(image, 0);
    {
        QPainter painter(&image);
        if (row->data()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            row->data()->paint(&painter, row->rowRect(), row);
        }
    }
    auto *mime = new QMimeData;
    mime->setData(DragFormat, QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(image);
    drag->setHotSpot(mPressPos - row->pos());
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    dragFinished();
    if (action == Qt::IgnoreAction) {
        setDropTarget(nullptr);
        clearDragged();
        updateLayoutItems();
    }
}

void ItemViewport::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!draggedItems().isEmpty())
        return;
    clearHovered();
    mDropPosition = DropNone;
    setDropTarget(nullptr);
}

void ItemViewport::paintEvent(QPaintEvent *)
{
    if (!isEnabled() || !mItems.isEmpty())
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, mEmptyMessage, rect());
}

void ItemViewport::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(DragFormat))
        return;
    mAutoScroll.start();
    event->acceptProposedAction();
}

void ItemViewport::dragMoveEvent(QDragMoveEvent *event)
{
    mAutoScroll.stopIfButtonReleased(event->mouseButtons());
    if (!event->mimeData()->hasFormat(DragFormat)) {
        event->ignore();
        return;
    }
    mDropPosition = DropNone;
    int position = DropNone;
    ItemWidget *row = itemAt(event->pos(), mItems, &position);
    const QList<ItemWidget *> dragged = draggedItems();
    if (!row) {
        ItemWidget *last = mItems.isEmpty() ? nullptr : mItems.last();
        if (!last || isFixedItem(last) || last->isDragged()) {
            event->ignore();
            setDropTarget(nullptr);
            return;
        }
        mDropPosition = DropBelow;
        event->acceptProposedAction();
        setDropTarget(last);
        return;
    }
    if (isFixedItem(row)) {
        event->ignore();
        setDropTarget(nullptr);
        return;
    }
    for (const ItemWidget *moved : dragged) {
        if (moved->contains(row)) {
            event->ignore();
            setDropTarget(nullptr);
            return;
        }
    }
    int below = 0;
    for (const ItemWidget *moved : dragged)
        below = qMax(below, moved->levelsBelow());
    const int depth = row->level() + below + (position == DropInside ? 1 : 0);
    if (depth > maxDepth() + 1) {
        event->ignore();
        setDropTarget(nullptr);
        return;
    }
    mDropPosition = position;
    event->acceptProposedAction();
    setDropTarget(row);
}

void ItemViewport::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    setDropTarget(nullptr);
}

void ItemViewport::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(DragFormat)) {
        event->ignore();
        return;
    }
    mAutoScroll.stop();
    ItemWidget *moved = nullptr;
    const QList<ItemWidget *> dragged = draggedItems();
    if (!dragged.isEmpty()) {
        moved = dragged.first();
    } else if (mDropTarget) {
        const QString xml = QString::fromUtf8(event->mimeData()->data(DragFormat));
        if (xml.isEmpty()) {
            SLLOG(LogProgrammingError) << QStringLiteral("ItemViewport::dropEvent: xml_data is empty !!");
            return;
        }
        std::unique_ptr<ItemData> item = loadItem(xml);
        if (!item) {
            SLLOG(LogProgrammingError) << QStringLiteral("ItemViewport::dropEvent: item_data is NULL !!");
            return;
        }
        moved = createNewItem(item.get());
    }
    if (mDropTarget && moved) {
        ItemWidget *target = mDropTarget;
        ItemWidget *parentRow = parentOfItem(target);
        const int position = mDropPosition;
        detachItem(moved);
        if (position == DropInside) {
            target->childItems().append(moved);
            moved->setParentItem(target);
        } else {
            QList<ItemWidget *> &list = parentRow ? parentRow->childItems() : mItems;
            const int index = list.indexOf(target) + (position == DropBelow ? 1 : 0);
            list.insert(index, moved);
            moved->setParentItem(parentRow);
        }
        event->acceptProposedAction();
        selectAndSignal(moved);
        setModified(true);
    }
    setDropTarget(nullptr);
    clearDragged();
    updateLayoutItems();
}
