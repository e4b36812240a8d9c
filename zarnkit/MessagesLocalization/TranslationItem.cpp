/*
 * Orders table cells by a rule chosen from the column they stand in.
 */
#include "TranslationItem.h"

TranslationItem::TranslationItem()
    : QTableWidgetItem(0)
{
}

bool TranslationItem::operator<(const QTableWidgetItem &other) const
{
    if (column() < 2)
        return QString::compare(text(), other.text(), Qt::CaseInsensitive) < 0;
    const QVariant value = data(Qt::UserRole);
    // Without an int of its own, a cell is never less than another.
    if (value.userType() != QMetaType::Int)
        return false;
    return value.toInt() < other.data(Qt::UserRole).toInt();
}
