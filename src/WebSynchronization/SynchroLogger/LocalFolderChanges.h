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
// log it finds there. A number alone does not say where a log stands: a project folder put back
// from a copy, or a record lost, gives the same number out again. So each mark carries a random
// tag made with it, a place names both, and a place counts only where the stream holds that number
// with that tag. The stream also names the folder it was made for: one read in another folder (a
// copy of the project) is made anew, so that two projects never share a stream. The stream is a
// regular file or nothing: a link or a pipe in its place is refused. Not locked: the refresher
// serialises its users.
class SITELUNE_EXPORT LocalFolderChanges
{
public:
    struct Mark
    {
        qint64 number = 0;
        QString tag;
        int kind = 0;
        QStringList keys;
    };

    // How far a log has come in a stream: its identity, and the number and tag of the last mark
    // applied.
    struct Position
    {
        QString identity;
        qint64 number = 0;
        QString tag;

        bool isNull() const { return identity.isEmpty(); }
        // As the log saves it; empty for a null position.
        QString toText() const;
        // Null for a text that is not a position, a place saved without its tag among them.
        static Position fromText(const QString &text);
    };

    // Past this many marks, the oldest fold into one that makes every unit stale.
    static constexpr int MaxMarks = 512;
    // No mark is numbered at or past this; a stream that would reach it is made anew.
    static constexpr qint64 MaxNumber = qint64(1) << 53;

    explicit LocalFolderChanges(const QString &path);

    // The stream of the project in that folder.
    static QString pathIn(const QString &projectFolder);
    QString path() const { return mPath; }

    // Reads the stream; one not made yet, whose identity does not read, or made for another
    // folder, is made anew. False, the system's reason in error, when it can be neither read nor
    // made, or when something else than a regular file stands in its place.
    [[nodiscard]] bool open(QString *error = nullptr);
    // Where a log that has applied every mark of the stream stands.
    Position last() const;
    // True when the stream holds the place: its number with its tag.
    bool holds(const Position &position) const;
    // The marks after from, up to and with upTo; false when from or upTo is no place in this
    // stream (another stream, none, a number it does not hold with that tag, older than the marks
    // it holds, or past its end): the log there has every unit stale.
    bool marksAfter(const Position &from, const Position &upTo, QList<Mark> *marks) const;
    // Appends a mark numbered after the last one, with a tag of its own, on a line of its own;
    // false, the system's reason in error, when the stream cannot take it.
    [[nodiscard]] bool append(int kind, const QStringList &keys, QString *error = nullptr);
    // False, the reason in error, when something else than a regular file stands at the path (a
    // link, a folder, a pipe): it is neither read nor written.
    [[nodiscard]] static bool isRegularOrAbsent(const QString &path, QString *error = nullptr);

private:
    [[nodiscard]] bool create(QString *error);
    // The folder the stream lies in, as it is written in its first record.
    QString ownFolder() const;
    // Writes the stream whole with its oldest marks folded into one of every unit, at their
    // last number.
    [[nodiscard]] bool fold(QString *error);

    QString mPath;
    QString mIdentity;
    // The number before the first mark the stream holds, and its tag; empty when not known.
    qint64 mBase = 0;
    QString mBaseTag;
    QList<Mark> mMarks;
};
