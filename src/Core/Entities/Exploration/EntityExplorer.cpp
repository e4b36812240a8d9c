#include "EntityExplorer.h"

#include "platform/log/Log.h"
#include "Serializable/Serializable.h"
#include "src/Core/Entities/EntityRef.h"

// The serialisable image references belong to the resource pickers; until their base class
// is part of the build no serialisable value is one of them.
#if __has_include("EntitySerializable.h")
#include "src/Core/Entities/EntitySynchronisable/EntitySerializable.h"
#define SL_HAS_ENTITY_SERIALIZABLE 1
#endif

EntityExplorer::EntityExplorer(ExplorationCache *cache)
    : mCache(cache)
{
}

EntityExplorer::~EntityExplorer() = default;

void EntityExplorer::handle(MObject *object)
{
    if (auto *reference = qobject_cast<EntityRef *>(object))
        handleEntityRef(reference);
}

void EntityExplorer::handle(Serializable *value)
{
#ifdef SL_HAS_ENTITY_SERIALIZABLE
    auto *entity = dynamic_cast<EntitySerializable *>(value);
    if (!entity)
        return;
    SLLOG(LogInfo) << QStringLiteral(" EntityExplorer::handle(Serializable *obj)") << value->className();
    handleEntitySerializable(entity);
#else
    Q_UNUSED(value)
#endif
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
