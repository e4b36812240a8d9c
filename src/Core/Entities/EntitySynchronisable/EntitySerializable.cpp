/*
 * Stores and copies a single key, which subclasses may extend into a richer entityKey while
 * isEmpty goes on testing the stored key itself.
 */
#include "EntitySerializable.h"

#include "Serializable/SContext.h"

EntitySerializable::EntitySerializable()
    : Serializable(false)
{
}

void EntitySerializable::sync()
{
    context()->sync(QStringLiteral("key"), mKey);
}

void EntitySerializable::copy(const Serializable &other)
{
    // A source of another class leaves the key as it was.
    if (const auto *entity = dynamic_cast<const EntitySerializable *>(&other))
        mKey = entity->mKey;
    Serializable::copy(other);
}

QString EntitySerializable::entityKey() const
{
    return mKey;
}

bool EntitySerializable::isEmpty() const
{
    return mKey.isEmpty();
}
