#include "FormCommonObjectItem.h"

#include "LocalizedFormCommonItemData.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "zarncommon/Text/HTMLUtils.h"

FormCommonObjectItem::FormCommonObjectItem(QObject *parent)
    : ItemData(parent)
{
}

QString FormCommonObjectItem::fieldNamePrefix() const
{
    return QString();
}

QString FormCommonObjectItem::fieldName(int position) const
{
    const QString name = QStringLiteral("field_") + QString::number(position);
    const QString prefix = fieldNamePrefix();
    return prefix.isEmpty() ? name : prefix + QLatin1Char('_') + name;
}

LocalizedFormCommonItemData *FormCommonObjectItem::labelData(const QString &lang) const
{
    // Without creation the look-up changes nothing.
    auto *self = const_cast<FormCommonObjectItem *>(this);
    return qobject_cast<LocalizedFormCommonItemData *>(self->getLangData(lang, false));
}

QString FormCommonObjectItem::label(const QString &lang) const
{
    const LocalizedFormCommonItemData *data = labelData(lang);
    return data ? data->label() : QString();
}

QString FormCommonObjectItem::htmlLabel(CompHtmlWriterContext *context) const
{
    return HTMLUtils::textWithoutHtmlTags(label(context ? context->lang() : QString()), false);
}
