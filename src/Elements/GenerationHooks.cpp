#include "GenerationHooks.h"

#include "DataComponentSynchronizable.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>

namespace {

// Installed once at start-up, before any run.
QHash<QByteArray, GenerationHooks::UnitMaker> &unitMakers()
{
    static QHash<QByteArray, GenerationHooks::UnitMaker> installed;
    return installed;
}

} // namespace

void GenerationHooks::setUnitMaker(const char *className, const UnitMaker &maker)
{
    unitMakers().insert(QByteArray(className), maker);
}

QList<EntitySynchronisable *> GenerationHooks::makeUnits(DataComponentSynchronizable *component,
                                                         SynchronizationContext *context)
{
    if (!component)
        return {};
    const QHash<QByteArray, UnitMaker> &makers = unitMakers();
    for (const QMetaObject *kind = component->metaObject(); kind; kind = kind->superClass()) {
        const auto found = makers.constFind(QByteArray(kind->className()));
        if (found != makers.constEnd())
            return found.value() ? found.value()(component, context) : QList<EntitySynchronisable *>();
    }
    return {};
}
