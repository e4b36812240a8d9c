#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

// One file copy: the file to copy and where it goes.
class ZARNKIT_EXPORT AsyncCopierFileInfos
{
public:
    QString sourcePath;
    QString destinationPath;
};
