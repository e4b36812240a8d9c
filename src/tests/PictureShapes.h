#pragma once

// Whether a published site shows each picture at its source's shape: a size kept from an older
// content squashes the picture, in its file or in the width and height its <img> gives it.

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <functional>

// Off by more than 2 % from the shape of the source.
inline bool isOfAnotherShape(const QSize &size, const QSize &source)
{
    if (size.isEmpty() || source.isEmpty())
        return true;
    const double ratio = double(size.width()) / size.height();
    const double sourceRatio = double(source.width()) / source.height();
    return std::abs(ratio / sourceRatio - 1.0) > 0.02;
}

// The pictures of the folder's documents whose published file, or whose <img> width and height,
// are of another shape than their source's, as "document: file (what is off)". sourceOf gives
// the source file of a published picture named relative to the folder; a picture it gives no
// source for, or whose source is not there, is left out (a broken one is another check's).
inline QStringList picturesOfAnotherShape(const QString &folder, const std::function<QString(const QString &)> &sourceOf)
{
    static const QRegularExpression tag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("\\s(src|data-src|width|height)\\s*=\\s*\"([^\"]*)\""));
    const QDir root(folder);
    QStringList off;
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString document = it.next();
        const QString text = QString::fromUtf8(TestSupport::readFile(document));
        QRegularExpressionMatchIterator tags = tag.globalMatch(text);
        while (tags.hasNext()) {
            QHash<QString, QString> values;
            QRegularExpressionMatchIterator attributes = attribute.globalMatch(tags.next().captured());
            while (attributes.hasNext()) {
                const QRegularExpressionMatch found = attributes.next();
                values.insert(found.captured(1), found.captured(2));
            }
            // A lazy picture names its file in data-src.
            const QString url = values.value(QStringLiteral("data-src"), values.value(QStringLiteral("src")));
            if (url.isEmpty() || url == QLatin1String("#") || url.startsWith(QLatin1String("http"))
                || url.startsWith(QLatin1String("data:")))
                continue;
            const QString file = QFileInfo(document).dir().filePath(
                QUrl::fromPercentEncoding(url.section(QLatin1Char('?'), 0, 0).toUtf8()));
            const QString name = root.relativeFilePath(QDir::cleanPath(file));
            const QString source = sourceOf ? sourceOf(name) : QString();
            const QSize sourceSize = source.isEmpty() ? QSize() : QImageReader(source).size();
            if (sourceSize.isEmpty())
                continue;
            const QString where = root.relativeFilePath(document) + QStringLiteral(": ") + name;
            const QSize published = QImageReader(file).size();
            if (isOfAnotherShape(published, sourceSize))
                off << where + QStringLiteral(" (file %1x%2, source %3x%4)")
                                   .arg(published.width())
                                   .arg(published.height())
                                   .arg(sourceSize.width())
                                   .arg(sourceSize.height());
            bool wide = false;
            bool high = false;
            const QSize shown(values.value(QStringLiteral("width")).toInt(&wide),
                              values.value(QStringLiteral("height")).toInt(&high));
            // A width in percent leaves the height to the file.
            if (wide && high && isOfAnotherShape(shown, sourceSize))
                off << where + QStringLiteral(" (shown %1x%2, source %3x%4)")
                                   .arg(shown.width())
                                   .arg(shown.height())
                                   .arg(sourceSize.width())
                                   .arg(sourceSize.height());
        }
    }
    return off;
}
