/*
 * Tests pages through their life: making, saving, reading back, naming output files, linking,
 * removing, editing and publishing. Most tests open a new project in a temporary folder and
 * compare the page object, its file and the snapshot the project keeps of it. Tests of
 * CurrentPageManager use the shared Project::instance() and open it on a fresh folder first,
 * because both objects outlive a test. Publication tests save pages, start a run, list a page as a
 * unit, synchronize it and compare its id before and after; an id of -1 means stale, to be written
 * again.
 */
#include "MObject/MObjectContainer.h"
#include "HalfWidthPicture.h"
#include "LocalFolderMarks.h"
#include "MObject/MObjectContext.h"
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

// Registers the probe component by its class, so that a page file naming it can be read back into
// the same class; savedPageReadsBackOneVersionFurther relies on that.
MOBJECT_REGISTER(DataCompRefsProbe)

namespace {

// A run publishing into the folder, as far as writing pages goes.
std::unique_ptr<SynchronizationContext> publicationRun(Project *project, const QString &folder)
{
    // The run only refers to the project, which context->project() hands back, so the project must
    // outlive it. Tests start a new run after each change they want listed, as a run stands for
    // one publication.
    auto context = std::make_unique<SynchronizationContext>(project);
    context->setMode(SynchronizationContext::PublicationMode);
    context->setLocalPublicationSettings(true, folder);
    return context;
}

// The page unit of the key as the run lists it, in the project's default language.
std::unique_ptr<EntityPage> listedPageUnit(SynchronizationContext *context, const QString &key)
{
    Project *project = context->project();
    // There is no snapshot for a page that cannot be read or whose key is refused. The null result
    // is for the caller to check before it uses the unit.
    SnapshotElement *snapshot = project->getPageSnapshot(key);
    if (!snapshot)
        return nullptr;
    const QString lang = project->defaultLang();
    // A single variant, one file name with its language, is enough here: the tests compare the
    // state of the page, not its translations.
    auto unit = std::make_unique<EntityPage>(QList<EntityPage::Variant>{{snapshot->htmlFilename(project, lang, false), lang}});
    unit->setPageInfo(key, Page::htmlFilename(key, project, QString(), false));
    // The state is taken from the snapshot as it stands now, and modificationId() follows from it.
    // A sub page saved after this call is not in the listed state, which
    // includingPageIsNamedByTheSubPagesItRead depends on.
    unit->setListedState(context, snapshot, QStringList());
    return unit;
}

// An 800x600 picture of the project's resources.
bool writePicture(Project *project, const QString &key)
{
    const QString path = project->keyPath(Project::ResourcesFolder, key);
    // The 4:3 shape matters to the size tests: reduced to 600 wide, the picture is 600 * 600 / 800
    // = 450 high, the "#600#450#" looked for in image keys.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // QImage::save does not make missing folders, so the folder comes first; if it cannot be made,
    // nothing is written and the result is false.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "JPG");
}

// A page whose one container holds the component in a row.
void addInRow(Page *page, DataComponent *component)
{
    // The chain is built from the outside in: container in the layout, row in the container,
    // component in the row. Appending to a list is followed by setting the parent by hand, and the
    // identifiers are renewed last, once the component has its place in the page.
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    container->setParentGeneric(page->layout());
    DataRow *row = container->addRow();
    row->elementList().append(component);
    component->setParentGeneric(row);
    component->renewAllIdentifiers();
}

// A sub page holding a text and a page including it, both made and saved; the sub page, or
// none when either is not.
std::unique_ptr<Page> pageIncludingASubPage(Project *project, const QString &key, const QString &subKey)
{
    // Both pages are made before either is filled. The sub page is then saved first, so that its
    // file and snapshot exist by the time the including page is saved with its key.
    auto sub = createPage(project, subKey);
    auto page = createPage(project, key);
    if (!sub || !page)
        return nullptr;
    addInRow(sub.get(), new DataCompText);
    if (!sub->save(project))
        return nullptr;
    auto *inclusion = new DataCompSubPage;
    addInRow(page.get(), inclusion);
    inclusion->setSubPageKey(subKey);
    // The including page object goes away here and only its file and snapshot stay. The sub page
    // is handed back because a caller may save it again to change its state; one that only needs
    // the files just checks for null.
    return page->save(project) ? std::move(sub) : nullptr;
}

// Rewrites the page file in place with the same number of bytes, one word replaced, and gives it
// back its modification time within the same second: only the nanoseconds tell it changed.
bool replaceWordKeepingSizeAndSecond(const QString &path, const QByteArray &word, const QByteArray &other)
{
    // The times are read before anything is written, since the write itself moves the modification
    // time.
    struct stat info {};
    QByteArray bytes = TestSupport::readFile(path);
    // Words of unequal length would change the size, and a word found twice or not at all would
    // make the edit something else than one replacement. The file is left alone in these cases.
    if (word.size() != other.size() || bytes.count(word) != 1 || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    bytes.replace(word, other);
    QFile file(path);
    // ReadWrite opens the existing file without emptying it, so the bytes are written over the old
    // ones from the start of the same file, as an editor working in place would do.
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes. Were it done after the times are set, the late write
    // would give the file a new modification time and undo them.
    file.close();
    timespec modified = info.st_mtim;
    // One nanosecond less stays within the second, except from 0, where it would become -1; there
    // 1 is taken. So 500 becomes 499 and 0 becomes 1, always a different value in the same second.
    modified.tv_nsec = modified.tv_nsec == 0 ? 1 : modified.tv_nsec - 1;
    // utimensat takes the access time first, then the modification time; the access time is put
    // back as it was.
    const timespec times[2] = {info.st_atim, modified};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

// QTest runs initTestCase first and then the slots in the order declared here; a slot whose name
// ends in _data supplies the rows of the one it is named after. Tests on the shared project and
// the page manager leave them as they are at their end, so a new test should open its own folder
// rather than count on that order.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newProjectGetsItsHomePage();
    void savedPageReadsBackOneVersionFurther();
    void versionCounterIsSixtyFourBits();
    void pageWithoutFileCannotBeSaved();
    void savedThroughAWriterOneVersionFurther();
    void saveTakesTheVersionPastOneSavedBehindIt();
    void everyPageSavedAgainIsNotedOnce();
    void fileSnapshotAndIndexNameTheSizesWritten_data();
    void fileSnapshotAndIndexNameTheSizesWritten();
    void saveIsNotedBeforeItsFileIsWritten_data();
    void saveIsNotedBeforeItsFileIsWritten();
    void subPageWhoseIncludingPageCannotBeMarkedIsNotSaved();
    void keyFromPath_data();
    void keyFromPath();
    void pageListsFollowTheirFolders();
    void outputFileName_data();
    void outputFileName();
    void extensions_data();
    void extensions();
    void pageWithoutSnapshotHasNoOutputName();
    void pageReferencesResolveToOutputNames();
    void removingPages();
    void headerTextIsIndentedUnderThePage();
    void faviconSizeIsFixedWhenRead();
    void customCodeOfPropertiesSurvivesSave();
    void linkingPagesFollowSubPagesOneLevel();
    void elementPartsFollowTheLayout();
    void renewedComponentUnidsDiffer();
    void currentPageOpensAndAsksBeforeLeaving();
    void unreadableCurrentPageIsBackedUp();
    void currentPageRemovalAndProjectSwitch();
    void removalWhoseMarkIsNotWrittenKeepsThePage_data();
    void removalWhoseMarkIsNotWrittenKeepsThePage();
    void editingLanguage();
    void unsafePageKeysStayInsideTheProject_data();
    void unsafePageKeysStayInsideTheProject();
    void clashingOutputNamesGetFreeNames_data();
    void clashingOutputNamesGetFreeNames();
    void languageFilesOfTwoPagesNeverMeet_data();
    void languageFilesOfTwoPagesNeverMeet();
    void filesOfTheLastRunAndTheHomePage_data();
    void filesOfTheLastRunAndTheHomePage();
    void refusedHtmlNameIsLogged();
    void pageIdNamesTheContentOfItsVersion();
    void includingPageIsNamedByTheSubPagesItRead();
    void pageChangedInPlaceIsNamedByTheBytesRead();
    void summariesOfAnEarlierDigestAreMadeAgainOnce();
    void pageNamingAPictureTheRunMadeIsLoggedStale();
};

void TestPages::initTestCase()
{
    // In test mode the standard paths lead to a place for tests, so nothing here reads or writes
    // the settings of the person running them.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPages::newProjectGetsItsHomePage()
{
    QTemporaryDir scratch;
    // The closing slash is part of the folder's form in these tests: file names are appended to it
    // directly.
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder));

    Project creator;
    LogCapture log;
    // The home page is made while the project has no file yet; it is written only by
    // saveNewProject below. Making the page must not try to save the project, which is what the
    // log is searched for.
    QVERIFY(creator.createHomePage(folder));
    QVERIFY(!log.contains(QStringLiteral("saveProject not possible")));
    QVERIFY(creator.saveNewProject(folder + Project::projectFileName()));

    const QString homeFile = folder + QStringLiteral("elements/pages/home.xml");
    QCOMPARE(rootElementName(homeFile), QStringLiteral("PAGE"));
    // The name shown for a page is not in the page file but in a data file kept beside it, read
    // here through the page's path. An empty folder means the page lies at the top of the tree.
    VFileData homeName;
    QVERIFY(homeName.readFile(homeFile));
    QCOMPARE(homeName.displayName(), QStringLiteral("Home page"));
    QCOMPARE(homeName.folder, QString());

    // A second project object reads everything from disk, so nothing checked from here on can come
    // from the memory of the one that made it.
    Project project;
    QVERIFY(project.openProject(folder, true));
    QCOMPARE(project.homePage(), QStringLiteral("pages/home.xml"));
    QCOMPARE(project.pageKeys(), QStringList{QStringLiteral("pages/home.xml")});
    const QString lang = project.defaultLang();
    // The default language may be either of the two, so the next check uses whichever it is. The
    // home page's file is index.html in the default language, without a language suffix.
    QVERIFY2(lang == QLatin1String("en") || lang == QLatin1String("fr"), qPrintable(lang));
    QCOMPARE(Page::htmlFilename(project.homePage(), &project, lang, false), QStringLiteral("index.html"));

    // Closing forgets the snapshots: the project folder is no longer known.
    QVERIFY(project.getPageSnapshot(project.homePage()));
    QVERIFY(project.closeProject());
    QVERIFY(!project.getPageSnapshot(QStringLiteral("pages/home.xml")));
}

void TestPages::savedPageReadsBackOneVersionFurther()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/about.xml"));
    QVERIFY(page);
    // Written once by the plain save: version 0, dated.
    QCOMPARE(page->version(), quint64(0));
    QVERIFY(page->modificationTime().isValid());
    // A page object that was never written has no valid modification time, so the date checked
    // above comes from the save.
    QVERIFY(!Page().modificationTime().isValid());

    // Saving with a project writes the page one version further, unlike the plain save that made
    // the file: 41 here gives 42 in the file and in the snapshot.
    page->setVersion(41);
    page->properties()->setHtmlFilename(QStringLiteral("About-Us"));
    auto *infos = qobject_cast<PageLocalizedInfos *>(page->localizationProperties()->getLangData(QStringLiteral("fr"), true));
    QVERIFY(infos);
    infos->setTitle(QStringLiteral("A propos"));
    addRef<EntityRefImage>(addProbe(page.get()), QStringLiteral("img/a.png"));
    // Taken before the save, which dates the modification anew but must leave the creation time
    // alone.
    const QDateTime created = page->creationTime();
    QVERIFY(page->save(project.get()));

    Page reread;
    QVERIFY(reread.openByKey(project.get(), QStringLiteral("pages/about.xml")));
    QCOMPARE(reread.version(), quint64(42));
    QCOMPARE(reread.key(), QStringLiteral("pages/about.xml"));
    QCOMPARE(reread.creationTime(), created);
    QVERIFY(reread.modificationTime().isValid());
    QCOMPARE(reread.properties()->htmlFilename(), QStringLiteral("About-Us"));
    auto *rereadInfos = qobject_cast<PageLocalizedInfos *>(reread.localizationProperties()->getLangData(QStringLiteral("fr"), false));
    QVERIFY(rereadInfos);
    QCOMPARE(rereadInfos->title(), QStringLiteral("A propos"));
    QCOMPARE(reread.components().size(), 1);
    // The component comes back as its own class, found by the class name in the file, not as a
    // plain DataComponent.
    QVERIFY(qobject_cast<DataCompRefsProbe *>(reread.components().first()));

    // A project opened afresh reads the snapshot written by the save.
    Project other;
    QVERIFY(other.openProject(project->folder(), false));
    SnapshotElement *snapshot = other.getPageSnapshot(QStringLiteral("pages/about.xml"));
    QVERIFY(snapshot);
    // The snapshot keeps the version as an int, while the page itself counts in 64 bits, hence the
    // plain 42 here and quint64(42) above.
    QCOMPARE(snapshot->pageVersion(), 42);
    QCOMPARE(snapshot->htmlName(), QStringLiteral("About-Us"));
}

void TestPages::versionCounterIsSixtyFourBits()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/big.xml"));
    QVERIFY(page);
    // The largest 32-bit value: one save further is 4294967296, where a 32-bit counter would have
    // wrapped to 0.
    page->setVersion(Q_UINT64_C(4294967295));
    QVERIFY(page->save(project.get()));

    Page reread;
    // Opened by its path this time, without a project, so that the value compared is the one in
    // the file.
    QVERIFY(reread.open(page->fileName()));
    QCOMPARE(reread.version(), Q_UINT64_C(4294967296));
}

void TestPages::pageWithoutFileCannotBeSaved()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    Page page;
    QVERIFY(page.key().isEmpty());
    // The key comes from the page's file, and this page has none, so there is nowhere to write it.
    // The save returns false and no page appears in the project.
    QVERIFY(!page.save(project.get()));
    QVERIFY(project->pageKeys().isEmpty());

    LogCapture log;
    Page missing;
    QVERIFY(!missing.openByKey(project.get(), QStringLiteral("pages/none.xml")));
    // A missing page is a single failure in the log, and the object stays without a key, so that
    // it cannot pass for the page that was asked for.
    QCOMPARE(log.texts(LogProjectFailure).size(), 1);
    QVERIFY(missing.key().isEmpty());
}

void TestPages::savedThroughAWriterOneVersionFurther()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/about.xml"));
    QVERIFY(page);
    page->setVersion(6);
    DataCompRefsProbe *probe = addProbe(page.get());
    // The writer's bytes are the file, written once the version is one further; the snapshot
    // knows the collected components only.
    quint64 versionWritten = 0;
    // The text holds version 7 and no component at all. The component class found later in the
    // snapshot can therefore come only from the collector, and the file content only from the
    // writer.
    const QByteArray content = "<PAGE class=\"Page\">\n    <version val=\"7\"/>\n</PAGE>\n";
    const auto write = [&](QIODevice *device) {
        // Reading the version inside the writer shows when it is raised: 6 was set, and 7 must be
        // there before the first byte is written, or the file would carry the old number.
        versionWritten = page->version();
        return device->write(content) == content.size();
    };
    // The list of parts is left empty; only the components are filled in, as the snapshot's class
    // names are made from them.
    const auto collect = [&](QList<DataGeneric_nr *> *, QList<DataComponent *> *components) { *components << probe; };
    QVERIFY(page->save(project.get(), write, collect));
    QCOMPARE(versionWritten, quint64(7));
    QCOMPARE(page->version(), quint64(7));
    QCOMPARE(TestSupport::readFile(page->fileName()), content);
    SnapshotElement *snapshot = project->getPageSnapshot(QStringLiteral("pages/about.xml"));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->pageVersion(), 7);
    QCOMPARE(snapshot->usedComponentClassNames(), QStringList{QStringLiteral("DataCompRefsProbe")});

    // Without a file nothing is written.
    Page unsaved;
    bool called = false;
    // The assignment in the return is meant: it notes the call and reports success. The save must
    // come back false before reaching the writer, leaving the flag and the version 0 untouched.
    QVERIFY(!unsaved.save(project.get(), [&](QIODevice *) { return called = true; }, collect));
    QVERIFY(!called);
    QCOMPARE(unsaved.version(), quint64(0));
}

// A page object saved after its file was saved further behind it (every page saved again while
// it was open) takes a version past the file's: no run can take its content for the one it
// published at that version.
void TestPages::saveTakesTheVersionPastOneSavedBehindIt()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/about.xml"));
    QVERIFY(page);
    // Both objects are read from the same file and start at the same version; from then on neither
    // hears of what the other saves.
    Page open;
    QVERIFY(open.openByKey(project.get(), QStringLiteral("pages/about.xml")));
    Page behind;
    QVERIFY(behind.openByKey(project.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(behind.save(project.get()));
    QVERIFY(behind.save(project.get()));
    QCOMPARE(behind.version(), open.version() + 2);

    // Traced from version 0 of a new page: the other object has brought the file to 2 while this
    // one still holds 0. Counting on from its own number would give 1, already used for other
    // content, so the save gives 3.
    QVERIFY(open.save(project.get()));
    QCOMPARE(open.version(), behind.version() + 1);
    Page reread;
    QVERIFY(reread.openByKey(project.get(), QStringLiteral("pages/about.xml")));
    QCOMPARE(reread.version(), open.version());
    // The snapshot must follow the version in the file, not the number the page object held before
    // the save.
    QCOMPARE(project->getPageSnapshot(QStringLiteral("pages/about.xml"))->pageVersion(), int(open.version()));
}

// Every page saved again for one action of the user is one versioned change of the site: one
// mark of the stream, made before the first page is written, and never one a page; a save
// outside such an action has its own mark.
void TestPages::everyPageSavedAgainIsNotedOnce()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    // Saved once, each page has the snapshot whose search words a save compares.
    for (const QString &key : {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml"), QStringLiteral("pages/c.xml")}) {
        const auto page = createPage(project.get(), key);
        // The first save by createPage is a plain one; saving again with the project is what makes
        // the snapshot.
        QVERIFY(page && page->save(project.get()));
    }
    // Marks are counted from a position in the stream, so those left by the saves above do not
    // enter the comparison.
    const LocalFolderChanges::Position start = streamEnd(project.get());
    QVERIFY(!start.isNull());
    QString error;
    QVERIFY2(GlobalWebSiteRefresher::forceRefreshAllPages(project.get(), false, &error), qPrintable(error));
    // Three pages are written again here, yet one mark is in the stream. With a mark for each page
    // the list would hold three entries.
    QCOMPARE(markKindsSince(project.get(), start), QList<int>{RefreshByVersion});

    const LocalFolderChanges::Position afterAll = streamEnd(project.get());
    Page page;
    QVERIFY(page.openByKey(project.get(), QStringLiteral("pages/a.xml")));
    QVERIFY(page.save(project.get()));
    QVERIFY(page.save(project.get()));
    // Two separate saves leave two marks, though they are of the same page. The parentheses around
    // the list keep its comma from splitting the macro's arguments.
    QCOMPARE(markKindsSince(project.get(), afterAll), (QList<int>{RefreshByVersion, RefreshByVersion}));
}

void TestPages::fileSnapshotAndIndexNameTheSizesWritten_data()
{
    QTest::addColumn<bool>("throughWriter");
    QTest::newRow("page saved whole") << false;
    QTest::newRow("page written by a writer") << true;
}

// Writing a page settles its pictures' published sizes (the widest column they take): the
// snapshot and the image index are made from that state, on both roads of a save, so that a run
// finds in the index every picture the page file asks for.
void TestPages::fileSnapshotAndIndexNameTheSizesWritten()
{
    QFETCH(bool, throughWriter);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    const QString key = QStringLiteral("pages/about.xml");
    const QString picture = QStringLiteral("sl_images/view.jpg");
    // The picture must exist before the page that shows it is saved, as its published size is
    // worked out from the real one.
    QVERIFY(writePicture(project.get(), picture));
    auto page = createPage(project.get(), key);
    QVERIFY(page);
    addHalfWidthPicture(page.get(), picture);
    // Saved once under the cascading set for a new project. The setting is changed next, so that
    // the second save has to settle the size anew rather than repeat what the first one wrote.
    QVERIFY(page->save(project.get()));

    // Half the widest screen once every column stops cascading on small screens.
    project->screenProperties()->setAutoCascadingOnMobile(false);
    // The page is told its project before it is written: the writer below turns the page to text
    // by itself, with no project passed to toString.
    page->setGlobalContext(project.get());
    if (throughWriter) {
        // The writer makes the same text a whole save would, so both rows can be held to the same
        // result. A short write counts as a failure.
        const auto write = [&page](QIODevice *device) {
            const QByteArray xml = page->toString(page->rootName()).toUtf8();
            return device->write(xml) == xml.size();
        };
        // With a writer, the save cannot tell which parts went into the file, so the caller hands
        // over the parts and components for the snapshot to be made from.
        const auto collect = [&page](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *components) {
            *parts = page->screenIndependentParts();
            *components = page->components();
        };
        QVERIFY(page->save(project.get(), write, collect));
    } else {
        QVERIFY(page->save(project.get()));
    }

    Page reread;
    QVERIFY(reread.openByKey(project.get(), key));
    // Taken from the page read back, this is what the file asks for; the snapshot, its stored copy
    // and the index are all compared with it.
    const QStringList written = reread.imageKeysBySource(project.get()).value(picture);
    QCOMPARE(written.size(), 1);
    // The picture of 800 by 600 is published 600 wide and so 450 high. The key carries both
    // numbers.
    QVERIFY2(written.first().contains(QStringLiteral("#600#450#")), qPrintable(written.first()));
    QCOMPARE(project->getPageSnapshot(key)->imageKeys(), written);
    // The stored copy is loaded apart from the project's own, so an up-to-date snapshot in memory
    // cannot hide an old one on disk.
    SnapshotElement stored;
    QVERIFY(stored.load(project.get(), key));
    QCOMPARE(stored.imageKeys(), written);
    QVERIFY(stored.isMadeFrom(&reread, project.get()));
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    QVERIFY(index->entryFor(stored.imageRefs().first()));
    // One entry in all, so nothing is left in the index of any other size this picture may have
    // had.
    QCOMPARE(index->entries().size(), 1);
}

void TestPages::saveIsNotedBeforeItsFileIsWritten_data()
{
    QTest::addColumn<bool>("throughWriter");
    QTest::newRow("page saved whole") << false;
    QTest::newRow("page written by the editor's writer") << true;
}

// A save is noted in the project's stream of changes before the page file is written: a stream
// that refuses the note refuses the save, the file and the version left as they were and the
// stream named; a save that goes through appends its note.
void TestPages::saveIsNotedBeforeItsFileIsWritten()
{
    QFETCH(bool, throughWriter);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/about.xml"));
    QVERIFY(page);
    // With its snapshot made, a save that changes no search word marks nothing but its note.
    QVERIFY(page->save(project.get()));
    // A link is added so that the page in memory differs from its file; if a refused save wrote
    // anything, the bytes compared below would differ.
    addRef<EntityRefPage>(addProbe(page.get()), QStringLiteral("pages/home.xml"));
    // One function for both rows lets the checks below be the same for them. It passes on the
    // error text, which the two kinds of save fill in alike.
    const auto save = [&](QString *error) {
        if (!throughWriter)
            return page->save(project.get(), error);
        const auto write = [&](QIODevice *device) {
            // The version goes into the text at the moment of writing, so the page read back at
            // the end shows whether it had been raised by then.
            const QByteArray content = QStringLiteral("<PAGE class=\"Page\">\n    <version val=\"%1\"/>\n</PAGE>\n")
                                           .arg(page->version())
                                           .toUtf8();
            return device->write(content) == content.size();
        };
        const auto collect = [&](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *components) {
            *parts = page->screenIndependentParts();
            *components = page->components();
        };
        return page->save(project.get(), write, collect, error);
    };
    const QByteArray before = TestSupport::readFile(page->fileName());
    const quint64 version = page->version();
    // Noted after the first save, so only what the two attempts below leave in the stream is
    // counted.
    const LocalFolderChanges::Position start = streamEnd(project.get());
    QVERIFY(!start.isNull());

    {
        // The block bounds the refusal: at its end the stream can be written again, which the
        // second attempt needs. holds() stops the test where the refusal could not be set up, as
        // the save would then simply succeed.
        RefusingStream refusing(project.get());
        QVERIFY(refusing.holds());
        QString error;
        QVERIFY(!save(&error));
        // Only the start is compared, the part that names the stream's file; the reason given by
        // the system comes after it and may differ from one machine to another.
        QVERIFY2(error.startsWith(FileUtils::unwrittenFileText(refusing.path(), QString())), qPrintable(error));
    }
    QCOMPARE(TestSupport::readFile(page->fileName()), before);
    QCOMPARE(page->version(), version);
    QCOMPARE(markKindsSince(project.get(), start), QList<int>());

    QString error;
    QVERIFY2(save(&error), qPrintable(error));
    // One further than before the refused attempt: that one neither used up a version nor left a
    // mark, so the list below holds just the mark of this save.
    QCOMPARE(page->version(), version + 1);
    Page reread;
    QVERIFY(reread.open(page->fileName()));
    QCOMPARE(reread.version(), version + 1);
    QCOMPARE(markKindsSince(project.get(), start), QList<int>{RefreshByVersion});
}

// A sub page's save from the editor marks the pages that include it before its file is written:
// a mark refused refuses the save, the sub page's file and the including page's left as they
// were; once the mark is taken, the including page is saved again after the sub page.
void TestPages::subPageWhoseIncludingPageCannotBeMarkedIsNotSaved()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto menu = createPage(project.get(), QStringLiteral("sub_pages/menu.xml"));
    auto home = createPage(project.get(), QStringLiteral("pages/home.xml"));
    QVERIFY(menu && home);
    // The inclusion makes the home page depend on the menu: saving the menu has to mark the home
    // page's entry in the log and then write the home page again.
    addRef<EntityPageInclusion>(addProbe(home.get()), QStringLiteral("sub_pages/menu.xml"));
    QVERIFY(menu->save(project.get()));
    QVERIFY(home->save(project.get()));
    // The preview's generation log lists the including page.
    const QString logPath = project->path(Project::PreviewRoot) + SynchroLogger::fileName();
    SynchroLogger log;
    SynchroLogItem written;
    // The entry has the form a run gives it: the page key, an underscore, then the published file.
    // The same key is used at the end to look up the mark.
    written.setKey(QStringLiteral("pages/home.xml_index.html"));
    written.setEntityClass(QStringLiteral("EntityPage"));
    written.setFiles({QStringLiteral("index.html")});
    log.updateItem(&written);
    QVERIFY(QDir().mkpath(project->path(Project::PreviewRoot)));
    // The log is written by hand in place of a run. Without an entry for the home page there would
    // be nothing to mark, and the refusal below could not come about.
    QVERIFY(log.saveFile(logPath));

    // Changes the menu after its last save, so that its text differs from the file and a write
    // could be told from none.
    addRef<EntityRefPage>(addProbe(menu.get()), QStringLiteral("pages/home.xml"));
    // As the editor writes it: the page's whole text through the writer.
    const auto saveMenu = [&](QString *error) {
        const auto write = [&](QIODevice *device) {
            const QByteArray content = menu->toString(menu->rootName()).toUtf8();
            return device->write(content) == content.size();
        };
        const auto collect = [&](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *components) {
            *parts = menu->screenIndependentParts();
            *components = menu->components();
        };
        return menu->save(project.get(), write, collect, error);
    };
    const QByteArray menuBefore = TestSupport::readFile(menu->fileName());
    const QByteArray homeBefore = TestSupport::readFile(home->fileName());
    const quint64 version = menu->version();
    {
        // The log is read-only within this block alone. Where that does not hold, for instance
        // under an account that may write to any file, the test stops here, since the mark would
        // be taken.
        ReadOnlyFile readOnly(logPath);
        QVERIFY2(readOnly.holds(), "the preview's log could not be made read-only");
        QString error;
        QVERIFY(!saveMenu(&error));
        // The error names the log, not the menu's file: the mark is what failed, and it comes
        // first.
        QVERIFY2(error.startsWith(FileUtils::unwrittenFileText(logPath, QString())), qPrintable(error));
    }
    // Neither file has changed and the version is the old one, so the same save can be tried again
    // from the same state.
    QCOMPARE(TestSupport::readFile(menu->fileName()), menuBefore);
    QCOMPARE(TestSupport::readFile(home->fileName()), homeBefore);
    QCOMPARE(menu->version(), version);

    QString error;
    QVERIFY2(saveMenu(&error), qPrintable(error));
    QCOMPARE(menu->version(), version + 1);
    QVERIFY(TestSupport::readFile(menu->fileName()) != menuBefore);
    Page including;
    QVERIFY(including.open(home->fileName()));
    // The home object in memory was not touched, so it still has the version of its own save. The
    // file is one further, which shows that the page was written again and written once.
    QCOMPARE(including.version(), home->version() + 1);
    SynchroLogger marked;
    QVERIFY(marked.load(logPath));
    // An id of -1 marks the entry as stale; the next run then makes the home page again whatever
    // its listed state.
    QCOMPARE(marked.item(QStringLiteral("pages/home.xml_index.html"))->modificationId(), -1);
}

void TestPages::keyFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    // The key is what follows the elements folder, the page folder included, whether the path
    // starts with a drive letter or a slash. Blanks and inner dots are kept as they are.
    QTest::newRow("sub-page, drive path") << "C:/P/elements/sub_pages/menu.xml" << "sub_pages/menu.xml";
    QTest::newRow("page") << "/p/site/elements/pages/home.xml" << "pages/home.xml";
    QTest::newRow("blank and dots") << "/p/elements/pages/Contact Us.v2.xml" << "pages/Contact Us.v2.xml";
}

void TestPages::keyFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QCOMPARE(Page::keyFromPath(path), key);
    // The folder at the start of the key alone tells a sub page from a page, so the expected
    // answer is worked out from the row's key.
    QCOMPARE(Page::isSubPageKey(key), key.startsWith(QLatin1String("sub_pages/")));
}

void TestPages::pageListsFollowTheirFolders()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    const QString elements = project->path(Project::ElementsFolder);
    // A mix of what may lie in the page folders. Besides the true pages there is a text file, a
    // "~" copy like the one made of a page that does not read, a snapshot in its own subfolder,
    // and a name that merely ends in the letters "xml".
    for (const char *file : {"pages/a.xml", "pages/readme.txt", "pages/~a.xml", "pages/snaps/snap_a.xml",
                             "sub_pages/menu.xml", "pages/@shop_main.xml", "pages/notes.sxml"}) {
        QVERIFY(TestSupport::writeFile(elements + QLatin1String(file), "<PAGE/>"));
    }
    // Damaged pages, not removed ones: a folder and a dead link of a page's name are listed.
    QVERIFY(QDir().mkpath(elements + QStringLiteral("pages/b.xml")));
    // The target does not exist, so the link is dead. A check that follows links would take the
    // page for missing and drop it from the list.
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("unmounted/c.xml")),
                        elements + QStringLiteral("sub_pages/c.xml")));

    QStringList pages = project->pageKeys();
    // Sorted before comparing, so the test does not depend on the order in which the folders are
    // read.
    pages.sort();
    // Neither "readme.txt" nor "notes.sxml" is a page.
    QCOMPARE(pages, (QStringList{QStringLiteral("pages/@shop_main.xml"), QStringLiteral("pages/a.xml"),
                                 QStringLiteral("pages/b.xml")}));
    QStringList all = project->allPageKeys();
    all.sort();
    QCOMPARE(all, (QStringList{QStringLiteral("pages/@shop_main.xml"), QStringLiteral("pages/a.xml"),
                               QStringLiteral("pages/b.xml"), QStringLiteral("sub_pages/c.xml"),
                               QStringLiteral("sub_pages/menu.xml")}));
    // The shop page is an ordinary entry of the pages folder, known by its file name; no setting
    // of the project was made for it here.
    QCOMPARE(project->shopPageKey(), QStringLiteral("pages/@shop_main.xml"));
    QVERIFY(project->hasShopPage());

    QVERIFY(project->closeProject());
    // A closed project has no folder to list, so the lists are empty, not those of the last
    // project.
    QVERIFY(project->pageKeys().isEmpty());
    QVERIFY(project->allPageKeys().isEmpty());
}

void TestPages::outputFileName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("htmlName");
    QTest::addColumn<bool>("php");
    QTest::addColumn<bool>("multiLang");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("expected");

    // The home page is "index" whatever html name it was given; only the extension follows its PHP
    // setting.
    QTest::newRow("home page") << "pages/home.xml" << "Welcome" << true << false << "fr" << false << "index.php";
    QTest::newRow("home page, other language") << "pages/home.xml" << "" << false << true << "en" << false
                                               << "index_en.html";
    // The default language, "fr" in these rows, has no suffix; the other one gets "_en" before the
    // extension, as in the row above.
    QTest::newRow("home page, default language") << "pages/home.xml" << "" << false << true << "fr" << false
                                                 << "index.html";
    QTest::newRow("file name kept as it is") << "pages/Contact Us.xml" << "" << false << false << "" << false
                                             << "Contact Us.html";
    // Without an html name the file name counts, but only up to its first dot: "a.b.xml" gives
    // "a", not "a.b".
    QTest::newRow("file name up to its first dot") << "pages/a.b.xml" << "" << false << false << "" << false
                                                   << "a.html";
    // Read from left to right: "Contact" in lower case, "_en" for a language other than the
    // default, ".php" for the page's setting.
    QTest::newRow("html name lower-cased") << "pages/contact.xml" << "Contact" << true << true << "en" << false
                                           << "contact_en.php";
    // A preview adds ".html" after ".php", so that a browser can show the file without a server
    // running PHP.
    QTest::newRow("html name, preview") << "pages/contact.xml" << "Contact" << true << true << "en" << true
                                        << "contact_en.php.html";
    QTest::newRow("languages off") << "pages/contact.xml" << "" << false << false << "en" << false
                                   << "contact.html";
    // The shop page is PHP by its key, although the PHP setting of this row is off, and is named
    // "shop" unless it has an html name.
    QTest::newRow("shop page") << "pages/@shop_main.xml" << "" << false << false << "" << false << "shop.php";
    QTest::newRow("shop page, preview") << "pages/@shop_main.xml" << "" << false << false << "" << true
                                        << "shop.php.html";
    QTest::newRow("shop page with html name") << "pages/@shop_main.xml" << "Boutique" << false << false << ""
                                              << false << "boutique.php";
    // An html name with a slash, a backslash, a drive colon or a control character is not a plain
    // file name. It is set aside whole, not cleaned up, and the page goes by its own file name, as
    // in the four rows that follow as well.
    QTest::newRow("html name climbing out") << "pages/page.xml" << "../../Evil" << false << false << "" << false
                                            << "page.html";
    QTest::newRow("html name with a slash") << "pages/page.xml" << "a/b" << false << false << "" << false
                                            << "page.html";
    QTest::newRow("html name with a backslash") << "pages/page.xml" << "a\\b" << false << false << "" << false
                                                << "page.html";
    QTest::newRow("html name with a drive") << "pages/page.xml" << "c:b" << true << false << "" << false
                                            << "page.php";
    QTest::newRow("html name with a control character") << "pages/page.xml" << "a\tb" << false << false << ""
                                                        << false << "page.html";
    // Dots inside an html name are kept, unlike those of a page's file name: "V1.2" gives
    // "v1.2.html".
    QTest::newRow("html name with inner dots") << "pages/page.xml" << "V1.2" << false << false << "" << false
                                               << "v1.2.html";
}

void TestPages::outputFileName()
{
    QFETCH(QString, key);
    QFETCH(QString, htmlName);
    QFETCH(bool, php);
    QFETCH(bool, multiLang);
    QFETCH(QString, lang);
    QFETCH(bool, preview);
    QFETCH(QString, expected);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    project->localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    // With this off, a language passed to htmlFilename adds no suffix, which the row "languages
    // off" checks.
    project->localizationProperties()->setMultiLangEnabled(multiLang);
    // Only the key is set; in most rows no such page exists. The name "index" goes by comparing
    // keys, so the other rows need no home page of their own.
    QVERIFY(project->setHomePage(QStringLiteral("pages/home.xml")));

    auto page = createPage(project.get(), key);
    QVERIFY(page);
    page->properties()->setHtmlFilename(htmlName);
    page->properties()->setPhpExtensionEnabled(php);
    // The output name is read from the snapshot, so the html name and PHP setting count only once
    // the page is saved.
    QVERIFY(page->save(project.get()));

    QCOMPARE(Page::htmlFilename(key, project.get(), lang, preview), expected);
}

void TestPages::extensions_data()
{
    QTest::addColumn<bool>("php");
    QTest::addColumn<bool>("shop");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << false << false << false << ".html";
    // A plain page is already ".html", so a preview adds nothing; ".html.html" would be wrong. The
    // shop row shows that a shop page is PHP even with the PHP flag off.
    QTest::newRow("plain, preview") << false << false << true << ".html";
    QTest::newRow("php") << true << false << false << ".php";
    QTest::newRow("shop, preview") << false << true << true << ".php.html";
}

void TestPages::extensions()
{
    QFETCH(bool, php);
    QFETCH(bool, shop);
    QFETCH(bool, preview);
    QFETCH(QString, expected);
    QCOMPARE(Page::extension(php, shop, preview), expected);
}

void TestPages::pageWithoutSnapshotHasNoOutputName()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    // The text breaks off in the first tag, so the page exists as a file but cannot be read as
    // XML.
    QVERIFY(TestSupport::writeFile(project->path(Project::ElementsFolder) + QStringLiteral("pages/broken.xml"), "<PAGE"));

    LogCapture log;
    // An empty name is the answer for a page that is not there; a caller has to check for it
    // before building a path from it.
    QVERIFY(Page::htmlFilename(QStringLiteral("pages/gone.xml"), project.get(), QString(), false).isEmpty());
    QVERIFY(log.contains(QStringLiteral("can't read page ") + project->path(Project::ElementsFolder)
                             + QStringLiteral("pages/gone.xml"),
                         LogInfo));
    QVERIFY(log.contains(QStringLiteral("SnapshotElement does not exist pages/gone.xml"), LogInfo));

    // An unreadable page gets no snapshot, and none is written for it.
    QVERIFY(!project->getPageSnapshot(QStringLiteral("pages/broken.xml")));
    // A snapshot written for a damaged page would outlive the damage and describe a page with no
    // content, so none may be found on disk either.
    QVERIFY(!QFileInfo::exists(SnapshotElement::filePath(project.get(), QStringLiteral("pages/broken.xml"))));
}

void TestPages::pageReferencesResolveToOutputNames()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/contact.xml"));
    QVERIFY(page);
    page->properties()->setHtmlFilename(QStringLiteral("Write-To-Us"));
    QVERIFY(page->save(project.get()));

    EntityRefPage reference;
    reference.setKey(QStringLiteral("pages/contact.xml"));
    reference.setAnchor(QStringLiteral("form"));
    LinkGenerationContext context(project.get(), true);
    // The link takes the published name, in lower case, not the page's key, and the anchor gets
    // the "sl-anchor-" prefix.
    QCOMPARE(reference.generateLink(context), QStringLiteral("write-to-us.html#sl-anchor-form"));

    reference.setKey(QStringLiteral("pages/gone.xml"));
    // The anchor is still set on the reference, yet nothing of it appears: a link to a missing
    // page is empty as a whole.
    QCOMPARE(reference.generateLink(context), QString());
}

void TestPages::removingPages()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    // The spy is in place before the first page is made, so the count of 0 below covers the saves
    // of that page as well as its removal.
    QSignalSpy dependants(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::dependantElementsRefreshRequested);

    auto page = createPage(project.get(), QStringLiteral("pages/old.xml"));
    QVERIFY(page);
    addRef<EntityRefImage>(addProbe(page.get()), QStringLiteral("img/old.png"));
    QVERIFY(page->save(project.get()));
    // Writes the data file that holds the name shown for the page. Without it there would be
    // nothing beside the page for the removal to take away.
    QVERIFY(VFileData(QStringLiteral("old.xml"), QString(), QStringLiteral("Old"), QString()).writeFile(page->fileName()));
    const QString snapshotFile = SnapshotElement::filePath(project.get(), page->key());
    QVERIFY(QFileInfo::exists(snapshotFile));
    // The save has entered the page's picture in the index. This is checked first, since an index
    // that was empty all along would pass the check after the removal.
    QVERIFY(!project->imageSynchroCentralizer()->imageKeysOfPage(page->key()).isEmpty());

    QVERIFY(page->remove(project.get()));
    QVERIFY(!QFileInfo::exists(page->fileName()));
    QVERIFY(!QFileInfo::exists(VFileData::vdataFilePath(page->fileName())));
    QVERIFY(!QFileInfo::exists(snapshotFile));
    QVERIFY(project->imageSynchroCentralizer()->imageKeysOfPage(page->key()).isEmpty());
    QVERIFY(!project->getPageSnapshot(page->key()));
    // Removing a page asks for no refresh of others through this signal; a sub page, shown inside
    // other pages, does so below.
    QCOMPARE(dependants.count(), 0);
    // Already gone: nothing to remove.
    QVERIFY(!page->remove(project.get()));

    auto subPage = createPage(project.get(), QStringLiteral("sub_pages/menu.xml"));
    QVERIFY(subPage);
    QVERIFY(subPage->save(project.get()));
    // Forgets what making and saving the sub page may have signalled, so that only its removal is
    // counted.
    dependants.clear();
    QVERIFY(subPage->remove(project.get()));
    QCOMPARE(dependants.count(), 1);
    // The second argument of the signal is the key of the removed sub page, from which the
    // receiver can find what showed it.
    QCOMPARE(dependants.first().at(1).toString(), QStringLiteral("sub_pages/menu.xml"));
}

void TestPages::customCodeOfPropertiesSurvivesSave()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    // Markup with quotes and angle brackets, which have a meaning in XML: the text must come back
    // exactly, whatever way the file writes these characters.
    page->properties()->customMetatags()->setCode(QStringLiteral("<meta name=\"robots\" content=\"none\">"));
    page->properties()->headHtml()->setCode(QStringLiteral("<script>end()</script>"));
    page->properties()->headHtml()->setLocation(HtmlCode::EndOfBody);
    // Switched off but not emptied: the code and its place must be saved all the same, so that it
    // can be switched on again.
    page->properties()->headHtml()->setActive(false);
    QVERIFY(page->save(project.get()));

    Page reread;
    QVERIFY(reread.open(page->fileName()));
    const HtmlCode *metatags = reread.properties()->customMetatags();
    const HtmlCode *head = reread.properties()->headHtml();
    QCOMPARE(metatags->code(), QStringLiteral("<meta name=\"robots\" content=\"none\">"));
    // The metatags were never switched on or off and count as active; the head code, switched off
    // above, does not, although its text is there.
    QVERIFY(metatags->hasActiveCode());
    QCOMPARE(head->code(), QStringLiteral("<script>end()</script>"));
    QCOMPARE(head->location(), int(HtmlCode::EndOfBody));
    QVERIFY(!head->hasActiveCode());
}

void TestPages::headerTextIsIndentedUnderThePage()
{
    Page page;
    page.setVersion(3);
    bool written = false;
    // Makes the text of everything that comes before the layout, with a flag to tell whether it
    // succeeded. The page has no file and no project.
    const QString header = page.headerXmlText(&written);
    QVERIFY(written);
    QVERIFY2(header.startsWith(QStringLiteral("\n  <version val=\"3\"/>\n  <creation_time")), qPrintable(header));
    // Direct children of the page stand two blanks in and the children of the properties six,
    // which fits the text to be placed under the page's root element.
    QVERIFY(header.contains(QStringLiteral("\n  <properties>\n      <enable_PHP_extension")));
    QVERIFY(header.contains(QStringLiteral("\n  <i2n_properties")));
    QVERIFY(!header.contains(QStringLiteral("layout")));
    // Making the header dates the page, as the date is part of the text.
    QVERIFY(page.modificationTime().isValid());
}

void TestPages::faviconSizeIsFixedWhenRead()
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder));
    Project record;
    record.favicon()->setKey(QStringLiteral("img/icon.png"));
    // A size other than the one used is stored on purpose: the file says 16 by 16, and reading it
    // must give 64 by 64, whatever was saved.
    record.favicon()->transformation().setFixedSize(QSize(16, 16));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));

    Project project;
    QVERIFY(project.openProject(folder, false));
    QCOMPARE(project.favicon()->key(), QStringLiteral("img/icon.png"));
    QCOMPARE(project.favicon()->transformation().fixedSize(), QSize(64, 64));
    // The favicon counts among the project's own pictures; with no page in this project it is the
    // only one.
    QCOMPARE(project.imageRefs().size(), 1);
}

void TestPages::linkingPagesFollowSubPagesOneLevel()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    // No page is made for this key. Links are found by the keys that the pages name, so the target
    // itself need not exist.
    const QString target = QStringLiteral("pages/target.xml");

    auto direct = createPage(project.get(), QStringLiteral("pages/direct.xml"));
    auto menu = createPage(project.get(), QStringLiteral("sub_pages/menu.xml"));
    auto withMenu = createPage(project.get(), QStringLiteral("pages/with_menu.xml"));
    auto footer = createPage(project.get(), QStringLiteral("sub_pages/footer.xml"));
    auto withFooter = createPage(project.get(), QStringLiteral("pages/with_footer.xml"));
    auto unrelated = createPage(project.get(), QStringLiteral("pages/unrelated.xml"));
    QVERIFY(direct && menu && withMenu && footer && withFooter && unrelated);
    addRef<EntityRefPage>(addProbe(direct.get()), target);
    addRef<EntityRefPage>(addProbe(menu.get()), target);
    addRef<EntityPageInclusion>(addProbe(withMenu.get()), QStringLiteral("sub_pages/menu.xml"));
    // Two levels away: not followed.
    addRef<EntityPageInclusion>(addProbe(footer.get()), QStringLiteral("sub_pages/menu.xml"));
    addRef<EntityPageInclusion>(addProbe(withFooter.get()), QStringLiteral("sub_pages/footer.xml"));
    addRef<EntityRefPage>(addProbe(unrelated.get()), QStringLiteral("pages/direct.xml"));
    // The search goes by what each page's snapshot holds, so all of them are saved, the sub pages
    // too, before anything is asked.
    for (Page *page : {direct.get(), menu.get(), withMenu.get(), footer.get(), withFooter.get(), unrelated.get()})
        QVERIFY(page->save(project.get()));

    QStringList linking = Page::pagesLinkingTo(project.get(), target);
    linking.sort();
    // The first entry and the menu link to the target themselves; "with_menu" and the footer show
    // it through the menu. "with_footer" reaches it only through the footer and then the menu, one
    // level too far, and is left out.
    QCOMPARE(linking, (QStringList{QStringLiteral("pages/direct.xml"), QStringLiteral("pages/with_menu.xml"),
                                   QStringLiteral("sub_pages/footer.xml"), QStringLiteral("sub_pages/menu.xml")}));
    // Nothing names the unrelated page; its own link to "direct" does not count in the other
    // direction.
    QCOMPARE(unrelated->linkingPages(project.get()), QStringList());
    QCOMPARE(project->dependantPageKeys(target), linking);
    // An empty key matches nothing, rather than each reference that has no page set.
    QCOMPARE(project->dependantPageKeys(QString()), QStringList());

    // Inclusions, unlike links, are direct only.
    QStringList including = menu->pagesIncludingThisPage(project.get());
    including.sort();
    QCOMPARE(including, (QStringList{QStringLiteral("pages/with_menu.xml"), QStringLiteral("sub_pages/footer.xml")}));
    // Now the footer itself is asked about, so its including page is found, one level away.
    QCOMPARE(footer->pagesIncludingThisPage(project.get()), QStringList{QStringLiteral("pages/with_footer.xml")});
    QCOMPARE(direct->pagesIncludingThisPage(project.get()), QStringList());
    // A page without a file has an empty key, so no page can include it.
    QCOMPARE(Page().pagesIncludingThisPage(project.get()), QStringList());
}

void TestPages::elementPartsFollowTheLayout()
{
    Page page;
    // Each call adds a container of its own, with a row that holds the probe; two calls give the
    // two containers checked below.
    addProbe(&page);
    addProbe(&page);
    const QList<DataContainer *> containers = page.layout()->containers();
    QCOMPARE(containers.size(), 2);
    QStringList expected;
    for (DataContainer *container : containers) {
        expected << container->elementId();
        for (DataGeneric *element : container->allElements()) {
            // Elements without a screen-independent part are passed over here just as the page
            // does it, so the expected order is each container followed by its own elements.
            if (element->dataNr())
                expected << element->elementId();
        }
    }
    QStringList ids;
    const QList<DataGeneric_nr *> parts = page.screenIndependentParts();
    for (DataGeneric_nr *part : parts)
        ids << part->elementId();
    // Two containers and their rows; the probes keep no screen-independent part.
    QCOMPARE(ids.size(), 4);
    QCOMPARE(ids, expected);
    // Putting the ids in a set drops repeated ones: four left out of four means no two parts share
    // an id.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
}

void TestPages::renewedComponentUnidsDiffer()
{
    Page page;
    DataCompRefsProbe *first = addProbe(&page);
    DataCompRefsProbe *second = addProbe(&page);
    const QString before = first->unidComp();
    // Renews the id of each component of the page in one pass; they must differ from the old ones
    // and from one another, as two components with one id could not be told apart.
    Page::renewComponentUnids(&page);
    QVERIFY(!first->unidComp().isEmpty());
    QVERIFY(first->unidComp() != before);
    QVERIFY(first->unidComp() != second->unidComp());
}

namespace {

// The shared project opened on a new folder holding the given empty pages.
bool openSharedProject(const QTemporaryDir &scratch, const QStringList &keys)
{
    const QString folder = scratch.path() + QStringLiteral("/shared/");
    // The folder is made even when no key is given, since a test may write a page file there
    // itself.
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    // French is set as the only starting language, so tests on the shared project can count on
    // "fr" whatever the machine's language is.
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return false;
    for (const QString &key : keys) {
        // A plain save to a path, with no project: the page file is written without any snapshot,
        // which the project makes when the page is first asked for.
        if (!Page().save(folder + QStringLiteral("elements/") + key))
            return false;
    }
    // Opening a project closes what the shared one had open and drops the page being edited, so a
    // test begins without the page of the one before.
    return Project::instance()->openProject(folder, true);
}

} // namespace

void TestPages::currentPageOpensAndAsksBeforeLeaving()
{
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    CurrentPageManager *manager = CurrentPageManager::instance();
    // The signal exists in two forms, one with the key and one with the page, so the one to watch
    // has to be named.
    QSignalSpy opened(manager, qOverload<const QString &>(&CurrentPageManager::pageOpened));
    QSignalSpy selected(manager, &CurrentPageManager::sig_page_selected);

    // Nothing open: nothing to ask.
    manager->closeCurrentPage(CurrentPageManager::CloseAsking, nullptr);
    QCOMPARE(selected.count(), 0);

    Page *a = manager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(a);
    QCOMPARE(manager->currentPageKey(), QStringLiteral("pages/a.xml"));
    QCOMPARE(opened.count(), 1);
    // Opening the page that is already open returns the same object and signals nothing, so edits
    // not yet saved are not lost by it.
    QCOMPARE(manager->openPage(QStringLiteral("pages/a.xml")), a);
    QCOMPARE(opened.count(), 1);

    // The answers to the question are kept in variables that the lambda below reads at each call,
    // so the test can change its mind between two attempts.
    bool accept = false;
    bool save = false;
    QList<bool> pageAliveWhenSaving;
    // A QPointer turns null when its page is deleted, so it can be asked about the page where the
    // plain pointer would dangle.
    QPointer<Page> watched(a);
    // The lambda answers by writing into the two references of the signal. That works because the
    // connection is direct: the manager reads them as soon as the emit returns.
    auto ask = connect(manager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage, this,
                       [&](bool &acceptFlag, bool &saveFlag) {
                           acceptFlag = accept;
                           saveFlag = save;
                       });
    auto saving = connect(manager, &CurrentPageManager::savePageRequested, this,
                          [&] { pageAliveWhenSaving << !watched.isNull(); });

    QVERIFY(!manager->openPage(QStringLiteral("pages/b.xml")));
    // With the closing declined, the selection signal names the page that stays, so that whatever
    // had moved on to the other page can go back.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("pages/a.xml"));
    QCOMPARE(manager->currentPage(), a);

    accept = true;
    save = true;
    Page *b = manager->openPage(QStringLiteral("pages/b.xml"));
    QVERIFY(b);
    // The save was asked for once, while the old page was still alive; the page is deleted only
    // afterwards. In the other order the editor would have nothing left to save.
    QCOMPARE(pageAliveWhenSaving, QList<bool>{true});
    QVERIFY(watched.isNull());
    QCOMPARE(manager->currentPageKey(), QStringLiteral("pages/b.xml"));

    manager->reloadCurrentPage();
    // First page, second page, and now the reload: three openings. The list of saves keeps its one
    // entry, so a reload does not ask for the page to be saved.
    QCOMPARE(opened.count(), 3);
    QCOMPARE(pageAliveWhenSaving.size(), 1);
    // Both lambdas refer to variables of this test, and the manager lives on after it; a later
    // signal would reach variables that are gone.
    disconnect(ask);
    disconnect(saving);
    manager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    QVERIFY(!manager->currentPage());
}

void TestPages::unreadableCurrentPageIsBackedUp()
{
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, {}));
    const QString path = Project::instance()->path(Project::ElementsFolder) + QStringLiteral("pages/a.xml");
    // Cut off in the first tag: the file is there, but it does not read.
    QVERIFY(TestSupport::writeFile(path, "<PAGE"));
    CurrentPageManager *manager = CurrentPageManager::instance();
    QSignalSpy opened(manager, qOverload<Page *>(&CurrentPageManager::pageOpened));

    // Without the page template here, the page cannot be put back: it is not opened, and the
    // user is told which file does not read.
    QStringList boxes;
    // Answers the dialogs in place of a user; a box left waiting would stop the test for good. The
    // texts are kept to be compared.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    // Takes the answerer away on each way out of the test, a failed check included, since it
    // writes into a list that lives only here.
    const auto unhooked = qScopeGuard([] { DialogBase::setTestAnswerer({}); });
    LogCapture log;
    QVERIFY(!manager->openPage(QStringLiteral("pages/a.xml")));
    QCOMPARE(opened.count(), 0);
    QCOMPARE(boxes.size(), 1);
    // The user is shown the path with the separators of the system, so the expected path is
    // converted in the same way.
    QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(boxes.first()));
    QVERIFY(log.contains(QStringLiteral("is not valid !"), LogProjectFailure));
    QVERIFY(log.contains(QStringLiteral("copy_filepath="), LogProjectFailure));
    // The copy lies beside the page with "~" before its name and holds the damaged bytes
    // unchanged. Such a name is not listed among the pages.
    QFile backup(QFileInfo(path).path() + QStringLiteral("/~a.xml"));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), QByteArray("<PAGE"));
    manager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
}

void TestPages::currentPageRemovalAndProjectSwitch()
{
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    CurrentPageManager *manager = CurrentPageManager::instance();
    QSignalSpy removed(manager, &CurrentPageManager::pageRemovedInEditor);

    QVERIFY(manager->openPage(QStringLiteral("pages/a.xml")));
    // The page being edited can be removed: the manager lets go of it first, with a signal of its
    // own, and its file goes too.
    QVERIFY(manager->removePage(QStringLiteral("pages/a.xml")));
    QVERIFY(!manager->currentPage());
    QCOMPARE(removed.count(), 1);
    QVERIFY(!QFileInfo::exists(Project::instance()->path(Project::ElementsFolder) + QStringLiteral("pages/a.xml")));
    // No such page any more: false comes back, and the count of signals stays at 1.
    QVERIFY(!manager->removePage(QStringLiteral("pages/a.xml")));
    QCOMPARE(removed.count(), 1);

    // Opening a project drops the page being edited.
    QVERIFY(manager->openPage(QStringLiteral("pages/b.xml")));
    QSignalSpy ready(manager, &CurrentPageManager::bsEditorDatasReady);
    // Even opening the same folder again counts as a new project, so the page object that belonged
    // to the earlier state is dropped.
    QVERIFY(Project::instance()->openProject(Project::instance()->folder(), false));
    QCOMPARE(ready.count(), 1);
    QVERIFY(!manager->currentPage());
    QVERIFY(manager->currentPageKey().isEmpty());
}

void TestPages::removalWhoseMarkIsNotWrittenKeepsThePage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("fromTheEditor");
    QTest::newRow("sub page") << QStringLiteral("sub_pages/footer.xml") << false;
    QTest::newRow("page") << QStringLiteral("pages/b.xml") << false;
    // The same page as in the row above, taken through CurrentPageManager, which shows a box,
    // instead of Page::remove, which hands back the error text.
    QTest::newRow("page removed in the editor") << QStringLiteral("pages/b.xml") << true;
}

// What shows a page is marked before the page goes: when neither the local publication folder's
// log nor the project can take the mark, the page stays, and the editor says why.
void TestPages::removalWhoseMarkIsNotWrittenKeepsThePage()
{
    QFETCH(QString, key);
    QFETCH(bool, fromTheEditor);
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    Project *project = Project::instance();
    // Declared after the temporary folder and so run before it is deleted: the shared project is
    // closed while its files still exist.
    const auto closed = qScopeGuard([] { Project::instance()->closeProject(); });
    auto removed = createPage(project, key);
    QVERIFY(removed);
    QVERIFY(removed->save(project));
    const QString file = removed->fileName();
    const QString snapshot = SnapshotElement::filePath(project, key);
    // Checked now, because the test later demands that the refused removal has kept this file.
    QVERIFY(QFileInfo::exists(snapshot));

    const QString folder = scratch.path() + QStringLiteral("/published");
    PublicationSettings settings;
    PublicationSettingsMgr manager(project);
    QVERIFY(manager.load(settings));
    // The folder is reached through the project's saved settings, so it has to be switched on,
    // given its path and saved before a removal can find the log in it.
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder);
    QVERIFY(manager.save(settings));
    const QString logPath = folder + QLatin1Char('/') + SynchroLogger::fileName();
    SynchroLogger log;
    SynchroLogItem written;
    // Two entries stand in for an earlier publication: a page, and the search data. A sub page is
    // to mark the first and a page the second, so one log serves all rows.
    written.setKey(QStringLiteral("pages/a.xml_a.html"));
    written.setEntityClass(QStringLiteral("EntityPage"));
    written.setFiles({QStringLiteral("a.html")});
    log.updateItem(&written);
    SynchroLogItem search;
    search.setKey(QStringLiteral("sl_js/slSearchIndex_fr.js"));
    search.setEntityClass(QStringLiteral("EntitySearchEngine"));
    log.updateItem(&search);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(log.saveFile(logPath));

    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->text();
            // With this variable set, the box is shown briefly and its picture saved into the
            // folder named there; without it the box is answered unseen.
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                box->show();
                box->grab().save(shots + QStringLiteral("/page_not_removed.png"));
                box->hide();
            }
        }
        return int(QMessageBox::Ok);
    });
    // Declared after the list of texts, so it runs before the list is destroyed.
    const auto unhooked = qScopeGuard([] { DialogBase::setTestAnswerer({}); });
    // Nor can the project's stream of changes take the mark: a folder where its file goes.
    const QString kept = GlobalWebSiteRefresher::localFolderChangesPath(project);
    // Where the stream's file should be there is now a folder, and with something in it, so that
    // it can neither be opened as a file nor be replaced by one.
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(kept + QStringLiteral("/keep")));
    {
        // Both places for the mark are closed while this block lasts: the log is read-only and the
        // stream's path is taken. Either one left open could take the mark, and the removal would
        // go on.
        ReadOnlyFile readOnly(logPath);
        QVERIFY2(readOnly.holds(), "the publication log could not be made read-only");
        if (fromTheEditor) {
            QVERIFY(!CurrentPageManager::instance()->removePage(key));
            QCOMPARE(boxes.size(), 1);
            // The box first says what did not happen, then which file was at fault; the system's
            // own reason follows and is not compared. The other branch gets the same second
            // sentence without the first.
            QVERIFY2(boxes.first().startsWith(QStringLiteral("The page could not be removed.\nThe file %1 could not be written: ")
                                                  .arg(QDir::toNativeSeparators(kept))),
                     qPrintable(boxes.first()));
        } else {
            QString error;
            QVERIFY(!removed->remove(project, &error));
            QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(kept))),
                     qPrintable(error));
        }
    }
    // Frees the stream's path; the log became writable again at the end of the block above. What
    // follows checks that the page file, its snapshot file and the snapshot in memory all outlived
    // the refusal.
    QVERIFY(QDir(kept).removeRecursively());
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(QFileInfo::exists(snapshot));
    QVERIFY(project->getPageSnapshot(key));

    // With the log writable again the page goes, and the log has what showed it stale.
    if (fromTheEditor)
        QVERIFY(CurrentPageManager::instance()->removePage(key));
    else
        QVERIFY(removed->remove(project));
    QVERIFY(!QFileInfo::exists(file));
    SynchroLogger marked;
    QVERIFY(marked.load(logPath));
    // A sub page is shown by the pages that include it, a page by the search data.
    const QString stale = Page::isSubPageKey(key) ? QStringLiteral("pages/a.xml_a.html")
                                                  : QStringLiteral("sl_js/slSearchIndex_fr.js");
    // The mark is in the log only now that the removal went through. Its value, -1, makes the next
    // run write that entry again.
    QCOMPARE(marked.item(stale)->modificationId(), -1);
}

void TestPages::editingLanguage()
{
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, {}));
    CurrentPageManager *manager = CurrentPageManager::instance();
    QSignalSpy changed(manager, qOverload<const QString &>(&CurrentPageManager::langChanged));

    // Asking is enough: with no language chosen yet, the manager takes the project's default and
    // signals it, so the count is 1 without any call to setLang.
    QCOMPARE(manager->lang(), QStringLiteral("fr"));
    QCOMPARE(changed.count(), 1);
    // Setting the language already in use changes nothing and signals nothing.
    manager->setLang(QStringLiteral("fr"));
    QCOMPARE(changed.count(), 1);
    manager->setLang(QStringLiteral("en"));
    QCOMPARE(changed.count(), 2);
    // The reset only forgets the choice and is silent. The next question settles on the default
    // again and gives the third signal, so a listener hears of the change when the language is
    // next asked for.
    manager->resetLang();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(manager->lang(), QStringLiteral("fr"));
    QCOMPARE(changed.count(), 3);
}

namespace {

// Every file and folder under root but outside skipped, with the size and text of each file.
QStringList entriesOutside(const QString &root, const QString &skipped)
{
    QStringList entries;
    // Hidden entries are included, since a file written by mistake could be one; links to the
    // folder itself and its parent are not.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A comparison of the paths' first letters: as the skipped folder ends in a slash, its
        // contents are passed over while the folder's own entry stays in the list.
        if (path.startsWith(skipped))
            continue;
        QFile file(path);
        // A folder does not open as a file and is listed with an empty text, so a new folder shows
        // up as well as a changed file.
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        entries << path + QLatin1Char(' ') + QString::fromUtf8(text);
    }
    // QDirIterator promises no order, and the two lists are compared entry by entry.
    entries.sort();
    return entries;
}

} // namespace

void TestPages::unsafePageKeysStayInsideTheProject_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("climbing out") << "../../x.xml";
    QTest::newRow("absolute") << "/etc/x.xml";
    // A marker only: the real path depends on the temporary folder and is put in by the test.
    QTest::newRow("absolute, to the file outside") << "<outside>";
    // From elements/pages three steps up lead to the same outer file as two steps up from
    // elements. The doubled slash must not be counted as a folder that makes up for one of them.
    QTest::newRow("climbing after an empty segment") << "pages//../../../x.xml";
    QTest::newRow("backslashes") << "..\\..\\x.xml";
}

void TestPages::unsafePageKeysStayInsideTheProject()
{
    QFETCH(QString, key);
    QTemporaryDir scratch;
    const QString outer = scratch.path() + QStringLiteral("/outer/");
    const QString outside = outer + QStringLiteral("x.xml");
    // Two steps up from site/elements is the outer folder, so "../../x.xml" lands exactly on this
    // file; reading, writing or deleting it would show.
    QVERIFY(TestSupport::writeFile(outside, "sentinel"));
    if (key == QLatin1String("<outside>"))
        key = outside;

    // The project file names the key as its home page, as an imported archive could.
    const QString folder = outer + QStringLiteral("site/");
    QFile fixture(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("project_unsafe_home_key/project.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // The stored project file names "../../x.xml" as its home page; each row puts its own key in
    // that place, and the first row puts back the same one.
    const QByteArray record = fixture.readAll().replace("../../x.xml", key.toUtf8());
    QVERIFY(TestSupport::writeFile(folder + Project::projectFileName(), record));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // Taken once the project's files are in place and before the project is opened, so anything
    // that appears outside it later is due to the calls under test.
    const QStringList before = entriesOutside(scratch.path(), folder);

    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // Opening keeps the key as the file has it. It is refused where it is turned into a path, so
    // each way of using a key has to be tried.
    QCOMPARE(project->homePage(), key);
    // A page of the project includes the key too.
    auto home = createPage(project, QStringLiteral("pages/home.xml"));
    QVERIFY(home);
    addRef<EntityPageInclusion>(addProbe(home.get()), key);
    QVERIFY(home->save(project));

    LogCapture log;
    // From here the key goes down each road in turn: snapshot, output name, opening a page, the
    // editing manager, removal. None may give a result or touch the outer file.
    QVERIFY(!project->getPageSnapshot(key));
    QVERIFY(Page::htmlFilename(key, project, QString(), false).isEmpty());
    Page page;
    QVERIFY(!page.openByKey(project, key));
    CurrentPageManager *manager = CurrentPageManager::instance();
    QVERIFY(!manager->openPage(key));
    QVERIFY(manager->currentPageKey().isEmpty());
    QVERIFY(!manager->removePage(key));

    SnapshotElement *homeSnapshot = project->getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(homeSnapshot);
    QSet<QString> seen;
    // The inclusion is still reported by its key, as the page does name it; listing a key reads no
    // file outside. The set of keys seen keeps pages that include each other from being followed
    // without end.
    QCOMPARE(homeSnapshot->includedPagesRecursive(project, seen), QStringList{key});
    // Named by its own file and not "index", since the project's home page is the refused key; a
    // bad key elsewhere does not take the name from a good page.
    QCOMPARE(Page::htmlFilename(QStringLiteral("pages/home.xml"), project, QString(), false),
             QStringLiteral("home.html"));

    QVERIFY(project->closeProject());
    // Compared after closing, so that anything written on closing would be found too.
    QCOMPARE(entriesOutside(scratch.path(), folder), before);
    QVERIFY(log.contains(QStringLiteral("key refused, outside the project: ") + key, LogProjectFailure));
}

void TestPages::clashingOutputNamesGetFreeNames_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<QString>("htmlA");
    QTest::addColumn<QString>("keyB");
    QTest::addColumn<QString>("htmlB");
    QTest::addColumn<bool>("phpB");
    QTest::addColumn<QString>("expectedA");
    QTest::addColumn<QString>("expectedB");

    // The html names differ only in case and both come out as "contact.html"; the folder of a page
    // plays no part in its output name. The page treated later gets "-1" before the extension.
    QTest::newRow("same html name in two folders")
        << "pages/home.xml" << "pages/a.xml" << "Contact" << "sub_pages/b.xml" << "contact" << false
        << "contact.html" << "contact-1.html";
    // "Contact.html" keeps the case of its file name while the other is put in lower case. They
    // count as one name, since many file systems do not tell them apart.
    QTest::newRow("file name and html name differ in case")
        << "pages/home.xml" << "pages/Contact.xml" << "" << "pages/z.xml" << "CONTACT" << false << "Contact.html"
        << "contact-1.html";
    // "x.html" and "x.php" are two files, so neither page has to give way.
    QTest::newRow("same name, other extension")
        << "pages/home.xml" << "pages/a.xml" << "x" << "pages/b.xml" << "x" << true << "x.html" << "x.php";
    // The home page has "index" without asking, so another page that wants the name gets
    // "index-1".
    QTest::newRow("html name of the home page")
        << "pages/home.xml" << "pages/home.xml" << "" << "pages/b.xml" << "Index" << false << "index.html"
        << "index-1.html";
    // By its key the home page would come second, but it is served first and the page that asked
    // for "index" is renamed.
    QTest::newRow("home page first, whatever its key")
        << "pages/z.xml" << "pages/a.xml" << "index" << "pages/z.xml" << "" << false << "index-1.html"
        << "index.html";
}

void TestPages::clashingOutputNamesGetFreeNames()
{
    QFETCH(QString, home);
    QFETCH(QString, keyA);
    QFETCH(QString, htmlA);
    QFETCH(QString, keyB);
    QFETCH(QString, htmlB);
    QFETCH(bool, phpB);
    QFETCH(QString, expectedA);
    QFETCH(QString, expectedB);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    QVERIFY(QDir().mkpath(project->path(Project::ElementsFolder) + QStringLiteral("sub_pages")));
    // Set before the pages are saved and named, as the home page's files are given out ahead of
    // the others.
    QVERIFY(project->setHomePage(home));
    auto a = createPage(project.get(), keyA);
    auto b = createPage(project.get(), keyB);
    QVERIFY(a && b);
    a->properties()->setHtmlFilename(htmlA);
    b->properties()->setHtmlFilename(htmlB);
    b->properties()->setPhpExtensionEnabled(phpB);
    QVERIFY(a->save(project.get()));
    QVERIFY(b->save(project.get()));

    LogCapture log;
    // The same names whichever page is asked first.
    QCOMPARE(Page::htmlFilename(keyB, project.get(), QString(), false), expectedB);
    QCOMPARE(Page::htmlFilename(keyA, project.get(), QString(), false), expectedA);
    // The message is expected only in rows where a name has "-1", so a log entry for a page that
    // kept its name would fail as well.
    const bool renamed = expectedA.contains(QLatin1String("-1")) || expectedB.contains(QLatin1String("-1"));
    QCOMPARE(log.contains(QStringLiteral("output name already used, renamed:"), LogInfo), renamed);
}

namespace {

// French first, then English, switched on or not.
void setFrenchAndEnglish(Project *project, bool english)
{
    // The old list is dropped first, as the order of adding counts: the first language becomes the
    // default and has no suffix.
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    project->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    project->localizationProperties()->setMultiLangEnabled(english);
}

// The published file of each page in French, then in English.
QStringList publishedFiles(Project *project, const QStringList &keys)
{
    QStringList files;
    for (const QString &key : keys) {
        // Each page gives two names, French then English. With languages off both come out the
        // same, such as "contact.html" twice.
        for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")})
            files << Page::htmlFilename(key, project, lang, false);
    }
    return files;
}

} // namespace

void TestPages::languageFilesOfTwoPagesNeverMeet_data()
{
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<QString>("htmlA");
    QTest::addColumn<QString>("keyB");
    QTest::addColumn<QString>("htmlB");
    QTest::addColumn<bool>("phpB");
    QTest::addColumn<bool>("english");
    // The files of A then of B, in French (the default language) then in English.
    QTest::addColumn<QStringList>("expected");

    // The first page's English file is "contact_en.html", which the second would take for its
    // French one. The second is renamed as a whole, its number before the language suffix:
    // "contact_en-1.html" and "contact_en-1_en.html".
    QTest::newRow("named like another page's English file")
        << "pages/contact.xml" << "" << "pages/gallery.xml" << "contact_en" << false << true
        << QStringList{"contact.html", "contact_en.html", "contact_en-1.html", "contact_en-1_en.html"};
    QTest::newRow("in capitals")
        << "pages/contact.xml" << "" << "pages/gallery.xml" << "CONTACT_EN" << false << true
        << QStringList{"contact.html", "contact_en.html", "contact_en-1.html", "contact_en-1_en.html"};
    // The other way round: "gallery_en.html" is taken by the first page, so the second cannot have
    // its English file. Its French "gallery.html" is free, but a page keeps one name for all
    // languages and becomes "gallery-1" in both.
    QTest::newRow("another page's English file is this name")
        << "pages/contact.xml" << "gallery_en" << "pages/gallery.xml" << "" << false << true
        << QStringList{"gallery_en.html", "gallery_en_en.html", "gallery-1.html", "gallery-1_en.html"};
    QTest::newRow("a default name")
        << "pages/contact.xml" << "" << "pages/contact_en.xml" << "" << false << true
        << QStringList{"contact.html", "contact_en.html", "contact_en-1.html", "contact_en-1_en.html"};
    // The home page is in none of the columns but holds "index.html" and "index_en.html" all the
    // same, so the name "index_en" is not free.
    QTest::newRow("the home page's English file")
        << "pages/contact.xml" << "" << "pages/gallery.xml" << "index_en" << false << true
        << QStringList{"contact.html", "contact_en.html", "index_en-1.html", "index_en-1_en.html"};
    // Files of other extensions are other files, as in a site of one language.
    QTest::newRow("a protected page")
        << "pages/contact.xml" << "" << "pages/gallery.xml" << "contact_en" << true << true
        << QStringList{"contact.html", "contact_en.html", "contact_en.php", "contact_en_en.php"};
    // With one language the first page has no English file, so "contact_en" is free and is given
    // as asked.
    QTest::newRow("a site of one language")
        << "pages/contact.xml" << "" << "pages/gallery.xml" << "contact_en" << false << false
        << QStringList{"contact.html", "contact.html", "contact_en.html", "contact_en.html"};
}

// A page has a file in each language of the site: no two pages get one file, whichever road
// gave a page its name.
void TestPages::languageFilesOfTwoPagesNeverMeet()
{
    QFETCH(QString, keyA);
    QFETCH(QString, htmlA);
    QFETCH(QString, keyB);
    QFETCH(QString, htmlB);
    QFETCH(bool, phpB);
    QFETCH(bool, english);
    QFETCH(QStringList, expected);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    setFrenchAndEnglish(project.get(), english);
    QVERIFY(project->setHomePage(QStringLiteral("pages/home.xml")));
    auto home = createPage(project.get(), QStringLiteral("pages/home.xml"));
    auto a = createPage(project.get(), keyA);
    auto b = createPage(project.get(), keyB);
    QVERIFY(home && a && b);
    // The home page is saved as well, although it is not in the rows: one row needs its English
    // file to be taken, and the last loop goes over all pages.
    QVERIFY(home->save(project.get()));
    a->properties()->setHtmlFilename(htmlA);
    b->properties()->setHtmlFilename(htmlB);
    b->properties()->setPhpExtensionEnabled(phpB);
    QVERIFY(a->save(project.get()));
    QVERIFY(b->save(project.get()));

    QCOMPARE(publishedFiles(project.get(), {keyA, keyB}), expected);
    // Every page's files, home page and preview files included, are its own.
    QHash<QString, QString> owners;
    for (const QString &key : project->allPageKeys()) {
        for (const QString &lang : project->langs()) {
            for (const bool preview : {false, true}) {
                // Put in lower case, so two names that differ only in case count as one file.
                const QString file = Page::htmlFilename(key, project.get(), lang, preview).toLower();
                // A file not yet seen gives back the page's own key, so the check passes. One page
                // may meet its own file twice, as a plain page has the same name in preview;
                // another page's file fails here with both keys named.
                const QString owner = owners.value(file, key);
                QVERIFY2(owner == key, qPrintable(key + QStringLiteral(" takes the file of ") + owner + ": " + file));
                owners.insert(file, key);
            }
        }
    }
}

void TestPages::filesOfTheLastRunAndTheHomePage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<QString>("htmlA");
    QTest::addColumn<QStringList>("heldA");
    QTest::addColumn<QString>("keyB");
    QTest::addColumn<QString>("htmlB");
    QTest::addColumn<QStringList>("heldB");
    // The files of A then of B, in French (the default language) then in English.
    QTest::addColumn<QStringList>("expected");
    // The pages written with the PHP extension.
    QTest::addColumn<QStringList>("php");

    // An older project's home page is named "index"; another page is then made the home page.
    QTest::newRow("home page first, whatever its key")
        << true << "pages/z.xml" << "pages/a.xml" << "index" << QStringList{"index.html", "index_en.html"}
        << "pages/z.xml" << "" << QStringList{"z.html", "z_en.html"}
        << QStringList{"index-1.html", "index-1_en.html", "index.html", "index_en.html"} << QStringList();
    // The same with languages off: both names of a page are equal, and what the older page held
    // does not stop the home page from taking "index.html".
    QTest::newRow("home page first, a site of one language")
        << false << "pages/z.xml" << "pages/a.xml" << "index" << QStringList{"index.html"} << "pages/z.xml" << ""
        << QStringList{"z.html"} << QStringList{"index-1.html", "index-1.html", "index.html", "index.html"} << QStringList();
    // The last run left "index_en.html" to the second page, but the home page needs it for
    // English. Having held a file is no help against the home page, so the holder is renamed.
    QTest::newRow("the home page's English file held by another page")
        << true << "pages/home.xml" << "pages/home.xml" << "" << QStringList{"index.html"} << "pages/b.xml"
        << "index_en" << QStringList{"index_en.html"}
        << QStringList{"index.html", "index_en.html", "index_en-1.html", "index_en-1_en.html"} << QStringList();
    // Each holds one file that the name "shared" would give, so both have a claim. The first page
    // gets the name whole and the second is renamed in both languages; a page's files are never
    // split over two names.
    QTest::newRow("two pages each holding a file of one name")
        << true << "pages/home.xml" << "pages/a.xml" << "shared" << QStringList{"shared.html"} << "pages/b.xml"
        << "shared" << QStringList{"shared_en.html"}
        << QStringList{"shared.html", "shared_en.html", "shared-1.html", "shared-1_en.html"} << QStringList();
    // By key the first page comes first and would get "contact", but the log shows both files as
    // the other page's. The holder keeps them, and the newcomer gets "contact-1".
    QTest::newRow("a page keeps its files from a newcomer sorting first")
        << true << "pages/home.xml" << "pages/a.xml" << "contact" << QStringList() << "pages/contact.xml" << ""
        << QStringList{"contact.html", "contact_en.html"}
        << QStringList{"contact-1.html", "contact-1_en.html", "contact.html", "contact_en.html"} << QStringList();
    // The home page's files are the site's index whatever their extension: an older page named
    // "index" holds none of them, as a server would show it in place of the home page.
    QTest::newRow("home page in PHP, an older page named index")
        << true << "pages/home.xml" << "pages/a.xml" << "index" << QStringList{"index.html", "index_en.html"}
        << "pages/home.xml" << "" << QStringList{"index.php", "index_en.php"}
        << QStringList{"index-1.html", "index-1_en.html", "index.php", "index_en.php"} << QStringList{"pages/home.xml"};
    QTest::newRow("home page in PHP, a site of one language")
        << false << "pages/home.xml" << "pages/a.xml" << "Index" << QStringList{"index.html"} << "pages/home.xml" << ""
        << QStringList{"index.php"} << QStringList{"index-1.html", "index-1.html", "index.php", "index.php"}
        << QStringList{"pages/home.xml"};
    // Now the older page is the one in PHP: "index.php" is another file than "index.html", yet the
    // page is renamed, as a server could take either for the index.
    QTest::newRow("an older page named index in PHP")
        << true << "pages/home.xml" << "pages/a.xml" << "index" << QStringList{"index.php", "index_en.php"}
        << "pages/home.xml" << "" << QStringList{"index.html", "index_en.html"}
        << QStringList{"index-1.php", "index-1_en.php", "index.html", "index_en.html"} << QStringList{"pages/a.xml"};
    // Among ordinary pages "index_en.html" and "index_en.php" could stand side by side. Against
    // the home page they cannot, so the first page gives way in spite of holding the file.
    QTest::newRow("named like the home page's English file, in another extension")
        << true << "pages/home.xml" << "pages/a.xml" << "index_en" << QStringList{"index_en.html"}
        << "pages/home.xml" << "" << QStringList()
        << QStringList{"index_en-1.html", "index_en-1_en.html", "index.php", "index_en.php"}
        << QStringList{"pages/home.xml"};
}

// The pages' files of the last publication into a folder, as its log holds them: a page keeps
// its files from a page that asks for them anew, but never from the home page, and a page that
// is renamed anyway holds nothing back from another.
void TestPages::filesOfTheLastRunAndTheHomePage()
{
    QFETCH(bool, english);
    QFETCH(QString, home);
    QFETCH(QString, keyA);
    QFETCH(QString, htmlA);
    QFETCH(QStringList, heldA);
    QFETCH(QString, keyB);
    QFETCH(QString, htmlB);
    QFETCH(QStringList, heldB);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, php);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    setFrenchAndEnglish(project.get(), english);
    QVERIFY(project->setHomePage(home));

    const QString folder = scratch.path() + QStringLiteral("/published");
    QVERIFY(QDir().mkpath(folder));
    PublicationSettings settings;
    PublicationSettingsMgr manager(project.get());
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder);
    // The names are worked out from the log of this folder, so the settings must be saved and the
    // log written before any page is asked for its name.
    QVERIFY(manager.save(settings));
    SynchroLogger log;
    for (const auto &page : {qMakePair(keyA, heldA), qMakePair(keyB, heldB)}) {
        SynchroLogItem written;
        // Follows a run's own form, with the files of all languages joined by a slash:
        // "pages/a.xml_index.html/index_en.html". The files are also given as a list below.
        written.setKey(page.first + QStringLiteral("_") + page.second.join(QLatin1Char('/')));
        written.setEntityClass(QStringLiteral("EntityPage"));
        written.setFiles(page.second);
        log.updateItem(&written);
    }
    QVERIFY(log.saveFile(folder + QLatin1Char('/') + SynchroLogger::fileName()));

    auto a = createPage(project.get(), keyA);
    auto b = createPage(project.get(), keyB);
    QVERIFY(a && b);
    a->properties()->setHtmlFilename(htmlA);
    b->properties()->setHtmlFilename(htmlB);
    // The PHP column lists keys, so a row can switch the extension on for either page, or for
    // none.
    a->properties()->setPhpExtensionEnabled(php.contains(keyA));
    b->properties()->setPhpExtensionEnabled(php.contains(keyB));
    QVERIFY(a->save(project.get()));
    QVERIFY(b->save(project.get()));

    QCOMPARE(publishedFiles(project.get(), {keyA, keyB}), expected);
}

void TestPages::refusedHtmlNameIsLogged()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch, QStringLiteral("site"));
    QVERIFY(project);
    auto page = createPage(project.get(), QStringLiteral("pages/page.xml"));
    QVERIFY(page);
    page->properties()->setHtmlFilename(QStringLiteral("../../../x"));
    // The bad name is saved without complaint; it is judged when an output name is made from it.
    QVERIFY(page->save(project.get()));

    LogCapture log;
    // Three steps up would leave the output folder. The name is dropped and the page's file name
    // used, so the page is still published, inside the folder.
    QCOMPARE(Page::htmlFilename(QStringLiteral("pages/page.xml"), project.get(), QString(), false),
             QStringLiteral("page.html"));
    // The message gives both the page and the name as typed, so the user can find which page to
    // correct.
    QVERIFY(log.contains(QStringLiteral("html name refused, not a plain file name: pages/page.xml ../../../x"),
                         LogProjectFailure));
}

// A restore can give a version out again with other content: the page's id as a run lists it
// names the content, and the run that writes the page logs it at that id.
void TestPages::pageIdNamesTheContentOfItsVersion()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString key = QStringLiteral("pages/home.xml");
    auto page = createPage(project.get(), key);
    QVERIFY(page);
    QVERIFY(page->save(project.get()));
    const QString pageFile = page->fileName();
    const QString snapshotFile = SnapshotElement::filePath(project.get(), key);
    // The page and its snapshot are copied at the same moment. Put back apart, they would not
    // match, and the snapshot would be made again instead of being the restored one.
    const QByteArray pageCopy = TestSupport::readFile(pageFile);
    const QByteArray snapshotCopy = TestSupport::readFile(snapshotFile);

    page->properties()->setHtmlFilename(QStringLiteral("first"));
    QVERIFY(page->save(project.get()));
    const QString out = scratch.filePath(QStringLiteral("out"));
    auto run = publicationRun(project.get(), out);
    auto listed = listedPageUnit(run.get(), key);
    QVERIFY(listed);
    const int first = listed->modificationId();
    // Traced: the new page is 0, the copies are made at 1, and the save as "first" gives 2.
    const int version = project->getPageSnapshot(key)->pageVersion();

    // The project folder put back from the copy, and the page saved again with other content.
    const QString folder = project->folder();
    // Closed before the files are put back, so the project does not go on with the newer snapshot
    // in memory.
    QVERIFY(project->closeProject());
    QVERIFY(TestSupport::writeFile(pageFile, pageCopy) && TestSupport::writeFile(snapshotFile, snapshotCopy));
    QVERIFY(project->openProject(folder, false));
    Page again;
    QVERIFY(again.openByKey(project.get(), key));
    again.properties()->setHtmlFilename(QStringLiteral("second"));
    QVERIFY(again.save(project.get()));
    // The restored page is at 1, so saving it as "second" gives 2 once more: one number for two
    // contents, which is why the number alone cannot name what was published.
    QCOMPARE(project->getPageSnapshot(key)->pageVersion(), version);

    run = publicationRun(project.get(), out);
    listed = listedPageUnit(run.get(), key);
    QVERIFY(listed);
    const int second = listed->modificationId();
    QVERIFY(second != first);
    QVERIFY(listed->synchronize(run.get()));
    // The run read the page in the state it was listed in, so the id stays, and a next run with
    // the same content finds it up to date.
    QCOMPARE(listed->modificationId(), second);
}

// An including page is named by the states of its sub pages: a sub page saved makes the page
// stale, and a sub page read at another state than listed leaves it stale.
void TestPages::includingPageIsNamedByTheSubPagesItRead()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString subKey = QStringLiteral("sub_pages/part.xml");
    const QString key = QStringLiteral("pages/home.xml");
    auto sub = pageIncludingASubPage(project.get(), key, subKey);
    QVERIFY(sub);
    // The inclusion has to be in the snapshot, as the page's id takes in the sub pages found
    // there.
    QCOMPARE(project->getPageSnapshot(key)->includedPageKeys(), QStringList{subKey});

    const QString out = scratch.filePath(QStringLiteral("out"));
    auto run = publicationRun(project.get(), out);
    auto unit = listedPageUnit(run.get(), key);
    QVERIFY(unit);
    const int listed = unit->modificationId();
    QVERIFY(unit->synchronize(run.get()));
    // Nothing was saved between listing and writing, so the page is logged at its listed id.
    QCOMPARE(unit->modificationId(), listed);

    // Saved alone, as a save that does not write its including pages again.
    QVERIFY(sub->save(project.get()));
    run = publicationRun(project.get(), out);
    unit = listedPageUnit(run.get(), key);
    QVERIFY(unit);
    // The including page's own file is unchanged; its id moved through the sub page alone, which
    // is what gets it published again.
    QVERIFY(unit->modificationId() != listed);

    // Saved again once the run has listed it: the run reads the newer state.
    QVERIFY(sub->save(project.get()));
    QVERIFY(unit->synchronize(run.get()));
    // The text written holds a newer sub page than the id listed stands for. Logging that id would
    // be false, so the page is marked -1 and the next run writes it again.
    QCOMPARE(unit->modificationId(), -1);
}

// A page opened gives the state its summary names, read or taken from the summary; edited in
// place behind the program, at the same size and in the same second, the run reads it again and
// names it by the bytes read.
void TestPages::pageChangedInPlaceIsNamedByTheBytesRead()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString key = QStringLiteral("pages/home.xml");
    auto page = createPage(project.get(), key);
    QVERIFY(page);
    page->properties()->customMetatags()->setCode(QStringLiteral("<!-- alpha -->"));
    QVERIFY(page->save(project.get()));
    const QString path = page->fileName();
    Page opened;
    QVERIFY(opened.open(path));
    // Page state and summary must agree for a page read by itself and, below, for one opened with
    // the summary at hand; otherwise an untouched page would look changed.
    QCOMPARE(SnapshotElement::pageStateOf(&opened), project->getPageSnapshot(key)->pageState());
    Page openedWithSummary;
    QVERIFY(openedWithSummary.open(path, project->getPageSnapshot(key)));
    QCOMPARE(SnapshotElement::pageStateOf(&openedWithSummary), project->getPageSnapshot(key)->pageState());

    const QString out = scratch.filePath(QStringLiteral("out"));
    auto run = publicationRun(project.get(), out);
    auto unit = listedPageUnit(run.get(), key);
    QVERIFY(unit);
    const int before = unit->modificationId();

    // Kept from before the edit. The words swapped next have five letters each, so the size stays
    // the same.
    const QString stamp = SnapshotElement::fileStamp(path);
    QVERIFY(replaceWordKeepingSizeAndSecond(path, "alpha", "omega"));
    // The first two fields of the stamp are equal before and after, so the edit shows neither in
    // the size nor in the second; only what follows them can tell.
    QCOMPARE(stamp.section(QLatin1Char(':'), 0, 1), SnapshotElement::fileStamp(path).section(QLatin1Char(':'), 0, 1));
    run = publicationRun(project.get(), out);
    QString error;
    // Preparing the run compares the summaries with the page files and reads again those that no
    // longer fit. Listing the page without it would use the summary of the old text.
    QVERIFY2(run->prepareProjectFiles(&error), qPrintable(error));
    QCOMPARE(project->getPageSnapshot(key)->pageDigest(), Page::contentDigestOf(TestSupport::readFile(path)));
    QVERIFY(project->getPageSnapshot(key)->describesPageFile(path));
    unit = listedPageUnit(run.get(), key);
    QVERIFY(unit);
    const int after = unit->modificationId();
    // The version in the file is still the old one, as the edit did not go through a save; the id
    // changed with the bytes.
    QVERIFY(after != before);
    QVERIFY(unit->synchronize(run.get()));
    QCOMPARE(unit->modificationId(), after);
}

// Summaries whose digest of their page is of an earlier form, as an older build wrote them: the
// first run reads each page once and makes its summary again, and an including page is then
// logged at the state listed, not left stale for every run to write again.
void TestPages::summariesOfAnEarlierDigestAreMadeAgainOnce()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString subKey = QStringLiteral("sub_pages/part.xml");
    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(pageIncludingASubPage(project.get(), key, subKey));

    const QRegularExpression version(QStringLiteral("<summary_version val=\"\\d+\"/>"));
    const QRegularExpression digest(QStringLiteral("<page_digest val=\"[0-9a-f]+\"/>"));
    for (const QString &each : {subKey, key}) {
        const QString pagePath = project->keyPath(Project::ElementsFolder, each);
        const QString file = SnapshotElement::filePath(project.get(), each);
        QString summary = QString::fromUtf8(TestSupport::readFile(file));
        // Both patterns must be found, as replacing what is not there does nothing, and the test
        // would go on with summaries that were never made old.
        QVERIFY2(summary.contains(version) && summary.contains(digest), qPrintable(summary));
        // A digest over the file's bytes in another form than the present one: it is true to the
        // page, but cannot match what Page::contentDigestOf gives.
        const QByteArray older = QCryptographicHash::hash(TestSupport::readFile(pagePath), QCryptographicHash::Sha1).toHex();
        summary.replace(version, QStringLiteral("<summary_version val=\"4\"/>"));
        summary.replace(digest, QStringLiteral("<page_digest val=\"%1\"/>").arg(QString::fromLatin1(older)));
        QVERIFY(TestSupport::writeFile(file, summary.toUtf8()));
    }
    // The summaries were changed on disk behind the project, which would otherwise go on with
    // those in memory.
    project->clearSnapshotCache();

    const QString out = scratch.filePath(QStringLiteral("out"));
    auto run = publicationRun(project.get(), out);
    QString error;
    // Here the old summaries are found and replaced, before any page is listed. An id listed from
    // an old digest would differ from the one made on reading the page.
    QVERIFY2(run->prepareProjectFiles(&error), qPrintable(error));
    for (const QString &each : {subKey, key}) {
        const QString pagePath = project->keyPath(Project::ElementsFolder, each);
        // Loaded from disk, so it is the stored summary that has to be renewed, the sub page's as
        // well as the page's.
        SnapshotElement stored;
        QVERIFY(stored.load(project.get(), each));
        QVERIFY2(stored.describesPageFile(pagePath), qPrintable(each));
        QCOMPARE(stored.pageDigest(), Page::contentDigestOf(TestSupport::readFile(pagePath)));
    }
    auto unit = listedPageUnit(run.get(), key);
    QVERIFY(unit);
    const int listed = unit->modificationId();
    QVERIFY(unit->synchronize(run.get()));
    QCOMPARE(unit->modificationId(), listed);
}

// A picture that the run's index lacks is made by the first page that names it; every page that
// names it is logged stale, since the entry is the run's own. Once the index holds it, the pages
// are logged as listed.
void TestPages::pageNamingAPictureTheRunMadeIsLoggedStale()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString picture = QStringLiteral("sl_images/view.jpg");
    QVERIFY(writePicture(project.get(), picture));
    const QStringList keys{QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")};
    for (const QString &key : keys) {
        auto page = createPage(project.get(), key);
        QVERIFY(page);
        addHalfWidthPicture(page.get(), picture);
        QVERIFY(page->save(project.get()));
    }
    const QStringList named = project->getPageSnapshot(keys.first())->imageKeys();
    QCOMPARE(named.size(), 1);
    // Both pages ask for the very same picture at the same size, so they share one key and one
    // entry in the index.
    QCOMPARE(project->getPageSnapshot(keys.last())->imageKeys(), named);
    // Empties the index that the saves have filled, so the first run meets pages that name a
    // picture it does not know.
    project->imageSynchroCentralizer()->reset();

    const QString out = scratch.filePath(QStringLiteral("out"));
    // The first round has to make the picture and leaves both pages stale, the second page too,
    // though it finds the picture already made. In the second round the index holds it, and both
    // pages keep their listed ids.
    for (const bool made : {true, false}) {
        auto run = publicationRun(project.get(), out);
        for (const QString &key : keys) {
            auto unit = listedPageUnit(run.get(), key);
            QVERIFY(unit);
            const int listed = unit->modificationId();
            QVERIFY2(unit->synchronize(run.get()), qPrintable(key));
            QCOMPARE(unit->modificationId(), made ? -1 : listed);
        }
        // Two pages name the picture but it is made once; the second round makes none.
        QCOMPARE(run->takeMadeImages().size(), made ? 1 : 0);
    }
}

// The editing manager tells the user of a page it cannot open in a box.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
