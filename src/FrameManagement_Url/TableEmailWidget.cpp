/*
 * Lists the e-mail addresses found in the open project, one per row, and paints a message when
 * there are none. The constructor fills the table once by walking the project's entities;
 * afterwards rows change only through the row methods. mNoEmail holds the result of that load and
 * decides in the event filter whether the message replaces the normal painting.
 */
#include "TableEmailWidget.h"

#include "ExplorationCache.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSet>

TableEmailWidget::TableEmailWidget(QWidget *parent)
    : QTableWidget(parent)
{
    // The columns must exist before loading, since addEmailRow() creates one cell per column.
    setupTable();
    WidgetUtils::customizeHeaderViewOnWindows(horizontalHeader());
    loadEmails();
    viewport()->installEventFilter(this);
}

void TableEmailWidget::setupTable()
{
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Email address"), QString()});
    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The address takes the width; the second column stays a narrow margin.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 28);
}

void TableEmailWidget::loadEmails()
{
    Project *project = Project::instance();
    if (!project->isOpened()) {
        // Without an open project the table stays empty and shows the same message as a project
        // without addresses.
        mNoEmail = true;
        return;
    }
    // The cache lives only for this call; the table keeps the addresses as text and no pointer to
    // the references.
    ExplorationCache cache(project);
    EntitiesRetreiver retriever(&cache);
    retriever.classFilter = QStringLiteral("EntityMail");
    project->exploreEntities(&retriever, Project::ExploreAll, QStringList());

    // Each address once, in the order the walk met them.
    QSet<QString> seen;
    for (const EntityRef *reference : qAsConst(retriever.found)) {
        const QString email = reference->key();
        // Blank keys are skipped, and the comparison is exact. Keys A, B, A give two rows, while
        // two spellings that differ in case or outer blanks get a row each.
        if (email.trimmed().isEmpty() || seen.contains(email))
            continue;
        seen.insert(email);
        addEmailRow(email);
    }
    mNoEmail = seen.isEmpty();
}

void TableEmailWidget::addEmailRow(const QString &email)
{
    // The row count before inserting is the index of the new last row: with 3 rows present, the
    // new one is row 3.
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        auto *cell = new QTableWidgetItem(column == 0 ? email : QString());
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(row, column, cell);
    }
}

// An empty string stands for a row out of range or without a cell, so callers can pass -1 from
// rowOfEmail() directly.
QString TableEmailWidget::emailAt(int row) const
{
    const QTableWidgetItem *cell = row < 0 || row >= rowCount() ? nullptr : item(row, 0);
    return cell ? cell->text() : QString();
}

// Exact, case-sensitive search from the top; -1 when no row matches.
int TableEmailWidget::rowOfEmail(const QString &email) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (emailAt(row) == email)
            return row;
    }
    return -1;
}

// Changes only the text shown, not the project; a row out of range is ignored.
void TableEmailWidget::setEmailAt(int row, const QString &email)
{
    if (QTableWidgetItem *cell = row < 0 || row >= rowCount() ? nullptr : item(row, 0))
        cell->setText(email);
}

bool TableEmailWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is what gets painted in a scroll area, so the filter is installed there and not
    // on the table itself.
    if (watched == viewport() && event->type() == QEvent::Paint && mNoEmail) {
        QPainter painter(viewport());
        DrawUtils::drawInformativeMessage(&painter, viewport(), tr("No emails currently in project"),
                                          viewport()->rect());
        // Returning true stops the event, so the table does not paint over the message. The header
        // is a separate widget and still shows.
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
