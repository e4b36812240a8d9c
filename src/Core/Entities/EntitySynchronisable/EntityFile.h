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

private:
    QString mSourcePath;
    mutable bool mMissingLogged = false;
};
