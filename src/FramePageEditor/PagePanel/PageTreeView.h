#pragma once

#include "src/sitelune_global.h"

#include "src/common/VirtualTreeView/VirtualTreeView.h"

#include <QPointer>
#include <QSet>

class PageSortFilterProxyModel;
class VirtualBranch;

// The tree of the project's pages: "Pages" over the folder "pages/" and "Sub pages" over
// "sub_pages/". Selecting a page opens it in the editor; the tree makes pages from the page
// templates of the program, duplicates, renames, moves and removes them under the project's
// rules, and marks the home and shop pages. An embedded tree (the page-picking dialog of the
// link editors) neither opens pages nor selects one after a reload.
class SITELUNE_EXPORT PageTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    enum BranchFlag { PagesBranch = 1, SubPagesBranch = 2 };
    enum BranchType { PagesType = 1, SubPagesType = 2 };

    PageTreeView(QWidget *parent, int branchFlags, bool embedded);

    bool isHomePage(const QStandardItem *item) const;
    bool isShopPage(const QStandardItem *item) const;
    // A page listed whose file cannot be read (ProjectFilesCheck::unreadablePageKeys()), as of
    // the last updateAllItems() or the last attempt to open it.
    bool isDamagedPage(const QStandardItem *item) const;
    // A page made from the file: copied into the parent's branch, given new identifiers and an
    // output name that follows its own key. Null when the copy fails.
    QStandardItem *addPageFromFile(QStandardItem *parent, const QString &sourcePath);
    QList<QStandardItem *> copyTemplatePages(QStandardItem *parent, const QString &templateFolder);

    VirtualBranch *pagesBranch() const;
    VirtualBranch *subPagesBranch() const;
    PageSortFilterProxyModel *sortModel() const;

    QString removeConfirmationMessage(const QList<QStandardItem *> &items) override;
    bool canRemove(QStandardItem *item, bool showMessage) override;
    [[nodiscard]] bool removeItem(QStandardItem *item) override;

signals:
    void newItemCreated(const QString &key);
    void focusIn();

public slots:
    void updateAllItems() override;
    void setCurrentAsHomepage();
    void reloadTreeview();
    void addNewPage();
    void addShopPage();
    void duplicatePage();
    void editPageProperties();

protected slots:
    void onPageSelected(const QString &filename);
    void onSelectionChanged(VirtualStandardItem *it);
    void onPageOpened(const QString &filename);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct PageLook;

    PageLook pageLook() const;
    // The icon and tool tip of a page: its kind, or the mark of a file that cannot be read.
    void showPage(QStandardItem *item, const PageLook &look);
    // The mark of the page follows what its file is now.
    void followPageFile(const QString &key, bool damaged);
    // The new pages selected, the tree refreshed and the search told.
    void afterPagesAdded(const QList<QStandardItem *> &items);
    void selectRootOfRootBranch();
    // Regrouped after a change of the home page or of titles.
    void resort();

    bool mEmbedded;
    int mBranchFlags;
    QPointer<VirtualBranch> mPagesBranch;
    QPointer<VirtualBranch> mSubPagesBranch;
    QPointer<PageSortFilterProxyModel> mSortModel;
    bool mForceRemove = false;
    QSet<QString> mDamagedKeys;
};
