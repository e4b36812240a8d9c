/*
 * Qt Test cases that check how a refresh turns entries of a project's generation logs stale, which
 * shows on disk as a modification id of -1. A case usually writes logs whose entries are all
 * current, calls one of the GlobalWebSiteRefresher functions, then reads the logs back from their
 * files. Other cases play a generation run by hand: a RunGuard holds a log, a SynchroLogJournal
 * collects what comes meanwhile, and leaving the scope without saving stands for a killed run. The
 * last group covers the local publication folder, whose log can be out of reach and catches up
 * from a numbered stream of changes. The published marker is checked along the way, since a change
 * of the site has to take it away.
 */
#include "ProjectTestHelpers.h"
#include "src/Core/Page/Page.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {

// Gives every entry the modification id 5, which the checks read as "left alone", against -1 for
// "stale". The other numbers only make the entry complete. The item dies when this function
// returns while the log lives on, so the helper relies on the log not keeping the pointer.
void addLogItem(SynchroLogger &log, const QString &key, const QString &className, const QStringList &files = {})
{
    SynchroLogItem source;
    source.setKey(key);
    source.setModificationId(5);
    source.setVersion(14);
    source.setVPub(1000);
    source.setEntityClass(className);
    source.setFiles(files);
    log.updateItem(&source);
}

// Loads the log from disk each time, so a check sees what was really written and not what some
// object holds in memory. It doesn't replay the journal: a mark that still waits there shows here
// as the old id. A log that fails to load gives an empty map, and value() then yields 0, which
// equals neither 5 nor -1, so a comparison with either fails.
QMap<QString, int> modificationIds(const QString &logPath)
{
    QMap<QString, int> ids;
    SynchroLogger log;
    if (!log.load(logPath))
        return ids;
    for (SynchroLogItem *item : log.items())
        ids.insert(item->key(), item->modificationId());
    return ids;
}

} // namespace

// Qt Test runs each private slot, and each row of its _data function, between its own init() and
// cleanup(), so no case sees the logs, marker or journal of another.
class TestRefresher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refreshKindsSelectTheirEntriesInBothLogs_data();
    void refreshKindsSelectTheirEntriesInBothLogs();
    void markNotWrittenIsTold_data();
    void markNotWrittenIsTold();
    void neverGeneratedProjectStaysUngenerated();
    void entireProjectMarksBothRootsAndKeepsTheirFiles();
    void dependantsOfAPage();
    void allPagesGetOneVersionMore();
    void invalidationDuringARunIsAppliedAgain();
    void invalidationWaitsInTheJournalOfALogInUse();
    void indexHtmlRemovalIsScheduledOnce();
    void localPublicationFolderTakesEveryRefresh_data();
    void localPublicationFolderTakesEveryRefresh();
    void runMarksOnlyTheSiteItBeganWith_data();
    void runMarksOnlyTheSiteItBeganWith();
    void markOfAFolderThatCannotTakeItWaits_data();
    void markOfAFolderThatCannotTakeItWaits();
    void logOutsideTheChangesHasEveryUnitStale_data();
    void logOutsideTheChangesHasEveryUnitStale();
    void indexHtmlRemovalLeavesAnUnreadableLogAsItIs_data();
    void indexHtmlRemovalLeavesAnUnreadableLogAsItIs();
    void markMadeAsARunStartsIsAppliedAgainAtItsEnd();
    void markMadeAsARunStartsOutlivesTheRunKilled_data();
    void markMadeAsARunStartsOutlivesTheRunKilled();

private:
    QStringList logPaths() const;
    void writeLogs();
    void publishLocallyInto(const QString &folder, bool enabled = true);

    // Declared before the project so that it is destroyed after it: members go in reverse order,
    // and the project's files lie in this folder. cleanup() keeps the same order.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
};

void TestRefresher::initTestCase()
{
    // Moves the standard data locations to Qt's test folders before a project is opened, so the
    // generated sites of these tests don't land among the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestRefresher::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    mProject = openNewProject(*mScratch, QStringLiteral("refresher_site"));
    QVERIFY(mProject);
    // The generated site lies in the application's data folder, which outlives the scratch folder.
    const QString synchro = mProject->path(Project::SynchroFolder);
    // Must come before the removal: QDir takes an empty path for the current directory, and
    // removeRecursively() would then empty the folder the test was started in.
    QVERIFY(!synchro.isEmpty());
    // A site left by an earlier test process that stopped before cleanup() would bring old logs
    // and markers into this case. A folder that doesn't exist counts as removed, so the first run
    // passes too.
    QVERIFY(QDir(synchro).removeRecursively());
}

void TestRefresher::cleanup()
{
    // init() may have stopped without a project. The site folder has to be removed while the
    // project still lives, because only the project can tell its path.
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    mProject.reset();
    mScratch.reset();
}

// The order matters to the callers: first() is the preview root's log, last() the web root's. The
// file name is appended without a separator, so both folder paths have to end with a slash.
QStringList TestRefresher::logPaths() const
{
    return {mProject->path(Project::PreviewRoot) + SynchroLogger::fileName(),
            mProject->path(Project::WebHtmlFolder) + SynchroLogger::fileName()};
}

// The same entries in the preview root's and the web root's logs.
void TestRefresher::publishLocallyInto(const QString &folder, bool enabled)
{
    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    // The stored settings are loaded first, so only the two local publication fields change. A
    // failed QVERIFY leaves this helper but not the test that called it, which is why callers look
    // at QTest::currentTestFailed() afterwards.
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(enabled);
    settings.localPublication().setLocalFolder(folder);
    QVERIFY(manager.save(settings));
}

// Puts seven current entries into each log, the count that callers compare with. The two "about"
// keys tell an exact match from a prefix match: "pages/about.xml" selects one entry, "pages/about"
// selects two. Calling it again puts every id back to 5, which lets one test check two refreshes
// in a row.
void TestRefresher::writeLogs()
{
    for (const QString &path : logPaths()) {
        SynchroLogger log;
        addLogItem(log, QStringLiteral("pages/home.xml"), QStringLiteral("EntityPage"), {QStringLiteral("index.html")});
        addLogItem(log, QStringLiteral("pages/about.xml"), QStringLiteral("EntityPage"), {QStringLiteral("about.html")});
        addLogItem(log, QStringLiteral("pages/about_team.xml"), QStringLiteral("EntityPage"));
        addLogItem(log, QStringLiteral("sl_files/brochure.pdf"), QStringLiteral("EntityFile"));
        addLogItem(log, QStringLiteral("sl_js/slSearchIndex_fr.js"), QStringLiteral("EntitySearchEngine"));
        addLogItem(log, QStringLiteral("sl_js/slSearchIndex_en.js"), QStringLiteral("EntitySearchEngine"));
        addLogItem(log, QStringLiteral("sitemap.xml"), QStringLiteral("EntitySitemap"));
        // The folders of the logs need not exist yet, since init() has removed the generated site.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(log.save(path));
    }
}

void TestRefresher::refreshKindsSelectTheirEntriesInBothLogs_data()
{
    // The kind travels as an int because that is how it is handed on to
    // forceRefreshProjectElements().
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("invalidated");
    QTest::newRow("pages by key") << int(RefreshPages) << QStringList{QStringLiteral("pages/about.xml")}
                                  << QStringList{QStringLiteral("pages/about.xml")};
    QTest::newRow("pages by prefix") << int(RefreshPagesByPrefix) << QStringList{QStringLiteral("pages/about")}
                                     << QStringList{QStringLiteral("pages/about.xml"), QStringLiteral("pages/about_team.xml")};
    // An empty key list selects every entry of the kind, not none: all three pages go stale, while
    // the file, the search data and the sitemap keep 5.
    QTest::newRow("every page") << int(RefreshPages) << QStringList()
                                << QStringList{QStringLiteral("pages/about.xml"), QStringLiteral("pages/about_team.xml"),
                                               QStringLiteral("pages/home.xml")};
    QTest::newRow("sitemap") << int(RefreshSitemap) << QStringList() << QStringList{QStringLiteral("sitemap.xml")};
}

void TestRefresher::refreshKindsSelectTheirEntriesInBothLogs()
{
    QFETCH(int, kind);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, invalidated);
    writeLogs();

    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), kind, keys));

    for (const QString &path : logPaths()) {
        const QMap<QString, int> ids = modificationIds(path);
        // Marking may neither drop an entry nor add one. Without this check an empty map, as from
        // a log that doesn't load, would pass the loop below without a single comparison.
        QCOMPARE(ids.size(), 7);
        // Entries outside the expected list are compared as well, so a refresh that marks too much
        // fails just as one that marks too little. For "pages/about", the two about pages must
        // read -1 and the other five entries 5.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            QCOMPARE(it.value(), invalidated.contains(it.key()) ? -1 : 5);
    }
}

void TestRefresher::markNotWrittenIsTold_data()
{
    QTest::addColumn<QString>("previewLog");
    // False for the rows where the refresh must report failure. A missing or unreadable log still
    // counts as success, as there is no entry in it that a run could take for up to date.
    QTest::addColumn<bool>("marked");
    QTest::newRow("log not made yet") << QStringLiteral("missing") << true;
    QTest::newRow("unreadable log, all rewritten by the run") << QStringLiteral("unreadable") << true;
    QTest::newRow("read-only log") << QStringLiteral("read-only") << false;
    QTest::newRow("log in use, its journal unwritable") << QStringLiteral("journal unwritable") << false;
}

// A log that exists and cannot take the mark fails the refresh, naming the file and the system's
// reason, and the refresh is not announced; the other logs are marked all the same.
void TestRefresher::markNotWrittenIsTold()
{
    QFETCH(QString, previewLog);
    QFETCH(bool, marked);
    writeLogs();
    const QString preview = logPaths().first();
    const QString web = logPaths().last();
    // Both holders live at function scope so that the file stays read-only, or the log stays in
    // use, through the refresh and the checks after it.
    std::unique_ptr<ReadOnlyFile> readOnly;
    std::unique_ptr<GlobalWebSiteRefresher::RunGuard> run;
    // The file the error has to name: the log itself, or its journal in the row where a run holds
    // the log.
    QString named = preview;
    QString reason;
    if (previewLog == QLatin1String("missing")) {
        QVERIFY(QFile::remove(preview));
    } else if (previewLog == QLatin1String("unreadable")) {
        QVERIFY(TestSupport::writeFile(preview, "<not a log"));
    } else if (previewLog == QLatin1String("read-only")) {
        readOnly = std::make_unique<ReadOnlyFile>(preview);
        // Checked first, because a file that could still be written would make the refresh succeed
        // and the failure would point at the wrong code.
        QVERIFY2(readOnly->holds(), "the log could not be made read-only");
        // Permission bits refuse an ordinary user with EACCES. They don't stop root, for whom the
        // refusal is expected as EPERM. Taking the text from the system keeps the comparison
        // independent of its language.
        reason = qt_error_string(::geteuid() == 0 ? EPERM : EACCES);
    } else {
        // A folder where the journal goes: no append succeeds there, even as root.
        named = SynchroLogJournal::journalPath(preview);
        // The inner folder keeps the blocking one from being empty, so a plain file or folder
        // removal can't clear the way for the journal either.
        QVERIFY(QDir().mkpath(named + QStringLiteral("/keep")));
        // With the preview log held, the mark has to go to the journal, which is the file that
        // can't be written in this row.
        run = std::make_unique<GlobalWebSiteRefresher::RunGuard>(preview);
    }
    const QByteArray before = TestSupport::readFile(preview);
    // Set up before the refresh, since a spy counts only the signals sent after it was made.
    QSignalSpy announced(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);

    QString error;
    QCOMPARE(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSitemap, {}, &error), marked);

    // Checked before the rows part, so it holds for the refused ones too: trouble with the preview
    // log must not keep the web log from its mark.
    QCOMPARE(modificationIds(web).value(QStringLiteral("sitemap.xml")), -1);
    QCOMPARE(announced.count(), marked ? 1 : 0);
    if (marked) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        return;
    }
    // In the journal row the reason was left empty and contains() is then true for any text, so
    // only the file name and the opening words are checked there.
    QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(named)))
                 && error.contains(reason),
             qPrintable(error));
    // A refused mark leaves the log byte for byte as it was, not half written.
    QCOMPARE(TestSupport::readFile(preview), before);
    if (run) {
        run.reset();
        QVERIFY(QDir(named).removeRecursively());
    }
}

// No logs are written here. Each kind of refresh must succeed with nothing to mark, and must not
// create the site folder on the way, or the project would look as if it had been generated.
void TestRefresher::neverGeneratedProjectStaysUngenerated()
{
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshPages, {}));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(mProject.get(), {}));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));
    QVERIFY(!QFileInfo::exists(mProject->path(Project::SynchroFolder)));
}

// Every entry of both logs is stale, and the files stay: the next run writes them again, and
// keeps those it cannot make again.
void TestRefresher::entireProjectMarksBothRootsAndKeepsTheirFiles()
{
    writeLogs();
    // One file in each root that no log entry lists. A refresh that cleared the folders, instead
    // of only marking the entries, would take them away.
    const QString preview = mProject->path(Project::PreviewRoot) + QStringLiteral("sl_js/app.js");
    const QString web = mProject->path(Project::WebHtmlFolder) + QStringLiteral("sl_images/gone.jpg");
    QVERIFY(TestSupport::writeFile(preview, "//"));
    QVERIFY(TestSupport::writeFile(web, "a copy"));
    // Written so that its absence at the end proves that the refresh removed it.
    QVERIFY(WebPublisher::writePublishedMarker(mProject.get()));

    QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));

    for (const QString &path : logPaths()) {
        const QMap<QString, int> ids = modificationIds(path);
        QCOMPARE(ids.size(), 7);
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            QVERIFY2(it.value() == -1, qPrintable(path + QLatin1Char(' ') + it.key()));
    }
    QCOMPARE(TestSupport::readFile(preview), QByteArray("//"));
    QCOMPARE(TestSupport::readFile(web), QByteArray("a copy"));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestRefresher::dependantsOfAPage()
{
    auto linked = createPage(mProject.get(), QStringLiteral("pages/about.xml"));
    QVERIFY(linked);
    writeLogs();

    // Nothing links to it: every page is stale.
    LogCapture capture;
    // The file entry must stay at 5: with no link to follow, the refresh widens to every page but
    // not to the other kinds of entry.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(mProject.get(), QStringLiteral("pages/about.xml")));
    for (const QString &path : logPaths()) {
        const QMap<QString, int> ids = modificationIds(path);
        QCOMPARE(ids.value(QStringLiteral("pages/home.xml")), -1);
        QCOMPARE(ids.value(QStringLiteral("pages/about_team.xml")), -1);
        QCOMPARE(ids.value(QStringLiteral("sl_files/brochure.pdf")), 5);
    }

    // An empty key is a caller's fault, logged; the pages are still refreshed.
    writeLogs();
    // The logs have just been rewritten with 5, so the -1 checked below can come only from this
    // second call and not from the first.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(mProject.get(), QString()));
    QVERIFY(capture.contains(QStringLiteral("GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage page_key is null"),
                             LogProgrammingError));
    QCOMPARE(modificationIds(logPaths().first()).value(QStringLiteral("pages/home.xml")), -1);
}

void TestRefresher::allPagesGetOneVersionMore()
{
    // A key outside "pages/" is included, so the refresh has to reach sub-pages as well.
    QStringList keys = {QStringLiteral("pages/home.xml"), QStringLiteral("pages/about.xml"),
                        QStringLiteral("sub_pages/footer.xml")};
    QMap<QString, quint64> before;
    for (const QString &key : keys) {
        auto page = createPage(mProject.get(), key);
        QVERIFY(page);
        QVERIFY(page->save(mProject.get()));
        // The version is taken from the page as stored, not from the object that was saved, so
        // that both readings, before and after the refresh, come from the same place.
        Page reread;
        QVERIFY(reread.openByKey(mProject.get(), key));
        before.insert(key, reread.version());
    }

    QVERIFY(GlobalWebSiteRefresher::forceRefreshAllPages(mProject.get(), true));

    for (const QString &key : keys) {
        Page reread;
        QVERIFY(reread.openByKey(mProject.get(), key));
        // Exactly one more: a page visited twice would end at plus two and fail here.
        QCOMPARE(reread.version(), before.value(key) + 1);
    }
}

// A run saves its log after every unit: what the refresher wrote meanwhile would be lost.
void TestRefresher::invalidationDuringARunIsAppliedAgain()
{
    writeLogs();
    const QString path = logPaths().last();
    // Stands for the run's own copy of the log, loaded before the mark is made and so without it.
    SynchroLogger runLog;
    QVERIFY(runLog.load(path));
    {
        GlobalWebSiteRefresher::RunGuard guard(path);
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshFiles, {}));
        // The run writes its own state over the file.
        QVERIFY(runLog.save(path));
        // Shows that the run's save left no mark in the file, so the -1 read further down can only
        // come from reapply().
        QCOMPARE(modificationIds(path).value(QStringLiteral("sl_files/brochure.pdf")), 5);

        // The return value tells whether a mark was applied. The log changes in memory only, so
        // the run has to save it afterwards.
        QVERIFY(guard.reapply(&runLog));
        QVERIFY(runLog.save(path));
        QCOMPARE(modificationIds(path).value(QStringLiteral("sl_files/brochure.pdf")), -1);
        // The second call finds nothing left to do, so a run that repeats the call doesn't believe
        // its log changed again.
        QVERIFY(!guard.reapply(&runLog));
    }
    // No run holds the log any more: nothing is recorded for later.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshImages, {}));
    // A guard made after the refresh must start empty. If marks made with no run under way were
    // kept, each later run would make units again that are already current.
    GlobalWebSiteRefresher::RunGuard later(path);
    QVERIFY(!later.reapply(&runLog));
}

// While a run holds a log, an invalidation waits in memory and in the log's journal: the run
// applies it when it saves its log, and a run killed before that leaves it to the next reader.
void TestRefresher::invalidationWaitsInTheJournalOfALogInUse()
{
    writeLogs();
    const QString held = logPaths().last();
    const QString other = logPaths().first();
    const QString journal = SynchroLogJournal::journalPath(held);
    // The bytes are compared, not the ids, so even a harmless rewrite of a held log would be
    // noticed.
    const QByteArray before = TestSupport::readFile(held);
    {
        GlobalWebSiteRefresher::RunGuard guard(held);
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshFiles, {}));
        QCOMPARE(TestSupport::readFile(held), before);
        QVERIFY(QFileInfo::exists(journal));
        // Only the held log waits. The other one has no run that could overwrite it, so it takes
        // the mark at once.
        QCOMPARE(modificationIds(other).value(QStringLiteral("sl_files/brochure.pdf")), -1);

        SynchroLogger runLog;
        QVERIFY(runLog.load(held));
        // The copy was loaded with 5 for the brochure, as the mark stood only in the journal and
        // in memory. saveRunLog() has to bring the mark in before writing, which is why the file
        // then reads -1.
        QVERIFY(GlobalWebSiteRefresher::saveRunLog(held, &runLog));
        QCOMPARE(modificationIds(held).value(QStringLiteral("sl_files/brochure.pdf")), -1);
        // The journal starts again with the mark that the run applies again at its end.
        SynchroLogger next;
        QVERIFY(SynchroLogJournal::replay(held, &next));

        // The run goes on, then is killed with a unit and an invalidation in its journal.
        SynchroLogJournal runJournal(held);
        QVERIFY(runJournal.open());
        SynchroLogItem written;
        written.setKey(QStringLiteral("pages/home.xml"));
        written.setModificationId(9);
        written.setVersion(14);
        written.setEntityClass(QStringLiteral("EntityPage"));
        QVERIFY(runJournal.recordItem(&written));
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSitemap, {}));
    }
    // The guard is gone without a saveRunLog(), as after a kill: the log file knows nothing of the
    // sitemap mark, which is only in the journal.
    QCOMPARE(modificationIds(held).value(QStringLiteral("sitemap.xml")), 5);

    // With no run holding the log, the next invalidation takes the journal into it first.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshImages, {}));
    // Once its records are in the log the journal has to go, or they would be applied again over
    // newer ones.
    QVERIFY(!QFileInfo::exists(journal));
    const QMap<QString, int> ids = modificationIds(held);
    // The 9 comes from the unit recorded in the journal, the sitemap's -1 from the mark behind it,
    // and the brochure's -1 from the earlier save. Losing any of the three would leave a unit
    // wrongly current or cause needless work.
    QCOMPARE(ids.value(QStringLiteral("pages/home.xml")), 9);
    QCOMPARE(ids.value(QStringLiteral("sitemap.xml")), -1);
    QCOMPARE(ids.value(QStringLiteral("sl_files/brochure.pdf")), -1);
}

void TestRefresher::indexHtmlRemovalIsScheduledOnce()
{
    const QString path = WebPublisher::publicationLogPath(mProject.get());
    QVERIFY(!path.isEmpty());
    QVERIFY(WebPublisher::writePublishedMarker(mProject.get()));

    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshIndexHtmlRemoval, {}));
    SynchroLogger log;
    QVERIFY(log.load(path));
    // The publication log didn't exist, so the refresh makes one with this single entry. It
    // carries "index.html" as its target file, which tells the next publication what the removal
    // is about.
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.itemAt(0)->key(), QStringLiteral("index.html_to_remove"));
    QCOMPARE(log.itemAt(0)->targetFiles(), QStringList{QStringLiteral("index.html")});
    // A removal that still waits means the published site is not up to date, so the marker may not
    // stay.
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));

    // Some entry already lists "index.html": log and marker stay as they are.
    SynchroLogger published;
    addLogItem(published, QStringLiteral("pages/home.xml"), QStringLiteral("EntityPage"), {QStringLiteral("index.html")});
    // Replaces the log that holds the removal entry, so the second part starts with "index.html"
    // in use by a page.
    QVERIFY(published.save(path));
    QVERIFY(WebPublisher::writePublishedMarker(mProject.get()));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshIndexHtmlRemoval, {}));
    SynchroLogger after;
    QVERIFY(after.load(path));
    QCOMPARE(after.count(), 1);
    QCOMPARE(after.itemAt(0)->key(), QStringLiteral("pages/home.xml"));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));

    // Other refreshes take the marker away.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSitemap, {}));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestRefresher::localPublicationFolderTakesEveryRefresh_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("invalidated");
    const QString php = QStringLiteral("sl_php/slCommon.php");
    const QString search = QStringLiteral("sl_js/slSearchIndex_fr.js");
    const QString page = QStringLiteral("pages/home.xml");
    const QString style = QStringLiteral("sl_bootstrap/css/bootstrap.min.css");
    // -1 stands for the rebuild of the whole site.
    QTest::newRow("common php") << true << int(RefreshGlobalPhp) << QStringList{php};
    QTest::newRow("search words of one language") << true << int(RefreshSearchIndex) << QStringList{search};
    // The kind only picks the call in the test. The page asked about has no links, so every page
    // goes stale, and here the log has just one, "pages/home.xml".
    QTest::newRow("dependants of a page") << true << int(RefreshPagesByPrefix) << QStringList{page};
    // Turning local publication off doesn't stop the marks. Otherwise the folder's files would
    // pass for current once it is turned on again.
    QTest::newRow("common php, folder turned off") << false << int(RefreshGlobalPhp) << QStringList{php};
    QTest::newRow("rebuild") << true << -1 << QStringList{php, search, page, style};
}

// The folder has a log of its own: a refresh that leaves it out leaves the folder's files old.
void TestRefresher::localPublicationFolderTakesEveryRefresh()
{
    QFETCH(bool, enabled);
    QFETCH(int, kind);
    QFETCH(QStringList, invalidated);
    const QString folder = mScratch->filePath(QStringLiteral("published"));
    publishLocallyInto(folder, enabled);
    // A failed check inside the helper ends only the helper. Without this the test would go on
    // with settings that were never saved.
    if (QTest::currentTestFailed())
        return;

    const QString logPath = folder + QLatin1Char('/') + SynchroLogger::fileName();
    SynchroLogger log;
    addLogItem(log, QStringLiteral("sl_php/slCommon.php"), QStringLiteral("EntityGlobalPhp"));
    addLogItem(log, QStringLiteral("sl_js/slSearchIndex_fr.js"), QStringLiteral("EntitySearchEngine"));
    addLogItem(log, QStringLiteral("pages/home.xml"), QStringLiteral("EntityPage"), {QStringLiteral("index.html")});
    addLogItem(log, QStringLiteral("sl_bootstrap/css/bootstrap.min.css"), QStringLiteral("EntityFileStatic"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(log.save(logPath));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/index.html"), "<html>"));
    // No log entry lists this file, while "index.html" belongs to the home page's entry. Both have
    // to survive, even the rebuild.
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/notes.txt"), "the user's own"));

    if (kind < 0)
        QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));
    else if (kind == RefreshPagesByPrefix)
        QVERIFY(GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(mProject.get(), QStringLiteral("pages/about.xml")));
    else if (kind == RefreshSearchIndex)
        QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(mProject.get(), {QStringLiteral("fr")}));
    else
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), kind, {}));

    const QMap<QString, int> ids = modificationIds(logPath);
    QCOMPARE(ids.size(), 4);
    // Each of the four entries is compared. With "common php" only "sl_php/slCommon.php" may read
    // -1, and the rebuild must reach the static style sheet too.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QVERIFY2(it.value() == (invalidated.contains(it.key()) ? -1 : 5), qPrintable(it.key()));
    // Nothing of the folder is deleted: the next publication writes the stale units over it.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/index.html")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/notes.txt")));
}

void TestRefresher::runMarksOnlyTheSiteItBeganWith_data()
{
    QTest::addColumn<QString>("change");
    // The project folder as the run names it, to the one the change names.
    QTest::addColumn<bool>("otherSpelling");
    QTest::addColumn<bool>("marked");
    QTest::newRow("no change") << "none" << false << true;
    QTest::newRow("the run's own removal as it starts sending") << "run" << false << true;
    QTest::newRow("page saved") << "page" << false << false;
    QTest::newRow("page saved, folder without its last slash") << "page" << true << false;
    QTest::newRow("search data refreshed") << "refresh" << false << false;
    QTest::newRow("another project changed") << "other" << false << true;
    QTest::newRow("a run's own refresh on its worker") << "worker" << false << true;
}

// A run marks the site published at its end only when no change of that site came since the
// run began, whatever the road of the change; a later change finds the marker and takes it away.
void TestRefresher::runMarksOnlyTheSiteItBeganWith()
{
    QFETCH(QString, change);
    QFETCH(bool, otherSpelling);
    QFETCH(bool, marked);
    const QString folder = WebPublisher::publicationFolder(mProject.get());
    QVERIFY(!folder.isEmpty());
    // cleanPath() drops the slash at the end, giving a second spelling of the same folder. The
    // change count has to treat both as one site, or a change made under one name would go unseen
    // under the other.
    const QString runFolder = otherSpelling ? QDir::cleanPath(mProject->folder()) : mProject->folder();
    // Makes sure the row tests what it says: if both spellings were equal, the case would pass
    // without proving anything.
    QCOMPARE(runFolder != mProject->folder(), otherSpelling);
    // The run notes the count as it begins and hands it back at its end. A different count by then
    // means the site changed under it.
    const quint64 atStart = WebPublisher::siteChangeCount(runFolder);

    if (change == QLatin1String("run")) {
        (void)WebPublisher::removePublishedMarkerIn(folder);
    } else if (change == QLatin1String("page")) {
        // Saving a page is enough to count as a change of the site, with no refresh called by the
        // test.
        auto page = createPage(mProject.get(), QStringLiteral("pages/about.xml"));
        QVERIFY(page);
        QVERIFY(page->save(mProject.get()));
    } else if (change == QLatin1String("refresh")) {
        QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(mProject.get(), {}));
    } else if (change == QLatin1String("worker")) {
        // The application-wide announcers are made on the GUI thread, as a run finds them.
        GuiSignalHandler::instance();
        GlobalWebSiteRefresher::instance();
        Project *project = mProject.get();
        // Hides the fetched value of the same name within this block and holds the result of the
        // refresh. It is atomic because the worker thread writes it.
        std::atomic_bool marked{false};
        // The result is captured by reference, so the block waits for the thread before it reads
        // it. The refresh is the same as in the "refresh" row, but made off the GUI thread it
        // belongs to the run and must not count against it.
        std::unique_ptr<QThread> worker(QThread::create([project, &marked] {
            marked = GlobalWebSiteRefresher::forceRefreshSearchIndex(project, {});
        }));
        worker->start();
        QVERIFY(worker->wait(60000));
        QVERIFY(marked);
    } else if (change == QLatin1String("other")) {
        // A change of another project must leave this site's count alone.
        QTemporaryDir scratch;
        auto other = openNewProject(scratch, QStringLiteral("other_site"));
        QVERIFY(other);
        auto page = createPage(other.get(), QStringLiteral("pages/about.xml"));
        QVERIFY(page && page->save(other.get()));
        // This site folder lies outside the scratch folder too, and cleanup() only knows the one
        // of mProject.
        QDir(other->path(Project::SynchroFolder)).removeRecursively();
    }

    // Starts at the opposite of what is expected, so a call that never sets it fails the check
    // below.
    bool changed = marked;
    // Returns whether the marker was written, and reports through the last argument whether a
    // change was the reason not to.
    QCOMPARE(WebPublisher::writePublishedMarkerIfUnchanged(folder, runFolder, atStart, &changed), marked);
    QCOMPARE(changed, !marked);
    QCOMPARE(WebPublisher::isWebsitePublished(mProject.get()), marked);
    if (!marked)
        return;
    // The count was used up when the run ended. From here on the marker itself has to be found and
    // removed by the next change.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(mProject.get(), {}));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestRefresher::markOfAFolderThatCannotTakeItWaits_data()
{
    // The text is matched by its beginning and its end, so "away, stream blocked" sets up both
    // troubles at once: the folder is moved off and the stream can't be written.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("marked");
    QTest::newRow("folder away") << "away" << true;
    QTest::newRow("folder away, the changes not writable") << "away, stream blocked" << false;
    QTest::newRow("folder there, the changes not writable") << "stream blocked" << false;
    QTest::newRow("log unreadable") << "unreadable" << true;
    QTest::newRow("folder there without its log, as an empty mount point") << "empty" << true;
    QTest::newRow("local publication off") << "off" << true;
}

// The local publication folder's log cannot take a mark now: the mark waits in the project's
// stream of changes, and the next run into the folder applies it before anything is found up
// to date; only a stream that cannot take it refuses the change, naming its file.
void TestRefresher::markOfAFolderThatCannotTakeItWaits()
{
    QFETCH(QString, folder);
    QFETCH(bool, marked);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    publishLocallyInto(local, folder != QLatin1String("off"));
    if (QTest::currentTestFailed())
        return;
    const QString logPath = local + QLatin1Char('/') + SynchroLogger::fileName();
    const QString changes = GlobalWebSiteRefresher::localFolderChangesPath(mProject.get());
    QVERIFY(!changes.isEmpty());
    // The stream has to lie outside the folder it speaks for, since it must take marks while that
    // folder is away.
    QVERIFY(!changes.startsWith(local));
    // The log as the last run left it, all current.
    const LocalFolderChanges::Position published = GlobalWebSiteRefresher::localFolderChangesPosition(mProject->folder());
    QVERIFY(!published.isNull());
    SynchroLogger log;
    addLogItem(log, QStringLiteral("sl_php/slCommon.php"), QStringLiteral("EntityGlobalPhp"));
    addLogItem(log, QStringLiteral("sitemap.xml"), QStringLiteral("EntitySitemap"));
    log.setChangesPosition(published.toText());
    QVERIFY(QDir().mkpath(local));
    QVERIFY(log.save(logPath));
    const QByteArray logged = TestSupport::readFile(logPath);
    const QString away = mScratch->filePath(QStringLiteral("unplugged"));
    const QString aside = mScratch->filePath(QStringLiteral("log_aside"));
    const QString blocked = changes + QStringLiteral("_aside");
    if (folder.startsWith(QLatin1String("away")))
        QVERIFY(QDir().rename(local, away));
    if (folder.endsWith(QLatin1String("stream blocked"))) {
        // A folder in its place: no append succeeds there, even as root.
        QVERIFY(QFile::rename(changes, blocked));
        QVERIFY(QDir().mkpath(changes + QStringLiteral("/keep")));
    }
    if (folder == QLatin1String("unreadable")) {
        // A folder takes the log's place, so the path exists but can't be read as a log. The real
        // log waits aside and comes back unharmed.
        QVERIFY(QFile::rename(logPath, aside));
        QVERIFY(QDir().mkpath(logPath));
    } else if (folder == QLatin1String("empty")) {
        QVERIFY(QFile::rename(logPath, aside));
    }

    QString error;
    QCOMPARE(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshGlobalPhp, {}, &error), marked);
    if (folder.startsWith(QLatin1String("away")))
        QVERIFY(QDir().rename(away, local));
    if (folder == QLatin1String("unreadable")) {
        // rmdir() removes only an empty folder, so this also shows that nothing was written into
        // it.
        QVERIFY(QDir().rmdir(logPath));
        QVERIFY(QFile::rename(aside, logPath));
    } else if (folder == QLatin1String("empty")) {
        // Nothing is written into the folder: its own log comes back with its disk.
        QVERIFY(!QFileInfo::exists(logPath));
        QVERIFY(!QFileInfo::exists(SynchroLogJournal::journalPath(logPath)));
        QVERIFY(QFile::rename(aside, logPath));
    }
    if (!marked) {
        QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(changes))),
                 qPrintable(error));
        QVERIFY(QDir(changes).removeRecursively());
        QVERIFY(QFile::rename(blocked, changes));
        // Read after the real stream is back in place: a refused change must not use up a number,
        // or logs would seem to lag behind a mark that doesn't exist.
        QCOMPARE(GlobalWebSiteRefresher::localFolderChangesPosition(mProject->folder()).toText(), published.toText());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The marked rows that put the log out of reach get it back with the same bytes, which shows
    // that the mark is in the stream alone. With publication off the log stays reachable, so it
    // isn't held to that.
    if (folder != QLatin1String("off"))
        QCOMPARE(TestSupport::readFile(logPath), logged);

    // What a run does once the folder and its log are back.
    const LocalFolderChanges::Position now = GlobalWebSiteRefresher::localFolderChangesPosition(mProject->folder());
    QCOMPARE(now.identity, published.identity);
    // One change takes one number, and the stream keeps its identity, which is what lets the log's
    // stored place be compared with it.
    QCOMPARE(now.number, published.number + 1);
    SynchroLogger run;
    QVERIFY(run.load(logPath));
    // A run takes in the log's own journal first and then catches up with the stream, so that a
    // mark from the stream is not covered by an older record.
    SynchroLogJournal::replay(logPath, &run);
    // True because the log's place lies before the stream's. The one mark in between concerns the
    // common PHP, so that entry goes stale and the sitemap keeps 5.
    QVERIFY(GlobalWebSiteRefresher::catchUpLocalFolderLog(mProject->folder(), now, &run));
    QCOMPARE(run.item(QStringLiteral("sl_php/slCommon.php"))->modificationId(), -1);
    QCOMPARE(run.item(QStringLiteral("sitemap.xml"))->modificationId(), 5);
    // Marks and place move together. If the place stayed behind, the same marks would make units
    // stale again on each run.
    QCOMPARE(run.changesPosition(), now.toText());
    // Saved with the log, the place holds: nothing more is applied.
    QVERIFY(GlobalWebSiteRefresher::saveRunLog(logPath, &run));
    SynchroLogger next;
    QVERIFY(next.load(logPath));
    QCOMPARE(next.changesPosition(), now.toText());
    // The place was saved with the log, so the next run finds it level with the stream and leaves
    // the units it holds alone.
    QVERIFY(!GlobalWebSiteRefresher::catchUpLocalFolderLog(mProject->folder(), now, &next));
}

void TestRefresher::logOutsideTheChangesHasEveryUnitStale_data()
{
    QTest::addColumn<QString>("place");
    // Whether the log's place is useless, so that the marks it missed can't be known and every
    // unit has to go stale. Where this is false, only the marks after the place count.
    QTest::addColumn<bool>("everyUnit");
    QTest::newRow("the stream's last mark") << "last" << false;
    QTest::newRow("one mark behind") << "behind" << false;
    QTest::newRow("no place, as logs were written before") << "none" << true;
    QTest::newRow("another stream") << "other" << true;
    QTest::newRow("the stream's last number, given out again with another mark") << "retold" << true;
    QTest::newRow("one number behind, given out again with another mark") << "retold behind" << true;
    QTest::newRow("older than the marks the stream holds") << "folded" << true;
    QTest::newRow("past the stream's end") << "ahead" << true;
    QTest::newRow("the run could not read the stream") << "unread" << true;
}

// A log has only the marks after its own place applied; a log with no place in the stream has
// every unit stale, and the changes folded past a bound keep the stream small.
void TestRefresher::logOutsideTheChangesHasEveryUnitStale()
{
    QFETCH(QString, place);
    QFETCH(bool, everyUnit);
    const QString folder = mProject->folder();
    const QString changes = GlobalWebSiteRefresher::localFolderChangesPath(mProject.get());
    const LocalFolderChanges::Position start = GlobalWebSiteRefresher::localFolderChangesPosition(folder);
    QVERIFY(!start.isNull());
    // Three marks are enough to tell apart the places near the end. The "folded" row goes to three
    // times the bound, so that the oldest marks can no longer be in the stream one by one.
    const int count = place == QLatin1String("folded") ? 3 * LocalFolderChanges::MaxMarks : 3;
    LocalFolderChanges::Position behind;
    for (int i = 0; i < count; ++i) {
        // Taken just before the last mark, so it lies exactly one number behind the end.
        if (i == count - 1)
            behind = GlobalWebSiteRefresher::localFolderChangesPosition(folder);
        // Each mark names a page of its own, so the entries show which marks were applied.
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshPages,
                                                                    {QStringLiteral("pages/p%1.xml").arg(i)}));
    }
    const LocalFolderChanges::Position now = GlobalWebSiteRefresher::localFolderChangesPosition(folder);
    // Numbers go on counting when marks are folded: the stream gets shorter, its numbering doesn't
    // start again.
    QCOMPARE(now.number, start.number + count);
    // At most one line more than the bound, also after three times as many marks.
    QVERIFY2(TestSupport::readFile(changes).count('\n') <= LocalFolderChanges::MaxMarks + 1,
             TestSupport::readFile(changes).constData());

    // With three marks after start s, the last page p2 has number s+3 and this place is s+2.
    // Catching up from here must mark p2 and leave p1, whose mark the log already has. The
    // branches below replace the part of the place that their row is about.
    LocalFolderChanges::Position logged = behind;
    QCOMPARE(logged.number, now.number - 1);
    if (place == QLatin1String("last"))
        logged = now;
    else if (place == QLatin1String("retold"))
        logged = LocalFolderChanges::Position{now.identity, now.number, QStringLiteral("0123456789abcdef")};
    else if (place == QLatin1String("retold behind"))
        logged.tag = QStringLiteral("0123456789abcdef");
    else if (place == QLatin1String("none"))
        logged = LocalFolderChanges::Position();
    else if (place == QLatin1String("other"))
        logged.identity = QStringLiteral("{another}");
    else if (place == QLatin1String("folded"))
        logged = start;
    else if (place == QLatin1String("ahead"))
        logged = LocalFolderChanges::Position{now.identity, now.number + 1, now.tag};
    SynchroLogger log;
    // Only the last two pages go into the log, p1 and p2 in the short rows: one on each side of
    // the "behind" place.
    for (int i = count - 2; i < count; ++i)
        addLogItem(log, QStringLiteral("pages/p%1.xml").arg(i), QStringLiteral("EntityPage"));
    // No mark in the stream is for the sitemap, so it goes stale only when every unit does.
    addLogItem(log, QStringLiteral("sitemap.xml"), QStringLiteral("EntitySitemap"));
    log.setChangesPosition(logged.toText());
    const bool unread = place == QLatin1String("unread");
    // A null position stands for a stream the run couldn't read. The log is left unchanged in one
    // row only, the one where its place is already the stream's last.
    QCOMPARE(GlobalWebSiteRefresher::catchUpLocalFolderLog(folder, unread ? LocalFolderChanges::Position() : now, &log),
             place != QLatin1String("last"));
    // After an unread stream the log must not claim a place. It is stored without one, and such a
    // log has every unit stale at the next catch-up as well.
    QCOMPARE(log.changesPosition(), unread ? QString() : now.toText());
    const QString lastPage = QStringLiteral("pages/p%1.xml").arg(count - 1);
    const QString pageBefore = QStringLiteral("pages/p%1.xml").arg(count - 2);
    QCOMPARE(log.item(lastPage)->modificationId(), place == QLatin1String("last") ? 5 : -1);
    // Its mark lies at or before the "behind" place, so -1 here means that the whole log was given
    // up, not that this mark was applied again.
    QCOMPARE(log.item(pageBefore)->modificationId(), everyUnit ? -1 : 5);
    QCOMPARE(log.item(QStringLiteral("sitemap.xml"))->modificationId(), everyUnit ? -1 : 5);
}

void TestRefresher::indexHtmlRemovalLeavesAnUnreadableLogAsItIs_data()
{
    QTest::addColumn<bool>("journalWritable");
    QTest::newRow("the entry waits in the log's journal") << true;
    QTest::newRow("the journal cannot take it") << false;
}

// A publication log that does not read is never replaced by the removal's entry alone, which
// would have the next run take the server for empty: the entry waits in the log's journal, which
// the next run replays over the log it reads, or the change is refused naming the journal.
void TestRefresher::indexHtmlRemovalLeavesAnUnreadableLogAsItIs()
{
    QFETCH(bool, journalWritable);
    const QString path = WebPublisher::publicationLogPath(mProject.get());
    QVERIFY(!path.isEmpty());
    SynchroLogger published;
    // No entry lists "index.html", so the removal really has something to schedule. With such an
    // entry the refresh would leave the log alone for another reason.
    addLogItem(published, QStringLiteral("pages/about.xml"), QStringLiteral("EntityPage"), {QStringLiteral("about.html")});
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(published.save(path));
    // Cut short, as a disk that filled up leaves it.
    QByteArray damaged = TestSupport::readFile(path);
    damaged.chop(damaged.size() / 2);
    QVERIFY(TestSupport::writeFile(path, damaged));
    // Makes sure the shortened file is really refused. If it still loaded, the test would go
    // through the ordinary path unnoticed.
    QVERIFY(!SynchroLogger().load(path));
    const QString journal = SynchroLogJournal::journalPath(path);
    if (!journalWritable)
        QVERIFY(QDir().mkpath(journal + QStringLiteral("/keep")));
    QVERIFY(WebPublisher::writePublishedMarker(mProject.get()));

    QString error;
    QCOMPARE(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshIndexHtmlRemoval, {}, &error),
             journalWritable);
    // Holds in both rows: whether the entry could be kept or not, the damaged log stays byte for
    // byte as it was.
    QCOMPARE(TestSupport::readFile(path), damaged);
    if (!journalWritable) {
        QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(journal))),
                 qPrintable(error));
        // A refused change leaves the marker too, so the caller can try again from the same state.
        QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    // What the next publication reads: the log as far as it reads, then its journal.
    SynchroLogger next;
    // The result is ignored on purpose, as the log is known not to load. The journal is replayed
    // over whatever was read.
    next.load(path);
    SynchroLogJournal::replay(path, &next);
    const SynchroLogItem *removal = next.item(QStringLiteral("index.html_to_remove"));
    QVERIFY(removal);
    QCOMPARE(removal->targetFiles(), QStringList{QStringLiteral("index.html")});
}

// A run reads the project before it knows its log: a change saved in between marks a log that
// the run then rewrites from its older copy, so the mark is applied again when the run ends.
void TestRefresher::markMadeAsARunStartsIsAppliedAgainAtItsEnd()
{
    writeLogs();
    const QString path = logPaths().last();
    // Made without a path, since the run doesn't know its log yet. From here on the guard has to
    // remember marks for whichever log hold() names later.
    GlobalWebSiteRefresher::RunGuard run;
    // Made as the run reads the project.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSitemap, {}));
    // No run holds this log by name yet, so the mark goes straight into the file, besides being
    // remembered by the guard.
    QCOMPARE(modificationIds(path).value(QStringLiteral("sitemap.xml")), -1);
    run.hold(path);
    SynchroLogger runLog;
    QVERIFY(runLog.load(path));
    // The run writes the sitemap from its copy and logs it up to date.
    SynchroLogItem *sitemap = runLog.item(QStringLiteral("sitemap.xml"));
    QVERIFY(sitemap);
    // Covers the mark in the run's copy, just as a unit written from the older project data would.
    // Without reapply() the next save would put 5 in the file and the change would be lost.
    sitemap->setModificationId(5);
    QVERIFY(run.reapply(&runLog));
    QVERIFY(GlobalWebSiteRefresher::saveRunLog(path, &runLog));
    QCOMPARE(modificationIds(path).value(QStringLiteral("sitemap.xml")), -1);
    // A mark of another log is not this run's.
    QCOMPARE(modificationIds(path).value(QStringLiteral("pages/home.xml")), 5);
}

void TestRefresher::markMadeAsARunStartsOutlivesTheRunKilled_data()
{
    QTest::addColumn<bool>("earlierRunKilled");
    QTest::newRow("log saved whole") << false;
    QTest::newRow("journal of a killed run folded first") << true;
}

// The run writes the unit from a project read before the mark, and is killed before its end: the
// next reader of the log must not take that unit for up to date.
void TestRefresher::markMadeAsARunStartsOutlivesTheRunKilled()
{
    QFETCH(bool, earlierRunKilled);
    writeLogs();
    const QString path = logPaths().last();
    // Builds the entry a run would record after finishing a unit. The class is the one for pages,
    // so the sitemap's entry has its own set afterwards.
    const auto loggedItem = [](const QString &key, int id) {
        auto item = std::make_unique<SynchroLogItem>();
        item->setKey(key);
        item->setModificationId(id);
        item->setVersion(14);
        item->setEntityClass(QStringLiteral("EntityPage"));
        return item;
    };
    if (earlierRunKilled) {
        // Leaves a journal with a finished unit of id 7 behind and no saved log, as an earlier
        // killed run would.
        SynchroLogJournal earlier(path);
        QVERIFY(earlier.open());
        QVERIFY(earlier.recordItem(loggedItem(QStringLiteral("pages/about.xml"), 7).get()));
    }
    {
        GlobalWebSiteRefresher::RunGuard run;
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSitemap, {}));
        // The mark was made before this call. Tying the guard to the log has to make it last
        // beyond the guard, since this run never gets to reapply it.
        run.hold(path);
        SynchroLogger runLog;
        QVERIFY(runLog.load(path));
        // The run's usual start: take in what a journal holds, then save the log whole. That save
        // must keep the mark for later readers, although the file already contains it.
        if (SynchroLogJournal::replay(path, &runLog))
            QVERIFY(GlobalWebSiteRefresher::saveRunLog(path, &runLog));
        SynchroLogJournal runJournal(path);
        QVERIFY(runJournal.open());
        auto sitemap = loggedItem(QStringLiteral("sitemap.xml"), 5);
        sitemap->setEntityClass(QStringLiteral("EntitySitemap"));
        // Recorded after the mark and with a current id, so replaying the records simply in order,
        // the last one winning, would hide the mark. The scope then ends with nothing saved.
        QVERIFY(runJournal.recordItem(sitemap.get()));
    }
    SynchroLogger next;
    QVERIFY(next.load(path));
    SynchroLogJournal::replay(path, &next);
    QVERIFY(next.item(QStringLiteral("sitemap.xml")));
    // The mark has to win over the unit recorded later, because that unit was made from the
    // project as it was before the change.
    QCOMPARE(next.item(QStringLiteral("sitemap.xml"))->modificationId(), -1);
    if (earlierRunKilled)
        QCOMPARE(next.item(QStringLiteral("pages/about.xml"))->modificationId(), 7);
}

// Runs on a QCoreApplication, so no display is needed. The generated .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRefresher)
#include "tst_refresher.moc"
