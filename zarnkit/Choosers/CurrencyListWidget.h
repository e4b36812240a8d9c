#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QTableWidget>

// Table of currency codes: display name, code, symbol.
class ZARNKIT_EXPORT CurrencyListWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit CurrencyListWidget(QWidget *parent = nullptr);

    void initTableWidget();
    void addLine(QTableWidget *table, const QString &code, bool enabled);
    void refreshLine(int row, const QString &code);
    QString isoCode(int row) const;
    void removeRow(int row);

    // The capitalised display name of a currency code.
    static QString currencyName(const QString &code);

private:
    void clearAllRows();
};
