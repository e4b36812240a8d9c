/*
 * Offers the application's languages in a combo box and applies the one picked.
 * displayLanguageDialog() is the way in: it consults the first-launch flag, runs the dialog
 * modally and clears the flag only after acceptance. The constructor stores the locale name as
 * item data behind the visible label, and accept() reads it back from there to switch the language
 * and save the preference.
 */
#include "AppLanguageInitializerDialog.h"

#include "LangChooserDialog.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AppLanguageInitializerDialog::AppLanguageInitializerDialog(QWidget *parent)
    : Dialog(parent)
{
    setWindowTitle(tr("Title language setup %1").arg(CoreApplicationUtils::applicationGuiName()));
    // OK switches the interface language; the question comes again at the next start otherwise.
    setDecision(true);

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Description change gui language"), this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);

    // Created without a parent because addLayout() below hands the row to the main layout. The
    // stretches on both sides keep the combo centred.
    auto *comboRow = new QHBoxLayout;
    comboRow->addStretch();
    mComboLanguage = new QComboBox(this);
    mComboLanguage->setMinimumWidth(250);
    comboRow->addWidget(mComboLanguage);
    comboRow->addStretch();
    layout->addLayout(comboRow);
    layout->addStretch();
    addDialogBox_OkCancel(layout);

    const QList<QLocale> locales = LocalisationTools::applicationLanguages();
    int current = -1;
    for (const QLocale &locale : locales) {
        const QString name = locale.name();
        mComboLanguage->addItem(QIcon(LangChooserDialog::pixmapFlagFromLang(name)),
                                LocalizationHelpers::labelLanguage(name, false), name);
        // addItem() appends, so count() - 1 is the index of the item just added. If several names
        // match, the last one wins; if none does, current stays -1 and the combo keeps its own
        // initial selection.
        if (LocalisationTools::currentLanguageMatch(name))
            current = mComboLanguage->count() - 1;
    }
    if (current >= 0)
        mComboLanguage->setCurrentIndex(current);

    setFixedSize(500, 200);
}

void AppLanguageInitializerDialog::accept()
{
    mSelectedLang = mComboLanguage->currentData().toString();
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    // The switch is tried first, and only a language that could be applied is stored. Without a
    // settings object the interface still changes but nothing is remembered. The dialog closes in
    // either case.
    if (LocalisationTools::changeApplicationLanguage(mSelectedLang) && settings)
        settings->setPreferedLang(mSelectedLang);
    QDialog::accept();
}

bool AppLanguageInitializerDialog::displayLanguageDialog(QWidget *parent)
{
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    // Without a settings object there is no first-launch flag to honour.
    if (!settings || !settings->firstAppLaunch())
        return true;
    AppLanguageInitializerDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings->setFirstAppLaunch(false);
    return true;
}
