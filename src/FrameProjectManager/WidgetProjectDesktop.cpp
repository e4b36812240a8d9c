#include "WidgetProjectDesktop.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"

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
