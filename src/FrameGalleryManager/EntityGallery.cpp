/*
 * Publishes one use of an album. setGalleryRef() comes first: it reads the album file and fixes
 * the key and the texts behind the modification id. imageEntities() then makes the thumbnail and
 * photo units and completes the id with the photos left out, and synchronize() writes the JSON
 * list and page of each language and the stylesheet. Paths come from the album key and the output
 * name, so the files and the image units share one folder. Both writers take their photos from
 * GalleryTools::shownPhotos(), which keeps the list and the page in step.
 */
#include "EntityGallery.h"

#include "EntityGalleryPhoto.h"
#include "EntityGalleryThumbnail.h"
#include "GalleryTools.h"
#include "LocalizedGalleryImageData.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The const_cast is there only to call getLangData() on a const photo. The result can be null, and
// callers then use empty texts.
const LocalizedGalleryImageData *caption(const ImageGallery *image, const QString &lang)
{
    return qobject_cast<LocalizedGalleryImageData *>(const_cast<ImageGallery *>(image)->getLangData(lang, false));
}

// Cuts from a less-than sign through the next greater-than sign, line breaks included. A less-than
// sign with no closing sign after it stays, so the result still has to be escaped before it goes
// into HTML.
QString withoutTags(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tag);
}

// The pages that the photos' banners link to, in photo order.
QStringList linkedPages(const GalleryObject &album)
{
    QStringList keys;
    for (const ImageGallery *photo : album.images()) {
        const EntityLink *link = photo->link();
        if (!link)
            continue;
        // Only page references with a key count. A page linked by two photos is listed twice.
        for (const EntityRef *reference : link->references().list()) {
            if (qobject_cast<const EntityRefPage *>(reference) && !reference->key().isEmpty())
                keys << reference->key();
        }
    }
    return keys;
}

// The run's log and output root hold what the units wrote last: the copy that the site keeps
// while their photo's file is missing.
bool holdsPublishedCopies(SynchronizationContext *context, const QList<const EntitySynchronisable *> &units)
{
    SynchroLogger *log = context ? context->logger() : nullptr;
    const QString root = context ? context->rootPath() : QString();
    if (!log || root.isEmpty())
        return false;
    // Each unit must be in the log, its present target must be among the logged files, and that
    // file must be on disk. One miss is enough to refuse: a thumbnail still in place does not help
    // if its photo is gone, or if the photo would now be published under another name.
    for (const EntitySynchronisable *unit : units) {
        const SynchroLogItem *logged = log->item(unit->key());
        if (!logged)
            return false;
        for (const QString &file : unit->targetFiles(context)) {
            const QString path = OutputPath::resolve(root, file);
            if (!logged->targetFiles().contains(file) || path.isEmpty() || !QFileInfo(path).isFile())
                return false;
        }
    }
    return true;
}

bool commitText(OutputFile &file, const QString &text)
{
    {
        // The block ends the stream's life before commit(), so whatever the stream does on
        // destruction, such as flushing, happens while the file is still open for it.
        TextStreamUTF8 stream(&file);
        stream.writeRaw(text);
    }
    return file.commit();
}

} // namespace

EntityGallery::EntityGallery(Project *project, const QStringList &langs, int mode, const QString &outputName,
                             QObject *parent)
    : EntitySynchronisable(parent)
    , mLangs(langs)
    , mProject(project)
    , mMode(mode)
    , mOutputName(outputName)
{
}

void EntityGallery::setGalleryRef(const EntityRefGallery *reference, Project *project)
{
    if (!reference)
        return;
    // A null project keeps the one already set. This comes first because the version, the album
    // path and the page lookup below all use mProject.
    if (project)
        mProject = project;
    mReference.copyFrom(reference);
    mAlbumKey = reference->key();
    // Without the reset, photos of an album set earlier would remain when the new file is missing
    // or empty, since loading is then skipped.
    mAlbum.reset();
    // The album's version and the very bytes read: an album saved while the run lists it (its
    // version raised before its file is written) is not logged as up to date with older content.
    const int version = GalleryTools::galleryVersion(mProject, mAlbumKey);
    const QString file = GalleryObject::galleryFilePath(mAlbumKey, mProject);
    const QByteArray content = !file.isEmpty() && QFileInfo(file).isFile() ? FileUtils::readFileContent(file, false)
                                                                          : QByteArray();
    QBuffer buffer;
    buffer.setData(content);
    // Empty content stands for no path, no file or an empty file, and leaves the album empty
    // without a log line. Only content that is there but cannot be loaded is logged.
    if (!content.isEmpty() && (!buffer.open(QIODevice::ReadOnly) || !mAlbum.fromDevice(&buffer)))
        SLLOG(LogFailure) << QStringLiteral("EntityGallery") << QStringLiteral("can't read album") << mAlbumKey;
    // With the digest beside the version, content that changes under the same version number still
    // changes the id.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
    // A banner names the page it links to by its file: a page that changes file changes the album's text.
    mIdSources = QStringList{QString::number(version), digest} + publishedPageFiles(mProject, linkedPages(mAlbum));
    // Final only if no photo is left out: imageEntities() computes the id again, so it has to run
    // before the id is compared.
    mModificationId = modificationIdOf(mIdSources);
    // Album "trip" with output name "home" gives "trip/home"; the units of a.jpg then become
    // "trip/home/th_a.jpg" and "trip/home/a.jpg".
    mKey = mAlbumKey + QLatin1Char('/') + mOutputName;
}

// The context's project wins over the unit's own, and the result is null when neither is there.
Project *EntityGallery::project(SynchronizationContext *context) const
{
    return context && context->project() ? context->project() : mProject.data();
}

QString EntityGallery::outputFolder() const
{
    return GalleryTools::galleryPublishedFolder(mProject, mAlbumKey, mOutputName);
}

QString EntityGallery::jsonFilePath(const QString &lang) const
{
    return outputFolder() + GalleryTools::jsonFileName(lang);
}

QString EntityGallery::htmlFilePath(const QString &lang) const
{
    return outputFolder() + GalleryTools::htmlFileName(lang);
}

QString EntityGallery::cssFilePath() const
{
    return outputFolder() + GalleryTools::cssFileName();
}

bool EntityGallery::isNull() const
{
    return EntitySynchronisable::isNull() || !GalleryTools::isPlainName(mAlbumKey);
}

int EntityGallery::version() const
{
    return 25;
}

QStringList EntityGallery::targetFiles(SynchronizationContext *) const
{
    QStringList files;
    // These must stay the same paths that synchronize() writes: two files per language and one
    // stylesheet, so "en" and "fr" give 2 * 2 + 1 = 5.
    for (const QString &lang : mLangs)
        files << jsonFilePath(lang) << htmlFilePath(lang);
    files << cssFilePath();
    return files;
}

QList<EntitySynchronisable *> EntityGallery::imageEntities(SynchronizationContext *context)
{
    QList<EntitySynchronisable *> units;
    QStringList kept;
    QStringList leftOut;
    Project *owner = project(context);
    const QStringList names = mAlbum.imageFileNames();
    for (const QString &name : names) {
        const QString file = GalleryTools::photoFilePath(owner, mAlbumKey, name);
        // A name that yields no path gets no units and is noted neither as kept nor as left out.
        if (file.isEmpty())
            continue;
        // The form is "trip/a.jpg"; the photo unit splits it at the first slash to find the album
        // and the file again.
        const QString source = mAlbumKey + QLatin1Char('/') + name;

        auto *thumbnail = new EntityGalleryThumbnail(owner);
        thumbnail->setSize(mReference.sizeThumbs());
        thumbnail->setGallery(mAlbumKey, mOutputName);
        thumbnail->setKey(mKey + QStringLiteral("/th_") + name);
        thumbnail->setSourcePath(source);
        // Each counter on its own: two of them that change together never cancel out.
        thumbnail->setSourceState(file, {QString::number(mReference.modThumbs()),
                                         QString::number(mAlbum.modificationThumbnail())});

        auto *photo = new EntityGalleryPhoto(owner);
        photo->setScalingMode(mReference.imageScalingMode());
        photo->setPhotoFit(mPhotoFit);
        photo->setGallery(mAlbumKey, mOutputName);
        photo->setKey(mKey + QLatin1Char('/') + name);
        photo->setSourcePath(source);
        // The mode decides which counters can cause a rewrite. With 3 on the album and 5 on the
        // reference, the carousel takes {5}, the component {3, 5} and a link {3}. Only the
        // carousel sets a box from the reference; the other modes leave the size unset, and the
        // photo unit falls back to the project's box.
        QStringList counters{QString::number(mAlbum.modificationPhotos())};
        if (mMode == CarouselMode) {
            photo->setSize(mReference.sizePhotos());
            counters = QStringList{QString::number(mReference.modPhotos())};
        } else if (mMode == ComponentMode) {
            counters << QString::number(mReference.modPhotos());
        }
        photo->setSourceState(file, counters);
        // The published copies are looked for only when the source is gone, and for both units
        // together, so a photo is never kept with just one of its two pictures.
        if (QFileInfo(file).isFile()) {
            units << thumbnail << photo;
        } else if (holdsPublishedCopies(context, {thumbnail, photo})) {
            context->registerEntity(thumbnail);
            context->registerEntity(photo);
            kept << name;
        } else {
            // These two are neither returned nor registered, so they are freed here.
            delete thumbnail;
            delete photo;
            leftOut << name;
        }
    }
    if (context)
        context->noteAlbumUse(outputFolder(), mAlbumKey, kept, leftOut);
    // Built from the stored sources and not from the previous id, so repeated calls do not pile up
    // and a photo that comes back restores the earlier id. For sources 7 and a digest, with a.jpg
    // and b.jpg left out, the texts are 7, the digest, "left out" and "a.jpg/b.jpg". Empty sources
    // mean that no reference was set, and the id is left alone.
    if (!mIdSources.isEmpty()) {
        mModificationId = modificationIdOf(leftOut.isEmpty() ? mIdSources
                                                             : mIdSources + QStringList{QStringLiteral("left out"), leftOut.join(QLatin1Char('/'))});
    }
    return units;
}

bool EntityGallery::writeJson(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const
{
    OutputFile file;
    if (!album || !openTargetFile(context, file, jsonFilePath(lang)))
        return false;
    const QByteArray json = jsonContent(context, album, lang);
    // A short write returns before commit(), so an incomplete list is not committed.
    return file.write(json) == json.size() && file.commit();
}

QByteArray EntityGallery::jsonContent(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const
{
    if (!album)
        return QByteArray();
    const bool preview = context && context->isPreview();
    const QString folder = outputFolder();
    QJsonArray photos;
    for (const ImageGallery *photo : GalleryTools::shownPhotos(context, *album, mAlbumKey, mOutputName)) {
        // A photo with no caption in this language still gets its entry, with empty texts, so the
        // lists of all languages have the same photos.
        const LocalizedGalleryImageData *entry = caption(photo, lang);
        const QString title = entry ? entry->title() : QString();
        const QString banner = entry ? entry->bannerHtml(context, album, photo) : QString();
        const QString published = photo->publishedFileName(preview);
        // The "alt" field carries the banner's HTML for a named output and the title when the
        // output name is empty. For a.jpg the two addresses are the folder plus "a.jpg" and the
        // folder plus "thumb/a.jpg", each encoded as a URL.
        photos.append(QJsonObject{
            {QStringLiteral("title"), title},
            {QStringLiteral("alt"), mOutputName.isEmpty() ? title : banner},
            {QStringLiteral("href"), HTMLUtils::encodeSrcUrl(folder + published)},
            {QStringLiteral("thumbnail"), HTMLUtils::encodeSrcUrl(folder + QStringLiteral("thumb/") + published)}});
    }
    return QJsonDocument(photos).toJson(QJsonDocument::Indented);
}

bool EntityGallery::writeHtml(SynchronizationContext *context, const GalleryObject *album, const QString &lang) const
{
    OutputFile file;
    if (!album || !openTargetFile(context, file, htmlFilePath(lang)))
        return false;
    const bool preview = context && context->isPreview();
    QString text = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>img{width:150px;}</style>"
                                  "</head><body style='margin:0px;cursor: Default;'>\n");
    for (const ImageGallery *photo : GalleryTools::shownPhotos(context, *album, mAlbumKey, mOutputName)) {
        const LocalizedGalleryImageData *entry = caption(photo, lang);
        // A caption title is text: tags dropped, the rest escaped for the attributes.
        const QString title = entry ? withoutTags(withoutTags(entry->title())).toHtmlEscaped() : QString();
        // The address is the bare file name, unlike in the JSON list, because the page lies in the
        // same folder as the photos.
        text += QStringLiteral("<img src=\"") + HTMLUtils::encodeSrcUrl(photo->publishedFileName(preview))
            + QStringLiteral("\" alt=\"") + title + QStringLiteral("\" title=\"") + title + QStringLiteral("\">\n");
    }
    text += QStringLiteral("  </body></html>");
    return commitText(file, text);
}

bool EntityGallery::writeCss(SynchronizationContext *context, const GalleryObject *album) const
{
    Q_UNUSED(album)
    OutputFile file;
    // Nothing is written between opening and committing, which is what leaves the stylesheet
    // empty.
    return openTargetFile(context, file, cssFilePath()) && file.commit();
}

bool EntityGallery::synchronize(SynchronizationContext *context)
{
    if (!GalleryTools::isPlainName(mAlbumKey))
        return false;
    bool written = true;
    for (const QString &lang : qAsConst(mLangs)) {
        // The call stands to the left of the &&, so a failed file makes the result false but the
        // remaining files are still attempted.
        written = writeJson(context, &mAlbum, lang) && written;
        written = writeHtml(context, &mAlbum, lang) && written;
    }
    written = writeCss(context, &mAlbum) && written;
    return written;
}
