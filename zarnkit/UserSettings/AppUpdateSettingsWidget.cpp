/*
 * Shows the two update options as check boxes filled from the user settings, and copies them back
 * when save is called. Until then a changed box has no effect on the settings.
 */
#include "AppUpdateSettingsWidget.h"

#include "UserApplicationSettings.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

AppUpdateSettingsWidget::AppUpdateSettingsWidget(QWidget *parent)
    : QWidget(parent)
{
    // Used below without a null test, so the settings must exist before this widget is built.
    const UserApplicationSettings *settings = UserApplicationSettings::settings();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Updates"), this);
    outer->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);

    mLabelInfos = new QLabel(tr("Nightlybuild infos site=%1").arg(settings->officialProductWebsiteUrl(false)), group);
    // Makes the links in the text clickable and the text selectable; the next call opens those
    // links in the system's browser.
    mLabelInfos->setTextInteractionFlags(Qt::TextBrowserInteraction);
    mLabelInfos->setOpenExternalLinks(true);
    mLabelInfos->setWordWrap(true);
    groupLayout->addWidget(mLabelInfos);
    groupLayout->addSpacing(10);

    mCheckNightlyBuilds = new QCheckBox(tr("Check nightlybuilds (advanced users)"), group);
    mCheckNightlyBuilds->setChecked(settings->checkUpdateNightlyBuilds());
    groupLayout->addWidget(mCheckNightlyBuilds);

    mCheckAutoDownload = new QCheckBox(tr("Download updates automatically"), group);
    mCheckAutoDownload->setChecked(settings->autoDownloadUpdates());
    groupLayout->addWidget(mCheckAutoDownload);
    // Nothing is downloaded where the server's installers do not run; the setting is kept.
    mCheckAutoDownload->setHidden(!ApplicationVersionChecker::installersRunHere());
}

AppUpdateSettingsWidget::~AppUpdateSettingsWidget() = default;

// The automatic download box is read even when hidden: it still holds the value loaded by the
// constructor, so saving writes the same value back.
void AppUpdateSettingsWidget::save()
{
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    settings->setCheckUpdateNightlyBuilds(mCheckNightlyBuilds->isChecked());
    settings->setAutoDownloadUpdates(mCheckAutoDownload->isChecked());
}
