#pragma once

#include "Hostkit/hostkit_global.h"

#include "ConnexionWalletManager.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;

// The connection wallet: lists the stored connections, adds, edits, tests and removes them.
// In select mode it is accepted with one connection chosen (getCurrentConnexion). A damaged
// wallet file found by any reading is told of here, with the name it was kept under, until the
// dialog closes.
class HOSTKIT_EXPORT ConnexionWalletDialog : public DialogBase
{
    Q_OBJECT
public:
    enum ModeWallet {
        ModeSelect = 1,
        ModeManage = 2,
    };

    ConnexionWalletDialog(QWidget *parent, ModeWallet mode, const ServerTesterConfig &config);

    // The configuration of every later server test of the run.
    static void setDefaultServerTesterConfig(const ServerTesterConfig &config);
    static ServerTesterConfig defaultServerTesterConfig();
    // Asks before settings take the place of the entry replaced, the same server in the wallet:
    // true when the user agrees.
    static bool confirmReplacing(QWidget *parent, const ServerSettings &replaced, const ServerSettings &settings);

    // Selects the stored entry of the same server, when there is one.
    void selectSettings(const ServerSettings &settings);
    // Shows that entry in bold and selects it.
    void setHighlightHashServerSettings(const QString &hash);
    ServerSettings getCurrentConnexion() const;
    QString currentHash() const;

    QListWidget *listWidget() const { return mList; }
    // What the dialog says of damaged wallet files; hidden when there is none.
    QLabel *damageLabel() const { return mDamage; }

public slots:
    void accept() override;
    void done(int result) override;
    void addConnexion();
    void editConnexion();
    void removeConnexion();
    void testConnexion();

private:
    void fillList();
    void showDamagedFiles();
    void fitListToLines();
    void selectHash(const QString &hash);
    void updateButtons();
    // Edits the settings, the entry of hash when given, until what the editor keeps has its
    // place in the wallet. Each keep (its OK, or a Yes at a save request while it stays open)
    // writes it, once the user agrees that it takes another entry's place; No to that question
    // goes back to the settings typed.
    void editUntilPlaced(ServerSettings &settings, QString hash);
    // Writes the settings in place of the entry of hash (added when empty), which then names
    // them. False when they would replace another entry and the user keeps that one.
    bool place(const ServerSettings &settings, QString *hash);
    // Tells that a change did not reach the wallet file, with the system's reason.
    void warnNotSaved(const QString &error);

    ModeWallet mMode;
    ServerTesterConfig mConfig;
    ConnexionWalletManager mWallet;
    QString mHighlightHash;
    QLabel *mDamage;
    QListWidget *mList;
    QPushButton *mEdit;
    QPushButton *mRemove;
    QPushButton *mTest;
    QDialogButtonBox *mBox;

    static ServerTesterConfig sDefaultConfig;
};
