#include "FormTextAreaObjectItem.h"

#include "LocalizedFormTextAreaItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormTextAreaObjectItem)

FormTextAreaObjectItem::FormTextAreaObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormTextAreaObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("mandatory"), mMandatory);
    context->sync(QStringLiteral("max_char"), mMaxChar);
}

LocalizedDataItem *FormTextAreaObjectItem::newLangData() const
{
    return new LocalizedFormTextAreaItemData;
}
