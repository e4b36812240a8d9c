#include "ServerTesting.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QCoreApplication>

void testServerSettingsInDialog(QWidget *parent, const ServerSettings &settings)
{
    if (!ApplicationUtils::isDailogAsyncOpeningSafe())
        return;
    ServerSettings tested = settings;
    const ServerTesterConfig config = PublicationSettings::serverTesterConfig();
    ServerTesterDialog dialog(parent, tested, config);
    dialog.exec();
    tested.setTestConnexionValidOK(config.testCodesMandatory(), dialog.isGlobalTestSuccess());
    QString error;
    if (!ConnexionWalletManager().writeSettings(tested, QString(), &error)) {
        MessageBoxZarn::warning(parent, QString(),
                                QCoreApplication::translate("ServerTesting",
                                                            "The outcome of the test could not be stored in the "
                                                            "connection wallet.")
                                    + QLatin1Char('\n') + error);
    }
}
