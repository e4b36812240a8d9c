#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

// The search index of the site in one language, "sl_js/slSearchIndex_<lang>.js": a JSON
// object listing the pages ("pages_infos") and, for each indexed word, the positions in that
// list of the pages holding it, highest first ("word_index").
class SITELUNE_EXPORT EntitySearchEngine : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntitySearchEngine(const QString &lang, QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;
    std::function<bool()> detachedWrite(SynchronizationContext *context) const override;

    QString lang() const { return mLang; }
    // The id of the pages the index lists, their titles and files: a page that changes file,
    // title or place in the list makes the index stale. Its words make it stale through the
    // refresh that their change asks for.
    void setModificationIdFrom(SynchronizationContext *context);
    // The compact JSON text of the index of the run's project.
    QByteArray indexJson(SynchronizationContext *context) const;

private:
    struct IndexedPages;
    IndexedPages indexedPages(SynchronizationContext *context) const;
    static QByteArray indexJson(const IndexedPages &indexed);

    QString mLang;
};
