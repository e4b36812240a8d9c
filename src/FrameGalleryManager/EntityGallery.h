#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QPointer>
#include <QStringList>

class EntityRefGallery;
class GalleryObject;
class Project;

// An album opened as a page of its own: per language its page and its JSON list of photos,
// with a thumbnail and a photo unit per image.
class SITELUNE_EXPORT EntityGallery : public EntitySynchronisable
{
    Q_OBJECT
public:
    EntityGallery(Project *project, const QStringList &langs, int scalingMode, const QString &outputSubFolder,
                  QObject *parent = nullptr);

    // Takes the album key, the link flag and the modification counters of the reference.
    void setGalleryRef(const EntityRefGallery *reference);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    // New units, owned by the caller: per photo its thumbnail, then the photo.
    QList<EntitySynchronisable *> imageEntities(SynchronizationContext *context) const;

    QString publishedFolder() const;
    QString thumbnailFile(const QString &imageName) const;
    QString photoFile(const QString &imageName) const;

private:
    bool loadAlbum(GalleryObject *album) const;
    QString imageSource(const QString &imageName) const;
    QByteArray json(const GalleryObject &album, const QString &lang, bool preview) const;
    QString html(const GalleryObject &album, const QString &lang, bool preview) const;

    QPointer<Project> mProject;
    QStringList mLangs;
    int mScalingMode = 0;
    QString mOutputSubFolder;
    QString mAlbumKey;
    bool mLinkToGallery = false;
};
