#pragma once

#include "zarnkit/zarnkit_global.h"

#include "SettingsCategorizedDialog.h"

class PreferenceAppSettingSheet;

// The application's own settings: preferences, about, change logs and credits. OK saves every
// sheet, stopping at the first that refuses, then writes the user settings file.
class ZARNKIT_EXPORT ApplicationSettingsDialog : public SettingsCategorizedDialog
{
    Q_OBJECT
public:
    static const QString SHEET_PREFERENCE;
    static const QString SHEET_ABOUT;
    static const QString SHEET_CHANGELOG;
    static const QString SHEET_CREDIT;

    // An empty or unknown shortcut opens on the first sheet.
    explicit ApplicationSettingsDialog(QWidget *parent = nullptr, const QString &sheetShortcut = QString());

    void addPreferenceWidget(QWidget *widget);

public slots:
    void accept() override;

private:
    PreferenceAppSettingSheet *preferenceSheet = nullptr;
};
