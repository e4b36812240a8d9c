#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "platform/log/Log.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Languages/LanguageTableWidget.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/FrameProjectDesktop/FrameProjectProperties.h"
#include "src/FrameProjectDesktop/WidgetProjectProperties.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/FramePublicationSettings/EditLocalPublicationSettingsDialog.h"
#include "src/FramePublicationSettings/MainWidgetPublicationSettings.h"
#include "src/FramePublicationSettings/WidgetPublicationSettings.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/ServerTesting.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "ProgressCardCheck.h"
#include "PublicationTestHelpers.h"
#include "SynchroTestDriver.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/PeerUser.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PublicationTestHelpers;

namespace {

// A synchronizer whose runs fail at once: its project folder does not exist, so a run
// reports its error without generating anything.
class FakeSynchronizer : public Synchronizer
{
public:
    bool failAtOnce(const QString &missingFolder)
    {
        preview(missingFolder, 3, false);
        const bool ended = wait(30000);
        QCoreApplication::processEvents();
        return ended && hasError();
    }
};

// A server on loopback that nothing answers on.
class ClosedPortFtpSettings : public FTPSettingsSerializable
{
public:
    explicit ClosedPortFtpSettings(quint16 port)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = QStringLiteral("nobody");
        mPublicUrl = QStringLiteral("http://site.example/");
    }
};


// Stands for the user's browser while it lives; one that does not answer leaves the addresses
// to the desktop's own opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(bool answers = true)
    {
        if (answers)
            QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

int uploadsIn(const QString &log)
{
    static const QRegularExpression upload(QStringLiteral("FTP command: Client \"[^\"]*\", \"STOR "));
    return int(log.split(QLatin1Char('\n')).filter(upload).size());
}

// The files the server received, in the order they came.
QStringList uploadedFiles(const QString &log)
{
    static const QRegularExpression upload(QStringLiteral("FTP command: Client \"[^\"]*\", \"STOR ([^\"]*)\""));
    QStringList files;
    for (auto match = upload.globalMatch(log); match.hasNext();)
        files << match.next().captured(1);
    return files;
}


// Runs what starts a run of the synchronizer and waits for its end and its last signals.
template<typename Start>
bool runToEnd(Synchronizer &synchronizer, Start start)
{
    start();
    if (!synchronizer.isRunning() && !synchronizer.isFinished())
        return false;
    const bool ended = QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, 300000);
    QCoreApplication::processEvents();
    return ended;
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

} // namespace

// The progress, stop and error overlay of preview and publish runs.
class TestProgressOverlay : public QObject
{
    Q_OBJECT
private slots:
    void progressFillsTheBar_data();
    void progressFillsTheBar();
    void runningOverlayCoversTheButtonLabel();
    void runErrorAndLogViewer();
    void sharedErrorClosesInOneRound();
    void failureCardLeavesTheButtonToANewRun_data();
    void failureCardLeavesTheButtonToANewRun();
    void serverTestStoresItsOutcome();
    void serverTestAsksBeforeReplacingAnotherConnection();
    void publicationEndSaysWhatHappened();
    void previewShowsItsAddress_data();
    void previewShowsItsAddress();
    void cardTextKeepsWholeWords_data();
    void cardTextKeepsWholeWords();
    void runWithWarningsSaysSoOnItsCard_data();
    void runWithWarningsSaysSoOnItsCard();
    void finishedCardGoesOnceTheSiteChanges_data();
    void finishedCardGoesOnceTheSiteChanges();
    void changeDuringPublicationIsLeftToPublish_data();
    void changeDuringPublicationIsLeftToPublish();
    void folderThatLostItsPublicationIsSaidOnTheCard();
    void cleanup();

private:
    // The shared site project, copied into the scratch folder and opened.
    // The shared site project in scratch, opened as mProject, or as the open project when asked.
    bool openSiteProject(const QTemporaryDir &scratch, bool asOpenProject = false);
    void saveServerSettings(quint16 port);

    std::unique_ptr<Project> mProject;
};

void TestProgressOverlay::progressFillsTheBar_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("progress");
    QTest::newRow("5 of 0") << qint64(5) << qint64(0) << 0.0;
    QTest::newRow("5 of a negative total") << qint64(5) << qint64(-3) << 0.0;
    QTest::newRow("1 of 4") << qint64(1) << qint64(4) << 0.25;
}

void TestProgressOverlay::progressFillsTheBar()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, progress);

    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 40);
    widget.connectSynchronizer(&synchronizer);
    emit synchronizer.synchroStarted();
    QVERIFY(widget.isVisible() && widget.isActive());
    emit synchronizer.progress(done, total);
    QCOMPARE(widget.progress(), progress);

    // The bar's inner row: white up to the done part, the background after it.
    const QRect bar = widget.barRect();
    QVERIFY(bar.width() > 100);
    const QImage image = widget.grab().toImage();
    const int filled = int(bar.width() * progress);
    const int row = bar.top() + 1;
    if (filled > 2)
        QVERIFY(isWhite(image, bar.left() + filled / 2, row));
    QVERIFY(!isWhite(image, bar.left() + filled + 3, row));
    QVERIFY(!isWhite(image, bar.right() - 3, row));
    QVERIFY(widget.stopButton()->isVisibleTo(&widget));
    QVERIFY(!widget.closeButton()->isVisibleTo(&widget));

    QSignalSpy stop(&synchronizer, &Synchronizer::progressMessage);
    widget.stopButton()->click();
    QCOMPARE(stop.count(), 1);
    // The stopped run says so, until its card is closed.
    emit synchronizer.synchroStopped();
    QVERIFY(widget.isVisible() && !widget.isActive() && widget.showsStopped());
    QCOMPARE(widget.message(), QStringLiteral("Preview stopped"));
    QCOMPARE(widget.progress(), -1.0);
    widget.closeButton()->click();
    QVERIFY(!widget.isVisible() && !widget.hasOutcome());
}

// Laid over a button that is not its parent, the overlay paints the colour it was given, so the
// button's own label does not show through the progress text.
void TestProgressOverlay::runningOverlayCoversTheButtonLabel()
{
    const QColor background(0x12, 0x34, 0x56);
    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 60);
    widget.onColorBackgroundChanged(background);
    widget.connectSynchronizer(&synchronizer);
    emit synchronizer.synchroStarted();
    emit synchronizer.progressMessage(QStringLiteral("Uploading"));

    const QImage image = widget.grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), background);
    QCOMPARE(image.pixelColor(image.width() / 2, 8), background);
}

void TestProgressOverlay::runErrorAndLogViewer()
{
    // A log longer than the viewer: it must open on its last lines.
    QTemporaryDir scratch;
    const QString logPath = scratch.filePath(QStringLiteral("sitelune.log"));
    QByteArray lines;
    for (int i = 0; i < 400; ++i)
        lines += "Synchronizer::run(QString const&, int) line " + QByteArray::number(i) + '\n';
    QVERIFY(TestSupport::writeFile(logPath, lines + "last line of the log\n"));
    QVERIFY(Logger::instance().setLogFile(logPath));

    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 40);
    widget.connectSynchronizer(&synchronizer);
    emit synchronizer.synchroStarted();
    emit synchronizer.progressMessage(QStringLiteral("Generating files..."));
    QCOMPARE(widget.toolTip(), QStringLiteral("Generating files..."));

    const QString cause = QStringLiteral("The project /nowhere cannot be opened.");
    emit synchronizer.errorMessage(cause);
    emit synchronizer.errorOccured();
    QVERIFY(widget.hasError() && widget.isActive() && widget.isVisible());
    QCOMPARE(widget.message(), QStringLiteral("Preview failed"));
    QCOMPARE(widget.toolTip(), cause);
    QVERIFY(widget.closeButton()->isVisibleTo(&widget));
    QVERIFY(!widget.stopButton()->isVisibleTo(&widget));
    QVERIFY(widget.textRect().right() < widget.closeButton()->geometry().left());

    FlatButtonProgressWidget copy;
    copy.copyStateFrom(&widget);
    QVERIFY(copy.hasError() && copy.isVisible());
    QCOMPARE(copy.runErrors(), QStringList({cause}));

    // A click on the error shows the run's own message; the log is one step further, at its end.
    QStringList shown;
    int logValue = -1;
    int logMaximum = -1;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            shown << box->windowTitle() + QLatin1String(": ") + box->text();
            return int(QMessageBox::Open);
        }
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        const QScrollBar *bar = dialog.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_log"))->verticalScrollBar();
        logValue = bar->value();
        logMaximum = bar->maximum();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.whyRect().center());
    DialogBase::setTestAnswerer({});
    QCOMPARE(shown, QStringList({QStringLiteral("Preview failed: ") + cause, QStringLiteral("LogFileViewerDialog")}));
    QVERIFY(logMaximum > 0);
    QCOMPARE(logValue, logMaximum);
    QVERIFY(widget.hasError());

    // A new run clears the error and the messages of the run before.
    emit synchronizer.synchroStarted();
    QVERIFY(!widget.hasError() && widget.isVisible());
    QVERIFY(widget.runErrors().isEmpty());
    QVERIFY(widget.stopButton()->isVisibleTo(&widget));
    widget.reset();
    QVERIFY(!widget.isVisible() && !widget.isActive());
    (void)Logger::instance().setLogFile(QString());
}

void TestProgressOverlay::sharedErrorClosesInOneRound()
{
    QTemporaryDir scratch;
    FakeSynchronizer synchronizer;
    FlatButtonProgressWidget desktop;
    FlatButtonProgressWidget panel;
    desktop.resize(160, 40);
    panel.resize(160, 40);
    desktop.connectSynchronizer(&synchronizer);
    panel.connectSynchronizer(&synchronizer);
    QVERIFY(synchronizer.failAtOnce(scratch.filePath(QStringLiteral("missing"))));
    QVERIFY(desktop.hasError() && panel.hasError());
    QCOMPARE(synchronizer.publicationErrorKind(), 0);

    QSignalSpy relayed(&synchronizer, &Synchronizer::closeErrorRequested);
    QSignalSpy fromDesktop(&desktop, &FlatButtonProgressWidget::closeErrorRequested);
    QSignalSpy fromPanel(&panel, &FlatButtonProgressWidget::closeErrorRequested);
    desktop.closeButton()->click();
    QVERIFY(!desktop.hasError() && !panel.hasError());
    QVERIFY(!desktop.isVisible() && !panel.isVisible());
    QVERIFY(!synchronizer.hasError());
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(fromDesktop.count(), 1);
    QCOMPARE(fromPanel.count(), 1);
}

void TestProgressOverlay::failureCardLeavesTheButtonToANewRun_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("dashboard tile icon") << QSize(164, 150);
    QTest::newRow("editor button") << GuiTheme::buttonStyleOrange().fixedSize;
}

// Over its button, a failure leaves every click but its link's to the button, which runs again;
// the link shows the reason.
void TestProgressOverlay::failureCardLeavesTheButtonToANewRun()
{
    QFETCH(QSize, size);
    QTemporaryDir scratch;
    FakeSynchronizer synchronizer;
    QPushButton button;
    button.resize(size);
    auto *card = new FlatButtonProgressWidget(&button);
    card->resize(size);
    card->connectSynchronizer(&synchronizer);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(synchronizer.failAtOnce(scratch.filePath(QStringLiteral("missing"))));
    QVERIFY(card->isVisible() && card->hasError());
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << box->windowTitle();
        return int(QMessageBox::Close);
    });
    const auto answerer = qScopeGuard([] { DialogBase::setTestAnswerer({}); });

    // The link: inside the card, below its text, clear of the close button and of the centre.
    const QRect why = card->whyRect();
    QVERIFY(card->rect().contains(why));
    QVERIFY(why.top() > card->textRect().bottom());
    QVERIFY(!why.contains(card->rect().center()));
    QVERIFY(!why.intersects(card->closeButton()->geometry()));
    const QImage image = card->grab().toImage();
    bool linkPainted = false;
    for (int x = why.left(); x <= why.right() && !linkPainted; ++x) {
        for (int y = why.top(); y <= why.bottom() && !linkPainted; ++y)
            linkPainted = !isWhite(image, x, y);
    }
    QVERIFY(linkPainted);
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        button.grab().save(QStringLiteral("failure_card_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));

    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    for (const QPoint &at : {card->rect().center(), QPoint(8, 8)}) {
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(shown.isEmpty());
    }
    QCOMPARE(clicked.count(), 2);
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, why.center());
    QCOMPARE(shown, QStringList({QStringLiteral("Preview failed")}));
    QCOMPARE(clicked.count(), 2);
    QVERIFY(card->hasError());

    // The run the button starts takes the card away.
    emit synchronizer.synchroStarted();
    QVERIFY(!card->hasError() && card->whyRect().isNull());
}

void TestProgressOverlay::serverTestStoresItsOutcome()
{
    ServerSettings settings;
    settings.setFtpSettings(ClosedPortFtpSettings(TestSupport::freePort()));
    const QString hash = settings.hashSettings();
    QFile::remove(ConnexionWalletManager::walletFilePath());

    // Not over another modal window.
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    ModalAnswerer answerer;
    testServerSettingsInDialog(nullptr, settings);
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(!ConnexionWalletManager().containsHash(hash));
    modal.hide();

    QStringList shown;
    answerer.enqueue([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    testServerSettingsInDialog(nullptr, settings);
    QCOMPARE(shown, QStringList({QStringLiteral("ServerTesterDialog")}));
    const ConnexionWalletManager wallet;
    QVERIFY(wallet.containsHash(hash));
    QVERIFY(!wallet.settingsOfHash(hash).isTestConnexionValidOK());

    // A wallet that cannot be saved is said, with the system's reason.
    QFile::remove(ConnexionWalletManager::walletFilePath());
    QVERIFY(QDir().mkpath(ConnexionWalletManager::walletFilePath()));
    shown.clear();
    QStringList texts;
    answerer.enqueue([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    answerer.enqueue([&shown, &texts](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            texts << box->text();
        dialog->accept();
    });
    testServerSettingsInDialog(nullptr, settings);
    QDir(ConnexionWalletManager::walletFilePath()).removeRecursively();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first(),
             QStringLiteral("The outcome of the test could not be stored in the connection wallet.\nIs a directory"));
}

// The wallet keeps one connection per server whatever its port: the outcome of a test of the
// same server on another port, under another name, replaces the stored connection only when the
// user agrees; No leaves the wallet file as it was.
void TestProgressOverlay::serverTestAsksBeforeReplacingAnotherConnection()
{
    QFile::remove(ConnexionWalletManager::walletFilePath());
    ServerSettings stored;
    stored.setFtpSettings(ClosedPortFtpSettings(2199));
    QVERIFY(ConnexionWalletManager().writeSettings(stored, QStringLiteral("Closed FTP")));
    const QByteArray before = TestSupport::readFile(ConnexionWalletManager::walletFilePath());
    ServerSettings tested;
    tested.setFtpSettings(ClosedPortFtpSettings(2121));
    tested.setName(QStringLiteral("Wrong password FTP"));
    QCOMPARE(tested.hashSettings(), stored.hashSettings());

    ModalAnswerer answerer;
    for (const bool replace : {false, true}) {
        QStringList questions;
        answerer.enqueue([](QDialog *dialog) { dialog->reject(); });
        answerer.enqueue([&questions, replace](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (!box) {
                dialog->reject();
                return;
            }
            questions << box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        testServerSettingsInDialog(nullptr, tested);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(QLatin1String("\"Closed FTP - ")), qPrintable(questions.first()));
        QVERIFY2(questions.first().contains(QLatin1String("\"Wrong password FTP\" would take its place")),
                 qPrintable(questions.first()));
        const ConnexionWalletManager wallet;
        QCOMPARE(wallet.settingsList().size(), 1);
        if (!replace) {
            QCOMPARE(TestSupport::readFile(ConnexionWalletManager::walletFilePath()), before);
            continue;
        }
        QCOMPARE(wallet.settingsList().first().name(), QStringLiteral("Wrong password FTP"));
        QCOMPARE(wallet.settingsList().first().ftpSettings().port(), 2121);
    }
    // Its own connection tested again takes the outcome without a word.
    answerer.enqueue([](QDialog *dialog) { dialog->reject(); });
    testServerSettingsInDialog(nullptr, tested);
    QCOMPARE(answerer.answered(), 5);
    QFile::remove(ConnexionWalletManager::walletFilePath());
}

// A publication into a local folder that the project published into before, and that holds no
// log of it now (a disk away, the folder emptied), writes the whole site there and says so on
// its card; the next one into the folder as it is says nothing more than it was published.
void TestProgressOverlay::folderThatLostItsPublicationIsSaidOnTheCard()
{
    QTemporaryDir scratch;
    QVERIFY(openSiteProject(scratch, true));
    Project *project = Project::instance();
    const QString published = scratch.filePath(QStringLiteral("published"));
    QVERIFY(QDir().mkpath(published));
    {
        PublicationSettingsMgr manager(project);
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(true);
        settings.localPublication().setLocalFolder(published);
        QVERIFY(manager.save(settings));
    }
    Synchronizer previewRuns;
    Synchronizer publication;
    WidgetProjectDesktop desktop(nullptr, &previewRuns, &publication);
    TuileItemWidget *tileItem = desktop.tileBoard()->getTuile(QStringLiteral("publish"));
    QVERIFY(tileItem && tileItem->findChild<FlatButtonProgressWidget *>());
    FlatButtonProgressWidget &tile = *tileItem->findChild<FlatButtonProgressWidget *>();
    FlatButtonProgressWidget button;
    button.resize(GuiTheme::buttonStyleOrange().fixedSize);
    button.connectSynchronizer(&publication);
    const QString said = QStringLiteral("Published\ninto the local folder");
    const QString lost = said + QStringLiteral("\nNo earlier publication was there: all was written");

    // The first publication into a folder writes the whole site as a matter of course.
    QVERIFY(runToEnd(publication, [&] { publication.publish(project); }));
    QVERIFY(!publication.hasError());
    QCOMPARE(tile.message(), said);
    QVERIFY(QDir(published).removeRecursively());
    QVERIFY(QDir().mkpath(published));
    QVERIFY(runToEnd(publication, [&] { publication.publish(project); }));
    QVERIFY(!publication.hasError());
    QVERIFY(publication.folderLostItsPublication());
    QVERIFY(QFileInfo::exists(published + QStringLiteral("/index.html")));
    for (FlatButtonProgressWidget *card : {&tile, &button}) {
        QVERIFY(card->isVisibleTo(card->parentWidget()) && card->hasOutcome() && !card->hasError());
        QCOMPARE(card->message(), lost);
        QVERIFY(!card->showsUpToDate());
    }
    QString drawn;
    QVERIFY2(wholeLinesShown(tile, &drawn) == lost.count(QLatin1Char('\n')) + 1, qPrintable(drawn));
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    if (!shots.isEmpty()) {
        tileItem->grab().save(shots + QStringLiteral("/tile_folder_lost_its_publication.png"));
        button.grab().save(shots + QStringLiteral("/button_folder_lost_its_publication.png"));
    }

    QVERIFY(runToEnd(publication, [&] { publication.publish(project); }));
    QVERIFY(!publication.folderLostItsPublication());
    QCOMPARE(tile.message(), said);
}

void TestProgressOverlay::cleanup()
{
    DialogBase::setTestAnswerer({});
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    mProject.reset();
    Project *open = Project::instance();
    if (open->isOpened()) {
        QDir(open->path(Project::SynchroFolder)).removeRecursively();
        open->closeProject();
    }
}

bool TestProgressOverlay::openSiteProject(const QTemporaryDir &scratch, bool asOpenProject)
{
    const QString convert = TestSupport::findProgram(QStringLiteral("convert"));
    if (convert.isEmpty()) {
        qWarning("required program 'convert' is not installed (run scripts/setup.sh)");
        return false;
    }
    const QString folder = scratch.filePath(QStringLiteral("site"));
    if (!SynchroTestDriver::prepareSiteProject(
            TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder, convert))
        return false;
    Project *project = Project::instance();
    if (!asOpenProject) {
        mProject = std::make_unique<Project>();
        project = mProject.get();
    }
    if (!project->openProject(folder, true))
        return false;
    // The generated site lies in the application's data folder, which outlives the scratch folder.
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
    return true;
}

void TestProgressOverlay::saveServerSettings(quint16 port)
{
    QVERIFY(saveLoopbackPublication(mProject.get(), port, false, true));
}

// Where the user started it, the end of a publication says what was sent, that nothing was to
// be sent, or why it failed.
void TestProgressOverlay::publicationEndSaysWhatHappened()
{
    QTemporaryDir scratch;
    QVERIFY(openSiteProject(scratch));
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QString why;
    QVERIFY2(PeerUser::ensure(PeerUser::password(), &why), qPrintable(why));
    QVERIFY2(server.start(VsftpdPeer::Plain, serverDir.path(), serverDir.filePath(QStringLiteral("login")),
                          PeerUser::password(), nullptr, &why),
             qPrintable(why));
    saveServerSettings(server.port());
    UrlCatcher browser;

    Synchronizer synchronizer;
    FlatButtonProgressWidget desktop;
    FlatButtonProgressWidget editor;
    FlatButtonProgressWidget editorButton;
    for (FlatButtonProgressWidget *widget : {&desktop, &editor}) {
        widget->resize(160, 80);
        widget->connectSynchronizer(&synchronizer);
    }
    editorButton.resize(GuiTheme::buttonStyleOrange().fixedSize);
    editorButton.connectSynchronizer(&synchronizer);
    // On the editor's small button every line of the outcome is drawn whole inside the card.
    const auto outcomeFitsTheEditorButton = [&editorButton] {
        const QStringList lines = editorButton.cardLines();
        QFont font = editorButton.font();
        font.setPixelSize(10);
        font.setBold(true);
        const QFontMetrics metrics(font);
        const QRect room = editorButton.cardTextRect();
        QVERIFY2(lines.join(QLatin1Char(' ')) == QString(editorButton.message()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY2(lines.size() * metrics.lineSpacing() <= room.height(), qPrintable(lines.join(QLatin1Char('|'))));
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room.width(), qPrintable(line));
        QVERIFY(room.right() < editorButton.closeButton()->geometry().left());
    };
    const auto publish = [&] { synchronizer.publish(mProject.get()); };

    QVERIFY(runToEnd(synchronizer, publish));
    QVERIFY(!synchronizer.hasError());
    const int sent = uploadsIn(server.logText());
    QVERIFY(sent > 10);
    QCOMPARE(synchronizer.sentFileCount(), sent);
    QVERIFY(desktop.hasOutcome() && desktop.isVisible() && !desktop.hasError());
    QCOMPARE(desktop.message(), FlatButtonProgressWidget::tr("Published\n%n file(s) sent", nullptr, sent));
    QCOMPARE(editor.message(), desktop.message());
    QVERIFY(desktop.closeButton()->isVisibleTo(&desktop));
    outcomeFitsTheEditorButton();

    // Nothing changed: nothing is sent, and the user is told so.
    QVERIFY(runToEnd(synchronizer, publish));
    QCOMPARE(uploadsIn(server.logText()), sent);
    QCOMPARE(desktop.message(), QStringLiteral("Nothing to publish\nThe site is up to date"));
    outcomeFitsTheEditorButton();
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        editorButton.grab().save(QStringLiteral("progressoverlay_editor_up_to_date.png"));
    // A click on the outcome goes to the button under it, which runs again; the close button
    // takes the outcome away.
    {
        QPushButton button;
        button.resize(160, 80);
        button.show();
        desktop.setParent(&button);
        desktop.show();
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&desktop, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(desktop.isVisible() && desktop.hasOutcome());
        desktop.closeButton()->click();
        QVERIFY(!desktop.isVisible() && !desktop.hasOutcome());
        desktop.setParent(nullptr);
    }

    // The server is gone when a change is to be sent: the failure shows the publisher's own text.
    server.stop();
    Page page;
    QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(page.save(mProject.get()));
    LogCapture capture;
    QVERIFY(runToEnd(synchronizer, publish));
    QVERIFY(synchronizer.hasError());
    QVERIFY(desktop.hasError() && editor.hasError() && !desktop.hasOutcome());
    QCOMPARE(desktop.message(), QStringLiteral("Publication failed"));
    const QStringList errors = desktop.runErrors();
    QVERIFY(!errors.isEmpty());
    QVERIFY2(capture.contains(errors.last()), qPrintable(errors.last()));
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << box->windowTitle() << box->text();
        return int(QMessageBox::Close);
    });
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, editor.whyRect().center());
    QCOMPARE(shown, QStringList({QStringLiteral("Publication failed"), errors.join(QStringLiteral("\n\n"))}));
}

void TestProgressOverlay::previewShowsItsAddress_data()
{
    QTest::addColumn<bool>("browser");
    QTest::newRow("the browser opens") << true;
    QTest::newRow("no browser can be started") << false;
}

// The address the preview serves is shown over the button and logged; when no browser starts,
// a box says so with the address to open by hand.
void TestProgressOverlay::previewShowsItsAddress()
{
    QFETCH(bool, browser);
    QTemporaryDir scratch;
    QVERIFY(openSiteProject(scratch));
    UrlCatcher catcher(browser);
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });

    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 80);
    widget.connectSynchronizer(&synchronizer);
    LogCapture capture;
    QVERIFY(runToEnd(synchronizer, [&] { synchronizer.preview(mProject->folder(), 3, false); }));
    QVERIFY(!synchronizer.hasError());
    const QString address = synchronizer.previewUrl();
    QVERIFY2(address.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(address));
    QCOMPARE(httpStatus(address), 200);

    QCOMPARE(widget.servedAddress(), address);
    QVERIFY(widget.isVisible() && !widget.hasError() && !widget.hasOutcome());
    QVERIFY(widget.toolTip().contains(address));
    // Only the strip at the bottom takes the mouse: the button under the rest stays usable.
    QVERIFY(!widget.mask().isEmpty());
    QVERIFY(!widget.mask().contains(QPoint(80, 20)));
    QVERIFY(widget.mask().contains(QPoint(80, 75)));
    QVERIFY(capture.contains(address));

    if (browser) {
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl(address)}));
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(QLatin1String("browser could not be started")), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains(address), qPrintable(boxes.first()));
    }
    synchronizer.previewServer()->stopServer();
}

void TestProgressOverlay::cardTextKeepsWholeWords_data()
{
    QTest::addColumn<QString>("text");
    // Whether the editor's small button shows all of it, not only its first lines.
    QTest::addColumn<bool>("wholeOnButton");
    QTest::newRow("publication failed") << "Publication failed" << true;
    QTest::newRow("preview failed") << "Preview failed" << true;
    QTest::newRow("published with a warning") << "Published, 1 warning\n75 files sent" << true;
    QTest::newRow("preview with a warning") << "Preview ready, 1 warning" << true;
    QTest::newRow("up to date with warnings") << "Nothing to publish, 2 warnings\nThe site is up to date" << false;
    QTest::newRow("sent and removed with warnings") << "Published, 12 warnings\n1234 files sent\n56 files removed" << false;
    QTest::newRow("preview stopped") << "Preview stopped" << true;
    QTest::newRow("publication stopped before sending") << "Publication stopped\nNothing was sent" << true;
    QTest::newRow("publication stopped, files of the user kept") << "Publication stopped\nYour files in the folder are kept" << false;
    QTest::newRow("publication stopped into the folder") << "Publication stopped\nThe next publication writes the rest" << false;
    QTest::newRow("publication stopped after sending")
        << "Publication stopped\n1234 files sent\nThe next publication sends the rest" << false;
    QTest::newRow("published whole into a folder that lost its publication")
        << "Published\ninto the local folder\nNo earlier publication was there: all was written"
        << false;
    QTest::newRow("ended with changes left, written whole into a folder that lost its publication")
        << "Ended with changes left to publish\nNo earlier publication was there: all was written" << false;
}

// On the dashboard's Publish tile, at its own size and in its own font, and on the editor's
// button, a card breaks its text between words only, smaller where its room needs it; on the
// small button, its first lines only when the room holds no more.
void TestProgressOverlay::cardTextKeepsWholeWords()
{
    QFETCH(QString, text);
    QFETCH(bool, wholeOnButton);
    Synchronizer preview;
    Synchronizer publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    TuileItemWidget *tile = desktop.tileBoard()->getTuile(QStringLiteral("publish"));
    QVERIFY(tile);
    auto *tileCard = tile->findChild<FlatButtonProgressWidget *>();
    QVERIFY(tileCard);
    FlatButtonProgressWidget buttonCard;
    buttonCard.resize(GuiTheme::buttonStyleOrange().fixedSize);
    buttonCard.connectSynchronizer(&publication);
    // A failure gives a card its smallest room, above its link; the text is the card's to lay out.
    // A stopped run clears the failure, and its card has no link when the run said nothing.
    const bool stopped = text.contains(QLatin1String(" stopped"));
    if (stopped)
        emit publication.synchroStopped();
    else
        emit publication.errorOccured();
    const int lineCount = text.count(QLatin1Char('\n')) + 1;
    for (FlatButtonProgressWidget *card : {tileCard, &buttonCard}) {
        QVERIFY(stopped ? card->showsStopped() : card->hasError() && !card->whyRect().isNull());
        card->onProgressMessage(text);
        QString drawn;
        const int shown = wholeLinesShown(*card, &drawn);
        const bool whole = card == tileCard || wholeOnButton;
        QVERIFY2(whole ? shown == lineCount : shown >= 1, qPrintable(drawn));
        QVERIFY2(card->cardLinesFont().pixelSize() >= 8, qPrintable(drawn));
    }
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        tile->grab().save(QStringLiteral("card_tile_%1.png").arg(name));
        buttonCard.grab().save(QStringLiteral("card_button_%1.png").arg(name));
    }
}

void TestProgressOverlay::runWithWarningsSaysSoOnItsCard_data()
{
    QTest::addColumn<bool>("publication");
    QTest::newRow("publication into the local folder") << true;
    QTest::newRow("preview") << false;
}

// A run that ends well but says something on the way (here a file that a page attaches and
// that is gone) counts it on its card, on the tile and on the editor's button alike; the
// card's link shows the text, which the log keeps, and a run without a warning has neither
// count nor link. The card goes once the site changes; a preview's gives way to the strip of
// its address then, as once closed.
void TestProgressOverlay::runWithWarningsSaysSoOnItsCard()
{
    QFETCH(bool, publication);
    QTemporaryDir scratch;
    QVERIFY(openSiteProject(scratch));
    UrlCatcher browser;
    if (publication) {
        PublicationSettingsMgr manager(mProject.get());
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(true);
        settings.localPublication().setLocalFolder(scratch.filePath(QStringLiteral("published")));
        QVERIFY(manager.save(settings));
    }
    const QString brochure = mProject->path(Project::FilesFolder) + QStringLiteral("brochure.pdf");
    QVERIFY(QFile::rename(brochure, scratch.filePath(QStringLiteral("brochure.pdf"))));

    Synchronizer previewRuns;
    Synchronizer publicationRuns;
    Synchronizer &synchronizer = publication ? publicationRuns : previewRuns;
    WidgetProjectDesktop desktop(nullptr, &previewRuns, &publicationRuns);
    TuileItemWidget *tileItem = desktop.tileBoard()->getTuile(publication ? QStringLiteral("publish") : QStringLiteral("preview"));
    QVERIFY(tileItem && tileItem->findChild<FlatButtonProgressWidget *>());
    FlatButtonProgressWidget &tile = *tileItem->findChild<FlatButtonProgressWidget *>();
    FlatButtonProgressWidget button;
    button.resize(GuiTheme::buttonStyleOrange().fixedSize);
    button.connectSynchronizer(&synchronizer);
    const auto run = [&] {
        if (publication)
            synchronizer.publish(mProject.get());
        else
            synchronizer.preview(mProject->folder(), 3, false);
    };
    std::unique_ptr<LogCapture> capture = std::make_unique<LogCapture>();
    QVERIFY(runToEnd(synchronizer, run));
    QVERIFY(!synchronizer.hasError());
    const QString headline = FlatButtonProgressWidget::tr("%1, %n warning(s)", nullptr, 1)
                                 .arg(publication ? QStringLiteral("Published") : QStringLiteral("Preview ready"));
    for (FlatButtonProgressWidget *card : {&tile, &button}) {
        QVERIFY(card->isVisibleTo(card->parentWidget()) && card->hasOutcome() && card->hasWarnings() && !card->hasError());
        QCOMPARE(card->message().section(QLatin1Char('\n'), 0, 0), headline);
        QCOMPARE(card->runErrors().size(), 1);
        QVERIFY2(card->runErrors().first().contains(QDir::toNativeSeparators(brochure)), qPrintable(card->runErrors().first()));
        QVERIFY(card->toolTip().contains(card->runErrors().first()));
        QVERIFY(!card->whyRect().isNull() && card->rect().contains(card->whyRect()));
        QVERIFY(!card->whyRect().intersects(card->closeButton()->geometry()));
        QString drawn;
        QVERIFY2(wholeLinesShown(*card, &drawn) >= 1, qPrintable(drawn));
    }
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        tileItem->grab().save(QStringLiteral("warning_card_tile_%1.png").arg(publication ? "publication" : "preview"));
        button.grab().save(QStringLiteral("warning_card_button_%1.png").arg(publication ? "publication" : "preview"));
    }
    QString drawn;
    QCOMPARE(wholeLinesShown(tile, &drawn), tile.message().count(QLatin1Char('\n')) + 1);

    // The link shows the warning; a click elsewhere on the card goes to the button under it.
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << box->windowTitle() << box->text();
        return int(QMessageBox::Close);
    });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.whyRect().center());
    QCOMPARE(shown, QStringList({publication ? QStringLiteral("Publication warnings") : QStringLiteral("Preview warnings"),
                                 button.runErrors().first()}));
    QVERIFY(button.hasWarnings());

    // The log, where the user reads what a run said, keeps the warning.
    const QString warning = button.runErrors().first();
    QVERIFY2(capture->contains(warning), qPrintable(warning));
    capture.reset();

    const QString address = synchronizer.previewUrl();
    if (!publication) {
        // Closed, the card leaves the strip that serves the site again.
        QCOMPARE(button.servedAddress(), address);
        button.closeButton()->click();
        QVERIFY(button.isVisible() && !button.hasOutcome());
        QCOMPARE(button.servedAddress(), address);
        QVERIFY(!button.mask().isEmpty());
        QVERIFY(button.whyRect().isNull());
    }

    // A page saved since: the warnings' card goes with the state of the site it told of; a
    // preview's leaves the strip of its address.
    {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
        QVERIFY(page.save(mProject.get()));
    }
    for (FlatButtonProgressWidget *card : {&tile, &button}) {
        QVERIFY2(!card->hasOutcome() && !card->hasWarnings() && card->whyRect().isNull(), qPrintable(card->message()));
        if (publication) {
            QVERIFY(!card->isVisibleTo(card->parentWidget()));
        } else {
            QVERIFY(card->isVisibleTo(card->parentWidget()) && !card->mask().isEmpty());
            QCOMPARE(card->servedAddress(), address);
        }
    }
    if (!publication)
        synchronizer.previewServer()->stopServer();

    // The file back, the next run has nothing to say.
    QVERIFY(QFile::rename(scratch.filePath(QStringLiteral("brochure.pdf")), brochure));
    QVERIFY(runToEnd(synchronizer, run));
    QVERIFY(!synchronizer.hasError());
    QVERIFY(!tile.hasWarnings() && tile.whyRect().isNull());
    QVERIFY2(!tile.message().contains(QLatin1String("warning")), qPrintable(tile.message()));
    if (!publication) {
        QVERIFY(!tile.hasOutcome() && !tile.servedAddress().isEmpty());
        synchronizer.previewServer()->stopServer();
    }
}

void TestProgressOverlay::finishedCardGoesOnceTheSiteChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("page saved") << "page";
    QTest::newRow("page file renamed") << "rename";
    QTest::newRow("new publication folder") << "folder";
    QTest::newRow("language order") << "languages";
    QTest::newRow("project settings") << "settings";
    QTest::newRow("text styles") << "styles";
    QTest::newRow("web fonts") << "fonts";
}

// The card of a publication, on the Publish tile and on the editor's button, tells of the site
// as it was: once the site changes after the run, whatever the road, the card goes and the
// button under it shows that the site is to be published again. The marker announced again
// with no change leaves it.
void TestProgressOverlay::finishedCardGoesOnceTheSiteChanges()
{
    QFETCH(QString, change);
    QTemporaryDir scratch;
    // The frames of the user's roads work on the open project.
    QVERIFY(openSiteProject(scratch, true));
    Project *project = Project::instance();
    const QString published = scratch.filePath(QStringLiteral("published"));
    const QString other = scratch.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(published) && QDir().mkpath(other));
    {
        PublicationSettingsMgr manager(project);
        PublicationSettings settings;
        manager.load(settings);
        settings.localPublication().setEnabled(true);
        settings.localPublication().setLocalFolder(published);
        QVERIFY(manager.save(settings));
    }

    Synchronizer previewRuns;
    Synchronizer publication;
    WidgetProjectDesktop desktop(nullptr, &previewRuns, &publication);
    TuileItemWidget *tileItem = desktop.tileBoard()->getTuile(QStringLiteral("publish"));
    QVERIFY(tileItem && tileItem->findChild<FlatButtonProgressWidget *>());
    FlatButtonProgressWidget &tile = *tileItem->findChild<FlatButtonProgressWidget *>();
    FlatButtonProgressWidget button;
    button.resize(GuiTheme::buttonStyleOrange().fixedSize);
    button.connectSynchronizer(&publication);
    const bool shots = qEnvironmentVariableIsSet("SITELUNE_SHOTS") && change == QLatin1String("page");

    QVERIFY(runToEnd(publication, [&] { publication.publish(project); }));
    QVERIFY(!publication.hasError());
    QVERIFY(WebPublisher::isWebsitePublished(project));
    QVERIFY(WebPublisher::writePublishedMarker(project));
    for (FlatButtonProgressWidget *card : {&tile, &button}) {
        QVERIFY(card->isVisibleTo(card->parentWidget()) && card->hasOutcome() && !card->hasWarnings());
        QCOMPARE(card->message(), QStringLiteral("Published\ninto the local folder"));
    }
    if (shots) {
        tileItem->grab().save(QStringLiteral("dashboard_card_published.png"));
    }

    if (change == QLatin1String("page")) {
        Page page;
        QVERIFY(page.openByKey(project, QStringLiteral("pages/about.xml")));
        QVERIFY(page.save(project));
    } else if (change == QLatin1String("rename")) {
        // The page's own file is not saved: the new name alone changes the site.
        Page page;
        QVERIFY(page.openByKey(project, QStringLiteral("pages/about.xml")));
        FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
        frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(QStringLiteral("about-us"));
        QVERIFY(frame.propertiesWidget()->validate());
        QVERIFY(frame.propertiesWidget()->save());
    } else if (change == QLatin1String("folder")) {
        DialogBase::setTestAnswerer([other](QDialog &dialog) {
            auto *local = qobject_cast<EditLocalPublicationSettingsDialog *>(&dialog);
            if (!local)
                return int(QMessageBox::Ok);
            local->findChild<QGroupBox *>(QStringLiteral("cb_enable_local_publication"))->setChecked(true);
            local->setChosenFolder(other);
            local->accept();
            return local->result();
        });
        MainWidgetPublicationSettings settings;
        settings.findChild<QPushButton *>(QStringLiteral("bt_advanced_publication"))->click();
        QVERIFY(settings.save());
    } else if (change == QLatin1String("languages") || change == QLatin1String("settings")) {
        FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
        if (change == QLatin1String("languages")) {
            auto *table = frame.propertiesWidget()->findChild<LanguageTableWidget *>();
            QVERIFY(table);
            table->selectLang(QStringLiteral("en"));
            table->upLang();
        } else {
            QTest::keyClicks(frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_google_stat_code")),
                             QStringLiteral("ua-12345678-1"));
        }
        QVERIFY(frame.modifierManager()->isModified());
        QVERIFY(frame.modifierManager()->internalSave());
    } else if (change == QLatin1String("styles")) {
        TextStyleManager *styles = TextStyleManager::instance();
        QVERIFY(styles && !styles->styles().isEmpty());
        QVERIFY(styles->keepChange([styles] { styles->styles().first()->setFontSize(QStringLiteral("31")); }));
    } else if (change == QLatin1String("fonts")) {
        WebFontManager *fonts = WebFontManager::instance();
        QVERIFY(fonts);
        QVERIFY(fonts->keepChange([fonts] {
            auto *font = new WebFont;
            font->setName(QStringLiteral("Lato"));
            fonts->addFont(font);
        }));
    }

    QVERIFY(!WebPublisher::isWebsitePublished(project));
    for (FlatButtonProgressWidget *card : {&tile, &button})
        QVERIFY2(!card->hasOutcome() && !card->isVisibleTo(card->parentWidget()), qPrintable(card->message()));
    if (shots) {
        tileItem->grab().save(QStringLiteral("dashboard_card_after_edit.png"));
    }
}

void TestProgressOverlay::changeDuringPublicationIsLeftToPublish_data()
{
    QTest::addColumn<bool>("intoFolder");
    // When the page is saved: once the files are generated, when the editor is free again
    // ("generated"); once the run is logged in to the server, before it sends anything
    // ("sending"); or once the run has marked the site published, before its card says so
    // ("marked").
    QTest::addColumn<QString>("moment");
    QTest::newRow("server, saved once generated") << false << QStringLiteral("generated");
    QTest::newRow("server, saved while sending") << false << QStringLiteral("sending");
    QTest::newRow("local folder, saved once generated") << true << QStringLiteral("generated");
    QTest::newRow("server, saved once marked published") << false << QStringLiteral("marked");
    QTest::newRow("local folder, saved once marked published") << true << QStringLiteral("marked");
}

// A page saved while a publication goes on is not in what the run sends: the run ends without
// the published marker, and its card, on the Publish tile and on the editor's button, says that
// changes are left to publish instead of "Published". The next run sends the page and marks the
// site published.
void TestProgressOverlay::changeDuringPublicationIsLeftToPublish()
{
    QFETCH(bool, intoFolder);
    QFETCH(QString, moment);
    QTemporaryDir scratch;
    // The dashboard tells the open project's published state.
    QVERIFY(openSiteProject(scratch, true));
    Project *project = Project::instance();
    QTemporaryDir serverDir;
    VsftpdPeer server;
    if (intoFolder) {
        QVERIFY(saveFolderPublication(project, scratch.filePath(QStringLiteral("published"))));
    } else {
        QString why;
        QVERIFY2(PeerUser::ensure(PeerUser::password(), &why), qPrintable(why));
        QVERIFY2(server.start(VsftpdPeer::Plain, serverDir.path(), serverDir.filePath(QStringLiteral("login")),
                              PeerUser::password(), nullptr, &why),
                 qPrintable(why));
        QVERIFY(saveLoopbackPublication(project, server.port(), false, true));
    }
    UrlCatcher browser;

    Synchronizer previewRuns;
    Synchronizer publication;
    WidgetProjectDesktop desktop(nullptr, &previewRuns, &publication);
    TuileItemWidget *tileItem = desktop.tileBoard()->getTuile(QStringLiteral("publish"));
    QVERIFY(tileItem && tileItem->findChild<FlatButtonProgressWidget *>());
    FlatButtonProgressWidget &tile = *tileItem->findChild<FlatButtonProgressWidget *>();
    FlatButtonProgressWidget button;
    button.resize(GuiTheme::buttonStyleOrange().fixedSize);
    button.connectSynchronizer(&publication);
    const auto publish = [&] { publication.publish(project); };

    // The page is saved on the GUI thread while the worker waits at the chosen moment.
    QObject gui;
    bool saved = false;
    const auto savePage = [&] {
        if (saved)
            return;
        saved = true;
        Page page;
        QVERIFY(page.openByKey(project, QStringLiteral("pages/about.xml")));
        QVERIFY(page.save(project));
    };
    if (moment != QLatin1String("generated")) {
        // The run takes the marker away on the worker once it is logged in, and says so again
        // once it has written it.
        const bool once = moment == QLatin1String("marked");
        connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, &gui, [&, once] {
            if (QThread::currentThread() != gui.thread() && WebPublisher::isWebsitePublished(project) == once)
                QMetaObject::invokeMethod(&gui, savePage, Qt::BlockingQueuedConnection);
        }, Qt::DirectConnection);
    } else {
        connect(&publication, &Synchronizer::generationFileFinished, &gui, savePage, Qt::BlockingQueuedConnection);
    }
    QVERIFY(runToEnd(publication, publish));
    QVERIFY(saved);
    QVERIFY(!publication.hasError());
    QObject::disconnect(GuiSignalHandler::instance(), nullptr, &gui, nullptr);
    QObject::disconnect(&publication, nullptr, &gui, nullptr);
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    if (!shots.isEmpty()) {
        const QString name = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        tileItem->grab().save(shots + QStringLiteral("/tile_%1.png").arg(name));
        button.grab().save(shots + QStringLiteral("/button_%1.png").arg(name));
    }
    const int sent = uploadsIn(server.logText());
    QVERIFY(intoFolder || sent > 10);

    QString expected = QStringLiteral("Ended with changes left to publish");
    if (!intoFolder)
        expected += QLatin1Char('\n') + FlatButtonProgressWidget::tr("%n file(s) sent", nullptr, sent);
    for (FlatButtonProgressWidget *card : {&tile, &button}) {
        QVERIFY(card->isVisibleTo(card->parentWidget()) && card->hasOutcome() && !card->hasError());
        QCOMPARE(card->message(), expected);
        QVERIFY(!card->showsUpToDate());
    }
    // Whole on the tile; on the editor's small button, its first line at least.
    QString drawn;
    QVERIFY2(wholeLinesShown(tile, &drawn) == expected.count(QLatin1Char('\n')) + 1, qPrintable(drawn));
    QVERIFY2(wholeLinesShown(button, &drawn) >= 1, qPrintable(drawn));
    QVERIFY(!WebPublisher::isWebsitePublished(project));

    // The next run sends the saved page, and only then is the site published.
    const QStringList before = uploadedFiles(server.logText());
    QVERIFY(runToEnd(publication, publish));
    QVERIFY(!publication.hasError());
    QVERIFY(WebPublisher::isWebsitePublished(project));
    if (intoFolder) {
        QVERIFY(publication.writtenFileCount() > 0);
        QCOMPARE(tile.message(), QStringLiteral("Published\ninto the local folder"));
    } else {
        const QStringList next = uploadedFiles(server.logText()).mid(before.size());
        QVERIFY2(!next.filter(QStringLiteral("about")).isEmpty(), qPrintable(next.join(QLatin1Char(' '))));
        QCOMPARE(tile.message(), FlatButtonProgressWidget::tr("Published\n%n file(s) sent", nullptr, next.size()));
    }
}

// libcurl is set up before the application object and torn down after it, as the program does.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestProgressOverlay test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_progressoverlay.moc"
