#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class AppUpdateSettingsWidget;
class ApplicationLanguageWidget;
class CustomProjectFolderGroupBox;

// The application-wide preferences: interface language, projects folder, update options.
// OK saves all three; Cancel saves nothing.
class SITELUNE_EXPORT PreferenceDialog : public Dialog
{
    Q_OBJECT
public:
    explicit PreferenceDialog(QWidget *parent);

    CustomProjectFolderGroupBox *customFolderGroupBox() const;

public slots:
    void accept() override;

private:
    QPointer<ApplicationLanguageWidget> mLanguage;
    QPointer<AppUpdateSettingsWidget> mUpdate;
    QPointer<CustomProjectFolderGroupBox> mCustomFolder;
};
