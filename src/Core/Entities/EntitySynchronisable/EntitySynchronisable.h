#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class OutputFile;
class Project;
class SynchronizationContext;

// One unit of the generated site: a piece that can be brought up to date on its own. Its key
// identifies it in the generation and publication logs; its class name is logged with it.
class SITELUNE_EXPORT EntitySynchronisable : public QObject
{
    Q_OBJECT
public:
    explicit EntitySynchronisable(QObject *parent = nullptr);

    // True when the key is empty: such a unit is never written.
    virtual bool isNull() const;
    virtual QString key() const;
    virtual int modificationId() const;
    // Generator version of the unit kind; a change regenerates every unit of the kind.
    virtual int version() const;
    // Paths the unit writes, relative to the run's output root.
    virtual QStringList targetFiles(SynchronizationContext *context) const;
    virtual bool synchronize(SynchronizationContext *context);
    // What synchronize() does, as work that reads nothing of the project, the context or the
    // unit once made, so that it may run on another thread while the run goes on; empty when
    // the unit has no such form. Made on the run's thread.
    virtual std::function<bool()> detachedWrite(SynchronizationContext *context) const;

    void setKey(const QString &key);
    void setModificationId(int id);
    // The meta-object class name, as the logs record it.
    QString className() const;

    // Empty when the unit writes nothing.
    QString firstTargetFile(SynchronizationContext *context) const;
    // Opens root + path for writing, creating its folders; the caller commits the file.
    // False for a path outside the root.
    bool openTargetFile(SynchronizationContext *context, OutputFile &file, const QString &relativePath) const;
    // Copies the source to root + target, replacing what is there whole or not at all; the
    // reason of a failed write is kept as OutputFile keeps it.
    [[nodiscard]] bool copyFile(SynchronizationContext *context, const QString &source, const QString &relativeTarget) const;

    // With the flag, a file name longer than 25 characters that has a suffix gets the MD5 of
    // its complete base name (two base-32 digits a byte) instead, keeping its folder, suffix
    // and query.
    static QString shortenFileName(const QString &name, bool shorten);

    // A modification id of the texts a unit's output is made from: equal texts give equal
    // ids, and no id is negative (a negative one marks a stale log entry).
    static int modificationIdOf(const QStringList &sources);
    // The published file of each page in each of the site's languages. A unit whose output
    // names pages by their files takes these into its modification id, so that it is written
    // again when a page's file changes, whatever changed it.
    static QStringList publishedPageFiles(Project *project, const QStringList &pageKeys);

protected:
    QString mKey;
    int mModificationId = 0;
};
