/*
 * Narrows a general object walk down to entity references: a visited object that is an EntityRef
 * goes to the virtual handleEntityRef(), which does nothing here and is meant for subclasses that
 * collect. The page key set around a summary's walk lets such a subclass tell which page a
 * reference came from.
 */
#include "EntityExplorer.h"

#include "Serializable/Serializable.h"
#include "src/Core/Entities/EntityRef.h"

EntityExplorer::EntityExplorer(ExplorationCache *cache)
    : mCache(cache)
{
}

EntityExplorer::~EntityExplorer() = default;

void EntityExplorer::handle(MObject *object)
{
    // qobject_cast gives null for a null object as well as for another class, so neither reaches
    // the handler.
    if (auto *reference = qobject_cast<EntityRef *>(object))
        handleEntityRef(reference);
}

void EntityExplorer::handle(Serializable *value)
{
    // The serialisable image references belong to the resource pickers: no value the model
    // reads is one of them.
    Q_UNUSED(value)
}

void EntityExplorer::handleEntitySerializable(EntitySerializable *)
{
}

void EntityExplorer::handleEntityRef(EntityRef *)
{
}

void EntityExplorer::setCurrentSummary(SnapshotElement *summary, const QString &pageKey)
{
    mCurrentSummary = summary;
    mCurrentPageKey = pageKey;
}

void EntityExplorer::clearCurrentSummary()
{
    setCurrentSummary(nullptr, QString());
}

QString EntityExplorer::currentPageKey() const
{
    return mCurrentPageKey;
}
