#include "FormCommonObjectItem.h"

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
