#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarncommon/Drawing/ColorUtils.h"

#include <QColor>
#include <QString>

// What a sheet asks its menu entry to show below the title.
class ZARNKIT_EXPORT SettingsSheetCheckInfos
{
public:
    void setCustomColorSubtitle(ColorUtils::NotificationType type);
    QColor customColorSubtitle() const { return mCustomColorSubTitle; }
    bool hasCustomColorSubTitle() const { return mHasCustomColorSubTitle; }

    // Written directly by the sheet's checkInformationSettings().
    QString subTitle;

private:
    bool mHasCustomColorSubTitle = false;
    QColor mCustomColorSubTitle;
};
