#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QTableWidgetItem>

// A cell of the web-message table: the first two columns sort by text without regard to case,
// the others by the int under Qt::UserRole.
class ZARNKIT_EXPORT TranslationItem : public QTableWidgetItem
{
public:
    TranslationItem();

    bool operator<(const QTableWidgetItem &other) const override;
};
