#pragma once

#include "zarnkit/zarnkit_global.h"

#include "AsyncCopierFileInfos.h"

#include <QList>

class QWidget;

class ZARNKIT_EXPORT AsyncFilesCopierHelper
{
public:
    // Copies the files on a worker thread behind a progress dialog; returns once it is done.
    static void copyFiles(QWidget *parent, const QList<AsyncCopierFileInfos> &files);
};
