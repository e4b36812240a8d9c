#include "HalfWidthPicture.h"
#include "LocalFolderMarks.h"
#include "PictureShapes.h"
#include "PublishedPictures.h"
#include "src/Components/Form/InspectorCompContactForm.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Shop/InspectorCompShop.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Entities/Exploration/EntityFinderResult.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FrameGalleryManager/GalleryManagerWidget.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameGalleryManager/ImageOrganizeItem.h"
#include "src/FrameGalleryManager/ImageOrganizeView.h"
#include "src/FrameGalleryManager/ImageOrganizeViewport.h"
#include "src/FrameGalleryManager/ImagePropertyWidget.h"
#include "src/FrameGalleryManager/LocalizedGalleryImageData.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenWidget.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/FrameProjectDesktop/FrameProjectProperties.h"
#include "src/FrameProjectDesktop/WidgetProjectProperties.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/FramePublicationSettings/EditLocalPublicationSettingsDialog.h"
#include "src/FrameResourcesExplorer/PanelTreeView.h"
#include "src/FrameResourcesExplorer/ResourcesTreeView.h"
#include "src/FramePublicationSettings/MainWidgetPublicationSettings.h"
#include "src/FramePublicationSettings/WidgetPublicationSettings.h"
#include "src/FrameSocial/FrameSocialManager.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/FrameSocial/WidgetSocialManager.h"
#include "src/ImportExport/ConfirmSavePublicationSettingsDialog.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "Hostkit/Email/SendEmailSettings.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <thread>

namespace {

// Every frame whose change is written to "project.xml".
enum Road { MailSettings, ShopPath, ScreenSettings, HomePage, SitePassword, ProjectSettings, SocialBar, PhotoSize };

// What cannot be written while the change is made: the project file, or the log of the local
// publication folder, which a change marks for what it makes stale.
enum Lock { ProjectFileReadOnly, ProjectDiskFull, PublicationLogReadOnly };

// How the local publication folder stands when a change would mark its log: away (a disk
// unplugged), there with a log that does not read, or being published by a run that has read
// the project already; away while the project's stream of changes cannot take the mark either. The folder as the
// mount point of a disk: the disk away, its mount point left empty; the same with a run into
// that empty folder before the disk is back; the disk read-only while the site does not publish
// into it.
enum FolderState {
    FolderAway,
    LogUnreadable,
    RunStarting,
    FolderAwayChangesNotWritable,
    MountPointEmpty,
    RunWhileDiskAway,
    FolderNotChosenReadOnly
};

const QString kAlbumKey = QStringLiteral("p_album_sea");

// A bloc as wide as the screen it is on: its classes follow the screens the site publishes.
const QByteArray kPageWithBlocWidths = R"(<?xml version="1.0" encoding="UTF-8"?>
<PAGE class="Page">
    <version val="0"/>
    <layout class="DataPageLayout">
        <containers>
            <OBJECT class="DataContainer">
                <rows>
                    <OBJECT class="DataRow">
                        <blocs>
                            <OBJECT class="DataBlocContainer">
                                <weight val="3 6 9 12"/>
                                <cont>
                                    <rows/>
                                </cont>
                            </OBJECT>
                        </blocs>
                    </OBJECT>
                </rows>
            </OBJECT>
        </containers>
    </layout>
</PAGE>
)";

// The value of the road as the project holds it.
QString valueOf(Road road, Project *project)
{
    switch (road) {
    case MailSettings:
        return project->sendEmailSettings().host();
    case ShopPath:
        return project->shopSettings().relativePath();
    case ScreenSettings:
        return project->screenProperties()->configuration();
    case HomePage:
        return project->homePage();
    case SitePassword:
        return project->globalPassword();
    case ProjectSettings:
        return project->googleAnalyticsCode();
    case SocialBar:
        return project->socialSettings()->email();
    case PhotoSize:
        return QString::number(project->generationOptions()->galleryMaxPhotoSize());
    }
    return QString();
}

// What the folder holds, file by file, without the logs of the runs.
std::map<QString, QByteArray> folderContents(const QString &folder)
{
    std::map<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (name.startsWith(SynchroLogger::fileName()))
            continue;
        contents[name] = TestSupport::readFile(path);
    }
    return contents;
}

QStringList differences(const std::map<QString, QByteArray> &published, const std::map<QString, QByteArray> &fresh)
{
    QStringList names;
    for (const auto &entry : published) {
        const auto other = fresh.find(entry.first);
        if (other == fresh.end() || other->second != entry.second)
            names << entry.first;
    }
    for (const auto &entry : fresh) {
        if (published.find(entry.first) == published.end())
            names << entry.first;
    }
    return names;
}

// Each file of the folder by its inode and status change time: a file written anew differs.
std::map<QString, QPair<quint64, qint64>> fileIdentities(const QString &folder)
{
    std::map<QString, QPair<quint64, qint64>> identities;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) == 0)
            identities[QDir(folder).relativeFilePath(path)] = qMakePair(quint64(status.st_ino),
                                                                        status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec);
    }
    return identities;
}

QStringList writtenSince(const QString &folder, const std::map<QString, QPair<quint64, qint64>> &before)
{
    QStringList written;
    for (const auto &file : fileIdentities(folder)) {
        const auto was = before.find(file.first);
        if (was == before.end() || was->second != file.second)
            written << file.first;
    }
    return written;
}

// The page that shows a text.
const QString kTextPage = QStringLiteral("pages/home.xml");

// The regular files of a folder copied into another, as a backup or a copy by hand takes them:
// a link or a pipe is left out, so that the copy never waits on a pipe.
bool copyRegularFiles(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// The picture of the pages' half-width columns, and its two shapes: each is published at the
// width of the widest column it takes, at its own shape.
const QString kPicture = QStringLiteral("sl_images/view.jpg");
const QSize kWidePicture(800, 600);
const QSize kTallPicture(900, 1600);

// The component in the row of a new container at the end of the page.
template<class Component>
Component *appendInNewRow(Page &page, Component *component)
{
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    container->setParentGeneric(page.layout());
    DataRow *row = container->addRow();
    row->elementList().append(component);
    component->setParentGeneric(row);
    return component;
}
// The width a picture of a text is shown at, as the editor's image settings give it.
const int kTextPictureWidth = 282;

// A picture inside a text of the page kTextPage, at the size the text gives it.
const QString kTextPicture = QStringLiteral("sl_images/text.jpg");

// A named pipe that no open can wait on for ever: a thread waits on it as a writer, so that a
// reader that opens it goes on at once and reads its end, and counts the opens. It holds the
// pipe itself (not its path), which a save put in its place does not take away. A write-only
// open would still wait: the stream is opened for reading, or for reading and appending.
class PipeGuard
{
public:
    explicit PipeGuard(const QString &path)
        : mPipe(::open(QFile::encodeName(path).constData(), O_PATH))
    {
        // Opened without waiting while no writer is there: the pipe is reached through mPipe.
        const int probe = mPipe < 0 ? -1 : ::open(pipePath().constData(), O_RDONLY | O_NONBLOCK);
        if (probe < 0)
            return;
        ::close(probe);
        mThread = std::thread([this] {
            for (;;) {
                const int writer = ::open(pipePath().constData(), O_WRONLY);
                if (writer < 0 && errno == EINTR)
                    continue;
                if (writer >= 0)
                    ::close(writer);
                if (writer < 0 || mStopping)
                    return;
                ++mOpens;
            }
        });
    }
    ~PipeGuard()
    {
        stop();
        if (mPipe >= 0)
            ::close(mPipe);
    }
    PipeGuard(const PipeGuard &) = delete;
    PipeGuard &operator=(const PipeGuard &) = delete;

    bool holds() const { return mThread.joinable(); }
    int opens() const { return mOpens; }
    void stop()
    {
        if (!mThread.joinable())
            return;
        mStopping = true;
        // A reader of its own lets the waiting open go on; kept open until the thread has seen it.
        const int reader = ::open(pipePath().constData(), O_RDONLY | O_NONBLOCK);
        mThread.join();
        if (reader >= 0)
            ::close(reader);
    }

private:
    QByteArray pipePath() const { return QByteArray("/proc/self/fd/") + QByteArray::number(mPipe); }

    int mPipe;
    std::atomic<bool> mStopping{false};
    std::atomic<int> mOpens{0};
    std::thread mThread;
};

} // namespace

// Every change of the project file, on every frame that makes one: made while the file cannot be
// written, then followed by a save from another frame and by runs into a folder, it is either
// published or not kept, and then said; never shown by the program while the site keeps the old.
class TestProjectSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void failedChangeIsNeverShownUnpublished_data();
    void failedChangeIsNeverShownUnpublished();
    void changeProjectPutsBackWhatTheFileDidNotTake();
    void changeReachesAFolderThatMissedItsMark_data();
    void changeReachesAFolderThatMissedItsMark();
    void changesAreReadAsMarksOnly();
    void runIntoTheEmptyMountPointSaysTheWholeSiteWasWritten();
    void newPageThatTheSiteMapCannotListIsNotAdded();
    void changeWithoutMarkOfItsOwnIsNotedFirst_data();
    void changeWithoutMarkOfItsOwnIsNotedFirst();
    void changeReachesTheFolderChosenInTheFrame_data();
    void changeReachesTheFolderChosenInTheFrame();
    void logFromBeforeIsWrittenAgainWhole_data();
    void logFromBeforeIsWrittenAgainWhole();
    void everyOrderOfEventsPublishesTheLastChange();
    void restoredOrCopiedProjectPublishesItsOwnSite_data();
    void restoredOrCopiedProjectPublishesItsOwnSite();
    void styleSheetOfAPagePutBackIsNamedByItsContent();
    void onlyTheProjectThatPublishedIntoTheFolderSaysItLost_data();
    void onlyTheProjectThatPublishedIntoTheFolderSaysItLost();
    void publishedPagesShowTheirPictures_data();
    void publishedPagesShowTheirPictures();
    void changeSavedWhileARunWritesIsLoggedAsWritten_data();
    void changeSavedWhileARunWritesIsLoggedAsWritten();
    void missingPictureIsSaidWithItsPages();
    void missingAlbumPhotoKeepsItsCopyOrIsLeftOut_data();
    void missingAlbumPhotoKeepsItsCopyOrIsLeftOut();
    void pagesWrittenWithoutAMissingPictureShowItOnceBack_data();
    void pagesWrittenWithoutAMissingPictureShowItOnceBack();
    void pagesTheScreenSettingsCouldNotWriteFollowThemOnceWritable();
    void keptCopyOfTheFaviconLeavesThePagesUpToDate();
    void pictureInATextKeepsItsWidthAndTakesTheNewShape_data();
    void pictureInATextKeepsItsWidthAndTakesTheNewShape();
    void dividerInATextAndAsABackgroundKeepsAPixel();
    void refusedReplacementLeavesThePagesAsTheyWere_data();
    void refusedReplacementLeavesThePagesAsTheyWere();
    void replacementWritesOnlyThatPictureAndItsPages_data();
    void replacementWritesOnlyThatPictureAndItsPages();
    void screenSettingsSayAPageNotWrittenAgain();
    void pageSavedDuringARunIsPublishedAsSavedLast_data();
    void pageSavedDuringARunIsPublishedAsSavedLast();
    void pictureSettingsWriteAgainThePicturesTheyShape_data();
    void pictureSettingsWriteAgainThePicturesTheyShape();

private:
    Project *project() const { return Project::instance(); }
    QString projectFile() const { return mFolder + Project::projectFileName(); }
    // With an album shown by a gallery of the page "other" when asked, its photo of that size.
    void makeProject(bool smallDisk, bool withAlbum = false, const QSize &photo = QSize(4000, 3000));
    void addAlbum(const QSize &photo);
    // A carousel of the album on the page.
    void addAlbumCarousel(const QString &pageKey);
    // The file of the album's photo deleted behind the program, as in a file manager, and put back.
    QString albumPhotoFile() const;
    void removeAlbumPhoto();
    void putAlbumPhotoBack();
    bool albumPhotoIsGone() const;
    // A text on the page kTextPage.
    void addText(const QString &text);
    // A text showing the wide picture as the editor inserts it: measured on its content, shown at
    // a width of the user's. Gives the size shown.
    QSize addTextShowingTheWidePicture();
    void writePage(const QString &key, const QString &title, const QByteArray &content);
    // The frame of the road makes its change to the new value.
    void change(Road road);
    // A save of another frame, which writes the whole open project.
    void saveFromAnotherFrame(Road road);
    // whileStarting runs on the GUI thread while the run waits, once it has read the project and
    // before it holds its log. An empty folder publishes where the settings say.
    bool publish(const QString &folder, const std::function<void()> &whileStarting = {});
    // The local folder chosen, and local publication turned on, as the publication settings frame does.
    void chooseInTheFrame(const QString &folder);
    void setLocalPublication(bool enabled);
    // The value of the road in the project file, as a run reads it.
    QString storedValue(Road road) const;
    QString publicationLog() const;
    QString publicationLog(const QString &folder) const { return folder + QLatin1Char('/') + SynchroLogger::fileName(); }
    // Events of the orders walked: through the frames a user takes, the disk mounted on the
    // folder taken off or put back, another empty disk in its place, the program restarted.
    void changeMail(const QString &value);
    void changePassword(const QString &value);
    bool diskOff();
    bool diskOn(const QString &folder);
    bool otherDiskIn(const QString &folder);
    bool restart();
    QString albumFile() const;
    // The title of the album's photo and the page's text, through the album manager and as the
    // page editor saves a page; as stored.
    void changeAlbumTitle(const QString &title);
    void changePageText(const QString &text);
    QString albumTitle() const;
    QString pageText() const;
    // The projects folder of the application settings, in the scratch folder.
    void useProjectsFolder();
    // The open project saved as the dashboard's "Backup project" saves it, with its publication
    // settings, and imported by the project chooser; the new project's folder, empty when either
    // failed.
    QString copyThroughArchive();
    // The open project's folder copied by hand into the projects folder.
    QString copyByHand();
    // The project of that folder opened in place of the open one, as the project of later events.
    bool openProjectAt(const QString &folder);
    // A project left behind: its folder and its generated files.
    void removeProject(const QString &folder);
    // The project closed, its folder put back from the copy, and opened again, as a backup is restored.
    bool restoreProject(const QString &backup);
    // The last record of the project's stream of changes cut to keep of its bytes.
    bool loseLastRecord(int keep);
    // The number of the stream's last record as its bytes say, -1 when there is none.
    qint64 streamLastNumber() const;
    // The files of the folder that differ from a fresh publication of the open project, made once
    // for each set of what its site shows.
    QStringList staleAgainstAFreshSite(const QString &folder);
    // The files of the folder that differ from a clean publication of a copy of the open project
    // whose pages are all saved again, as "Refresh web site" saves them, the "?v=" stamps of the
    // addresses aside: the copy enters every picture anew and its pages one version further.
    QStringList staleAgainstARefreshedCopy(const QString &folder);
    // The project with its pictures in half-width columns, in the projects folder, published once
    // into a folder of the scratch space: that folder.
    QString publishPicturesInColumns();
    // In the scratch folder, on a disk in memory when there is one: archives and fresh
    // publications spend their time in the syncs of their files.
    QString workPath(const QString &name) const
    {
        const bool memory = mMemory && mMemory->isMounted();
        return mScratch->filePath(memory ? QStringLiteral("memory/") + name : name);
    }
    // The messages that name the file.
    QStringList failuresSaid(const QString &file) const;
    // The picture kPicture, of that size, in a half-width column of the pages "home" and "other",
    // and of those given.
    void addPictures(const QSize &size, const QStringList &pages = QStringList());
    // One use of a picture: the album's photos shown by a gallery, a carousel or a button's
    // link on the page "other"; kPicture shown as addPictures() shows it, or as the background
    // of a text on the page kTextPage.
    void addPictureUse(const QString &use);
    QString writePicture(const QString &path, const QSize &size) const;
    // The page open in the program's page editor, its frames in a main window.
    void openInEditor(const QString &key);
    void closeEditor();
    // Through the screen settings dialog of the editor (of a screen bar of its own when no page
    // is open): automatic cascading on mobile switched, and with screens, the published screens
    // switched between the configurations "sc_4" and "sc_2".
    void switchCascading(bool screens = false);
    // The picture's content replaced through the images pane's "Change current file" by one of
    // that size.
    void replacePicture(const QSize &size, const QString &key = kPicture);
    // The picture kTextPicture, of that size, inside a text of its own on the page kTextPage,
    // shown at its own size as the text editor inserts it.
    void addTextPicture(const QSize &size);
    // The file of kPicture deleted behind the program, as in a file manager, and put back.
    void removePicture();
    void putPictureBack();
    bool pictureIsGone() const;
    // A run into the folder (the one the settings name) during which meanwhile is saved: a new
    // page whose document name a file of the user holds in the folder makes the run ask before
    // it writes anything, once it has listed what it writes, and meanwhile runs at that
    // question. The new page's key; empty when the run failed or asked no single question.
    QString publishWithChangeMeanwhile(const QString &folder, const std::function<void()> &meanwhile);
    // "Refresh web site" of the dashboard, its question answered Yes.
    void refreshWebSite();
    // The size of the published picture that the page "other" shows in the folder.
    QSize publishedPictureSize(const QString &folder) const;
    // The image keys that the snapshot file of the page names.
    QStringList snapshotImageKeys(const QString &key) const;
    // The pages with pictures whose snapshot file names them at other sizes than their page file.
    QStringList snapshotsOfOtherSizes() const;

    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<SmallDisk> mDisk;
    std::unique_ptr<SmallDisk> mOtherDisk;
    std::unique_ptr<SmallDisk> mMemory;
    int mOtherDisks = 0;
    int mExtraPages = 0;
    QString mFolder;
    // Per project folder, the last number of its stream that a run has applied.
    QHash<QString, qint64> mAppliedUpTo;
    QStringList mBoxes;
    std::function<int(QDialog &)> mDialogs;
    // The last run wrote the whole site into a folder that had lost what the project published there.
    bool mFolderLostItsPublication = false;
    // What the last run said, and the files it wrote into the local folder.
    QStringList mRunMessages;
    int mWrittenFiles = 0;
    std::unique_ptr<WidgetProjectManager> mChooser;
    // The folders of the projects opened besides the first, whose generated files go at the end.
    QStringList mOpenedFolders;
    // Fresh publications by what their site shows.
    std::map<QString, std::map<QString, QByteArray>> mFreshSites;
    // Called on a question of the program, before it is answered Yes.
    std::function<void()> mOnQuestion;
    // The card that shows the next runs, as the dashboard's Publish tile does.
    FlatButtonProgressWidget *mCard = nullptr;
    std::unique_ptr<QMainWindow> mEditorWindow;
    std::unique_ptr<Synchronizer> mEditorPreview;
    std::unique_ptr<Synchronizer> mEditorPublication;
    std::unique_ptr<FramePageEditor> mEditor;
};

void TestProjectSave::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_projectsave"));
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            mBoxes << box->text();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()
                && (box->text().contains(QStringLiteral("could not be saved"))
                    || box->text().contains(QStringLiteral("could not be added"))
                    || box->text().contains(QStringLiteral("is missing:")))) {
                QString name = QString::fromLatin1(QTest::currentDataTag());
                if (name.isEmpty())
                    name = QString::fromLatin1(QTest::currentTestFunction());
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
                // Shown, the box takes the size it has for the user.
                box->show();
                box->grab().save(shots + QStringLiteral("/projectsave_") + name + QStringLiteral(".png"));
                box->hide();
            }
            const bool question = box->standardButtons().testFlag(QMessageBox::Yes);
            if (question && mOnQuestion)
                mOnQuestion();
            return int(question ? QMessageBox::Yes : QMessageBox::Ok);
        }
        return mDialogs ? mDialogs(dialog) : int(QDialog::Rejected);
    });
}

void TestProjectSave::cleanup()
{
    closeEditor();
    mOnQuestion = nullptr;
    mDialogs = nullptr;
    mBoxes.clear();
    mRunMessages.clear();
    mFreshSites.clear();
    mChooser.reset();
    const QString synchro = project()->path(Project::SynchroFolder);
    project()->closeProject();
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
    for (const QString &folder : qAsConst(mOpenedFolders))
        removeProject(folder);
    mOpenedFolders.clear();
    mOtherDisk.reset();
    mDisk.reset();
    mMemory.reset();
    mScratch.reset();
}

void TestProjectSave::writePage(const QString &key, const QString &title, const QByteArray &content)
{
    const QString path = project()->keyPath(Project::ElementsFolder, key);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(content) == content.size());
    file.close();
    // Saved once, the page keeps the identifiers of its elements from run to run.
    Page page;
    QVERIFY(page.open(path));
    QVERIFY(page.save(project()));
    QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), title, QString()).writeFile(path));
}

void TestProjectSave::makeProject(bool smallDisk, bool withAlbum, const QSize &photo)
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    mFolder = mScratch->filePath(QStringLiteral("site/"));
    if (smallDisk)
        mDisk = std::make_unique<SmallDisk>(QDir::cleanPath(mFolder), "4m");
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    QVERIFY(Project().saveNewProject(projectFile()));
    QVERIFY(project()->openProject(mFolder, false));
    writePage(QStringLiteral("pages/home.xml"), QStringLiteral("Home"), kPageWithBlocWidths);
    writePage(QStringLiteral("pages/other.xml"), QStringLiteral("Other"), kPageWithBlocWidths);
    // A marketplace shop: the site's folder gets its configuration in the shop path.
    const QString shopTemplate = TestSupport::sourcePath(QStringLiteral("data/templates/pages/shop/@shop.xml"));
    QByteArray shop = TestSupport::readFile(shopTemplate);
    QVERIFY(shop.contains("<type_shop val=\"1\"/>"));
    shop.replace("<type_shop val=\"1\"/>", "<type_shop val=\"0\"/>");
    writePage(QStringLiteral("pages/@shop.xml"), QStringLiteral("Shop"), shop);

    project()->localizationProperties()->reset();
    project()->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    project()->sendEmailSettings().setSmtpEnabled(true);
    project()->sendEmailSettings().setHost(QStringLiteral("smtp.old.test"));
    project()->shopSettings().setRelativePath(QStringLiteral("oldshop"));
    project()->screenProperties()->setConfiguration(QStringLiteral("sc_4"));
    project()->setGlobalPassword(QStringLiteral("Old-Pass-1"));
    project()->setGoogleAnalyticsCode(QStringLiteral("UA-11111111-11-1"));
    project()->socialSettings()->setEmail(QStringLiteral("old@site.test"));
    QVERIFY(project()->setHomePage(QStringLiteral("pages/home.xml")));
    if (withAlbum)
        addAlbum(photo);

    PublicationSettings settings;
    PublicationSettingsMgr manager(project());
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(mScratch->filePath(QStringLiteral("published")));
    QVERIFY(manager.save(settings));
}

// By default one photo larger than every photo size, so that each size gives it other dimensions.
void TestProjectSave::addAlbum(const QSize &size)
{
    const QString folder = project()->path(Project::AlbumsFolder) + kAlbumKey + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(QColor(20, 90, 160));
    QVERIFY(photo.save(folder + QStringLiteral("sea.jpg"), "JPG"));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("sea.jpg")));
    QVERIFY(album.save(kAlbumKey, project()));

    Page page;
    QVERIFY(page.openByKey(project(), QStringLiteral("pages/other.xml")));
    auto *gallery = appendInNewRow(page, new DataCompGallery);
    gallery->gallery()->setKey(kAlbumKey);
    // Stored with its identifiers, as the designer makes it: every run then writes the same ones.
    gallery->renewAllIdentifiers();
    QVERIFY(page.save(project()));
}

void TestProjectSave::addAlbumCarousel(const QString &pageKey)
{
    Page page;
    QVERIFY(page.openByKey(project(), pageKey));
    auto *carousel = appendInNewRow(page, new DataCompCarousel);
    carousel->gallery()->setKey(kAlbumKey);
    carousel->renewAllIdentifiers();
    QVERIFY(page.save(project()));
}

QString TestProjectSave::albumPhotoFile() const
{
    return GalleryTools::photoFilePath(project(), kAlbumKey, QStringLiteral("sea.jpg"));
}

void TestProjectSave::removeAlbumPhoto()
{
    const QString kept = mScratch->filePath(QStringLiteral("gone/sea.jpg"));
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    QVERIFY(QFile::copy(albumPhotoFile(), kept));
    QVERIFY(QFile::remove(albumPhotoFile()));
}

void TestProjectSave::putAlbumPhotoBack()
{
    QVERIFY(QFile::copy(mScratch->filePath(QStringLiteral("gone/sea.jpg")), albumPhotoFile()));
}

bool TestProjectSave::albumPhotoIsGone() const
{
    return !QFileInfo::exists(albumPhotoFile());
}

QString TestProjectSave::publicationLog() const
{
    return mScratch->filePath(QStringLiteral("published/")) + SynchroLogger::fileName();
}

QString TestProjectSave::albumFile() const
{
    return GalleryObject::galleryFilePath(kAlbumKey, project());
}

QString TestProjectSave::writePicture(const QString &path, const QSize &size) const
{
    // Its colour follows its shape: a replacement shows in the published file even where an old
    // size squashes it.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(size.width() > size.height() ? QColor(200, 120, 40) : QColor(40, 120, 200));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path, "JPG"))
        return QString();
    return path;
}

void TestProjectSave::addPictures(const QSize &size, const QStringList &pages)
{
    const QString path = project()->keyPath(Project::ResourcesFolder, kPicture);
    QVERIFY(!writePicture(path, size).isEmpty());
    QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), QStringLiteral("View"), FileUtils::sha1(path)).writeFile(path));
    for (const QString &key : QStringList{QStringLiteral("pages/home.xml"), QStringLiteral("pages/other.xml")} + pages) {
        Page page;
        QVERIFY(page.openByKey(project(), key));
        addHalfWidthPicture(&page, kPicture);
        QVERIFY(page.save(project()));
        // Opened and saved again as a user does: the sizes that writing settled are in the data
        // its snapshot is made from, whichever order a save takes.
        Page again;
        QVERIFY(again.openByKey(project(), key));
        QVERIFY(again.save(project()));
    }
}

void TestProjectSave::addPictureUse(const QString &use)
{
    if (use == QLatin1String("image")) {
        addPictures(kWidePicture);
        return;
    }
    if (use == QLatin1String("background")) {
        const QString path = project()->keyPath(Project::ResourcesFolder, kPicture);
        QVERIFY(!writePicture(path, kWidePicture).isEmpty());
        const VFileData side(QFileInfo(path).fileName(), QString(), QStringLiteral("View"), FileUtils::sha1(path));
        QVERIFY(side.writeFile(path));
        Page page;
        QVERIFY(page.openByKey(project(), kTextPage));
        auto *text = appendInNewRow(page, new DataCompText);
        ComponentBackground *background = text->background();
        background->setType(ComponentBackground::ImageBackground);
        background->setDisplayMode(ComponentBackground::Constant);
        background->image()->setKey(kPicture);
        background->image()->transformation().setFixedSize(QSize(600, 450));
        text->renewAllIdentifiers();
        QVERIFY(page.save(project()));
        return;
    }
    // Photos larger than every box, so that each box and quality gives them other bytes.
    const QString folder = project()->path(Project::AlbumsFolder) + kAlbumKey + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    GalleryObject album;
    for (const QString &name : {QStringLiteral("sea.jpg"), QStringLiteral("sky.jpg")}) {
        QImage photo(QSize(2400, 1600), QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, name.size() * 20));
        }
        QVERIFY(photo.save(folder + name, "JPG", 95));
        album.appendImage(new ImageGallery(name));
    }
    QVERIFY(album.save(kAlbumKey, project()));
    Page page;
    QVERIFY(page.openByKey(project(), QStringLiteral("pages/other.xml")));
    DataComponent *component = nullptr;
    // A single column, and a taller carousel, on the medium screen only: its thumbnails and
    // photos are the largest while that screen is published.
    if (use == QLatin1String("gallery")) {
        auto *gallery = appendInNewRow(page, new DataCompGallery);
        gallery->gallery()->setKey(kAlbumKey);
        gallery->columnCountProperty()->reset(3, false);
        gallery->columnCountProperty()->value(BScreenDefinition::Md, 0) = 1;
        component = gallery;
    } else if (use == QLatin1String("carousel")) {
        auto *carousel = appendInNewRow(page, new DataCompCarousel);
        carousel->gallery()->setKey(kAlbumKey);
        carousel->fixedHeight()->reset(500, false);
        carousel->fixedHeight()->value(BScreenDefinition::Md, 0) = 800;
        component = carousel;
    } else {
        auto *button = appendInNewRow(page, new DataCompButton);
        auto *target = new EntityRefGallery;
        target->setKey(kAlbumKey);
        target->setLinkToGallery(true);
        target->setSizeThumbs(-1);
        button->link()->setType(EntityLink::GalleryLink);
        button->link()->setTarget(target);
        component = button;
    }
    component->renewAllIdentifiers();
    QVERIFY(page.save(project()));
}

void TestProjectSave::openInEditor(const QString &key)
{
    if (!mEditorWindow) {
        // The editor's frames stack up in a main window, above a bottom frame, as in the program.
        mEditorWindow = std::make_unique<QMainWindow>();
        mEditorWindow->resize(1400, 900);
        QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(mEditorWindow.get()));
        mEditorPreview = std::make_unique<Synchronizer>();
        mEditorPublication = std::make_unique<Synchronizer>();
    }
    closeEditor();
    auto *bottom = new FrameDialogBaseSL(mEditorWindow.get());
    mEditor = std::make_unique<FramePageEditor>(bottom, nullptr, mEditorPreview.get(), mEditorPublication.get());
    QVERIFY(CurrentPageManager::instance()->openPage(key));
}

void TestProjectSave::closeEditor()
{
    if (!mEditor)
        return;
    QPointer<QWidget> bottom = mEditor->parentWidget();
    mEditor.reset();
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    delete bottom.data();
}

void TestProjectSave::switchCascading(bool screens)
{
    const bool cascading = project()->screenProperties()->autoCascadingOnMobile();
    const QString other = project()->screenProperties()->configuration() == QLatin1String("sc_4") ? QStringLiteral("sc_2")
                                                                                                  : QStringLiteral("sc_4");
    mDialogs = [&](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(QStringLiteral("cb_auto_cascading"))->setChecked(!cascading);
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("cb_choose_screen_config"));
        for (int row = 0; screens && row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toString() == other)
                list->setCurrentRow(row);
        }
        dialog.accept();
        return dialog.result();
    };
    if (mEditor) {
        mEditor->toolbarPrincipal()->actionPanel()->screenWidget()->onEditScreenProperties();
    } else {
        ScreenWidget bar(nullptr, nullptr);
        bar.onEditScreenProperties();
    }
    mDialogs = nullptr;
    QCOMPARE(project()->screenProperties()->autoCascadingOnMobile(), !cascading);
    if (screens)
        QCOMPARE(project()->screenProperties()->configuration(), other);
}

void TestProjectSave::replacePicture(const QSize &size, const QString &key)
{
    const QString chosen = writePicture(mScratch->filePath(QStringLiteral("chosen/") + QFileInfo(key).fileName()), size);
    QVERIFY(!chosen.isEmpty());
    PanelTreeView panel(nullptr, project()->path(Project::ImagesFolderName), ResourcesTreeView::Images);
    panel.reloadVirtualTreeView();
    QStandardItem *item = panel.tree()->treeModel()->itemFromKey(key);
    QVERIFY(item);
    QVERIFY2(panel.replaceFileContent(item, chosen), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QCOMPARE(QImageReader(project()->keyPath(Project::ResourcesFolder, key)).size(), size);
}

void TestProjectSave::addTextPicture(const QSize &size)
{
    const QString path = project()->keyPath(Project::ResourcesFolder, kTextPicture);
    QVERIFY(!writePicture(path, size).isEmpty());
    QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), QStringLiteral("Text"), FileUtils::sha1(path)).writeFile(path));
    Page page;
    QVERIFY(page.openByKey(project(), kTextPage));
    auto *component = appendInNewRow(page, new DataCompText);
    auto *record = qobject_cast<LocalizedDataText *>(component->getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(record);
    // The rich-text editor's form of an inserted picture: its reference rides along in the tag.
    EntityRefImageTexted picture;
    picture.setKey(kTextPicture);
    picture.transformation().setFixedSize(size);
    const QString carried = QString::fromLatin1(picture.toString(QStringLiteral("dump")).toUtf8().toBase64());
    record->setHtml(QStringLiteral("<p><img title=\"\" src=\"file:///r/%1\" alt=\"\" width=\"%2\" height=\"%3\" "
                                   "data-sl-image=\"%4\" data-sl-percent-mode=\"false\" /></p>")
                        .arg(kTextPicture)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(carried));
    QCOMPARE(record->images().size(), 1);
    component->renewAllIdentifiers();
    QVERIFY(page.save(project()));
}

void TestProjectSave::removePicture()
{
    const QString path = project()->keyPath(Project::ResourcesFolder, kPicture);
    const QString kept = mScratch->filePath(QStringLiteral("gone/view.jpg"));
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    QVERIFY(QFile::copy(path, kept));
    QVERIFY(QFile::remove(path));
}

void TestProjectSave::putPictureBack()
{
    QVERIFY(QFile::copy(mScratch->filePath(QStringLiteral("gone/view.jpg")),
                        project()->keyPath(Project::ResourcesFolder, kPicture)));
}

bool TestProjectSave::pictureIsGone() const
{
    return !QFileInfo::exists(project()->keyPath(Project::ResourcesFolder, kPicture));
}

QString TestProjectSave::publishWithChangeMeanwhile(const QString &folder, const std::function<void()> &meanwhile)
{
    const QString key = QStringLiteral("pages/extra_%1.xml").arg(++mExtraPages);
    writePage(key, QStringLiteral("Extra"), kPageWithBlocWidths);
    const QString document = Page::htmlFilename(key, project(), QString(), false);
    if (QTest::currentTestFailed() || !TestSupport::writeFile(QDir(folder).filePath(document), "<p>the user's own</p>"))
        return QString();
    int asked = 0;
    mOnQuestion = [&] {
        if (asked++ == 0)
            meanwhile();
    };
    const bool published = publish(QString());
    mOnQuestion = nullptr;
    return published && asked == 1 ? key : QString();
}

void TestProjectSave::refreshWebSite()
{
    WidgetProjectDesktop dashboard;
    dashboard.refreshWebsite();
}

QSize TestProjectSave::publishedPictureSize(const QString &folder) const
{
    const QString document = QDir(folder).filePath(Page::htmlFilename(QStringLiteral("pages/other.xml"), project(), QString(), false));
    const QString text = QString::fromUtf8(TestSupport::readFile(document));
    static const QRegularExpression picture(QStringLiteral("class=\"sl-image-component[^\"]*\" src=\"([^\"?]+)"));
    const QRegularExpressionMatch found = picture.match(text);
    if (!found.hasMatch())
        return QSize();
    return QImageReader(QFileInfo(document).dir().filePath(QUrl::fromPercentEncoding(found.captured(1).toUtf8()))).size();
}

QStringList TestProjectSave::snapshotImageKeys(const QString &key) const
{
    SnapshotElement stored;
    return stored.load(project(), key) ? stored.imageKeys() : QStringList();
}

QStringList TestProjectSave::snapshotsOfOtherSizes() const
{
    QStringList pages;
    for (const QString &key : {QStringLiteral("pages/home.xml"), QStringLiteral("pages/other.xml")}) {
        SnapshotElement stored;
        Page page;
        if (!stored.load(project(), key) || !page.openByKey(project(), key)
            || SnapshotElement::imageKeysBySource(stored.imageRefs()) != page.imageKeysBySource(project()))
            pages << key;
    }
    return pages;
}

void TestProjectSave::addText(const QString &text)
{
    Page page;
    QVERIFY(page.openByKey(project(), kTextPage));
    auto *component = appendInNewRow(page, new DataCompText);
    auto *record = qobject_cast<LocalizedDataText *>(component->getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(record);
    record->setHtml(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    component->renewAllIdentifiers();
    QVERIFY(page.save(project()));
}

QSize TestProjectSave::addTextShowingTheWidePicture()
{
    EntityRefImageTexted inserted;
    inserted.setKey(kPicture);
    inserted.transformation().setMaxSize(kWidePicture);
    inserted.transformation().setKeepRatio(false);
    const QSize shown = ImageUtils::resizeImageToWidthKeepingRatio(kTextPictureWidth, kWidePicture);
    addText(QStringLiteral("Look <img src=\"view.jpg\" alt=\"\" width=\"%1\" height=\"%2\" data-sl-image=\"%3\" "
                           "data-sl-percent-mode=\"false\" /> here")
                .arg(shown.width())
                .arg(shown.height())
                .arg(HTMLToolBox::base64Xml(&inserted)));
    return shown;
}

void TestProjectSave::changeAlbumTitle(const QString &title)
{
    GalleryManagerWidget manager(nullptr, true, kAlbumKey);
    GalleryEditionWidget *edition = manager.editor();
    QCOMPARE(edition->photoCount(), 1);
    edition->grid()->itemWidget()->items().first()->setSelected(true);
    edition->onSelectionChanged();
    auto *edit = edition->photoProperties()->findChild<QLineEdit *>(QStringLiteral("edit_title"));
    QVERIFY(edit && edit->isEnabled());
    edit->selectAll();
    QTest::keyClicks(edit, title);
    QVERIFY(edition->isModified());
    QVERIFY(manager.saveIfModified());
    QCOMPARE(albumTitle(), title);
}

void TestProjectSave::changePageText(const QString &text)
{
    Page page;
    QVERIFY(page.openByKey(project(), kTextPage));
    const QList<DataComponent *> components = page.components();
    auto found = std::find_if(components.cbegin(), components.cend(),
                              [](DataComponent *component) { return qobject_cast<DataCompText *>(component); });
    QVERIFY(found != components.cend());
    auto *record = qobject_cast<LocalizedDataText *>((*found)->getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(record);
    record->setHtml(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    // As the editor saves it: the page's whole file through a writer, its element data collected.
    const auto write = [&page](QIODevice *device) {
        const QByteArray xml = page.toString(page.rootName()).toUtf8();
        return device->write(xml) == xml.size();
    };
    const auto collect = [&page](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *collected) {
        *parts = page.screenIndependentParts();
        *collected = page.components();
    };
    QString error;
    QVERIFY2(page.save(project(), write, collect, &error), qPrintable(error));
    QCOMPARE(pageText(), text);
}

QString TestProjectSave::albumTitle() const
{
    GalleryObject album;
    if (!album.load(kAlbumKey, project()) || album.images().isEmpty())
        return QString();
    const auto *caption = qobject_cast<LocalizedGalleryImageData *>(
        album.images().first()->getLangData(QStringLiteral("en"), false));
    return caption ? caption->title() : QString();
}

QString TestProjectSave::pageText() const
{
    Page page;
    if (!page.openByKey(project(), kTextPage))
        return QStringLiteral("(unreadable)");
    for (DataComponent *component : page.components()) {
        if (!qobject_cast<DataCompText *>(component))
            continue;
        const auto *record = qobject_cast<LocalizedDataText *>(component->getLangData(QStringLiteral("en")));
        // One paragraph of plain text, as written.
        return record ? record->text().remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>")) : QString();
    }
    return QString();
}

void TestProjectSave::useProjectsFolder()
{
    AppSettings *settings = AppSettings::instance();
    const QString home = mScratch->filePath(QStringLiteral("home/"));
    QVERIFY(QDir().mkpath(home));
    settings->setHasCustomProjectsFolder(true);
    settings->setCustomProjectsFolder(home);
    settings->validateCustomProjectsFolder();
    QVERIFY2(settings->projectsFolder().startsWith(home), qPrintable(settings->projectsFolder()));
    QVERIFY(QDir().mkpath(settings->projectsFolder()));
}

QString TestProjectSave::copyThroughArchive()
{
    const QString archive = workPath(QStringLiteral("archives/backup.") + ProjectImportExport::archiveSuffix());
    if (!QDir().mkpath(QFileInfo(archive).path()))
        return QString();
    ProjectImportExport::setFileAsker(
        [archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    const auto forget = qScopeGuard([this] {
        ProjectImportExport::setFileAsker(ProjectImportExport::FileAsker());
        mDialogs = nullptr;
    });
    mDialogs = [](QDialog &dialog) {
        auto *confirm = qobject_cast<ConfirmSavePublicationSettingsDialog *>(&dialog);
        if (!confirm)
            return int(QDialog::Rejected);
        confirm->integrateBox()->setChecked(true);
        confirm->accept();
        return confirm->result();
    };
    QString fileName;
    QString error;
    if (!ProjectImportExport::exportProject(nullptr, project(), &fileName, &error)) {
        qWarning() << "not exported:" << error;
        return QString();
    }
    const QString projects = AppSettings::instance()->projectsFolder();
    const QStringList before = QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!mChooser)
        mChooser = std::make_unique<WidgetProjectManager>();
    mChooser->importProjectFromArchive();
    QStringList added = QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : before)
        added.removeOne(name);
    if (added.size() != 1) {
        qWarning() << "not imported:" << added << mBoxes;
        return QString();
    }
    return projects + added.first() + QLatin1Char('/');
}

QString TestProjectSave::copyByHand()
{
    const QString copy = AppSettings::instance()->projectsFolder() + QStringLiteral("site copy/");
    return copyRegularFiles(mFolder, copy) ? copy : QString();
}

bool TestProjectSave::openProjectAt(const QString &folder)
{
    project()->closeProject();
    mFolder = folder;
    if (!mOpenedFolders.contains(folder))
        mOpenedFolders << folder;
    return project()->openProject(folder, true);
}

void TestProjectSave::removeProject(const QString &folder)
{
    const QString synchro = Project::folderPath(folder, Project::SynchroFolder);
    QDir(folder).removeRecursively();
    if (synchro.isEmpty())
        return;
    QDir(synchro).removeRecursively();
    // The folder of the project's name, empty now.
    QDir().rmdir(QFileInfo(QDir::cleanPath(synchro)).path());
}

bool TestProjectSave::restoreProject(const QString &backup)
{
    project()->closeProject();
    return QDir(mFolder).removeRecursively() && copyRegularFiles(backup, mFolder)
           && project()->openProject(mFolder, true);
}

bool TestProjectSave::loseLastRecord(int keep)
{
    QFile stream(GlobalWebSiteRefresher::localFolderChangesPath(project()));
    const QByteArray bytes = TestSupport::readFile(stream.fileName());
    const int end = bytes.endsWith('\n') ? bytes.size() - 1 : bytes.size();
    if (end <= 0)
        return true;
    const int start = bytes.lastIndexOf('\n', end - 1) + 1;
    // Never the whole record: one cut but for its line break reads as whole once ended.
    return stream.resize(qMin(start + keep, end - 1));
}

qint64 TestProjectSave::streamLastNumber() const
{
    // Read only where the program would read it: rows put a pipe or a link in its place.
    const QString path = GlobalWebSiteRefresher::localFolderChangesPath(project());
    if (!LocalFolderChanges::isRegularOrAbsent(path))
        return -1;
    const QList<QByteArray> lines = TestSupport::readFile(path).split('\n');
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        if (fields.size() > 2 && fields.first() == "mark")
            return fields.at(1).toLongLong();
        if (fields.size() > 2 && fields.first() == "stream")
            return fields.at(2).toLongLong();
    }
    return -1;
}

QString TestProjectSave::publishPicturesInColumns()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return QString();
    addPictures(kWidePicture);
    useProjectsFolder();
    if (QTest::currentTestFailed())
        return QString();
    const QString published = mScratch->filePath(QStringLiteral("published"));
    if (!publish(published))
        QTest::qFail("the first publication", __FILE__, __LINE__);
    return published;
}

QStringList TestProjectSave::staleAgainstAFreshSite(const QString &folder)
{
    // The page's and the album's versions show in the site, as the queries of the files they
    // write, and so do the pictures' names and stamps that the image index holds; and the site
    // lists the pages in the order their folder gives them, which differs from one copy of a
    // project to another on some file systems (newest first on a tmpfs).
    ImageSynchroCentralizer index(nullptr);
    QStringList pictures;
    if (index.load(project()->folder() + ImageSynchroCentralizer::indexFileName())) {
        for (const ImageSynchroEntry *entry : index.entries())
            pictures << entry->imageKey() + QLatin1Char('=') + entry->publishFile() + QLatin1Char('@') + QString::number(entry->mod());
        pictures.sort();
    }
    Page page;
    const quint64 pageVersion = page.openByKey(project(), kTextPage) ? page.version() : 0;
    const QStringList pages = QDir(project()->path(Project::PagesFolder)).entryList(QDir::Files, QDir::Unsorted);
    const ScreenProperties *screens = project()->screenProperties();
    const QString values = QStringList{project()->socialSettings()->email(), project()->globalPassword(), albumTitle(),
                                       pageText(), QString::number(pageVersion),
                                       QString::number(GalleryTools::galleryVersion(project(), kAlbumKey)),
                                       pages.join(QLatin1Char('/')), screens->configuration(),
                                       QString::number(screens->autoCascadingOnMobile()),
                                       FileUtils::sha1(project()->keyPath(Project::ResourcesFolder, kPicture)),
                                       FileUtils::sha1(project()->keyPath(Project::ResourcesFolder, kTextPicture)),
                                       FileUtils::sha1(albumPhotoFile()), pictures.join(QLatin1Char(',')),
                                       QString::number(project()->generationOptions()->jpegCompression()),
                                       QString::number(project()->generationOptions()->galleryMaxPhotoSize())}
                               .join(QLatin1Char('|'));
    auto fresh = mFreshSites.find(values);
    if (fresh == mFreshSites.end()) {
        // Published from the project itself into an empty folder, its generated files set aside
        // meanwhile. The run notes the folder in the project's settings and in its list of folders
        // published into: both are put back, and nothing else of the project may have changed.
        const std::map<QString, QByteArray> before = folderContents(mFolder);
        const QString settings = PublicationSettingsMgr(project()).settingsFilePath();
        const QString folders = project()->path(Project::SettingsFolder) + QStringLiteral("local_folders_published");
        const QString synchro = QDir::cleanPath(project()->path(Project::SynchroFolder));
        const QString aside = synchro + QStringLiteral("_aside");
        const QString site = workPath(QStringLiteral("fresh_site"));
        QDir(site).removeRecursively();
        // Each step that fails is named, with what the run said.
        QStringList failed;
        if (QFileInfo::exists(synchro) && !QDir().rename(synchro, aside))
            failed << QStringLiteral("generated files not set aside");
        else if (!publish(site))
            failed << QStringLiteral("run: ") + mRunMessages.join(QStringLiteral(" / "));
        const std::map<QString, QByteArray> contents = folderContents(site);
        QDir(site).removeRecursively();
        QDir(synchro).removeRecursively();
        if (QFileInfo::exists(aside) && !QDir().rename(aside, synchro))
            failed << QStringLiteral("generated files not put back");
        for (const QString &file : {settings, folders}) {
            const auto kept = before.find(QDir(mFolder).relativeFilePath(file));
            if (kept != before.end() ? !TestSupport::writeFile(file, kept->second) : QFileInfo::exists(file) && !QFile::remove(file))
                failed << file + QStringLiteral(" not put back");
        }
        const QStringList disturbed = differences(folderContents(mFolder), before);
        if (!failed.isEmpty() || !disturbed.isEmpty())
            return QStringList{QStringLiteral("(no fresh publication: %1)").arg(failed.join(QStringLiteral("; ")))}
                   + disturbed;
        fresh = mFreshSites.emplace(values, contents).first;
    }
    return differences(folderContents(folder), fresh->second);
}

QStringList TestProjectSave::staleAgainstARefreshedCopy(const QString &folder)
{
    const QString original = mFolder;
    const QString copy = AppSettings::instance()->projectsFolder() + QStringLiteral("refreshed copy/");
    const QString site = workPath(QStringLiteral("refreshed_site"));
    removeProject(copy);
    QDir(site).removeRecursively();
    QStringList failed;
    std::map<QString, QByteArray> contents;
    if (!copyRegularFiles(original, copy)) {
        failed << QStringLiteral("not copied");
    } else {
        project()->closeProject();
        mFolder = copy;
        QString error;
        if (!project()->openProject(copy, true))
            failed << QStringLiteral("copy not opened");
        else if (!GlobalWebSiteRefresher::forceRefreshAllPages(project(), false, &error))
            failed << error;
        else if (!publish(site))
            failed << QStringLiteral("run: ") + mRunMessages.join(QStringLiteral(" / "));
        contents = folderContents(site);
        project()->closeProject();
        mFolder = original;
        mAppliedUpTo.remove(copy);
        if (!project()->openProject(original, true))
            failed << QStringLiteral("project not opened again");
    }
    removeProject(copy);
    QDir(site).removeRecursively();
    if (!failed.isEmpty())
        return {QStringLiteral("(no refreshed copy: %1)").arg(failed.join(QStringLiteral("; ")))};
    const auto unstamped = [](std::map<QString, QByteArray> files) {
        static const QRegularExpression stamp(QStringLiteral("\\?v=[0-9A-Za-z]+"));
        for (auto &file : files)
            file.second = QString::fromUtf8(file.second).remove(stamp).toUtf8();
        return files;
    };
    return differences(unstamped(folderContents(folder)), unstamped(contents));
}

void TestProjectSave::change(Road road)
{
    switch (road) {
    case MailSettings: {
        mDialogs = [](QDialog &dialog) {
            dialog.findChild<QGroupBox *>(QStringLiteral("group_smtp"))->setChecked(true);
            dialog.findChild<QLineEdit *>(QStringLiteral("edit_host"))->setText(QStringLiteral("smtp.new.test"));
            dialog.accept();
            return dialog.result();
        };
        InspectorCompContactForm inspector;
        inspector.editMailConfig();
        break;
    }
    case ShopPath: {
        InspectorCompShop inspector;
        inspector.shopPathEdit()->setText(QStringLiteral("newshop"));
        QVERIFY(QMetaObject::invokeMethod(&inspector, "onShopPathSave"));
        break;
    }
    case ScreenSettings: {
        mDialogs = [](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("cb_choose_screen_config"));
            list->setCurrentRow(0);
            dialog.findChild<QCheckBox *>(QStringLiteral("cb_auto_cascading"))->setChecked(false);
            dialog.accept();
            return dialog.result();
        };
        ScreenWidget screens(nullptr, nullptr);
        screens.onEditScreenProperties();
        break;
    }
    case HomePage: {
        PagePanel panel(nullptr, nullptr, PageTreeView::PagesBranch, false);
        panel.reloadVirtualTreeView();
        PageTreeView *tree = panel.treeView();
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(tree->model());
        QVERIFY(proxy);
        QStandardItem *other = tree->treeModel()->itemFromKey(QStringLiteral("pages/other.xml"));
        QVERIFY(other);
        tree->setCurrentIndex(proxy->mapFromSource(other->index()));
        tree->setCurrentAsHomepage();
        break;
    }
    case SitePassword: {
        Page page;
        QVERIFY(page.openByKey(project(), QStringLiteral("pages/other.xml")));
        FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
        ModalAnswerer answers;
        answers.enqueue([](QDialog *dialog) {
            qobject_cast<QInputDialog *>(dialog)->setTextValue(QStringLiteral("New-Pass-2"));
            dialog->accept();
        });
        frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
        QCOMPARE(answers.answered(), 1);
        break;
    }
    case ProjectSettings: {
        FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
        auto *code = frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_google_stat_code"));
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("UA-22222222-22-2"));
        (void)frame.modifierManager()->internalSave();
        break;
    }
    case SocialBar: {
        FrameSocialManager frame(nullptr, QStringLiteral("Social"));
        auto *email = frame.socialWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_email"));
        email->selectAll();
        QTest::keyClicks(email, QStringLiteral("new@site.test"));
        (void)frame.modifierManager()->internalSave();
        break;
    }
    case PhotoSize: {
        FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
        auto *size = frame.propertiesWidget()->findChild<ComboBox *>(QStringLiteral("cb_size_photo"));
        QVERIFY(size);
        size->setCurrentIndex(size->findData(960));
        QVERIFY(size->currentIndex() >= 0);
        emit size->activated(size->currentIndex());
        (void)frame.modifierManager()->internalSave();
        break;
    }
    }
    mDialogs = nullptr;
}

void TestProjectSave::saveFromAnotherFrame(Road road)
{
    // Not the frame of the road: its save would write the road's change again.
    if (road == ProjectSettings || road == PhotoSize) {
        FrameSocialManager frame(nullptr, QStringLiteral("Social"));
        auto *email = frame.socialWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_email"));
        email->selectAll();
        QTest::keyClicks(email, QStringLiteral("another@site.test"));
        QVERIFY(frame.modifierManager()->internalSave());
        return;
    }
    // The JPEG quality asks for the pictures only: nothing else of the site is written again.
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    auto *quality = frame.propertiesWidget()->findChild<ComboBox *>(QStringLiteral("cb_jpeg_quality"));
    QVERIFY(quality);
    quality->setCurrentIndex(quality->findData(90));
    emit quality->activated(quality->currentIndex());
    QVERIFY(frame.modifierManager()->internalSave());
}

bool TestProjectSave::publish(const QString &folder, const std::function<void()> &whileStarting)
{
    if (!folder.isEmpty()) {
        PublicationSettings settings;
        PublicationSettingsMgr manager(project());
        if (!manager.load(settings))
            return false;
        settings.localPublication().setLocalFolder(folder);
        if (!manager.save(settings))
            return false;
    }
    Synchronizer synchronizer;
    QObject hooks;
    bool started = false;
    if (whileStarting) {
        connect(&synchronizer, &Synchronizer::progressMessage, &hooks, [&](const QString &message) {
            if (started || QThread::currentThread() != &synchronizer || !message.startsWith(QLatin1String("Generating files")))
                return;
            started = true;
            QMetaObject::invokeMethod(&hooks, whileStarting, Qt::BlockingQueuedConnection);
        }, Qt::DirectConnection);
    }
    if (mCard)
        mCard->connectSynchronizer(&synchronizer);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QEventLoop loop;
    connect(&synchronizer, &Synchronizer::successfullyFinished, &loop, &QEventLoop::quit);
    connect(&synchronizer, &Synchronizer::errorOccured, &loop, &QEventLoop::quit);
    synchronizer.publish(project());
    if (finished.isEmpty() && failed.isEmpty())
        loop.exec();
    mRunMessages.clear();
    for (const QList<QVariant> &message : messages) {
        mRunMessages << message.first().toString();
        qWarning() << message.first().toString();
    }
    const bool ended = synchronizer.wait(300000);
    mFolderLostItsPublication = synchronizer.folderLostItsPublication();
    mWrittenFiles = synchronizer.writtenFileCount();
    const bool published = ended && !finished.isEmpty() && failed.isEmpty() && (!whileStarting || started);
    if (published)
        mAppliedUpTo[mFolder] = streamLastNumber();
    return published;
}

void TestProjectSave::chooseInTheFrame(const QString &folder)
{
    mDialogs = [folder](QDialog &dialog) {
        auto *local = qobject_cast<EditLocalPublicationSettingsDialog *>(&dialog);
        if (!local)
            return int(QDialog::Rejected);
        local->findChild<QGroupBox *>(QStringLiteral("cb_enable_local_publication"))->setChecked(true);
        local->setChosenFolder(folder);
        local->accept();
        return local->result();
    };
    MainWidgetPublicationSettings frame;
    frame.findChild<QPushButton *>(QStringLiteral("bt_advanced_publication"))->click();
    mDialogs = nullptr;
    QVERIFY(frame.save());
    PublicationSettings stored;
    QVERIFY(PublicationSettingsMgr(project()).load(stored));
    QVERIFY(stored.localPublication().isEnabled());
    QCOMPARE(QDir::cleanPath(stored.localPublication().localFolder()), QDir::cleanPath(folder));
}

void TestProjectSave::setLocalPublication(bool enabled)
{
    PublicationSettings settings;
    PublicationSettingsMgr manager(project());
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(enabled);
    QVERIFY(manager.save(settings));
}

QString TestProjectSave::storedValue(Road road) const
{
    Project stored;
    return stored.openProject(mFolder, false) ? valueOf(road, &stored) : QStringLiteral("(unreadable)");
}

QStringList TestProjectSave::failuresSaid(const QString &file) const
{
    QStringList said;
    for (const QString &text : mBoxes) {
        if (text.contains(QDir::toNativeSeparators(file)))
            said << text;
    }
    return said;
}

namespace {

// Each road of a change to the project file, with the value a row gives it and what it tells
// when the change is refused.
struct RoadCase
{
    const char *name;
    Road road;
    const char *value;
    const char *told;
};

const RoadCase kRoads[] = {
    {"contact form's mail settings", MailSettings, "smtp.new.test", "The mail settings could not be saved."},
    {"shop path", ShopPath, "newshop", "The shop path could not be saved."},
    {"screen settings", ScreenSettings, "sc_2", "The screen settings could not be saved."},
    {"home page", HomePage, "pages/other.xml", "The home page could not be saved."},
    {"site password", SitePassword, "New-Pass-2", "The new password could not be saved."},
    {"project settings", ProjectSettings, "UA-22222222-22-2", "The project settings could not be saved."},
    {"social bar", SocialBar, "new@site.test", "The social bar could not be saved."},
    {"photo size", PhotoSize, "960", "The project settings could not be saved."},
};

} // namespace

void TestProjectSave::failedChangeIsNeverShownUnpublished_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QString>("told");
    for (const RoadCase &road : kRoads) {
        const QString value = QString::fromLatin1(road.value);
        const QString told = QString::fromLatin1(road.told);
        if (road.road != PhotoSize) {
            QTest::addRow("%s, read-only file", road.name) << int(road.road) << int(ProjectFileReadOnly) << value << told;
            QTest::addRow("%s, full disk", road.name) << int(road.road) << int(ProjectDiskFull) << value << told;
        }
        QTest::addRow("%s, read-only publication log", road.name)
            << int(road.road) << int(PublicationLogReadOnly) << value << told;
    }
}

void TestProjectSave::failedChangeIsNeverShownUnpublished()
{
    QFETCH(int, road);
    QFETCH(int, lock);
    QFETCH(QString, newValue);
    QFETCH(QString, told);
    const Road frame = Road(road);
    const bool smallDisk = lock == ProjectDiskFull;
    makeProject(smallDisk, frame == PhotoSize);
    if (QTest::currentTestFailed())
        return;
    if (smallDisk && !mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    const QString old = valueOf(frame, project());
    QVERIFY(old != newValue);

    // The file the failure names, when the change is not kept.
    QString unwritten = projectFile();
    {
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (smallDisk) {
            QVERIFY(mDisk->fill(0));
        } else if (lock == ProjectFileReadOnly) {
            readOnly = std::make_unique<ReadOnlyFile>(projectFile());
            QVERIFY2(readOnly->holds(), "the project file could not be made read-only");
        } else {
            unwritten = publicationLog();
            readOnly = std::make_unique<ReadOnlyFile>(unwritten);
            QVERIFY2(readOnly->holds(), "the publication log could not be made read-only");
        }
        change(frame);
        if (smallDisk)
            QVERIFY(mDisk->release());
    }
    // A run publishes what the file holds: the program shows the same.
    QCOMPARE(valueOf(frame, project()), storedValue(frame));
    QVERIFY(publish(published));
    saveFromAnotherFrame(frame);
    QVERIFY(publish(published));

    // What the program shows is what the file holds...
    const QString shown = valueOf(frame, project());
    QCOMPARE(storedValue(frame), shown);
    // ...and what the folder holds is what a run writes from the file.
    const auto kept = folderContents(published);
    const QString fresh = mScratch->filePath(QStringLiteral("fresh"));
    QDir(project()->path(Project::SynchroFolder)).removeRecursively();
    QVERIFY(publish(fresh));
    // Back to the folder before any change: a refresh asks the folder that the settings name.
    QVERIFY(publish(published));
    const QStringList stale = differences(kept, folderContents(fresh));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("shown %1, published otherwise in %2")
                                             .arg(shown, stale.join(QStringLiteral(", ")))));

    // Not kept, the change was said, with the file and the system's reason.
    if (shown == old) {
        const QStringList said = failuresSaid(unwritten);
        QCOMPARE(said.size(), 1);
        const int reason = smallDisk ? ENOSPC : (::geteuid() == 0 ? EPERM : EACCES);
        QVERIFY2(said.first().startsWith(told + QLatin1Char('\n')) && said.first().contains(qt_error_string(reason)),
                 qPrintable(said.first()));
    } else {
        QCOMPARE(shown, newValue);
    }
    // The folder's log is not the project's: its mark waits in the project, and the change is kept.
    if (lock == PublicationLogReadOnly)
        QCOMPARE(shown, newValue);
    if (shown != old)
        return;

    // Made again on a disk that takes it, the change reaches the folder.
    mBoxes.clear();
    change(frame);
    const QStringList failures = failuresSaid(unwritten) + failuresSaid(projectFile());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(valueOf(frame, project()), newValue);
    QVERIFY(publish(published));
    QVERIFY(!differences(kept, folderContents(published)).isEmpty());
}

// The road itself: the marks of the refresh come before the file; when either is not written
// the project gets back its old values and the error names the file and gives the system's
// reason; with no project open nothing runs.
void TestProjectSave::changeProjectPutsBackWhatTheFileDidNotTake()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    const QString before = project()->socialSettings()->toString();
    const QString password = project()->globalPassword();
    const QByteArray stored = TestSupport::readFile(projectFile());
    bool refreshed = false;
    QString error;
    {
        ReadOnlyFile readOnly(projectFile());
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        QVERIFY(!project()->changeProject(
            [this] {
                project()->socialSettings()->setEmail(QStringLiteral("x@y.test"));
                project()->setGlobalPassword(QStringLiteral("Other-3"));
            },
            [&refreshed](QString *) { return refreshed = true; }, &error));
    }
    // Marked first: a mark left by a change that the file did not take costs a regeneration.
    QVERIFY(refreshed);
    QCOMPARE(project()->socialSettings()->toString(), before);
    QCOMPARE(project()->globalPassword(), password);
    const int reason = ::geteuid() == 0 ? EPERM : EACCES;
    const QString named = QDir::toNativeSeparators(projectFile());
    QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(named))
                 && error.contains(qt_error_string(reason)),
             qPrintable(error));

    // A mark not written: the file is not written either, and the mark's failure is told.
    error.clear();
    QVERIFY(!project()->changeProject([this] { project()->socialSettings()->setEmail(QStringLiteral("x@y.test")); },
                                      [](QString *why) {
                                          *why = QStringLiteral("The file /x could not be written: full");
                                          return false;
                                      },
                                      &error));
    QCOMPARE(error, QStringLiteral("The file /x could not be written: full"));
    QCOMPARE(project()->socialSettings()->toString(), before);
    QCOMPARE(TestSupport::readFile(projectFile()), stored);

    refreshed = false;
    QVERIFY(project()->changeProject([this] { project()->socialSettings()->setEmail(QStringLiteral("x@y.test")); },
                                     [&refreshed](QString *) { return refreshed = true; }, &error));
    QVERIFY(refreshed);
    Project reread;
    QVERIFY(reread.openProject(mFolder, false));
    QCOMPARE(reread.socialSettings()->email(), QStringLiteral("x@y.test"));

    project()->closeProject();
    refreshed = false;
    QVERIFY(!project()->changeProject([] {}, [&refreshed](QString *) { return refreshed = true; }, &error));
    QVERIFY(!refreshed);
    QCOMPARE(error, QStringLiteral("No project is open: nothing can be saved."));
}

void TestProjectSave::changeReachesAFolderThatMissedItsMark_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QString>("told");
    for (const RoadCase &road : kRoads) {
        // This project's site follows these without the folder's mark: their rows would prove nothing.
        if (road.road == ScreenSettings || road.road == HomePage || road.road == PhotoSize)
            continue;
        const QString value = QString::fromLatin1(road.value);
        const QString told = QString::fromLatin1(road.told);
        QTest::addRow("%s, folder away", road.name) << int(road.road) << int(FolderAway) << value << told;
        if (road.road == SocialBar || road.road == SitePassword || road.road == ShopPath) {
            QTest::addRow("%s, log unreadable", road.name) << int(road.road) << int(LogUnreadable) << value << told;
            QTest::addRow("%s, saved while a run starts", road.name) << int(road.road) << int(RunStarting) << value
                                                                      << told;
        }
        if (road.road == SocialBar || road.road == MailSettings) {
            QTest::addRow("%s, folder away, the changes not writable", road.name)
                << int(road.road) << int(FolderAwayChangesNotWritable) << value << told;
            QTest::addRow("%s, disk away, mount point left empty", road.name)
                << int(road.road) << int(MountPointEmpty) << value << told;
            QTest::addRow("%s, disk away, published into its mount point", road.name)
                << int(road.road) << int(RunWhileDiskAway) << value << told;
        }
        if (road.road == SocialBar)
            QTest::addRow("%s, folder not chosen, on a read-only disk", road.name)
                << int(road.road) << int(FolderNotChosenReadOnly) << value << told;
    }
}

// A change whose mark cannot reach the folder's log when it is made reaches the folder by the
// next run into it, or is not kept and said, the project file as it was.
void TestProjectSave::changeReachesAFolderThatMissedItsMark()
{
    QFETCH(int, road);
    QFETCH(int, state);
    QFETCH(QString, newValue);
    QFETCH(QString, told);
    const Road frame = Road(road);
    makeProject(false, frame == PhotoSize);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    if (state == MountPointEmpty || state == RunWhileDiskAway || state == FolderNotChosenReadOnly) {
        mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
        if (!mDisk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        QVERIFY(mDisk->bindAt(published));
    }
    QVERIFY(publish(published));
    const QString old = valueOf(frame, project());
    const QByteArray stored = TestSupport::readFile(projectFile());
    const QString changes = GlobalWebSiteRefresher::localFolderChangesPath(project());
    QVERIFY(QFileInfo(changes).isFile());

    if (state == MountPointEmpty || state == RunWhileDiskAway) {
        QVERIFY(mDisk->unbind());
        QVERIFY(QFileInfo(published).isDir());
        QVERIFY(!QFileInfo::exists(publicationLog()));
        change(frame);
        // The whole site goes onto the disk below the mount point, twice; the disk's own log,
        // back, still needs the change's mark.
        if (state == RunWhileDiskAway) {
            QVERIFY(publish(published));
            QVERIFY(mFolderLostItsPublication);
            QVERIFY(publish(published));
            QVERIFY(!mFolderLostItsPublication);
        }
        QVERIFY(mDisk->bindAt(published));
    } else if (state == FolderNotChosenReadOnly) {
        setLocalPublication(false);
        QVERIFY(mDisk->setReadOnly(true));
        change(frame);
        QVERIFY(mDisk->setReadOnly(false));
        // Turned on again without any mark: the folder's log says how far it has come.
        setLocalPublication(true);
    } else if (state == FolderAway || state == FolderAwayChangesNotWritable) {
        const QString away = mScratch->filePath(QStringLiteral("unplugged"));
        QVERIFY(QDir().rename(published, away));
        const QString aside = changes + QStringLiteral("_aside");
        if (state == FolderAwayChangesNotWritable) {
            // A folder in its place: no append succeeds there, even as root.
            QVERIFY(QFile::rename(changes, aside));
            QVERIFY(QDir().mkpath(changes + QStringLiteral("/keep")));
        }
        change(frame);
        if (state == FolderAwayChangesNotWritable) {
            QVERIFY(QDir(changes).removeRecursively());
            QVERIFY(QFile::rename(aside, changes));
        }
        QVERIFY(QDir().rename(away, published));
    } else if (state == LogUnreadable) {
        const QString aside = mScratch->filePath(QStringLiteral("log_aside"));
        QVERIFY(QFile::rename(publicationLog(), aside));
        // A folder in its place: no read of it succeeds, even as root.
        QVERIFY(QDir().mkpath(publicationLog()));
        change(frame);
        QVERIFY(QDir().rmdir(publicationLog()));
        QVERIFY(QFile::rename(aside, publicationLog()));
    } else {
        QVERIFY(publish(published, [this, frame] { change(frame); }));
    }

    const QString shown = valueOf(frame, project());
    QCOMPARE(storedValue(frame), shown);
    if (state == FolderAwayChangesNotWritable) {
        QCOMPARE(shown, old);
        QCOMPARE(TestSupport::readFile(projectFile()), stored);
        const QStringList said = failuresSaid(changes);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(told + QLatin1Char('\n')
                                         + FileUtils::unwrittenFileText(changes, QString())),
                 qPrintable(said.first()));
    } else {
        QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
        QCOMPARE(shown, newValue);
    }

    // The next run into the folder writes what the change made stale.
    QVERIFY(publish(published));
    QVERIFY(!mFolderLostItsPublication);
    if (frame == SocialBar) {
        const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
        QVERIFY2(common.contains(shown.toUtf8()), common.constData());
    }
    const auto contents = folderContents(published);
    QDir(project()->path(Project::SynchroFolder)).removeRecursively();
    const QString fresh = mScratch->filePath(QStringLiteral("fresh"));
    QVERIFY(publish(fresh));
    const QStringList stale = differences(contents, folderContents(fresh));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("shown %1, published otherwise in %2")
                                             .arg(shown, stale.join(QStringLiteral(", ")))));
}

// What lies in the project's stream of changes (a project imported, a file planted) is read as
// marks only: no file of the user in the folder is taken for the site's, written or deleted.
void TestProjectSave::changesAreReadAsMarksOnly()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    const QString mine = published + QStringLiteral("/mine.txt");
    QVERIFY(TestSupport::writeFile(mine, "the user's own"));
    const QString changes = GlobalWebSiteRefresher::localFolderChangesPath(project());

    // Records that would take the user's file for a unit of the site, and drop or empty others.
    {
        QFile stream(changes);
        QVERIFY(stream.open(QIODevice::Append));
        stream.write(SynchroLogJournal::recordLine({QStringLiteral("put"), QStringLiteral("sl_files/mine.txt"),
                                                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                                    QStringLiteral("EntityFile"), QStringLiteral("mine.txt")}));
        stream.write(SynchroLogJournal::recordLine({QStringLiteral("remove"), QStringLiteral("sl_php/slCommon.php")}));
        stream.write(SynchroLogJournal::recordLine({QStringLiteral("left"), QStringLiteral("pages/home.xml_index.html_en")}));
    }
    change(SocialBar);
    QCOMPARE(valueOf(SocialBar, project()), QStringLiteral("new@site.test"));
    QVERIFY(publish(published));
    QCOMPARE(TestSupport::readFile(mine), QByteArray("the user's own"));
    SynchroLogger log;
    QVERIFY(log.load(publicationLog()));
    QVERIFY(!log.item(QStringLiteral("sl_files/mine.txt")));
    QVERIFY(log.item(QStringLiteral("sl_php/slCommon.php")));
    const SynchroLogItem *home = log.item(QStringLiteral("pages/home.xml_index.html_en"));
    QVERIFY(home);
    QVERIFY(home->targetFiles().contains(QStringLiteral("index.html")));
    const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
    QVERIFY2(common.contains("new@site.test"), common.constData());
}

// A run that makes its log anew in the empty mount point of a disk away, the project having
// published into that folder before, writes the whole site there and says so; the disk back, its
// own log takes the change made meanwhile.
void TestProjectSave::runIntoTheEmptyMountPointSaysTheWholeSiteWasWritten()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(mDisk->bindAt(published));
    QVERIFY(publish(published));
    // A first publication into a folder writes the whole site as a matter of course.
    QVERIFY(!mFolderLostItsPublication);
    QVERIFY(mDisk->unbind());
    change(SocialBar);
    const QString shown = valueOf(SocialBar, project());

    QVERIFY(publish(published));
    QVERIFY(mFolderLostItsPublication);
    QVERIFY(QFileInfo::exists(publicationLog()));
    QVERIFY(mDisk->bindAt(published));
    QVERIFY(publish(published));
    QVERIFY(!mFolderLostItsPublication);
    const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
    QVERIFY2(common.contains(shown.toUtf8()), common.constData());
}

// The site map is marked before a new page is made: when neither the folder's log nor the project
// can take the mark, no page is added, and the user is told.
void TestProjectSave::newPageThatTheSiteMapCannotListIsNotAdded()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    SynchroLogger log;
    SynchroLogItem sitemap;
    sitemap.setKey(QStringLiteral("sitemap.xml"));
    sitemap.setEntityClass(QStringLiteral("EntitySitemap"));
    log.updateItem(&sitemap);
    QVERIFY(QDir().mkpath(QFileInfo(publicationLog()).path()));
    QVERIFY(log.saveFile(publicationLog()));
    // Nor can the project's stream of changes take the mark: a folder where its file goes.
    const QString kept = GlobalWebSiteRefresher::localFolderChangesPath(project());
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(kept + QStringLiteral("/keep")));
    const QString pages = project()->path(Project::PagesFolder);
    const QStringList before = QDir(pages).entryList(QDir::Files);

    PagePanel panel(nullptr, nullptr, PageTreeView::PagesBranch, false);
    panel.reloadVirtualTreeView();
    PageTreeView *tree = panel.treeView();
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(tree->model());
    QVERIFY(proxy);
    QStandardItem *other = tree->treeModel()->itemFromKey(QStringLiteral("pages/other.xml"));
    QVERIFY(other);
    tree->setCurrentIndex(proxy->mapFromSource(other->index()));
    // The page's menu entry, as the user chooses it.
    QAction duplicate;
    connect(&duplicate, &QAction::triggered, tree, &PageTreeView::duplicatePage);
    {
        ReadOnlyFile readOnly(publicationLog());
        QVERIFY2(readOnly.holds(), "the publication log could not be made read-only");
        duplicate.trigger();
    }
    QCOMPARE(QDir(pages).entryList(QDir::Files), before);
    QVERIFY(QDir(kept).removeRecursively());
    const QStringList said = failuresSaid(kept);
    QVERIFY2(said.size() == 1, qPrintable(mBoxes.join(QLatin1Char('|'))));
    QVERIFY2(said.first().startsWith(QStringLiteral("The new page could not be added: the site map could not be marked to "
                                                    "be written again.\n")),
             qPrintable(said.first()));

    tree->setCurrentIndex(proxy->mapFromSource(other->index()));
    duplicate.trigger();
    QCOMPARE(QDir(pages).entryList(QDir::Files).size(), before.size() + 1);
    SynchroLogger marked;
    QVERIFY(marked.load(publicationLog()));
    QCOMPARE(marked.item(QStringLiteral("sitemap.xml"))->modificationId(), -1);
}

void TestProjectSave::changeMail(const QString &value)
{
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    auto *email = frame.socialWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_email"));
    email->selectAll();
    QTest::keyClicks(email, value);
    QVERIFY(frame.modifierManager()->internalSave());
    QCOMPARE(project()->socialSettings()->email(), value);
}

void TestProjectSave::changePassword(const QString &value)
{
    Page page;
    QVERIFY(page.openByKey(project(), QStringLiteral("pages/other.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    ModalAnswerer answers;
    answers.enqueue([value](QDialog *dialog) {
        qobject_cast<QInputDialog *>(dialog)->setTextValue(value);
        dialog->accept();
    });
    frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(project()->globalPassword(), value);
}

bool TestProjectSave::diskOff()
{
    if (mOtherDisk) {
        mOtherDisk.reset();
        return true;
    }
    mDisk->unbind();
    return true;
}

bool TestProjectSave::diskOn(const QString &folder)
{
    return diskOff() && mDisk->bindAt(folder);
}

bool TestProjectSave::otherDiskIn(const QString &folder)
{
    diskOff();
    mOtherDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("other_disk_%1").arg(++mOtherDisks)), "64m");
    return mOtherDisk->isMounted() && mOtherDisk->bindAt(folder);
}

bool TestProjectSave::restart()
{
    project()->closeProject();
    return project()->openProject(mFolder, true);
}

namespace {

// Changes that the generation sees through a version or a file of their own, which ask no refresh
// of the logs: the stream of changes takes their note before they are written.
enum NotedChange { ProjectWithoutRefresh, AlbumCopied };

} // namespace

void TestProjectSave::changeWithoutMarkOfItsOwnIsNotedFirst_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("project file changed with no refresh") << int(ProjectWithoutRefresh);
    QTest::newRow("album copied for a copied component") << int(AlbumCopied);
}

// A stream of changes that refuses the note refuses the change before anything is written, the
// stream named; once it takes marks again, the change is made and noted.
void TestProjectSave::changeWithoutMarkOfItsOwnIsNotedFirst()
{
    QFETCH(int, road);
    makeProject(false, true);
    if (QTest::currentTestFailed())
        return;
    const QString albums = project()->path(Project::AlbumsFolder);
    EntityRefGallery reference;
    reference.setKey(kAlbumKey);
    const auto makeChange = [&](QString *error) {
        switch (road) {
        case ProjectWithoutRefresh:
            return project()->changeProject([this] { project()->setGoogleApiKey(QStringLiteral("key-2")); }, {}, error);
        default:
            return GalleryTools::duplicateGallery(project(), &reference, error);
        }
    };
    // What the change writes: the project file, the albums folder.
    const auto state = [&] {
        if (road == ProjectWithoutRefresh)
            return TestSupport::readFile(projectFile()) + project()->googleApiKey().toUtf8();
        return QDir(albums).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toUtf8();
    };
    const QByteArray before = state();
    const LocalFolderChanges::Position start = streamEnd(project());
    QVERIFY(!start.isNull());

    {
        RefusingStream refusing(project());
        QVERIFY(refusing.holds());
        QString error;
        QVERIFY(!makeChange(&error));
        QVERIFY2(error.startsWith(FileUtils::unwrittenFileText(refusing.path(), QString())), qPrintable(error));
    }
    QCOMPARE(state(), before);
    QCOMPARE(markKindsSince(project(), start), QList<int>());
    if (road == AlbumCopied) {
        // No album made whole: the copy shows none rather than the original's.
        QVERIFY(reference.key().isEmpty());
        reference.setKey(kAlbumKey);
    }

    QString error;
    QVERIFY2(makeChange(&error), qPrintable(error));
    QVERIFY(state() != before);
    QVERIFY(markKindsSince(project(), start).contains(RefreshByVersion));
}

void TestProjectSave::changeReachesTheFolderChosenInTheFrame_data()
{
    QTest::addColumn<QString>("folderKind");
    QTest::addColumn<QStringList>("events");
    const QStringList away{"off", "mail", "on"};
    QTest::newRow("chosen, published, the change while the folder's log is read-only")
        << "mount point" << QStringList{"log read-only", "mail", "log writable"};
    QTest::newRow("chosen, published, the password while the folder's log is read-only")
        << "mount point" << QStringList{"log read-only", "password", "log writable"};
    QTest::newRow("chosen, published, the change while the folder's disk is full")
        << "mount point" << QStringList{"disk full", "mail", "disk room"};
    QTest::newRow("chosen, published, the change while the disk is away, the folder its mount point")
        << "mount point" << away;
    QTest::newRow("chosen, published, the password while the disk is away, the folder its mount point")
        << "mount point" << QStringList{"off", "password", "on"};
    QTest::newRow("chosen, published, the change while the disk is away, the folder on it")
        << "inside" << away;
    QTest::newRow("chosen, published, the change while the folder is gone as a whole")
        << "plain" << QStringList{"folder gone", "mail", "folder back"};
    QTest::newRow("a run while the disk is away, then the change, the folder its mount point")
        << "mount point" << QStringList{"off", "run", "mail", "on", "run"};
    QTest::newRow("a run while the disk is away, then the change, the folder on it")
        << "inside" << QStringList{"off", "run", "mail", "on", "run"};
    QTest::newRow("a run into the bare mount point before the disk is back")
        << "mount point" << QStringList{"off", "mail", "run", "on"};
    QTest::newRow("the log left on the mount point's own disk, the disk away again")
        << "mount point" << QStringList{"off", "run", "on", "run", "off", "mail", "run", "on"};
    QTest::newRow("the disk's site copied back by hand into the folder")
        << "mount point" << QStringList{"off", "mail", "run", "copy the disk's site", "run", "on"};
    QTest::newRow("the change while the publication settings do not read")
        << "mount point" << QStringList{"settings unreadable", "mail", "settings readable"};
    QTest::newRow("another empty disk in its place, then the change")
        << "mount point" << QStringList{"other", "run", "mail", "run", "on"};
    // The folder named by the settings from the start, published once before: no mark of the
    // choice waits for it.
    QTest::newRow("nothing waiting, a run while the disk is away, then the change, the folder its mount point")
        << "mount point, set before" << QStringList{"off", "run", "mail", "on", "run"};
    QTest::newRow("nothing waiting, a run while the disk is away, then the change, the folder on it")
        << "inside, set before" << QStringList{"off", "run", "mail", "on", "run"};
}

// The folder chosen as the publication settings frame chooses it and published into: whatever
// came between, the change reaches the folder once its disk is back and a run has gone.
void TestProjectSave::changeReachesTheFolderChosenInTheFrame()
{
    QFETCH(QString, folderKind);
    QFETCH(QStringList, events);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    const QString mount = mScratch->filePath(QStringLiteral("mount"));
    const QString published = folderKind.startsWith(QLatin1String("inside")) ? mount + QStringLiteral("/site")
                              : folderKind == QLatin1String("plain")        ? mScratch->filePath(QStringLiteral("plain"))
                                                                            : mount;
    mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(mDisk->bindAt(mount));
    QVERIFY(QDir().mkpath(published));
    if (folderKind.endsWith(QLatin1String("set before"))) {
        QVERIFY(publish(published));
    } else {
        chooseInTheFrame(published);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(publish(QString()));
    }

    const QString settingsFile = PublicationSettingsMgr(project()).settingsFilePath();
    const QByteArray settingsBytes = TestSupport::readFile(settingsFile);
    std::unique_ptr<ReadOnlyFile> readOnly;
    int mails = 0;
    for (const QString &event : qAsConst(events)) {
        if (event == QLatin1String("off")) {
            QVERIFY(diskOff());
        } else if (event == QLatin1String("on")) {
            QVERIFY(diskOn(mount));
        } else if (event == QLatin1String("other")) {
            QVERIFY(otherDiskIn(mount));
        } else if (event == QLatin1String("run")) {
            QVERIFY(publish(QString()));
        } else if (event == QLatin1String("mail")) {
            changeMail(QStringLiteral("mail%1@site.test").arg(++mails));
        } else if (event == QLatin1String("password")) {
            changePassword(QStringLiteral("Changed-Pass-3"));
        } else if (event == QLatin1String("log read-only")) {
            readOnly = std::make_unique<ReadOnlyFile>(publicationLog(published));
            QVERIFY2(readOnly->holds(), "the folder's log could not be made read-only");
        } else if (event == QLatin1String("log writable")) {
            readOnly.reset();
        } else if (event == QLatin1String("disk full")) {
            QVERIFY(mDisk->fill(0));
        } else if (event == QLatin1String("disk room")) {
            QVERIFY(mDisk->release());
        } else if (event == QLatin1String("folder gone")) {
            QVERIFY(QDir().rename(published, published + QStringLiteral("_gone")));
        } else if (event == QLatin1String("folder back")) {
            QVERIFY(QDir().rename(published + QStringLiteral("_gone"), published));
        } else if (event == QLatin1String("copy the disk's site")) {
            // The disk's own files, over what the run left on the mount point's disk.
            const QString disk = mScratch->filePath(QStringLiteral("disk"));
            QDirIterator it(disk, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString source = it.next();
                const QString target = published + QLatin1Char('/') + QDir(disk).relativeFilePath(source);
                QVERIFY(QDir().mkpath(QFileInfo(target).path()));
                QFile::remove(target);
                QVERIFY(QFile::copy(source, target));
            }
        } else if (event == QLatin1String("settings unreadable")) {
            QVERIFY(TestSupport::writeFile(settingsFile, "<not settings"));
        } else if (event == QLatin1String("settings readable")) {
            QVERIFY(TestSupport::writeFile(settingsFile, settingsBytes));
        } else {
            QFAIL(qPrintable(event));
        }
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QVERIFY(diskOn(mount));
    QVERIFY(publish(QString()));
    const QString mail = project()->socialSettings()->email();
    const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
    QVERIFY2(common.contains(mail.toUtf8()), common.constData());
    const auto contents = folderContents(published);
    QDir(project()->path(Project::SynchroFolder)).removeRecursively();
    const QString fresh = mScratch->filePath(QStringLiteral("fresh"));
    QVERIFY(publish(fresh));
    const QStringList stale = differences(contents, folderContents(fresh));
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
}

void TestProjectSave::logFromBeforeIsWrittenAgainWhole_data()
{
    QTest::addColumn<bool>("folded");
    QTest::newRow("a log with no place in the changes, as written before") << false;
    QTest::newRow("a log older than the changes hold") << true;
}

// A log that cannot say how far it has come has every unit written again: what the folder holds
// is then a fresh publication, whatever the log claimed up to date.
void TestProjectSave::logFromBeforeIsWrittenAgainWhole()
{
    QFETCH(bool, folded);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    SynchroLogger log;
    QVERIFY(log.load(publicationLog()));
    QVERIFY(!log.changesPosition().isEmpty());
    if (folded) {
        // Marks of pages the site does not have: nothing of the folder is stale by them.
        for (int i = 0; i < 3 * LocalFolderChanges::MaxMarks; ++i)
            QVERIFY(GlobalWebSiteRefresher::forceRefreshProjectElements(project(), RefreshPages,
                                                                        {QStringLiteral("pages/none%1.xml").arg(i)}));
    } else {
        log.setChangesPosition(QString());
        QVERIFY(log.save(publicationLog()));
        QVERIFY(!TestSupport::readFile(publicationLog()).contains("changes="));
    }
    // Files that the log says are up to date, changed behind its back.
    const QStringList spoiled{QStringLiteral("sl_php/slCommon.php"), QStringLiteral("index.html")};
    for (const QString &name : spoiled) {
        QVERIFY2(QFileInfo::exists(published + QLatin1Char('/') + name), qPrintable(name));
        QVERIFY(TestSupport::writeFile(published + QLatin1Char('/') + name, "spoiled"));
    }

    QVERIFY(publish(published));
    for (const QString &name : spoiled)
        QVERIFY2(TestSupport::readFile(published + QLatin1Char('/') + name) != "spoiled", qPrintable(name));
    const auto contents = folderContents(published);
    QDir(project()->path(Project::SynchroFolder)).removeRecursively();
    const QString fresh = mScratch->filePath(QStringLiteral("fresh"));
    QVERIFY(publish(fresh));
    const QStringList stale = differences(contents, folderContents(fresh));
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
}

namespace {

enum WalkEvent {
    DiskOff,
    DiskOn,
    Change,
    Run,
    Restart,
    OtherDisk,
    Restore,
    Copy,
    Lose,
    AlbumTitle,
    PageText,
    ScreenSwitch,
    RefreshSite,
    ReplacePicture,
    SaveDuringRun,
    RestoreAndSave,
    ReplaceTextPicture,
    PictureGone,
    AlbumPhotoGone,
    WalkEventCount
};

// The orders of three to six events walked besides every order of up to two.
const int kWalkSample = 300;

// The walk's picture in its two shapes, small: a size that changes the published one changes
// its key all the same, and each fresh publication writes it quickly.
const QSize kWalkWide(160, 120);
const QSize kWalkTall(90, 160);

// The page of the walk that stays open in the editor.
const QString kEditorPage = QStringLiteral("pages/view.xml");

QString walkText(const QVector<int> &walk, bool password)
{
    static const char *const names[] = {"disk off",
                                        "disk on",
                                        "change",
                                        "run",
                                        "restart",
                                        "other disk",
                                        "restore",
                                        "copy",
                                        "lose",
                                        "album",
                                        "page",
                                        "screens",
                                        "refresh",
                                        "picture",
                                        "run with the page saved meanwhile",
                                        "restore and the page saved",
                                        "text picture",
                                        "picture gone or back",
                                        "album photo gone or back"};
    static_assert(sizeof(names) / sizeof(names[0]) == WalkEventCount, "a name for each event");
    QStringList words;
    for (const int event : walk)
        words << QString::fromLatin1(names[event]);
    return words.join(QStringLiteral(", ")) + (password ? QStringLiteral(" (the password)") : QString());
}

// The other of two values.
QString otherOf(const QStringList &values, const QString &current)
{
    return current == values.first() ? values.last() : values.first();
}

} // namespace

// Every order of up to two events, and a sample of longer ones, on a folder that is the mount
// point of a disk: each ends with the first disk in and a run, after which the folder holds what
// a fresh publication of the project writes, and names no picture that is not there. Besides the
// disk, changes, runs and restarts, the project folder is put back from a copy taken at the
// order's start, the project is copied through an archive and the copy publishes into the folder,
// the stream of changes loses its last record, an album and a page are saved through their own
// roads, the screen settings change the pictures' published sizes, the site is refreshed, and the
// pictures' file is replaced by one of another shape; pictures sit in half-width columns of three
// pages, one of them open in the editor. The page with the text is also saved while a run writes
// it, and saved again after the project folder is put back; the picture inside its text is
// replaced by one of another shape; and the file of the columns' picture is deleted behind the
// program and put back, and so is the file of the album's photo. Each published picture has its
// source's shape; an order that leaves either file gone ends with a run while it is gone, and
// with the file back.
void TestProjectSave::everyOrderOfEventsPublishesTheLastChange()
{
    makeProject(false, true, QSize(640, 480));
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    addTextPicture(kWalkWide);
    writePage(kEditorPage, QStringLiteral("View"), kPageWithBlocWidths);
    addPictures(kWalkWide, {kEditorPage});
    openInEditor(kEditorPage);
    if (QTest::currentTestFailed())
        return;
    mMemory = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("memory")), "256m");
    useProjectsFolder();
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QElapsedTimer clock;
    clock.start();

    const QStringList mails{QStringLiteral("anna@site.test"), QStringLiteral("bert@site.test"), QStringLiteral("carl@site.test")};
    const QStringList passwords{QStringLiteral("Pass-A-1"), QStringLiteral("Pass-B-2")};
    const QStringList titles{QStringLiteral("Sea at dawn"), QStringLiteral("Sea at dusk")};
    const QStringList texts{QStringLiteral("Welcome aboard"), QStringLiteral("Welcome ashore")};
    // Neither of the texts: what a run read differs from what is saved while it writes, and from
    // the edit made after a copy is put back.
    const QString textSavedDuringARun = QStringLiteral("Welcome on deck");
    const QString textAfterARestore = QStringLiteral("Welcome back");
    // Each value the walk changes shows in what is published.
    const QString fresh = mScratch->filePath(QStringLiteral("fresh"));
    const auto otherShape = [this](const QString &key) {
        return QImageReader(project()->keyPath(Project::ResourcesFolder, key)).size() == kWalkWide ? kWalkTall : kWalkWide;
    };
    const std::vector<std::function<void()>> eachValue{
        [&] { changeMail(mails.first()); },
        [&] { changePassword(passwords.first()); },
        [&] { changeAlbumTitle(titles.first()); },
        [&] { changePageText(texts.last()); },
        [&] { switchCascading(true); },
        [&] { replacePicture(otherShape(kPicture)); },
        [&] { replacePicture(otherShape(kTextPicture), kTextPicture); },
        [&] { removePicture(); },
        [&] { removeAlbumPhoto(); },
    };
    for (const auto &change : eachValue) {
        QVERIFY(publish(fresh));
        change();
        if (QTest::currentTestFailed())
            return;
        const QStringList shown = staleAgainstAFreshSite(fresh);
        QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("%1 values published alike").arg(mFreshSites.size())));
    }
    // Put back with nothing else changed, the file is what the folder kept of it. The text's
    // picture is walked from the shape it was inserted at.
    putPictureBack();
    putAlbumPhotoBack();
    replacePicture(kWalkWide, kTextPicture);
    if (QTest::currentTestFailed())
        return;
    QDir(fresh).removeRecursively();
    QVERIFY(mDisk->bindAt(published));
    chooseInTheFrame(published);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(publish(QString()));

    // The published variants of the walk's two pictures are named after their source.
    const auto sourceOf = [this](const QString &published) {
        static const QRegularExpression variant(QStringLiteral("^(sl_images/(?:view|text))(?:_\\d+)?\\.jpg$"));
        const QRegularExpressionMatch found = variant.match(published);
        return found.hasMatch() ? project()->keyPath(Project::ResourcesFolder, found.captured(1) + QStringLiteral(".jpg"))
                                : QString();
    };
    // What the folder shows amiss: a broken picture, one of another shape than its source, a file
    // unlike a fresh publication's; but the folder keeps the copy of a picture whose file is gone,
    // which a fresh publication lacks.
    const auto amiss = [&] {
        QStringList wrong = brokenPictures(published) + picturesOfAnotherShape(published, sourceOf);
        if (!pictureIsGone() && !albumPhotoIsGone())
            wrong += staleAgainstAFreshSite(published);
        return wrong.join(QStringLiteral(", "));
    };
    QVERIFY2(picturesOfAnotherShape(published, sourceOf).isEmpty(), "the pictures published at the start");

    QVector<QVector<int>> walks;
    for (int length = 1; length <= 2; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i)
            count *= WalkEventCount;
        for (int index = 0; index < count; ++index) {
            QVector<int> walk;
            for (int rest = index, i = 0; i < length; ++i, rest /= WalkEventCount)
                walk << rest % WalkEventCount;
            walks << walk;
        }
    }
    const int exhaustive = walks.size();
    std::mt19937 random(20261216);
    for (int i = 0; i < kWalkSample; ++i) {
        QVector<int> walk(3 + int(random() % 4));
        for (int &event : walk)
            event = int(random() % WalkEventCount);
        walks << walk;
    }

    static const int cuts[] = {0, 10, 20, 30};
    int changes = 0;
    int copies = 0;
    for (int index = 0; index < walks.size(); ++index) {
        const QVector<int> &walk = walks.at(index);
        const bool password = index % 4 == 3;
        const QString told = QStringLiteral("order %1: %2").arg(index).arg(walkText(walk, password));
        const auto change = [&] {
            ++changes;
            if (password)
                changePassword(passwords.at(changes % passwords.size()) == project()->globalPassword()
                                   ? passwords.at((changes + 1) % passwords.size())
                                   : passwords.at(changes % passwords.size()));
            else
                changeMail(mails.at(changes % mails.size()) == project()->socialSettings()->email()
                               ? mails.at((changes + 1) % mails.size())
                               : mails.at(changes % mails.size()));
        };
        // The copy of each project folder that a restore puts back: taken at the order's start,
        // and for a copy of the project right after its import; only when a restore follows.
        std::map<QString, QString> backups;
        const auto takeBackup = [&](const QString &folder, int from) {
            if (!walk.mid(from).contains(Restore) && !walk.mid(from).contains(RestoreAndSave))
                return true;
            const QString backup = mScratch->filePath(QStringLiteral("backup_%1/").arg(backups.size()));
            QDir(backup).removeRecursively();
            backups[folder] = backup;
            return copyRegularFiles(folder, backup);
        };
        QVERIFY2(takeBackup(mFolder, 0), qPrintable(told));
        for (int step = 0; step < walk.size(); ++step) {
            // The project leaves the editor with the page it shows; the page is opened again after.
            const int event = walk.at(step);
            if (event == Restart || event == Restore || event == RestoreAndSave || event == Copy)
                closeEditor();
            switch (event) {
            case DiskOff:
                QVERIFY2(diskOff(), qPrintable(told));
                break;
            case DiskOn:
                QVERIFY2(diskOn(published), qPrintable(told));
                break;
            case OtherDisk:
                QVERIFY2(otherDiskIn(published), qPrintable(told));
                break;
            case Run:
                QVERIFY2(publish(QString()), qPrintable(told));
                break;
            case Restart:
                QVERIFY2(restart(), qPrintable(told));
                break;
            case Change:
                change();
                break;
            case Restore:
                QVERIFY2(backups.count(mFolder) && restoreProject(backups.at(mFolder)), qPrintable(told));
                break;
            case Lose:
                // A power cut takes back only what a run applied: a mark not applied yet was on
                // the disk before its change was written.
                if (streamLastNumber() <= mAppliedUpTo.value(mFolder, -1))
                    QVERIFY2(loseLastRecord(cuts[(index + step) % 4]), qPrintable(told));
                break;
            case AlbumTitle:
                ++changes;
                changeAlbumTitle(otherOf(titles, albumTitle()));
                break;
            case PageText:
                ++changes;
                changePageText(otherOf(texts, pageText()));
                break;
            case ScreenSwitch:
                ++changes;
                switchCascading(true);
                break;
            case RefreshSite:
                refreshWebSite();
                break;
            case ReplacePicture:
                // The images pane lists no file that is gone: there is nothing to replace.
                if (pictureIsGone())
                    break;
                ++changes;
                replacePicture(otherShape(kPicture));
                break;
            case SaveDuringRun: {
                // Changed first, so that the run writes the page it is saved again into.
                ++changes;
                changePageText(otherOf(texts, pageText()));
                const QString extra = publishWithChangeMeanwhile(published, [&] { changePageText(textSavedDuringARun); });
                QVERIFY2(!extra.isEmpty(), qPrintable(told));
                QVERIFY2(CurrentPageManager::instance()->removePage(extra), qPrintable(told));
                break;
            }
            case RestoreAndSave:
                QVERIFY2(backups.count(mFolder) && restoreProject(backups.at(mFolder)), qPrintable(told));
                ++changes;
                // Edited, or saved as it is: either way one version past the copy's.
                changePageText((index + step) % 2 == 0 ? pageText() : textAfterARestore);
                break;
            case ReplaceTextPicture:
                ++changes;
                replacePicture(otherShape(kTextPicture), kTextPicture);
                break;
            case PictureGone:
                ++changes;
                if (pictureIsGone())
                    putPictureBack();
                else
                    removePicture();
                break;
            case AlbumPhotoGone:
                ++changes;
                if (albumPhotoIsGone())
                    putAlbumPhotoBack();
                else
                    removeAlbumPhoto();
                break;
            case Copy: {
                const QString original = mFolder;
                const QString copy = copyThroughArchive();
                QVERIFY2(!copy.isEmpty(), qPrintable(told));
                QVERIFY2(takeBackup(copy, step + 1), qPrintable(told));
                QVERIFY2(openProjectAt(copy), qPrintable(told));
                change();
                if (QTest::currentTestFailed())
                    break;
                QVERIFY2(publish(QString()), qPrintable(told));
                // Never published into by the copy: writing the whole site there is no loss to say.
                QVERIFY2(!mFolderLostItsPublication, qPrintable(told));
                const QString wrong = amiss();
                QVERIFY2(wrong.isEmpty(), qPrintable(told + QStringLiteral(", the copy's run: ") + wrong));
                // The walk goes on with either, and the other is left behind.
                if ((index + copies++) % 2 == 0) {
                    removeProject(original);
                } else {
                    QVERIFY2(openProjectAt(original), qPrintable(told));
                    removeProject(copy);
                }
                break;
            }
            }
            if (!mEditor && !QTest::currentTestFailed())
                openInEditor(kEditorPage);
            if (QTest::currentTestFailed()) {
                qWarning() << told;
                return;
            }
        }
        QVERIFY2(diskOn(published), qPrintable(told));
        if (pictureIsGone() || albumPhotoIsGone()) {
            QVERIFY2(publish(QString()), qPrintable(told));
            const QString wrong = amiss();
            QVERIFY2(wrong.isEmpty(), qPrintable(told + QStringLiteral(", a file gone: ") + wrong));
            if (pictureIsGone())
                putPictureBack();
            if (albumPhotoIsGone())
                putAlbumPhotoBack();
        }
        QVERIFY2(publish(QString()), qPrintable(told));
        const QString mail = project()->socialSettings()->email();
        const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
        QVERIFY2(common.contains(mail.toUtf8()), qPrintable(told + QStringLiteral(": not ") + mail));
        const QString wrong = amiss();
        QVERIFY2(wrong.isEmpty(), qPrintable(told + QStringLiteral(": ") + wrong));
        QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(told + mBoxes.join(QLatin1Char('\n'))));
        for (const auto &backup : backups)
            QDir(backup.second).removeRecursively();
    }
    qInfo().noquote() << QStringLiteral("%1 orders of events (%2 of up to two, %3 of three to six), %4 changes, "
                                        "%5 copies, %6 fresh publications, %7 s")
                             .arg(walks.size())
                             .arg(exhaustive)
                             .arg(walks.size() - exhaustive)
                             .arg(changes)
                             .arg(copies)
                             .arg(mFreshSites.size())
                             .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
}

void TestProjectSave::restoredOrCopiedProjectPublishesItsOwnSite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cut");
    QTest::newRow("put back from a backup, then a change while the disk is away") << "restore, away" << 0;
    QTest::newRow("put back from a backup, then a change with the disk there") << "restore" << 0;
    QTest::newRow("a copy through the archive and the original publishing in turns") << "archive copy" << 0;
    QTest::newRow("a copy by hand and the original publishing in turns") << "hand copy" << 0;
    for (const int cut : {0, 10, 20, 30})
        QTest::addRow("the stream's last record cut to %d bytes, then a change while the disk is away", cut)
            << "lose" << cut;
    QTest::newRow("a record numbered one below the bound, then changes while the disk is away") << "bound" << 0;
    QTest::newRow("a link in the stream's place") << "link" << 0;
    QTest::newRow("a pipe in the stream's place") << "pipe" << 0;
}

// The project's stream of changes on the user's roads, the folder chosen in the publication
// settings frame on a disk: the project folder put back from a backup, a copy of the project
// publishing into the original's folder, a stream that lost its last record or holds a number
// next to its bound, a link or a pipe in its place. After each run the folder holds what a fresh
// publication of the project that ran writes.
void TestProjectSave::restoredOrCopiedProjectPublishesItsOwnSite()
{
    QFETCH(QString, fault);
    QFETCH(int, cut);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    useProjectsFolder();
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("mount"));
    mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(mDisk->bindAt(published));
    chooseInTheFrame(published);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(publish(QString()));
    const QString stream = GlobalWebSiteRefresher::localFolderChangesPath(project());
    QVERIFY(QFileInfo(stream).isFile());
    std::unique_ptr<PipeGuard> pipe;
    bool refused = false;

    if (fault.startsWith(QLatin1String("restore"))) {
        const QString backup = mScratch->filePath(QStringLiteral("backup/"));
        QVERIFY(copyRegularFiles(mFolder, backup));
        changePassword(QStringLiteral("Published-Pass-2"));
        QVERIFY(publish(QString()));
        QVERIFY(restoreProject(backup));
        QCOMPARE(project()->globalPassword(), QStringLiteral("Old-Pass-1"));
        // Another change than the one the backup took back, one mark as that one: its own marks
        // do not cover the password.
        const bool away = fault.endsWith(QLatin1String("away"));
        if (away)
            QVERIFY(diskOff());
        changePageText(QStringLiteral("Welcome back"));
        if (away)
            QVERIFY(diskOn(published));
        QVERIFY(publish(QString()));
    } else if (fault.endsWith(QLatin1String("copy"))) {
        const QString original = mFolder;
        const QString copy = fault.startsWith(QLatin1String("archive")) ? copyThroughArchive() : copyByHand();
        QVERIFY(!copy.isEmpty());
        // Each changes what the other does not (the address, the page's text): a run of one does not
        // write again what the other changed.
        for (int round = 1; round <= 3; ++round) {
            QVERIFY(openProjectAt(copy));
            changeMail(QStringLiteral("copy%1@site.test").arg(round));
            QVERIFY(publish(QString()));
            QVERIFY(round > 1 || !mFolderLostItsPublication);
            QStringList stale = staleAgainstAFreshSite(published);
            QVERIFY2(stale.isEmpty(),
                     qPrintable(QStringLiteral("the copy, round %1: ").arg(round) + stale.join(QLatin1Char(' '))));
            QVERIFY(openProjectAt(original));
            changePageText(QStringLiteral("Welcome, round %1").arg(round));
            QVERIFY(publish(QString()));
            stale = staleAgainstAFreshSite(published);
            QVERIFY2(stale.isEmpty(),
                     qPrintable(QStringLiteral("the original, round %1: ").arg(round) + stale.join(QLatin1Char(' '))));
        }
    } else if (fault == QLatin1String("lose")) {
        // The run applies the change's marks, then the last of them is lost.
        changeMail(QStringLiteral("applied@site.test"));
        QVERIFY(publish(QString()));
        QVERIFY(loseLastRecord(cut));
        QVERIFY(diskOff());
        changeMail(QStringLiteral("after@site.test"));
        QVERIFY(diskOn(published));
        QVERIFY(publish(QString()));
    } else if (fault == QLatin1String("bound")) {
        changeMail(QStringLiteral("before@site.test"));
        // A mark as the stream writes it, checksum and all, numbered one below the bound.
        QList<QStringList> records;
        QVERIFY(SynchroLogJournal::readRecords(stream, &records));
        QStringList forged;
        for (const QStringList &record : qAsConst(records)) {
            if (record.value(0) == QLatin1String("mark"))
                forged = record;
        }
        QVERIFY(forged.size() > 2);
        forged[1] = QString::number((qint64(1) << 53) - 1);
        {
            QFile file(stream);
            QVERIFY(file.open(QIODevice::Append));
            const QByteArray line = SynchroLogJournal::recordLine(forged);
            QCOMPARE(file.write(line), qint64(line.size()));
        }
        QVERIFY(publish(QString()));
        QVERIFY(diskOff());
        changeMail(QStringLiteral("first@site.test"));
        changeMail(QStringLiteral("second@site.test"));
        QVERIFY(diskOn(published));
        QVERIFY(publish(QString()));
    } else {
        const QString outside = mScratch->filePath(QStringLiteral("outside.txt"));
        const QByteArray mine = "the user's own file\n";
        QVERIFY(QFile::remove(stream));
        if (fault == QLatin1String("link")) {
            QVERIFY(TestSupport::writeFile(outside, mine));
            QVERIFY(QFile::link(outside, stream));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(stream).constData(), 0600), 0);
            pipe = std::make_unique<PipeGuard>(stream);
            QVERIFY(pipe->holds());
        }
        const QString before = project()->socialSettings()->email();
        change(SocialBar);
        QCOMPARE(project()->socialSettings()->email(), before);
        QCOMPARE(storedValue(SocialBar), before);
        const QStringList said = failuresSaid(stream);
        QCOMPARE(said.size(), 1);
        const QString refusal = FileUtils::unwrittenFileText(stream, QStringLiteral("it is not a regular file"));
        QVERIFY2(said.first().startsWith(QStringLiteral("The social bar could not be saved.\n") + refusal),
                 qPrintable(said.first()));
        refused = true;
        // The run writes every unit, or says that it could not.
        if (!publish(QString())) {
            QVERIFY2(!mRunMessages.filter(QDir::toNativeSeparators(stream)).isEmpty(),
                     qPrintable(mRunMessages.join(QLatin1Char('\n'))));
            return;
        }
        if (fault == QLatin1String("link")) {
            QVERIFY(QFileInfo(stream).isSymLink());
            QCOMPARE(TestSupport::readFile(outside), mine);
        } else {
            struct stat status = {};
            QVERIFY(::lstat(QFile::encodeName(stream).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        }
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).size() == (refused ? 1 : 0), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    const QString mail = project()->socialSettings()->email();
    const QByteArray common = TestSupport::readFile(published + QStringLiteral("/sl_php/slCommon.php"));
    QVERIFY2(common.contains(mail.toUtf8()), qPrintable(QStringLiteral("not ") + mail));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
    // Neither a change, a run nor a fresh publication opened the pipe.
    if (pipe) {
        pipe->stop();
        QCOMPARE(pipe->opens(), 0);
    }
}

// A page's style sheet is named by its bytes. The page saved and published, the project folder
// put back from a copy taken before, the page saved with other content and published: the
// second sheet never takes the address that a visitor's browser keeps for the first, however
// the page's saves are numbered. A save that leaves the sheet as it was keeps its address.
void TestProjectSave::styleSheetOfAPagePutBackIsNamedByItsContent()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    QVERIFY(publish(QString()));
    const QString backup = mScratch->filePath(QStringLiteral("backup/"));
    QVERIFY(copyRegularFiles(mFolder, backup));

    const QString published = mScratch->filePath(QStringLiteral("published/"));
    const QString document = published + Page::htmlFilename(kTextPage, project(), QStringLiteral("en"), false);
    // The address of the page's own sheet in its document, and the bytes of the sheet there.
    const auto sheet = [&] {
        static const QRegularExpression link(QStringLiteral("<link rel=\"stylesheet\" href=\"(sl_css/[^\"?]*)([^\"]*)\"/>"));
        const QRegularExpressionMatch match = link.match(QString::fromUtf8(TestSupport::readFile(document)));
        if (!match.hasMatch())
            return std::make_pair(QString(), QByteArray());
        return std::make_pair(match.captured(1) + match.captured(2), TestSupport::readFile(published + match.captured(1)));
    };
    // The text's padding shows in the sheet.
    const auto saveText = [this](const QString &text, int padding) {
        Page page;
        QVERIFY(page.openByKey(project(), kTextPage));
        const QList<DataComponent *> components = page.components();
        auto found = std::find_if(components.cbegin(), components.cend(),
                                  [](DataComponent *component) { return qobject_cast<DataCompText *>(component); });
        QVERIFY(found != components.cend());
        static_cast<DataCompText *>(*found)->internalMargin()->resetGlobal(padding);
        QVERIFY(page.save(project()));
        changePageText(text);
    };

    saveText(QStringLiteral("Published before the copy came back"), 10);
    QVERIFY(publish(QString()));
    const auto first = sheet();
    QVERIFY(restoreProject(backup));
    saveText(QStringLiteral("Welcome back"), 30);
    QVERIFY(publish(QString()));
    const auto second = sheet();
    QVERIFY2(!first.first.isEmpty() && !second.first.isEmpty(), qPrintable(TestSupport::readFile(document)));
    QVERIFY(first.second != second.second);
    QVERIFY2(first.first != second.first, qPrintable(first.first));
    QCOMPARE(second.first, HTMLFormatingUtils::contentStampedPath(second.first.section(QLatin1Char('?'), 0, 0), second.second));

    saveText(QStringLiteral("Welcome back"), 30);
    QVERIFY(publish(QString()));
    QCOMPARE(sheet(), second);
}

void TestProjectSave::onlyTheProjectThatPublishedIntoTheFolderSaysItLost_data()
{
    QTest::addColumn<bool>("throughArchive");
    QTest::newRow("a copy through the archive") << true;
    QTest::newRow("a copy by hand") << false;
}

// The card says that the whole site was written because the folder had lost what the project
// published there: never on a copy's first run into the folder the original published into,
// which came with the copy's list of folders; on the original's run once the folder lost its
// log, and on the copy's once it has published there itself.
void TestProjectSave::onlyTheProjectThatPublishedIntoTheFolderSaysItLost()
{
    QFETCH(bool, throughArchive);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    useProjectsFolder();
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("mount"));
    mDisk = std::make_unique<SmallDisk>(mScratch->filePath(QStringLiteral("disk")), "64m");
    if (!mDisk->isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(mDisk->bindAt(published));
    chooseInTheFrame(published);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(publish(QString()));
    QVERIFY(!mFolderLostItsPublication);
    const QString original = mFolder;
    const QString copy = throughArchive ? copyThroughArchive() : copyByHand();
    QVERIFY(!copy.isEmpty());

    // The disk away: the folder is its bare mount point, without a log.
    QVERIFY(diskOff());
    QVERIFY(openProjectAt(copy));
    changeMail(QStringLiteral("copy@site.test"));
    QVERIFY(publish(QString()));
    QVERIFY(!mFolderLostItsPublication);
    QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));

    QVERIFY(otherDiskIn(published));
    QVERIFY(openProjectAt(original));
    QVERIFY(publish(QString()));
    QVERIFY(mFolderLostItsPublication);
    stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));

    QVERIFY(otherDiskIn(published));
    QVERIFY(openProjectAt(copy));
    QVERIFY(publish(QString()));
    QVERIFY(mFolderLostItsPublication);
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

namespace {

QByteArray sizeText(const QSize &size)
{
    return QByteArray("<max_size val=\"(") + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height())
           + ")\"/>";
}

// The published size of a picture in a column of that width.
QSize inColumn(const QSize &picture, int width)
{
    return picture.scaled(QSize(width, 99999999), Qt::KeepAspectRatio);
}

} // namespace

void TestProjectSave::publishedPagesShowTheirPictures_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("cascading switched off, then on") << "cascading";
    QTest::newRow("a picture replaced by one of another shape") << "replace";
    QTest::newRow("Refresh web site after a picture replaced") << "refresh";
    QTest::newRow("a project copied with snapshots made before the change") << "copy";
    QTest::newRow("snapshots left by an older build, in place") << "older";
}

// Pages with a picture in a half-width column, one of them open in the editor: after each road
// that changes the picture's published size, the folder names no picture that is not there, and
// holds what a fresh publication writes. Snapshots that name other sizes than their page file
// (made before the change, copied with the project, or left by an older build) are made again.
void TestProjectSave::publishedPagesShowTheirPictures()
{
    QFETCH(QString, road);
    QString published = publishPicturesInColumns();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(brokenPictures(published).isEmpty(), qPrintable(brokenPictures(published).join(QLatin1Char('\n'))));
    QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 767));
    openInEditor(QStringLiteral("pages/other.xml"));
    if (QTest::currentTestFailed())
        return;

    const auto check = [&](const QString &when) {
        const QStringList unlike = snapshotsOfOtherSizes();
        QVERIFY2(unlike.isEmpty(), qPrintable(when + QStringLiteral(", snapshots: ") + unlike.join(QStringLiteral(", "))));
        const QStringList broken = brokenPictures(published);
        QVERIFY2(broken.isEmpty(), qPrintable(when + QStringLiteral(": ") + broken.join(QStringLiteral(", "))));
        const QStringList stale = staleAgainstAFreshSite(published);
        QVERIFY2(stale.isEmpty(), qPrintable(when + QStringLiteral(": ") + stale.join(QStringLiteral(", "))));
    };
    if (road == QLatin1String("cascading")) {
        switchCascading();
        QVERIFY(publish(QString()));
        check(QStringLiteral("cascading off"));
        QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 600));
        // Asked for, the pages not open in the editor as a browser shows them.
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        for (const QString &key : {QStringLiteral("pages/home.xml"), QStringLiteral("pages/other.xml")}) {
            if (shots.isEmpty())
                break;
            ChromiumPeer chromium;
            const QString page = Page::htmlFilename(key, project(), QString(), false);
            QString why;
            QVERIFY2(chromium.screenshot(QUrl::fromLocalFile(QDir(published).filePath(page)).toString(), QSize(1280, 900),
                                         shots + QStringLiteral("/projectsave_cascading_off_") + QFileInfo(page).baseName()
                                             + QStringLiteral(".png"),
                                         1000, &why),
                     qPrintable(why));
        }
        switchCascading();
        QVERIFY(publish(QString()));
        check(QStringLiteral("cascading on"));
        QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 767));
    } else if (road == QLatin1String("replace") || road == QLatin1String("refresh")) {
        replacePicture(kTallPicture);
        if (road == QLatin1String("refresh"))
            refreshWebSite();
        QVERIFY(publish(QString()));
        check(road);
        QCOMPARE(publishedPictureSize(published), inColumn(kTallPicture, 767));
    } else {
        // As the faulty build left them: the snapshots name the picture at the size before the
        // change, with the version of the page file that holds the size after it.
        switchCascading();
        closeEditor();
        for (const QString &key : {QStringLiteral("pages/home.xml"), QStringLiteral("pages/other.xml")}) {
            const QString path = SnapshotElement::filePath(project(), key);
            QByteArray bytes = TestSupport::readFile(path);
            bytes.replace(sizeText(inColumn(kWidePicture, 600)), sizeText(inColumn(kWidePicture, 767)));
            QVERIFY2(bytes.contains(sizeText(inColumn(kWidePicture, 767))), bytes.constData());
            if (road == QLatin1String("older"))
                bytes.replace("<summary_version val=\"5\"/>", "<summary_version val=\"2\"/>");
            QVERIFY(TestSupport::writeFile(path, bytes));
        }
        if (road == QLatin1String("copy")) {
            const QString copy = copyByHand();
            QVERIFY(!copy.isEmpty());
            QVERIFY(openProjectAt(copy));
            published = mScratch->filePath(QStringLiteral("published_copy"));
        } else {
            QVERIFY(restart());
        }
        QVERIFY(publish(published));
        check(road);
        QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 600));
        QCOMPARE(snapshotImageKeys(QStringLiteral("pages/home.xml")).size(), 1);
        QVERIFY(snapshotImageKeys(QStringLiteral("pages/home.xml")).first().contains(QStringLiteral("#600#450#")));
    }
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

void TestProjectSave::changeSavedWhileARunWritesIsLoggedAsWritten_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a page saved") << "page";
    QTest::newRow("an album saved") << "album";
    QTest::newRow("the screen settings changed, the pages' pictures at other sizes") << "screens";
}

// A change saved while a run writes, after the run has listed what it writes, then a copy of the
// project folder from before the run put back: the next run finds what the folder holds of the
// change stale, and the folder holds what a fresh publication of the project put back writes.
// Pages saved meanwhile with their pictures at other sizes than the run's index knows are
// published with those pictures, made by the run.
void TestProjectSave::changeSavedWhileARunWritesIsLoggedAsWritten()
{
    QFETCH(QString, change);
    const bool album = change == QLatin1String("album");
    makeProject(false, true, QSize(640, 480));
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    addPictures(kWidePicture);
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    // Changed once before the run, so that the run lists it to be written.
    if (album)
        changeAlbumTitle(QStringLiteral("Sea at noon"));
    else if (change == QLatin1String("screens"))
        switchCascading();
    else
        changePageText(QStringLiteral("Welcome on board"));
    const QString backup = mScratch->filePath(QStringLiteral("backup/"));
    QVERIFY(copyRegularFiles(mFolder, backup));

    LogCapture capture;
    const QString extra = publishWithChangeMeanwhile(published, [&] {
        if (album)
            changeAlbumTitle(QStringLiteral("Sea at dusk"));
        else if (change == QLatin1String("screens"))
            switchCascading();
        else
            changePageText(QStringLiteral("Welcome ashore"));
    });
    QVERIFY(!extra.isEmpty());
    // The pictures at the sizes saved meanwhile were not in the run's index: the run made them.
    QCOMPARE(capture.contains(QStringLiteral("image made for a page that the index did not hold"), LogInfo),
             change == QLatin1String("screens"));
    if (album)
        QCOMPARE(albumTitle(), QStringLiteral("Sea at dusk"));
    else if (change == QLatin1String("page"))
        QCOMPARE(pageText(), QStringLiteral("Welcome ashore"));
    const QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));

    QVERIFY(restoreProject(backup));
    QVERIFY(publish(QString()));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

// A picture whose file is gone is said on the card with the pages that the run wrote, by
// their titles, and by its name in the project: the pages show the copy that the folder keeps
// of it, or go without it when the folder has none at their sizes. A run that writes none of
// them says that the file is missing and its copy kept.
void TestProjectSave::missingPictureIsSaidWithItsPages()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome"));
    addPictures(kWidePicture);
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    QVERIFY(mRunMessages.isEmpty());
    const QString picture = project()->keyPath(Project::ResourcesFolder, kPicture);
    QVERIFY(QFile::remove(picture));
    const QString name = QDir::toNativeSeparators(kPicture);
    const auto check = [&](const QStringList &said) {
        QCOMPARE(mRunMessages, said);
        const QStringList broken = brokenPictures(published);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    };

    QVERIFY(publish(QString()));
    check({QStringLiteral("The file %1, which the site uses, is missing: its published copy is kept.")
               .arg(QDir::toNativeSeparators(picture))});
    changePageText(QStringLiteral("Welcome back"));
    QVERIFY(publish(QString()));
    check({QStringLiteral("The picture %1 is missing: its published copy is kept on the page \"Home\".").arg(name)});
    QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 767));

    FlatButtonProgressWidget card;
    card.resize(GuiTheme::buttonStyleOrange().fixedSize);
    mCard = &card;
    switchCascading();
    QVERIFY(publish(QString()));
    mCard = nullptr;
    check({QStringLiteral("The picture %1 is missing: the pages \"Home\", \"Other\" are published without it.").arg(name)});
    QCOMPARE(card.runErrors(), mRunMessages);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty())
        card.grab().save(shots + QStringLiteral("/projectsave_missing_picture_card.png"));
    // "See why" on the card.
    card.showRunErrors();
    QCOMPARE(mBoxes, mRunMessages);
}

void TestProjectSave::missingAlbumPhotoKeepsItsCopyOrIsLeftOut_data()
{
    QTest::addColumn<bool>("newFolder");
    QTest::newRow("the folder keeps the published copies") << false;
    QTest::newRow("a new folder, without copies") << true;
}

// The file of an album's photo deleted behind the program, the album shown by a gallery grid on
// one page and a carousel on another: a run names no photo that the folder lacks, keeps the
// copies that the folder holds of it, never deletes them, and says so in one line naming the
// photo and the pages. The file put back, the next run publishes what a fresh publication does.
void TestProjectSave::missingAlbumPhotoKeepsItsCopyOrIsLeftOut()
{
    QFETCH(bool, newFolder);
    makeProject(false, true, QSize(640, 480));
    if (QTest::currentTestFailed())
        return;
    addAlbumCarousel(kTextPage);
    QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    QVERIFY2(mRunMessages.isEmpty(), qPrintable(mRunMessages.join(QLatin1Char('\n'))));
    const auto copies = [&] {
        QStringList files;
        QDirIterator it(published + QStringLiteral("/sl_p_albums"), {QStringLiteral("sea.jpg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    // The photo and its thumbnail, for the grid and for the carousel.
    const QStringList written = copies();
    QCOMPARE(written.size(), 4);
    QVERIFY(brokenPictures(published).isEmpty());

    removeAlbumPhoto();
    if (newFolder)
        published = mScratch->filePath(QStringLiteral("published_new"));
    const QString said = newFolder
        ? QStringLiteral("The photo sea.jpg of the album \"%1\" is missing: the pages \"Home\", \"Other\" are published "
                         "without it.")
        : QStringLiteral("The photo sea.jpg of the album \"%1\" is missing: its published copy is kept on the pages "
                         "\"Home\", \"Other\".");
    for (int run = 0; run < 2; ++run) {
        FlatButtonProgressWidget card;
        card.resize(GuiTheme::buttonStyleOrange().fixedSize);
        mCard = &card;
        QVERIFY(publish(published));
        mCard = nullptr;
        const QStringList broken = brokenPictures(published);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + broken.join(QStringLiteral(", "))));
        QCOMPARE(mRunMessages, QStringList{said.arg(GalleryTools::galleryTitle(project(), kAlbumKey))});
        QVERIFY(card.hasWarnings());
        QCOMPARE(card.runErrors(), mRunMessages);
        QCOMPARE(copies(), newFolder ? QStringList() : written);
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (run == 0 && !shots.isEmpty())
            card.grab().save(shots + QStringLiteral("/projectsave_missing_album_photo_card_%1.png").arg(int(newFolder)));
        // "See why" on the card.
        mBoxes.clear();
        card.showRunErrors();
        QCOMPARE(mBoxes, mRunMessages);
    }

    putAlbumPhotoBack();
    QVERIFY(publish(published));
    QVERIFY2(mRunMessages.isEmpty(), qPrintable(mRunMessages.join(QLatin1Char('\n'))));
    const QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("back: ") + broken.join(QStringLiteral(", "))));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("back: ") + stale.join(QStringLiteral(", "))));
}

void TestProjectSave::pagesWrittenWithoutAMissingPictureShowItOnceBack_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("kept");
    QTest::newRow("cascading switched, a column's picture at another width") << "cascading" << kPicture << false;
    QTest::newRow("cascading switched, a text's picture at its own size") << "cascading" << kTextPicture << true;
    QTest::newRow("Refresh web site, a column's picture at the same width") << "refresh" << kPicture << true;
    QTest::newRow("a copy of the project published into a new folder") << "copy" << kPicture << false;
}

// A picture's file deleted, then a road that writes its pages again while it is missing: the
// pages that still ask for the size of the copy the folder keeps show that copy, the others go
// without the picture, and the run names no picture that the folder lacks. The file put back,
// the next run publishes the pages at the sizes the layout gives: the folder holds what a fresh
// publication writes, and what a clean publication of a copy whose pages are all saved again
// writes; the run after it writes nothing.
void TestProjectSave::pagesWrittenWithoutAMissingPictureShowItOnceBack()
{
    QFETCH(QString, road);
    QFETCH(QString, picture);
    QFETCH(bool, kept);
    QString published = publishPicturesInColumns();
    if (QTest::currentTestFailed())
        return;
    if (picture == kTextPicture) {
        addTextPicture(QSize(640, 480));
        QVERIFY(publish(QString()));
    }
    QString file = project()->keyPath(Project::ResourcesFolder, picture);
    const QByteArray bytes = TestSupport::readFile(file);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(QFile::remove(file));
    const QString name = QFileInfo(picture).completeBaseName();
    const auto shown = [&] {
        QStringList documents;
        QDirIterator it(published, {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString document = it.next();
            if (TestSupport::readFile(document).contains(QStringLiteral("sl_images/%1.").arg(name).toUtf8()))
                documents << QFileInfo(document).fileName();
        }
        return documents;
    };
    const QStringList before = shown();
    QVERIFY(!before.isEmpty());

    if (road == QLatin1String("cascading")) {
        switchCascading();
    } else if (road == QLatin1String("refresh")) {
        refreshWebSite();
    } else {
        const QString copy = copyByHand();
        QVERIFY(!copy.isEmpty());
        QVERIFY(openProjectAt(copy));
        file = project()->keyPath(Project::ResourcesFolder, picture);
        published = mScratch->filePath(QStringLiteral("published_copy"));
    }
    QVERIFY(publish(published));
    QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("missing: ") + broken.join(QStringLiteral(", "))));
    const QString said = kept ? QStringLiteral("its published copy is kept on the page") : QStringLiteral("published without it");
    QVERIFY2(mRunMessages.filter(said).size() == 1, qPrintable(mRunMessages.join(QLatin1Char('\n'))));
    QCOMPARE(shown(), kept ? before : QStringList());
    if (kept && picture == kPicture)
        QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 767));

    QVERIFY(TestSupport::writeFile(file, bytes));
    QVERIFY(publish(QString()));
    QVERIFY2(mRunMessages.isEmpty(), qPrintable(mRunMessages.join(QLatin1Char('\n'))));
    broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("back: ") + broken.join(QStringLiteral(", "))));
    QCOMPARE(shown(), before);
    QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, road == QLatin1String("cascading") ? 600 : 767));
    QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("back: ") + stale.join(QStringLiteral(", "))));
    stale = staleAgainstARefreshedCopy(published);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("back, refreshed copy: ") + stale.join(QStringLiteral(", "))));
    QVERIFY(publish(QString()));
    QCOMPARE(mWrittenFiles, 0);
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

// The screen settings changed while the pages' files cannot be written: the box says so, and
// once the files take a save again, the next run publishes the pages at the sizes the settings
// give, as a clean publication of a copy whose pages are all saved again does.
void TestProjectSave::pagesTheScreenSettingsCouldNotWriteFollowThemOnceWritable()
{
    const QString published = publishPicturesInColumns();
    if (QTest::currentTestFailed())
        return;
    {
        ReadOnlyFile refusing(project()->keyPath(Project::ElementsFolder, QStringLiteral("pages/other.xml")));
        QVERIFY(refusing.holds());
        switchCascading();
        QCOMPARE(mBoxes.filter(QStringLiteral("could not be written again")).size(), 1);
        mBoxes.clear();
        QVERIFY(publish(QString()));
    }
    QVERIFY(publish(QString()));
    QVERIFY2(mRunMessages.isEmpty(), qPrintable(mRunMessages.join(QLatin1Char('\n'))));
    QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 600));
    const QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
    stale = staleAgainstARefreshedCopy(published);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("refreshed copy: ") + stale.join(QStringLiteral(", "))));
    QVERIFY(publish(QString()));
    QCOMPARE(mWrittenFiles, 0);
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

// The favicon's file deleted behind the program, the folder keeping its copy: a page written
// meanwhile names that copy and is logged up to date, so the next run writes nothing. Put back,
// the file changes nothing the pages write.
void TestProjectSave::keptCopyOfTheFaviconLeavesThePagesUpToDate()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome"));
    const QString icon = project()->keyPath(Project::ResourcesFolder, QStringLiteral("sl_images/icon.png"));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::darkMagenta);
    QVERIFY(QDir().mkpath(QFileInfo(icon).path()));
    QVERIFY(image.save(icon, "PNG"));
    const QByteArray bytes = TestSupport::readFile(icon);
    project()->favicon()->setKey(QStringLiteral("sl_images/icon.png"));
    QVERIFY(project()->saveProject());
    QVERIFY(project()->openProject(mFolder, true));
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    const QString home = QDir(published).filePath(Page::htmlFilename(kTextPage, project(), QString(), false));
    static const QRegularExpression link(QStringLiteral("<link rel=\"shortcut icon\"[^>]* href=\"([^\"]+)\""));
    const QString copy = link.match(QString::fromUtf8(TestSupport::readFile(home))).captured(1);
    QVERIFY2(copy.startsWith(QStringLiteral("sl_images/icon")), qPrintable(copy));
    QVERIFY(QFile::remove(icon));

    changePageText(QStringLiteral("Welcome back"));
    QVERIFY(publish(QString()));
    QVERIFY(mWrittenFiles > 0);
    QCOMPARE(link.match(QString::fromUtf8(TestSupport::readFile(home))).captured(1), copy);
    QVERIFY(QFileInfo(QDir(published).filePath(copy)).isFile());
    QVERIFY(publish(QString()));
    QCOMPARE(mWrittenFiles, 0);

    QVERIFY(TestSupport::writeFile(icon, bytes));
    QVERIFY(publish(QString()));
    QCOMPARE(link.match(QString::fromUtf8(TestSupport::readFile(home))).captured(1), copy);
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
}

namespace {

// The pictures of the folder's documents made from the project's picture of that file name
// (the published file, and its width and height when both are given) that have another shape
// than source, the size its file must have; a line when the folder shows none of them.
QStringList picturesOfOtherShapes(const QString &folder, const QString &name, const QSize &source)
{
    const QString file = Project::instance()->keyPath(Project::ResourcesFolder, kPicture);
    const QSize size = QImageReader(file).size();
    if (size != source)
        return {QStringLiteral("(the picture's file is %1x%2)").arg(size.width()).arg(size.height())};
    int seen = 0;
    QStringList unlike = picturesOfAnotherShape(folder, [&](const QString &published) {
        if (!QFileInfo(published).completeBaseName().startsWith(name))
            return QString();
        ++seen;
        return file;
    });
    if (seen == 0)
        unlike << QStringLiteral("(no picture of %1)").arg(name);
    return unlike;
}

} // namespace

void TestProjectSave::pictureInATextKeepsItsWidthAndTakesTheNewShape_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("replaced") << "replace";
    QTest::newRow("replaced while its page is open in the editor, then saved there") << "editor";
    QTest::newRow("replaced, then Refresh web site") << "refresh";
}

// A 4:3 picture shown in a text at a width of its own, replaced through "Change current file" by
// a 9:16 one: the page file, the published file and its width and height take the new shape at
// the same width, and the folder holds what a fresh publication writes.
void TestProjectSave::pictureInATextKeepsItsWidthAndTakesTheNewShape()
{
    QFETCH(QString, road);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addPictures(kWidePicture);
    if (QTest::currentTestFailed())
        return;
    const QSize shown = addTextShowingTheWidePicture();
    const auto storedSize = [this] {
        Page page;
        if (!page.openByKey(project(), kTextPage))
            return QSize();
        for (DataComponent *component : page.components()) {
            const auto *record = qobject_cast<LocalizedDataText *>(component->getLangData(QStringLiteral("en")));
            if (record && !record->images().isEmpty())
                return record->images().first()->transformation().fixedSize();
        }
        return QSize();
    };
    QCOMPARE(storedSize(), shown);
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    QCOMPARE(picturesOfOtherShapes(published, QStringLiteral("view"), kWidePicture), QStringList());

    if (road == QLatin1String("editor"))
        openInEditor(kTextPage);
    replacePicture(kTallPicture);
    if (road == QLatin1String("editor"))
        CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseSaving, nullptr);
    else if (road == QLatin1String("refresh"))
        refreshWebSite();
    QVERIFY(publish(QString()));

    QCOMPARE(storedSize(), ImageUtils::resizeImageToWidthKeepingRatio(kTextPictureWidth, kTallPicture));
    QCOMPARE(picturesOfOtherShapes(published, QStringLiteral("view"), kTallPicture), QStringList());
    const QString home = QString::fromUtf8(TestSupport::readFile(
        QDir(published).filePath(Page::htmlFilename(kTextPage, project(), QString(), false))));
    QVERIFY2(home.contains(QStringLiteral(" width=\"%1\" height=\"%2\"").arg(kTextPictureWidth).arg(storedSize().height())),
             qPrintable(home));
    const QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));

    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty() && road == QLatin1String("replace")) {
        ChromiumPeer chromium;
        QString why;
        QVERIFY2(chromium.screenshot(QUrl::fromLocalFile(QDir(published).filePath(Page::htmlFilename(kTextPage, project(), QString(), false))).toString(),
                                     QSize(1280, 2200), shots + QStringLiteral("/projectsave_text_picture_replaced.png"), 1000, &why),
                 qPrintable(why));
    }
}

// A picture shown in a text at a width of its own and as the text's background at that size,
// replaced through "Change current file" by a 2000 x 3 divider: both keep their width and a
// height of one pixel, in the page file and the published page, whose pictures all load.
void TestProjectSave::dividerInATextAndAsABackgroundKeepsAPixel()
{
    const QSize divider(2000, 3);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addPictures(kWidePicture);
    if (QTest::currentTestFailed())
        return;
    const QSize shown = addTextShowingTheWidePicture();
    // The text that holds the picture, and the fixed size of its own background.
    const auto textOf = [](Page &page) -> DataCompText * {
        for (DataComponent *component : page.components()) {
            auto *text = qobject_cast<DataCompText *>(component);
            const auto *record = text ? qobject_cast<LocalizedDataText *>(text->getLangData(QStringLiteral("en"))) : nullptr;
            if (record && !record->images().isEmpty())
                return text;
        }
        return nullptr;
    };
    {
        Page page;
        QVERIFY(page.openByKey(project(), kTextPage));
        DataCompText *text = textOf(page);
        QVERIFY(text);
        ComponentBackground *background = text->background();
        background->setType(ComponentBackground::ImageBackground);
        background->setDisplayMode(ComponentBackground::Constant);
        background->image()->setKey(kPicture);
        background->image()->transformation().setFixedSize(shown);
        QVERIFY(page.save(project()));
    }
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));

    replacePicture(divider);
    QVERIFY(publish(QString()));
    const QSize thin(kTextPictureWidth, 1);
    Page page;
    QVERIFY(page.openByKey(project(), kTextPage));
    DataCompText *text = textOf(page);
    QVERIFY(text);
    const auto *record = qobject_cast<LocalizedDataText *>(text->getLangData(QStringLiteral("en")));
    QCOMPARE(record->images().first()->transformation().fixedSize(), thin);
    QCOMPARE(text->background()->image()->transformation().fixedSize(), thin);

    const QString home = QString::fromUtf8(TestSupport::readFile(
        QDir(published).filePath(Page::htmlFilename(kTextPage, project(), QString(), false))));
    QVERIFY2(home.contains(QStringLiteral(" width=\"%1\" height=\"1\"").arg(kTextPictureWidth)), qPrintable(home));
    const QStringList broken = brokenPictures(published);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
}

void TestProjectSave::refusedReplacementLeavesThePagesAsTheyWere_data()
{
    QTest::addColumn<bool>("atRename");
    QTest::newRow("the picture's file cannot be replaced") << true;
    QTest::newRow("the second page saved for it cannot be written") << false;
}

// "Change current file" by a picture of another shape, refused once the first page was saved for
// the new content: the box says so, the picture and every page keep the old shape, and the next
// run leaves the folder as a fresh publication writes it, each picture at its source's shape.
void TestProjectSave::refusedReplacementLeavesThePagesAsTheyWere()
{
    QFETCH(bool, atRename);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addPictures(kWidePicture);
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    const QString picture = project()->keyPath(Project::ResourcesFolder, kPicture);
    const QByteArray before = TestSupport::readFile(picture);
    // The pages are saved in the order the finder gives them: the last one refuses.
    EntityRefImage reference;
    reference.setKey(kPicture);
    EntityFinderResult users;
    QVERIFY(DialogEntityFinder::findEntityUsages(&reference, users));
    QCOMPARE(users.pageKeys().size(), 2);
    const QString locked = atRename ? picture : project()->keyPath(Project::ElementsFolder, users.pageKeys().last());
    const QString chosen = writePicture(mScratch->filePath(QStringLiteral("chosen/view.jpg")), kTallPicture);
    QVERIFY(!chosen.isEmpty());
    {
        ReadOnlyFile refusing(locked);
        QVERIFY(refusing.holds());
        PanelTreeView panel(nullptr, project()->path(Project::ImagesFolderName), ResourcesTreeView::Images);
        panel.reloadVirtualTreeView();
        QStandardItem *item = panel.tree()->treeModel()->itemFromKey(kPicture);
        QVERIFY(item);
        QVERIFY(!panel.replaceFileContent(item, chosen));
    }
    QCOMPARE(TestSupport::readFile(picture), before);
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().contains(QDir::toNativeSeparators(locked)), qPrintable(mBoxes.first()));
    QVERIFY2(!mBoxes.first().contains(QStringLiteral("put back")), qPrintable(mBoxes.first()));

    QVERIFY(publish(QString()));
    QCOMPARE(picturesOfOtherShapes(published, QStringLiteral("view"), kWidePicture), QStringList());
    QCOMPARE(publishedPictureSize(published), inColumn(kWidePicture, 767));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
}

void TestProjectSave::replacementWritesOnlyThatPictureAndItsPages_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("replaced") << QString();
    QTest::newRow("refused: the picture's file cannot be replaced") << QStringLiteral("picture");
    QTest::newRow("refused: its page cannot be written") << QStringLiteral("page");
}

// A run enters a picture that the editor's index lacks: its file was gone while the site was
// refreshed, and is back. "Change current file" on the picture of the text then saves the page
// that shows both. The next run writes that picture's files and the pages that name it, no file
// of the other picture and no page without the replaced one; refused, it writes no picture.
void TestProjectSave::replacementWritesOnlyThatPictureAndItsPages()
{
    QFETCH(QString, refusal);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    addTextPicture(kWidePicture);
    addPictures(kWidePicture);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    removePicture();
    refreshWebSite();
    mBoxes.clear();
    putPictureBack();
    QVERIFY(publish(QString()));
    QVERIFY(publish(QString()));
    QCOMPARE(mWrittenFiles, 0);
    const auto before = fileIdentities(published);

    const QString chosen = writePicture(mScratch->filePath(QStringLiteral("chosen/text.jpg")), kTallPicture);
    QVERIFY(!chosen.isEmpty());
    if (refusal.isEmpty()) {
        replacePicture(kTallPicture, kTextPicture);
    } else {
        const QString locked = refusal == QLatin1String("picture") ? project()->keyPath(Project::ResourcesFolder, kTextPicture)
                                                                   : project()->keyPath(Project::ElementsFolder, kTextPage);
        ReadOnlyFile refusing(locked);
        QVERIFY(refusing.holds());
        PanelTreeView panel(nullptr, project()->path(Project::ImagesFolderName), ResourcesTreeView::Images);
        panel.reloadVirtualTreeView();
        QStandardItem *item = panel.tree()->treeModel()->itemFromKey(kTextPicture);
        QVERIFY(item);
        QVERIFY(!panel.replaceFileContent(item, chosen));
        QCOMPARE(mBoxes.size(), 1);
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(publish(QString()));

    // Besides the run's own marker and log.
    const QStringList written = writtenSince(published, before).filter(QRegularExpression(QStringLiteral("^[^$]")));
    QCOMPARE(mWrittenFiles, written.size());
    QStringList amiss;
    int pictures = 0;
    int pages = 0;
    for (const QString &file : written) {
        if (file.startsWith(QLatin1String("sl_images/"))) {
            ++pictures;
            if (!QFileInfo(file).fileName().startsWith(QLatin1String("text")))
                amiss << file;
            continue;
        }
        if (!file.endsWith(QLatin1String(".html")) && !file.endsWith(QLatin1String(".php")))
            continue;
        ++pages;
        if (!TestSupport::readFile(QDir(published).filePath(file)).contains("sl_images/text"))
            amiss << file;
    }
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss.join(QStringLiteral(", ")) + QStringLiteral(" among ")
                                         + written.join(QStringLiteral(", "))));
    QVERIFY2(refusal.isEmpty() ? pictures > 0 && pages > 0 : pictures == 0, qPrintable(written.join(QStringLiteral(", "))));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
}

// The screen settings changed while a page file cannot be written: the settings are kept, and a
// box names the page that keeps its pictures at the former sizes.
void TestProjectSave::screenSettingsSayAPageNotWrittenAgain()
{
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addPictures(kWidePicture);
    const QString page = project()->keyPath(Project::ElementsFolder, QStringLiteral("pages/other.xml"));
    ReadOnlyFile refusing(page);
    QVERIFY(refusing.holds());
    switchCascading();
    refusing.release();
    const QStringList said = mBoxes.filter(QDir::toNativeSeparators(page));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("The screen settings were saved, but a page could not be written again")),
             qPrintable(said.first()));
    QCOMPARE(mBoxes.size(), 1);
}

void TestProjectSave::pageSavedDuringARunIsPublishedAsSavedLast_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::addColumn<QString>("saveAfter");
    QTest::newRow("copy from before the run put back, the page edited") << true << "edit";
    QTest::newRow("copy from before the run put back, the page saved with no edit") << true << "plain";
    QTest::newRow("no copy put back") << false << "";
}

// A page saved while a run writes it, then the project folder put back from a copy taken before
// that run and the page saved again: the save gives the page the version that the run read, with
// other content. The next run publishes what the page holds now; with no copy put back, the
// page's style-sheet stamp is that of the version written, as a fresh publication writes it.
void TestProjectSave::pageSavedDuringARunIsPublishedAsSavedLast()
{
    QFETCH(bool, putBack);
    QFETCH(QString, saveAfter);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    addText(QStringLiteral("Welcome aboard"));
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    // A document of the user where a new page goes: the run asks before it writes anything.
    writePage(QStringLiteral("pages/extra.xml"), QStringLiteral("Extra"), kPageWithBlocWidths);
    if (QTest::currentTestFailed())
        return;
    const QString extra = Page::htmlFilename(QStringLiteral("pages/extra.xml"), project(), QString(), false);
    QVERIFY(TestSupport::writeFile(QDir(published).filePath(extra), "<p>the user's own</p>"));
    changePageText(QStringLiteral("Welcome on board"));
    const QString backup = mScratch->filePath(QStringLiteral("backup/"));
    QVERIFY(copyRegularFiles(mFolder, backup));
    Page before;
    QVERIFY(before.openByKey(project(), kTextPage));

    int asked = 0;
    mOnQuestion = [&] {
        ++asked;
        changePageText(QStringLiteral("Welcome ashore"));
    };
    QVERIFY(publish(QString()));
    mOnQuestion = nullptr;
    QCOMPARE(asked, 1);

    if (putBack)
        QVERIFY(restoreProject(backup));
    if (saveAfter == QLatin1String("edit")) {
        changePageText(QStringLiteral("Welcome home"));
    } else if (saveAfter == QLatin1String("plain")) {
        Page page;
        QVERIFY(page.openByKey(project(), kTextPage));
        QVERIFY(page.save(project()));
    }
    if (putBack) {
        // The version that the run read, given out again.
        Page saved;
        QVERIFY(saved.openByKey(project(), kTextPage));
        QCOMPARE(saved.version(), before.version() + 1);
    }
    QVERIFY(publish(QString()));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral(", "))));
    QVERIFY2(mBoxes.filter(QStringLiteral("could not")).isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

void TestProjectSave::pictureSettingsWriteAgainThePicturesTheyShape_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("pageOpen");
    QTest::addColumn<bool>("shaped");
    for (const char *setting : {"JPEG quality up", "JPEG quality down", "photo size"}) {
        for (const char *use : {"gallery", "carousel", "link", "image", "background"}) {
            // The albums' photo size is the box of the photos that take no box of their own.
            const bool shaped
                = qstrncmp(setting, "JPEG", 4) == 0 || qstrcmp(use, "gallery") == 0 || qstrcmp(use, "link") == 0;
            QTest::addRow("%s, %s", setting, use)
                << QString::fromLatin1(setting) << QString::fromLatin1(use) << false << shaped;
        }
    }
    QTest::newRow("JPEG quality up, carousel, its page open") << "JPEG quality up" << "carousel" << true << true;
    QTest::newRow("JPEG quality up, image, its page open") << "JPEG quality up" << "image" << true << true;
    QTest::newRow("photo size, gallery, its page open") << "photo size" << "gallery" << true << true;
    // The published screens size the carousel's box and the gallery's thumbnails through the
    // pages saved again, which are written again too: the medium screen no longer published.
    QTest::newRow("screens, carousel") << "screens" << "carousel" << false << true;
    QTest::newRow("screens, gallery") << "screens" << "gallery" << false << true;
}

// Published into a folder, then the JPEG quality or the albums' photo size changed in the
// project settings: the next run writes again the pictures whose bytes the setting changes,
// and nothing else; the folder then holds what a clean publication writes, and a further run
// writes nothing. So for the published screens, whose change writes the pages again.
void TestProjectSave::pictureSettingsWriteAgainThePicturesTheyShape()
{
    QFETCH(QString, setting);
    QFETCH(QString, use);
    QFETCH(bool, pageOpen);
    QFETCH(bool, shaped);
    makeProject(false);
    if (QTest::currentTestFailed())
        return;
    if (setting == QLatin1String("JPEG quality down")) {
        project()->generationOptions()->setJpegCompression(100);
        QVERIFY(project()->saveProject());
    }
    addPictureUse(use);
    if (QTest::currentTestFailed())
        return;
    const QString published = mScratch->filePath(QStringLiteral("published"));
    QVERIFY(publish(published));
    if (pageOpen)
        openInEditor(use == QLatin1String("background") ? kTextPage : QStringLiteral("pages/other.xml"));
    if (QTest::currentTestFailed())
        return;
    const auto before = fileIdentities(published);

    if (setting == QLatin1String("screens")) {
        switchCascading(true);
    } else {
        FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
        const bool size = setting == QLatin1String("photo size");
        auto *combo = frame.propertiesWidget()->findChild<ComboBox *>(size ? QStringLiteral("cb_size_photo")
                                                                           : QStringLiteral("cb_jpeg_quality"));
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findData(size ? 960 : setting == QLatin1String("JPEG quality up") ? 100 : -1));
        QVERIFY(combo->currentIndex() >= 0);
        emit combo->activated(combo->currentIndex());
        QVERIFY(frame.modifierManager()->internalSave());
    }
    QVERIFY(publish(QString()));

    const QStringList written = writtenSince(published, before).filter(QRegularExpression(QStringLiteral("^[^$]")));
    const QStringList stale = staleAgainstAFreshSite(published);
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("unlike a clean publication: ") + stale.join(QStringLiteral(", "))));
    if (setting == QLatin1String("screens"))
        QVERIFY2(!written.filter(QStringLiteral("sl_p_albums/")).isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
    // Besides the run's own marker and log: pictures only, and no thumbnail, which follows
    // neither setting.
    const QStringList others = written.filter(QRegularExpression(QStringLiteral("^(?!.*\\.jpg$)|/thumb/")));
    QVERIFY2(setting == QLatin1String("screens") || others.isEmpty(),
             qPrintable(QStringLiteral("written besides pictures: ") + others.join(QStringLiteral(", "))));
    QVERIFY2(written.isEmpty() != shaped, qPrintable(QStringLiteral("written: ") + written.join(QStringLiteral(", "))));
    QVERIFY(publish(QString()));
    QCOMPARE(mWrittenFiles, 0);
}

QTEST_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
