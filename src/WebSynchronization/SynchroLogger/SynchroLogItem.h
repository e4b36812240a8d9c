#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QStringList>

// One entry of a generation or publication log: a unit as it was when last written.
class SITELUNE_EXPORT SynchroLogItem : public MObject
{
    Q_OBJECT
public:
    explicit SynchroLogItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    // -1 marks an entry invalidated by a refresh.
    int modificationId() const { return mModificationId; }
    void setModificationId(int id) { mModificationId = id; }
    int version() const { return mVersion; }
    void setVersion(int version) { mVersion = version; }
    // Seconds since the epoch of the last write, in 32 bits.
    qint64 vPub() const { return mVPub; }
    void setVPub(qint64 seconds) { mVPub = seconds; }
    QString entityClass() const { return mEntityClass; }
    void setEntityClass(const QString &className) { mEntityClass = className; }
    // Empty stands for one path equal to the key.
    QStringList files() const { return mFiles; }
    void setFiles(const QStringList &files) { mFiles = files; }

    // The paths, or the key alone when there are none.
    QStringList targetFiles() const;
    // The entry that has the next publication delete "index.html" from the server.
    void initIndexHtmlRemoval();

private:
    // Key and paths all written as they are: the file format every log had so far.
    bool isPlainText() const;
    static bool isEscapedIn(MObjectContext *context);
    void syncEscaped(MObjectContext *context);

    QString mKey;
    int mModificationId = 0;
    int mVersion = 0;
    qint64 mVPub = 0;
    QStringList mFiles;
    QString mEntityClass;
};
