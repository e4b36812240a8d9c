#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageTransformation.h"

class ImageSynchroEntry;

// One published image of the image index: the source picture of the project's resources,
// resized and rotated as its transformation says, written under the entry's published name.
// A background too large for small screens also gets a reduced copy under "XS/".
class SITELUNE_EXPORT EntityImage : public EntitySynchronisable
{
    Q_OBJECT
public:
    // Takes the project's JPEG quality as it stands: the image is written with it, and its
    // modification id names it.
    explicit EntityImage(Project *project, QObject *parent = nullptr);

    // Key: the published file; source state: the entry's creation time.
    void setFromEntry(const ImageSynchroEntry *entry);
    // Takes the source's size and modification time into the source state, with the entry's
    // creation time: a picture replaced under the same name is written and sent again, under
    // the same published name. A source that is no file leaves the entry's time.
    void setSourcePath(const QString &path);

    // The source state with what the write takes (size, copy options, JPEG quality): a quality
    // changed either way writes the image again, and an image copied as it is follows its file
    // alone.
    int modificationId() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;
    std::function<bool()> detachedWrite(SynchronizationContext *context) const override;

    QString sourceKey() const { return mSourceKey; }
    const ImageTransformation &transformation() const { return mTransformation; }
    int type() const { return mType; }

    // The size the image is published within.
    QSize publicationSize() const;
    // Only a background larger than the small-screen pixel budget gets a reduced copy.
    bool hasReducedCopy() const;

private:
    struct Shape;
    Shape shape() const;

    ImageTransformation mTransformation;
    QString mSourceKey;
    int mType = 0;
    qint64 mEntryMod = 0;
    int mQuality = -1;
};
