#pragma once

#include "src/sitelune_global.h"

#include "src/WebSynchronization/PublicationSettings/LocalPublicationSettings.h"
#include "zarnkit/Dialog/Dialog.h"

#include <memory>

// Turns publication into a local folder on or off and picks the folder. The caller's settings
// change only when the dialog is accepted with a folder that exists.
class SITELUNE_EXPORT EditLocalPublicationSettingsDialog : public Dialog
{
    Q_OBJECT
public:
    EditLocalPublicationSettingsDialog(QWidget *parent, LocalPublicationSettings *settings);
    ~EditLocalPublicationSettingsDialog() override;

    // What a folder chosen in onChooseFolder() does.
    void setChosenFolder(const QString &folder);

public slots:
    void accept() override;
    void onChooseFolder();

private:
    struct Form;

    void updateFolderEdit();

    std::unique_ptr<Form> mForm;
    LocalPublicationSettings mSettings;
    LocalPublicationSettings *mTarget;
};
