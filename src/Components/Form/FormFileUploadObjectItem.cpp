#include "FormFileUploadObjectItem.h"

#include "LocalizedFormFileUploadItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormFileUploadObjectItem)

FormFileUploadObjectItem::FormFileUploadObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormFileUploadObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("max_size"), mMaxSize);
    context->sync(QStringLiteral("ext_list"), mExtList);
}

LocalizedDataItem *FormFileUploadObjectItem::newLangData() const
{
    return new LocalizedFormFileUploadItemData;
}
