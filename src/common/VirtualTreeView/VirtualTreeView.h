#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTreeView>

class QStandardItem;
class VirtualStandardItem;
class VirtualTreeViewModel;

// The tree view of the program's virtual file trees: one branch per folder on disk, whose
// files lie flat in that folder while the user sees them in folders that exist only in their
// side files. Renaming changes a title, moving into a folder of the same branch changes a
// folder path; files on disk keep their names. A subclass creates the model (usually behind a
// sort proxy), fills it in its reload slot and refines display, confirmation and removal.
// Delayed steps are single-shot timers of the GUI thread.
class SITELUNE_EXPORT VirtualTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit VirtualTreeView(QWidget *parent = nullptr);
    // Saves the side files of rows moved by a drop that have not been saved yet.
    ~VirtualTreeView() override;

    // The source model; the view's own model may be a sort proxy in front of it.
    VirtualTreeViewModel *treeModel() const;

    QModelIndex firstSelectedIndex() const;
    // An index of the view's model (mapped through its proxy) or of the source model.
    QStandardItem *itemFromIndex(const QModelIndex &index) const;
    QStandardItem *currentStandardItem() const;
    QList<QStandardItem *> selectedStandardItems() const;
    // Makes the source index current and the only selected one.
    void selectIndex(const QModelIndex &sourceIndex);

    void allFileItems(QList<QStandardItem *> &out) const;
    int fileItemCount() const;
    bool isEmpty() const;
    int indexOfCurrentFileItem() const;
    bool selectFileItemAt(int i);

    // Each branch reloads from disk; then sort, updateAllItems() and the first level expanded.
    void reloadBranches();
    // For a file just put into the parent's branch folder: a unique title, the item, its side
    // file. A null parent is the root branch's root.
    QStandardItem *addFileItem(QStandardItem *parent, const QString &fileName, const QString &sha1);
    // Copies the file into the parent's branch folder under the branch's next free name
    // (page.xml, page1.xml...) and adds its item; null when the copy fails, error then naming
    // the file and why.
    QStandardItem *addFileCopy(QStandardItem *parent, const QString &sourcePath, QString *error = nullptr);

    bool isEditable() const { return mEditable; }
    void setEditable(bool editable) { mEditable = editable; }
    void setReadOnly(bool readOnly);
    void setSelectionSignalsBlocked(bool blocked) { mSelectionSignalsBlocked = blocked; }

public slots:
    virtual void updateAllItems();

public:
    virtual QString removeConfirmationMessage(const QList<QStandardItem *> &items);
    // With showMessage an override explains a refusal.
    virtual bool canRemove(QStandardItem *item, bool showMessage);
    // Removes what the item stands for; false keeps its row.
    [[nodiscard]] virtual bool removeItem(QStandardItem *item);

signals:
    void folderContentChanged();
    void keyRenamed(const QString &key);
    void newFolderCreated();
    void itemRemoved();
    void reloadSearchRequested();
    void doubleClicked(VirtualStandardItem *it);
    void selectionChanged(VirtualStandardItem *it);
    void sig_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected slots:
    void delayedRenamingItem();
    void setEditTriggers_delayed();
    void onSetEditTriggers_delayed();

public slots:
    void renameCurrentItem();
    void removeSelectedElement();
    bool setCurrentItem(const QString &key);
    void addNewFolder();
    bool removeSelectedFolder();
    void selectItem(QStandardItem *item);

protected slots:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

protected:
    void setTreeModel(VirtualTreeViewModel *model);
    // The view's index of a source index.
    QModelIndex viewIndex(const QModelIndex &sourceIndex) const;
    // The first file of the item's branch, depth first.
    QStandardItem *firstFileOfBranch(const QStandardItem *item) const;
    static void warn(QWidget *parent, const QString &text);
    // Writes the item's side files; tells the user when they could not be written.
    void saveVDataOrWarn(QStandardItem *item);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    using QTreeView::edit;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private slots:
    void onDoubleClicked(const QModelIndex &index);

private:
    // A folder under the cursor, well inside its row, in the branch of every dragged item.
    bool acceptsDropAt(const QPoint &pos) const;
    void selectAfterRemoval(const QPersistentModelIndex &lastParent);

    QPointer<VirtualTreeViewModel> mModel;
    QSet<QString> mPendingKeys;
    // The item whose editor is open: the edit key opens it on the current index, which need
    // not be the first selected one.
    QPersistentModelIndex mEditedIndex;
    bool mEditable = false;
    bool mSelectionSignalsBlocked = false;
    int mSavedEditTriggers = SelectedClicked | EditKeyPressed;
};
