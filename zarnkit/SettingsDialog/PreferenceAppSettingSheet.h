#pragma once

#include "zarnkit/zarnkit_global.h"

#include "BaseAppSettingSheet.h"

class AppUpdateSettingsWidget;
class ApplicationLanguageWidget;
class QVBoxLayout;

// Interface language, update options and the preference widgets the program adds.
class ZARNKIT_EXPORT PreferenceAppSettingSheet : public BaseAppSettingSheet
{
    Q_OBJECT
public:
    PreferenceAppSettingSheet(const QString &title, UserApplicationSettings *settings);

    // Placed above the update options; its slot save(), when it has one, runs on each save.
    void addPreferenceWidget(QWidget *widget);

    [[nodiscard]] bool validAndSave(SettingsSheetValidationStatus *status) override;

signals:
    void requestSave();

private:
    QVBoxLayout *mainLayout = nullptr;
    QVBoxLayout *preferenceLayout = nullptr;
    ApplicationLanguageWidget *languageWidget = nullptr;
    AppUpdateSettingsWidget *updateWidget = nullptr;
};
