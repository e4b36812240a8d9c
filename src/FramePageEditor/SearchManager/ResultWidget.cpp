/*
 * Chains a source model, a sorting proxy and a list view, with the indicator laid over the view.
 * Results are put into the source model, while the keyboard steps, select() and currentKey() work
 * with rows of the proxy, so the two row numbers must not be mixed. Selection changes in the view
 * are passed on through the widget's own signal, and focus in the list is reported to
 * SearchGlobalHandler.
 */
#include "ResultWidget.h"

#include "ResultIndicator.h"
#include "ResultListView.h"
#include "ResultProxyModel.h"
#include "SearchGlobalHandler.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

ResultWidget::ResultWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mModel = new QStandardItemModel(0, 1, this);
    mProxy = new ResultProxyModel(this);
    mProxy->setSourceModel(mModel);
    // Needed once although the model is still empty: dynamic sorting only keeps up an order that a
    // sort() call has chosen.
    mProxy->sort(0, Qt::AscendingOrder);

    auto *view = new ResultListView(this);
    view->setObjectName(QStringLiteral("search_results"));
    view->setModel(mProxy);
    view->setAlternatingRowColors(true);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setIconSize(QSize(16, 16));
    layout->addWidget(view);
    mView = view;

    mIndicator = new ResultIndicator(this);
    mIndicator->hide();

    connect(view, &ResultListView::focusIn, this, &ResultWidget::onResultFocusIn);
    // The view's size hint depends on the number of rows, and the layout asks for it again only
    // after updateGeometry().
    connect(mProxy, &QAbstractItemModel::rowsInserted, view, &QWidget::updateGeometry);
    connect(mProxy, &QAbstractItemModel::rowsRemoved, view, &QWidget::updateGeometry);
    connect(mProxy, &QAbstractItemModel::modelReset, view, &QWidget::updateGeometry);
    // setModel() creates the selection model, so this connection has to follow it; setting another
    // model later would leave the connection on the old selection model.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ResultWidget::onSelectionChanged);
    hide();
}

QStandardItemModel *ResultWidget::resultModel() const
{
    return mModel;
}

ResultProxyModel *ResultWidget::proxyModel() const
{
    return mProxy;
}

ResultListView *ResultWidget::listView() const
{
    return mView;
}

ResultIndicator *ResultWidget::indicator() const
{
    return mIndicator;
}

void ResultWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The indicator belongs to no layout, so it has to follow the view's geometry by hand.
    mIndicator->setGeometry(mView->geometry());
}

void ResultWidget::showIndicator(const QString &message)
{
    mIndicator->setMessage(message);
    mIndicator->setGeometry(mView->geometry());
    mIndicator->show();
    mIndicator->raise();
}

void ResultWidget::updateIndicator()
{
    if (mModel->rowCount() > 0) {
        mIndicator->hide();
        return;
    }
    showIndicator(tr("No result found !"));
}

// Prefers the key stored with the row and falls back to the path taken from the cloned tree roles
// when none is stored.
QString ResultWidget::pageKey(const QModelIndex &index)
{
    const QString key = index.data(PageKeyRole).toString();
    return key.isEmpty() ? VirtualStandardItem::filePathOfIndex(index) : key;
}

QString ResultWidget::currentKey() const
{
    const QModelIndex current = mView->currentIndex();
    return current.isValid() ? pageKey(current) : QString();
}

void ResultWidget::makeCurrent(int row)
{
    // Clearing too: the list shows one chosen page, whatever the keys did before.
    mView->selectionModel()->setCurrentIndex(mProxy->index(row, 0), QItemSelectionModel::ClearAndSelect
                                                                        | QItemSelectionModel::Current
                                                                        | QItemSelectionModel::Rows);
}

void ResultWidget::selectFirstKey()
{
    if (mProxy->rowCount() > 0)
        makeCurrent(0);
}

// Without a current row it starts at the first. With five rows, row 4 leads to 5, which is past
// the end, and so to row 0.
void ResultWidget::keyDown()
{
    const QModelIndex current = mView->currentIndex();
    if (!current.isValid()) {
        selectFirstKey();
        return;
    }
    const int next = current.row() + 1;
    makeCurrent(next >= mProxy->rowCount() ? 0 : next);
}

// With five rows, row 0 leads to -1 and so to row 4. Without a current row nothing happens, unlike
// in keyDown().
void ResultWidget::keyUp()
{
    const QModelIndex current = mView->currentIndex();
    if (!current.isValid())
        return;
    const int previous = current.row() - 1;
    makeCurrent(previous < 0 ? mProxy->rowCount() - 1 : previous);
}

void ResultWidget::select(const QString &key)
{
    QItemSelectionModel *selection = mView->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    // Leaving early keeps the selection untouched when the page is already chosen, so no further
    // selection change is signalled.
    if (!selected.isEmpty() && pageKey(selected.first()) == key)
        return;
    for (int row = 0; row < mProxy->rowCount(); ++row) {
        const QModelIndex index = mProxy->index(row, 0);
        if (pageKey(index) == key) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
            return;
        }
    }
    // Only the selection goes: the current index stays, so currentKey() and the arrow keys still
    // start from the former row.
    selection->clearSelection();
}

void ResultWidget::onResultFocusIn()
{
    SearchGlobalHandler::instance()->focusInResult();
}

void ResultWidget::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    emit selectionChanged(selected, deselected);
}
