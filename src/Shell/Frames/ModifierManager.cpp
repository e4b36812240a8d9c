#include "ModifierManager.h"

#include "platform/log/Log.h"

ModifierManager::ModifierManager(QObject *parent)
    : QObject(parent)
{
}

void ModifierManager::connectModifiedSource(QObject *source)
{
    if (!source || !connect(source, SIGNAL(modified()), this, SLOT(onSourceModified())))
        SLLOG(LogProgrammingError) << "ModifierManager::connectModifiedSource" << "no modified() signal";
}

void ModifierManager::setModified(bool modified)
{
    if (mModified == modified)
        return;
    mModified = modified;
    emit modifiedChanged(modified);
}

void ModifierManager::onSourceModified()
{
    setModified(true);
}
