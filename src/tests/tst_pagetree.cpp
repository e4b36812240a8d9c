/*
 * Drives the page tree and its panel against real project folders in a temporary directory, then
 * compares the tree, the files on disk, the project's page list and the boxes raised. A test
 * usually writes its project with makeProject, builds the panel with newPanel, picks pages with
 * select and triggers the operation. Dialogs are answered by the hook set in init, which appends
 * to mBoxes. Project and CurrentPageManager are process-wide singletons, so cleanup has to undo
 * what a test left in them. Tests of full or read-only disks mount a small disk inside the project
 * and skip where that is impossible.
 */
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/SubPage/InspectorCompSubPage.h"
#include "src/Components/SubPage/ItemCompSubPage.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FramePageEditor/SearchManager/SearchEdit.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <memory>

MOBJECT_REGISTER(DataCompRefsProbe)

// The page tree and the page panel on a scratch project, with the program's page templates;
// questions and refusals are answered and recorded through the dialog hook.
namespace {

// One page for makeProject to write. An empty linksTo means that the page links to nothing.
struct PageSpec
{
    // Path of the page below the elements folder, such as "pages/home.xml". Its first part decides
    // the branch of the tree: "pages/" or "sub_pages/".
    QString key;
    // Stored beside the page by writePage, not inside it, which is why a page whose own file is
    // damaged can still be listed under its title.
    QString title;
    // A page this one links to.
    QString linksTo;
};

// Joins the texts of the direct children in row order, so that one comparison checks both which
// rows exist and how they are sorted. An invalid parent gives the top level, for example "Pages,
// Sub pages"; deeper levels are not visited.
QString titlesUnder(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList titles;
    for (int row = 0; row < model->rowCount(parent); ++row)
        titles << model->index(row, 0, parent).data().toString();
    return titles.join(QStringLiteral(", "));
}

// Lists the identifiers stored in a page file, screen-independent parts first and components after
// them. A file that does not open gives an empty list, the same as a page without elements, so
// callers check that the list is not empty before they conclude anything from two lists being
// different.
QStringList elementIds(const QString &path)
{
    Page page;
    if (!page.open(path))
        return {};
    QStringList ids;
    for (const DataGeneric_nr *part : page.screenIndependentParts())
        ids << part->elementId();
    for (const DataComponent *component : page.components())
        ids << component->unidComp();
    return ids;
}

} // namespace

class TestPageTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // the rows of a table do not share boxes, panel or open project.
    void init();
    void cleanup();

    void shopTemplateIsAShopPage();
    void homeThenShopThenLocaleOrder();
    void removal_data();
    void removal();
    void oneShopPageOnly_data();
    void oneShopPageOnly();
    void duplicateIsANewPage();
    void copiedPageIsSavedBeforeTheSiteIsRefreshed_data();
    void copiedPageIsSavedBeforeTheSiteIsRefreshed();
    void refusedPageAdditionSaysTheFileAndTheReason_data();
    void refusedPageAdditionSaysTheFileAndTheReason();
    void refusedRemovalSaysTheFileAndTheReason();
    void newPageGoesToTheCurrentBranch();
    void toolTipsFollowTheEditingLanguage();

    void emptyProjectGetsAHomePage_data();
    void emptyProjectGetsAHomePage();
    void homeButtonOnlyForOtherPagesOfPages();
    void searchShowsOnlyPagesOfTheTree();
    void floatingDockDocksBackOnClose();
    void pageDisplayName();
    void subPageInspectorNamesThePageAsTheTree();
    void damagedPageIsShownAsDamaged_data();
    void damagedPageIsShownAsDamaged();
    void markFollowsThePageFile_data();
    void markFollowsThePageFile();

private:
    // What goes on a small disk of its own.
    enum DiskScope { NoSmallDisk, PagesOnSmallDisk, SiteOnSmallDisk };
    // A failed check inside makeProject ends makeProject alone, and the calling test goes on. A
    // test that uses mDisk afterwards has to look at QTest::currentTestFailed() first, because the
    // disk may not have been created.
    void makeProject(const QList<PageSpec> &pages, const QString &home, DiskScope disk = NoSmallDisk);
    void writePage(const PageSpec &spec);
    PagePanel *newPanel();
    // Looks the key up in the tree's source model, not in the sorted proxy that the view shows.
    // The result is null for a key that is not listed, which the tests use to check that a page is
    // absent; its index must be mapped before it is given to the view.
    QStandardItem *item(const QString &key) const { return mPanel->treeView()->treeModel()->itemFromKey(key); }
    void select(const QStringList &keys);
    // Asks the disk, not the project or the tree, so that a test can notice when these disagree.
    bool exists(const QString &key) const { return QFileInfo::exists(mFolder + QStringLiteral("elements/") + key); }

    // Replaced by the next makeProject, which deletes the previous folder. The small disk is
    // mounted inside it and therefore has to be gone by then; cleanup sees to that.
    std::unique_ptr<QTemporaryDir> mDir;
    QString mFolder;
    std::unique_ptr<PagePanel> mPanel;
    std::unique_ptr<SmallDisk> mDisk;
    // What the dialogs of the current row said, in order of appearance: the text of a message box,
    // or the class name of another kind of dialog.
    QStringList mBoxes;
};

// Test mode and the application name are set before anything else here, so that standard paths
// lead to test locations. The template is checked up front because a failure in initTestCase stops
// the run, where an unreachable template folder would otherwise show up as unrelated failures in
// the tests that add pages.
void TestPageTree::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_pagetree"));
    QVERIFY(QFileInfo::exists(AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates)
                              + QStringLiteral("empty/empty.xml")));
}

void TestPageTree::init()
{
    mBoxes.clear();
    // Answers dialogs in place of a user, so a modal question raised inside an action returns at
    // once. The lambda writes to this object, and cleanup therefore replaces it with an empty
    // answerer.
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
        // Pictures are taken only when the environment variable names a folder, and only of boxes
        // about a failed save or removal; ordinary runs skip this step.
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (box && !shots.isEmpty() && (box->text().contains(QStringLiteral("could not be saved"))
                                            || box->text().contains(QStringLiteral("could not be removed")))) {
            // Shown, the box takes the size it has for the user.
            box->show();
            QString name = QString::fromLatin1(QTest::currentTestFunction());
            if (QTest::currentDataTag())
                name += QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag());
            // Makes a file name of the test and its row by turning each run of other characters
            // into one underscore: "new page, pages folder read-only" becomes
            // "new_page_pages_folder_read_only". Digits go too, so rows that differ only by a
            // digit would overwrite each other's picture.
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
            box->grab().save(shots + QStringLiteral("/pagetree_") + name + QStringLiteral(".png"));
            box->hide();
        }
        // Yes lets a confirmed removal go through, so that a test sees both the question and its
        // effect. Other dialogs are rejected, which is how a page that is linked elsewhere stays
        // in place after DialogEntityFinder was shown.
        return box ? int(QMessageBox::Yes) : int(QDialog::Rejected);
    });
}

// The order matters. The panel goes first, while the project it shows is still open; the small
// disk goes last, once the project that lives on it is closed. The language is reset because
// toolTipsFollowTheEditingLanguage changes it in a singleton that outlives the test.
void TestPageTree::cleanup()
{
    mPanel.reset();
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    CurrentPageManager::instance()->resetLang();
    mDisk.reset();
}

// Builds the project on disk and opens it in the singleton that the tests and the widgets work
// with. Pages are written after the project is open, because writePage asks it for their paths.
void TestPageTree::makeProject(const QList<PageSpec> &pages, const QString &home, DiskScope disk)
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mFolder = mDir->path() + QStringLiteral("/site/");
    // The disk for the whole site is mounted before the folders are made, since a mount hides what
    // its folder already held. cleanPath takes off the closing slash of mFolder.
    if (disk == SiteOnSmallDisk)
        mDisk = std::make_unique<SmallDisk>(QDir::cleanPath(mFolder), "4m");
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    // Here the mount point is the pages folder itself, so it is mounted after that folder exists.
    // The project file and the sub pages stay outside, and a full or read-only disk then affects
    // page files alone.
    if (disk == PagesOnSmallDisk)
        mDisk = std::make_unique<SmallDisk>(mFolder + QStringLiteral("elements/pages"), "4m");
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/sub_pages")));
    // A separate object writes the new project file; the singleton then opens it from the folder,
    // as it would open an existing project.
    Project record;
    QVERIFY(record.saveNewProject(mFolder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(mFolder, false));
    for (const PageSpec &spec : pages)
        writePage(spec);
    // The key is accepted even when no such page was written: the row "last page of Pages" names
    // pages/home.xml but creates only pages/contact.xml, and emptyProjectGetsAHomePage passes an
    // empty key.
    QVERIFY(Project::instance()->setHomePage(home));
}

// Writes the page file first and its title last, through VFileData, in a file of its own. The page
// gets a probe component, so it has an element with an identifier to compare, and the probe
// carries the link to another page when the spec asks for one.
void TestPageTree::writePage(const PageSpec &spec)
{
    Project *project = Project::instance();
    const QString path = project->keyPath(Project::ElementsFolder, spec.key);
    Page page;
    DataCompRefsProbe *probe = addProbe(&page);
    if (!spec.linksTo.isEmpty())
        addRef<EntityRefPage>(probe, spec.linksTo);
    // A recognisable file name given to all the written pages. Tool tips are expected to show it,
    // and a duplicate must not keep it.
    page.properties()->setHtmlFilename(QStringLiteral("old-name"));
    QVERIFY(page.MObject::save(path));
    // Page::save takes the project and no path, so it is called on a page opened from the file
    // that the plain MObject save has just made.
    Page stored;
    QVERIFY(stored.open(path));
    QVERIFY(stored.save(project));
    QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), spec.title, QString()).writeFile(path));
}

// Builds and fills the tree from the open project, so a test that needs files changed before they
// are listed does it ahead of this call. The panel has no parent and belongs to mPanel; the
// returned pointer is valid until the next newPanel or cleanup. For a project without a page in
// Pages, this step also brings one into being, as emptyProjectGetsAHomePage checks.
PagePanel *TestPageTree::newPanel()
{
    mPanel = std::make_unique<PagePanel>(nullptr, nullptr, PageTreeView::PagesBranch | PageTreeView::SubPagesBranch,
                                         false);
    mPanel->resize(300, 600);
    mPanel->reloadVirtualTreeView();
    return mPanel.get();
}

// Replaces the selection with the given keys, adding them one at a time. A key that is not in the
// tree fails the test but returns from here only, with the keys before it left selected.
void TestPageTree::select(const QStringList &keys)
{
    PageTreeView *tree = mPanel->treeView();
    tree->clearSelection();
    for (const QString &key : keys) {
        QStandardItem *found = item(key);
        QVERIFY2(found, qPrintable(key));
        // The view works on a sorted proxy, while item() finds entries of the source model. A
        // selection model takes indexes of its own model, so the index is mapped first.
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(tree->model());
        tree->selectionModel()->select(proxy->mapFromSource(found->index()), QItemSelectionModel::Select);
    }
}

// The template must open with exactly one component, a DataCompShop, and count as a shop page. The
// size is compared before first() is called, because first() may not be used on an empty list.
void TestPageTree::shopTemplateIsAShopPage()
{
    const QString path = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates)
                         + QStringLiteral("shop/@shop.xml");
    Page page;
    QVERIFY(page.open(path));
    QCOMPARE(page.components().size(), 1);
    QVERIFY(qobject_cast<DataCompShop *>(page.components().first()));
    QVERIFY(page.hasEmbeddedShop());
}

// Keys and titles are chosen so that wrong orders give other results. By key, the ordinary pages
// would read Contact, apple, Banana; by character code, Banana, Contact, apple. The home and shop
// titles start with Z, so they can come first only by rule, not by title.
void TestPageTree::homeThenShopThenLocaleOrder()
{
    makeProject({{"pages/a.xml", "Contact"}, {"pages/b.xml", "apple"}, {"pages/@shop.xml", "Zz shop"},
                 {"pages/c.xml", "Banana"}, {"pages/home.xml", "Zulu home"}, {"sub_pages/s.xml", "Footer"}},
                QStringLiteral("pages/home.xml"));
    newPanel();
    const QAbstractItemModel *model = mPanel->treeView()->model();
    QCOMPARE(titlesUnder(model, QModelIndex()), QStringLiteral("Pages, Sub pages"));
    QCOMPARE(titlesUnder(model, model->index(0, 0)), QStringLiteral("Zulu home, Zz shop, apple, Banana, Contact"));
    // A new home page moves up front.
    select({QStringLiteral("pages/c.xml")});
    mPanel->treeView()->setCurrentAsHomepage();
    QCOMPARE(Project::instance()->homePage(), QStringLiteral("pages/c.xml"));
    // The shop keeps the second place, and the former home page drops into the alphabetical part,
    // where "Zulu home" comes after "Contact".
    QCOMPARE(titlesUnder(model, model->index(0, 0)), QStringLiteral("Banana, Zz shop, apple, Contact, Zulu home"));
}

// In each row, linking is the page that the home page links to, boxes holds the exact texts
// expected in order, and removed lists the keys that must disappear. A refusal has an empty
// removed list, which means that all the pages of the row have to stay.
void TestPageTree::removal_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("linking");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<bool>("shift");

    const QStringList two{"pages/home.xml", "pages/contact.xml"};
    const QStringList three = two + QStringList{"pages/apple.xml"};
    // The boxes show the program's wording of these source texts.
    const QString homePage = QCoreApplication::translate("PageTreeView", "You can't remove home page !");
    // A translation is found by its context and exact source text, so the unusual spacing and
    // punctuation must match the program's string. Without a translation, translate returns the
    // source text itself.
    const QString lastPage =
        QCoreApplication::translate("PageTreeView", "You can't remove this page !,your project have to contain 1 page");
    const QString removeQuestion = QCoreApplication::translate("PageTreeView", "Are you sure you want remove page '%1' ?");
    const QString refused =
        QCoreApplication::translate("VirtualTreeView", "%1 elements can't be removed, retry one by one");
    QTest::newRow("home page") << two << "" << QStringList{"pages/home.xml"}
                               << QStringList{homePage} << QStringList() << false;
    // Both rules apply to this page, being home and being the last one; the single expected box
    // shows which is tested first.
    QTest::newRow("home page alone: home rule first") << QStringList{"pages/home.xml"} << "" << QStringList{"pages/home.xml"}
                                                      << QStringList{homePage} << QStringList() << false;
    // The home key of the project points to a page that does not exist in this row, so the home
    // rule does not apply to the contact page and the last-page rule has to refuse it.
    QTest::newRow("last page of Pages") << QStringList{"pages/contact.xml"} << "" << QStringList{"pages/contact.xml"}
                                        << QStringList{lastPage}
                                        << QStringList() << false;
    QTest::newRow("page linked elsewhere") << two << "pages/contact.xml" << QStringList{"pages/contact.xml"}
                                           << QStringList{"DialogEntityFinder"} << QStringList() << false;
    QTest::newRow("free page") << two << "" << QStringList{"pages/contact.xml"}
                               << QStringList{removeQuestion.arg("Contact")}
                               << QStringList{"pages/contact.xml"} << false;
    // The footer is the only page of its branch and still goes after the usual question: the
    // last-page rule does not cover sub pages.
    QTest::newRow("sub page is never last") << QStringList{"pages/home.xml", "sub_pages/footer.xml"} << ""
                                            << QStringList{"sub_pages/footer.xml"}
                                            << QStringList{removeQuestion.arg("Footer")}
                                            << QStringList{"sub_pages/footer.xml"} << false;
    // The selection is handled as a whole. One page that cannot go brings its own message, and the
    // two others stay as well, without a question.
    QTest::newRow("one refused among three") << three << "" << three << QStringList{homePage}
                                             << QStringList() << false;
    // Home is refused by rule and contact because home links to it. With more than one refusal the
    // separate messages give way to a single box with the count, here 2.
    QTest::newRow("two refused") << three << "pages/contact.xml" << QStringList{"pages/home.xml", "pages/contact.xml"}
                                 << QStringList{refused.arg(2)} << QStringList() << false;
    // Skipping the usage check is for qualification builds only.
    QTest::newRow("Shift+Delete still checks links") << two << "pages/contact.xml" << QStringList{"pages/contact.xml"}
                                                     << QStringList{"DialogEntityFinder"} << QStringList() << true;
}

void TestPageTree::removal()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, linking);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, removed);
    QFETCH(bool, shift);
    const QHash<QString, QString> titles{{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"},
                                         {"pages/apple.xml", "Apple"}, {"sub_pages/footer.xml", "Footer"}};
    QList<PageSpec> specs;
    // Only the home page receives the link, so linking has an effect just in rows that include
    // pages/home.xml.
    for (const QString &key : pages)
        specs << PageSpec{key, titles.value(key), key == QLatin1String("pages/home.xml") ? linking : QString()};
    makeProject(specs, QStringLiteral("pages/home.xml"));
    newPanel();
    // Drops whatever building the panel may have recorded, so that the comparison below covers the
    // deletion alone.
    mBoxes.clear();
    select(selection);
    // The key press goes straight to the view. sendEvent returns after the handler is done and the
    // hook has answered its dialogs, so the results can be read on the next line without waiting.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(mPanel->treeView(), &del);
    QCOMPARE(mBoxes, boxes);
    // File and tree entry must agree for every page of the row: a removed page has neither, a kept
    // page has both. Checking all the pages also catches a removal that took the wrong one.
    for (const QString &key : pages) {
        const bool gone = removed.contains(key);
        QVERIFY2(exists(key) != gone, qPrintable(key));
        QVERIFY2(bool(item(key)) != gone, qPrintable(key));
    }
}

void TestPageTree::oneShopPageOnly_data()
{
    QTest::addColumn<bool>("hasShop");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("boxes");
    const QString onlyOneShop = QCoreApplication::translate("PageTreeView", "Only One Page Shop!");
    QTest::newRow("first shop page") << false << false << QStringList();
    QTest::newRow("second shop page") << true << false << QStringList{onlyOneShop};
    QTest::newRow("duplicating the shop page") << true << true << QStringList{onlyOneShop};
}

// An empty boxes list stands for success. For "first shop page" the count goes from 1 to 2; for
// "second shop page" it begins at 2 and must still be 2.
void TestPageTree::oneShopPageOnly()
{
    QFETCH(bool, hasShop);
    QFETCH(bool, duplicate);
    QFETCH(QStringList, boxes);
    QList<PageSpec> pages{{"pages/home.xml", "Home"}};
    if (hasShop)
        pages << PageSpec{"pages/@shop.xml", "Shop"};
    makeProject(pages, QStringLiteral("pages/home.xml"));
    newPanel();
    const int before = Project::instance()->pageKeys().size();
    if (duplicate) {
        select({QStringLiteral("pages/@shop.xml")});
        // duplicatePage does nothing unless an action invokes it, as the end of
        // duplicateIsANewPage shows, so the slot is connected to a real QAction and triggered.
        QAction action;
        connect(&action, &QAction::triggered, mPanel->treeView(), &PageTreeView::duplicatePage);
        action.trigger();
    } else {
        mPanel->treeView()->addShopPage();
    }
    QCOMPARE(mBoxes, boxes);
    QCOMPARE(Project::instance()->pageKeys().size(), before + (boxes.isEmpty() ? 1 : 0));
    if (boxes.isEmpty()) {
        QVERIFY(Project::instance()->hasShopPage());
        QCOMPARE(item(QStringLiteral("pages/@shop.xml"))->text(), QStringLiteral("Shop page"));
    }
}

void TestPageTree::duplicateIsANewPage()
{
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}}, QStringLiteral("pages/home.xml"));
    newPanel();
    select({QStringLiteral("pages/contact.xml")});
    QSignalSpy created(mPanel.get(), &PagePanel::newItemCreated);
    QAction action;
    connect(&action, &QAction::triggered, mPanel->treeView(), &PageTreeView::duplicatePage);
    action.trigger();
    QCOMPARE(created.count(), 1);
    // The key of the copy comes from the general name for new pages, not from contact.xml, and its
    // title is likewise "New page" instead of "Contact".
    QCOMPARE(created.first().first().toString(), QStringLiteral("pages/page.xml"));
    QStandardItem *copy = item(QStringLiteral("pages/page.xml"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("New page"));
    QCOMPARE(mPanel->treeView()->currentStandardItem(), copy);

    const QString elements = mFolder + QStringLiteral("elements/");
    Page page;
    QVERIFY(page.open(elements + QStringLiteral("pages/page.xml")));
    // The source is stored with "old-name". If the copy kept it, two pages would claim the same
    // published file name.
    QCOMPARE(page.properties()->htmlFilename(), QString());
    const QStringList original = elementIds(elements + QStringLiteral("pages/contact.xml"));
    const QStringList renewed = elementIds(elements + QStringLiteral("pages/page.xml"));
    // Equal sizes together with a non-empty original prove that the loop below really compares
    // identifiers; with two empty lists it would pass without checking anything.
    QCOMPARE(renewed.size(), original.size());
    QVERIFY(!original.isEmpty());
    for (const QString &id : renewed)
        QVERIFY2(!id.isEmpty() && !original.contains(id), qPrintable(id));
    // Not invoked by an action: nothing.
    mPanel->treeView()->duplicatePage();
    QCOMPARE(created.count(), 1);
}

void TestPageTree::copiedPageIsSavedBeforeTheSiteIsRefreshed_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("logged");
    QTest::newRow("saved") << false << false;
    QTest::newRow("disk full for the save") << true << false;
    // The project's whole disk, with a publication log there to mark: a removal cannot mark it.
    QTest::newRow("disk full for the save and the marks of a removal") << true << true;
}

// A page made from a file is saved with its new identifiers and its own file name before the
// site is asked to be refreshed; a save that fails is said, and the copy is not left behind
// with its source's identifiers and file name, nor refreshed for.
void TestPageTree::copiedPageIsSavedBeforeTheSiteIsRefreshed()
{
    QFETCH(bool, diskFull);
    QFETCH(bool, logged);
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}}, QStringLiteral("pages/home.xml"),
                logged ? SiteOnSmallDisk : PagesOnSmallDisk);
    // A failed check in makeProject did not stop this function, and mDisk may still be null.
    if (QTest::currentTestFailed())
        return;
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // Large enough that the disk can take its copy but not a second one.
    Project *project = Project::instance();
    const QString elements = mFolder + QStringLiteral("elements/");
    const QString source = elements + QStringLiteral("pages/contact.xml");
    {
        Page contact;
        QVERIFY(contact.open(source));
        // The description is written for the project's first language, or for "en" when the
        // project lists none.
        const QString lang = project->langs().value(0, QStringLiteral("en"));
        auto *infos = qobject_cast<PageLocalizedInfos *>(contact.localizationProperties()->getLangData(lang, true));
        QVERIFY(infos);
        // 200000 characters make the page far larger than the 8192 spare bytes left further down,
        // so that a second writing of it cannot fit.
        infos->setDescription(QString(200000, QLatin1Char('d')));
        QVERIFY(contact.save(project));
    }
    const QString copyPath = elements + QStringLiteral("pages/page.xml");
    if (logged) {
        // A site published into a folder of the same disk.
        const QString published = mFolder + QStringLiteral("published/");
        PublicationSettings settings;
        PublicationSettingsMgr manager(project);
        QVERIFY(manager.load(settings));
        settings.localPublication().setEnabled(true);
        settings.localPublication().setLocalFolder(published);
        QVERIFY(manager.save(settings));
        QVERIFY(QDir().mkpath(published));
        SynchroLogger log;
        SynchroLogItem contact;
        contact.setKey(QStringLiteral("pages/contact.xml_contact.html"));
        contact.setEntityClass(QStringLiteral("EntityPage"));
        contact.setFiles({QStringLiteral("contact.html")});
        log.updateItem(&contact);
        QVERIFY(log.saveFile(published + SynchroLogger::fileName()));
    }
    // Taken after the publication settings and the log are written, so that any later difference
    // comes from the duplication. A failed one must leave both the project file and the page list
    // as they are here.
    const QByteArray projectFile = TestSupport::readFile(mFolder + Project::projectFileName());
    const QStringList pageKeys = project->pageKeys();
    newPanel();
    select({QStringLiteral("pages/contact.xml")});

    // At each refresh of the pages, what the copy's file holds.
    QStringList refreshedWith;
    const QStringList sourceIds = elementIds(source);
    QVERIFY(!sourceIds.isEmpty());
    // The refresher is a singleton that outlives this test, while the lambda refers to local
    // variables. With this object as context, the connection ends when the function returns.
    QObject listening;
    connect(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested, &listening,
            [&](Project *, int kind, const QStringList &) {
                if (kind != GlobalWebSiteRefresher::PagesKind)
                    return;
                // The file is read at the moment of the signal, which is what checks the order. A
                // refresh requested before the save would still find "old-name" and the
                // identifiers of the source, and would be noted as "unsaved copy".
                Page copy;
                const bool saved = copy.open(copyPath) && copy.properties()->htmlFilename().isEmpty()
                                   && !elementIds(copyPath).isEmpty() && elementIds(copyPath) != sourceIds;
                refreshedWith << (saved ? QStringLiteral("saved copy") : QStringLiteral("unsaved copy"));
            });
    // Room for the copy, not for its save; on the project's disk, none left for a mark either.
    const qint64 copySize = QFileInfo(source).size();
    // With the log, the room is rounded up to whole blocks of 4096 bytes: a copy of 201000 bytes
    // gets 50 blocks, 204800 bytes, and once it is written no free block remains. Without the log,
    // 8192 bytes more are left, still too few for a save of this size.
    if (diskFull)
        QVERIFY(mDisk->fill(logged ? (copySize + 4095) / 4096 * 4096 : copySize + 8192));

    QSignalSpy created(mPanel.get(), &PagePanel::newItemCreated);
    QAction action;
    connect(&action, &QAction::triggered, mPanel->treeView(), &PageTreeView::duplicatePage);
    action.trigger();
    if (diskFull)
        QVERIFY(mDisk->release());

    if (!diskFull) {
        QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
        // Comparing the whole list also checks the count: one refresh, not a second one made
        // before or after the save.
        QCOMPARE(refreshedWith, QStringList{QStringLiteral("saved copy")});
        QCOMPARE(created.count(), 1);
        QVERIFY(item(QStringLiteral("pages/page.xml")));
        return;
    }
    // The hook records all dialogs, so a single entry means that the failure is said once. The
    // text has to name the copy's file and carry the system's wording for a full disk.
    QVERIFY2(mBoxes.size() == 1, qPrintable(mBoxes.join(QLatin1String("\n----\n"))));
    QVERIFY2(mBoxes.first().startsWith(QStringLiteral("The new page could not be saved.\n"))
                 && mBoxes.first().contains(QDir::toNativeSeparators(copyPath))
                 && mBoxes.first().contains(qt_error_string(ENOSPC)),
             qPrintable(mBoxes.first()));
    QVERIFY2(refreshedWith.isEmpty(), qPrintable(refreshedWith.join(QLatin1Char(','))));
    QCOMPARE(created.count(), 0);
    // The copy consists of two files, the page and its VFileData file, and both must be gone.
    // After that come the tree, the page list, the project file and the source page, none of which
    // may show a trace of the attempt.
    QVERIFY(!QFileInfo::exists(copyPath));
    QVERIFY(!QFileInfo::exists(VFileData::vdataFilePath(copyPath)));
    QVERIFY(!item(QStringLiteral("pages/page.xml")));
    QCOMPARE(project->pageKeys(), pageKeys);
    QCOMPARE(TestSupport::readFile(mFolder + Project::projectFileName()), projectFile);
    QCOMPARE(elementIds(source), sourceIds);
}

// The cause column is an errno value; the test turns it into text with qt_error_string, so the
// expected message follows the system's own wording.
void TestPageTree::refusedPageAdditionSaysTheFileAndTheReason_data()
{
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("cause");
    QTest::newRow("new page, pages folder read-only") << false << true << int(EROFS);
    QTest::newRow("duplicate page, pages folder read-only") << true << true << int(EROFS);
    QTest::newRow("duplicate page, room for part of its copy") << true << false << int(ENOSPC);
}

// A page that cannot be added to the pages folder is refused with the file it would have been
// and the system's reason; the folder stays as it was.
void TestPageTree::refusedPageAdditionSaysTheFileAndTheReason()
{
    QFETCH(bool, duplicate);
    QFETCH(bool, readOnly);
    QFETCH(int, cause);
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}}, QStringLiteral("pages/home.xml"),
                PagesOnSmallDisk);
    if (QTest::currentTestFailed())
        return;
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString folder = mFolder + QStringLiteral("elements/pages/");
    const QString source = folder + QStringLiteral("contact.xml");
    {
        // Larger than the room left below.
        Page contact;
        QVERIFY(contact.open(source));
        Project *project = Project::instance();
        const QString lang = project->langs().value(0, QStringLiteral("en"));
        auto *infos = qobject_cast<PageLocalizedInfos *>(contact.localizationProperties()->getLangData(lang, true));
        QVERIFY(infos);
        infos->setDescription(QString(60000, QLatin1Char('d')));
        QVERIFY(contact.save(project));
    }
    newPanel();
    select({QStringLiteral("pages/contact.xml")});
    // Hidden files are included, so that a temporary or partial file left in the folder would show
    // up in the comparison at the end.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QSignalSpy created(mPanel.get(), &PagePanel::newItemCreated);
    // The disk is restricted after the panel is built and the page selected, so the addition is
    // the operation that meets the restriction. Half the size of the source leaves room for a copy
    // to begin but not to finish: a page of 60400 bytes gets 30200.
    if (readOnly)
        QVERIFY(mDisk->setReadOnly(true));
    else
        QVERIFY(mDisk->fill(QFileInfo(source).size() / 2));

    if (duplicate) {
        QAction action;
        connect(&action, &QAction::triggered, mPanel->treeView(), &PageTreeView::duplicatePage);
        action.trigger();
    } else {
        mPanel->treeView()->addNewPage();
    }
    // The restriction is lifted before the results are compared, because a failing comparison
    // returns at once and would leave the disk read-only or full for cleanup.
    if (readOnly)
        QVERIFY(mDisk->setReadOnly(false));
    else
        QVERIFY(mDisk->release());

    QCOMPARE(mBoxes.size(), 1);
    // Both ways of adding a page would have used page.xml, so the same path is expected for a new
    // page and for a duplicate.
    QCOMPARE(mBoxes.first(), QStringLiteral("The new page could not be saved.\nThe file %1 could not be written: %2")
                                 .arg(QDir::toNativeSeparators(folder + QStringLiteral("page.xml")),
                                      qt_error_string(cause)));
    QCOMPARE(created.count(), 0);
    QVERIFY(!item(QStringLiteral("pages/page.xml")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
}

// A page whose file the disk will not delete stays, and its removal is said with the file and
// the system's reason.
void TestPageTree::refusedRemovalSaysTheFileAndTheReason()
{
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}}, QStringLiteral("pages/home.xml"),
                PagesOnSmallDisk);
    if (QTest::currentTestFailed())
        return;
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString path = mFolder + QStringLiteral("elements/pages/contact.xml");
    const QByteArray before = TestSupport::readFile(path);
    newPanel();
    select({QStringLiteral("pages/contact.xml")});
    QSignalSpy removed(mPanel->treeView(), &VirtualTreeView::itemRemoved);
    QVERIFY(mDisk->setReadOnly(true));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(mPanel->treeView(), &del);
    QVERIFY(mDisk->setReadOnly(false));

    // The first box is the question about removal, which the hook answers with Yes; the second is
    // the refusal. Only the last one is compared in full.
    QCOMPARE(mBoxes.size(), 2);
    QCOMPARE(mBoxes.last(), QStringLiteral("The page could not be removed.\nThe file %1 could not be removed: %2")
                                .arg(QDir::toNativeSeparators(path), qt_error_string(EROFS)));
    QCOMPARE(removed.count(), 0);
    QVERIFY(item(QStringLiteral("pages/contact.xml")));
    QCOMPARE(TestSupport::readFile(path), before);
}

// The selected footer makes Sub pages the current branch, so the new page takes that branch's
// folder, file name and title: sub_pages/sub_page.xml and "New sub page", not pages/page.xml.
void TestPageTree::newPageGoesToTheCurrentBranch()
{
    makeProject({{"pages/home.xml", "Home"}, {"sub_pages/footer.xml", "Footer"}}, QStringLiteral("pages/home.xml"));
    newPanel();
    select({QStringLiteral("sub_pages/footer.xml")});
    mPanel->treeView()->addNewPage();
    QStandardItem *made = item(QStringLiteral("sub_pages/sub_page.xml"));
    QVERIFY(made);
    QCOMPARE(made->text(), QStringLiteral("New sub page"));
    QVERIFY(exists(QStringLiteral("sub_pages/sub_page.xml")));
}

void TestPageTree::toolTipsFollowTheEditingLanguage()
{
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}}, QStringLiteral("pages/home.xml"));
    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    // French is the default language and its file names carry no suffix; English is added with
    // "en", which gives "old-name_en.html". The home page shows as "index" although "old-name" is
    // stored in it as well.
    languages->initDefaultLangs(QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    languages->setMultiLangEnabled(true);
    CurrentPageManager::instance()->setLang(QStringLiteral("fr"));
    newPanel();
    QCOMPARE(item(QStringLiteral("pages/contact.xml"))->toolTip(), QStringLiteral("old-name.html"));
    QCOMPARE(item(QStringLiteral("pages/home.xml"))->toolTip(), QStringLiteral("index.html"));
    // The panel is not rebuilt here, so the existing entries have to take the new tips from the
    // change of language itself.
    CurrentPageManager::instance()->setLang(QStringLiteral("en"));
    QCOMPARE(item(QStringLiteral("pages/contact.xml"))->toolTip(), QStringLiteral("old-name_en.html"));
    QCOMPARE(item(QStringLiteral("pages/home.xml"))->toolTip(), QStringLiteral("index_en.html"));
}

void TestPageTree::emptyProjectGetsAHomePage_data()
{
    QTest::addColumn<bool>("withSubPage");
    QTest::newRow("no page at all") << false;
    QTest::newRow("a sub page only") << true;
}

void TestPageTree::emptyProjectGetsAHomePage()
{
    QFETCH(bool, withSubPage);
    QList<PageSpec> pages;
    if (withSubPage)
        pages << PageSpec{"sub_pages/footer.xml", "Footer"};
    makeProject(pages, QString());
    newPanel();
    // pageKeys holds the new page alone even in the row with a footer: sub pages are not counted
    // in it, and a sub page does not spare the project from needing a page in Pages.
    QCOMPARE(Project::instance()->pageKeys(), QStringList{"pages/page.xml"});
    QCOMPARE(item(QStringLiteral("pages/page.xml"))->text(), QStringLiteral("New page"));
    // A second Project object reads the folder again, which proves that the new home page was
    // written to disk and not merely set in the open singleton.
    Project stored;
    QVERIFY(stored.openProject(mFolder, false));
    QCOMPARE(stored.homePage(), QStringLiteral("pages/page.xml"));
    QVERIFY(Page().open(mFolder + QStringLiteral("elements/pages/page.xml")));
}

void TestPageTree::homeButtonOnlyForOtherPagesOfPages()
{
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact"}, {"sub_pages/footer.xml", "Footer"}},
                QStringLiteral("pages/home.xml"));
    newPanel();
    ButtonSlrc *button = mPanel->homePageButton();
    // The contact page stands at both ends of the list, so the button must also come back on after
    // the home page and the sub page have switched it off.
    const QList<QPair<QString, bool>> cases{{"pages/contact.xml", true}, {"pages/home.xml", false},
                                            {"sub_pages/footer.xml", false}, {"pages/contact.xml", true}};
    for (const auto &entry : cases) {
        mPanel->treeView()->setCurrentItem(entry.first);
        QVERIFY2(button->isEnabled() == entry.second, qPrintable(entry.first));
    }
    mPanel->treeView()->selectItem(mPanel->treeView()->pagesBranch()->rootItem());
    QVERIFY(!button->isEnabled());
    // Contact is made current again so that the button is enabled beforehand; adding the folder
    // then has to be what disables it.
    mPanel->treeView()->setCurrentItem(QStringLiteral("pages/contact.xml"));
    mPanel->treeView()->addNewFolder();
    QVERIFY(!button->isEnabled());
}

void TestPageTree::searchShowsOnlyPagesOfTheTree()
{
    makeProject({{"pages/home.xml", "Home"}, {"pages/contact.xml", "Contact us"}}, QStringLiteral("pages/home.xml"));
    newPanel();
    QStandardItemModel *results = mPanel->searchPanel()->resultModel();
    mPanel->searchPanel()->searchEdit()->setText(QStringLiteral("contact"));
    // The results may arrive after setText has returned, so the count is awaited while events are
    // processed instead of being read once.
    QTRY_COMPARE(results->rowCount(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Contact us"));
    QCOMPARE(VirtualStandardItem::filePath(results->item(0)), QStringLiteral("pages/contact.xml"));

    QMetaObject::invokeMethod(mPanel.get(), "onSearchStarted");
    // The slots are called by name, as a search would report its finds. The ghost page is not in
    // the tree and must be dropped; the one remaining row also shows that onSearchStarted removed
    // the earlier "Contact us". The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    for (const QString &key : {QStringLiteral("pages/ghost.xml"), QStringLiteral("pages/home.xml")})
        QMetaObject::invokeMethod(mPanel.get(), "onItemFound", Q_ARG(InfoFoundItem, (InfoFoundItem{key, true})));
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Home"));
    // A result can be selected but not edited or dragged.
    QCOMPARE(results->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void TestPageTree::floatingDockDocksBackOnClose()
{
    makeProject({{"pages/home.xml", "Home"}}, QStringLiteral("pages/home.xml"));
    QMainWindow window;
    // addDockWidget places the dock under the window, which deletes it when the function ends,
    // before cleanup closes the project.
    auto *dock = new DockPagePanel(&window, nullptr, nullptr);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(dock->windowTitle(), QStringLiteral("Website elements"));
    dock->setFloating(true);
    QVERIFY(dock->isFloating());
    // Closing a floating dock has to put it back into the window and leave it visible. The
    // features checked below have no closable flag, so a docked panel offers no close button.
    dock->close();
    QVERIFY(!dock->isFloating());
    QVERIFY(dock->isVisible());
    QCOMPARE(dock->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

void TestPageTree::pageDisplayName()
{
    makeProject({{"pages/home.xml", "Home"}}, QStringLiteral("pages/home.xml"));
    newPanel();
    QCOMPARE(mPanel->pageDisplayName(QStringLiteral("pages/home.xml")), QStringLiteral("Home"));
    // An unknown key and an empty key both give an empty name, not the key or an error; QCOMPARE
    // does not tell a null string from an empty one.
    QCOMPARE(mPanel->pageDisplayName(QStringLiteral("pages/unknown.xml")), QString());
    QCOMPARE(mPanel->pageDisplayName(QString()), QString());
}

void TestPageTree::subPageInspectorNamesThePageAsTheTree()
{
    makeProject({{"pages/home.xml", "Home"}, {"sub_pages/footer.xml", "Site footer"}}, QStringLiteral("pages/home.xml"));
    GuiObjectHandler::instance()->setPagePanel(newPanel());
    // The handler is a singleton, and cleanup destroys the panel given to it. The guard takes the
    // panel out again even when a failing comparison returns early.
    const auto unregister = qScopeGuard([] { GuiObjectHandler::instance()->setPagePanel(nullptr); });
    ItemCompSubPage item;
    auto *data = new DataCompSubPage;
    data->setSubPageKey(QStringLiteral("sub_pages/footer.xml"));
    item.setDataComponent(data);
    // Declared after the item it shows, so it is destroyed first and does not outlive that item.
    InspectorCompSubPage inspector;
    inspector.setItem(&item);
    QCOMPARE(inspector.pageLabel()->text(), QStringLiteral("Site footer"));
    const QString pictures = qEnvironmentVariable("SL_PICTURES");
    if (!pictures.isEmpty())
        inspector.grab().save(pictures + QStringLiteral("/subpage_inspector.png"));
}

// The words in this column are selectors for the branches of the test below; an unknown word would
// be treated as "garbled".
void TestPageTree::damagedPageIsShownAsDamaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("folder in its place") << "folder";
    QTest::newRow("link to an unmounted drive") << "dead link";
    QTest::newRow("garbled") << "garbled";
}

// A page whose file no longer reads stays in the tree under its title, marked as damaged with
// its file named; the other pages are as they were.
void TestPageTree::damagedPageIsShownAsDamaged()
{
    QFETCH(QString, damage);
    makeProject({{"pages/home.xml", "Home"}, {"pages/about.xml", "About"}, {"sub_pages/footer.xml", "Footer"}},
                QStringLiteral("pages/home.xml"));
    const QString key = QStringLiteral("pages/about.xml");
    const QString path = Project::instance()->keyPath(Project::ElementsFolder, key);
    // The name has to be free before a folder or a link can take it. Only the page file is
    // removed; the title lies in its own file, so the tree can still show "About".
    QVERIFY(QFile::remove(path));
    if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (damage == QLatin1String("dead link")) {
        // The target lies in a folder that is not created, so the link exists while nothing can be
        // read through it.
        QVERIFY(QFile::link(mDir->path() + QStringLiteral("/unmounted/about.xml"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("<PAGE><damaged") > 0);
    }
    newPanel();

    QStandardItem *damaged = item(key);
    QVERIFY(damaged);
    QCOMPARE(damaged->text(), QStringLiteral("About"));
    PageTreeView *tree = mPanel->treeView();
    QVERIFY(tree->isDamagedPage(damaged));
    QVERIFY2(damaged->toolTip().contains(QDir::toNativeSeparators(path)), qPrintable(damaged->toolTip()));
    // One page from each branch is checked, so that the mark does not spread to the siblings or to
    // the other branch.
    for (const QString &other : {QStringLiteral("pages/home.xml"), QStringLiteral("sub_pages/footer.xml")}) {
        QVERIFY(item(other));
        QVERIFY(!tree->isDamagedPage(item(other)));
    }
    QCOMPARE(ProjectFilesCheck::unreadablePageKeys(Project::instance()), QStringList{key});
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty() && damage == QLatin1String("folder"))
        mPanel->grab().save(shot + QStringLiteral("/pagetree_damaged_page.png"));
    // Listing a damaged page is silent: the mark and the tool tip tell of it, and no dialog may
    // appear while the tree loads.
    QVERIFY(mBoxes.isEmpty());
}

// Listed is the state of the file when the tree is built, clicked its state when the page is
// selected, and marked the result after that. The boxes are fragments, not full texts.
void TestPageTree::markFollowsThePageFile_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("marked");
    // The boxes that the click brings: a page replaced by the template says so.
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("link to an unmounted drive, then the file back") << "dead link" << "file back" << false
                                                                     << QStringList();
    QTest::newRow("garbled, then replaced by the page template") << "garbled" << "as it is" << false
                                                                  << QStringList{QStringLiteral("A copy of that file was kept as ")};
    QTest::newRow("readable, then a link to an unmounted drive") << "readable" << "dead link" << true
                                                                  << QStringList{QStringLiteral("cannot be opened")};
}

// The mark of a page follows its file when the page is clicked: it goes once the file reads
// again, and comes when the file no longer reads; the pages counted as unreadable follow too.
void TestPageTree::markFollowsThePageFile()
{
    QFETCH(QString, listed);
    QFETCH(QString, clicked);
    QFETCH(bool, marked);
    QFETCH(QStringList, boxes);
    makeProject({{"pages/home.xml", "Home"}, {"pages/about.xml", "About"}}, QStringLiteral("pages/home.xml"));
    const QString key = QStringLiteral("pages/about.xml");
    const QString path = Project::instance()->keyPath(Project::ElementsFolder, key);
    QFile page(path);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray readable = page.readAll();
    page.close();
    // Removing the old entry first matters for "file back": opening the path for writing would
    // otherwise follow the dead link into a folder that does not exist and fail. A failed check in
    // here leaves the lambda only, not the test.
    const auto makeFile = [&](const QString &kind) {
        QVERIFY(QFile::remove(path));
        if (kind == QLatin1String("dead link")) {
            QVERIFY(QFile::link(mDir->path() + QStringLiteral("/unmounted/about.xml"), path));
            return;
        }
        QVERIFY(page.open(QIODevice::WriteOnly));
        QVERIFY(page.write(kind == QLatin1String("garbled") ? QByteArray("<PAGE><damaged") : readable) > 0);
        page.close();
    };
    // For "readable" the file stays exactly as makeProject wrote it.
    if (listed != QLatin1String("readable"))
        makeFile(listed);
    newPanel();
    PageTreeView *tree = mPanel->treeView();
    QCOMPARE(tree->isDamagedPage(item(key)), listed != QLatin1String("readable"));

    if (clicked != QLatin1String("as it is"))
        makeFile(clicked == QLatin1String("file back") ? QStringLiteral("readable") : clicked);
    // Forgets boxes from building the panel, so that the ones compared below come from the click.
    mBoxes.clear();
    select({key});
    // The page becomes the current one exactly when it ends up unmarked; a page that cannot be
    // read must not be taken as open.
    QCOMPARE(CurrentPageManager::instance()->currentPageKey() == key, !marked);
    // The sizes are compared first because the loop reads mBoxes at the same positions as boxes.
    QCOMPARE(mBoxes.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(mBoxes.at(i).contains(boxes.at(i)), qPrintable(mBoxes.at(i)));
    QCOMPARE(tree->isDamagedPage(item(key)), marked);
    QCOMPARE(item(key)->toolTip().contains(QStringLiteral("cannot be read")), marked);
    QCOMPARE(ProjectFilesCheck::unreadablePageKeys(Project::instance()), marked ? QStringList{key} : QStringList());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it; without that the slots would have no meta-object and the program would not link.
QTEST_MAIN(TestPageTree)
#include "tst_pagetree.moc"
