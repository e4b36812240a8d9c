#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/Tester/ServerTester.h"
#include "Hostkit/Tester/ServerTrustDialog.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePublicationSettings/EditLocalPublicationSettingsDialog.h"
#include "src/FramePublicationSettings/MainWidgetPublicationSettings.h"
#include "src/FramePublicationSettings/WidgetPublicationSettings.h"
#include "src/FrameProjectDesktop/WidgetLangEdition.h"
#include "src/FrameProjectDesktop/WidgetProjectProperties.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Core/Languages/LanguageTableWidget.h"
#include "widgetry/Widgets/Button/Button.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "HalfWidthPicture.h"
#include "MenuSitePages.h"
#include "ProgressCardCheck.h"
#include "ProjectTestHelpers.h"
#include "PublicationTestHelpers.h"
#include "PublishedPictures.h"
#include "SynchroTestDriver.h"
#include "platform/log/Logger.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackRelay.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/PeerUser.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/StoppedProcesses.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QMap>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDirIterator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>


using BasicControls::CheckBox;

using namespace PublicationTestHelpers;

namespace {

const int RunTimeout = 300000;

// Arguments of one FTP command (STOR, DELE) according to the server's log, in order.
QStringList commandArguments(const QString &log, const QString &command)
{
    const QRegularExpression pattern(QStringLiteral("FTP command: Client \"[^\"]*\", \"%1 (.*)\"$").arg(command));
    QStringList arguments;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            arguments << match.captured(1);
    }
    return arguments;
}

QStringList uploadsIn(const QString &log)
{
    return commandArguments(log, QStringLiteral("STOR"));
}

// Writes the page file as the editor does, with a new title in the default language, and
// leaves the page's snapshot as it was: what a kill between the two writes leaves.
bool writePageOnly(Project *project, const QString &key, const QString &title, bool newVersion)
{
    Page page;
    if (!page.openByKey(project, key))
        return false;
    auto *infos = qobject_cast<PageLocalizedInfos *>(
        page.localizationProperties()->getLangData(project->defaultLang(), true));
    if (!infos)
        return false;
    infos->setTitle(title);
    if (newVersion)
        page.incrementVersion();
    return page.save(QString());
}

// The generation log's entry of the page's documents, null when there is none.
SynchroLogItem *pageEntry(const SynchroLogger &log, const QString &key)
{
    for (SynchroLogItem *item : log.items()) {
        if (item->key().startsWith(key + QLatin1Char('_')) && item->entityClass() == QLatin1String("EntityPage"))
            return item;
    }
    return nullptr;
}

// Qt warnings printed while it lives.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&WarningRecorder::handle);
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    QStringList warnings() const
    {
        QMutexLocker locker(&mMutex);
        return mWarnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && sCurrent) {
            QMutexLocker locker(&sCurrent->mMutex);
            sCurrent->mWarnings << text;
        }
        if (sCurrent && sCurrent->mPrevious)
            sCurrent->mPrevious(type, context, text);
    }

    static WarningRecorder *sCurrent;
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mMutex;
    QStringList mWarnings;
};

WarningRecorder *WarningRecorder::sCurrent = nullptr;

// Puts in the file's place something that is no readable file: a folder, a folder holding a
// copy of the file (as a sync tool's conflict copy leaves), a link to a drive that is not
// mounted, a pipe, or the file without read permission.
bool putDamagedEntry(const QString &path, const QString &kind, const QString &scratch)
{
    const QByteArray content = TestSupport::readFile(path);
    if (!QFile::remove(path))
        return false;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("folder with a copy"))
        return QDir().mkpath(path) && TestSupport::writeFile(path + QStringLiteral("/conflicted copy.xml"), content);
    if (kind == QLatin1String("dead link"))
        return QFile::link(scratch + QStringLiteral("/unmounted-drive/") + QFileInfo(path).fileName(), path);
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (kind == QLatin1String("unreadable"))
        return TestSupport::writeFile(path, content) && QFile::setPermissions(path, QFileDevice::WriteOwner);
    return false;
}

// What stands at the path, to tell that nothing replaced it.
QString entryKind(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink())
        return QStringLiteral("link to ") + entry.symLinkTarget();
    if (entry.isDir())
        return QStringLiteral("folder");
    return entry.isFile() ? QStringLiteral("file") : QStringLiteral("other");
}

// Takes away what putDamagedEntry() put and writes the file back.
bool restoreEntry(const QString &path, const QByteArray &content, const QDateTime &modified = QDateTime())
{
    const QFileInfo entry(path);
    const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(path).removeRecursively()
                                                             : ::unlink(QFile::encodeName(path).constData()) == 0;
    if (!removed || !TestSupport::writeFile(path, content))
        return false;
    if (!modified.isValid())
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// Puts the folder away into the scratch folder and leaves in its place nothing, an empty
// folder, or a link to a drive that is not mounted.
bool putFolderAway(const QString &folder, const QString &kind, const QString &away, const QString &scratch)
{
    if (!QDir().rename(folder, away))
        return false;
    if (kind == QLatin1String("moved away"))
        return true;
    if (kind == QLatin1String("emptied"))
        return QDir().mkpath(folder);
    if (kind == QLatin1String("dead link"))
        return QFile::link(scratch + QStringLiteral("/unmounted-share/") + QFileInfo(folder).fileName(), folder);
    return false;
}

// Takes away what putFolderAway() left and puts the folder back.
bool putFolderBack(const QString &folder, const QString &away)
{
    const QFileInfo entry(folder);
    if (entry.isSymLink() ? ::unlink(QFile::encodeName(folder).constData()) != 0
                          : entry.isDir() && !QDir().rmdir(folder))
        return false;
    return QDir().rename(away, folder);
}

// Relative paths of the files below a folder, without the program's own "$" files.
// Runs in a published page once it has loaded: searches the menu's box for the about page's
// word, asks the server for every result and notes on the body what it found.
const char SearchProbeScript[] = R"(<script>
function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
function search() {
    var root = document.querySelector('.sl-menu-init');
    root.querySelector('.sl-srch-input').value = 'Lighthouse';
    root.querySelector('.sl-srch-button').click();
    setTimeout(function () {
        var links = root.querySelectorAll('.sl-srch-results a');
        note('results', Array.prototype.map.call(links, function (link) { return link.getAttribute('href'); }).join('|'));
        var statuses = [];
        Array.prototype.forEach.call(links, function (link, at) {
            var request = new XMLHttpRequest();
            request.open('GET', link.href);
            request.onloadend = function () {
                statuses[at] = request.status;
                note('statuses', statuses.join('|'));
            };
            request.send();
        });
        setTimeout(function () { note('done', true); }, 800);
    }, 800);
}
// The site's scripts bind the search box once the document is ready, which may come after the load.
window.addEventListener('load', function () { setTimeout(search, 600); });
</script>
)";

QString probeValue(const QString &dom, const QString &name)
{
    const QRegularExpression attribute(QStringLiteral("data-probe-%1=\"([^\"]*)\"").arg(name));
    return attribute.match(dom).captured(1);
}

// The menu site's pages; the contact page saved by the program too.
bool placeMenuAndTitleAbout(Project *project)
{
    if (!placeMenuOnHome(project) || !titleAboutPage(project))
        return false;
    // Saved by the program, the contact page keeps its default name without naming it.
    Page contact;
    return contact.openByKey(project, QStringLiteral("pages/contact.xml")) && contact.save(project);
}

// The page files that the text names: links and search-index addresses that stay in the site.
QStringList namedPageFiles(const QString &text)
{
    static const QRegularExpression named(QStringLiteral("(?:href=\"(?:http://site\\.example/)?|\"url\":\"|<loc>http://site\\.example/)"
                                                         "([^\"<?#/:]+\\.(?:html|php))"));
    QStringList files;
    for (auto it = named.globalMatch(text); it.hasNext();)
        files << it.next().captured(1);
    files.removeDuplicates();
    return files;
}

QStringList siteFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (!QFileInfo(relative).fileName().startsWith(QLatin1Char('$')))
            files << relative;
    }
    files.sort();
    return files;
}

// The files below a folder with their bytes, without the program's own "$" files.
QMap<QString, QByteArray> siteContents(const QString &root)
{
    QMap<QString, QByteArray> contents;
    for (const QString &file : siteFiles(root))
        contents.insert(file, TestSupport::readFile(root + QLatin1Char('/') + file));
    return contents;
}

// Gives the page another file name through its properties frame, as the user does.
bool renamePage(Project *project, const QString &folder, const QString &key, const QString &name)
{
    if (!Project::instance()->openProject(folder, false))
        return false;
    bool saved = false;
    {
        Page page;
        if (page.openByKey(Project::instance(), key)) {
            FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
            frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(name);
            saved = frame.propertiesWidget()->validate() && frame.propertiesWidget()->save()
                    && page.save(Project::instance());
        }
    }
    Project::instance()->closeProject();
    return saved && project->openProject(folder, true);
}

// Chooses the local publication folder in the publication settings, as the user does.
bool chooseLocalFolder(const QString &projectFolder, const QString &folder)
{
    if (!Project::instance()->openProject(projectFolder, false))
        return false;
    DialogBase::setTestAnswerer([folder](QDialog &dialog) {
        auto *local = qobject_cast<EditLocalPublicationSettingsDialog *>(&dialog);
        if (!local)
            return int(QMessageBox::Ok);
        local->findChild<QGroupBox *>(QStringLiteral("cb_enable_local_publication"))->setChecked(true);
        local->setChosenFolder(folder);
        local->accept();
        return local->result();
    });
    bool saved = false;
    {
        MainWidgetPublicationSettings main;
        if (auto *advanced = main.findChild<QPushButton *>(QStringLiteral("bt_advanced_publication"))) {
            advanced->click();
            saved = main.save();
        }
    }
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    return saved;
}

// The bulleted files that a question names.
QStringList namedFiles(const QString &question)
{
    QStringList files;
    for (const QString &line : question.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("\u2022 ")))
            files << line.mid(2);
    }
    return files;
}

// Overwrites a picture in place with a plain green one of its size, saved a minute later, as
// after an edit.
bool overwriteWithGreen(const QString &source, const char *format)
{
    const QDateTime saved = QFileInfo(source).lastModified();
    QImage replacement(QImage(source).size(), QImage::Format_RGB32);
    replacement.fill(QColor(0, 160, 0));
    if (!replacement.save(source, format))
        return false;
    QFile file(source);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(saved.addSecs(60), QFileDevice::FileModificationTime);
}

// The picture at the path is the green replacement, not the gradient test picture it replaced.
bool isGreenReplacement(const QString &path)
{
    const QImage image(path);
    if (image.isNull())
        return false;
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return centre.green() > 120 && centre.red() < 60 && centre.blue() < 60;
}

} // namespace

// Relative path -> SHA-1 of every file of the output root, its own "$" files and the preview
// page (dated at each run) left out.
QMap<QString, QByteArray> outputDigests(const QString &root)
{
    QMap<QString, QByteArray> digests;
    for (const QString &file : siteFiles(root)) {
        if (file != QLatin1String("preview.html"))
            digests.insert(file, QCryptographicHash::hash(TestSupport::readFile(root + file), QCryptographicHash::Sha1));
    }
    return digests;
}

// Every entry of a log as a line of its key, state and files, in key order.
QStringList logEntries(const SynchroLogger &log)
{
    QStringList entries;
    for (const SynchroLogItem *item : log.items()) {
        entries << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(item->key())
                       .arg(item->modificationId())
                       .arg(item->version())
                       .arg(item->entityClass(), item->targetFiles().join(QLatin1Char(',')));
    }
    entries.sort();
    return entries;
}

// The child process of killedRunResumesFromItsJournal(): previews the project and kills itself
// once all but the last few units are written.
int previewAndDie(const QString &projectFolder, int unitsLeft)
{
    QStandardPaths::setTestModeEnabled(true);
    Synchronizer synchronizer;
    QObject::connect(&synchronizer, &Synchronizer::progress, &synchronizer, [unitsLeft](qint64 done, qint64 total) {
        if (done == total - unitsLeft)
            std::raise(SIGKILL);
    }, Qt::DirectConnection);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    synchronizer.preview(projectFolder, 3, false);
    finished.wait(RunTimeout);
    return 1;
}

// Stands for the user's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestSynchronizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewEndToEnd();
    void previewPageKeepsPlaceholdersOfThePageName();
    void previewTakesTheNextPortWhenTheFirstIsHeld();
    void previewWithEveryPortHeldFailsWithTheReason();
    void previewGathersUnitsInWritingOrder();
    void projectThatCannotOpenReportsAnError();
    void invalidServerSettingsWarnAndStartNothing();
    void localPublicationWritesTheFolderAndTheMarker();
    void htaccessOfTheUserStaysInTheFolder_data();
    void htaccessOfTheUserStaysInTheFolder();
    void unreadHtaccessInTheFolderStaysLoggedAndIsSaid_data();
    void unreadHtaccessInTheFolderStaysLoggedAndIsSaid();
    void filesOfTheUserInTheFolderAreReplacedOnlyIfAllowed_data();
    void filesOfTheUserInTheFolderAreReplacedOnlyIfAllowed();
    void filesOfTheUserUnderARenamedPageAreNamedAtALaterRun_data();
    void filesOfTheUserUnderARenamedPageAreNamedAtALaterRun();
    void filesOfAFailedRunAreTheProgramsAtTheNextRun();
    void folderChosenAgainTakesWhatChangedMeanwhile();
    void relativeAddressesAreSaidAtPublication_data();
    void relativeAddressesAreSaidAtPublication();
    void fullDiskStopsTheRunWithTheFileNamed();
    void fullDiskStopsARunOfImagesWithTheImageNamed();
    void invalidationDuringARunSurvivesIt();
    void indexHtmlRemovalDeletesOnlyIndexHtmlFromTheTarget_data();
    void indexHtmlRemovalDeletesOnlyIndexHtmlFromTheTarget();
    void publicationToVsftpdSendsWhatChanged();
    void rebuiltSiteKeepsAMissingPictureOnTheServer();
    void changedContactAddressReachesThePublishedSite_data();
    void changedContactAddressReachesThePublishedSite();
    void unreadableImageIndexSaysHowToMakeItAgain();
    void closedPortIsSaidOnTheCard();
    void publishedPageThatNoBrowserShowsGivesTheAddress();
    void shopHtaccessOnTheServerIsKeptUnlessReplaced_data();
    void shopHtaccessOnTheServerIsKeptUnlessReplaced();
    void closingWhileTheHtaccessQuestionIsShownKeepsTheShopFile();
    void unreadHtaccessOnTheServerIsLeftAlone_data();
    void unreadHtaccessOnTheServerIsLeftAlone();
    void uncheckedHtaccessStaysAndTheCardSaysWhy();
    void htaccessOfTheSiteOutlivesACutCheck_data();
    void htaccessOfTheSiteOutlivesACutCheck();
    void changedHtaccessLeftOutIsLeftToPublish_data();
    void changedHtaccessLeftOutIsLeftToPublish();
    void logSpellingOfALiveFileNeverTakesItAway_data();
    void logSpellingOfALiveFileNeverTakesItAway();
    void pageTurnedToPhpReplacesItsHtmlOnTheServer();
    void pagesProtectedFromTheirPropertiesLeaveTheServerAsPhp();
    void pageFileChangeReachesEveryUnitThatNamesIt_data();
    void pageFileChangeReachesEveryUnitThatNamesIt();
    void fileOfAnotherPageIsRefusedAndTheServerKeepsIt();
    void unfinishedPageLeavesThePublishedIndex();
    void everyPageHasAFileOfItsOwn_data();
    void everyPageHasAFileOfItsOwn();
    void siteLanguagesKeepEveryPagesFiles_data();
    void siteLanguagesKeepEveryPagesFiles();
    void pageFilesAfterTheHomePageOrANameChanges_data();
    void pageFilesAfterTheHomePageOrANameChanges();
    void firstPublicationRunsTheServerTester_data();
    void firstPublicationRunsTheServerTester();
    void refusedServerKeyIsAskedOnce_data();
    void refusedServerKeyIsAskedOnce();
    void publicationErrorsReachTheUser_data();
    void publicationErrorsReachTheUser();
    void stopEndsARunThatASilentServerHolds_data();
    void stopEndsARunThatASilentServerHolds();
    void stoppedCardSaysWhatTheRunDid_data();
    void stoppedCardSaysWhatTheRunDid();
    void cardSaysWhatAStalledRunWaitsFor_data();
    void cardSaysWhatAStalledRunWaitsFor();
    void cardSaysWhatIsSentOnceTheServerAnswersAgain();
    void removalThatMeetsAClosedPortIsNamedInTheRunsErrors();
    void unreadablePageIsNeverRemoved_data();
    void unreadablePageIsNeverRemoved();
    void unreadableImageIsNeverRemoved_data();
    void unreadableImageIsNeverRemoved();
    void cutJpegIsPublishedWithAWarning_data();
    void cutJpegIsPublishedWithAWarning();
    void imageThatDoesNotReadIsNamed_data();
    void imageThatDoesNotReadIsNamed();
    void interruptedEditIsGeneratedAtTheNextRun_data();
    void interruptedEditIsGeneratedAtTheNextRun();
    void interruptedEditReachesTheServer();
    void replacedAttachedFileIsSentAgain();
    void replacedPictureIsWrittenAndSentAgain_data();
    void replacedPictureIsWrittenAndSentAgain();
    void replacedAlbumPhotoIsWrittenAndSentAgain_data();
    void replacedAlbumPhotoIsWrittenAndSentAgain();
    void killedRunResumesFromItsJournal();
    void pageDamagedUnderAnUnchangedStampStopsTheRunThatWritesIt();
    void unreadableProjectFolderDeletesNothing_data();
    void unreadableProjectFolderDeletesNothing();
    void missingSourcesKeepTheirPublishedCopies();
    void projectFolderGoneAsTheRunStartsIsNamed();
    void projectFolderGoneWhilePagesAreWrittenIsNamed();
    void missingPictureShowsOnlyACopyTheFolderHolds_data();
    void missingPictureShowsOnlyACopyTheFolderHolds();

private:
    // vsftpd on loopback; the account lands in the "login" folder of the server's folder.
    bool startFtp(VsftpdPeer &server, const QTemporaryDir &serverDir);
    // vsftpd or sshd by the protocol, with the same "login" folder; its port, 0 when it did not
    // start. SFTP takes any host key until the caller puts the confirmation back.
    quint16 startServer(FTPSettings::Protocol kind, const QTemporaryDir &serverDir, VsftpdPeer &ftp, SshdPeer &ssh);
    void saveServerSettings(quint16 port, bool firstPublication, bool ignoreTester);
    // Publishes the open project and waits with events running, since the worker waits on the
    // GUI thread for its prompts; true when the run ended with success.
    bool publishAndWait(Synchronizer &synchronizer);
    // The publication is refused with one message naming what is wrong; nothing is sent to the
    // server or removed from it, and both sites keep the files they had before the damage.
    void verifyPublicationRefused(Synchronizer &synchronizer, VsftpdPeer &server, const QString &login,
                                  const QString &named, const QStringList &serverFiles,
                                  const QStringList &localFiles);
    // Runs until the end signal of the run; false when it never came.
    bool runPreview(Synchronizer &synchronizer);
    // Opens the page's properties frame as the user does, lets edit change it, leaves with
    // "Save and close" and saves the page; the texts of the boxes shown are added to warnings.
    bool editPageProperties(const QString &key, const std::function<void(WidgetPageProperties *)> &edit,
                            QStringList *warnings = nullptr);
    // Opens the project settings as the user does, lets edit change the site languages and
    // saves them; the texts of the boxes shown are added to warnings. The save's outcome.
    bool editSiteLanguages(const std::function<void(WidgetLangEdition *)> &edit, QStringList *warnings);
    // Each page titled with its key's name and the language: its files say whose they are.
    bool titlePage(const QString &key);
    QString folder() const { return mScratch->filePath(QStringLiteral("site")); }

    QString mConvert;
    UrlCatcher mBrowser;
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
};

void TestSynchronizer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    SL_REQUIRE_PROGRAM(convert, "convert");
    mConvert = convert;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "open");
    const int ports = TestSupport::freePortBlock(10);
    QVERIFY2(ports > 0, "no ten consecutive free ports on this machine");
    MiniHttpServer::setDefaultPort(ports);
}

void TestSynchronizer::init()
{
    mBrowser.urls.clear();
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(SynchroTestDriver::prepareSiteProject(
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder(), mConvert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder(), true));
    // The generated site lies in the application's data folder, which outlives the scratch folder.
    const QString synchro = mProject->path(Project::SynchroFolder);
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
}

void TestSynchronizer::cleanup()
{
    DialogBase::setTestAnswerer({});
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    mProject.reset();
    mScratch.reset();
}

bool TestSynchronizer::runPreview(Synchronizer &synchronizer)
{
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    const int opened = mBrowser.urls.size();
    synchronizer.preview(folder(), 3, false);
    if (!finished.wait(RunTimeout) || !failed.isEmpty())
        return false;
    if (!synchronizer.wait(RunTimeout))
        return false;
    // The browser is opened from the GUI thread, after the queued end of the run.
    return QTest::qWaitFor([this, opened]() { return mBrowser.urls.size() > opened; }, 30000);
}

void TestSynchronizer::previewEndToEnd()
{
    WarningRecorder warnings;
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    // Page documents use the application-wide version checker: it must belong to the GUI thread,
    // not to the worker that ended.
    QCOMPARE(ApplicationVersionChecker::instance()->thread(), qApp->thread());
    QVERIFY2(warnings.warnings().filter(QStringLiteral("Cannot set parent")).isEmpty(),
             qPrintable(warnings.warnings().join(QLatin1Char('\n'))));

    const QString root = mProject->path(Project::PreviewRoot);
    QVERIFY(QFileInfo::exists(root + Synchronizer::generationMarkerName()));
    QVERIFY(QFileInfo::exists(root + SynchroLogger::fileName()));
    QVERIFY(!synchronizer.homePageFile().isEmpty());

    const QUrl opened = mBrowser.urls.last();
    const int port = synchronizer.previewServer()->port();
    QCOMPARE(opened.toString(), QStringLiteral("http://127.0.0.1:%1/preview.html?screen=Lg").arg(port));
    QByteArray previewPage;
    QCOMPARE(httpStatus(opened.toString(), &previewPage), 200);
    QVERIFY(previewPage.contains(QStringLiteral(":%1/%2?nocache=").arg(port).arg(synchronizer.homePageFile()).toUtf8()));
    QVERIFY(!previewPage.contains("{{"));
    QCOMPARE(httpStatus(QStringLiteral("http://127.0.0.1:%1/").arg(port) + synchronizer.homePageFile()), 200);

    // Nothing changed: nothing is written, the marker is written again, the server is reused.
    LogCapture capture;
    QFile::remove(root + Synchronizer::generationMarkerName());
    MiniHttpServer *server = synchronizer.previewServer();
    QVERIFY(runPreview(synchronizer));
    QVERIFY(capture.contains(QStringLiteral("Nothing to generate !!"), LogTiming));
    QVERIFY(!capture.contains(QStringLiteral("Files to synchronize: ")));
    QVERIFY(QFileInfo::exists(root + Synchronizer::generationMarkerName()));
    QCOMPARE(synchronizer.previewServer(), server);
    QCOMPARE(synchronizer.previewServer()->port(), port);
    QCOMPARE(mBrowser.urls.size(), 2);
}

// The preview page is filled in one pass: a page name holding the template's placeholders
// keeps them, and the template's own are all filled.
void TestSynchronizer::previewPageKeepsPlaceholdersOfThePageName()
{
    QTemporaryDir root;
    QVERIFY(QFile::copy(TestSupport::programDataDir() + QStringLiteral("web_resources/preview/preview.tpl"),
                        root.filePath(QStringLiteral("preview.tpl"))));
    const QString page = QStringLiteral("{{qrcode_text}}{{localNetworkLink}}{{visit_text_label}}\"<b>.html");
    const QString link = QString::fromLatin1(QUrl::toPercentEncoding(page, "/"));
    Synchronizer synchronizer;
    synchronizer.onPreviewFinished(root.path() + QLatin1Char('/'), page);
    QVERIFY(synchronizer.previewServer());
    QCOMPARE(QUrl(synchronizer.previewUrl()).path(), QStringLiteral("/preview.html"));

    const QString html = QString::fromUtf8(TestSupport::readFile(root.filePath(QStringLiteral("preview.html"))));
    // Twice in the frame's links, twice in the network link's, once in the QR code's.
    QCOMPARE(html.count(link + QStringLiteral("?nocache=")), 5);
    QCOMPARE(html.count(QStringLiteral("http://")), 3);
    QVERIFY2(!html.contains(QLatin1String("{{")), qPrintable(html));
    QVERIFY(!html.contains(QLatin1String("<b>")));
    QCOMPARE(QUrl::fromPercentEncoding(link.toLatin1()), page);
    QVERIFY(html.contains(QStringLiteral(">Visit website in fullscreen</a>")));
}

// A first run writes every unit once, so the order of the log's entries is the gathering order.
void TestSynchronizer::previewGathersUnitsInWritingOrder()
{
    // A type-0 shop component makes a shop page whatever the key.
    const QString shopKey = QStringLiteral("pages/contact.xml");
    {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), shopKey));
        auto *container = new DataContainer;
        page.layout()->containerList().append(container);
        container->setParentGeneric(page.layout());
        DataRow *row = container->addRow();
        auto *shop = new DataCompShop;
        shop->setTypeShop(DataCompShop::MarketplaceShop);
        row->elementList().append(shop);
        shop->setParentGeneric(row);
        QVERIFY(page.save(mProject.get()));
    }
    // An album opened as a page of its own, linked from the gallery page.
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("beach.jpg")));
    QVERIFY(album.save(QStringLiteral("holidays"), mProject.get()));
    QImage beach(40, 30, QImage::Format_RGB32);
    beach.fill(Qt::blue);
    QVERIFY(beach.save(mProject->path(Project::AlbumsFolder) + QStringLiteral("holidays/beach.jpg"), "JPG"));
    const QString snapPath = SnapshotElement::filePath(mProject.get(), QStringLiteral("pages/gallery.xml"));
    QByteArray snap = TestSupport::readFile(snapPath);
    QVERIFY(snap.contains("</entities_page>"));
    snap.replace("</entities_page>", "<OBJECT class=\"EntityRefGallery\"><key val=\"holidays\"/>"
                                     "<is_lnk_to_gallery val=\"1\"/></OBJECT></entities_page>");
    QVERIFY(TestSupport::writeFile(snapPath, snap));
    mProject->htaccess()->setEnabled(true);
    mProject->sitemap().setEnabled(true);
    QVERIFY(mProject->saveProject());

    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    SynchroLogger log;
    QVERIFY(log.load(mProject->path(Project::PreviewRoot) + SynchroLogger::fileName()));
    QStringList keys;
    QStringList classes;
    for (SynchroLogItem *item : log.items()) {
        keys << item->key();
        classes << item->entityClass();
    }
    const QString dump = keys.join(QLatin1Char('\n'));

    // Kinds of unit in the order they must come; component units may sit between pages and
    // site-wide units, attached files and albums share the last step.
    const QList<QStringList> steps = {
        {QStringLiteral("EntityFileStatic")},
        {QStringLiteral("EntityPage"), QStringLiteral("EntityShopPage")},
        {QStringLiteral("EntityGlobalJsVariables")},
        {QStringLiteral("EntityGlobalPhp")},
        {QStringLiteral("EntityGlobalTextStyle")},
        {QStringLiteral("EntityGlobalWebFonts")},
        {QStringLiteral("EntityHtaccess")},
        {QStringLiteral("EntitySitemap")},
        {QStringLiteral("EntitySearchEngine")},
        {QStringLiteral("EntityImage")},
        {QStringLiteral("EntityFile"), QStringLiteral("EntityGalleryThumbnail"), QStringLiteral("EntityGalleryPhoto"),
         QStringLiteral("EntityGallery")},
    };
    int current = 0;
    QVector<int> seen(steps.size(), 0);
    for (int i = 0; i < classes.size(); ++i) {
        int step = -1;
        for (int s = 0; s < steps.size(); ++s) {
            if (steps.at(s).contains(classes.at(i)))
                step = s;
        }
        if (step < 0)
            continue;
        QVERIFY2(step >= current, qPrintable(QStringLiteral("%1 (%2) out of order in:\n%3")
                                                 .arg(keys.at(i), classes.at(i), dump)));
        current = step;
        ++seen[step];
    }
    for (int s = 0; s < steps.size(); ++s)
        QVERIFY2(seen.at(s) > 0, qPrintable(steps.at(s).join(QLatin1Char(' ')) + QStringLiteral(" missing in:\n") + dump));

    // Program resources by folder, then the preview's own.
    const QStringList resources = {QStringLiteral("sl_gallery/js/sl_galleries.js"), QStringLiteral("sl_php/slStaticFunction.php"),
                                   QStringLiteral("sl_js/sl_common.js"), QStringLiteral("sl_general.css"),
                                   QStringLiteral("preview.tpl")};
    for (int i = 1; i < resources.size(); ++i) {
        QVERIFY2(keys.indexOf(resources.at(i - 1)) >= 0 && keys.indexOf(resources.at(i - 1)) < keys.indexOf(resources.at(i)),
                 qPrintable(dump));
    }
    // A preview gathers the sub-pages too.
    QVERIFY2(!keys.filter(QStringLiteral("sub_pages/footer.xml_")).isEmpty(), qPrintable(dump));
    // One search index per site language, in the project's order.
    QStringList searchKeys;
    for (int i = 0; i < classes.size(); ++i) {
        if (classes.at(i) == QLatin1String("EntitySearchEngine"))
            searchKeys << keys.at(i);
    }
    QStringList expectedSearch;
    for (const QString &lang : mProject->langs())
        expectedSearch << QStringLiteral("sl_js/slSearchIndex_") + lang + QStringLiteral(".js");
    QCOMPARE(searchKeys, expectedSearch);

    const int shopIndex = classes.indexOf(QStringLiteral("EntityShopPage"));
    QVERIFY2(shopIndex >= 0 && keys.at(shopIndex).startsWith(QLatin1String("@shop_")), qPrintable(dump));
    QCOMPARE(classes.count(QStringLiteral("EntityShopPage")), 1);

    // The album's thumbnail and photo come before the album's own unit.
    const int galleryIndex = keys.indexOf(QStringLiteral("holidays"));
    QVERIFY2(galleryIndex >= 0, qPrintable(dump));
    QCOMPARE(classes.at(galleryIndex), QStringLiteral("EntityGallery"));
    const int photoIndex = keys.indexOf(QStringLiteral("holidays/beach.jpg"));
    QVERIFY2(photoIndex >= 0 && photoIndex < galleryIndex, qPrintable(dump));
    const int thumbIndex = keys.indexOf(QStringLiteral("holidays/th_beach.jpg"));
    QVERIFY2(thumbIndex >= 0 && thumbIndex < galleryIndex, qPrintable(dump));
    QCOMPARE(classes.at(thumbIndex), QStringLiteral("EntityGalleryThumbnail"));
    const QString published = mProject->path(Project::PreviewRoot) + QStringLiteral("sl_p_albums/holidays/link/");
    for (const char *file : {"beach.jpg", "thumb/beach.jpg", "gallery.css"})
        QVERIFY2(QFileInfo::exists(published + QLatin1String(file)), file);
}

// The browser and the page for other devices name the port actually bound.
void TestSynchronizer::previewTakesTheNextPortWhenTheFirstIsHeld()
{
    QTcpServer holder;
    QVERIFY2(holder.listen(QHostAddress::Any, quint16(MiniHttpServer::defaultPort())),
             "the first preview port must be free for this test");
    // The next free port: another program (or a test of another build tree) may hold one.
    int port = -1;
    for (int candidate = MiniHttpServer::defaultPort() + 1; port < 0 && candidate < MiniHttpServer::defaultPort() + 10;
         ++candidate) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::Any, quint16(candidate)))
            port = candidate;
    }
    QVERIFY2(port > 0, "no preview port is free for this test");
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));

    QCOMPARE(mBrowser.urls.last().port(), port);
    QByteArray previewPage;
    QCOMPARE(httpStatus(mBrowser.urls.last().toString(), &previewPage), 200);
    QVERIFY(previewPage.contains(QStringLiteral(":%1/").arg(port).toUtf8()));
    QVERIFY(!previewPage.contains(QStringLiteral(":%1/").arg(MiniHttpServer::defaultPort()).toUtf8()));
}

// The site is written but nothing can serve it: the run fails with the server's reason and
// opens no browser; once a port is free again, the next preview serves.
void TestSynchronizer::previewWithEveryPortHeldFailsWithTheReason()
{
    std::vector<std::unique_ptr<QTcpServer>> holders;
    for (int port = MiniHttpServer::defaultPort(); port < MiniHttpServer::defaultPort() + 10; ++port) {
        holders.push_back(std::make_unique<QTcpServer>());
        QVERIFY2(holders.back()->listen(QHostAddress::LocalHost, quint16(port)), qPrintable(QString::number(port)));
    }
    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(synchronizer.hasError());
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    QVERIFY2(message.contains(QString::number(MiniHttpServer::defaultPort()))
                 && message.contains(QString::number(MiniHttpServer::defaultPort() + 9)),
             qPrintable(message));
    QVERIFY(mBrowser.urls.isEmpty());
    // The generated site itself is complete.
    QVERIFY(QFileInfo::exists(mProject->path(Project::PreviewRoot) + Synchronizer::generationMarkerName()));

    synchronizer.closeError();
    QVERIFY(!synchronizer.hasError());
    holders.back().reset();
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(mBrowser.urls.last().port(), MiniHttpServer::defaultPort() + 9);
    synchronizer.previewServer()->stopServer();
}

void TestSynchronizer::projectThatCannotOpenReportsAnError()
{
    Synchronizer synchronizer;
    QSignalSpy started(&synchronizer, &Synchronizer::synchroStarted);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);

    synchronizer.preview(mScratch->filePath(QStringLiteral("missing")), 3, false);
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(started.count(), 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(synchronizer.hasError());
    QVERIFY(mBrowser.urls.isEmpty());

    QSignalSpy closed(&synchronizer, &Synchronizer::closeErrorRequested);
    synchronizer.closeError();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!synchronizer.hasError());
}

void TestSynchronizer::invalidServerSettingsWarnAndStartNothing()
{
    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QSignalSpy started(&synchronizer, &Synchronizer::synchroStarted);

    synchronizer.publish(mProject.get());

    QCOMPARE(texts.size(), 1);
    // The program's wording is loaded: compare with the text before the first place holder.
    const QString opening = QCoreApplication::translate(
                                "WidgetProjectDesktop", "Publish settings are not valid, please go to %1 > %2 and modify settings !")
                                .section(QStringLiteral("%1"), 0, 0);
    QVERIFY2(texts.first().startsWith(opening), qPrintable(texts.first()));
    QVERIFY2(texts.first().endsWith(QStringLiteral("<br>Host is empty")), qPrintable(texts.first()));
    QVERIFY(!synchronizer.isRunning());
    QVERIFY(!synchronizer.isSynchronizing());
    QCOMPARE(started.count(), 0);
}

void TestSynchronizer::localPublicationWritesTheFolderAndTheMarker()
{
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    (void)WebPublisher::removePublishedMarker(mProject.get());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));

    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy publishing(&synchronizer, &Synchronizer::publishingFinished);
    synchronizer.publish(mProject.get());
    QVERIFY(finished.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));

    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + Synchronizer::generationMarkerName()));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + SynchroLogger::fileName()));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/sl_files/brochure.pdf")));
    QVERIFY(!synchronizer.homePageFile().isEmpty());
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + synchronizer.homePageFile()));
    // Publication runs never carry the preview resources.
    QVERIFY(!QFileInfo::exists(local + QStringLiteral("/preview.tpl")));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    QCOMPARE(publishing.count(), 0);
    QVERIFY(mBrowser.urls.isEmpty());
}

void TestSynchronizer::htaccessOfTheUserStaysInTheFolder_data()
{
    QTest::addColumn<bool>("replacedByTheUser");
    QTest::newRow("the program's own") << false;
    QTest::newRow("the user's own in its place") << true;
}

// The option switched off, a local publication takes away the .htaccess that it wrote, but not
// one the user put in its place since, at this run or the next.
void TestSynchronizer::htaccessOfTheUserStaysInTheFolder()
{
    QFETCH(bool, replacedByTheUser);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    mProject->htaccess()->setEnabled(true);
    QVERIFY(mProject->saveProject());
    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });
    const auto publish = [this] {
        Synchronizer synchronizer;
        QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
        synchronizer.publish(mProject.get());
        return finished.wait(RunTimeout) && synchronizer.wait(RunTimeout);
    };
    QVERIFY(publish());
    const QString htaccess = local + QStringLiteral("/.htaccess");
    QVERIFY(TestSupport::readFile(htaccess).contains(Htaccess::GeneratedMarkerLine));
    const QByteArray own = "RewriteEngine On\nRewriteRule ^old$ /new [R=301,L]\n";
    if (replacedByTheUser)
        QVERIFY(TestSupport::writeFile(htaccess, own));

    mProject->htaccess()->setEnabled(false);
    QVERIFY(mProject->saveProject());
    QVERIFY(mProject->changeProject(nullptr, [this](QString *error) {
        return GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshHtaccess, {}, error);
    }, nullptr));
    QVERIFY(publish());
    QCOMPARE(QFileInfo::exists(htaccess), replacedByTheUser);
    QVERIFY(publish());
    QCOMPARE(QFileInfo::exists(htaccess), replacedByTheUser);
    if (replacedByTheUser)
        QCOMPARE(TestSupport::readFile(htaccess), own);
}

void TestSynchronizer::unreadHtaccessInTheFolderStaysLoggedAndIsSaid_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("folder holding a conflict copy") << "folder with a copy";
    QTest::newRow("no read permission") << "unreadable";
}

// The option switched off, the .htaccess that a local publication wrote cannot be read: each run
// leaves it, keeps it in the folder's log and says so; readable again, it goes.
void TestSynchronizer::unreadHtaccessInTheFolderStaysLoggedAndIsSaid()
{
    QFETCH(QString, damage);
    if (damage == QLatin1String("unreadable") && ::geteuid() == 0)
        QSKIP("The tests run as root, who reads a file whatever its permissions.");
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    mProject->htaccess()->setEnabled(true);
    mProject->htaccess()->setValue(QStringLiteral("<Files secret.txt>Require all denied</Files>"));
    QVERIFY(mProject->saveProject());
    {
        Synchronizer first;
        QVERIFY(publishAndWait(first));
    }
    const QString htaccess = local + QStringLiteral("/.htaccess");
    const QByteArray written = TestSupport::readFile(htaccess);
    QVERIFY(written.startsWith(Htaccess::GeneratedMarkerLine));
    QVERIFY(putDamagedEntry(htaccess, damage, mScratch->path()));
    const QString damagedKind = entryKind(htaccess);
    mProject->htaccess()->setEnabled(false);
    QVERIFY(mProject->saveProject());
    QVERIFY(mProject->changeProject(nullptr, [this](QString *error) {
        return GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshHtaccess, {}, error);
    }, nullptr));

    const QString logPath = local + QLatin1Char('/') + SynchroLogger::fileName();
    for (int run = 1; run <= 2; ++run) {
        Synchronizer synchronizer;
        FlatButtonProgressWidget card;
        card.resize(GuiTheme::buttonStyleOrange().fixedSize);
        card.connectSynchronizer(&synchronizer);
        QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
        LogCapture capture;
        QVERIFY(publishAndWait(synchronizer));
        QCOMPARE(entryKind(htaccess), damagedKind);
        QTRY_VERIFY(card.hasWarnings());
        ModalAnswerer answerer;
        const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
        answerer.enqueue([&](QDialog *dialog) {
            if (!shots.isEmpty() && run == 1) {
                card.grab().save(shots + QStringLiteral("/card_htaccess_unread_in_folder.png"));
                dialog->grab().save(shots + QStringLiteral("/why_htaccess_unread_in_folder.png"));
            }
            dialog->reject();
        });
        card.showRunErrors();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(messages.count(), 1);
        const QString message = messages.first().first().toString();
        for (const QString &part : {QDir::toNativeSeparators(htaccess), QStringLiteral("could not be read"),
                                    QStringLiteral("checked again")})
            QVERIFY2(message.contains(part), qPrintable(message));
        QVERIFY(capture.contains(message, LogFailure));
        SynchroLogger log;
        QVERIFY(log.load(logPath));
        const SynchroLogItem *logged = log.item(QStringLiteral(".htaccess"));
        QVERIFY2(logged, qPrintable(QStringLiteral("run %1").arg(run)));
        QCOMPARE(logged->targetFiles(), QStringList{QStringLiteral(".htaccess")});
    }

    // Readable again, it is found to be the program's own and goes.
    QVERIFY(restoreEntry(htaccess, written));
    Synchronizer last;
    QSignalSpy lastMessages(&last, &Synchronizer::errorMessage);
    QVERIFY(publishAndWait(last));
    QVERIFY(!QFileInfo::exists(htaccess));
    QCOMPARE(lastMessages.count(), 0);
    SynchroLogger log;
    QVERIFY(log.load(logPath));
    QVERIFY(!log.item(QStringLiteral(".htaccess")));
}

void TestSynchronizer::filesOfTheUserInTheFolderAreReplacedOnlyIfAllowed_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("kept") << int(QMessageBox::No);
    QTest::newRow("replaced") << int(QMessageBox::Yes);
}

// The folder chosen for a first local publication already holds the user's own home page under the
// name the site gives it, and a file the site does not use: the user is asked before the first
// is replaced, and a No stops the run as stopped, with both files as they were. Files that the
// program wrote there are replaced at the next run without a question.
void TestSynchronizer::filesOfTheUserInTheFolderAreReplacedOnlyIfAllowed()
{
    QFETCH(int, answer);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    const QString home = Page::htmlFilename(mProject->homePage(), mProject.get(), mProject->defaultLang(), false);
    QVERIFY(!home.isEmpty());
    const QByteArray own = "<html><body>The user's own page</body></html>\n";
    QVERIFY(TestSupport::writeFile(local + QLatin1Char('/') + home, own));
    QVERIFY(TestSupport::writeFile(local + QStringLiteral("/notes.txt"), "kept\n"));

    QStringList questions;
    DialogBase::setTestAnswerer([&questions, answer](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            questions << box->text();
            return answer;
        }
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    FlatButtonProgressWidget card;
    card.resize(GuiTheme::buttonStyleOrange().fixedSize);
    card.connectSynchronizer(&synchronizer);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.publish(mProject.get());
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty() || !stopped.isEmpty() || !failed.isEmpty(); }, RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(questions.size(), 1);
    for (const QString &part : {home, QDir::toNativeSeparators(local), QStringLiteral("did not write")})
        QVERIFY2(questions.first().contains(part), qPrintable(questions.first()));
    QVERIFY2(!questions.first().contains(QStringLiteral("notes.txt")), qPrintable(questions.first()));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(TestSupport::readFile(local + QStringLiteral("/notes.txt")), QByteArray("kept\n"));
    if (answer == int(QMessageBox::No)) {
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(TestSupport::readFile(local + QLatin1Char('/') + home), own);
        QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
        // The card says that the run stopped, and why nothing was written.
        QVERIFY(card.showsStopped() && !card.hasError());
        QCOMPARE(card.message(), QStringLiteral("Publication stopped\nYour files in the folder are kept"));
        return;
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(TestSupport::readFile(local + QLatin1Char('/') + home) != own);
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));

    // Written by the program now: the next run that rewrites it asks nothing.
    Page page;
    QVERIFY(page.openByKey(mProject.get(), mProject->homePage()));
    QVERIFY(page.save(mProject.get()));
    const QDateTime before = QFileInfo(local + QLatin1Char('/') + home).lastModified();
    questions.clear();
    finished.clear();
    synchronizer.publish(mProject.get());
    QVERIFY(finished.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo(local + QLatin1Char('/') + home).lastModified() > before);
}

void TestSynchronizer::filesOfTheUserUnderARenamedPageAreNamedAtALaterRun_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("kept") << int(QMessageBox::No);
    QTest::newRow("replaced") << int(QMessageBox::Yes);
}

// After a first publication into the folder, the user puts pages of their own there under the
// names that a page renamed since takes in both languages: the next run names both and
// replaces them only on a Yes; a No leaves every file of the folder as it was.
void TestSynchronizer::filesOfTheUserUnderARenamedPageAreNamedAtALaterRun()
{
    QFETCH(int, answer);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    QStringList questions;
    DialogBase::setTestAnswerer([&questions, answer](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            questions << box->text();
            return answer;
        }
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(questions.isEmpty());

    const QString about = QStringLiteral("pages/about.xml");
    const QStringList langs = mProject->langs();
    QCOMPARE(langs, (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
    QStringList oldFiles;
    for (const QString &lang : langs)
        oldFiles << Page::htmlFilename(about, mProject.get(), lang, false);
    const QStringList own{QStringLiteral("news.html"), QStringLiteral("news_en.html")};
    for (const QString &file : own)
        QVERIFY(TestSupport::writeFile(local + QLatin1Char('/') + file, "<html><body>The user's news</body></html>\n"));
    QVERIFY(renamePage(mProject.get(), folder(), about, QStringLiteral("news")));
    QCOMPARE(Page::htmlFilename(about, mProject.get(), QStringLiteral("en"), false), own.last());
    const QMap<QString, QByteArray> before = siteContents(local);

    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.publish(mProject.get());
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty() || !stopped.isEmpty() || !failed.isEmpty(); }, RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(questions.size(), 1);
    QCOMPARE(namedFiles(questions.first()), own);
    QCOMPARE(failed.count(), 0);
    if (answer == int(QMessageBox::No)) {
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
        const QMap<QString, QByteArray> after = siteContents(local);
        QCOMPARE(after.keys(), before.keys());
        for (const QString &file : after.keys())
            QVERIFY2(after.value(file) == before.value(file), qPrintable(file));
        return;
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    const QStringList files = siteFiles(local);
    for (int i = 0; i < langs.size(); ++i) {
        QVERIFY2(!files.contains(oldFiles.at(i)), qPrintable(oldFiles.at(i)));
        const QByteArray page = TestSupport::readFile(local + QLatin1Char('/') + own.at(i));
        QVERIFY2(page.contains("<html"), qPrintable(own.at(i)));
        QVERIFY2(!page.contains("The user's news"), qPrintable(own.at(i)));
    }

    // Written by the program now: the next run that rewrites them asks nothing.
    Page page;
    QVERIFY(page.openByKey(mProject.get(), about));
    QVERIFY(page.save(mProject.get()));
    questions.clear();
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
}

// A run that fails part way through a page has written its first language's file: that file
// is the program's, so the next run replaces it without a question.
void TestSynchronizer::filesOfAFailedRunAreTheProgramsAtTheNextRun()
{
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    QStringList questions;
    DialogBase::setTestAnswerer([&questions](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            questions << box->text();
            return int(QMessageBox::Yes);
        }
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString about = QStringLiteral("pages/about.xml");
    QVERIFY(renamePage(mProject.get(), folder(), about, QStringLiteral("news")));
    // A folder where the English page goes: that file cannot be written.
    const QString blocked = local + QStringLiteral("/news_en.html");
    QVERIFY(TestSupport::writeFile(blocked + QStringLiteral("/keep.txt"), "x\n"));
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.publish(mProject.get());
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCOMPARE(questions.size(), 1);
    QCOMPARE(namedFiles(questions.first()), QStringList{QStringLiteral("news_en.html")});
    QVERIFY(QFileInfo(local + QStringLiteral("/news.html")).isFile());

    // The log, with the journal of the run, holds the French file as the page's, still stale.
    const QString logPath = local + QLatin1Char('/') + SynchroLogger::fileName();
    SynchroLogger recorded;
    QVERIFY(recorded.load(logPath));
    SynchroLogJournal::replay(logPath, &recorded);
    const SynchroLogItem *logged = nullptr;
    for (const SynchroLogItem *item : recorded.items()) {
        if (item->targetFiles().contains(QStringLiteral("news.html")))
            logged = item;
    }
    QVERIFY(logged);
    QVERIFY2(logged->targetFiles().contains(QStringLiteral("news.html")), qPrintable(logged->targetFiles().join(' ')));
    QCOMPARE(logged->modificationId(), -1);

    QVERIFY(QDir(blocked).removeRecursively());
    questions.clear();
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo(blocked).isFile());
    QVERIFY(TestSupport::readFile(blocked).contains("<html"));
}

// Published into B, then another folder is chosen while the site's e-mail and a page's words
// change: B chosen again gets both at its next publication.
void TestSynchronizer::folderChosenAgainTakesWhatChangedMeanwhile()
{
    const QString again = mScratch->filePath(QStringLiteral("folder_b"));
    const QString other = mScratch->filePath(QStringLiteral("folder_a"));
    QVERIFY(QDir().mkpath(again));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(saveFolderPublication(mProject.get(), again));
    mProject->socialSettings()->setEmail(QStringLiteral("first@site.example"));
    QVERIFY(mProject->saveProject());
    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    const QString common = again + QStringLiteral("/sl_php/slCommon.php");
    const QString index = again + QStringLiteral("/sl_js/slSearchIndex_fr.js");
    QVERIFY(TestSupport::readFile(common).contains("first@site.example"));
    QVERIFY(!TestSupport::readFile(index).contains("lighthouse"));

    QVERIFY(chooseLocalFolder(folder(), other));
    mProject->socialSettings()->setEmail(QStringLiteral("second@site.example"));
    QVERIFY(mProject->saveProject());
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshGlobalPhp, QStringList()));
    QVERIFY(titleAboutPage(mProject.get()));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshSearchIndex(mProject.get(), QStringList()));
    QVERIFY(chooseLocalFolder(folder(), again));

    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(TestSupport::readFile(common).contains("second@site.example"), TestSupport::readFile(common).constData());
    QVERIFY2(TestSupport::readFile(index).contains("lighthouse"), TestSupport::readFile(index).constData());
    // The other folder was never published into.
    QVERIFY(siteFiles(other).isEmpty());
}

void TestSynchronizer::relativeAddressesAreSaidAtPublication_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("sitemap");
    QTest::addColumn<QList<int>>("networks");
    QTest::addColumn<QStringList>("said");
    const QString sitemapSaid = QStringLiteral("The sitemap lists the pages without the website's address");
    const QString shareSaid = QStringLiteral("The share buttons of the social bar pass on the pages without the website's address");
    QTest::newRow("sitemap, no address") << QString() << true << QList<int>() << QStringList{sitemapSaid};
    QTest::newRow("sitemap, address without its scheme") << QStringLiteral("www.example.test") << true << QList<int>()
                                                          << QStringList{sitemapSaid};
    QTest::newRow("share links, no address") << QString() << false << QList<int>{1, 9} << QStringList{shareSaid};
    QTest::newRow("sitemap and share links, no address") << QString() << true << QList<int>{2}
                                                         << QStringList{sitemapSaid, shareSaid};
    // Links that name no page need no address.
    QTest::newRow("home page links, no address") << QString() << false << QList<int>{3, 5} << QStringList();
    QTest::newRow("sitemap and share links, address set") << QStringLiteral("https://www.example.test/") << true
                                                          << QList<int>{1, 9} << QStringList();
}

// Published without the website's address, the sitemap and the share links hold the pages'
// addresses cut short: the run ends, and says so as a warning.
void TestSynchronizer::relativeAddressesAreSaidAtPublication()
{
    QFETCH(QString, address);
    QFETCH(bool, sitemap);
    QFETCH(QList<int>, networks);
    QFETCH(QStringList, said);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(local);
    FTPSettingsSerializable ftp;
    QVERIFY(ftp.fromString(QStringLiteral("<FTPSettingsSerializable><public_url val=\"%1\"/></FTPSettingsSerializable>")
                               .arg(address.toHtmlEscaped())));
    ServerSettings server = settings.serverSettings();
    server.setFtpSettings(ftp);
    settings.setServerSettings(server);
    QVERIFY(manager.save(settings));
    mProject->sitemap().setEnabled(sitemap);
    SocialSettings *social = mProject->socialSettings();
    for (const int code : networks) {
        auto *entry = new SocialGenericData;
        entry->setType(code);
        social->components().append(entry);
    }
    social->setBarOnAllSite(true);
    QVERIFY(mProject->saveProject());

    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QVERIFY(publishAndWait(synchronizer));
    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages))
        texts << message.first().toString();
    QCOMPARE(texts.size(), said.size());
    for (int i = 0; i < said.size(); ++i)
        QVERIFY2(texts.at(i).startsWith(said.at(i)), qPrintable(texts.join(QLatin1Char('\n'))));

    const QByteArray map = TestSupport::readFile(local + QStringLiteral("/sitemap.xml"));
    QCOMPARE(!map.isEmpty(), sitemap);
    if (sitemap && said.isEmpty())
        QVERIFY2(map.contains("<loc>https://www.example.test/index.html</loc>"), map.constData());
}

// A local publication onto a disk that fills up while the run writes: the run fails with the
// lack of space and the file named, leaves no part behind and records nothing it did not
// write; with room again, the next run writes that file.
void TestSynchronizer::fullDiskStopsTheRunWithTheFileNamed()
{
    const QString local = mScratch->filePath(QStringLiteral("published"));
    SmallDisk disk(local, "32m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // Room left for a few small files only.
    QVERIFY(disk.fill(48 * 1024));

    QVERIFY(saveFolderPublication(mProject.get(), local));
    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });

    Synchronizer synchronizer;
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.publish(mProject.get());
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QVERIFY(synchronizer.hasError());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("^No space is left on this computer: (.+) cannot be written\\.$")).match(message);
    QVERIFY2(named.hasMatch(), qPrintable(message));
    const QString relative = QDir(local).relativeFilePath(named.captured(1));
    QVERIFY2(!relative.startsWith(QLatin1String("..")), qPrintable(message));
    QVERIFY(siteFiles(local).filter(QStringLiteral(".sl-part")).isEmpty());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));

    // What the log and its journal hold after the run.
    const QString logPath = local + QLatin1Char('/') + SynchroLogger::fileName();
    SynchroLogger recorded;
    if (QFileInfo::exists(logPath))
        QVERIFY(recorded.load(logPath));
    SynchroLogJournal::replay(logPath, &recorded);
    // A unit claims its files before writing them; the record that releases an unwritten claim
    // may find no room on the full disk, so the file may stay claimed, but never as written.
    for (const SynchroLogItem *item : recorded.items())
        QVERIFY2(!item->files().contains(relative) || item->modificationId() == -1, qPrintable(item->key()));

    QVERIFY(disk.release());
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(QFileInfo(named.captured(1)).isFile());
}

// A run whose only new units are images, on a full disk: the image that cannot be written is
// named with the cause, and the next run with room writes it.
void TestSynchronizer::fullDiskStopsARunOfImagesWithTheImageNamed()
{
    const QString root = mProject->path(Project::PreviewRoot);
    SmallDisk disk(root, "32m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));

    // The log lies on the same disk: marked stale before the disk is full.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshImages, {}));
    QVERIFY(disk.fill(0));
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(QTest::qWaitFor([&] { return !failed.isEmpty() || !finished.isEmpty(); }, RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QVERIFY2(finished.isEmpty(), "the run ended as a success");
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("^No space is left on this computer: (.+) cannot be written\\.$")).match(message);
    QVERIFY2(named.hasMatch(), qPrintable(message));
    const QString image = named.captured(1);
    QVERIFY2(image.endsWith(QLatin1String(".jpg")) || image.endsWith(QLatin1String(".png")), qPrintable(message));
    QVERIFY(siteFiles(root).filter(QStringLiteral(".sl-part")).isEmpty());

    QVERIFY(disk.release());
    QVERIFY(runPreview(synchronizer));
    QVERIFY(QImage(image).width() > 0);
}

// The run saves its log after every unit; a refresh made meanwhile must outlive those saves.
void TestSynchronizer::invalidationDuringARunSurvivesIt()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString logPath = mProject->path(Project::PreviewRoot) + SynchroLogger::fileName();

    // Some units to write, so that the run saves its log again after the refresh.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSiteWide, {}));
    Project *project = mProject.get();
    bool refreshed = false;
    bool marked = false;
    connect(&synchronizer, &Synchronizer::progress, &synchronizer, [project, &refreshed, &marked](qint64, qint64) {
        if (refreshed)
            return;
        refreshed = true;
        marked = GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshFiles, {});
    }, Qt::DirectConnection);
    QVERIFY(runPreview(synchronizer));
    QVERIFY(marked);
    QVERIFY(refreshed);

    SynchroLogger log;
    QVERIFY(log.load(logPath));
    int files = 0;
    for (SynchroLogItem *item : log.items()) {
        if (item->entityClass() != QLatin1String("EntityFile"))
            continue;
        ++files;
        QCOMPARE(item->modificationId(), -1);
    }
    QVERIFY(files > 0);
}

void TestSynchronizer::indexHtmlRemovalDeletesOnlyIndexHtmlFromTheTarget_data()
{
    QTest::addColumn<bool>("phpHome");
    // The host's own "index.html" would be served in place of the home page "index.php".
    QTest::newRow("stray index.html beside index.php") << true;
    QTest::newRow("index.html is the home page") << false;
}

void TestSynchronizer::indexHtmlRemovalDeletesOnlyIndexHtmlFromTheTarget()
{
    QFETCH(bool, phpHome);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    if (phpHome) {
        Page home;
        QVERIFY(home.openByKey(mProject.get(), mProject->homePage()));
        home.properties()->setPhpExtensionEnabled(true);
        QVERIFY(home.save(mProject.get()));
    }
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    const QString index = login + QStringLiteral("/index.html");
    QCOMPARE(QFileInfo::exists(login + QStringLiteral("/index.php")), phpHome);
    if (phpHome) {
        QVERIFY(!QFileInfo::exists(index));
        QVERIFY(TestSupport::writeFile(index, "<html>host placeholder</html>"));
        QVERIFY(QFile::setPermissions(index, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                                 | QFileDevice::WriteOther));
    }
    QVERIFY(QFileInfo::exists(index));
    QStringList before = siteFiles(login);
    QMap<QString, QString> hashes;
    for (const QString &file : qAsConst(before))
        hashes.insert(file, FileUtils::sha1(login + QLatin1Char('/') + file));
    const QString publicationLog = WebPublisher::publicationLogPath(mProject.get());
    const QByteArray logBefore = TestSupport::readFile(publicationLog);
    QVERIFY(!logBefore.isEmpty());

    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshIndexHtmlRemoval, {}));
    // A log that already sends "index.html" for a unit is left alone, and so is the marker.
    QCOMPARE(TestSupport::readFile(publicationLog) == logBefore, !phpHome);
    QCOMPARE(WebPublisher::isWebsitePublished(mProject.get()), !phpHome);

    const QString serverLog = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    const QString log = server.logText().mid(serverLog.size());
    QVERIFY2(uploadsIn(log).isEmpty(), qPrintable(uploadsIn(log).join(QLatin1Char(' '))));
    const QStringList removed = commandArguments(log, QStringLiteral("DELE"));
    if (phpHome) {
        QCOMPARE(removed.size(), 1);
        QVERIFY2(removed.first().endsWith(QStringLiteral("index.html"))
                     && !removed.first().endsWith(QStringLiteral("_index.html")), qPrintable(removed.first()));
        QVERIFY(!QFileInfo::exists(index));
        before.removeOne(QStringLiteral("index.html"));
    } else {
        QVERIFY2(removed.isEmpty(), qPrintable(removed.join(QLatin1Char(' '))));
    }
    QCOMPARE(siteFiles(login), before);
    for (const QString &file : qAsConst(before))
        QCOMPARE(FileUtils::sha1(login + QLatin1Char('/') + file), hashes.value(file));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));

    // The removal is done once: the log no longer holds it.
    SynchroLogger published;
    QVERIFY(published.load(publicationLog));
    QVERIFY(!published.item(QStringLiteral("index.html_to_remove")));
}

void TestSynchronizer::publicationToVsftpdSendsWhatChanged()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);

    Synchronizer synchronizer;
    LogCapture capture;
    QVERIFY(publishAndWait(synchronizer));
    // libcurl was set up before the application, so no transfer object complains.
    QVERIFY(!capture.contains(QStringLiteral("Fetchwire must be")));
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QStringList files = siteFiles(webRoot);
    QVERIFY(files.contains(synchronizer.homePageFile()));
    QCOMPARE(siteFiles(login), files);
    for (const QString &file : files)
        QCOMPARE(FileUtils::sha1(login + QLatin1Char('/') + file), FileUtils::sha1(webRoot + file));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    // The browser opens the published home page.
    QTRY_VERIFY_WITH_TIMEOUT(!mBrowser.urls.isEmpty(), 30000);
    QVERIFY(mBrowser.urls.last().toString().startsWith(QStringLiteral("http://site.example/")));

    const int sentBefore = uploadsIn(server.logText()).size();
    Page page;
    QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(page.save(mProject.get()));
    QVERIFY(publishAndWait(synchronizer));
    QStringList sent = uploadsIn(server.logText()).mid(sentBefore);
    QCOMPARE(sent.size(), 4);
    QStringList expected;
    for (const QString &lang : mProject->langs()) {
        const QString document = Page::htmlFilename(QStringLiteral("pages/about.xml"), mProject.get(), lang, false);
        expected << document;
    }
    for (const QString &document : qAsConst(expected))
        QVERIFY2(sent.join(QLatin1Char(' ')).contains(document), qPrintable(sent.join(QLatin1Char(' '))));
    QCOMPARE(siteFiles(login), siteFiles(webRoot));
}

// A picture's file deleted, then the whole site rebuilt and published: the copy that the web
// folder and the server hold stays, and so does every page or sheet showing it.
void TestSynchronizer::rebuiltSiteKeepsAMissingPictureOnTheServer()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Page home;
    QVERIFY(home.openByKey(mProject.get(), QStringLiteral("pages/home.xml")));
    addHalfWidthPicture(&home, QStringLiteral("sl_images/photo_big.jpg"));
    QVERIFY(home.save(mProject.get()));
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    QStringList copies;
    for (const ImageSynchroEntry *entry : mProject->imageSynchroCentralizer()->entries()) {
        if (entry->key() == QLatin1String("sl_images/photo_big.jpg"))
            copies << entry->publishFile();
    }
    QVERIFY(!copies.isEmpty());
    const auto showing = [&login, &copies] {
        QStringList documents;
        QDirIterator it(login, {QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString document = it.next();
            const QByteArray text = TestSupport::readFile(document);
            for (const QString &copy : copies) {
                if (text.contains(copy.toUtf8()))
                    documents << QDir(login).relativeFilePath(document) + QLatin1Char(' ') + copy;
            }
        }
        documents.sort();
        return documents;
    };
    const QStringList before = showing();
    QVERIFY(!before.isEmpty());
    QCOMPARE(brokenPictures(login), QStringList());
    QVERIFY(QFile::remove(mProject->path(Project::ImagesFolder) + QStringLiteral("photo_big.jpg")));

    // What the dashboard's rebuild does.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshAllPages(mProject.get(), false));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));
    QVERIFY(publishAndWait(synchronizer));

    QCOMPARE(showing(), before);
    for (const QString &copy : qAsConst(copies))
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + copy), qPrintable(copy));
    QCOMPARE(brokenPictures(login), QStringList());
    QCOMPARE(siteFiles(login), siteFiles(mProject->path(Project::WebHtmlFolder)));
}

void TestSynchronizer::changedContactAddressReachesThePublishedSite_data()
{
    QTest::addColumn<bool>("localFolder");
    QTest::newRow("local folder") << true;
    QTest::newRow("FTP server") << false;
}

// The address changes as the social settings' OK changes it, and the site is published at once
// after the last publication; then an address saved with no refresh asked for reaches the site
// through the rebuild of the whole site.
void TestSynchronizer::changedContactAddressReachesThePublishedSite()
{
    QFETCH(bool, localFolder);
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QString target;
    if (localFolder) {
        target = mScratch->filePath(QStringLiteral("published"));
        PublicationSettings settings;
        PublicationSettingsMgr manager(mProject.get());
        QVERIFY(manager.load(settings));
        settings.localPublication().setEnabled(true);
        settings.localPublication().setLocalFolder(target);
        QVERIFY(manager.save(settings));
    } else {
        target = serverDir.filePath(QStringLiteral("login"));
        QVERIFY(startFtp(server, serverDir));
        saveServerSettings(server.port(), false, true);
    }
    const QString common = target + QStringLiteral("/sl_php/slCommon.php");
    const auto publishedAddress = [&common](const QString &address) {
        return TestSupport::readFile(common).contains(address.toUtf8());
    };
    mProject->socialSettings()->setEmail(QStringLiteral("first@site.example"));
    QVERIFY(mProject->saveProject());
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(publishedAddress(QStringLiteral("first@site.example")));

    mProject->socialSettings()->setEmail(QStringLiteral("second@site.example"));
    QVERIFY(mProject->saveProject());
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshGlobalPhp, QStringList()));
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(publishedAddress(QStringLiteral("second@site.example")), TestSupport::readFile(common).constData());

    mProject->socialSettings()->setEmail(QStringLiteral("third@site.example"));
    QVERIFY(mProject->saveProject());
    QVERIFY(GlobalWebSiteRefresher::forceRefreshAllPages(mProject.get(), false));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(publishedAddress(QStringLiteral("third@site.example")), TestSupport::readFile(common).constData());
}

// The run stops at an index that does not read; what the message says to do makes the next
// run go through.
void TestSynchronizer::unreadableImageIndexSaysHowToMakeItAgain()
{
    const QString indexPath = mProject->imageSynchroCentralizer()->indexFilePath();
    const QByteArray index = TestSupport::readFile(indexPath);
    QVERIFY(!index.isEmpty());
    QVERIFY(TestSupport::writeFile(indexPath, index.left(index.size() / 2)));

    Synchronizer synchronizer;
    FlatButtonProgressWidget overlay;
    overlay.resize(420, 140);
    overlay.connectSynchronizer(&synchronizer);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();
    const QString expected = QStringLiteral("The image index %1 cannot be read. Choose File > Refresh web site to make it "
                                            "again: the whole site is then generated anew.")
                                 .arg(QDir::toNativeSeparators(indexPath));
    QCOMPARE(overlay.runErrors(), QStringList{expected});
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << box->text();
        return int(QMessageBox::Close);
    });
    QTest::mouseClick(&overlay, Qt::LeftButton, Qt::NoModifier, overlay.whyRect().center());
    QCOMPARE(shown, QStringList{expected});

    // What the dashboard's rebuild does.
    QVERIFY(GlobalWebSiteRefresher::forceRefreshAllPages(mProject.get(), false));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshEntireProject(mProject.get()));
    synchronizer.closeError();
    QVERIFY(runPreview(synchronizer));
    Project reopened;
    QVERIFY(reopened.openProject(folder(), false));
    QVERIFY(reopened.imageSynchroCentralizer()->rebuildIndex());
}

// Nothing listens at the server's port: the card's "See why" gives the sentence about the
// server and what to do, and the transfer library's words only in the log.
void TestSynchronizer::closedPortIsSaidOnTheCard()
{
    const quint16 port = TestSupport::freePort();
    saveServerSettings(port, false, true);
    Synchronizer synchronizer;
    FlatButtonProgressWidget overlay;
    overlay.resize(420, 140);
    overlay.connectSynchronizer(&synchronizer);
    LogCapture capture;
    QVERIFY(!publishAndWait(synchronizer));
    QCoreApplication::processEvents();
    const QString expected = QStringLiteral("No server answers at 127.0.0.1 on port %1: check the server's address and "
                                            "port in the publication settings, and that the server runs.")
                                 .arg(port);
    QCOMPARE(overlay.runErrors(), QStringList{expected});
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            shown << box->text();
            box->grab().save(QDir::current().absoluteFilePath(QStringLiteral("card_see_why_closed_port.png")));
        }
        return int(QMessageBox::Close);
    });
    const auto answererGone = qScopeGuard([] { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); });
    overlay.grab().save(QDir::current().absoluteFilePath(QStringLiteral("card_closed_port.png")));
    QTest::mouseClick(&overlay, Qt::LeftButton, Qt::NoModifier, overlay.whyRect().center());
    QCOMPARE(shown, QStringList{expected});
    QVERIFY2(capture.contains(QStringLiteral("Couldn't connect to server"), LogFailure),
             qPrintable(capture.texts().join(QLatin1Char('\n'))));
}

// The browser started for the published page ends at once: a box gives the page's address.
void TestSynchronizer::publishedPageThatNoBrowserShowsGivesTheAddress()
{
    QTemporaryDir serverDir;
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    const QString browser = serverDir.filePath(QStringLiteral("opener-ending-4"));
    QVERIFY(TestSupport::writeFile(browser, "#!/bin/sh\nexit 4\n"));
    QVERIFY(QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    BrowserLauncher::setDefaultBrowserProgram(browser);
    const auto restored = qScopeGuard([] { BrowserLauncher::setDefaultBrowserProgram(QString()); });
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->windowTitle() + QLatin1Char('\n') + box->text();
        return int(QMessageBox::Ok);
    });

    Synchronizer synchronizer;
    QSignalSpy publishing(&synchronizer, &Synchronizer::publishingFinished);
    QVERIFY(publishAndWait(synchronizer));
    QTRY_COMPARE_WITH_TIMEOUT(publishing.count(), 1, 30000);
    const QString address = publishing.first().first().toString();
    // The home page, named by the document the run wrote: a browser never shows a copy it kept
    // of another under a number that a project put back from a copy hands out again.
    const QByteArray home = TestSupport::readFile(mProject->path(Project::WebHtmlFolder) + synchronizer.homePageFile());
    QVERIFY(!home.isEmpty());
    QCOMPARE(address, QStringLiteral("http://site.example/?nocache=") + HTMLFormatingUtils::contentStamp(home));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 30000);
    QVERIFY2(boxes.first().startsWith(QLatin1String("Publication\n")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(QLatin1String("browser could not be started")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(address), qPrintable(boxes.first()));
    QVERIFY(mBrowser.urls.isEmpty());
}

bool TestSynchronizer::startFtp(VsftpdPeer &server, const QTemporaryDir &serverDir)
{
    QString why;
    if (!PeerUser::ensure(PeerUser::password(), &why)
        || !server.start(VsftpdPeer::Plain, serverDir.path(), serverDir.filePath(QStringLiteral("login")),
                         PeerUser::password(), nullptr, &why)) {
        qWarning() << why;
        return false;
    }
    return true;
}

quint16 TestSynchronizer::startServer(FTPSettings::Protocol kind, const QTemporaryDir &serverDir, VsftpdPeer &ftp,
                                      SshdPeer &ssh)
{
    if (kind != FTPSettings::SFTP)
        return startFtp(ftp, serverDir) ? ftp.port() : 0;
    QString why;
    const QString sshd = serverDir.filePath(QStringLiteral("sshd"));
    if (!PeerUser::ensure(PeerUser::password(), &why) || !QDir().mkpath(sshd)
        || !ssh.start(sshd, serverDir.filePath(QStringLiteral("login")), PeerUser::password(), &why)) {
        qWarning() << why;
        return 0;
    }
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    return ssh.port();
}

void TestSynchronizer::saveServerSettings(quint16 port, bool firstPublication, bool ignoreTester)
{
    QVERIFY(saveLoopbackPublication(mProject.get(), port, firstPublication, ignoreTester));
}

bool TestSynchronizer::publishAndWait(Synchronizer &synchronizer)
{
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.publish(mProject.get());
    if (!synchronizer.isRunning() && !synchronizer.isFinished())
        return false;
    const bool ended = QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout);
    QCoreApplication::processEvents();
    for (const QList<QVariant> &message : qAsConst(messages))
        qWarning() << message.first().toString();
    return ended && finished.count() == 1 && failed.isEmpty();
}

void TestSynchronizer::shopHtaccessOnTheServerIsKeptUnlessReplaced_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No keeps the shop's file") << int(QMessageBox::No) << false;
    QTest::newRow("Yes publishes ours") << int(QMessageBox::Yes) << true;
}

// Where a check of the server's .htaccess begins in what the client sends, after the login, and
// where the read that follows it begins (when asked): measured on two sessions of the test's own
// through the relay, made as a run's are, the second with the server's key already known. A
// session's chunks vary in number with the timing, its bytes do not. Empty, or why they failed.
static QString measureHtaccessCheck(LoopbackRelay &network, FTPSettings::Protocol kind, qint64 *checkStarts,
                                    qint64 *readStarts)
{
    for (int probed = 1; probed <= 2; ++probed) {
        FTPCurl probe;
        if (!probe.initHost(LoopbackFtpSettings(network.port(), QStringLiteral("http://site.example/"), kind)))
            return probe.errorMessage();
        const int connection = network.connections();
        *checkStarts = network.clientBytes(connection);
        bool exists = false;
        if (!probe.resourceExists(QStringLiteral(".htaccess"), exists) || !exists)
            return QStringLiteral("the .htaccess was not found: ") + probe.errorMessage();
        if (readStarts)
            *readStarts = network.clientBytes(connection);
        probe.close();
    }
    return QString();
}

// A file on the test server that the FTP account, not the test, owns and may replace.
static bool placeOnServer(const QString &path, const QByteArray &content)
{
    return TestSupport::writeFile(path, content)
        && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
}

void TestSynchronizer::shopHtaccessOnTheServerIsKeptUnlessReplaced()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray shopHtaccess = QByteArray(Htaccess::ShopMarker) + "\nRewriteEngine On\n";
    QVERIFY(placeOnServer(remoteHtaccess, shopHtaccess));
    mProject->htaccess()->setEnabled(true);
    QVERIFY(mProject->saveProject());

    QStringList questions;
    DialogBase::setTestAnswerer([&questions, answer](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            questions << box->text();
        return answer;
    });
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(QStringLiteral("already has a htaccess from a shop")), qPrintable(questions.first()));
    const bool sent = !uploadsIn(server.logText()).filter(QRegularExpression(QStringLiteral("(^|/)\\.htaccess$"))).isEmpty();
    QCOMPARE(sent, replaced);
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    QCOMPARE(QFileInfo::exists(webRoot + QStringLiteral(".htaccess")), replaced);
    const QByteArray onServer = TestSupport::readFile(remoteHtaccess);
    if (replaced)
        QVERIFY(onServer.startsWith(Htaccess::GeneratedMarkerLine));
    else
        QCOMPARE(onServer, shopHtaccess);
    // The answer holds for the run only: the project still asks for a .htaccess.
    Project reopened;
    QVERIFY(reopened.openProject(folder(), true));
    QVERIFY(reopened.htaccess()->isEnabled());
}

// The owner waits for the worker when it goes, while the worker waits for the answer.
void TestSynchronizer::closingWhileTheHtaccessQuestionIsShownKeepsTheShopFile()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray shopHtaccess = QByteArray(Htaccess::ShopMarker) + "\nRewriteEngine On\n";
    QVERIFY(placeOnServer(remoteHtaccess, shopHtaccess));
    mProject->htaccess()->setEnabled(true);
    QVERIFY(mProject->saveProject());

    QPointer<QObject> owner = new QObject;
    QPointer<Synchronizer> synchronizer = new Synchronizer(owner);
    int questions = 0;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (!qobject_cast<QMessageBox *>(&dialog))
            return int(QMessageBox::Cancel);
        ++questions;
        delete owner;
        return int(QMessageBox::Yes);
    });
    synchronizer->publish(mProject.get());
    QTRY_VERIFY_WITH_TIMEOUT(owner.isNull(), RunTimeout);

    QCOMPARE(questions, 1);
    QVERIFY(synchronizer.isNull());
    // The late "Yes" reached nobody: the shop's file stays.
    QCOMPARE(TestSupport::readFile(remoteHtaccess), shopHtaccess);
    QVERIFY(uploadsIn(server.logText()).filter(QRegularExpression(QStringLiteral("(^|/)\\.htaccess$"))).isEmpty());
}

void TestSynchronizer::unreadHtaccessOnTheServerIsLeftAlone_data()
{
    QTest::addColumn<int>("protocol");
    // "check" or "read": the operation in which the server ends the session cleanly, at its
    // first message; "unreadable": a file that the server's account may replace but not read.
    QTest::addColumn<QString>("failure");
    QTest::newRow("sftp, session ended during the check") << int(FTPSettings::SFTP) << QStringLiteral("check");
    QTest::newRow("sftp, session ended during the read") << int(FTPSettings::SFTP) << QStringLiteral("read");
    QTest::newRow("ftp, session ended during the check") << int(FTPSettings::FTP) << QStringLiteral("check");
    QTest::newRow("ftp, session ended during the read") << int(FTPSettings::FTP) << QStringLiteral("read");
    QTest::newRow("ftp, file not readable") << int(FTPSettings::FTP) << QStringLiteral("unreadable");
    QTest::newRow("sftp, file not readable") << int(FTPSettings::SFTP) << QStringLiteral("unreadable");
}

// The .htaccess on the server, which may be a shop's, cannot be read before the run would
// replace it: the run sends none, leaves the server's as it was, says so once and ends.
void TestSynchronizer::unreadHtaccessOnTheServerIsLeftAlone()
{
    QFETCH(int, protocol);
    QFETCH(QString, failure);
    const auto kind = FTPSettings::Protocol(protocol);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer ftpServer;
    SshdPeer sshServer;
    const auto trustedNoMore = qScopeGuard([] { FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation()); });
    const quint16 port = startServer(kind, serverDir, ftpServer, sshServer);
    QVERIFY(port != 0);
    QString why;
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray shopHtaccess = QByteArray(Htaccess::ShopMarker) + "\nRewriteEngine On\n";
    QVERIFY(placeOnServer(remoteHtaccess, shopHtaccess));
    if (failure == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(remoteHtaccess,
                                      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    mProject->htaccess()->setEnabled(true);
    QVERIFY(mProject->saveProject());

    LoopbackRelay network;
    QVERIFY2(network.start(port, &why), qPrintable(why));
    if (failure != QLatin1String("unreadable")) {
        // The run's check opens the next connection.
        qint64 checkStarts = 0;
        qint64 readStarts = 0;
        why = measureHtaccessCheck(network, kind, &checkStarts, &readStarts);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        network.closeCleanlyAtClientByte(network.connections() + 1,
                                         failure == QLatin1String("read") ? readStarts : checkStarts);
    }
    if (kind == FTPSettings::SFTP)
        QVERIFY(saveSftpPublication(mProject.get(), network.port()));
    else
        saveServerSettings(network.port(), false, true);

    QStringList questions;
    DialogBase::setTestAnswerer([&questions](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            questions << box->text();
        return int(QMessageBox::Yes);
    });
    Synchronizer synchronizer;
    FlatButtonProgressWidget card;
    card.resize(GuiTheme::buttonStyleOrange().fixedSize);
    card.connectSynchronizer(&synchronizer);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QVERIFY(publishAndWait(synchronizer));
    QCoreApplication::processEvents();
    QVERIFY(card.hasWarnings());
    DialogBase::setTestAnswerer({});
    ModalAnswerer answerer;
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    answerer.enqueue([&](QDialog *dialog) {
        if (!shots.isEmpty()) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
            card.grab().save(shots + QStringLiteral("/card_htaccess_unread_") + name + QStringLiteral(".png"));
            dialog->grab().save(shots + QStringLiteral("/why_htaccess_unread_") + name + QStringLiteral(".png"));
        }
        dialog->reject();
    });
    card.showRunErrors();
    QCOMPARE(answerer.answered(), 1);

    if (failure != QLatin1String("unreadable"))
        QCOMPARE(network.cleanCloses(), 1);
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
    QFile::setPermissions(remoteHtaccess, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(TestSupport::readFile(remoteHtaccess), shopHtaccess);
    if (kind == FTPSettings::FTP)
        QVERIFY(uploadsIn(ftpServer.logText()).filter(QRegularExpression(QStringLiteral("(^|/)\\.htaccess$"))).isEmpty());
    QVERIFY(!QFileInfo::exists(mProject->path(Project::WebHtmlFolder) + QStringLiteral(".htaccess")));
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    // It names the server and what this run leaves out; the reason is the client's own.
    for (const QString &part : {QStringLiteral("127.0.0.1"), QStringLiteral("sends no .htaccess")})
        QVERIFY2(message.contains(part), qPrintable(message));
    // For this run only: the project still asks for a .htaccess.
    Project reopened;
    QVERIFY(reopened.openProject(folder(), true));
    QVERIFY(reopened.htaccess()->isEnabled());
}

// The .htaccess option is switched off while the server holds the user's own .htaccess, and the
// session ends as the run checks it: the file stays, and the run's card ends with a warning
// whose text names it.
void TestSynchronizer::uncheckedHtaccessStaysAndTheCardSaysWhy()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    SshdPeer server;
    QString why;
    QVERIFY2(PeerUser::ensure(PeerUser::password(), &why), qPrintable(why));
    QVERIFY(QDir().mkpath(serverDir.filePath(QStringLiteral("sshd"))));
    QVERIFY2(server.start(serverDir.filePath(QStringLiteral("sshd")), login, PeerUser::password(), &why), qPrintable(why));
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    const auto trustedNoMore = qScopeGuard([] { FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation()); });
    QVERIFY(saveSftpPublication(mProject.get(), server.port()));
    mProject->htaccess()->setEnabled(true);
    QVERIFY(mProject->saveProject());
    {
        Synchronizer first;
        QVERIFY(publishAndWait(first));
    }
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray users("# my own rules\nRewriteEngine On\n");
    QVERIFY(placeOnServer(remoteHtaccess, users));
    mProject->htaccess()->setEnabled(false);
    QVERIFY(mProject->saveProject());

    LoopbackRelay network;
    QVERIFY2(network.start(server.port(), &why), qPrintable(why));
    // The run's connection is the next one; the check is the first thing it does once logged in.
    qint64 checkStarts = 0;
    why = measureHtaccessCheck(network, FTPSettings::SFTP, &checkStarts, nullptr);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    network.closeCleanlyAtClientByte(network.connections() + 1, checkStarts);
    QVERIFY(saveSftpPublication(mProject.get(), network.port()));

    Synchronizer synchronizer;
    FlatButtonProgressWidget card;
    card.resize(GuiTheme::buttonStyleOrange().fixedSize);
    card.connectSynchronizer(&synchronizer);
    QVERIFY(publishAndWait(synchronizer));
    QCoreApplication::processEvents();
    QCOMPARE(network.cleanCloses(), 1);
    QCOMPARE(TestSupport::readFile(remoteHtaccess), users);
    // The card learns of the run's messages through queued signals.
    QTRY_VERIFY(card.hasWarnings());
    ModalAnswerer answerer;
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    answerer.enqueue([&](QDialog *dialog) {
        if (!shots.isEmpty()) {
            card.grab().save(shots + QStringLiteral("/card_htaccess_unchecked.png"));
            dialog->grab().save(shots + QStringLiteral("/why_htaccess_unchecked.png"));
        }
        dialog->reject();
    });
    card.showRunErrors();
    QCOMPARE(answerer.answered(), 1);
    const QString shown = answerer.seen().join(QLatin1Char('\n'));
    for (const QString &part : {QStringLiteral(".htaccess could not be"), QStringLiteral("stays on the server")})
        QVERIFY2(shown.contains(part), qPrintable(shown));
    QCOMPARE(shown.count(QStringLiteral("stays on the server")), 1);
}

void TestSynchronizer::htaccessOfTheSiteOutlivesACutCheck_data()
{
    QTest::addColumn<int>("protocol");
    // Where the server ends the check's session cleanly: at its first message ("login"), at the
    // check, at the read that follows; "unreadable": a file that the account may not read.
    QTest::addColumn<QString>("moment");
    QTest::newRow("sftp, ended at the login") << int(FTPSettings::SFTP) << QStringLiteral("login");
    QTest::newRow("sftp, ended at the check") << int(FTPSettings::SFTP) << QStringLiteral("check");
    QTest::newRow("sftp, ended at the read") << int(FTPSettings::SFTP) << QStringLiteral("read");
    QTest::newRow("ftp, ended at the login") << int(FTPSettings::FTP) << QStringLiteral("login");
    QTest::newRow("ftp, ended at the check") << int(FTPSettings::FTP) << QStringLiteral("check");
    QTest::newRow("ftp, ended at the read") << int(FTPSettings::FTP) << QStringLiteral("read");
    QTest::newRow("ftp, file not readable") << int(FTPSettings::FTP) << QStringLiteral("unreadable");
}

// The site's own .htaccess, published with a rule of the user, cannot be checked by the next
// run: that run leaves it on the server byte for byte, keeps it in both logs, says so once,
// also in the log file, and the run after it finds nothing to change.
void TestSynchronizer::htaccessOfTheSiteOutlivesACutCheck()
{
    QFETCH(int, protocol);
    QFETCH(QString, moment);
    const auto kind = FTPSettings::Protocol(protocol);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer ftpServer;
    SshdPeer sshServer;
    const auto trustedNoMore = qScopeGuard([] { FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation()); });
    const quint16 port = startServer(kind, serverDir, ftpServer, sshServer);
    QVERIFY(port != 0);
    QString why;
    const auto publishTo = [this, kind](quint16 to) {
        return kind == FTPSettings::SFTP ? saveSftpPublication(mProject.get(), to)
                                         : saveLoopbackPublication(mProject.get(), to, false, true);
    };
    QVERIFY(publishTo(port));
    const QByteArray rule("<Files secret.txt>Require all denied</Files>");
    mProject->htaccess()->setEnabled(true);
    mProject->htaccess()->setValue(QString::fromLatin1(rule));
    QVERIFY(mProject->saveProject());
    {
        Synchronizer first;
        QVERIFY(publishAndWait(first));
    }
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray published = TestSupport::readFile(remoteHtaccess);
    QVERIFY2(published.startsWith(Htaccess::GeneratedMarkerLine) && published.contains(rule), published.constData());
    const QFile::Permissions permissions = QFile::permissions(remoteHtaccess);
    if (moment == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(remoteHtaccess,
                                      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));

    LoopbackRelay network;
    QVERIFY2(network.start(port, &why), qPrintable(why));
    if (moment != QLatin1String("unreadable")) {
        // The run's check opens the next connection.
        qint64 checkStarts = 0;
        qint64 readStarts = 0;
        why = measureHtaccessCheck(network, kind, &checkStarts, &readStarts);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const qint64 at = moment == QLatin1String("login") ? 0 : moment == QLatin1String("check") ? checkStarts : readStarts;
        network.closeCleanlyAtClientByte(network.connections() + 1, at);
    }
    QVERIFY(publishTo(network.port()));

    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    LogCapture capture;
    QVERIFY(publishAndWait(synchronizer));
    if (moment != QLatin1String("unreadable"))
        QCOMPARE(network.cleanCloses(), 1);
    if (moment == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(remoteHtaccess, permissions));
    QCOMPARE(TestSupport::readFile(remoteHtaccess), published);
    QCOMPARE(synchronizer.removedFileCount(), 0);
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("sends no .htaccess")), qPrintable(message));
    QVERIFY2(capture.contains(message, LogFailure), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    QCOMPARE(TestSupport::readFile(webRoot + QStringLiteral(".htaccess")), published);
    for (const QString &logPath : {webRoot + SynchroLogger::fileName(), WebPublisher::publicationLogPath(mProject.get())}) {
        SynchroLogger log;
        QVERIFY2(log.load(logPath), qPrintable(logPath));
        QVERIFY2(log.item(QStringLiteral(".htaccess")), qPrintable(logPath));
    }

    Synchronizer next;
    QSignalSpy nextMessages(&next, &Synchronizer::errorMessage);
    QVERIFY(publishAndWait(next));
    QCOMPARE(TestSupport::readFile(remoteHtaccess), published);
    QCOMPARE(next.removedFileCount(), 0);
    QCOMPARE(nextMessages.count(), 0);
}

// The option changed, and the server's file cannot be checked: the run sends nothing of it and
// does not take the site for published; the next one that can check it sends the change.
void TestSynchronizer::changedHtaccessLeftOutIsLeftToPublish_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("run ends") << false;
    QTest::newRow("run stopped once every other file went") << true;
}

// The changed .htaccess cannot be checked on the server: the run leaves it out, ended or
// stopped after its last transfer, and says that changes are left to publish.
void TestSynchronizer::changedHtaccessLeftOutIsLeftToPublish()
{
    QFETCH(bool, stopped);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    QVERIFY(saveLoopbackPublication(mProject.get(), server.port(), false, true));
    mProject->htaccess()->setEnabled(true);
    mProject->htaccess()->setValue(QStringLiteral("<Files secret.txt>Require all denied</Files>"));
    QVERIFY(mProject->saveProject());
    {
        Synchronizer first;
        QVERIFY(publishAndWait(first));
    }
    const QString remoteHtaccess = login + QStringLiteral("/.htaccess");
    const QByteArray published = TestSupport::readFile(remoteHtaccess);
    const QByteArray changedRule("<Files notes.txt>Require all denied</Files>");
    QVERIFY(mProject->changeProject([&] { mProject->htaccess()->setValue(QString::fromLatin1(changedRule)); },
                                    [this](QString *error) {
                                        return GlobalWebSiteRefresher::forceRefreshProjectElements(
                                            mProject.get(), RefreshHtaccess, {}, error);
                                    },
                                    nullptr));
    const QFile::Permissions permissions = QFile::permissions(remoteHtaccess);
    QVERIFY(QFile::setPermissions(remoteHtaccess, QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    const auto readable = qScopeGuard([&] { QFile::setPermissions(remoteHtaccess, permissions); });

    if (stopped) {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
        QVERIFY(page.save(mProject.get()));
    }

    Synchronizer unchecked;
    FlatButtonProgressWidget card;
    card.resize(GuiTheme::buttonStyleOrange().fixedSize);
    card.connectSynchronizer(&unchecked);
    QSignalSpy messages(&unchecked, &Synchronizer::errorMessage);
    if (stopped) {
        // On the run's thread, once the transfers are over and before the run ends.
        std::atomic<bool> asked{false};
        const int sink = Logger::instance().addSink([&](const LogRecord &record) {
            if (QThread::currentThread() == &unchecked && record.text().contains(QStringLiteral("Changes left out"))
                && !asked.exchange(true))
                unchecked.stopSynchro();
        });
        const auto removeSink = qScopeGuard([sink] { Logger::instance().removeSink(sink); });
        QSignalSpy stops(&unchecked, &Synchronizer::synchroStopped);
        unchecked.publish(mProject.get());
        QVERIFY(QTest::qWaitFor([&unchecked]() { return unchecked.isFinished(); }, RunTimeout));
        QCoreApplication::processEvents();
        QVERIFY(asked);
        QCOMPARE(stops.count(), 1);
        QVERIFY(unchecked.sentFileCount() > 0);
        const QStringList lines = {
            FlatButtonProgressWidget::tr("%1, %n warning(s)", nullptr, 1).arg(QStringLiteral("Publication stopped")),
            FlatButtonProgressWidget::tr("%n file(s) sent", nullptr, unchecked.sentFileCount()),
            QStringLiteral("The next publication sends the rest")};
        QCOMPARE(card.message(), lines.join(QLatin1Char('\n')));
    } else {
        QVERIFY(publishAndWait(unchecked));
    }
    QVERIFY(unchecked.siteChangedDuringRun());
    QVERIFY(QFile::setPermissions(remoteHtaccess, permissions));
    QCOMPARE(TestSupport::readFile(remoteHtaccess), published);
    QCOMPARE(messages.count(), 1);
    QVERIFY(!unchecked.leftNothingToPublish());
    QVERIFY(!QFileInfo::exists(WebPublisher::publishedMarkerPath(mProject.get())));

    Synchronizer next;
    QVERIFY(publishAndWait(next));
    const QByteArray sent = TestSupport::readFile(remoteHtaccess);
    QVERIFY2(sent.contains(changedRule), sent.constData());
    QVERIFY(!next.siteChangedDuringRun());
    QVERIFY(QFileInfo::exists(WebPublisher::publishedMarkerPath(mProject.get())));
}

void TestSynchronizer::logSpellingOfALiveFileNeverTakesItAway_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("ftp") << QStringLiteral("ftp");
    QTest::newRow("sftp") << QStringLiteral("sftp");
    QTest::newRow("local folder") << QStringLiteral("folder");
}

// The log of what the target holds, damaged or edited by hand, names files of the site in other
// spellings, under keys the site no longer has and under the key of a page that changed since:
// every file stays on the target, at this run and the next, and none is taken for the user's.
void TestSynchronizer::logSpellingOfALiveFileNeverTakesItAway()
{
    QFETCH(QString, target);
    QTemporaryDir serverDir;
    VsftpdPeer ftpServer;
    SshdPeer sshServer;
    const auto trustedNoMore = qScopeGuard([] { FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation()); });
    QString site;
    QString logPath;
    if (target == QLatin1String("folder")) {
        site = mScratch->filePath(QStringLiteral("published"));
        QVERIFY(saveFolderPublication(mProject.get(), site));
        logPath = site + QLatin1Char('/') + SynchroLogger::fileName();
    } else {
        const auto kind = target == QLatin1String("sftp") ? FTPSettings::SFTP : FTPSettings::FTP;
        const quint16 port = startServer(kind, serverDir, ftpServer, sshServer);
        QVERIFY(port != 0);
        QVERIFY(kind == FTPSettings::SFTP ? saveSftpPublication(mProject.get(), port)
                                          : saveLoopbackPublication(mProject.get(), port, false, true));
        site = serverDir.filePath(QStringLiteral("login"));
        logPath = WebPublisher::publicationLogPath(mProject.get());
    }
    {
        Synchronizer first;
        QVERIFY(publishAndWait(first));
    }
    const QMap<QString, QByteArray> published = siteContents(site);
    const QString home = Page::htmlFilename(mProject->homePage(), mProject.get(), mProject->defaultLang(), false);
    const QString about =
        Page::htmlFilename(QStringLiteral("pages/about.xml"), mProject.get(), mProject->defaultLang(), false);
    QString nested;
    for (const QString &file : published.keys()) {
        if (file.contains(QLatin1Char('/')) && nested.isEmpty())
            nested = file;
    }
    QVERIFY(published.contains(home) && published.contains(about) && !nested.isEmpty());

    SynchroLogger log;
    QVERIFY(log.load(logPath));
    QString aboutKey;
    for (SynchroLogItem *item : log.items()) {
        if (!item->targetFiles().contains(about))
            continue;
        aboutKey = item->key();
        QStringList respelled;
        for (const QString &file : item->targetFiles())
            respelled << QStringLiteral("./") + file;
        item->setFiles(respelled);
    }
    QVERIFY(!aboutKey.isEmpty());
    const QList<QPair<QString, QString>> forged = {
        {QStringLiteral("pages/gone-dot.xml_0"), QStringLiteral("./") + home},
        {QStringLiteral("pages/gone-parent.xml_0"), about + QStringLiteral("/../") + about},
        {QStringLiteral("pages/gone-slashes.xml_0"), QStringLiteral(".//") + nested}};
    for (const auto &entry : forged) {
        SynchroLogItem stale;
        stale.setKey(entry.first);
        stale.setEntityClass(QStringLiteral("EntityPage"));
        stale.setFiles({entry.second});
        log.updateItem(&stale);
    }
    QVERIFY(log.saveFile(logPath));
    Page page;
    QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(page.save(mProject.get()));
    QStringList questions;
    DialogBase::setTestAnswerer([&questions](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            questions << box->text();
        return int(QMessageBox::No);
    });

    for (int run = 1; run <= 2; ++run) {
        Synchronizer synchronizer;
        QVERIFY2(publishAndWait(synchronizer), qPrintable(questions.join(QLatin1Char('\n'))));
        QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
        QCOMPARE(synchronizer.removedFileCount(), 0);
        QCOMPARE(siteFiles(site), published.keys());
        SynchroLogger after;
        QVERIFY(after.load(logPath));
        for (const auto &entry : forged)
            QVERIFY2(!after.item(entry.first), qPrintable(entry.first));
        QVERIFY(after.item(aboutKey));
    }
}

void TestSynchronizer::pageTurnedToPhpReplacesItsHtmlOnTheServer()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString key = QStringLiteral("pages/about.xml");
    QStringList htmlFiles;
    for (const QString &lang : mProject->langs())
        htmlFiles << Page::htmlFilename(key, mProject.get(), lang, false);
    for (const QString &file : qAsConst(htmlFiles))
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));

    Page page;
    QVERIFY(page.openByKey(mProject.get(), key));
    page.properties()->setPhpExtensionEnabled(true);
    QVERIFY(page.save(mProject.get()));
    QStringList phpFiles;
    for (const QString &lang : mProject->langs())
        phpFiles << Page::htmlFilename(key, mProject.get(), lang, false);
    QVERIFY2(phpFiles.filter(QRegularExpression(QStringLiteral("\\.php$"))).size() == phpFiles.size(),
             qPrintable(phpFiles.join(QLatin1Char(' '))));

    const QString logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    const QString log = server.logText().mid(logBefore.size());
    const QString sent = uploadsIn(log).join(QLatin1Char(' '));
    const QString removed = commandArguments(log, QStringLiteral("DELE")).join(QLatin1Char(' '));
    for (const QString &file : qAsConst(phpFiles)) {
        QVERIFY2(sent.contains(file), qPrintable(sent));
        QVERIFY(QFileInfo::exists(login + QLatin1Char('/') + file));
    }
    for (const QString &file : qAsConst(htmlFiles)) {
        QVERIFY2(removed.contains(file), qPrintable(removed));
        QVERIFY(!QFileInfo::exists(login + QLatin1Char('/') + file));
    }
    QCOMPARE(siteFiles(login), siteFiles(mProject->path(Project::WebHtmlFolder)));
}

// The home page and another page protected through their properties frame, as the user does it:
// the next publication removes their former HTML files and sends the PHP ones.
void TestSynchronizer::pagesProtectedFromTheirPropertiesLeaveTheServerAsPhp()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(QFileInfo::exists(login + QStringLiteral("/index.html")));

    const QString about = QStringLiteral("pages/about.xml");
    QStringList htmlFiles;
    for (const QString &lang : mProject->langs())
        htmlFiles << Page::htmlFilename(about, mProject.get(), lang, false);
    // The frame reads the home page and marks the logs through the open project.
    QVERIFY(Project::instance()->openProject(folder(), false));
    for (const QString &key : {mProject->homePage(), about}) {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), key));
        FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
        frame.propertiesWidget()->findChild<CheckBox *>(QStringLiteral("cb_enable_PHP_page_extension"))->click();
        QVERIFY(frame.propertiesWidget()->save());
        QVERIFY(page.save(mProject.get()));
    }
    Project::instance()->closeProject();
    QVERIFY(mProject->openProject(folder(), true));

    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(!QFileInfo::exists(login + QStringLiteral("/index.html")));
    QVERIFY(QFileInfo::exists(login + QStringLiteral("/index.php")));
    for (const QString &file : qAsConst(htmlFiles))
        QVERIFY2(!QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));
    for (const QString &lang : mProject->langs()) {
        const QString php = Page::htmlFilename(about, mProject.get(), lang, false);
        QVERIFY2(php.endsWith(QStringLiteral(".php")) && QFileInfo::exists(login + QLatin1Char('/') + php), qPrintable(php));
    }
}

void TestSynchronizer::pageFileChangeReachesEveryUnitThatNamesIt_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("protect");

    QTest::newRow("file name changed") << QStringLiteral("ourstory") << false;
    QTest::newRow("protected by password") << QString() << true;
}

// A page's file changed from its properties frame, as the user does it, then a publication: the
// search index of every language, the sitemap and the menus name the files that the server
// holds, and a search in the published page opens a page that exists, or finds nothing of a
// page behind a password.
void TestSynchronizer::pageFileChangeReachesEveryUnitThatNamesIt()
{
    QFETCH(QString, newName);
    QFETCH(bool, protect);
    ChromiumPeer chromium;
    QString why;
    QVERIFY2(chromium.isAvailable(&why), qPrintable(why));

    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    mProject->sitemap().setEnabled(true);
    QVERIFY(mProject->saveProject());
    QVERIFY(placeMenuAndTitleAbout(mProject.get()));
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString about = QStringLiteral("pages/about.xml");
    const QStringList langs = mProject->langs();
    QStringList oldFiles;
    for (const QString &lang : langs)
        oldFiles << Page::htmlFilename(about, mProject.get(), lang, false);
    for (const QString &lang : langs) {
        const QByteArray index = TestSupport::readFile(login + QStringLiteral("/sl_js/slSearchIndex_%1.js").arg(lang));
        QVERIFY2(namedPageFiles(QString::fromUtf8(index)).contains(oldFiles.at(langs.indexOf(lang))), index.constData());
    }

    QVERIFY(Project::instance()->openProject(folder(), false));
    {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), about));
        FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
        if (!newName.isEmpty())
            frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(newName);
        if (protect)
            frame.propertiesWidget()->findChild<CheckBox *>(QStringLiteral("cb_enable_PHP_page_extension"))->click();
        QVERIFY(frame.propertiesWidget()->validate());
        QVERIFY(frame.propertiesWidget()->save());
        QVERIFY(page.save(mProject.get()));
    }
    Project::instance()->closeProject();
    QVERIFY(mProject->openProject(folder(), true));
    QVERIFY(publishAndWait(synchronizer));

    QStringList newFiles;
    for (const QString &lang : langs)
        newFiles << Page::htmlFilename(about, mProject.get(), lang, false);
    QVERIFY2(newFiles != oldFiles, qPrintable(newFiles.join(' ')));
    const QStringList served = siteFiles(login);
    for (const QString &file : qAsConst(newFiles))
        QVERIFY2(served.contains(file), qPrintable(file));

    // Every unit that names pages by their files names the ones on the server.
    QStringList namers{QStringLiteral("sitemap.xml")};
    for (const QString &lang : langs)
        namers << QStringLiteral("sl_js/slSearchIndex_%1.js").arg(lang);
    namers << served.filter(QRegularExpression(QStringLiteral("^[^/]+\\.(html|php)$")));
    for (const QString &namer : qAsConst(namers)) {
        const QString text = QString::fromUtf8(TestSupport::readFile(login + QLatin1Char('/') + namer));
        QVERIFY2(!text.isEmpty(), qPrintable(namer));
        for (const QString &named : namedPageFiles(text))
            QVERIFY2(served.contains(named), qPrintable(namer + QStringLiteral(" names a file the server lacks: ") + named));
    }
    // The index is public: a page behind a password is not in it, nor any word of it.
    for (int i = 0; i < langs.size(); ++i) {
        const QString index = QStringLiteral("sl_js/slSearchIndex_%1.js").arg(langs.at(i));
        const QString text = QString::fromUtf8(TestSupport::readFile(login + QLatin1Char('/') + index));
        QVERIFY2(namedPageFiles(text).contains(newFiles.at(i)) == !protect, qPrintable(index));
        QVERIFY2(text.contains(QStringLiteral("lighthouse"), Qt::CaseInsensitive) == !protect, qPrintable(index));
    }
    // The home page's menu leads to both pages under their files of now.
    const QString home = synchronizer.homePageFile();
    const QStringList menuFiles = namedPageFiles(QString::fromUtf8(TestSupport::readFile(login + QLatin1Char('/') + home)));
    QVERIFY2(menuFiles.contains(newFiles.first()), qPrintable(menuFiles.join(' ')));
    const QString contactFile = Page::htmlFilename(QStringLiteral("pages/contact.xml"), mProject.get(), langs.first(), false);
    QVERIFY2(menuFiles.contains(contactFile), qPrintable(menuFiles.join(' ')));
    // A protected page asks search engines not to list it, so the sitemap leaves it out.
    const QStringList mapped = namedPageFiles(QString::fromUtf8(TestSupport::readFile(login + QStringLiteral("/sitemap.xml"))));
    QCOMPARE(mapped.contains(newFiles.first()), !protect);

    // The visitor's road: the published home page, served by PHP, searched in Chromium.
    QByteArray probed = TestSupport::readFile(login + QLatin1Char('/') + home);
    QVERIFY(probed.contains("sl-srch-input"));
    probed.replace("</body>", QByteArray(SearchProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(login + QStringLiteral("/search_probe.html"), probed));
    PhpPeer php;
    QVERIFY2(php.start(login, &why), qPrintable(why));
    const TestSupport::ProcessResult result = chromium.dumpDom(php.url(QStringLiteral("search_probe.html")),
                                                               QSize(1200, 900), 8000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probeValue(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    QCOMPARE(probeValue(dom, QStringLiteral("results")), protect ? QString() : newFiles.first());
    QCOMPARE(probeValue(dom, QStringLiteral("statuses")), protect ? QString() : QStringLiteral("200"));
}

// The contact page keeps its default file: the about page may not take it, and the server goes
// on showing the contact page under its address.
void TestSynchronizer::fileOfAnotherPageIsRefusedAndTheServerKeepsIt()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    QVERIFY(placeMenuAndTitleAbout(mProject.get()));
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    const QByteArray contactBefore = TestSupport::readFile(login + QStringLiteral("/contact.html"));
    QVERIFY(!contactBefore.isEmpty());
    QVERIFY(!contactBefore.contains("The lighthouse keeper"));

    QVERIFY(Project::instance()->openProject(folder(), false));
    QStringList warnings;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });
    auto answerer = qScopeGuard([] { DialogBase::setTestAnswerer({}); });
    {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
        FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
        frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(QStringLiteral("Contact"));
        frame.accept();
        QCOMPARE(page.properties()->htmlFilename(), QString());
        QVERIFY(page.save(mProject.get()));
    }
    QCOMPARE(warnings, QStringList{QCoreApplication::translate("WidgetPageProperties",
                                                               "The name '%1' is already the file name of the page '%2'.")
                                       .arg(QStringLiteral("Contact"), QStringLiteral("contact"))});
    Project::instance()->closeProject();
    QVERIFY(mProject->openProject(folder(), true));
    QVERIFY(publishAndWait(synchronizer));

    const QStringList served = siteFiles(login);
    QVERIFY2(!served.contains(QStringLiteral("contact-1.html")), qPrintable(served.join(' ')));
    QVERIFY(!TestSupport::readFile(login + QStringLiteral("/contact.html")).contains("The lighthouse keeper"));
    QVERIFY(TestSupport::readFile(login + QStringLiteral("/about.html")).contains("The lighthouse keeper"));
}

bool TestSynchronizer::editPageProperties(const QString &key, const std::function<void(WidgetPageProperties *)> &edit,
                                          QStringList *warnings)
{
    // The frame works on the program's project, the run on the test's: each reads the other's
    // files afresh.
    if (!Project::instance()->openProject(folder(), false))
        return false;
    DialogBase::setTestAnswerer([warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog); box && warnings)
            *warnings << box->text();
        return int(QMessageBox::Ok);
    });
    bool saved = false;
    {
        Page page;
        if (page.openByKey(mProject.get(), key)) {
            FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
            edit(frame.propertiesWidget());
            frame.accept();
            saved = page.save(mProject.get());
        }
    }
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    return mProject->openProject(folder(), true) && saved;
}

// The about page marked under construction from its properties, then unmarked, each time
// followed by a publication into a folder: the public index of every language loses the page's
// title, address and words, and has them back. The page itself stays, showing the notice.
void TestSynchronizer::unfinishedPageLeavesThePublishedIndex()
{
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    QVERIFY(placeMenuAndTitleAbout(mProject.get()));
    const QString about = QStringLiteral("pages/about.xml");
    const QStringList langs = mProject->langs();
    QVERIFY(langs.size() > 1);
    Synchronizer synchronizer;
    QMap<QString, QByteArray> indexes;
    for (const bool marked : {false, true, false}) {
        if (marked || !indexes.isEmpty()) {
            QVERIFY(editPageProperties(about, [](WidgetPageProperties *widget) {
                widget->findChild<CheckBox *>(QStringLiteral("cb_display_under_construction"))->click();
            }));
        }
        DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
        QVERIFY(publishAndWait(synchronizer));
        DialogBase::setTestAnswerer({});
        for (const QString &lang : langs) {
            const QString index = QStringLiteral("sl_js/slSearchIndex_%1.js").arg(lang);
            const QByteArray text = TestSupport::readFile(local + QLatin1Char('/') + index);
            QVERIFY2(text.startsWith("{\"pages_infos\":["), qPrintable(index));
            // Rewritten by each run after a change of the mark, both ways.
            QVERIFY2(text != indexes.value(index), qPrintable(index));
            indexes.insert(index, text);
            const QString file = Page::htmlFilename(about, mProject.get(), lang, false);
            QVERIFY2(namedPageFiles(QString::fromUtf8(text)).contains(file) == !marked, text.constData());
            QVERIFY2(text.contains("The lighthouse keeper") == !marked, text.constData());
            QVERIFY2(text.toLower().contains("\"lighthouse\"") == !marked, text.constData());
            QVERIFY2(QFileInfo::exists(local + QLatin1Char('/') + file), qPrintable(file));
        }
    }
}

void TestSynchronizer::everyPageHasAFileOfItsOwn_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("page properties") << QStringLiteral("properties");
    QTest::newRow("a page file of an older program") << QStringLiteral("page file");
    QTest::newRow("a page file of an older program, in capitals") << QStringLiteral("capitals");
    // The about page's key sorts before the contact page's.
    QTest::newRow("a page file of an older program, the page sorting first") << QStringLiteral("sorting first");
    QTest::newRow("a page file of an older program, the page sorting first, the log spelling the files otherwise")
        << QStringLiteral("sorting first, respelled");
    QTest::newRow("the default name of a new page") << QStringLiteral("default name");
}

// On the French and English site, the gallery (or the about page, whose key sorts first) is given
// the name of the contact page's English file, or a new page has it for its own, after a first
// publication into a folder: the page properties refuse the name, naming the contact page, and
// whatever road gave it, every page has a file of its own in every language, the contact page
// keeps its files (also when the folder's log spells them otherwise), and the home page's menu
// opens the contact page.
void TestSynchronizer::everyPageHasAFileOfItsOwn()
{
    QFETCH(QString, road);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    QVERIFY(placeMenuOnHome(mProject.get()));
    const QStringList langs = mProject->langs();
    QCOMPARE(langs, (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
    for (const QString &key : mProject->pageKeys())
        QVERIFY(titlePage(key));
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    DialogBase::setTestAnswerer({});
    QVERIFY(TestSupport::readFile(local + QStringLiteral("/contact_en.html")).contains("<title>Page contact in en</title>"));

    const QString gallery = QStringLiteral("pages/gallery.xml");
    if (road == QLatin1String("properties")) {
        QStringList warnings;
        QVERIFY(editPageProperties(gallery, [](WidgetPageProperties *widget) {
            widget->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(QStringLiteral("contact_en"));
        }, &warnings));
        QCOMPARE(warnings, QStringList{QCoreApplication::translate(
                               "WidgetPageProperties", "The name '%1' is already the file name of the page '%2' in the language '%3'.")
                                           .arg(QStringLiteral("contact_en"), QStringLiteral("contact"), QStringLiteral("en"))});
        Page page;
        QVERIFY(page.openByKey(mProject.get(), gallery));
        QCOMPARE(page.properties()->htmlFilename(), QString());
    } else if (road == QLatin1String("default name")) {
        QVERIFY(createPage(mProject.get(), QStringLiteral("pages/contact_en.xml")));
        QVERIFY(titlePage(QStringLiteral("pages/contact_en.xml")));
    } else {
        if (road.endsWith(QLatin1String("respelled"))) {
            const QString logPath = local + QLatin1Char('/') + SynchroLogger::fileName();
            SynchroLogger log;
            QVERIFY(log.load(logPath));
            for (SynchroLogItem *item : log.items()) {
                QStringList respelled;
                for (const QString &file : item->files())
                    respelled << QStringLiteral("./") + file;
                item->setFiles(respelled);
            }
            QVERIFY(log.saveFile(logPath));
        }
        Page page;
        const QString renamed = road.startsWith(QLatin1String("sorting first")) ? QStringLiteral("pages/about.xml") : gallery;
        QVERIFY(page.openByKey(mProject.get(), renamed));
        page.properties()->setHtmlFilename(road == QLatin1String("capitals") ? QStringLiteral("CONTACT_EN")
                                                                             : QStringLiteral("contact_en"));
        QVERIFY(page.save(mProject.get()));
    }
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    QVERIFY(publishAndWait(synchronizer));
    DialogBase::setTestAnswerer({});

    // The folder's files: one per page and language, each holding its own page.
    QHash<QString, QString> owners;
    const QStringList written = siteFiles(local);
    for (const QString &key : mProject->pageKeys()) {
        for (const QString &lang : langs) {
            const QString file = Page::htmlFilename(key, mProject.get(), lang, false);
            const QString owner = owners.value(file.toLower(), key);
            QVERIFY2(owner == key, qPrintable(key + QStringLiteral(" in ") + lang + QStringLiteral(" has the file of ") + owner
                                              + QStringLiteral(": ") + file));
            owners.insert(file.toLower(), key);
            QVERIFY2(written.contains(file), qPrintable(file));
            const QString title = QStringLiteral("<title>Page %1 in %2</title>").arg(QFileInfo(key).completeBaseName(), lang);
            QVERIFY2(TestSupport::readFile(local + QLatin1Char('/') + file).contains(title.toUtf8()), qPrintable(file));
        }
    }
    QVERIFY(TestSupport::readFile(local + QStringLiteral("/contact_en.html")).contains("<title>Page contact in en</title>"));
    // The home page's menu opens the contact page in each language.
    for (const QString &lang : langs) {
        const QString home = Page::htmlFilename(mProject->homePage(), mProject.get(), lang, false);
        const QStringList linked = namedPageFiles(QString::fromUtf8(TestSupport::readFile(local + QLatin1Char('/') + home)));
        const QString contact = Page::htmlFilename(QStringLiteral("pages/contact.xml"), mProject.get(), lang, false);
        QVERIFY2(linked.contains(contact), qPrintable(lang + QStringLiteral(": ") + linked.join(QLatin1Char(' '))));
    }
}

bool TestSynchronizer::titlePage(const QString &key)
{
    Page page;
    if (!page.openByKey(mProject.get(), key))
        return false;
    for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")}) {
        auto *infos = qobject_cast<PageLocalizedInfos *>(page.localizationProperties()->getLangData(lang, true));
        if (!infos)
            return false;
        infos->setTitle(QStringLiteral("Page %1 in %2").arg(QFileInfo(key).completeBaseName(), lang));
    }
    return page.save(mProject.get());
}

bool TestSynchronizer::editSiteLanguages(const std::function<void(WidgetLangEdition *)> &edit, QStringList *warnings)
{
    if (!Project::instance()->openProject(folder(), false))
        return false;
    DialogBase::setTestAnswerer([warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            *warnings << box->text();
            const QString pictures = qEnvironmentVariable("SL_LANGUAGES_PICTURES");
            if (!pictures.isEmpty()) {
                box->show();
                QString row = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
                row.replace(QLatin1Char(' '), QLatin1Char('_'));
                box->grab().save(pictures + QStringLiteral("/languages_refused_") + row + QStringLiteral(".png"));
            }
        }
        return int(QMessageBox::Ok);
    });
    bool saved = false;
    {
        WidgetProjectProperties properties(nullptr, Project::instance(), nullptr);
        edit(properties.findChild<WidgetLangEdition *>());
        saved = properties.save();
    }
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    return mProject->openProject(folder(), true) && saved;
}

void TestSynchronizer::siteLanguagesKeepEveryPagesFiles_data()
{
    QTest::addColumn<bool>("multiLang");
    QTest::addColumn<QString>("aboutName");
    QTest::addColumn<QString>("change");
    // Empty when the change is taken; else the about page's language, then the contact page's.
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("English switched on, the about page named as the contact page's English file")
        << false << "contact_en" << "switch on" << QStringList{"fr", "en"};
    QTest::newRow("English put first, the about page named as the contact page's French file")
        << true << "contact_fr" << "English first" << QStringList{"en", "fr"};
    QTest::newRow("English switched on, names apart") << false << "about_us" << "switch on" << QStringList();
}

// On a site published into a folder, the about page is given a name that meets no file of the
// contact page under the site's languages, then the site languages change: a change that would
// give the two pages one file is refused, naming both pages and their languages, and after the
// next publication every page keeps its name, no file published before holds another page, and
// every page has files of its own.
void TestSynchronizer::siteLanguagesKeepEveryPagesFiles()
{
    QFETCH(bool, multiLang);
    QFETCH(QString, aboutName);
    QFETCH(QString, change);
    QFETCH(QStringList, refused);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    mProject->localizationProperties()->setMultiLangEnabled(multiLang);
    QVERIFY(mProject->saveProject());
    for (const QString &key : mProject->pageKeys())
        QVERIFY(titlePage(key));
    const QString about = QStringLiteral("pages/about.xml");
    const QString contact = QStringLiteral("pages/contact.xml");
    QStringList warnings;
    QVERIFY(editPageProperties(about, [&aboutName](WidgetPageProperties *widget) {
        widget->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(aboutName);
    }, &warnings));
    QCOMPARE(warnings, QStringList());
    Synchronizer synchronizer;
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    QVERIFY(publishAndWait(synchronizer));
    DialogBase::setTestAnswerer({});
    // Each page's name in the site, and each published page file with the page it holds.
    QHash<QString, QString> names;
    QHash<QString, QByteArray> published;
    for (const QString &key : mProject->pageKeys()) {
        names.insert(key, Page::outputName(key, mProject.get()));
        for (const QString &lang : mProject->langs()) {
            const QString file = Page::htmlFilename(key, mProject.get(), lang, false);
            const QString page = QStringLiteral("<title>Page %1 in ").arg(QFileInfo(key).completeBaseName());
            const QString title = page + lang + QStringLiteral("</title>");
            QVERIFY2(TestSupport::readFile(local + QLatin1Char('/') + file).contains(title.toUtf8()), qPrintable(file));
            // Its language may change with the site's order, not its page.
            published.insert(file, page.toUtf8());
        }
    }
    QCOMPARE(names.value(contact), QStringLiteral("contact"));

    const bool saved = editSiteLanguages([&change](WidgetLangEdition *languages) {
        if (change == QLatin1String("switch on")) {
            languages->multiLangSwitch()->setChecked(true);
        } else {
            languages->table()->selectLang(QStringLiteral("en"));
            languages->upButton()->click();
        }
    }, &warnings);
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    QVERIFY(publishAndWait(synchronizer));
    DialogBase::setTestAnswerer({});

    // Every page keeps its name, and a file published before that is still there holds its page.
    for (const QString &key : mProject->pageKeys())
        QCOMPARE(Page::outputName(key, mProject.get()), names.value(key));
    for (auto file = published.cbegin(); file != published.cend(); ++file) {
        const QString path = local + QLatin1Char('/') + file.key();
        QVERIFY2(!QFileInfo::exists(path) || TestSupport::readFile(path).contains(file.value()),
                 qPrintable(file.key() + QStringLiteral(" no longer holds ") + QString::fromUtf8(file.value())));
    }
    // Every page has a file of its own in each language.
    QHash<QString, QString> owners;
    for (const QString &key : mProject->pageKeys()) {
        for (const QString &lang : mProject->langs()) {
            const QString file = Page::htmlFilename(key, mProject.get(), lang, false).toLower();
            QVERIFY2(owners.value(file, key) == key,
                     qPrintable(key + QStringLiteral(" has the file of ") + owners.value(file)));
            owners.insert(file, key);
            const QString title =
                QStringLiteral("<title>Page %1 in %2</title>").arg(QFileInfo(key).completeBaseName(), lang);
            QVERIFY2(TestSupport::readFile(local + QLatin1Char('/') + file).contains(title.toUtf8()), qPrintable(file));
        }
    }
    if (refused.isEmpty()) {
        QVERIFY(saved);
        QCOMPARE(warnings, QStringList());
        QCOMPARE(mProject->langs(), (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(warnings.size(), 1);
    const QString said = warnings.first();
    const QString page = QStringLiteral("the page '%1' in the language '%2'");
    QVERIFY2(said.contains(page.arg(Page::displayName(mProject.get(), about), refused.at(0))), qPrintable(said));
    QVERIFY2(said.contains(page.arg(Page::displayName(mProject.get(), contact), refused.at(1))), qPrintable(said));
    // The refusal holds for the whole frame, not for the languages alone.
    QVERIFY2(said.contains(QLatin1String("none of the changes to the project settings is saved, the site languages "
                                         "included")),
             qPrintable(said));
    QCOMPARE(mProject->isMultiLang(), multiLang);
    QCOMPARE(mProject->defaultLang(), QStringLiteral("fr"));
}

void TestSynchronizer::pageFilesAfterTheHomePageOrANameChanges_data()
{
    QTest::addColumn<QString>("road");
    // The French files of the home, about and contact pages at the end.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("an older home page named index, the about page made the home page")
        << "home moved" << QStringList{"index-1.html", "index.html", "contact.html"};
    QTest::newRow("home page first, whatever its key")
        << "first run" << QStringList{"index-1.html", "index.html", "contact.html"};
    QTest::newRow("two pages each holding a file of one name")
        << "one name" << QStringList{"index.html", "shared.html", "shared-1.html"};
    // The home page's file is the site's index whatever its extension.
    QTest::newRow("an older home page named index, the about page in PHP made the home page")
        << "home moved to PHP" << QStringList{"index-1.html", "index.php", "contact.html"};
}

// The home page keeps the name that a page of an older project has ("index"), or the about and
// contact pages come to one name, each holding one of its files from a publication into a
// folder: two publications later, the home page's files are index.html and its English file,
// the first page in key order keeps its plain name, and every page's file holds it and is the
// one the menu opens.
void TestSynchronizer::pageFilesAfterTheHomePageOrANameChanges()
{
    QFETCH(QString, road);
    QFETCH(QStringList, expected);
    const QString local = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(saveFolderPublication(mProject.get(), local));
    QVERIFY(placeMenuOnHome(mProject.get()));
    const QString home = QStringLiteral("pages/home.xml");
    const QString about = QStringLiteral("pages/about.xml");
    const QString contact = QStringLiteral("pages/contact.xml");
    const auto rename = [this](const QString &key, const QString &name) {
        Page page;
        if (!page.openByKey(mProject.get(), key))
            return false;
        page.properties()->setHtmlFilename(name);
        return page.save(mProject.get());
    };
    for (const QString &key : mProject->pageKeys())
        QVERIFY(titlePage(key));
    Synchronizer synchronizer;
    const auto publish = [this, &synchronizer] {
        DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
        const bool published = publishAndWait(synchronizer);
        DialogBase::setTestAnswerer({});
        return published;
    };
    if (road == QLatin1String("one name")) {
        // Named apart on a site of one language, then one name, as a page file of an older program
        // may give, and the English site switched on.
        mProject->localizationProperties()->setMultiLangEnabled(false);
        QVERIFY(mProject->saveProject());
        QVERIFY(rename(about, QStringLiteral("shared")));
        QVERIFY(rename(contact, QStringLiteral("shared_en")));
        QVERIFY(publish());
        QVERIFY(rename(contact, QStringLiteral("shared")));
        QStringList warnings;
        QVERIFY(editSiteLanguages([](WidgetLangEdition *languages) { languages->multiLangSwitch()->setChecked(true); },
                                  &warnings));
        QCOMPARE(warnings, QStringList());
    } else {
        QVERIFY(rename(home, Page::indexBaseName()));
        if (road.startsWith(QLatin1String("home moved"))) {
            QVERIFY(publish());
            QCOMPARE(Page::htmlFilename(home, mProject.get(), QStringLiteral("fr"), false), QStringLiteral("index.html"));
        }
        if (road == QLatin1String("home moved to PHP")) {
            Page page;
            QVERIFY(page.openByKey(mProject.get(), about));
            page.properties()->setPhpExtensionEnabled(true);
            QVERIFY(page.save(mProject.get()));
        }
        QVERIFY(mProject->setHomePage(about));
    }

    const QStringList keys{home, about, contact};
    const QStringList langs = mProject->langs();
    QCOMPARE(langs, (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
    for (int run = 1; run <= 2; ++run) {
        QVERIFY(publish());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(Page::htmlFilename(keys.at(i), mProject.get(), QStringLiteral("fr"), false), expected.at(i));
            QCOMPARE(Page::htmlFilename(keys.at(i), mProject.get(), QStringLiteral("en"), false),
                     QString(expected.at(i)).replace(QRegularExpression(QStringLiteral("(\\.\\w+)$")), QStringLiteral("_en\\1")));
        }
        // Each page's file holds it, and the menu of the old home page opens every other page's file.
        QHash<QString, QString> owners;
        for (const QString &lang : langs) {
            const QString menuFile = Page::htmlFilename(home, mProject.get(), lang, false);
            const QStringList linked =
                namedPageFiles(QString::fromUtf8(TestSupport::readFile(local + QLatin1Char('/') + menuFile)));
            for (const QString &key : mProject->pageKeys()) {
                const QString file = Page::htmlFilename(key, mProject.get(), lang, false);
                QVERIFY2(owners.value(file.toLower(), key) == key, qPrintable(file));
                owners.insert(file.toLower(), key);
                const QString title =
                    QStringLiteral("<title>Page %1 in %2</title>").arg(QFileInfo(key).completeBaseName(), lang);
                QVERIFY2(TestSupport::readFile(local + QLatin1Char('/') + file).contains(title.toUtf8()),
                         qPrintable(QStringLiteral("run %1: %2").arg(run).arg(file)));
                QVERIFY2(key == home || linked.contains(file),
                         qPrintable(QStringLiteral("run %1, %2: %3").arg(run).arg(lang, linked.join(QLatin1Char(' ')))));
            }
        }
        // No page file of an earlier name is left in the folder.
        for (const QString &file : siteFiles(local)) {
            if (!file.contains(QLatin1Char('/')) && (file.endsWith(QLatin1String(".html")) || file.endsWith(QLatin1String(".php"))))
                QVERIFY2(owners.contains(file.toLower()), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(file)));
        }
    }
}

void TestSynchronizer::firstPublicationRunsTheServerTester_data()
{
    QTest::addColumn<bool>("writableServer");
    QTest::newRow("server passes") << true;
    QTest::newRow("server refuses writing") << false;
}

// The publication's server test connects and writes a probe; it decides whether the site goes.
void TestSynchronizer::firstPublicationRunsTheServerTester()
{
    QFETCH(bool, writableServer);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), true, false);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!writableServer)
        QVERIFY(QFile::setPermissions(login, readOnly));

    LogCapture capture;
    Synchronizer synchronizer;
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    // The run's overlay answers a refused test by showing the test itself.
    FlatButtonProgressWidget overlay;
    overlay.connectSynchronizer(&synchronizer);
    ModalAnswerer answerer;
    QStringList dialogs;
    answerer.enqueue([&dialogs](QDialog *dialog) {
        dialogs << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    QCOMPARE(publishAndWait(synchronizer), writableServer);

    PublicationSettings stored;
    PublicationSettingsMgr(mProject.get()).load(stored);
    QCOMPARE(stored.isFirstPublication(), !writableServer);
    const QStringList probes = uploadsIn(server.logText()).filter(QStringLiteral("sl_server_test_"));
    QCOMPARE(probes.size(), 1);
    if (writableServer) {
        QVERIFY(commandArguments(server.logText(), QStringLiteral("DELE")).contains(probes.first()));
        QCOMPARE(siteFiles(login), siteFiles(mProject->path(Project::WebHtmlFolder)));
        QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    QCOMPARE(failed.count(), 1);
    QVERIFY(synchronizer.hasError());
    QCOMPARE(synchronizer.errorCode(), 2);
    QCOMPARE(synchronizer.publicationErrorKind(), 2);
    QTRY_COMPARE(dialogs, QStringList({QStringLiteral("ServerTesterDialog")}));
    QVERIFY(!overlay.isVisible() && !overlay.hasError() && overlay.message().isEmpty());
    QVERIFY(capture.contains(ServerTester::defaultErrorMessage(ServerTesterConfig::ErrorWriteFiles), LogTiming));
    QCOMPARE(uploadsIn(server.logText()), probes);
    QVERIFY(siteFiles(login).isEmpty());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));

    // The next run's failure has nothing to do with the server.
    synchronizer.closeError();
    synchronizer.preview(mScratch->filePath(QStringLiteral("missing")), 3, false);
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();
    QVERIFY(synchronizer.hasError());
    QCOMPARE(synchronizer.publicationErrorKind(), 0);
    QVERIFY(overlay.hasError());
    QCOMPARE(dialogs.size(), 1);
}

void TestSynchronizer::refusedServerKeyIsAskedOnce_data()
{
    QTest::addColumn<bool>("serverTest");
    QTest::newRow("first publication, server test") << true;
    QTest::newRow("publication without server test") << false;
}

// Cancel on an unknown SFTP key ends the publication: the card says it failed, and no server
// test opens by itself to ask the same question again.
void TestSynchronizer::refusedServerKeyIsAskedOnce()
{
    QFETCH(bool, serverTest);
    QTemporaryDir serverDir;
    VsftpdPeer unused;
    SshdPeer sshd;
    const quint16 port = startServer(FTPSettings::SFTP, serverDir, unused, sshd);
    QVERIFY(port);
    QFile::remove(FTPCurl::knownHostsFilePath());
    const FTPCurl::HostKeyConfirmation before = FTPCurl::hostKeyConfirmation();
    FTPCurl::setHostKeyConfirmation(&ServerTrustDialog::askHostKey);
    const auto restore = qScopeGuard([before] { FTPCurl::setHostKeyConfirmation(before); });
    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    manager.load(settings);
    ServerSettings server = settings.serverSettings();
    server.setFtpSettings(LoopbackFtpSettings(port, QStringLiteral("http://site.example/"), FTPSettings::SFTP));
    settings.setServerSettings(server);
    settings.setFirstPublication(serverTest);
    settings.setIgnoreServerTester(!serverTest);
    QVERIFY(manager.save(settings));

    Synchronizer synchronizer;
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    FlatButtonProgressWidget card;
    card.connectSynchronizer(&synchronizer);
    ModalAnswerer answerer;
    QStringList dialogs;
    for (int i = 0; i < 3; ++i) {
        answerer.enqueue([&dialogs](QDialog *dialog) {
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
    }
    QVERIFY(!publishAndWait(synchronizer));
    // The card has had the run's end: whatever it opens on it is open or answered by now.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(dialogs, QStringList({QStringLiteral("ServerTrustDialog")}));
    QVERIFY(card.hasError());
    QCOMPARE(card.message(), FlatButtonProgressWidget::tr("Publication failed"));
    QCOMPARE(synchronizer.publicationErrorKind(), 0);
    QVERIFY(siteFiles(serverDir.filePath(QStringLiteral("login"))).isEmpty());
}

void TestSynchronizer::publicationErrorsReachTheUser_data()
{
    QTest::addColumn<bool>("serverRuns");
    QTest::addColumn<QString>("expected");
    // The client's words, in the log only.
    QTest::addColumn<QString>("library");
    QTest::newRow("wrong password") << true << QStringLiteral("refused the user name or the password")
                                    << QStringLiteral("Login denied");
    QTest::newRow("nothing listens") << false << QStringLiteral("No server answers at 127.0.0.1 on port")
                                     << QStringLiteral("Couldn't connect to server");
}

// The publisher's error reaches the run's error signal, before the run reports its failure.
void TestSynchronizer::publicationErrorsReachTheUser()
{
    QFETCH(bool, serverRuns);
    QFETCH(QString, expected);
    QFETCH(QString, library);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    quint16 port = TestSupport::freePort();
    if (serverRuns) {
        QVERIFY(startFtp(server, serverDir));
        port = server.port();
    }
    const QString wrongPassword = QStringLiteral("N0t:the-Password");
    class WrongPasswordSettings : public LoopbackFtpSettings
    {
    public:
        WrongPasswordSettings(quint16 port, const QString &password)
            : LoopbackFtpSettings(port)
        {
            mPassword.setValue(password);
        }
    };
    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    manager.load(settings);
    ServerSettings serverSettings = settings.serverSettings();
    serverSettings.setFtpSettings(WrongPasswordSettings(port, wrongPassword));
    settings.setServerSettings(serverSettings);
    settings.setFirstPublication(false);
    settings.setIgnoreServerTester(true);
    QVERIFY(manager.save(settings));

    Synchronizer synchronizer;
    QStringList order;
    connect(&synchronizer, &Synchronizer::errorMessage, this,
            [&order](const QString &message) { order << message; }, Qt::DirectConnection);
    connect(&synchronizer, &Synchronizer::errorOccured, this, [&order] { order << QStringLiteral("failed"); },
            Qt::DirectConnection);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    LogCapture capture;
    synchronizer.publish(mProject.get());
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(order.size(), 2);
    QCOMPARE(order.last(), QStringLiteral("failed"));
    const QString message = order.first();
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(!message.contains(library), qPrintable(message));
    QVERIFY(capture.contains(message, LogFailure));
    QVERIFY(capture.contains(library, LogFailure));
    for (const QString &secret : {PeerUser::password(), wrongPassword}) {
        QVERIFY(!message.contains(secret));
        QVERIFY(capture.texts().filter(secret).isEmpty());
    }
    QCOMPARE(finished.count(), 0);
    QVERIFY(synchronizer.hasError());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    QVERIFY(siteFiles(login).isEmpty());
    if (serverRuns)
        QVERIFY(uploadsIn(server.logText()).isEmpty());
}

void TestSynchronizer::stopEndsARunThatASilentServerHolds_data()
{
    QTest::addColumn<bool>("whileSending");
    QTest::newRow("server silent from the greeting") << false;
    QTest::newRow("server silent as the files go") << true;
}

// The server takes the connection and never answers (stopped with SIGSTOP), or stops answering
// as the files start to go: the Stop button ends the run at once, long before the transfer's
// stall timeout (a minute), and the run reads as stopped, not failed, with nothing to read.
void TestSynchronizer::stopEndsARunThatASilentServerHolds()
{
    QFETCH(bool, whileSending);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    StoppedProcesses stopped;
    if (!whileSending)
        QVERIFY(stopped.stopServer(server.processId()) > 0);

    Synchronizer synchronizer;
    FlatButtonProgressWidget overlay;
    overlay.connectSynchronizer(&synchronizer);
    QSignalSpy ended(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy progress(&synchronizer, &Synchronizer::progressMessage);
    if (whileSending) {
        // On the worker, as the first file is about to go.
        connect(&synchronizer, &Synchronizer::progressMessage, this, [&](const QString &message) {
            if (message.startsWith(QLatin1String("Send files")))
                stopped.stopSessions(server.processId());
        }, Qt::DirectConnection);
    }
    LogCapture capture;
    synchronizer.publish(mProject.get());
    if (whileSending) {
        QTRY_VERIFY_WITH_TIMEOUT(stopped.count() > 0, RunTimeout);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toString().startsWith(QLatin1String("Connect to host")),
                                 RunTimeout);
        // The client waits for the server's greeting.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::pendingConnections(server.port()) > 0, RunTimeout);
    }
    overlay.stopButton()->click();
    // Far below the stall timeout, after which the run would only try again.
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, 30000));
    QCoreApplication::processEvents();

    QCOMPARE(ended.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.isEmpty() ? QString() : messages.first().first().toString()));
    QVERIFY(!synchronizer.hasError());
    QVERIFY(!overlay.hasError());
    QVERIFY(overlay.showsStopped());
    // What went before the server fell silent is counted, and stays.
    const int sent = synchronizer.sentFileCount();
    QCOMPARE(overlay.message(), sent == 0 ? QStringLiteral("Publication stopped\nNothing was sent")
                                          : QStringLiteral("Publication stopped\n")
                                                + FlatButtonProgressWidget::tr("%n file(s) sent", nullptr, sent)
                                                + QStringLiteral("\nThe next publication sends the rest"));
    if (!whileSending)
        QCOMPARE(sent, 0);
    QVERIFY(capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in")).isEmpty());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    stopped.resume();
    if (!whileSending)
        QVERIFY(siteFiles(login).isEmpty());
}

void TestSynchronizer::stoppedCardSaysWhatTheRunDid_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QString>("card");
    QTest::newRow("folder, stopped before writing") << "folder" << "start" << "Publication stopped\nNothing was written";
    QTest::newRow("folder, stopped while writing")
        << "folder" << "first file" << "Publication stopped\nThe next publication writes the rest";
    QTest::newRow("folder, stopped after the last file") << "folder" << "last file"
                                                         << "Publication stopped\nNothing is left to write";
    QTest::newRow("server, stopped before sending") << "server" << "start" << "Publication stopped\nNothing was sent";
    QTest::newRow("server, stopped once every file went")
        << "server" << "marker" << "Publication stopped\n%1\nNothing is left to send";
    QTest::newRow("preview, stopped while writing") << "preview" << "first file" << "Preview stopped";
}

// The user stops a run at a point of its own, on the run's thread: before anything is written,
// once some files are, or once the last one is. The card says what the run did, into the
// folder, to the server or for the preview, and what the next publication has left to do;
// once the site changes after it, the card goes.
void TestSynchronizer::stoppedCardSaysWhatTheRunDid()
{
    QFETCH(QString, road);
    QFETCH(QString, stopAt);
    QFETCH(QString, card);
    QTemporaryDir serverDir;
    VsftpdPeer server;
    const QString local = mScratch->filePath(QStringLiteral("published"));
    if (road == QLatin1String("server")) {
        QVERIFY(startFtp(server, serverDir));
        saveServerSettings(server.port(), false, true);
    } else if (road == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(local));
        QVERIFY(saveFolderPublication(mProject.get(), local));
    }

    Synchronizer synchronizer;
    FlatButtonProgressWidget overlay;
    overlay.resize(GuiTheme::buttonStyleOrange().fixedSize);
    overlay.connectSynchronizer(&synchronizer);
    // On the run's thread, once; the hooks go with their object.
    bool asked = false;
    const auto stop = [&] {
        if (asked)
            return;
        asked = true;
        synchronizer.stopSynchro();
    };
    QObject hooks;
    if (stopAt == QLatin1String("start")) {
        connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&](const QString &message) {
            if (message.startsWith(QLatin1String("Generating files")))
                stop();
        }, Qt::DirectConnection);
    } else if (stopAt == QLatin1String("marker")) {
        // The run has sent the whole site and says so by its marker.
        connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, &hooks, [&] {
            if (QThread::currentThread() == &synchronizer && WebPublisher::isWebsitePublished(mProject.get()))
                stop();
        }, Qt::DirectConnection);
    } else {
        const bool last = stopAt == QLatin1String("last file");
        connect(&synchronizer, &Synchronizer::progress, &hooks, [&, last](qint64 done, qint64 total) {
            if (QThread::currentThread() == &synchronizer && (!last || done == total))
                stop();
        }, Qt::DirectConnection);
    }
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    if (road == QLatin1String("preview"))
        synchronizer.preview(mProject->folder(), 3, false);
    else
        synchronizer.publish(mProject.get());
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout));
    QCoreApplication::processEvents();
    QVERIFY(asked);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(overlay.showsStopped() && !overlay.hasError());

    const int sent = synchronizer.sentFileCount();
    if (road == QLatin1String("server")) {
        const QString login = serverDir.filePath(QStringLiteral("login"));
        if (stopAt == QLatin1String("marker")) {
            QVERIFY(sent > 10);
            QCOMPARE(siteFiles(login), siteFiles(mProject->path(Project::WebHtmlFolder)));
            card = card.arg(FlatButtonProgressWidget::tr("%n file(s) sent", nullptr, sent));
        } else {
            QCOMPARE(sent, 0);
            QVERIFY(siteFiles(login).isEmpty());
        }
    }
    if (road == QLatin1String("folder")) {
        // The folder holds the files of the site that the run wrote, beside the program's log.
        QStringList written = siteFiles(local);
        written.removeAll(SynchroLogger::fileName());
        QCOMPARE(written.isEmpty(), stopAt == QLatin1String("start"));
    }
    QCOMPARE(overlay.message(), card);
    QString drawn;
    QVERIFY2(wholeLinesShown(overlay, &drawn) >= 1, qPrintable(drawn));
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    if (!shots.isEmpty())
        overlay.grab().save(QStringLiteral("%1/stopped_card_%2.png")
                                .arg(shots, QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[ ,]+")), QStringLiteral("_"))));

    Page page;
    QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(page.save(mProject.get()));
    QVERIFY2(!overlay.hasOutcome() && !overlay.isVisible(), qPrintable(overlay.message()));
}

void TestSynchronizer::cardSaysWhatAStalledRunWaitsFor_data()
{
    // A server that takes the connection and never says a word, or vsftpd stopped whole once
    // a few files went.
    QTest::addColumn<bool>("silentFromTheGreeting");
    // Where the user stops the run: nowhere, in the pause before the second try, or while the
    // second try waits for the server's answer.
    QTest::addColumn<QString>("stop");
    QTest::newRow("silent from the greeting, to the last try") << true << QStringLiteral("nowhere");
    QTest::newRow("silent from the greeting, stopped in the pause") << true << QStringLiteral("pause");
    QTest::newRow("silent from the greeting, stopped in the answer wait") << true << QStringLiteral("wait");
}

// The card of a run whose server falls silent, at the editor button's size, at each moment: the
// first try's phase, then in turn the pause before each next try ("trying again in") and the
// try's wait for the server's answer, no longer one text for both; each in whole words. A run
// left alone fails after the last try; a run stopped in a pause or in a wait says on its card
// that it was stopped and what it sent, and the next run sends only the rest.
void TestSynchronizer::cardSaysWhatAStalledRunWaitsFor()
{
    QFETCH(bool, silentFromTheGreeting);
    QFETCH(QString, stop);
    const int shortStall = 1000;
    const int longStall = 600000;
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QTcpServer silent;
    StoppedProcesses stopped;
    // The card's text after each message, as the user reads it then, and the hooks' state.
    QStringList texts;
    QStringList notWhole;
    QSemaphore stopClicked;
    bool sending = false;
    if (silentFromTheGreeting) {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        saveServerSettings(silent.serverPort(), false, true);
    } else {
        QVERIFY(startFtp(server, serverDir));
        saveServerSettings(server.port(), false, true);
    }

    Synchronizer synchronizer;
    synchronizer.setStallTimeout(silentFromTheGreeting ? shortStall : longStall);
    // The editor's card over its Publish button, and the dashboard's tile.
    const ButtonSlrcStyle orange = GuiTheme::buttonStyleOrange();
    QWidget holder;
    holder.setFixedSize(orange.fixedSize);
    auto *button = new ButtonSlrc(&holder, QStringLiteral("Publish"));
    button->setStyle(orange);
    auto *editorCard = new FlatButtonProgressWidget(&holder);
    editorCard->setFixedSize(orange.fixedSize);
    editorCard->onColorBackgroundChanged(orange.backgroundColor(ButtonSlrcStyle::Normal));
    editorCard->setButtonUnder(button);
    editorCard->raise();
    editorCard->connectSynchronizer(&synchronizer);
    FlatButtonProgressWidget &card = *editorCard;
    holder.show();
    Synchronizer previews;
    WidgetProjectDesktop desktop(nullptr, &previews, &synchronizer);
    TuileItemWidget *tile = desktop.tileBoard()->getTuile(QStringLiteral("publish"));
    QVERIFY(tile);
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    const auto picture = [&](const QString &moment) {
        if (shots.isEmpty())
            return;
        const QString row = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0).replace(QLatin1Char(' '), QLatin1Char('_'));
        holder.grab().save(QStringLiteral("%1/editor_%2_%3.png").arg(shots, row, moment));
        tile->grab().save(QStringLiteral("%1/dashboard_%2_%3.png").arg(shots, row, moment));
    };
    // Goes before the synchronizer, and its hooks with it.
    QObject hooks;
    connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&] {
        if (!texts.isEmpty() && texts.last() == card.message())
            return;
        texts << card.message();
        // The words of the tries, whole on the editor's button.
        const bool aboutTries = card.message().contains(QLatin1String(" of 4"));
        if (aboutTries && card.messageLines().join(QLatin1Char(' ')) != card.message().simplified())
            notWhole << card.messageLines().join(QLatin1Char('|'));
    });
    // On the worker: the server falls silent once a few files went; the second try waits
    // until the user stops it; a stop in the pause comes before the pause ends.
    connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&](const QString &message) {
        if (message.startsWith(QLatin1String("Send files")))
            sending = true;
        if (!message.contains(QLatin1String("(2 of 4)")))
            return;
        if (stop == QLatin1String("wait"))
            synchronizer.setStallTimeout(longStall);
        else if (stop == QLatin1String("pause")) {
            picture(QStringLiteral("pause"));
            card.stopButton()->click();
        }
    }, Qt::DirectConnection);
    connect(&synchronizer, &Synchronizer::progress, &hooks, [&] {
        if (!sending || stopped.count() > 0
            || server.logText().count(QStringLiteral("OK UPLOAD")) < 3)
            return;
        synchronizer.setStallTimeout(shortStall);
        stopped.stopServer(server.processId());
    }, Qt::DirectConnection);
    const auto released = qScopeGuard([&] { stopClicked.release(); });
    QSignalSpy ended(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.publish(mProject.get());

    const QString pause = QStringLiteral("No answer from the server: trying again in 1 s (2 of 4)...");
    const QString wait = QStringLiteral("Try 2 of 4: waiting up to %1 s for the server's answer...");
    if (stop == QLatin1String("wait")) {
        QTRY_VERIFY_WITH_TIMEOUT(card.message() == wait.arg(longStall / 1000), RunTimeout);
        picture(QStringLiteral("wait"));
        card.stopButton()->click();
    }
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout));
    QCoreApplication::processEvents();
    if (!silentFromTheGreeting)
        QVERIFY(stopped.count() > 0);
    stopped.resume();
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole.join(QLatin1Char('\n'))));

    // The first try's phase, then the pause and the wait of each next one, in turn.
    const QString firstPhase = silentFromTheGreeting ? QStringLiteral("Connect to host : ") : QStringLiteral("Send files...");
    int first = texts.size() - 1;
    while (first >= 0 && !texts.at(first).startsWith(firstPhase))
        --first;
    QVERIFY2(first >= 0, qPrintable(texts.join(QLatin1Char('\n'))));
    QStringList expected;
    for (int attempt = 2; attempt <= 4; ++attempt) {
        expected << QStringLiteral("No answer from the server: trying again in %1 s (%2 of 4)...")
                        .arg(1 << (attempt - 2))
                        .arg(attempt);
        expected << QStringLiteral("Try %1 of 4: waiting up to %2 s for the server's answer...")
                        .arg(attempt)
                        .arg((stop == QLatin1String("wait") ? longStall : shortStall) / 1000);
    }
    if (stop == QLatin1String("nowhere")) {
        QCOMPARE(texts.mid(first + 1), expected);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ended.count(), 0);
        QVERIFY(card.hasError());
        QCOMPARE(card.message(), QStringLiteral("Publication failed"));
        return;
    }
    // The relayed text reaches the card on the GUI thread: a busy machine may let the pause end
    // before the stop.
    const bool secondTry = texts.size() > first + 3;
    expected = expected.mid(0, stop == QLatin1String("pause") && !secondTry ? 1 : 2);
    expected << QStringLiteral("Interrupt task...");
    QCOMPARE(texts.mid(first + 1), expected);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(card.isVisibleTo(&holder) && !card.isActive() && !card.hasError());
    QVERIFY(card.showsStopped());
    auto *tileCard = tile->findChild<FlatButtonProgressWidget *>();
    QVERIFY(tileCard && tileCard->showsStopped());
    QCOMPARE(tileCard->message(), card.message());
    const int sent = synchronizer.sentFileCount();
    QString cardText = QStringLiteral("Publication stopped\nNothing was sent");
    if (!silentFromTheGreeting) {
        QVERIFY(sent >= 2);
        cardText = QStringLiteral("Publication stopped\n") + FlatButtonProgressWidget::tr("%n file(s) sent", nullptr, sent)
                   + QStringLiteral("\nThe next publication sends the rest");
    }
    QCOMPARE(card.message(), cardText);
    QString drawn;
    QVERIFY2(wholeLinesShown(card, &drawn) >= 1, qPrintable(drawn));
    QVERIFY2(wholeLinesShown(*tileCard, &drawn) == card.message().count(QLatin1Char('\n')) + 1, qPrintable(drawn));
    picture(QStringLiteral("stopped"));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    if (silentFromTheGreeting)
        return;

    // Once the server answers again, the next run sends what the stopped one did not.
    synchronizer.setStallTimeout(longStall);
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY(!card.showsStopped() && card.hasOutcome());
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    QCOMPARE(siteFiles(login), siteFiles(webRoot));
    QCOMPARE(sent + synchronizer.sentFileCount(), siteFiles(login).size());
}

// The server falls silent while a large file goes; once the new connection's server answered,
// the card over the editor's Publish button says again what the run sends while the file goes
// again, not the wait for the answer that came.
void TestSynchronizer::cardSaysWhatIsSentOnceTheServerAnswersAgain()
{
    const int shortStall = 1000;
    const int longStall = 600000;
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    SshdPeer server;
    QString why;
    QVERIFY2(PeerUser::ensure(PeerUser::password(), &why), qPrintable(why));
    QVERIFY(QDir().mkpath(serverDir.filePath(QStringLiteral("sshd"))));
    QVERIFY2(server.start(serverDir.filePath(QStringLiteral("sshd")), login, PeerUser::password(), &why), qPrintable(why));
    LoopbackRelay network;
    QVERIFY2(network.start(server.port(), &why), qPrintable(why));
    QVERIFY(saveSftpPublication(mProject.get(), network.port()));
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    const auto trustedNoMore = qScopeGuard([] { FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation()); });
    const QString key = QStringLiteral("sl_files/brochure.pdf");
    QVERIFY(TestSupport::writeFile(mProject->keyPath(Project::ResourcesFolder, key), QByteArray(8 * 1024 * 1024, 'b')));

    Synchronizer synchronizer;
    synchronizer.setStallTimeout(longStall);
    const ButtonSlrcStyle orange = GuiTheme::buttonStyleOrange();
    QWidget holder;
    holder.setFixedSize(orange.fixedSize);
    auto *button = new ButtonSlrc(&holder, QStringLiteral("Publish"));
    button->setStyle(orange);
    auto *card = new FlatButtonProgressWidget(&holder);
    card->setFixedSize(orange.fixedSize);
    card->onColorBackgroundChanged(orange.backgroundColor(ButtonSlrcStyle::Normal));
    card->setButtonUnder(button);
    card->raise();
    card->connectSynchronizer(&synchronizer);
    holder.show();

    // The client's bytes are held once 16 KB more of them came while the files go, on the first
    // connection and on the one that replaces it: the file is on its way, and the server says
    // nothing more. Counted, not read from one chunk, as a busy machine reads smaller ones.
    std::atomic_bool sending{false};
    std::map<int, qint64> sentWhileSending; // the relay's thread only
    network.holdWhen([&sending, &sentWhileSending](int connection, LoopbackRelay::Side side, int, const QByteArray &bytes) {
        if (!sending || side != LoopbackRelay::FromClient)
            return false;
        qint64 &sent = sentWhileSending[connection];
        sent += bytes.size();
        return sent >= 16 * 1024;
    });
    // On the worker, once the run is logged in (the published state goes first): the first
    // connection's silence ends soon; the new try's is waited for.
    QObject hooks;
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, &hooks, [&] {
        if (sending.exchange(true))
            return;
        synchronizer.setStallTimeout(shortStall);
    }, Qt::DirectConnection);
    connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&](const QString &message) {
        if (message.contains(QLatin1String("(2 of 4)")))
            synchronizer.setStallTimeout(longStall);
    }, Qt::DirectConnection);
    QStringList texts;
    connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&] { texts << card->message(); });

    synchronizer.publish(mProject.get());
    QTRY_VERIFY_WITH_TIMEOUT(network.holds() == 2, RunTimeout);
    // What the worker said before the held bytes went is on the card now.
    QCoreApplication::processEvents();
    const QString whileSending = card->message();
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    if (!shots.isEmpty())
        holder.grab().save(shots + QStringLiteral("/editor_file_going_after_a_new_try.png"));
    card->stopButton()->click();
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout));
    QCoreApplication::processEvents();

    QVERIFY2(texts.filter(QRegularExpression(QStringLiteral("^Try 2 of 4: waiting up to 600 s"))).size() == 1,
             qPrintable(texts.join(QLatin1Char('\n'))));
    QCOMPARE(whileSending, QStringLiteral("Send files..."));
    QVERIFY(card->showsStopped());
}

// The connection is lost as the run starts removing a file that the site no longer holds, and
// nothing listens on the server's port any more: among the run's errors, which the card shows,
// the removal's sentence names the file before the cause.
void TestSynchronizer::removalThatMeetsAClosedPortIsNamedInTheRunsErrors()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(server.port(), &why), qPrintable(why));
    saveServerSettings(network.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));
    // A file of an earlier state of the site, still in the publication log.
    const QString leftover = QStringLiteral("sl_files/old_leaflet.pdf");
    QVERIFY(TestSupport::writeFile(login + QLatin1Char('/') + leftover, "%PDF-1.4 last season\n"));
    const QString logPath = WebPublisher::publicationLogPath(mProject.get());
    SynchroLogger log;
    QVERIFY(log.load(logPath));
    SynchroLogItem item;
    item.setKey(leftover);
    item.setFiles({leftover});
    log.updateItem(&item);
    QVERIFY(log.saveFile(logPath));

    FlatButtonProgressWidget card;
    card.connectSynchronizer(&synchronizer);
    // On the worker, once the run is logged in (the published state goes first): the connection
    // is lost, and nothing listens on its port any more.
    QObject hooks;
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, &hooks, [&network] {
        if (network.cuts() > 0)
            return;
        network.cutWhen([] { return true; });
        while (network.cuts() == 0)
            QThread::msleep(5);
        network.stop();
    }, Qt::DirectConnection);
    synchronizer.publish(mProject.get());
    QVERIFY(QTest::qWaitFor([&synchronizer]() { return synchronizer.isFinished(); }, RunTimeout));
    QCoreApplication::processEvents();
    QCOMPARE(network.cuts(), 1);
    QVERIFY(card.hasError());

    ModalAnswerer answerer;
    const QString shots = qEnvironmentVariable("SITELUNE_SHOTS");
    answerer.enqueue([&](QDialog *dialog) {
        if (!shots.isEmpty())
            dialog->grab().save(shots + QStringLiteral("/run_errors_removal_on_a_closed_port.png"));
        dialog->reject();
    });
    card.showRunErrors();
    QCOMPARE(answerer.answered(), 1);
    const QString shown = answerer.seen().join(QLatin1Char('\n'));
    const QString removal = QStringLiteral("%1 could not be removed from the server 127.0.0.1. No server answers at "
                                           "127.0.0.1 on port %2: check the server's address and port, and that the "
                                           "server runs. Its removal will be tried again at the next publication.")
                                .arg(leftover)
                                .arg(network.port());
    QVERIFY2(shown.contains(removal), qPrintable(shown));
    QVERIFY(QFileInfo::exists(login + QLatin1Char('/') + leftover));
}

void TestSynchronizer::unreadablePageIsNeverRemoved_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("garbled") << "garbled";
    QTest::newRow("emptied") << "empty";
    QTest::newRow("folder in its place") << "folder";
    QTest::newRow("folder holding a conflict copy") << "folder with a copy";
    QTest::newRow("link to an unmounted drive") << "dead link";
    QTest::newRow("pipe in its place") << "pipe";
    QTest::newRow("no read permission") << "unreadable";
}

// A page file that exists but does not read is an error of the run, not a page the user
// removed: nothing of it goes from the output, the server or the logs.
void TestSynchronizer::unreadablePageIsNeverRemoved()
{
    QFETCH(QString, damage);
    if (damage == QLatin1String("unreadable") && ::geteuid() == 0)
        QSKIP("The tests run as root, who reads a file whatever its permissions.");
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    const QString key = QStringLiteral("pages/about.xml");
    Page page;
    QVERIFY(page.openByKey(mProject.get(), key));
    QVERIFY(page.save(mProject.get()));
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QString generationLog = webRoot + SynchroLogger::fileName();
    const QString publicationLog = WebPublisher::publicationLogPath(mProject.get());
    SynchroLogger log;
    QVERIFY(log.load(generationLog));
    SynchroLogItem *entry = pageEntry(log, key);
    QVERIFY(entry);
    const QStringList pageFiles = entry->targetFiles();
    // A document and a sheet per site language.
    QCOMPARE(pageFiles.size(), 2 * mProject->langs().size());
    const auto onServer = [&login](const QStringList &files) {
        int count = 0;
        for (const QString &file : files)
            count += QFileInfo::exists(login + QLatin1Char('/') + file) ? 1 : 0;
        return count;
    };
    QCOMPARE(onServer(pageFiles), pageFiles.size());
    const QStringList serverFiles = siteFiles(login);
    const QStringList localFiles = siteFiles(webRoot);
    const QByteArray generationLogBefore = TestSupport::readFile(generationLog);
    const QByteArray publicationLogBefore = TestSupport::readFile(publicationLog);

    const QString pagePath = mProject->keyPath(Project::ElementsFolder, key);
    const QByteArray original = TestSupport::readFile(pagePath);
    QByteArray damaged;
    if (damage == QLatin1String("truncated"))
        damaged = original.left(original.size() / 2);
    else if (damage == QLatin1String("garbled"))
        damaged = QByteArray(original).replace(original.size() / 2, 6, "\x02</>&\xfe");
    const bool bytesDamaged = damaged.size() > 0 || damage == QLatin1String("empty");
    if (bytesDamaged)
        QVERIFY(TestSupport::writeFile(pagePath, damaged));
    else
        QVERIFY(putDamagedEntry(pagePath, damage, mScratch->path()));
    const QString damagedKind = entryKind(pagePath);

    LogCapture capture;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    const QString serverLogBefore = server.logText();
    QVERIFY(!publishAndWait(synchronizer));
    QCOMPARE(failed.count(), 1);
    QVERIFY(synchronizer.hasError());
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    QVERIFY2(message.contains(QDir::toNativeSeparators(pagePath)), qPrintable(message));
    QVERIFY(capture.contains(pagePath, LogFailure));

    const QString serverLog = server.logText().mid(serverLogBefore.size());
    QVERIFY2(commandArguments(serverLog, QStringLiteral("DELE")).isEmpty(), qPrintable(serverLog));
    QVERIFY2(uploadsIn(serverLog).isEmpty(), qPrintable(serverLog));
    QCOMPARE(onServer(pageFiles), pageFiles.size());
    QCOMPARE(siteFiles(login), serverFiles);
    QCOMPARE(siteFiles(webRoot), localFiles);
    QCOMPARE(TestSupport::readFile(generationLog), generationLogBefore);
    QCOMPARE(TestSupport::readFile(publicationLog), publicationLogBefore);
    QCOMPARE(entryKind(pagePath), damagedKind);
    if (bytesDamaged)
        QCOMPARE(TestSupport::readFile(pagePath), damaged);

    // Repaired, the page is as published: the run ends well and nothing moves.
    if (bytesDamaged)
        QVERIFY(TestSupport::writeFile(pagePath, original));
    else
        QVERIFY(restoreEntry(pagePath, original));
    const QString repairedLogBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    const QString repairedLog = server.logText().mid(repairedLogBefore.size());
    QVERIFY2(commandArguments(repairedLog, QStringLiteral("DELE")).isEmpty(), qPrintable(repairedLog));
    QCOMPARE(siteFiles(login), serverFiles);
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

void TestSynchronizer::verifyPublicationRefused(Synchronizer &synchronizer, VsftpdPeer &server,
                                                const QString &login, const QString &named,
                                                const QStringList &serverFiles, const QStringList &localFiles)
{
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    const QString serverLogBefore = server.logText();
    QVERIFY(!publishAndWait(synchronizer));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(messages.count(), 1);
    const QString message = messages.first().first().toString();
    QVERIFY2(message.contains(QDir::toNativeSeparators(named)), qPrintable(message));
    const QString serverLog = server.logText().mid(serverLogBefore.size());
    QVERIFY2(commandArguments(serverLog, QStringLiteral("DELE")).isEmpty(), qPrintable(serverLog));
    QVERIFY2(uploadsIn(serverLog).isEmpty(), qPrintable(serverLog));
    QCOMPARE(siteFiles(login), serverFiles);
    QCOMPARE(siteFiles(webRoot), localFiles);
}

void TestSynchronizer::unreadableImageIsNeverRemoved_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("folder in its place") << "folder";
    QTest::newRow("link to an unmounted drive") << "dead link";
}

// An image that a page uses and that is there but does not read: its published copy, its entry
// in the image index and the server stay as they were, and the run names it.
void TestSynchronizer::unreadableImageIsNeverRemoved()
{
    QFETCH(QString, damage);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString source = mProject->path(Project::ImagesFolder) + QStringLiteral("photo_big.jpg");
    QStringList published;
    for (const ImageSynchroEntry *entry : mProject->imageSynchroCentralizer()->entries()) {
        if (entry->key() == QLatin1String("sl_images/photo_big.jpg"))
            published << entry->publishFile();
    }
    QVERIFY(!published.isEmpty());
    for (const QString &file : qAsConst(published))
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));
    const QString indexPath = mProject->imageSynchroCentralizer()->indexFilePath();
    const QByteArray indexBefore = TestSupport::readFile(indexPath);
    const QStringList serverFiles = siteFiles(login);
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QStringList localFiles = siteFiles(webRoot);
    const QByteArray original = TestSupport::readFile(source);
    const QDateTime originalTime = QFileInfo(source).lastModified();
    QVERIFY(putDamagedEntry(source, damage, mScratch->path()));

    verifyPublicationRefused(synchronizer, server, login, source, serverFiles, localFiles);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TestSupport::readFile(indexPath), indexBefore);

    // Mended (the file put back as it was, its time with it), the image is as published:
    // nothing is sent or removed.
    QVERIFY(restoreEntry(source, original, originalTime));
    const QString repairedLogBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    const QString repairedLog = server.logText().mid(repairedLogBefore.size());
    QVERIFY2(commandArguments(repairedLog, QStringLiteral("DELE")).isEmpty(), qPrintable(repairedLog));
    QVERIFY2(uploadsIn(repairedLog).filter(QStringLiteral("photo_big")).isEmpty(), qPrintable(repairedLog));
    QCOMPARE(siteFiles(login), serverFiles);
    QCOMPARE(TestSupport::readFile(indexPath), indexBefore);
}

void TestSynchronizer::cutJpegIsPublishedWithAWarning_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("cut in half") << true;
    QTest::newRow("whole, its end marker left out") << false;
}

// A JPEG cut in half decodes without an error: the run goes on, publishes what could be read,
// and tells the user which file, once, among its messages and in the log. A whole picture that
// only lacks its end marker is published without a word.
void TestSynchronizer::cutJpegIsPublishedWithAWarning()
{
    QFETCH(bool, cut);
    const QString source = mProject->path(Project::ImagesFolder) + QStringLiteral("photo_big.jpg");
    const QByteArray whole = TestSupport::readFile(source);
    QVERIFY(whole.endsWith("\xff\xd9"));
    QVERIFY(TestSupport::writeFile(source, whole.left(cut ? whole.size() / 2 : whole.size() - 2)));

    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    LogCapture capture;
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(messages.count(), cut ? 1 : 0);
    QCOMPARE(capture.contains(source, LogFailure), cut);
    if (cut) {
        const QString message = messages.first().first().toString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(source)), qPrintable(message));
    }
    const QString root = mProject->path(Project::PreviewRoot);
    for (const ImageSynchroEntry *entry : mProject->imageSynchroCentralizer()->entries()) {
        if (entry->key() == QLatin1String("sl_images/photo_big.jpg"))
            QVERIFY2(!QImage(root + EntitySynchronisable::shortenFileName(entry->publishFile(), true)).isNull(),
                     qPrintable(entry->publishFile()));
    }
}

void TestSynchronizer::imageThatDoesNotReadIsNamed_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("PNG cut in half") << "cut png";
    QTest::newRow("text in place of the picture") << "text";
}

// A picture that decodes to nothing stops the run with the source named as damaged, not with
// a write of its published copy blamed.
void TestSynchronizer::imageThatDoesNotReadIsNamed()
{
    QFETCH(QString, damage);
    const QString source = mProject->path(Project::ImagesFolder) + QStringLiteral("photo_big.jpg");
    QByteArray bytes = "not a picture\n";
    if (damage == QLatin1String("cut png")) {
        QBuffer png;
        QVERIFY(png.open(QIODevice::WriteOnly));
        QVERIFY(QImage(source).save(&png, "PNG"));
        bytes = png.data().left(png.data().size() / 2);
    }
    QVERIFY(TestSupport::writeFile(source, bytes));

    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.preview(folder(), 3, false);
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), RunTimeout);
    QVERIFY(synchronizer.wait(RunTimeout));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().toString(),
             QStringLiteral("The image %1 is damaged: it cannot be read.").arg(QDir::toNativeSeparators(source)));
}

void TestSynchronizer::interruptedEditIsGeneratedAtTheNextRun_data()
{
    QTest::addColumn<bool>("newVersion");
    QTest::addColumn<bool>("snapshotRemoved");
    QTest::newRow("old snapshot left") << true << false;
    QTest::newRow("snapshot removed") << true << true;
    QTest::newRow("same version, written later") << false << false;
}

void TestSynchronizer::interruptedEditIsGeneratedAtTheNextRun()
{
    QFETCH(bool, newVersion);
    QFETCH(bool, snapshotRemoved);
    const QString key = QStringLiteral("pages/about.xml");
    Page page;
    QVERIFY(page.openByKey(mProject.get(), key));
    QVERIFY(page.save(mProject.get()));
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString document = mProject->path(Project::PreviewRoot)
                             + Page::htmlFilename(key, mProject.get(), mProject->defaultLang(), true);
    QVERIFY(QFileInfo::exists(document));

    const qint64 saved = mProject->getPageSnapshot(key)->modification().toSecsSinceEpoch();
    if (!newVersion)
        QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > saved);
    QVERIFY(writePageOnly(mProject.get(), key, QStringLiteral("Edited before the crash"), newVersion));
    if (snapshotRemoved)
        QVERIFY(QFile::remove(SnapshotElement::filePath(mProject.get(), key)));
    QVERIFY(runPreview(synchronizer));
    QVERIFY(TestSupport::readFile(document).contains("<title>Edited before the crash</title>"));
}

void TestSynchronizer::interruptedEditReachesTheServer()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString key = QStringLiteral("pages/about.xml");
    const QString document = Page::htmlFilename(key, mProject.get(), mProject->defaultLang(), false);
    QVERIFY(QFileInfo::exists(login + QLatin1Char('/') + document));
    QVERIFY(writePageOnly(mProject.get(), key, QStringLiteral("Edited before the crash"), true));

    const QString logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QVERIFY2(uploadsIn(server.logText().mid(logBefore.size())).join(QLatin1Char(' ')).contains(document),
             qPrintable(server.logText().mid(logBefore.size())));
    QVERIFY(TestSupport::readFile(login + QLatin1Char('/') + document).contains("<title>Edited before the crash</title>"));
}

// The copy in the output and on the server follows the file the user attached, replaced under
// the same name; an unchanged file is not sent again.
void TestSynchronizer::replacedAttachedFileIsSentAgain()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString key = QStringLiteral("sl_files/brochure.pdf");
    const QString source = mProject->keyPath(Project::ResourcesFolder, key);
    const QString remote = login + QLatin1Char('/') + key;
    // The server names the file in its folder.
    const QString name = QFileInfo(key).fileName();
    QCOMPARE(TestSupport::readFile(remote), TestSupport::readFile(source));
    const QByteArray replacement = "%PDF-1.4 the brochure of next season, replaced under the same name\n";
    QVERIFY(TestSupport::readFile(source) != replacement);
    QVERIFY(TestSupport::writeFile(source, replacement));

    QString logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QStringList sent = uploadsIn(server.logText().mid(logBefore.size()));
    QCOMPARE(sent.filter(name).size(), 1);
    QCOMPARE(TestSupport::readFile(remote), replacement);
    QCOMPARE(TestSupport::readFile(mProject->path(Project::WebHtmlFolder) + key), replacement);

    logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    sent = uploadsIn(server.logText().mid(logBefore.size()));
    QVERIFY2(sent.filter(name).isEmpty(), qPrintable(sent.join(QLatin1Char(' '))));
    QCOMPARE(TestSupport::readFile(remote), replacement);
}

void TestSynchronizer::replacedPictureIsWrittenAndSentAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QStringLiteral("logo.png") << QByteArray("PNG");
    QTest::newRow("JPEG") << QStringLiteral("photo_big.jpg") << QByteArray("JPG");
}

// A picture overwritten in place, as an editor of pictures does: the next publication writes
// it and sends it again under the name it was published with, and the next preview shows it.
void TestSynchronizer::replacedPictureIsWrittenAndSentAgain()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    QVERIFY(publishAndWait(synchronizer));

    const QString key = QStringLiteral("sl_images/") + name;
    auto publishedFiles = [this, &key] {
        QStringList files;
        for (const ImageSynchroEntry *entry : mProject->imageSynchroCentralizer()->entries()) {
            if (entry->key() == key)
                files << entry->publishFile();
        }
        return files;
    };
    const QStringList published = publishedFiles();
    QVERIFY(!published.isEmpty());
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QString previewRoot = mProject->path(Project::PreviewRoot);
    for (const QString &file : published) {
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));
        QVERIFY2(!isGreenReplacement(login + QLatin1Char('/') + file), qPrintable(file));
    }

    const QString source = mProject->keyPath(Project::ResourcesFolder, key);
    QVERIFY(overwriteWithGreen(source, format.constData()));

    QString logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QStringList sent = uploadsIn(server.logText().mid(logBefore.size()));
    QCOMPARE(publishedFiles(), published);
    for (const QString &file : published) {
        QVERIFY2(!sent.filter(QFileInfo(file).fileName()).isEmpty(), qPrintable(sent.join(QLatin1Char(' '))));
        QVERIFY2(isGreenReplacement(login + QLatin1Char('/') + file), qPrintable(file));
        QVERIFY2(isGreenReplacement(webRoot + file), qPrintable(file));
    }

    QVERIFY(runPreview(synchronizer));
    for (const QString &file : published)
        QVERIFY2(isGreenReplacement(previewRoot + EntitySynchronisable::shortenFileName(file, true)), qPrintable(file));

    // Sent once: the next publication leaves it.
    logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    sent = uploadsIn(server.logText().mid(logBefore.size()));
    QVERIFY2(sent.filter(name).isEmpty(), qPrintable(sent.join(QLatin1Char(' '))));
}

void TestSynchronizer::replacedAlbumPhotoIsWrittenAndSentAgain_data()
{
    QTest::addColumn<QString>("use");
    QTest::newRow("grid") << QStringLiteral("DataCompGallery");
    QTest::newRow("carousel") << QStringLiteral("DataCompCarousel");
    QTest::newRow("link") << QString();
}

// A photo of an album overwritten in place: the next publication writes the photo and its
// thumbnail and sends them again under the names they were published with, the preview shows
// them, and the publication after that sends nothing of the album.
void TestSynchronizer::replacedAlbumPhotoIsWrittenAndSentAgain()
{
    QFETCH(QString, use);
    const QString albumKey = QStringLiteral("p_album_trip");
    const QString albumFolder = mProject->path(Project::AlbumsFolder) + albumKey + QLatin1Char('/');
    GalleryObject album;
    for (const QString &name : {QStringLiteral("beach.jpg"), QStringLiteral("dune.jpg")}) {
        QVERIFY(SynchroTestDriver::makeImage(mConvert, albumFolder + name, QSize(800, 600)));
        album.appendImage(new ImageGallery(name));
    }
    QVERIFY(album.save(albumKey, mProject.get()));
    const QString pageKey = QStringLiteral("pages/gallery.xml");
    QString output;
    if (use.isEmpty()) {
        // A text link that opens the album as a page of its own.
        const QString snapPath = SnapshotElement::filePath(mProject.get(), pageKey);
        QByteArray snap = TestSupport::readFile(snapPath);
        QVERIFY(snap.contains("</entities_page>"));
        snap.replace("</entities_page>", "<OBJECT class=\"EntityRefGallery\"><key val=\"p_album_trip\"/>"
                                         "<is_lnk_to_gallery val=\"1\"/></OBJECT></entities_page>");
        QVERIFY(TestSupport::writeFile(snapPath, snap));
    } else {
        Page page;
        QVERIFY(page.openByKey(mProject.get(), pageKey));
        auto *container = new DataContainer;
        page.layout()->containerList().append(container);
        container->setParentGeneric(page.layout());
        DataRow *row = container->addRow();
        auto *shown = qobject_cast<DataComponent *>(MObject::newInstance(use));
        QVERIFY(shown);
        row->elementList().append(shown);
        shown->setParentGeneric(row);
        EntityRefGallery *reference = nullptr;
        if (auto *grid = qobject_cast<DataCompGallery *>(shown))
            reference = grid->gallery();
        else if (auto *carousel = qobject_cast<DataCompCarousel *>(shown))
            reference = carousel->gallery();
        QVERIFY(reference);
        reference->setKey(albumKey);
        QVERIFY(page.save(mProject.get()));
        output = shown->unidComp();
    }
    const QString published = GalleryTools::galleryPublishedFolder(mProject.get(), albumKey, output);
    const QStringList files = {published + QStringLiteral("beach.jpg"), published + QStringLiteral("thumb/beach.jpg")};

    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    QVERIFY(publishAndWait(synchronizer));

    for (const QString &file : files) {
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));
        QVERIFY2(!isGreenReplacement(login + QLatin1Char('/') + file), qPrintable(file));
    }

    const QString source = albumFolder + QStringLiteral("beach.jpg");
    QVERIFY(overwriteWithGreen(source, "JPG"));

    QString logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QStringList sent = uploadsIn(server.logText().mid(logBefore.size())).filter(QStringLiteral("sl_p_albums/"));
    const QString sentText = sent.join(QLatin1Char(' '));
    QCOMPARE(sent.size(), files.size());
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    for (const QString &file : files) {
        QVERIFY2(sentText.contains(file), qPrintable(sentText));
        QVERIFY2(isGreenReplacement(login + QLatin1Char('/') + file), qPrintable(file));
        QVERIFY2(isGreenReplacement(webRoot + file), qPrintable(file));
    }
    QVERIFY(!isGreenReplacement(login + QLatin1Char('/') + published + QStringLiteral("dune.jpg")));

    QVERIFY(runPreview(synchronizer));
    const QString previewRoot = mProject->path(Project::PreviewRoot);
    for (const QString &file : files)
        QVERIFY2(isGreenReplacement(previewRoot + EntitySynchronisable::shortenFileName(file, true)), qPrintable(file));

    // Sent once: the next publication leaves the album.
    logBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    sent = uploadsIn(server.logText().mid(logBefore.size())).filter(QStringLiteral("sl_p_albums/"));
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char(' '))));
}

// A run killed when only its last units are left: the next run replays the journal of what it
// finished, writes only the rest, and ends with the files and the log of a run never killed.
void TestSynchronizer::killedRunResumesFromItsJournal()
{
    const int unitsLeft = 4;
    Synchronizer synchronizer;
    QSignalSpy progress(&synchronizer, &Synchronizer::progress);
    QVERIFY(runPreview(synchronizer));
    QVERIFY(!progress.isEmpty());
    const qint64 total = progress.last().at(1).toLongLong();
    QVERIFY(total > 2 * unitsLeft);
    const QString root = mProject->path(Project::PreviewRoot);
    const QString logPath = root + SynchroLogger::fileName();
    const QMap<QString, QByteArray> cleanFiles = outputDigests(root);
    SynchroLogger cleanLog;
    QVERIFY(cleanLog.load(logPath));
    QVERIFY(QDir(root).removeRecursively());

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--preview-and-die"), folder(), QString::number(unitsLeft)});
    QVERIFY(child.waitForFinished(RunTimeout));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString journal = SynchroLogJournal::journalPath(logPath);
    QVERIFY(QFileInfo::exists(journal));
    SynchroLogger finished;
    QVERIFY(SynchroLogJournal::replay(logPath, &finished));
    QCOMPARE(finished.count(), int(total - unitsLeft));

    progress.clear();
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(unitsLeft));
    QVERIFY(!QFileInfo::exists(journal));
    SynchroLogger resumedLog;
    QVERIFY(resumedLog.load(logPath));
    QCOMPARE(logEntries(resumedLog), logEntries(cleanLog));
    QCOMPARE(outputDigests(root), cleanFiles);
}

// A page damaged in place with its file's stamp unchanged is gathered from its summary; the run
// that must write it reads it, stops with its name and removes nothing.
void TestSynchronizer::pageDamagedUnderAnUnchangedStampStopsTheRunThatWritesIt()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString root = mProject->path(Project::PreviewRoot);
    const QStringList files = siteFiles(root);
    const QString pagePath = mProject->keyPath(Project::ElementsFolder, QStringLiteral("pages/about.xml"));
    const QByteArray original = TestSupport::readFile(pagePath);
    QVERIFY(garbleKeepingStamp(pagePath));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshPages, {}));

    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.first().first().toString().contains(QDir::toNativeSeparators(pagePath)),
             qPrintable(messages.first().first().toString()));
    QCOMPARE(siteFiles(root), files);

    QVERIFY(TestSupport::writeFile(pagePath, original));
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(siteFiles(root), files);
}

void TestSynchronizer::unreadableProjectFolderDeletesNothing_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("kind");
    QTest::newRow("pages folder moved away") << "elements/pages" << "moved away";
    QTest::newRow("pages folder emptied") << "elements/pages" << "emptied";
    QTest::newRow("pages folder a link to an unmounted share") << "elements/pages" << "dead link";
    QTest::newRow("elements folder moved away") << "elements" << "moved away";
    QTest::newRow("sub-pages folder a link to an unmounted share") << "elements/sub_pages" << "dead link";
    QTest::newRow("resources folder moved away") << "resources" << "moved away";
    QTest::newRow("resources folder a link to an unmounted share") << "resources" << "dead link";
}

// A folder of the project that is gone, empty or a dead link would make every page or picture
// look removed: the run names it and deletes nothing, locally, on the server or in the logs;
// with the folder back, the site is as published.
void TestSynchronizer::unreadableProjectFolderDeletesNothing()
{
    QFETCH(QString, relative);
    QFETCH(QString, kind);
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QString generationLog = webRoot + SynchroLogger::fileName();
    const QString publicationLog = WebPublisher::publicationLogPath(mProject.get());
    const QString indexPath = mProject->imageSynchroCentralizer()->indexFilePath();
    const QStringList serverFiles = siteFiles(login);
    const QStringList localFiles = siteFiles(webRoot);
    QVERIFY(serverFiles.size() > 20);
    const QByteArray generationLogBefore = TestSupport::readFile(generationLog);
    const QByteArray publicationLogBefore = TestSupport::readFile(publicationLog);
    const QByteArray indexBefore = TestSupport::readFile(indexPath);

    const QString damaged = mProject->folder() + relative;
    const QString away = mScratch->filePath(QStringLiteral("away"));
    QVERIFY(putFolderAway(damaged, kind, away, mScratch->path()));

    verifyPublicationRefused(synchronizer, server, login, damaged, serverFiles, localFiles);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TestSupport::readFile(generationLog), generationLogBefore);
    QCOMPARE(TestSupport::readFile(publicationLog), publicationLogBefore);
    QCOMPARE(TestSupport::readFile(indexPath), indexBefore);

    // The folder back, the site is the one published: nothing is sent or removed.
    QVERIFY(putFolderBack(damaged, away));
    const QString restoredLogBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    const QString restoredLog = server.logText().mid(restoredLogBefore.size());
    QVERIFY2(commandArguments(restoredLog, QStringLiteral("DELE")).isEmpty(), qPrintable(restoredLog));
    QVERIFY2(uploadsIn(restoredLog).isEmpty(), qPrintable(restoredLog));
    QCOMPARE(siteFiles(login), serverFiles);
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

// A picture and an attached file that pages still use, their sources gone: the run names them,
// ends well and keeps their published copies; back, they are not sent again.
void TestSynchronizer::missingSourcesKeepTheirPublishedCopies()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QVERIFY(startFtp(server, serverDir));
    saveServerSettings(server.port(), false, true);
    Synchronizer synchronizer;
    QVERIFY(publishAndWait(synchronizer));

    const QString photo = mProject->path(Project::ImagesFolder) + QStringLiteral("photo_big.jpg");
    const QString brochure = mProject->path(Project::FilesFolder) + QStringLiteral("brochure.pdf");
    QStringList published{QStringLiteral("sl_files/brochure.pdf")};
    for (const ImageSynchroEntry *entry : mProject->imageSynchroCentralizer()->entries()) {
        if (entry->key() == QLatin1String("sl_images/photo_big.jpg"))
            published << entry->publishFile();
    }
    QCOMPARE(published.size(), 2);
    for (const QString &file : qAsConst(published))
        QVERIFY2(QFileInfo::exists(login + QLatin1Char('/') + file), qPrintable(file));
    const QStringList serverFiles = siteFiles(login);
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QStringList localFiles = siteFiles(webRoot);
    const QString indexPath = mProject->imageSynchroCentralizer()->indexFilePath();
    const QByteArray indexBefore = TestSupport::readFile(indexPath);
    QVERIFY(QFile::rename(photo, mScratch->filePath(QStringLiteral("photo_big.jpg"))));
    QVERIFY(QFile::rename(brochure, mScratch->filePath(QStringLiteral("brochure.pdf"))));

    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    const QString serverLogBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages))
        texts << message.first().toString();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.filter(QDir::toNativeSeparators(photo)).size() == 1, qPrintable(texts.join(QLatin1Char('\n'))));
    QVERIFY2(texts.filter(QDir::toNativeSeparators(brochure)).size() == 1, qPrintable(texts.join(QLatin1Char('\n'))));
    const QString serverLog = server.logText().mid(serverLogBefore.size());
    QVERIFY2(commandArguments(serverLog, QStringLiteral("DELE")).isEmpty(), qPrintable(serverLog));
    QCOMPARE(siteFiles(login), serverFiles);
    QCOMPARE(siteFiles(webRoot), localFiles);
    QCOMPARE(TestSupport::readFile(indexPath), indexBefore);

    QVERIFY(QFile::rename(mScratch->filePath(QStringLiteral("photo_big.jpg")), photo));
    QVERIFY(QFile::rename(mScratch->filePath(QStringLiteral("brochure.pdf")), brochure));
    messages.clear();
    const QString backLogBefore = server.logText();
    QVERIFY(publishAndWait(synchronizer));
    QCOMPARE(messages.count(), 0);
    const QString backLog = server.logText().mid(backLogBefore.size());
    QVERIFY2(commandArguments(backLog, QStringLiteral("DELE")).isEmpty(), qPrintable(backLog));
    QVERIFY2(uploadsIn(backLog).isEmpty(), qPrintable(backLog));
    QCOMPARE(siteFiles(login), serverFiles);
}

// The project folder renamed as a local generation starts, or before a publication: the run is
// refused with the folder named, and the generated site stays whole.
void TestSynchronizer::projectFolderGoneAsTheRunStartsIsNamed()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString root = mProject->path(Project::PreviewRoot);
    const QMap<QString, QByteArray> generated = outputDigests(root);
    QVERIFY(generated.size() > 20);
    const QString renamed = mScratch->filePath(QStringLiteral("site renamed"));
    const QString expected = QCoreApplication::translate("ProjectFilesCheck", "The project folder %1 is no longer there.")
                                 .arg(QDir::toNativeSeparators(folder()));

    // Renamed once the run has opened the project, before it reads anything else.
    bool moved = false;
    const QMetaObject::Connection rename = connect(&synchronizer, &Synchronizer::progressMessage, &synchronizer,
                                                   [this, &moved, renamed](const QString &) {
                                                       if (!moved)
                                                           moved = QDir().rename(folder(), renamed);
                                                   },
                                                   Qt::DirectConnection);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    disconnect(rename);
    QVERIFY(moved);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().toString(), expected);
    QCOMPARE(outputDigests(root), generated);

    // Gone before a publication: the folder is named, not the publication settings.
    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    QSignalSpy started(&synchronizer, &Synchronizer::synchroStarted);
    synchronizer.publish(mProject.get());
    QCOMPARE(texts, QStringList{expected});
    QCOMPARE(started.count(), 0);

    QVERIFY(QDir().rename(renamed, folder()));
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(outputDigests(root), generated);
}

// Renamed once two of the five page units are written, while the pool may still be writing the
// others: the pages not yet read and the brochure copied after them have lost their sources.
// The run names the folder, never a unit of its own nor a file it "cannot write", and keeps the
// site; with the folder back, the next run makes the same site.
void TestSynchronizer::projectFolderGoneWhilePagesAreWrittenIsNamed()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString root = mProject->path(Project::PreviewRoot);
    const QMap<QString, QByteArray> generated = outputDigests(root);
    const QString renamed = mScratch->filePath(QStringLiteral("site renamed"));
    const QString expected = QCoreApplication::translate("ProjectFilesCheck", "The project folder %1 is no longer there.")
                                 .arg(QDir::toNativeSeparators(folder()));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSiteWide, {}));
    QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshFiles, {}));

    qint64 movedAt = 0;
    qint64 units = 0;
    const QMetaObject::Connection rename = connect(&synchronizer, &Synchronizer::progress, &synchronizer,
                                                   [&](qint64 done, qint64 total) {
                                                       units = total;
                                                       if (done == 2 && QDir().rename(folder(), renamed))
                                                           movedAt = done;
                                                   },
                                                   Qt::DirectConnection);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    synchronizer.preview(folder(), 3, false);
    QVERIFY(failed.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));
    disconnect(rename);
    QCOMPARE(movedAt, qint64(2));
    QCOMPARE(units, qint64(7));
    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages))
        texts << message.first().toString();
    QVERIFY2(texts.filter(QStringLiteral("xml_")).isEmpty() && texts.filter(QStringLiteral("Cannot write")).isEmpty(),
             qPrintable(texts.join(QLatin1Char('\n'))));
    QCOMPARE(texts, QStringList{expected});
    QCOMPARE(outputDigests(root), generated);

    QVERIFY(QDir().rename(renamed, folder()));
    QVERIFY(runPreview(synchronizer));
    QCOMPARE(outputDigests(root), generated);
}

void TestSynchronizer::missingPictureShowsOnlyACopyTheFolderHolds_data()
{
    QTest::addColumn<bool>("otherSizes");
    QTest::addColumn<bool>("copyInFolder");
    QTest::addColumn<int>("missing");
    QTest::newRow("the copy at the sizes asked") << false << true << int(PublishedImage::CopyKept);
    QTest::newRow("a copy at other sizes") << true << true << int(PublishedImage::OtherCopyKept);
    QTest::newRow("no copy in the folder, the index naming one") << false << false << int(PublishedImage::LeftOut);
    QTest::newRow("no copy at any size in the folder") << true << false << int(PublishedImage::LeftOut);
}

// A picture whose file is gone names the copy that the run's folder holds of it, at the sizes
// asked or else at others, and nothing when the folder holds none, whatever the index names:
// the page notes it, whichever it shows. The page writes otherwise once the file is back but
// where it names the copy asked for by its address only, as an icon.
void TestSynchronizer::missingPictureShowsOnlyACopyTheFolderHolds()
{
    QFETCH(bool, otherSizes);
    QFETCH(bool, copyInFolder);
    QFETCH(int, missing);
    const bool shown = missing != PublishedImage::LeftOut;
    const QString key = QStringLiteral("sl_images/photo_big.jpg");
    ImageSynchroCentralizer *index = mProject->imageSynchroCentralizer();
    QVERIFY(index->rebuildIndex());
    const ImageSynchroEntry *entry = nullptr;
    for (const ImageSynchroEntry *candidate : index->entries()) {
        if (candidate->key() == key && !entry)
            entry = candidate;
    }
    QVERIFY(entry);
    const QString root = mScratch->filePath(QStringLiteral("published/"));
    if (copyInFolder)
        QVERIFY(TestSupport::writeFile(root + entry->publishFile(), "a published copy"));
    QVERIFY(QFile::remove(mProject->keyPath(Project::ResourcesFolder, key)));

    EntityRefImage picture;
    picture.setKey(key);
    picture.transformation() = entry->transformation();
    picture.setType(entry->type());
    if (otherSizes)
        picture.setFixedSize(QSize(123, 45));
    QCOMPARE(index->entryFor(&picture) == entry, !otherSizes);
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, root);
    const PublishedImage found = context.publishedImage(&picture, true);
    QCOMPARE(int(found.missing), missing);
    QVERIFY(!found.made);
    PageSynchroContext page;
    context.setPageSynchroContext(&page);
    const QString path = context.publishedImagePath(&picture, true);
    PageSynchroContext icon;
    context.setPageSynchroContext(&icon);
    QCOMPARE(context.publishedImagePath(&picture, true, PublishedImage::AddressOnly), path);
    context.setPageSynchroContext(nullptr);

    QCOMPARE(path, found.path);
    QCOMPARE(path, shown ? entry->publishFile() + QStringLiteral("?v=") + QString::number(entry->mod(), 32) : QString());
    for (const PageSynchroContext *noted : {&page, &icon})
        QCOMPARE(noted->missingPictures, (QHash<QString, bool>{{key, shown}}));
    QVERIFY(page.awaitsMissingPictures);
    QCOMPARE(icon.awaitsMissingPictures, missing != PublishedImage::CopyKept);
}

// libcurl is set up before the application object and torn down after it, as the program does.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--preview-and-die")
        return previewAndDie(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestSynchronizer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_synchronizer.moc"
