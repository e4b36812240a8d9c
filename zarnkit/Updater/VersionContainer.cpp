/*
 * Passes the version text to the serialization context under the fixed name "version".
 */
#include "VersionContainer.h"

#include "Serializable/SContext.h"

VersionContainer::VersionContainer()
    : Serializable(false)
{
}

VersionContainer::~VersionContainer() = default;

void VersionContainer::sync()
{
    context()->sync(QStringLiteral("version"), mVersion);
}
