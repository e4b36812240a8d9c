#include "VersionContainer.h"

#include "SContext.h"

VersionContainer::VersionContainer()
    : Serializable(false)
{
}

VersionContainer::~VersionContainer() = default;

void VersionContainer::sync()
{
    context()->sync(QStringLiteral("version"), mVersion);
}
