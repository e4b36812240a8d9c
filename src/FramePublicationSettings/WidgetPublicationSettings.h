#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"

#include <QPalette>
#include <QWidget>

#include <memory>

class ServerSettings;

// Edits a copy of a project's publication settings: the server part through the connection
// wallet and editor, the local folder, and whether publications test the server.
class SITELUNE_EXPORT WidgetPublicationSettings : public QWidget
{
    Q_OBJECT
public:
    WidgetPublicationSettings(QWidget *parent, const PublicationSettings &settings);
    ~WidgetPublicationSettings() override;

    void setSettings(const PublicationSettings &settings);
    const PublicationSettings &settings() const { return mSettings; }
    ControlSynchronizer *modificationTracker() { return &mTracker; }

    // The interactive server test; stores its outcome in the wallet. Does nothing while a
    // modal window is open.
    static void runServerTest(QWidget *parent, const ServerSettings &settings);

public slots:
    void selectConnexionFromWallet();
    void onModifyServerSettings();
    void onAutoCheked(bool b);
    void onAdvancedPublication();
    void testConnexion();
    void updateGlobalInternetAdress();

private:
    struct Form;

    void updateServerLabel();
    void updateLocalPublicationLabels();
    // Runs the wallet in select mode; the connection chosen is taken when the wallet keeps it.
    void chooseFromWallet();
    void takeServerSettings(const ServerSettings &settings);

    ControlSynchronizer mTracker;
    PublicationSettings mSettings;
    QPalette mPalette;
    std::unique_ptr<Form> mForm;
};
