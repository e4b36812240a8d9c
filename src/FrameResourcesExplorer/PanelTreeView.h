#pragma once

#include "src/sitelune_global.h"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QPointer>
#include <QWidget>


class ButtonSlrc;
class QItemSelectionModel;
class QStandardItem;
class ResourceImporterProgressWidget;
class ResourcesImporter;
class ResourcesTreeView;
class ToolBarSlrc;
class VirtualBranch;
class VirtualStandardItem;

// The left pane of the resources explorer: the images or files tree, its importer and the
// actions on resources (add, new folder, delete, replace the content, clean the unused ones).
class SITELUNE_EXPORT PanelTreeView : public QWidget
{
    Q_OBJECT
public:
    PanelTreeView(QWidget *parent, const QString &subFolder, int kind);

    void fillToolBar(ToolBarSlrc *toolBar, bool full);
    void importFiles(const QStringList &sources);
    void setEditable(bool editable);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    bool stopImport();
    bool isImporting() const;
    void select(const QString &fileName);
    QItemSelectionModel *selectionModel() const;
    void clearSelection();
    void blockSelectionSignals(bool blocked);
    VirtualBranch *rootBranch() const;
    // Replaces the content of a file item by the chosen file, keeping its name, title and
    // folder; its side file gets the new SHA-1. False leaves the file as it was, also when what
    // uses it cannot be marked to be written again (said).
    [[nodiscard]] bool replaceFileContent(QStandardItem *item, const QString &chosen);

    ResourcesTreeView *tree() const;
    ResourcesImporter *importer() const;
    QStandardItem *currentFolderItem() const { return m_cur_it_folder; }
    ButtonSlrc *changeFileButton() const { return mChangeFileButton; }

signals:
    void folderContentChanged();
    void sig_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void selectionChanged(VirtualStandardItem *item);
    void doubleClicked(VirtualStandardItem *item);
    void virtualFolderChanged(VirtualStandardItem *item);

public slots:
    void addResourceFromDisk();
    void changeFile();
    void cleanUnusedFiles();
    void reloadVirtualTreeView();
    void removeCurentSelection();
    void updateButtons();
    void onResourceImportStart();
    void onImportFinished();
    void onResourceImported(const QString &key, const QString &hash);
    void onResourceAlreadyExists(const QString &key);
    void onResourceRenamed(const QString &key, const QString &newName);
    void resetFolderPointer();
    void onSelectionChangedManageFolder(VirtualStandardItem *item);

private:
    [[nodiscard]] static bool markUsersOfFile(const QString &key, QString *error);
    // A line for each page that could not be put back.
    static QString putBackText(const QStringList &failures);
    QStringList chooseFilesFromDisk();
    void setCurrentFolder(QStandardItem *folder);

    QStandardItem *m_cur_it_folder = nullptr;
    QPointer<ResourcesTreeView> mTree;
    QPointer<ResourcesImporter> mImporter;
    QPointer<ButtonSlrc> mDeleteButton;
    QPointer<ButtonSlrc> mCleanButton;
    QPointer<ButtonSlrc> mChangeFileButton;
    QPointer<ResourceImporterProgressWidget> mProgress;
    QString mLastKey;
    int mKind;
    QString mSubFolder;
};
