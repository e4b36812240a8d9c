/*
 * Checks how the record of what was written is kept on disk and compared: the XML log, the journal
 * replayed over it after a run was killed, and the stream of changes in which a local folder's log
 * remembers its place. Many tests build a log in memory with addItem(), save or journal it in a
 * temporary folder, damage or cut the bytes where the case asks for it, then load and replay into
 * a new SynchroLogger and compare the items. Tables in the _data methods give each case its input
 * and its expected outcome.
 */
#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/LocalFolderChanges.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// A unit whose key, modification id and version a test chooses.
class EntityProbe : public EntitySynchronisable
{
public:
    // These three values decide whether isSynchronized() finds the unit up to date. Key and id go
    // through the base class setters; the version is kept here because it is read through a
    // virtual method.
    EntityProbe(const QString &key, int modificationId, int version)
        : mVersion(version)
    {
        setKey(key);
        setModificationId(modificationId);
    }
    int version() const override { return mVersion; }
    QStringList targetFiles(SynchronizationContext *) const override { return mFiles; }
    QStringList mFiles;

private:
    int mVersion;
};

// Returns the log's own item, looked up by key: the local source is gone when the function ends,
// so callers must not be given that one. Version 14 and time 1000 are fixed, so the journal record
// of such an item reads put, key, id, 14, 1000, class, then its paths.
SynchroLogItem *addItem(SynchroLogger &log, const QString &key, int mod, const QString &className,
                        const QStringList &files = {})
{
    SynchroLogItem source;
    source.setKey(key);
    source.setModificationId(mod);
    source.setVersion(14);
    source.setVPub(1000);
    source.setEntityClass(className);
    source.setFiles(files);
    log.updateItem(&source);
    return log.item(key);
}

} // namespace

class TestSynchroLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writtenLogIsWellFormedAndReadsBack();
    void unreadableLogLoadsEmpty();
    void isSynchronized_data();
    void isSynchronized();
    void differences_data();
    void differences();
    void indexHtmlRemovalItem();
    void invalidate_data();
    void invalidate();
    void removeKeyDropsEveryItemOfTheKey();
    void refresherInvalidatesBothGenerationLogs();
    void journalReplaysPutsAndRemovalsThenInvalidations();
    void journalKeysComeBackUnchanged_data();
    void journalKeysComeBackUnchanged();
    void anyKeyOrPathSurvivesASave_data();
    void anyKeyOrPathSurvivesASave();
    void unsavableLogSaysWhy();
    void damagedJournalRecordIsDropped_data();
    void damagedJournalRecordIsDropped();
    void recordCutByAFullDiskIsTakenBack_data();
    void recordCutByAFullDiskIsTakenBack();
    void inputsThatOnceBrokeTheLogSaveAndReadBack_data();
    void inputsThatOnceBrokeTheLogSaveAndReadBack();
    void markAfterARecordCutShortReadsBack_data();
    void markAfterARecordCutShortReadsBack();
    void changesPositionIsSavedWithTheLog();
    void placeCountsOnlyWithItsTag_data();
    void placeCountsOnlyWithItsTag();
    void streamIsARegularFileOrNothing_data();
    void streamIsARegularFileOrNothing();
};

void TestSynchroLog::initTestCase()
{
    // Keeps paths that come from QStandardPaths, such as those of a project's generated output,
    // away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSynchroLog::writtenLogIsWellFormedAndReadsBack()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    QTemporaryDir scratch;
    const QString path = scratch.filePath(SynchroLogger::fileName());

    SynchroLogger log;
    // The page's paths hold a blank and the characters &, < and >, which must be escaped for
    // xmllint to accept the log. The .htaccess item has no paths at all.
    addItem(log, QStringLiteral("pages/home.xml"), 7, QStringLiteral("EntityPage"),
            {QStringLiteral("index.html"), QStringLiteral("en/my page.html"), QStringLiteral("a&b<c>.html")});
    addItem(log, QStringLiteral("sl_files/doc.pdf"), 0, QStringLiteral("EntityFile"), {QStringLiteral("sl_files/doc.pdf")});
    addItem(log, QStringLiteral(".htaccess"), 3, QStringLiteral("EntityHtaccess"));
    QVERIFY(log.save(path));

    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    const QString text = QString::fromUtf8(TestSupport::readFile(path));
    QVERIFY(text.contains(QStringLiteral("class=\"SynchroLogger\"")));
    QVERIFY(text.contains(QStringLiteral("<version_logger val=\"1\"/>")));
    // Only the page lists its paths: one path equal to the key is left to the key.
    QCOMPARE(text.count(QStringLiteral("<files ")), 1);

    SynchroLogger read;
    QVERIFY(read.load(path));
    QCOMPARE(read.count(), 3);
    // Compares by position, so the order of the items is checked as well as their content. Targets
    // are compared rather than files(), because an item without stored paths gives its key as the
    // target.
    for (int i = 0; i < log.count(); ++i) {
        const SynchroLogItem *expected = log.itemAt(i);
        const SynchroLogItem *item = read.itemAt(i);
        QCOMPARE(item->key(), expected->key());
        QCOMPARE(item->modificationId(), expected->modificationId());
        QCOMPARE(item->version(), expected->version());
        QCOMPARE(item->vPub(), expected->vPub());
        QCOMPARE(item->entityClass(), expected->entityClass());
        QCOMPARE(item->targetFiles(), expected->targetFiles());
        QCOMPARE(read.item(expected->key()), item);
    }
    // The single path equal to the key was not written, so files() comes back empty. Position 3 is
    // one past the last of three items and gives null.
    QCOMPARE(read.item(QStringLiteral("sl_files/doc.pdf"))->files(), QStringList());
    QCOMPARE(read.itemAt(3), nullptr);
}

void TestSynchroLog::unreadableLogLoadsEmpty()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(SynchroLogger::fileName());
    // The text stops inside a tag, as a write cut short would leave it. What counts here is not
    // the result of load() but that no item of the half-read text stays in the log.
    QVERIFY(TestSupport::writeFile(path, "<ROOT_MOBJECT class=\"SynchroLogger\"><logs><OBJECT"));
    SynchroLogger log;
    log.load(path);
    QCOMPARE(log.count(), 0);
    log.load(scratch.filePath(QStringLiteral("missing.xml")));
    QCOMPARE(log.count(), 0);
}

void TestSynchroLog::isSynchronized_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("modificationId");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("synchronized");
    QTest::addColumn<int>("logLines");

    // The log holds "a" at modification 5, version 14, class "EntityProbeLogged".
    QTest::newRow("missing") << "b" << 5 << 14 << false << 0;
    QTest::newRow("modification differs") << "a" << 6 << 14 << false << 0;
    QTest::newRow("version differs") << "a" << 5 << 15 << false << 0;
    // A class that differs does not make the unit stale: it still counts as synchronized, and the
    // mismatch gives one log line. The three rows above are stale without a line.
    QTest::newRow("class differs") << "a" << 5 << 14 << true << 1;
}

void TestSynchroLog::isSynchronized()
{
    QFETCH(QString, key);
    QFETCH(int, modificationId);
    QFETCH(int, version);
    QFETCH(bool, synchronized);
    QFETCH(int, logLines);

    SynchroLogger log;
    addItem(log, QStringLiteral("a"), 5, QStringLiteral("EntityProbeLogged"));
    const EntityProbe unit(key, modificationId, version);
    LogCapture capture;
    QCOMPARE(log.isSynchronized(&unit), synchronized);
    // The count() of a string list matches whole entries, so the message must be spelt and spaced
    // exactly as here. The next check, on the total number of lines, makes sure that nothing else
    // was logged.
    QCOMPARE(capture.texts().count(QStringLiteral("SynchroLogger::isSynchronized incohrence  EntitySynchronisable EntityProbeLogged")),
             logLines);
    QCOMPARE(capture.texts().size(), logLines);
}

void TestSynchroLog::differences_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("toSend");
    QTest::addColumn<QStringList>("toRemove");

    // The result is true in the rows where one of the two lists gets an entry. A key is to be sent
    // when its generated item is missing from the publication log or has another write time, and
    // to be removed when the publication log alone has it.
    QTest::newRow("two empty logs") << "empty" << false << QStringList() << QStringList();
    QTest::newRow("published as generated") << "same" << false << QStringList() << QStringList();
    QTest::newRow("regenerated with unchanged id and version") << "regenerated" << true
                                                               << QStringList{"pages/a.xml"} << QStringList();
    // Sent and written again within the same second.
    QTest::newRow("regenerated at once after its publication") << "regeneratedAtOnce" << true
                                                               << QStringList{"pages/a.xml"} << QStringList();
    QTest::newRow("regenerated at once into a log made anew") << "logMadeAnew" << true
                                                              << QStringList{"pages/a.xml"} << QStringList();
    // The two items share a key, and the key is listed for removal once.
    QTest::newRow("publication-only key, twice in the file") << "publicationOnly" << true << QStringList()
                                                             << QStringList{"old.html"};
    QTest::newRow("never published") << "new" << true << QStringList{"pages/a.xml"} << QStringList();
}

void TestSynchroLog::differences()
{
    QFETCH(QString, scenario);
    QFETCH(bool, result);
    QFETCH(QStringList, toSend);
    QFETCH(QStringList, toRemove);

    SynchroLogger generation;
    SynchroLogger publication;
    EntityProbe unit(QStringLiteral("pages/a.xml"), 4, 190);
    if (scenario != QLatin1String("empty")) {
        // The class is then set to that of a page, which RefreshPages matches, so that
        // invalidate() below finds the item. isSynchronized() accepts such a difference of class.
        generation.setSynchronized(&unit, nullptr);
        generation.item(unit.key())->setEntityClass(QStringLiteral("EntityPage"));
        // Time 1000 lies far in the past, so a regeneration gets another time without effort. The
        // AtOnce and logMadeAnew cases keep the real time: both writes can then fall in the same
        // second, and differences() must still tell them apart.
        if (!scenario.contains(QLatin1String("AtOnce")) && scenario != QLatin1String("logMadeAnew"))
            generation.item(unit.key())->setVPub(1000);
        if (scenario != QLatin1String("new"))
            publication.updateItem(generation.item(unit.key()));
    }
    if (scenario == QLatin1String("logMadeAnew")) {
        // A rebuild deleted the generation log: the run knows the write time from the publication log.
        generation.clear();
        SynchronizationContext context;
        // Clearing the log lost the last write time, and with it the means to choose a different
        // one. The context hands it back by key, so the new item does not take the time that is
        // already published.
        context.setPublishedWriteTimes({{unit.key(), publication.item(unit.key())->vPub()}});
        generation.setSynchronized(&unit, &context);
        generation.item(unit.key())->setEntityClass(QStringLiteral("EntityPage"));
    }
    if (scenario.startsWith(QLatin1String("regenerated"))) {
        // Afterwards the item has the same id 4 and version 190 as the published one, so the write
        // time is what is left to tell a regenerated unit by.
        generation.invalidate(RefreshPages, {});
        QVERIFY(!generation.isSynchronized(&unit));
        generation.setSynchronized(&unit, nullptr);
        QVERIFY(generation.isSynchronized(&unit));
    }
    if (scenario == QLatin1String("publicationOnly")) {
        // Two items of one key: the file as another program might have left it.
        const QString text = publication.toString().replace(
            QStringLiteral("</logs>"),
            QStringLiteral("<OBJECT class=\"SynchroLogItem\"><key val=\"old.html\"/></OBJECT>"
                           "<OBJECT class=\"SynchroLogItem\"><key val=\"old.html\"/></OBJECT></logs>"));
        QVERIFY(publication.fromString(text));
    }

    // The lists start with an entry of their own: differences() must empty them first, or this
    // entry would show in the comparison.
    QStringList send = {QStringLiteral("stale")};
    QStringList remove = {QStringLiteral("stale")};
    QCOMPARE(generation.differences(publication, send, remove), result);
    QCOMPARE(send, toSend);
    QCOMPARE(remove, toRemove);
}

void TestSynchroLog::indexHtmlRemovalItem()
{
    SynchroLogger generation;
    SynchroLogger publication;
    SynchroLogItem removal;
    // The key of this item is not a path: index.html_to_remove has the file index.html as its
    // target. The generation log has no such key, so differences() lists it for removal, by its
    // key and not by the file name.
    removal.initIndexHtmlRemoval();
    publication.updateItem(&removal);
    QCOMPARE(publication.item(QStringLiteral("index.html_to_remove"))->targetFiles(), QStringList{"index.html"});
    QStringList send;
    QStringList remove;
    QVERIFY(generation.differences(publication, send, remove));
    QCOMPARE(remove, QStringList{"index.html_to_remove"});
}

void TestSynchroLog::invalidate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("invalidated");

    // What the keys mean depends on the kind. For the global PHP unit a list with keys matches
    // nothing; for the search index it holds languages, so fr selects sl_js/slSearchIndex_fr.js;
    // for pages it holds page keys. An empty list takes every unit of the kind.
    QTest::newRow("3 global PHP") << int(RefreshGlobalPhp) << QStringList() << QStringList{"sl_php/global.php"};
    QTest::newRow("3 with keys changes nothing") << int(RefreshGlobalPhp) << QStringList{"sl_php/global.php"}
                                                 << QStringList();
    QTest::newRow("4 one language") << int(RefreshSearchIndex) << QStringList{"fr"}
                                    << QStringList{"sl_js/slSearchIndex_fr.js"};
    QTest::newRow("4 every language") << int(RefreshSearchIndex) << QStringList()
                                      << QStringList{"sl_js/slSearchIndex_fr.js", "sl_js/slSearchIndex_en.js"};
    // The shop page counts as a page too, although its class is EntityShopPage and its key is not
    // that of an XML file.
    QTest::newRow("6 every page") << int(RefreshPages) << QStringList()
                                  << QStringList{"pages/home.xml", "pages/contact.xml", "@shop_cart"};
    QTest::newRow("6 one page") << int(RefreshPages) << QStringList{"pages/contact.xml"}
                                << QStringList{"pages/contact.xml"};
    // A number that is not a kind must leave the whole log as it was.
    QTest::newRow("out of range") << 42 << QStringList() << QStringList();
}

void TestSynchroLog::invalidate()
{
    QFETCH(int, kind);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, invalidated);

    SynchroLogger log;
    addItem(log, QStringLiteral("sl_php/global.php"), 1, QStringLiteral("EntityGlobalPhp"));
    addItem(log, QStringLiteral("sl_js/slSearchIndex_fr.js"), 1, QStringLiteral("EntitySearchEngine"));
    addItem(log, QStringLiteral("sl_js/slSearchIndex_en.js"), 1, QStringLiteral("EntitySearchEngine"));
    addItem(log, QStringLiteral("pages/home.xml"), 1, QStringLiteral("EntityPage"));
    addItem(log, QStringLiteral("pages/contact.xml"), 1, QStringLiteral("EntityPage"));
    addItem(log, QStringLiteral("@shop_cart"), 1, QStringLiteral("EntityShopPage"));
    addItem(log, QStringLiteral("img.jpg"), 1, QStringLiteral("EntityImage"));

    log.invalidate(RefreshKind(kind), keys);
    QStringList stale;
    for (const SynchroLogItem *item : log.items()) {
        // Id -1 is the mark of an invalidated item. The others must keep their id 1, and the stale
        // keys are expected in the order of the log.
        if (item->modificationId() == -1)
            stale << item->key();
        else
            QCOMPARE(item->modificationId(), 1);
    }
    QCOMPARE(stale, invalidated);
}

void TestSynchroLog::removeKeyDropsEveryItemOfTheKey()
{
    SynchroLogger log;
    addItem(log, QStringLiteral("a"), 1, QStringLiteral("EntityFile"));
    addItem(log, QStringLiteral("b"), 1, QStringLiteral("EntityFile"));
    // Reading a text replaces the content instead of adding to it: the text has a, b and the added
    // a, so the count is 3 and not 5.
    QVERIFY(log.fromString(log.toString().replace(
        QStringLiteral("</logs>"), QStringLiteral("<OBJECT class=\"SynchroLogItem\"><key val=\"a\"/></OBJECT></logs>"))));
    QCOMPARE(log.count(), 3);
    // The last item read wins the index.
    QCOMPARE(log.item(QStringLiteral("a")), log.itemAt(2));

    // Both items with this key go in one call, which leaves b. The second call finds nothing more
    // and returns false.
    QVERIFY(log.removeKey(QStringLiteral("a")));
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.item(QStringLiteral("a")), nullptr);
    QVERIFY(!log.removeKey(QStringLiteral("a")));
    log.clear();
    QCOMPARE(log.count(), 0);
    QCOMPARE(log.item(QStringLiteral("b")), nullptr);
}

void TestSynchroLog::refresherInvalidatesBothGenerationLogs()
{
    QTemporaryDir scratch;
    // Declared after the scratch folder, so the project is destroyed before the folder that holds
    // it.
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QStringList roots = {project->path(Project::PreviewRoot), project->path(Project::WebHtmlFolder)};
    for (const QString &root : roots) {
        QVERIFY(!root.isEmpty());
        SynchroLogger log;
        addItem(log, QStringLiteral("pages/home.xml"), 1, QStringLiteral("EntityPage"));
        addItem(log, QStringLiteral("img.jpg"), 1, QStringLiteral("EntityImage"));
        QVERIFY(QDir().mkpath(root));
        QVERIFY(log.save(root + SynchroLogger::fileName()));
    }

    // The refresher works on the saved logs, not on logger objects, so each log is saved first and
    // loaded again afterwards. The image keeps id 1 because RefreshPages does not cover its class.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(project.get(), RefreshPages, {}));
    for (const QString &root : roots) {
        SynchroLogger log;
        QVERIFY(log.load(root + SynchroLogger::fileName()));
        QCOMPARE(log.item(QStringLiteral("pages/home.xml"))->modificationId(), -1);
        QCOMPARE(log.item(QStringLiteral("img.jpg"))->modificationId(), 1);
    }
}

// The journal a run killed before its end leaves: its entries are put and removed in order,
// then its invalidations are applied, as a run applies at its end those made while it wrote.
// The record a kill cut short is ignored.
void TestSynchroLog::journalReplaysPutsAndRemovalsThenInvalidations()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("$synchro_logs.xml"));
    SynchroLogger saved;
    // Two paths, so that recordFilesLeft() below can take one away and leave the other.
    addItem(saved, QStringLiteral("kept.html"), 1, QStringLiteral("EntityPage"),
            {QStringLiteral("kept.html"), QStringLiteral("old.html")});
    addItem(saved, QStringLiteral("rewritten.html"), 1, QStringLiteral("EntityPage"));
    addItem(saved, QStringLiteral("gone.html"), 1, QStringLiteral("EntityPage"));
    QVERIFY(saved.save(path));
    // With no journal beside the log there is nothing to replay, and the result is false.
    QVERIFY(!SynchroLogJournal::replay(path, &saved));

    SynchroLogger run;
    addItem(run, QStringLiteral("rewritten.html"), 2, QStringLiteral("EntityPage"), {QStringLiteral("a b.html")});
    // Tabs separate the fields of a record and a line break ends it, so a key holding both must be
    // escaped to stay one field.
    addItem(run, QStringLiteral("sl_files/new\tline\n.pdf"), 4, QStringLiteral("EntityFile"));
    {
        // The block closes this journal before the test appends raw bytes to the same file.
        SynchroLogJournal journal(path);
        QVERIFY(journal.open());
        QVERIFY(journal.recordItem(run.item(QStringLiteral("rewritten.html"))));
        QVERIFY(journal.recordRemoval(QStringLiteral("gone.html")));
        // Goes by the path while the journal object has the file open, as a change made during a
        // run would. It is not part of that object's count: two items and one removal make 3.
        QVERIFY(SynchroLogJournal::recordInvalidation(path, RefreshFiles, {}));
        QVERIFY(journal.recordItem(run.item(QStringLiteral("sl_files/new\tline\n.pdf"))));
        QCOMPARE(journal.recordCount(), 3);
    }
    QFile journalFile(SynchroLogJournal::journalPath(path));
    QVERIFY(journalFile.open(QIODevice::Append));
    // The record stops after the version, with neither a checksum nor a line break.
    journalFile.write("put\tcut.html\t1\t14");
    journalFile.close();
    // The next run's first record does not run into the line cut short.
    {
        SynchroLogJournal journal(path);
        QVERIFY(journal.open());
        QVERIFY(journal.recordFilesLeft(QStringLiteral("kept.html"), {QStringLiteral("kept.html")}));
    }

    LogCapture capture;
    SynchroLogger replayed;
    // The saved log comes first and the journal is applied over it: three saved items, less
    // gone.html, plus the new file make 3, while rewritten.html takes the place of its earlier
    // item.
    QVERIFY(replayed.load(path));
    QVERIFY(SynchroLogJournal::replay(path, &replayed));
    QCOMPARE(replayed.count(), 3);
    QCOMPARE(replayed.item(QStringLiteral("kept.html"))->modificationId(), 1);
    QCOMPARE(replayed.item(QStringLiteral("kept.html"))->targetFiles(), QStringList{QStringLiteral("kept.html")});
    QCOMPARE(replayed.item(QStringLiteral("rewritten.html"))->modificationId(), 2);
    QCOMPARE(replayed.item(QStringLiteral("rewritten.html"))->targetFiles(), QStringList{QStringLiteral("a b.html")});
    QVERIFY(!replayed.item(QStringLiteral("gone.html")));
    QVERIFY(!replayed.item(QStringLiteral("cut.html")));
    const SynchroLogItem *file = replayed.item(QStringLiteral("sl_files/new\tline\n.pdf"));
    QVERIFY(file);
    QCOMPARE(file->entityClass(), QStringLiteral("EntityFile"));
    // Recorded after the invalidation, invalidated all the same.
    QCOMPARE(file->modificationId(), -1);

    // Removing a journal that is no longer there also succeeds, as the second call shows.
    QVERIFY(SynchroLogJournal::remove(path));
    QVERIFY(!QFileInfo::exists(SynchroLogJournal::journalPath(path)));
    QVERIFY(SynchroLogJournal::remove(path));
}

void TestSynchroLog::journalKeysComeBackUnchanged_data()
{
    QTest::addColumn<QString>("key");

    // A UTF-8 decoder may drop a leading U+FEFF as a byte order mark, and a surrogate alone has no
    // valid UTF-8 form, so encoding the key as plain UTF-8 could lose either of them.
    const QChar bom(0xfeff);
    QTest::newRow("U+FEFF first") << bom + QStringLiteral("index.html");
    QTest::newRow("U+FEFF alone") << QString(bom);
    QTest::newRow("U+FEFF after a surrogate alone") << QString(QChar(0xd800)) + bom + QStringLiteral("x");
    QTest::newRow("high surrogate alone") << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b.html");
    QTest::newRow("low surrogate alone, first") << QChar(0xdc00) + QStringLiteral("b.html");
    QTest::newRow("high surrogate last") << QStringLiteral("sl_files/x") + QChar(0xdbff);
    QTest::newRow("low then high surrogate") << QStringLiteral("p") + QChar(0xdfff) + QChar(0xd800) + QStringLiteral(".pdf");
    QTest::newRow("surrogate pair") << QStringLiteral("emoji-") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(".html");
    // Looks like escapes but is literal text: after the replay %25 must still be three characters
    // and not a percent sign.
    QTest::newRow("percent signs") << QStringLiteral("100%25 %u0041 %ED%A0%80 %.html");
    QTest::newRow("spaces") << QStringLiteral(" pages/a b .xml ");
    QTest::newRow("CR, LF and tab") << QStringLiteral("a\r\nb\nc\td.html");
    QTest::newRow("non-ASCII") << QStringLiteral("sl_files/caf\u00e9/\u65e5\u672c/\u00fc\u00df.pdf");
    QTest::newRow("replacement character") << QStringLiteral("\ufffd.html");
}

// A key is a file name, which may hold anything: every record of the journal gives its key
// back as it was, and a key that earlier journals could hold is written as they wrote it.
void TestSynchroLog::journalKeysComeBackUnchanged()
{
    QFETCH(QString, key);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(SynchroLogger::fileName());
    // The same odd characters once more, this time not at the start, for the removal record.
    const QString gone = QStringLiteral("gone/") + key;
    SynchroLogger run;
    addItem(run, key, 5, QStringLiteral("EntityFile"), {key, QStringLiteral("other/") + key});
    addItem(run, gone, 5, QStringLiteral("EntityFile"));
    addItem(run, QStringLiteral("kept.pdf"), 5, QStringLiteral("EntityFile"));
    {
        SynchroLogJournal journal(path);
        QVERIFY(journal.open());
        for (const SynchroLogItem *item : run.items())
            QVERIFY(journal.recordItem(item));
        QVERIFY(journal.recordRemoval(gone));
        QVERIFY(journal.recordFilesLeft(key, {QStringLiteral("other/") + key}));
    }
    QVERIFY(SynchroLogJournal::recordInvalidation(path, RefreshFiles, {key}));

    // Walks the UTF-16 units: a high surrogate followed by a low one is a valid pair and is passed
    // over as two units, while a surrogate found otherwise stands alone. The check of the written
    // form below is left out for keys with such a surrogate.
    bool loneSurrogate = false;
    for (int i = 0; i < key.size(); ++i) {
        if (key.at(i).isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate())
            ++i;
        else if (key.at(i).isSurrogate())
            loneSurrogate = true;
    }
    if (!loneSurrogate) {
        const QByteArray journalBytes = TestSupport::readFile(SynchroLogJournal::journalPath(path));
        // The key stands between tabs four times: as key and as first path of its own item, in the
        // record of the files left, and in the invalidation. Inside the gone/ key and the other/
        // paths it does not match, since no tab comes right before it there.
        QCOMPARE(journalBytes.count("\t" + QUrl::toPercentEncoding(key) + "\t"), 4);
    }

    LogCapture capture;
    SynchroLogger replayed;
    QVERIFY(SynchroLogJournal::replay(path, &replayed));
    QVERIFY(capture.texts(LogFailure).isEmpty());
    // The entry under gone/ was removed again, so the tested key and kept.pdf remain. The
    // invalidation names the tested key alone, which is why kept.pdf keeps its id 5.
    QCOMPARE(replayed.count(), 2);
    const SynchroLogItem *item = replayed.item(key);
    QVERIFY(item);
    QCOMPARE(item->key(), key);
    QCOMPARE(item->files(), QStringList{QStringLiteral("other/") + key});
    QCOMPARE(item->modificationId(), -1);
    QCOMPARE(replayed.item(QStringLiteral("kept.pdf"))->modificationId(), 5);
    QVERIFY(!replayed.item(gone));

    // What the replay gave is what the next run saves and reads.
    QVERIFY(replayed.save(path));
    // The journal goes once the log is saved, so what is read next comes from the log alone. In
    // the other order a save that failed would lose the replayed entries.
    QVERIFY(SynchroLogJournal::remove(path));
    SynchroLogger read;
    QVERIFY(read.load(path));
    QVERIFY(read.item(key));
    QCOMPARE(read.item(key)->files(), QStringList{QStringLiteral("other/") + key});
}

void TestSynchroLog::anyKeyOrPathSurvivesASave_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("files");
    // Whether the item leaves the format of ordinary logs for its escaped form.
    QTest::addColumn<bool>("escaped");

    // XML 1.0 has no way to write U+0001, U+001F, U+FFFF or a lone surrogate, not even as a
    // character reference, so such names cannot stand in the log as they are.
    const QString control = QStringLiteral("sl_files/a") + QChar(0x01) + QStringLiteral("b.pdf");
    QTest::newRow("U+0001 in the key") << control << QStringList() << true;
    QTest::newRow("U+001F in the key") << QStringLiteral("x") + QChar(0x1f) << QStringList() << true;
    QTest::newRow("U+FFFF in the key") << QStringLiteral("x") + QChar(0xffff) + QStringLiteral(".png") << QStringList() << true;
    QTest::newRow("U+FEFF first") << QChar(0xfeff) + QStringLiteral("bom.html") << QStringList() << true;
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xd800) << QStringList() << true;
    // These characters are allowed in XML, but a parser turns raw tabs and line breaks in an
    // attribute value into spaces, so the paths would not come back the same.
    QTest::newRow("tab and line breaks in a path")
        << QStringLiteral("pages/p.xml") << QStringList{QStringLiteral("p\t1.html"), QStringLiteral("p\r\n2.html")} << true;
    // The key has a literal %u0041 beside a real control character. In the escaped form the escape
    // sign must itself be escaped, or that text would be read back as the letter A.
    QTest::newRow("escape sign beside a control character")
        << QStringLiteral("100%u0041") + QChar(0x02) << QStringList{QStringLiteral("%u0020 %"), QStringLiteral("b")} << true;
    QTest::newRow("empty path among others")
        << QStringLiteral("pages/e.xml") << QStringList{QStringLiteral("e.html"), QString(), QStringLiteral("e b.css")} << true;
    // A list with one empty path is not an empty list, and must not be read back as one.
    QTest::newRow("one empty path") << QStringLiteral("pages/e.xml") << QStringList{QString()} << true;
    // With nothing to escape, the item stays in the ordinary form, where %u0020 is literal text
    // and must not be decoded on reading.
    QTest::newRow("plain, with blanks and escape signs")
        << QStringLiteral("100%u0041 x") << QStringList{QStringLiteral("a b.html"), QStringLiteral("&nbsp;%u0020")} << false;
}

// Keys and paths come from file names: every one of them reads back as it was, and a log
// without such names keeps the format of every log written so far.
void TestSynchroLog::anyKeyOrPathSurvivesASave()
{
    QFETCH(QString, key);
    QFETCH(QStringList, files);
    QFETCH(bool, escaped);
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    QTemporaryDir scratch;
    const QString path = scratch.filePath(SynchroLogger::fileName());

    SynchroLogger log;
    // Ordinary items on both sides show that the item under test neither moves its neighbours nor
    // changes them.
    addItem(log, QStringLiteral("before.html"), 1, QStringLiteral("EntityFile"));
    addItem(log, key, 3, QStringLiteral("EntityPage"), files);
    addItem(log, QStringLiteral("after.html"), 2, QStringLiteral("EntityFile"), {QStringLiteral("after.html"), QString()});
    QString why;
    QVERIFY2(log.saveFile(path, &why), qPrintable(why));
    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    const QString text = QString::fromUtf8(TestSupport::readFile(path));
    // The last item always holds an empty path.
    QCOMPARE(text.count(QStringLiteral("<escaped ")), escaped ? 2 : 1);

    SynchroLogger read;
    QVERIFY(read.load(path));
    QCOMPARE(read.count(), 3);
    const SynchroLogItem *item = read.itemAt(1);
    QCOMPARE(item->key(), key);
    QCOMPARE(item->files(), files);
    QCOMPARE(item->modificationId(), 3);
    QCOMPARE(item->entityClass(), QStringLiteral("EntityPage"));
    QCOMPARE(read.item(key), item);
    QCOMPARE(read.itemAt(0)->key(), QStringLiteral("before.html"));
    QCOMPARE(read.itemAt(2)->files(), (QStringList{QStringLiteral("after.html"), QString()}));

    // Saved again from what was read: the same bytes.
    QVERIFY(read.saveFile(path));
    // Comparing with the first text shows that the form is stable: a second save does not escape
    // again what was read.
    QCOMPARE(QString::fromUtf8(TestSupport::readFile(path)), text);
}

void TestSynchroLog::unsavableLogSaysWhy()
{
    QTemporaryDir scratch;
    // A regular file stands where the log's folder would have to be, so the save fails whoever
    // runs the test, even root.
    QVERIFY(TestSupport::writeFile(scratch.filePath(QStringLiteral("file")), "not a folder"));
    const QString path = scratch.filePath(QStringLiteral("file/") + SynchroLogger::fileName());
    SynchroLogger log;
    addItem(log, QStringLiteral("a") + QChar(0x01), 1, QStringLiteral("EntityFile"));
    LogCapture capture;
    QString why;
    QVERIFY(!log.saveFile(path, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!why.contains(QStringLiteral("Unknown error")));
    // One failed save gives one line, and that line must name both the path and the same reason
    // that the caller received.
    const QStringList lines = capture.texts(LogFailure).filter(QStringLiteral("log not saved:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(path) && lines.first().contains(why), qPrintable(lines.first()));
}

void TestSynchroLog::damagedJournalRecordIsDropped_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("appended");
    // The keys whose entries the replay leaves in the log, and whether it invalidated anything.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("invalidated");

    const QStringList all = {QStringLiteral("pages/about.xml"), QStringLiteral("pages/home.xml")};
    const QStringList homeOnly = {QStringLiteral("pages/home.xml")};
    // A record as a journal without checksums held it, and well-formed records of kinds that
    // do not exist.
    const auto sealed = [](const QByteArray &body) {
        // The checksum is the first 16 hex digits of the SHA-256 of the body, set after a tab. As
        // it is valid here, such a record can be refused for its kind alone.
        return body + '\t' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(16) + '\n';
    };
    // The changed records of this row and the next still look well formed: abOut is a possible
    // page name and 8 a possible id. The checksum is what shows the damage.
    QTest::newRow("one byte changed in a page key") << QByteArray("pages%2Fabout") << QByteArray("pages%2FabOut")
                                                    << QByteArray() << homeOnly << false;
    QTest::newRow("one byte changed in a number") << QByteArray("\t7\t") << QByteArray("\t8\t") << QByteArray()
                                                  << homeOnly << false;
    QTest::newRow("checksum cut off") << QByteArray() << QByteArray()
                                      << QByteArray("put\tpages%2Fold.xml\t1\t14\t1000\tEntityPage\n") << all << false;
    QTest::newRow("invalidation of kind 42") << QByteArray() << QByteArray() << sealed("invalidate\t42") << all << false;
    QTest::newRow("invalidation of kind -1") << QByteArray() << QByteArray() << sealed("invalidate\t-1") << all << false;
    // Cut to 32 bits, 2^32 + 6 would become 6, the kind for pages, and both pages would turn
    // stale. The number must be checked at its full width.
    QTest::newRow("invalidation of kind 2^32 + 6") << QByteArray() << QByteArray() << sealed("invalidate\t4294967302")
                                                   << all << false;
    // The one valid record among those appended. The entry for home.xml is recorded after it and
    // is invalidated too, and no line is logged.
    QTest::newRow("invalidation of kind 6") << QByteArray() << QByteArray() << sealed("invalidate\t6") << all << true;
}

// A record that does not verify is dropped with a log line; the records around it still count.
void TestSynchroLog::damagedJournalRecordIsDropped()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, appended);
    QFETCH(QStringList, keys);
    QFETCH(bool, invalidated);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("publish_logs.xml"));
    SynchroLogger run;
    addItem(run, QStringLiteral("pages/about.xml"), 7, QStringLiteral("EntityPage"), {QStringLiteral("about.html")});
    addItem(run, QStringLiteral("pages/home.xml"), 7, QStringLiteral("EntityPage"), {QStringLiteral("index.html")});
    {
        SynchroLogJournal journal(path);
        QVERIFY(journal.open());
        QVERIFY(journal.recordItem(run.item(QStringLiteral("pages/about.xml"))));
    }
    QFile file(SynchroLogJournal::journalPath(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (!from.isEmpty()) {
        // Exactly one match, so that the replacement damages one place of the about.xml record and
        // nothing else.
        QCOMPARE(bytes.count(from), 1);
        bytes.replace(from, to);
    }
    QVERIFY(TestSupport::writeFile(file.fileName(), bytes + appended));
    {
        SynchroLogJournal journal(path);
        QVERIFY(journal.open());
        // A new journal object appends after the damaged bytes, so home.xml must come through in
        // every row, while about.xml is lost where its own record was changed.
        QVERIFY(journal.recordItem(run.item(QStringLiteral("pages/home.xml"))));
    }

    LogCapture capture;
    SynchroLogger replayed;
    QVERIFY(SynchroLogJournal::replay(path, &replayed));
    QStringList read;
    for (const SynchroLogItem *item : replayed.items()) {
        read << item->key();
        QCOMPARE(item->modificationId(), invalidated ? -1 : 7);
    }
    QCOMPARE(read, keys);
    // Each row has one bad record and so one such line, except the row with the valid
    // invalidation, which has none.
    QCOMPARE(capture.texts(LogFailure).filter(QStringLiteral("SynchroLogJournal: record ignored")).size(),
             invalidated ? 0 : 1);
}

void TestSynchroLog::recordCutByAFullDiskIsTakenBack_data()
{
    // Which writer the disk cuts short, and which appends the next record once there is room.
    QTest::addColumn<QString>("cut");
    // Here run means the journal object that stays open during the test, and mark means
    // recordInvalidation(), which is given the log's path.
    QTest::addColumn<QString>("next");
    QTest::newRow("a run's record cut, then a mark") << QStringLiteral("run") << QStringLiteral("mark");
    QTest::newRow("a mark cut, then a mark") << QStringLiteral("mark") << QStringLiteral("mark");
    QTest::newRow("a mark cut, then the run's next record") << QStringLiteral("mark") << QStringLiteral("run");
}

// The disk takes part of a record: the write fails with the system's reason, and once there is
// room again the next record, said written, is replayed; the journal holds nothing of the
// record cut.
void TestSynchroLog::recordCutByAFullDiskIsTakenBack()
{
    QFETCH(QString, cut);
    QFETCH(QString, next);
    QTemporaryDir scratch;
    // A real file system that runs full is needed, since the write must be cut part of the way
    // through and not refused at its start.
    SmallDisk disk(scratch.filePath(QStringLiteral("disk")), "64k");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString path = scratch.filePath(QStringLiteral("disk/") + SynchroLogger::fileName());
    const QString journalPath = SynchroLogJournal::journalPath(path);
    SynchroLogger run;
    addItem(run, QStringLiteral("pages/home.xml"), 7, QStringLiteral("EntityPage"), {QStringLiteral("index.html")});
    addItem(run, QStringLiteral("pages/about.xml"), 7, QStringLiteral("EntityPage"), {QStringLiteral("about.html")});
    // Longer than what is left of the journal's first page: the disk takes that part only.
    QStringList manyFiles;
    // The 120 paths have 37 to 39 characters each, 4570 in all, which is more than a page of 4096
    // bytes even before separators are added.
    for (int i = 0; i < 120; ++i)
        manyFiles << QStringLiteral("sl_images/gallery/picture-%1-large.jpg").arg(i);
    addItem(run, QStringLiteral("pages/gallery.xml"), 7, QStringLiteral("EntityPage"), manyFiles);

    // Stays open through the cut and the release, so the last row shows that it still appends
    // correctly after another writer's mark was cut. Declared after the disk, it is destroyed
    // before it.
    SynchroLogJournal journal(path);
    QVERIFY(journal.open());
    QVERIFY(journal.recordItem(run.item(QStringLiteral("pages/home.xml"))));
    // The first record is written before the disk is filled, so the journal already owns a page
    // with room left in it: the next write gets that room and then fails. These bytes are what the
    // file must go back to.
    const QByteArray before = TestSupport::readFile(journalPath);
    QVERIFY(disk.fill(0));
    LogCapture capture;
    if (cut == QLatin1String("run")) {
        QVERIFY(!journal.recordItem(run.item(QStringLiteral("pages/gallery.xml"))));
    } else {
        QString why;
        QVERIFY(!SynchroLogJournal::recordInvalidation(path, RefreshPages, manyFiles, &why));
        // The caller must get the system's own text for a full disk, not a general message.
        QCOMPARE(why, qt_error_string(ENOSPC));
    }
    // Checked before any space is freed: the part that was written must be gone at once, not left
    // for the next writer to deal with.
    QCOMPARE(TestSupport::readFile(journalPath), before);

    QVERIFY(disk.release());
    if (next == QLatin1String("run"))
        QVERIFY(journal.recordItem(run.item(QStringLiteral("pages/about.xml"))));
    else
        QVERIFY(SynchroLogJournal::recordInvalidation(path, RefreshPages, {QStringLiteral("pages/home.xml")}));
    journal.close();

    SynchroLogger replayed;
    QVERIFY(SynchroLogJournal::replay(path, &replayed));
    QVERIFY(capture.texts(LogFailure).filter(QStringLiteral("record ignored")).isEmpty());
    QVERIFY(!replayed.item(QStringLiteral("pages/gallery.xml")));
    QVERIFY(replayed.item(QStringLiteral("pages/home.xml")));
    // When the run writes next, about.xml is added and home.xml keeps its id 7. When a mark comes
    // next, home.xml turns to -1 and about.xml was not recorded.
    if (next == QLatin1String("run")) {
        QVERIFY(replayed.item(QStringLiteral("pages/about.xml")));
        QCOMPARE(replayed.item(QStringLiteral("pages/home.xml"))->modificationId(), 7);
    } else {
        QCOMPARE(replayed.item(QStringLiteral("pages/home.xml"))->modificationId(), -1);
    }
}

void TestSynchroLog::markAfterARecordCutShortReadsBack_data()
{
    QTest::addColumn<bool>("stream");
    QTest::newRow("a log's journal") << false;
    QTest::newRow("the changes of the local folder") << true;
}

// A kill or a full disk cuts the last record at any byte: the mark appended next starts on a
// line of its own and reads back, whatever the cut took.
void TestSynchroLog::markAfterARecordCutShortReadsBack()
{
    QFETCH(bool, stream);
    QTemporaryDir scratch;
    const QString logPath = scratch.filePath(QStringLiteral("$synchro_logs.xml"));
    // The same steps test both formats. The stream has a file of its own, while the place of the
    // journal follows from the path of the log.
    const QString file = stream ? scratch.filePath(QStringLiteral("settings/local_folder_changes"))
                                : SynchroLogJournal::journalPath(logPath);
    const QStringList firstKeys{QStringLiteral("pages/first.xml")};
    const QStringList nextKeys{QStringLiteral("pages/next.xml")};
    // The place before the first mark of the stream that the cuts are taken from.
    LocalFolderChanges::Position start;
    // The file with one whole record before the last one, which is then cut.
    const auto writeWhole = [&](LocalFolderChanges::Position *base) {
        // Each call starts from nothing and writes a sitemap mark, then the page mark that is to
        // be cut. When base is given, it receives the place before both of them.
        QFile::remove(file);
        QDir().mkpath(QFileInfo(file).path());
        if (stream) {
            LocalFolderChanges changes(file);
            if (!changes.open())
                return false;
            if (base)
                *base = changes.last();
            return changes.append(RefreshSitemap, {}) && changes.append(RefreshPages, firstKeys);
        }
        return SynchroLogJournal::recordInvalidation(logPath, RefreshSitemap, {})
               && SynchroLogJournal::recordInvalidation(logPath, RefreshPages, firstKeys);
    };
    QVERIFY(writeWhole(&start));
    const QByteArray whole = TestSupport::readFile(file);
    // The search starts at size - 2 to pass over the final line break. For "A", break, "B", break
    // the size is 4, the break found is at 1, and the last record starts at 2.
    const int lastStart = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    QVERIFY(lastStart > 0);
    int read = 0;
    // Goes from the whole last record lost to nothing but its line break missing.
    for (int cut = lastStart; cut < whole.size(); ++cut) {
        QVERIFY(writeWhole(nullptr));
        // The bytes come from the stream written first, not from the one just made, so start,
        // which names a place in that first stream, holds for every cut.
        QVERIFY(TestSupport::writeFile(file, whole.left(cut)));
        QList<QPair<int, QStringList>> marks;
        if (stream) {
            LocalFolderChanges changes(file);
            // Appends through an object that has not been opened; open() then reads what the
            // append left on disk.
            QVERIFY(changes.append(RefreshPages, nextKeys));
            QVERIFY(changes.open());
            QList<LocalFolderChanges::Mark> after;
            QVERIFY(changes.marksAfter(start, changes.last(), &after));
            for (const LocalFolderChanges::Mark &mark : qAsConst(after))
                marks << qMakePair(mark.kind, mark.keys);
        } else {
            QVERIFY(SynchroLogJournal::recordInvalidation(logPath, RefreshPages, nextKeys));
            SynchroLogger log;
            // The journal's marks are read from their effect: the log has one page and one sitemap
            // item, and an id of -1 tells that the mark for it was replayed.
            addItem(log, QStringLiteral("pages/next.xml"), 1, QStringLiteral("EntityPage"));
            addItem(log, QStringLiteral("sitemap.xml"), 1, QStringLiteral("EntitySitemap"));
            QVERIFY(SynchroLogJournal::replay(logPath, &log));
            if (log.item(QStringLiteral("sitemap.xml"))->modificationId() == -1)
                marks << qMakePair(int(RefreshSitemap), QStringList());
            if (log.item(QStringLiteral("pages/next.xml"))->modificationId() == -1)
                marks << qMakePair(int(RefreshPages), nextKeys);
        }
        // Asks for the new mark's presence, not for an exact list, so nothing is said of the
        // record that was cut. The sitemap mark stands before the cut and must still come first.
        QVERIFY2(marks.contains(qMakePair(int(RefreshPages), nextKeys)), qPrintable(QString::number(cut)));
        QVERIFY2(marks.first() == qMakePair(int(RefreshSitemap), QStringList()), qPrintable(QString::number(cut)));
        ++read;
    }
    // One round for each byte of the last record, so no cut was left out.
    QCOMPARE(read, whole.size() - lastStart);
}

// The place of a local folder's log in the project's changes is an attribute of the log's root,
// saved whole with it; a log written without one reads as having come nowhere.
void TestSynchroLog::changesPositionIsSavedWithTheLog()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("$synchro_logs.xml"));
    SynchroLogger log;
    addItem(log, QStringLiteral("index.html"), 1, QStringLiteral("EntityPage"));
    QVERIFY(log.save(path));
    // The attribute is left out altogether when no place is set; it then reads as an empty text,
    // which gives a null Position.
    QVERIFY(!TestSupport::readFile(path).contains("changes="));
    SynchroLogger without;
    QVERIFY(without.load(path));
    QVERIFY(without.changesPosition().isEmpty());
    QVERIFY(LocalFolderChanges::Position::fromText(without.changesPosition()).isNull());

    // A place has three parts, the stream's identity, a mark's number and that mark's tag, and
    // each of them must come back from the log.
    const LocalFolderChanges::Position position{QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"), 42,
                                                QStringLiteral("00c0ffee12345678")};
    log.setChangesPosition(position.toText());
    QVERIFY(log.save(path));
    const QByteArray bytes = TestSupport::readFile(path);
    QVERIFY2(bytes.contains("<ROOT_MOBJECT class=\"SynchroLogger\" changes=\"" + position.toText().toUtf8() + "\">"),
             bytes.constData());
    SynchroLogger with;
    QVERIFY(with.load(path));
    QCOMPARE(with.count(), 1);
    const LocalFolderChanges::Position read = LocalFolderChanges::Position::fromText(with.changesPosition());
    QCOMPARE(read.identity, position.identity);
    QCOMPARE(read.number, position.number);
    QCOMPARE(read.tag, position.tag);
    // A place saved without its tag names no mark: the log has come nowhere.
    for (const char *text : {"", "42", ":42", "{a}:", "{a}:x", "{a}:-1", "{a}:42", "{a}:42:", ":42:ab", "{a}:x:ab",
                             "{a}:9007199254740992:ab", "{a}:1:ab:cd"})
        QVERIFY2(LocalFolderChanges::Position::fromText(QString::fromLatin1(text)).isNull(), text);
}

void TestSynchroLog::placeCountsOnlyWithItsTag_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("held");
    QTest::newRow("nothing since") << "none" << true;
    QTest::newRow("a mark since") << "mark" << true;
    // A copy holding mark 1 is put back, and the mark added next is no longer the number 2 that
    // the log applied. In the row without a new mark, the stream ends before the place the log
    // names.
    QTest::newRow("put back from a copy taken before the last mark, then a mark") << "restore" << false;
    QTest::newRow("put back from a copy taken before the last mark, nothing since") << "restore only" << false;
    for (const int cut : {0, 10, 20, 30})
        QTest::newRow(qPrintable(QStringLiteral("the last record cut to %1 of its bytes, then a mark").arg(cut)))
            << QStringLiteral("cut %1").arg(cut) << false;
    QTest::newRow("the project folder copied, read in the copy") << "copied" << false;
    QTest::newRow("a valid record one short of the bound, then a mark") << "bound" << false;
}

// A log's place names the mark it applied: wherever the stream gives that number out again (put
// back from a copy, a record lost), or is read in a copy of the project, the place is not held
// and the log there has every unit stale.
void TestSynchroLog::placeCountsOnlyWithItsTag()
{
    QFETCH(QString, event);
    QFETCH(bool, held);
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("project/settings/local_folder_changes"));
    LocalFolderChanges changes(file);
    QVERIFY(changes.append(RefreshSitemap, {}));
    // The stream with its first mark alone, kept as the copy that the restore rows put back.
    const QByteArray before = TestSupport::readFile(file);
    QVERIFY(changes.append(RefreshPages, {QStringLiteral("pages/home.xml")}));
    // Where a run that applied every mark leaves the folder's log.
    const LocalFolderChanges::Position logged = changes.last();
    QCOMPARE(logged.number, qint64(2));
    QString path = file;
    if (event == QLatin1String("mark")) {
        QVERIFY(changes.append(RefreshPages, {QStringLiteral("pages/other.xml")}));
    } else if (event.startsWith(QLatin1String("restore"))) {
        QVERIFY(TestSupport::writeFile(file, before));
        if (event == QLatin1String("restore"))
            QVERIFY(changes.append(RefreshPages, {QStringLiteral("pages/other.xml")}));
    } else if (event.startsWith(QLatin1String("cut "))) {
        const QByteArray whole = TestSupport::readFile(file);
        const int lastStart = whole.lastIndexOf('\n', whole.size() - 2) + 1;
        // The call mid(4) drops "cut " from the event: for "cut 20" the records before the last
        // one stay whole, and 20 bytes of the last one are kept.
        QVERIFY(TestSupport::writeFile(file, whole.left(lastStart + event.mid(4).toInt())));
        QVERIFY(changes.append(RefreshPages, {QStringLiteral("pages/other.xml")}));
    } else if (event == QLatin1String("copied")) {
        path = scratch.filePath(QStringLiteral("copy/settings/local_folder_changes"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The same bytes at another path: a reader there must notice this and give the copy an
        // identity of its own.
        QVERIFY(QFile::copy(file, path));
    } else if (event == QLatin1String("bound")) {
        QFile stream(file);
        QVERIFY(stream.open(QIODevice::Append));
        // Takes the last number below MaxNumber, so the mark appended next can no longer be
        // numbered within this stream.
        stream.write(SynchroLogJournal::recordLine({QStringLiteral("mark"),
                                                    QString::number(LocalFolderChanges::MaxNumber - 1),
                                                    QStringLiteral("feedfacefeedface"), QString::number(RefreshPages)}));
        stream.close();
        QVERIFY(changes.append(RefreshPages, {QStringLiteral("pages/other.xml")}));
    }

    // A second object, so what is checked comes from disk. In the copied row it reads the copy,
    // while changes still belongs to the original.
    LocalFolderChanges read(path);
    QVERIFY(read.open());
    QCOMPARE(read.holds(logged), held);
    QList<LocalFolderChanges::Mark> after;
    // For a place that is not held the call must fail instead of giving a list, since the marks
    // missed since then cannot be known.
    QCOMPARE(read.marksAfter(logged, read.last(), &after), held);
    QVERIFY(!read.last().tag.isEmpty());
    if (event == QLatin1String("copied")) {
        QVERIFY(read.last().identity != logged.identity);
        // Made anew once: read there again, the copy keeps its own stream.
        LocalFolderChanges again(path);
        QVERIFY(again.open());
        QCOMPARE(again.last().toText(), read.last().toText());
        // Reading the copy must not disturb the original, where the log's place still counts.
        LocalFolderChanges original(file);
        QVERIFY(original.open());
        QVERIFY(original.holds(logged));
    } else if (event == QLatin1String("bound")) {
        // Made anew: every log's place goes, and the mark reads back.
        QVERIFY(read.last().identity != logged.identity);
        // The mark that found no number left is number 1 of a new stream, and the writer and the
        // reader agree on that place.
        QCOMPARE(read.last().number, qint64(1));
        QCOMPARE(read.last().toText(), changes.last().toText());
    } else if (held) {
        // The logged place is number 2, so the mark row has one mark after it and the none row has
        // none.
        QCOMPARE(after.size(), event == QLatin1String("mark") ? 1 : 0);
    }
}

void TestSynchroLog::streamIsARegularFileOrNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a link to a file outside the project") << "link";
    QTest::newRow("a link to nothing") << "dangling link";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

// Neither read nor written through what stands in the stream's place: a link would have a change
// write outside the project, and a pipe would hold every change and every run.
void TestSynchroLog::streamIsARegularFileOrNothing()
{
    QFETCH(QString, entry);
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("project/settings/local_folder_changes"));
    // With the folder in place, a refusal comes from the entry itself and not from a missing
    // parent.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    const QString outside = scratch.filePath(QStringLiteral("outside.txt"));
    const QByteArray outsideBytes("the user's own\n");
    if (entry == QLatin1String("link")) {
        QVERIFY(TestSupport::writeFile(outside, outsideBytes));
        QVERIFY(QFile::link(outside, file));
    } else if (entry == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(outside, file));
    } else if (entry == QLatin1String("pipe")) {
        // Nobody writes to this pipe, so a plain open for reading would block and the test would
        // hang instead of failing.
        QVERIFY2(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0, strerror(errno));
    } else {
        QVERIFY(QDir().mkpath(file));
    }

    LocalFolderChanges changes(file);
    QString error;
    // The entry is refused for its type, with the same message for the four kinds, and last()
    // stays null because nothing was read.
    QVERIFY(!changes.open(&error));
    QCOMPARE(error, QStringLiteral("it is not a regular file"));
    QVERIFY(changes.last().isNull());
    // Cleared so that the check after append() cannot pass on the text left by open().
    error.clear();
    QVERIFY(!changes.append(RefreshPages, {QStringLiteral("pages/home.xml")}, &error));
    QCOMPARE(error, QStringLiteral("it is not a regular file"));
    if (entry == QLatin1String("link"))
        QCOMPARE(TestSupport::readFile(outside), outsideBytes);
    // A write through the dangling link would have created this file.
    if (entry == QLatin1String("dangling link"))
        QVERIFY(!QFileInfo::exists(outside));
    // As isFile() follows links, a link to a file would pass for a file, so a link is asked for
    // first. The entry must still be what it was, not a regular file put in its place.
    QVERIFY(QFileInfo(file).isSymLink() || !QFileInfo(file).isFile());
}

// The two slots defined below this point run as well: moc works from their declarations in the
// class, and their bodies are compiled in the same source.
QTEST_GUILESS_MAIN(TestSynchroLog)
#include "tst_synchrolog.moc"

// Logs and journals that once left a log unsavable: read and replayed as a run does, they
// must save and read back the same.
void TestSynchroLog::inputsThatOnceBrokeTheLogSaveAndReadBack_data()
{
    QTest::addColumn<QString>("fileName");
    // Raw control characters are not XML: such a log is refused whole and the run starts afresh.
    QTest::addColumn<bool>("reads");
    const QString folder = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("synchrolog_found/");
    QTest::newRow("raw control characters in a class") << folder + QStringLiteral("class_with_control_characters") << false;
    QTest::newRow("raw control characters in a path") << folder + QStringLiteral("path_with_control_characters") << false;
    QTest::newRow("journal key with a control character")
        << folder + QStringLiteral("journal_key_with_control_character") << true;
    QTest::newRow("journal class with a control character")
        << folder + QStringLiteral("journal_class_with_control_character") << true;
}

void TestSynchroLog::inputsThatOnceBrokeTheLogSaveAndReadBack()
{
    QFETCH(QString, fileName);
    QFETCH(bool, reads);
    // A log, then optionally a line "@@journal@@" and the journal a killed run left.
    const QByteArray input = TestSupport::readFile(fileName);
    // The line break belongs to the mark, so the journal starts with the next line. Without a mark
    // indexOf() gives -1, and the whole input is taken as the log.
    const QByteArray mark("@@journal@@\n");
    const int at = input.indexOf(mark);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(SynchroLogger::fileName());
    QVERIFY(TestSupport::writeFile(path, at < 0 ? input : input.left(at)));
    if (at >= 0)
        QVERIFY(TestSupport::writeFile(SynchroLogJournal::journalPath(path), input.mid(at + mark.size())));

    SynchroLogger log;
    const bool read = log.load(path);
    // The replay is tried even after a load that failed, since a journal can put items into an
    // empty log. The row's reads value is true when either of the two gave something.
    const bool replayed = SynchroLogJournal::replay(path, &log);
    QCOMPARE(read || replayed, reads);
    QCOMPARE(log.count() > 0, reads);
    const QString saved = scratch.filePath(QStringLiteral("saved.xml"));
    QString why;
    // Saving must work in each row, including the empty log that is left after an input was
    // refused.
    QVERIFY2(log.saveFile(saved, &why), qPrintable(why));
    SynchroLogger again;
    QVERIFY(again.load(saved));
    // Comparing the texts covers whole items, odd characters included, after one save and one
    // load.
    QCOMPARE(again.toString(), log.toString());
}
