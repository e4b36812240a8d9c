#pragma once

// What a published folder's documents name and the folder lacks: its pictures and its albums'
// photos.

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

// The photos and thumbnails that the albums' photo lists of the folder name and the folder
// lacks, as "list: member=value".
inline QStringList brokenAlbumPhotos(const QString &folder)
{
    QStringList broken;
    QDirIterator it(folder, {QStringLiteral("gal_*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString list = it.next();
        for (const QJsonValue &photo : QJsonDocument::fromJson(TestSupport::readFile(list)).array()) {
            for (const QString &member : {QStringLiteral("href"), QStringLiteral("thumbnail")}) {
                const QString url = photo.toObject().value(member).toString();
                const QString file = QUrl::fromPercentEncoding(url.section(QLatin1Char('?'), 0, 0).toUtf8());
                if (url.isEmpty() || !QFileInfo(QDir(folder).filePath(file)).isFile())
                    broken << QDir(folder).relativeFilePath(list) + QStringLiteral(": ") + member + QStringLiteral("=\"")
                                  + url + QLatin1Char('"');
            }
        }
    }
    return broken;
}

// The pictures of the documents of the folder whose source is empty or names no file of the
// folder, as "document: attribute=value"; the links of an album's grid to its photos; then what
// brokenAlbumPhotos() gives.
inline QStringList brokenPictures(const QString &folder)
{
    static const QRegularExpression tag(QStringLiteral("<img\\b[^>]*>|<a\\b[^>]*\\shref=\"[^\"]*\\.jpe?g\"[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("\\s(src|data-src|srcset|href)\\s*=\\s*\"([^\"]*)\""));
    QStringList broken;
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString document = it.next();
        // The site's documents, not the sources of the mail library it ships.
        if (QDir(folder).relativeFilePath(document).startsWith(QLatin1String("sl_php/")))
            continue;
        const QString text = QString::fromUtf8(TestSupport::readFile(document));
        QRegularExpressionMatchIterator tags = tag.globalMatch(text);
        while (tags.hasNext()) {
            const QString img = tags.next().captured();
            QRegularExpressionMatchIterator attributes = attribute.globalMatch(img);
            while (attributes.hasNext()) {
                const QRegularExpressionMatch found = attributes.next();
                const QString name = found.captured(1);
                QStringList urls{found.captured(2)};
                if (name == QLatin1String("srcset")) {
                    urls.clear();
                    for (const QString &candidate : found.captured(2).split(QLatin1Char(',')))
                        urls << candidate.trimmed().section(QLatin1Char(' '), 0, 0);
                }
                for (const QString &url : qAsConst(urls)) {
                    // A lazy picture waits behind "#" until its data-src is loaded.
                    if (name == QLatin1String("src") && url == QLatin1String("#") && img.contains(QLatin1String("data-src")))
                        continue;
                    if (url.startsWith(QLatin1String("http")) || url.startsWith(QLatin1String("data:")))
                        continue;
                    const QString file = QUrl::fromPercentEncoding(url.section(QLatin1Char('?'), 0, 0).toUtf8());
                    if (url.isEmpty() || !QFileInfo(QFileInfo(document).dir().filePath(file)).isFile())
                        broken << QDir(folder).relativeFilePath(document) + QStringLiteral(": ") + name
                                      + QStringLiteral("=\"") + url + QLatin1Char('"');
                }
            }
        }
    }
    return broken + brokenAlbumPhotos(folder);
}
