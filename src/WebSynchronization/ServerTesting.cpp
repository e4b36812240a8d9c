#include "ServerTesting.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "zarncommon/Application/ApplicationUtils.h"

void testServerSettingsInDialog(QWidget *parent, const ServerSettings &settings)
{
    if (!ApplicationUtils::isDailogAsyncOpeningSafe())
        return;
    ServerSettings tested = settings;
    const ServerTesterConfig config = PublicationSettings::serverTesterConfig();
    ServerTesterDialog dialog(parent, tested, config);
    dialog.exec();
    tested.setTestConnexionValidOK(config.testCodesMandatory(), dialog.isGlobalTestSuccess());
    ConnexionWalletManager().writeSettings(tested, QString());
}
