/*
 * Wraps each sheet in a scrolling page and finds that page again by uuid.
 */
#include "SettingsPanelWidget.h"

#include "BaseSettingsSheet.h"
#include "SettingsSheetWrapper.h"

SettingsPanelWidget::SettingsPanelWidget(QWidget *parent)
    : QStackedWidget(parent)
{
}

void SettingsPanelWidget::addSheet(BaseSettingsSheet *sheet)
{
    auto *page = new SettingsSheetWrapper(this);
    // The scroll area becomes the sheet's owner, so the sheet is deleted with its page.
    page->setWidget(sheet);
    addWidget(page);
    mPages.insert(sheet->uUid(), page);
}

void SettingsPanelWidget::changeSheet(const QString &uuid)
{
    QScrollArea *page = mPages.value(uuid);
    if (page)
        setCurrentWidget(page);
}
