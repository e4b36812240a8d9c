#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

// A file the user attached to the site, copied from the project's resources.
class SITELUNE_EXPORT EntityFile : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityFile(QObject *parent = nullptr);

    bool isNull() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    QString sourcePath() const { return mSourcePath; }
    // Empty when the file does not exist. Takes the source's size and modification time as
    // the modification id: a file replaced under the same name is copied and sent again.
    void setSourcePath(const QString &path);

    // Stands for a source file's content without reading it: a digest of its size and
    // modification time, with the seed when it is not 0, in 31 bits since logs store an int.
    // Never 0, the id that logs of earlier versions hold for every file, nor -1, the mark of an
    // invalidated entry; 0 when the path is no file.
    static int sourceStamp(const QString &path, qint64 seed = 0);

private:
    QString mSourcePath;
    mutable bool mMissingLogged = false;
};
