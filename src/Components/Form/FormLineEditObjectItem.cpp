#include "FormLineEditObjectItem.h"

#include "LocalizedFormLineEditItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormLineEditObjectItem)

FormLineEditObjectItem::FormLineEditObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormLineEditObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("type_ln_field"), mTypeField);
    context->sync(QStringLiteral("max_char"), mMaxChar);
    context->sync(QStringLiteral("mandatory"), mMandatory);
}

LocalizedDataItem *FormLineEditObjectItem::newLangData() const
{
    return new LocalizedFormLineEditItemData;
}
