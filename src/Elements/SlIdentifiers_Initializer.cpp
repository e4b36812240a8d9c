/*
 * Calls renewId on the visited element, whatever its type.
 */
#include "SlIdentifiers_Initializer.h"

#include "DataGeneric.h"

void SlIdentifiers_Initializer::handleDataGeneric(DataGeneric *element)
{
    element->renewId();
}
