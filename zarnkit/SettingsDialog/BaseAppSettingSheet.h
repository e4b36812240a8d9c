#pragma once

#include "zarnkit/zarnkit_global.h"

#include "BaseSettingsSheet.h"

class UserApplicationSettings;

// Base of the sheets of the application settings dialog.
class ZARNKIT_EXPORT BaseAppSettingSheet : public BaseSettingsSheet
{
    Q_OBJECT
public:
    BaseAppSettingSheet(const QString &title, UserApplicationSettings *settings);
};
