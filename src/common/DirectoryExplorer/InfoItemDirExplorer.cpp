#include "InfoItemDirExplorer.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(InfoItemDirExplorer)

InfoItemDirExplorer::InfoItemDirExplorer(QObject *parent)
    : MObject(parent)
{
}

void InfoItemDirExplorer::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
    context->sync(QStringLiteral("desc"), mDesc);
    context->sync(QStringLiteral("infos"), mInfos);
}
