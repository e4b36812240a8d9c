/*
 * Joins a search, a row of buttons and a page tree, and keeps them in step through signals. Search
 * text travels through searchChanged to the search manager, whose matches come back one at a time
 * and are listed as copies of tree items. Choosing a result is announced to the tree, and choosing
 * a page in the tree selects it among the results; a flag in each handler ends the echo between
 * the two. Matches are looked up in the tree, so it has to be loaded before results can appear.
 * Page commands go from the buttons to the tree.
 */
#include "PagePanel.h"

#include "PageTreeView.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/SearchManager/ResultWidget.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/FramePageEditor/SearchManager/SearchManager.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QVBoxLayout>

using SiteSearch::SearchPanel;

PagePanel::PagePanel(QWidget *parent, const PageEditorStartContext *startContext, int branchFlags, bool embedded)
    : QWidget(parent)
    , mSearchManager(new SearchManager(this, Project::instance()))
{
    CurrentPageManager *pages = CurrentPageManager::instance();
    SearchGlobalHandler *handler = SearchGlobalHandler::instance();
    // The key list is handed over once; after that the manager learns of saved, renamed, removed
    // and created pages through the signals below. Any new way of changing pages has to raise one
    // of them, or the search works on an outdated list.
    mSearchManager->setKeys(Project::instance()->allPageKeys(), pages->lang());
    connect(pages, QOverload<const QString &>::of(&CurrentPageManager::langChanged), mSearchManager,
            &SearchManager::setLang);
    connect(pages, &CurrentPageManager::pageSavedInEditor, mSearchManager, &SearchManager::reloadKey);
    connect(this, &PagePanel::keyRenamed, mSearchManager, &SearchManager::reloadKey);
    connect(pages, &CurrentPageManager::pageRemovedInEditor, mSearchManager, &SearchManager::removeKey);
    connect(this, &PagePanel::newItemCreated, mSearchManager, &SearchManager::addNewKey);
    connect(this, &PagePanel::searchChanged, mSearchManager, &SearchManager::onSearchChanged);
    connect(mSearchManager, QOverload<>::of(&SearchManager::searchStarted), this, &PagePanel::onSearchStarted);
    connect(mSearchManager, &SearchManager::searchFinished, this, &PagePanel::onSearchFinished);
    connect(mSearchManager, &SearchManager::keyMatched, this, &PagePanel::onItemFound);
    // The shared handler is connected after this panel's own slots. With direct delivery slots run
    // in connection order, so the result list is already cleared, extended or finished when the
    // handler is told.
    connect(mSearchManager, QOverload<const SearchCriteria &>::of(&SearchManager::searchStarted), handler,
            &SearchGlobalHandler::onSearchStarted);
    connect(mSearchManager, &SearchManager::searchFinished, handler, &SearchGlobalHandler::onSearchFinished);
    connect(mSearchManager, &SearchManager::keyMatched, handler, &SearchGlobalHandler::onItemFound);
    connect(pages, QOverload<>::of(&CurrentPageManager::pageOpened), handler, &SearchGlobalHandler::onPageOpened);

    setMinimumWidth(150);
    DrawUtils::setWidgetColorBackground(this, GuiTheme::colorFrameBackground());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *tree = new PageTreeView(this, branchFlags, embedded);
    mTree = tree;
    auto *search = new SearchPanel(this);
    search->setPanelMargin(6);
    mSearchPanel = search;
    connect(search, &SearchPanel::resultSelectionChanged, this, &PagePanel::onResultSelectionChanged);
    connect(search, &SearchPanel::searchChanged, this, &PagePanel::searchChanged);

    connect(tree, &PageTreeView::newItemCreated, this, &PagePanel::newItemCreated);
    connect(tree, &VirtualTreeView::keyRenamed, this, &PagePanel::keyRenamed);
    connect(tree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this,
            &PagePanel::selectionChanged);
    connect(tree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::doubleClicked), this,
            &PagePanel::doubleClicked);
    // Connected after the relay to selectionChanged, so outside listeners hear of a new selection
    // before the home button and the results are updated.
    connect(tree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this,
            &PagePanel::onSelectionPageChanged);
    connect(tree, &PageTreeView::focusIn, handler, &SearchGlobalHandler::focusInPage);

    // An embedded panel is not tied to these signals and does not reload with the project; its
    // owner can still call reloadVirtualTreeView().
    if (!embedded) {
        connect(Project::instance(), &Project::projectOpened, this, &PagePanel::reloadVirtualTreeView);
        connect(pages, &CurrentPageManager::bsEditorDatasReady, this, &PagePanel::reloadVirtualTreeView);
        // The tree's slots are its own business: reached by name.
        connect(pages, SIGNAL(sig_page_selected(QString)), tree, SLOT(onPageSelected(QString)));
        // String-based connections are resolved at run time: renaming a signal or slot still
        // compiles, and the connection then fails with just a warning.
        connect(pages, SIGNAL(pageOpened(QString)), tree, SLOT(onPageOpened(QString)));
    }

    layout->addWidget(search);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(6, 0, 6, 6);
    inner->setSpacing(6);
    // The tree has to exist by now, because buildToolBar() connects the delete button straight to
    // it.
    inner->addWidget(buildToolBar());
    inner->addWidget(tree, 1);
    layout->addLayout(inner, 1);

    connect(this, SIGNAL(selectionResultChanged(QString)), tree, SLOT(onPageSelected(QString)));
    tree->setEditable(true);
    mDeleteButton->show();
    // Applied last, so that whatever the search panel emits in response finds the connections made
    // above. A null context leaves the search as it is.
    if (startContext)
        search->setSearchState(*startContext);
}

// The order of the addToolButton() calls fixes both the order on screen and that of toolButtons().
// The leading stretch pushes the buttons to the right edge.
QWidget *PagePanel::buildToolBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("page_panel_toolbar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch();

    ButtonSlrc *add = addToolButton(layout, tr("Add new element"), QStringLiteral(":/PanelPage/toolbar/add_new_element.png"));
    connect(add, &ButtonSlrc::clicked, this, &PagePanel::addNewPage);
    ButtonSlrc *folder = addToolButton(layout, LocalisationTools::trQtMessages(LocalisationTools::MsgCreateNewFolder),
                                       QStringLiteral(":/PanelPage/toolbar/add_new_folder.png"));
    connect(folder, &ButtonSlrc::clicked, this, &PagePanel::addNewFolder);
    mDeleteButton = addToolButton(layout, LocalisationTools::trQtMessages(LocalisationTools::MsgFileDelete),
                                  QStringLiteral(":/PanelPage/toolbar/delete_element.png"));
    connect(mDeleteButton, &ButtonSlrc::clicked, mTree, &VirtualTreeView::removeSelectedElement);
    mHomeButton = addToolButton(layout, tr("set current element as homepage"),
                                QStringLiteral(":/PanelPage/toolbar/set_home_page.png"));
    // Stays disabled until onSelectionPageChanged() sees a page that can become home.
    mHomeButton->setEnabled(false);
    connect(mHomeButton, &ButtonSlrc::clicked, this, &PagePanel::setCurrentPageAsHomepage);
    mShopButton = addToolButton(layout, tr("Add shop Page "), QStringLiteral(":/PanelPage/toolbar/add_new_shop.png"));
    connect(mShopButton, &ButtonSlrc::clicked, this, &PagePanel::addShopPage);
    mToolBar = bar;
    return bar;
}

ButtonSlrc *PagePanel::addToolButton(QLayout *layout, const QString &toolTip, const QString &icon)
{
    // The layout must already be installed on a widget, as its parent becomes the button's parent.
    auto *button = new ButtonSlrc(layout->parentWidget());
    ButtonSlrcStyle style = GuiTheme::buttonStyleDarkGrey();
    style.fixedSize = QSize(30, 30);
    style.iconSize = QSize(16, 16);
    style.setIconPath(ButtonSlrcStyle::Normal, icon);
    button->setStyle(style);
    button->setToolTip(toolTip);
    layout->addWidget(button);
    mButtons << button;
    return button;
}

// Destroyed buttons are left out, so the list can be shorter than the row and later positions then
// move up.
QList<ButtonSlrc *> PagePanel::toolButtons() const
{
    QList<ButtonSlrc *> buttons;
    for (const QPointer<ButtonSlrc> &button : mButtons) {
        if (button)
            buttons << button;
    }
    return buttons;
}

PageTreeView *PagePanel::treeView() const
{
    return mTree;
}

SearchPanel *PagePanel::searchPanel() const
{
    return mSearchPanel;
}

ButtonSlrc *PagePanel::homePageButton() const
{
    return mHomeButton;
}

// Takes the title from the tree's model and not from the project, so a page that is not loaded in
// the tree gives an empty string.
QString PagePanel::pageDisplayName(const QString &key) const
{
    if (!mTree || !mTree->treeModel())
        return QString();
    const QStandardItem *item = mTree->treeModel()->itemFromKey(key);
    return item ? item->text() : QString();
}

void PagePanel::updateAllItems()
{
    if (mTree)
        mTree->updateAllItems();
}

void PagePanel::setReadOnly(bool readOnly)
{
    mTree->setReadOnly(readOnly);
    // The row is hidden as a whole, since its buttons all change the site.
    mToolBar->setVisible(!readOnly);
}

void PagePanel::setSearchState(const PageEditorStartContext *context)
{
    // Here a null context resets the search to a default state, whereas the constructor ignores
    // null.
    mSearchPanel->setSearchState(context ? *context : PageEditorStartContext());
}

// Updates the home button, then passes a page's key to the results and the shared handler. With a
// folder or no item, the button is disabled and the other two keep their last page.
void PagePanel::onSelectionPageChanged(VirtualStandardItem *it)
{
    // Selecting the result below can come back through onResultSelectionChanged() and the tree;
    // the flag stops that second round.
    if (mInPageSelection)
        return;
    mInPageSelection = true;
    const bool page = it && !VirtualStandardItem::isFolder(it);
    const VirtualBranch *branch = VirtualStandardItem::branch(it);
    // Enabled only for a page of the "Pages" branch that is not home yet: a sub page, a folder and
    // the present home page all leave it disabled.
    mHomeButton->setEnabled(page && branch && branch->branchType() == PageTreeView::PagesType
                            && !mTree->isHomePage(it));
    if (page) {
        const QString key = VirtualStandardItem::filePath(it);
        mSearchPanel->select(key);
        SearchGlobalHandler::instance()->setCurrentPage(key);
    }
    mInPageSelection = false;
}

void PagePanel::onSearchStarted()
{
    ResultWidget *results = mSearchPanel->resultWidget();
    // Removing the rows keeps the model's columns and headers, which clear() would drop.
    results->resultModel()->removeRows(0, results->resultModel()->rowCount());
    results->showIndicator(ResultWidget::tr("Search in progress") + QStringLiteral("..."));
}

void PagePanel::onItemFound(const InfoFoundItem &infos)
{
    // A match whose key has no tree item is dropped, as there is no title or icon to copy.
    const QStandardItem *item = mTree->treeModel()->itemFromKey(infos.key);
    if (!item)
        return;
    // A QStandardItem can belong to one model only, so the result list gets a clone and takes
    // ownership of it in appendRow().
    QStandardItem *result = item->clone();
    // Replaces the flags copied from the tree, so a result can be selected but not edited or
    // dragged.
    result->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    result->setData(1, ResultWidget::ResultRole);
    result->setData(infos.inContent, ResultWidget::InContentRole);
    // Lets onResultSelectionChanged() get from a result row back to its page.
    result->setData(infos.key, ResultWidget::PageKeyRole);
    mSearchPanel->resultModel()->appendRow(result);
}

void PagePanel::onSearchFinished()
{
    mSearchPanel->updateAfterSearch();
}

void PagePanel::onResultSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Clearing the list for a new search can report a change with nothing selected; that must not
    // move the tree's selection.
    Q_UNUSED(deselected)
    if (mInResultSelection || selected.indexes().isEmpty())
        return;
    mInResultSelection = true;
    const QModelIndex index = selected.indexes().first();
    const QString key = ResultWidget::pageKey(index);
    // The tree is told first, so a setCurrentPage() call caused by its new selection comes before
    // selectResult().
    emit selectionResultChanged(key);
    SearchGlobalHandler::instance()->selectResult(key);
    mInResultSelection = false;
}

// Reloads the tree and, for an open project whose pageKeys() is empty, adds a first page and makes
// it home. With existing pages or no open project it stops after the reload.
void PagePanel::reloadVirtualTreeView()
{
    mTree->reloadTreeview();
    Project *project = Project::instance();
    if (!project->isOpened() || !project->pageKeys().isEmpty())
        return;
    // The reload may have selected a sub page: the new page must land in "Pages".
    mTree->clearSelection();
    mTree->addNewPage();
    // The keys are read again because adding the page may have failed; without one there is
    // nothing to make home.
    const QStringList keys = project->pageKeys();
    if (keys.isEmpty())
        return;
    QString error;
    // A failure is reported, but the new page stays and the tree is still refreshed.
    if (!project->setHomePage(keys.first(), &error))
        MessageBoxZarn::warning(this, QString(), tr("The home page could not be saved.") + QLatin1Char('\n') + error);
    mTree->updateAllItems();
}

void PagePanel::setCurrentPageAsHomepage()
{
    mTree->setCurrentAsHomepage();
    // The selection itself has not changed, so no signal would update the home button; calling the
    // handler directly disables it once the page is home.
    onSelectionPageChanged(dynamic_cast<VirtualStandardItem *>(mTree->currentStandardItem()));
}

void PagePanel::addNewPage()
{
    mTree->addNewPage();
}

void PagePanel::addShopPage()
{
    mTree->addShopPage();
}

void PagePanel::duplicatePage()
{
    mTree->duplicatePage();
}

void PagePanel::addNewFolder()
{
    mTree->addNewFolder();
}

// Opens the menu under the button whose signal started the calling slot, 2 pixels below its edge:
// a button 30 high puts it at y = 32. If the slot was called directly or by another kind of
// sender, the menu opens at the cursor.
void PagePanel::execMenuBelowSender(QMenu *menu)
{
    if (auto *button = qobject_cast<ButtonSlrc *>(sender())) {
        menu->exec(button->mapToGlobal(QPoint(0, button->height() + 2)));
        return;
    }
    menu->exec(QCursor::pos());
}

void PagePanel::addNewElement()
{
    QMenu menu(this);
    menu.addAction(tr("New folder"), this, &PagePanel::addNewFolder);
    // The current item's branch changes only the wording; both captions lead to addNewPage().
    const VirtualBranch *branch = VirtualStandardItem::branch(mTree->currentStandardItem());
    const bool subPage = branch && branch->branchType() == PageTreeView::SubPagesType;
    menu.addAction(subPage ? PageTreeView::tr("New sub page") : PageTreeView::tr("New page"), this,
                   &PagePanel::addNewPage);
    execMenuBelowSender(&menu);
}

void PagePanel::openMiscActions()
{
    QMenu menu(this);
    menu.addAction(tr("Set homepage"), this, &PagePanel::setCurrentPageAsHomepage);
    // exec() blocks until the menu closes, so a menu on the stack lives long enough.
    execMenuBelowSender(&menu);
}
