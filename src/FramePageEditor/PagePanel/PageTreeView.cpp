/*
 * Builds the page tree, keeps the icon and tool tip of its pages in step with the project and
 * carries out the page commands. Items live in a source model while the view shows a sorting proxy
 * over it. Selecting a page asks for it to be opened, and the outcome flows back into the set of
 * damaged keys, from which showPage() picks the icon. The add and duplicate commands go through
 * addPageFromFile() and then afterPagesAdded(), while removal has to pass canRemove() first.
 */
#include "PageTreeView.h"

#include "PagePanel.h"
#include "PageSortFilterProxyModel.h"
#include "platform/log/Log.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "widgetry/InputValidatorUtils.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>

PageTreeView::PageTreeView(QWidget *parent, int branchFlags, bool embedded)
    : VirtualTreeView(parent)
    , mEmbedded(embedded)
    , mBranchFlags(branchFlags)
{
    connect(this, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this,
            &PageTreeView::onSelectionChanged);
    header()->hide();
    auto *source = new VirtualTreeViewModel(this);
    auto *proxy = new PageSortFilterProxyModel(this);
    proxy->setSourceModel(source);
    setSortingEnabled(true);
    // The view shows the proxy while the tree code works on the source model. An index taken from
    // an item therefore belongs to the source and needs viewIndex() before the selection model can
    // use it.
    setModel(proxy);
    setTreeModel(source);
    mSortModel = proxy;
    // The tool tips hold the output file name for the current language, so a language change has
    // to rebuild them.
    connect(CurrentPageManager::instance(), QOverload<>::of(&CurrentPageManager::langChanged), this,
            &PageTreeView::updateAllItems);
    // The filter is installed only if the layout editor exists at this moment; a tree built before
    // it gets none.
    if (PageLayoutEditor *editor = GuiObjectHandler::instance()->layoutEditor())
        installEventFilter(editor);
}

PageSortFilterProxyModel *PageTreeView::sortModel() const
{
    return mSortModel;
}

VirtualBranch *PageTreeView::pagesBranch() const
{
    return mPagesBranch;
}

VirtualBranch *PageTreeView::subPagesBranch() const
{
    return mSubPagesBranch;
}

bool PageTreeView::isHomePage(const QStandardItem *item) const
{
    return item && !VirtualStandardItem::isFolder(item)
           && VirtualStandardItem::filePath(item) == Project::instance()->homePage();
}

bool PageTreeView::isShopPage(const QStandardItem *item) const
{
    return item && !VirtualStandardItem::isFolder(item) && Page::isShopPageKey(VirtualStandardItem::filePath(item));
}

// Answers from the stored set alone, so it reflects the last check and does not look at the file
// again.
bool PageTreeView::isDamagedPage(const QStandardItem *item) const
{
    return item && !VirtualStandardItem::isFolder(item) && mDamagedKeys.contains(VirtualStandardItem::filePath(item));
}

// Rebuilds the branches from nothing: the old pointers are dropped, the wanted branches are added
// and reloaded, and the pointers are then set again. Without an elements folder the tree stays
// empty and both pointers stay null. A tree that is not embedded ends by selecting a page, which
// opens it through onSelectionChanged().
void PageTreeView::reloadTreeview()
{
    clearSelection();
    const QString root = Project::instance()->path(Project::ElementsFolder);
    VirtualTreeViewModel *source = treeModel();
    source->clearAll();
    mPagesBranch = nullptr;
    mSubPagesBranch = nullptr;
    if (root.isEmpty())
        return;
    const QStringList filters{QStringLiteral("*.xml")};
    // A page whose file became a folder, a dead link or a pipe is listed too, shown as damaged,
    // as the project lists it.
    const QDir::Filters entries = QDir::Files | QDir::Dirs | QDir::System;
    // The flags are bits: 1 shows Pages, 2 shows Sub pages and 3 shows both.
    if (mBranchFlags & PagesBranch) {
        VirtualBranch *branch = source->addBranch(PagesType, filters, tr("Pages"), root, Page::pagesFolderName());
        branch->setDirFilters(entries);
        branch->setRenamable(true);
        branch->setNewItemInfo(QStringLiteral("page"), QStringLiteral(".xml"), tr("New page"));
    }
    if (mBranchFlags & SubPagesBranch) {
        VirtualBranch *branch =
            source->addBranch(SubPagesType, filters, tr("Sub pages"), root, Page::subPagesFolderName());
        branch->setDirFilters(entries);
        branch->setRenamable(true);
        branch->setNewItemInfo(QStringLiteral("sub_page"), QStringLiteral(".xml"), tr("New sub page"));
    }
    reloadBranches();

    const QList<VirtualBranch *> branches = source->branches();
    // The branches are told apart by type and not by position, because with flags 2 the first
    // branch is already Sub pages.
    for (VirtualBranch *branch : branches) {
        if (branch->branchType() == PagesType) {
            mPagesBranch = branch;
            branch->rootItem()->setIcon(QIcon(QStringLiteral(":/PanelPage/root_pages.png")));
        } else if (branch->branchType() == SubPagesType) {
            mSubPagesBranch = branch;
            branch->rootItem()->setIcon(QIcon(QStringLiteral(":/PanelPage/root_sub_pages.png")));
        }
    }
    if (mEmbedded)
        return;
    if (QStandardItem *home = source->itemFromKey(Project::instance()->homePage())) {
        selectItem(home);
        return;
    }
    // With no home page in the tree, the fallback looks in the last branch alone; if that has no
    // files, nothing is selected.
    if (!branches.isEmpty()) {
        QList<QStandardItem *> files;
        branches.last()->fileItems(files);
        if (!files.isEmpty())
            selectItem(files.first());
    }
}

// What a refresh shows every page with.
struct PageTreeView::PageLook
{
    QIcon file = QFileIconProvider().icon(QFileIconProvider::File);
    QIcon home{QStringLiteral(":/PanelPage/home_page.png")};
    QIcon shop{QStringLiteral(":/PanelPage/shop_page.png")};
    QIcon damaged;
    QString homePage;
    QString lang;
};

// Gathers the icons, home page and language once, so that a refresh of many pages does not load
// and ask for them again at each row.
PageTreeView::PageLook PageTreeView::pageLook() const
{
    PageLook look;
    look.damaged = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    look.homePage = Project::instance()->homePage();
    look.lang = CurrentPageManager::instance()->lang();
    return look;
}

// Replaces the whole set of damaged keys from a fresh check and then redraws every page. The set
// must be filled before the loop, since showPage() reads it to choose the icon. The closing
// resort() is also what switches dynamic sorting back on, so an early return added in between
// would leave the tree unsorted after later changes.
void PageTreeView::updateAllItems()
{
    const PageLook look = pageLook();
    const QStringList damaged = ProjectFilesCheck::unreadablePageKeys(Project::instance());
    mDamagedKeys = QSet<QString>(damaged.cbegin(), damaged.cend());
    QList<QStandardItem *> files;
    allFileItems(files);
    // One regrouping at the end rather than one per changed row.
    if (mSortModel)
        mSortModel->setDynamicSortFilter(false);
    for (QStandardItem *item : qAsConst(files))
        showPage(item, look);
    resort();
}

void PageTreeView::showPage(QStandardItem *item, const PageLook &look)
{
    Project *project = Project::instance();
    const QString key = VirtualStandardItem::filePath(item);
    // The damage mark wins over the page's kind, so an unreadable home page shows the warning and
    // not the home icon.
    if (mDamagedKeys.contains(key)) {
        item->setIcon(look.damaged);
        item->setToolTip(
            tr("The page %1 cannot be read.").arg(QDir::toNativeSeparators(project->keyPath(Project::ElementsFolder, key))));
        return;
    }
    // The shop test comes before the home test: a shop page that is also the home page gets the
    // shop icon, although the sort order treats it as the home page.
    if (Page::isShopPageKey(key))
        item->setIcon(look.shop);
    else if (key == look.homePage)
        item->setIcon(look.home);
    else
        item->setIcon(look.file);
    item->setToolTip(Page::htmlFilename(key, project, look.lang, false));
}

// Updates the mark of a single page without checking the whole project again. Nothing happens when
// the mark already agrees. The set changes even if the page has no row at the moment, so the key
// is remembered for isDamagedPage().
void PageTreeView::followPageFile(const QString &key, bool damaged)
{
    if (mDamagedKeys.contains(key) == damaged)
        return;
    if (damaged)
        mDamagedKeys.insert(key);
    else
        mDamagedKeys.remove(key);
    if (QStandardItem *item = treeModel() ? treeModel()->itemFromKey(key) : nullptr)
        showPage(item, pageLook());
}

// A new home page changes no data in the source model, so dynamic sorting alone would not notice
// it; invalidate() forces the proxy to sort again.
void PageTreeView::resort()
{
    if (!mSortModel)
        return;
    mSortModel->setDynamicSortFilter(true);
    mSortModel->invalidate();
}

void PageTreeView::onSelectionChanged(VirtualStandardItem *it)
{
    // An embedded tree stops here, which is what keeps picking a page in a dialog from opening it
    // in the editor. Folders have no page to open.
    if (mEmbedded || !it || VirtualStandardItem::isFolder(it))
        return;
    const QString key = VirtualStandardItem::filePath(it);
    if (CurrentPageManager::instance()->openPage(key))
        return;
    LogMessage(LogInfo, "src\\FramePageEditor\\PagePanel\\PageTreeView", "PageTreeView::onSelectionChanged", __LINE__)
        << "page " << key << "not opened";
    // Not opened, also when the user stayed on the page shown: the file says whether it reads.
    followPageFile(key, ProjectFilesCheck::isUnreadablePage(Project::instance(), key));
}

void PageTreeView::onPageSelected(const QString &filename)
{
    QStandardItem *item = treeModel() ? treeModel()->itemFromKey(filename) : nullptr;
    if (!item || !selectionModel())
        return;
    const QModelIndex index = viewIndex(item->index());
    // Opening the page a Ctrl+click added must not undo the rest of that selection.
    if (selectionModel()->isSelected(index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
}

void PageTreeView::onPageOpened(const QString &filename)
{
    // Its file read: a mark of an earlier failure goes.
    followPageFile(filename, false);
    onPageSelected(filename);
}

void PageTreeView::selectRootOfRootBranch()
{
    VirtualBranch *root = treeModel() ? treeModel()->rootBranch() : nullptr;
    if (root)
        selectItem(root->rootItem());
}

QList<QStandardItem *> PageTreeView::copyTemplatePages(QStandardItem *parent, const QString &templateFolder)
{
    QList<QStandardItem *> made;
    const QDir folder(templateFolder);
    const QFileInfoList templates =
        folder.entryInfoList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : templates) {
        // A template that could not be added is left out of the list, and the remaining ones are
        // still tried.
        if (QStandardItem *item = addPageFromFile(parent, file.absoluteFilePath()))
            made << item;
    }
    return made;
}

// Works in a fixed order: hold the announcements, mark the site map, copy the file, give the copy
// its own identity, save it, and only then announce it. A failure at one of the checked steps
// warns the user where there is a message and returns null.
QStandardItem *PageTreeView::addPageFromFile(QStandardItem *parent, const QString &sourcePath)
{
    Project *project = Project::instance();
    // The site map is marked before the page is made: a page that it would not list is not added.
    // The refresh is announced once the page is saved, to listeners that read its file.
    GlobalWebSiteRefresher::holdAnnouncements();
    // Covers each early return below: the hold is released without announcing anything, so a
    // failed page cannot leave announcements held.
    auto dropAnnouncements = qScopeGuard([] { GlobalWebSiteRefresher::releaseAnnouncements(false); });
    QString error;
    if (!GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PagesKind, QStringList(),
                                                             &error)) {
        warn(this, tr("The new page could not be added: the site map could not be marked to be written again.")
                       + QLatin1Char('\n') + error);
        return nullptr;
    }
    QString copyError;
    QStandardItem *item = addFileCopy(parent, sourcePath, &copyError);
    if (!item) {
        // A null item without an error text ends quietly; the warning appears only when there is a
        // reason to show.
        if (!copyError.isEmpty())
            warn(this, tr("The new page could not be saved.") + QLatin1Char('\n') + copyError);
        return nullptr;
    }
    const QString key = VirtualStandardItem::filePath(item);
    Page page;
    if (page.open(project->path(Project::ElementsFolder) + key)) {
        // The copy still carries the identifiers and the output name of its source. Both sets of
        // identifiers are renewed and the name is emptied before the save, so that two pages do
        // not claim the same ones.
        page.renewIdentifiers();
        Page::renewComponentUnids(&page);
        page.properties()->setHtmlFilename(QString());
        if (!page.save(project, &error)) {
            // As copied, it would share the identifiers and the file name of its source. Never
            // announced, it goes without marks, which the disk that refused the save may refuse too.
            QString removal;
            const bool discarded = page.discard(project, &removal);
            // The row goes only once the page itself was discarded. If that failed, the row stays
            // in the tree and the reason is added to the warning. The item must not be used after
            // its row is removed.
            if (discarded)
                treeModel()->removeRow(item->row(), item->parent() ? item->parent()->index() : QModelIndex());
            warn(this, tr("The new page could not be saved.") + QLatin1Char('\n') + error
                           + (discarded ? QString() : QLatin1Char('\n') + removal));
            return nullptr;
        }
    }
    // The guard is dismissed first so that the one hold gets exactly one release, this time with
    // the announcement.
    dropAnnouncements.dismiss();
    GlobalWebSiteRefresher::releaseAnnouncements(true);
    emit newItemCreated(key);
    return item;
}

// Expects the pages in the order they were made and selects the last one, which also opens it
// unless the tree is embedded. An empty list changes nothing, so a failed copy keeps the present
// selection.
void PageTreeView::afterPagesAdded(const QList<QStandardItem *> &items)
{
    if (items.isEmpty())
        return;
    selectItem(items.last());
    updateAllItems();
    emit reloadSearchRequested();
}

void PageTreeView::addNewPage()
{
    setFocus(Qt::OtherFocusReason);
    QStandardItem *parent = currentStandardItem();
    if (!parent)
        selectRootOfRootBranch();
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates)
                           + QStringLiteral("empty/");
    afterPagesAdded(copyTemplatePages(parent, folder));
}

void PageTreeView::addShopPage()
{
    // Checked before anything is copied. duplicatePage() refuses shop pages for the same reason,
    // so neither command adds a second one.
    if (Project::instance()->hasShopPage()) {
        warn(this, tr("Only One Page Shop!"));
        return;
    }
    setFocus(Qt::OtherFocusReason);
    selectRootOfRootBranch();
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates)
                           + QStringLiteral("shop/");
    afterPagesAdded(copyTemplatePages(nullptr, folder));
}

void PageTreeView::duplicatePage()
{
    // Runs only when triggered by an action; a direct call has no sender and does nothing.
    if (!qobject_cast<QAction *>(sender()))
        return;
    setFocus(Qt::OtherFocusReason);
    QStandardItem *current = currentStandardItem();
    if (!current) {
        selectRootOfRootBranch();
        return;
    }
    if (isShopPage(current)) {
        warn(this, tr("Only One Page Shop!"));
        return;
    }
    // isShopPage() is false for folders, so a folder passes the test above and is stopped here,
    // before its key is used as a file path.
    if (VirtualStandardItem::isFolder(current))
        return;
    const QString source = Project::instance()->path(Project::ElementsFolder) + VirtualStandardItem::filePath(current);
    if (QStandardItem *copy = addPageFromFile(current, source))
        afterPagesAdded({copy});
}

void PageTreeView::editPageProperties()
{
    // The page key travels in the action's data, where contextMenuEvent() puts it, so this edits
    // the page the menu was opened on. Without an action there is no key and nothing happens.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    CurrentPageManager::editPageProperties(this, action->data().toString());
}

void PageTreeView::setCurrentAsHomepage()
{
    QStandardItem *current = currentStandardItem();
    if (!current || VirtualStandardItem::isFolder(current))
        return;
    if (!InputValidatorUtils::confirmAction(this, nullptr, tr("Are you sure you want put current page as homepage ?"),
                                            QMessageBox::Yes))
        return;
    setFocus(Qt::OtherFocusReason);
    Project *project = Project::instance();
    // Marked before the home page is stored: a mark that cannot be written keeps the old one.
    QString error;
    bool saved = true;
    // The first mark that fails stops the ones after it, so the error text shown is the one that
    // belongs to the failure.
    for (const int kind : {int(GlobalWebSiteRefresher::PagesKind), int(RefreshShopPages), int(RefreshHtaccess)}) {
        if (saved)
            saved = GlobalWebSiteRefresher::forceRefreshProjectElements(project, kind, QStringList(), &error);
    }
    // The test on saved comes first, so the home page is not stored at all when a mark failed.
    // Either failure ends in the same warning, with its own error text.
    if (!saved || !project->setHomePage(VirtualStandardItem::filePath(current), &error)) {
        warn(this, tr("The home page could not be saved.") + QLatin1Char('\n') + error);
        return;
    }
    treeModel()->sort(0, Qt::AscendingOrder);
    updateAllItems();
}

// Puts all titles into one question: pages "News" and "Team" give 'News, Team'.
QString PageTreeView::removeConfirmationMessage(const QList<QStandardItem *> &items)
{
    QStringList titles;
    for (const QStandardItem *item : items)
        titles << item->text();
    return tr("Are you sure you want remove page '%1' ?").arg(titles.join(QStringLiteral(", ")));
}

// Tests the rules from cheap to costly: editable tree, home page, last page, and at the end the
// search for uses of the page. With showMessage off, the answer comes without this method's
// warnings.
bool PageTreeView::canRemove(QStandardItem *item, bool showMessage)
{
    if (!isEditable() || !item)
        return false;
    if (isHomePage(item)) {
        if (showMessage)
            warn(this, tr("You can't remove home page !"));
        return false;
    }
    VirtualBranch *branch = VirtualStandardItem::branch(item);
    // Only the Pages branch has to keep a page; the last sub page may be removed.
    if (branch && branch->branchType() == PagesType) {
        QList<QStandardItem *> files;
        branch->fileItems(files);
        if (files.size() == 1) {
            if (showMessage)
                warn(this, tr("You can't remove this page !,your project have to contain 1 page"));
            return false;
        }
    }
    // The forced removal skips the usage search alone. The home page and the last page stay
    // protected, because their tests have already run.
    if (!mForceRemove) {
        EntityRefPage reference;
        reference.setKey(VirtualStandardItem::filePath(item));
        if (DialogEntityFinder::checkEntityUsageAndGoTo(this, &reference, showMessage))
            return false;
    }
    return true;
}

// Repeats the check without messages, so a page is protected even if the caller did not ask
// canRemove() first, or if an earlier removal in the same selection left it as the last one.
bool PageTreeView::removeItem(QStandardItem *item)
{
    if (!canRemove(item, false))
        return false;
    return CurrentPageManager::instance()->removePage(VirtualStandardItem::filePath(item));
}

void PageTreeView::keyPressEvent(QKeyEvent *event)
{
    // Shift+Delete needs its own test because the standard Delete key sequence does not include
    // it. Outside qualification mode it behaves like a plain Delete, with the usage check.
    const bool shiftDelete = event->key() == Qt::Key_Delete && event->modifiers() == Qt::ShiftModifier;
    if (isEditable() && (event->matches(QKeySequence::Delete) || shiftDelete)) {
        // Skipping the usage check is for testers only.
        mForceRemove = ApplicationUtils::detectQualificationMode() && shiftDelete;
        removeSelectedElement();
        // Reset at once, since canRemove() reads this flag and a later removal would otherwise
        // skip the usage check too.
        mForceRemove = false;
        event->accept();
        return;
    }
    VirtualTreeView::keyPressEvent(event);
}

void PageTreeView::focusInEvent(QFocusEvent *event)
{
    VirtualTreeView::focusInEvent(event);
    emit focusIn();
}

// Builds the menu anew for each click from the panel's buttons and the commands for a page. A
// click on empty space opens nothing, and a folder gets the button entries alone.
void PageTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    QStandardItem *item = itemFromIndex(index);
    if (!item)
        return;
    QMenu menu(this);
    if (auto *panel = qobject_cast<PagePanel *>(parentWidget())) {
        const QList<ButtonSlrc *> buttons = panel->toolButtons();
        for (ButtonSlrc *button : buttons) {
            QAction *action = menu.addAction(button->icon(), button->toolTip());
            action->setEnabled(button->isEnabled());
            // Choosing the entry clicks the real button, so both run the same code. The enabled
            // state is copied as the menu opens.
            connect(action, &QAction::triggered, button, &QAbstractButton::click);
        }
    }
    if (!VirtualStandardItem::isFolder(item)) {
        const QString key = VirtualStandardItem::filePath(item);
        // The separator is wanted only between two groups; a tree outside a page panel has no
        // button entries above it.
        if (!menu.isEmpty())
            menu.addSeparator();
        menu.addAction(tr("Rename page"), this, &VirtualTreeView::renameCurrentItem);
        QAction *duplicate = menu.addAction(tr("Duplicate page"), this, &PageTreeView::duplicatePage);
        duplicate->setData(key);
        // Sub pages are offered no properties entry.
        if (!Page::isSubPageKey(key)) {
            QAction *properties = menu.addAction(tr("Edit page properties"), this, &PageTreeView::editPageProperties);
            properties->setData(key);
        }
    }
    if (menu.isEmpty())
        return;
    // The call blocks until the menu closes, which lets the menu and its actions live on the
    // stack.
    menu.exec(event->globalPos());
}
