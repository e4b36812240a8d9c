/*
 * Places the menu and the stack of pages in a splitter and keeps them in step by uuid. Choosing a
 * sheet acts on the menu alone; its currentSheetChanged() signal then reaches onSheetChange(),
 * which turns the page.
 */
#include "SettingsCategorizedWidget.h"

#include "MenuSettingsPanelWidget.h"
#include "SettingsPanelWidget.h"

#include <QSplitter>
#include <QVBoxLayout>

SettingsCategorizedWidget::SettingsCategorizedWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(this);
    layout->addWidget(splitter);
    mMenu = new MenuSettingsPanelWidget(this);
    mPanel = new SettingsPanelWidget(this);
    splitter->addWidget(mMenu);
    splitter->addWidget(mPanel);
    connect(mMenu, &MenuSettingsPanelWidget::currentSheetChanged,
            this, &SettingsCategorizedWidget::onSheetChange);
}

void SettingsCategorizedWidget::insertSheet(BaseSettingsSheet *sheet, int row)
{
    // The row orders only the menu; pages are found by uuid, so their order does not matter.
    mMenu->insertMenu(row, sheet);
    mPanel->addSheet(sheet);
}

void SettingsCategorizedWidget::prepareBeforeDisplaySettings()
{
    mMenu->initDisplaySettings();
}

void SettingsCategorizedWidget::setCurrentSheet(BaseSettingsSheet *sheet)
{
    if (sheet)
        mMenu->setCurrentSheet(sheet);
}

void SettingsCategorizedWidget::onSheetChange(const QString &uuid)
{
    mPanel->changeSheet(uuid);
}
