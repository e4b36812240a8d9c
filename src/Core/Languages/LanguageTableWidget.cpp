/*
 * Lists a project's languages with the language of their web messages, and lets the selected one
 * be moved up or down. refresh() rebuilds the rows and keeps each language code as user data in
 * the first column; selection and moves identify a language by that code, not by its row. A move
 * changes the project's properties first, then rebuilds the table, selects the language again and
 * emits modified(). The project is held through a QPointer, which turns null when the project is
 * deleted, so the methods that use it test it first.
 */
#include "LanguageTableWidget.h"

#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QHeaderView>

namespace {

constexpr Qt::ItemFlags CellFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// Case is ignored, so "FR" is accepted when the list holds "fr".
bool isWebMessagesLang(const QString &code)
{
    return LocalizedMessage::langs().contains(code, Qt::CaseInsensitive);
}

} // namespace

// The table has no rows after construction; refresh() or setProject() has to be called to fill it.
LanguageTableWidget::LanguageTableWidget(QWidget *parent, Project *project)
    : QTableWidget(parent)
    , mProject(project)
{
    setAlternatingRowColors(true);
    setShowGrid(false);
    // Rows follow the language order that upLang() and downLang() change, so the view must not
    // sort them itself.
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    WidgetUtils::customizeHeaderViewOnWindows(header);
}

void LanguageTableWidget::setProject(Project *project)
{
    mProject = project;
    refresh();
}

void LanguageTableWidget::refresh()
{
    if (!mProject)
        return;
    const ProjectLocalizationProperties *properties = mProject->localizationProperties();
    QStringList codes;
    if (mSiteLanguagesOnly) {
        codes = mProject->langs();
    } else {
        for (const ProjectLocalizationItem *item : properties->definitions())
            codes << item->code();
    }
    QList<ProjectLocalizationItem *> items;
    for (const QString &code : qAsConst(codes)) {
        // A code without a definition gets no row, which is why the rows are counted from items
        // and not from codes.
        if (ProjectLocalizationItem *item = properties->definition(code))
            items << item;
    }

    // clear() removes the header labels along with the cells, so they are set again each time. The
    // column count comes first because labels are applied only to existing columns.
    clear();
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Web site language"), tr("Web messages")});
    setRowCount(items.size());
    for (int row = 0; row < items.size(); ++row) {
        const ProjectLocalizationItem *item = items.at(row);
        auto *langCell = new QTableWidgetItem(LocalizationHelpers::labelLanguage(item->code(), true));
        langCell->setData(Qt::UserRole, item->code());
        const QString flag = LangChooserDialog::pixmapFlagFromLang(item->code());
        if (!flag.isEmpty())
            langCell->setIcon(QIcon(flag));
        langCell->setFlags(CellFlags);
        setItem(row, 0, langCell);

        // A web-message code outside the available languages leaves the cell blank, in its text
        // and in its data.
        const QString webMessages = isWebMessagesLang(item->webMessages()) ? item->webMessages() : QString();
        const QString messagesLabel = webMessages.isEmpty() ? QString() : LocalizationHelpers::labelLanguage(webMessages, false);
        auto *messagesCell = new QTableWidgetItem(messagesLabel);
        messagesCell->setData(Qt::UserRole, webMessages);
        messagesCell->setFlags(CellFlags);
        setItem(row, 1, messagesCell);
    }
    // This must come after the cells are created, as it only restyles items already in the table.
    setMultiLangLook(mProject->isMultiLang());
}

void LanguageTableWidget::setMultiLangLook(bool multiLang)
{
    // With three rows and multiLang false, row 0 is active and rows 1 and 2 turn grey.
    for (int row = 0; row < rowCount(); ++row)
        setRowLook(row, multiLang || row == 0);
}

void LanguageTableWidget::setRowLook(int row, bool active)
{
    const QBrush brush(active ? Qt::black : Qt::gray);
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem *cell = item(row, column);
        if (!cell)
            continue;
        cell->setForeground(brush);
        // With bold switched off the font is left alone, so a row that is already bold stays so
        // until refresh() replaces its cells.
        if (column == 0 && mBoldActiveRows) {
            QFont font = cell->font();
            font.setWeight(active ? QFont::Bold : QFont::Normal);
            cell->setFont(font);
        }
    }
}

void LanguageTableWidget::selectLang(const QString &code)
{
    // The code is compared exactly, and an unknown one leaves the selection as it was.
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *cell = item(row, 0);
        if (cell && cell->data(Qt::UserRole).toString() == code) {
            selectRow(row);
            return;
        }
    }
}

QString LanguageTableWidget::selectedLang() const
{
    const QTableWidgetItem *cell = currentRow() < 0 ? nullptr : item(currentRow(), 0);
    if (!cell || !mProject)
        return QString();
    const QString code = cell->data(Qt::UserRole).toString();
    // The project is asked again because its definitions may have changed since the rows were
    // built.
    return mProject->localizationProperties()->definition(code) ? code : QString();
}

void LanguageTableWidget::upLang()
{
    moveSelected(true);
}

void LanguageTableWidget::downLang()
{
    moveSelected(false);
}

void LanguageTableWidget::moveSelected(bool up)
{
    // The codes are copied out before anything moves: refresh() deletes the items, so the pointers
    // in selected must not be used once the second loop has begun.
    QStringList codes;
    const QList<QTableWidgetItem *> selected = selectedItems();
    for (const QTableWidgetItem *cell : selected) {
        // Selecting a row selects its cells in both columns; taking column 0 alone lists each
        // language once.
        if (cell->column() == 0)
            codes << cell->data(Qt::UserRole).toString();
    }
    for (const QString &code : qAsConst(codes)) {
        // Tested on each pass, since slots connected to modified() can run between two moves.
        if (!mProject)
            break;
        ProjectLocalizationProperties *properties = mProject->localizationProperties();
        const bool moved = up ? properties->moveUp(code) : properties->moveDown(code);
        // When the properties report no move, the table is not rebuilt and modified() is not
        // emitted.
        if (!moved)
            continue;
        refresh();
        // The rebuild lost the selection with the old items. Selecting by code finds the language
        // in its new row, so repeated calls keep moving the same one.
        selectLang(code);
        emit modified();
    }
    setFocus();
}
