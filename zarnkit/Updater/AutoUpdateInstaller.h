#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QCoreApplication>
#include <QString>

class Dialog;

// Starts a downloaded installer after the user's confirmation; the application then closes.
class ZARNKIT_EXPORT AutoUpdateInstaller
{
    Q_DECLARE_TR_FUNCTIONS(AutoUpdateInstaller)
public:
    // True when the installer has started. When it cannot start, the user is warned and the
    // windows stay as they are.
    static bool install(Dialog *dialog, const QString &installerPath);

private:
    static bool installUpdateWin(const QString &installerPath);
};
