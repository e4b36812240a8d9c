#pragma once

#include "src/sitelune_global.h"

#include <QItemSelection>
#include <QPointer>
#include <QWidget>

class ModelDirectoryExplorer;
class QSortFilterProxyModel;
class ViewDirectoryExplorer;

// A filterable, sortable list of the entries of a folder of templates.
class SITELUNE_EXPORT DirectoryExplorerWidget : public QWidget
{
    Q_OBJECT
public:
    // The folder ends with "/".
    DirectoryExplorerWidget(const QString &folder, ModelDirectoryExplorer *model, QWidget *parent = nullptr);

    ViewDirectoryExplorer *view() const { return mView; }
    ModelDirectoryExplorer *model() const { return mModel; }
    QSortFilterProxyModel *proxy() const { return mProxy; }

signals:
    void doubleClicked();
    void sig_HasSelectedItems(bool hasSelection);

public slots:
    void refresh();
    void removeCurrentItem();
    void onToggleSortOrdering(bool descending);
    void onClickSortCriteria();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onSearchTextChanged(const QString &text);

private:
    void sort();
    bool hasSelectedItems() const;

    QString mFolder;
    ViewDirectoryExplorer *mView;
    ModelDirectoryExplorer *mModel;
    QPointer<QSortFilterProxyModel> mProxy;
    bool mDescending = false;
};
