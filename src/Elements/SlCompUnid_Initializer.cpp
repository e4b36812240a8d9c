/*
 * Renews the component id of visited elements that are DataComponent objects.
 */
#include "SlCompUnid_Initializer.h"

#include "DataComponent.h"

void SlCompUnid_Initializer::handleDataGeneric(DataGeneric *element)
{
    if (auto *component = qobject_cast<DataComponent *>(element))
        component->renewUnidComp();
}
