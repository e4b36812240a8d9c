#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

// One photo of an album in the generated site: the album's image copied under its published name.
class SITELUNE_EXPORT EntityGalleryPhoto : public EntitySynchronisable
{
    Q_OBJECT
public:
    EntityGalleryPhoto(const QString &sourcePath, const QString &target, QObject *parent = nullptr);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    QString sourcePath() const { return mSourcePath; }

private:
    QString mSourcePath;
};
