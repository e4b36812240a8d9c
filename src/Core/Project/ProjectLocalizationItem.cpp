#include "ProjectLocalizationItem.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(ProjectLocalizationItem)

ProjectLocalizationItem::ProjectLocalizationItem(QObject *parent)
    : MObject(parent)
{
}

ProjectLocalizationItem::ProjectLocalizationItem(const QString &code, const QString &webMessages,
                                                 QObject *parent)
    : MObject(parent)
    , mCode(code)
    , mWebMessages(webMessages)
{
}

void ProjectLocalizationItem::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("i2n_code"), mCode);
    context->sync(QStringLiteral("lng_webmessages"), mWebMessages);
}
