#include "ControlSynchronizer.h"

ControlSynchronizer::ControlSynchronizer(QObject *parent)
    : QObject(parent)
{
}

void ControlSynchronizer::setModified()
{
    emit modified();
}
