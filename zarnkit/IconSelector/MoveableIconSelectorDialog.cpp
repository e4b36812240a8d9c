/*
 * Lets the user build an ordered list of pictures by dragging them from one view to another.
 * Candidates and the starting selection are only stored at first; exec turns them into items, each
 * key going into one of the two views. From then on the selection view itself holds the result,
 * which selection() reads back. The position table remembers where the available items stood, so
 * that a removed one can return to its place.
 */
#include "MoveableIconSelectorDialog.h"

#include "ToolbarMoveableIconSelector.h"
#include "UserCustomSettingsMoveableIconSelector.h"
#include "widgetry/Widgets/Button/SliderFlatWidget.h"
#include "zarnkit/MoveableIconView/MoveableIconItem.h"
#include "zarnkit/MoveableIconView/MoveableIconView.h"

#include <QSplitter>
#include <QVBoxLayout>

MoveableIconSelectorDialog::MoveableIconSelectorDialog(QWidget *parent)
    : Dialog(parent)
{
    setWindowTitle(tr("Choose items"));
    enableAutoSaveGeometry(new UserCustomSettingsMoveableIconSelector, QString());

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    mToolbar = new ToolbarMoveableIconSelector(this);
    layout->addWidget(mToolbar);

    mSplitter = new QSplitter(Qt::Horizontal, this);
    mAvailableView = new MoveableIconView(this);
    mSelectionView = new MoveableIconView(this);
    mSplitter->addWidget(mAvailableView);
    mSplitter->addWidget(mSelectionView);
    layout->addWidget(mSplitter);
    addDialogBox_OkCancel(layout);

    // The left view only gives items away, while the right one accepts drops and allows reordering
    // and removal.
    mAvailableView->setMoveableItemOptions(MoveableIconViewport::ItemDragOut);
    mAvailableView->setItemSizeHint(QSize(200, 200));
    mSelectionView->setMoveableItemOptions(MoveableIconViewport::ItemRemovable
                                           | MoveableIconViewport::ItemMoveInside
                                           | MoveableIconViewport::ItemDropIn);
    mSelectionView->setItemSizeHint(QSize(250, 250));

    connect(mSelectionView, &MoveableIconView::requestRemoveMoveableItem, this,
            &MoveableIconSelectorDialog::onRemoveMoveableItem);
    connect(mToolbar->slider, &SliderFlatWidget::valueChanged, this,
            &MoveableIconSelectorDialog::onRefreshThumbnailSize);

    setMinimumSize(900, 600);
}

void MoveableIconSelectorDialog::addItem(const QString &key, const QString &iconSource)
{
    // The first source given for a key wins. Keys must be unique here, since initializeItems makes
    // one available item for each.
    if (mKeys.contains(key))
        return;
    mKeys.append(key);
    mIconSources.insert(key, iconSource);
}

void MoveableIconSelectorDialog::setSelection(const QStringList &keys)
{
    mInitialSelection = keys;
}

void MoveableIconSelectorDialog::enabledDisplayMarker(const QString &text)
{
    mSelectionView->enabledDisplayMarker(text);
}

void MoveableIconSelectorDialog::setMessageNoSelection(const QString &text)
{
    mSelectionView->viewport()->setMessageNoItems(text);
}

int MoveableIconSelectorDialog::exec()
{
    // The views are filled without being cleared first, so a second run would add the items again.
    initializeItems();
    return Dialog::exec();
}

QStringList MoveableIconSelectorDialog::selection() const
{
    QStringList keys;
    // Before exec this is empty even after setSelection, which only stores its keys.
    const QList<MoveableIconItem *> items = mSelectionView->viewport()->items();
    for (const MoveableIconItem *item : items)
        keys.append(item->key());
    return keys;
}

void MoveableIconSelectorDialog::addItemToView(MoveableIconView *view, const QString &key, int index,
                                               bool silent)
{
    // The viewport is the item's parent, and source and key are set before the view receives it.
    auto *item = new MoveableIconItem(view->viewport());
    item->setIconSource(mIconSources.value(key));
    item->setKey(key);
    view->addItem(item, index, silent);
}

void MoveableIconSelectorDialog::initializeItems()
{
    for (const QString &key : qAsConst(mKeys)) {
        if (mInitialSelection.contains(key))
            continue;
        addItemToView(mAvailableView, key, -1, false);
        // Positions count only the items placed on the left. With keys a, b, c and d and b
        // selected, a gets 0, c gets 1 and d gets 2, while b has none.
        mPositions.insert(key, mPositions.size());
    }
    // Walking the selection rather than the candidates keeps the caller's order; keys that were
    // never added are dropped.
    for (const QString &key : qAsConst(mInitialSelection)) {
        if (mKeys.contains(key))
            addItemToView(mSelectionView, key, -1, true);
    }
}

void MoveableIconSelectorDialog::onRefreshThumbnailSize()
{
    const int side = mToolbar->slider->value();
    // Both views take the same square size, so their different starting sizes last only until the
    // first refresh.
    mAvailableView->setItemSizeHint(QSize(side, side));
    mSelectionView->setItemSizeHint(QSize(side, side));
}

void MoveableIconSelectorDialog::onRemoveMoveableItem(const QString &key)
{
    // A key that is not in the selection view is ignored, so it cannot be added to the available
    // view by mistake.
    if (!mSelectionView->findItem(key))
        return;
    addItemToView(mAvailableView, key, mPositions.value(key, -1), true);

    MoveableIconViewport *viewport = mAvailableView->viewport();
    const QList<MoveableIconItem *> items = viewport->items();
    // Each item gets its position before the viewport is asked to sort, then to lay out and
    // repaint. Keys selected from the start have no position and get -1.
    for (MoveableIconItem *item : items)
        item->setProperty("position", mPositions.value(item->key(), -1));
    viewport->sortingPosition();
    viewport->updateLayoutMoveableItems();
    viewport->update();
}
