/*
 * Registers and constructs an options object that adds no settings.
 */
#include "ProjectImportationOptions.h"

MOBJECT_REGISTER(ProjectImportationOptions)

ProjectImportationOptions::ProjectImportationOptions(QObject *parent)
    : MObject(parent)
{
}
