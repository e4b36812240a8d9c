#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "MainWindow.h"
#include "platform/log/Log.h"
#include "SignalCloseHandler.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Shell/QtSingleApplication.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QFontDatabase>
#include <QIcon>

namespace {

void initApplicationIdentity(CoreApplicationUtils::CodeApplication code)
{
    CoreApplicationUtils::setApplicationCode(code);
    CoreApplicationUtils::setApplicationCompanyName(QStringLiteral("Zarnovia"));
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    CoreApplicationUtils::setApplicationVersion(QStringLiteral(SITELUNE_VERSION));
    CoreApplicationUtils::setApplicationRevision(QStringLiteral("8e2bc711d") + QLatin1Char('#')
                                                 + QStringLiteral("3ae0e9c2"));
    // Only before the application object exists.
    ApplicationUtils::enableHightDPIMode();
}

// Runs while the application object is built, before the single-instance check reads the
// application's name.
void applicationIdentitySetUp()
{
    CoreApplicationUtils::initStartupVars();
    CoreApplicationUtils::fixOSXDialogFocusBug();
}

// Scripted runs (the program's own start-up tests) answer the project chooser through this
// variable: "close" closes it, any other value opens the project of that name.
void installScriptedChooserAnswer()
{
    const QString answer = qEnvironmentVariable("SITELUNE_TEST_CHOOSER");
    if (!answer.isEmpty())
        DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(answer));
}

// Scripted runs name their own web-font catalogue server through this variable, so that no
// run reaches the real one.
void installScriptedCatalogueSource()
{
    const QString url = qEnvironmentVariable("SITELUNE_TEST_WEBFONTS_URL");
    if (!url.isEmpty())
        GoogleFontRetriever::setSourceUrl(url);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(applicationIdentitySetUp)

int main(int argc, char *argv[])
{
    initApplicationIdentity(CoreApplicationUtils::CodeSitelune);
    // libcurl is set up before the application object and torn down after it.
    FetchwireInitializer curl;

    QtSingleApplication app(argc, argv);
    Logger::instance().setLogFile(ApplicationUtils::pathApplicationSettings() + QStringLiteral("sitelune.log"));
    // The HTTP cookie file stays where HTTPCurl keeps it unless told otherwise: the settings
    // folder. The temporary folder is shared and may be cleaned under a running program.
    QApplication::setWindowIcon(QIcon(CoreApplicationUtils::iconApplication()));

    // The running instance only needs to receive the message: it proves that it is there.
    if (app.sendMessage(QStringLiteral("Wake up!"), 5000)) {
        SLLOG(LogInfo) << "another instance is running";
        return 0;
    }

    ProjectImportExport::checkImportProjectFromCommandLine(argc, argv);
    LocalizedMessage::load();
    ApplicationVersionChecker::applicationStartCheck();

    // Every server test of the run checks what the publication needs.
    const ServerTesterConfig testerConfig = PublicationSettings::serverTesterConfig();
    ConnexionWalletDialog::setDefaultServerTesterConfig(testerConfig);

    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Light.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Bold.ttf"));

    // A termination request from the session (SIGTERM, SIGINT) closes the windows as a click
    // on their close button would, the project chooser included.
    SignalCloseHandler closer(&app);
    installScriptedChooserAnswer();
    installScriptedCatalogueSource();

    MainWindow window;
    if (WindowSwitcherDialog::forceQuitApp()) {
        SLLOG(LogTiming) << "project chooser closed without a project: quit";
        return 0;
    }
    window.show();
    window.activateWindow();
    window.raise();
    SLLOG(LogTiming) << "main window shown";
    const int code = app.exec();
    SLLOG(LogTiming) << "application quit" << code;
    return code;
}
