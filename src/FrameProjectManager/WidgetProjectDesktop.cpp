#include "WidgetProjectDesktop.h"

#include "GlobalWebSiteRefresher.h"
#include "LocalizedMessage.h"
#include "LocalizerToolDialog.h"
#include "Log.h"
#include "Project.h"
#include "SiteluneLocalizerToolWidget.h"

WidgetProjectDesktop::WidgetProjectDesktop(QWidget *parent)
    : QWidget(parent)
{
}

void WidgetProjectDesktop::openlocalizationManager()
{
    openLocalization(DataLocalizer::TraducManager);
}

void WidgetProjectDesktop::openlocalizationMessages()
{
    openLocalization(DataLocalizer::CustomizationMessages);
}

void WidgetProjectDesktop::openLocalization(DataLocalizer::ModeLocalizer mode)
{
    const LocalizerToolInput input = LocalizedMessage::localizerConfig();
    LocalizerToolDialog dialog(this, new SiteluneLocalizerToolWidget(nullptr, mode, input), mode, input);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SLLOG(LogInfo) << QStringLiteral("Update Web messages !");
    LocalizedMessage::load();
    // Every page and script that shows a web message is written again.
    GlobalWebSiteRefresher::forceRefreshProjectElements(Project::instance(), GlobalWebSiteRefresher::WebMessagesKind,
                                                        QStringList());
}
