/*
 * Holds one use of an album: the inherited key plus the link flag, the sizes, the counters and the
 * scaling mode. sync() reads and writes these values through the same calls, and copyDirect()
 * carries them over from another reference. The size setters raise a counter only on a real
 * change. generateLink() turns the key into the attributes of a link, while the version methods
 * pass the key on to GalleryTools.
 */
#include "EntityRefGallery.h"

#include "GalleryTools.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/LinkGenerationContext.h"

MOBJECT_REGISTER(EntityRefGallery)

EntityRefGallery::EntityRefGallery(QObject *parent)
    : EntityRef(parent)
{
}

void EntityRefGallery::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("is_lnk_to_gallery"), mLinkToGallery);
    context->sync(QStringLiteral("size_thumbs"), mSizeThumbs);
    context->sync(QStringLiteral("size_photos"), mSizePhotos);
    context->sync(QStringLiteral("mod_thumbs"), mModThumbs);
    context->sync(QStringLiteral("mod_photos"), mModPhotos);
    context->sync(QStringLiteral("image_scaling_mode"), mImageScalingMode);
    // Older files say "skip scaling" with a flag of their own; it is never written again.
    if (context->isReadingMode()) {
        bool skipScaling = false;
        context->sync(QStringLiteral("skip_image_scaling"), skipScaling);
        // The flag is read after "image_scaling_mode" so that a true value wins over the mode just
        // read; a false one leaves that mode alone.
        if (skipScaling)
            mImageScalingMode = NoScaling;
    }
}

bool EntityRefGallery::copyDirect(const MObject *other)
{
    // A null source copies nothing and still counts as success.
    if (!other)
        return true;
    EntityRef::copyDirect(other);
    // An object of another type hands over only what the base class copies, and the fields below
    // keep their values.
    if (const auto *source = qobject_cast<const EntityRefGallery *>(other)) {
        mSizeThumbs = source->mSizeThumbs;
        mSizePhotos = source->mSizePhotos;
        mLinkToGallery = source->mLinkToGallery;
        mModThumbs = source->mModThumbs;
        mModPhotos = source->mModPhotos;
        mImageScalingMode = source->mImageScalingMode;
    }
    return true;
}

QString EntityRefGallery::generateLink(const LinkGenerationContext &context) const
{
    const QString folder = GalleryTools::galleryPublishedFolder(context.project, mKey, QString());
    // The key comes from page data: it stays inside its attribute whatever it holds.
    const QString json = (folder + GalleryTools::jsonFileName(context.lang)).toHtmlEscaped();
    const QString html = (folder + GalleryTools::htmlFileName(context.lang)).toHtmlEscaped();
    const QString rel = context.noFollow ? QStringLiteral("rel=\"nofollow\"") : QString();
    const QString classes = (QStringList{linkCssClass()} + context.cssClasses).join(QLatin1Char(' '));
    // The four values go in through one arg() call, so a "%2" inside a key or a class name is not
    // taken for a placeholder, as it would be with chained calls. Without noFollow the text simply
    // ends in a space.
    return QStringLiteral("class=\"%1\" href=\"%2\" data-gal=\"%3\" %4").arg(classes, html, json, rel);
}

QString EntityRefGallery::entityKey() const
{
    // The suffix keeps the two uses of one album apart: the key "trip" gives "trip_1" for a link
    // and "trip_0" for a component.
    return mKey + QLatin1Char('_') + (mLinkToGallery ? QLatin1Char('1') : QLatin1Char('0'));
}

void EntityRefGallery::setSizeThumbs(int size)
{
    // An equal size must leave the counter alone, or the state would change with nothing to
    // rewrite. Going from 120 to 150 and back to 120 raises it by two.
    if (size == mSizeThumbs)
        return;
    ++mModThumbs;
    mSizeThumbs = size;
}

void EntityRefGallery::setSizePhotos(const QSize &size)
{
    if (size == mSizePhotos)
        return;
    mSizePhotos = size;
    ++mModPhotos;
}

QString EntityRefGallery::linkCssClass()
{
    return QStringLiteral("sl-gal-link");
}

int EntityRefGallery::galleryVersion(const Project *project) const
{
    return GalleryTools::galleryVersion(project, mKey);
}

bool EntityRefGallery::incrementGalleryVersion(const Project *project, QString *error) const
{
    return GalleryTools::incrementVersion(project, mKey, error);
}
