#include "WidgetProjectDesktop.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/DraggableViewDialog.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"

#include <QLabel>

WidgetProjectDesktop::WidgetProjectDesktop(QWidget *parent, Synchronizer *preview, Synchronizer *publication)
    : QWidget(parent)
    , mPreview(preview)
    , mPublication(publication)
    , mHeader(new QLabel(this))
{
    mHeader->setObjectName(QStringLiteral("header"));
    mHeader->setGeometry(15, 0, 1100, 100);
    QFont font = mHeader->font();
    font.setPointSize(font.pointSize() * 2);
    mHeader->setFont(font);
    connect(Project::instance(), &Project::projectOpened, this, &WidgetProjectDesktop::onProjectOpened);
    // A project closed under the desktop (the projects folder changed) leaves no name behind.
    connect(Project::instance(), &Project::projectClosed, this, &WidgetProjectDesktop::onProjectOpened);
    onProjectOpened();
}

void WidgetProjectDesktop::onProjectOpened()
{
    mHeader->setText(Project::instance()->name());
}

bool WidgetProjectDesktop::isSynchronizerRunning(bool warn)
{
    const bool running = (mPreview && mPreview->isRunning()) || (mPublication && mPublication->isRunning());
    if (running && warn)
        MessageBoxZarn::warning(this, QString(), tr("There is a task in progress-tableau-de-bord"),
                                QMessageBox::Ok, QMessageBox::Ok);
    return running;
}

void WidgetProjectDesktop::refreshWebsite()
{
    if (isSynchronizerRunning(true))
        return;
    const QMessageBox::StandardButton answer
        = MessageBoxZarn::question(nullptr, QString(), tr("Are you sure you want rebuild entire website ?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    Project *project = Project::instance();
    GlobalWebSiteRefresher::forceRefreshAllPages(project, false);
    GlobalWebSiteRefresher::forceRefreshEntireProject(project);
}

void WidgetProjectDesktop::openSlFxTest()
{
    DraggableViewDialog dialog(this);
    dialog.exec();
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
