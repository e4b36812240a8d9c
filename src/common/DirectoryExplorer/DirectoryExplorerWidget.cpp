#include "DirectoryExplorerWidget.h"

#include "ModelDirectoryExplorer.h"
#include "ViewDirectoryExplorer.h"

#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"

#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

DirectoryExplorerWidget::DirectoryExplorerWidget(const QString &folder, ModelDirectoryExplorer *model,
                                                 QWidget *parent)
    : QWidget(parent)
    , mFolder(folder)
    , mView(new ViewDirectoryExplorer(this))
    , mModel(model)
    , mProxy(new QSortFilterProxyModel(this))
{
    mModel->setParent(this);
    mProxy->setSourceModel(mModel);
    mProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    mProxy->setSortRole(ModelDirectoryExplorer::TitleRole);
    mProxy->setFilterRole(ModelDirectoryExplorer::TitleRole);
    mView->setModel(mProxy);
    mView->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("edit_search"));
    search->setClearButtonEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(mView);

    connect(search, &QLineEdit::textChanged, this, &DirectoryExplorerWidget::onSearchTextChanged);
    connect(mView, &ViewDirectoryExplorer::doubleClicked, this, &DirectoryExplorerWidget::doubleClicked);
    connect(mView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DirectoryExplorerWidget::onSelectionChanged);
}

bool DirectoryExplorerWidget::hasSelectedItems() const
{
    return !mView->selectionModel()->selectedIndexes().isEmpty();
}

void DirectoryExplorerWidget::sort()
{
    if (mProxy)
        mProxy->sort(0, mDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DirectoryExplorerWidget::refresh()
{
    mModel->openDirTemplate(mFolder, QString());
    emit sig_HasSelectedItems(hasSelectedItems());
    sort();
}

void DirectoryExplorerWidget::removeCurrentItem()
{
    const QModelIndex index = mView->currentIndex();
    if (!index.isValid())
        return;
    const QString name = index.data(ModelDirectoryExplorer::NameRole).toString();
    if (name.isEmpty()) {
        SLLOG(LogInfo) << QStringLiteral("project is empty !");
        return;
    }
    QString error;
    if (!FileUtils::old::removeDirectory(mFolder + name + QLatin1Char('/'), true, &error, 5))
        SLLOG(LogFailure) << error;
}

void DirectoryExplorerWidget::onToggleSortOrdering(bool descending)
{
    mDescending = descending;
    sort();
}

void DirectoryExplorerWidget::onClickSortCriteria()
{
    auto *source = qobject_cast<QWidget *>(sender());
    QMenu menu(this);
    menu.addAction(tr("Sort by title"));
    const QPoint at = source ? source->mapToGlobal(source->rect().bottomLeft()) : mapToGlobal(QPoint());
    menu.exec(at);
}

void DirectoryExplorerWidget::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit sig_HasSelectedItems(hasSelectedItems());
}

void DirectoryExplorerWidget::onSearchTextChanged(const QString &text)
{
    if (mProxy)
        mProxy->setFilterFixedString(text);
}
