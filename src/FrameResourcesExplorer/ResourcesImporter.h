#pragma once

#include "src/sitelune_global.h"

#include <QMutex>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QThread>

// Copies files into a folder of the project's resources in its own thread, each under a free
// normalised name. Local files only; what was imported is read with handledNames() once the
// run is over.
class SITELUNE_EXPORT ResourcesImporter : public QThread
{
    Q_OBJECT
public:
    enum Type { Images = 0, Files = 1 };

    explicit ResourcesImporter(QObject *parent = nullptr);
    ~ResourcesImporter() override;

    // Stops a running import, then starts one of the sources into base + sub folder.
    void importSources(int type, const QStringList &sources, const QString &baseFolder, const QString &subFolder);
    // Both cleaned, with "/" appended when not empty.
    void setFolders(const QString &baseFolder, const QString &subFolder);
    void setImageOptions(const QSize &maxSize, int jpegQuality);
    bool hasNoHashes() const { return true; }
    int totalCount() const;
    // The file names (without sub folder) of the last import, in no particular order.
    QStringList handledNames() const;
    QString baseFolder() const { return mBaseFolder; }
    QString subFolder() const { return mSubFolder; }

    QString normalizedBaseName(const QString &baseName) const;

public slots:
    void stopAndWait();

signals:
    void resourceImported(const QString &keyRes);
    void progress(int n, int total, const QString &nameFile);
    void importStarted();
    void importFinished();

protected:
    void run() override;

private:
    QStringList mSources;
    QString mBaseFolder;
    QString mSubFolder;
    int mType = Images;
    mutable QMutex mMutex;
    QSize mMaxImageSize{100, 100};
    QSet<QString> mHandledNames;
    int mTotal = 0;
    int mJpegQuality = 80;
};
