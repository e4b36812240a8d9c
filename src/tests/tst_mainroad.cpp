/*
 * Plays a user's session against the real MainWindow, with dialogs answered by handlers, the
 * browser replaced by a URL handler, and local FTP and SSH servers as targets. Steps hand their
 * findings on through members such as mHomeKey, mAlbumKey, mImageKey and mProbe, so a step that
 * reads one fails when it runs before the step that sets it. insideFrame() gets test code into
 * frames that block in their own loop, and runFromTile() turns an asynchronous run into a result.
 * newProjectFromEveryTemplate() comes last because it closes the project shared by the others and
 * makes one for each row.
 */
#include "QuietStart.h"
#include "ScratchHomeMain.h"
#include "WindowRoadSupport.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "PublicationTestHelpers.h"
#include "ProjectTestHelpers.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Gallery/InspectorCompGallery.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/InspectorCompImage.h"
#include "src/Components/Image/ItemCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/DialogGalleryManager.h"
#include "src/FrameGalleryManager/FrameGalleryManager.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FrameGalleryManager/GalleryManagerWidget.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/Inspector/Inspector.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FrameProjectManager/ProjectExplorerWidget.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FrameResourcesExplorer/PanelTreeView.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/MainWindow.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/PeerUser.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// The road of a new user through the program's own window, offscreen: a project from the
// delivered template, a page built in the editor with an album of the album manager, the
// preview in headless Chromium, publication to vsftpd and to sshd on 127.0.0.1, a second
// publication that sends nothing, and the project opened again. The steps run in order and
// share the project; each one checks what the user would see at that point.
using PublicationTestHelpers::httpStatus;

namespace {

// In milliseconds, so one preview or publication run may take up to 4 minutes.
const int RunTimeout = 240000;
const QString ProjectName = QStringLiteral("Harbour Cafe");
// Has to be the name of a folder under templates/projects/; initTestCase() checks that it exists.
const QString TemplateName = QStringLiteral("Lighthouse");
// The preview test measures the served image against this size: no wider than 1200 pixels and in
// the same 3:2 ratio.
const QSize PhotoSize(1200, 800);

// The texts a dialog shows: a box's texts, or every label of another dialog.
QString shownText(QDialog &dialog)
{
    // The title comes first, and empty texts stay as blank lines. The result is meant for
    // substring searches, such as finding a key's fingerprint wherever the dialog shows it.
    QStringList parts{dialog.windowTitle()};
    if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
        parts << box->text() << box->informativeText() << box->detailedText();
    } else {
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            parts << label->text();
    }
    return parts.join(QLatin1Char('\n'));
}

// Clicks the button of a yes or accept role; false when the dialog has none.
bool clickYes(QDialog &dialog)
{
    // A QMessageBox has button roles of its own and is asked directly; in other dialogs the button
    // boxes are searched for at any depth.
    if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
        for (QAbstractButton *button : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) {
                // The click takes effect before the return, so the caller can read the dialog's
                // result() right afterwards.
                button->click();
                return true;
            }
        }
        return false;
    }
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : buttons->buttons()) {
            const QDialogButtonBox::ButtonRole role = buttons->buttonRole(button);
            if (role == QDialogButtonBox::YesRole || role == QDialogButtonBox::AcceptRole) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

// Answers every dialog of the program through the dialogs' test hook while it lives: a
// handler of the dialog's class when there is one; a message box gets Yes, or OK; a dialog
// that shows the awaited text (a server key's fingerprint) is accepted; others are closed.
class Answers
{
public:
    using Handler = std::function<int(QDialog &)>;

    Answers()
    {
        // The lambda keeps a pointer to this object, so it must not be copied or moved while it is
        // the answerer; the test holds it behind a unique_ptr.
        DialogBase::setTestAnswerer([this](QDialog &dialog) { return answer(dialog); });
    }
    // Clears the hook whoever set it last, so two of these objects should not live at the same
    // time.
    ~Answers() { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); }

    // The order decides: a handler for the class first, then the awaited text, then the default
    // for message boxes, then rejection. A handler therefore wins even over a dialog that shows
    // trustText. Names are matched exactly, so a dialog class with its own meta-object is not
    // served by a handler registered for its base class.
    int answer(QDialog &dialog)
    {
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        const QString text = shownText(dialog);
        const auto handler = handlers.constFind(name);
        if (handler != handlers.cend())
            return handler.value()(dialog);
        // The empty text has to be excluded: every string contains it, and without this test each
        // dialog without a handler would be trusted.
        if (!trustText.isEmpty() && text.contains(trustText)) {
            trusted << text;
            return trust(dialog);
        }
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            // The text is kept because an unexpected box usually explains a failure: runFromTile()
            // stops waiting for a signal when one is added and puts its text among the errors.
            boxes << box->text();
            return box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        }
        return QDialog::Rejected;
    }

    // A box with a Yes button is answered by return value, without a click. Otherwise an accepting
    // button is clicked and the result read back; a box without one gets Ok, and another dialog
    // without one is accepted directly.
    static int trust(QDialog &dialog)
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            if (box->standardButtons().testFlag(QMessageBox::Yes))
                return QMessageBox::Yes;
            if (clickYes(dialog))
                return box->result();
            return QMessageBox::Ok;
        }
        if (!clickYes(dialog))
            dialog.accept();
        return dialog.result();
    }

    // Keyed by class name. Tests pair each insertion with a scope guard that removes it, so that
    // the answers of one step do not reach the next.
    QHash<QString, Handler> handlers;
    // Dialogs that show this text are answered as trusted.
    QString trustText;
    // Not cleared during the run: the early steps require it to be empty, and runFromTile()
    // remembers its size and looks at what was added since.
    QStringList boxes;
    QStringList trusted;
};

// The user's browser: keeps the addresses the program opens.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    BrowserStandIn()
    {
        // The slot is found by its name at run time, which is why this class needs Q_OBJECT and a
        // slot called "open". Web addresses opened through QDesktopServices then arrive here
        // instead of in a real browser.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // The handlers are unset while the object still exists, so that QDesktopServices is not left
    // with a receiver that is gone.
    ~BrowserStandIn() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// A server of the publication, as the settings frame stores it.
class RoadServer : public FTPSettingsSerializable
{
public:
    // Host, account and password are the same for both servers; protocol, port and folder tell
    // them apart, e.g. FTP with an empty folder and SFTP with "www/".
    RoadServer(Protocol protocol, quint16 port, const QString &folder)
    {
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(PeerUser::password());
        mFtpFolder = folder;
        mPublicUrl = QStringLiteral("http://harbour.example/");
    }
};

bool writePhoto(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // Some detail, so that the encoder writes a real photo rather than a flat block.
    QPainter painter(&image);
    // Stripes 20 pixels wide at every 40 pixels: a photo 1200 pixels wide gets 30 of them.
    for (int x = 0; x < size.width(); x += 40)
        painter.fillRect(x, 0, 20, size.height(), color.darker(130));
    // The painter has to finish with the image before the image is saved.
    painter.end();
    // The folder is created first, since QImage::save() does not create missing folders; false
    // means that either step failed.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "JPG", 90);
}

// Every file below a folder with its size and time: two equal snapshots mean nothing was
// written there in between.
QMap<QString, QString> folderSnapshot(const QString &root)
{
    // Paths are relative to the root, so the keys of two different folders can be compared, as the
    // SFTP step does with the FTP folder. The values hold size and modification time in
    // milliseconds, which is meant for comparing one folder with itself at two moments.
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(QDir(root).relativeFilePath(info.filePath()),
                     QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// Uploads according to vsftpd's protocol log.
int uploadCount(const QString &log)
{
    // Counts STOR commands and not distinct files, so a file sent twice counts twice. The log
    // keeps growing during the run, hence callers compare a count with an earlier one.
    static const QRegularExpression stor(QStringLiteral("\"STOR [^\"]*\""));
    return int(log.count(stor));
}


// Searches by the label the user sees, while getTuile() is asked with an identifier such as
// "edit_pages". Gives nullptr when no tile carries the label.
TuileItemWidget *tileLabelled(WidgetProjectDesktop *desktop, const QString &label)
{
    for (TuileItemWidget *tile : desktop->tileBoard()->findChildren<TuileItemWidget *>()) {
        if (tile->label() == label)
            return tile;
    }
    return nullptr;
}

// Runs a frame that the code opens with its own loop: the body runs inside that loop, then
// the frame is left, also when the body failed.
void insideFrame(const std::function<void()> &open, const std::function<void()> &body,
                 const std::function<void()> &leave)
{
    // The timer is queued before open() is called and fires once the frame's loop runs, which is
    // how the body gets its turn while open() blocks. A failed check returns from the body alone,
    // and without the guard the frame would stay open and open() would not come back. The lambda
    // uses the parameters by reference, so open() has to block until the frame is left.
    QTimer::singleShot(0, [&] {
        const auto left = qScopeGuard(leave);
        body();
    });
    open();
}

// The page that the probe of the preview opens in a frame of the preview's own origin, and
// what it reads there once the page and its pictures are loaded.
const char ProbePage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="site" src="%1" style="width:1400px;height:1000px;border:0"></iframe>
<pre id="probe"></pre>
<script>
var frame = document.getElementById('site');
frame.addEventListener('load', function () {
  var d = frame.contentDocument, w = frame.contentWindow;
  var image = d.getElementById('%2');
  var gallery = d.getElementById('%3');
  var show = function (img) {
    var late = img.getAttribute('data-src');
    if (late) img.setAttribute('src', late);
  };
  if (image) { image.scrollIntoView(); show(image); }
  var links = [];
  if (gallery) {
    gallery.querySelectorAll('img').forEach(show);
    gallery.querySelectorAll('a[href]').forEach(function (a) { links.push(a.getAttribute('href')); });
  }
  setTimeout(function () {
    var out = [];
    if (image) {
      var column = image.closest('[class*="col-"]');
      var style = column ? w.getComputedStyle(column) : null;
      var inner = column ? column.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) : -1;
      out.push('image=' + image.naturalWidth + 'x' + image.naturalHeight);
      out.push('shown=' + Math.round(image.getBoundingClientRect().width));
      out.push('column=' + Math.round(inner));
    } else {
      out.push('image=missing');
    }
    var thumbs = gallery ? gallery.querySelectorAll('img') : [];
    var loaded = 0, sources = [];
    for (var i = 0; i < thumbs.length; ++i) {
      if (thumbs[i].complete && thumbs[i].naturalWidth > 0) ++loaded;
      sources.push(thumbs[i].getAttribute('src'));
    }
    out.push('thumbs=' + thumbs.length);
    out.push('loaded=' + loaded);
    out.push('files=' + sources.concat(links).join('|'));
    document.getElementById('probe').textContent = out.join(' ');
  }, 3000);
});
</script></body></html>
)";

} // namespace

// Qt Test calls the private slots in the order of their declaration, and this test depends on it:
// the album must exist before the page that shows it, and the page before its preview. A new step
// has to be declared after those that set the members it reads.
class TestMainRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void projectFromTheTemplate();
    void albumFromTheAlbumManager();
    void pageBuiltInTheEditor();
    void previewServesThePage();
    void previewShowsTheImageAtItsColumnSize();
    void previewShowsTheAlbumPhotos();
    void publicationToFtp();
    void publicationToSftpAsksForTheKey();
    void reopenedProjectIsIntact();
    void newProjectFromEveryTemplate_data();
    void newProjectFromEveryTemplate();

private:
    WidgetProjectDesktop *desktop() const;
    // Null while there is no window, so callers test it before asking for a synchronizer.
    FrameProjectDesktop *desktopFrame() const { return mWindow ? mWindow->projectDesktopFrame() : nullptr; }
    // Starts a run from a tile of the dashboard and waits for its end; false when it failed.
    bool runFromTile(Synchronizer *synchronizer, const QString &tile, QStringList *errors);
    bool saveServer(const RoadServer &server);
    void buildPage(FramePageEditor *editor);
    // What the probe read in Chromium ("image=1140x760 shown=1140 ..."), or the reason of a failure.
    QString probe(QString *why);

    // Declared first and so destroyed last, after the server objects that work in folders below
    // it.
    QTemporaryDir mScratch;
    std::unique_ptr<Answers> mAnswers;
    std::unique_ptr<BrowserStandIn> mBrowser;
    std::unique_ptr<MainWindow> mWindow;
    ChromiumPeer mChromium;
    VsftpdPeer mFtp;
    SshdPeer mSshd;
    // The folders on disk in which the two servers store what they receive, so that published
    // files can be read and compared directly.
    QString mFtpLogin;
    QString mSftpLogin;
    QString mPhoto;
    QStringList mAlbumPhotos;
    QString mAlbumKey;
    QString mHomeKey;
    // The order matters as well: the list is compared as a whole after the project has been opened
    // again.
    QStringList mPageKeys;
    QString mImageKey;
    // The ids of the placed components, noted in buildPage() and used later to find their elements
    // in the served page.
    QString mImageId;
    QString mGalleryId;
    // Filled by buildPage() as elements are placed, with the plain class name even where the item
    // held the "_nr" part.
    QStringList mAddedClasses;
    // Ends with a slash, so that file names can be appended and relative addresses resolved
    // against it.
    QString mPreviewBase;
    // The raw line from the browser, read once in previewServesThePage() and parsed by the two
    // tests that follow.
    QString mProbe;
    // Addresses as the page writes them, percent-encoded where needed, kept from the preview for
    // the check of the FTP publication.
    QStringList mAlbumFiles;
};

void TestMainRoad::initTestCase()
{
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(vsftpd, "vsftpd");
    SL_REQUIRE_PROGRAM(sshd, "sshd");
    QVERIFY2(QFileInfo::exists(TestSupport::programDataDir() + QStringLiteral("templates/projects/") + TemplateName),
             "the delivered project template is missing from the build's data folder");

    QVERIFY(startWithoutServers());
    // Without the known hosts file the key of the SSH server has not been accepted yet, so the
    // SFTP step can expect to be asked about it.
    QFile::remove(FTPCurl::knownHostsFilePath());

    mPhoto = mScratch.filePath(QStringLiteral("photos/terrace.jpg"));
    QVERIFY(writePhoto(mPhoto, PhotoSize, QColor(0x2a, 0x6f, 0x97)));
    for (const char *name : {"harbour.jpg", "boats.jpg"}) {
        mAlbumPhotos << mScratch.filePath(QStringLiteral("album/") + QLatin1String(name));
        // The list holds one entry after the first photo and two after the second, so the first is
        // red and the second green, and the two files differ in content.
        QVERIFY(writePhoto(mAlbumPhotos.last(), QSize(900, 600), mAlbumPhotos.size() == 1 ? Qt::darkRed : Qt::darkGreen));
    }

    for (const char *work : {"ftp", "sshd"})
        QVERIFY(QDir().mkpath(mScratch.filePath(QLatin1String(work))));
    mFtpLogin = mScratch.filePath(QStringLiteral("ftp_login"));
    mSftpLogin = mScratch.filePath(QStringLiteral("sftp_login"));
    QVERIFY2(mFtp.start(VsftpdPeer::Plain, mScratch.filePath(QStringLiteral("ftp")), mFtpLogin, PeerUser::password(),
                        nullptr, &why),
             qPrintable(why));
    QVERIFY2(mSshd.start(mScratch.filePath(QStringLiteral("sshd")), mSftpLogin, PeerUser::password(), &why),
             qPrintable(why));

    // Has to exist before the first MainWindow, whose constructor already shows the project
    // chooser and waits for its answer.
    mAnswers = std::make_unique<Answers>();
    mBrowser = std::make_unique<BrowserStandIn>();
}

void TestMainRoad::cleanupTestCase()
{
    // The window goes first, while the dialogs it may still raise can be answered; the servers
    // stop last, after the project has been closed.
    mWindow.reset();
    mAnswers.reset();
    mBrowser.reset();
    closeProjectAndSynchroFolder();
    mFtp.stop();
    mSshd.stop();
}

// Looked up at each use instead of being stored, because later steps replace the window. The cast
// gives null when there is no desktop or when it is of another class.
WidgetProjectDesktop *TestMainRoad::desktop() const
{
    return qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
}

bool TestMainRoad::runFromTile(Synchronizer *synchronizer, const QString &tile, QStringList *errors)
{
    WidgetProjectDesktop *dashboard = desktop();
    TuileItemWidget *button = dashboard ? dashboard->tileBoard()->getTuile(tile) : nullptr;
    if (!synchronizer || !button) {
        errors->append(QStringLiteral("no dashboard tile ") + tile);
        return false;
    }
    // The spies are connected before the click, because a run can fail while the click is still
    // being handled.
    QSignalSpy finished(synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(synchronizer, &Synchronizer::errorMessage);
    // Remembers the count, so that boxes of earlier steps neither end this wait nor show up among
    // this run's errors.
    const int boxes = mAnswers->boxes.size();
    emit button->clicked();
    const bool ended = QTest::qWaitFor(
        [&] {
            // First waits for a sign that something came of the click, a signal or a new box, then
            // for the run to stop. Testing isRunning() alone could end the wait at once, before
            // the run has started.
            if (finished.count() + failed.count() == 0 && mAnswers->boxes.size() == boxes)
                return false;
            return !synchronizer->isRunning();
        },
        RunTimeout);
    // Lets the events queued at the end of the run be handled before the messages are collected.
    QCoreApplication::processEvents();
    for (const QList<QVariant> &message : qAsConst(messages))
        errors->append(message.first().toString());
    errors->append(mAnswers->boxes.mid(boxes));
    // A new box ends the wait but is no failure by itself: success takes one finished signal, no
    // error signal and no timeout. The collected errors may therefore be non-empty after a good
    // run.
    return ended && finished.count() == 1 && failed.isEmpty();
}

bool TestMainRoad::saveServer(const RoadServer &server)
{
    PublicationSettingsMgr manager(Project::instance());
    PublicationSettings settings;
    // The stored settings are loaded first, so that what does not concern the server stays as it
    // was.
    manager.load(settings);
    ServerSettings serverSettings = settings.serverSettings();
    // This is a local copy, so it has to be set back into the settings below for the new server to
    // count.
    serverSettings.setFtpSettings(server);
    settings.setServerSettings(serverSettings);
    // A server of its own: the first publication there tests it first.
    settings.setFirstPublication(true);
    return manager.save(settings);
}

void TestMainRoad::projectFromTheTemplate()
{
    QString created;
    // The chooser appears inside the MainWindow constructor, so its handler is registered before
    // the window is made. Creating the project opens the template dialog from within this handler,
    // which means that the second handler answers while the first is still running.
    mAnswers->handlers.insert(QStringLiteral("ProjectManagerDialog"), [&created](QDialog &dialog) {
        // A static_cast is enough, as handlers are picked by the dialog's class name.
        auto &chooser = static_cast<ProjectManagerDialog &>(dialog);
        // The user clicks "new project" and picks the template under a name of their own.
        chooser.projectManager()->onCreateNewProject();
        created = chooser.currentProjectName();
        // 1 and 0 are the values of QDialog::Accepted and QDialog::Rejected: the chooser counts as
        // accepted when a project is open.
        return Project::instance()->isOpened() ? 1 : 0;
    });
    mAnswers->handlers.insert(QStringLiteral("TemplateExplorerDialog"),
                              [](QDialog &dialog) { return pickTemplate(dialog, ProjectName, TemplateName); });
    const auto unhooked = qScopeGuard([this] {
        mAnswers->handlers.remove(QStringLiteral("ProjectManagerDialog"));
        mAnswers->handlers.remove(QStringLiteral("TemplateExplorerDialog"));
    });

    mWindow = std::make_unique<MainWindow>();
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    // created is filled inside the handler, so this also fails when the chooser was not shown at
    // all.
    QCOMPARE(created, ProjectName);
    Project *project = Project::instance();
    QVERIFY(project->isOpened());
    QCOMPARE(QDir(project->folder()).dirName(), ProjectName);
    QVERIFY2(mAnswers->boxes.isEmpty(), qPrintable(mAnswers->boxes.join(QLatin1Char('\n'))));
    mHomeKey = project->homePage();
    mPageKeys = project->pageKeys();
    // The template has to bring more than the home page; the keys are kept to be compared with
    // those of the reopened project.
    QVERIFY(mPageKeys.size() > 1);
    QVERIFY(mPageKeys.contains(mHomeKey));
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    QVERIFY(desktop());
}

void TestMainRoad::albumFromTheAlbumManager()
{
    WidgetProjectDesktop *dashboard = desktop();
    QVERIFY(dashboard);
    TuileItemWidget *tile = tileLabelled(dashboard, QStringLiteral("Photo albums"));
    QVERIFY(tile);
    // Differs from any real count, so the comparison after the frame also fails when the body
    // stopped before the photos were added.
    int photos = -1;
    insideFrame([tile] { emit tile->clicked(); },
                [&] {
                    auto *frame = qobject_cast<FrameGalleryManager *>(FrameDialogMgr::instance()->currentFrame());
                    QVERIFY(frame);
                    GalleryManagerWidget *manager = frame->manager();
                    // The album's name is asked in an input box: the proposed one is kept.
                    ModalAnswerer names;
                    // Queued before addNewGallery(), because that call asks for the name and comes
                    // back only after the input box has been answered.
                    names.enqueueButton(QDialogButtonBox::Ok);
                    manager->addNewGallery();
                    mAlbumKey = manager->currentKey();
                    QVERIFY(mAlbumKey.startsWith(QLatin1String("p_album_")));
                    // Photos dropped from the disk onto the album.
                    manager->editor()->addNewImageFromDisk(mAlbumPhotos, -1);
                    photos = manager->editor()->photoCount();
                },
                [] {
                    if (auto *frame = qobject_cast<FrameGalleryManager *>(FrameDialogMgr::instance()->currentFrame()))
                        frame->reject();
                });
    QCOMPARE(photos, mAlbumPhotos.size());
    // Back on the dashboard, the album is stored with its photos.
    QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
    // A new object is loaded from the project, so this checks what was stored and not what the
    // manager holds in memory. The order of the photos has to be kept as well.
    GalleryObject stored;
    QVERIFY(stored.load(mAlbumKey, Project::instance()));
    QCOMPARE(stored.imageFileNames(), QStringList({"harbour.jpg", "boats.jpg"}));
}

// Has to run inside the editor frame's loop, as pageBuiltInTheEditor() arranges through
// insideFrame(). The order of the clicks matters: a new element goes after the current selection
// and becomes the selection for the next one. A failed check leaves this function early, so the
// steps after it are skipped.
void TestMainRoad::buildPage(FramePageEditor *editor)
{
    PageEditorMainWindow *window = editor->editorWindow();
    QVERIFY(window);
    // The page is loaded after the frame has opened, so it is waited for here; the layout scene is
    // used after that.
    QTRY_VERIFY_WITH_TIMEOUT(CurrentPageManager::instance()->currentPage(), 30000);
    QCOMPARE(CurrentPageManager::instance()->currentPage()->key(), mHomeKey);
    PageLayoutScene *scene = window->layoutScene();
    ActionPanelWidget *actions = editor->toolbarPrincipal()->actionPanel();
    ComponentPanelWidget *palette = actions->componentPanel();
    QVERIFY(scene && palette);
    const QList<QWidget *> structure = palette->structureButtons();
    const QList<QWidget *> components = palette->componentButtons();
    // The buttons are taken by position below: structure 0 and 1, components 0, 1, 3, 5, 6 and 7.
    // A button added to or moved in the palette shifts these, and the exact count of 8 helps to
    // notice it.
    QVERIFY(structure.size() >= 2);
    QCOMPARE(components.size(), 8);

    // A click on a palette button places its element after the selection and selects it.
    const auto add = [&](QWidget *button, const char *expected) -> MObject * {
        auto *generator = qobject_cast<ButtonItemGenerator *>(button);
        if (!generator)
            return nullptr;
        generator->click();
        // The new element is recognised as the one selected item. With none or several selected,
        // item and data stay null, the name is empty and the comparison below rejects it.
        const QList<ItemGeneric *> selected = scene->selection()->selectedItems();
        ItemGeneric *item = selected.size() == 1 ? selected.first() : nullptr;
        auto *component = qobject_cast<ItemComponent *>(item);
        MObject *data = component ? component->dataComponent() : item ? item->data() : nullptr;
        // Structure items hold their per-screen part, "<class>_nr".
        const QString name = data ? QString::fromLatin1(data->metaObject()->className()) : QString();
        // A row may come back as "DataRow" or as "DataRow_nr"; both count as DataRow.
        if (name != QLatin1String(expected) && name != QLatin1String(expected) + QLatin1String("_nr")) {
            qWarning("%s not placed: %d selected, %s", expected, int(selected.size()),
                     data ? data->metaObject()->className() : "-");
            return nullptr;
        }
        // Recorded after the check has passed, so the list holds the elements that were really
        // placed.
        mAddedClasses << QLatin1String(expected);
        return data;
    };
    // Structure comes before content: the container is selected when the row is added, and the row
    // when the first component is.
    QVERIFY(add(structure.at(0), "DataContainer"));
    QVERIFY(add(structure.at(1), "DataRow"));
    QVERIFY(add(components.at(0), "DataCompText"));

    auto *image = qobject_cast<DataCompImage *>(add(components.at(1), "DataCompImage"));
    QVERIFY(image);
    mImageId = image->htmlId();
    // A double click on the image opens the picker, into which the photo is imported from the disk.
    mAnswers->handlers.insert(QStringLiteral("ResourcesDialogExplorer"), [this](QDialog &dialog) {
        auto &picker = static_cast<ResourcesDialogExplorer &>(dialog);
        ResourcesImporter *importer = picker.explorer()->panel()->importer();
        if (!importer)
            return int(QDialog::Rejected);
        // Connected before importFiles(), so that an import that ends quickly is not missed. The
        // overload has to be named because the signal exists with more than one signature.
        QSignalSpy imported(importer, QOverload<const QString &>::of(&ResourcesImporter::resourceImported));
        // What a drop of the file on the picker does.
        picker.explorer()->panel()->importFiles({mPhoto});
        // Waits for the signal and for the importer to stop, so that the picker is not closed over
        // a running import. On a timeout the picker is rejected and mImageKey stays empty, which
        // the check after the double click reports.
        if (!QTest::qWaitFor([&] { return imported.count() == 1 && !importer->isRunning(); }, 60000))
            return int(QDialog::Rejected);
        mImageKey = imported.first().first().toString();
        // The new file is listed once the explorer has taken the end of the import.
        const bool selected = QTest::qWaitFor(
            [&] {
                // The selection is tried again at each poll, because the row may not be there at
                // first; selectedFile() tells when it has taken effect.
                picker.explorer()->setCurrentItem(mImageKey);
                return picker.selectedFile() == mImageKey;
            },
            30000);
        return int(selected ? QDialog::Accepted : QDialog::Rejected);
    });
    const auto pickerUnhooked = qScopeGuard([this] { mAnswers->handlers.remove(QStringLiteral("ResourcesDialogExplorer")); });
    // value(0) gives null for an empty selection, where first() would need at least one entry, so
    // the next line can report the problem.
    auto *imageItem = qobject_cast<ItemCompImage *>(scene->selection()->selectedComponents().value(0));
    QVERIFY(imageItem);
    InspectorCompImage *imageInspector = nullptr;
    // The assignment is part of the condition, so the inspector is fetched again at each try. It
    // has to show this very image, as an inspector of the right class could still belong to
    // another component.
    QTRY_VERIFY_WITH_TIMEOUT((imageInspector = qobject_cast<InspectorCompImage *>(
                                  window->dockInspector()->inspector()->componentInspector()))
                                 && imageInspector->imageData() == image,
                             30000);
    // The picker is opened and answered during this call, so the key of the imported photo is
    // known when it returns.
    imageItem->onDoubleClicked();
    QVERIFY(!mImageKey.isEmpty());
    QCOMPARE(image->images()->normal()->key(), mImageKey);
    // The import has to keep the full 1200 x 800 pixels; a smaller file is accepted later for the
    // published image, not for the resource.
    QCOMPARE(QImage(Project::instance()->path(Project::ResourcesFolder) + mImageKey).size(), PhotoSize);

    QVERIFY(add(components.at(5), "DataCompButtonV2"));
    QVERIFY(add(components.at(6), "DataCompMenu"));
    QVERIFY(add(components.at(7), "DataCompContactForm"));

    // The gallery takes the album through its inspector: "Use an existing gallery".
    auto *gallery = qobject_cast<DataCompGallery *>(add(components.at(3), "DataCompGallery"));
    QVERIFY(gallery);
    mGalleryId = gallery->htmlId();
    InspectorCompGallery *inspector = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((inspector = qobject_cast<InspectorCompGallery *>(
                                  window->dockInspector()->inspector()->componentInspector()))
                                 && inspector->galleryData() == gallery,
                             30000);
    // The change button opens the album chooser from within this handler, so both handlers have to
    // be registered before the edit button is clicked. The album is chosen and accepted there
    // first, and then this dialog is accepted.
    mAnswers->handlers.insert(QStringLiteral("GalleryEditionDialog"), [](QDialog &dialog) {
        auto &edition = static_cast<GalleryEditionDialog &>(dialog);
        edition.editionWidget()->changeButton()->click();
        edition.accept();
        return edition.result();
    });
    mAnswers->handlers.insert(QStringLiteral("DialogGalleryManager"), [this](QDialog &dialog) {
        auto &albums = static_cast<DialogGalleryManager &>(dialog);
        albums.setCurrentKey(mAlbumKey);
        albums.accept();
        return albums.result();
    });
    const auto albumsUnhooked = qScopeGuard([this] {
        mAnswers->handlers.remove(QStringLiteral("GalleryEditionDialog"));
        mAnswers->handlers.remove(QStringLiteral("DialogGalleryManager"));
    });
    inspector->editButton()->click();
    QCOMPARE(gallery->gallery()->key(), mAlbumKey);
    QVERIFY2(mAnswers->boxes.isEmpty(), qPrintable(mAnswers->boxes.join(QLatin1Char('\n'))));

    // Looked at before and after the click, so that the test shows that the button did the saving.
    QVERIFY(scene->isModified());
    actions->saveButton()->click();
    QVERIFY(!scene->isModified());
}

void TestMainRoad::pageBuiltInTheEditor()
{
    QVERIFY(!mAlbumKey.isEmpty());
    WidgetProjectDesktop *dashboard = desktop();
    QVERIFY(dashboard);
    TuileItemWidget *tile = dashboard->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(tile);
    insideFrame([tile] { emit tile->clicked(); },
                [this] {
                    auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
                    QVERIFY(editor);
                    buildPage(editor);
                },
                [] {
                    if (auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame()))
                        editor->reject();
                });
    QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
    // Container, row, text, image, button, menu, contact form and gallery make eight; a lower
    // count means that buildPage() stopped at a failed check.
    QCOMPARE(mAddedClasses.size(), 8);

    // The saved page holds every element placed, the picture and the album.
    const QString saved = QString::fromUtf8(
        TestSupport::readFile(Project::instance()->path(Project::ElementsFolder) + mHomeKey));
    // The names are kept without "_nr", so the saved page has to write the plain class name for
    // the structure elements too.
    for (const QString &element : qAsConst(mAddedClasses))
        QVERIFY2(saved.contains(QStringLiteral("class=\"%1\"").arg(element)), qPrintable(element));
    QVERIFY(saved.contains(mImageKey));
    QVERIFY(saved.contains(mAlbumKey));
}

void TestMainRoad::previewServesThePage()
{
    QVERIFY(!mImageId.isEmpty());
    Synchronizer *preview = desktopFrame() ? desktopFrame()->previewSynchronizer() : nullptr;
    QVERIFY(preview);
    // Counted before the run, so that an address opened earlier is not taken for this one.
    const int opened = mBrowser->urls.size();
    QStringList errors;
    QVERIFY2(runFromTile(preview, QStringLiteral("preview"), &errors), qPrintable(errors.join(QLatin1Char('\n'))));
    // The browser is opened on the preview's address once the run has ended.
    QTRY_VERIFY_WITH_TIMEOUT(mBrowser->urls.size() > opened, 30000);
    const QUrl address = mBrowser->urls.last();
    QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
    // The port is compared with that of the running server, so that an address left from another
    // server would not pass.
    QCOMPARE(address.port(), preview->previewServer()->port());
    QCOMPARE(httpStatus(address), 200);

    const QString home = preview->homePageFile();
    QVERIFY(!home.isEmpty());
    mPreviewBase = QStringLiteral("http://127.0.0.1:%1/").arg(address.port());
    QByteArray page;
    // Fetched over HTTP instead of read from the disk, so that the checks cover what the preview
    // server delivers.
    QCOMPARE(httpStatus(QUrl(mPreviewBase + home), &page), 200);
    // Every component placed is on the page, with the image and the album's grid.
    for (const QByteArray &marker : {QByteArray("id=\"") + mImageId.toUtf8() + '"',
                                     QByteArray("id=\"") + mGalleryId.toUtf8() + '"', QByteArray("<form"),
                                     QByteArray("navbar")})
        QVERIFY2(page.contains(marker), marker.constData());

    // Written into the preview's own folder: the page then has the same origin as the site,
    // without which the browser would keep its script out of the frame's document.
    const QString probeFile = Project::instance()->path(Project::PreviewRoot) + QStringLiteral("road_probe.html");
    // %1 becomes the home page's file, %2 the image's id and %3 the gallery's id. Passing the
    // three in one arg() call replaces them in one pass, so a percent sign inside one value is not
    // read as another marker.
    QVERIFY(TestSupport::writeFile(probeFile, QString::fromLatin1(ProbePage).arg(home, mImageId, mGalleryId).toUtf8()));
    QString why;
    mProbe = probe(&why);
    // Removed before the result is checked, so that a failure does not leave the page in the
    // site's folder.
    QFile::remove(probeFile);
    QVERIFY2(!mProbe.isEmpty(), qPrintable(why));
    QVERIFY2(!mProbe.contains(QLatin1String("image=missing")), qPrintable(mProbe));
}

QString TestMainRoad::probe(QString *why)
{
    const TestSupport::ProcessResult result
        = mChromium.dumpDom(mPreviewBase + QStringLiteral("road_probe.html"), QSize(1440, 1000), 10000);
    // A browser that did not start or ended with an error gives an empty result, with its error
    // output as the reason.
    if (!result.started || result.exitCode != 0) {
        *why = QString::fromUtf8(result.err);
        return QString();
    }
    static const QRegularExpression pre(QStringLiteral("<pre id=\"probe\">([^<]*)</pre>"));
    // The element is empty until the page's script has written into it, so an empty text means
    // that the probe did not finish. The ends of both outputs then serve as the reason.
    const QString seen = pre.match(QString::fromUtf8(result.out)).captured(1);
    if (seen.isEmpty())
        *why = QString::fromUtf8(result.out.right(2000) + '\n' + result.err.right(2000));
    return seen;
}

void TestMainRoad::previewShowsTheImageAtItsColumnSize()
{
    // Digits alone are accepted, so an image outside a "col-" element, for which the probe writes
    // column=-1, fails at the match and the whole line is shown.
    static const QRegularExpression figures(QStringLiteral("image=(\\d+)x(\\d+) shown=(\\d+) column=(\\d+)"));
    const QRegularExpressionMatch match = figures.match(mProbe);
    QVERIFY2(match.hasMatch(), qPrintable(mProbe));
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    const int shown = match.captured(3).toInt();
    const int column = match.captured(4).toInt();
    // Wider than the width a bloc falls back to when its container is not found.
    QVERIFY2(column > 150, qPrintable(mProbe));
    // Column-wide as in the editor, from a file at least that wide and in the photo's ratio.
    QVERIFY2(qAbs(shown - column) <= 2, qPrintable(mProbe));
    QVERIFY2(width >= shown && width <= PhotoSize.width(), qPrintable(mProbe));
    // Compares the ratios by cross-multiplying, without a division: 1140 x 760 gives 1140 * 800 -
    // 760 * 1200 = 0. The allowance of 1200 equals one pixel of height, so 1140 x 761 still passes
    // and 1140 x 762, which is 2400 off, does not.
    QVERIFY2(qAbs(width * PhotoSize.height() - height * PhotoSize.width()) <= PhotoSize.width(), qPrintable(mProbe));
}

void TestMainRoad::previewShowsTheAlbumPhotos()
{
    // The file list is the last field of the line and may be empty, as for a page without its
    // gallery; the counts below then fail.
    static const QRegularExpression figures(QStringLiteral("thumbs=(\\d+) loaded=(\\d+) files=(\\S*)"));
    const QRegularExpressionMatch match = figures.match(mProbe);
    QVERIFY2(match.hasMatch(), qPrintable(mProbe));
    QCOMPARE(match.captured(1).toInt(), mAlbumPhotos.size());
    // Each thumbnail and each photo it opens is served.
    const QStringList files = match.captured(3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // The probe lists the sources of the thumbnails and then the links to the photos, so two
    // photos give four addresses.
    QCOMPARE(files.size(), 2 * mAlbumPhotos.size());
    mAlbumFiles = files;
    QStringList statuses;
    bool allServed = true;
    // Every file is requested before the verdict, so that the message lists all the statuses and
    // not just the first bad one.
    for (const QString &file : files) {
        // The addresses in the page may be relative, so they are resolved against the preview's
        // root as the browser would do.
        const int status = httpStatus(QUrl(mPreviewBase).resolved(QUrl(file)));
        statuses << QStringLiteral("%1 %2").arg(status).arg(file);
        allServed = allServed && status == 200;
    }
    QVERIFY2(allServed, qPrintable(statuses.join(QLatin1Char('\n'))));
    // Checked after the statuses, so that a file that is not served is reported by its name before
    // the mere count fails.
    QVERIFY2(match.captured(2).toInt() == mAlbumPhotos.size(), qPrintable(mProbe));
}

void TestMainRoad::publicationToFtp()
{
    QVERIFY(Project::instance()->isOpened());
    // With an empty folder the site goes straight into the login folder, which is therefore the
    // one compared below.
    QVERIFY(saveServer(RoadServer(FTPSettings::FTP, mFtp.port(), QString())));
    Synchronizer *publication = desktopFrame() ? desktopFrame()->publicationSynchronizer() : nullptr;
    QVERIFY(publication);
    QStringList errors;
    QVERIFY2(runFromTile(publication, QStringLiteral("publish"), &errors), qPrintable(errors.join(QLatin1Char('\n'))));
    const QString webRoot = Project::instance()->path(Project::WebHtmlFolder);
    const QMap<QString, QString> server = folderSnapshot(mFtpLogin);
    QVERIFY(server.contains(publication->homePageFile()));
    QVERIFY(server.size() > 20);
    // The base name leaves out the folder and the extension, so a published version of the picture
    // under an extended name or with another ending is still found.
    const QString image = QFileInfo(mImageKey).completeBaseName();
    QVERIFY2(!server.keys().filter(image).isEmpty(), qPrintable(server.keys().join(QLatin1Char(' '))));
    // Compares contents and not just names, so that an upload cut short or altered on the way is
    // noticed.
    for (const QString &file : server.keys())
        QCOMPARE(TestSupport::readFile(mFtpLogin + QLatin1Char('/') + file), TestSupport::readFile(webRoot + file));

    // Nothing changed since: nothing is sent.
    const int uploads = uploadCount(mFtp.logText());
    // At least one STOR for each file that arrived; more are allowed, since a file may be sent and
    // then replaced or removed.
    QVERIFY(uploads >= server.size());
    errors.clear();
    QVERIFY2(runFromTile(publication, QStringLiteral("publish"), &errors), qPrintable(errors.join(QLatin1Char('\n'))));
    // Two independent signs that nothing was sent: no new STOR in the server's log, and unchanged
    // sizes and times on the disk.
    QCOMPARE(uploadCount(mFtp.logText()), uploads);
    QCOMPARE(folderSnapshot(mFtpLogin), server);

    // The album's photos and thumbnails are published with the page that shows them.
    QVERIFY(!mAlbumFiles.isEmpty());
    QStringList missing;
    for (const QString &file : qAsConst(mAlbumFiles)) {
        // The page's addresses are percent-encoded and the names on disk are not: "a%20b.jpg" has
        // to be looked up as "a b.jpg".
        if (!server.contains(QUrl::fromPercentEncoding(file.toUtf8())))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestMainRoad::publicationToSftpAsksForTheKey()
{
    QVERIFY(Project::instance()->isOpened());
    // Another server, another folder: a first publication there.
    QVERIFY(saveServer(RoadServer(FTPSettings::SFTP, mSshd.port(), QStringLiteral("www/"))));
    Synchronizer *publication = desktopFrame() ? desktopFrame()->publicationSynchronizer() : nullptr;
    QVERIFY(publication);
    const QString fingerprint = mSshd.hostKeySha256();
    QVERIFY(!fingerprint.isEmpty());
    // From here on a dialog that shows the fingerprint is trusted. The guard clears the text
    // again, so that later steps go back to the normal answers.
    mAnswers->trustText = fingerprint;
    const auto unhooked = qScopeGuard([this] { mAnswers->trustText.clear(); });
    // A question that is no dialog of the program's own is answered too.
    ModalAnswerer others;
    // Several answers are queued in case other dialogs come before the key question; one that does
    // not show the fingerprint is left alone.
    for (int i = 0; i < 4; ++i) {
        others.enqueue([&fingerprint, this](QDialog *dialog) {
            if (!shownText(*dialog).contains(fingerprint))
                return;
            mAnswers->trusted << shownText(*dialog);
            if (!clickYes(*dialog))
                dialog->accept();
        });
    }

    QStringList errors;
    // The result is held back so that a missing key question is reported first, as it may be what
    // made the run fail.
    const bool published = runFromTile(publication, QStringLiteral("publish"), &errors);
    // The user saw the key's fingerprint and trusted it.
    QVERIFY2(!mAnswers->trusted.isEmpty(),
             qPrintable(QStringLiteral("no question showed the key %1; the run said: %2")
                            .arg(fingerprint, errors.join(QLatin1Char('\n')))));
    QVERIFY2(published, qPrintable(errors.join(QLatin1Char('\n'))));
    // The folder "www/" was given in the server's settings, so the site lies below the login
    // folder this time.
    const QString site = mSftpLogin + QStringLiteral("/www");
    const QMap<QString, QString> server = folderSnapshot(site);
    QVERIFY(server.contains(publication->homePageFile()));
    // Both servers must hold the same files. Names alone are compared, because the times of two
    // separate uploads differ.
    QCOMPARE(server.keys(), folderSnapshot(mFtpLogin).keys());

    // The trusted key is kept: nothing is asked again, and with nothing changed nothing is sent.
    const int questions = mAnswers->trusted.size();
    errors.clear();
    QVERIFY2(runFromTile(publication, QStringLiteral("publish"), &errors), qPrintable(errors.join(QLatin1Char('\n'))));
    // Equal counts show that the second run brought no new key question, neither through the
    // dialog hook nor through the other answerer.
    QCOMPARE(mAnswers->trusted.size(), questions);
    QCOMPARE(folderSnapshot(site), server);
}

void TestMainRoad::reopenedProjectIsIntact()
{
    QVERIFY(mWindow);
    const QString folder = Project::instance()->folder();
    // Read before the window closes, to be compared with the same file after the project has been
    // opened again.
    const QByteArray page = TestSupport::readFile(Project::instance()->path(Project::ElementsFolder) + mHomeKey);
    QVERIFY(mWindow->close());
    mWindow.reset();
    // The project has to be closed along with the window; otherwise the new window would find it
    // still open and the test would prove nothing.
    QVERIFY(!Project::instance()->isOpened());

    // Started again, the chooser opens the project of the last run.
    QString chosen;
    mAnswers->handlers.insert(QStringLiteral("ProjectManagerDialog"), [&chosen](QDialog &dialog) {
        auto &chooser = static_cast<ProjectManagerDialog &>(dialog);
        // Noted before accept(), so that it is the chooser's own proposal and not the outcome of
        // opening it.
        chosen = chooser.currentProjectName();
        chooser.accept();
        return Project::instance()->isOpened() ? 1 : 0;
    });
    const auto unhooked = qScopeGuard([this] { mAnswers->handlers.remove(QStringLiteral("ProjectManagerDialog")); });
    mWindow = std::make_unique<MainWindow>();
    QCOMPARE(chosen, ProjectName);
    Project *project = Project::instance();
    QVERIFY(project->isOpened());
    QCOMPARE(project->folder(), folder);
    QCOMPARE(project->homePage(), mHomeKey);
    QCOMPARE(project->pageKeys(), mPageKeys);
    const QString reopened = QString::fromUtf8(TestSupport::readFile(project->path(Project::ElementsFolder) + mHomeKey));
    // The bytes have to be the same: closing and opening a project must not rewrite its pages.
    QCOMPARE(reopened.toUtf8(), page);
    GalleryObject album;
    QVERIFY(album.load(mAlbumKey, project));
    QCOMPARE(album.imageFileNames().size(), mAlbumPhotos.size());
    QVERIFY(QFileInfo::exists(project->path(Project::ResourcesFolder) + mImageKey));
}

void TestMainRoad::newProjectFromEveryTemplate_data()
{
    addProjectTemplateRows(TestSupport::programDataDir() + QStringLiteral("templates/projects/"));
}

// The user starts a new project from each delivered template and clicks through its pages in
// the page panel: every page shows the site's menu, none is blank.
void TestMainRoad::newProjectFromEveryTemplate()
{
    QFETCH(QString, templateName);
    // The window may be missing when an earlier step or row failed. The project is then closed
    // explicitly, so that a row starts without an open one.
    if (mWindow)
        mWindow->close();
    mWindow.reset();
    closeProjectAndSynchroFolder();
    // A name for each row, such as "Road Lighthouse", which also keeps these projects apart from
    // ProjectName.
    const QString name = QStringLiteral("Road ") + templateName;
    mAnswers->handlers.insert(QStringLiteral("ProjectManagerDialog"), [](QDialog &dialog) {
        static_cast<ProjectManagerDialog &>(dialog).projectManager()->onCreateNewProject();
        return Project::instance()->isOpened() ? 1 : 0;
    });
    mAnswers->handlers.insert(QStringLiteral("TemplateExplorerDialog"),
                              [name, templateName](QDialog &dialog) { return pickTemplate(dialog, name, templateName); });
    const auto unhooked = qScopeGuard([this] {
        mAnswers->handlers.remove(QStringLiteral("ProjectManagerDialog"));
        mAnswers->handlers.remove(QStringLiteral("TemplateExplorerDialog"));
    });
    mWindow = std::make_unique<MainWindow>();
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    Project *project = Project::instance();
    QVERIFY(project->isOpened());
    QCOMPARE(QDir(project->folder()).dirName(), name);
    mWindow->resize(1600, 1000);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    const QStringList keys = project->pageKeys();
    QVERIFY(keys.size() > 1);

    WidgetProjectDesktop *dashboard = desktop();
    TuileItemWidget *tile = dashboard ? dashboard->tileBoard()->getTuile(QStringLiteral("edit_pages")) : nullptr;
    QVERIFY(tile);
    QStringList withoutMenu;
    QStringList shown;
    insideFrame([tile] { emit tile->clicked(); },
                [&] {
                    auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
                    QVERIFY(editor && editor->editorWindow());
                    PageEditorMainWindow *window = editor->editorWindow();
                    QTRY_VERIFY_WITH_TIMEOUT(CurrentPageManager::instance()->currentPage(), 30000);
                    PageTreeView *tree = window->dockPagePanel()->pagePanel()->treeView();
                    auto *sorted = qobject_cast<QSortFilterProxyModel *>(tree->model());
                    QVERIFY(sorted);
                    // A failed check in this loop leaves the whole body, so the pages after it are
                    // not visited and shown holds fewer entries than keys.
                    for (const QString &key : keys) {
                        QStandardItem *item = tree->treeModel()->itemFromKey(key);
                        QVERIFY2(item, qPrintable(key));
                        // The view works on a sorted proxy, while itemFromKey() belongs to the
                        // model beneath it, so the index has to be mapped before it is used for
                        // scrolling and for the row's place.
                        const QModelIndex index = sorted->mapFromSource(item->index());
                        // Scrolling comes first, because visualRect() depends on the current
                        // scroll position.
                        tree->scrollTo(index);
                        // A click where the page panel shows the row; hidden, the row is selected
                        // as the click would.
                        if (tree->isVisible() && tree->viewport()->rect().contains(tree->visualRect(index).center()))
                            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                                              tree->visualRect(index).center());
                        // Also covers a click that did not bring up the page. selectIndex() is
                        // given the model's own index here, not the mapped one.
                        if (CurrentPageManager::instance()->currentPageKey() != key)
                            tree->selectIndex(item->index());
                        QTRY_COMPARE_WITH_TIMEOUT(CurrentPageManager::instance()->currentPageKey(), key, 30000);
                        PageLayoutScene *scene = window->layoutScene();
                        QVERIFY(scene);
                        bool menu = false;
                        int components = 0;
                        for (QGraphicsItem *graphic : scene->items()) {
                            // QGraphicsItem is no QObject, hence the dynamic_cast; items that are
                            // no component or hold no data are passed over and not counted.
                            auto *component = dynamic_cast<ItemComponent *>(graphic);
                            if (!component || !component->dataComponent())
                                continue;
                            ++components;
                            menu = menu || QLatin1String(component->dataComponent()->metaObject()->className())
                                               == QLatin1String("DataCompMenu");
                        }
                        // Collected instead of failing at once, so that one run names all the
                        // pages without a menu, next to the component count of the pages visited.
                        if (!menu)
                            withoutMenu << key;
                        shown << QStringLiteral("%1: %2 components").arg(key).arg(components);
                        // For a person to look at: the canvas once its items have painted.
                        QTest::qWait(1500);
                        // Stored beside the test program, with template and page in the name: the
                        // page file index.xml of Lighthouse gives mainroad-Lighthouse-index.png.
                        const QString shot = QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/mainroad-%1-%2.png")
                                                   .arg(templateName, QFileInfo(key).completeBaseName());
                        mWindow->grab().save(shot);
                        qInfo().noquote() << "screenshot:" << shot;
                    }
                },
                [] {
                    if (auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame()))
                        editor->reject();
                });
    QVERIFY2(withoutMenu.isEmpty(), qPrintable(withoutMenu.join(' ') + QStringLiteral("\n") + shown.join('\n')));
    // Equal sizes show that the loop went through all the pages, and so that an empty withoutMenu
    // is not due to an early end.
    QCOMPARE(shown.size(), keys.size());
}

// Takes the place of QTEST_MAIN. The helper is given the test class and not an object, so no
// TestMainRoad exists before it is called.
int main(int argc, char *argv[])
{
    return runInScratchHome<TestMainRoad>(argc, argv, true);
}

#include "tst_mainroad.moc"
