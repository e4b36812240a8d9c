#pragma once

#include "zarnkit/zarnkit_global.h"

#include "AsyncCopierFileInfos.h"

#include <QList>
#include <QMetaType>

// The list of copies handed to the copier's worker through its parameter map.
class ZARNKIT_EXPORT InfoProcessingAsyncFilesCopier
{
public:
    // Registers the type under its own name; called before the first use in a QVariant.
    static int registerMetaType();

    QList<AsyncCopierFileInfos> fileInfos;
};

Q_DECLARE_METATYPE(InfoProcessingAsyncFilesCopier)
