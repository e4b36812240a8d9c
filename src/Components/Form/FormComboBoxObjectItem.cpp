#include "FormComboBoxObjectItem.h"

#include "LocalizedFormComboBoxItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormComboBoxObjectItem)

FormComboBoxObjectItem::FormComboBoxObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormComboBoxObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("mandatory"), mMandatory);
}

LocalizedDataItem *FormComboBoxObjectItem::newLangData() const
{
    return new LocalizedFormComboBoxItemData;
}
