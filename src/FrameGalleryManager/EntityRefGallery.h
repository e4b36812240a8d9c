#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntityRef.h"

#include <QSize>

class Project;

// A reference to a photo album by its key (the album's folder name): a link that opens the
// album's own page, or a component that shows the album.
class SITELUNE_EXPORT EntityRefGallery : public EntityRef
{
    Q_OBJECT
public:
    enum ScalingMode { NormalScaling = 0, DoubleScaling = 1, NoScaling = 2 };

    explicit EntityRefGallery(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString generateLink(const LinkGenerationContext &context) const override;
    // A link to an album and a component showing it are different entities.
    QString entityKey() const override;

    bool isLinkToGallery() const { return mLinkToGallery; }
    void setLinkToGallery(bool link) { mLinkToGallery = link; }
    int sizeThumbs() const { return mSizeThumbs; }
    // A new size raises the thumbnail counter.
    void setSizeThumbs(int size);
    QSize sizePhotos() const { return mSizePhotos; }
    // A new size raises the photo counter.
    void setSizePhotos(const QSize &size);
    int modThumbs() const { return mModThumbs; }
    int modPhotos() const { return mModPhotos; }
    int imageScalingMode() const { return mImageScalingMode; }
    void setImageScalingMode(int mode) { mImageScalingMode = mode; }
    // Edited in place by the scaling combo of the inspectors.
    int &imageScalingModeRef() { return mImageScalingMode; }
    // Makes the next run rewrite the thumbnails.
    void raiseModThumbs() { ++mModThumbs; }

    // The version of the referenced album (its version.txt), and raising it by one.
    int galleryVersion(const Project *project) const;
    [[nodiscard]] bool incrementGalleryVersion(const Project *project) const;

    // The CSS class of album links.
    static QString linkCssClass();

private:
    bool mLinkToGallery = false;
    int mSizeThumbs = -1;
    QSize mSizePhotos = QSize(-1, -1);
    int mModThumbs = 0;
    int mModPhotos = 0;
    int mImageScalingMode = NormalScaling;
};
