#pragma once

#include "src/sitelune_global.h"

#include "GalleryObject.h"

#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class EntityRefGallery;
class ImageOrganizeView;
class ImagePropertyWidget;
class ResourceImporterProgressWidget;
class ResourcesImporter;
class ToolBarSlrc;

// Fills and orders one photo album: photos added from disk, by drag and drop or from the web,
// reordered and removed in the photo grid, captioned in the photo panel. It edits a copy of
// the album; photo files are copied into the album folder at once, and a save or a cancel
// cleans the folder after the copy it keeps.
class SITELUNE_EXPORT GalleryEditionWidget : public QWidget
{
    Q_OBJECT
public:
    // Who opened the edition.
    enum Context { ManagerContext = 0, AlbumComponentContext = 1, CarouselContext = 2 };

    GalleryEditionWidget(QWidget *parent, EntityRefGallery *reference, int context);
    ~GalleryEditionWidget() override;

    // Loads the album the reference names; Cancel gives the reference back that key.
    void setGalleryRef(EntityRefGallery *reference);
    EntityRefGallery *galleryRef() const { return mReference; }
    // Notes the change for the published site, raises the album's version, then writes the
    // album (GalleryTools::saveNewVersion()); false when the note, version.txt or gallery.xml
    // cannot be written: the edition then stays modified, and the failure is said in a warning,
    // or handed to failure when given.
    [[nodiscard]] bool save(QString *failure = nullptr);
    // Whether a save has anything to write: the photos, their order or their settings differ
    // from the album loaded, or the edition points at another album than it was given.
    bool hasChanges();
    // Drops the photos copied in, removes the folder this edition made, if any, and no other,
    // and points the reference back at the album it named.
    void cancel();
    void clearImages();
    void setReadOnly(bool readOnly);
    void setChangeGalleryAllowed(bool allowed);
    int photoCount() const;
    bool isModified() const { return mModified; }

    GalleryObject *workingAlbum() { return &mWorking; }
    ImageOrganizeView *grid() const;
    ImagePropertyWidget *photoProperties() const;
    ResourcesImporter *importer() const;
    ButtonSlrc *changeButton() const;
    ButtonSlrc *propertiesButton() const;

public slots:
    void addImageFromDisk();
    void addNewImageFromDisk(const QStringList &sources, int index = -1);
    void changeGallery();
    void editGalleryGraphicProperties();
    void removeImage(const QString &file);
    void removeSelectedItems();
    void onSelectionChanged();

signals:
    void keyGalleryChanged();
    void modified();
    void modified(bool b);

protected slots:
    void setModified(bool b = true);
    void onResourceImportStart();
    void onResourceImported(const QString &res);
    // Tells the photos that could not be added, and why.
    void onImportFinished();

private:
    QString albumKey() const;
    QString albumFolder() const;
    void loadAlbum();
    // Makes the folder of a new album; error says why when it cannot be made.
    void ensureGallery(QString *error);
    // The album folder, made for a new album; empty, with the user told, when there is none.
    QString photoFolder(const char *caller);
    void reloadImages();
    void addPhoto(const QString &fileName, int index);

    EntityRefGallery *mReference = nullptr;
    int mContext;
    GalleryObject mLoaded;
    GalleryObject mWorking;
    bool mModified = false;
    bool mChangeAllowed = true;
    // The reference's key when the edition was pointed at it, and the album folder it made.
    QString mStartKey;
    QString mCreatedKey;
    QPointer<ToolBarSlrc> mToolBar;
    QPointer<ButtonSlrc> mChangeButton;
    QPointer<ButtonSlrc> mPropertiesButton;
    QPointer<ImageOrganizeView> mGrid;
    QPointer<ImagePropertyWidget> mPhotoProperties;
    QPointer<ResourcesImporter> mImporter;
    QPointer<ResourceImporterProgressWidget> mProgress;
};
