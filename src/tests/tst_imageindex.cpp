/*
 * Exercises the index that gives published file names and stamps to the image variants pages use,
 * and the units that write those variants to a site folder. A test typically opens a new project
 * in a temporary folder, writes source pictures, makes references with newRef and enters them
 * through savePage or updatePageIndex. It then checks the index in memory, the index file on disk,
 * or the files written through a LocalRun. A second Project opened on the same folder plays
 * another program or a later run, so what it sees comes from the files the first one saved.
 */
#include "MObject/MObjectContainer.h"
#include "MObject/MObjectContext.h"
#include "ProjectTestHelpers.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySerializableImage.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/UnitWritePool.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QImage>
#include <QMap>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <memory>

// A component kind holding image references.
class DataCompImagesProbe : public DataComponent
{
    Q_OBJECT
public:
    // The tests append references to the images list directly, so there is no item to create here.
    ItemGeneric *newItem() override { return nullptr; }
    // Hands the reference list to the context under the name images, once the base class has
    // handled its own fields. Without it the references would not be part of the saved page, and
    // an index rebuilt from the pages would find no image in them.
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("images"), images);
    }

    // savePage puts in references made with new and keeps no hold on them, so they live and die
    // with this container and its page.
    MObjectContainer<EntityRefImage> images;
};
// Makes the class known by name, so that a page read back from its file can create this component
// again.
MOBJECT_REGISTER(DataCompImagesProbe)

namespace {

// Key of the usual source picture, relative to the resources folder. The first variant entered for
// it is published under this same name, and later ones get a number, as in sl_images/img_1.jpg.
const QString Img = QStringLiteral("sl_images/img.jpg");

// Writes a one-colour JPEG of the given size under the resources folder, creating the folders on
// the way and replacing a picture already there. The key is appended as it stands, so a key
// starting with ../ lands outside the resources folder, which unsafeEntryWritesNothing makes use
// of.
bool writeImage(Project *project, const QString &key, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels; filling it makes the picture the
    // same on every run.
    image.fill(QColor(40, 120, 200));
    const QString path = project->path(Project::ResourcesFolder) + key;
    // The result is not looked at: if the folder cannot be made, the save below fails and returns
    // false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "JPG");
}

// Makes a reference the caller has to place: in a unique_ptr, in a page through savePage, or in a
// list it deletes. Type 1 stands for a background in these tests. Scaling 1 and 2 are what
// sharedEntries_data calls double scaling and no scaling.
EntityRefImage *newRef(const QString &key, const QSize &maxSize, int type = 0, int scaling = 0)
{
    auto *reference = new EntityRefImage;
    reference->setKey(key);
    reference->transformation().setMaxSize(maxSize);
    reference->transformation().setImageScaling(scaling);
    reference->setType(type);
    return reference;
}

// Saves a page of one component holding the references.
bool savePage(Project *project, const QString &key, const QList<EntityRefImage *> &references)
{
    auto page = createPage(project, key);
    if (!page)
        return false;
    // Builds the nesting a page needs to hold a component: layout, container, row, then the probe
    // with its images.
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    auto *probe = new DataCompImagesProbe;
    container->addRow()->elementList().append(probe);
    for (EntityRefImage *reference : references)
        probe->images.append(reference);
    // Saving also brings the project's index up to date: the tests read its entries right after
    // this call. An empty reference list is fine and gives a page that uses no image.
    return page->save(project);
}

// The entries of the index file by image key: published name and stamp.
QMap<QString, QString> entriesOnFile(const QString &path)
{
    // Loaded without a project, from the path alone, so the result shows what is on disk and not
    // what some open project holds in memory.
    ImageSynchroCentralizer stored(nullptr);
    QMap<QString, QString> entries;
    // A file that cannot be loaded gives an empty map, which the callers then see as missing
    // names.
    if (!stored.load(path))
        return entries;
    // Values look like sl_images/img_1.jpg?v=1700000000, with the stamp in decimal. The image key
    // covers the transformation as well as the source, so two sizes of one picture stay two items.
    for (const ImageSynchroEntry *entry : stored.entries())
        entries.insert(entry->imageKey(), entry->publishFile() + QStringLiteral("?v=") + QString::number(entry->mod()));
    return entries;
}

// Published names in the order of the index. The expected lists depend on that order, since the
// first variant entered gets the plain name and the next ones get numbers.
QStringList publishFiles(const ImageSynchroCentralizer *index)
{
    QStringList files;
    for (const ImageSynchroEntry *entry : index->entries())
        files << entry->publishFile();
    return files;
}

// What identify reads of a written image: width, height and interlace mode.
QString identify(const QString &path)
{
    // Callers make sure the program exists with SL_REQUIRE_PROGRAM before coming here.
    const QString program = TestSupport::findProgram(QStringLiteral("identify"));
    const TestSupport::ProcessResult result =
        TestSupport::run(program, {QStringLiteral("-format"), QStringLiteral("%w %h %[interlace]"), path});
    // A progressive JPEG gives text such as 600 400 JPEG, a baseline one ends in None. On failure
    // the error output is returned instead, so the comparison in the test fails and shows the
    // reason.
    return result.exitCode == 0 ? QString::fromUtf8(result.out).trimmed() : QString::fromUtf8(result.err);
}

// A publication run into a local folder.
struct LocalRun
{
    // Publication mode keeps the names of the index, where preview mode shortens them. With the
    // local settings the files land under the folder, where the tests read them back by published
    // name.
    explicit LocalRun(Project *project, const QString &folder)
        : context(project)
    {
        context.setMode(SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(true, folder);
    }

    SynchronizationContext context;
};

// Makes the unit that writes one index entry. The project may be null when only the target names
// are asked for, as in previewShortensBothTargets.
std::unique_ptr<EntityImage> unitOf(Project *project, const ImageSynchroEntry *entry)
{
    auto unit = std::make_unique<EntityImage>(project);
    unit->setFromEntry(entry);
    return unit;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with initTestCase before
// them all. A slot ending in _data fills the table for the test of the same name, which then runs
// once per row. The tests share no state: each one that needs files makes its own temporary
// folder.
class TestImageIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void variantsKeepTheirNames();
    void sharedEntries_data();
    void sharedEntries();
    void publishedNamesAreUniqueAcrossPictures_data();
    void publishedNamesAreUniqueAcrossPictures();
    void unusedVariantIsDropped();
    void indexPutBackGivesNoStampTwice();
    void twoIndexesKeepEachOthersEntries_data();
    void twoIndexesKeepEachOthersEntries();
    void missingSourceGetsNoEntry();
    void invalidEntriesAreDropped_data();
    void invalidEntriesAreDropped();
    void unreadFilesLeaveTheIndexAlone_data();
    void unreadFilesLeaveTheIndexAlone();
    void imageUnitsWriteProgressiveVariants();
    void imageUnitsWrittenOnThePool();
    void imageUnitIdFollowsItsSource_data();
    void imageUnitIdFollowsItsSource();
    void largeBackgroundWritesReducedCopy_data();
    void largeBackgroundWritesReducedCopy();
    void previewShortensBothTargets();
    void unsafeEntryWritesNothing_data();
    void unsafeEntryWritesNothing();
    void serialisableImageReference();
};

void TestImageIndex::initTestCase()
{
    // Sends the standard locations to Qt's test folders, so the tests do not touch the user's own
    // settings and data. It has to come before a project is opened.
    QStandardPaths::setTestModeEnabled(true);
}

void TestImageIndex::variantsKeepTheirNames()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(1200, 800)));

    // The 600 size is used by both pages and the 300 size by the second alone: three references,
    // but two entries. Page a is saved first, so 600 takes img.jpg and 300 takes img_1.jpg.
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), {newRef(Img, QSize(600, 600))}));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/b.xml"),
                     {newRef(Img, QSize(300, 300)), newRef(Img, QSize(600, 600))}));

    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    QCOMPARE(publishFiles(index), QStringList({QStringLiteral("sl_images/img.jpg"), QStringLiteral("sl_images/img_1.jpg")}));

    // A new reference belonging to no page finds the entry too: the lookup goes by the picture and
    // its transformation, not by the object.
    std::unique_ptr<EntityRefImage> second(newRef(Img, QSize(300, 300)));
    const ImageSynchroEntry *secondEntry = index->entries().at(1);
    // With false the plain published name comes back; with true the stamp follows as ?v= in base
    // 32, not in the decimal form used by entriesOnFile.
    QCOMPARE(index->findPublicationFile(second.get(), false), QStringLiteral("sl_images/img_1.jpg"));
    QCOMPARE(index->findPublicationFile(second.get(), true),
             QStringLiteral("sl_images/img_1.jpg?v=") + QString::number(secondEntry->mod(), 32));

    // Another project opened on the folder rebuilds the same index and leaves the file alone.
    const QByteArray saved = TestSupport::readFile(index->indexFilePath());
    // Confirms that the bytes are a real saved index, since two empty reads would also compare
    // equal below.
    QVERIFY(saved.contains("ROOT_MOBJECT") && saved.contains("class=\"ImageSynchroCentralizer\""));
    Project other;
    QVERIFY(other.openProject(project->folder(), true));
    QCOMPARE(TestSupport::readFile(index->indexFilePath()), saved);
    const QList<ImageSynchroEntry *> reloaded = other.imageSynchroCentralizer()->entries();
    QCOMPARE(reloaded.size(), 2);
    for (int i = 0; i < reloaded.size(); ++i) {
        // The image keys are compared on their own, beside equals, so that both the entry and the
        // key it is found by survive the reload.
        QVERIFY(reloaded.at(i)->equals(index->entries().at(i)));
        QCOMPARE(reloaded.at(i)->imageKey(), index->entries().at(i)->imageKey());
    }
}

// The first reference is the same in all rows, 600 by 600, type 0, not rotated. The columns
// describe the second one, apart from scaling, which both share, and entries, the number of index
// entries expected for the two. With scaling 2, sizes 600 and 300 share one entry, but a rotation
// of 90 still makes a second.
void TestImageIndex::sharedEntries_data()
{
    QTest::addColumn<QSize>("size2");
    QTest::addColumn<int>("type2");
    QTest::addColumn<int>("scaling");
    QTest::addColumn<int>("rotation2");
    QTest::addColumn<int>("entries");

    QTest::newRow("same variant") << QSize(600, 600) << 0 << 0 << 0 << 1;
    QTest::newRow("another size") << QSize(300, 300) << 0 << 0 << 0 << 2;
    QTest::newRow("another type") << QSize(600, 600) << 1 << 0 << 0 << 2;
    QTest::newRow("double scaling, another size") << QSize(300, 300) << 0 << 1 << 0 << 2;
    QTest::newRow("no scaling ignores sizes") << QSize(300, 300) << 0 << 2 << 0 << 1;
    QTest::newRow("no scaling keeps the rotation") << QSize(300, 300) << 0 << 2 << 90 << 2;
}

void TestImageIndex::sharedEntries()
{
    QFETCH(QSize, size2);
    QFETCH(int, type2);
    QFETCH(int, scaling);
    QFETCH(int, rotation2);
    QFETCH(int, entries);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // The source must exist to get an entry. At 80 by 60 it is smaller than both sizes asked for,
    // so two entries come from what the references ask and not from a difference in the resulting
    // pictures.
    QVERIFY(writeImage(project.get(), Img, QSize(80, 60)));

    std::unique_ptr<EntityRefImage> first(newRef(Img, QSize(600, 600), 0, scaling));
    std::unique_ptr<EntityRefImage> second(newRef(Img, size2, type2, scaling));
    second->transformation().setRotation(rotation2);
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    // The index is updated directly, without page files: the key is enough to tell which page uses
    // the references.
    index->updatePageIndex(QStringLiteral("pages/a.xml"), {first.get()});
    index->updatePageIndex(QStringLiteral("pages/b.xml"), {second.get()});

    QCOMPARE(index->entries().size(), entries);
    // With one entry the second reference resolves to the first one's file; with two it gets the
    // numbered name.
    QCOMPARE(index->findPublicationFile(second.get(), false),
             entries == 1 ? QStringLiteral("sl_images/img.jpg") : QStringLiteral("sl_images/img_1.jpg"));
}

// The order of entry decides the names. If team.jpg comes first, its 300 size takes team_1.jpg,
// and the picture of that name has to move on to team_1_1.jpg. If the picture comes first, it
// keeps team_1.jpg, and the 300 size of team.jpg skips that number and takes team_2.jpg.
void TestImageIndex::publishedNamesAreUniqueAcrossPictures_data()
{
    QTest::addColumn<bool>("variantFirst");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("second size of team.jpg first") << true
        << QStringList{"sl_images/team.jpg", "sl_images/team_1.jpg", "sl_images/team_1_1.jpg"};
    QTest::newRow("picture team_1.jpg first") << false
        << QStringList{"sl_images/team_1.jpg", "sl_images/team.jpg", "sl_images/team_2.jpg"};
}

// "team.jpg" at two sizes beside a picture "team_1.jpg": three files, each written with its own
// picture, under names that stay from run to run.
void TestImageIndex::publishedNamesAreUniqueAcrossPictures()
{
    SL_REQUIRE_PROGRAM(identifyProgram, "identify");
    QFETCH(bool, variantFirst);
    QFETCH(QStringList, names);
    QTemporaryDir scratch;
    QTemporaryDir out;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString team = QStringLiteral("sl_images/team.jpg");
    const QString other = QStringLiteral("sl_images/team_1.jpg");
    QVERIFY(writeImage(project.get(), team, QSize(1200, 800)));
    QVERIFY(writeImage(project.get(), other, QSize(90, 90)));
    // Both lists are saved in either row; the flag swaps which goes to page a and is therefore
    // entered first. The pages take over the references.
    const QList<EntityRefImage *> teamSizes{newRef(team, QSize(600, 600)), newRef(team, QSize(300, 300))};
    const QList<EntityRefImage *> otherPicture{newRef(other, QSize(600, 600))};
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), variantFirst ? teamSizes : otherPicture));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/b.xml"), variantFirst ? otherPicture : teamSizes));

    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    QCOMPARE(publishFiles(index), names);
    LocalRun run(project.get(), out.path());
    QMap<QString, QString> written;
    // Writes every variant and notes what identify says of the file. The map goes by published
    // name, so two entries under one name would leave fewer than three items.
    for (const ImageSynchroEntry *entry : index->entries()) {
        QVERIFY(unitOf(project.get(), entry)->synchronize(&run.context));
        written.insert(entry->publishFile(), identify(out.path() + QLatin1Char('/') + entry->publishFile()));
    }
    QCOMPARE(written.size(), 3);
    std::unique_ptr<EntityRefImage> otherRef(newRef(other, QSize(600, 600)));
    // Looks the files up through the index, to prove that each name holds its own picture. The 90
    // by 90 picture is not enlarged to 600, and 1200 by 800 fitted into 300 by 300 gives 300 by
    // 200.
    QCOMPARE(written.value(index->findPublicationFile(otherRef.get(), false)), QStringLiteral("90 90 JPEG"));
    std::unique_ptr<EntityRefImage> smaller(newRef(team, QSize(300, 300)));
    QCOMPARE(written.value(index->findPublicationFile(smaller.get(), false)), QStringLiteral("300 200 JPEG"));

    // The next run's rebuild keeps every name and every version: nothing is written again.
    const QByteArray saved = TestSupport::readFile(index->indexFilePath());
    Project reopened;
    QVERIFY(reopened.openProject(project->folder(), true));
    // The rebuild is asked for outright, so the equal bytes below come from a full pass over the
    // pages and not from merely loading the file.
    QVERIFY(reopened.imageSynchroCentralizer()->rebuildIndex());
    QCOMPARE(TestSupport::readFile(index->indexFilePath()), saved);
}

// Every picture of a page renewed at once, then the index put back from the copy taken before,
// a second later, and the pictures renewed again: no published name comes back with a stamp it
// had, which would give two different copies one address and one unit id.
void TestImageIndex::indexPutBackGivesNoStampTwice()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QList<EntityRefImage *> references;
    for (int i = 0; i < 8; ++i) {
        const QString key = QStringLiteral("sl_images/picture%1.jpg").arg(i);
        QVERIFY(writeImage(project.get(), key, QSize(40, 30)));
        references << newRef(key, QSize(600, 600));
    }
    const QString pageKey = QStringLiteral("pages/a.xml");
    QVERIFY(savePage(project.get(), pageKey, references));
    const QString indexPath = project->imageSynchroCentralizer()->indexFilePath();
    // The index as it was before any renewal; it is written back further down.
    const QByteArray copy = TestSupport::readFile(indexPath);
    QVERIFY(!copy.isEmpty());

    // As the screen settings and Refresh web site do: new entries, made by the pages' saves.
    const auto renew = [&pageKey](Project *opened) {
        QSet<QString> stamps;
        opened->imageSynchroCentralizer()->renewEntriesOfPresentSources();
        Page page;
        if (!page.openByKey(opened, pageKey) || !page.save(opened))
            return stamps;
        for (const ImageSynchroEntry *entry : opened->imageSynchroCentralizer()->entries())
            stamps << entry->publishFile() + QStringLiteral("?v=") + QString::number(entry->mod(), 32);
        return stamps;
    };
    const QSet<QString> before = renew(project.get());
    QCOMPARE(before.size(), 8);
    const qint64 renewed = QDateTime::currentSecsSinceEpoch();
    // The clock is read in whole seconds, so a difference of one could pass after a few
    // milliseconds. Waiting for two ensures that more than a full second has gone by, with ten
    // seconds as the limit.
    QVERIFY(QTest::qWaitFor([renewed] { return QDateTime::currentSecsSinceEpoch() >= renewed + 2; }, 10000));

    QVERIFY(TestSupport::writeFile(indexPath, copy));
    // A new project is needed to read the file put back, because the first one still holds the
    // renewed entries in memory.
    Project putBack;
    QVERIFY(putBack.openProject(project->folder(), true));
    const QSet<QString> after = renew(&putBack);
    QCOMPARE(after.size(), 8);
    // The addresses present in both sets; the names are the same eight, so the stamps have to
    // differ. Those that come twice are listed in the failure message.
    const QSet<QString> twice = before & after;
    QVERIFY2(twice.isEmpty(), qPrintable(QStringList(twice.cbegin(), twice.cend()).join(QStringLiteral(", "))));
}

void TestImageIndex::unusedVariantIsDropped()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(80, 60)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), {newRef(Img, QSize(600, 600))}));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/b.xml"), {newRef(Img, QSize(300, 300))}));
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    QCOMPARE(index->entries().size(), 2);

    // The page is opened from its file as an object of its own, then removed. Its 300 variant has
    // no other user, so img_1.jpg has to leave both the index in memory and the file, while the
    // 600 variant of page a stays.
    Page pageB;
    QVERIFY(pageB.open(project->keyPath(Project::ElementsFolder, QStringLiteral("pages/b.xml"))));
    QVERIFY(pageB.remove(project.get()));
    QCOMPARE(publishFiles(index), QStringList({QStringLiteral("sl_images/img.jpg")}));
    QVERIFY(!TestSupport::readFile(index->indexFilePath()).contains("img_1.jpg"));

    // The freed name goes to the next variant.
    QVERIFY(savePage(project.get(), QStringLiteral("pages/c.xml"), {newRef(Img, QSize(150, 150))}));
    QCOMPARE(publishFiles(index), QStringList({QStringLiteral("sl_images/img.jpg"), QStringLiteral("sl_images/img_1.jpg")}));

    // A rebuild gives a variant only to the pages that use it: removing its one page drops it.
    Project other;
    // Without an index file the second project has to build its entries from the pages left on
    // disk, a and c.
    QVERIFY(QFile::remove(index->indexFilePath()));
    QVERIFY(other.openProject(project->folder(), true));
    QCOMPARE(other.imageSynchroCentralizer()->entries().size(), 2);
    other.imageSynchroCentralizer()->removePageIndex(QStringLiteral("pages/c.xml"));
    QCOMPARE(publishFiles(other.imageSynchroCentralizer()), QStringList({QStringLiteral("sl_images/img.jpg")}));
}

// The sizes in first are those of page a at the start, other those the run enters for page b, and
// firstAfter those of page a when the editor saves it again. The names are what the index file
// must hold after both later saves, in sorted order.
void TestImageIndex::twoIndexesKeepEachOthersEntries_data()
{
    QTest::addColumn<QList<QSize>>("first");
    QTest::addColumn<QList<QSize>>("other");
    QTest::addColumn<QList<QSize>>("firstAfter");
    QTest::addColumn<QStringList>("names");
    // The variant of 600 is on the file from the start, read by both.
    QTest::newRow("the other enters a variant") << QList<QSize>{{600, 600}} << QList<QSize>{{600, 600}, {300, 300}}
                                                << QList<QSize>{{600, 600}}
                                                << QStringList{"sl_images/img.jpg", "sl_images/img_1.jpg"};
    // The run enters 200 as img_1.jpg and 300 as img_2.jpg. The editor then enters 300 without
    // having read that; by its own count it would be img_1.jpg, but it has to end up as the run's
    // img_2.jpg.
    QTest::newRow("both enter one variant") << QList<QSize>{{600, 600}} << QList<QSize>{{600, 600}, {200, 200}, {300, 300}}
                                            << QList<QSize>{{600, 600}, {300, 300}}
                                            << QStringList{"sl_images/img.jpg", "sl_images/img_1.jpg", "sl_images/img_2.jpg"};
    // Both sides would pick img_1.jpg, the run for 300 and the editor for 200. The run saved first
    // and keeps it, so the editor's variant has to become img_2.jpg.
    QTest::newRow("each enters a variant under one name") << QList<QSize>{{600, 600}} << QList<QSize>{{600, 600}, {300, 300}}
                                                          << QList<QSize>{{600, 600}, {200, 200}}
                                                          << QStringList{"sl_images/img.jpg", "sl_images/img_1.jpg", "sl_images/img_2.jpg"};
    // The run still holds the 300 entry it read at the start. Its save must not bring that entry
    // back after the editor has dropped it.
    QTest::newRow("the first drops a variant the other left alone")
        << QList<QSize>{{600, 600}, {300, 300}} << QList<QSize>{{600, 600}} << QList<QSize>{{600, 600}}
        << QStringList{"sl_images/img.jpg"};
}

// The editor's index and a run's, both read from one file: what one enters keeps the name and the
// stamp it was saved under through the other's saves, names stay unique, and what one drops as
// unused does not come back from the other's save.
void TestImageIndex::twoIndexesKeepEachOthersEntries()
{
    QFETCH(QList<QSize>, first);
    QFETCH(QList<QSize>, other);
    QFETCH(QList<QSize>, firstAfter);
    QFETCH(QStringList, names);
    // Makes new references on each call, because savePage gives those it gets to the page and they
    // cannot be used a second time.
    const auto references = [](const QList<QSize> &sizes) {
        QList<EntityRefImage *> made;
        for (const QSize &size : sizes)
            made << newRef(Img, size);
        return made;
    };
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(1200, 800)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), references(first)));
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    // Settles the index file before the second project opens, so both sides start from the same
    // entries.
    QVERIFY(index->rebuildIndex());
    Project run;
    QVERIFY(run.openProject(project->folder(), true));
    ImageSynchroCentralizer *runIndex = run.imageSynchroCentralizer();

    // The run's references live with the run; the editor's with its page.
    const QList<EntityRefImage *> held = references(other);
    // QVERIFY and QCOMPARE leave the function on failure; the guard deletes the references on
    // those paths too.
    const auto release = qScopeGuard([&] { qDeleteAll(held); });
    runIndex->updatePageIndex(QStringLiteral("pages/b.xml"), held);
    // What the file holds once the run has entered its variants: the names and stamps that later
    // saves have to respect.
    const QMap<QString, QString> entered = entriesOnFile(index->indexFilePath());
    // The editor saves with an index read before the run's change, which is the moment its save
    // could overwrite the run's entries.
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), references(firstAfter)));
    const QMap<QString, QString> afterEditor = entriesOnFile(index->indexFilePath());
    // The run saves again, holding what it read.
    runIndex->updatePageIndex(QStringLiteral("pages/b.xml"), held);
    const QMap<QString, QString> afterRun = entriesOnFile(index->indexFilePath());

    // The file is checked after the editor's save and again after the run's, since either could
    // lose or double a name.
    for (const QMap<QString, QString> &entries : {afterEditor, afterRun}) {
        QStringList files;
        for (const QString &entry : entries)
            files << entry.section(QLatin1Char('?'), 0, 0);
        // The map is ordered by image key, not by file name, so the names are sorted to match the
        // expected list.
        std::sort(files.begin(), files.end());
        QCOMPARE(files, names);
    }
    // Every variant the run entered and a page of either still uses keeps its name and stamp.
    QStringList used;
    // Collects the keys of the sizes that page a or page b still uses at the end. The key of a
    // reference equals the image key of its entry, so the two can be compared directly.
    for (const QSize &size : other + firstAfter)
        used << std::unique_ptr<EntityRefImage>(newRef(Img, size))->entityKey();
    for (auto entry = entered.cbegin(); entry != entered.cend(); ++entry) {
        // An entry that neither page uses any longer may go, like the 300 variant in the last row,
        // so its name and stamp are not checked.
        if (!used.contains(entry.key()))
            continue;
        QCOMPARE(afterEditor.value(entry.key()), entry.value());
        QCOMPARE(afterRun.value(entry.key()), entry.value());
    }
    // The editor's index in memory has to know the run's entries as well: in the first row it
    // holds two, although its own page uses one size.
    QCOMPARE(publishFiles(index).size(), names.size());
}

void TestImageIndex::missingSourceGetsNoEntry()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // No picture is written for this key, so the source does not exist on disk.
    std::unique_ptr<EntityRefImage> missing(newRef(QStringLiteral("sl_images/none.jpg"), QSize(10, 10)));
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    index->updatePageIndex(QStringLiteral("pages/a.xml"), {missing.get()});
    QVERIFY(index->entries().isEmpty());

    // The capture starts after the index update, so the message it finds comes from the lookup.
    // Asking for the name of an image without an entry gives an empty string and is logged as a
    // programming error, with the key of the picture and the key of the variant.
    LogCapture log;
    QCOMPARE(index->findPublicationFile(missing.get(), true), QString());
    QVERIFY(log.contains(QStringLiteral("ImageSynchroCentralizer::findPublicationFile sl_images/none.jpg ")
                             + missing->entityKey(),
                         LogProgrammingError));
}

// Each row spoils one field of an otherwise good entry: the published name in the first six, the
// source key in the last. The backslash and drive letter forms have to be refused on every
// platform, including those where they are ordinary characters in a file name.
void TestImageIndex::invalidEntriesAreDropped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("publishFile");

    QTest::newRow("name leaving the root") << Img << "sl_images/../../outside.jpg";
    QTest::newRow("absolute name") << Img << "/tmp/outside.jpg";
    QTest::newRow("backslash") << Img << "sl_images\\..\\x.jpg";
    QTest::newRow("drive letter") << Img << "C:/x.jpg";
    QTest::newRow("name used twice") << Img << "sl_images/img.jpg";
    QTest::newRow("no name") << Img << "";
    QTest::newRow("source outside the resources") << "../../secret.jpg" << "sl_images/secret.jpg";
}

void TestImageIndex::invalidEntriesAreDropped()
{
    QFETCH(QString, key);
    QFETCH(QString, publishFile);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(80, 60)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), {newRef(Img, QSize(600, 600))}));
    const QString path = project->imageSynchroCentralizer()->indexFilePath();

    // A second entry, as an edited or imported index file may hold it.
    QDomDocument document;
    QVERIFY(document.setContent(TestSupport::readFile(path)));
    QDomElement images = document.documentElement().firstChildElement(QStringLiteral("images"));
    // A deep copy of the valid entry keeps all its other fields good, so the refusal can come from
    // nothing but the key or the name set below.
    QDomElement copy = images.firstChildElement(QStringLiteral("OBJECT")).cloneNode(true).toElement();
    copy.firstChildElement(QStringLiteral("key")).setAttribute(QStringLiteral("val"), key);
    copy.firstChildElement(QStringLiteral("publish_file")).setAttribute(QStringLiteral("val"), publishFile);
    images.appendChild(copy);
    QVERIFY(TestSupport::writeFile(path, document.toByteArray()));

    // The capture has to be in place before the project opens, because the entries are checked and
    // the refusal logged while the index is loaded.
    LogCapture log;
    Project other;
    QVERIFY(other.openProject(project->folder(), true));
    QVERIFY(log.contains(QStringLiteral("Entry invalid ") + key + QLatin1Char(' ') + publishFile, LogFailure));
    // The bad entry is dropped alone; the valid one beside it keeps its name.
    QCOMPARE(publishFiles(other.imageSynchroCentralizer()), QStringList({Img}));
}

// The paths are relative to the project folder, which is why the test can tell a page from the
// index file by the start elements/.
void TestImageIndex::unreadFilesLeaveTheIndexAlone_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("index file garbled") << "global_image_index.xml";
    // Without a snapshot, the page's images are unknown: its entries must not look unused.
    QTest::newRow("page truncated, snapshot gone") << "elements/pages/a.xml";
}

// Entries rebuilt from nothing would get new ids and names, and published pages would point to
// images that the next run deletes.
void TestImageIndex::unreadFilesLeaveTheIndexAlone()
{
    QFETCH(QString, damaged);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(1200, 800)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), {newRef(Img, QSize(600, 600))}));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/b.xml"), {newRef(Img, QSize(300, 300))}));
    const QString indexFile = project->imageSynchroCentralizer()->indexFilePath();
    const QStringList published = publishFiles(project->imageSynchroCentralizer());
    QCOMPARE(published.size(), 2);

    const QString path = project->folder() + damaged;
    const QByteArray original = TestSupport::readFile(path);
    // Cutting the file in half leaves XML that ends in the middle and cannot be parsed.
    QVERIFY(TestSupport::writeFile(path, original.left(original.size() / 2)));
    if (damaged.startsWith(QLatin1String("elements/")))
        QVERIFY(QFile::remove(SnapshotElement::filePath(project.get(), QStringLiteral("pages/a.xml"))));
    // Read after the damage is done. In the first row this is the garbled index itself, so the
    // later comparison shows that even a broken index file is not written over.
    const QByteArray indexBefore = TestSupport::readFile(indexFile);

    Project other;
    QVERIFY(other.openProject(project->folder(), true));
    ImageSynchroCentralizer *index = other.imageSynchroCentralizer();
    QVERIFY(!index->rebuildIndex());
    // Nor saved over by a later change.
    QVERIFY(savePage(&other, QStringLiteral("pages/c.xml"), {}));
    QVERIFY(!index->saveIndex());
    QCOMPARE(TestSupport::readFile(indexFile), indexBefore);

    // Once the file is whole again the same index object recovers without reopening the project,
    // and with the names it had before.
    QVERIFY(TestSupport::writeFile(path, original));
    QVERIFY(index->rebuildIndex());
    QCOMPARE(publishFiles(index), published);
}

void TestImageIndex::imageUnitsWriteProgressiveVariants()
{
    SL_REQUIRE_PROGRAM(identifyProgram, "identify");
    QTemporaryDir scratch;
    QTemporaryDir out;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(1200, 800)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"),
                     {newRef(Img, QSize(600, 600)), newRef(Img, QSize(300, 300))}));

    LocalRun run(project.get(), out.path());
    QStringList written;
    for (const ImageSynchroEntry *entry : project->imageSynchroCentralizer()->entries()) {
        auto unit = unitOf(project.get(), entry);
        QCOMPARE(unit->version(), 17);
        // Named by what it is made from: a unit made again of the same entry has the same id.
        QCOMPARE(unit->modificationId(), unitOf(project.get(), entry)->modificationId());
        // An ordinary image has a single target, the published name itself; a large background has
        // two, as largeBackgroundWritesReducedCopy shows.
        QCOMPARE(unit->targetFiles(&run.context), QStringList({entry->publishFile()}));
        QVERIFY(unit->synchronize(&run.context));
        written << identify(out.path() + QLatin1Char('/') + entry->publishFile());
    }
    // 1200 by 800 fitted into 600 and 300 gives these sizes. The word JPEG in the third place is
    // the interlace mode of a progressive file; a baseline one would read None.
    QCOMPARE(written, QStringList({QStringLiteral("600 400 JPEG"), QStringLiteral("300 200 JPEG")}));
}

// The generation loop hands the image units to a pool of threads and takes their results in
// queue order: each writes the very bytes it writes on its own, a failure reaches its unit, and
// a unit without a detached form is left to the loop.
void TestImageIndex::imageUnitsWrittenOnThePool()
{
    QTemporaryDir scratch;
    QTemporaryDir pooled;
    QTemporaryDir alone;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(1600, 1200)));
    const QString background = QStringLiteral("sl_images/bg.jpg");
    QVERIFY(writeImage(project.get(), background, QSize(3000, 2000)));

    std::vector<std::unique_ptr<ImageSynchroEntry>> entries;
    // Entries are made by hand here and not through the index, which would refuse the last two.
    const auto addEntry = [&entries](const QString &key, const QString &file, const QSize &size, int type) {
        auto entry = std::make_unique<ImageSynchroEntry>();
        entry->setKey(key);
        entry->setPublishFile(file);
        entry->setType(type);
        entry->transformation().setMaxSize(size);
        entries.push_back(std::move(entry));
    };
    // Ten sizes of one source, from 100 up to 640, all smaller than the picture, so several
    // threads work from the same file and each result is different.
    for (int i = 0; i < 10; ++i)
        addEntry(Img, QStringLiteral("sl_images/img_%1.jpg").arg(i), QSize(100 + 60 * i, 100 + 60 * i), 0);
    // The place in the queue matters to the checks below: the background is unit 10, the source
    // that does not exist is 11 and the one outside the resources is 12.
    addEntry(background, background, QSize(3000, 2000), 1);
    addEntry(QStringLiteral("sl_images/missing.jpg"), QStringLiteral("sl_images/missing.jpg"), QSize(300, 300), 0);
    addEntry(QStringLiteral("../outside.jpg"), QStringLiteral("sl_images/outside.jpg"), QSize(300, 300), 0);

    // This vector owns the units and the list beside it holds plain pointers to them for the pool.
    // The units stay at their address when the vector grows, since it moves the unique_ptr and not
    // the unit.
    std::vector<std::unique_ptr<EntityImage>> owned;
    QList<EntitySynchronisable *> units;
    for (const auto &entry : entries) {
        owned.push_back(unitOf(project.get(), entry.get()));
        units << owned.back().get();
    }
    LocalRun pooledRun(project.get(), pooled.path());
    QVector<bool> held;
    QVector<bool> results;
    {
        LogCapture log;
        UnitWritePool pool(&pooledRun.context, units);
        for (int i = 0; i < units.size(); ++i) {
            held << pool.holds(units.at(i));
            // An empty result of write means success. The units are asked for in queue order,
            // whatever order the threads finish in.
            results << pool.write(i).isEmpty();
        }
    }
    // The missing source fails on the pool; the unsafe entry has no detached form.
    QVector<bool> expectedHeld(units.size(), true);
    expectedHeld.last() = false;
    QCOMPARE(held, expectedHeld);
    QVector<bool> expectedResults(units.size(), true);
    expectedResults[11] = false;
    expectedResults[12] = false;
    QCOMPARE(results, expectedResults);

    LocalRun aloneRun(project.get(), alone.path());
    // Covers units 0 to 10, the ones that succeed. The background contributes two files, its copy
    // and the reduced one.
    for (int i = 0; i < 11; ++i) {
        QVERIFY(units.at(i)->synchronize(&aloneRun.context));
        for (const QString &file : units.at(i)->targetFiles(&aloneRun.context)) {
            const QByteArray written = TestSupport::readFile(pooled.path() + QLatin1Char('/') + file);
            // Two files that could not be read would both come back empty and compare equal, so
            // the pooled one is first checked to hold something.
            QVERIFY2(!written.isEmpty(), qPrintable(file));
            QCOMPARE(written, TestSupport::readFile(alone.path() + QLatin1Char('/') + file));
        }
    }
}

// The stale column tells whether the id of the unit must differ after the change. A picture
// replaced with its old file time must be noticed, and so must a new time on the same content.
// Both formats go through the same five changes.
void TestImageIndex::imageUnitIdFollowsItsSource_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stale");
    for (const char *format : {"PNG", "JPG"}) {
        const QByteArray tag(format);
        QTest::newRow(tag + ", untouched") << tag << "untouched" << false;
        QTest::newRow(tag + ", replaced, time kept") << tag << "replaced, time kept" << true;
        QTest::newRow(tag + ", replaced later") << tag << "replaced later" << true;
        QTest::newRow(tag + ", touched only") << tag << "touched" << true;
        // The quality sets the compression of either format.
        QTest::newRow(tag + ", JPEG quality") << tag << "quality" << true;
    }
    // A picture copied without scaling is not encoded again, so the quality setting has no effect
    // on the result and must not make it stale.
    QTest::newRow("JPG copied as it is, JPEG quality") << QByteArray("JPG") << "quality, copied as is" << false;
}

// The log holds the id of the copy last written: a picture replaced under its name, or whose
// JPEG quality changed, must look stale to it, and be written under the same published name.
void TestImageIndex::imageUnitIdFollowsItsSource()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, change);
    QFETCH(bool, stale);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString key = QStringLiteral("sl_images/logo.") + QString::fromLatin1(format).toLower();
    const QString source = project->keyPath(Project::ResourcesFolder, key);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(QDir().mkpath(QFileInfo(source).absolutePath()));
    QVERIFY(picture.save(source, format.constData()));
    // Kept so that the time can be put back after the picture is replaced, which makes the change
    // invisible to a check of the time alone.
    const QDateTime saved = QFileInfo(source).lastModified();
    ImageSynchroEntry entry;
    entry.setKey(key);
    entry.setPublishFile(key);
    // A fixed stamp, so that the ids of the two units can differ through the source or the
    // settings but not through the entry.
    entry.setMod(1700000000);
    if (change.endsWith(QLatin1String("copied as is")))
        entry.transformation().setImageScaling(ImageTransformation::SkipScaling);
    LocalRun run(project.get(), scratch.filePath(QStringLiteral("out")));

    EntityImage before(project.get());
    before.setFromEntry(&entry);
    before.setSourcePath(source);
    QVERIFY(before.modificationId() > 0);
    // Records the unit as written without writing it. This gives the logger the id from before the
    // change to compare with.
    run.context.logger()->setSynchronized(&before, &run.context);

    if (change.startsWith(QLatin1String("quality"))) {
        // The quality rows depend on 100 being different from the value a new project starts with.
        project->generationOptions()->setJpegCompression(100);
    } else if (change != QLatin1String("untouched")) {
        // Only the replaced rows write a new picture, of another size and colour. The touched row
        // goes straight to the file time below.
        if (change != QLatin1String("touched")) {
            picture = QImage(80, 40, QImage::Format_RGB32);
            picture.fill(Qt::green);
            QVERIFY(picture.save(source, format.constData()));
        }
        QFile file(source);
        // Qt sets a file time on an open file only, hence the open without reading or writing
        // anything.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // An offset of 0 gives back the time noted before the change, 60 makes the file one minute
        // newer.
        const int later = change == QLatin1String("replaced, time kept") ? 0 : 60;
        QVERIFY(file.setFileTime(saved.addSecs(later), QFileDevice::FileModificationTime));
    }
    // A new unit from the same entry reads the source and the settings as they are now; the first
    // one took its id before the change.
    EntityImage after(project.get());
    after.setFromEntry(&entry);
    after.setSourcePath(source);
    QCOMPARE(after.key(), before.key());
    QCOMPARE(after.modificationId() != before.modificationId(), stale);
    QCOMPARE(run.context.logger()->isSynchronized(&after), !stale);
    // Writing is asked for in all rows, stale or not. The file under the published name must have
    // the size of the current picture: 80 by 40 if it was replaced, 64 by 32 if not.
    QVERIFY(after.synchronize(&run.context));
    QCOMPARE(QImage(run.context.rootPath() + key).size(), picture.size());

    // Another entry of the same source, or the same entry without its source: other ids.
    ImageSynchroEntry renewed;
    // The same entry with a stamp one higher must give another id although the source is
    // unchanged, so a renewed entry is published again.
    renewed.copyDirect(&entry);
    renewed.setMod(entry.mod() + 1);
    EntityImage other(project.get());
    other.setFromEntry(&renewed);
    other.setSourcePath(source);
    QVERIFY(other.modificationId() != after.modificationId());
    EntityImage gone(project.get());
    gone.setFromEntry(&entry);
    // A path with no file behind it, so the id cannot match the one made with the source present.
    gone.setSourcePath(scratch.filePath(QStringLiteral("nothing.png")));
    QVERIFY(gone.modificationId() != after.modificationId());
}

// The images column lists what identify must report for each target, the main file first. The
// reduced copy has 2738 by 1825, or 4,996,850 pixels, against the 6,000,000 of the source at
// nearly the same proportions. Entries without JPEG at the end are files that stayed baseline.
void TestImageIndex::largeBackgroundWritesReducedCopy_data()
{
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scaling");
    QTest::addColumn<QStringList>("images");

    QTest::newRow("background above the pixel budget")
        << QSize(3000, 2000) << 1 << 0 << QStringList({"3000 2000", "2738 1825 JPEG"});
    QTest::newRow("ordinary image of the same size") << QSize(3000, 2000) << 0 << 0 << QStringList({"3000 2000 JPEG"});
    QTest::newRow("background without size nor scaling") << QSize() << 1 << 2 << QStringList({"3000 2000"});
}

void TestImageIndex::largeBackgroundWritesReducedCopy()
{
    QFETCH(QSize, maxSize);
    QFETCH(int, type);
    QFETCH(int, scaling);
    QFETCH(QStringList, images);
    SL_REQUIRE_PROGRAM(identifyProgram, "identify");

    QTemporaryDir scratch;
    QTemporaryDir out;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString background = QStringLiteral("sl_images/bg.jpg");
    QVERIFY(writeImage(project.get(), background, QSize(3000, 2000)));
    QVERIFY(savePage(project.get(), QStringLiteral("pages/a.xml"), {newRef(background, maxSize, type, scaling)}));
    QCOMPARE(project->imageSynchroCentralizer()->entries().size(), 1);

    LocalRun run(project.get(), out.path());
    auto unit = unitOf(project.get(), project->imageSynchroCentralizer()->entries().first());
    const QStringList targets = unit->targetFiles(&run.context);
    QCOMPARE(targets.size(), images.size());
    QCOMPARE(targets.first(), background);
    // The second target has the same file name, in a folder XS next to the first.
    if (targets.size() == 2)
        QCOMPARE(targets.at(1), QStringLiteral("sl_images/XS/bg.jpg"));
    QVERIFY(unit->synchronize(&run.context));

    QStringList written;
    for (const QString &target : targets)
        written << identify(out.path() + QLatin1Char('/') + target);
    // An unchanged copy keeps the source's baseline encoding.
    for (QString &image : written)
        image.remove(QStringLiteral(" None"));
    QCOMPARE(written, images);
    // The XS folder must not be created when there is nothing to put in it.
    QCOMPARE(QFileInfo::exists(out.path() + QStringLiteral("/sl_images/XS")), targets.size() == 2);
}

void TestImageIndex::previewShortensBothTargets()
{
    ImageSynchroEntry entry;
    entry.setKey(QStringLiteral("sl_images/a_very_long_background_picture.jpg"));
    entry.setPublishFile(entry.key());
    entry.setType(1);
    entry.transformation().setMaxSize(QSize(3000, 2000));
    // No project is needed, since the unit is asked for its target names and writes nothing.
    auto unit = unitOf(nullptr, &entry);

    Project project;
    SynchronizationContext preview(&project);
    preview.setMode(SynchronizationContext::PreviewMode);
    const QStringList targets = unit->targetFiles(&preview);
    QCOMPARE(targets.size(), 2);
    QVERIFY(targets.first().startsWith(QStringLiteral("sl_images/")));
    // The end of the long name is gone, which shows that it was shortened.
    QVERIFY(!targets.first().contains(QStringLiteral("picture")));
    // The name of the reduced copy has to be derived from the shortened name, not from the full
    // one, or a page in preview would point to a file that is not written.
    QCOMPARE(targets.at(1), HTMLFormatingUtils::xsImagePath(targets.first()));

    SynchronizationContext publication(&project);
    publication.setMode(SynchronizationContext::PublicationMode);
    // The same unit gives the full published name in a publication: the mode of the context
    // decides, not the unit.
    QCOMPARE(unit->targetFiles(&publication).first(), entry.key());
}

// One row has a bad published name with a good source, the other a bad source with a good name, so
// each check is tested without the help of the other.
void TestImageIndex::unsafeEntryWritesNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("publishFile");

    QTest::newRow("published outside the root") << Img << "../escaped.jpg";
    QTest::newRow("source outside the resources") << "../outside.jpg" << "sl_images/x.jpg";
}

void TestImageIndex::unsafeEntryWritesNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, publishFile);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(writeImage(project.get(), Img, QSize(80, 60)));
    // The picture outside the resources really exists, so the second row cannot fail just because
    // its source is not there.
    QVERIFY(writeImage(project.get(), QStringLiteral("../outside.jpg"), QSize(80, 60)));
    // The site is one level below out, so a file published as ../escaped.jpg would land in out,
    // where the check below would find it.
    const QString root = scratch.path() + QStringLiteral("/out/site");
    QVERIFY(QDir().mkpath(root));

    ImageSynchroEntry entry;
    entry.setKey(key);
    entry.setPublishFile(publishFile);
    auto unit = unitOf(project.get(), &entry);
    LocalRun run(project.get(), root);
    LogCapture log;
    QVERIFY(!unit->synchronize(&run.context));
    QVERIFY(!log.texts(LogFailure).isEmpty());
    // Nothing may appear beside the site folder, and the next check wants nothing inside it
    // either.
    QCOMPARE(QDir(scratch.path() + QStringLiteral("/out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("site")}));
    QVERIFY(QDir(root).isEmpty());
}

void TestImageIndex::serialisableImageReference()
{
    EntitySerializableImage image;
    // An image without a key counts as empty and its entity key is an empty string, with none of
    // the # fields.
    QVERIFY(image.isEmpty());
    QCOMPARE(image.entityKey(), QString());

    image.setKey(Img);
    image.setType(1);
    image.transformation().setMaxSize(QSize(600, 400));
    // The key is spelled out in full because index entries are found by it. 600 and 400 are the
    // maximum size set above.
    QCOMPARE(image.entityKey(), Img + QStringLiteral("#-1#-1#600#400#0#1#1"));
    EntityRefImage reference;
    reference.setKey(Img);
    reference.setType(1);
    reference.transformation().setMaxSize(QSize(600, 400));
    // Both classes must build the same key from the same values, so that either kind of reference
    // leads to the same index entry.
    QCOMPARE(image.entityKey(), reference.entityKey());

    // Rebuilt by class name from its XML, as a saved picker list is.
    std::unique_ptr<Serializable> read(Serializable::newInstanceFromString(image.toString()));
    // The pointer is a view of the object that read owns. The cast gives null if the XML produced
    // another class.
    auto *readImage = dynamic_cast<EntitySerializableImage *>(read.get());
    QVERIFY(readImage);
    QCOMPARE(readImage->className(), QStringLiteral("EntitySerializableImage"));
    QCOMPARE(readImage->entityKey(), image.entityKey());

    std::unique_ptr<EntitySerializableImage> copy(image.copy());
    QCOMPARE(copy->entityKey(), image.entityKey());
    // The copy belongs to the caller and to no list, even if the original were in one.
    QVERIFY(!copy->smartListParent());
}

// Provides main with the application object and runs the tests. The moc file is included after it
// because the Q_OBJECT classes are defined in a source file and not in a header.
QTEST_MAIN(TestImageIndex)
#include "tst_imageindex.moc"
