/*
 * Shows the open project's stored settings in a child form and writes the edited copy back. Saving
 * compares the edited settings with what is stored, asks the website refresher to mark whatever
 * the differences make stale, and writes the settings only once every needed mark has succeeded.
 */
#include "MainWidgetPublicationSettings.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "WidgetPublicationSettings.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QVBoxLayout>

MainWidgetPublicationSettings::MainWidgetPublicationSettings(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mLayout = layout;
    reload();
}

void MainWidgetPublicationSettings::reload()
{
    // Deleting the old form also takes it out of the layout and clears the QPointer; on the first
    // call the pointer is null and delete does nothing.
    delete mWidget.data();
    PublicationSettings settings;
    PublicationSettingsMgr(Project::instance()).load(settings);
    auto *widget = new WidgetPublicationSettings(this, settings);
    mLayout->addWidget(widget);
    widget->setFocus();
    styleGroupBoxes(widget);
    mWidget = widget;
}

void MainWidgetPublicationSettings::testConnexion()
{
    if (mWidget)
        mWidget->testConnexion();
}

bool MainWidgetPublicationSettings::save()
{
    if (!mWidget)
        return false;
    Project *project = Project::instance();
    PublicationSettingsMgr manager(project);
    PublicationSettings stored;
    // Loaded afresh, so the comparison runs against what is stored now, not against what the form
    // started with.
    manager.load(stored);
    const PublicationSettings &edited = mWidget->settings();

    // Switching local publication on or off regenerates the whole site even if the server is
    // unchanged; choosing another folder while it stays on does not.
    const bool toggled = stored.localPublication().isEnabled() != edited.localPublication().isEnabled();

    // Marked before the settings are written: a mark that cannot be written keeps the settings as
    // they were. A folder chosen needs none: its log, if any, says how far it has come.
    int differences = 0;
    const bool serverChanged = !stored.serverSettings().isEqualsPublication(edited.serverSettings(), differences);
    // The difference bits count only when the server settings differ, so a toggle alone gives
    // regenerate = true with differences unused.
    const bool regenerate = toggled || (serverChanged && (differences & ServerSettings::RegenerateSite));
    QString error;
    bool marked = !regenerate || GlobalWebSiteRefresher::forceRefreshEntireProject(project, &error);
    if (marked && serverChanged && (differences & ServerSettings::RegenerateGlobalPhp))
        marked = GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshGlobalPhp, QStringList(), &error);
    // The sitemap is marked on every save, whatever changed, unless an earlier mark failed.
    if (marked)
        marked = GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshSitemap, QStringList(), &error);
    if (!marked) {
        SLLOG(LogFailure) << "can't mark" << error;
        MessageBoxZarn::warning(this, QString(),
                                tr("The publication settings could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }

    const bool saved = manager.save(edited, &error);
    if (!saved) {
        SLLOG(LogFailure) << "can't save" << manager.settingsFilePath() << error;
        MessageBoxZarn::warning(this, QString(),
                                tr("The publication settings could not be saved.") + QLatin1Char('\n') + error);
    }
    return saved;
}
