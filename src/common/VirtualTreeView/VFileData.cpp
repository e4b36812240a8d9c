/*
 * Moves a display record between the fields of a VFileData and its side file. Reading and writing
 * both take the location from vdataFilePath(), so the two always agree on it. The file name is not
 * stored in the record but taken from the path again on reading. A missing record is not fatal:
 * readFile() falls back to a title made from the name, and readFolder() relies on that to list
 * such files too.
 */
#include "VFileData.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString withoutTrailingSlash(const QString &path)
{
    // QFileInfo::fileName() is empty for a path ending in "/", so "a/b/" has to become "a/b" to
    // yield "b".
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

} // namespace

VFileData::VFileData(const QString &fileName, const QString &folder, const QString &title, const QString &sha1)
    : fileName(fileName)
    , folder(folder)
    , title(title.trimmed())
    , sha1(sha1)
{
}

QString VFileData::vdataFilePath(const QString &path)
{
    const QFileInfo info(withoutTrailingSlash(path));
    // With the folder "/site/pages", "home.xml" maps to "/site/pages/$vdatas/home.xml.vdata". The
    // full name stays in, so "home.xml" and "home.png" get separate records.
    return info.absolutePath() + QStringLiteral("/$vdatas/") + info.fileName() + QStringLiteral(".vdata");
}

bool VFileData::readFile(const QString &path)
{
    const QFileInfo info(withoutTrailingSlash(path));
    fileName = info.fileName();
    const QString sidePath = vdataFilePath(path);
    QFile file(sidePath);
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogProgrammingError) << QStringLiteral("can't open ") + sidePath;
        // Only the title is replaced here; folder and sha1 keep what the object held before, which
        // is empty for a fresh one. "a.b.xml" gives "a.b".
        title = info.completeBaseName();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // A record with fewer than three lines is still a success: readLine() past the end gives a
    // null string, so the remaining fields come out empty.
    folder = stream.readLine().simplified();
    title = stream.readLine().simplified();
    sha1 = stream.readLine().simplified();
    return true;
}

bool VFileData::writeFile(const QString &path, QString *error) const
{
    const QString sidePath = vdataFilePath(path);
    if (!FileUtils::fileMkPath(sidePath, error))
        return false;
    WholeSaveFile file(sidePath);
    if (!file.open(QIODevice::WriteOnly)) {
        SLLOG(LogProgrammingError) << QStringLiteral("ERROR writeVdata ") + sidePath;
        if (error)
            *error = FileUtils::saveFileOpenError(file);
        return false;
    }
    // Fields are told apart by line position alone, so none of them may contain a line break.
    const QString text = folder + QLatin1Char('\n') + title + QLatin1Char('\n') + sha1;
    file.write(text.toUtf8());
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason)) {
        SLLOG(LogProgrammingError) << QStringLiteral("ERROR writeVdata ") + sidePath << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

bool VFileData::readFolder(const QString &folder, QList<VFileData> &out)
{
    const QDir dir(folder);
    // The pattern requires a dot, so a file named without one is not listed.
    const QStringList names = dir.entryList({QStringLiteral("*.*")}, QDir::Files | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('$')) || name.startsWith(QLatin1Char('~')))
            continue;
        VFileData data;
        data.readFile(dir.filePath(name));
        out << data;
    }
    return true;
}

QString VFileData::displayName() const
{
    return title.isEmpty() ? fileName : title;
}
