/*
 * Fills table lines for currency codes with name, code and symbol. addLine() appends the row and
 * refreshLine() writes its cells, putting the code in the first item's user data so that isoCode()
 * can return it whatever the display text is.
 */
#include "CurrencyListWidget.h"

#include "ChooserTableTools.h"
#include "zarncommon/Currency/CurrencyUtils.h"
#include "zarncommon/Text/StringUtils.h"

namespace {

class CurrencyListWidgetItem : public QTableWidgetItem
{
public:
    // Ignores case when the table sorts, so lower-case and capital initials are not split into
    // separate groups.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

QStringList headers()
{
    return {CurrencyListWidget::tr("Currency Name"), CurrencyListWidget::tr("Currency ISO"),
            CurrencyListWidget::tr("Currency Symbol")};
}

} // namespace

CurrencyListWidget::CurrencyListWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

QString CurrencyListWidget::currencyName(const QString &code)
{
    return StringUtils::capitalize(CurrencyUtils::currencySymbol(code, QLocale::CurrencyDisplayName));
}

void CurrencyListWidget::initTableWidget()
{
    ChooserTableTools::initTableWidget(this);
}

// table has to be this widget: the new row goes into table, while refreshLine() writes to this
// object's own items.
void CurrencyListWidget::addLine(QTableWidget *table, const QString &code, bool enabled)
{
    const int row = ChooserTableTools::addRow(table, headers(), enabled,
                                              [] { return new CurrencyListWidgetItem; });
    refreshLine(row, code);
}

// Call it with sorting off, as fillTable() does. Otherwise setting the text of the sorted column
// may move the row, and the remaining cells would be written to another line.
void CurrencyListWidget::refreshLine(int row, const QString &code)
{
    if (!item(row, 0))
        return;
    item(row, 0)->setData(Qt::UserRole, code);
    item(row, 0)->setText(currencyName(code));
    item(row, 1)->setText(code);
    item(row, 2)->setText(CurrencyUtils::currencySymbol(code, QLocale::CurrencySymbol));
}

QString CurrencyListWidget::isoCode(int row) const
{
    return ChooserTableTools::isoCode(this, row);
}

void CurrencyListWidget::removeRow(int row)
{
    // Qualified because this method hides the base one of the same name; an unqualified call would
    // recurse endlessly.
    QTableWidget::removeRow(row);
}

void CurrencyListWidget::clearAllRows()
{
    ChooserTableTools::clearAllRows(this);
}
