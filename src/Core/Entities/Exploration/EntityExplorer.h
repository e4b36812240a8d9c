#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectExplorer.h"

#include <QString>

class EntityRef;
class EntitySerializable;
class ExplorationCache;
class SnapshotElement;

// Visitor that hands every entity reference of a walked tree to handleEntityRef().
class SITELUNE_EXPORT EntityExplorer : public MObjectExplorer
{
    Q_OBJECT
public:
    explicit EntityExplorer(ExplorationCache *cache = nullptr);
    ~EntityExplorer() override;

    void handle(MObject *object) override;
    void handle(Serializable *value) override;

    virtual void handleEntitySerializable(EntitySerializable *entity);
    virtual void handleEntityRef(EntityRef *entity);

    ExplorationCache *cache() const { return mCache; }

    // The page summary being walked and its page key; set by the summary for the duration of
    // its walk, cleared after (references met outside a summary belong to the project).
    SnapshotElement *currentSummary() const { return mCurrentSummary; }
    void setCurrentSummary(SnapshotElement *summary, const QString &pageKey);
    void clearCurrentSummary();
    QString currentPageKey() const;

private:
    ExplorationCache *mCache;
    SnapshotElement *mCurrentSummary = nullptr;
    QString mCurrentPageKey;
};
