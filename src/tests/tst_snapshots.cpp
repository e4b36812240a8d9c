/*
 * Checks the snapshot, the summary that is written for a page when it is saved and that answers
 * for the page without loading it. The tests save pages in a temporary project and look at the
 * snapshot in the project's cache, or open the folder with a second project, whose cache is empty,
 * so that the file has to be read or rebuilt. Write failures are provoked with a folder in the
 * file's place or a limit on file size. Inclusion, class lookup and matching are checked on
 * snapshots built in memory. Spies on the global refresher show which saves ask for further work.
 */
#include "MObject/MObjectContainer.h"
#include "MObject/MObjectContext.h"
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

MOBJECT_REGISTER(DataCompRefsProbe)

// A component kind left out of the search words.
class DataCompHiddenTextProbe : public DataCompRefsProbe
{
    Q_OBJECT
public:
    // Only the words are held back; the component's class is still listed among those the page
    // uses.
    bool isFullTextIndexed() const override { return false; }
};
MOBJECT_REGISTER(DataCompHiddenTextProbe)

namespace {

// The flag true creates the data of the language when it is missing. A failed check leaves only
// this helper, with the failure recorded for the running test.
void setText(DataCompRefsProbe *probe, const QString &lang, const QString &html)
{
    auto *text = qobject_cast<LocalizedDataText *>(probe->getOrCreateLangData(lang, true));
    QVERIFY(text);
    text->setHtml(html);
}

// The title is kept with the page's language data, not in a component. Its words are gathered into
// the keywords on saving, so a changed title changes the search data.
void setTitle(Page *page, const QString &lang, const QString &title)
{
    auto *infos = qobject_cast<PageLocalizedInfos *>(page->localizationProperties()->getLangData(lang, true));
    QVERIFY(infos);
    infos->setTitle(title);
}

// Sorted, because the order of the words is no part of what is tested. A language without keywords
// gives an empty list here, so a test that must tell null from empty asks the snapshot itself.
QStringList sortedWords(SnapshotElement *snapshot, const QString &lang)
{
    FullTextKeywords *keywords = snapshot->fullTextKeywords(lang);
    if (!keywords)
        return QStringList();
    QStringList words = keywords->words();
    words.sort();
    return words;
}

// A snapshot of the key, including the given pages, as the project caches it.
SnapshotElement *cacheSnapshot(Project *project, const QString &key, const QStringList &included)
{
    auto *snapshot = new SnapshotElement;
    // The key has to be set before caching, since the project is given no other key to file the
    // snapshot under.
    snapshot->setPageKey(key);
    for (const QString &includedKey : included) {
        auto *inclusion = new EntityPageInclusion;
        inclusion->setKey(includedKey);
        snapshot->pageEntities().append(inclusion);
    }
    // No page file stands behind this snapshot, so it is found through the cache only. The pointer
    // is handed back and used after this call, and it is not deleted here.
    project->cachePageSnapshot(snapshot);
    return snapshot;
}

} // namespace

class TestSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void snapshotFilePath_data();
    void snapshotFilePath();
    void savedPageWritesItsSnapshot();
    void failedSnapshotWriteIsReported();
    void failedSnapshotWriteKeepsTheOldOne();
    void unwritableSnapshotOfAReadablePageStillServes();
    void snapshotIsMadeFromThePageState_data();
    void snapshotIsMadeFromThePageState();
    void snapshotHoldsReferencesTitlesAndKeywords();
    void referencesAreCopiedOncePerEntityKey();
    void copiedSnapshotFileTakesTheNewKey();
    void missingSnapshotIsRebuiltFromThePage();
    void pageVersionKeepsItsLowBits();
    void inclusionCyclesEnd();
    void hasEntityOfClassThroughInclusions();
    void matches_data();
    void matches();
    void savingSubPageRefreshesIncludingPages();
    void changedWordsRefreshSearchData();
    void exploringPagesVisitsTheirReferences();
};

void TestSnapshots::initTestCase()
{
    // Sends the standard paths to test locations, so that the user's own settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
}

// The snapshot lies in a folder "snaps" next to the page and is named "snap_" plus the page's file
// name.
void TestSnapshots::snapshotFilePath_data()
{
    QTest::addColumn<QString>("pathOrKey");
    QTest::addColumn<QString>("relative");
    QTest::newRow("home page") << "pages/home.xml" << "elements/pages/snaps/snap_home.xml";
    // Nothing but the last suffix is taken for the extension, so "a.b.xml" and "a.xml" cannot end
    // up with the same snapshot.
    QTest::newRow("complete base name") << "pages/a.b.xml" << "elements/pages/snaps/snap_a.b.xml";
    QTest::newRow("sub-page") << "sub_pages/footer.xml" << "elements/sub_pages/snaps/snap_footer.xml";
    // The leading folders are not the project's, yet the result lies in the project: just the
    // page's folder and file name count.
    QTest::newRow("absolute page path") << "/anywhere/elements/pages/contact.xml"
                                        << "elements/pages/snaps/snap_contact.xml";
}

void TestSnapshots::snapshotFilePath()
{
    QFETCH(QString, pathOrKey);
    QFETCH(QString, relative);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // The relative path is joined directly, since folder() ends with a separator.
    QCOMPARE(SnapshotElement::filePath(project.get(), pathOrKey), project->folder() + relative);
}

void TestSnapshots::savedPageWritesItsSnapshot()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    QVERIFY(page->save(project.get()));

    const QString file = project->folder() + QStringLiteral("elements/pages/snaps/snap_home.xml");
    // Shows that the file exists and can be read as XML, whatever it holds.
    QCOMPARE(rootElementName(file), QStringLiteral("ROOT_MOBJECT"));
    // Saving also puts the snapshot in the cache of the same project, under the page's key.
    SnapshotElement *cached = project->getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(cached);
    QCOMPARE(cached->pageKey(), QStringLiteral("pages/home.xml"));
    QVERIFY(!cached->isSubPage());
}

// The page is never saved here; the snapshot functions are called directly, so the only write that
// can fail is that of the snapshot.
void TestSnapshots::failedSnapshotWriteIsReported()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    // A non-empty folder where the snapshot file goes: no write succeeds there, even as root.
    const QString file = project->folder() + QStringLiteral("elements/pages/snaps/snap_home.xml");
    // Creates a folder that bears the name of the snapshot file.
    QVERIFY(QDir().mkpath(file));
    QFile blocker(file + QStringLiteral("/keep"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    LogCapture log;
    QVERIFY(!page->updateSnapshot(project.get(), page->screenIndependentParts(), page->components()));
    // The variant that also looks after dependent pages must pass the failure on and not hide it.
    QVERIFY(!page->updateSnapshotAndDependants(project.get(), page->screenIndependentParts(), page->components()));
    QVERIFY(!log.texts(LogFailure).isEmpty());
    // The failed attempts must not have removed or replaced what was in the way.
    QVERIFY(QFileInfo(file).isDir());
    // The snapshot is still cached for the rest of the run.
    QVERIFY(project->getPageSnapshot(QStringLiteral("pages/home.xml")));

    // rmdir() removes empty folders only, so the file inside goes first.
    QVERIFY(QFile::remove(file + QStringLiteral("/keep")));
    QVERIFY(QDir().rmdir(file));
    // With the way free the same call succeeds, so an earlier failure has no lasting effect.
    QVERIFY(page->updateSnapshotAndDependants(project.get(), page->screenIndependentParts(), page->components()));
    QCOMPARE(rootElementName(file), QStringLiteral("ROOT_MOBJECT"));
}

// The new snapshot is written beside the old one and renamed over it: a write cut short, as by
// a kill, leaves the old one in place.
void TestSnapshots::failedSnapshotWriteKeepsTheOldOne()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    DataCompRefsProbe *probe = addProbe(page.get());
    // A hundred references make the file larger than 4096 bytes, checked below. It is then far
    // above the limit of 1024 set later, and the new write breaks off in the middle.
    for (int i = 0; i < 100; ++i)
        addRef<EntityRefPage>(probe, QStringLiteral("pages/linked_%1.xml").arg(i));
    QVERIFY(page->save(project.get()));
    const QString file = SnapshotElement::filePath(project.get(), QStringLiteral("pages/home.xml"));
    const QByteArray before = TestSupport::readFile(file);
    QVERIFY(before.size() > 4096);

    // Makes the new snapshot differ from the old one; with equal content the comparison below
    // would prove nothing.
    addRef<EntityRefPage>(probe, QStringLiteral("pages/one_more.xml"));
    {
        // The block ends the limit before the files are looked at and before other tests write
        // theirs.
        FileSizeLimit limit(1024);
        // Without a working limit the write would succeed, and the test would say nothing about a
        // write cut short.
        QVERIFY(limit.isActive());
        QVERIFY(!page->updateSnapshot(project.get(), page->screenIndependentParts(), page->components()));
    }
    QCOMPARE(TestSupport::readFile(file), before);
    // The unfinished file must be gone too: the snapshot is the only file left in the folder.
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
}

// A page that reads must never look removed, even when its snapshot cannot be written.
void TestSnapshots::unwritableSnapshotOfAReadablePageStillServes()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    // Saving raises the version by one, so the page file holds 42, the number expected of the
    // rebuilt snapshot.
    page->setVersion(41);
    QVERIFY(page->save(project.get()));
    const QString file = SnapshotElement::filePath(project.get(), QStringLiteral("pages/home.xml"));
    // With the snapshot gone, the second project can learn about the page only from the page file.
    QVERIFY(QFile::remove(file));
    // A non-empty folder where the snapshot file goes.
    QVERIFY(QDir().mkpath(file));
    QVERIFY(TestSupport::writeFile(file + QStringLiteral("/keep"), "x"));

    // The first project still has the snapshot in its cache and would answer from there; a new one
    // has to go to the disk.
    Project other;
    QVERIFY(other.openProject(project->folder(), false));
    SnapshotElement *snapshot = other.getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->pageVersion(), 42);
    // The same object comes back, so the rebuilt snapshot is cached even though it could not be
    // written, and the page is not read again.
    QCOMPARE(other.getPageSnapshot(QStringLiteral("pages/home.xml")), snapshot);
}

// The rule behind the rows: the versions must agree in their low 32 bits, and when both sides have
// a time, the times must agree to the second. If one side has no time, the version decides alone.
void TestSnapshots::snapshotIsMadeFromThePageState_data()
{
    QTest::addColumn<quint64>("pageVersion");
    QTest::addColumn<QString>("pageTime");
    QTest::addColumn<int>("snapshotVersion");
    QTest::addColumn<QString>("snapshotTime");
    QTest::addColumn<bool>("madeFrom");

    const QString time = QStringLiteral("2024-03-01T10:00:00");
    QTest::newRow("same state") << quint64(7) << time << 7 << time << true;
    QTest::newRow("page saved again, snapshot left") << quint64(8) << "2024-03-01T10:00:09" << 7 << time << false;
    // Equal versions are not enough: nine seconds between the times mean that the page was written
    // again.
    QTest::newRow("same version, page written later") << quint64(7) << "2024-03-01T10:00:09" << 7 << time << false;
    // The 400 milliseconds are ignored, as the page's time is given in whole seconds.
    QTest::newRow("same second, milliseconds apart") << quint64(7) << time << 7 << "2024-03-01T10:00:00.400" << true;
    // A snapshot without a time must not count as outdated for that reason, or it would be rebuilt
    // needlessly.
    QTest::newRow("older snapshot without time") << quint64(7) << time << 7 << QString() << true;
    QTest::newRow("older snapshot without time, other version") << quint64(8) << time << 7 << QString() << false;
    QTest::newRow("page without time") << quint64(7) << QString() << 7 << time << true;
    // 0x100000007 is 7 plus 2 to the power of 32, so its low 32 bits are the 7 that the snapshot
    // stores.
    QTest::newRow("version past 32 bits") << Q_UINT64_C(0x100000007) << time << 7 << time << true;
}

void TestSnapshots::snapshotIsMadeFromThePageState()
{
    QFETCH(quint64, pageVersion);
    QFETCH(QString, pageTime);
    QFETCH(int, snapshotVersion);
    QFETCH(QString, snapshotTime);
    QFETCH(bool, madeFrom);

    // Read from text, as the gathering reads page files.
    QString text = QStringLiteral("<PAGE class=\"Page\"><version val=\"%1\"/>").arg(pageVersion);
    // A page without a time lacks the element altogether, instead of having an empty one.
    if (!pageTime.isEmpty())
        text += QStringLiteral("<modification_time val=\"%1\"/>").arg(pageTime);
    Page page;
    QVERIFY(page.fromString(text + QStringLiteral("</PAGE>")));
    // The page keeps all 64 bits, so the version is shortened on the snapshot's side only.
    QCOMPARE(page.version(), pageVersion);

    SnapshotElement snapshot;
    snapshot.setPageVersion(snapshotVersion);
    // An empty text gives an invalid date, which is how the rows without a time are made. The
    // format also accepts times without milliseconds.
    snapshot.setModification(QDateTime::fromString(snapshotTime, Qt::ISODateWithMs));
    QCOMPARE(snapshot.isMadeFrom(&page, nullptr), madeFrom);
    // Without a page there is nothing the snapshot could have been made from, and the answer is
    // no.
    QVERIFY(!snapshot.isMadeFrom(nullptr, nullptr));
}

// Fills a page with one example of what a snapshot records, saves it, and checks each value after
// reading it back from disk.
void TestSnapshots::snapshotHoldsReferencesTitlesAndKeywords()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    page->properties()->setHtmlFilename(QStringLiteral("Accueil"));
    page->properties()->setUnderConstruction(true);
    page->localizationProperties()->setHasForcedLang(true);
    page->localizationProperties()->setForcedLang(QStringLiteral("fr"));
    setTitle(page.get(), QStringLiteral("fr"), QStringLiteral("Bienvenue chez nous"));

    DataCompRefsProbe *first = addProbe(page.get());
    addRef<EntityRefImage>(first, QStringLiteral("img/logo.png"));
    addRef<EntityRefPage>(first, QStringLiteral("pages/contact.xml"));
    setText(first, QStringLiteral("fr"), QStringLiteral("<p>Jardin potager</p>"));
    setText(first, QStringLiteral("en"), QStringLiteral("<p>Vegetable garden</p>"));
    // The page counts as having an anchor as soon as one of its components has an active one.
    first->anchor()->setActive(true);
    DataCompHiddenTextProbe *hidden = addProbe<DataCompHiddenTextProbe>(page.get());
    // The same image as in the first component, so the list of references must still show it once.
    addRef<EntityRefImage>(hidden, QStringLiteral("img/logo.png"));
    // Neither of these two words may turn up among the French keywords below.
    setText(hidden, QStringLiteral("fr"), QStringLiteral("<p>Secret invisible</p>"));
    QVERIFY(page->save(project.get()));

    // Read back by another project from the file.
    Project other;
    QVERIFY(other.openProject(project->folder(), false));
    SnapshotElement *snapshot = other.getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->htmlName(), QStringLiteral("Accueil"));
    QVERIFY(snapshot->underConstruction());
    QVERIFY(snapshot->hasAnchor());
    QCOMPARE(snapshot->localizedProperties()->forcedLang(), QStringLiteral("fr"));
    // The flag false asks for existing data only, so a title missing from the file shows as null
    // and is not created on the spot.
    auto *title = qobject_cast<SnapshotLocalizedInfos *>(snapshot->localizedProperties()->getLangData(QStringLiteral("fr"), false));
    QVERIFY(title);
    QCOMPARE(title->title(), QStringLiteral("Bienvenue chez nous"));

    QStringList keys;
    // Class and key are joined, as in "EntityRefImage:img/logo.png", so that one comparison covers
    // kind, key and order.
    for (EntityRef *reference : snapshot->pageEntities().list())
        keys << QString::fromUtf8(reference->metaObject()->className()) + QLatin1Char(':') + reference->key();
    QCOMPARE(keys, (QStringList{QStringLiteral("EntityRefImage:img/logo.png"),
                                QStringLiteral("EntityRefPage:pages/contact.xml")}));
    QCOMPARE(snapshot->imageRefs().size(), 1);

    // Sorted because the order of the classes is not part of the test. The component without
    // indexed text is listed as well.
    QStringList classes = snapshot->usedComponentClassNames();
    classes.sort();
    QCOMPARE(classes, (QStringList{QStringLiteral("DataCompHiddenTextProbe"), QStringLiteral("DataCompRefsProbe")}));

    // Three words come from the French title and two from the text of the first component.
    QCOMPARE(sortedWords(snapshot, QStringLiteral("fr")),
             (QStringList{QStringLiteral("bienvenue"), QStringLiteral("chez"), QStringLiteral("jardin"),
                          QStringLiteral("nous"), QStringLiteral("potager")}));
    // There is no English title, so only the text gives words.
    QCOMPARE(sortedWords(snapshot, QStringLiteral("en")),
             (QStringList{QStringLiteral("garden"), QStringLiteral("vegetable")}));
    // An unknown language gives null, and the next check shows that asking for it has not added a
    // third list.
    QCOMPARE(snapshot->fullTextKeywords(QStringLiteral("de")), nullptr);
    QCOMPARE(snapshot->keywords()->keywordsList().size(), 2);

    // The image index follows the page's images.
    QVERIFY(project->imageSynchroCentralizer()->imageKeysOfPage(QStringLiteral("pages/home.xml")).size() == 1);
}

// Two references are the same when class, key and settings such as the fixed size agree; the key
// alone does not decide. Those with an empty key are left out.
void TestSnapshots::referencesAreCopiedOncePerEntityKey()
{
    auto image = [](const QString &key, const QSize &size) {
        auto *reference = new EntityRefImage;
        reference->setKey(key);
        reference->transformation().setFixedSize(size);
        return reference;
    };
    // Owns the originals for the length of the test. The list handed over below holds plain
    // pointers to them, so it must not be used after this one is gone.
    std::vector<std::unique_ptr<EntityRef>> owned;
    owned.emplace_back(image(QStringLiteral("img/a.png"), QSize(10, 10)));
    owned.emplace_back(image(QStringLiteral("img/a.png"), QSize(10, 10)));
    // Same image in another size: it needs an entry of its own.
    owned.emplace_back(image(QStringLiteral("img/a.png"), QSize(20, 20)));
    // Images without a key refer to nothing, and both must be dropped.
    owned.emplace_back(image(QString(), QSize()));
    owned.emplace_back(image(QString(), QSize()));
    owned.emplace_back(new EntityRefPage);
    owned.back()->setKey(QStringLiteral("pages/x.xml"));

    QList<EntityRef *> refs;
    for (const auto &reference : owned)
        refs << reference.get();
    MObjectContainer<EntityRef> list;
    Page::addUniqueEntityRefs(refs, list);

    // Of six references three remain: the image at 10 by 10 once, the image at 20 by 20, and the
    // page. They keep the order of the input.
    QCOMPARE(list.list().size(), 3);
    QCOMPARE(list.at(0)->key(), QStringLiteral("img/a.png"));
    QCOMPARE(qobject_cast<EntityRefImage *>(list.at(1))->transformation().fixedSize(), QSize(20, 20));
    QCOMPARE(list.at(2)->key(), QStringLiteral("pages/x.xml"));
    // Copies, not the originals.
    QVERIFY(list.at(0) != refs.at(0));
}

// A page may be copied together with its snapshot file, whose content still belongs to the old
// page. The key asked for has to win over whatever the file holds.
void TestSnapshots::copiedSnapshotFileTakesTheNewKey()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    QVERIFY(page->save(project.get()));
    // A plain file copy, so nothing in the content is adapted to the new name.
    QVERIFY(QFile::copy(SnapshotElement::filePath(project.get(), QStringLiteral("pages/a.xml")),
                        SnapshotElement::filePath(project.get(), QStringLiteral("pages/b.xml"))));

    SnapshotElement copy;
    QVERIFY(copy.load(project.get(), QStringLiteral("pages/b.xml")));
    QCOMPARE(copy.pageKey(), QStringLiteral("pages/b.xml"));
    SnapshotElement none;
    // Without a snapshot file, loading reports failure.
    QVERIFY(!none.load(project.get(), QStringLiteral("pages/c.xml")));
}

// A snapshot file can be missing while its page is there. Asking for the snapshot then builds it
// from the page, writes it and caches it.
void TestSnapshots::missingSnapshotIsRebuiltFromThePage()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    addRef<EntityRefImage>(addProbe(page.get()), QStringLiteral("img/a.png"));
    QVERIFY(page->save(project.get()));
    const QString file = SnapshotElement::filePath(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(QFile::remove(file));

    // Set up after the save above, so it counts only what the rebuilding sends.
    QSignalSpy refresh(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    Project other;
    QVERIFY(other.openProject(project->folder(), false));
    SnapshotElement *snapshot = other.getPageSnapshot(QStringLiteral("pages/a.xml"));
    QVERIFY(snapshot);
    // The rebuilt snapshot is also written to disk, so the next project to open the folder finds
    // it there.
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(snapshot->imageRefs().size(), 1);
    // The second request is answered from the cache with the same object, and the count below
    // shows that it asks for no second refresh.
    QCOMPARE(other.getPageSnapshot(QStringLiteral("pages/a.xml")), snapshot);
    // The words of the page were unknown until now, so the rebuilding asks once for fresh search
    // data. The second argument of the signal is the kind.
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().at(1).toInt(), int(GlobalWebSiteRefresher::SearchDataKind));
}

void TestSnapshots::pageVersionKeepsItsLowBits()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    // Saving makes this 0x100000005, and the snapshot keeps the low 32 bits, which are 5.
    page->setVersion(Q_UINT64_C(0x100000004));
    QVERIFY(page->save(project.get()));
    QCOMPARE(project->getPageSnapshot(QStringLiteral("pages/a.xml"))->pageVersion(), 5);
}

void TestSnapshots::inclusionCyclesEnd()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString a = QStringLiteral("sub_pages/a.xml");
    const QString b = QStringLiteral("sub_pages/b.xml");
    // The two sub-pages include each other, so following inclusions without a check would never
    // end.
    SnapshotElement *snapshotA = cacheSnapshot(project.get(), a, {b});
    SnapshotElement *snapshotB = cacheSnapshot(project.get(), b, {a});

    // Filled during the walk with the pages already entered; the starting page is not put in
    // beforehand.
    QSet<QString> seen;
    // The list can repeat a key: a gives b, b gives a, and a gives b again, where the walk stops
    // because b has been entered before. Callers that want each page once have to remove the
    // repeats.
    QCOMPARE(snapshotA->includedPagesRecursive(project.get(), seen), (QStringList{b, a, b}));

    SynchronizationContext context(project.get());
    const QList<SnapshotElement *> included = snapshotA->includedSnapshots(&context);
    // Unlike the list of keys, this one names each snapshot once, and through the cycle the
    // starting snapshot is among them.
    QCOMPARE(included.size(), 2);
    QVERIFY(included.contains(snapshotA) && included.contains(snapshotB));
    // With false the inclusions are not followed; with true the snapshot itself comes first, then
    // the included ones, without a second entry for itself.
    QCOMPARE(snapshotA->withIncludedSnapshots(&context, false), QList<SnapshotElement *>{snapshotA});
    QCOMPARE(snapshotA->withIncludedSnapshots(&context, true), (QList<SnapshotElement *>{snapshotA, snapshotB}));
}

void TestSnapshots::hasEntityOfClassThroughInclusions()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    SnapshotElement *page = cacheSnapshot(project.get(), QStringLiteral("pages/p.xml"), {QStringLiteral("sub_pages/s.xml")});
    SnapshotElement *sub = cacheSnapshot(project.get(), QStringLiteral("sub_pages/s.xml"), {});
    auto *image = new EntityRefImage;
    image->setKey(QStringLiteral("img/a.png"));
    // Put among the references of the page's properties and not of its components, as both lists
    // have to be searched.
    sub->pagePropertiesEntities().append(image);

    SynchronizationContext context(project.get());
    // Asking for a base class also finds objects derived from it; here an EntityRefImage answers
    // for EntityRef.
    QVERIFY(sub->usesEntityClass(&context, "EntityRef", false));
    // The page includes the image only through its sub-page, so the answer depends on whether
    // inclusions are followed.
    QVERIFY(!page->usesEntityClass(&context, "EntityRefImage", false));
    QVERIFY(page->usesEntityClass(&context, "EntityRefImage", true));
    // Following inclusions must not turn a class that is nowhere used into a find.
    QVERIFY(!page->usesEntityClass(&context, "EntityRefPage", true));
}

void TestSnapshots::matches_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withAnchor");
    QTest::addColumn<bool>("expected");

    // The beginning of a word is enough: "potag" finds "potager".
    QTest::newRow("keyword") << QStringList{QStringLiteral("potag")} << 0 << false << true;
    // The word is special in mode 2 and then depends on the anchor flag. In another mode it is an
    // ordinary word, which this snapshot does not contain.
    QTest::newRow("anchor, mode 2") << QStringList{QStringLiteral("anchor")} << 2 << true << true;
    QTest::newRow("anchor, mode 2, none") << QStringList{QStringLiteral("anchor")} << 2 << false << false;
    QTest::newRow("anchor, other mode") << QStringList{QStringLiteral("anchor")} << 1 << true << false;
    // In mode 2 this word also finds a page by the class of a component, here DataCompHtml.
    QTest::newRow("html component") << QStringList{QStringLiteral("html")} << 2 << false << true;
    QTest::newRow("reference key") << QStringList{QStringLiteral("img/a.png")} << 2 << false << true;
    // A reference is compared with a single word only, so a second word rules the key out, and "x"
    // is no keyword either.
    QTest::newRow("reference key, two words") << QStringList{QStringLiteral("img/a.png"), QStringLiteral("x")} << 2
                                              << false << false;
    // An empty list must find nothing, even with an anchor and in the mode that knows it;
    // otherwise a blank search would list pages.
    QTest::newRow("no words") << QStringList() << 2 << true << false;
}

void TestSnapshots::matches()
{
    QFETCH(QStringList, words);
    QFETCH(int, mode);
    QFETCH(bool, withAnchor);
    QFETCH(bool, expected);

    SnapshotElement snapshot;
    // The flag true creates the French list, as a new snapshot has none.
    snapshot.keywords()->keywordsFor(QStringLiteral("fr"), true)->addText(QStringLiteral("jardin potager"));
    snapshot.setHasAnchor(withAnchor);
    snapshot.setUsedComponentClassNames({QStringLiteral("DataCompHtml")});
    auto *image = new EntityRefImage;
    image->setKey(QStringLiteral("img/a.png"));
    snapshot.pageEntities().append(image);
    QCOMPARE(snapshot.matches(QStringLiteral("fr"), mode, words), expected);
}

// A page that includes a sub-page shows its content, so saving the sub-page makes the including
// page out of date. Two pages include the menu here, one under "pages/" and one under
// "sub_pages/".
void TestSnapshots::savingSubPageRefreshesIncludingPages()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString subKey = QStringLiteral("sub_pages/menu.xml");
    auto sub = createPage(project.get(), subKey);
    auto including = createPage(project.get(), QStringLiteral("pages/home.xml"));
    auto other = createPage(project.get(), QStringLiteral("pages/other.xml"));
    auto includingSub = createPage(project.get(), QStringLiteral("sub_pages/frame.xml"));
    QVERIFY(sub && including && other && includingSub);
    addRef<EntityPageInclusion>(addProbe(including.get()), subKey);
    addRef<EntityPageInclusion>(addProbe(includingSub.get()), subKey);
    // Done before the spies exist, since these first saves may send requests of their own.
    for (Page *page : {sub.get(), including.get(), other.get(), includingSub.get()})
        QVERIFY(page->save(project.get()));

    QSignalSpy elements(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QSignalSpy dependants(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::dependantElementsRefreshRequested);
    QVERIFY(sub->save(project.get()));

    // The sub-page itself is announced once, by its key, for whatever else depends on it.
    QCOMPARE(dependants.count(), 1);
    QCOMPARE(dependants.first().at(1).toString(), subKey);
    QCOMPARE(elements.count(), 1);
    QCOMPARE(elements.first().at(1).toInt(), int(GlobalWebSiteRefresher::PageDependantsKind));
    // Of the two including pages only the one under "pages/" is listed; the including sub-page is
    // not.
    QCOMPARE(elements.first().at(2).toStringList(), QStringList{QStringLiteral("pages/home.xml")});

    // A page of "pages/" has no dependants to refresh.
    elements.clear();
    // Both spies start again from zero, so the counts below belong to the save that follows.
    dependants.clear();
    QVERIFY(other->save(project.get()));
    QCOMPARE(elements.count(), 0);
    QCOMPARE(dependants.count(), 0);
}

// Search data is kept by language, so a save should ask for new data only when words changed, and
// only for the languages concerned.
void TestSnapshots::changedWordsRefreshSearchData()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    setTitle(page.get(), QStringLiteral("fr"), QStringLiteral("Maison bleue"));
    setTitle(page.get(), QStringLiteral("en"), QStringLiteral("Blue house"));
    QVERIFY(page->save(project.get()));

    QSignalSpy refresh(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    // The version goes up with this save but the words stay the same, so no refresh may be asked
    // for.
    QVERIFY(page->save(project.get()));
    QCOMPARE(refresh.count(), 0);

    // One French word is replaced and the English title is left alone, so the list in the signal
    // holds "fr" and nothing else.
    setTitle(page.get(), QStringLiteral("fr"), QStringLiteral("Maison rouge"));
    QVERIFY(page->save(project.get()));
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().at(1).toInt(), int(GlobalWebSiteRefresher::SearchDataKind));
    QCOMPARE(refresh.first().at(2).toStringList(), QStringList{QStringLiteral("fr")});
}

void TestSnapshots::exploringPagesVisitsTheirReferences()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto a = createPage(project.get(), QStringLiteral("pages/a.xml"));
    auto b = createPage(project.get(), QStringLiteral("pages/b.xml"));
    QVERIFY(a && b);
    addRef<EntityRefImage>(addProbe(a.get()), QStringLiteral("img/a.png"));
    addRef<EntityRefImage>(addProbe(b.get()), QStringLiteral("img/b.png"));
    QVERIFY(a->save(project.get()));
    QVERIFY(b->save(project.get()));
    // Set on the open project without saving it, so the exploration takes the icon from memory.
    project->favicon()->setKey(QStringLiteral("img/icon.png"));

    // Runs one exploration with a fresh retriever and returns the keys it found, sorted so that
    // the order of the visit does not matter. The excluded keys name pages whose references are
    // skipped.
    auto keysFound = [&](int flags, const QStringList &excluded) {
        EntitiesRetreiver retriever;
        project->exploreEntities(&retriever, flags, excluded);
        QStringList keys;
        for (EntityRef *reference : retriever.found) {
            // References without a key point at nothing and would only add empty strings to the
            // list.
            if (!reference->key().isEmpty())
                keys << reference->key();
        }
        keys.sort();
        return keys;
    };
    // The images of both pages and the icon of the project itself are found together.
    QCOMPARE(keysFound(Project::ExploreAll, {}),
             (QStringList{QStringLiteral("img/a.png"), QStringLiteral("img/b.png"), QStringLiteral("img/icon.png")}));
    // With pages alone the icon is not visited, and with the first page excluded one image is
    // left.
    QCOMPARE(keysFound(Project::ExplorePages, {QStringLiteral("pages/a.xml")}), QStringList{QStringLiteral("img/b.png")});
    // The project has no albums, so the pages and the icon must not slip in here.
    QCOMPARE(keysFound(Project::ExploreAlbums, {}), QStringList());
}

// No window is shown in these tests, so an application object without a user interface is enough.
QTEST_GUILESS_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
