/*
 * Wraps a list as one object: its sync passes the whole list on under the name chosen at
 * construction.
 */
#include "MObjectListSerializer.h"

#include "MObjectContext.h"

MOBJECT_REGISTER(MObjectListSerializer)

MObjectListSerializer::MObjectListSerializer(const QString &listName, QObject *parent)
    : MObject(parent)
    , mListName(listName.isEmpty() ? QStringLiteral("list") : listName)
{
}

void MObjectListSerializer::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(mListName, mObjects);
}
