#include "FormLabelObjectItem.h"

#include "LocalizedFormLabelItemData.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FormLabelObjectItem)

FormLabelObjectItem::FormLabelObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

LocalizedDataItem *FormLabelObjectItem::newLangData() const
{
    return new LocalizedFormLabelItemData;
}

QString FormLabelObjectItem::html(CompHtmlWriterContext *context, int) const
{
    return QStringLiteral("<div class=\"header\">") + htmlLabel(context) + QStringLiteral("</div>");
}
