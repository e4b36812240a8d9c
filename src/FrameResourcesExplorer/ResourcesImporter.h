#pragma once

#include "src/sitelune_global.h"
#include "zarncommon/Threads/Thread.h"

#include <QMultiMap>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QStringList>

// Copies local files and http(s) downloads into a folder of the project's resources in its own
// thread, each under a free normalised name; images are scaled down and turned upright. With
// the duplicate check on, content already in the folder is reported instead of added, and
// every imported file gets a side file holding its SHA-1.
class SITELUNE_EXPORT ResourcesImporter : public Thread
{
    Q_OBJECT
public:
    enum Type { Images = 0, Files = 1 };

    explicit ResourcesImporter(QObject *parent = nullptr);
    ~ResourcesImporter() override;

    // Stops a running import, then starts one of the sources into base + sub folder.
    void importSources(int type, const QStringList &sources, const QString &baseFolder, const QString &subFolder);
    // Imports one local file at once, on the caller's thread, into the folders set
    // (setFolders()): copied unchanged under a free name, or not at all when the duplicate
    // check finds its content there. The key (sub folder and name) it has there; empty when
    // it could not be copied.
    QString importFileNow(const QString &source);
    // Both cleaned, with "/" appended when not empty; reloads the hashes of the destination.
    void setFolders(const QString &baseFolder, const QString &subFolder);
    // The SHA-1 of every file of the destination, from their side files.
    void reloadHashes();
    void setImageOptions(const QSize &maxSize, int jpegQuality);
    void setCheckDuplicates(bool check) { mCheckDuplicates = check; }
    bool hasNoHashes() const { return mHashes.isEmpty(); }
    int totalCount() const;
    // The last progress told, for a window that starts to follow a running import: false
    // while nothing has been told yet.
    bool lastProgress(int *n, QString *nameFile) const;
    // The file names (without sub folder) of the last import, in no particular order.
    QStringList handledNames() const;
    // A line per source the last import could not bring in, naming it and saying why.
    QStringList failures() const;
    // The message that tells the user of those failures, headed by whether any source was
    // brought in; empty when there were none.
    QString failuresText() const;
    // The same message for failure lines of another import road that brought in that many.
    static QString failuresText(const QStringList &lines, int broughtIn);
    // The line that says a source could not be copied to the target, and why.
    static QString copyFailureText(const QString &source, const QString &target, const QString &reason);
    QString baseFolder() const { return mBaseFolder; }
    QString subFolder() const { return mSubFolder; }

    QString normalizedBaseName(const QString &baseName) const;
    // The leading run of ASCII letters and digits of a suffix; "JPG" when empty or "JPEG".
    static QString cleanExtension(const QString &suffix);
    // The address an image-search result link points at, or the source itself.
    static QString unwrappedSource(const QString &source);

public slots:
    // Also aborts a download in progress, so that a hanging server does not block the caller.
    void stopAndWait();

signals:
    void resourceImported(const QString &keyRes);
    void resourceImported(const QString &keyRes, const QString &crc);
    void resourceAlreadyExists(const QString &keyRes);
    void resourceRenamed(const QString &keyRes, const QString &new_name);
    void progress(int n, int total, const QString &nameFile);
    void importStarted();
    void importFinished();

protected:
    void run() override;

private:
    // Imports one source: its key, or that of the same content already there; a failure
    // leaves no resource and no signal, is added to the failures, and gives an empty key.
    QString importOne(QString source, const QString &destination, const QString &tempFolder);
    // A source imported, or found already there.
    void countBroughtIn();
    void addFailure(const QString &text);
    void addCopyFailure(const QString &source, const QString &target, const QString &reason);

    QStringList mSources;
    QString mBaseFolder;
    QString mSubFolder;
    QMultiMap<QString, QString> mHashes;
    QStringList mExistingNames;
    int mType = Images;
    mutable QMutex mOptionsMutex;
    QSize mMaxImageSize{100, 100};
    bool mCheckDuplicates = true;
    QSet<QString> mHandledNames;
    int mTotal = 0;
    int mLastDone = -1;
    QString mLastName;
    QStringList mFailures;
    int mBroughtIn = 0;
    int mJpegQuality = 80;
};
