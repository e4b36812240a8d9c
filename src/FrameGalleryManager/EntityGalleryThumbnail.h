#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QPointer>

class Project;

// The square thumbnail of one photo of an album use, in "thumb/" of the use's published folder.
class SITELUNE_EXPORT EntityGalleryThumbnail : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityGalleryThumbnail(Project *project, QObject *parent = nullptr);

    void setGallery(const QString &albumKey, const QString &outputName);
    // Album key + "/" + photo file name, relative to the albums folder.
    void setSourcePath(const QString &source);
    QString sourcePath() const { return mSource; }
    QString sourceFileName() const;
    // The published folder + "thumb/" + the photo's file name, before shortening.
    QString targetFile() const;

    // The side of the square; 0 or less stands for the project's default.
    void setSize(int size) { mSize = size; }
    int size() const { return mSize; }
    // The photo file's size and time, with the counters of its album and of its use.
    void setSourceState(const QString &file, const QStringList &counters);

    // The source state with the side the write takes: a new side writes the thumbnail again,
    // and the side back where it was leaves it as written.
    int modificationId() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;
    std::function<bool()> detachedWrite(SynchronizationContext *context) const override;

private:
    // The side of the square written; 0 for a drawing, copied as it is.
    int side() const;

    QPointer<Project> mProject;
    QString mAlbumKey;
    QString mOutputName;
    QString mSource;
    int mSize = -1;
    QStringList mSourceState;
};
