/*
 * Runs a list of file copies as a job of the thread dialog base. The list set by setInfos is
 * packed into a parameter map by exec, and the static job function unpacks it, so the job works on
 * its own copy and never touches the dialog's members. The list must therefore be set before exec.
 */
#include "AsyncFilesCopierWorkerDialog.h"

#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"

#include <QVariant>

AsyncFilesCopierWorkerDialog::AsyncFilesCopierWorkerDialog(QWidget *parent)
    : ThreadWorkerDialog(parent, QStringLiteral("File copy processing"))
{
    InfoProcessingAsyncFilesCopier::registerMetaType();
    setWorkerOptions(ShowProgressBar);
}

void AsyncFilesCopierWorkerDialog::setInfos(const InfoProcessingAsyncFilesCopier &infos)
{
    mInfos = infos;
}

int AsyncFilesCopierWorkerDialog::exec()
{
    QVariantMap params;
    params.insert(QStringLiteral("infos"), QVariant::fromValue(mInfos));
    return ThreadWorkerDialog::exec(params, &AsyncFilesCopierWorkerDialog::staticImportFunction);
}

void AsyncFilesCopierWorkerDialog::staticImportFunction(QVariantMap &params, ThreadWorker *worker)
{
    InfoProcessingAsyncFilesCopier::registerMetaType();
    const QVariant value = params.value(QStringLiteral("infos"));
    // A missing or differently typed parameter gives an empty list: nothing is copied and no
    // failure is reported.
    const InfoProcessingAsyncFilesCopier infos =
        value.userType() == qMetaTypeId<InfoProcessingAsyncFilesCopier>()
        ? value.value<InfoProcessingAsyncFilesCopier>()
        : InfoProcessingAsyncFilesCopier();

    const int total = infos.fileInfos.size();
    QStringList failed;
    for (int i = 0; i < total; ++i) {
        // Stopping here skips the failure report below, even if earlier copies failed; those are
        // only in the log.
        if (worker && worker->isInterruptionRequested())
            return;
        const AsyncCopierFileInfos &info = infos.fileInfos.at(i);
        // The copy is not tried when its folder cannot be made.
        if (!FileUtils::fileMkPath(info.destinationPath)
            || !FileUtils::forceCopy(info.sourcePath, info.destinationPath)) {
            SLLOG(LogFailure) << "File copy failed" << info.sourcePath << info.destinationPath;
            failed << info.sourcePath;
        }
        // Failed files count as progress too, so three files give 1, 2 and 3 of 3 whatever their
        // outcome.
        if (worker)
            worker->emitWorkingProgress(i + 1, total);
    }
    if (worker && !failed.isEmpty())
        worker->reportFailure(QStringLiteral("Files not copied: %1").arg(failed.join(QStringLiteral(", "))));
}
