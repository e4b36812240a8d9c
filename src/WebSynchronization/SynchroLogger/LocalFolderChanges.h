#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>
#include <QStringList>

// The changes of a project's site that make units of a local publication folder stale, as one
// numbered stream of marks beside the project's settings, under an identity of its own made with
// the stream. The folder may be away when a change is made, or show another log than the one
// published last (a disk unplugged, another in its place): a folder's log records how far in the
// stream it has come, and the next run into the folder applies every mark after that, whichever
// log it finds there. Not locked: the refresher serialises its users.
class SITELUNE_EXPORT LocalFolderChanges
{
public:
    struct Mark
    {
        qint64 number = 0;
        int kind = 0;
        QStringList keys;
    };

    // How far a log has come in a stream: its identity and the number of the last mark applied.
    struct Position
    {
        QString identity;
        qint64 number = 0;

        bool isNull() const { return identity.isEmpty(); }
        // As the log saves it; empty for a null position.
        QString toText() const;
        // Null for a text that is not a position.
        static Position fromText(const QString &text);
    };

    // Past this many marks, the oldest fold into one that makes every unit stale.
    static constexpr int MaxMarks = 64;

    explicit LocalFolderChanges(const QString &path);

    // The stream of the project in that folder.
    static QString pathIn(const QString &projectFolder);
    QString path() const { return mPath; }

    // Reads the stream; one not made yet, or whose identity does not read, is made anew. False,
    // the system's reason in error, when it can be neither read nor made.
    [[nodiscard]] bool open(QString *error = nullptr);
    // Where a log that has applied every mark of the stream stands.
    Position last() const;
    // The marks after from, up to and with the number upTo; false when from is no place in this
    // stream (another stream, none, older than the marks the stream holds, or past its end): the
    // log there has every unit stale.
    bool marksAfter(const Position &from, qint64 upTo, QList<Mark> *marks) const;
    // Appends a mark numbered after the last one, on a line of its own; false, the system's
    // reason in error, when the stream cannot take it.
    [[nodiscard]] bool append(int kind, const QStringList &keys, QString *error = nullptr);

private:
    [[nodiscard]] bool create(QString *error);
    // Writes the stream whole with its oldest marks folded into one of every unit, at their
    // last number.
    [[nodiscard]] bool fold(QString *error);

    QString mPath;
    QString mIdentity;
    // The number before the first mark the stream holds.
    qint64 mBase = 0;
    QList<Mark> mMarks;
};
