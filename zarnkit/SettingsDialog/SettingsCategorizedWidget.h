/*
 * Declares the widget that pairs a menu with its pages, the menu deciding which page shows.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class BaseSettingsSheet;
class MenuSettingsPanelWidget;
class SettingsPanelWidget;

// The menu of sheets beside the page of the current sheet.
class ZARNKIT_EXPORT SettingsCategorizedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsCategorizedWidget(QWidget *parent = nullptr);

    // sheet must not be null, since the panel reads its uuid.
    void insertSheet(BaseSettingsSheet *sheet, int row);
    void prepareBeforeDisplaySettings();

    MenuSettingsPanelWidget *menuPanel() const { return mMenu; }
    SettingsPanelWidget *settingsPanel() const { return mPanel; }

public slots:
    void onSheetChange(const QString &uuid);

protected:
    void setCurrentSheet(BaseSettingsSheet *sheet);

private:
    // Lets the dialog call the protected setCurrentSheet().
    friend class SettingsCategorizedDialog;

    // Both belong to the Qt parent tree and are not deleted here.
    MenuSettingsPanelWidget *mMenu = nullptr;
    SettingsPanelWidget *mPanel = nullptr;
};
