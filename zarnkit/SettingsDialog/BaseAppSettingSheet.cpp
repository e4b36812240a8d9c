/*
 * Forwards the title to BaseSettingsSheet; the settings pointer is not kept.
 */
#include "BaseAppSettingSheet.h"

BaseAppSettingSheet::BaseAppSettingSheet(const QString &title, UserApplicationSettings *settings)
    : BaseSettingsSheet(title)
{
    Q_UNUSED(settings)
}
