#include "LocalFolderChanges.h"

#include "RefreshKind.h"
#include "SynchroLogJournal.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// The first record: the stream's identity, the number before its first mark with that place's
// tag, and the folder the stream was made in.
const char StreamRecord[] = "stream";
const char MarkRecord[] = "mark";

bool toNumber(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

bool isNumber(const QString &text, qint64 low, qint64 *value)
{
    return toNumber(text, value) && *value >= low && *value < LocalFolderChanges::MaxNumber;
}

QString newTag()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
}

QStringList markFields(const LocalFolderChanges::Mark &mark)
{
    return QStringList{QString::fromLatin1(MarkRecord), QString::number(mark.number), mark.tag,
                       QString::number(mark.kind)}
           + mark.keys;
}

QStringList streamFields(const QString &identity, qint64 base, const QString &baseTag, const QString &folder)
{
    return {QString::fromLatin1(StreamRecord), identity, QString::number(base), baseTag, folder};
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // The link or pipe is checked again right before: a save would write where a link leads.
    if (!LocalFolderChanges::isRegularOrAbsent(path, error))
        return false;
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
    return isNull() ? QString() : identity + QLatin1Char(':') + QString::number(number) + QLatin1Char(':') + tag;
}

LocalFolderChanges::Position LocalFolderChanges::Position::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    Position position;
    if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(2).isEmpty()
        || !isNumber(parts.at(1), 0, &position.number))
        return Position();
    position.identity = parts.at(0);
    position.tag = parts.at(2);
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

bool LocalFolderChanges::isRegularOrAbsent(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && (!info.exists() || info.isFile()))
        return true;
    if (error)
        *error = QCoreApplication::translate("LocalFolderChanges", "it is not a regular file");
    return false;
}

QString LocalFolderChanges::ownFolder() const
{
    const QFileInfo folder(QFileInfo(mPath).absolutePath());
    const QString canonical = folder.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
}

bool LocalFolderChanges::open(QString *error)
{
    mIdentity.clear();
    mBase = 0;
    mBaseTag.clear();
    mMarks.clear();
    if (mPath.isEmpty())
        return false;
    if (!isRegularOrAbsent(mPath, error))
        return false;
    if (!QFileInfo::exists(mPath))
        return create(error);
    QList<QStringList> records;
    if (!SynchroLogJournal::readRecords(mPath, &records, error))
        return false;
    const QStringList head = records.isEmpty() ? QStringList() : records.takeFirst();
    if (head.size() != 5 || head.first() != QLatin1String(StreamRecord) || head.at(1).isEmpty()
        || !isNumber(head.at(2), 0, &mBase) || head.at(3).isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: no identity, made anew") << mPath;
        return create(error);
    }
    // A copy of the project, by whatever road it was made: its changes are its own from now on.
    if (head.at(4) != ownFolder()) {
        SLLOG(LogInfo) << QStringLiteral("LocalFolderChanges: made for another folder, made anew") << mPath
                       << head.at(4);
        return create(error);
    }
    mIdentity = head.at(1);
    mBaseTag = head.at(3);
    for (const QStringList &fields : qAsConst(records)) {
        Mark mark;
        qint64 kind = 0;
        if (fields.size() < 4 || fields.first() != QLatin1String(MarkRecord) || !isNumber(fields.at(1), 1, &mark.number)
            || fields.at(2).isEmpty() || !toNumber(fields.at(3), &kind) || kind < RefreshHtaccess
            || kind > RefreshByVersion) {
            SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: not a mark, ignored") << mPath << fields;
            continue;
        }
        mark.tag = fields.at(2);
        mark.kind = int(kind);
        mark.keys = fields.mid(4);
        // Past a mark that did not read, the stream holds only what follows it; the place
        // before is of a mark it cannot name.
        if (mark.number != last().number + 1) {
            mMarks.clear();
            mBase = mark.number - 1;
            mBaseTag.clear();
        }
        mMarks << mark;
    }
    return true;
}

LocalFolderChanges::Position LocalFolderChanges::last() const
{
    if (mIdentity.isEmpty())
        return Position();
    if (mMarks.isEmpty())
        return Position{mIdentity, mBase, mBaseTag};
    return Position{mIdentity, mMarks.last().number, mMarks.last().tag};
}

bool LocalFolderChanges::holds(const Position &position) const
{
    if (mIdentity.isEmpty() || position.identity != mIdentity || position.tag.isEmpty())
        return false;
    if (position.number == mBase)
        return position.tag == mBaseTag;
    // The marks are numbered one after the other from the base.
    const qint64 index = position.number - mBase - 1;
    return index >= 0 && index < mMarks.size() && mMarks.at(int(index)).tag == position.tag;
}

bool LocalFolderChanges::marksAfter(const Position &from, const Position &upTo, QList<Mark> *marks) const
{
    if (!holds(from) || !holds(upTo) || from.number > upTo.number)
        return false;
    for (const Mark &mark : mMarks) {
        if (mark.number > from.number && mark.number <= upTo.number)
            marks->append(mark);
    }
    return true;
}

bool LocalFolderChanges::append(int kind, const QStringList &keys, QString *error)
{
    if (!isRegularOrAbsent(mPath, error))
        return false;
    // A record cut short but for its line break reads once ended: the new mark comes after it.
    if (QFileInfo::exists(mPath) && !SynchroLogJournal::endCutRecord(mPath, error))
        return false;
    if (!open(error))
        return false;
    // A number that no read would accept (a damaged or foreign record near the bound): every
    // log's place goes with a stream made anew, which costs a rewrite only.
    if (last().number + 1 >= MaxNumber) {
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: numbers used up, made anew") << mPath;
        if (!create(error))
            return false;
    }
    const Mark mark{last().number + 1, newTag(), kind, keys};
    // On the disk before the change it marks is written: a mark that a power cut took back would
    // leave the change unseen by a folder that was away.
    if (!SynchroLogJournal::appendRecord(mPath, markFields(mark), error, SynchroLogJournal::OnDisk))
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
    mIdentity.clear();
    mMarks.clear();
    const QString identity = StringUtils::generateUUID();
    const QString tag = newTag();
    // The folder is made first: it is named by its canonical path.
    const QString folder = QFileInfo(mPath).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (error)
            *error = FileUtils::folderCreationError(folder);
        return false;
    }
    if (!writeWhole(mPath, SynchroLogJournal::recordLine(streamFields(identity, 0, tag, ownFolder())), error)) {
        SLLOG(LogFailure) << QStringLiteral("LocalFolderChanges: not made") << mPath << (error ? *error : QString());
        return false;
    }
    mIdentity = identity;
    mBase = 0;
    mBaseTag = tag;
    return true;
}

bool LocalFolderChanges::fold(QString *error)
{
    const int folded = mMarks.size() - MaxMarks / 2;
    const Mark whole{mMarks.at(folded - 1).number, mMarks.at(folded - 1).tag, int(RefreshAll), {}};
    // A log at the mark before still has its place, and takes the folded one.
    const QString baseTag = mMarks.at(folded - 2).tag;
    QByteArray bytes = SynchroLogJournal::recordLine(streamFields(mIdentity, whole.number - 1, baseTag, ownFolder()));
    bytes += SynchroLogJournal::recordLine(markFields(whole));
    for (int i = folded; i < mMarks.size(); ++i)
        bytes += SynchroLogJournal::recordLine(markFields(mMarks.at(i)));
    if (!writeWhole(mPath, bytes, error))
        return false;
    mMarks = QList<Mark>{whole} + mMarks.mid(folded);
    mBase = whole.number - 1;
    mBaseTag = baseTag;
    return true;
}
