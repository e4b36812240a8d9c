#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QDateTime>

// The site's "sitemap.xml": every page of the pages folder that search engines may list, with
// its addresses in each language.
class SITELUNE_EXPORT EntitySitemap : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntitySitemap(QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    bool synchronize(SynchronizationContext *context) override;

    // The id of the entries the sitemap lists (addresses, languages, dates): a page that
    // changes file, or any other change of an entry, makes the sitemap stale.
    void setModificationIdFrom(SynchronizationContext *context);

    // The time in UTC, "yyyy-MM-ddTHH:mm:ss+00:00".
    static QString formatDate(const QDateTime &time);
    // The whole document for the project; the time stamps the file's comment.
    static QString buildSitemap(SynchronizationContext *context, const QDateTime &now);
};
