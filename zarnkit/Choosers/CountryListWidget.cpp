/*
 * Fills table lines for country codes with flag and name, code, and world region. addLine()
 * appends a row of items that compare without regard to case, then refreshLine() writes the cells.
 * Flags are kept in a static cache shared by the widgets of this class.
 */
#include "CountryListWidget.h"

#include "ChooserTableTools.h"
#include "CountryChooserDialog.h"
#include "MondialZoneDefinition.h"
#include "zarncommon/Text/StringUtils.h"

namespace {

class CountryListWidgetItem : public QTableWidgetItem
{
public:
    // Used by the table's sorting in whichever column is sorted: "b" falls between "A" and "C",
    // where comparing character codes would put it after both.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

QStringList headers()
{
    return {CountryListWidget::tr("Country Name"), CountryListWidget::tr("ISO code"),
            CountryListWidget::tr("Mondial region")};
}

} // namespace

QMap<QString, QPixmap> CountryListWidget::mMapCacheFlags;

CountryListWidget::CountryListWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

void CountryListWidget::initTableWidget()
{
    ChooserTableTools::initTableWidget(this);
}

// The row is added to table but filled through this object, so table must be this widget, as the
// dialog passes it.
void CountryListWidget::addLine(QTableWidget *table, const QString &code, bool enabled)
{
    const int row = ChooserTableTools::addRow(table, headers(), enabled,
                                              [] { return new CountryListWidgetItem; });
    refreshLine(row, code);
}

void CountryListWidget::refreshLine(int row, const QString &code)
{
    if (!item(row, 0))
        return;
    QPixmap flag = mMapCacheFlags.value(code);
    // A null pixmap means either not cached yet or no picture found, so a missing flag is looked
    // up again on each call.
    if (flag.isNull()) {
        flag = QPixmap(CountryChooserDialog::pixmapFlag(code));
        mMapCacheFlags.insert(code, flag);
    }
    item(row, 0)->setData(Qt::UserRole, code);
    item(row, 0)->setIcon(QIcon(flag));
    item(row, 0)->setText(StringUtils::capitalize(CountryChooserDialog::countryName(code)));
    item(row, 1)->setText(code);
    item(row, 2)->setText(MondialZoneDefinition::mondialRegionName(
        MondialZoneDefinition::mondialRegionFromCountry(code)));
}

QString CountryListWidget::isoCode(int row) const
{
    return ChooserTableTools::isoCode(this, row);
}

void CountryListWidget::removeRow(int row)
{
    // The qualified name reaches the base class; a plain removeRow(row) would call this method
    // again without end.
    QTableWidget::removeRow(row);
}

void CountryListWidget::clearAllRows()
{
    ChooserTableTools::clearAllRows(this);
}
