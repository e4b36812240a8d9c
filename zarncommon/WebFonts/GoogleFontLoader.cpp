/*
 * Loads a JSON list of font families into items on the heap, then answers name lookups from them.
 * load() tries the settings folder, then the data folder; an attempt goes from path to bytes to
 * parsed items and drops the previous list first. The loader owns the items and deletes them at
 * the next attempt or in its destructor.
 */
#include "GoogleFontLoader.h"

#include "GoogleFontItem.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const QString GoogleFontLoader::GOOGLE_DEFINITION_FILENAME = QStringLiteral("google.json");

GoogleFontLoader::GoogleFontLoader(QObject *parent)
    : QObject(parent)
{
}

GoogleFontLoader::~GoogleFontLoader()
{
    clearItems();
}

void GoogleFontLoader::clearItems()
{
    // qDeleteAll() leaves the dead pointers in the list, so clear() must follow.
    qDeleteAll(mItems);
    mItems.clear();
}

bool GoogleFontLoader::load()
{
    // The flag belongs to load(): calling the other two loaders directly leaves it unchanged.
    mLoaded = false;
    if (loadJsonGFontFromFilePath(customFilepath_JsonGoogleFont())) {
        mLoaded = true;
        return true;
    }
    SLLOG(LogTiming) << GOOGLE_DEFINITION_FILENAME
                            + QStringLiteral(" not retrieved from server... use local version (may be obsolete)");
    if (loadJsonGFontFromFilePath(defaultWebFontsPath() + GOOGLE_DEFINITION_FILENAME)) {
        mLoaded = true;
        return true;
    }
    return false;
}

bool GoogleFontLoader::loadJsonGFontFromFilePath(const QString &path)
{
    // Cleared before the file is looked at, so a missing or unreadable file leaves an empty list,
    // not the previous fonts.
    clearItems();
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << "GFonts file opening error";
        return false;
    }
    return loadJsonGFontFromBynaryDatas(file.readAll());
}

bool GoogleFontLoader::loadJsonGFontFromBynaryDatas(const QByteArray &bytes)
{
    clearItems();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        SLLOG(LogFailure) << "GFonts file parsing error:" << error.errorString();
        return false;
    }
    // Valid JSON without an "items" array gives an empty list and still counts as success.
    const QJsonArray items = document.object().value(QStringLiteral("items")).toArray();
    for (const QJsonValue &item : items)
        mItems << new GoogleFontItem(item.toObject());
    return true;
}

QStringList GoogleFontLoader::fontNames() const
{
    QStringList names;
    for (const GoogleFontItem *item : mItems)
        names << item->family();
    return names;
}

const GoogleFontItem *GoogleFontLoader::findItem(const QString &name) const
{
    for (const GoogleFontItem *item : mItems) {
        // For the family "Open Sans", both "open sans" and "opensans" match.
        if (item->family().compare(name, Qt::CaseInsensitive) == 0
            || item->compressedFamily().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

bool GoogleFontLoader::findItemByName(const QString &name, GoogleFontItem &out) const
{
    const GoogleFontItem *item = findItem(name);
    if (!item)
        return false;
    // A copy, because the found pointer dies with the next load; without a match, out keeps its
    // value.
    out = *item;
    return true;
}

QString GoogleFontLoader::validName(const QString &name) const
{
    const GoogleFontItem *item = findItem(name.trimmed());
    return item ? item->family() : QString();
}

QString GoogleFontLoader::stringInformations() const
{
    if (!mLoaded)
        return QStringLiteral("No google font available !");
    return tr("%1 google font available").arg(mItems.size());
}

QString GoogleFontLoader::defaultWebFontsPath()
{
    return ApplicationUtils::pathDatas() + QStringLiteral("webfonts/");
}

QString GoogleFontLoader::customFilepath_JsonGoogleFont()
{
    return ApplicationUtils::pathApplicationSettings() + GOOGLE_DEFINITION_FILENAME;
}
