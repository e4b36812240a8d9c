/*
 * Checks the page search from the parsing of the typed text up to the panel that lists the
 * matches. A project in a temporary folder, written once with three pages, serves most engine
 * tests: they build a manager over chosen keys, give it a text and compare the ordered signals
 * that come back. Tests that rewrite pages or need an album open a project of their own, so the
 * shared one keeps its content. The handler that relays results to the layout is a single instance
 * for the whole process and is reset between tests. The widget tests send key events and clicks,
 * and the panel test opens the shared folder again through the global project.
 */
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameGalleryManager/LocalizedGalleryImageData.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FramePageEditor/SearchManager/InfoFoundItem.h"
#include "src/FramePageEditor/SearchManager/ResultIndicator.h"
#include "src/FramePageEditor/SearchManager/ResultListView.h"
#include "src/FramePageEditor/SearchManager/ResultProxyModel.h"
#include "src/FramePageEditor/SearchManager/ResultWidget.h"
#include "src/FramePageEditor/SearchManager/SearchCriteria.h"
#include "src/FramePageEditor/SearchManager/SearchEdit.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/FramePageEditor/SearchManager/SearchItem.h"
#include "src/FramePageEditor/SearchManager/SearchManager.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using SiteSearch::SearchPanel;

MOBJECT_REGISTER(DataCompRefsProbe)

// The site search of the page panel: the text typed, the engine over a scratch project of three
// pages, the relay to the layout and the result list.
namespace {

// Keys are relative to the project's elements folder; writePage() turns them into file paths with
// keyPath().
const QString Home = QStringLiteral("pages/home.xml");
const QString News = QStringLiteral("pages/news.xml");
const QString Contact = QStringLiteral("pages/contact.xml");
// The capitals and the blank matter: without quotes this text is split into two lower-case words
// and no longer equals the key.
const QString HomeUrl = QStringLiteral("https://example.org/Garden Plan");

// Input of writePage() for one page, given in the order key, title, text, url.
struct FixturePage
{
    QString key;
    // Written through VFileData once the page is saved, not set in the page, so a word found only
    // here counts as a match by name.
    QString title;
    // Put between paragraph tags as it stands, without escaping, as the page's English text.
    QString text;
    // Empty for a page without a web link.
    QString url;
};

// What a manager told, in the order it told it, while the log lives.
struct EventLog
{
    // Signals sent before the log is built are not recorded, so build it before starting the
    // search. The connections have the context object as receiver and therefore end with the log,
    // even when the manager lives on.
    explicit EventLog(SearchManager *manager)
    {
        QObject::connect(manager, QOverload<>::of(&SearchManager::searchStarted), &context,
                         [this] { events << QStringLiteral("started"); });
        // A match in the text is noted as the bare key, a match by title as "pages/news.xml
        // (name)", so one string comparison checks both the key and the kind.
        QObject::connect(manager, &SearchManager::keyMatched, &context, [this](const InfoFoundItem &info) {
            events << info.key + (info.inContent ? QString() : QStringLiteral(" (name)"));
        });
        QObject::connect(manager, &SearchManager::searchFinished, &context,
                         [this] { events << QStringLiteral("finished"); });
    }
    // Blank text counts too: a search that is answered at once without a thread also tells its
    // end.
    int finishedCount() const { return events.count(QStringLiteral("finished")); }

    QObject context;
    QStringList events;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name.
class TestSiteSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void parse_data();
    void parse();
    void blankTextStartsNoThread();

    void resultsComeInKeyOrder();
    void showSearchFindsTheUrlKey_data();
    void showSearchFindsTheUrlKey();
    void titleMatchesByName();
    void typingDuringASearchEndsItAndStartsTheNewOne();
    void clearingAfterASearchLeavesNothingOfIt();
    void changedPagesReachTheSearch();
    void destroyingARunningSearchWaitsForIt();
    void albumTextsFindThePage();

    void nameOnlyMatchNeverMarks();
    void keyboardNavigationWraps();
    void typingReachesTheSearchOnceSettled();
    void resultsSortByTitle();

    void panelShowsSearchAndResults();

private:
    void makeProject();
    void writePage(Project *project, const FixturePage &fixture);
    std::unique_ptr<SearchManager> newManager(const QStringList &keys);
    static QStringList runSearch(SearchManager *manager, const QString &text);

    // Declared before the project so that it is destroyed after it: the folder still exists while
    // the project goes away.
    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Project> mProject;
};

void TestSiteSearch::initTestCase()
{
    // Comes before anything touches a standard path, so that settings and caches go to test
    // locations and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_sitesearch"));
    // Answers a dialog as a user who cancels would, since nobody is there to press a button during
    // a test run.
    DialogBase::setTestAnswerer([](QDialog &) { return int(QDialog::Rejected); });
    // A check that fails in the helper returns from the helper alone, but the failure is counted
    // for initTestCase(), and Qt Test then runs none of the tests.
    makeProject();
}

// Qt Test calls this after each test function and each data row. The handler outlives them, so the
// matches and the current page of one test would otherwise be met by the next.
void TestSiteSearch::cleanup()
{
    SearchGlobalHandler::instance()->reset();
}

void TestSiteSearch::makeProject()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mProject = openNewProject(*mDir);
    QVERIFY(mProject);
    // The expected lists rest on how the words are spread: "garden" is in the text of Home and
    // Contact but only in the title of News, "weekly" is in the text of News and Contact, and
    // "news" is in a title only. Changing a word here changes the results of several tests.
    writePage(mProject.get(), {Home, QStringLiteral("Welcome"), QStringLiteral("Vegetable garden"), HomeUrl});
    writePage(mProject.get(), {News, QStringLiteral("Garden news"), QStringLiteral("Weekly letter"), QString()});
    writePage(mProject.get(), {Contact, QStringLiteral("Contact"), QStringLiteral("Garden party, weekly"),
                               QStringLiteral("https://example.org/other")});
}

// May be called again for a key that exists: the page is then replaced on disk, which
// changedPagesReachTheSearch() relies on. A failed check leaves this helper only, and the caller
// goes on with the failure recorded.
void TestSiteSearch::writePage(Project *project, const FixturePage &fixture)
{
    std::unique_ptr<Page> page = createPage(project, fixture.key);
    QVERIFY(page);
    DataCompRefsProbe *probe = addProbe(page.get());
    // The text exists in English alone, which is why the managers are given "en" as their
    // language.
    auto *text = qobject_cast<LocalizedDataText *>(probe->getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(text);
    text->setHtml(QStringLiteral("<p>") + fixture.text + QStringLiteral("</p>"));
    // A page without this reference has no address that a ":show" search could find.
    if (!fixture.url.isEmpty())
        addRef<EntityUrl_www>(probe, fixture.url);
    QVERIFY(page->save(project));
    const QString path = project->keyPath(Project::ElementsFolder, fixture.key);
    // VFileData gets the bare file name as its content and the full path as the place to write to;
    // the title is its third value.
    QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), fixture.title, QString()).writeFile(path));
}

// The order of the keys is kept and decides the order of the matches. The manager holds the shared
// project by plain pointer, so it must be destroyed first; as a local of a test it is.
std::unique_ptr<SearchManager> TestSiteSearch::newManager(const QStringList &keys)
{
    auto manager = std::make_unique<SearchManager>(nullptr, mProject.get());
    manager->setKeys(keys, QStringLiteral("en"));
    return manager;
}

// The keys matched by one search, those matched by their name only marked so.
QStringList TestSiteSearch::runSearch(SearchManager *manager, const QString &text)
{
    // Runs that changed pages started are not this search's.
    manager->wait();
    // wait() ends the thread, but what the thread reported may still be queued for the manager.
    // Delivering it now, before the log is connected, keeps the matches of an earlier run out of
    // this result.
    QCoreApplication::sendPostedEvents(manager, QEvent::MetaCall);
    EventLog log(manager);
    manager->onSearchChanged(text);
    // The search runs in its thread and its reports need the event loop, so the wait has to
    // process events. After five seconds without an end the text "no end" is returned, which
    // equals no expected list and makes the caller's comparison fail.
    if (!QTest::qWaitFor([&] { return log.finishedCount() == 1; }, 5000))
        return {QStringLiteral("no end")};
    // What remains are the matches, in the order they were told.
    log.events.removeAll(QStringLiteral("started"));
    log.events.removeAll(QStringLiteral("finished"));
    return log.events;
}

// A text that begins with ":show" gives mode 2, other text mode 1.
void TestSiteSearch::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("words");

    // The prefix is recognised in any case.
    QTest::newRow("prefix in capitals") << ":SHOW html" << 2 << QStringList{"html"};
    // Between a pair of quotes nothing is split or lowered, so an address with capitals and a
    // blank survives as a single word.
    QTest::newRow("quoted: one word, case and blank kept")
        << ":show \"http://A B\"" << 2 << QStringList{"http://A B"};
    // Runs of blanks make no empty words: the five blanks in and around this text still leave just
    // two words.
    QTest::newRow("unquoted: lower-case words") << ":show  http://A   B " << 2 << QStringList{"http://a", "b"};
    // A lone quote has no partner to close it, so it is a word of its own and not an empty quoted
    // text.
    QTest::newRow("one quote character only") << ":show \"" << 2 << QStringList{"\""};
    // Plain text is also split at the apostrophe and loses its accents, so "L'Été" becomes "l" and
    // "ete".
    QTest::newRow("accents and apostrophe") << "L'Été" << 1 << QStringList{"l", "ete"};
    QTest::newRow("blank") << "  \t " << 1 << QStringList();
    QTest::newRow("empty") << "" << 1 << QStringList();
}

void TestSiteSearch::parse()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QStringList, words);
    SearchCriteria criteria;
    // Set before parse() to show that parsing fills the mode and the words but leaves the language
    // as the caller chose it.
    criteria.lang = QStringLiteral("fr");
    criteria.parse(text);
    QCOMPARE(criteria.mode, mode);
    QCOMPARE(criteria.words, words);
    QCOMPARE(criteria.lang, QStringLiteral("fr"));
}

// Listeners still need a start and an end for blank text, or they would keep the former results on
// show. Both are sent directly from onSearchChanged().
void TestSiteSearch::blankTextStartsNoThread()
{
    auto manager = newManager({Home, News, Contact});
    // The signal has two forms, one without arguments and one with the criteria, and both must be
    // sent, so each gets a spy.
    QSignalSpy started(manager.get(), QOverload<>::of(&SearchManager::searchStarted));
    QSignalSpy startedWith(manager.get(), QOverload<const SearchCriteria &>::of(&SearchManager::searchStarted));
    QSignalSpy finished(manager.get(), &SearchManager::searchFinished);
    QSignalSpy threadStarted(manager.get(), &QThread::started);
    manager->onSearchChanged(QStringLiteral("   "));
    // Told at once, in the GUI thread, without a run.
    QCOMPARE(started.count(), 1);
    QCOMPARE(startedWith.count(), 1);
    QVERIFY(startedWith.first().first().value<SearchCriteria>().words.isEmpty());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!manager->isRunning());
    // A thread started by mistake would announce itself from its own side, perhaps after
    // onSearchChanged() has returned; the pause gives it time to show up.
    QTest::qWait(50);
    QCOMPARE(threadStarted.count(), 0);
}

// The order is neither alphabetical nor content before name: News, matched by its title alone,
// comes first because it is first in the list.
void TestSiteSearch::resultsComeInKeyOrder()
{
    auto manager = newManager({News, Contact, Home});
    QCOMPARE(runSearch(manager.get(), QStringLiteral("garden")),
             (QStringList{News + " (name)", Contact, Home}));
    // A later page comes last, once; a page already listed is not listed again.
    manager->removeKey(News);
    manager->addNewKey(Home);
    manager->addNewKey(News);
    // The removal leaves Contact, Home; adding Home changes nothing because it is there already,
    // and News goes to the end.
    QCOMPARE(manager->keys(), (QStringList{Contact, Home, News}));
    QCOMPARE(runSearch(manager.get(), QStringLiteral("garden")),
             (QStringList{Contact, Home, News + " (name)"}));
}

void TestSiteSearch::showSearchFindsTheUrlKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    // Quoted, the word keeps its capitals and its blank and so equals the key of the page's web
    // reference exactly.
    QTest::newRow("quoted key") << ":show \"" + HomeUrl + "\"" << QStringList{Home};
    // Without the quotes the words are lower case and several: no key rule, nor keyword.
    QTest::newRow("unquoted key") << ":show " + HomeUrl << QStringList();
    // The comparison with a reference key minds the case, so the same address in capitals finds
    // nothing.
    QTest::newRow("key of another case") << ":show \"" + HomeUrl.toUpper() + "\"" << QStringList();
    // Ordinary words are still looked up in ":show" mode; this one is in the texts of News and
    // Contact.
    QTest::newRow("a keyword in show mode") << ":show weekly" << QStringList{News, Contact};
    // The special word asks for pages with an active anchor, and writePage() activates none.
    QTest::newRow("anchor") << ":show anchor" << QStringList();
}

void TestSiteSearch::showSearchFindsTheUrlKey()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    auto manager = newManager({Home, News, Contact});
    QCOMPARE(runSearch(manager.get(), text), found);
}

void TestSiteSearch::titleMatchesByName()
{
    auto manager = newManager({Home, News, Contact});
    QCOMPARE(runSearch(manager.get(), QStringLiteral("news")), QStringList{News + " (name)"});
    // Every word must be found, in either line.
    QCOMPARE(runSearch(manager.get(), QStringLiteral("NEWS garden")), QStringList{News + " (name)"});
    // Both words exist, but in the titles of different pages, and one page must have them all.
    QCOMPARE(runSearch(manager.get(), QStringLiteral("news welcome")), QStringList());
    // Content is tried first: a page found by its text is found in content.
    QCOMPARE(runSearch(manager.get(), QStringLiteral("contact")), QStringList{Contact + " (name)"});
    QCOMPARE(runSearch(manager.get(), QStringLiteral("party")), QStringList{Contact});
}

void TestSiteSearch::typingDuringASearchEndsItAndStartsTheNewOne()
{
    // Many pages without files keep the first run busy long enough to be stopped.
    QStringList keys{Home, News, Contact};
    for (int i = 0; i < 3000; ++i)
        keys << QStringLiteral("pages/missing_%1.xml").arg(i);
    auto manager = newManager(keys);
    // Keys without a file make the loading log errors; the capture takes up the messages of these
    // thousands of pages.
    LogCapture quiet;
    EventLog log(manager.get());
    QSignalSpy criteria(manager.get(), QOverload<const SearchCriteria &>::of(&SearchManager::searchStarted));
    // The second text follows without a return to the event loop, so it arrives while the first
    // search is still under way and has to stop it.
    manager->onSearchChanged(QStringLiteral("garden"));
    manager->onSearchChanged(QStringLiteral("letter"));
    // Two ends are expected, because a search that is stopped tells its end as well.
    QVERIFY(QTest::qWaitFor([&] { return log.finishedCount() == 2; }, 10000));
    // Leaves time for a surplus end to turn up, which the count would then show.
    QTest::qWait(50);
    QCOMPARE(log.finishedCount(), 2);
    QVERIFY(!manager->isRunning());
    // The first run told its end before anything of the second.
    const int firstEnd = log.events.indexOf(QStringLiteral("finished"));
    // Looking from index 1 skips the start of the first search at index 0; the next start must
    // come directly after the first end.
    QCOMPARE(log.events.indexOf(QStringLiteral("started"), 1), firstEnd + 1);
    // Of all the keys only News has "letter" in its text, and nothing of the "garden" search may
    // appear after the new start.
    QCOMPARE(log.events.mid(firstEnd + 1),
             (QStringList{QStringLiteral("started"), News, QStringLiteral("finished")}));
    QCOMPARE(criteria.count(), 2);
    QCOMPARE(criteria.last().first().value<SearchCriteria>().words, QStringList{"letter"});
}

void TestSiteSearch::clearingAfterASearchLeavesNothingOfIt()
{
    auto manager = newManager({Home, News, Contact});
    EventLog log(manager.get());
    manager->onSearchChanged(QStringLiteral("garden"));
    // Waits for the thread without running the event loop, so its reports stay queued.
    manager->wait();
    // The run's reports are still queued when the box is cleared.
    manager->onSearchChanged(QString());
    // Looks from the last start on: a "garden" match delivered late would stand between the two
    // entries.
    QCOMPARE(log.events.mid(log.events.lastIndexOf(QStringLiteral("started"))),
             (QStringList{QStringLiteral("started"), QStringLiteral("finished")}));
    // Now the event loop runs, and anything still queued from the stopped search would be added
    // after the last end.
    QTest::qWait(50);
    QCOMPARE(log.events.last(), QStringLiteral("finished"));
    // One end belongs to "garden" and one to the empty text.
    QCOMPARE(log.finishedCount(), 2);
}

void TestSiteSearch::changedPagesReachTheSearch()
{
    // The page is rewritten below, so this works on a project of its own.
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    writePage(project.get(), {Home, QStringLiteral("Welcome"), QStringLiteral("Old words"), QString()});
    SearchManager manager(nullptr, project.get());
    manager.setKeys({Home}, QStringLiteral("en"));
    QCOMPARE(runSearch(&manager, QStringLiteral("words")), QStringList{Home});
    // Replaces the page on disk behind the manager's back.
    writePage(project.get(), {Home, QStringLiteral("Welcome"), QStringLiteral("Fresh text"), QString()});
    // Loaded pages are kept until the editor says that one was saved.
    QCOMPARE(runSearch(&manager, QStringLiteral("fresh")), QStringList());
    // Saying that the page was saved makes the manager read it again; the wait lets that run
    // finish before the next search.
    manager.reloadKey(Home);
    manager.wait();
    QCOMPARE(runSearch(&manager, QStringLiteral("fresh")), QStringList{Home});
    QCOMPARE(runSearch(&manager, QStringLiteral("words")), QStringList());

    // A page whose summary is gone still answers by its name.
    QVERIFY(QFile::remove(SnapshotElement::filePath(project.get(), Home)));
    LogCapture capture;
    SearchItem item(Home);
    // Failure is returned, yet the item must still have taken up the title that the following
    // checks use.
    QVERIFY(!item.load(Home, project.get()));
    QVERIFY(capture.contains(QStringLiteral("can't read snap ") + Home));
    // Entry 1 holds the title. value() gives an empty string when there is no such entry, so a
    // missing title fails the comparison instead of stopping the program.
    QCOMPARE(item.sideFileLines().value(1), QStringLiteral("Welcome"));
    SearchCriteria criteria;
    criteria.lang = QStringLiteral("en");
    criteria.parse(QStringLiteral("welcome"));
    InfoFoundItem info;
    QVERIFY(item.matches(criteria, &info));
    QCOMPARE(info.key, Home);
    QVERIFY(!info.inContent);
}

void TestSiteSearch::destroyingARunningSearchWaitsForIt()
{
    QStringList keys;
    for (int i = 0; i < 3000; ++i)
        keys << QStringLiteral("pages/missing_%1.xml").arg(i);
    LogCapture quiet;
    auto manager = newManager(keys);
    // The spy is called directly from the emitting thread and needs no event loop, and it keeps
    // its count after the manager is gone.
    QSignalSpy threadFinished(manager.get(), &QThread::finished);
    manager->onSearchChanged(QStringLiteral("garden"));
    // The destructor must wait for the thread. Without that, the thread would go on with a
    // destroyed object, and the count checked next could still be 0.
    manager.reset();
    QCOMPARE(threadFinished.count(), 1);
}

void TestSiteSearch::albumTextsFindThePage()
{
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    const QString albumKey = QStringLiteral("p_album_k");
    GalleryObject album;
    auto *photo = new ImageGallery(QStringLiteral("sea.jpg"));
    // The caption exists in English only, which the check with "fr" below depends on.
    auto *caption = qobject_cast<LocalizedGalleryImageData *>(photo->getLangData(QStringLiteral("en"), true));
    QVERIFY(caption);
    caption->setTitle(QStringLiteral("Lighthouse at dusk"));
    QVERIFY(album.appendImage(photo));
    QVERIFY(album.save(albumKey, project.get()));

    // Makes a new page under the same key at each call, so the second call replaces the first page
    // together with its references.
    const auto savePage = [&](bool withAlbum) {
        std::unique_ptr<Page> page = createPage(project.get(), Home);
        QVERIFY(page);
        DataCompRefsProbe *probe = addProbe(page.get());
        if (withAlbum)
            addRef<EntityRefGallery>(probe, albumKey);
        // Present in both versions of the page: a reference to an album that has no file must not
        // hinder the search for the others.
        addRef<EntityRefGallery>(probe, QStringLiteral("p_album_missing"));
        QVERIFY(page->save(project.get()));
    };
    savePage(true);
    SearchManager manager(nullptr, project.get());
    manager.setKeys({Home}, QStringLiteral("en"));
    // The words need not stand side by side; in the caption "at" comes between them.
    QCOMPARE(runSearch(&manager, QStringLiteral("lighthouse dusk")), QStringList{Home});
    QCOMPARE(runSearch(&manager, QStringLiteral("lighthouse")), QStringList{Home});
    // The album's texts are searched in the search's language only.
    manager.setLang(QStringLiteral("fr"));
    QCOMPARE(runSearch(&manager, QStringLiteral("lighthouse")), QStringList());
    manager.setLang(QStringLiteral("en"));

    // The page saved without the album no longer finds its texts.
    savePage(false);
    manager.reloadKey(Home);
    QCOMPARE(runSearch(&manager, QStringLiteral("lighthouse")), QStringList());
}

// Drives the handler by hand, without a manager, to check when the layout may mark the components
// in which something was found. The matches are reported first, as the answer depends on what is
// known of the selected key.
void TestSiteSearch::nameOnlyMatchNeverMarks()
{
    SearchGlobalHandler *handler = SearchGlobalHandler::instance();
    QSignalSpy modified(handler, &SearchGlobalHandler::modified);
    QSignalSpy marking(handler, &SearchGlobalHandler::requestMarkingComponents);
    SearchCriteria criteria;
    criteria.parse(QStringLiteral("news"));
    handler->onSearchStarted(criteria);
    // The second value says whether the match is in the content: News is known by its name only,
    // Contact by its text.
    handler->onItemFound(InfoFoundItem{News, false});
    handler->onItemFound(InfoFoundItem{Contact, true});

    handler->selectResult(News);
    QVERIFY(!handler->mustMarkComponents());
    // The request goes out even though nothing is to be marked, so whoever receives it has to ask
    // mustMarkComponents().
    QCOMPARE(marking.count(), 1);
    handler->focusInResult();
    QVERIFY(!handler->mustMarkComponents());
    handler->activateResults();
    QVERIFY(!handler->mustMarkComponents());
    handler->setCurrentPage(News);
    handler->focusInResult();
    QVERIFY(!handler->mustMarkComponents());

    // A page found in its content marks, until the tree or the layout takes over.
    handler->selectResult(Contact);
    QVERIFY(handler->mustMarkComponents());
    // Forgets the signals sent so far, so that the next count belongs to stopMarking() alone.
    modified.clear();
    handler->stopMarking();
    QVERIFY(!handler->mustMarkComponents());
    QCOMPARE(modified.count(), 1);
    // Marking is already off, so a second call changes nothing and must send no signal.
    handler->stopMarking();
    QCOMPARE(modified.count(), 1);
    // Turns marking on again, to show that an opened page ends it too.
    handler->selectResult(Contact);
    QVERIFY(handler->mustMarkComponents());
    handler->onPageOpened();
    QVERIFY(!handler->mustMarkComponents());

    // A later report of a key overwrites the former one; a new search forgets them.
    handler->onItemFound(InfoFoundItem{News, true});
    handler->selectResult(News);
    QVERIFY(handler->mustMarkComponents());
    handler->onSearchStarted(criteria);
    QVERIFY(!handler->mustMarkComponents());
    // The key was found in content a moment ago, but the new search has dropped that, and an
    // unknown key marks nothing.
    handler->selectResult(News);
    QVERIFY(!handler->mustMarkComponents());
}

// Steps through three rows in title order, Alpha, Beta, Gamma, past both ends.
void TestSiteSearch::keyboardNavigationWraps()
{
    ResultWidget widget;
    for (const QString &title : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
        widget.resultModel()->appendRow(new QStandardItem(title));
    QAbstractItemView *view = widget.listView();
    const auto currentTitle = [&] { return view->currentIndex().data().toString(); };
    const auto selectedCount = [&] { return view->selectionModel()->selectedRows().size(); };

    // With no current row, going up leaves it so, while going down picks the first row.
    widget.keyUp();
    QVERIFY(!view->currentIndex().isValid());
    widget.keyDown();
    QCOMPARE(currentTitle(), QStringLiteral("Alpha"));
    widget.keyUp();
    QCOMPARE(currentTitle(), QStringLiteral("Gamma"));
    widget.keyDown();
    QCOMPARE(currentTitle(), QStringLiteral("Alpha"));
    // Two steps, from Alpha over Beta to Gamma; the next one wraps to the top.
    widget.keyDown();
    widget.keyDown();
    QCOMPARE(currentTitle(), QStringLiteral("Gamma"));
    widget.keyDown();
    QCOMPARE(currentTitle(), QStringLiteral("Alpha"));
    QCOMPARE(selectedCount(), 1);

    // Selecting by page key; a key not among the results clears the selection.
    widget.resultModel()->item(2)->setData(Contact, ResultWidget::PageKeyRole);
    widget.select(Contact);
    QCOMPARE(currentTitle(), QStringLiteral("Gamma"));
    QCOMPARE(selectedCount(), 1);
    widget.select(QStringLiteral("pages/ghost.xml"));
    QCOMPARE(selectedCount(), 0);
}

void TestSiteSearch::typingReachesTheSearchOnceSettled()
{
    SearchEdit edit;
    QCOMPARE(edit.delay(), 300);
    // Eight keys at 20 ms apart take about 160 ms, longer than this delay. A single signal can
    // therefore come only if each key restarts the wait.
    edit.setDelay(100);
    QSignalSpy changed(&edit, &SearchEdit::searchChanged);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(edit.lineEdit(), QStringLiteral(" gar"), Qt::NoModifier, 20);
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("den "), Qt::NoModifier, 20);
    QTRY_COMPARE(changed.count(), 1);
    // Longer than the delay, so a second signal would have arrived by now.
    QTest::qWait(150);
    QCOMPARE(changed.count(), 1);
    // The blanks typed around the word are cut off before it is sent.
    QCOMPARE(changed.first().first().toString(), QStringLiteral("garden"));
    // With text in the box the button has the small icon; once the box is empty it has the larger
    // one.
    QCOMPARE(edit.button()->iconSize(), QSize(10, 10));

    edit.button()->click();
    QVERIFY(edit.text().isEmpty());
    QVERIFY(edit.lineEdit()->hasFocus());
    // Clearing is announced through the same signal, as an empty text.
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toString(), QString());
    QCOMPARE(edit.button()->iconSize(), QSize(18, 18));
}

// Accents must not decide the order: by plain character codes "É" would come after "z", and "Éte"
// would end up last.
void TestSiteSearch::resultsSortByTitle()
{
    ResultWidget widget;
    for (const QString &title : {QStringLiteral("zèbre"), QStringLiteral("Éte"), QStringLiteral("abeille")})
        widget.resultModel()->appendRow(new QStandardItem(title));
    QStringList shown;
    // Reads the rows through the proxy; the source model keeps them in the order they were
    // appended.
    for (int row = 0; row < widget.proxyModel()->rowCount(); ++row)
        shown << widget.proxyModel()->index(row, 0).data().toString();
    QCOMPARE(shown, (QStringList{"abeille", "Éte", "zèbre"}));
}

void TestSiteSearch::panelShowsSearchAndResults()
{
    // The panel works with the global project and not with mProject, so the same folder is opened
    // a second time there.
    QVERIFY(Project::instance()->openProject(mProject->folder(), false));
    // The pages have English text only; in another language their content would give no match.
    CurrentPageManager::instance()->setLang(QStringLiteral("en"));
    PagePanel panel(nullptr, nullptr, PageTreeView::PagesBranch | PageTreeView::SubPagesBranch, false);
    panel.resize(280, 520);
    panel.reloadVirtualTreeView();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    SearchPanel *search = panel.searchPanel();
    ResultWidget *results = search->resultWidget();
    SearchEdit *edit = search->searchEdit();
    QVERIFY(!results->isVisible());
    // The bottom margin is 0 while the results are hidden and becomes 6 when they show, as checked
    // further down.
    QCOMPARE(search->layout()->contentsMargins(), QMargins(6, 6, 6, 0));
    QCOMPARE(edit->lineEdit()->placeholderText(), QStringLiteral("Search in the website"));
    QCOMPARE(edit->lineEdit()->font().pixelSize(), 13);

    edit->setText(QStringLiteral("  garden "));
    // The delay of the box and the search thread both lie between typing and results, so the
    // checks have to wait.
    QTRY_COMPARE(results->resultModel()->rowCount(), 3);
    QTRY_VERIFY(!results->indicator()->isVisible());
    QVERIFY(results->isVisible());
    QCOMPARE(search->layout()->contentsMargins(), QMargins(6, 6, 6, 6));
    // Sorted by title; the first result is chosen and its page selected in the tree.
    QCOMPARE(results->listView()->model()->index(0, 0).data().toString(), QStringLiteral("Contact"));
    QCOMPARE(results->currentKey(), Contact);
    // Walks the source model, whose order is that of arrival. News is the page matched by title
    // alone, so its flag must be the only false one.
    for (int row = 0; row < 3; ++row) {
        const QStandardItem *item = results->resultModel()->item(row);
        QCOMPARE(item->data(ResultWidget::InContentRole).toBool(), ResultWidget::pageKey(item->index()) != News);
    }
    QCOMPARE(SearchGlobalHandler::instance()->currentPageKey(), Contact);

    // Arrows and Return in the box work on the results.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Down);
    QCOMPARE(results->currentKey(), News);
    QCOMPARE(panel.treeView()->currentStandardItem()->text(), QStringLiteral("Garden news"));
    // From News the first step goes up to Contact, and the second wraps to the last row, Welcome,
    // which is Home.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Up);
    QTest::keyClick(edit->lineEdit(), Qt::Key_Up);
    QCOMPARE(results->currentKey(), Home);
    // Working in the page ends the marking; this prepares the check that Return turns it on again.
    SearchGlobalHandler::instance()->focusInPage();
    QVERIFY(!SearchGlobalHandler::instance()->mustMarkComponents());
    // Return moves on to the next result: from Home, the last row, it wraps to Contact, which was
    // found in its content and therefore marks.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
    QCOMPARE(results->currentKey(), Contact);
    QVERIFY(SearchGlobalHandler::instance()->mustMarkComponents());

    edit->setText(QStringLiteral("nothing-like-this"));
    QTRY_COMPARE(results->indicator()->message(), QStringLiteral("No result found !"));
    QVERIFY(results->indicator()->isVisible());

    // The button clears the box, hides the results and gives the focus back to the text.
    edit->button()->click();
    QCOMPARE(edit->text(), QString());
    // Clearing goes through the same delay as typing, so the results disappear a little later.
    QTRY_VERIFY(!results->isVisible());
    QCOMPARE(search->layout()->contentsMargins(), QMargins(6, 6, 6, 0));

    Project::instance()->closeProject();
}

// The tests show widgets and therefore need a full application object, which this macro creates.
QTEST_MAIN(TestSiteSearch)
#include "tst_sitesearch.moc"
