#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "MainWindow.h"
#include "platform/log/Log.h"
#include "SignalCloseHandler.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationCompanyName(QStringLiteral("Zarnovia"));
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    CoreApplicationUtils::setApplicationVersion(QStringLiteral(SITELUNE_VERSION));
    CoreApplicationUtils::setApplicationRevision(QString());
    ApplicationUtils::enableHightDPIMode();
    // libcurl is set up before the application object and torn down after it.
    FetchwireInitializer curl;

    QApplication app(argc, argv);
    CoreApplicationUtils::initStartupVars();
    Logger::instance().setLogFile(ApplicationUtils::pathApplicationSettings()
                                  + QStringLiteral("sitelune.log"));
    // Every server test of the run checks what the publication needs.
    ConnexionWalletDialog::setDefaultServerTesterConfig(PublicationSettings::serverTesterConfig());

    MainWindow window;
    // A termination request from the session (SIGTERM, SIGINT) closes the windows as a click on
    // the close button would.
    SignalCloseHandler closer(&app);
    window.show();
    SLLOG(LogTiming) << "main window shown";
    const int code = app.exec();
    SLLOG(LogTiming) << "application quit" << code;
    return code;
}
