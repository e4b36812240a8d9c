#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

// Why a sheet refused to save.
class ZARNKIT_EXPORT SettingsSheetValidationStatus
{
public:
    void setErrorString(const QString &error) { mErrorString = error; }
    QString errorString() const { return mErrorString; }

private:
    QString mErrorString;
};
