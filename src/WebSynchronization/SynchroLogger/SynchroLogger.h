#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "RefreshKind.h"
#include "SynchroLogItem.h"

#include <QMap>
#include <QStringList>

class EntitySynchronisable;
class SynchronizationContext;

// The log of an output root ("$synchro_logs.xml") or of a publication server: which units
// were written, from which state, by which generator version, when and into which paths.
// Used on one thread at a time, without locking.
class SITELUNE_EXPORT SynchroLogger : public MObject
{
    Q_OBJECT
public:
    explicit SynchroLogger(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    static QString fileName();

    // Saves the whole log; false when it cannot be, with the reason logged and put in error.
    [[nodiscard]] bool saveFile(const QString &path, QString *error = nullptr) const;

    // Up to date: an entry with the unit's modification id and version.
    bool isSynchronized(const EntitySynchronisable *unit) const;
    // Records the unit as written now into its target files.
    void setSynchronized(const EntitySynchronisable *unit, SynchronizationContext *context);
    // Records, before the unit writes them, the files its entry does not list yet: the entry
    // lists them beside its own and stays stale until the unit is recorded as written. The
    // entry when it changed, else null.
    SynchroLogItem *claimFiles(const EntitySynchronisable *unit, const QStringList &files);
    // Finds or creates the source's key and takes its values.
    void updateItem(const SynchroLogItem *source);

    SynchroLogItem *item(const QString &key) const;
    QList<SynchroLogItem *> items() const { return mItems.list(); }
    SynchroLogItem *itemAt(int index) const { return mItems.at(index); }
    int count() const { return mItems.count(); }

    // Same key, modification id, version, write time and class; the paths are not compared.
    bool hasIdenticalItem(const SynchroLogItem *other) const;
    // Called on the generation log with a publication log: keys to send and to delete there.
    bool differences(const SynchroLogger &publication, QStringList &toSend, QStringList &toRemove) const;
    bool removeKey(const QString &key);
    // Marks the entries the kind selects stale; does not save.
    void invalidate(RefreshKind kind, const QStringList &keys);
    void clear();

    // How far in the project's stream of changes (LocalFolderChanges) the log of a local
    // publication folder has come, saved as an attribute of its root; empty for the log of
    // another root, and for one that has come nowhere.
    QString changesPosition() const { return mChangesPosition; }
    void setChangesPosition(const QString &position) { mChangesPosition = position; }

private:
    SynchroLogItem *appendItem(const QString &key);
    void rebuildIndex();

    MObjectContainer<SynchroLogItem> mItems;
    QMap<QString, SynchroLogItem *> mByKey;
    int mLoggerVersion = 1;
    QString mChangesPosition;
};
