/*
 * Shows one row per message key with source text, target text and completion, all read from the
 * DataLocalizer. The key itself is stored in the first cell's user data, and lookups and selection
 * go through it, because row numbers change with sorting. addLine() creates the cells and leaves
 * their content to updateLine(), which can also refresh a row later. Column widths are saved in
 * the settings for each mode and restored whenever the headers are built.
 */
#include "ListWidgetTranslations.h"

#include "widgetry/Widgets/Controls/TableWidgetCellPixmap.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"
#include "zarnkit/MessagesLocalization/TranslationItem.h"

#include <QHeaderView>

ListWidgetTranslations::ListWidgetTranslations(QWidget *parent, DataLocalizer *data)
    : QTableWidget(parent)
    , mData(data)
    , mCheckPixmap(WidgetryFileResources::iconCheck(true))
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged,
            this, &ListWidgetTranslations::onSelectionChanged);
    // Runs before sectionResized is connected, so none of this setup can overwrite the saved
    // widths.
    initTableWidget();
    connect(horizontalHeader(), &QHeaderView::sectionResized,
            this, &ListWidgetTranslations::saveHeaderGeometry);
}

void ListWidgetTranslations::initTableWidget()
{
    clear();
    setColumnCount(0);
    setRowCount(0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setCascadingSectionResizes(true);
    horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Texts changed in a cell would never reach the store: edits go through the edit panel.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
}

void ListWidgetTranslations::initColumnHeader()
{
    // The language goes on a line of its own: both headers then fit whole beside the completion
    // column in the list's usual width.
    const QString source = tr("Source tr") + QStringLiteral("\n(")
        + LocalizationHelpers::labelLanguage(mData->preferedSourceLang(), false) + QLatin1Char(')');
    const QString targetTitle = mData->isModeCustomizationMessages() ? tr("Custom tr") : tr("Target tr");
    const QString target = targetTitle + QStringLiteral("\n(")
        + LocalizationHelpers::labelLanguage(mData->preferedTargetLang(), false) + QLatin1Char(')');
    // The order of the columns is fixed: addLine() and updateLine() address them as 0, 1 and 2.
    setColumnCount(3);
    setHorizontalHeaderLabels({source, target, tr("Completion")});
    restoreHeaderGeometry();
}

void ListWidgetTranslations::restoreHeaderGeometry()
{
    // A copy is needed: resizing a section below triggers saveHeaderGeometry(), which replaces the
    // stored list while this loop is still reading from it.
    const QList<int> widths = mData->settings().geometryTableView(mData->mode());
    QHeaderView *header = horizontalHeader();
    // A column the user never sized shows its header text whole.
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, i < widths.size() ? widths.at(i) : qMax(120, header->sectionSizeHint(i)));
}

void ListWidgetTranslations::saveHeaderGeometry()
{
    QHeaderView *header = horizontalHeader();
    QList<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths << header->sectionSize(i);
    // Assigns through the returned reference into the settings, then saves the layout. This also
    // runs for resizes made by code, not only for those made by the user.
    mData->settings().geometryTableView(mData->mode()) = widths;
    mData->settings().saveLayout();
}

void ListWidgetTranslations::clearAllRows()
{
    // clear() takes the header texts away along with the cells, which is why initColumnHeader()
    // has to follow.
    clear();
    clearContents();
    setRowCount(0);
    initColumnHeader();
}

void ListWidgetTranslations::addLine(const QString &key)
{
    if (rowCount() == 0)
        initColumnHeader();
    // With sorting on, the new row could move as soon as its first cells are set, and the
    // remaining cells would land in another row. Turning it on again at the end sorts the finished
    // row into place.
    setSortingEnabled(false);
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < 3; ++column) {
        auto *cell = new TranslationItem;
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        setItem(row, column, cell);
    }
    // Kept in the cell's user data, as the visible text is a translation, and so that the key
    // moves with the row when sorting.
    item(row, 0)->setData(Qt::UserRole, key);
    updateLine(row);
    setSortingEnabled(true);
}

void ListWidgetTranslations::updateLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // A text set in the sorted column moves its row at once: the cells are held, not the row's
    // number, so that the rest of the update lands on the same message.
    QTableWidgetItem *sourceCell = item(row, 0);
    QTableWidgetItem *targetCell = item(row, 1);
    QTableWidgetItem *completionCell = item(row, 2);
    const QString key = sourceCell->data(Qt::UserRole).toString();
    const bool custom = mData->isModeCustomizationMessages();
    const QString target = mData->preferedTargetLang();
    // Also guards the lookup for the target text below, which uses the customised file and its
    // item without a null check.
    const bool customized = custom && mData->isMessageCustomized(target, key);

    QString source = mData->translationSource(key);
    if (source.isEmpty()) {
        if (!custom) {
            // A message without source text stays recognisable: "menu.open" shows as
            // "*menu.open*". When customising, the default language's text is shown instead, as in
            // "* Open", or nothing if that is missing too.
            source = QLatin1Char('*') + key + QLatin1Char('*');
        } else if (const MessagesLocalizerFile *en = mData->localizerPredefined(LocalizerToolSettings::defaultLang())) {
            if (const MessagesLocalizerItem *message = en->item(key))
                source = QStringLiteral("* ") + message->translation();
        }
    }
    sourceCell->setText(source);

    QString targetText = mData->translationTarget(key);
    if (custom) {
        // When customising, the column shows only the user's own text; a message not customised
        // stays blank instead of showing the predefined translation.
        targetText.clear();
        if (customized)
            targetText = mData->localizerCustom(target, false)->item(key)->translation();
    }
    targetCell->setText(targetText);

    int completion = 0;
    if (!custom)
        completion = mData->calculFinishedMessagePredefined(key);
    else if (customized)
        completion = mData->calculFinishedMessageCustomized(key);
    // The number is stored apart from the text, since the text is blank both at 0 and at 100.
    completionCell->setData(Qt::UserRole, completion);
    completionCell->setText(QString());
    completionCell->setIcon(QIcon());
    // 40 shows as "40%", while 0 leaves the cell blank. 100 gets the check mark, except when
    // customising, where it stays blank as well.
    if (completion > 0 && completion < 100)
        completionCell->setText(QStringLiteral("%1%").arg(completion));
    // The check mark shows a finished message only: it goes when the completion drops.
    const bool checked = completion == 100 && !custom;
    // Cell widgets are addressed by row number, and the changes above may have moved the row, so
    // its present position is read from the cell.
    const int shownRow = completionCell->row();
    if (!checked)
        removeCellWidget(shownRow, 2);
    else if (!qobject_cast<TableWidgetCellPixmap *>(cellWidget(shownRow, 2)))
        TableWidgetCellPixmap::addPixmapWidget(this, shownRow, 2)->setPixmap(mCheckPixmap);
}

QString ListWidgetTranslations::currentSelectedKey() const
{
    const QList<QTableWidgetItem *> selected = selectedItems();
    if (selected.isEmpty())
        return QString();
    // Whichever cell of the row comes first in the selection, the key is read from column 0, the
    // only one that holds it.
    const QTableWidgetItem *first = item(selected.first()->row(), 0);
    return first ? first->data(Qt::UserRole).toString() : QString();
}

bool ListWidgetTranslations::hasKey(const QString &key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row, 0)->data(Qt::UserRole).toString() == key)
            return true;
    }
    return false;
}

// Takes the first row with exactly this key; if there is none, the selection stays as it is.
// Selecting a row emits selectionChanged() like a click does.
void ListWidgetTranslations::setCurrentSelectedKey(const QString &key)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row, 0)->data(Qt::UserRole).toString() == key) {
            selectRow(row);
            return;
        }
    }
}

void ListWidgetTranslations::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    // The two selections passed in hold only the difference, so the key is read from the table's
    // complete selection instead.
    emit selectionChanged(currentSelectedKey());
}
