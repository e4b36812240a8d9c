/*
 * Drives the publication settings widgets and their dialogs against a project created in a
 * temporary folder, then checks the stored settings, the synchronization logs and the refresh
 * signals that result. The project is opened once and shared, while the settings file and the
 * wallet file are deleted before each data row, so a test has to build its starting state itself.
 * Dialogs are handled by a function passed to DialogBase::setTestAnswerer, which must be installed
 * before the click or accept() that raises one. Invalidation is read from the logs: an item whose
 * modification id is -1 is to be written again by the next run.
 */
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "ProjectTestHelpers.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/FramePublicationSettings/EditLocalPublicationSettingsDialog.h"
#include "src/FramePublicationSettings/FramePublicationSettings.h"
#include "src/FramePublicationSettings/MainWidgetPublicationSettings.h"
#include "src/FramePublicationSettings/WidgetLocalPublication.h"
#include "src/FramePublicationSettings/WidgetPublicationSettings.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

// The publication settings frame on the shared project, offscreen; dialogs answered by the hook.
namespace {

// Sets the inherited fields directly, so that a test can state a server in one expression. User
// and password are fixed: two parts built from the same arguments are equal, which the "same
// server" row depends on.
class SiteFtp : public FTPSettingsSerializable
{
public:
    SiteFtp(const QString &host, const QString &publicUrl, const QString &subFolder = QString())
    {
        mProtocol = FTP;
        mHost = host;
        mUser = QStringLiteral("me");
        mPassword.setValue(QStringLiteral("secret"));
        mPublicUrl = publicUrl;
        mPublicSubFolder = subFolder;
    }
};

// Changes the protocol of a stored part, keeping the rest.
class FtpPart : public FTPSettingsSerializable
{
public:
    explicit FtpPart(const FTPSettingsSerializable &base)
        : FTPSettingsSerializable(base)
    {
    }
    void setProtocol(Protocol protocol) { mProtocol = protocol; }
};

// Sets the FTP part and leaves the rest, mail settings included, at its defaults. A test that
// wants another difference changes the returned copy.
ServerSettings server(const QString &host, const QString &publicUrl, const QString &subFolder = QString())
{
    ServerSettings settings;
    settings.setFtpSettings(SiteFtp(host, publicUrl, subFolder));
    return settings;
}

// Object name and class must both match, at any depth below parent. Renaming a widget in a form
// therefore breaks a test at run time and not at compile time, and the warning tells which name
// was looked for.
template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("missing child %s", name);
    return found;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, uses a slot ending in _data as
// the table for the slot of the same name, and calls init() and cleanup() around each row. Helpers
// must stay out of the slots section, or they would be run as tests.
class TestPublicationFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uncheckingAutoTestStoresIgnoreTester();
    void togglingLocalPublicationRebuildsBothRoots_data();
    void togglingLocalPublicationRebuildsBothRoots();
    void serverChangesInvalidate_data();
    void serverChangesInvalidate();
    void everySaveInvalidatesSitemap();
    void publicAdressLabel_data();
    void publicAdressLabel();
    void serverLabelFollowsTheServerPart();
    void localDialogRefusesMissingFolders_data();
    void localDialogRefusesMissingFolders();
    void localFolderShownOnlyWhenEnabled();
    void typedLocalFolderIsSaved_data();
    void typedLocalFolderIsSaved();
    void folderChosenAgainTakesTheRefreshesMadeMeanwhile_data();
    void folderChosenAgainTakesTheRefreshesMadeMeanwhile();

private:
    bool chooseLocalFolder(const QString &folder, bool enabled);
    void store(const PublicationSettings &settings);
    PublicationSettings stored() const;
    void fillOutputRoots();
    bool outputRootsRebuilt() const;

    // Holds the project and the local target folders, and deletes them when the test object is
    // destroyed.
    QTemporaryDir mScratch;
    // Ends with a slash, so that file names are appended to it directly.
    QString mFolder;
    // Has no trailing slash, unlike the folder the settings give back; expected values are
    // therefore built as cleanPath() plus one slash.
    QString mLocalTarget;
};

void TestPublicationFrame::initTestCase()
{
    // Comes before any project or settings call, so that paths taken from QStandardPaths already
    // point to the test locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_publicationframe"));
    QVERIFY(mScratch.isValid());
    mFolder = mScratch.filePath(QStringLiteral("site/"));
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    // This object serves to write the project file, which has to exist before the shared instance
    // can open the folder. The tests then work on Project::instance().
    Project record;
    QVERIFY(record.saveNewProject(mFolder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(mFolder, false));
    mLocalTarget = mScratch.filePath(QStringLiteral("local_target"));
    QVERIFY(QDir().mkpath(mLocalTarget));
}

void TestPublicationFrame::init()
{
    // The settings path is asked from the open project, so initTestCase() must have succeeded. A
    // file that does not exist is no problem: remove() then returns false, which is ignored.
    QFile::remove(PublicationSettingsMgr(Project::instance()).settingsFilePath());
    QFile::remove(ConnexionWalletManager::walletFilePath());
}

void TestPublicationFrame::cleanup()
{
    // Runs after a failed row too. Some answerers hold a reference to a warnings list local to the
    // test function, which is gone by now, so they must not stay installed.
    DialogBase::setTestAnswerer({});
}

void TestPublicationFrame::store(const PublicationSettings &settings)
{
    // A failing QVERIFY returns from this helper and not from its caller: the test is marked as
    // failed, but the caller's next lines still run.
    QVERIFY(PublicationSettingsMgr(Project::instance()).save(settings));
}

PublicationSettings TestPublicationFrame::stored() const
{
    // Reads through a new manager and not from a widget, so that a test compares what was saved
    // with what it expects. It is also used before a save, when init() has removed the file, and
    // the defaults are expected then.
    PublicationSettings settings;
    PublicationSettingsMgr(Project::instance()).load(settings);
    return settings;
}

// Each root holds a home page written by a run, and the log saying so.
void TestPublicationFrame::fillOutputRoots()
{
    // Both roots get the same content, since a change of settings has to invalidate the preview
    // and the published site alike.
    for (const int kind : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString root = Project::instance()->path(kind);
        QVERIFY(!root.isEmpty());
        QVERIFY(TestSupport::writeFile(root + QStringLiteral("index.html"), "<html></html>"));
        SynchroLogItem home;
        home.setKey(QStringLiteral("pages/home.xml"));
        // Any value other than -1 would do: outputRootsRebuilt() compares with -1 alone, so 5
        // makes the page count as already written.
        home.setModificationId(5);
        home.setEntityClass(QStringLiteral("EntityPage"));
        home.setFiles({QStringLiteral("index.html")});
        SynchroLogger log;
        log.updateItem(&home);
        QVERIFY(log.save(root + SynchroLogger::fileName()));
    }
}

// Whether both roots' home pages are to be written again by the next run; their files stay
// until then.
bool TestPublicationFrame::outputRootsRebuilt() const
{
    // True needs both roots: with one page at -1 and the other still at 5 the result is false. A
    // root without its index.html, log or home page item gives false as well, because invalidating
    // must mark the item and leave the files in place.
    bool rebuilt = true;
    for (const int kind : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString root = Project::instance()->path(kind);
        SynchroLogger log;
        if (!QFile::exists(root + QStringLiteral("index.html")) || !log.load(root + SynchroLogger::fileName())
            || !log.item(QStringLiteral("pages/home.xml")))
            return false;
        rebuilt = rebuilt && log.item(QStringLiteral("pages/home.xml"))->modificationId() == -1;
    }
    return rebuilt;
}

void TestPublicationFrame::uncheckingAutoTestStoresIgnoreTester()
{
    FramePublicationSettings frame(nullptr, QStringLiteral("Publication"));
    // The box shows the opposite of the stored flag: checked means that ignoreServerTester() is
    // false.
    auto *autoTest = child<QCheckBox>(&frame, "cb_auto_test_during_publishing");
    QVERIFY(autoTest->isChecked());
    QVERIFY(!frame.modifierManager()->isModified());

    // click() emits clicked() as a user's press does, which setChecked() would not.
    autoTest->click();
    QVERIFY(frame.modifierManager()->isModified());
    // Nothing reaches the file before the save.
    QVERIFY(!stored().ignoreServerTester());

    frame.saveButton()->click();
    const PublicationSettings saved = stored();
    QVERIFY(saved.ignoreServerTester());
    // The frame keeps the stored first-publication flag.
    QVERIFY(saved.isFirstPublication());

    // A second frame shares no widget with the first, so its unchecked box can come only from what
    // was saved.
    FramePublicationSettings again(nullptr, QStringLiteral("Publication"));
    QVERIFY(!child<QCheckBox>(&again, "cb_auto_test_during_publishing")->isChecked());
}

void TestPublicationFrame::togglingLocalPublicationRebuildsBothRoots_data()
{
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("enabledAfter");
    QTest::addColumn<bool>("rebuilt");
    // The folder is the same in all three rows, so the switch itself is what decides: a change in
    // either direction rebuilds, no change does not.
    QTest::newRow("turned on") << false << true << true;
    QTest::newRow("turned off") << true << false << true;
    QTest::newRow("left on") << true << true << false;
}

void TestPublicationFrame::togglingLocalPublicationRebuildsBothRoots()
{
    QFETCH(bool, enabledBefore);
    QFETCH(bool, enabledAfter);
    QFETCH(bool, rebuilt);
    PublicationSettings settings;
    settings.localPublication().setEnabled(enabledBefore);
    settings.localPublication().setLocalFolder(mLocalTarget);
    // Must come before the widget is built below, which takes its starting settings from the
    // project.
    store(settings);
    fillOutputRoots();

    const QString target = mLocalTarget;
    // Captures by value, since the function is kept by DialogBase and called later, from inside
    // the button's click.
    DialogBase::setTestAnswerer([enabledAfter, target](QDialog &dialog) {
        auto *local = qobject_cast<EditLocalPublicationSettingsDialog *>(&dialog);
        // Any other dialog is answered with Ok. The cast keeps the return types equal, as a lambda
        // without a declared return type requires.
        if (!local)
            return int(QMessageBox::Ok);
        child<QGroupBox>(local, "cb_enable_local_publication")->setChecked(enabledAfter);
        local->setChosenFolder(target);
        local->accept();
        return local->result();
    });
    MainWidgetPublicationSettings main;
    // The dialog is opened, answered and closed within click(), so the label can be read straight
    // after it.
    child<QPushButton>(&main, "bt_advanced_publication")->click();
    auto *activeLabel = child<QLabel>(&main, "label_advanced_publication");
    // The label is empty exactly when local publication is off, and names the folder otherwise.
    QCOMPARE(activeLabel->text().isEmpty(), !enabledAfter);
    if (enabledAfter)
        QVERIFY(activeLabel->text().contains(QDir::cleanPath(mLocalTarget)));
    QVERIFY(main.save());

    QCOMPARE(stored().localPublication().isEnabled(), enabledAfter);
    QCOMPARE(outputRootsRebuilt(), rebuilt);
}

void TestPublicationFrame::serverChangesInvalidate_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("newMailHeader");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<bool>("globalPhp");
    // The stored server uses ftp.one.test, so only the second row changes the host and rebuilds
    // the pages. A changed mail header leaves the pages as they are and asks for the global PHP
    // instead.
    QTest::newRow("same server") << QStringLiteral("ftp.one.test") << false << false << false;
    QTest::newRow("other host") << QStringLiteral("ftp.two.test") << false << true << false;
    QTest::newRow("other mail settings") << QStringLiteral("ftp.one.test") << true << false << true;
}

void TestPublicationFrame::serverChangesInvalidate()
{
    QFETCH(QString, host);
    QFETCH(bool, newMailHeader);
    QFETCH(bool, rebuilt);
    QFETCH(bool, globalPhp);
    PublicationSettings settings;
    settings.setServerSettings(server(QStringLiteral("ftp.one.test"), QStringLiteral("https://one.test/")));
    store(settings);
    fillOutputRoots();

    ServerSettings chosen = server(host, QStringLiteral("https://one.test/"));
    if (newMailHeader) {
        // The mail settings are changed in a copy, which must be set back to take effect in
        // chosen.
        EmailPhpSettings email = chosen.emailSettings();
        email.setAdditionnalMailHeader(QStringLiteral("X-Changed: 1"));
        chosen.setEmailSettings(email);
    }
    // init() has removed the wallet file, so this becomes its single entry and is row 0 in the
    // list when the answerer selects it.
    QVERIFY(ConnexionWalletManager().writeSettings(chosen, QString()));
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *wallet = qobject_cast<ConnexionWalletDialog *>(&dialog);
        if (!wallet)
            return int(QMessageBox::Ok);
        wallet->listWidget()->setCurrentRow(0);
        wallet->accept();
        return wallet->result();
    });
    MainWidgetPublicationSettings main;
    // Created after the widget, so that signals sent while it is being built are not counted.
    // Choosing from the wallet must then give exactly one signal, even in the row where the server
    // is the same.
    QSignalSpy modified(main.widgetSettings()->modificationTracker(), &ControlSynchronizer::modified);
    child<QPushButton>(&main, "bt_choose_server_settings_from_wallet")->click();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(main.widgetSettings()->settings().serverSettings().ftpSettings().host(), host);

    // Created after the wallet choice, so that it records the requests made from save() on.
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QVERIFY(main.save());
    QCOMPARE(outputRootsRebuilt(), rebuilt);
    // Argument 1 of the signal is the kind of refresh. A save asks for the sitemap too, so the
    // whole list is searched and not just its first request.
    bool askedGlobalPhp = false;
    for (const QList<QVariant> &request : qAsConst(requests))
        askedGlobalPhp = askedGlobalPhp || request.at(1).toInt() == RefreshGlobalPhp;
    QCOMPARE(askedGlobalPhp, globalPhp);
    QCOMPARE(stored().serverSettings().ftpSettings().host(), host);
}

void TestPublicationFrame::everySaveInvalidatesSitemap()
{
    // Nothing is modified here: the sitemap has to be asked for by a save without changes as well,
    // once per save, hence 2 for two saves.
    MainWidgetPublicationSettings main;
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QVERIFY(main.save());
    QVERIFY(main.save());
    int sitemaps = 0;
    for (const QList<QVariant> &request : qAsConst(requests)) {
        // Argument 2 is a string list; a sitemap request counts here only when that list is empty.
        if (request.at(1).toInt() == RefreshSitemap && request.at(2).toStringList().isEmpty())
            ++sitemaps;
    }
    QCOMPARE(sitemaps, 2);
}

void TestPublicationFrame::publicAdressLabel_data()
{
    QTest::addColumn<QString>("publicUrl");
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("shown");
    const QString missing = QStringLiteral("You have to set a website adress !");
    QTest::newRow("empty url") << QString() << QString() << missing;
    // A sub-folder alone makes no address, so the same message is expected as with nothing set.
    QTest::newRow("empty url with sub-folder") << QString() << QStringLiteral("site") << missing;
    QTest::newRow("url") << QStringLiteral("https://www.example.test") << QString()
                         << QStringLiteral("https://www.example.test/index.html");
    QTest::newRow("url and sub-folder") << QStringLiteral("https://www.example.test/") << QStringLiteral("shop")
                                        << QStringLiteral("https://www.example.test/shop/index.html");
}

void TestPublicationFrame::publicAdressLabel()
{
    QFETCH(QString, publicUrl);
    QFETCH(QString, subFolder);
    QFETCH(QString, shown);
    PublicationSettings settings;
    settings.setServerSettings(server(QStringLiteral("ftp.example.test"), publicUrl, subFolder));
    // The settings are handed over directly, so no stored file is involved in this test.
    WidgetPublicationSettings widget(nullptr, settings);
    QCOMPARE(child<QLabel>(&widget, "label_public_url")->text(), shown);
}

void TestPublicationFrame::serverLabelFollowsTheServerPart()
{
    WidgetPublicationSettings widget(nullptr, PublicationSettings());
    widget.show();
    QCOMPARE(child<QLabel>(&widget, "label_host_infos")->text(), QStringLiteral("Server settings to be supplied"));
    // isHidden() reports the state of the button itself, not whether its parents are on screen.
    // With no server there is nothing to modify.
    QVERIFY(child<QPushButton>(&widget, "bt_modify_server_settings")->isHidden());

    PublicationSettings settings;
    const ServerSettings part = server(QStringLiteral("ftp.example.test"), QStringLiteral("https://example.test/"));
    settings.setServerSettings(part);
    // The same widget is reused on purpose: the labels and the button have to follow
    // setSettings(), not just the constructor.
    widget.setSettings(settings);
    QCOMPARE(child<QLabel>(&widget, "label_host_infos")->text(), part.connexionLabel());
    QCOMPARE(child<QLabel>(&widget, "label_host")->text(), QStringLiteral("Host (FTP server)"));
    QVERIFY(!child<QPushButton>(&widget, "bt_modify_server_settings")->isHidden());

    // SFTP has no passive mode, whatever flag the stored settings carry.
    ServerSettings sftp = part;
    // The protocol is changed through a derived copy, then set back into the server and the
    // settings, before the widget is given the result.
    FtpPart ftp(sftp.ftpSettings());
    ftp.setProtocol(FTPSettings::SFTP);
    sftp.setFtpSettings(ftp);
    settings.setServerSettings(sftp);
    widget.setSettings(settings);
    QCOMPARE(child<QLabel>(&widget, "label_host")->text(), QStringLiteral("Host (SFTP server)"));
    const QString label = child<QLabel>(&widget, "label_host_infos")->text();
    QVERIFY2(label.startsWith(QLatin1String("SFTP://ftp.example.test")) && !label.contains(QLatin1String("passive")),
             qPrintable(label));
}

void TestPublicationFrame::localDialogRefusesMissingFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no folder") << QString() << QStringLiteral("You have to fill a valid folder !");
    QTest::newRow("missing folder") << QStringLiteral("does/not/exist") << QStringLiteral("Folder is not valid !");
}

void TestPublicationFrame::localDialogRefusesMissingFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, warning);
    // The path is made absolute below the scratch folder, so that it is refused because it is
    // missing and not because it is relative.
    if (!folder.isEmpty())
        folder = mScratch.filePath(folder);
    QStringList warnings;
    // Collects the text of message boxes. The dialog under test does not pass through here, since
    // the test calls its accept() itself.
    DialogBase::setTestAnswerer([&warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });
    LocalPublicationSettings settings;
    EditLocalPublicationSettingsDialog dialog(nullptr, &settings);
    child<QGroupBox>(&dialog, "cb_enable_local_publication")->setChecked(true);
    if (!folder.isEmpty())
        dialog.setChosenFolder(folder);
    dialog.accept();

    // Rejected is also the result of a dialog that was never closed, so this holds when accept()
    // warns and returns early.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    // A refused dialog must leave the settings it was given untouched, the switch as well as the
    // folder.
    QVERIFY(!settings.isEnabled());
    QVERIFY(settings.localFolder().isEmpty());
}

void TestPublicationFrame::localFolderShownOnlyWhenEnabled()
{
    LocalPublicationSettings settings;
    // The folder is set while publication is still off, which is the case where the dialog must
    // show an empty field.
    settings.setLocalFolder(mLocalTarget);
    {
        EditLocalPublicationSettingsDialog dialog(nullptr, &settings);
        QCOMPARE(child<QLineEdit>(&dialog, "edit_folder")->text(), QString());
        QCOMPARE(dialog.size(), QSize(500, 250));
    }
    settings.setEnabled(true);
    // A new dialog is built after the switch is turned on, and this one must show the stored
    // folder, with a slash added.
    EditLocalPublicationSettingsDialog dialog(nullptr, &settings);
    QCOMPARE(child<QLineEdit>(&dialog, "edit_folder")->text(), QDir::cleanPath(mLocalTarget) + QLatin1Char('/'));

    WidgetLocalPublication panel(nullptr, &settings);
    // With an empty choice the panel falls back on the settings behind its pointer: the folder
    // while publication is on, the prompt once it is off. The call is repeated below so that the
    // label follows the changed switch.
    panel.setChosenFolder(QString());
    QCOMPARE(child<QLabel>(&panel, "label_folder")->text(), QDir::cleanPath(mLocalTarget) + QLatin1Char('/'));
    settings.setEnabled(false);
    panel.setChosenFolder(QString());
    QCOMPARE(child<QLabel>(&panel, "label_folder")->text(), QStringLiteral("Please choose a local folder to publish"));
}

void TestPublicationFrame::typedLocalFolderIsSaved_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // %1 and %2 are placeholders that the test replaces with mLocalTarget and with a second
    // existing folder. "  %1/  " must be stored like "%1": blanks removed and one slash at the
    // end.
    QTest::newRow("typed") << QString() << QStringLiteral("%1") << true;
    QTest::newRow("typed with blanks around") << QString() << QStringLiteral("  %1/  ") << true;
    QTest::newRow("typed over a chosen folder") << QStringLiteral("%2") << QStringLiteral("%1") << true;
    // Refused even though the project has a folder of that name in the scratch folder: a relative
    // path is not resolved against anything.
    QTest::newRow("relative path refused") << QString() << QStringLiteral("site") << false;
}

void TestPublicationFrame::typedLocalFolderIsSaved()
{
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const QString other = mScratch.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QStringList warnings;
    DialogBase::setTestAnswerer([&warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });

    // Takes its text by value because replace() changes the string in place.
    const auto folders = [&](QString text) {
        return text.replace(QLatin1String("%1"), mLocalTarget).replace(QLatin1String("%2"), other);
    };
    LocalPublicationSettings settings;
    EditLocalPublicationSettingsDialog dialog(nullptr, &settings);
    child<QGroupBox>(&dialog, "cb_enable_local_publication")->setChecked(true);
    if (!chosen.isEmpty())
        dialog.setChosenFolder(folders(chosen));
    auto *edit = child<QLineEdit>(&dialog, "edit_folder");
    // Checked first, because a read-only field would ignore the key presses below.
    QVERIFY(!edit->isReadOnly());
    // The field is emptied and filled by key events, so that the dialog sees a user's edit;
    // setText() would not emit textEdited(). Selecting all first matters in the row where a chosen
    // folder already fills the field.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, folders(typed));
    dialog.accept();

    QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    // The outcomes go together: accepted means no warning, publication on and the folder stored;
    // refused means a warning, publication off and an empty folder path.
    QCOMPARE(warnings.isEmpty(), accepted);
    QCOMPARE(settings.isEnabled(), accepted);
    QCOMPARE(settings.folderPath(), accepted ? QDir::cleanPath(mLocalTarget) + QLatin1Char('/') : QString());
}

// Chooses the local folder through the frame's dialog and saves the frame.
bool TestPublicationFrame::chooseLocalFolder(const QString &folder, bool enabled)
{
    // Stays installed until the save is over, and is removed before returning so that it does not
    // answer dialogs raised later in the test.
    DialogBase::setTestAnswerer([folder, enabled](QDialog &dialog) {
        auto *local = qobject_cast<EditLocalPublicationSettingsDialog *>(&dialog);
        if (!local)
            return int(QMessageBox::Ok);
        child<QGroupBox>(local, "cb_enable_local_publication")->setChecked(enabled);
        local->setChosenFolder(folder);
        local->accept();
        return local->result();
    });
    MainWidgetPublicationSettings main;
    child<QPushButton>(&main, "bt_advanced_publication")->click();
    const bool saved = main.save();
    DialogBase::setTestAnswerer({});
    // Compared with the file and not with the widget. The stored path ends with a slash, so
    // ".../folder_b" is expected as ".../folder_b/"; with publication off an empty path is
    // expected, although a folder was chosen.
    return saved && stored().localPublication().folderPath() == (enabled ? QDir::cleanPath(folder) + QLatin1Char('/') : QString());
}

void TestPublicationFrame::folderChosenAgainTakesTheRefreshesMadeMeanwhile_data()
{
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("otherFolderBetween");
    QTest::addColumn<QStringList>("stale");
    const QString php = QStringLiteral("sl_php/slCommon.php");
    const QString search = QStringLiteral("sl_js/slSearchIndex_fr.js");
    const QString page = QStringLiteral("pages/home.xml");
    // Publication stays on throughout, so just the two kinds refreshed in between are stale and
    // the page remains current.
    QTest::newRow("chosen again after another folder") << true << true << QStringList{php, search};
    // No refresh is made in between here: turning publication on with a folder other than the
    // stored one is enough to make all three items stale, the page included.
    QTest::newRow("turned on with another folder than the stored one") << false << false << QStringList{php, search, page};
}

// The project's changes go into its stream while any folder is chosen, or none: a folder chosen
// again has its log brought up to date by the next run, from where that log stands.
void TestPublicationFrame::folderChosenAgainTakesTheRefreshesMadeMeanwhile()
{
    QFETCH(bool, enabledBefore);
    QFETCH(bool, otherFolderBetween);
    QFETCH(QStringList, stale);
    const QString again = mScratch.filePath(QStringLiteral("folder_b"));
    const QString other = mScratch.filePath(QStringLiteral("folder_a"));
    QVERIFY(QDir().mkpath(again));
    QVERIFY(QDir().mkpath(other));
    PublicationSettings settings;
    settings.localPublication().setEnabled(enabledBefore);
    // With publication on, the stored folder is the one chosen again later; with it off, it is the
    // other one, so that turning it on also changes the folder.
    settings.localPublication().setLocalFolder(enabledBefore ? again : other);
    store(settings);

    // What the last run into the folder wrote, all current.
    const QString logPath = again + QLatin1Char('/') + SynchroLogger::fileName();
    // Keys and classes are matched by index in the loop below, so both lists must keep the same
    // order and length.
    const QStringList keys{QStringLiteral("sl_php/slCommon.php"), QStringLiteral("sl_js/slSearchIndex_fr.js"),
                           QStringLiteral("pages/home.xml")};
    const QStringList classes{QStringLiteral("EntityGlobalPhp"), QStringLiteral("EntitySearchEngine"),
                              QStringLiteral("EntityPage")};
    const QString projectFolder = Project::instance()->folder();
    {
        SynchroLogger log;
        for (int i = 0; i < keys.size(); ++i) {
            SynchroLogItem item;
            item.setKey(keys.at(i));
            item.setModificationId(7);
            item.setVersion(1);
            item.setEntityClass(classes.at(i));
            log.updateItem(&item);
        }
        // Taken before any of the changes below, as it marks how far this log is up to date. A
        // position taken after them would make the catch-up skip them.
        const LocalFolderChanges::Position written = GlobalWebSiteRefresher::localFolderChangesPosition(projectFolder);
        QVERIFY(!written.isNull());
        log.setChangesPosition(written.toText());
        QVERIFY(log.save(logPath));
    }

    // The other folder is chosen first, so that both refreshes happen while the log in folder_b is
    // not the current one and can learn of them only by catching up.
    if (otherFolderBetween) {
        QVERIFY(chooseLocalFolder(other, true));
        QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(Project::instance(), RefreshGlobalPhp, QStringList()));
        QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(Project::instance(), {QStringLiteral("fr")}));
    }
    QVERIFY(chooseLocalFolder(again, true));

    // What the next run into the folder finds up to date.
    SynchroLogger log;
    QVERIFY(log.load(logPath));
    // Applies the changes between the log's own position and the project's present one to the copy
    // in memory; the test does not save it back.
    QVERIFY(GlobalWebSiteRefresher::catchUpLocalFolderLog(
        projectFolder, GlobalWebSiteRefresher::localFolderChangesPosition(projectFolder), &log));
    // Catching up may mark items, but must neither add nor remove any.
    QCOMPARE(log.count(), keys.size());
    for (const QString &key : keys) {
        QVERIFY2(log.item(key), qPrintable(key));
        // Comparing the two booleans checks both directions. In the first row slCommon.php must be
        // at -1, while pages/home.xml, which is not in stale, must not be.
        QVERIFY2((log.item(key)->modificationId() == -1) == stale.contains(key), qPrintable(key));
    }
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestPublicationFrame)
#include "tst_publicationframe.moc"
