/*
 * Lets the user manage the files attached to a block of HTML and ask for them to be used in the
 * code. The widget works on its own list, filled once from the bound list. Adding and removing
 * change that list and then go through writeBack, which copies it to the bound list, rebuilds the
 * table and emits modified. Using files in the code changes nothing here; it only emits their keys
 * for the receiver to insert.
 */
#include "FileListWidget.h"

#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *iconButton(QWidget *parent, const QString &icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(15, 15));
    button->setFixedSize(27, 27);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(tip);
    return button;
}

} // namespace

FileListWidget::FileListWidget(QWidget *parent, MObjectContainer<EntityRefFile> *bound)
    : QWidget(parent)
    , mBound(bound)
{
    resize(757, 490);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    mAdd = new QToolButton(this);
    mAdd->setText(tr("Add file attachments"));
    top->addWidget(mAdd);
    top->addStretch();
    layout->addLayout(top);

    mListArea = new QWidget(this);
    auto *area = new QHBoxLayout(mListArea);
    area->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QVBoxLayout;
    mInsert = iconButton(mListArea, QStringLiteral(":/HtmlControlEdition/insert_file_in_code.png"),
                         tr("Insert file url in code"));
    mRemove = iconButton(mListArea, QStringLiteral(":/BasicControls/action_remove.png"), tr("Remove file attachmentse"));
    tools->addWidget(mInsert);
    tools->addWidget(mRemove);
    tools->addStretch();
    area->addLayout(tools);
    mTable = new QTableWidget(0, 1, mListArea);
    mTable->setHorizontalHeaderLabels({QStringLiteral("File")});
    mTable->horizontalHeader()->hide();
    mTable->verticalHeader()->hide();
    mTable->setMinimumHeight(100);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mTable->setAlternatingRowColors(true);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    mTable->setEditTriggers(QAbstractItemView::EditKeyPressed);
    area->addWidget(mTable);
    layout->addWidget(mListArea);

    connect(mAdd, &QToolButton::clicked, this, &FileListWidget::onAddFiles);
    connect(mInsert, &QToolButton::clicked, this, &FileListWidget::useFileInCode);
    connect(mRemove, &QToolButton::clicked, this, &FileListWidget::removeLine);
    connect(mTable, &QTableWidget::itemSelectionChanged, this, &FileListWidget::updateButtons);
    connect(mTable, &QTableWidget::itemDoubleClicked, this, &FileListWidget::onItemDoubleClicked);

    // The bound list is optional; without it the widget starts empty and edits only its own copy.
    if (mBound)
        mFiles.copyFrom(*mBound);
    fillTable();
}

QStringList FileListWidget::fileKeys() const
{
    QStringList keys;
    const QList<EntityRefFile *> files = mFiles.list();
    for (const EntityRefFile *file : files)
        keys << file->key();
    return keys;
}

void FileListWidget::addFiles(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    for (const QString &key : keys) {
        auto *file = new EntityRefFile;
        file->setKey(key);
        mFiles.append(file);
    }
    writeBack();
}

void FileListWidget::onAddFiles()
{
    ResourcesDialogExplorer picker(this, 1);
    // Taken again, the choice replaces the files that this run added before.
    int added = 0;
    // The count lives outside the callback so that it survives from one run to the next. Choosing
    // a and b sets it to 2; choosing c afterwards removes those two, sets it to 1 and appends c.
    picker.execThen([this, &picker, &added] {
        const QStringList keys = picker.selectedFiles();
        // Nothing was added before and nothing is chosen now, so no modification is reported.
        if (added == 0 && keys.isEmpty())
            return;
        // Files are appended, so the ones added by the previous run are the last in the list and
        // can be taken off from the end.
        for (; added > 0; --added) {
            EntityRefFile *file = mFiles.list().constLast();
            mFiles.remove(file);
            delete file;
        }
        added = keys.size();
        // addFiles returns at once for an empty choice, so the removal just made has to be written
        // back here.
        if (keys.isEmpty())
            writeBack();
        else
            addFiles(keys);
    });
}

void FileListWidget::removeLine()
{
    const QStringList keys = selectedKeys();
    if (keys.isEmpty())
        return;
    if (MessageBoxZarn::question(this, QString(), tr("Are you sure you want remove this file ?"),
                                 MessageBoxZarn::Yes | MessageBoxZarn::No, MessageBoxZarn::No)
        != MessageBoxZarn::Yes)
        return;
    // Removal goes by key: the first file attached under each selected key leaves.
    for (const QString &key : keys) {
        // The list is fetched again for each key, since the previous pass may have deleted one of
        // its files. If a key is attached twice and both rows are selected, it appears twice among
        // the keys and both files go.
        const QList<EntityRefFile *> files = mFiles.list();
        for (EntityRefFile *file : files) {
            if (file->key() == key) {
                mFiles.remove(file);
                delete file;
                break;
            }
        }
    }
    writeBack();
}

void FileListWidget::useFileInCode()
{
    const QStringList keys = selectedKeys();
    if (!keys.isEmpty())
        emit requestUseFiles(keys);
}

// Insert and remove need a selected row. The whole list area, with both of these buttons, is
// hidden while the table is empty, which leaves only the add button.
void FileListWidget::updateButtons()
{
    const bool selected = !mTable->selectionModel()->selectedRows().isEmpty();
    mInsert->setEnabled(selected);
    mRemove->setEnabled(selected);
    mListArea->setVisible(mTable->rowCount() > 0);
}

void FileListWidget::onItemDoubleClicked(QTableWidgetItem *)
{
    useFileInCode();
}

void FileListWidget::writeBack()
{
    // The bound list is updated before the signal goes out, so receivers of modified already read
    // the new files.
    if (mBound)
        mBound->copyFrom(mFiles);
    fillTable();
    emit modified();
}

void FileListWidget::fillTable()
{
    const QStringList keys = fileKeys();
    mTable->clearContents();
    mTable->setRowCount(keys.size());
    for (int row = 0; row < keys.size(); ++row) {
        auto *item = new QTableWidgetItem(keys.at(row));
        item->setData(Qt::UserRole, keys.at(row));
        // The flags leave out editing, so the table's edit key opens no editor on a key.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        mTable->setItem(row, 0, item);
    }
    // Called directly because filling the table need not change the selection, as when the widget
    // opens with an empty list.
    updateButtons();
}

QStringList FileListWidget::selectedKeys() const
{
    QModelIndexList rows = mTable->selectionModel()->selectedRows();
    // The selection model does not promise row order. Sorting makes the keys follow the table, so
    // rows picked as 4 and then 1 are returned as 1, 4.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList keys;
    for (const QModelIndex &index : qAsConst(rows))
        keys << index.data(Qt::UserRole).toString();
    return keys;
}
