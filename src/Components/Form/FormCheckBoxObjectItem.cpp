#include "FormCheckBoxObjectItem.h"

#include "LocalizedFormCheckBoxItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormCheckBoxObjectItem)

FormCheckBoxObjectItem::FormCheckBoxObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormCheckBoxObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("mandatory"), mMandatory);
}

LocalizedDataItem *FormCheckBoxObjectItem::newLangData() const
{
    return new LocalizedFormCheckBoxItemData;
}
