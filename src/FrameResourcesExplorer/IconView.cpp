/*
 * Sets up the thumbnail grid and turns its input into signals for the owner: a double click, the
 * Delete key, a changed selection. The delegate does the painting and asks for a repaint through
 * requestRepaintItem.
 */
#include "IconView.h"

#include "DelegateItemPreview.h"

#include <QKeyEvent>

IconView::IconView(QWidget *parent)
    : QListView(parent)
{
    // The view measures one item and uses its size for all, so the delegate's size hint must not
    // vary between items.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSpacing(10);
    mDelegate = new DelegateItemPreview(this, this);
    setItemDelegate(mDelegate);
    connect(mDelegate, &DelegateItemPreview::requestRepaintItem, this, &IconView::repaintIconView);
    connect(this, &QAbstractItemView::doubleClicked, this, &IconView::onDoubleClicked);
}

void IconView::setFolder(const QString &folder)
{
    mDelegate->setFolder(folder);
}

void IconView::updateCacheSize()
{
    const QSize icon = iconSize();
    if (icon.width() <= 0 || icon.height() <= 0)
        return;
    // Icons of 128 in a view of 640 x 480 give (5 + 1) * (3 + 1) = 24.
    mDelegate->setCacheMaxCost((width() / icon.width() + 1) * (height() / icon.height() + 1));
}

void IconView::repaintIconView()
{
    viewport()->update();
}

void IconView::onDoubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    emit doubleClicked();
}

void IconView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete)) {
        emit removeElementRequested();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void IconView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    updateCacheSize();
}

void IconView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The base class runs even when signals are blocked, so the cells still repaint.
    QListView::selectionChanged(selected, deselected);
    if (!mSignalsBlocked)
        emit sig_selectionChanged(selected, deselected);
}
