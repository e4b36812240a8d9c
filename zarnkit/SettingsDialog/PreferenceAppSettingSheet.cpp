/*
 * Stacks the language choice, the widgets added by the program and the update options, and saves
 * them together. addPreferenceWidget() fills the middle part after construction; validAndSave()
 * reaches those widgets through requestSave().
 */
#include "PreferenceAppSettingSheet.h"

#include "SettingsSheetValidationStatus.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/UserSettings/ApplicationLanguageWidget.h"
#include "zarnkit/UserSettings/AppUpdateSettingsWidget.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QMetaMethod>
#include <QVBoxLayout>

PreferenceAppSettingSheet::PreferenceAppSettingSheet(const QString &title, UserApplicationSettings *settings)
    : BaseAppSettingSheet(title, settings)
{
    mainLayout = new QVBoxLayout(this);
    languageWidget = new ApplicationLanguageWidget(this);
    mainLayout->addWidget(languageWidget);
    // Created empty to reserve the place between language and update options; addLayout() makes
    // mainLayout its owner.
    preferenceLayout = new QVBoxLayout;
    preferenceLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(preferenceLayout);
    updateWidget = new AppUpdateSettingsWidget(this);
    mainLayout->addWidget(updateWidget);
    mainLayout->addStretch();
}

void PreferenceAppSettingSheet::addPreferenceWidget(QWidget *widget)
{
    if (!widget)
        return;
    preferenceLayout->addWidget(widget);
    // Connected only when the widget has the slot, so that no warning is printed.
    if (widget->metaObject()->indexOfSlot("save()") >= 0)
        connect(this, SIGNAL(requestSave()), widget, SLOT(save()));
}

bool PreferenceAppSettingSheet::validAndSave(SettingsSheetValidationStatus *status)
{
    // Runs before the language is saved, so the update options are kept even when that step fails.
    updateWidget->save();
    QString err;
    // A failure ends the save before requestSave(), so the added widgets are not saved then.
    // status must not be null here.
    if (!languageWidget->save(&err)) {
        status->setErrorString(FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), err));
        return false;
    }
    emit requestSave();
    return true;
}
