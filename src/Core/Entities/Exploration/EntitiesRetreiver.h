#pragma once

#include "src/sitelune_global.h"

#include "EntityExplorer.h"

#include <QList>

class MObject;

// Collects the entity references of a walk, in walk order (a reference met twice is listed
// twice). The references stay owned by the walked tree.
class SITELUNE_EXPORT EntitiesRetreiver : public EntityExplorer
{
    Q_OBJECT
public:
    explicit EntitiesRetreiver(ExplorationCache *cache = nullptr);

    void handleEntityRef(EntityRef *entity) override;

    // Walks the members of one object and returns the references found there; with a class
    // filter, only references of exactly that class.
    static QList<EntityRef *> retrieveFrom(MObject *object, ExplorationCache *cache = nullptr,
                                           const QString &classFilter = QString());

    // When not empty, only references whose class name equals it are kept.
    QString classFilter;
    QList<EntityRef *> found;
};
