/*
 * Runs the album folder functions of CentralizedComponentTools on real files, in a new project
 * made for each test. A test gets a key from createEntityFolder or makes one up, wraps it in a
 * gallery reference as removal expects, and then looks at the disk as well as at the returned
 * value. No test relies on what another left behind.
 */
#include "ProjectTestHelpers.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The albums' folders in a scratch project: creation with a title, listing, and removal that
// never reaches outside the albums folder whatever key a page holds.
namespace {

// The key is passed on without any check here, so that tests can also hand over malformed ones.
// The caller owns the reference and lends it by pointer.
std::unique_ptr<EntityRefGallery> reference(const QString &key)
{
    auto ref = std::make_unique<EntityRefGallery>();
    ref->setKey(key);
    return ref;
}

} // namespace

class TestAlbumFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void creationsAreDistinctAndTitled();
    void listingSkipsSideFiles();
    void removalDeletesFolderAndSideFile();
    void unsafeKeysDeleteNothing_data();
    void unsafeKeysDeleteNothing();
    void blockedAlbumsFolderCreatesNothing();
    void paths();

private:
    // The path ends with a slash: tests append keys to it directly, and cut the last character to
    // get the folder's bare name.
    QString albums() const { return CentralizedComponentTools::entitiesRootPath(mProject.get()); }

    // Declared before the project, hence destroyed after it: the folder outlasts the project
    // opened in it.
    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Project> mProject;
};

void TestAlbumFolders::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_albumfolders"));
}

// Qt Test calls this before each test function and each data row, so every row of
// unsafeKeysDeleteNothing can create its files and link afresh.
void TestAlbumFolders::init()
{
    // The old project goes first, because replacing mDir deletes the folder on disk in which it
    // was opened.
    mProject.reset();
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mProject = openNewProject(*mDir);
    QVERIFY(mProject);
}

void TestAlbumFolders::creationsAreDistinctAndTitled()
{
    const QString first = CentralizedComponentTools::createEntityFolder(mProject.get());
    const QString second = CentralizedComponentTools::createEntityFolder(mProject.get());
    QVERIFY(first.startsWith(QLatin1String("p_album_")));
    QVERIFY(second.startsWith(QLatin1String("p_album_")));
    QVERIFY(first != second);
    QVERIFY(QFileInfo(albums() + first).isDir());
    QVERIFY(QFileInfo(albums() + second).isDir());
    QStringList titles;
    for (const QString &key : {first, second}) {
        VFileData data;
        QVERIFY(data.readFile(albums() + key));
        titles << data.title;
        QCOMPARE(data.folder, QString());
    }
    // Sorted so that the check does not depend on which album got which title; the second title
    // must carry a number to stay distinct.
    titles.sort();
    QCOMPARE(titles, QStringList({"New gallery", "New gallery (1)"}));
}

void TestAlbumFolders::listingSkipsSideFiles()
{
    const QString first = CentralizedComponentTools::createEntityFolder(mProject.get());
    const QString second = CentralizedComponentTools::createEntityFolder(mProject.get());
    // Creating albums also leaves this folder among them. Neither it nor the loose text file may
    // be listed as an album.
    QVERIFY(QFileInfo(albums() + QStringLiteral("$vdatas")).isDir());
    QVERIFY(TestSupport::writeFile(albums() + QStringLiteral("notes.txt"), "not an album"));
    QStringList expected{first, second};
    // The keys are not known in advance, so they are sorted here to match the listing, which must
    // come back in order.
    expected.sort();
    QCOMPARE(CentralizedComponentTools::entityFolders(mProject.get()), expected);
}

void TestAlbumFolders::removalDeletesFolderAndSideFile()
{
    const QString key = CentralizedComponentTools::createEntityFolder(mProject.get());
    // A file in a subfolder makes sure that the removal takes the whole tree.
    QVERIFY(TestSupport::writeFile(albums() + key + QStringLiteral("/photos/p1.jpg"), "jpeg"));
    const QString sideFile = VFileData::vdataFilePath(albums() + key);
    QVERIFY(QFileInfo::exists(sideFile));
    // A key with a trailing slash must designate the same album.
    const auto ref = reference(key + QLatin1Char('/'));
    QVERIFY(CentralizedComponentTools::removeEntityFolder(mProject.get(), ref.get()));
    QVERIFY(!QFileInfo::exists(albums() + key));
    QVERIFY(!QFileInfo::exists(sideFile));
    // Removing the album a second time reports false, and the albums folder itself stays.
    QVERIFY(!CentralizedComponentTools::removeEntityFolder(mProject.get(), ref.get()));
    QVERIFY(QFileInfo(albums()).isDir());
}

void TestAlbumFolders::unsafeKeysDeleteNothing_data()
{
    QTest::addColumn<QString>("key");
    // These keys would lead a plain path join away from a single album: "p_album_a/../../y"
    // reduces to "../y", while "." and the empty key give the albums folder itself, with every
    // album in it.
    QTest::newRow("parent") << "../x";
    QTest::newRow("climbing through an album") << "p_album_a/../../y";
    QTest::newRow("nested") << "p_album_a/inner";
    QTest::newRow("backslash") << "p_album_a\\inner";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
    // The name looks like an ordinary album's, so checking the text is not enough: only following
    // the link shows that it leads outside.
    QTest::newRow("link leading outside") << "p_album_link";
}

void TestAlbumFolders::unsafeKeysDeleteNothing()
{
    QFETCH(QString, key);
    // Sentinels beside the project, inside it and inside an album.
    const QString outside = mDir->path() + QStringLiteral("/x/sentinel.txt");
    const QString project = mProject->folder() + QStringLiteral("y/sentinel.txt");
    QVERIFY(TestSupport::writeFile(outside, "keep"));
    QVERIFY(TestSupport::writeFile(project, "keep"));
    QVERIFY(TestSupport::writeFile(albums() + QStringLiteral("p_album_a/inner/sentinel.txt"), "keep"));
    // The link's target exists by now, since the first sentinel was written into it. Deleting
    // through the link would take that sentinel away.
    QVERIFY(QFile::link(mDir->path() + QStringLiteral("/x"), albums() + QStringLiteral("p_album_link")));

    const auto ref = reference(key);
    QVERIFY(!CentralizedComponentTools::removeEntityFolder(mProject.get(), ref.get()));
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(project));
    QVERIFY(QFileInfo::exists(albums() + QStringLiteral("p_album_a/inner/sentinel.txt")));
    QVERIFY(QFileInfo(albums()).isDir());
}

void TestAlbumFolders::blockedAlbumsFolderCreatesNothing()
{
    QDir(albums()).removeRecursively();
    const QString root = albums();
    // Without its final slash the path names a plain file, which prevents a folder of that name
    // from being created.
    QVERIFY(TestSupport::writeFile(root.chopped(1), "a file where the folder goes"));
    // An empty key is the sign of failure, for a blocked folder as for a null project, and the
    // file in the way must be left as it is.
    QCOMPARE(CentralizedComponentTools::createEntityFolder(mProject.get()), QString());
    QVERIFY(QFileInfo(root.chopped(1)).isFile());
    QCOMPARE(CentralizedComponentTools::createEntityFolder(nullptr), QString());
}

void TestAlbumFolders::paths()
{
    QCOMPARE(CentralizedComponentTools::entityFolderPath(mProject.get(), nullptr), QString());
    // This album is never created: the path is composed from the key alone, with a slash at its
    // end. A null project or reference gives an empty path.
    const auto ref = reference(QStringLiteral("p_album_1"));
    QCOMPARE(CentralizedComponentTools::entityFolderPath(mProject.get(), ref.get()), albums() + QStringLiteral("p_album_1/"));
    QCOMPARE(CentralizedComponentTools::entityFolderPath(nullptr, ref.get()), QString());
    QVERIFY(!CentralizedComponentTools::removeEntityFolder(nullptr, ref.get()));
}

QTEST_MAIN(TestAlbumFolders)
#include "tst_albumfolders.moc"
