#include "ApplicationUtils.h"
#include "ConnexionWalletDialog.h"
#include "CoreApplicationUtils.h"
#include "FetchwireInitializer.h"
#include "Log.h"
#include "MainWindow.h"
#include "PublicationSettings.h"
#include "SignalCloseHandler.h"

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
