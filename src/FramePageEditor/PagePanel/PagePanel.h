#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/SearchManager/InfoFoundItem.h"

#include <QItemSelection>
#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class PageEditorStartContext;
class PageTreeView;
class QLayout;
class QMenu;
class SearchManager;
namespace SiteSearch {
class SearchPanel;
}
class VirtualStandardItem;

// The page navigator: the search over the site's pages, a row of page buttons and the page
// tree. In the page editor it lives in DockPagePanel and follows the editor; a read-only
// embedded panel without editor connections serves the page-picking dialog. Reloading a
// project without pages gives it one page from the empty template, made home.
class SITELUNE_EXPORT PagePanel : public QWidget
{
    Q_OBJECT
public:
    PagePanel(QWidget *parent, const PageEditorStartContext *startContext, int branchFlags, bool embedded);

    // The title of the tree item of the key; empty when there is none.
    QString pageDisplayName(const QString &key) const;
    void setReadOnly(bool readOnly);
    void setSearchState(const PageEditorStartContext *context);

    // In toolbar order: add, new folder, delete, set home page, add shop page.
    QList<ButtonSlrc *> toolButtons() const;
    PageTreeView *treeView() const;
    SiteSearch::SearchPanel *searchPanel() const;
    SearchManager *searchManager() const { return mSearchManager; }
    ButtonSlrc *homePageButton() const;

signals:
    void searchChanged(const QString &text);
    void newItemCreated(const QString &key);
    void keyRenamed(const QString &key);
    void selectionChanged(VirtualStandardItem *it);
    void doubleClicked(VirtualStandardItem *it);
    void selectionResultChanged(const QString &key);

private slots:
    void onSearchStarted();
    void onSearchFinished();
    void onItemFound(const InfoFoundItem &infos);

public slots:
    void reloadVirtualTreeView();
    // After page properties are saved: titles, icons and output names again.
    void updateAllItems();

private slots:
    void onResultSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onSelectionPageChanged(VirtualStandardItem *it);
    void setCurrentPageAsHomepage();
    void openMiscActions();
    void addNewPage();
    void addShopPage();
    void duplicatePage();
    void addNewFolder();
    void addNewElement();

private:
    QWidget *buildToolBar();
    ButtonSlrc *addToolButton(QLayout *layout, const QString &toolTip, const QString &icon);
    void execMenuBelowSender(QMenu *menu);

    QList<QPointer<ButtonSlrc>> mButtons;
    QPointer<SiteSearch::SearchPanel> mSearchPanel;
    QPointer<PageTreeView> mTree;
    QPointer<QWidget> mToolBar;
    QPointer<ButtonSlrc> mHomeButton;
    QPointer<ButtonSlrc> mDeleteButton;
    QPointer<ButtonSlrc> mShopButton;
    SearchManager *mSearchManager;
    bool mInResultSelection = false;
    bool mInPageSelection = false;
};
