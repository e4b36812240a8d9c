#include "ProgressCardCheck.h"
#include "PublicationTestHelpers.h"
#include "QuietStart.h"
#include "ScratchHomeMain.h"
#include "WindowRoadSupport.h"
#include "Hostkit/ServerSettings.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/FramePublicationSettings/EditLocalPublicationSettingsDialog.h"
#include "src/FramePublicationSettings/FramePublicationSettings.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/MainWindow.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarnkit/MessagesLocalization/Editor/EditTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/Editor/SearchPanel.h"
#include "zarnkit/MessagesLocalization/Editor/WidgetTranslationOneLanguage.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"
#include "zarnkit/MessagesLocalization/LocalizerToolSettings.h"
#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "testsupport/PeerUser.h"
#include "testsupport/StoppedProcesses.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/Browser/BrowserLauncher.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

// Faults met by a user of the program's own window, offscreen: the widgets are driven by
// clicks at the places a user clicks, found as a user finds them, and the program's boxes are
// answered through the dialogs' test hook.

namespace {

const int RunTimeout = 240000;

// The user's browser as the desktop services reach it: keeps the addresses opened.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    BrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// The loopback server with the password the user typed.
class LoopbackFtpWithPassword : public PublicationTestHelpers::LoopbackFtpSettings
{
public:
    LoopbackFtpWithPassword(quint16 port, const QString &password)
        : LoopbackFtpSettings(port)
    {
        mPassword.setValue(password);
    }
};

// A plain vsftpd whose peer user logs in to the folder "login" of the given one.
bool startLoopbackFtp(VsftpdPeer &server, const QTemporaryDir &folder, QString *why)
{
    return PeerUser::ensure(PeerUser::password(), why)
           && server.start(VsftpdPeer::Plain, folder.path(), folder.filePath(QStringLiteral("login")),
                           PeerUser::password(), nullptr, why);
}

// That vsftpd started, the project publishes to it rather than into a local folder.
bool publishToLoopbackFtp(VsftpdPeer &server, const QTemporaryDir &folder, QString *why)
{
    if (!startLoopbackFtp(server, folder, why))
        return false;
    if (PublicationTestHelpers::saveLoopbackPublication(Project::instance(), server.port(), false, true)) {
        PublicationSettingsMgr manager(Project::instance());
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(false);
        if (manager.save(settings))
            return true;
    }
    *why = QStringLiteral("the publication settings cannot be saved");
    return false;
}

// Counts the mouse releases that reach the program, whichever window takes them.
class ReleaseCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }
};

// A press and a release at a point of the window, delivered as the window system delivers
// them: the widget under the point takes them.
void clickAt(QWidget *window, const QPoint &global)
{
    if (qEnvironmentVariableIsSet("SL_X11_RUN") && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        // On a real X server the pointer moves and clicks as the user's does; the click has
        // been taken once its release came back, however busy the machine is. Two clicks at
        // one place closer than the double-click interval would make a double click.
        static QElapsedTimer lastClick;
        while (lastClick.isValid() && lastClick.elapsed() <= QApplication::doubleClickInterval())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ReleaseCounter releases;
        qApp->installEventFilter(&releases);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                      QString::number(global.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                                                      QStringLiteral("click"), QStringLiteral("1")});
        if (!QTest::qWaitFor([&releases] { return releases.count > 0; }, 60000))
            qWarning() << "the click at" << global << "never reached the program";
        qApp->removeEventFilter(&releases);
        lastClick.start();
        QCoreApplication::processEvents();
        return;
    }
    QWindow *handle = window->windowHandle();
    const QPoint local = handle->mapFromGlobal(global);
    QTest::mouseMove(handle, local);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, local);
}

// Runs a frame that a click opens with its own loop: once the frame is there, the body runs
// inside that loop. The frame may open at once or a moment after the click.
void insideFrame(const std::function<void()> &open, const std::function<bool()> &ready,
                 const std::function<void()> &body)
{
    auto done = std::make_shared<bool>(false);
    QElapsedTimer waited;
    waited.start();
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (!ready() && waited.elapsed() < 30000)
            return;
        poll->stop();
        poll->deleteLater();
        *done = true;
        body();
    });
    poll->start(20);
    open();
    while (!*done && waited.elapsed() < 35000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class TestWindowRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void publishTileTakesTheFirstClickAfterPublicationSettings();
    void previewWithEveryPortHeldSaysWhy();
    void browserEndingInFailureLeavesTheAddress();
    void publishTileRunsAgainAfterALoginFailure();
    void previewTileRunsAgainOnceThePortsAreFree();
    void browserEndingAtOnceOutsideThePreviewGivesTheAddress_data();
    void browserEndingAtOnceOutsideThePreviewGivesTheAddress();
    void editorPublishButtonRunsAtOneClickOverItsOutcome();
    void editorShowsAndStopsADashboardPublication();
    void projectFolderGoneIsNamedByEveryRunButton();
    void publicationOfAFormWithoutAddressSaysSo();
    void publicationIntoAFolderSaysTheServerGetsNothing();
    void webMessagesOfACountryLanguageComeBack();
    void publicationOfASitemapWithoutTheSiteAddressSaysSo();

private:
    WidgetProjectDesktop *desktop() const { return mWindow->projectDesktopFrame()->desktopWidget(); }
    // The whole dashboard shows on this screen, so that its tiles can be clicked.
    bool dashboardFits() const
    {
        return mWindow->rect().contains(mWindow->mapFromGlobal(desktop()->mapToGlobal(desktop()->rect().bottomRight())));
    }
    // Makes the launcher's browser, until the test ends, a program that notes each address it is
    // given in browserOpened() and ends well: on a desktop the launcher starts a program, which
    // the desktop services' stand-in never sees.
    bool useRecordingBrowser();
    QString browserOpened() const;
    // The centre of a tile's icon, where its progress widget lies, in global coordinates.
    QPoint iconCentre(const QString &tile) const;
    // The centre of the link to the reasons of a tile's failure, in global coordinates.
    QPoint whyLink(const QString &tile) const;
    // Saves the window, or the widget, as the user sees it when a folder for pictures is given
    // to the test.
    void picture(const QString &name, QWidget *widget = nullptr) const;
    // The dashboard's tile of that label.
    TuileItemWidget *tileLabelled(const QString &label) const;
    // Saves the site's address, to which the template's contact form sends.
    bool saveSiteAddress(const QString &address) const
    {
        Project::instance()->socialSettings()->setEmail(address);
        return Project::instance()->saveProject();
    }
    // Opens the page editor by a click on its tile and runs the body inside its loop, then
    // leaves it; false when the editor did not open.
    bool inEditor(const std::function<void(FramePageEditor *)> &body);
    // The click of a user at the centre of a widget.
    void clickOn(QWidget *widget) { clickAt(mWindow.get(), widget->mapToGlobal(widget->rect().center())); }

    QTemporaryDir mScratch;
    std::unique_ptr<DialogAnswers> mAnswers;
    std::unique_ptr<BrowserStandIn> mBrowser;
    std::unique_ptr<MainWindow> mWindow;
};

void TestWindowRoad::initTestCase()
{
    QVERIFY(mScratch.isValid());
    const int ports = TestSupport::freePortBlock(10);
    QVERIFY2(ports > 0, "no ten consecutive free ports on this machine");
    MiniHttpServer::setDefaultPort(ports);
    QVERIFY(startWithoutServers());

    mAnswers = std::make_unique<DialogAnswers>();
    mAnswers->onBox = [this](QMessageBox &box) {
        const QString folder = qEnvironmentVariable("SL_WINDOWROAD_PICTURES");
        if (!folder.isEmpty())
            box.grab().save(QStringLiteral("%1/box_%2.png").arg(folder).arg(mAnswers->boxes.size()));
    };
    mBrowser = std::make_unique<BrowserStandIn>();
    mAnswers->makeNewProject(QStringLiteral("Window Road"), QStringLiteral("Lighthouse"));
    mWindow = std::make_unique<MainWindow>();
    mAnswers->handlers.clear();
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QVERIFY(Project::instance()->isOpened());
    QVERIFY2(mAnswers->boxes.isEmpty(), qPrintable(mAnswers->boxes.join(QLatin1Char('\n'))));
    // The template's contact form has no address of its own: the runs end without a warning
    // unless a test takes the site's away.
    QVERIFY(saveSiteAddress(QStringLiteral("owner@example.test")));
    mWindow->resize(QSize(1400, 900).boundedTo(mWindow->screen()->availableGeometry().size()));
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
}

void TestWindowRoad::cleanup()
{
    BrowserLauncher::setDefaultBrowserProgram(QString());
}

void TestWindowRoad::cleanupTestCase()
{
    BrowserLauncher::setDefaultBrowserProgram(QString());
    mWindow.reset();
    mAnswers.reset();
    mBrowser.reset();
    closeProjectAndSynchroFolder();
}

QPoint TestWindowRoad::iconCentre(const QString &tile) const
{
    TuileItemWidget *item = desktop()->tileBoard()->getTuile(tile);
    auto *progress = item ? item->findChild<FlatButtonProgressWidget *>() : nullptr;
    return progress ? item->mapToGlobal(progress->geometry().center()) : QPoint();
}

QPoint TestWindowRoad::whyLink(const QString &tile) const
{
    TuileItemWidget *item = desktop()->tileBoard()->getTuile(tile);
    auto *progress = item ? item->findChild<FlatButtonProgressWidget *>() : nullptr;
    return progress && !progress->whyRect().isNull() ? progress->mapToGlobal(progress->whyRect().center()) : QPoint();
}

void TestWindowRoad::picture(const QString &name, QWidget *widget) const
{
    const QString folder = qEnvironmentVariable("SL_WINDOWROAD_PICTURES");
    if (!folder.isEmpty())
        (widget ? widget : mWindow.get())->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

TuileItemWidget *TestWindowRoad::tileLabelled(const QString &label) const
{
    for (TuileItemWidget *tile : desktop()->tileBoard()->findChildren<TuileItemWidget *>()) {
        if (tile->label() == label)
            return tile;
    }
    return nullptr;
}

// Back from "Publication settings", the first click on the Publish tile's icon publishes, also
// when the outcome of the last run still lies over it.
void TestWindowRoad::publishTileTakesTheFirstClickAfterPublicationSettings()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    PublicationSettingsMgr manager(Project::instance());
    PublicationSettings settings;
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(mScratch.filePath(QStringLiteral("published")));
    QVERIFY(manager.save(settings));
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();

    for (int round = 0; round < 2; ++round) {
        TuileItemWidget *settingsTile = tileLabelled(QStringLiteral("Publication settings"));
        QVERIFY(settingsTile);
        bool seen = false;
        insideFrame([&] { clickAt(mWindow.get(), settingsTile->mapToGlobal(settingsTile->rect().center())); },
                    [] { return qobject_cast<FramePublicationSettings *>(FrameDialogMgr::instance()->currentFrame()); },
                    [&] {
                        auto *frame = qobject_cast<FramePublicationSettings *>(FrameDialogMgr::instance()->currentFrame());
                        seen = frame;
                        auto *back = frame ? frame->findChild<ButtonSlrc *>(QStringLiteral("bt_back")) : nullptr;
                        if (back)
                            clickAt(mWindow.get(), back->mapToGlobal(back->rect().center()));
                        else if (frame)
                            frame->reject();
                    });
        QVERIFY(seen);
        QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
        if (round == 0)
            picture(QStringLiteral("dashboard_after_publication_settings"));

        // The second time round, the outcome of the first run still lies over the icon.
        const QPoint icon = iconCentre(QStringLiteral("publish"));
        QVERIFY(!icon.isNull());
        TuileItemWidget *publishTile = desktop()->tileBoard()->getTuile(QStringLiteral("publish"));
        auto *progress = publishTile->findChild<FlatButtonProgressWidget *>();
        QCOMPARE(progress->isVisible(), round > 0);
        QWidget *under = mWindow->childAt(mWindow->mapFromGlobal(icon));
        QVERIFY2(under == publishTile || under == progress, under ? under->metaObject()->className() : "nothing");
        QSignalSpy started(publication, &Synchronizer::synchroStarted);
        QSignalSpy finished(publication, &Synchronizer::successfullyFinished);
        clickAt(mWindow.get(), icon);
        QVERIFY2(publication->isRunning() || started.count() == 1, "the click started nothing");
        QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
        QVERIFY(publication->wait(RunTimeout));
        QCoreApplication::processEvents();
        QVERIFY(progress->isVisible() && progress->hasOutcome());
    }
    // The outcome goes with its close button.
    auto *progress = desktop()->tileBoard()->getTuile(QStringLiteral("publish"))->findChild<FlatButtonProgressWidget *>();
    clickAt(mWindow.get(), progress->closeButton()->mapToGlobal(progress->closeButton()->rect().center()));
    QVERIFY(!progress->isVisible());
    QVERIFY2(mAnswers->boxes.isEmpty(), qPrintable(mAnswers->boxes.join(QLatin1Char('\n'))));
}

// Every preview port is taken: the run fails, and a click on its mark tells why.
void TestWindowRoad::previewWithEveryPortHeldSaysWhy()
{
    std::vector<std::unique_ptr<QTcpServer>> holders;
    for (int port = MiniHttpServer::defaultPort(); port < MiniHttpServer::defaultPort() + 10; ++port) {
        holders.push_back(std::make_unique<QTcpServer>());
        QVERIFY(holders.back()->listen(QHostAddress::LocalHost, quint16(port)));
    }
    Synchronizer *preview = mWindow->projectDesktopFrame()->previewSynchronizer();
    QSignalSpy failed(preview, &Synchronizer::errorOccured);
    QSignalSpy finished(preview, &Synchronizer::successfullyFinished);
    const int opened = mBrowser->urls.size();
    const QPoint icon = iconCentre(QStringLiteral("preview"));
    clickAt(mWindow.get(), icon);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(preview->wait(RunTimeout));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(mBrowser->urls.size(), opened);

    auto *progress = desktop()->tileBoard()->getTuile(QStringLiteral("preview"))->findChild<FlatButtonProgressWidget *>();
    QVERIFY(progress->isVisible() && progress->hasError());
    QVERIFY2(progress->message().contains(QLatin1String("Preview failed")), qPrintable(progress->message()));
    picture(QStringLiteral("preview_failed"));
    const int boxes = mAnswers->boxes.size();
    clickAt(mWindow.get(), whyLink(QStringLiteral("preview")));
    QCOMPARE(mAnswers->boxes.size(), boxes + 1);
    const QString shown = mAnswers->boxes.last();
    QVERIFY2(shown.contains(QLatin1String("Preview failed")), qPrintable(shown));
    QVERIFY2(shown.contains(QString::number(MiniHttpServer::defaultPort()))
                 && shown.contains(QString::number(MiniHttpServer::defaultPort() + 9)),
             qPrintable(shown));

    // Closed, the mark leaves the tile to the next preview.
    progress->closeButton()->click();
    QVERIFY(!progress->isVisible());
    QVERIFY(!preview->hasError());
}

// The browser starts and ends at once with a failure: the box gives the address to open.
void TestWindowRoad::browserEndingInFailureLeavesTheAddress()
{
    const QString browser = mScratch.filePath(QStringLiteral("failing-browser"));
    QVERIFY(TestSupport::writeFile(browser, "#!/bin/sh\necho 'no sandbox' >&2\nexit 1\n"));
    QVERIFY(QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    BrowserLauncher::setDefaultBrowserProgram(browser);
    const auto restored = qScopeGuard([] { BrowserLauncher::setDefaultBrowserProgram(QString()); });

    Synchronizer *preview = mWindow->projectDesktopFrame()->previewSynchronizer();
    QSignalSpy finished(preview, &Synchronizer::successfullyFinished);
    const int boxes = mAnswers->boxes.size();
    clickAt(mWindow.get(), iconCentre(QStringLiteral("preview")));
    QVERIFY(finished.wait(RunTimeout));
    const QString address = preview->previewUrl();
    QVERIFY2(address.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(address));
    QTRY_COMPARE_WITH_TIMEOUT(mAnswers->boxes.size(), boxes + 1, 30000);
    const QString shown = mAnswers->boxes.last();
    QVERIFY2(shown.contains(QLatin1String("browser could not be started")), qPrintable(shown));
    QVERIFY2(shown.contains(address), qPrintable(shown));
    QVERIFY(mBrowser->urls.isEmpty());
    picture(QStringLiteral("preview_browser_failed"));
    preview->previewServer()->stopServer();
}

// The password is refused: the card over the Publish tile says so and its link tells why. Once
// the password is corrected, one click on the tile's icon publishes.
bool TestWindowRoad::useRecordingBrowser()
{
    const QString browser = mScratch.filePath(QStringLiteral("browser-recording"));
    const QByteArray script = "#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(mScratch.filePath(QStringLiteral("browser-opened.txt")))
                              + "'\nexit 0\n";
    if (!TestSupport::writeFile(browser, script)
        || !QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    BrowserLauncher::setDefaultBrowserProgram(browser);
    return true;
}

QString TestWindowRoad::browserOpened() const
{
    return QString::fromUtf8(TestSupport::readFile(mScratch.filePath(QStringLiteral("browser-opened.txt"))));
}

void TestWindowRoad::publishTileRunsAgainAfterALoginFailure()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    QVERIFY(useRecordingBrowser());
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QString why;
    QVERIFY2(startLoopbackFtp(server, serverDir, &why), qPrintable(why));
    const auto savePassword = [&server](const QString &password) {
        PublicationSettingsMgr manager(Project::instance());
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(false);
        ServerSettings serverSettings = settings.serverSettings();
        serverSettings.setFtpSettings(LoopbackFtpWithPassword(server.port(), password));
        settings.setServerSettings(serverSettings);
        settings.setFirstPublication(false);
        settings.setIgnoreServerTester(true);
        return manager.save(settings);
    };
    QVERIFY(savePassword(QStringLiteral("N0t-the-password")));

    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    auto *progress = desktop()->tileBoard()->getTuile(QStringLiteral("publish"))->findChild<FlatButtonProgressWidget *>();
    if (progress->isVisible())
        progress->closeButton()->click();
    const QPoint icon = iconCentre(QStringLiteral("publish"));
    QSignalSpy failed(publication, &Synchronizer::errorOccured);
    clickAt(mWindow.get(), icon);
    QVERIFY(failed.count() == 1 || failed.wait(RunTimeout));
    QVERIFY(publication->wait(RunTimeout));
    QCoreApplication::processEvents();
    QVERIFY(progress->isVisible() && progress->hasError());
    QCOMPARE(progress->message(), QStringLiteral("Publication failed"));
    // At the tile's own size the card's text shows whole, no word cut in two.
    QString drawn;
    QVERIFY2(wholeLinesShown(*progress, &drawn) == 1, qPrintable(drawn));
    picture(QStringLiteral("publish_failed"));

    // The card's link tells why; a click on it starts nothing.
    const int boxes = mAnswers->boxes.size();
    clickAt(mWindow.get(), whyLink(QStringLiteral("publish")));
    QCOMPARE(mAnswers->boxes.size(), boxes + 1);
    QVERIFY2(mAnswers->boxes.last().contains(QLatin1String("refused the user name or the password")),
             qPrintable(mAnswers->boxes.last()));
    QVERIFY2(!mAnswers->boxes.last().contains(QLatin1String("Login denied")), qPrintable(mAnswers->boxes.last()));
    QVERIFY(!publication->isRunning() && progress->hasError());

    // Corrected, the password lets the first click on the icon publish.
    QVERIFY(savePassword(PeerUser::password()));
    QWidget *under = mWindow->childAt(mWindow->mapFromGlobal(icon));
    QVERIFY2(under == progress, under ? under->metaObject()->className() : "nothing");
    QSignalSpy started(publication, &Synchronizer::synchroStarted);
    QSignalSpy finished(publication, &Synchronizer::successfullyFinished);
    clickAt(mWindow.get(), icon);
    QVERIFY2(publication->isRunning() || started.count() == 1, "the click started nothing");
    QCOMPARE(mAnswers->boxes.size(), boxes + 1);
    QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
    QVERIFY(publication->wait(RunTimeout));
    QCoreApplication::processEvents();
    QVERIFY(!progress->hasError() && progress->hasOutcome());
    QVERIFY(QFileInfo::exists(login + QStringLiteral("/index.html")));
    picture(QStringLiteral("publish_after_failure"));
    progress->closeButton()->click();
}

// A preview fails while every port is taken; once they are free, one click on the Preview
// tile's icon serves the site.
void TestWindowRoad::previewTileRunsAgainOnceThePortsAreFree()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    QVERIFY(useRecordingBrowser());
    Synchronizer *preview = mWindow->projectDesktopFrame()->previewSynchronizer();
    auto *progress = desktop()->tileBoard()->getTuile(QStringLiteral("preview"))->findChild<FlatButtonProgressWidget *>();
    const QPoint icon = iconCentre(QStringLiteral("preview"));
    {
        std::vector<std::unique_ptr<QTcpServer>> holders;
        for (int port = MiniHttpServer::defaultPort(); port < MiniHttpServer::defaultPort() + 10; ++port) {
            holders.push_back(std::make_unique<QTcpServer>());
            QVERIFY(holders.back()->listen(QHostAddress::LocalHost, quint16(port)));
        }
        QSignalSpy failed(preview, &Synchronizer::errorOccured);
        clickAt(mWindow.get(), icon);
        QVERIFY(failed.count() == 1 || failed.wait(RunTimeout));
        QVERIFY(preview->wait(RunTimeout));
        QCoreApplication::processEvents();
        QVERIFY(progress->isVisible() && progress->hasError());
    }

    const int boxes = mAnswers->boxes.size();
    QSignalSpy finished(preview, &Synchronizer::successfullyFinished);
    clickAt(mWindow.get(), icon);
    QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
    QVERIFY(preview->wait(RunTimeout));
    QCoreApplication::processEvents();
    QVERIFY(!progress->hasError());
    QVERIFY2(mAnswers->boxes.size() == boxes, qPrintable(mAnswers->boxes.mid(boxes).join(QStringLiteral("\n---\n"))));
    const QString address = preview->previewUrl();
    QVERIFY2(address.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(address));
    QTRY_VERIFY2(browserOpened().contains(address), qPrintable(browserOpened()));
    picture(QStringLiteral("preview_after_failure"));
    preview->previewServer()->stopServer();
}

void TestWindowRoad::browserEndingAtOnceOutsideThePreviewGivesTheAddress_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("address");
    const QString product = CoreApplicationUtils::hostProductWebsite();
    QTest::newRow("Visit tile") << QString() << "http://site.example/";
    QTest::newRow("Visit official product website") << "Visit official product website" << product + "/";
    QTest::newRow("Documentation") << "Documentation" << CoreApplicationUtils::urlDocumentation(false);
    QTest::newRow("Documentation from Google translate")
        << "Documentation from Google translate" << CoreApplicationUtils::hostTranslationService() + "/translate?";
    QTest::newRow("Contact support") << "Contact support" << product + "/en/contact.html";
}

// The browser ends at once (as xdg-open with no browser behind it): the Visit tile and the
// Help menu's links leave a box with the address to open by hand.
void TestWindowRoad::browserEndingAtOnceOutsideThePreviewGivesTheAddress()
{
    QFETCH(QString, entry);
    QFETCH(QString, address);
    const QString browser = mScratch.filePath(QStringLiteral("opener-ending-4"));
    QVERIFY(TestSupport::writeFile(browser, "#!/bin/sh\nexit 4\n"));
    QVERIFY(QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    BrowserLauncher::setDefaultBrowserProgram(browser);
    const auto restored = qScopeGuard([] { BrowserLauncher::setDefaultBrowserProgram(QString()); });
    const int boxes = mAnswers->boxes.size();
    const int opened = mBrowser->urls.size();

    if (entry.isEmpty()) {
        // The site's public address, with the publication to a server.
        QVERIFY(PublicationTestHelpers::saveLoopbackPublication(Project::instance(), 21, false, true));
        PublicationSettingsMgr manager(Project::instance());
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(false);
        QVERIFY(manager.save(settings));
        TuileItemWidget *visit = desktop()->tileBoard()->getTuile(QStringLiteral("visit"));
        QVERIFY(visit && visit->isVisible());
        if (!mWindow->rect().contains(mWindow->mapFromGlobal(visit->mapToGlobal(visit->rect().center()))))
            QSKIP("The Visit tile does not fit this screen: the run on a virtual X screen clicks it.");
        clickAt(mWindow.get(), visit->mapToGlobal(visit->rect().center()));
    } else {
        QMenuBar *bar = mWindow->menuBar();
        QAction *help = bar->actions().constLast();
        QCOMPARE(help->text(), QStringLiteral("Help"));
        clickAt(mWindow.get(), bar->mapToGlobal(bar->actionGeometry(help).center()));
        QMenu *menu = help->menu();
        QTRY_VERIFY(menu->isVisible());
        QAction *link = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == entry)
                link = action;
        }
        QVERIFY(link);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        clickAt(menu, menu->mapToGlobal(menu->actionGeometry(link).center()));
        QTRY_VERIFY(!menu->isVisible());
    }
    QTRY_COMPARE_WITH_TIMEOUT(mAnswers->boxes.size(), boxes + 1, 30000);
    const QString shown = mAnswers->boxes.last();
    QVERIFY2(shown.contains(QLatin1String("browser could not be started")), qPrintable(shown));
    QVERIFY2(shown.contains(address), qPrintable(shown));
    QCOMPARE(mBrowser->urls.size(), opened);
}

bool TestWindowRoad::inEditor(const std::function<void(FramePageEditor *)> &body)
{
    TuileItemWidget *tile = desktop()->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    if (!tile)
        return false;
    bool opened = false;
    const auto editor = [] { return qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame()); };
    insideFrame([&] { clickOn(tile); }, [&] { return editor() && CurrentPageManager::instance()->currentPage(); },
                [&] {
                    FramePageEditor *frame = editor();
                    opened = frame && CurrentPageManager::instance()->currentPage();
                    if (!frame)
                        return;
                    const auto left = qScopeGuard([frame] { frame->reject(); });
                    if (opened)
                        body(frame);
                });
    return opened;
}

// In the page editor, the Publish button runs at one click while the card of the last
// publication lies over it, as the dashboard's tile does; "Published" and "The site is up to
// date" go once a page is saved since.
void TestWindowRoad::editorPublishButtonRunsAtOneClickOverItsOutcome()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    // Each publication opens the published page.
    QVERIFY(useRecordingBrowser());
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QString why;
    QVERIFY2(publishToLoopbackFtp(server, serverDir, &why), qPrintable(why));
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    const int boxes = mAnswers->boxes.size();

    const bool opened = inEditor([&](FramePageEditor *editor) {
        ActionPanelWidget *actions = editor->toolbarPrincipal()->actionPanel();
        PageLayoutScene *scene = editor->editorWindow()->layoutScene();
        ButtonSlrc *button = actions->publishButton();
        FlatButtonProgressWidget *card = actions->publishProgress();
        // A text added at the end of the page, saved by a click on the save button.
        const auto editAndSave = [&] {
            ComponentPanelWidget *palette = actions->componentPanel();
            scene->selection()->action_UnselectAll();
            for (QWidget *generator : {palette->structureButtons().value(0), palette->structureButtons().value(1),
                                       palette->componentButtons().value(0)}) {
                QVERIFY(qobject_cast<ButtonItemGenerator *>(generator));
                qobject_cast<ButtonItemGenerator *>(generator)->click();
            }
            QVERIFY(scene->isModified());
            clickOn(actions->saveButton());
            QVERIFY(!scene->isModified());
        };
        // One click where the user sees the button, the card over it or not: a run to its end.
        const auto publishByOneClick = [&](const QString &shot) {
            const QPoint centre = button->mapToGlobal(button->rect().center());
            QWidget *under = mWindow->childAt(mWindow->mapFromGlobal(centre));
            QVERIFY2(under == button || under == card, under ? under->metaObject()->className() : "nothing");
            QSignalSpy started(publication, &Synchronizer::synchroStarted);
            QSignalSpy finished(publication, &Synchronizer::successfullyFinished);
            clickAt(mWindow.get(), centre);
            QVERIFY2(publication->isRunning() || started.count() == 1, "the click started nothing");
            QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
            QVERIFY(publication->wait(RunTimeout));
            QTRY_VERIFY(button->isEnabled());
            // The end of the run reaches the card through the event loop.
            QTRY_VERIFY(card->isVisible() && card->hasOutcome());
            picture(shot);
        };

        editAndSave();
        publishByOneClick(QStringLiteral("editor_published"));
        QVERIFY2(card->message().startsWith(QLatin1String("Published\n")), qPrintable(card->message()));
        QVERIFY(QFileInfo::exists(login + QStringLiteral("/index.html")));

        // A page saved since: the site is to be published again, and the card goes.
        editAndSave();
        QVERIFY2(!card->isVisible() && !card->hasOutcome(), qPrintable(card->message()));
        picture(QStringLiteral("editor_edited_after_published"));
        publishByOneClick(QStringLiteral("editor_published_the_edit"));
        QVERIFY2(card->message().startsWith(QLatin1String("Published\n")), qPrintable(card->message()));

        // Over "Published", one click publishes again: nothing is left to send.
        publishByOneClick(QStringLiteral("editor_up_to_date"));
        QCOMPARE(card->message(), QStringLiteral("Nothing to publish\nThe site is up to date"));
        QVERIFY(card->showsUpToDate());

        // A page saved since: the site is no longer up to date, and the card goes.
        editAndSave();
        QVERIFY(!card->isVisible() && !card->hasOutcome());
        picture(QStringLiteral("editor_edited_after_up_to_date"));
        publishByOneClick(QStringLiteral("editor_published_again"));
        QVERIFY2(card->message().startsWith(QLatin1String("Published\n")), qPrintable(card->message()));
        clickOn(card->closeButton());
        QVERIFY(!card->isVisible());
    });
    QVERIFY(opened);
    QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
    QVERIFY2(mAnswers->boxes.size() == boxes, qPrintable(mAnswers->boxes.mid(boxes).join(QLatin1Char('\n'))));
    auto *tileCard = desktop()->tileBoard()->getTuile(QStringLiteral("publish"))->findChild<FlatButtonProgressWidget *>();
    if (tileCard->isVisible())
        tileCard->closeButton()->click();
}

// A publication started on the dashboard goes on past its files while the editor opens: the
// editor's Publish button shows the run, and its Stop ends it. The server never answers: the
// cards say in turn that the run pauses before its next try and that the try waits for the
// server's answer; once stopped, both say that the run was stopped and what it sent.
void TestWindowRoad::editorShowsAndStopsADashboardPublication()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QString why;
    QVERIFY2(publishToLoopbackFtp(server, serverDir, &why), qPrintable(why));
    // The server takes the connection and never greets: the run waits in its upload.
    StoppedProcesses stopped;
    QVERIFY(stopped.stopServer(server.processId()) > 0);
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    auto *tileCard = desktop()->publicationProgress();
    // The first try gives up soon; the second waits until the run is stopped.
    publication->setStallTimeout(1000);
    const QMetaObject::Connection hold = connect(publication, &Synchronizer::progressMessage, this,
        [&](const QString &message) {
            if (!message.contains(QLatin1String("(2 of 4)")))
                return;
            publication->setStallTimeout(600000);
            picture(QStringLiteral("dashboard_run_pause"));
        });
    const auto released = qScopeGuard([&] {
        disconnect(hold);
        publication->setStallTimeout(0);
    });
    const QString wait = QStringLiteral("Try 2 of 4: waiting up to 600 s for the server's answer...");

    QSignalSpy written(publication, &Synchronizer::generationFileFinished);
    QSignalSpy stoppedRun(publication, &Synchronizer::synchroStopped);
    clickAt(mWindow.get(), iconCentre(QStringLiteral("publish")));
    QVERIFY(!written.isEmpty() || written.wait(RunTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(tileCard->message() == wait, RunTimeout);
    QVERIFY(publication->isRunning());
    QVERIFY(tileCard->isActive());
    picture(QStringLiteral("dashboard_run_wait"));

    const bool opened = inEditor([&](FramePageEditor *editor) {
        FlatButtonProgressWidget *card = editor->toolbarPrincipal()->actionPanel()->publishProgress();
        QVERIFY(card->isVisible());
        QVERIFY(card->isActive());
        QCOMPARE(card->message(), wait);
        QVERIFY(card->stopButton()->isVisible());
        picture(QStringLiteral("editor_dashboard_run_wait"));
        clickOn(card->stopButton());
        QVERIFY(QTest::qWaitFor([publication] { return publication->isFinished(); }, RunTimeout));
        QCoreApplication::processEvents();
        QCOMPARE(stoppedRun.count(), 1);
        QVERIFY(!card->isActive());
        // The editor's card says it, over the Publish button, until closed.
        QVERIFY(card->isVisible() && card->showsStopped() && !card->hasError());
        QCOMPARE(card->message(), QStringLiteral("Publication stopped\nNothing was sent"));
        QString drawn;
        QVERIFY2(wholeLinesShown(*card, &drawn) == 2, qPrintable(drawn));
        picture(QStringLiteral("editor_dashboard_run_stopped"));
    });
    QVERIFY(opened);
    stopped.resume();
    QVERIFY(!tileCard->isActive());
    QVERIFY(tileCard->isVisible() && tileCard->showsStopped());
    QCOMPARE(tileCard->message(), QStringLiteral("Publication stopped\nNothing was sent"));
    picture(QStringLiteral("dashboard_run_stopped"));
    tileCard->closeButton()->click();
    QVERIFY(!tileCard->isVisible());
}

// The project's folder renamed from outside while the dashboard is open: the Publish and
// Preview tiles, and the editor's buttons, say that the folder is no longer there, as a run
// does, and start nothing.
void TestWindowRoad::projectFolderGoneIsNamedByEveryRunButton()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    QVERIFY(useRecordingBrowser());
    const QString folder = QDir::cleanPath(Project::instance()->folder());
    const QString moved = folder + QStringLiteral(" (moved)");
    const QString expected = QStringLiteral("The project folder %1 is no longer there.").arg(QDir::toNativeSeparators(folder));
    Synchronizer *preview = mWindow->projectDesktopFrame()->previewSynchronizer();
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    QSignalSpy previews(preview, &Synchronizer::synchroStarted);
    QSignalSpy publications(publication, &Synchronizer::synchroStarted);
    const auto movedBack = qScopeGuard([&] {
        if (QFileInfo::exists(moved))
            QDir().rename(moved, folder);
    });
    // Each click says it in one box and starts nothing.
    const auto saysTheFolderIsGone = [&](const std::function<void()> &click, const QString &shot) {
        const int boxes = mAnswers->boxes.size();
        click();
        QTRY_COMPARE(mAnswers->boxes.size(), boxes + 1);
        QCOMPARE(mAnswers->boxes.last(), QLatin1Char('\n') + expected);
        QCOMPARE(previews.count() + publications.count(), 0);
        if (!shot.isEmpty())
            picture(shot);
    };
    const QString shots = qEnvironmentVariable("SL_WINDOWROAD_PICTURES");
    const auto boxPicture = mAnswers->onBox;
    mAnswers->onBox = [&](QMessageBox &box) {
        if (!shots.isEmpty())
            box.grab().save(QStringLiteral("%1/box_folder_gone_%2.png").arg(shots).arg(mAnswers->boxes.size()));
    };
    const auto onBoxBack = qScopeGuard([&] { mAnswers->onBox = boxPicture; });

    QVERIFY(QDir().rename(folder, moved));
    saysTheFolderIsGone([&] { clickAt(mWindow.get(), iconCentre(QStringLiteral("publish"))); },
                        QStringLiteral("dashboard_folder_gone"));
    saysTheFolderIsGone([&] { clickAt(mWindow.get(), iconCentre(QStringLiteral("preview"))); }, QString());
    QVERIFY(QDir().rename(moved, folder));

    // The editor open on a page when the folder goes.
    const bool opened = inEditor([&](FramePageEditor *editor) {
        ActionPanelWidget *actions = editor->toolbarPrincipal()->actionPanel();
        QVERIFY(QDir().rename(folder, moved));
        saysTheFolderIsGone([&] { clickOn(actions->publishButton()); }, QStringLiteral("editor_folder_gone"));
        saysTheFolderIsGone([&] { clickOn(actions->previewButton()); }, QString());
        QVERIFY(QDir().rename(moved, folder));
    });
    QVERIFY(opened);
}

// The template's contact form, with no address of its own and none for the site, or a site's
// address that is no address: a publication from the tile or the editor's button ends with a
// card that counts the warning, whose link gives its text. Once the address is right, no warning.
void TestWindowRoad::publicationOfAFormWithoutAddressSaysSo()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    QVERIFY(useRecordingBrowser());
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QString why;
    QVERIFY2(publishToLoopbackFtp(server, serverDir, &why), qPrintable(why));
    const auto addressBack = qScopeGuard([this] { saveSiteAddress(QStringLiteral("owner@example.test")); });
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    auto *card = desktop()->tileBoard()->getTuile(QStringLiteral("publish"))->findChild<FlatButtonProgressWidget *>();
    if (card->isVisible())
        card->closeButton()->click();
    const int boxes = mAnswers->boxes.size();
    // A click on the card or on its button, to the run's end.
    const auto publishByClickAt = [&](const std::function<QPoint()> &place) {
        QSignalSpy finished(publication, &Synchronizer::successfullyFinished);
        clickAt(mWindow.get(), place());
        QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
        QVERIFY(publication->wait(RunTimeout));
        QCoreApplication::processEvents();
    };
    // The card counts one warning in whole words (the tile's card all its text, the small
    // button's its first lines at least), and its link gives the warning's text.
    const auto warnsOnce = [&](FlatButtonProgressWidget *shown, const QPoint &link, const QString &said, const QString &shot) {
        QVERIFY(shown->isVisible() && shown->hasOutcome() && !shown->hasError());
        QVERIFY(shown->hasWarnings());
        QVERIFY2(shown->message().section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1String(", 1 warning")),
                 qPrintable(shown->message()));
        QString drawn;
        const int lines = wholeLinesShown(*shown, &drawn);
        QVERIFY2(shown == card ? lines == shown->message().count(QLatin1Char('\n')) + 1 : lines >= 1, qPrintable(drawn));
        picture(shot);
        const int before = mAnswers->boxes.size();
        clickAt(mWindow.get(), link);
        QCOMPARE(mAnswers->boxes.size(), before + 1);
        const QString box = mAnswers->boxes.last();
        QVERIFY2(box.startsWith(QLatin1String("Publication warnings\n")) && box.contains(said), qPrintable(box));
        QVERIFY(!publication->isRunning() && shown->hasWarnings());
    };

    QVERIFY(saveSiteAddress(QString()));
    publishByClickAt([this] { return iconCentre(QStringLiteral("publish")); });
    warnsOnce(card, whyLink(QStringLiteral("publish")),
              QStringLiteral("The contact form on the page \"Contact\" has no address to send to"),
              QStringLiteral("publish_form_without_address"));

    // The site's address is no address: the form sends there, so the warning names it. Over
    // the card, one click runs again.
    QVERIFY(saveSiteAddress(QStringLiteral("owner-at-example")));
    publishByClickAt([this] { return iconCentre(QStringLiteral("publish")); });
    warnsOnce(card, whyLink(QStringLiteral("publish")),
              QStringLiteral("sends to \"owner-at-example\", which is not an e-mail address"),
              QStringLiteral("publish_form_not_an_address"));
    card->closeButton()->click();

    // The editor's Publish button says it the same way, on its small card.
    const bool opened = inEditor([&](FramePageEditor *editor) {
        ActionPanelWidget *actions = editor->toolbarPrincipal()->actionPanel();
        FlatButtonProgressWidget *editorCard = actions->publishProgress();
        ButtonSlrc *button = actions->publishButton();
        publishByClickAt([button] { return button->mapToGlobal(button->rect().center()); });
        warnsOnce(editorCard, editorCard->mapToGlobal(editorCard->whyRect().center()),
                  QStringLiteral("sends to \"owner-at-example\", which is not an e-mail address"),
                  QStringLiteral("editor_form_not_an_address"));
        clickOn(editorCard->closeButton());
    });
    QVERIFY(opened);
    if (card->isVisible())
        card->closeButton()->click();

    // With an address, the run says nothing more.
    QVERIFY(saveSiteAddress(QStringLiteral("owner@example.test")));
    publishByClickAt([this] { return iconCentre(QStringLiteral("publish")); });
    QVERIFY(card->isVisible() && card->hasOutcome() && !card->hasWarnings());
    QVERIFY2(!card->message().contains(QLatin1String("warning")), qPrintable(card->message()));
    QVERIFY(card->whyRect().isNull());
    QCOMPARE(mAnswers->boxes.size(), boxes + 3);
    card->closeButton()->click();
}

// A site whose sitemap is on and whose address is no whole address: the publication from the
// tile ends with a card that counts the warning, whose link gives its text. With a whole
// address, no warning.
void TestWindowRoad::publicationOfASitemapWithoutTheSiteAddressSaysSo()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    QVERIFY(useRecordingBrowser());
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QString why;
    QVERIFY2(publishToLoopbackFtp(server, serverDir, &why), qPrintable(why));
    // A server publication needs an address; typed without its scheme, it makes no whole address.
    QVERIFY(PublicationTestHelpers::saveLoopbackPublication(Project::instance(), server.port(), false, true,
                                                            QStringLiteral("www.site.example")));
    Project::instance()->sitemap().setEnabled(true);
    QVERIFY(Project::instance()->saveProject());
    const auto back = qScopeGuard([&server] {
        PublicationTestHelpers::saveLoopbackPublication(Project::instance(), server.port(), false, true);
        Project::instance()->sitemap().setEnabled(false);
        QVERIFY(Project::instance()->saveProject());
    });
    Synchronizer *publication = mWindow->projectDesktopFrame()->publicationSynchronizer();
    auto *card = desktop()->tileBoard()->getTuile(QStringLiteral("publish"))->findChild<FlatButtonProgressWidget *>();
    if (card->isVisible())
        card->closeButton()->click();
    const auto publish = [&] {
        QSignalSpy finished(publication, &Synchronizer::successfullyFinished);
        clickAt(mWindow.get(), iconCentre(QStringLiteral("publish")));
        QVERIFY(finished.count() == 1 || finished.wait(RunTimeout));
        QVERIFY(publication->wait(RunTimeout));
        QCoreApplication::processEvents();
    };

    publish();
    QVERIFY(card->isVisible() && card->hasOutcome() && !card->hasError() && card->hasWarnings());
    QVERIFY2(card->message().section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1String(", 1 warning")),
             qPrintable(card->message()));
    QString drawn;
    QVERIFY2(wholeLinesShown(*card, &drawn) == card->message().count(QLatin1Char('\n')) + 1, qPrintable(drawn));
    picture(QStringLiteral("publish_sitemap_without_address"));
    const int before = mAnswers->boxes.size();
    clickAt(mWindow.get(), whyLink(QStringLiteral("publish")));
    QCOMPARE(mAnswers->boxes.size(), before + 1);
    const QString box = mAnswers->boxes.last();
    QVERIFY2(box.startsWith(QLatin1String("Publication warnings\n"))
                 && box.contains(QLatin1String("The sitemap lists the pages without the website's address")),
             qPrintable(box));
    card->closeButton()->click();

    QVERIFY(PublicationTestHelpers::saveLoopbackPublication(Project::instance(), server.port(), false, true));
    publish();
    QVERIFY(card->isVisible() && card->hasOutcome() && !card->hasWarnings());
    const QByteArray sitemap = TestSupport::readFile(serverDir.filePath(QStringLiteral("login/sitemap.xml")));
    QVERIFY2(sitemap.contains("<loc>http://site.example/"), sitemap.constData());
    card->closeButton()->click();
}

// The publication into a folder turned on as the user does, from "Publication settings": its
// dialog, whole in its fixed size, and then the settings page say that the site goes into the
// folder instead of to the server.
void TestWindowRoad::publicationIntoAFolderSaysTheServerGetsNothing()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    PublicationSettingsMgr manager(Project::instance());
    PublicationSettings before;
    manager.load(before);
    const auto restored = qScopeGuard([before] { (void)PublicationSettingsMgr(Project::instance()).save(before); });
    PublicationSettings serverOnly = before;
    serverOnly.localPublication().setEnabled(false);
    QVERIFY(manager.save(serverOnly));
    const QString folder = mScratch.filePath(QStringLiteral("folder_publication"));
    QVERIFY(QDir().mkpath(folder));

    QString description;
    bool whole = false;
    mAnswers->handlers.insert(QStringLiteral("EditLocalPublicationSettingsDialog"), [&](QDialog &dialog) {
        auto &local = static_cast<EditLocalPublicationSettingsDialog &>(dialog);
        local.show();
        if (!QTest::qWaitForWindowExposed(&local))
            return int(QDialog::Rejected);
        auto *label = local.findChild<QLabel *>(QStringLiteral("label_description"));
        description = label->text();
        whole = label->heightForWidth(label->width()) <= label->height();
        local.findChild<QGroupBox *>(QStringLiteral("cb_enable_local_publication"))->setChecked(true);
        local.setChosenFolder(folder);
        picture(QStringLiteral("local_publication_dialog"), &local);
        local.hide();
        local.accept();
        return local.result();
    });
    const auto unhandled = qScopeGuard([this] { mAnswers->handlers.remove(QStringLiteral("EditLocalPublicationSettingsDialog")); });

    TuileItemWidget *settingsTile = tileLabelled(QStringLiteral("Publication settings"));
    QVERIFY(settingsTile);
    QString shownOnThePage;
    insideFrame([&] { clickAt(mWindow.get(), settingsTile->mapToGlobal(settingsTile->rect().center())); },
                [] { return qobject_cast<FramePublicationSettings *>(FrameDialogMgr::instance()->currentFrame()); },
                [&] {
                    auto *frame = qobject_cast<FramePublicationSettings *>(FrameDialogMgr::instance()->currentFrame());
                    auto *advanced = frame->findChild<QPushButton *>(QStringLiteral("bt_advanced_publication"));
                    if (advanced)
                        clickAt(mWindow.get(), advanced->mapToGlobal(advanced->rect().center()));
                    auto *active = frame->findChild<QLabel *>(QStringLiteral("label_advanced_publication"));
                    if (active && active->isVisible())
                        shownOnThePage = active->text();
                    picture(QStringLiteral("publication_settings_into_a_folder"));
                    frame->reject();
                });
    QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
    QVERIFY2(description.contains(QLatin1String("instead of sending it to the server"))
                 && !description.contains(QLatin1String("Besides")),
             qPrintable(description));
    // The program's own records in the folder are named, as not for the server.
    QVERIFY2(description.contains(Synchronizer::generationMarkerName())
                 && description.contains(SynchroLogger::fileName())
                 && description.contains(QLatin1String("do not send them to the server")),
             qPrintable(description));
    QVERIFY2(whole, "the dialog cuts its description");
    QVERIFY2(shownOnThePage.contains(QLatin1String("instead of to the server")) && shownOnThePage.contains(folder),
             qPrintable(shownOnThePage));

    // Saved on leaving, as the user answered; the Visit tile then sends the user to the folder.
    QVERIFY(PublicationSettingsMgr(Project::instance()).load(serverOnly));
    QVERIFY(serverOnly.localPublication().isEnabled());
    TuileItemWidget *visit = desktop()->tileBoard()->getTuile(QStringLiteral("visit"));
    QVERIFY(visit);
    const int boxes = mAnswers->boxes.size();
    const auto boxPictures = mAnswers->onBox;
    mAnswers->onBox = [this](QMessageBox &box) {
        // As it shows over the dashboard.
        box.show();
        if (QTest::qWaitForWindowExposed(&box))
            picture(QStringLiteral("visit_publication_into_a_folder"), &box);
        box.hide();
    };
    const auto pictured = qScopeGuard([this, boxPictures] { mAnswers->onBox = boxPictures; });
    clickAt(mWindow.get(), visit->mapToGlobal(visit->rect().center()));
    QCOMPARE(mAnswers->boxes.size(), boxes + 1);
    const QString told = mAnswers->boxes.last();
    QVERIFY2(told.contains(folder) && told.contains(QLatin1String("instead of to the server")), qPrintable(told));
}

int main(int argc, char *argv[])
{
    return runInScratchHome<TestWindowRoad>(argc, argv, true);
}


// Dutch of the Netherlands, an extra language of the web-message editor, is customised from the
// dashboard's tile: the editor opened again shows the text typed the time before, lists the
// language once, and the sites get the last text saved.
void TestWindowRoad::webMessagesOfACountryLanguageComeBack()
{
    if (!dashboardFits())
        QSKIP("The dashboard does not fit this screen: the run on a virtual X screen clicks it.");
    const QString folder = ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/");
    const QString dutch = QStringLiteral("nl_NL");
    const QString key = QStringLiteral("search placeholder");
    LocalizerToolSettings settings;
    settings.mPreferedSourceLang = QStringLiteral("en");
    settings.mPreferedTargetLang = dutch;
    settings.mCustomLangs = QStringList{dutch};
    QVERIFY(settings.save(folder + QStringLiteral("traductor_settings.xml")));
    const auto restored = qScopeGuard([folder] {
        QDir(folder).removeRecursively();
        LocalizedMessage::load();
    });

    const QStringList texts{QString(), QStringLiteral("Zoek hier"), QStringLiteral("Zoek nu")};
    QStringList shown;
    QList<int> listed;
    mAnswers->handlers.insert(QStringLiteral("LocalizerToolDialog"), [&](QDialog &dialog) {
        auto &editor = static_cast<LocalizerToolDialog &>(dialog);
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            return int(QDialog::Rejected);
        LocalizerToolWidget *widget = editor.messagesLocalizerWidget();
        const QComboBox *targets = widget->searchPanel()->targetCombo();
        int dutchEntries = 0;
        for (int i = 0; i < targets->count(); ++i)
            dutchEntries += targets->itemData(i).toString().compare(dutch, Qt::CaseInsensitive) == 0 ? 1 : 0;
        listed << dutchEntries;
        ListWidgetTranslations *table = widget->listPanel()->tableWidget();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->data(Qt::UserRole).toString() == key)
                table->selectRow(row);
        }
        const QList<WidgetTranslationOneLanguage *> langs = widget->editPanel()->languageWidgets();
        if (langs.size() != 1 || langs.first()->lang() != dutch)
            return int(QDialog::Rejected);
        const QString before = langs.first()->textEdit()->toPlainText();
        shown << before;
        // The panel's new widgets are shown at the next turn of the event loop.
        QCoreApplication::processEvents();
        picture(QStringLiteral("web_messages_opened_%1").arg(shown.size()), &editor);
        langs.first()->textEdit()->setPlainText(texts.at(shown.size()));
        editor.hide();
        editor.accept();
        return editor.result();
    });
    const auto unhandled = qScopeGuard([this] { mAnswers->handlers.remove(QStringLiteral("LocalizerToolDialog")); });

    TuileItemWidget *tile = tileLabelled(QStringLiteral("Web messages"));
    QVERIFY(tile);
    for (int round = 1; round < texts.size(); ++round)
        clickOn(tile);
    QCOMPARE(shown, texts.mid(0, texts.size() - 1));
    QCOMPARE(listed, QList<int>({1, 1}));
    QCOMPARE(LocalizedMessage::translate(key, dutch), texts.last());
    QCOMPARE(QDir(folder).entryList({QStringLiteral("web_messages-*")}, QDir::Files),
             QStringList{QStringLiteral("web_messages-nl_nl.zarn_ts")});
}

#include "tst_windowroad.moc"
