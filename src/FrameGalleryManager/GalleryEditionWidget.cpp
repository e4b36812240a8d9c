/*
 * Edits one album through two copies of it: mWorking takes the changes, and mLoaded keeps the
 * state a cancel returns to. The grid holds the photo order, the property panel works on mWorking
 * itself, and new photos are put into the album folder as soon as they are added. save() therefore
 * writes mWorking and then clears the folder of files it does not name, while cancel() clears the
 * folder by mLoaded. setGalleryRef() starts an edition and notes the key that cancel() restores.
 */
#include "GalleryEditionWidget.h"

#include "DialogGalleryManager.h"
#include "EntityRefGallery.h"
#include "GalleryGraphicPropertiesDialog.h"
#include "GalleryTools.h"
#include "ImageOrganizeItem.h"
#include "ImageOrganizeView.h"
#include "ImageOrganizeViewport.h"
#include "ImagePropertyWidget.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/ProjectUserSettings.h"
#include "src/Components/Menu/ImageFilesFromMimeData.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameResourcesExplorer/ResourceImporterProgressWidget.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const int PhotoPanelWidth = 450;
const int VisibleMargin = 50;
// Rotation after the EXIF orientation and re-encoding at quality 85 when scaled.
const ImageUtils::OptionImageCopy CopyOptions = ImageUtils::OptionRotateFromExif | ImageUtils::OptionQuality85;
} // namespace

GalleryEditionWidget::GalleryEditionWidget(QWidget *parent, EntityRefGallery *reference, int context)
    : QWidget(parent)
    , mContext(context)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mToolBar = new ToolBarSlrc(this);
    layout->addWidget(mToolBar);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    mGrid = new ImageOrganizeView(this);
    row->addWidget(mGrid, 1);
    // The panel keeps working on this very object, which is why loadAlbum() resets and refills
    // mWorking instead of putting another in its place.
    mPhotoProperties = new ImagePropertyWidget(this, &mWorking, context);
    mPhotoProperties->setSizePolicy(QSizePolicy::Maximum, mPhotoProperties->sizePolicy().verticalPolicy());
    mPhotoProperties->setFixedWidth(PhotoPanelWidth);
    mPhotoProperties->hide();
    auto *side = new QVBoxLayout;
    side->addWidget(mPhotoProperties);
    row->addLayout(side);
    layout->addLayout(row, 1);

    auto *addButton = new ButtonSlrc(this, tr("Add photos from disk"), QStringLiteral(":/GalleryEdition/add_images_from_disk.png"));
    mToolBar->addButton(addButton, ToolBarSlrc::Left);
    connect(addButton, &ButtonSlrc::clicked, this, &GalleryEditionWidget::addImageFromDisk);
    mChangeButton = new ButtonSlrc(this, tr("Use an existing gallery"), QStringLiteral(":/GalleryEdition/use_an_another_gallery.png"));
    mToolBar->addButton(mChangeButton, ToolBarSlrc::Right);
    connect(mChangeButton, &ButtonSlrc::clicked, this, &GalleryEditionWidget::changeGallery);
    // Only a carousel has these settings to edit here, so in other contexts propertiesButton() has
    // no button to return.
    if (mContext == CarouselContext) {
        mPropertiesButton = new ButtonSlrc(this, tr("Edit graphic gallery properties "), QStringLiteral(":/GalleryEdition/settings.png"));
        mToolBar->addButton(mPropertiesButton, ToolBarSlrc::Left);
        connect(mPropertiesButton, &ButtonSlrc::clicked, this, &GalleryEditionWidget::editGalleryGraphicProperties);
    }

    connect(mGrid, &ImageOrganizeView::selectionChanged, this, &GalleryEditionWidget::onSelectionChanged);
    connect(mGrid, &ImageOrganizeView::requestRemoveItem, this, &GalleryEditionWidget::removeImage);
    connect(mGrid, &ImageOrganizeView::requestAddImageFromDisk, this, &GalleryEditionWidget::addNewImageFromDisk);
    connect(mGrid, &ImageOrganizeView::modified, this, [this]() { setModified(true); });
    connect(mPhotoProperties, &ImagePropertyWidget::modified, this, [this]() { setModified(true); });

    // Comes after the grid and the panel are built, since loading fills both. It needs no
    // importer, which is made just below.
    setGalleryRef(reference);

    mImporter = new ResourcesImporter(this);
    mImporter->setCheckDuplicates(false);
    connect(mImporter, QOverload<const QString &>::of(&ResourcesImporter::resourceImported), this, &GalleryEditionWidget::onResourceImported);
    connect(mImporter, &ResourcesImporter::importStarted, this, &GalleryEditionWidget::onResourceImportStart);
    connect(mImporter, &ResourcesImporter::importFinished, this, &GalleryEditionWidget::onImportFinished);
    mImporter->setImageOptions(ProjectGenerationOptions::maxGalleryImportSize(), ProjectGenerationOptions::defaultJpegQuality());
}

GalleryEditionWidget::~GalleryEditionWidget()
{
    // An import still running would report photos to slots that use the grid and the working
    // album, so it has to end before they go.
    if (mImporter)
        mImporter->stopAndWait();
}

QString GalleryEditionWidget::albumKey() const
{
    return mReference ? mReference->key() : QString();
}

QString GalleryEditionWidget::albumFolder() const
{
    return GalleryTools::galleryFolderOfRef(Project::instance(), mReference);
}

void GalleryEditionWidget::setGalleryRef(EntityRefGallery *reference)
{
    mReference = reference;
    // Noted here and not in loadAlbum(), because changeGallery() calls that as well and must leave
    // the key that cancel() goes back to.
    mStartKey = albumKey();
    loadAlbum();
}

void GalleryEditionWidget::loadAlbum()
{
    // An album without gallery.xml starts from the defaults, not from the album shown before.
    mWorking.reset();
    if (mReference) {
        mWorking.load(mReference->key(), Project::instance());
        // Runs after load(), so that photos lying in the folder join those the stored album
        // already names.
        mWorking.addFolderImages(mReference->key(), Project::instance());
    }
    // Copied after both steps. Photos merely found in the folder are thus part of the starting
    // state: hasChanges() does not see them as an edit, and cancel() does not clear them away.
    mLoaded.copyFrom(&mWorking);
    reloadImages();
    setModified(false);
}

void GalleryEditionWidget::reloadImages()
{
    const QString folder = albumFolder();
    if (folder.isEmpty())
        return;
    mGrid->setImages(folder, mWorking.imageFileNames());
    onSelectionChanged();
}

void GalleryEditionWidget::clearImages()
{
    mWorking.clearImages();
    if (!albumFolder().isEmpty())
        mGrid->setImages(albumFolder(), QStringList());
    else
        mGrid->setImages(QString(), QStringList());
    onSelectionChanged();
    setModified(false);
}

void GalleryEditionWidget::ensureGallery(QString *error)
{
    // Only a reference with an empty key gets a new folder. A missing reference or an existing key
    // returns with the error text untouched.
    if (!mReference || !mReference->key().isEmpty())
        return;
    const QString key = CentralizedComponentTools::createEntityFolder(Project::instance(), error);
    if (key.isEmpty())
        return;
    mReference->setKey(key);
    // Remembered so that cancel() can remove this folder; a successful save() clears the note, and
    // the folder then stays.
    mCreatedKey = key;
    // The new folder is empty: what was edited so far, the banner settings, stays.
    reloadImages();
}

QString GalleryEditionWidget::photoFolder(const char *caller)
{
    QString error;
    ensureGallery(&error);
    const QString folder = albumFolder();
    // Success is judged by the folder and not by the error text, which may be empty, for instance
    // when there is no reference. An empty result tells the caller to add nothing, and the user
    // has been told already.
    if (folder.isEmpty()) {
        SLLOG(LogFailure) << caller << "no album folder, nothing added";
        QString text = tr("The photos were not added: the gallery's folder could not be created.");
        if (!error.isEmpty())
            text += QLatin1Char('\n') + error;
        MessageBoxZarn::warning(this, QString(), text, QMessageBox::Ok);
    }
    return folder;
}

void GalleryEditionWidget::addImageFromDisk()
{
    Project *project = Project::instance();
    ProjectUserSettings *settings = project ? project->userSettings() : nullptr;
    QString folder = settings ? settings->lastFolderPickPhotos() : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    // Builds the name filter in the form Qt's file dialog expects, a label with patterns in
    // brackets, such as "Photos (*.jpg *.png)".
    QStringList patterns;
    for (const QString &extension : ImageUtils::imageExtensionsAccordingImageFormat(imageSuffixesForKind(2)))
        patterns << QStringLiteral("*.") + extension;
    const QString filter = tr("Photos") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), folder, filter);
    // Leaving the file dialog without a choice ends here, before photoFolder() could create a
    // folder for an album that gets no photo.
    if (files.isEmpty())
        return;
    if (settings)
        settings->setLastFolderPickPhotos(QFileInfo(files.first()).absolutePath());
    const QString target = photoFolder("addImageFromDisk");
    // The photos are not added to the album here: each one comes back through onResourceImported()
    // once it is in the folder.
    if (!target.isEmpty())
        mImporter->importSources(0, files, target, QString());
}

void GalleryEditionWidget::addNewImageFromDisk(const QStringList &sources, int index)
{
    if (sources.isEmpty())
        return;
    const QString folder = photoFolder("addNewImageFromDisk");
    if (folder.isEmpty())
        return;
    // addPhoto() selects what it adds, so clearing the selection first leaves just the new photos
    // selected. With a single one, the property panel opens on it.
    mGrid->itemWidget()->unselectAll();
    // One web address is enough to send the whole list to the importer; lists of local files are
    // copied directly below.
    if (listHasWebUrl(sources)) {
        mImporter->importSources(0, sources, folder, QString());
    } else {
        // Every photo is tried: one that a full disk refuses says so with the others, in one box.
        QStringList failures;
        int added = 0;
        for (const QString &source : sources) {
            const QFileInfo info(source);
            // Listed again for each photo, because the copies made earlier in this loop count as
            // taken names. Two sources called "a.jpg" from different folders thus get two
            // different names.
            const QStringList existing = QDir(folder).entryList(QDir::Files);
            // Base name and suffix are lowered separately: "My.Trip.JPG" is looked for as
            // "my.trip" with the suffix "jpg". A free name matters because the copy must not land
            // on a photo the album already has.
            const QString name = StringUtils::findNoExistantName(existing, info.completeBaseName().toLower(),
                                                                 QStringLiteral("%1"), info.suffix().toLower());
            QString reason;
            if (!ImageUtils::copyImageFile(source, folder + name, true, ProjectGenerationOptions::maxGalleryImportSize(),
                                           CopyOptions, -1, &reason)) {
                SLLOG(LogFailure) << "can't copy " << source << folder + name << reason;
                failures << ResourcesImporter::copyFailureText(source, folder + name, reason);
                continue;
            }
            addPhoto(name, index);
            ++added;
        }
        if (!failures.isEmpty())
            MessageBoxZarn::warning(this, QString(), ResourcesImporter::failuresText(failures, added), QMessageBox::Ok);
    }
    mGrid->updateViewportWidth();
    onSelectionChanged();
    setModified(true);
}

void GalleryEditionWidget::addPhoto(const QString &fileName, int index)
{
    // The working album takes the photo at its end whatever the index, and only the grid uses the
    // position. The two orders may differ until reorderImages() brings them together in save() or
    // hasChanges().
    mWorking.appendImage(new ImageGallery(fileName));
    ImageOrganizeItem *item = mGrid->addImage(fileName, index);
    item->setSelected(true);
}

void GalleryEditionWidget::onResourceImportStart()
{
    // A window left from an earlier import is deleted from the event loop and not on the spot, as
    // one of its own handlers may still be running.
    if (mProgress)
        mProgress->deleteLater();
    mProgress = new ResourceImporterProgressWidget(this, mImporter);
}

void GalleryEditionWidget::onImportFinished()
{
    const QString failures = mImporter->failuresText();
    if (failures.isEmpty())
        return;
    // Said from the event loop: the import's progress window may be showing, and this run
    // from within its show.
    QTimer::singleShot(0, this, [this, failures] { MessageBoxZarn::warning(this, QString(), failures, QMessageBox::Ok); });
}

void GalleryEditionWidget::onResourceImported(const QString &res)
{
    mGrid->itemWidget()->unselectAll();
    // An imported photo comes without a position, so -1 is passed, and the last item is then
    // scrolled into view.
    addPhoto(res, -1);
    mGrid->updateViewportWidth();
    if (ImageOrganizeViewport *viewport = mGrid->itemWidget()) {
        // constLast() must not be called on an empty list.
        if (!viewport->items().isEmpty())
            mGrid->ensureWidgetVisible(viewport->items().constLast(), VisibleMargin, VisibleMargin);
    }
    onSelectionChanged();
    setModified(true);
}

void GalleryEditionWidget::removeImage(const QString &file)
{
    // If the grid does not remove the file, the album is left alone too, so that both keep the
    // same photos.
    if (!mGrid->removeImage(file))
        return;
    // Looked up before the removal, since afterwards the name no longer leads to the object, which
    // has to be deleted here. The photo's file stays on disk: save() clears it away later, and a
    // cancel still finds it in place.
    ImageGallery *photo = mWorking.imageByFileName(file);
    if (photo && mWorking.removeImage(file)) {
        // The panel lets go of the photo and its link before it goes.
        mPhotoProperties->setImage(QString());
        delete photo;
    }
    mGrid->itemWidget()->layoutItems();
    onSelectionChanged();
    setModified(true);
}

void GalleryEditionWidget::removeSelectedItems()
{
    mGrid->itemWidget()->removeSelectedItems();
}

void GalleryEditionWidget::onSelectionChanged()
{
    const QStringList selected = mGrid->selectedKeys();
    const QString folder = albumFolder();
    // The panel edits one photo at a time, so no selection or a selection of several empties it.
    if (selected.size() == 1 && !folder.isEmpty())
        mPhotoProperties->setImage(folder + selected.first());
    else
        mPhotoProperties->setImage(QString());
}

void GalleryEditionWidget::changeGallery()
{
    DialogGalleryManager dialog(this, albumKey());
    dialog.execThen([this, &dialog] {
        // Choosing the album already shown must not reload it, as that would throw away the edits
        // made so far.
        if (!mReference || dialog.selectedKey() == mReference->key())
            return;
        mReference->setKey(dialog.selectedKey());
        loadAlbum();
        // Emitted after the load, because a receiver may save at once, as the edition dialog does,
        // and save() must then find the new album in mWorking.
        emit keyGalleryChanged();
    });
}

void GalleryEditionWidget::setChangeGalleryAllowed(bool allowed)
{
    mChangeAllowed = allowed;
    // With fewer than two albums there is no other one to change to, so the button stays hidden
    // even when changing is allowed.
    mChangeButton->setVisible(allowed && CentralizedComponentTools::entityFolders(Project::instance()).size() >= 2);
}

void GalleryEditionWidget::editGalleryGraphicProperties()
{
    // The dialog is given the working album's own settings, not a copy, so what it writes there
    // goes out with the next save().
    GalleryGraphicPropertiesDialog dialog(this, &mWorking.graphicProperties());
    dialog.exec();
}

int GalleryEditionWidget::photoCount() const
{
    return mGrid->keys().size();
}

void GalleryEditionWidget::setReadOnly(bool readOnly)
{
    mToolBar->setVisible(!readOnly);
    mPhotoProperties->setVisible(!readOnly);
    mGrid->setReadOnly(readOnly);
}

bool GalleryEditionWidget::save(QString *failure)
{
    // No photo may arrive from here on: one landing after the album is written would not be named
    // in it, and the cleaning below goes by those names.
    if (mImporter)
        mImporter->stopAndWait();
    const QString key = albumKey();
    Project *project = Project::instance();
    // A new album gets its folder with its first photo: without one there is nothing to write.
    if (key.isEmpty()) {
        setModified(false);
        return true;
    }
    // The grid is where photos are moved about, so its order has to be taken over before the album
    // is written.
    mWorking.reorderImages(mGrid->keys());
    // Written before any photo file goes, so that a failed write leaves the folder as the
    // stored album names it.
    const auto failed = [this, failure](const QString &error) {
        // The text goes either to the caller's string or into a box here, not to both, so a caller
        // that asks its own question does not show the failure twice. Returning false lets save()
        // end with this call.
        const QString text = tr("The gallery could not be saved.") + QLatin1Char('\n') + error;
        if (failure)
            *failure = text;
        else
            MessageBoxZarn::warning(this, QString(), text, QMessageBox::Ok);
        return false;
    };
    // Noted for the published site, then one version further: the album and its version stay
    // as they were when either is refused.
    QString error;
    if (!GalleryTools::saveNewVersion(project, key, mWorking, &error)) {
        SLLOG(LogFailure) << "GalleryEditionWidget::save" << GalleryObject::galleryFilePath(key, project) << error;
        return failed(error);
    }
    // What the stored album names from now on is what a cancel keeps.
    mLoaded.copyFrom(&mWorking);
    // A failed cleaning is only logged: the album is already written, and files left over do not
    // make the save a failure.
    if (!mWorking.cleanFileSystem(key, project))
        SLLOG(LogFailure) << QStringLiteral("album folder not cleaned") << key;
    // The album saved is the one a later cancel keeps, a new one among them.
    mCreatedKey.clear();
    // The saved key becomes the new starting point, so a later cancel() does not put an older one
    // back.
    mStartKey = key;
    setModified(false);
    return true;
}

bool GalleryEditionWidget::hasChanges()
{
    // Another album is a change of the page's reference even when nothing inside that album was
    // edited.
    if (albumKey() != mStartKey)
        return true;
    // The grid holds the order; the panels write into the working album itself.
    mWorking.reorderImages(mGrid->keys());
    // Compares contents instead of reading mModified, so an edit that was undone counts as none:
    // photos moved from a, b to b, a and back compare equal again.
    return !mWorking.equals(&mLoaded);
}

void GalleryEditionWidget::cancel()
{
    // Stopped first so that no file is added while the folder is being cleared.
    if (mImporter)
        mImporter->stopAndWait();
    Project *project = Project::instance();
    // Has to run before the key is put back, because mLoaded describes the album that albumKey()
    // names at this moment. Files added since the last load or save are not in mLoaded and go,
    // while photos removed in the grid are still named there and stay.
    if (!mLoaded.cleanFileSystem(albumKey(), project))
        SLLOG(LogFailure) << QStringLiteral("album folder not cleaned") << albumKey();
    // Only the folder this edition made goes: the reference may name another album by now.
    if (!mCreatedKey.isEmpty()) {
        // A temporary reference carries the created key, as the removal takes a reference and the
        // edited one may point elsewhere.
        EntityRefGallery created;
        created.setKey(mCreatedKey);
        // A folder that stays is an album no component names: the manager shows it, and its
        // Clean removes it.
        if (!CentralizedComponentTools::removeEntityFolder(project, &created))
            SLLOG(LogFailure) << "GalleryEditionWidget::cancel" << "album left" << mCreatedKey;
        mCreatedKey.clear();
    }
    // Puts back the key noted at the start or at the last save. For an album created in this
    // edition that is the empty key, so the reference does not keep naming the folder removed
    // above.
    if (mReference && mReference->key() != mStartKey)
        mReference->setKey(mStartKey);
    setModified(false);
}

void GalleryEditionWidget::setModified(bool b)
{
    // Signals go out only when the state flips. The form without an argument is sent on the way to
    // modified, the one with the flag on both, so two edits in a row announce themselves once.
    if (mModified == b)
        return;
    mModified = b;
    if (b)
        emit modified();
    emit modified(b);
}

ImageOrganizeView *GalleryEditionWidget::grid() const
{
    return mGrid;
}

ImagePropertyWidget *GalleryEditionWidget::photoProperties() const
{
    return mPhotoProperties;
}

ResourcesImporter *GalleryEditionWidget::importer() const
{
    return mImporter;
}

ButtonSlrc *GalleryEditionWidget::changeButton() const
{
    return mChangeButton;
}

ButtonSlrc *GalleryEditionWidget::propertiesButton() const
{
    return mPropertiesButton;
}
