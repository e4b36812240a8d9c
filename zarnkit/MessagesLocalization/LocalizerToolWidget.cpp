#include "LocalizerToolWidget.h"

#include "FileUtils.h"

#include <QDir>
#include <QFile>

QString LocalizerToolWidget::extensionTsFiles()
{
    return QStringLiteral("zarn_ts");
}

QString LocalizerToolWidget::formatLangFilename(const QString &prefix, const QString &lang)
{
    return prefix + QLatin1Char('-') + lang.toLower() + QLatin1Char('.') + extensionTsFiles();
}

QString LocalizerToolWidget::langFromFilename(const QString &path)
{
    const QString baseName = QFileInfo(path).completeBaseName();
    const int dash = baseName.lastIndexOf(QLatin1Char('-'));
    if (dash < 0)
        return QString();
    return baseName.mid(dash + 1);
}

QList<QFileInfo> LocalizerToolWidget::listTranslationFiles(const QString &folder, const QString &prefix)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    const QStringList filter{QStringLiteral("*.") + extensionTsFiles()};
    QList<QFileInfo> files;
    for (const QFileInfo &info : dir.entryInfoList(filter, QDir::Files, QDir::Unsorted)) {
        if (info.completeBaseName().startsWith(prefix, Qt::CaseInsensitive))
            files << info;
    }
    return files;
}

bool LocalizerToolWidget::removeLangFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    QFile::remove(path);
    FileUtils::removeEmptyDirs(info.absolutePath(), false);
    return true;
}
