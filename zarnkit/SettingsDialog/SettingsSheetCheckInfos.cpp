/*
 * Turns a notification type into a sub-title colour marked as set.
 */
#include "SettingsSheetCheckInfos.h"

void SettingsSheetCheckInfos::setCustomColorSubtitle(ColorUtils::NotificationType type)
{
    mHasCustomColorSubTitle = true;
    mCustomColorSubTitle = ColorUtils::bootstrapColorText(type);
}
