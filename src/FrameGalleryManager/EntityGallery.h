#pragma once

#include "src/sitelune_global.h"

#include "EntityRefGallery.h"
#include "GalleryObject.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QPointer>
#include <QStringList>

class Project;

// One use of an album in the generated site: per language its standalone page and its JSON
// photo list, and an empty gallery.css, in "sl_p_albums/" + key + "/" + output name + "/";
// its image units write the thumbnails and photos there. Its modification id is the album's
// version, so editing the album regenerates it.
class SITELUNE_EXPORT EntityGallery : public EntitySynchronisable
{
    Q_OBJECT
public:
    // Who uses the album: the carousel, the album component, or a link (site-wide pass).
    enum Mode { CarouselMode = 0, ComponentMode = 1, LinkMode = 2 };

    // An empty output name publishes into "link".
    EntityGallery(Project *project, const QStringList &langs, int mode, const QString &outputName,
                  QObject *parent = nullptr);

    // Passed to every photo unit (the carousel's cover mode).
    void setCoverMode(int mode) { mPhotoFit = mode; }
    // Copies the reference and loads its album (from this unit's project when none is given;
    // an album that cannot be read is empty); the key becomes album key + "/" + output name.
    void setGalleryRef(const EntityRefGallery *reference, Project *project = nullptr);

    // New units, owned by the caller: for every photo whose file exists, its thumbnail then the
    // photo, keyed under this unit's key as it stands. Their modification ids take the photo
    // file's size and time, the counters of the album and of the reference, and what their
    // writes take from the reference and the project (sizes, scaling, JPEG quality). A photo whose
    // file is missing keeps its published copy where the run's log and output root hold both of
    // its units: those are registered with the context, never written, so that the copy is no
    // obsolete output; without such a copy the photo is left out. Both are noted on the context
    // (SynchronizationContext::noteAlbumUse()), and the photos left out are taken into this
    // unit's modification id: its files are written again once they are back. The album's files
    // and the pages name the photos that GalleryTools::shownPhotos() gives.
    QList<EntitySynchronisable *> imageEntities(SynchronizationContext *context);

    QString galleryKey() const { return mAlbumKey; }
    QString outputFolder() const;
    QString jsonFilePath(const QString &lang) const;
    QString htmlFilePath(const QString &lang) const;
    QString cssFilePath() const;

    // Also true for an album key that is no plain folder name: such a use is never written.
    bool isNull() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    // False when any of the files cannot be written.
    bool synchronize(SynchronizationContext *context) override;

    // The JSON photo list of the language that writeJson() writes.
    QByteArray jsonContent(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const;
    const GalleryObject &album() const { return mAlbum; }
    [[nodiscard]] bool writeJson(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const;
    [[nodiscard]] bool writeHtml(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const;
    [[nodiscard]] bool writeCss(SynchronizationContext *context, const GalleryObject *album) const;

private:
    Project *project(SynchronizationContext *context) const;

    // The texts that the modification id is made from, before the photos left out.
    QStringList mIdSources;
    int mPhotoFit = 1;
    QStringList mLangs;
    QPointer<Project> mProject;
    QString mAlbumKey;
    GalleryObject mAlbum;
    EntityRefGallery mReference;
    int mMode;
    QString mOutputName;
};
