#include "WidgetProjectDesktop.h"

#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/DraggableViewDialog.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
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
    , mEditPagesButton(new ButtonSlrc(this, tr("Edit pages")))
{
    mHeader->setObjectName(QStringLiteral("header"));
    mHeader->setGeometry(15, 0, 1100, 100);
    QFont font = mHeader->font();
    font.setPointSize(font.pointSize() * 2);
    mHeader->setFont(font);

    mEditPagesButton->setObjectName(QStringLiteral("bt_edit_pages"));
    mEditPagesButton->setToolTip(tr("tooltip Edit pages"));
    ButtonSlrcStyle style = GuiTheme::buttonStyleOrange();
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(0xc0, 0x39, 0x2b));
    style.setBackgroundColor(ButtonSlrcStyle::Hover, QColor(0xc0, 0x39, 0x2b).darker(120));
    style.fontPixelSize = 18;
    style.fixedSize = QSize(310, 115);
    mEditPagesButton->setStyle(style);
    mEditPagesButton->move(15, 100);
    connect(mEditPagesButton, &ButtonSlrc::clicked, this, [this] { launchPageEditor(); });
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

void WidgetProjectDesktop::launchPageEditor(PageEditorStartContext *context)
{
    if (isSynchronizerRunning(true))
        return;
    PageEditorStartContext start;
    if (context)
        start = *context;
    FramePageEditor editor(this, &start, mPreview, mPublication);
    editor.exec();
    // The editor already asked about unsaved changes.
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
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
