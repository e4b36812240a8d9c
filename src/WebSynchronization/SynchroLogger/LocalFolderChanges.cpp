#include "LocalFolderChanges.h"

#include "RefreshKind.h"
#include "SynchroLogJournal.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The first record: the stream's identity and the number before its first mark.
const char StreamRecord[] = "stream";
const char MarkRecord[] = "mark";
// Far beyond what a stream reaches, so that counting on never overflows.
constexpr qint64 MaxNumber = qint64(1) << 53;

bool toNumber(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

QStringList markFields(const LocalFolderChanges::Mark &mark)
{
    return QStringList{QString::fromLatin1(MarkRecord), QString::number(mark.number), QString::number(mark.kind)}
           + mark.keys;
}

QStringList streamFields(const QString &identity, qint64 base)
{
    return {QString::fromLatin1(StreamRecord), identity, QString::number(base)};
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (error)
            *error = FileUtils::folderCreationError(folder);
        return false;
    }
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = FileUtils::saveFileOpenError(file);
        return false;
    }
    file.write(bytes);
    return FileUtils::commitSaveFile(file, error);
}

} // namespace

QString LocalFolderChanges::Position::toText() const
{
    return isNull() ? QString() : identity + QLatin1Char(':') + QString::number(number);
}

LocalFolderChanges::Position LocalFolderChanges::Position::fromText(const QString &text)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    Position position;
    if (colon <= 0 || !toNumber(text.mid(colon + 1), &position.number) || position.number < 0)
        return Position();
    position.identity = text.left(colon);
    return position;
}

LocalFolderChanges::LocalFolderChanges(const QString &path)
    : mPath(path)
{
}

QString LocalFolderChanges::pathIn(const QString &projectFolder)
{
    return projectFolder.isEmpty() ? QString()
                                   : Project::folderPath(projectFolder, Project::SettingsFolder)
                                         + QStringLiteral("local_folder_changes");
}

bool LocalFolderChanges::open(QString *error)
{
    mIdentity.clear();
    mBase = 0;
    mMarks.clear();
    if (mPath.isEmpty())
        return false;
    if (!QFileInfo::exists(mPath))
        return create(error);
    QList<QStringList> records;
    if (!SynchroLogJournal::readRecords(mPath, &records, error))
        return false;
    const QStringList head = records.isEmpty() ? QStringList() : records.takeFirst();
    if (head.size() != 3 || head.first() != QLatin1String(StreamRecord) || head.at(1).isEmpty()
        || !toNumber(head.at(2), &mBase) || mBase < 0 || mBase >= MaxNumber) {
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: no identity, made anew") << mPath;
        return create(error);
    }
    mIdentity = head.at(1);
    for (const QStringList &fields : qAsConst(records)) {
        Mark mark;
        qint64 kind = 0;
        if (fields.size() < 3 || fields.first() != QLatin1String(MarkRecord) || !toNumber(fields.at(1), &mark.number)
            || mark.number < 1 || mark.number >= MaxNumber || !toNumber(fields.at(2), &kind) || kind < RefreshHtaccess
            || kind > RefreshAll) {
            SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: not a mark, ignored") << mPath << fields;
            continue;
        }
        mark.kind = int(kind);
        mark.keys = fields.mid(3);
        // Past a mark that did not read, the stream holds only what follows it.
        if (mark.number != last().number + 1) {
            mMarks.clear();
            mBase = mark.number - 1;
        }
        mMarks << mark;
    }
    return true;
}

LocalFolderChanges::Position LocalFolderChanges::last() const
{
    if (mIdentity.isEmpty())
        return Position();
    return Position{mIdentity, mMarks.isEmpty() ? mBase : mMarks.last().number};
}

bool LocalFolderChanges::marksAfter(const Position &from, qint64 upTo, QList<Mark> *marks) const
{
    if (mIdentity.isEmpty() || from.identity != mIdentity || from.number < mBase || from.number > last().number)
        return false;
    for (const Mark &mark : mMarks) {
        if (mark.number > from.number && mark.number <= upTo)
            marks->append(mark);
    }
    return true;
}

bool LocalFolderChanges::append(int kind, const QStringList &keys, QString *error)
{
    // A record cut short but for its line break reads once ended: the new mark comes after it.
    if (QFileInfo::exists(mPath) && !SynchroLogJournal::endCutRecord(mPath, error))
        return false;
    if (!open(error))
        return false;
    const Mark mark{last().number + 1, kind, keys};
    if (!SynchroLogJournal::appendRecord(mPath, markFields(mark), error))
        return false;
    mMarks << mark;
    // The mark is in: a stream left long costs reading time only.
    QString reason;
    if (mMarks.size() > MaxMarks && !fold(&reason))
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: not folded") << mPath << reason;
    return true;
}

bool LocalFolderChanges::create(QString *error)
{
    const QString identity = StringUtils::generateUUID();
    if (!writeWhole(mPath, SynchroLogJournal::recordLine(streamFields(identity, 0)), error)) {
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: not made") << mPath << (error ? *error : QString());
        return false;
    }
    mIdentity = identity;
    mBase = 0;
    mMarks.clear();
    return true;
}

bool LocalFolderChanges::fold(QString *error)
{
    const int folded = mMarks.size() - MaxMarks / 2;
    const Mark whole{mMarks.at(folded - 1).number, int(RefreshAll), {}};
    QByteArray bytes = SynchroLogJournal::recordLine(streamFields(mIdentity, whole.number - 1));
    bytes += SynchroLogJournal::recordLine(markFields(whole));
    for (int i = folded; i < mMarks.size(); ++i)
        bytes += SynchroLogJournal::recordLine(markFields(mMarks.at(i)));
    if (!writeWhole(mPath, bytes, error))
        return false;
    mMarks = QList<Mark>{whole} + mMarks.mid(folded);
    mBase = whole.number - 1;
    return true;
}
