/*
 * Fills and reads a table of languages, one row per language code. addLine() creates the cells of
 * a row and hands over to refreshLine(), which can also rewrite an existing row in place. Flags
 * found on the way go into a static cache keyed by language code, so the tables share the loaded
 * pixmaps.
 */
#include "LangListWidget.h"

#include "ChooserTableTools.h"
#include "LangChooserDialog.h"
#include "zarncommon/Text/StringUtils.h"

namespace {

class LangListWidgetItem : public QTableWidgetItem
{
public:
    // Sorting by this operator ignores case, so texts that differ only in case count as equal.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

QStringList headers()
{
    return {LangListWidget::tr("Full Language Name"), LangListWidget::tr("ISO code"),
            LangListWidget::tr("Language Name"), LangListWidget::tr("Country Name")};
}

} // namespace

QMap<QString, QPixmap> LangListWidget::mMapCacheFlags;

LangListWidget::LangListWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

void LangListWidget::initTableWidget()
{
    ChooserTableTools::initTableWidget(this);
}

void LangListWidget::addLine(QTableWidget *table, const QString &code, bool enabled)
{
    const int row = ChooserTableTools::addRow(table, headers(), enabled,
                                              [] { return new LangListWidgetItem; });
    refreshLine(row, code);
}

void LangListWidget::refreshLine(int row, const QString &code)
{
    // A row out of range has no first cell and is skipped; the other three cells are taken to
    // exist along with it.
    if (!item(row, 0))
        return;
    item(row, 0)->setData(Qt::UserRole, code);

    const QLocale locale(code);
    const QString languageName = QLocale::languageToString(locale.language());
    const QString nativeName = locale.nativeLanguageName();
    const QString fullName = nativeName.isEmpty() ? languageName : StringUtils::capitalize(nativeName);

    QPixmap flag = mMapCacheFlags.value(code);
    if (flag.isNull()) {
        const QStringList flags = LangChooserDialog::searchBestFlagForLanguage(code, locale);
        if (!flags.isEmpty())
            flag = QPixmap(QStringLiteral(":/zarnkit/flags-mini/") + flags.first() + QStringLiteral(".png"));
        mMapCacheFlags.insert(code, flag);
    }

    item(row, 0)->setIcon(QIcon(flag));
    item(row, 0)->setText(fullName);
    item(row, 1)->setText(code);
    item(row, 2)->setText(languageName);
    // QLocale gives a country even to a bare language, so it is shown only for longer codes: "fr"
    // leaves the cell empty, "fr_CA" gives Canada.
    item(row, 3)->setText(code.size() > 2 ? QLocale::countryToString(locale.country()) : QString());
}

QString LangListWidget::isoCode(int row) const
{
    return ChooserTableTools::isoCode(this, row);
}

void LangListWidget::removeRow(int row)
{
    QTableWidget::removeRow(row);
}

void LangListWidget::clearAllRows()
{
    ChooserTableTools::clearAllRows(this);
}
