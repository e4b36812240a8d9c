/*
 * Fills a list with a row for each sheet and reports the current row as the sheet's uuid.
 * insertMenu() stores the uuid in UserRole + 1 and the sub-title data in the roles that
 * MenuPanelSettingsDelegate reads. setCurrentSheet() searches for the same uuid to get from a
 * sheet to its row. A change of row, by the user or by code, goes through onCurrentItemChanged()
 * to currentSheetChanged().
 */
#include "MenuSettingsPanelWidget.h"

#include "BaseSettingsSheet.h"
#include "MenuPanelSettingsDelegate.h"
#include "SettingsSheetCheckInfos.h"

#include <QListWidget>
#include <QVBoxLayout>

MenuSettingsPanelWidget::MenuSettingsPanelWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mListWidget = new QListWidget(this);
    mListWidget->setAlternatingRowColors(true);
    mListWidget->setItemDelegate(new MenuPanelSettingsDelegate(this));
    mListWidget->setMouseTracking(true);
    mListWidget->setAttribute(Qt::WA_MacShowFocusRect, false);
    layout->addWidget(mListWidget);
    connect(mListWidget, &QListWidget::currentItemChanged,
            this, &MenuSettingsPanelWidget::onCurrentItemChanged);
}

void MenuSettingsPanelWidget::addMenu(BaseSettingsSheet *sheet)
{
    insertMenu(mListWidget->count(), sheet);
}

void MenuSettingsPanelWidget::insertMenu(int row, BaseSettingsSheet *sheet)
{
    if (!sheet)
        return;
    QString subTitle = sheet->sheetSubTitle();
    SettingsSheetCheckInfos infos;
    // The checked sub-title replaces the sheet's own only when the check returns true. The texts
    // are copied into the item now, so a later change in the sheet does not update the row.
    if (sheet->checkInformationSettings(&infos))
        subTitle = infos.subTitle;

    auto *item = new QListWidgetItem(sheet->sheetTitle(), nullptr, QListWidgetItem::Type);
    item->setData(Qt::UserRole + 2, subTitle);
    item->setData(Qt::UserRole + 3, infos.hasCustomColorSubTitle());
    item->setData(Qt::UserRole + 4, infos.customColorSubtitle());
    item->setData(Qt::UserRole + 1, sheet->uUid());
    // A negative row appends too: with 3 rows, -1, 3 and 5000 go to the end, while 1 goes before
    // the second row.
    if (row < 0 || row >= mListWidget->count())
        mListWidget->addItem(item);
    else
        mListWidget->insertItem(row, item);
}

void MenuSettingsPanelWidget::addMenu(const QString &text)
{
    // Carries no uuid, so making this row current emits an empty string.
    mListWidget->addItem(new QListWidgetItem(text, nullptr, QListWidgetItem::Type));
}

void MenuSettingsPanelWidget::addCategory(const QString &name)
{
    auto *item = new QListWidgetItem(name, nullptr, QListWidgetItem::Type);
    // Not selectable, but it still counts as a row in the positions given to insertMenu().
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    mListWidget->addItem(item);
}

void MenuSettingsPanelWidget::addSeparator()
{
    auto *item = new QListWidgetItem(QString(), nullptr, QListWidgetItem::Type);
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    mListWidget->addItem(item);
}

void MenuSettingsPanelWidget::initDisplaySettings()
{
    // A row chosen earlier, for instance through setCurrentSheet(), stays current.
    if (!mListWidget->currentItem())
        mListWidget->setCurrentRow(0);
}

void MenuSettingsPanelWidget::setCurrentSheet(BaseSettingsSheet *sheet)
{
    if (!sheet)
        return;
    for (int row = 0; row < mListWidget->count(); ++row) {
        QListWidgetItem *item = mListWidget->item(row);
        if (item->data(Qt::UserRole + 1).toString() == sheet->uUid()) {
            item->setSelected(true);
            mListWidget->setCurrentItem(item);
            return;
        }
    }
}

void MenuSettingsPanelWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // current is null when the list no longer has a current row; nothing is emitted then.
    Q_UNUSED(previous)
    if (current)
        emit currentSheetChanged(current->data(Qt::UserRole + 1).toString());
}
