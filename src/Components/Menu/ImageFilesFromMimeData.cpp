/*
 * Picks local files out of dropped or chosen URLs; for the image kinds, imageFilesFromMimeData()
 * keeps those whose content QImageReader recognises as a format listed by imageSuffixesForKind().
 */
#include "ImageFilesFromMimeData.h"

#include <QImageReader>
#include <QMimeData>
#include <QUrl>

QStringList imageSuffixesForKind(int kind)
{
    switch (kind) {
    case 1:
        return {QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("svg")};
    case 2:
        return {QStringLiteral("jpeg"), QStringLiteral("svg")};
    default:
        return {};
    }
}

QStringList imageFilesFromMimeData(const QMimeData *data, int kind)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    const QStringList formats = imageSuffixesForKind(kind);
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (kind == 0) {
            files << path;
            continue;
        }
        if (kind != 1 && kind != 2)
            continue;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        // A PNG named photo.jpg is reported as png, so kind 1 accepts it and kind 2 does not. The
        // format is empty when no reader recognises the content.
        const QString format = QString::fromLatin1(reader.format());
        if (!format.isEmpty() && formats.contains(format, Qt::CaseInsensitive))
            files << path;
    }
    return files;
}
