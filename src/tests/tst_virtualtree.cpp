/*
 * Exercises a tree view that shows files in virtual folders, where a file's folder and title come
 * from a side file in "$vdatas" and not from its place on disk. Every test starts with a new
 * scratch directory of five files in two branches and a freshly loaded, visible tree. Tests then
 * act through selection, synthetic drops or editor commits, and check the items, the emitted
 * signals and the side files. Message boxes are answered automatically and their texts collected.
 * Reloading the tree shows what was really stored, since it is rebuilt from disk.
 */
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeView.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The virtual tree view over two branches of a scratch folder, "pages/" and "other/", shown
// through a sort proxy as the program's trees are.
namespace {

// The view works on proxy indexes while items belong to the source model, so an item's index has
// to pass through viewIndex() before the view or its selection model can use it.
class ScratchTree : public VirtualTreeView
{
public:
    explicit ScratchTree(const QString &root)
        : mRoot(root)
    {
        // Both models are children of the view and are deleted with it. The view displays the
        // proxy, while setTreeModel() gives it the source model that holds branches and items.
        auto *source = new VirtualTreeViewModel(this);
        auto *proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(source);
        setModel(proxy);
        setTreeModel(source);
        setEditable(true);
        resize(400, 600);
    }

    // Rebuilds both branches from disk. Folders that existed only in memory are lost, and item
    // pointers taken earlier must be fetched again.
    void reload()
    {
        treeModel()->clearAll();
        // The order fixes the branch numbers used by the tests: "pages/" is 0 and "other/" is 1.
        // It also decides which branch a key without a folder finds first.
        for (const QString &folder : {QStringLiteral("pages/"), QStringLiteral("other/")}) {
            VirtualBranch *branch = treeModel()->addBranch(0, {QStringLiteral("*.xml")}, folder, mRoot, folder);
            branch->setRenamable(true);
            // These are the starting points for copies: the first is page.xml titled "New page",
            // later ones get a number.
            branch->setNewItemInfo(QStringLiteral("page"), QStringLiteral(".xml"), QStringLiteral("New page"));
        }
        reloadBranches();
        // An item inside a collapsed folder has no visual rectangle, and the drop tests need real
        // positions.
        expandAll();
    }

    QStandardItem *item(const QString &key) const { return treeModel()->itemFromKey(key); }
    // Finds a folder by its exact title among those subFolders() gives for the branch root;
    // returns null when there is none. An invalid branch number is not handled.
    QStandardItem *folder(int branch, const QString &title) const
    {
        QStandardItem *root = treeModel()->branches().at(branch)->rootItem();
        const QList<QStandardItem *> folders = VirtualStandardItem::subFolders(root);
        for (QStandardItem *found : folders) {
            if (found->text() == title)
                return found;
        }
        return nullptr;
    }
    // The point is in viewport coordinates, which is what the drag and drop handlers expect.
    QPoint centreOf(const QStandardItem *item) const { return visualRect(viewIndex(item->index())).center(); }
    // Selects the items in list order without setting the current index. Callers that need a
    // certain current item set it afterwards with NoUpdate, which leaves the selection alone.
    void select(const QList<QStandardItem *> &items)
    {
        clearSelection();
        for (const QStandardItem *item : items)
            selectionModel()->select(viewIndex(item->index()), QItemSelectionModel::Select);
    }

    // Synthetic drag events reach no widget without a drag in progress: the test hands them
    // to the view's handlers itself.
    using VirtualTreeView::dragMoveEvent;
    using VirtualTreeView::dropEvent;
    using VirtualTreeView::viewIndex;

private:
    QString mRoot;
};

} // namespace

class TestVirtualTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sideFilesPlaceFilesInFolders();
    void newFolderNamesAreUnique_data();
    void newFolderNamesAreUnique();
    void dropsAreRefused_data();
    void dropsAreRefused();
    void dropWritesNewFolderPaths();
    void dragFromTwoBranchesIsRefused_data();
    void dragFromTwoBranchesIsRefused();
    void copiesAreNumberedAndHashed();
    void keysWithFolderSearchOneBranch_data();
    void keysWithFolderSearchOneBranch();
    void folderRemovalRules_data();
    void folderRemovalRules();
    void renameTrimsAndIgnoresBlanks();
    void renameKeyNamesTheEditedItem();
    void fileItemPositions();
    void sideFileLinesPlaceFiles_data();
    void sideFileLinesPlaceFiles();
    void folderRenameRewritesSideFilesOnly();
    void unwritableSideFileWarns();

private:
    void addFile(const QString &key, const QString &folder, const QString &title);
    bool dragMoveAccepted(const QPoint &pos);
    QStringList answerWarnings();

    // Replaced in init() for each test, which deletes the previous directory, so no test sees
    // files left by another.
    std::unique_ptr<QTemporaryDir> mDir;
    QString mRoot;
    std::unique_ptr<ScratchTree> mTree;
    // Texts of the message boxes raised since init(), in the order they appeared.
    QStringList mBoxes;
};

void TestVirtualTree::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_virtualtree"));
}

// Files are written before the tree is loaded, because folders F and G exist only through the side
// files naming them. Both branches hold an x.xml, which the key lookup test needs. Several tests
// rely on the total of five files.
void TestVirtualTree::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mRoot = mDir->path() + QLatin1Char('/');
    addFile(QStringLiteral("pages/a.xml"), QStringLiteral("F/"), QStringLiteral("Alpha"));
    addFile(QStringLiteral("pages/b.xml"), QString(), QStringLiteral("Beta"));
    addFile(QStringLiteral("pages/c.xml"), QString(), QStringLiteral("Gamma"));
    addFile(QStringLiteral("other/x.xml"), QStringLiteral("G/"), QStringLiteral("Other x"));
    addFile(QStringLiteral("pages/x.xml"), QStringLiteral("F/"), QStringLiteral("Pages x"));
    mTree = std::make_unique<ScratchTree>(mRoot);
    mTree->reload();
    mTree->show();
    // Positions are taken from the laid-out view, so the window has to be on screen before a test
    // starts.
    QVERIFY(QTest::qWaitForWindowExposed(mTree.get()));
    mBoxes.clear();
    // Answers dialogs in place of a user, so a warning cannot block the run. The lambda captures
    // this test object, and cleanup() removes it again.
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            mBoxes << box->text();
        return int(QMessageBox::Ok);
    });
}

void TestVirtualTree::cleanup()
{
    // The tree is destroyed while its directory still exists; init() replaces the directory only
    // afterwards.
    mTree.reset();
    DialogBase::setTestAnswerer({});
}

// Writes a page and its side file. The folder is a path such as "F/", and an empty one puts the
// file at the top level. The stored hash is left empty. The tree does not notice the new file
// until reload().
void TestVirtualTree::addFile(const QString &key, const QString &folder, const QString &title)
{
    const QString path = mRoot + key;
    QVERIFY(TestSupport::writeFile(path, "<PAGE/>\n" + key.toUtf8()));
    QVERIFY(VFileData(QFileInfo(path).fileName(), folder, title, QString()).writeFile(path));
}

bool TestVirtualTree::dragMoveAccepted(const QPoint &pos)
{
    // The caller owns the mime data and the event merely points to it, so it has to outlive the
    // handler call. The indexes come from the view's selection and therefore belong to the proxy,
    // whose mimeData() is used.
    std::unique_ptr<QMimeData> mime(mTree->model()->mimeData(mTree->selectionModel()->selectedIndexes()));
    QDragMoveEvent event(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    mTree->dragMoveEvent(&event);
    return event.isAccepted();
}

void TestVirtualTree::sideFilesPlaceFilesInFolders()
{
    QStandardItem *alpha = mTree->item(QStringLiteral("pages/a.xml"));
    QVERIFY(alpha);
    QCOMPARE(alpha->text(), QStringLiteral("Alpha"));
    QCOMPARE(alpha->parent()->text(), QStringLiteral("F"));
    QCOMPARE(VirtualStandardItem::filePath(alpha), QStringLiteral("pages/a.xml"));
    // An empty folder line places the file directly under the branch root.
    QCOMPARE(mTree->item(QStringLiteral("pages/b.xml"))->parent(), mTree->treeModel()->branches().first()->rootItem());
    // Counts the files of both branches; the folders F and G are not included.
    QCOMPARE(mTree->fileItemCount(), 5);
}

void TestVirtualTree::newFolderNamesAreUnique_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none yet") << QString() << QStringList{"New folder", "New folder (1)"};
    // Names are compared without regard to case: "new folder" already takes the plain name, so
    // numbering starts at (1).
    QTest::newRow("lower-case one there") << QStringLiteral("new folder")
                                          << QStringList{"New folder (1)", "New folder (2)"};
}

void TestVirtualTree::newFolderNamesAreUnique()
{
    QFETCH(QString, existing);
    QFETCH(QStringList, expected);
    if (!existing.isEmpty()) {
        // A folder is loaded only if some side file names it, so a file is put inside to make it
        // exist.
        addFile(QStringLiteral("pages/d.xml"), existing + QLatin1Char('/'), QStringLiteral("Delta"));
        mTree->reload();
    }
    QStandardItem *root = mTree->treeModel()->branches().first()->rootItem();
    QSignalSpy created(mTree.get(), &VirtualTreeView::newFolderCreated);
    QStringList names;
    for (int i = 0; i < expected.size(); ++i) {
        // The folder just added has become the current item, so the root is selected again before
        // the next call; both folders must end up directly beneath it.
        mTree->selectItem(root);
        mTree->addNewFolder();
        QStandardItem *current = mTree->currentStandardItem();
        QVERIFY(current && VirtualStandardItem::isFolder(current));
        QCOMPARE(current->parent(), root);
        names << current->text();
    }
    QCOMPARE(names, expected);
    QCOMPARE(created.count(), expected.size());
    // Nothing on disk: an empty folder is gone at the next reload.
    mTree->reload();
    QVERIFY(!mTree->folder(0, expected.first()));
}

void TestVirtualTree::dropsAreRefused_data()
{
    QTest::addColumn<QString>("target");
    // Only the sign counts: a negative value moves the pointer to the top edge of the row, zero
    // keeps it in the middle.
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("onto a folder of its branch") << "F" << 0 << true;
    QTest::newRow("onto a file") << "pages/c.xml" << 0 << false;
    QTest::newRow("between two rows") << "F" << -1 << false;
    QTest::newRow("onto a folder of another branch") << "G" << 0 << false;
}

void TestVirtualTree::dropsAreRefused()
{
    QFETCH(QString, target);
    QFETCH(int, dy);
    QFETCH(bool, accepted);
    QStandardItem *moved = mTree->item(QStringLiteral("pages/b.xml"));
    mTree->select({moved});
    mTree->setCurrentIndex(mTree->viewIndex(moved->index()));
    // A target with a slash is a file key, anything else a folder title. G is the one folder
    // looked up in the second branch.
    QStandardItem *onto = target.contains(QLatin1Char('/')) ? mTree->item(target)
                                                             : mTree->folder(target == QLatin1String("G") ? 1 : 0, target);
    QVERIFY(onto);
    QPoint pos = mTree->centreOf(onto);
    if (dy < 0)
        pos.setY(mTree->visualRect(mTree->viewIndex(onto->index())).top());
    QCOMPARE(dragMoveAccepted(pos), accepted);

    // A drop there without a drag move before it changes nothing either.
    if (accepted)
        return;
    std::unique_ptr<QMimeData> mime(mTree->model()->mimeData(mTree->selectionModel()->selectedIndexes()));
    mTree->setDragDropMode(QAbstractItemView::DragDrop);
    QDropEvent drop(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so an accepted state could only come from the handler.
    drop.setAccepted(false);
    mTree->dropEvent(&drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(mTree->fileItemCount(), 5);
}

void TestVirtualTree::dropWritesNewFolderPaths()
{
    QStandardItem *beta = mTree->item(QStringLiteral("pages/b.xml"));
    QStandardItem *gamma = mTree->item(QStringLiteral("pages/c.xml"));
    mTree->select({beta, gamma});
    // NoUpdate keeps both items selected; the view's own setCurrentIndex() would reduce the
    // selection to this one.
    mTree->selectionModel()->setCurrentIndex(mTree->viewIndex(beta->index()), QItemSelectionModel::NoUpdate);
    // Noted before the drop, since the dragged rows must be removed by number afterwards. They are
    // rows of the source model, so the proxy's sorting has no influence on them.
    const QList<int> rows{beta->row(), gamma->row()};
    QStandardItem *root = beta->parent();
    const QPoint pos = mTree->centreOf(mTree->folder(0, QStringLiteral("F")));
    std::unique_ptr<QMimeData> mime(mTree->model()->mimeData(mTree->selectionModel()->selectedIndexes()));

    QSignalSpy renamed(mTree.get(), &VirtualTreeView::keyRenamed);
    // A synthetic drop has no drag source, which InternalMove refuses before the view's rule
    // is asked; DragDrop lets the view's own rule decide.
    mTree->setDragDropMode(QAbstractItemView::DragDrop);
    QDropEvent drop(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    mTree->dropEvent(&drop);
    QVERIFY(drop.isAccepted());
    // The drag's source removes the dragged rows once the drop is done.
    root->removeRow(qMax(rows.at(0), rows.at(1)));
    // The lower row goes last. With rows 1 and 2, removing 1 first would move the other item to 1,
    // and 2 would no longer point to it. Removal also deletes the items, so beta and gamma must
    // not be used from here on.
    root->removeRow(qMin(rows.at(0), rows.at(1)));

    // The signals may arrive after the drop has returned, so this waits for two. The further pause
    // gives a surplus signal time to show up before the count is checked again.
    QTRY_COMPARE(renamed.count(), 2);
    QTest::qWait(300);
    QCOMPARE(renamed.count(), 2);
    QStringList keys{renamed.at(0).at(0).toString(), renamed.at(1).at(0).toString()};
    // The order in which the two files are reported is not part of what is tested.
    keys.sort();
    QCOMPARE(keys, QStringList({"pages/b.xml", "pages/c.xml"}));
    for (const QString &name : {QStringLiteral("b.xml"), QStringLiteral("c.xml")}) {
        VFileData data;
        QVERIFY(data.readFile(mRoot + QStringLiteral("pages/") + name));
        QCOMPARE(data.folder, QStringLiteral("F/"));
    }
    // Loading from disk again shows that the move was stored and that the title survived the
    // rewrite of the side file.
    mTree->reload();
    QCOMPARE(mTree->item(QStringLiteral("pages/c.xml"))->parent()->text(), QStringLiteral("F"));
    QCOMPARE(mTree->item(QStringLiteral("pages/c.xml"))->text(), QStringLiteral("Gamma"));
}

void TestVirtualTree::dragFromTwoBranchesIsRefused_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    // In both rows the target folder lies in the current item's branch, so a rule looking at the
    // current item alone would let the foreign row through.
    QTest::newRow("current in the target's branch") << "pages/b.xml" << "F";
    QTest::newRow("current in the other branch") << "other/x.xml" << "G";
}

// Every selected row must belong to the branch of the folder dropped onto, whichever is current.
void TestVirtualTree::dragFromTwoBranchesIsRefused()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QStandardItem *beta = mTree->item(QStringLiteral("pages/b.xml"));
    QStandardItem *otherX = mTree->item(QStringLiteral("other/x.xml"));
    QStandardItem *first = mTree->item(current);
    // The intended current item is also selected first, because with several items selected
    // currentStandardItem() follows the selection and not the current index, as
    // renameKeyNamesTheEditedItem() shows.
    mTree->select({first, first == beta ? otherX : beta});
    mTree->selectionModel()->setCurrentIndex(mTree->viewIndex(first->index()), QItemSelectionModel::NoUpdate);
    QCOMPARE(mTree->currentStandardItem(), first);
    QStandardItem *onto = mTree->folder(target == QLatin1String("G") ? 1 : 0, target);
    QVERIFY(onto);
    const QPoint pos = mTree->centreOf(onto);
    QVERIFY(!dragMoveAccepted(pos));

    std::unique_ptr<QMimeData> mime(mTree->model()->mimeData(mTree->selectionModel()->selectedIndexes()));
    mTree->setDragDropMode(QAbstractItemView::DragDrop);
    QSignalSpy renamed(mTree.get(), &VirtualTreeView::keyRenamed);
    QDropEvent drop(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    mTree->dropEvent(&drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(mTree->fileItemCount(), 5);
    // The items are read back from disk to show that neither side file was given a new folder.
    mTree->reload();
    QCOMPARE(mTree->item(QStringLiteral("pages/b.xml"))->parent(), mTree->treeModel()->branches().at(0)->rootItem());
    QCOMPARE(mTree->item(QStringLiteral("other/x.xml"))->parent()->text(), QStringLiteral("G"));
    QCOMPARE(renamed.count(), 0);
}

void TestVirtualTree::copiesAreNumberedAndHashed()
{
    SL_REQUIRE_PROGRAM(sha1sum, "sha1sum");
    const QString source = mRoot + QStringLiteral("template.xml");
    QVERIFY(TestSupport::writeFile(source, "<PAGE class=\"Page\"/>\n"));
    // The second branch holds just x.xml, so the first copy can take the plain name page.xml.
    QStandardItem *root = mTree->treeModel()->branches().at(1)->rootItem();
    QStringList names;
    QStringList titles;
    for (int i = 0; i < 3; ++i) {
        QStandardItem *copy = mTree->addFileCopy(root, source);
        QVERIFY(copy);
        names << VirtualStandardItem::key(copy);
        titles << copy->text();
        const QString path = mRoot + QStringLiteral("other/") + names.last();
        const QStringList lines = QString::fromUtf8(TestSupport::readFile(VFileData::vdataFilePath(path))).split('\n');
        // A side file has three lines, folder, title and SHA-1, with no line break after the last;
        // a trailing one would make this four.
        QCOMPARE(lines.size(), 3);
        const TestSupport::ProcessResult sum = TestSupport::run(sha1sum, {path});
        // sha1sum prints 40 hexadecimal digits followed by the file name, so the first 40
        // characters are the hash. It is computed from the copy on disk, independently of the
        // program's own hashing.
        QCOMPARE(lines.at(2), QString::fromLatin1(sum.out.left(40)));
    }
    // File names and titles are numbered differently: the second copy is page1.xml but "New page
    // (1)".
    QCOMPARE(names, QStringList({"page.xml", "page1.xml", "page2.xml"}));
    QCOMPARE(titles, QStringList({"New page", "New page (1)", "New page (2)"}));
    // A source that does not exist gives a null item.
    QVERIFY(!mTree->addFileCopy(root, mRoot + QStringLiteral("missing.xml")));
}

void TestVirtualTree::keysWithFolderSearchOneBranch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("pages branch only") << "pages/x.xml" << "Pages x";
    QTest::newRow("other branch only") << "other/x.xml" << "Other x";
    // Both branches have an x.xml; without a folder in the key the first branch wins.
    QTest::newRow("bare name: first branch") << "x.xml" << "Pages x";
    // A key with a folder is not reduced to its bare name when no branch matches, although x.xml
    // alone would be found.
    QTest::newRow("unknown prefix") << "sub/x.xml" << "";
    // a.xml exists under "pages/", but the prefix confines the search to "other/". An empty title
    // stands for no item found.
    QTest::newRow("only in another branch") << "other/a.xml" << "";
}

void TestVirtualTree::keysWithFolderSearchOneBranch()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QStandardItem *found = mTree->item(key);
    QCOMPARE(found ? found->text() : QString(), title);
}

void TestVirtualTree::folderRemovalRules_data()
{
    // A keyword the test turns into items: "root", "empty", folder F, or F together with b.xml.
    QTest::addColumn<QString>("selection");
    // The exact text of the message box, so it has to change along with the view's wording. Empty
    // means that the removal succeeds without a warning.
    QTest::addColumn<QString>("warning");
    QTest::newRow("branch root") << "root" << "You can't remove this element";
    QTest::newRow("folder holding files") << "F" << "You can't remove no empty folder !";
    QTest::newRow("folder and file") << "F+file" << "You can't remove more than 1 folder, you have to choose items OR folder";
    QTest::newRow("empty folders only") << "empty" << "";
}

void TestVirtualTree::folderRemovalRules()
{
    QFETCH(QString, selection);
    QFETCH(QString, warning);
    QStandardItem *root = mTree->treeModel()->branches().first()->rootItem();
    QList<QStandardItem *> selected;
    if (selection == QLatin1String("root")) {
        selected << root;
    } else if (selection == QLatin1String("empty")) {
        auto *empty = new VirtualStandardItem(QStringLiteral("Empty"), true, mTree->treeModel()->branches().first());
        // The folder holds another folder but no file, which still counts as empty. appendRow()
        // passes ownership of the new item to its parent.
        empty->appendRow(new VirtualStandardItem(QStringLiteral("Inner"), true, mTree->treeModel()->branches().first()));
        root->appendRow(empty);
        selected << empty;
    } else {
        selected << mTree->folder(0, QStringLiteral("F"));
        if (selection.endsWith(QLatin1String("file")))
            selected << mTree->item(QStringLiteral("pages/b.xml"));
    }
    mTree->select(selected);
    mTree->selectionModel()->setCurrentIndex(mTree->viewIndex(selected.first()->index()), QItemSelectionModel::NoUpdate);
    QSignalSpy removed(mTree.get(), &VirtualTreeView::itemRemoved);
    mTree->removeSelectedElement();
    QCOMPARE(mBoxes, warning.isEmpty() ? QStringList() : QStringList{warning});
    // A successful removal is signalled once, although the inner folder disappears along with the
    // outer one.
    QCOMPARE(removed.count(), warning.isEmpty() ? 1 : 0);
    QCOMPARE(mTree->fileItemCount(), 5);
    // Says something only for the "empty" row; the other rows never create this folder.
    QCOMPARE(bool(mTree->folder(0, QStringLiteral("Empty"))), false);
}

void TestVirtualTree::renameTrimsAndIgnoresBlanks()
{
    QStandardItem *beta = mTree->item(QStringLiteral("pages/b.xml"));
    mTree->selectItem(beta);
    QSignalSpy renamed(mTree.get(), &VirtualTreeView::keyRenamed);
    QLineEdit editor;
    // Three commits, of which just the last counts: blanks are ignored, the unchanged title is no
    // rename, and "  Bêta 2  " is trimmed to "Bêta 2".
    for (const QString &text : {QStringLiteral("   "), QStringLiteral("Beta"), QStringLiteral("  Bêta 2  ")}) {
        editor.setText(text);
        // commitData is a protected slot of QAbstractItemView, so it is reached by name through
        // the meta-object. Within one thread the call is direct, so its effects can be checked
        // straight after the loop.
        QMetaObject::invokeMethod(mTree.get(), "commitData", Q_ARG(QWidget *, &editor));
    }
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("pages/b.xml"));
    VFileData data;
    QVERIFY(data.readFile(mRoot + QStringLiteral("pages/b.xml")));
    QCOMPARE(data.title, QStringLiteral("Bêta 2"));
    // The side file was created with an empty folder line; after the rename the top level is
    // written as "/".
    QCOMPARE(data.folder, QStringLiteral("/"));
}

// Several items selected: the edit key opens the editor on the current item, and the name
// typed there goes to that item, not to the first selected one.
void TestVirtualTree::renameKeyNamesTheEditedItem()
{
    QStandardItem *beta = mTree->item(QStringLiteral("pages/b.xml"));
    QStandardItem *gamma = mTree->item(QStringLiteral("pages/c.xml"));
    mTree->select({beta, gamma});
    mTree->selectionModel()->setCurrentIndex(mTree->viewIndex(gamma->index()), QItemSelectionModel::NoUpdate);
    // Sets up the conflict under test: the current index is on gamma, yet currentStandardItem()
    // gives beta, the first selected item. A rename relying on it would change the wrong file.
    QCOMPARE(mTree->currentStandardItem(), beta);
    mTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    QSignalSpy renamed(mTree.get(), &VirtualTreeView::keyRenamed);

    QTest::keyClick(mTree.get(), Qt::Key_F2);
    // The delegate creates the editor inside the view's viewport, and findChild() searches nested
    // children as well.
    auto *editor = mTree->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Gamma"));
    editor->setText(QStringLiteral("Gamma 2"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The delegate commits on Return through a queued call.
    QTRY_COMPARE(gamma->text(), QStringLiteral("Gamma 2"));
    QCOMPARE(beta->text(), QStringLiteral("Beta"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("pages/c.xml"));
    VFileData data;
    QVERIFY(data.readFile(mRoot + QStringLiteral("pages/c.xml")));
    QCOMPARE(data.title, QStringLiteral("Gamma 2"));
    // The other selected file must be untouched on disk too, not just in the tree.
    QVERIFY(data.readFile(mRoot + QStringLiteral("pages/b.xml")));
    QCOMPARE(data.title, QStringLiteral("Beta"));
}

void TestVirtualTree::fileItemPositions()
{
    QVERIFY(!mTree->isEmpty());
    // A negative position is raised to the first file, while one past the end is refused: with
    // five files the valid positions are 0 to 4.
    QVERIFY(mTree->selectFileItemAt(-3));
    QCOMPARE(mTree->indexOfCurrentFileItem(), 0);
    QVERIFY(!mTree->selectFileItemAt(5));
    QVERIFY(mTree->selectFileItemAt(4));
    QCOMPARE(mTree->indexOfCurrentFileItem(), 4);
    mTree->treeModel()->clearAll();
    QVERIFY(mTree->isEmpty());
}

void TestVirtualTree::sideFileLinesPlaceFiles_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folders") << "Holidays/2019/" << "Holidays/2019/";
    // The loaded folder path ends in one slash whether or not the line does, and an empty line or
    // bare slashes mean the top level.
    QTest::newRow("no trailing slash") << "Holidays/2019" << "Holidays/2019/";
    QTest::newRow("slash") << "/" << "/";
    QTest::newRow("two slashes") << "//" << "/";
    QTest::newRow("empty") << "" << "/";
}

void TestVirtualTree::sideFileLinesPlaceFiles()
{
    QFETCH(QString, line);
    QFETCH(QString, folder);
    // Deliberately not the hash of the page written below, so finding it on the item shows that
    // loading takes the value from the side file.
    const QString sha1(40, QLatin1Char('a'));
    const QString path = mRoot + QStringLiteral("pages/photo.xml");
    QVERIFY(TestSupport::writeFile(path, "<PAGE/>"));
    QVERIFY(VFileData(QStringLiteral("photo.xml"), line, QStringLiteral(" Beach "), sha1).writeFile(path));
    // The title is trimmed when written, but the folder line is stored as given: "Holidays/2019"
    // gets its closing slash only when the tree is loaded.
    QCOMPARE(TestSupport::readFile(mRoot + QStringLiteral("pages/$vdatas/photo.xml.vdata")),
             line.toUtf8() + "\nBeach\n" + sha1.toLatin1());
    // A file without a side file shows its base name at the top level.
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("pages/bare.xml"), "<PAGE/>"));
    mTree->reload();

    VirtualBranch *branch = mTree->treeModel()->branches().first();
    QStandardItem *photo = mTree->item(QStringLiteral("pages/photo.xml"));
    QVERIFY(photo);
    QCOMPARE(photo->text(), QStringLiteral("Beach"));
    QCOMPARE(branch->folderPathOf(photo), folder);
    QCOMPARE(photo->data(VirtualStandardItem::Sha1Role).toString(), sha1);
    QStandardItem *bare = mTree->item(QStringLiteral("pages/bare.xml"));
    QVERIFY(bare);
    // The base name leaves out the extension, so bare.xml is shown as "bare".
    QCOMPARE(bare->text(), QStringLiteral("bare"));
    QCOMPARE(bare->parent(), branch->rootItem());
}

void TestVirtualTree::folderRenameRewritesSideFilesOnly()
{
    // Adds a file one level deeper, so the rename has to replace the front of a longer path as
    // well: "F/sub/" becomes "B/sub/".
    addFile(QStringLiteral("pages/d.xml"), QStringLiteral("F/sub/"), QStringLiteral("Delta"));
    mTree->reload();
    // QDir::Files leaves out the "$vdatas" folder, so this lists the pages alone. The list must be
    // the same afterwards, since renaming a virtual folder moves no file.
    const QStringList before = QDir(mRoot + QStringLiteral("pages")).entryList(QDir::Files);
    QStandardItem *folder = mTree->folder(0, QStringLiteral("F"));
    QVERIFY(folder);
    // The commit applies to the current item, here the folder itself and not a file in it.
    mTree->setCurrentIndex(mTree->viewIndex(folder->index()));
    QLineEdit editor(QStringLiteral("B"));
    QMetaObject::invokeMethod(mTree.get(), "commitData", Q_ARG(QWidget *, &editor));

    VFileData alpha;
    QVERIFY(alpha.readFile(mRoot + QStringLiteral("pages/a.xml")));
    QCOMPARE(alpha.folder, QStringLiteral("B/"));
    VFileData delta;
    QVERIFY(delta.readFile(mRoot + QStringLiteral("pages/d.xml")));
    QCOMPARE(delta.folder, QStringLiteral("B/sub/"));
    QCOMPARE(delta.title, QStringLiteral("Delta"));
    QCOMPARE(QDir(mRoot + QStringLiteral("pages")).entryList(QDir::Files), before);
    QVERIFY(mBoxes.isEmpty());
}

void TestVirtualTree::unwritableSideFileWarns()
{
    // A plain file where the side-file folder belongs: no side file can be written.
    QVERIFY(QDir(mRoot + QStringLiteral("pages/$vdatas")).removeRecursively());
    // The real folder, filled by init(), had to be removed first, as a file cannot take the name
    // of an existing folder.
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("pages/$vdatas"), "in the way"));
    QStandardItem *beta = mTree->item(QStringLiteral("pages/b.xml"));
    mTree->setCurrentIndex(mTree->viewIndex(beta->index()));
    QLineEdit editor(QStringLiteral("Renamed"));
    QMetaObject::invokeMethod(mTree.get(), "commitData", Q_ARG(QWidget *, &editor));

    // One failed save gives exactly one warning; the answerer set in init() has already closed the
    // box and kept its text.
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().contains(QStringLiteral("can't be saved")), qPrintable(mBoxes.first()));
}

// The tree is a real widget that has to be shown, so unlike a console test this one needs a full
// QApplication.
QTEST_MAIN(TestVirtualTree)
#include "tst_virtualtree.moc"
