/*
 * Drives the application's main window as a user would, by triggering menu entries, clicking a
 * dashboard tile or sending window events, and checks the dialogs, web addresses, settings and
 * project contents that result. Modal dialogs and file questions are answered through static
 * hooks, and font downloads go to a loopback HTTP server. A typical test opens the window,
 * installs its hooks, triggers an action and compares what the hooks recorded. The project, the
 * settings and the hooks are shared by the whole process, so init() and cleanup() bring them back
 * to a known state around each test row. Hooks for dialogs have to be installed after the window
 * is opened, because opening it replaces and then clears the dialog answerer.
 */
#include "OlderFormatSite.h"
#include "ScratchHomeMain.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "src/MainWindow.h"
#include "src/Migration_SL4/MigrationSL4.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QDesktopServices>
#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrlQuery>
#include <QWhatsThis>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

// The main window, offscreen, built as main() builds it: its constructor runs the project
// chooser, answered through the chooser's scripted answer, which opens the project "site".
namespace {

// One family is enough to recognise this catalogue: tests that expect it to be stored look for
// exactly "Open Sans". It is the server's default body, and one test also writes it straight to
// disk.
const char *const kCatalogue = R"({"kind":"webfonts#webfontList","items":[{"family":"Open Sans","variants":["regular","700"]}]})";

// The web-font catalogue of the test, on 127.0.0.1: what it answers and how often it was asked.
class CatalogueServer
{
public:
    // Registers the route first, then starts serving. The handler keeps a pointer to this object
    // and runs while the test thread goes on, which is why the fields it reads are guarded.
    bool start()
    {
        mServer.Get("/google.json", [this](const httplib::Request &, httplib::Response &response) {
            ++mRequests;
            // Status and body are read under one lock, so a request gets both from the same call
            // of answer() and not a new status with an old body. The request is counted before
            // that, whatever the reply will be.
            const std::lock_guard<std::mutex> locker(mMutex);
            response.status = mStatus;
            // With another status, such as the 404 set by init() or the 500 of the failed
            // download, the reply goes out without a catalogue.
            if (mStatus == 200)
                response.set_content(mBody, "application/json");
        });
        mPort = mServing.start(mServer);
        return mPort > 0;
    }
    // Takes effect from the next request on; the route and the port stay the same, so the address
    // given to the retriever remains valid. Calling it with a status alone puts the default
    // catalogue back as the body.
    void answer(int status, const std::string &body = kCatalogue)
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        mStatus = status;
        mBody = body;
    }
    // Useful only after start() has succeeded, since the port is -1 until then.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/google.json").arg(mPort); }
    int requests() const { return mRequests; }
    void resetCount() { mRequests = 0; }

private:
    httplib::Server mServer;
    // Declared after mServer and therefore destroyed before it, so the serving ends while the
    // server it was started with still exists.
    LoopbackServing mServing;
    int mPort = -1;
    // Atomic because the handler counts without taking the mutex while the test thread reads or
    // resets the number.
    std::atomic<int> mRequests{0};
    std::mutex mMutex;
    int mStatus = 200;
    std::string mBody = kCatalogue;
};

// Records the addresses the program opens in the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so "open" must match the slot below and the class
    // needs Q_OBJECT. Only https addresses are diverted here; another scheme would not be
    // recorded.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is registered for the whole process, so leaving it in place would make Qt call a
    // destroyed object for the next https address.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// The answerer must be in place before the constructor runs, because the chooser opens inside it.
// It is cleared afterwards so that later dialogs are not answered as if they were the chooser;
// this also discards an answerer set earlier, so a BoxRecorder has to be created after this call.
// The caller owns the window, and a local one is gone before cleanup() closes the project.
std::unique_ptr<MainWindow> openMainWindow()
{
    DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(QStringLiteral("site")));
    auto window = std::make_unique<MainWindow>();
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    return window;
}

// Searches depth first and returns the first entry whose text is exactly equal, or null. An entry
// is compared before its sub-menu is entered: "From zip" is found by passing through "File", then
// "Migration SL4 project". With the same text in two menus, the earlier one wins.
QAction *findAction(QWidget *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *inner = findAction(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// The warning puts the missing text in the test log, as the caller's QVERIFY(action) would only
// say that the pointer is null.
QAction *menuAction(MainWindow &window, const QString &text)
{
    QAction *action = findAction(window.menuBar(), text);
    if (!action)
        qWarning("no menu entry %s", qPrintable(text));
    return action;
}

// The entries of a menu, "---" for a separator, a sub-menu as "title {entry, entry}".
QStringList entries(const QMenu *menu)
{
    QStringList out;
    for (const QAction *action : menu->actions()) {
        // Separators are tested first, since they are actions too and would otherwise be listed by
        // their text, which is normally empty.
        if (action->isSeparator())
            out << QStringLiteral("---");
        else if (action->menu())
            out << action->text() + QStringLiteral(" {") + entries(action->menu()).join(QStringLiteral(", "))
                       + QLatin1Char('}');
        else
            out << action->text();
    }
    return out;
}

// The value of a key of the settings file as written on disk.
QString savedSetting(const QString &key)
{
    // Reads the file and not the AppSettings object, so a test can tell a value that was saved
    // from one that was merely set in memory.
    QFile file(UserApplicationSettings::filePathSettings());
    QDomDocument document;
    // Both failure results begin with an angle bracket. Callers rely on this to tell them from a
    // real value by looking at the first character.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<no file>");
    const QDomElement element = document.documentElement().firstChildElement(key);
    // A setting is a direct child of the root element, with its value in the "val" attribute. A
    // key without that attribute gives an empty string, not the missing-key result.
    return element.isNull() ? QStringLiteral("<no key>") : element.attribute(QStringLiteral("val"));
}

// A site of the older format in folder, under "web_sites/site_1/": one page per name, each
// with a text, and an image of 300,000 bytes.
bool writeOlderSite(const QString &folder, const QStringList &pages)
{
    // Everything lies below this root; the project file, the images and the pages each have their
    // fixed place in it. The migration tests depend on these relative paths, also when they zip
    // only a part of the tree.
    const QString root = folder + QStringLiteral("/web_sites/site_1/");
    bool ok = TestSupport::writeFile(root + QStringLiteral("web_project.xml"),
                                     "<project><multilanguage><support_multilanguage val=\"false\"/>"
                                     "</multilanguage></project>")
        && TestSupport::writeFile(root + QStringLiteral("resources/images/photo.png"), QByteArray(300000, 'x'));
    for (const QString &page : pages) {
        // The page name fills both places marked %1, the virtual name and the text. It is inserted
        // as it is, so it must not hold characters that XML reserves. The escaped tag inside "val"
        // becomes a real tag in the text once the attribute has been parsed.
        const QString xml = QStringLiteral(
            "<page><multilanguage><multilanguage_support val=\"false\"/></multilanguage><virtual_name val=\"%1.html\"/>"
            "<objects><OBJECT type=\"TolvDataRichText\"><lang_datas><OBJECT type=\"LangText\"><lang val=\"\"/>"
            "<text val=\"&lt;sl_text_04&gt;Text of %1\"/></OBJECT></lang_datas></OBJECT></objects></page>")
                                .arg(page);
        // After the first failure the remaining pages are not written, and the caller sees false
        // from the whole function.
        ok = ok && TestSupport::writeFile(root + QStringLiteral("web_pages/") + page + QStringLiteral(".wpml"), xml.toUtf8());
    }
    return ok;
}

// A name of 165 characters without a space or another place where a line may break: wider than
// any box, it makes a path of about 200 characters.
QString longName(const QString &extension)
{
    // The stem has 39 characters, so five of them make 195, enough to cut from. For ".zip" the
    // first 161 are kept and the extension brings the total back to 165; an empty extension keeps
    // all 165.
    return QStringLiteral("bakery_site_saved_by_the_older_version_").repeated(5).left(165 - extension.size()) + extension;
}

// Shows the box as the user sees it; the lines of its text that are wider than the box gives
// them, or a sentence when the text does not lie inside the box.
QStringList linesWiderThanTheBox(QMessageBox &box)
{
    // The label has its final width only after the layout has run, so the box must really be on
    // screen before it is measured.
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {QStringLiteral("the box was not shown")};
    // This is the object name QMessageBox gives to its text label. If no such label is found, the
    // function reports a problem instead of an empty list, which would count as success.
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.rect().contains(label->geometry()))
        return {QStringLiteral("the text does not lie inside the box")};
    // The contents rectangle leaves out the label's margins, so this is the width the text can
    // really use.
    const int width = label->contentsRect().width();
    QStringList wide = DrawUtils::linesWiderThan(label->text(), label->font(), width);
    // The available width is put in front of each line so that a failed test shows by how much the
    // layout missed.
    for (QString &line : wide)
        line.prepend(QStringLiteral("wider than %1: ").arg(width));
    return wide;
}

// The figure of a statistics label: its value, without the markup around it.
QString figure(const QLabel *label)
{
    // The label's text is rich text, so it is parsed and read back as plain text. The first line,
    // ended by a newline or by the line separator U+2028, is the figure: a text of 12, a line
    // break and a caption gives "12". A label without text gives an empty string.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]"))).value(0).trimmed();
}

// Saves a picture of the widget into the folder named by SL_GRAB_DIR, when set.
void grab(QWidget &widget, const QString &name)
{
    // The folder must exist already, because saving a picture does not create it. The result of
    // the save is ignored, so a missing picture does not fail a test.
    const QString folder = qEnvironmentVariable("SL_GRAB_DIR");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name);
}

// Answers the dialogs (OK, or the given button) and keeps their texts, a dialog that is no
// message box by its class. Given a picture's name, it shows each message box as the user sees
// it, keeps its text and its lines wider than the box, and saves the dialog's picture.
class BoxRecorder
{
public:
    // The hook refers to this object, so the recorder has to stay in scope while dialogs can open.
    // There is one answerer for the program: a second recorder would replace the first, and the
    // destructor of either clears the hook.
    explicit BoxRecorder(int button = QMessageBox::Ok, const QString &pictureName = QString())
    {
        DialogBase::setTestAnswerer([this, button, pictureName](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            // The text is taken before the box is shown. Showing it may add line breaks to a long
            // text, so this list holds the sentence as the program wrote it, while "shown" holds
            // it as displayed.
            texts << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
            // Without a picture name nothing is shown or measured, so "tooWide" stays empty
            // whatever the box looks like. A test that checks the width must pass a name.
            if (pictureName.isEmpty())
                return button;
            if (box) {
                // These two are overwritten by each message box, unlike the list of texts, so
                // after several boxes they describe the last one.
                tooWide = linesWiderThanTheBox(*box);
                shown = box->text();
            } else {
                // A dialog of another kind is not shown here, so it is given its preferred size
                // before its picture is taken.
                dialog.adjustSize();
            }
            grab(dialog, pictureName);
            return button;
        });
    }
    ~BoxRecorder() { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); }
    QStringList texts;
    QStringList tooWide;
    QString shown;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls init() and cleanup()
// around each data row. A slot ending in _data fills the table for the test of the same name. The
// project on disk is not rebuilt between tests, so a test should compare with counts it took
// itself.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusInOrder();
    void commandsWithoutProjectSayNoProject_data();
    void commandsWithoutProjectSayNoProject();
    void failedExportSaysSo();
    void helpLinks_data();
    void helpLinks();
    void translatedDocumentationQuery();
    void firstStartOpensMaximised();
    void registeredAndDesktopBuilt();
    void editPagesOpensTheHomePageInTheEditor();
    void dialogParentIsChooserWhileItRuns();
    void windowEventsReachTheHub();
    void whatsThisQueryLeavesTheMode();
    void closingSavesSettingsAndClosesProject();

    void catalogueCheckRule_data();
    void catalogueCheckRule();
    void missingCatalogueDownloadedAtStart();
    void recentCatalogueNotDownloaded();
    void failedDownloadKeepsCheckDate();
    void catalogueWithoutFamiliesKeepsStoredOne_data();
    void catalogueWithoutFamiliesKeepsStoredOne();

    void migrationFromFolderWithoutSiteIsSaid_data();
    void migrationFromFolderWithoutSiteIsSaid();
    void migrationRefreshesDashboardFigures();
    void migrationFromZipOfEitherFolder_data();
    void migrationFromZipOfEitherFolder();

private:
    // One server serves the whole run. Tests change its answer and not its address, which is
    // handed to the retriever once.
    CatalogueServer mCatalogue;
};

// The server has to be started before its address is asked for, because the port is known only
// then. If it cannot start, the check fails here and Qt Test runs none of the tests.
void TestMainWindow::initTestCase()
{
    QVERIFY(mCatalogue.start());
    // No test reaches the maker's server.
    GoogleFontRetriever::setSourceUrl(mCatalogue.url());
}

// By default a test starts with no downloaded catalogue, no date of a last check and a server that
// answers 404. A window opened in this state has reason to ask for a catalogue but gets none, so
// tests about other things leave no font file behind. The catalogue tests change these settings
// before they open the window.
void TestMainWindow::init()
{
    QFile::remove(GFontInfos::downloadedCatalogPath());
    mCatalogue.answer(404);
    mCatalogue.resetCount();
    // A null date stands for "never checked"; the rule for the download treats it as due.
    AppSettings::instance()->setLastGoogleFontsChecking(QDateTime());
}

// Runs after a failed check too, which matters because the hooks are static: one that captured a
// test's local variables by reference must not be called once that test has ended. The project is
// closed last, since it is a single object that would otherwise stay open for the next test.
void TestMainWindow::cleanup()
{
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    MigrationSL4::setSourceAsker(nullptr);
    Project::instance()->closeProject();
}

void TestMainWindow::menusInOrder()
{
    const auto window = openMainWindow();
    // These two checks establish that the constructor went through the chooser normally: a project
    // is open and no request to quit was left behind.
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QVERIFY(Project::instance()->isOpened());
    const QList<QMenu *> menus = window->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList titles;
    // The titles are compared before a menu is fetched by its position. A failed comparison ends
    // the test, so the positions 0 to 3 used below are known to exist.
    for (const QAction *action : window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({"File", "Display", "Tools", "Help"}));

    const auto menu = [&](int index) { return window->menuBar()->actions().at(index)->menu(); };
    // Quit, Preferences and About take their expected text from the same translation source as the
    // program. The literal comparison for Quit further down makes sure that this source gives the
    // product's own wording.
    QCOMPARE(entries(menu(0)), QStringList({"Export project", "Refresh web site", "---",
                                            "Migration SL4 project {From zip, From folder}", "---",
                                            LocalisationTools::trQtMessages(LocalisationTools::MsgQuit)}));
    QCOMPARE(entries(menu(1)), QStringList({"Log file"}));
    QCOMPARE(entries(menu(2)), QStringList({LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences), "---",
                                            "Manage connexion settings Wallet"}));
    QCOMPARE(entries(menu(3)),
             QStringList({"Visit official product website", "---", "Documentation",
                          "Documentation from Google translate", "---", "Contact support", "---", "Thanks",
                          "See change logs", "---", "Check for updates",
                          LocalisationTools::trQtMessages(LocalisationTools::MsgAbout)}));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgQuit), QStringLiteral("Quit Sitelune"));

    // The roles matter on macOS, where Qt moves entries with them into the application menu. They
    // are looked up by position, which the lists above have just confirmed.
    QCOMPARE(menu(0)->actions().last()->menuRole(), QAction::QuitRole);
    QCOMPARE(menu(2)->actions().first()->menuRole(), QAction::PreferencesRole);
    QCOMPARE(menu(3)->actions().last()->menuRole(), QAction::AboutRole);
    const QAction *update = menuAction(*window, QStringLiteral("Check for updates"));
    QVERIFY(update);
    QCOMPARE(update->menuRole(), QAction::ApplicationSpecificRole);
    QCOMPARE(update->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(update->font().bold());
}

// Both migration entries expect the same message, whichever kind of source they would ask for.
void TestMainWindow::commandsWithoutProjectSayNoProject_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("export") << "Export project" << "No opened project to export ...";
    QTest::newRow("refresh") << "Refresh web site" << "No opened project to refresh ...";
    QTest::newRow("older site from a zip") << "From zip" << "pas de projet ouvert";
    QTest::newRow("older site from a folder") << "From folder" << "pas de projet ouvert";
}

void TestMainWindow::commandsWithoutProjectSayNoProject()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    const auto window = openMainWindow();
    // Opening the window opens a project, so it has to be closed afterwards to reach the state
    // under test.
    Project::instance()->closeProject();
    // Any file dialog would be a modal dialog outside the message-box hook: this one sees it.
    ModalAnswerer fileDialogs;
    BoxRecorder boxes;
    QAction *action = menuAction(*window, entry);
    QVERIFY(action);
    action->trigger();
    // The whole list is compared, so a second box would fail the test as much as a wrong text. The
    // next line adds that the command gives up before it asks for a file.
    QCOMPARE(boxes.texts, QStringList({message}));
    QCOMPARE(fileDialogs.seen(), QStringList());
}

// The export's failure box says first that the export failed, then the file and why.
void TestMainWindow::failedExportSaysSo()
{
    const auto window = openMainWindow();
    QTemporaryDir scratch;
    // A file where the archive's folder should be.
    QVERIFY(TestSupport::writeFile(scratch.filePath(QStringLiteral("Backups")), "not a folder"));
    const QString archive = scratch.filePath(QStringLiteral("Backups/site.slprj"));
    // Stands in for the file dialog and returns the blocked path. The lambda refers to the local
    // "archive"; the guard on the next line is declared after it and so removes the hook before
    // the string is destroyed.
    ProjectImportExport::setFileAsker(
        [&archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    const auto forget = qScopeGuard([] { ProjectImportExport::setFileAsker(ProjectImportExport::FileAsker()); });
    BoxRecorder boxes(QDialog::Accepted, QStringLiteral("export_failed.png"));
    QAction *action = menuAction(*window, QStringLiteral("Export project"));
    QVERIFY(action);
    action->trigger();

    QVERIFY(!boxes.texts.isEmpty());
    // The last dialog is the one of interest, as the export may show others before it. Its text
    // was recorded before display, so breaks added for the layout do not disturb the count of two
    // lines.
    const QStringList lines = boxes.texts.last().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("The project could not be exported:"));
    // Only the start of the line is compared; the reason after the colon is left open.
    QVERIFY2(lines.last().startsWith(QStringLiteral("The file %1 could not be written: ")
                                         .arg(QDir::toNativeSeparators(archive))),
             qPrintable(lines.last()));
    QVERIFY2(boxes.tooWide.isEmpty(), qPrintable(boxes.tooWide.join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo::exists(archive));
}

// German stands for an interface language without a contact page of its own: like English, it
// expects the address with "/en/". Only French expects "/fr/".
void TestMainWindow::helpLinks_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    const QString product = CoreApplicationUtils::hostProductWebsite();
    QTest::newRow("contact, French interface") << "fr_FR" << "Contact support" << product + "/fr/contact.html";
    QTest::newRow("contact, English interface") << "en_US" << "Contact support" << product + "/en/contact.html";
    QTest::newRow("contact, German interface") << "de_DE" << "Contact support" << product + "/en/contact.html";
    QTest::newRow("documentation") << "en_US" << "Documentation"
                                   << CoreApplicationUtils::hostDocumentation() + "/documentations/SL_RC/index.html";
    QTest::newRow("product site") << "en_US" << "Visit official product website" << product + "/";
}

void TestMainWindow::helpLinks()
{
    QFETCH(QString, locale);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    const auto window = openMainWindow();
    UrlCatcher catcher;
    // Set after the window has been built, so the French row passes only if the address follows
    // the locale in force when the entry is triggered.
    QLocale::setDefault(QLocale(locale));
    QAction *action = menuAction(*window, entry);
    QVERIFY(action);
    action->trigger();
    // Put back before the comparisons, because a failing one leaves the function at once and the
    // changed locale would reach the following tests.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toString(), expected);
}

void TestMainWindow::translatedDocumentationQuery()
{
    const auto window = openMainWindow();
    UrlCatcher catcher;
    QAction *action = menuAction(*window, QStringLiteral("Documentation from Google translate"));
    QVERIFY(action);
    action->trigger();
    QCOMPARE(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    QCOMPARE(url.path(), QStringLiteral("/translate"));
    // The expected service address consists of scheme and host alone, so the path is compared
    // separately above.
    QCOMPARE(url.scheme() + QStringLiteral("://") + url.host(), CoreApplicationUtils::hostTranslationService());
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    QStringList keys;
    for (const auto &item : items)
        keys << item.first;
    // The exact list of keys is checked first, because the values below are read by position: with
    // five keys confirmed, the indexes 0 to 4 are in range and belong to the expected names.
    QCOMPARE(keys, QStringList({"hl", "sl", "tl", "u", "sandbox"}));
    QCOMPARE(items.at(0).second, QStringLiteral("en"));
    QCOMPARE(items.at(1).second, QStringLiteral("fr"));
    QCOMPARE(items.at(2).second, QStringLiteral("en"));
    QCOMPARE(items.at(3).second, CoreApplicationUtils::hostDocumentation() + QStringLiteral("/documentations/SL_RC/"));
    QCOMPARE(items.at(4).second, QStringLiteral("1"));
    // The documentation address is one encoded value, not a second query.
    QVERIFY(url.toString(QUrl::FullyEncoded).contains(QLatin1String("&u=https%3A%2F%2F")));
}

void TestMainWindow::firstStartOpensMaximised()
{
    const UserApplicationSettings *settings = UserApplicationSettings::settings();
    // A precondition, not a result: with a saved window state the window could open in another
    // way, and the test would say nothing about a first start.
    QVERIFY(settings->appState().isEmpty());
    const auto window = openMainWindow();
    QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
}

void TestMainWindow::registeredAndDesktopBuilt()
{
    // Declared outside the inner block so that it outlives the window. A QPointer turns null when
    // its object is destroyed, which lets the end of the test prove that the dashboard went away
    // with the window.
    QPointer<QObject> desktop;
    {
        const auto window = openMainWindow();
        QCOMPARE(GuiObjectHandler::instance()->mainWindow(), window.get());
        desktop = GuiObjectHandler::instance()->projectDesktop();
        auto *dashboard = qobject_cast<WidgetProjectDesktop *>(desktop);
        QVERIFY(dashboard);
        // The backup tile exports through the main window.
        QStringList labels;
        for (const TuileItemWidget *tile : dashboard->tileBoard()->findChildren<TuileItemWidget *>())
            labels << tile->label();
        QVERIFY2(labels.contains(QStringLiteral("Backup project")), qPrintable(labels.join(QLatin1Char('|'))));
        FrameProjectDesktop *frame = window->projectDesktopFrame();
        QVERIFY(frame->previewSynchronizer() && frame->publicationSynchronizer());
        // Children are listed in the order in which they were given to their parent, so the
        // comparison requires the preview synchronizer to come before the publication one.
        QCOMPARE(frame->children().indexOf(frame->previewSynchronizer())
                     < frame->children().indexOf(frame->publicationSynchronizer()),
                 true);
        FrameDialogMgr *frames = FrameDialogMgr::instance();
        QVERIFY(frames);
        QCOMPARE(window->centralWidget(), frames);
        // Only the dashboard is on the frame stack at this point; opening the page editor adds a
        // second frame, as the next test shows.
        QCOMPARE(frames->count(), 1);
        QVERIFY(window->statusBar()->isHidden());
        QVERIFY(!QIcon(CoreApplicationUtils::iconApplication()).isNull());
    }
    // The handler must forget the window when it is destroyed, otherwise later callers would
    // receive a dangling pointer.
    QCOMPARE(GuiObjectHandler::instance()->mainWindow(), nullptr);
    QVERIFY(desktop.isNull());
}

void TestMainWindow::editPagesOpensTheHomePageInTheEditor()
{
    const auto window = openMainWindow();
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);
    int frameCount = 0;
    QString openKey;
    QString title;
    // The editor runs its own loop: it is looked at, then left, from inside it.
    QTimer::singleShot(0, [&] {
        FrameDialogMgr *frames = FrameDialogMgr::instance();
        frameCount = frames->count();
        auto *editor = qobject_cast<FramePageEditor *>(frames->currentFrame());
        if (!editor)
            return;
        // The page may become current only after the editor has opened, so events are processed
        // for up to five seconds. If it never does, the key stays empty and the comparison below
        // fails.
        QTest::qWaitFor([] { return CurrentPageManager::instance()->currentPage() != nullptr; }, 5000);
        if (Page *page = CurrentPageManager::instance()->currentPage())
            openKey = page->key();
        title = editor->toolbarPrincipal()->topToolbar()->title();
        // Ends the editor's loop, which lets the emit below return.
        editor->reject();
    });
    TuileItemWidget *tile = desktop->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(tile);
    emit tile->clicked();

    // Two frames while editing, the dashboard and the editor; one again after leaving, when no
    // page may remain current either.
    QCOMPARE(frameCount, 2);
    QCOMPARE(openKey, Project::instance()->homePage());
    QVERIFY2(title.startsWith(QStringLiteral("YOU ARE ON PAGE")), qPrintable(title));
    QCOMPARE(FrameDialogMgr::instance()->count(), 1);
    QVERIFY(!CurrentPageManager::instance()->currentPage());
}

void TestMainWindow::dialogParentIsChooserWhileItRuns()
{
    bool chooserWasParent = false;
    const DialogBase::TestAnswerer open = ProjectManagerDialog::scriptedAnswer(QStringLiteral("site"));
    // Wraps the scripted answer: it first notes whether the dialog being answered is the current
    // parent, then lets the script open the project. The check has to happen in here, because the
    // chooser exists only during the constructor of the window.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        chooserWasParent = MainWindow::dialogParent() == &dialog;
        return open(dialog);
    });
    MainWindow window;
    QVERIFY(chooserWasParent);
    // Once the constructor is done, the role of parent passes from the chooser to the window.
    QCOMPARE(MainWindow::dialogParent(), &window);
}

void TestMainWindow::windowEventsReachTheHub()
{
    const auto window = openMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy minimised(GuiSignalHandler::instance(), &GuiSignalHandler::MainWindow_minimised);
    QSignalSpy moved(GuiSignalHandler::instance(), &GuiSignalHandler::MainWindow_moved);
    // Leaves the maximised state in which the window may have opened. That change of state must
    // not be reported as minimising, hence the count of zero.
    window->setWindowState(Qt::WindowNoState);
    QCOMPARE(minimised.count(), 0);
    window->setWindowState(Qt::WindowMinimized);
    QCOMPARE(minimised.count(), 1);
    window->setWindowState(Qt::WindowNoState);
    // The window is back in its normal state first, so that it can be moved. The move event may
    // arrive later, so the signal is waited for, while minimising was expected at once.
    window->move(window->pos() + QPoint(30, 20));
    QTRY_VERIFY(moved.count() > 0);
    QCOMPARE(minimised.count(), 1);
}

void TestMainWindow::whatsThisQueryLeavesTheMode()
{
    const auto window = openMainWindow();
    QSignalSpy clicked(window.get(), &MainWindow::whatsIsThisClicked);
    QWhatsThis::enterWhatsThisMode();
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QEvent query(QEvent::QueryWhatsThis);
    // sendEvent() returns true only if the window handled the event itself, and it delivers the
    // event before returning.
    QVERIFY(QCoreApplication::sendEvent(window.get(), &query));
    // The signal may follow after the event has been handled, so it is waited for. The mode is
    // checked last: left on, it would turn the user's next click into another help query.
    QTRY_VERIFY(clicked.count() >= 1);
    QVERIFY(!QWhatsThis::inWhatsThisMode());
}

void TestMainWindow::closingSavesSettingsAndClosesProject()
{
    const auto window = openMainWindow();
    window->show();
    // Removed first, so that finding the file afterwards proves that closing wrote it and that it
    // is not a leftover.
    QFile::remove(UserApplicationSettings::filePathSettings());
    QSignalSpy closed(Project::instance(), &Project::projectClosed);
    QVERIFY(window->close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!Project::instance()->isOpened());
    QVERIFY(QFileInfo::exists(UserApplicationSettings::filePathSettings()));
    // The name is still in the file although the project is closed by now: closing must not wipe
    // the memory of the last project.
    QCOMPARE(savedSetting(QStringLiteral("last_project_name")), QStringLiteral("site"));
}

// The limit is one day, 86400 seconds, and is not itself due: at 86400 nothing is fetched, at
// 86401 it is. A missing catalogue is fetched however recent the check. A negative value puts the
// check in the future, here three days ahead, which does not count as due. With "valid" false the
// seconds are ignored and the date is null.
void TestMainWindow::catalogueCheckRule_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("download");
    QTest::newRow("no catalogue, checked just now") << false << qint64(10) << true << true;
    QTest::newRow("never checked") << true << qint64(0) << false << true;
    QTest::newRow("checked one day ago") << true << qint64(86400) << true << false;
    QTest::newRow("checked one day and a second ago") << true << qint64(86401) << true << true;
    QTest::newRow("checked in the future") << true << qint64(-3 * 86400) << true << false;
}

void TestMainWindow::catalogueCheckRule()
{
    QFETCH(bool, loaded);
    QFETCH(qint64, secondsAgo);
    QFETCH(bool, valid);
    QFETCH(bool, download);
    // The current time is a fixed value passed to the rule, so the limit can be tested to the
    // second: 86401 seconds before 4 March, 9:05:00 is 3 March, 9:04:59. No window or server is
    // involved.
    const QDateTime now(QDate(2024, 3, 4), QTime(9, 5));
    const QDateTime last = valid ? now.addSecs(-secondsAgo) : QDateTime();
    QCOMPARE(MainWindow::googleFontCatalogNeedsDownload(loaded, last, now), download);
}

void TestMainWindow::missingCatalogueDownloadedAtStart()
{
    mCatalogue.answer(200);
    // Checked a moment ago, but the catalogue is missing: it is fetched all the same.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-10);
    AppSettings::instance()->setLastGoogleFontsChecking(before);
    // Written to disk now, so that there is a stored value with which the one after the download
    // can be compared.
    QVERIFY(AppSettings::instance()->saveSettings());
    const QString savedBefore = savedSetting(QStringLiteral("last_googlefonts_checking"));
    const auto window = openMainWindow();
    // The retriever is expected to be deleted when its work is over. The guarded pointer turning
    // null is therefore the signal that the download has ended, whether it succeeded or not.
    QPointer<GoogleFontRetriever> retriever = window->googleFontRetriever();
    QVERIFY(retriever);
    QTRY_VERIFY_WITH_TIMEOUT(retriever.isNull(), 20000);
    QCOMPARE(mCatalogue.requests(), 1);
    GFontInfos catalogue;
    QVERIFY(catalogue.loadJsonGFontFromFilePath(GFontInfos::downloadedCatalogPath()));
    QCOMPARE(catalogue.families(), QStringList({"Open Sans"}));
    QVERIFY(AppSettings::instance()->lastGoogleFontsChecking() > before);
    // Saved at once, not at the end of the run.
    const QString savedAfter = savedSetting(QStringLiteral("last_googlefonts_checking"));
    // The earlier date lies ten seconds back, so the two texts differ even if only whole seconds
    // are stored. The second condition rules out a missing file or key, which would also differ.
    QVERIFY2(savedAfter != savedBefore && !savedAfter.startsWith(QLatin1Char('<')), qPrintable(savedAfter));
}

void TestMainWindow::recentCatalogueNotDownloaded()
{
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), kCatalogue));
    // A hundred seconds is well within the day, and the file exists, so neither reason for a
    // download applies.
    AppSettings::instance()->setLastGoogleFontsChecking(QDateTime::currentDateTime().addSecs(-100));
    const auto window = openMainWindow();
    QCOMPARE(window->googleFontRetriever(), nullptr);
    // Gives a request that was started by mistake time to reach the server before the count is
    // read.
    QTest::qWait(100);
    QCOMPARE(mCatalogue.requests(), 0);
}

void TestMainWindow::failedDownloadKeepsCheckDate()
{
    mCatalogue.answer(500);
    AppSettings *settings = AppSettings::instance();
    // An old date makes the check due and is easy to recognise in the file. The check of its first
    // characters confirms that the date was really saved, so the later comparison is not between
    // two failure results.
    settings->setLastGoogleFontsChecking(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    QVERIFY(settings->saveSettings());
    const QString saved = savedSetting(QStringLiteral("last_googlefonts_checking"));
    QVERIFY(saved.startsWith(QLatin1String("2020-01-02")));

    const auto window = openMainWindow();
    QPointer<GoogleFontRetriever> retriever = window->googleFontRetriever();
    QVERIFY(retriever);
    QTRY_VERIFY_WITH_TIMEOUT(retriever.isNull(), 20000);
    QCOMPARE(mCatalogue.requests(), 1);
    // After a failure the date is unchanged both in the file and in memory, and no catalogue file
    // is created. One request was made, so the error is not followed by a second try.
    QCOMPARE(savedSetting(QStringLiteral("last_googlefonts_checking")), saved);
    QCOMPARE(settings->lastGoogleFontsChecking(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    QVERIFY(!QFileInfo::exists(GFontInfos::downloadedCatalogPath()));
}

void TestMainWindow::catalogueWithoutFamiliesKeepsStoredOne_data()
{
    // "answer" is the body of a reply with status 200, "stored" says whether a catalogue lies on
    // disk beforehand, and "replaced" whether the reply should take its place. Success at the HTTP
    // level is thus not enough: the reply must name at least one family, and an item with a
    // missing or empty family does not count.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("empty object") << QByteArray("{}") << true << false;
    QTest::newRow("empty array") << QByteArray("[]") << true << false;
    QTest::newRow("error object")
        << QByteArray(R"({"error":{"code":403,"message":"The request is missing a valid API key.","status":"PERMISSION_DENIED"}})")
        << true << false;
    QTest::newRow("empty list") << QByteArray(R"({"kind":"webfonts#webfontList","items":[]})") << true << false;
    QTest::newRow("items without family")
        << QByteArray(R"({"items":[{"kind":"webfonts#webfont","variants":["regular"]},{"family":""}]})") << true << false;
    QTest::newRow("nothing stored, empty object") << QByteArray("{}") << false << false;
    QTest::newRow("good answer") << QByteArray(kCatalogue) << true << true;
}

void TestMainWindow::catalogueWithoutFamiliesKeepsStoredOne()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, stored);
    QFETCH(bool, replaced);

    // Its single family differs from the one in the good answer, so the list of families shows
    // which of the two catalogues was loaded.
    const QByteArray previous(R"({"items":[{"family":"Lobster","variants":["regular"]}]})");
    if (stored)
        QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), previous));
    mCatalogue.answer(200, answer.toStdString());
    // Two days old: the start asks the server again.
    const QDateTime lastCheck = QDateTime::currentDateTime().addDays(-2);
    AppSettings *settings = AppSettings::instance();
    settings->setLastGoogleFontsChecking(lastCheck);
    QVERIFY(settings->saveSettings());
    const QString saved = savedSetting(QStringLiteral("last_googlefonts_checking"));

    const auto window = openMainWindow();
    QPointer<GoogleFontRetriever> retriever = window->googleFontRetriever();
    QVERIFY(retriever);
    QTRY_VERIFY_WITH_TIMEOUT(retriever.isNull(), 20000);
    QCOMPARE(mCatalogue.requests(), 1);

    GFontInfos catalogue;
    // Loads without a given path, as opposed to the download test above, so that the program's own
    // choice of file is part of what is checked.
    catalogue.load();
    if (replaced) {
        // Compared byte for byte: the reply is stored as it came, not written anew from the parsed
        // list.
        QCOMPARE(TestSupport::readFile(GFontInfos::downloadedCatalogPath()), answer);
        QCOMPARE(catalogue.families(), QStringList({"Open Sans"}));
        QVERIFY(settings->lastGoogleFontsChecking() > lastCheck);
        QVERIFY(savedSetting(QStringLiteral("last_googlefonts_checking")) != saved);
        return;
    }
    // The date stays, so that the next start asks again.
    QCOMPARE(settings->lastGoogleFontsChecking(), lastCheck);
    QCOMPARE(savedSetting(QStringLiteral("last_googlefonts_checking")), saved);
    if (stored) {
        QCOMPARE(TestSupport::readFile(GFontInfos::downloadedCatalogPath()), previous);
        QCOMPARE(catalogue.families(), QStringList({"Lobster"}));
    } else {
        // Readers go on to the delivered copy.
        QVERIFY(!QFileInfo::exists(GFontInfos::downloadedCatalogPath()));
    }
}

void TestMainWindow::migrationFromFolderWithoutSiteIsSaid_data()
{
    QTest::addColumn<bool>("longPath");
    // The first name offers places where a line can break, the second offers none and has to be
    // broken inside the name.
    QTest::newRow("name with spaces") << false;
    QTest::newRow("long path without a space") << true;
}

// The box names the folder, whole however long its path: no line runs past the box's edge.
void TestMainWindow::migrationFromFolderWithoutSiteIsSaid()
{
    QFETCH(bool, longPath);
    const auto window = openMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(longPath ? longName(QString()) : QStringLiteral("not a site"));
    // The folder "web_sites" exists but is empty, so the import gets as far as looking for
    // "site_1", the folder that the message must name.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/web_sites")));
    // Replaces the question for the source with a fixed folder. cleanup() takes the hook away
    // after the row.
    MigrationSL4::setSourceAsker([&](QWidget *, bool, const QString &, const QString &) { return folder; });
    BoxRecorder answers(QMessageBox::Ok,
                        QStringLiteral("migration_folder_without_site_%1.png").arg(longPath ? "long_path" : "spaces"));
    QAction *action = menuAction(*window, QStringLiteral("From folder"));
    QVERIFY(action);
    action->trigger();
    QCOMPARE(answers.texts,
             QStringList({folder + QStringLiteral(" holds no site to import: its folder web_sites/site_1 is missing.")}));
    QVERIFY2(answers.tooWide.isEmpty(), qPrintable(answers.tooWide.join(QLatin1Char('\n'))));
    // Read across its lines, the path is whole.
    QVERIFY2(answers.shown.remove(QLatin1Char('\n')).contains(folder), qPrintable(answers.shown));
}

void TestMainWindow::migrationRefreshesDashboardFigures()
{
    const auto window = openMainWindow();
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);
    // The label is null when the dashboard has no statistics bar, and the figures below could not
    // be read.
    if (!desktop->statisticLabel(1))
        QSKIP("small primary screen: no statistics bar");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Brings the labels up to date before they are read, so that a later difference comes from the
    // import and not from an old display.
    desktop->updateStatistics();
    const int pagesBefore = figure(desktop->statisticLabel(1)).toInt();
    const QString sizeBefore = figure(desktop->statisticLabel(0));
    const QString imagesBefore = figure(desktop->statisticLabel(2));
    grab(*desktop, QStringLiteral("dashboard_before_migration.png"));

    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("oldsite"));
    QVERIFY(writeOlderSite(folder, {QStringLiteral("home"), QStringLiteral("about"), QStringLiteral("contact")}));
    MigrationSL4::setSourceAsker([&](QWidget *, bool, const QString &, const QString &) { return folder; });
    BoxRecorder dialogs(QDialog::Accepted);
    QAction *action = menuAction(*window, QStringLiteral("From folder"));
    QVERIFY(action);
    action->trigger();
    // The list holds a class name because the import reports with a dialog that is not a message
    // box. A single entry also means that no error box appeared.
    QCOMPARE(dialogs.texts, QStringList({"MigrationInfosDialog"}));

    // The page count taken from the label must agree with the project: with 4 pages before, both
    // have to give 7. updateStatistics() is not called again here, so the import itself must have
    // refreshed the labels. Size and images are only required to differ, as their display format
    // is not fixed here.
    QCOMPARE(Project::instance()->pageKeys().size(), pagesBefore + 3);
    QCOMPARE(figure(desktop->statisticLabel(1)), QString::number(pagesBefore + 3));
    QVERIFY2(figure(desktop->statisticLabel(0)) != sizeBefore, qPrintable(sizeBefore));
    QVERIFY2(figure(desktop->statisticLabel(2)) != imagesBefore, qPrintable(imagesBefore));
    grab(*desktop, QStringLiteral("dashboard_after_migration.png"));
}

void TestMainWindow::migrationFromZipOfEitherFolder_data()
{
    // "zipped" is the path, below the scratch folder, of the folder put into the archive. The
    // three rows that import start at different depths of the same tree, so the site has to be
    // found at each of them.
    QTest::addColumn<QString>("zipped");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("longPath");
    QTest::newRow("the older project's folder") << QStringLiteral("oldbakery") << true << false;
    QTest::newRow("the site's folder") << QStringLiteral("oldbakery/web_sites/site_1") << true << false;
    QTest::newRow("the older project's web_sites") << QStringLiteral("oldbakery/web_sites") << true << false;
    QTest::newRow("a folder without a site") << QStringLiteral("oldbakery/web_sites/site_1/web_pages") << false << false;
    QTest::newRow("a folder without a site, long zip path")
        << QStringLiteral("oldbakery/web_sites/site_1/web_pages") << false << true;
}

// The zip of the folder that "From folder" takes is imported as well, and the zips of the
// folders inside it that hold the site; a zip of another folder says what was looked for, its
// path whole however long: no line runs past the box's edge.
void TestMainWindow::migrationFromZipOfEitherFolder()
{
    QFETCH(QString, zipped);
    QFETCH(bool, imported);
    QFETCH(bool, longPath);
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    const auto window = openMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Taken anew in each row, because the pages imported by earlier rows are still in the project.
    const int pagesBefore = Project::instance()->pageKeys().size();
    QTemporaryDir scratch;
    // Pages of their own in each row: the project stays from one row to the next.
    static int row = 0;
    ++row;
    QVERIFY(writeOlderSite(scratch.filePath(QStringLiteral("oldbakery")),
                           {QStringLiteral("home%1").arg(row), QStringLiteral("about%1").arg(row)}));
    const QString zipPath
        = scratch.filePath(longPath ? longName(QStringLiteral(".zip")) : QStringLiteral("site.zip"));
    // Splits the path into the folder to work in and the name to pack.
    // "oldbakery/web_sites/site_1" gives "oldbakery/web_sites" and "site_1"; plain "oldbakery"
    // gives an empty first part, so the scratch folder itself is used.
    QVERIFY(OlderFormatSite::zipFolder(scratch.path() + QLatin1Char('/') + zipped.section(QLatin1Char('/'), 0, -2),
                                       zipped.section(QLatin1Char('/'), -1), zipPath, true));
    // Answers with a path only when a zip is asked for. If the entry "From zip" asked for a
    // folder, it would get an empty string and the import could not succeed.
    MigrationSL4::setSourceAsker([&](QWidget *, bool zip, const QString &, const QString &) {
        return zip ? zipPath : QString();
    });
    // The picture is named after the row, with spaces turned into underscores, so that the rows do
    // not overwrite each other's pictures.
    BoxRecorder answers(QMessageBox::Ok, QStringLiteral("migration_zip_%1.png")
                                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QAction *action = menuAction(*window, QStringLiteral("From zip"));
    QVERIFY(action);
    action->trigger();
    if (imported) {
        QCOMPARE(answers.texts, QStringList({"MigrationInfosDialog"}));
        QCOMPARE(Project::instance()->pageKeys().size(), pagesBefore + 2);
        return;
    }
    // The archive's top folder is "web_pages", so each place in the message starts with that name.
    // The three places match the three rows that succeed: the project file directly in the zipped
    // folder, under "web_sites/site_1", or under "site_1".
    QCOMPARE(answers.texts, QStringList({zipPath + QStringLiteral(" holds no site to import: it has no web_pages/web_project.xml, "
                                                          "no web_pages/web_sites/site_1/web_project.xml and no "
                                                          "web_pages/site_1/web_project.xml.")}));
    QVERIFY2(answers.tooWide.isEmpty(), qPrintable(answers.tooWide.join(QLatin1Char('\n'))));
    QVERIFY2(answers.shown.remove(QLatin1Char('\n')).contains(zipPath), qPrintable(answers.shown));
    // A refused archive must leave the project as it was, without some of its pages added.
    QCOMPARE(Project::instance()->pageKeys().size(), pagesBefore);
}

int main(int argc, char *argv[])
{
    // The result becomes the exit code of the process, from which a test runner learns whether the
    // tests passed.
    return runInScratchHome<TestMainWindow>(argc, argv, true);
}

#include "tst_mainwindow.moc"
