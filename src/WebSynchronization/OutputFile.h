#pragma once

#include "src/sitelune_global.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// A generated or copied file of an output root, written whole or not at all without a disk
// sync of its own: the bytes go to a part beside the target (".<name>.sl-part"), which
// commit() renames over the target. Generated files are rebuilt from the project, so a run
// syncs the files it wrote at once (syncWritten()) before its log says they are written. A
// kill leaves the old file or the new one; the part it may leave is written over when the
// unit is written again.
// A write that fails keeps the system's reason (failureCode()), also when it fails part way,
// and the calling thread keeps the first such failure for whoever reports the unit.
class SITELUNE_EXPORT OutputFile : public QFile
{
    Q_OBJECT
public:
    // A write that failed: the target and the system's error code (errno); or the user's text
    // of a source that does not read.
    struct Failure
    {
        QString path;
        int code = 0;
        QString message;
        bool isEmpty() const { return code == 0 && message.isEmpty(); }
    };

    explicit OutputFile(const QString &targetPath = QString());
    // Removes a part never committed.
    ~OutputFile() override;

    void setTargetPath(const QString &targetPath);
    QString targetPath() const { return mTarget; }
    static QString partPath(const QString &targetPath);

    // Makes the folders missing on the way to the target; false, with the reason kept as a
    // failed write's, when one cannot be made.
    bool makeFolders();
    // Opens the part, empty, for writing.
    bool open(OpenMode mode) override;
    // Writes the whole content of the source file, with its permissions, into the open part;
    // false when the source cannot be read (kept as the thread's failure, naming the source) or
    // the write fails.
    [[nodiscard]] bool copyFrom(const QString &sourcePath);
    // Writes what ImageUtils prepared for a copy of the source image (its own bytes, or the
    // image encoded) to the target, whole or not at all, the reason of a failure kept.
    [[nodiscard]] static bool writeImageCopy(const ImageUtils::ImageCopy &copy, const QString &sourcePath,
                               const QString &targetPath);
    // Keeps, as the calling thread's failure, that the source image is damaged and cannot be
    // read; returns false.
    static bool failUnreadableImage(const QString &sourcePath);
    // Writes the text, as UTF-8, to the target, whole or not at all, making its folders; the
    // reason of a failure kept.
    [[nodiscard]] static bool writeText(const QString &targetPath, const QString &text);
    // ImageUtils::copyImageFile written through an output file.
    [[nodiscard]] static bool copyImageFile(const QString &sourcePath, const QString &targetPath, bool keepRatio, QSize maxSize,
                              ImageUtils::OptionImageCopy options, int quality);
    // Renames the part over the target; false, the target left as it was, when a write failed,
    // cancelWriting() was called or the rename fails.
    [[nodiscard]] bool commit();
    void cancelWriting();

    // The error code of the first folder making, opening, write or rename of this file that
    // failed; 0 if none.
    int failureCode() const { return mFailureCode; }
    // The user's text for a file that cannot be written: lack of space is named as such.
    static QString failureMessage(const Failure &failure);
    static bool isLackOfSpace(int code);

    // The first failure of a write on the calling thread since the last call, then forgets it.
    static Failure takeThreadFailure();
    // What the writes on the calling thread wrote in part since the last call (an image whose
    // source is cut short), for the user, then forgets it.
    static QStringList takeThreadWarnings();

    // Flushes to disk the files (paths relative to the root) with the folders naming them, up
    // to the root. Beyond a few files, one sync of the file system holding the root costs
    // less than a sync a file. False when a sync fails; files that are not there are skipped.
    static bool syncWritten(const QString &root, const QStringList &files);
    // Flushes to disk what was written on the file system holding the folder; false when the
    // folder cannot be opened or the sync fails.
    static bool syncFileSystem(const QString &folder);

    // Starts the disk writes of a run's files while the run goes on, so that its sync at the
    // end finds little left: from time to time a thread of its own syncs the file system holding
    // the root, which leaves the writing to the system's flusher, off the run's threads.
    class SITELUNE_EXPORT Writeback
    {
    public:
        explicit Writeback(const QString &root);
        // Waits for the sync under way, if any.
        ~Writeback();
        Writeback(const Writeback &) = delete;
        Writeback &operator=(const Writeback &) = delete;

        // Counts files committed; enough of them since the last sync start another. Called
        // from one thread.
        void written(int files);

    private:
        struct Private;
        std::unique_ptr<Private> d;
    };

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool drain(const char *data, qint64 length);
    bool fail(int code);

    QString mTarget;
    QByteArray mPending;
    int mFailureCode = 0;
    bool mCancelled = false;
};
