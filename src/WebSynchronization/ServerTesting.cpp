/*
 * Tests a server connection in a modal dialog and records the outcome in the connection wallet.
 * The dialog gets a copy of the settings, which is then stamped with the result and written,
 * whether the test passed or failed. The caller's settings stay unchanged, and declining to
 * replace another connection discards the outcome.
 */
#include "ServerTesting.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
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
    // Has to follow exec(), as the result is known only once the dialog has run.
    tested.setTestConnexionValidOK(config.testCodesMandatory(), dialog.isGlobalTestSuccess());
    ConnexionWalletManager wallet;
    // Receives the entry that would be replaced. If its name and label both equal the tested ones,
    // the user is not asked; if only the label differs, the user is.
    ServerSettings replaced;
    // The tested server's own entry takes the outcome; another connection of that server (another
    // port or name) is replaced only when the user agrees.
    if (wallet.replacesAnotherEntry(tested, QString(), &replaced)
        && (replaced.name() != tested.name() || replaced.connexionLabel() != tested.connexionLabel())
        && !ConnexionWalletDialog::confirmReplacing(parent, replaced, tested))
        return;
    QString error;
    if (!wallet.writeSettings(tested, QString(), &error)) {
        MessageBoxZarn::warning(parent, QString(),
                                QCoreApplication::translate("ServerTesting",
                                                            "The outcome of the test could not be stored in the "
                                                            "connection wallet.")
                                    + QLatin1Char('\n') + error);
    }
}
