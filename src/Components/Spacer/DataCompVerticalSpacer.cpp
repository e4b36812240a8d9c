/*
 * Adds the stored minimum height to the base component's data and names the component: fixed text
 * for screens 0 to 3, the base name otherwise.
 */
#include "DataCompVerticalSpacer.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(DataCompVerticalSpacer)

DataCompVerticalSpacer::DataCompVerticalSpacer(QObject *parent)
    : DataComponent(parent)
{
}

void DataCompVerticalSpacer::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("min_spacer_height"), mMinSpacerHeight);
}

QString DataCompVerticalSpacer::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QStringLiteral("Spacer V");
}
