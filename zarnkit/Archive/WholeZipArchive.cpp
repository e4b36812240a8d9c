/*
 * Joins a save file and a zip writer so that the archive reaches its final path only through
 * commit(). open() creates the parent folder, then the file, then the zip on top of it; entries go
 * in through zip(). Where the file has a reason of its own for a failure, that is reported in
 * preference to the zip error number.
 */
#include "WholeZipArchive.h"

#include "platform/files/WholeSaveFile.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFileInfo>

#include <quazip.h>

WholeZipArchive::WholeZipArchive(const QString &path)
    : mFile(std::make_unique<WholeSaveFile>(path))
    , mZip(std::make_unique<QuaZip>(mFile.get()))
{
    // The file is closed here, by commit(), where its last flush is checked.
    mZip->setAutoClose(false);
}

WholeZipArchive::~WholeZipArchive()
{
    // The library writes its directory into the file as it closes: before the file goes.
    mZip.reset();
}

bool WholeZipArchive::open(QString *error)
{
    if (!FileUtils::fileMkPath(mFile->fileName())) {
        if (error)
            *error = FileUtils::folderCreationError(QFileInfo(mFile->fileName()).absolutePath());
        return false;
    }
    if (!mFile->open(QIODevice::WriteOnly)) {
        if (error)
            *error = FileUtils::saveFileOpenError(*mFile);
        return false;
    }
    if (mZip->open(QuaZip::mdCreate))
        return true;
    if (error) {
        const QString refused = mFile->cutReason();
        *error = !refused.isEmpty() ? refused
                                    : tr("the archive cannot be created (zip error %1)").arg(mZip->getZipError());
    }
    return false;
}

QuaZip &WholeZipArchive::zip() const
{
    return *mZip;
}

QString WholeZipArchive::writeFailure()
{
    return mFile->cutReason();
}

bool WholeZipArchive::commit(QString *error)
{
    // Closing writes the zip directory into the file, so it must come before both the error check
    // and the file's commit.
    mZip->close();
    if (mZip->getZipError() != ZIP_OK) {
        if (error) {
            const QString refused = mFile->cutReason();
            *error = !refused.isEmpty()
                ? refused
                : tr("the archive cannot be completed (zip error %1)").arg(mZip->getZipError());
        }
        // Marks the file as abandoned, so the incomplete archive cannot replace an earlier one.
        mFile->cancelWriting();
        return false;
    }
    return FileUtils::commitSaveFile(*mFile, error);
}
