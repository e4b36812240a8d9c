/*
 * Stacks three preference widgets above the OK and Cancel buttons and, on OK, has each one save
 * its own part. The widgets hold the edited values; the dialog only decides the order of saving
 * and whether it may close.
 */
#include "PreferenceDialog.h"

#include "CustomProjectFolderGroupBox.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/UserSettings/AppUpdateSettingsWidget.h"
#include "zarnkit/UserSettings/ApplicationLanguageWidget.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QVBoxLayout>

PreferenceDialog::PreferenceDialog(QWidget *parent)
    : Dialog(parent)
{
    setWindowTitle(LocalisationTools::trQtWindowTitle(LocalisationTools::MsgPreferences));
    auto *layout = new QVBoxLayout(this);
    mLanguage = new ApplicationLanguageWidget(this);
    mCustomFolder = new CustomProjectFolderGroupBox(this);
    mUpdate = new AppUpdateSettingsWidget(this);
    layout->addWidget(mLanguage);
    layout->addWidget(mCustomFolder);
    layout->addWidget(mUpdate);
    layout->addStretch();
    addDialogBox_OkCancel(layout);
    setFixedSize(650, 500);
}

CustomProjectFolderGroupBox *PreferenceDialog::customFolderGroupBox() const
{
    return mCustomFolder;
}

void PreferenceDialog::accept()
{
    // Refused, the choices stay in the dialog, which stays open for another try.
    QString err;
    // Saved first because a failure here still stops everything: the folder and update choices are
    // not yet applied.
    if (mLanguage && !mLanguage->save(&err)) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The program's settings could not be saved.") + QLatin1Char('\n')
                                    + FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), err));
        return;
    }
    // Returns no result: it shows its own warnings, and the dialog closes even when the folder was
    // not taken. It may also close the open project.
    if (mCustomFolder)
        mCustomFolder->save();
    if (mUpdate)
        mUpdate->save();
    Dialog::accept();
}
