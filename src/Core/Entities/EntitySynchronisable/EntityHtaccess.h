#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QStringList>

// The site's Apache ".htaccess", written from the project's Htaccess settings. Its first line is
// always Htaccess::GeneratedMarkerLine.
class SITELUNE_EXPORT EntityHtaccess : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityHtaccess(QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    // A preview must not apply the file to the preview server's folder, so it gets another name.
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    // The cache and compression block, empty when the resource is missing.
    static QString cacheOptimizationBlock();
};
