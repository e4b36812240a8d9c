#pragma once

#include "src/sitelune_global.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

class SynchroLogItem;
class SynchroLogger;

// The changes made to a log since it was last saved whole, appended beside it ("<log>.journal")
// one line each: a run (a generation or a publication) records every unit it finishes here
// instead of saving the whole log, and
// saves the log once at its end, which drops the journal. A run killed before that leaves the
// journal; the next reader of the log replays it. A record is one write, so a kill leaves only
// whole records, and at most a last line cut short; the part of a record that a full disk took
// is taken back when its write fails. Each record ends with a checksum: replaying
// drops (and logs) a line that does not verify, whose unit the next run then simply redoes.
class SITELUNE_EXPORT SynchroLogJournal
{
public:
    explicit SynchroLogJournal(const QString &logPath);
    ~SynchroLogJournal();
    SynchroLogJournal(const SynchroLogJournal &) = delete;
    SynchroLogJournal &operator=(const SynchroLogJournal &) = delete;

    static QString journalPath(const QString &logPath);

    // Opens the journal for appending, creating it and its folder; false (logged) when it cannot
    // be. A last record that a kill cut short is ended first, so that it does not run into the
    // next one.
    bool open();
    bool isOpen() const { return mFile.isOpen(); }
    void close();
    // The entry as it is now: replaying puts it in the log in place of the entry of its key.
    [[nodiscard]] bool recordItem(const SynchroLogItem *item);
    [[nodiscard]] bool recordRemoval(const QString &key);
    // The entry of the key now lists only these files (the others went).
    [[nodiscard]] bool recordFilesLeft(const QString &key, const QStringList &files);
    int recordCount() const { return mRecords; }

    // Appends an invalidation (RefreshKind) of the log, which a run is writing; false, the
    // system's reason in error, when the journal cannot take it.
    [[nodiscard]] static bool recordInvalidation(const QString &logPath, int kind, const QStringList &keys,
                                                 QString *error = nullptr);
    // Applies the journal beside the log, if any, to the log read from that file: entries put
    // and removed in order, then the invalidations, as a run applies at its end those made
    // while it wrote. A record of an unknown kind of invalidation is dropped like a damaged one.
    // True when it applied a record.
    static bool replay(const QString &logPath, SynchroLogger *log);
    // Deletes the journal once the log saved whole holds what it recorded; true when none is left.
    [[nodiscard]] static bool remove(const QString &logPath);
    // Appends the entry to the journal beside the log, for a log that cannot be read and saved
    // whole now; false, the system's reason in error, when the journal cannot take it.
    [[nodiscard]] static bool recordItemOf(const QString &logPath, const SynchroLogItem *item, QString *error = nullptr);

    // Whether an appended record is on the disk before the append answers, or may still be lost
    // with the system's buffers.
    enum Durability { Buffered, OnDisk };
    // Records of the same form in a file of another use: appended one at a time, each on a line
    // of its own, or written whole as the lines that recordLine() gives.
    [[nodiscard]] static bool appendRecord(const QString &filePath, const QStringList &fields, QString *error = nullptr,
                                           Durability durability = Buffered);
    // Ends a last record that a kill cut short, as an append does first: read then, the file
    // shows the records that the next append follows. False, the system's reason in error.
    [[nodiscard]] static bool endCutRecord(const QString &filePath, QString *error = nullptr);
    static QByteArray recordLine(const QStringList &fields);
    // The fields of each whole record of the file whose checksum holds, in order; the others are
    // dropped (and logged). False, the system's reason in error, when the file cannot be read.
    static bool readRecords(const QString &filePath, QList<QStringList> *records, QString *error = nullptr);

private:
    // Opens the file for appending, a last record that a kill cut short ended first so that it
    // does not run into the next one; false, logged, when it cannot be.
    static bool openForAppend(QFile &file);
    // False, the system's reason in error, when the record is not written whole.
    [[nodiscard]] static bool append(QFile &file, const QStringList &fields, QString *error = nullptr);

    QFile mFile;
    int mRecords = 0;
};
