#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QPointer>
#include <QSize>

class Project;

// One photo of an album use, resized for the web into the use's published folder.
class SITELUNE_EXPORT EntityGalleryPhoto : public EntitySynchronisable
{
    Q_OBJECT
public:
    // Takes the project's album box and JPEG quality as they stand: the photo is written with
    // them, and its modification id names them.
    explicit EntityGalleryPhoto(Project *project, QObject *parent = nullptr);

    void setGallery(const QString &albumKey, const QString &outputName);
    // Album key + "/" + photo file name, relative to the albums folder.
    void setSourcePath(const QString &source);
    QString sourcePath() const { return mSource; }
    QString sourceFileName() const;
    // The published folder + the photo's file name, before shortening.
    QString targetFile() const;

    // The box the photo is fitted into; an empty size stands for the project's album box.
    void setSize(const QSize &size) { mSize = size; }
    QSize size() const { return mSize; }
    // 0 normal, 1 double size for high-density screens, 2 the file copied unchanged.
    void setScalingMode(int mode) { mScalingMode = mode; }
    int scalingMode() const { return mScalingMode; }
    // 0 covers the box, 1 fits into it.
    void setPhotoFit(int fit) { mPhotoFit = fit; }
    int photoFit() const { return mPhotoFit; }
    // The photo file's size and time, with the counters of its album and of its use.
    void setSourceState(const QString &file, const QStringList &counters);

    // The source state with what the write takes (box, copy options, JPEG quality): a setting
    // changed either way writes the photo again, and a photo copied as it is follows its file
    // alone.
    int modificationId() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;
    std::function<bool()> detachedWrite(SynchronizationContext *context) const override;

private:
    struct Shape;
    Shape shape() const;

    QPointer<Project> mProject;
    QString mAlbumKey;
    QString mOutputName;
    QString mSource;
    QSize mSize = QSize(-1, -1);
    int mScalingMode = 0;
    int mPhotoFit = 1;
    QSize mProjectBox;
    int mQuality = -1;
    QStringList mSourceState;
};
