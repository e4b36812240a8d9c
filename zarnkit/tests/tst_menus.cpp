/*
 * Drives the menu, tool bar and flag helpers through real Qt objects and checks what they leave
 * behind. A test usually has a helper append an action to a local QMenu, fetches it with
 * lastAction(), triggers it and looks at a fake receiver, window or URL handler. Dialogs go
 * through the DialogBase test hook, where DialogRecorder notes them and rejects them, so nobody
 * has to close a window. The dialog hook, the settings object, the URL handlers and the log file
 * are shared by the whole process, so each test that changes one puts it back before the next test
 * runs.
 */
#include "platform/log/Log.h"
#include "platform/log/Logger.h"
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/About/AboutDialog.h"
#include "zarnkit/About/CreditsDialog.h"
#include "zarnkit/Choosers/CountryChooserDialog.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MainWindowMenu/CustomMainToolBarWidget.h"
#include "zarnkit/MainWindowMenu/LogFileViewerDialog.h"
#include "zarnkit/MainWindowMenu/MainToolBar.h"
#include "zarnkit/MainWindowMenu/MainWindowMenuUtils.h"
#include "zarnkit/SupportContactForm/SupportContactForm.h"
#include "zarnkit/TextDialogs/ChangeLogDialog.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

class SlotReceiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void onTriggered() { ++calls; }
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Stands in for a main window that may veto its closing, as one with unsaved work would. It counts
// the requests, so a test can tell a refused close from one that was never asked for.
class RefusingWindow : public QMainWindow
{
public:
    bool refuse = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Replaces the label sizing with a record of the requested sizes, which lets a test check both the
// value and the number of calls.
class RecordingToolBarWidget : public CustomMainToolBarWidget
{
public:
    using CustomMainToolBarWidget::CustomMainToolBarWidget;
    QList<int> labelSizes;
    void setLabelFontSize(CustomMainToolBarWidget::SizeItem size) override { labelSizes << size; }
};

// Installs itself as the global settings for as long as it lives and sets the global back to null
// at its end. Its scope therefore decides which triggers see settings, and two of them must not
// overlap, since the end of either one clears the pointer.
class ProductSettings : public UserApplicationSettings
{
public:
    ProductSettings() { setSettings(this); }
    ~ProductSettings() override { setSettings(nullptr); }
    QString officialProductWebsiteUrl(bool translated) const override
    {
        return translated ? QStringLiteral("https://translated.example/")
                          : QStringLiteral("https://product.example/a page");
    }
};

// Records every dialog run through the test hook and closes it at once.
struct DialogRecorder
{
    QStringList classNames;
    QStringList titles;
    int alreadySeen = 0;
    // Optional; it runs while the dialog still exists, so a test has to copy out what it wants to
    // compare later.
    std::function<void(QDialog &)> inspect;

    DialogRecorder()
    {
        // The hook keeps a pointer to this recorder, so the recorder must exist before an action
        // is triggered and must stay in place until its destructor removes the hook.
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            classNames << QString::fromLatin1(dialog.metaObject()->className());
            titles << dialog.windowTitle();
            if (dialog.property("seen").toBool())
                ++alreadySeen;
            // The mark stays on the dialog object itself. Two triggers that build two dialogs
            // leave alreadySeen at 0, while one dialog shown twice would raise it to 1.
            dialog.setProperty("seen", true);
            if (inspect)
                inspect(dialog);
            return int(QDialog::Rejected);
        });
    }
    ~DialogRecorder() { DialogBase::setTestAnswerer({}); }
};

// Relies on the insert helpers appending to the end of the menu, so it has to be called right
// after the insertion it is meant for. An empty menu gives null.
QAction *lastAction(QMenu &menu)
{
    return menu.actions().isEmpty() ? nullptr : menu.actions().last();
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void menusCarryTheirLabels();
    void insertionLabel();
    void standardActionsCarryMenuRoles();
    void quitAsksTheWindowToClose_data();
    void quitAsksTheWindowToClose();
    void aboutRunsANewDialogOnEachTrigger();
    void helpDialogsRunWithTheirTitles();
    void dialogActionsEndWithTheirParent();
    void updateActionIsBoldWithF5();
    void updateActionAsksForNightlyBuildsWhenSet();
    void supportTicketIsBoldAndFillsTheExtra();
    void productWebsiteOpensTheSettingsAddress();
    void productWebsiteWithoutSettingsIsLogged();
    void debugActionShowsTheLogFileReadOnly();
    void logViewerWrapsLongLines();

    void toolBarIsFixedWithLeadingGap();
    void finalizeLayoutStylesButtonsWithIcons();

    void bestFlagsForLanguage_data();
    void bestFlagsForLanguage();
    void flagPaths();
};

void TestMenus::menusCarryTheirLabels()
{
    QMenuBar bar;
    const QList<QMenu *> menus = {
        MainWindowMenuUtils::insertMenuFile(&bar), MainWindowMenuUtils::insertMenuEdition(&bar),
        MainWindowMenuUtils::insertMenuDisplay(&bar), MainWindowMenuUtils::insertMenuTools(&bar),
        MainWindowMenuUtils::insertMenuHelp(&bar)};
    const QStringList expected = {"File", "Edition", "Display", "Tools", "Help"};
    // The size is compared first, so that the loop below can index the bar's actions. Menus must
    // appear in the order of their insertion, and each returned pointer must be the menu that the
    // bar really shows.
    QCOMPARE(bar.actions().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(menus.at(i)->title(), expected.at(i));
        QCOMPARE(bar.actions().at(i)->menu(), menus.at(i));
    }
}

void TestMenus::insertionLabel()
{
    QCOMPARE(MainWindowMenuUtils::MENU_LABEL_INSERTION(), QStringLiteral("Insertion"));
}

void TestMenus::standardActionsCarryMenuRoles()
{
    QMainWindow window;
    QMenu menu;
    SlotReceiver receiver;

    MainWindowMenuUtils::insertPreferenceAction(&menu, &receiver, SLOT(onTriggered()));
    QAction *preferences = lastAction(menu);
    MainWindowMenuUtils::insertQuitAction(&window, &menu);
    QAction *quit = lastAction(menu);
    // The two overloads differ in their target: this one connects to a slot of the caller, the one
    // below takes a window and runs the dialog itself. Both must carry the same role.
    MainWindowMenuUtils::insertAboutAction(&menu, &receiver, SLOT(onTriggered()));
    QAction *aboutToSlot = lastAction(menu);
    MainWindowMenuUtils::insertAboutAction(&window, &menu);
    QAction *aboutDialog = lastAction(menu);

    QCOMPARE(preferences->menuRole(), QAction::PreferencesRole);
    QCOMPARE(preferences->text(), LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences));
    QCOMPARE(quit->menuRole(), QAction::QuitRole);
    QCOMPARE(quit->text(), QStringLiteral("Quit Sitelune"));
    QCOMPARE(aboutToSlot->menuRole(), QAction::AboutRole);
    QCOMPARE(aboutDialog->menuRole(), QAction::AboutRole);
    QCOMPARE(aboutDialog->text(), QStringLiteral("About Sitelune"));
    for (QAction *action : menu.actions())
        QVERIFY(action->shortcut().isEmpty());

    // Only the two actions tied to the receiver are triggered, each adding one call, which gives
    // 2. The other two would close the window or run a dialog.
    preferences->trigger();
    aboutToSlot->trigger();
    QCOMPARE(receiver.calls, 2);
}

void TestMenus::quitAsksTheWindowToClose_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("window accepts") << false;
    QTest::newRow("window refuses") << true;
}

void TestMenus::quitAsksTheWindowToClose()
{
    QFETCH(bool, refuse);
    RefusingWindow window;
    window.refuse = refuse;
    QMenu *menu = MainWindowMenuUtils::insertMenuFile(window.menuBar());
    MainWindowMenuUtils::insertQuitAction(&window, menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spy has to be connected before the trigger, or a quit signal sent during it would go
    // unnoticed.
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);

    lastAction(*menu)->trigger();

    // Either way the window gets exactly one request. With refuse true the event is ignored and
    // the window stays visible, with false it is hidden, so visibility must equal refuse.
    QCOMPARE(window.closeRequests, 1);
    QCOMPARE(window.isVisible(), refuse);
    QCOMPARE(quitting.count(), 0);
}

void TestMenus::aboutRunsANewDialogOnEachTrigger()
{
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertAboutAction(&parent, &menu);
    DialogRecorder recorder;

    lastAction(menu)->trigger();
    lastAction(menu)->trigger();

    // Two triggers must give two entries, and the count below then shows that these were two
    // separate objects and not one dialog run again.
    QCOMPARE(recorder.classNames, QStringList({"AboutDialog", "AboutDialog"}));
    QCOMPARE(recorder.alreadySeen, 0);
}

void TestMenus::helpDialogsRunWithTheirTitles()
{
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertCreditsAction(&parent, &menu);
    QAction *credits = lastAction(menu);
    MainWindowMenuUtils::insertChangeLogsAction(&parent, &menu);
    QAction *changeLogs = lastAction(menu);

    QCOMPARE(credits->text(), QStringLiteral("Thanks"));
    QCOMPARE(changeLogs->text(), ChangeLogDialog::titleAction());
    QCOMPARE(credits->menuRole(), QAction::NoRole);
    QCOMPARE(changeLogs->menuRole(), QAction::NoRole);

    DialogRecorder recorder;
    credits->trigger();
    changeLogs->trigger();
    QCOMPARE(recorder.classNames, QStringList({"CreditsDialog", "ChangeLogDialog"}));
    // The window titles come from the same functions that the classes offer for their action
    // labels. The Thanks action is compared with a literal above, because its menu text is checked
    // apart from the title of its dialog.
    QCOMPARE(recorder.titles, QStringList({CreditsDialog::titleAction(), ChangeLogDialog::titleAction()}));
}

void TestMenus::dialogActionsEndWithTheirParent()
{
    QMenu menu;
    // Made on the heap so that it can be deleted while the menu lives on, which is the case under
    // test.
    auto *parent = new QWidget;
    MainWindowMenuUtils::insertAboutAction(parent, &menu);
    MainWindowMenuUtils::insertDebugAction(parent, &menu);
    delete parent;

    DialogRecorder recorder;
    // The check holds in two ways: if the actions went away with the parent the loop has nothing
    // to trigger, and if they are still in the menu their trigger must do nothing.
    for (QAction *action : menu.actions())
        action->trigger();
    QVERIFY(recorder.classNames.isEmpty());
}

void TestMenus::updateActionIsBoldWithF5()
{
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertCheckUpdateAction(&parent, &menu);
    QAction *update = lastAction(menu);
    QVERIFY(update);
    QCOMPARE(update->text(), QStringLiteral("Check for updates"));
    QVERIFY(update->font().bold());
    QCOMPARE(update->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(update->menuRole(), QAction::ApplicationSpecificRole);
}

void TestMenus::updateActionAsksForNightlyBuildsWhenSet()
{
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertCheckUpdateAction(&parent, &menu);
    DialogRecorder recorder;

    // This first trigger runs with no settings object at all, the second one with nightly builds
    // switched on. Both have to end in the same dialog class.
    lastAction(menu)->trigger();
    {
        ProductSettings settings;
        settings.setCheckUpdateNightlyBuilds(true);
        lastAction(menu)->trigger();
    }
    // The checker is a single shared instance, so its work is waited for here and does not run on
    // into later tests.
    ApplicationVersionChecker::instance()->wait();

    QCOMPARE(recorder.classNames, QStringList({"UpdaterDialog", "UpdaterDialog"}));
}

void TestMenus::supportTicketIsBoldAndFillsTheExtra()
{
    QWidget parent;
    QMenu menu;
    int fills = 0;
    // The subject holds markup characters on purpose: the comparison further down expects them
    // back unchanged, neither escaped nor stripped.
    MainWindowMenuUtils::insertSupportTicket(&parent, &menu, QStringLiteral("Subject <b>"),
                                             [&fills](SupportContactFormExtra &extra) {
                                                 ++fills;
                                                 extra.extraCheckBoxLabel = QStringLiteral("Send my project");
                                             });
    QAction *support = lastAction(menu);
    QCOMPARE(support->text(), QStringLiteral("Contact support"));
    QVERIFY(support->font().bold());
    // The callback must not run at insertion. It runs once for each trigger, so the count goes
    // from 0 here to 2 after both, and the extra is filled afresh for each form.
    QCOMPARE(fills, 0);

    DialogRecorder recorder;
    QString text;
    recorder.inspect = [&text](QDialog &dialog) {
        // The cast relies on this action running a SupportContactForm. The prefix is copied
        // because the dialog may be gone by the time it is compared.
        text = static_cast<SupportContactForm &>(dialog).subjectPrefix();
    };
    support->trigger();
    support->trigger();

    QCOMPARE(recorder.classNames, QStringList({"SupportContactForm", "SupportContactForm"}));
    QCOMPARE(fills, 2);
    QCOMPARE(text, QStringLiteral("Subject <b>"));
    QCOMPARE(SupportContactForm::extra().extraCheckBoxLabel, QStringLiteral("Send my project"));
}

void TestMenus::productWebsiteOpensTheSettingsAddress()
{
    UrlCatcher catcher;
    // Qt calls the handler's slot by its name, so open() must remain a slot taking a QUrl. While
    // this is set, https addresses go to the catcher and no browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    ProductSettings settings;
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertVisitOfficialProductWebsiteAction(&parent, &menu);
    QCOMPARE(lastAction(menu)->text(), QStringLiteral("Visit official product website"));

    lastAction(menu)->trigger();
    // The registration is global and the catcher is local, so it is removed before the checks,
    // which may leave the function early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(catcher.urls.size(), 1);
    // The host shows that the untranslated address was used, since the translated one has the host
    // translated.example. The path shows that the space in the settings text survives the
    // conversion to a URL.
    QCOMPARE(catcher.urls.first().host(), QStringLiteral("product.example"));
    QCOMPARE(catcher.urls.first().path(), QStringLiteral("/a page"));
}

void TestMenus::productWebsiteWithoutSettingsIsLogged()
{
    // Guards the precondition: a ProductSettings left over from another test would supply an
    // address and make this test meaningless.
    QVERIFY(!UserApplicationSettings::settings());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertVisitOfficialProductWebsiteAction(&parent, &menu);
    LogCapture capture;

    lastAction(menu)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QVERIFY(catcher.urls.isEmpty());
    QVERIFY(capture.contains(QStringLiteral("product website"), LogProgrammingError));
}

void TestMenus::debugActionShowsTheLogFileReadOnly()
{
    QTemporaryDir dir;
    // The logger is shared, so its current file is kept here and set again once the dialog has
    // run.
    const QString previous = Logger::instance().logFile();
    QVERIFY(Logger::instance().setLogFile(dir.filePath(QStringLiteral("app.log"))));
    // Written before the trigger, so the line is in the file when the viewer reads it.
    SLLOG(LogInfo) << "line for the viewer";

    QWidget parent;
    QMenu menu;
    MainWindowMenuUtils::insertDebugAction(&parent, &menu);
    DialogRecorder recorder;
    QString shown;
    bool readOnly = false;
    recorder.inspect = [&](QDialog &dialog) {
        auto &viewer = static_cast<LogFileViewerDialog &>(dialog);
        // Text and flag are taken while the viewer is alive. The checks come after the log file
        // has been restored, so a failing one cannot leave the logger on the temporary file.
        shown = viewer.logText();
        readOnly = viewer.findChild<QPlainTextEdit *>()->isReadOnly();
    };
    lastAction(menu)->trigger();
    (void)Logger::instance().setLogFile(previous);

    QCOMPARE(recorder.classNames, QStringList({"LogFileViewerDialog"}));
    QVERIFY(shown.contains(QStringLiteral("line for the viewer")));
    QVERIFY(readOnly);
}

void TestMenus::logViewerWrapsLongLines()
{
    QTemporaryDir dir;
    const QString previous = Logger::instance().logFile();
    QVERIFY(Logger::instance().setLogFile(dir.filePath(QStringLiteral("app.log"))));
    const QString tail = QStringLiteral("the error at the end of a long line");
    // The 400 letters contain no space, so wrapping at word ends alone would not do: the view also
    // has to break inside the run to keep it within the window. The tail follows after a space and
    // must still be in the text.
    SLLOG(LogFailure) << QString(400, QLatin1Char('x')) + QLatin1Char(' ') + tail;

    LogFileViewerDialog viewer(nullptr);
    viewer.resize(800, 500);
    viewer.show();
    // The scroll range depends on the real layout, so the window has to be shown at its size
    // before the range is read.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    (void)Logger::instance().setLogFile(previous);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    // With the variable unset or empty no picture is written. Otherwise its value is taken as the
    // folder for the file.
    if (!shots.isEmpty())
        viewer.grab().save(shots + QStringLiteral("/logviewer.png"));
    auto *text = viewer.findChild<QPlainTextEdit *>();
    QVERIFY(viewer.logText().contains(tail));
    // Nothing lies beyond the right edge.
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
}

void TestMenus::toolBarIsFixedWithLeadingGap()
{
    QMainWindow window;
    auto *toolBar = new MainToolBar(&window);
    toolBar->addSeparator();
    toolBar->addSpacer(33);
    toolBar->addStretch();

    QVERIFY(!toolBar->isMovable());
    const QList<QAction *> actions = toolBar->actions();
    // Three calls above give four actions, because the tool bar puts a gap of its own in front
    // when it is built.
    QCOMPARE(actions.size(), 4);
    // In order these are the leading gap of 6, the separator of 10 and the requested spacer of 33,
    // all 20 high. Equal minimum and maximum sizes below mean that the layout can neither stretch
    // nor squeeze them.
    const QList<QSize> sizes = {QSize(6, 20), QSize(10, 20), QSize(33, 20)};
    for (int i = 0; i < sizes.size(); ++i) {
        QWidget *spacer = toolBar->widgetForAction(actions.at(i));
        QVERIFY(spacer);
        QCOMPARE(spacer->minimumSize(), sizes.at(i));
        QCOMPARE(spacer->maximumSize(), sizes.at(i));
        QVERIFY(spacer->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    QWidget *stretch = toolBar->widgetForAction(actions.at(3));
    // Expanding is what lets this last widget take up the free width and push later items to the
    // far end.
    QCOMPARE(stretch->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(stretch->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

void TestMenus::finalizeLayoutStylesButtonsWithIcons()
{
    QMainWindow window;
    auto *toolBar = new MainToolBar(&window);
    window.addToolBar(toolBar);
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::red);
    QAction *withIcon = toolBar->addAction(QIcon(pixmap), QStringLiteral("Publish"));
    QAction *withoutIcon = toolBar->addAction(QStringLiteral("Text only"));
    // Adding a widget hands it to the tool bar, so neither this one nor the plain button below is
    // deleted here.
    auto *custom = new RecordingToolBarWidget;
    auto *inner = new QPushButton(QIcon(pixmap), QStringLiteral("Inner"), custom);
    toolBar->addWidget(custom);
    auto *plain = new QToolButton;
    plain->setText(QStringLiteral("Plain"));
    toolBar->addWidget(plain);

    // Has to come after all items have been added, as it styles the buttons present and closes the
    // bar with a gap.
    toolBar->finalizeLayout();

    auto *iconButton = qobject_cast<QToolButton *>(toolBar->widgetForAction(withIcon));
    auto *textButton = qobject_cast<QToolButton *>(toolBar->widgetForAction(withoutIcon));
    QVERIFY(iconButton && textButton);
    QCOMPARE(toolBar->iconSize(), QSize(20, 20));
    QCOMPARE(iconButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(iconButton->iconSize(), QSize(20, 20));
    // ToolButtonIconOnly is Qt's default style, so this shows that buttons without an icon were
    // left as they were. Qt still draws the text of such a button.
    QCOMPARE(textButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(plain->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The button sits inside the custom widget and not directly on the bar, so the icon size must
    // reach nested buttons too.
    QCOMPARE(inner->iconSize(), QSize(20, 20));
    // A list with one element checks two things: the size passed was 1, and the method was called
    // just once.
    QCOMPARE(custom->labelSizes, QList<int>({1}));
    // The last item added by the test was the plain button, so a spacer 6 wide in this place must
    // come from finalizeLayout() and mirrors the gap at the front.
    QWidget *trailing = toolBar->widgetForAction(toolBar->actions().last());
    QCOMPARE(trailing->maximumSize(), QSize(6, 20));
}

void TestMenus::bestFlagsForLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("flags");
    // The order within a list counts, as the first flag is the preferred one. A region without a
    // flag of its own in this choice, such as en_AU, gives the same pair as the bare language.
    QTest::newRow("English of Australia") << "en_AU" << QStringList({"us", "gb"});
    QTest::newRow("English alone") << "en" << QStringList({"us", "gb"});
    QTest::newRow("explicit Britain") << "en_GB" << QStringList({"gb"});
    QTest::newRow("explicit United States") << "en_US" << QStringList({"us"});
    QTest::newRow("French of France") << "fr_FR" << QStringList({"fr"});
    // Canada puts qc first and keeps fr as second choice, while Belgium below gets the reverse
    // order, the same as French without a region.
    QTest::newRow("French of Canada") << "fr_CA" << QStringList({"qc", "fr"});
    QTest::newRow("French of Belgium") << "fr_BE" << QStringList({"fr", "qc"});
    QTest::newRow("French alone") << "fr" << QStringList({"fr", "qc"});
    QTest::newRow("German alone takes the locale's country") << "de" << QStringList({"de"});
    QTest::newRow("Portuguese of Brazil") << "pt_BR" << QStringList({"br"});
    // The region is matched with its case: fr_ca is not taken for fr_CA, so the result is that of
    // plain French with fr in front.
    QTest::newRow("Canadian French in another case") << "fr_ca" << QStringList({"fr", "qc"});
}

void TestMenus::bestFlagsForLanguage()
{
    QFETCH(QString, code);
    QFETCH(QStringList, flags);
    QCOMPARE(LangChooserDialog::searchBestFlagForLanguage(code), flags);
}

void TestMenus::flagPaths()
{
    // The country code arrives in capitals and the file name is in small letters, so DE must lead
    // to de.png.
    QCOMPARE(CountryChooserDialog::pixmapFlag(QStringLiteral("DE")), QStringLiteral(":/zarnkit/flags-normal/de.png"));
    QCOMPARE(LangChooserDialog::pixmapFlagFromLang(QStringLiteral("fr_CA")),
             QStringLiteral(":/zarnkit/flags-normal/qc.png"));
    // A path can be well formed and still lead nowhere. Loading the pixmap proves that the
    // resource is built into the program.
    QVERIFY(!QPixmap(LangChooserDialog::pixmapFlagFromLang(QStringLiteral("fr_CA"))).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/zarnkit/flags-mini/fr.png")).isNull());
    // A language given with an explicit locale takes the locale's country.
    QCOMPARE(LangChooserDialog::searchBestFlagForLanguage(QStringLiteral("xx"), QLocale(QStringLiteral("it_IT"))),
             QStringList({"it"}));
}

int main(int argc, char *argv[])
{
    // Declared first so that it is destroyed last, after the application and the test that use the
    // folder.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // The expected labels such as "Quit Sitelune" contain this name, so it must be set before a
    // test builds its menus.
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestMenus test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menus.moc"
