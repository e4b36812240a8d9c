#pragma once

#include "EntitySynchronisable.h"

// A file the user attached to the site, copied from the project's resources.
class EntityFile : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityFile(QObject *parent = nullptr);

    bool isNull() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    QString sourcePath() const { return mSourcePath; }
    // Empty when the file does not exist.
    void setSourcePath(const QString &path) { mSourcePath = path; }

private:
    QString mSourcePath;
    mutable bool mMissingLogged = false;
};
