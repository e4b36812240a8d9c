/*
 * Assembles the application's settings dialog from four sheets and saves them when the user
 * confirms. The sheets are handed the shared UserApplicationSettings object on construction;
 * accept() lets each one validate and save, then has that object write its file. Any failure shows
 * a warning and leaves the dialog open.
 */
#include "ApplicationSettingsDialog.h"

#include "AboutAppSettingSheet.h"
#include "ChangeLogAppSettingSheet.h"
#include "CreditAppSettingSheet.h"
#include "platform/log/Log.h"
#include "PreferenceAppSettingSheet.h"
#include "SettingsSheetValidationStatus.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

const QString ApplicationSettingsDialog::SHEET_PREFERENCE = QStringLiteral("SHEET_PREFERENCE");
const QString ApplicationSettingsDialog::SHEET_ABOUT = QStringLiteral("SHEET_ABOUT");
const QString ApplicationSettingsDialog::SHEET_CHANGELOG = QStringLiteral("SHEET_CHANGELOG");
const QString ApplicationSettingsDialog::SHEET_CREDIT = QStringLiteral("SHEET_CREDIT");

ApplicationSettingsDialog::ApplicationSettingsDialog(QWidget *parent, const QString &sheetShortcut)
    : SettingsCategorizedDialog(parent)
{
    const QString appName = CoreApplicationUtils::applicationGuiName();
    setWindowTitle(appName);
    UserApplicationSettings *settings = UserApplicationSettings::settings();

    preferenceSheet = new PreferenceAppSettingSheet(tr("Preferences"), settings);
    preferenceSheet->setSheetSubTitle(tr("Global app settings"));
    addSheet(preferenceSheet, SHEET_PREFERENCE);

    auto *about = new AboutAppSettingSheet(tr("About %1").arg(appName), settings);
    about->setSheetSubTitle(tr("Information about your software"));
    addSheet(about, SHEET_ABOUT);

    addSheet(new ChangeLogAppSettingSheet(tr("Change logs"), settings), SHEET_CHANGELOG);
    addSheet(new CreditAppSettingSheet(tr("Credits"), settings), SHEET_CREDIT);

    // Comes after every addSheet() call, so that each shortcut is already registered when the
    // wanted one is looked up.
    setCurrentSheetShortcut(sheetShortcut);
}

// Lets the application add its own widget to the preferences sheet, the only sheet the dialog
// keeps a pointer to.
void ApplicationSettingsDialog::addPreferenceWidget(QWidget *widget)
{
    preferenceSheet->addPreferenceWidget(widget);
}

void ApplicationSettingsDialog::accept()
{
    const QList<BaseSettingsSheet *> allSheets = sheets();
    // Saving is not undone on a refusal: if the third sheet refuses, the first two have already
    // run validAndSave() and the fourth is not asked.
    for (BaseSettingsSheet *sheet : allSheets) {
        SettingsSheetValidationStatus status;
        if (!sheet->validAndSave(&status)) {
            // Brings the refusing sheet to the front, so the user sees what the warning is about.
            setCurrentSheet(sheet);
            MessageBoxZarn::warning(this, QString(), status.errorString(), QMessageBox::Ok,
                                    QMessageBox::NoButton);
            return;
        }
    }
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    // Without a settings object there is no file to write, so the dialog still closes as accepted
    // and only logs the case.
    if (!settings) {
        SLLOG(LogProgrammingError) << "ApplicationSettingsDialog: the application uses no user settings";
        QDialog::accept();
        return;
    }
    // The choices stay in the dialog, which stays open, so that OK can be tried again.
    QString err;
    if (!settings->saveSettings(&err)) {
        MessageBoxZarn::warning(this, QString(), FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), err),
                                QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    QDialog::accept();
}
