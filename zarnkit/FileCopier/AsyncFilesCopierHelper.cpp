/*
 * Wraps the list for the worker, then runs a dialog on the stack that blocks until it closes.
 */
#include "AsyncFilesCopierHelper.h"

#include "AsyncFilesCopierWorkerDialog.h"

void AsyncFilesCopierHelper::copyFiles(QWidget *parent, const QList<AsyncCopierFileInfos> &files)
{
    InfoProcessingAsyncFilesCopier infos;
    infos.fileInfos = files;
    AsyncFilesCopierWorkerDialog dialog(parent);
    dialog.setInfos(infos);
    dialog.exec();
}
