/*
 * Tells whether dragged or pasted data can be imported, and lists what to import. The image and
 * file tests ask for matching local files first and fall back to web addresses; mimeUrlStrings()
 * then yields either the files or one address. Null data is accepted throughout the mime functions
 * and counts as empty.
 */
#include "MimeDataHelpers.h"

#include "src/Components/Menu/ImageFilesFromMimeData.h"

#include <QMimeData>
#include <QUrl>

namespace {

// Needs non-null data. Trimming lets an address copied with surrounding blanks or a line end still
// count.
bool textIsWebUrl(const QMimeData *data)
{
    return data->hasText() && isWebUrl(QUrl(data->text().trimmed()));
}

} // namespace

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool mimeHasWebUrls(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl &url : data->urls()) {
        if (isWebUrl(url))
            return true;
    }
    return false;
}

bool mimeHasFiles(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasUrls() && !imageFilesFromMimeData(data, 0).isEmpty())
        return true;
    return mimeHasWebUrls(data);
}

bool mimeHasImages(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasUrls() && !imageFilesFromMimeData(data, 1).isEmpty())
        return true;
    return mimeHasWebUrls(data) || textIsWebUrl(data);
}

bool mimeHasGalleryImages(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasUrls() && !imageFilesFromMimeData(data, 2).isEmpty())
        return true;
    return mimeHasWebUrls(data);
}

bool mimeHasText(const QMimeData *data)
{
    return data && data->hasText();
}

QString mimeText(const QMimeData *data)
{
    return mimeHasText(data) ? data->text() : QString();
}

QStringList mimeUrlStrings(const QMimeData *data, int kind)
{
    if (!data)
        return {};
    QStringList strings;
    bool remote = false;
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            strings << url.toString();
            // A single entry that is not a local file turns the whole set remote.
            remote = remote || !url.isLocalFile();
        }
    } else if (textIsWebUrl(data)) {
        strings << QUrl(data->text().trimmed()).toString();
        remote = true;
    }
    if (!remote)
        return imageFilesFromMimeData(data, kind);
    // The list has an entry here, because remote is set only next to an append. A web address
    // followed by a local file gives that address; the reverse order gives nothing.
    if (isWebUrl(QUrl(strings.first())))
        return {strings.first()};
    return {};
}

bool listHasWebUrl(const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (isWebUrl(QUrl(entry)))
            return true;
    }
    return false;
}
