#include "SearchPanel.h"

#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

SearchPanel::SearchPanel(QWidget *parent, VirtualTreeViewModel *pages)
    : QWidget(parent)
    , mResultModel(new QStandardItemModel(this))
    , mPages(pages)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(mIdleMargins);
    layout->setSpacing(6);
    mLayout = layout;

    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("search_edit"));
    edit->setFixedHeight(30);
    edit->setTextMargins(10, 0, 0, 0);
    edit->setClearButtonEnabled(true);
    edit->setPlaceholderText(tr("Search in the website"));
    layout->addWidget(edit);
    mEdit = edit;

    auto *results = new QWidget(this);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    auto *message = new QLabel(results);
    message->setObjectName(QStringLiteral("search_message"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->hide();
    auto *view = new QListView(results);
    view->setObjectName(QStringLiteral("search_results"));
    // Results arrive in the order of the pages on disk; they are shown by title.
    auto *sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(mResultModel);
    sorted->setSortLocaleAware(true);
    sorted->sort(0);
    view->setModel(sorted);
    view->setIconSize(QSize(16, 16));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setMaximumHeight(220);
    resultsLayout->addWidget(message);
    resultsLayout->addWidget(view);
    results->hide();
    layout->addWidget(results);
    mMessage = message;
    mResultView = view;
    mResults = results;
    // Spare height goes to the page tree below.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    mTimer.setSingleShot(true);
    mTimer.setInterval(200);
    connect(edit, &QLineEdit::textChanged, &mTimer, QOverload<>::of(&QTimer::start));
    connect(&mTimer, &QTimer::timeout, this, &SearchPanel::onTimeOut);
    connect(this, &SearchPanel::searchChanged, this, &SearchPanel::onSearchChanged);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SearchPanel::resultSelectionChanged);
}

QListView *SearchPanel::resultView() const
{
    return mResultView;
}

QLineEdit *SearchPanel::searchEdit() const
{
    return mEdit;
}

void SearchPanel::setPanelMargin(int v)
{
    mIdleMargins = QMargins(v, v, v, 0);
    mSearchingMargins = QMargins(v, v, v, v);
    if (mLayout)
        mLayout->setContentsMargins(mIdleMargins);
}

void SearchPanel::setSearchState(const PageEditorStartContext *context)
{
    mKeyToSelect = context ? context->pageKey : QString();
}

void SearchPanel::onTimeOut()
{
    emit searchChanged(mEdit->text().trimmed());
}

void SearchPanel::onSearchChanged(const QString &text)
{
    const bool searching = !text.isEmpty();
    mResults->setVisible(searching);
    mLayout->setContentsMargins(searching ? mSearchingMargins : mIdleMargins);
}

void SearchPanel::showMessage(const QString &text)
{
    mMessage->setText(text);
    mMessage->setVisible(!text.isEmpty());
}

void SearchPanel::updateAfterSearch()
{
    showMessage(mResultModel->rowCount() == 0 ? tr("No result found !") : QString());
    if (!mKeyToSelect.isEmpty())
        select(mKeyToSelect);
    else if (mResultModel->rowCount() > 0)
        mResultView->selectionModel()->setCurrentIndex(mResultView->model()->index(0, 0),
                                                       QItemSelectionModel::ClearAndSelect
                                                           | QItemSelectionModel::Current);
    mKeyToSelect.clear();
}

void SearchPanel::select(const QString &key)
{
    QItemSelectionModel *selection = mResultView->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    if (!selected.isEmpty() && VirtualStandardItem::filePathOfIndex(selected.first()) == key)
        return;
    const QAbstractItemModel *shown = mResultView->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex index = shown->index(row, 0);
        if (VirtualStandardItem::filePathOfIndex(index) == key) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
            return;
        }
    }
    selection->clearSelection();
}
