#include "SynchroLogJournal.h"

#include "RefreshKind.h"
#include "SynchroLogItem.h"
#include "SynchroLogger.h"
#include "platform/log/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTextCodec>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

const char PutRecord[] = "put";
const char RemoveRecord[] = "remove";
const char InvalidateRecord[] = "invalidate";
const char FilesLeftRecord[] = "left";

// The checksum that ends a record: a line damaged on disk is dropped instead of replayed as
// something else.
QByteArray checksum(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(16);
}

// UTF-8, except that a lone surrogate, which UTF-8 cannot hold, takes the three bytes its code
// point would (as in WTF-8); any other text is plain UTF-8.
QByteArray fieldBytes(const QString &field)
{
    QByteArray bytes;
    int start = 0;
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < field.size() && field.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        bytes += field.midRef(start, i - start).toUtf8();
        const ushort unit = c.unicode();
        bytes += char(0xe0 | (unit >> 12));
        bytes += char(0x80 | ((unit >> 6) & 0x3f));
        bytes += char(0x80 | (unit & 0x3f));
        start = i + 1;
    }
    return bytes + field.midRef(start).toUtf8();
}

// The reverse of fieldBytes(). A leading U+FEFF is part of the field, not a byte order mark;
// bytes that are not UTF-8 become U+FFFD.
QString fieldText(const QByteArray &bytes)
{
    static QTextCodec *const utf8 = QTextCodec::codecForMib(106);
    QString text;
    int start = 0;
    const auto decodeUpTo = [&](int end) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        text += utf8->toUnicode(bytes.constData() + start, end - start, &state);
        // A sequence cut short at the end.
        text += QString(state.remainingChars, QChar(QChar::ReplacementCharacter));
    };
    for (int i = 0; i + 2 < bytes.size(); ++i) {
        const uchar lead = uchar(bytes.at(i));
        const uchar second = uchar(bytes.at(i + 1));
        const uchar third = uchar(bytes.at(i + 2));
        if (lead != 0xed || second < 0xa0 || second > 0xbf || (third & 0xc0) != 0x80)
            continue;
        decodeUpTo(i);
        text += QChar(ushort(0xd000 | ((second & 0x3f) << 6) | (third & 0x3f)));
        i += 2;
        start = i + 1;
    }
    decodeUpTo(bytes.size());
    return text;
}

// Fields are percent-encoded: no tab or line break of a key or path can split a record.
QByteArray encodeRecord(const QStringList &fields)
{
    QByteArray body;
    for (const QString &field : fields) {
        if (!body.isEmpty())
            body += '\t';
        body += fieldBytes(field).toPercentEncoding();
    }
    return body + '\t' + checksum(body) + '\n';
}

// False for a line whose checksum does not hold, a record cut short included.
bool decodeRecord(const QByteArray &line, QStringList *fields)
{
    const int end = line.lastIndexOf('\t');
    if (end < 0 || line.mid(end + 1) != checksum(line.left(end)))
        return false;
    const QList<QByteArray> parts = line.left(end).split('\t');
    for (const QByteArray &part : parts)
        *fields << fieldText(QByteArray::fromPercentEncoding(part));
    return true;
}

bool toInt(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

// Whether a class name can be saved in the log and read back: keys and paths are escaped there,
// class names, which name classes of the program, are not.
bool isClassName(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort unit = text.at(i).unicode();
        if (unit < 0x20 || unit >= 0xfffe)
            return false;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(unit))
            return false;
    }
    return true;
}

// Puts the entry of a "put" record in the log; false for a malformed record.
bool applyPut(const QStringList &fields, SynchroLogger *log)
{
    qint64 modification = 0;
    qint64 version = 0;
    qint64 written = 0;
    if (fields.size() < 6 || fields.at(1).isEmpty() || !toInt(fields.at(2), &modification)
        || !toInt(fields.at(3), &version) || !toInt(fields.at(4), &written) || !isClassName(fields.at(5)))
        return false;
    SynchroLogItem item;
    item.setKey(fields.at(1));
    item.setModificationId(int(modification));
    item.setVersion(int(version));
    item.setVPub(written);
    item.setEntityClass(fields.at(5));
    item.setFiles(fields.mid(6));
    log->updateItem(&item);
    return true;
}

} // namespace

SynchroLogJournal::SynchroLogJournal(const QString &logPath)
    : mFile(journalPath(logPath))
{
}

SynchroLogJournal::~SynchroLogJournal()
{
    close();
}

QString SynchroLogJournal::journalPath(const QString &logPath)
{
    return logPath.isEmpty() ? QString() : logPath + QStringLiteral(".journal");
}

bool SynchroLogJournal::open()
{
    if (mFile.isOpen())
        return true;
    if (mFile.fileName().isEmpty())
        return false;
    QDir().mkpath(QFileInfo(mFile.fileName()).absolutePath());
    return openForAppend(mFile);
}

bool SynchroLogJournal::openForAppend(QFile &file)
{
    // Unbuffered: every record reaches the file in the write that makes it.
    bool opened = file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered);
    if (opened && file.size() > 0) {
        char last = 0;
        opened = file.seek(file.size() - 1) && file.getChar(&last) && (last == '\n' || file.putChar('\n'));
        if (!opened)
            file.close();
    }
    if (!opened)
        SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal::open") << file.fileName() << file.errorString();
    return opened;
}

void SynchroLogJournal::close()
{
    if (mFile.isOpen())
        mFile.close();
}

bool SynchroLogJournal::append(QFile &file, const QStringList &fields, QString *error)
{
    const QByteArray record = encodeRecord(fields);
    qint64 written = file.write(record);
    // A write cut short keeps no reason: the rest, tried once more, gives the system's.
    if (written > 0 && written < record.size()) {
        const qint64 rest = file.write(record.constData() + written, record.size() - written);
        written += qMax<qint64>(rest, 0);
    }
    if (written == record.size())
        return true;
    const QString why = file.errorString();
    SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal: record not written") << file.fileName() << why;
    if (error)
        *error = why;
    // Left in place, the part that a full disk took would run into the next record, which the
    // replay would then drop as damaged.
    if (written > 0 && !file.resize(file.size() - written))
        SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal: record cut short left in") << file.fileName()
                          << file.errorString();
    return false;
}

bool SynchroLogJournal::recordItem(const SynchroLogItem *item)
{
    if (!item || !mFile.isOpen())
        return false;
    QStringList fields{QString::fromLatin1(PutRecord), item->key(), QString::number(item->modificationId()),
                       QString::number(item->version()), QString::number(item->vPub()), item->entityClass()};
    fields << item->files();
    if (!append(mFile, fields))
        return false;
    ++mRecords;
    return true;
}

bool SynchroLogJournal::recordRemoval(const QString &key)
{
    if (!mFile.isOpen() || !append(mFile, {QString::fromLatin1(RemoveRecord), key}))
        return false;
    ++mRecords;
    return true;
}

bool SynchroLogJournal::recordFilesLeft(const QString &key, const QStringList &files)
{
    if (!mFile.isOpen() || !append(mFile, QStringList{QString::fromLatin1(FilesLeftRecord), key} + files))
        return false;
    ++mRecords;
    return true;
}

bool SynchroLogJournal::recordInvalidation(const QString &logPath, int kind, const QStringList &keys,
                                           QString *error)
{
    return appendRecord(journalPath(logPath), QStringList{QString::fromLatin1(InvalidateRecord), QString::number(kind)} + keys,
                        error);
}

bool SynchroLogJournal::appendRecord(const QString &filePath, const QStringList &fields, QString *error,
                                     Durability durability)
{
    QFile file(filePath);
    if (!openForAppend(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!append(file, fields, error))
        return false;
    if (durability == Buffered)
        return true;
    if (file.flush() && ::fdatasync(file.handle()) == 0)
        return true;
    const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(strerror(errno));
    SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal: record not synced") << filePath << why;
    if (error)
        *error = why;
    return false;
}

bool SynchroLogJournal::endCutRecord(const QString &filePath, QString *error)
{
    QFile file(filePath);
    if (openForAppend(file))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QByteArray SynchroLogJournal::recordLine(const QStringList &fields)
{
    return encodeRecord(fields);
}

bool SynchroLogJournal::readRecords(const QString &filePath, QList<QStringList> *records, QString *error)
{
    QFile file(filePath);
    if (!records || !file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal::readRecords") << filePath << file.errorString();
        if (error)
            *error = file.errorString();
        return false;
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    // What follows the last line break is a record that a kill cut short.
    lines.removeLast();
    for (const QByteArray &line : qAsConst(lines)) {
        QStringList fields;
        if (decodeRecord(line, &fields))
            records->append(fields);
        else
            SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal: record ignored") << filePath << line;
    }
    return true;
}

bool SynchroLogJournal::replay(const QString &logPath, SynchroLogger *log)
{
    QFile file(journalPath(logPath));
    if (!log || !file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal::replay") << file.fileName() << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QList<QByteArray> lines = bytes.split('\n');
    // What follows the last line break is a record that a kill cut short.
    lines.removeLast();
    int applied = 0;
    QList<QPair<int, QStringList>> invalidations;
    for (const QByteArray &line : qAsConst(lines)) {
        QStringList fields;
        bool valid = false;
        const QString type = decodeRecord(line, &fields) ? fields.first() : QString();
        if (type == QLatin1String(PutRecord)) {
            valid = applyPut(fields, log);
        } else if (type == QLatin1String(RemoveRecord) && fields.size() == 2) {
            log->removeKey(fields.at(1));
            valid = true;
        } else if (type == QLatin1String(FilesLeftRecord) && fields.size() >= 2) {
            if (SynchroLogItem *logged = log->item(fields.at(1)))
                logged->setFiles(fields.mid(2));
            valid = true;
        } else if (type == QLatin1String(InvalidateRecord) && fields.size() >= 2) {
            qint64 kind = 0;
            valid = toInt(fields.at(1), &kind) && kind >= RefreshHtaccess && kind <= RefreshAll;
            if (valid)
                invalidations << qMakePair(int(kind), fields.mid(2));
        }
        if (!valid) {
            SLLOG(LogFailure) << QStringLiteral("SynchroLogJournal: record ignored") << file.fileName() << line;
            continue;
        }
        ++applied;
    }
    for (const auto &invalidation : qAsConst(invalidations))
        log->invalidate(RefreshKind(invalidation.first), invalidation.second);
    if (applied > 0)
        SLLOG(LogInfo) << QStringLiteral("journal of an interrupted run replayed:") << file.fileName() << applied;
    return applied > 0;
}

bool SynchroLogJournal::remove(const QString &logPath)
{
    const QString path = journalPath(logPath);
    return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}

bool SynchroLogJournal::recordItemOf(const QString &logPath, const SynchroLogItem *item, QString *error)
{
    SynchroLogJournal journal(logPath);
    if (item && journal.open() && journal.recordItem(item))
        return true;
    if (error)
        *error = journal.mFile.errorString();
    return false;
}
