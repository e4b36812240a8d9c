#pragma once

#include "zarnkit/zarnkit_global.h"

#include "InfoProcessingAsyncFilesCopier.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"

// Copies a list of files on its worker, with a progress bar and no Cancel button.
class ZARNKIT_EXPORT AsyncFilesCopierWorkerDialog : public ThreadWorkerDialog
{
    Q_OBJECT

public:
    explicit AsyncFilesCopierWorkerDialog(QWidget *parent = nullptr);

    void setInfos(const InfoProcessingAsyncFilesCopier &infos);

    using ThreadWorkerDialog::exec;
    int exec() override;

protected:
    // Each source replaces its destination once copied whole; missing folders are created.
    // A copy that fails is logged and the others still run; the job then reports a failure.
    // An interruption stops before the next file.
    static void staticImportFunction(QVariantMap &params, ThreadWorker *worker);

private:
    InfoProcessingAsyncFilesCopier mInfos;
};
