/*
 * Runs the photo-album screens against a real project in a temporary folder and compares what the
 * widgets show with what lies on disk. Before each run init() opens a new project; makeAlbum and
 * the makePage helpers then write albums and pages, and the widget under test is usually built
 * after them so that it reads them. Dialogs raised on the way are answered by BoxAnswers,
 * ModalAnswerer or a lambda, so a run needs no user. Disk failures are provoked by a folder where
 * a file goes, a file where a folder goes, or a tiny disk mounted on the albums folder.
 */
#include "LocalFolderMarks.h"
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FrameGalleryManager/LocalizedGalleryImageData.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameGalleryManager/DialogGalleryManager.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/FrameGalleryManager.h"
#include "src/FrameGalleryManager/GalleriesTreeView.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FrameGalleryManager/GalleryGraphicPropertiesDialog.h"
#include "src/FrameGalleryManager/GalleryManagerWidget.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/GalleryWidget.h"
#include "src/FrameGalleryManager/ImageOrganizeItem.h"
#include "src/FrameGalleryManager/ImageOrganizeView.h"
#include "src/FrameGalleryManager/ImageOrganizeViewport.h"
#include "src/FrameGalleryManager/ImagePropertyWidget.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Carousel/ItemCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Gallery/InspectorCompGallery.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "src/Shell/Frames/FrameDialogBaseSL.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "widgetry/Widgets/LineEdit/TextFieldCharacterFilter.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileDialog>
#include <QMainWindow>
#include <QInputDialog>
#include <QStackedWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardPaths>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <memory>

MOBJECT_REGISTER(DataCompRefsProbe)

// The photo-album screens on scratch projects: the photo grid's flow and drops, the album
// edition's copies, removals and failed saves, the album manager's removals and clean-up, the
// album page of the link editor and the banner settings dialog.
namespace {

// The picture is one flat colour, so pictures of the same size are alike and tests tell them apart
// by name or size. The folder has to exist already: QImage::save makes no directories and returns
// false without one.
bool writeJpeg(const QString &path, const QSize &size)
{
    // A QImage built from a size has uninitialised pixels, so the fill is needed for a repeatable
    // file. RGB32 carries no alpha, which JPEG could not store anyway.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image.save(path, "JPG", 90);
}

// Six keys, with no files behind them in the folder the grid tests pass. Six fill two rows of
// three columns or three rows of two, and the position is easy to read off the letter: c is index
// 2, f is index 5.
QStringList letters()
{
    return {"a", "b", "c", "d", "e", "f"};
}

// The dialogs and boxes shown while it lives, answered with the given button.
class BoxAnswers
{
public:
    // The lambda keeps a pointer to this object, so the object must stay where it is and outlive
    // the dialogs it answers. Message boxes get the given answer; dialogs of another kind are
    // recorded by class name and rejected, whatever the answer is.
    explicit BoxAnswers(int answer = QMessageBox::Ok)
    {
        DialogBase::setTestAnswerer([this, answer](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                texts << box->text();
                QStringList shown;
                // The buttons are asked for in this fixed order, not in the order the box lays
                // them out, so a test can compare plain lists. A box with its own texts for Yes,
                // No and Cancel gives, for example, Remove all, Remove the empty ones, Cancel.
                for (const auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
                    if (const QAbstractButton *button = box->button(which))
                        shown << button->text().remove(QLatin1Char('&'));
                }
                buttons << shown;
                // A box without default button adds an empty string, which keeps this list in step
                // with the list of buttons. The ampersand that Qt uses to mark a shortcut letter
                // is taken out so that the plain words can be compared.
                defaults << (box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString());
                // The box has to be on screen before it can be grabbed, and it is hidden again
                // before the answer is returned. When several boxes come in a row they are saved
                // under the same path, so the last one is what remains.
                if (!picture.isEmpty()) {
                    box->show();
                    if (QTest::qWaitForWindowExposed(box))
                        box->grab().save(picture);
                    box->hide();
                }
                return answer;
            }
            // Only texts grows here, not buttons or defaults. The three lists therefore share
            // their indexes only while the dialogs shown are all message boxes.
            texts << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        });
    }
    // Clears the one static answerer, whoever set it last. Two of these objects should not
    // overlap: the end of the inner one would leave the outer one without effect.
    ~BoxAnswers() { DialogBase::setTestAnswerer({}); }
    // One entry for each dialog, in the order shown: the text of a message box, or the class name
    // of another dialog. An empty list is how tests check that nothing was asked or said.
    QStringList texts;
    // The buttons' texts of each box, and the text of its default button.
    QList<QStringList> buttons;
    QStringList defaults;
    // Where a picture of the box goes, when set.
    QString picture;
};

// Sends the enter, move and drop events straight to the widget, with no QDrag and no real pointer.
// sendEvent returns once the event is handled, so the result can be checked right after the call.
// The mime data stays the caller's, and both copy and move are offered, which suits dropped files
// as well as photos moved inside the grid.
void sendDrop(QWidget *target, QMimeData *data, const QPoint &pos)
{
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Drags the first photo of the grid behind the last one, as the user does.
void moveFirstPhotoToTheEnd(GalleryEditionWidget *editor)
{
    ImageOrganizeViewport *viewport = editor->grid()->itemWidget();
    // The photo to move is known by this mark alone: the mime data below carries the grid's own
    // type with no content. It must be set before the drop.
    viewport->items().at(0)->setDragged(true);
    QMimeData data;
    data.setData(ImageOrganizeViewport::mimeTypeSl(), QByteArray());
    // The position of the drop only makes sense for a known layout. A view 700 wide gives three
    // columns of 200, so the point (500, 300) lies in the third column of the second row. With a,
    // b and c and a dragged, that is behind c, and the order becomes b, c, a.
    editor->grid()->resize(700, 500);
    editor->grid()->updateViewportWidth();
    sendDrop(viewport, &data, QPoint(500, 300));
    // Ends the drag as the source of a real one would after the drop, so that no photo stays
    // marked as dragged.
    viewport->endDrag();
}

// The album's edition as the user opens it: in the album manager, or in an album component's
// dialog; saved as each saves it.
struct AlbumEdition
{
    // Exactly one of manager and dialog is made, and edition points at the editing widget inside
    // it. Tests can then change the photos the same way in both cases and leave the difference to
    // save().
    AlbumEdition(bool inManager, const QString &key)
    {
        reference.setKey(key);
        if (inManager) {
            manager = std::make_unique<GalleryManagerWidget>(nullptr, true, key);
            edition = manager->editor();
        } else {
            dialog = std::make_unique<GalleryEditionDialog>(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
            edition = dialog->editionWidget();
        }
    }

    // Tells whether the save went through. The manager also returns true when there was nothing to
    // save. For the dialog the answer is its result, which is Rejected from the start and stays so
    // when accept() is refused; once it has been accepted it reads Accepted from then on.
    bool save()
    {
        if (manager)
            return manager->saveIfModified();
        dialog->accept();
        return dialog->result() == QDialog::Accepted;
    }

    // The dialog works on this object through a pointer. Being declared first it is destroyed
    // last, after the dialog that uses it; keep that order.
    EntityRefGallery reference;
    std::unique_ptr<GalleryManagerWidget> manager;
    std::unique_ptr<GalleryEditionDialog> dialog;
    // Not owned: it belongs to the manager or the dialog above and is valid as long as this object
    // lives.
    GalleryEditionWidget *edition = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with a partner ending
// in _data runs once for each row of it, and init() and cleanup() surround each of those runs, so
// no row sees the albums of another.
class TestAlbumGui : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridColumns_data();
    void gridColumns();
    void gridReorderByDrop_data();
    void gridReorderByDrop();
    void gridFileDrops();
    void gridDeleteButtonAndSelection();

    void editionCopiesPhotos();
    void editionRemovalFollowsSaveOrCancel_data();
    void editionRemovalFollowsSaveOrCancel();
    void newAlbumCancelledLeavesNothing();
    void okWritesAndMarksOnlyAChange_data();
    void okWritesAndMarksOnlyAChange();
    void failedSaveKeepsEverything();
    void cancelAfterChangeOfAlbumKeepsThatAlbum_data();
    void cancelAfterChangeOfAlbumKeepsThatAlbum();
    void albumWithoutFileStartsFromDefaults_data();
    void albumWithoutFileStartsFromDefaults();
    void bannerSetBeforeTheFirstPhotoStays();
    void albumFolderThatCannotBeMadeTakesNoPhoto_data();
    void albumFolderThatCannotBeMadeTakesNoPhoto();
    void photosOnAFullDiskAreSaidAndNotAdded_data();
    void photosOnAFullDiskAreSaidAndNotAdded();

    void managerSaveRaisesVersionAndRefreshesPages();
    void managerSavesNoAlbumThatItsPagesCannotFollow();
    void albumSaveIsNotedBeforeItsVersionRises_data();
    void albumSaveIsNotedBeforeItsVersionRises();
    void managerCleanAsksAndRemovesEmptyOnes();
    void managerCleanNamesWhatItRemoves_data();
    void managerCleanNamesWhatItRemoves();
    void managerCleanKeepsTheEditedAlbum();
    void managerCleanOfTheEditedAlbum_data();
    void managerCleanOfTheEditedAlbum();
    void managerNewAlbumsTakeTheCurrentFolder();
    void managerNewAlbumNameKeepsWhatAFileCanHold();
    void managerNewAlbumWithoutFolderSaysWhy();
    void managerRefusesRemovingUsedAlbum();
    void managerRemovalThatTheDiskRefusesIsSaid_data();
    void managerRemovalThatTheDiskRefusesIsSaid();
    void frameButtonsAndBack();
    void frameLeftWithoutSavingWhenTheDiskRefusesTheAlbum_data();
    void frameLeftWithoutSavingWhenTheDiskRefusesTheAlbum();
    void leavingWithoutSavingKeepsThePhotosTheAlbumNames_data();
    void leavingWithoutSavingKeepsThePhotosTheAlbumNames();
    void albumWhoseVersionIsRefusedIsNeverSaidSaved_data();
    void albumWhoseVersionIsRefusedIsNeverSaidSaved();
    void photoWhoseFileIsGoneStaysInTheSavedAlbum_data();
    void photoWhoseFileIsGoneStaysInTheSavedAlbum();
    void galleryWidgetStoresAlbumLink();
    void managerAlbumIsGeneratedForItsComponent_data();
    void managerAlbumIsGeneratedForItsComponent();
    void copiedComponentGetsAnAlbumOfItsOwn_data();
    void copiedComponentGetsAnAlbumOfItsOwn();
    void copiedComponentOnAFullDiskKeepsNoPartialAlbum_data();
    void copiedComponentOnAFullDiskKeepsNoPartialAlbum();
    void carouselItemDecodesOffTheGuiThread_data();
    void carouselItemDecodesOffTheGuiThread();

    void graphicPropertiesDialog();
    void carouselPhotoLinkNeedsCaption();

private:
    // The path ends with a slash: tests append an album key directly, and chopped(1) gives the
    // name of the folder itself. It is worked out from the open project at each call, so it has no
    // use before init() has opened one.
    QString albums() const { return CentralizedComponentTools::entitiesRootPath(Project::instance()); }
    // An album folder with side file, photos of 400 x 300 and its gallery.xml.
    bool makeAlbum(const QString &key, const QStringList &photos, const QString &title = QString());
    // A page whose component refers to the album.
    bool makePageUsing(const QString &pageKey, const QString &albumKey);
    // A page whose album component shows the album.
    bool makePageShowing(const QString &pageKey, const QString &albumKey);
    // Publishes the project into the folder, as the dashboard's Publish does.
    bool publishInto(const QString &folder);
    // The photos of the album's published list, in its order; a line saying so without list.
    static QStringList publishedPhotos(const QString &folder, const QString &albumKey);
    // The room, in bytes, that gallery.xml of the album takes once written.
    static qint64 albumFileRoom(const GalleryObject *album);

    // Holds the project folder and the files that play the user's photos. It is replaced in
    // init(), and the folder of the run before is deleted with the old object.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestAlbumGui::initTestCase()
{
    // Test mode moves the standard locations to folders of their own, so settings written through
    // them do not mix with the user's. It has to be set before a project is opened, and this slot
    // runs before the others.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_albumgui"));
}

void TestAlbumGui::init()
{
    // The project is closed before mDir is replaced, because replacing it deletes the folder that
    // the project was opened from.
    Project::instance()->closeProject();
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    const QString folder = mDir->path() + QStringLiteral("/site/");
    // Makes the site folder as well, on the way to elements/pages; the project file saved below
    // goes into it.
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // This temporary Project only writes the project file. The shared instance then opens it from
    // disk, as it would a user's project. The language fr matters later: the published lists are
    // looked up under that language.
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Can only come after openProject, since the path is that of the open project. Tests that
    // expect an empty list of albums, or put a file in place of this folder, start from it.
    QDir().mkpath(albums());
}

void TestAlbumGui::cleanup()
{
    // A failed QVERIFY or QCOMPARE leaves a test at once, before the line that would reset the
    // answerer. Resetting it here keeps its lambda, with references to dead local variables, from
    // being called in the next test.
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
}

// The order of the photos is the order stored in gallery.xml. No version.txt is written: a test
// that compares versions has to call incrementVersion first. An empty list of photos gives an
// empty album that still has its folder, side file and gallery.xml.
bool TestAlbumGui::makeAlbum(const QString &key, const QStringList &photos, const QString &title)
{
    const QString folder = albums() + key + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        return false;
    GalleryObject album;
    for (const QString &photo : photos) {
        if (!writeJpeg(folder + photo, QSize(400, 300)))
            return false;
        album.appendImage(new ImageGallery(photo));
    }
    // The side file holds the title and lies outside the album's own folder. If it cannot be
    // written, the album file is not tried, and the caller sees one failure for both.
    return VFileData(key, QString(), title, QString()).writeFile(albums() + key)
        && album.save(key, Project::instance());
}

// The reference sits in a probe component, which is enough where a test only asks whether the
// album is used. Where the album has to be published, makePageShowing puts a real album component
// on the page.
bool TestAlbumGui::makePageUsing(const QString &pageKey, const QString &albumKey)
{
    auto page = createPage(Project::instance(), pageKey);
    if (!page)
        return false;
    auto *probe = addProbe(page.get());
    addRef<EntityRefGallery>(probe, albumKey);
    return page->save(Project::instance());
}

// Builds the smallest layout that can show an album: one container, one row, one DataCompGallery.
// Each element is put in its parent's list and also told its parent; the two links are separate
// steps and both are made here.
bool TestAlbumGui::makePageShowing(const QString &pageKey, const QString &albumKey)
{
    auto page = createPage(Project::instance(), pageKey);
    if (!page)
        return false;
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    container->setParentGeneric(page->layout());
    DataRow *row = container->addRow();
    auto *gallery = new DataCompGallery;
    row->elementList().append(gallery);
    gallery->setParentGeneric(row);
    gallery->gallery()->setKey(albumKey);
    return page->save(Project::instance());
}

bool TestAlbumGui::publishInto(const QString &folder)
{
    // The settings are loaded before they are changed, so that saving them alters just the local
    // folder and its switch.
    PublicationSettings settings;
    PublicationSettingsMgr publication(Project::instance());
    if (!publication.load(settings))
        return false;
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder);
    if (!publication.save(settings))
        return false;
    // Answers the boxes that the run might raise, which would otherwise wait for a user. What they
    // said ends up in the log below.
    BoxAnswers boxes;
    Synchronizer synchronizer;
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy said(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.publish(Project::instance());
    // True only when success was signalled and the run has ended, which also means that the local
    // synchronizer is not destroyed under a run still going. Each wait lasts at most 300000 ms,
    // five minutes; without the signal the second wait is skipped and the result is false.
    const bool done = finished.wait(300000) && synchronizer.wait(300000);
    // These messages do not change the result. They go to the test's log, so that a false return
    // can be traced to its reason.
    for (const QList<QVariant> &message : qAsConst(said))
        qWarning("publication said: %s", qPrintable(message.first().toString()));
    if (!boxes.texts.isEmpty())
        qWarning("publication said: %s", qPrintable(boxes.texts.join(QLatin1Char('\n'))));
    return done;
}

// Walks the whole published folder for the French list and takes the first one that lies under the
// album's key. An album published with no photos gives an empty list, while no list at all gives
// the one odd line at the end, so a comparison can tell the two apart.
QStringList TestAlbumGui::publishedPhotos(const QString &folder, const QString &albumKey)
{
    QStringList photos;
    QDirIterator found(folder, {GalleryTools::jsonFileName(QStringLiteral("fr"))}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        // The slashes on both sides make the key match a whole folder name: p_album_a does not
        // match a folder called p_album_ab.
        if (!path.contains(QLatin1Char('/') + albumKey + QLatin1Char('/')))
            continue;
        // Text that is not a JSON array gives an empty array here, and so an empty list of photos.
        // Of each href just the file name is kept, without path or query, so the result compares
        // directly with the names in the album.
        const QJsonArray list = QJsonDocument::fromJson(TestSupport::readFile(path)).array();
        for (const QJsonValue &photo : list)
            photos << QUrl(photo.toObject().value(QStringLiteral("href")).toString()).fileName();
        return photos;
    }
    return {QStringLiteral("(no published list)")};
}

// Writes the album to a scratch folder and measures the file, so the album on the small disk is
// not touched. Returns -1 when even that fails.
qint64 TestAlbumGui::albumFileRoom(const GalleryObject *album)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("gallery.xml"));
    // The qualified call picks the base class's save to a plain path, not the album's own save
    // with key and project.
    if (!album->MObject::save(path))
        return -1;
    // Rounds up to whole blocks of 4096 bytes, as a file takes them on disk: 1 byte gives 4096,
    // 4096 stays 4096, and 5000 gives 9095 / 4096 = 2 blocks, so 8192.
    return (QFileInfo(path).size() + 4095) / 4096 * 4096;
}

void TestAlbumGui::gridColumns_data()
{
    // The expected width of the viewport is a whole number of cells of 200. 700 holds three of
    // them and 599 only two, one pixel short of the third. 150 holds none, and the grid still
    // keeps one column.
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("viewportWidth");
    QTest::newRow("700 gives 3 columns") << 700 << 600;
    QTest::newRow("599 gives 2 columns") << 599 << 400;
    QTest::newRow("narrower than a cell keeps one") << 150 << 200;
}

void TestAlbumGui::gridColumns()
{
    QFETCH(int, viewWidth);
    QFETCH(int, viewportWidth);
    ImageOrganizeView view;
    // Lets resize() go down to 150 for the narrowest row, whatever minimum width the view has set
    // for itself.
    view.setMinimumWidth(0);
    view.setImages(mDir->path() + QLatin1Char('/'), letters());
    view.resize(viewWidth, 500);
    view.updateViewportWidth();
    QCOMPARE(view.itemWidget()->width(), viewportWidth);
    // Items fill the rows left to right; the last one starts the row its column count gives.
    const int columns = viewportWidth / 200;
    const QList<ImageOrganizeItem *> items = view.itemWidget()->items();
    // Checks the sixth photo, index 5. With three columns it stands at (400, 200) and the grid is
    // at least 400 high; with two at (200, 400) and 600; with one at (0, 1000) and 1200.
    QCOMPARE(items.at(5)->pos(), QPoint((5 % columns) * 200, (5 / columns) * 200));
    QCOMPARE(view.itemWidget()->minimumHeight(), ((5 / columns) + 1) * 200);
}

void TestAlbumGui::gridReorderByDrop_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QStringList>("order");
    // With c dragged the flow is a b d / e f: f's cell is the second of the second row.
    QTest::newRow("on f") << QPoint(300, 300) << QStringList{"a", "b", "d", "e", "c", "f"};
    // The point (500, 300) is column 500 / 200 = 2 and row 300 / 200 = 1. Once c is out of the
    // flow that cell is free, so the drop appends. The point (50, 50) below is the first cell, so
    // c lands before a.
    QTest::newRow("after the last") << QPoint(500, 300) << QStringList{"a", "b", "d", "e", "f", "c"};
    QTest::newRow("on a") << QPoint(50, 50) << QStringList{"c", "a", "b", "d", "e", "f"};
}

void TestAlbumGui::gridReorderByDrop()
{
    QFETCH(QPoint, pos);
    QFETCH(QStringList, order);
    ImageOrganizeView view;
    view.resize(700, 500);
    view.setImages(mDir->path() + QLatin1Char('/'), letters());
    view.updateViewportWidth();
    ImageOrganizeViewport *viewport = view.itemWidget();
    // Made after setImages, so that filling the grid cannot count as a change by the user.
    QSignalSpy modified(&view, &ImageOrganizeView::modified);
    // Index 2 is c. After the new layout d moves up from (0, 200) into the cell that c had, (400,
    // 0). The dragged photo stays in items(), which is why d is still at index 3.
    viewport->items().at(2)->setDragged(true);
    viewport->layoutItems();
    // The dragged photo leaves the flow; a completed row keeps a free row below it.
    QCOMPARE(viewport->items().at(3)->pos(), QPoint(400, 0));

    // The three events are sent one by one here, not through sendDrop, because the gap has to be
    // looked at between the move and the drop.
    auto *data = new QMimeData;
    data->setData(ImageOrganizeViewport::mimeTypeSl(), QByteArray());
    // The application hands moves and drops to the widget that took the drag's entry.
    QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    // Where c ends up last there is no photo under the pointer to open a gap before, so that row
    // skips the check. In the other rows the photo behind the gap must still stand on a column
    // edge, a multiple of 200.
    if (order.last() != QLatin1String("c")) {
        // A gap opens before the photo under the pointer.
        const int gapIndex = viewport->dropIndex();
        QVERIFY(gapIndex >= 0);
        QCOMPARE(viewport->items().at(gapIndex)->pos().x() % 200, 0);
    }
    QDropEvent drop(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    viewport->endDrag();
    // One drop is one change, whatever the number of photos that shift. Afterwards the grid is
    // idle again: dropIndex is back to -1 and no photo is marked as dragged.
    QCOMPARE(view.keys(), order);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(viewport->dropIndex(), -1);
    QCOMPARE(viewport->draggedItems().size(), 0);
    delete data;
}

void TestAlbumGui::gridFileDrops()
{
    const QString source = mDir->path() + QStringLiteral("/drops/");
    QVERIFY(QDir().mkpath(source));
    QList<QUrl> jpegs;
    // The third name has the longer extension .jpeg, so both spellings are shown to be taken.
    for (const QString &name : {"one.jpg", "two.jpg", "three.jpeg"}) {
        QVERIFY(writeJpeg(source + name, QSize(40, 30)));
        jpegs << QUrl::fromLocalFile(source + name);
    }
    QImage png(10, 10, QImage::Format_ARGB32);
    png.fill(Qt::red);
    QVERIFY(png.save(source + QStringLiteral("pic.png"), "PNG"));

    ImageOrganizeView view;
    view.resize(700, 500);
    view.setImages(mDir->path() + QLatin1Char('/'), letters());
    view.updateViewportWidth();
    QSignalSpy requests(&view, &ImageOrganizeView::requestAddImageFromDisk);

    QMimeData pngData;
    pngData.setUrls({QUrl::fromLocalFile(source + QStringLiteral("pic.png"))});
    // A picture in another format raises no request, although it is a valid image file.
    sendDrop(view.itemWidget(), &pngData, QPoint(500, 100));
    QCOMPARE(requests.count(), 0);

    QMimeData jpegData;
    jpegData.setUrls(jpegs);
    // All the files of one drop come in a single request, in the order of the mime data, followed
    // by the index to insert at. The point (500, 100) is column 2 of row 0, hence index 2. The
    // grid only asks; copying the files is the work of the edition widget.
    sendDrop(view.itemWidget(), &jpegData, QPoint(500, 100));
    QCOMPARE(requests.count(), 1);
    QStringList expected;
    for (const QUrl &url : qAsConst(jpegs))
        expected << url.toLocalFile();
    QCOMPARE(requests.first().at(0).toStringList(), expected);
    QCOMPARE(requests.first().at(1).toInt(), 2);
    QCOMPARE(view.itemWidget()->dropIndex(), -1);

    // Read-only grids take nothing.
    view.setReadOnly(true);
    sendDrop(view.itemWidget(), &jpegData, QPoint(500, 100));
    QCOMPARE(requests.count(), 1);
}

void TestAlbumGui::gridDeleteButtonAndSelection()
{
    ImageOrganizeView view;
    view.resize(700, 500);
    view.setImages(mDir->path() + QLatin1Char('/'), letters());
    view.updateViewportWidth();
    // The widget has to be exposed before the simulated mouse and key events are sent to it.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy removals(&view, &ImageOrganizeView::requestRemoveItem);
    QSignalSpy selections(&view, &ImageOrganizeView::selectionChanged);
    // A copy of the list of pointers. It stays usable because no photo is taken out of the grid
    // before the last lines of the test.
    const QList<ImageOrganizeItem *> items = view.itemWidget()->items();

    // The point (100, 100) is the middle of a 200 x 200 cell, clear of the delete button. The
    // second click replaces the first selection and does not add to it, so d alone is selected
    // after two changes.
    QTest::mouseClick(items.at(1), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseClick(items.at(3), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(view.selectedKeys(), QStringList{"d"});
    QCOMPARE(selections.count(), 2);

    // The button is 24 x 24 and its right edge lies 3 pixels inside that of the image. Clicking it
    // must only ask for the removal of e: the selection stays on d.
    const QRect button = items.at(4)->deleteButtonRect();
    QCOMPARE(button.size(), QSize(24, 24));
    QCOMPARE(button.right(), items.at(4)->imageRect().right() - 3);
    QTest::mouseClick(items.at(4), Qt::LeftButton, Qt::NoModifier, button.center());
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.first().at(0).toString(), QStringLiteral("e"));
    QCOMPARE(view.selectedKeys(), QStringList{"d"});

    // The Delete key asks for the selected photo; the grid itself changes nothing.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(removals.count(), 2);
    QCOMPARE(removals.last().at(0).toString(), QStringLiteral("d"));
    QCOMPARE(view.keys(), letters());

    // In a read-only grid a click does not move the selection and Delete asks for nothing, so both
    // the selection and the count of requests stay as they were.
    view.setReadOnly(true);
    QTest::mouseClick(items.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(view.selectedKeys(), QStringList{"d"});
    QCOMPARE(removals.count(), 2);

    // removeImage is the call that really takes a photo out. It works on the read-only grid too,
    // since read-only concerns the user's actions, and it returns false for a key that is not
    // there.
    QVERIFY(view.removeImage(QStringLiteral("a")));
    QVERIFY(!view.removeImage(QStringLiteral("zz")));
    QCOMPARE(view.keys().size(), 5);
}

void TestAlbumGui::editionCopiesPhotos()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_fix"), {"photo.jpg"}));
    const QString folder = albums() + QStringLiteral("p_album_fix/");
    const QString source = mDir->path() + QStringLiteral("/src/");
    QVERIFY(QDir().mkpath(source));
    // The name differs from the photo already in the album by case alone. The copy is put in lower
    // case, collides with photo.jpg and becomes photo1.jpg. Its 6000 x 4000 pixels are also more
    // than an album keeps, unlike the 1200 x 800 of the second file.
    QVERIFY(writeJpeg(source + QStringLiteral("Photo.JPG"), QSize(6000, 4000)));
    QVERIFY(writeJpeg(source + QStringLiteral("small.jpg"), QSize(1200, 800)));

    EntityRefGallery reference;
    reference.setKey(QStringLiteral("p_album_fix"));
    GalleryEditionWidget edition(nullptr, &reference, GalleryEditionWidget::ManagerContext);
    QSignalSpy modified(&edition, QOverload<bool>::of(&GalleryEditionWidget::modified));
    // An index of -1 appends. Two photos are added in one call, and the modified signal with its
    // bool comes once.
    edition.addNewImageFromDisk({source + QStringLiteral("Photo.JPG"), source + QStringLiteral("small.jpg")}, -1);
    QCOMPARE(edition.grid()->keys(), (QStringList{"photo.jpg", "photo1.jpg", "small.jpg"}));
    QCOMPARE(edition.workingAlbum()->imageFileNames(), (QStringList{"photo.jpg", "photo1.jpg", "small.jpg"}));
    QVERIFY(edition.isModified());
    QCOMPARE(modified.count(), 1);

    // The size is read by ImageMagick's identify, an outside program that must be installed, so
    // the check does not rest on the code that wrote the file. The expected size keeps the
    // proportions: 6000 x 0.64 = 3840 and 4000 x 0.64 = 2560.
    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h"), folder + QStringLiteral("photo1.jpg")});
    QVERIFY(identify.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(identify.readAllStandardOutput()).trimmed(), QStringLiteral("3840x2560"));
    // cmp returns 0 only for equal bytes: a photo small enough is copied as it is and not encoded
    // again, which would cost quality.
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), source + QStringLiteral("small.jpg"), folder + QStringLiteral("small.jpg")}), 0);

    // Two files dropped on the second photo land before it, the later one first.
    QVERIFY(writeJpeg(source + QStringLiteral("x.jpg"), QSize(100, 100)));
    QVERIFY(writeJpeg(source + QStringLiteral("y.jpg"), QSize(100, 100)));
    // Both are inserted at index 1 in turn: x goes between photo.jpg and photo1.jpg, then y takes
    // index 1 and pushes x to 2.
    edition.addNewImageFromDisk({source + QStringLiteral("x.jpg"), source + QStringLiteral("y.jpg")}, 1);
    QCOMPARE(edition.grid()->keys(), (QStringList{"photo.jpg", "y.jpg", "x.jpg", "photo1.jpg", "small.jpg"}));
    QVERIFY(edition.save());
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_fix"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), (QStringList{"photo.jpg", "y.jpg", "x.jpg", "photo1.jpg", "small.jpg"}));
    QVERIFY(!edition.isModified());
}

void TestAlbumGui::editionRemovalFollowsSaveOrCancel_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save deletes the file") << true;
    QTest::newRow("cancel keeps the file") << false;
}

void TestAlbumGui::editionRemovalFollowsSaveOrCancel()
{
    QFETCH(bool, save);
    QVERIFY(makeAlbum(QStringLiteral("p_album_rm"), {"a.jpg", "b.jpg"}));
    const QString file = albums() + QStringLiteral("p_album_rm/a.jpg");
    EntityRefGallery reference;
    reference.setKey(QStringLiteral("p_album_rm"));
    GalleryEditionWidget edition(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
    edition.grid()->itemWidget()->items().first()->setSelected(true);
    // The slot is called by hand because the photo was selected by the program and not by a click.
    // Without it the panel of photo properties would have no current photo to let go of below.
    edition.onSelectionChanged();
    QVERIFY(edition.photoProperties()->currentPhoto());
    // The removal takes the photo out of the working album and the panel at once, but leaves its
    // file alone. What becomes of the file is decided later: save() deletes it, cancel() keeps it,
    // and gallery.xml then names one photo or still two.
    edition.removeImage(QStringLiteral("a.jpg"));
    QVERIFY(!edition.photoProperties()->currentPhoto());
    QCOMPARE(edition.photoCount(), 1);
    QVERIFY(QFile::exists(file));
    if (save)
        QVERIFY(edition.save());
    else
        edition.cancel();
    QCOMPARE(QFile::exists(file), !save);
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_rm"), Project::instance()));
    QCOMPARE(stored.imageFileNames().size(), save ? 1 : 2);
}

void TestAlbumGui::newAlbumCancelledLeavesNothing()
{
    const QString source = mDir->path() + QStringLiteral("/new.jpg");
    QVERIFY(writeJpeg(source, QSize(100, 80)));
    // The reference starts without a key, meaning no album yet. The first photo makes the folder,
    // and the new key is written into this object by the dialog, so the test reads it from here.
    EntityRefGallery reference;
    GalleryEditionDialog dialog(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
    dialog.editionWidget()->addNewImageFromDisk({source}, -1);
    QVERIFY(reference.key().startsWith(QLatin1String("p_album_")));
    QVERIFY(QFile::exists(albums() + reference.key() + QStringLiteral("/new.jpg")));
    // Cancelling takes back what this edition made: the folder with its photo goes, and the
    // reference is empty again. A key left behind would name an album that does not exist.
    dialog.reject();
    QVERIFY(reference.key().isEmpty());
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), QStringList());

    // OK on a new album left empty closes without a folder and without a warning.
    GalleryEditionDialog empty(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
    QSignalSpy finished(&empty, &QDialog::finished);
    BoxAnswers boxes;
    empty.accept();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(reference.key().isEmpty());
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), QStringList());
}

void TestAlbumGui::okWritesAndMarksOnlyAChange_data()
{
    // change is what the dialog's answerer does, changed whether that counts as an edit, and
    // termination whether the dialog is closed by closeForTermination() and not by OK. Selecting a
    // photo is no edit.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("termination");
    QTest::newRow("nothing") << "" << false << false;
    QTest::newRow("a photo selected") << "select" << false << false;
    QTest::newRow("a photo moved") << "move" << true << false;
    QTest::newRow("a photo removed") << "remove" << true << false;
    QTest::newRow("termination, a photo selected") << "select" << false << true;
    QTest::newRow("termination, a photo moved, Yes") << "move" << true << true;
}

// OK in the album's dialog, opened from the album component's inspector: the album is written
// with a new version, and the page told, only when something changed. A termination asks about
// the dialog only then, and its Yes does what OK does.
void TestAlbumGui::okWritesAndMarksOnlyAChange()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    QFETCH(bool, termination);
    const QString key = QStringLiteral("p_album_ok");
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg", "c.jpg"}));
    // Makes sure there is a version.txt. Without it both readings of the version would be empty,
    // and equal, whatever OK had done.
    QVERIFY(GalleryTools::incrementVersion(Project::instance(), key));
    const QString xml = GalleryObject::galleryFilePath(key, Project::instance());
    const QString versionFile = GalleryTools::versionFilePath(Project::instance(), key);
    const QByteArray album = TestSupport::readFile(xml);
    const QByteArray version = TestSupport::readFile(versionFile);

    PageLayoutEditor editor;
    DataCompGallery data;
    data.gallery()->setKey(key);
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    QVERIFY(item);
    editor.scene()->addItem(item);
    InspectorCompGallery inspector;
    inspector.setItem(item);
    QSignalSpy modified(&inspector, &InspectorComponent::modified);
    int shown = 0;
    int asked = 0;
    // This lambda plays the user inside the dialog. It is entered a second time, for the message
    // box, while the first call is still running: closeForTermination() raises the question from
    // within. shown counts the edition dialog, asked the boxes.
    DialogBase::setTestAnswerer([&change, &shown, &asked, termination](QDialog &dialog) {
        if (qobject_cast<QMessageBox *>(&dialog)) {
            ++asked;
            return int(QMessageBox::Yes);
        }
        auto *edition = qobject_cast<GalleryEditionDialog *>(&dialog);
        if (!edition)
            return int(QDialog::Rejected);
        ++shown;
        GalleryEditionWidget *widget = edition->editionWidget();
        if (change == QLatin1String("select")) {
            widget->grid()->itemWidget()->items().first()->setSelected(true);
            widget->onSelectionChanged();
        }
        if (change == QLatin1String("move"))
            moveFirstPhotoToTheEnd(widget);
        if (change == QLatin1String("remove"))
            widget->removeImage(QStringLiteral("b.jpg"));
        if (termination)
            edition->closeForTermination();
        else
            dialog.accept();
        // The dialog has already been finished by accept() or closeForTermination(), so its own
        // result is handed back and the inspector sees how it really ended.
        return dialog.result();
    });
    inspector.editImages();
    DialogBase::setTestAnswerer({});

    QCOMPARE(shown, 1);
    // One question is expected in a single row, the termination after a move. OK asks nothing, and
    // a termination with nothing changed asks nothing either.
    QCOMPARE(asked, termination && changed ? 1 : 0);
    QCOMPARE(modified.count(), changed ? 1 : 0);
    // Each comparison has to agree with !changed: the bytes are the same when nothing was changed
    // and differ when something was. That covers the album file and its version in both
    // directions.
    QCOMPARE(TestSupport::readFile(xml) == album, !changed);
    QCOMPARE(TestSupport::readFile(versionFile) == version, !changed);
    QCOMPARE(QFile::exists(albums() + key + QStringLiteral("/b.jpg")), change != QLatin1String("remove"));
}

void TestAlbumGui::failedSaveKeepsEverything()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_b"), {"c.jpg"}));
    // Raises the version once so that there is a version.txt to compare after the failed save.
    QVERIFY(GalleryTools::incrementVersion(Project::instance(), QStringLiteral("p_album_a")));
    const QString xml = GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), Project::instance());
    const QByteArray version = TestSupport::readFile(GalleryTools::versionFilePath(Project::instance(), QStringLiteral("p_album_a")));

    GalleryManagerWidget manager(nullptr, true, QStringLiteral("p_album_a"));
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_a"));
    manager.editor()->removeImage(QStringLiteral("b.jpg"));
    QVERIFY(manager.editor()->isModified());
    // A folder in place of the album file: nothing can write it, root or not.
    QVERIFY(QFile::remove(xml));
    QVERIFY(QDir().mkpath(xml));

    {
        BoxAnswers boxes;
        // Choosing another album saves the edited one first. The save fails, one box says so, and
        // the manager stays on p_album_a. The call on the tree still returns true, so the test
        // goes by currentKey().
        QVERIFY(manager.tree()->setCurrentItem(QStringLiteral("p_album_b")));
        QCOMPARE(boxes.texts.size(), 1);
        // Which file, and why.
        const QString told = boxes.texts.first();
        // The second condition checks that a reason follows: a message ending in the bare words
        // would name the file without saying why.
        QVERIFY2(told.startsWith(QStringLiteral("The gallery could not be saved.\nThe file %1 could not be written: ")
                                     .arg(QDir::toNativeSeparators(xml)))
                     && !told.endsWith(QLatin1String("written: ")),
                 qPrintable(told));
    }
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_a"));
    QVERIFY(manager.editor()->isModified());
    QCOMPARE(manager.editor()->photoCount(), 1);
    // Neither the version nor the files may move after a refused save. b.jpg was removed in the
    // editor, but its file is deleted only after a successful save, so it is still there to be
    // saved or restored.
    QCOMPARE(TestSupport::readFile(GalleryTools::versionFilePath(Project::instance(), QStringLiteral("p_album_a"))), version);
    QVERIFY(QFile::exists(albums() + QStringLiteral("p_album_a/b.jpg")));

    EntityRefGallery reference;
    reference.setKey(QStringLiteral("p_album_a"));
    GalleryEditionDialog dialog(nullptr, &reference, GalleryEditionWidget::ManagerContext);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // The dialog is shown because its visibility is what proves, further down, that a refused OK
    // left it open.
    dialog.show();
    // A change for OK to write.
    dialog.editionWidget()->removeImage(QStringLiteral("b.jpg"));
    {
        BoxAnswers boxes;
        dialog.accept();
        QCOMPARE(boxes.texts.size(), 1);
    }
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());
    dialog.hide();
}

void TestAlbumGui::cancelAfterChangeOfAlbumKeepsThatAlbum_data()
{
    QTest::addColumn<QString>("startKey");
    QTest::newRow("new album") << QString();
    QTest::newRow("existing album") << QStringLiteral("p_album_first");
}

// "Use an existing gallery" after a photo was added, the save of the chosen album failing, then
// Cancel: the chosen album keeps every file, only a folder this edition made goes, and the
// reference names the album it named before.
void TestAlbumGui::cancelAfterChangeOfAlbumKeepsThatAlbum()
{
    QFETCH(QString, startKey);
    if (!startKey.isEmpty())
        QVERIFY(makeAlbum(startKey, {"first.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_kept"), {"a.jpg", "b.jpg"}));
    const QString kept = albums() + QStringLiteral("p_album_kept/");
    // A folder in place of the album file: nothing can write it, root or not.
    const QString xml = GalleryObject::galleryFilePath(QStringLiteral("p_album_kept"), Project::instance());
    QVERIFY(QFile::remove(xml));
    QVERIFY(QDir().mkpath(xml));
    const QString source = mDir->path() + QStringLiteral("/new.jpg");
    QVERIFY(writeJpeg(source, QSize(100, 80)));

    EntityRefGallery reference;
    reference.setKey(startKey);
    GalleryEditionDialog dialog(nullptr, &reference, GalleryEditionWidget::CarouselContext);
    dialog.editionWidget()->addNewImageFromDisk({source}, -1);
    const QString created = startKey.isEmpty() ? reference.key() : QString();
    // Both sides are true for a new album, whose key was made when the photo was added, and both
    // false for an existing one, where created is left empty.
    QVERIFY(startKey.isEmpty() == created.startsWith(QLatin1String("p_album_")));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QStringList texts;
    // Answers two kinds of dialog. In the album chooser it picks p_album_kept and accepts; for a
    // message box it notes the text and returns Ok.
    DialogBase::setTestAnswerer([&texts](QDialog &shown) {
        if (auto *chooser = qobject_cast<DialogGalleryManager *>(&shown)) {
            chooser->setCurrentKey(QStringLiteral("p_album_kept"));
            return int(QDialog::Accepted);
        }
        if (auto *box = qobject_cast<QMessageBox *>(&shown))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    dialog.editionWidget()->changeGallery();
    // The reference already names the chosen album although its save failed, and the dialog stays
    // open with the two photos found in that album's folder. This is the state that the Cancel
    // below has to undo.
    QCOMPARE(reference.key(), QStringLiteral("p_album_kept"));
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("The gallery could not be saved.\nThe file %1 could not be written: ")
                                          .arg(QDir::toNativeSeparators(xml))),
             qPrintable(texts.first()));
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(dialog.editionWidget()->photoCount(), 2);

    // Cancel has to tell the album it made from the one it was pointed at. p_album_kept keeps its
    // photos, its side file and even the folder that blocks gallery.xml, and the reference goes
    // back to the key it had at the start.
    dialog.reject();
    DialogBase::setTestAnswerer({});
    QVERIFY(QFileInfo(kept + QStringLiteral("a.jpg")).isFile());
    QVERIFY(QFileInfo(kept + QStringLiteral("b.jpg")).isFile());
    QVERIFY(QFileInfo(xml).isDir());
    QVERIFY(QFileInfo::exists(VFileData::vdataFilePath(albums() + QStringLiteral("p_album_kept"))));
    QCOMPARE(reference.key(), startKey);
    // The list to find in the end. The folder made for the new album is not in it, so a leftover
    // would fail the comparison; p_album_first is expected in the row that started from it.
    QStringList expected{QStringLiteral("p_album_kept")};
    if (!startKey.isEmpty()) {
        expected.prepend(startKey);
        QVERIFY(QFileInfo(albums() + startKey + QStringLiteral("/first.jpg")).isFile());
    }
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), expected);
}

void TestAlbumGui::albumWithoutFileStartsFromDefaults_data()
{
    QTest::addColumn<bool>("created");
    QTest::newRow("created in the manager") << true;
    QTest::newRow("folder without gallery.xml selected") << false;
}

// After an album with its own banner settings and counters, an album that has no gallery.xml
// yet is edited, and saved, with the defaults.
void TestAlbumGui::albumWithoutFileStartsFromDefaults()
{
    QFETCH(bool, created);
    const QString customKey = QStringLiteral("p_album_custom");
    QVERIFY(makeAlbum(customKey, {"a.jpg"}));
    GalleryObject custom;
    QVERIFY(custom.load(customKey, Project::instance()));
    // Sets values that a new album would not have, so that a setting carried over from this album
    // to the next one shows up in the checks below.
    custom.graphicProperties().setBannerPosition(GalleryGraphicProperties::BannerTop);
    custom.graphicProperties().setTextColor(Qt::red);
    custom.graphicProperties().setBackgroundColor(Qt::yellow);
    custom.graphicProperties().setTemplateType(GalleryGraphicProperties::CustomTemplate);
    custom.graphicProperties().setCustomTemplate(QStringLiteral("<i>{{title}}</i>"));
    custom.incrementModificationPhotos();
    QVERIFY(custom.save(customKey, Project::instance()));
    if (!created) {
        QVERIFY(makeAlbum(QStringLiteral("p_album_plain"), {"b.jpg"}));
        QVERIFY(QFile::remove(GalleryObject::galleryFilePath(QStringLiteral("p_album_plain"), Project::instance())));
    }

    // The manager starts on the custom album, so the editor already holds its settings when the
    // second album is chosen. The check two lines down confirms that they were loaded.
    GalleryManagerWidget manager(nullptr, true, customKey);
    manager.setReadOnly(false);
    QCOMPARE(manager.editor()->workingAlbum()->graphicProperties().templateType(), int(GalleryGraphicProperties::CustomTemplate));
    QString key = QStringLiteral("p_album_plain");
    if (created) {
        // Presses OK in the dialog that asks for the new album's name. It lives only inside this
        // block.
        ModalAnswerer answers;
        answers.enqueueButton(QDialogButtonBox::Ok);
        manager.addNewGallery();
        key = manager.currentKey();
        QVERIFY(key != customKey);
    } else {
        QVERIFY(manager.tree()->setCurrentItem(key));
    }
    QCOMPARE(manager.currentKey(), key);

    const GalleryObject defaults;
    // Used for the album in the editor and again for the one read back from disk. A QCOMPARE that
    // fails in here records the failure but returns from the lambda alone, so the test goes on to
    // its next lines.
    auto verifyDefaults = [&defaults](const GalleryObject &album) {
        const GalleryGraphicProperties &banner = album.graphicProperties();
        QCOMPARE(banner.bannerPosition(), defaults.graphicProperties().bannerPosition());
        QCOMPARE(banner.textColor(), defaults.graphicProperties().textColor());
        QCOMPARE(banner.backgroundColor(), defaults.graphicProperties().backgroundColor());
        QCOMPARE(banner.templateType(), defaults.graphicProperties().templateType());
        QCOMPARE(banner.customTemplate(), QString());
        QCOMPARE(album.modificationPhotos(), 0);
        QCOMPARE(album.modificationThumbnail(), 0);
    };
    verifyDefaults(*manager.editor()->workingAlbum());

    const QString source = mDir->path() + QStringLiteral("/c.jpg");
    QVERIFY(writeJpeg(source, QSize(100, 80)));
    manager.editor()->addNewImageFromDisk({source}, -1);
    QVERIFY(manager.saveIfModified());
    GalleryObject stored;
    QVERIFY(stored.load(key, Project::instance()));
    QVERIFY(stored.imageFileNames().contains(QStringLiteral("c.jpg")));
    verifyDefaults(stored);
    // The album left behind must not have taken over anything either: its own template is still
    // stored.
    GalleryObject other;
    QVERIFY(other.load(customKey, Project::instance()));
    QCOMPARE(other.graphicProperties().customTemplate(), QStringLiteral("<i>{{title}}</i>"));
}

// A new carousel's banner settings, chosen before its first photo makes the album folder, are
// the ones its album is saved with.
void TestAlbumGui::bannerSetBeforeTheFirstPhotoStays()
{
    EntityRefGallery reference;
    GalleryEditionDialog dialog(nullptr, &reference, GalleryEditionWidget::CarouselContext);
    GalleryEditionWidget *edition = dialog.editionWidget();
    // At this point there is no key and no folder, and the settings live in the working album in
    // memory. Adding the photo makes the folder, and must go on with that same album and not with
    // one loaded anew.
    edition->workingAlbum()->graphicProperties().setBannerPosition(GalleryGraphicProperties::BannerTop);
    edition->workingAlbum()->graphicProperties().setBackgroundColor(Qt::darkGreen);
    const QString source = mDir->path() + QStringLiteral("/new.jpg");
    QVERIFY(writeJpeg(source, QSize(100, 80)));
    edition->addNewImageFromDisk({source}, -1);
    QVERIFY(!reference.key().isEmpty());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    GalleryObject stored;
    QVERIFY(stored.load(reference.key(), Project::instance()));
    QCOMPARE(stored.imageFileNames(), QStringList{"new.jpg"});
    QCOMPARE(stored.graphicProperties().bannerPosition(), int(GalleryGraphicProperties::BannerTop));
    QCOMPARE(stored.graphicProperties().backgroundColor(), QColor(Qt::darkGreen));
}

void TestAlbumGui::albumFolderThatCannotBeMadeTakesNoPhoto_data()
{
    QTest::addColumn<bool>("fromFileDialog");
    QTest::newRow("add photos from disk") << true;
    QTest::newRow("files dropped on the grid") << false;
}

// With a file where the albums folder goes, a new album gets no folder: no photo is copied
// anywhere, none is shown, and the user is told why.
void TestAlbumGui::albumFolderThatCannotBeMadeTakesNoPhoto()
{
    QFETCH(bool, fromFileDialog);
    const QString root = albums();
    // An ordinary file takes the name of the folder, so making a folder below it fails with
    // ENOTDIR. Unlike a lack of permissions this also stops root.
    QVERIFY(QDir(root).removeRecursively());
    QVERIFY(TestSupport::writeFile(root.chopped(1), "a file where the folder goes"));
    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QVERIFY(writeJpeg(camera + QStringLiteral("beach.jpg"), QSize(100, 80)));
    // Where photos imported into an empty folder path would land.
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    // The current directory belongs to the whole process. The guard is declared after the
    // temporary folder, so it runs first and the process has left that folder before it is
    // deleted.
    QVERIFY(QDir::setCurrent(working.path()));
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });

    EntityRefGallery reference;
    GalleryEditionDialog dialog(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
    GalleryEditionWidget *edition = dialog.editionWidget();
    // Two helpers work side by side in one of the rows: ModalAnswerer handles the file dialog,
    // BoxAnswers the message box that reports the failure.
    BoxAnswers boxes;
    if (fromFileDialog) {
        ModalAnswerer answers;
        answers.enqueue([&camera](QDialog *shown) {
            auto *files = qobject_cast<QFileDialog *>(shown);
            QVERIFY(files);
            files->selectFile(camera + QStringLiteral("beach.jpg"));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        edition->addImageFromDisk();
        QCOMPARE(answers.answered(), 1);
    } else {
        edition->addNewImageFromDisk({camera + QStringLiteral("beach.jpg")}, -1);
    }
    // Gives an import that might have been started the time to finish, and then delivers its
    // events. Without this a photo copied late would go unnoticed by the checks below.
    edition->importer()->wait(30000);
    QCoreApplication::processEvents();

    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("The photos were not added: the gallery's folder could not be created.\n"
                                        "The folder %1 could not be created: %2.")
                             .arg(QDir::toNativeSeparators(root), qt_error_string(ENOTDIR))});
    QCOMPARE(edition->photoCount(), 0);
    QVERIFY(edition->workingAlbum()->images().isEmpty());
    QVERIFY(!edition->isModified());
    QVERIFY(reference.key().isEmpty());
    // An empty folder path would make the copy land in the current directory. That directory was
    // empty at the start and must still be.
    QCOMPARE(QDir(working.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QFileInfo(root.chopped(1)).isFile());
}

void TestAlbumGui::photosOnAFullDiskAreSaidAndNotAdded_data()
{
    QTest::addColumn<bool>("fromFileDialog");
    QTest::addColumn<int>("count");
    QTest::newRow("add photos from disk") << true << 1;
    QTest::newRow("photos dropped from disk") << false << 1;
    QTest::newRow("three photos dropped from disk") << false << 3;
}

// The albums' disk has no room: one box names every photo and the system's reason, the album
// shows no new photo, and its folder holds no part of a copy.
void TestAlbumGui::photosOnAFullDiskAreSaidAndNotAdded()
{
    QFETCH(bool, fromFileDialog);
    QFETCH(int, count);
    // The disk is mounted before the album is made, since a mount hides what the folder held
    // before. The photos to add lie under mDir, outside the small disk, so they can be written
    // whatever its state.
    SmallDisk disk(albums(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(makeAlbum(QStringLiteral("p_album_full"), {"photo.jpg"}));
    const QString folder = albums() + QStringLiteral("p_album_full/");
    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QStringList sources;
    for (const QString &name : QStringList{"Beach.jpg", "dune.jpg", "Sunset.jpg"}.mid(0, count)) {
        sources << camera + name;
        QVERIFY(writeJpeg(sources.last(), QSize(100, 80)));
    }
    // Leaves no free byte. It comes after the album is in place and before the widget is built, so
    // what fails is the copying of the new photos.
    QVERIFY(disk.fill(0));

    EntityRefGallery reference;
    reference.setKey(QStringLiteral("p_album_full"));
    GalleryEditionWidget edition(nullptr, &reference, GalleryEditionWidget::ManagerContext);
    BoxAnswers boxes;
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty() && !fromFileDialog && count > 1)
        boxes.picture = shots + QStringLiteral("/album_photos_dropped_on_a_full_disk.png");
    if (fromFileDialog) {
        ModalAnswerer answers;
        answers.enqueue([&sources](QDialog *shown) {
            auto *files = qobject_cast<QFileDialog *>(shown);
            QVERIFY(files);
            files->selectFile(sources.first());
            QMetaObject::invokeMethod(files, "accept");
        });
        // The import from the file dialog goes on after addImageFromDisk() has returned, so its
        // end is awaited. The spy exists before the call and cannot miss the signal.
        QSignalSpy finished(edition.importer(), &ResourcesImporter::importFinished);
        edition.addImageFromDisk();
        QCOMPARE(answers.answered(), 1);
        QVERIFY(finished.wait(30000));
    } else {
        edition.addNewImageFromDisk(sources, -1);
    }

    // The box may be raised from the event loop, after the call that caused it. The macro keeps
    // the loop running until the text is there or the time is up.
    QTRY_COMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.first();
    for (const QString &source : qAsConst(sources))
        QVERIFY2(told.contains(QDir::toNativeSeparators(source)), qPrintable(told));
    // The system's reason stands once for each photo, so three photos on a full disk give three of
    // them in the one box.
    QCOMPARE(told.count(qt_error_string(ENOSPC)), count);
    QVERIFY2(told.startsWith(QStringLiteral("No file could be imported:\n")), qPrintable(told));
    QCOMPARE(edition.grid()->keys(), QStringList{"photo.jpg"});
    QCOMPARE(edition.workingAlbum()->imageFileNames(), QStringList{"photo.jpg"});
    // Hidden entries are listed too, so a temporary or half-written copy under a dotted name would
    // be found. The title's side file is not expected here, as it lies outside the album's folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"gallery.xml", "photo.jpg"}));
}

void TestAlbumGui::managerSaveRaisesVersionAndRefreshesPages()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg", "c.jpg"}, QStringLiteral("Summer")));
    QVERIFY(makeAlbum(QStringLiteral("p_album_b"), {"d.jpg"}));
    QVERIFY(makePageUsing(QStringLiteral("pages/holidays.xml"), QStringLiteral("p_album_a")));
    QVERIFY(makePageUsing(QStringLiteral("pages/other.xml"), QStringLiteral("p_album_b")));
    // The version is read and not assumed, so the checks below hold for whatever number the album
    // starts with.
    const int before = GalleryTools::galleryVersion(Project::instance(), QStringLiteral("p_album_a"));

    GalleryManagerWidget manager(nullptr, true, QStringLiteral("p_album_a"));
    QCOMPARE(manager.editor()->photoCount(), 3);
    // Nothing changed: nothing saved.
    QVERIFY(manager.saveIfModified());
    QCOMPARE(GalleryTools::galleryVersion(Project::instance(), QStringLiteral("p_album_a")), before);

    ImageOrganizeViewport *viewport = manager.editor()->grid()->itemWidget();
    viewport->items().at(0)->setDragged(true);
    QMimeData data;
    data.setData(ImageOrganizeViewport::mimeTypeSl(), QByteArray());
    manager.editor()->grid()->resize(700, 500);
    manager.editor()->grid()->updateViewportWidth();
    sendDrop(viewport, &data, QPoint(500, 300));
    viewport->endDrag();
    QVERIFY(manager.editor()->isModified());

    QSignalSpy refreshes(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QVERIFY(manager.saveIfModified());
    // One save is one step of the version, however many photos moved.
    QCOMPARE(GalleryTools::galleryVersion(Project::instance(), QStringLiteral("p_album_a")), before + 1);
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    bool pagesRefreshed = false;
    for (const QList<QVariant> &call : qAsConst(refreshes)) {
        // Of the requests sent, the one looked for is picked by its second argument. Its third
        // holds the keys of the pages, which must be the page that uses p_album_a alone;
        // pages/other.xml shows another album and has no need to be made again.
        if (call.at(1).toInt() == 6)
            pagesRefreshed = call.at(2).toStringList() == QStringList{"pages/holidays.xml"};
    }
    QVERIFY(pagesRefreshed);
}

// The pages that show the album are marked before it is written: when neither the local
// publication folder's log nor the project can take the mark, the album is not saved and the user
// is told, the edits kept.
void TestAlbumGui::managerSavesNoAlbumThatItsPagesCannotFollow()
{
    const QString key = QStringLiteral("p_album_a");
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(makePageUsing(QStringLiteral("pages/holidays.xml"), key));
    const QString folder = mDir->path() + QStringLiteral("/published");
    PublicationSettings settings;
    PublicationSettingsMgr publication(Project::instance());
    QVERIFY(publication.load(settings));
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder);
    QVERIFY(publication.save(settings));
    const QString logPath = folder + QLatin1Char('/') + SynchroLogger::fileName();
    // Writes a log into the publication folder by hand, with the page in it, as if the page had
    // been published. The log is then a place where the mark on the page could go.
    SynchroLogger log;
    SynchroLogItem page;
    page.setKey(QStringLiteral("pages/holidays.xml"));
    page.setEntityClass(QStringLiteral("EntityPage"));
    log.updateItem(&page);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(log.saveFile(logPath));
    const QString albumFile = GalleryObject::galleryFilePath(key, Project::instance());
    const QByteArray stored = TestSupport::readFile(albumFile);

    GalleryManagerWidget manager(nullptr, true, key);
    ImageOrganizeViewport *viewport = manager.editor()->grid()->itemWidget();
    viewport->items().at(0)->setDragged(true);
    QMimeData data;
    data.setData(ImageOrganizeViewport::mimeTypeSl(), QByteArray());
    manager.editor()->grid()->resize(700, 500);
    manager.editor()->grid()->updateViewportWidth();
    sendDrop(viewport, &data, QPoint(500, 300));
    viewport->endDrag();
    QVERIFY(manager.editor()->isModified());
    // Nor can the project's stream of changes take the mark: a folder where its file goes.
    const QString kept = GlobalWebSiteRefresher::localFolderChangesPath(Project::instance());
    QFile::remove(kept);
    // The subfolder makes this folder non-empty, so a plain removal of it fails as well and no
    // file can take its name.
    QVERIFY(QDir().mkpath(kept + QStringLiteral("/keep")));
    {
        // Makes the log refuse writing until the end of the block. Together with the folder above
        // it closes both ways a mark could be kept; the box names the second one, the project's
        // own file.
        ReadOnlyFile readOnly(logPath);
        QVERIFY2(readOnly.holds(), "the publication log could not be made read-only");
        BoxAnswers boxes;
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty())
            boxes.picture = shots + QStringLiteral("/album_not_saved.png");
        QVERIFY(!manager.saveIfModified());
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(
                     QStringLiteral("The album could not be saved: the pages that show it could not be marked to be written "
                                    "again.\nThe file %1 could not be written: ")
                         .arg(QDir::toNativeSeparators(kept))),
                 qPrintable(boxes.texts.first()));
    }
    // Opens the way for the mark again. The same manager, still holding the edits, then saves
    // without having to repeat them.
    QVERIFY(QDir(kept).removeRecursively());
    QCOMPARE(TestSupport::readFile(albumFile), stored);
    QVERIFY(manager.editor()->isModified());

    QVERIFY(manager.saveIfModified());
    GalleryObject saved;
    QVERIFY(saved.load(key, Project::instance()));
    QCOMPARE(saved.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    SynchroLogger marked;
    QVERIFY(marked.load(logPath));
    // In the log the mark is a modificationId of -1 on the page's entry.
    QCOMPARE(marked.item(QStringLiteral("pages/holidays.xml"))->modificationId(), -1);
}

void TestAlbumGui::albumSaveIsNotedBeforeItsVersionRises_data()
{
    QTest::addColumn<bool>("manager");
    QTest::newRow("album manager") << true;
    QTest::newRow("album component's edition") << false;
}

// An album save is noted in the project's stream of changes before its version rises, whether
// pages show the album or not: a stream that refuses the note leaves gallery.xml and version.txt
// as they were, is said with the stream's file, and the edits stay; once the stream takes marks
// again, the save goes through and the stream holds its note.
void TestAlbumGui::albumSaveIsNotedBeforeItsVersionRises()
{
    QFETCH(bool, manager);
    Project *project = Project::instance();
    const QString key = QStringLiteral("p_album_n");
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(GalleryTools::incrementVersion(project, key));
    const QString albumFile = GalleryObject::galleryFilePath(key, project);
    const QString versionFile = GalleryTools::versionFilePath(project, key);
    const QByteArray storedAlbum = TestSupport::readFile(albumFile);
    const QByteArray storedVersion = TestSupport::readFile(versionFile);
    // Remembers the end of the stream before anything is edited, so that later only the marks
    // added by this test are counted.
    const LocalFolderChanges::Position start = streamEnd(project);
    QVERIFY(!start.isNull());

    AlbumEdition album(manager, key);
    GalleryEditionWidget *edition = album.edition;
    const auto save = [&album] { return album.save(); };
    moveFirstPhotoToTheEnd(edition);
    QVERIFY(edition->isModified());

    {
        // Refuses the note only inside this block; the second save below needs the stream to take
        // marks again.
        RefusingStream refusing(project);
        QVERIFY(refusing.holds());
        BoxAnswers boxes;
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty() && manager)
            boxes.picture = shots + QStringLiteral("/album_save_note_refused.png");
        QVERIFY(!save());
        QCOMPARE(boxes.texts.size(), 1);
        // The expected beginning is the usual message about an unwritten file with no reason
        // filled in. The second condition then makes sure that the real message does carry one.
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The gallery could not be saved.\n")
                                                + FileUtils::unwrittenFileText(refusing.path(), QString()))
                     && !boxes.texts.first().endsWith(QLatin1String("written: ")),
                 qPrintable(boxes.texts.first()));
    }
    QCOMPARE(TestSupport::readFile(albumFile), storedAlbum);
    QCOMPARE(TestSupport::readFile(versionFile), storedVersion);
    QVERIFY(edition->isModified());
    QCOMPARE(edition->grid()->keys(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    // The refused attempt must leave no mark, or a page would be made again for a save that never
    // happened.
    QCOMPARE(markKindsSince(project, start), QList<int>());

    BoxAnswers boxes;
    QVERIFY(save());
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
    QCOMPARE(GalleryTools::galleryVersion(project, key), storedVersion.toInt() + 1);
    GalleryObject saved;
    QVERIFY(saved.load(key, project));
    QCOMPARE(saved.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    // Counted from the same start, both attempts together have left exactly one mark: the one of
    // the save that went through.
    QCOMPARE(markKindsSince(project, start), QList<int>{RefreshByVersion});
}

void TestAlbumGui::managerCleanAsksAndRemovesEmptyOnes()
{
    for (const QString &key : {"p_album_e1", "p_album_e2"})
        QVERIFY(makeAlbum(key, {}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_full"), {"a.jpg"}, QStringLiteral("Summer")));
    QVERIFY(makeAlbum(QStringLiteral("p_album_used"), {"b.jpg"}));
    QVERIFY(makePageUsing(QStringLiteral("pages/home.xml"), QStringLiteral("p_album_used")));
    // This folder holds the side files of the albums, named after their keys. Removing an album
    // must take its side file along, or its title would remain without an album.
    const QString vdatas = albums() + QStringLiteral("$vdatas/");
    QVERIFY(QFile::exists(vdatas + QStringLiteral("p_album_e1.vdata")));

    GalleryManagerWidget manager(nullptr, true, QString());
    QCOMPARE(manager.albumItems().size(), 4);
    // In the box with three choices, No is the button that reads Remove the empty ones, so this
    // answer takes the two empty albums and leaves the one with a photo.
    BoxAnswers boxes(QMessageBox::No);
    manager.removeObsoleteGalleries();
    QCOMPARE(boxes.texts.size(), 1);
    // Albums without a title are listed by their key, the others by title and number of photos.
    // p_album_used is not in the list because a page refers to it. The counted text goes through
    // tr() so that it follows the same plural form as the box.
    QCOMPARE(boxes.texts.first(), QString::fromUtf8("Nothing in the project uses these albums:\n"
                                                    "\u2022 p_album_e1 (empty)\n"
                                                    "\u2022 p_album_e2 (empty)\n\u2022 ")
                                      + GalleryManagerWidget::tr("%1 (%n photo(s))", nullptr, 1).arg("Summer")
                                      + QStringLiteral("\n\nRemove only the empty ones, or all of them with their photos?"));
    QCOMPARE(boxes.buttons.first(), (QStringList{"Remove all", "Remove the empty ones", "Cancel"}));
    QCOMPARE(boxes.defaults.first(), QStringLiteral("Cancel"));
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), (QStringList{"p_album_full", "p_album_used"}));
    QVERIFY(!QFile::exists(vdatas + QStringLiteral("p_album_e1.vdata")));
    QVERIFY(!QFile::exists(vdatas + QStringLiteral("p_album_e2.vdata")));
    QVERIFY(QFile::exists(vdatas + QStringLiteral("p_album_full.vdata")));
    QCOMPARE(manager.albumItems().size(), 2);
}

void TestAlbumGui::managerCleanNamesWhatItRemoves_data()
{
    // kind chooses which unused albums exist: one just made, one with photos, or both. In the
    // column left, the word new is put in place of the key that the manager makes up at run time.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("left");

    const QString names = QString::fromUtf8("Nothing in the project uses these albums:\n"
                                            "\u2022 Trips/New gallery (empty)\n");
    const QString winter = GalleryManagerWidget::tr("%1 (%n photo(s))", nullptr, 2).arg("Winter");
    const QString mixed = QString::fromUtf8("Nothing in the project uses these albums:\n"
                                            "\u2022 Trips/New gallery (empty)\n\u2022 ")
                          + winter + QStringLiteral("\n\nRemove only the empty ones, or all of them with their photos?");
    // Listed as Yes, No, Cancel. With two buttons No keeps the albums, with three it removes the
    // empty ones, so the same answer has different results in different rows.
    const QStringList removeOrKeep{"Remove", "Keep them"};
    const QStringList threeWays{"Remove all", "Remove the empty ones", "Cancel"};
    QTest::newRow("album just made, kept") << "new" << int(QMessageBox::No) << names + "\nRemove them?"
                                           << removeOrKeep << QStringList{"new"};
    QTest::newRow("album just made, removed") << "new" << int(QMessageBox::Yes) << names + "\nRemove them?"
                                              << removeOrKeep << QStringList();
    QTest::newRow("with photos only, kept")
        << "photos" << int(QMessageBox::No)
        << QString::fromUtf8("Nothing in the project uses these albums:\n\u2022 ") + winter
               + QStringLiteral("\n\nRemove them with their photos?")
        << removeOrKeep << QStringList{"p_album_winter"};
    QTest::newRow("both kinds, cancelled") << "both" << int(QMessageBox::Cancel) << mixed << threeWays
                                           << QStringList{"new", "p_album_winter"};
    QTest::newRow("both kinds, the empty ones") << "both" << int(QMessageBox::No) << mixed << threeWays
                                                << QStringList{"p_album_winter"};
    QTest::newRow("both kinds, all") << "both" << int(QMessageBox::Yes) << mixed << threeWays << QStringList();
}

// Clean names each album it would remove, with where it stands in the tree and what it holds,
// and removes nothing, an album just made and still empty included, without that question.
void TestAlbumGui::managerCleanNamesWhatItRemoves()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, left);

    QVERIFY(makeAlbum(QStringLiteral("p_album_used"), {"a.jpg"}));
    QVERIFY(makePageUsing(QStringLiteral("pages/home.xml"), QStringLiteral("p_album_used")));
    if (kind != QLatin1String("new"))
        QVERIFY(makeAlbum(QStringLiteral("p_album_winter"), {"b.jpg", "c.jpg"}, QStringLiteral("Winter")));
    GalleryManagerWidget manager(nullptr, true, QString());
    manager.setReadOnly(false);
    QString made;
    if (kind != QLatin1String("photos")) {
        // The new folder becomes the current item and is renamed; the album added next is filed
        // inside it. This gives the path Trips/New gallery, which the question has to show.
        manager.tree()->addNewFolder();
        manager.tree()->currentStandardItem()->setText(QStringLiteral("Trips"));
        ModalAnswerer answers;
        answers.enqueueButton(QDialogButtonBox::Ok);
        manager.addNewGallery();
        made = manager.currentKey();
        QVERIFY(made.startsWith(QLatin1String("p_album_")));
        VFileData data;
        QVERIFY(data.readFile(albums() + made));
        // The stored folder ends with its own slash, so the two parts join into the path without
        // another one.
        QCOMPARE(data.folder + data.title, QStringLiteral("Trips/New gallery"));
    }

    BoxAnswers boxes(answer);
    const QString pictures = qEnvironmentVariable("SL_ALBUMGUI_PICTURES");
    if (!pictures.isEmpty() && answer == QMessageBox::No)
        boxes.picture = pictures + QStringLiteral("/clean_") + kind + QStringLiteral(".png");
    manager.removeObsoleteGalleries();
    QCOMPARE(boxes.texts, QStringList{text});
    QCOMPARE(boxes.buttons.first(), buttons);
    QStringList expected{QStringLiteral("p_album_used")};
    for (const QString &key : left)
        expected << (key == QLatin1String("new") ? made : key);
    // Both lists are sorted, because the key of the new album is not known beforehand and so
    // neither is its place among the others.
    expected.sort();
    QStringList folders = CentralizedComponentTools::entityFolders(Project::instance());
    folders.sort();
    QCOMPARE(folders, expected);
}

// Clean while a used album is being edited: its edits are written before anything goes, and
// the editor shows that album again, so what is added afterwards joins its photos.
void TestAlbumGui::managerCleanKeepsTheEditedAlbum()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_c"), {"d.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_unused"), {}));
    QVERIFY(makePageUsing(QStringLiteral("pages/home.xml"), QStringLiteral("p_album_a")));
    QVERIFY(makePageUsing(QStringLiteral("pages/other.xml"), QStringLiteral("p_album_c")));
    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QVERIFY(writeJpeg(camera + QStringLiteral("beach.jpg"), QSize(100, 80)));

    GalleryManagerWidget manager(nullptr, true, QStringLiteral("p_album_a"));
    GalleryEditionWidget *editor = manager.editor();
    moveFirstPhotoToTheEnd(editor);
    QVERIFY(editor->isModified());
    {
        BoxAnswers boxes(QMessageBox::Yes);
        manager.removeObsoleteGalleries();
        // p_album_c is used by a page and p_album_a is being edited and used, so the unused album
        // is the only one named. There being only an empty one, the box has no third choice.
        QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("Nothing in the project uses these albums:\n"
                                                            "\u2022 p_album_unused (empty)\n\nRemove them?")});
    }
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), (QStringList{"p_album_a", "p_album_c"}));
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_a"));
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->grid()->keys(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));

    editor->addNewImageFromDisk({camera + QStringLiteral("beach.jpg")}, -1);
    // Leaving the album saves it. The photo added after the clean-up must join the three that were
    // there; an editor that had lost its album would write a shorter list over gallery.xml.
    QVERIFY(manager.tree()->setCurrentItem(QStringLiteral("p_album_c")));
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_c"));
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg", "beach.jpg"}));
    QStringList files = GalleryTools::galleryImageFiles(Project::instance(), QStringLiteral("p_album_a"));
    files.sort();
    QCOMPARE(files, (QStringList{"a.jpg", "b.jpg", "beach.jpg", "c.jpg"}));
}

void TestAlbumGui::managerCleanOfTheEditedAlbum_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("albums with photos go too") << int(QMessageBox::Yes) << true;
    QTest::newRow("only the empty ones go") << int(QMessageBox::No) << false;
}

// Clean while an unused album is being edited: the edits are written first; when the album
// goes, the editor is emptied and switched off with nothing selected, and the frame's album
// buttons follow.
void TestAlbumGui::managerCleanOfTheEditedAlbum()
{
    QFETCH(int, answer);
    QFETCH(bool, removed);
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_empty"), {}));
    QMainWindow window;
    // The central widget has to be installed before a frame is made in the window.
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&window));
    // QPointer becomes null if the frame is destroyed by other code, and deleting null does
    // nothing, so the guard below is right in both cases. The guard also runs before the window is
    // destroyed, as it is declared after it.
    QPointer<FrameGalleryManager> frame = new FrameGalleryManager(&window, QStringLiteral("Albums"));
    const auto closeFrame = qScopeGuard([&frame] { delete frame; });
    GalleryManagerWidget *manager = frame->manager();
    QVERIFY(manager->tree()->setCurrentItem(QStringLiteral("p_album_a")));
    moveFirstPhotoToTheEnd(manager->editor());
    QVERIFY(manager->editor()->isModified());
    {
        // There is an empty album and one with photos, so the box offers three choices: Yes takes
        // p_album_a too, No takes just the empty one.
        BoxAnswers boxes(answer);
        manager->removeObsoleteGalleries();
        QCOMPARE(boxes.texts.size(), 1);
    }
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()),
             removed ? QStringList() : QStringList{"p_album_a"});
    // True in both rows: the edits were written before the question, whether the album then went
    // or stayed.
    QVERIFY(!manager->editor()->isModified());
    QCOMPARE(manager->editor()->isEnabled(), !removed);
    QCOMPARE(manager->currentKey(), removed ? QString() : QStringLiteral("p_album_a"));
    QCOMPARE(frame->renameButton()->isEnabled(), !removed);
    QCOMPARE(frame->removeButton()->isEnabled(), !removed);
    if (removed) {
        QCOMPARE(manager->editor()->photoCount(), 0);
        return;
    }
    QCOMPARE(manager->editor()->grid()->keys(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
}

void TestAlbumGui::managerNewAlbumsTakeTheCurrentFolder()
{
    GalleryManagerWidget manager(nullptr, true, QString());
    manager.setReadOnly(false);
    manager.tree()->addNewFolder();
    QStandardItem *folder = manager.tree()->currentStandardItem();
    QVERIFY(folder && VirtualStandardItem::isFolder(folder));
    QCOMPARE(folder->text(), QStringLiteral("New folder"));

    ModalAnswerer answers;
    // Answers are queued and used up one for each dialog, in order. Queue one before each call
    // that asks for a name.
    answers.enqueueButton(QDialogButtonBox::Ok);
    manager.addNewGallery();
    const QString first = manager.currentKey();
    QVERIFY(first.startsWith(QLatin1String("p_album_")));
    VFileData data;
    QVERIFY(data.readFile(albums() + first));
    QCOMPARE(data.folder, QStringLiteral("New folder/"));
    QCOMPARE(data.title, QStringLiteral("New gallery"));
    QVERIFY(manager.editor()->isEnabled());

    // With the new album current, the next one goes into the same folder, numbered.
    answers.enqueue([](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QCOMPARE(input->textValue(), QStringLiteral("New gallery (1)"));
        input->setTextValue(QStringLiteral("Trips"));
        // Accepts the dialog from inside, after checking the proposed name: New gallery is taken
        // in this folder, so a number is added.
        input->accept();
    });
    manager.addNewGallery();
    const QString second = manager.currentKey();
    QVERIFY(second != first);
    QVERIFY(data.readFile(albums() + second));
    QCOMPARE(data.folder, QStringLiteral("New folder/"));
    QCOMPARE(data.title, QStringLiteral("Trips"));
    QCOMPARE(manager.currentKey(), second);
    QStandardItem *item = manager.tree()->currentStandardItem();
    QCOMPARE(item->text(), QStringLiteral("Trips"));
    QCOMPARE(item->parent()->text(), QStringLiteral("New folder"));

    // Cancel creates nothing.
    answers.enqueueButton(QDialogButtonBox::RejectRole);
    manager.addNewGallery();
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()).size(), 2);
}

// A name pasted into the dialog of a new album is the name its file and its tree can hold:
// the dialog's value is the kept text, whatever its line edit emitted first.
void TestAlbumGui::managerNewAlbumNameKeepsWhatAFileCanHold()
{
    // Installed on the application, so that it reaches the line edit that the input dialog makes
    // for itself.
    TextFieldCharacterFilter::install(qApp);
    GalleryManagerWidget manager(nullptr, true, QString());
    manager.setReadOnly(false);
    // The vertical tab between the words becomes a space and the control character at the end is
    // dropped, which leaves Summer trips.
    QApplication::clipboard()->setText(QStringLiteral("Summer\u000Btrips\u0002"));
    const QString kept = QStringLiteral("Summer trips");

    ModalAnswerer answers;
    QString shown;
    QString value;
    answers.enqueue([&shown, &value](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        auto *edit = input->findChild<QLineEdit *>();
        edit->selectAll();
        // Pastes with the keyboard, as setting the text by program would not go the way of the
        // user's input. The text shown and the dialog's value are both read before accept(),
        // because the value is what the manager will use.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        shown = edit->text();
        value = input->textValue();
        input->accept();
    });
    manager.addNewGallery();
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(shown, kept);
    QCOMPARE(value, kept);
    VFileData data;
    QVERIFY(data.readFile(albums() + manager.currentKey()));
    QCOMPARE(data.title, kept);
    QCOMPARE(manager.tree()->currentStandardItem()->text(), kept);
}

// With a file where the albums folder goes, a new album gets no folder, and the user is told
// which folder could not be made and why.
void TestAlbumGui::managerNewAlbumWithoutFolderSaysWhy()
{
    // Built while the albums folder still exists; the folder is replaced by a file only
    // afterwards, so the failure comes when the new album is made.
    GalleryManagerWidget manager(nullptr, true, QString());
    const QString root = albums();
    QVERIFY(QDir(root).removeRecursively());
    QVERIFY(TestSupport::writeFile(root.chopped(1), "a file where the folder goes"));
    ModalAnswerer answers;
    answers.enqueueButton(QDialogButtonBox::Ok);
    BoxAnswers boxes;
    manager.addNewGallery();
    // The name was asked for and accepted before the failure was told, and no entry for the album
    // stays in the tree.
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.first();
    const QString expected = QStringLiteral("The gallery could not be created.\nThe folder %1 could not be created: %2.")
                                 .arg(QDir::toNativeSeparators(root), qt_error_string(ENOTDIR));
    QCOMPARE(told, expected);
    QCOMPARE(manager.albumItems().size(), 0);
    QVERIFY(QFileInfo(root.chopped(1)).isFile());
}

void TestAlbumGui::managerRefusesRemovingUsedAlbum()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_used"), {"a.jpg"}));
    QVERIFY(makeAlbum(QStringLiteral("p_album_free"), {}));
    QVERIFY(makePageUsing(QStringLiteral("pages/home.xml"), QStringLiteral("p_album_used")));
    GalleryManagerWidget manager(nullptr, true, QStringLiteral("p_album_used"));
    {
        BoxAnswers boxes;
        manager.removeCurrentGallery();
        // DialogEntityFinder is no message box, so it is recorded by its class name and rejected.
        // It appears in place of a question: an album in use is not removed.
        QCOMPARE(boxes.texts, QStringList{"DialogEntityFinder"});
    }
    QVERIFY(QFileInfo(albums() + QStringLiteral("p_album_used")).isDir());

    // An unused album without photos goes without a question.
    QVERIFY(manager.tree()->setCurrentItem(QStringLiteral("p_album_free")));
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_free"));
    BoxAnswers boxes;
    manager.removeCurrentGallery();
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), QStringList{"p_album_used"});
    // After the removal the manager moves on to the album that remains.
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_used"));
}

void TestAlbumGui::managerRemovalThatTheDiskRefusesIsSaid_data()
{
    QTest::addColumn<bool>("clean");
    QTest::newRow("Remove") << false;
    QTest::newRow("Clean") << true;
}

// An album that a read-only disk keeps is named in a box, and stays in the tree.
void TestAlbumGui::managerRemovalThatTheDiskRefusesIsSaid()
{
    QFETCH(bool, clean);
    // cleanPath takes off the closing slash, which gives the plain name of the folder to mount on.
    SmallDisk disk(QDir::cleanPath(albums()), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(makeAlbum(QStringLiteral("p_album_r"), {"a.jpg"}, QStringLiteral("Summer")));
    GalleryManagerWidget manager(nullptr, true, QStringLiteral("p_album_r"));
    QCOMPARE(manager.currentKey(), QStringLiteral("p_album_r"));
    // Comes after the album was written and loaded, so the removal is the first thing to be
    // refused.
    QVERIFY(disk.setReadOnly(true));
    {
        BoxAnswers boxes(QMessageBox::Yes);
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty() && clean)
            boxes.picture = shots + QStringLiteral("/album_not_removed.png");
        if (clean)
            manager.removeObsoleteGalleries();
        else
            manager.removeCurrentGallery();
        // The first box is the question, answered Yes, and the second tells of the refusal. The
        // album is named by its title, Summer, and the reason is the system's text for a read-only
        // disk.
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.last(), QStringLiteral("The album Summer could not be removed.\nThe folder %1 could not be "
                                                    "removed: %2.")
                                         .arg(QDir::toNativeSeparators(albums() + QStringLiteral("p_album_r/")),
                                              qt_error_string(EROFS)));
    }
    QVERIFY(disk.setReadOnly(false));
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), QStringList{"p_album_r"});
    QCOMPARE(manager.albumItems().size(), 1);
}

void TestAlbumGui::frameButtonsAndBack()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg"}));
    QMainWindow window;
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&window));
    QPointer<FrameGalleryManager> frame = new FrameGalleryManager(&window, QStringLiteral("Albums"));
    // With no album chosen there is nothing to rename or remove. The buttons follow the selection
    // made in the next lines.
    QVERIFY(!frame->renameButton()->isEnabled());
    QVERIFY(!frame->removeButton()->isEnabled());
    QVERIFY(frame->manager()->tree()->setCurrentItem(QStringLiteral("p_album_a")));
    QVERIFY(frame->renameButton()->isEnabled());
    QVERIFY(frame->removeButton()->isEnabled());
    // The frame never offers another album for the one it edits.
    QVERIFY(frame->manager()->editor()->changeButton()->isHidden());

    frame->manager()->editor()->removeImage(QStringLiteral("a.jpg"));
    const QString xml = GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), Project::instance());
    QVERIFY(QFile::remove(xml));
    QVERIFY(QDir().mkpath(xml));
    {
        BoxAnswers boxes;
        // Going back saves first. The album file is blocked by a folder, so the save fails; the
        // box is answered with Ok, which is not the Yes needed to leave, and the edits stay.
        frame->reject();
        QCOMPARE(boxes.texts.size(), 1);
    }
    QVERIFY(frame->manager()->editor()->isModified());
    // Works because the blocking folder is empty. The second reject() can then write gallery.xml,
    // and the file of the removed photo is deleted along with that save.
    QVERIFY(QDir().rmdir(xml));
    frame->reject();
    QVERIFY(!frame->manager()->editor()->isModified());
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), QStringList{"b.jpg"});
    QVERIFY(!QFile::exists(albums() + QStringLiteral("p_album_a/a.jpg")));
    delete frame;
}

void TestAlbumGui::frameLeftWithoutSavingWhenTheDiskRefusesTheAlbum_data()
{
    QTest::addColumn<bool>("quit");
    QTest::addColumn<int>("answer");
    QTest::newRow("Back, stay") << false << int(QMessageBox::No);
    QTest::newRow("Back, leave without saving") << false << int(QMessageBox::Yes);
    QTest::newRow("File Quit, stay") << true << int(QMessageBox::No);
    QTest::newRow("File Quit, leave without saving") << true << int(QMessageBox::Yes);
}

// An album that a full disk refuses does not hold the frame, nor the program, open: the refusal,
// with the file and the system's reason, asks whether to leave without saving. No keeps the frame
// and the edits, which are saved once there is room; Yes leaves with the album as it was.
void TestAlbumGui::frameLeftWithoutSavingWhenTheDiskRefusesTheAlbum()
{
    QFETCH(bool, quit);
    QFETCH(int, answer);
    SmallDisk disk(QDir::cleanPath(albums()), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(makeAlbum(QStringLiteral("p_album_a"), {"a.jpg", "b.jpg"}));
    const QString xml = GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), Project::instance());
    const QByteArray before = TestSupport::readFile(xml);
    QMainWindow window;
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&window));
    // A frame below the album's one, so that the album's frame is not the last when it is left.
    QPointer<FrameDialogBaseSL> bottom = new FrameDialogBaseSL(&window);
    QPointer<FrameGalleryManager> frame =
        new FrameGalleryManager(&window, QStringLiteral("Albums"), QStringLiteral("p_album_a"));
    // Deletes the upper frame before the lower one, and both before the window that holds them.
    const auto closeFrames = qScopeGuard([&] {
        delete frame;
        delete bottom;
    });
    QCOMPARE(frame->manager()->currentKey(), QStringLiteral("p_album_a"));
    frame->manager()->editor()->removeImage(QStringLiteral("a.jpg"));
    QVERIFY(frame->manager()->editor()->isModified());
    QVERIFY(disk.fill(0));

    // Tells a frame that is going from one that stays. For Back this signal is the only sign,
    // since reject() returns nothing; closeAllFrames() also gives an answer of its own.
    QSignalSpy closing(frame.data(), &FrameDialogBaseCommon::isAboutToClose);
    bool closed = false;
    {
        BoxAnswers boxes(answer);
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty() && !quit && answer == QMessageBox::No)
            boxes.picture = shots + QStringLiteral("/album_frame_leave_without_saving.png");
        if (quit) {
            closed = FrameDialogMgr::instance()->closeAllFrames();
        } else {
            frame->reject();
            closed = !closing.isEmpty();
        }
        QCOMPARE(boxes.texts.size(), 1);
        const QString told = boxes.texts.first();
        // The album's version is written first: on a full disk, it is the file refused.
        const QString version = GalleryTools::versionFilePath(Project::instance(), QStringLiteral("p_album_a"));
        QVERIFY2(told.startsWith(QStringLiteral("The gallery could not be saved.\nThe file %1 could not be written: %2")
                                     .arg(QDir::toNativeSeparators(version), qt_error_string(ENOSPC)))
                     && told.endsWith(QLatin1String("\n\nDo you want to leave without saving modifications?")),
                 qPrintable(told));
        QCOMPARE(boxes.buttons.first(), QStringList({"Yes", "No"}));
        QCOMPARE(boxes.defaults.first(), QStringLiteral("No"));
    }
    const bool leave = answer == QMessageBox::Yes;
    QCOMPARE(closed, leave);
    QCOMPARE(!closing.isEmpty(), leave);
    // Holds for both answers: a refused save changes neither gallery.xml nor the photos, so
    // leaving finds the album as it was and staying can still save the removal.
    QCOMPARE(TestSupport::readFile(xml), before);
    QVERIFY(QFile::exists(albums() + QStringLiteral("p_album_a/a.jpg")));
    QVERIFY(disk.release());
    if (leave) {
        // Leaving without saving discards the edits, so that nothing tries to save them a second
        // time.
        QVERIFY(!frame->manager()->editor()->isModified());
        return;
    }
    QVERIFY(frame->manager()->editor()->isModified());
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), frame.data());

    // With room again, leaving saves the edits.
    BoxAnswers boxes;
    frame->reject();
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
    QVERIFY(!closing.isEmpty());
    GalleryObject stored;
    QVERIFY(stored.load(QStringLiteral("p_album_a"), Project::instance()));
    QCOMPARE(stored.imageFileNames(), QStringList{"b.jpg"});
    QVERIFY(!QFile::exists(albums() + QStringLiteral("p_album_a/a.jpg")));
}

void TestAlbumGui::leavingWithoutSavingKeepsThePhotosTheAlbumNames_data()
{
    QTest::addColumn<bool>("fileGoneBehind");
    QTest::newRow("second save refused after a first one") << false;
    QTest::newRow("save refused, a photo's file gone behind") << true;
}

// A save that the disk refuses, then "leave without saving": every photo that the album's file
// on disk names is still there.
void TestAlbumGui::leavingWithoutSavingKeepsThePhotosTheAlbumNames()
{
    QFETCH(bool, fileGoneBehind);
    SmallDisk disk(QDir::cleanPath(albums()), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString key = QStringLiteral("p_album_a");
    const QString folder = albums() + key + QLatin1Char('/');
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg"}));
    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QVERIFY(writeJpeg(camera + QStringLiteral("c.jpg"), QSize(100, 80)));
    QVERIFY(writeJpeg(camera + QStringLiteral("d.jpg"), QSize(100, 80)));
    QMainWindow window;
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&window));
    QPointer<FrameDialogBaseSL> bottom = new FrameDialogBaseSL(&window);
    QPointer<FrameGalleryManager> frame = new FrameGalleryManager(&window, QStringLiteral("Albums"), key);
    const auto closeFrames = qScopeGuard([&] {
        delete frame;
        delete bottom;
    });
    GalleryEditionWidget *edition = frame->manager()->editor();
    // c.jpg is added and saved, d.jpg added and not saved. From here on gallery.xml names c.jpg,
    // so although both came in the same edition, leaving without saving may delete the file of
    // d.jpg only.
    edition->addNewImageFromDisk({camera + QStringLiteral("c.jpg")}, -1);
    QVERIFY(frame->manager()->saveIfModified());
    edition->addNewImageFromDisk({camera + QStringLiteral("d.jpg")}, -1);
    if (fileGoneBehind)
        QVERIFY(QFile::remove(folder + QStringLiteral("b.jpg")));
    QVERIFY(disk.fill(0));
    QVERIFY(edition->isModified());
    {
        BoxAnswers boxes(QMessageBox::Yes);
        frame->reject();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The gallery could not be saved.\nThe file ")),
                 qPrintable(boxes.texts.first()));
    }
    QVERIFY(disk.release());
    GalleryObject stored;
    QVERIFY(stored.load(key, Project::instance()));
    const QStringList named = stored.imageFileNames();
    QVERIFY(named.contains(QStringLiteral("c.jpg")));
    // A photo whose file is gone stays named: the file may come back.
    QVERIFY(named.contains(QStringLiteral("b.jpg")));
    // Each photo named on disk must have its file. The exception is b.jpg in the row where the
    // test itself deleted it.
    for (const QString &photo : named) {
        if (photo != QLatin1String("b.jpg") || !fileGoneBehind)
            QVERIFY2(QFile::exists(folder + photo), qPrintable(photo + QStringLiteral(" named, its file gone")));
    }
    // No album file names d.jpg, so its copy is taken away with the edits.
    QVERIFY(!QFile::exists(folder + QStringLiteral("d.jpg")));
}

void TestAlbumGui::photoWhoseFileIsGoneStaysInTheSavedAlbum_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("album manager, caption changed") << true << false << QStringList{"a.jpg", "b.jpg"};
    QTest::newRow("album manager, photos reordered") << true << true << QStringList{"b.jpg", "a.jpg"};
    QTest::newRow("edition dialog of a component, caption changed") << false << false << QStringList{"a.jpg", "b.jpg"};
}

// A photo's file deleted behind the album's back: saving the album keeps that photo as it was
// stored, caption, link and place, and once the file is back the album shows it again.
void TestAlbumGui::photoWhoseFileIsGoneStaysInTheSavedAlbum()
{
    QFETCH(bool, manager);
    QFETCH(bool, reorder);
    QFETCH(QStringList, stored);
    const QString key = QStringLiteral("p_album_m");
    const QString folder = albums() + key + QLatin1Char('/');
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg"}));
    const QString lang = CurrentPageManager::instance()->lang();
    {
        GalleryObject album;
        QVERIFY(album.load(key, Project::instance()));
        // Both photos get a title, a description and a link to a page, so that b.jpg has something
        // to lose. The pages need not exist, as only their keys are stored and compared.
        for (ImageGallery *photo : album.images()) {
            auto *caption = qobject_cast<LocalizedGalleryImageData *>(photo->getLangData(lang, true));
            QVERIFY(caption);
            caption->setTitle(QStringLiteral("Title of ") + photo->fileName());
            caption->setDescription(QStringLiteral("About ") + photo->fileName());
            auto *page = new EntityRefPage;
            page->setKey(QStringLiteral("pages/") + photo->fileName() + QStringLiteral(".xml"));
            photo->link()->setType(EntityLink::PageLink);
            photo->link()->setTarget(page);
        }
        QVERIFY(album.save(key, Project::instance()));
    }
    GalleryObject before;
    QVERIFY(before.load(key, Project::instance()));
    // The whole photo written out as text. Comparing it later covers caption and link in one step.
    // The bytes of the file are kept as well, to put the same file back at the end.
    const QString missingPhoto = before.imageByFileName(QStringLiteral("b.jpg"))->toString();
    const QByteArray photoFile = TestSupport::readFile(folder + QStringLiteral("b.jpg"));
    QVERIFY(QFile::remove(folder + QStringLiteral("b.jpg")));

    {
        AlbumEdition album(manager, key);
        GalleryEditionWidget *edition = album.edition;
        // The photo whose file is gone still has its place in the grid, which is what lets it be
        // moved and saved with the others.
        QCOMPARE(edition->grid()->keys(), (QStringList{"a.jpg", "b.jpg"}));
        if (reorder) {
            moveFirstPhotoToTheEnd(edition);
        } else {
            edition->grid()->itemWidget()->items().first()->setSelected(true);
            edition->onSelectionChanged();
            // The title is typed and confirmed with Return, as a user would do it, so the change
            // goes through the panel's own handling.
            auto *title = edition->photoProperties()->findChild<QLineEdit *>(QStringLiteral("edit_title"));
            QVERIFY(title);
            title->setFocus();
            title->selectAll();
            QTest::keyClicks(title, QStringLiteral("Beach"));
            QTest::keyClick(title, Qt::Key_Return);
        }
        QVERIFY(edition->isModified());
        BoxAnswers boxes;
        QVERIFY(album.save());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
    }
    GalleryObject after;
    QVERIFY(after.load(key, Project::instance()));
    QCOMPARE(after.imageFileNames(), stored);
    QCOMPARE(after.imageByFileName(QStringLiteral("b.jpg"))->toString(), missingPhoto);
    if (!reorder) {
        auto *caption = qobject_cast<LocalizedGalleryImageData *>(
            after.imageByFileName(QStringLiteral("a.jpg"))->getLangData(lang, false));
        QVERIFY(caption);
        QCOMPARE(caption->title(), QStringLiteral("Beach"));
    }

    // The same bytes under the same name. The album opened next has to show the photo with the
    // caption and link that it had before the file went away.
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("b.jpg"), photoFile));
    AlbumEdition again(true, key);
    QCOMPARE(again.edition->grid()->keys(), stored);
    ImageGallery *back = again.edition->workingAlbum()->imageByFileName(QStringLiteral("b.jpg"));
    QVERIFY(back);
    QCOMPARE(back->toString(), missingPhoto);
}

void TestAlbumGui::albumWhoseVersionIsRefusedIsNeverSaidSaved_data()
{
    QTest::addColumn<bool>("manager");
    QTest::newRow("album manager") << true;
    QTest::newRow("edition dialog of a component") << false;
}

// The site makes an album again only when its version rises. A disk with room for the album's
// file but not for its version.txt: the save is refused and said, the edits kept to be saved
// once there is room, or the published album follows the save; never the old album published
// while the window says saved.
void TestAlbumGui::albumWhoseVersionIsRefusedIsNeverSaidSaved()
{
    QFETCH(bool, manager);
    SmallDisk disk(QDir::cleanPath(albums()), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString key = QStringLiteral("p_album_v");
    // An album not saved yet: its photos and title, neither gallery.xml nor version.txt.
    QVERIFY(makeAlbum(key, {"a.jpg", "b.jpg"}));
    QVERIFY(QFile::remove(GalleryObject::galleryFilePath(key, Project::instance())));
    QVERIFY(makePageShowing(QStringLiteral("pages/home.xml"), key));
    const QString published = mDir->path() + QStringLiteral("/published");
    // A first publication, made before the album is edited, so that there is an old published
    // album which the later save must replace.
    QVERIFY(publishInto(published));
    // What the album's file does not name yet is not published.
    QCOMPARE(publishedPhotos(published, key), QStringList());

    AlbumEdition album(manager, key);
    GalleryEditionWidget *edition = album.edition;
    const auto save = [&album] { return album.save(); };
    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QVERIFY(writeJpeg(camera + QStringLiteral("c.jpg"), QSize(100, 80)));
    edition->addNewImageFromDisk({camera + QStringLiteral("c.jpg")}, -1);
    // An album without file lists its folder's photos in the folder's order.
    const QStringList photos = edition->grid()->keys();
    QCOMPARE(photos.size(), 3);
    QCOMPARE(photos.last(), QStringLiteral("c.jpg"));
    QVERIFY(edition->isModified());
    // Leaves just the blocks that gallery.xml needs, measured on the album as it will be saved.
    // With that much room the album file alone fits, and version.txt has none left.
    QVERIFY(disk.fill(albumFileRoom(edition->workingAlbum())));

    bool saved = false;
    {
        BoxAnswers boxes;
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty() && manager)
            boxes.picture = shots + QStringLiteral("/album_version_refused.png");
        // Both outcomes are allowed, but each has its condition: a save reported as done shows no
        // box, a refused one shows a single box with the file and the reason. What may not happen
        // is a mix of the two.
        saved = save();
        if (saved) {
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            const QString told = boxes.texts.first();
            QVERIFY2(told.startsWith(QStringLiteral("The gallery could not be saved.\nThe file "))
                         && told.endsWith(QStringLiteral(" could not be written: ") + qt_error_string(ENOSPC)),
                     qPrintable(told));
        }
    }
    // The editor must agree with what the save returned: unchanged after a success, still modified
    // after a refusal.
    QCOMPARE(edition->isModified(), !saved);
    QVERIFY(disk.release());
    if (!saved) {
        // With room again, the edits kept are saved.
        BoxAnswers boxes;
        QVERIFY(save());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
    }
    QVERIFY(publishInto(published));
    QCOMPARE(publishedPhotos(published, key), photos);
}

void TestAlbumGui::galleryWidgetStoresAlbumLink()
{
    GalleryWidget widget;
    QVERIFY(widget.changeButton()->isHidden());
    QCOMPARE(widget.editButton()->text(), QStringLiteral("New gallery"));
    QVERIFY(makeAlbum(QStringLiteral("p_album_l"), {"a.jpg"}, QStringLiteral("Holidays")));

    EntityLink pageLink;
    auto *page = new EntityRefPage;
    page->setKey(QStringLiteral("pages/home.xml"));
    pageLink.setTarget(page);
    // A link to a page is not an album link: the widget takes no key from it and stays empty.
    widget.loadFromLink(&pageLink);
    QCOMPARE(widget.galleryKey(), QString());

    EntityLink albumLink;
    auto *target = new EntityRefGallery;
    target->setKey(QStringLiteral("p_album_l"));
    albumLink.setTarget(target);
    widget.loadFromLink(&albumLink);
    QCOMPARE(widget.galleryKey(), QStringLiteral("p_album_l"));
    QCOMPARE(widget.editButton()->text(), QStringLiteral("Edit gallery"));
    QVERIFY(!widget.changeButton()->isHidden());

    // Written into a new link, the target must be an album reference again, with the same key and
    // marked as a link to an album.
    EntityLink stored;
    widget.saveToLink(&stored);
    auto *written = qobject_cast<EntityRefGallery *>(stored.target());
    QVERIFY(written);
    QCOMPARE(written->key(), QStringLiteral("p_album_l"));
    QVERIFY(written->isLinkToGallery());
    QCOMPARE(written->sizeThumbs(), -1);

    widget.clearEntry();
    QCOMPARE(widget.galleryKey(), QString());
}

void TestAlbumGui::managerAlbumIsGeneratedForItsComponent_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<bool>("olderSummary");
    QTest::newRow("gallery") << "DataCompGallery" << false;
    QTest::newRow("carousel") << "DataCompCarousel" << false;
    QTest::newRow("gallery, summary of an earlier form") << "DataCompGallery" << true;
}

// An album made in the album manager, then shown by a component of a saved page: a generation
// run writes every photo and thumbnail of it.
void TestAlbumGui::managerAlbumIsGeneratedForItsComponent()
{
    QFETCH(QString, component);
    QFETCH(bool, olderSummary);

    const QString camera = mDir->path() + QStringLiteral("/camera/");
    QVERIFY(QDir().mkpath(camera));
    QVERIFY(writeJpeg(camera + QStringLiteral("Beach.jpg"), QSize(1600, 1200)));
    QVERIFY(writeJpeg(camera + QStringLiteral("dune.jpg"), QSize(400, 300)));
    // The manager lives only in the block below, so what follows works from the files it wrote and
    // not from its memory.
    QString key;
    {
        GalleryManagerWidget manager(nullptr, true, QString());
        manager.setReadOnly(false);
        ModalAnswerer answers;
        answers.enqueueButton(QDialogButtonBox::Ok);
        manager.addNewGallery();
        key = manager.currentKey();
        QVERIFY(!key.isEmpty());
        manager.editor()->addNewImageFromDisk({camera + QStringLiteral("Beach.jpg"), camera + QStringLiteral("dune.jpg")}, -1);
        QVERIFY(manager.saveIfModified());
    }
    // Beach.jpg was stored in lower case, and the published files are looked for under that name.
    const QStringList photos = {QStringLiteral("beach.jpg"), QStringLiteral("dune.jpg")};
    GalleryObject album;
    QVERIFY(album.load(key, Project::instance()));
    QCOMPARE(album.imageFileNames(), photos);

    Project *project = Project::instance();
    const QString pageKey = QStringLiteral("pages/home.xml");
    auto page = createPage(project, pageKey);
    QVERIFY(page);
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    container->setParentGeneric(page->layout());
    DataRow *row = container->addRow();
    // The component is made from its class name, so the same code serves both kinds; the casts
    // further down find the album reference of the one that was made.
    auto *shown = qobject_cast<DataComponent *>(MObject::newInstance(component));
    QVERIFY(shown);
    row->elementList().append(shown);
    shown->setParentGeneric(row);
    EntityRefGallery *reference = nullptr;
    if (auto *gallery = qobject_cast<DataCompGallery *>(shown))
        reference = gallery->gallery();
    else if (auto *carousel = qobject_cast<DataCompCarousel *>(shown))
        reference = carousel->gallery();
    QVERIFY(reference);
    reference->setKey(key);
    QVERIFY(page->save(project));
    const QString unid = shown->unidComp();

    if (olderSummary) {
        // A summary written when album components were not counted as making files.
        const QString file = SnapshotElement::filePath(project, pageKey);
        QByteArray text = TestSupport::readFile(file);
        QVERIFY(text.contains("<summary_version val=\"5\"/>"));
        text.replace("<summary_version val=\"5\"/>", "<summary_version val=\"1\"/>");
        // Matches the list whether it is a single closed tag or has content, possibly over several
        // lines. Replacing it with an empty tag gives a summary that claims the page has no such
        // components.
        QRegularExpression listed(QStringLiteral("<file_components[^/]*?(/>|>.*?</file_components>)"),
                                  QRegularExpression::DotMatchesEverythingOption);
        QString summary = QString::fromUtf8(text);
        QVERIFY2(summary.contains(listed), text.constData());
        summary.replace(listed, QStringLiteral("<file_components/>"));
        QVERIFY(TestSupport::writeFile(file, summary.toUtf8()));
        // Without this the project could go on using the summary in memory, and the changed file
        // would not be read.
        project->clearSnapshotCache();
        SnapshotElement stored;
        QVERIFY(stored.load(project, pageKey));
        QVERIFY(stored.fileComponents().isEmpty());
    }

    // A publication run into a folder of its own, on its private project.
    const QString out = mDir->path() + QStringLiteral("/out/");
    // A second Project opened on the same folder. The run reads what was saved to disk, not the
    // state of the shared instance.
    Project run;
    QVERIFY(run.openProject(project->folder(), true));
    SynchronizationContext context(&run);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, out);
    QString error;
    // The steps depend on each other: the project files are prepared, then the pages are searched
    // for what they need, and only then does the context have units to work through.
    QVERIFY2(context.prepareProjectFiles(&error), qPrintable(error));
    Synchronizer synchronizer;
    synchronizer.retrievePageEntities(&context);
    QVERIFY(QDir().mkpath(context.rootPath()));
    for (EntitySynchronisable *unit : context.entitiesToSynchronize()) {
        // The album's files are what is looked at here.
        if (!unit->isNull() && !qobject_cast<EntityPage *>(unit))
            QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
    }

    // The published folder depends on the component's identifier as well as on the album's key.
    // The full photo and its thumbnail carry the same name, one directly in it and one under
    // thumb.
    const QString folder = context.rootPath() + GalleryTools::galleryPublishedFolder(&run, key, unid);
    for (const QString &photo : photos) {
        QVERIFY2(QFileInfo::exists(folder + photo), qPrintable(folder + photo));
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("thumb/") + photo), qPrintable(photo));
    }
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("gal_fr.json")));
}

void TestAlbumGui::copiedComponentGetsAnAlbumOfItsOwn_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("albumThere");
    QTest::newRow("carousel") << "DataCompCarousel" << "p_album_o" << true;
    QTest::newRow("carousel, album folder missing") << "DataCompCarousel" << "p_album_o" << false;
    QTest::newRow("carousel without album") << "DataCompCarousel" << "" << false;
    QTest::newRow("gallery") << "DataCompGallery" << "p_album_o" << true;
    QTest::newRow("gallery, album folder missing") << "DataCompGallery" << "p_album_o" << false;
}

// A component copied to the clipboard edits an album of its own, never the original's.
void TestAlbumGui::copiedComponentGetsAnAlbumOfItsOwn()
{
    QFETCH(QString, component);
    QFETCH(QString, original);
    QFETCH(bool, albumThere);
    if (albumThere)
        QVERIFY(makeAlbum(original, {"a.jpg", "b.jpg"}));
    std::unique_ptr<DataComponent> data(qobject_cast<DataComponent *>(MObject::newInstance(component)));
    QVERIFY(data);
    EntityRefGallery *reference = nullptr;
    if (auto *gallery = qobject_cast<DataCompGallery *>(data.get()))
        reference = gallery->gallery();
    else if (auto *carousel = qobject_cast<DataCompCarousel *>(data.get()))
        reference = carousel->gallery();
    QVERIFY(reference);
    reference->setKey(original);
    // release() hands the data over to the item, so it has one owner. The reference is fetched
    // again from the item's component, so that what is checked is what the item itself uses.
    std::unique_ptr<ItemGeneric> built(data.release()->buildItem());
    auto *item = qobject_cast<ItemComponent *>(built.get());
    QVERIFY(item);
    if (auto *gallery = qobject_cast<DataCompGallery *>(item->dataComponent()))
        reference = gallery->gallery();
    else if (auto *carousel = qobject_cast<DataCompCarousel *>(item->dataComponent()))
        reference = carousel->gallery();

    reference->setImageScalingMode(EntityRefGallery::NoScaling);
    reference->setSizeThumbs(150);

    // After the copy it is this item's own reference that carries a new key, so the old pointer is
    // read again to find it.
    item->copyComponent();
    const QString copy = reference->key();
    QVERIFY2(copy.startsWith(QLatin1String("p_album_")) && copy != original, qPrintable(copy));
    // What the user chose for the album stays with the component.
    QCOMPARE(reference->imageScalingMode(), int(EntityRefGallery::NoScaling));
    QCOMPARE(reference->sizeThumbs(), 150);
    QVERIFY(QFileInfo(albums() + copy).isDir());
    const QStringList expected = albumThere ? QStringList{"a.jpg", "b.jpg"} : QStringList();
    // Where the album's folder did not exist, the copy still gets a folder, with no photos. The
    // list is sorted because the order of files in a folder is not fixed.
    QStringList photos = GalleryTools::galleryImageFiles(Project::instance(), copy);
    photos.sort();
    QCOMPARE(photos, expected);
    // The photos of the first album stay where they were. In the rows without that album the file
    // must not exist, which is why the check compares with albumThere.
    QCOMPARE(QFileInfo(albums() + original + QStringLiteral("/a.jpg")).isFile(), albumThere);
}

void TestAlbumGui::copiedComponentOnAFullDiskKeepsNoPartialAlbum_data()
{
    QTest::addColumn<QString>("component");
    // room is what the disk has left. With 0 the first file, the title's, is refused. 4096 is one
    // block: the title fits, and the first photo no longer does.
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QString>("refused");
    QTest::newRow("gallery, no room for the title") << "DataCompGallery" << qint64(0) << "title";
    QTest::newRow("gallery, no room for the photos") << "DataCompGallery" << qint64(4096) << "a.jpg";
    QTest::newRow("carousel, no room for the photos") << "DataCompCarousel" << qint64(4096) << "a.jpg";
}

// A component copied on a disk without room for a copy of its album: the box says which file
// could not be written and why, and the copy shows no album rather than part of one, nor the
// original's.
void TestAlbumGui::copiedComponentOnAFullDiskKeepsNoPartialAlbum()
{
    QFETCH(QString, component);
    QFETCH(qint64, room);
    QFETCH(QString, refused);
    SmallDisk disk(QDir::cleanPath(albums()), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString original = QStringLiteral("p_album_o");
    QVERIFY(makeAlbum(original, {"a.jpg", "b.jpg"}));
    std::unique_ptr<DataComponent> data(qobject_cast<DataComponent *>(MObject::newInstance(component)));
    QVERIFY(data);
    std::unique_ptr<ItemGeneric> built(data.release()->buildItem());
    auto *item = qobject_cast<ItemComponent *>(built.get());
    QVERIFY(item);
    EntityRefGallery *reference = nullptr;
    if (auto *gallery = qobject_cast<DataCompGallery *>(item->dataComponent()))
        reference = gallery->gallery();
    else if (auto *carousel = qobject_cast<DataCompCarousel *>(item->dataComponent()))
        reference = carousel->gallery();
    QVERIFY(reference);
    reference->setKey(original);
    const QStringList before = CentralizedComponentTools::entityFolders(Project::instance());
    QVERIFY(disk.fill(room));

    BoxAnswers boxes;
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty() && refused == QLatin1String("a.jpg") && component == QLatin1String("DataCompGallery"))
        boxes.picture = shots + QStringLiteral("/album_copy_refused.png");
    item->copyComponent();
    QCOMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.first();
    QVERIFY2(told.startsWith(QStringLiteral("The album could not be copied: the copied component shows no album.\nThe file "))
                 && told.endsWith(QStringLiteral(" could not be written: ") + qt_error_string(ENOSPC)),
             qPrintable(told));
    if (refused == QLatin1String("title"))
        QVERIFY2(told.contains(QStringLiteral(".vdata")), qPrintable(told));
    else
        QVERIFY2(told.contains(QLatin1Char('/') + refused + QStringLiteral(" could not")), qPrintable(told));
    // The key is empty and not that of the first album: sharing that album would let edits of the
    // copy change it.
    QCOMPARE(reference->key(), QString());
    QCOMPARE(CentralizedComponentTools::entityFolders(Project::instance()), before);
    // One side file is left, that of the first album. The row with room for the title checks here
    // that the side file already written for the copy was taken away again.
    QVERIFY(QDir(albums() + QStringLiteral("$vdatas")).entryList(QDir::Files).size() == 1);
    QStringList photos = GalleryTools::galleryImageFiles(Project::instance(), original);
    photos.sort();
    QCOMPARE(photos, (QStringList{"a.jpg", "b.jpg"}));
}

void TestAlbumGui::carouselItemDecodesOffTheGuiThread_data()
{
    QTest::addColumn<int>("coverMode");
    QTest::newRow("cover") << int(DataCompCarousel::Cover);
    QTest::newRow("contain") << int(DataCompCarousel::Contain);
}

// The carousel's picture comes from the image loader's thread: the item's own calls never
// decode it, and of several sizes asked in a row the last one is shown.
void TestAlbumGui::carouselItemDecodesOffTheGuiThread()
{
    QFETCH(int, coverMode);
    QVERIFY(makeAlbum(QStringLiteral("p_album_c"), {"a.jpg"}));
    auto *data = new DataCompCarousel;
    data->gallery()->setKey(QStringLiteral("p_album_c"));
    data->setCoverMode(coverMode);
    std::unique_ptr<ItemGeneric> built(data->buildItem());
    auto *item = qobject_cast<ItemCompCarousel *>(built.get());
    QVERIFY(item);

    item->setWidth(240);
    // Asks for a picture at width 240. That none is there right after the call shows that it was
    // not decoded inside it. The second size is asked for at once, without waiting for the first.
    item->refreshContent();
    QVERIFY(!item->needsPlaceholder());
    QVERIFY(item->picture().isNull());
    item->setWidth(600);
    item->layoutChildren();
    QVERIFY(item->picture().isNull());

    const QRectF content = item->contentRect();
    const QSize wanted(qRound(content.width()), int(item->pictureHeight(content.width())));
    QCOMPARE(wanted.width(), 600);
    // The event loop runs here until a picture arrives. The first one seen is compared with the
    // size for width 600, so a late result for width 240 must be dropped and not shown even for a
    // moment.
    QTRY_VERIFY_WITH_TIMEOUT(!item->picture().isNull(), 30000);
    const QSize shown = item->picture().size();
    if (coverMode == DataCompCarousel::Cover) {
        QCOMPARE(shown, wanted);
    } else {
        // The whole 400 x 300 photo inside the box.
        QCOMPARE(shown, QSize(400, 300).scaled(wanted, Qt::KeepAspectRatio));
    }
}

void TestAlbumGui::graphicPropertiesDialog()
{
    GalleryGraphicProperties album;
    album.setTextColor(Qt::yellow);
    GalleryGraphicProperties before;
    before.copy(album);
    {
        GalleryGraphicPropertiesDialog dialog(nullptr, &album);
        auto *position = dialog.findChild<QComboBox *>(QStringLiteral("cb_position_decription_banner"));
        auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("cb_choice_template"));
        auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *editor = dialog.findChild<QPlainTextEdit *>(QStringLiteral("edit_html_template"));
        QVERIFY(position && choice && stack && editor);
        QCOMPARE(position->currentText(), QStringLiteral("Bottom position"));
        QCOMPARE(choice->currentText(), QStringLiteral("Classic template"));
        QCOMPARE(stack->currentIndex(), 0);

        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the signal is sent by hand to turn the page of the stack.
        choice->setCurrentIndex(1);
        emit choice->activated(1);
        QCOMPARE(stack->currentIndex(), 1);
        position->setCurrentIndex(0);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        BoxAnswers boxes;
        // A custom template without text is refused: one box, no accepted signal, and the dialog
        // goes on. The reject() that follows must leave the album's settings as they were, the
        // banner position chosen above included.
        dialog.accept();
        QCOMPARE(boxes.texts, QStringList{"Custom html empty : text"});
        QCOMPARE(accepted.count(), 0);
        dialog.reject();
    }
    QCOMPARE(album.bannerPosition(), before.bannerPosition());
    QCOMPARE(album.templateType(), before.templateType());
    QCOMPARE(album.textColor(), before.textColor());

    GalleryGraphicPropertiesDialog dialog(nullptr, &album);
    auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("cb_choice_template"));
    // The signal is not sent this time, so accept() has to go by the index of the list itself.
    // Index 1 is the custom template, and index 0 of the position is the top.
    choice->setCurrentIndex(1);
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("edit_html_template"))->setPlainText(QStringLiteral("<b>{{title}}</b>"));
    dialog.findChild<QComboBox *>(QStringLiteral("cb_position_decription_banner"))->setCurrentIndex(0);
    dialog.accept();
    QCOMPARE(album.templateType(), int(GalleryGraphicProperties::CustomTemplate));
    QCOMPARE(album.customTemplate(), QStringLiteral("<b>{{title}}</b>"));
    QCOMPARE(album.bannerPosition(), int(GalleryGraphicProperties::BannerTop));
    // A value that was not touched in the dialog comes back as it was given, and is not reset to a
    // default.
    QCOMPARE(album.textColor(), QColor(Qt::yellow));
}

void TestAlbumGui::carouselPhotoLinkNeedsCaption()
{
    QVERIFY(makeAlbum(QStringLiteral("p_album_c"), {"a.jpg"}));
    EntityRefGallery reference;
    reference.setKey(QStringLiteral("p_album_c"));
    // Two editors on one album, differing in their context alone. The one for a carousel has the
    // button for banner settings and offers links; the one for an album component hides the link
    // and the comment.
    GalleryEditionWidget carousel(nullptr, &reference, GalleryEditionWidget::CarouselContext);
    carousel.setReadOnly(false);
    GalleryEditionWidget album(nullptr, &reference, GalleryEditionWidget::AlbumComponentContext);
    QVERIFY(carousel.propertiesButton());
    QVERIFY(!album.propertiesButton());
    QVERIFY(album.photoProperties()->findChild<QWidget *>(QStringLiteral("link_widget"))->isHidden());
    QVERIFY(album.photoProperties()->findChild<QWidget *>(QStringLiteral("edit_comment"))->isHidden());

    carousel.grid()->itemWidget()->items().first()->setSelected(true);
    carousel.onSelectionChanged();
    ImagePropertyWidget *properties = carousel.photoProperties();
    auto *link = properties->findChild<QWidget *>(QStringLiteral("link_widget"));
    auto *warning = properties->findChild<QWidget *>(QStringLiteral("label_warning_link"));
    // The link is shown but switched off, with a warning, as long as the photo has no caption. A
    // title or a description is enough to switch it on, and clearing the last of them switches it
    // off again.
    QVERIFY(!link->isHidden());
    QVERIFY(!link->isEnabled());
    QVERIFY(!warning->isHidden());

    auto *title = properties->findChild<QLineEdit *>(QStringLiteral("edit_title"));
    title->setText(QStringLiteral("Beach"));
    QVERIFY(link->isEnabled());
    QVERIFY(warning->isHidden());
    title->clear();
    QVERIFY(!link->isEnabled());
    auto *description = properties->findChild<QPlainTextEdit *>(QStringLiteral("edit_comment"));
    description->setPlainText(QStringLiteral("At sunset"));
    QVERIFY(link->isEnabled());
    QVERIFY(carousel.isModified());
    // The text typed in the panel is already in the working album, under the current language,
    // without a save.
    auto *caption = qobject_cast<LocalizedGalleryImageData *>(
        carousel.workingAlbum()->imageByFileName(QStringLiteral("a.jpg"))->getLangData(CurrentPageManager::instance()->lang(), false));
    QVERIFY(caption);
    QCOMPARE(caption->description(), QStringLiteral("At sunset"));
}

// Makes the application object and runs the slots. The moc file is included after it because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestAlbumGui)
#include "tst_albumgui.moc"
