#include "SynchronizationContext.h"

#include "Project.h"

SynchronizationContext::SynchronizationContext(Project *project, QObject *parent)
    : QObject(parent)
    , mProject(project)
{
}

Project *SynchronizationContext::project() const
{
    return mProject.data();
}
