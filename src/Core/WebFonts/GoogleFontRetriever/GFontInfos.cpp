/*
 * Loads a JSON catalogue of font families and answers lookups on it. A load replaces the whole
 * state: the parsed document, which the per-family queries scan again on each call, and the list
 * of names, which findFamily() searches. The per-family queries compare names exactly, so typed
 * text has to go through findFamily() first to get the catalogue's spelling. Until a load
 * succeeds, lookups find nothing.
 */
#include "GFontInfos.h"

#include "platform/log/Log.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

GFontInfos::GFontInfos(QObject *parent)
    : QObject(parent)
{
}

QString GFontInfos::downloadedCatalogPath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("google.json");
}

QString GFontInfos::deliveredCatalogPath()
{
    return AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebFonts) + QStringLiteral("google.json");
}

void GFontInfos::load()
{
    // A failed first attempt leaves the object empty, so the second one starts afresh. When that
    // fails too, the catalogue stays empty and load() returns nothing to tell it.
    if (loadJsonGFontFromFilePath(downloadedCatalogPath()))
        return;
    SLLOG(LogInfo) << QStringLiteral("google.json") << QStringLiteral("not retrieved from the server... using the local version, which may be obsolete");
    loadJsonGFontFromFilePath(deliveredCatalogPath());
}

QString GFontInfos::findFamily(const QString &typed) const
{
    // Anchoring makes the expression cover the whole name: "OPEN SANS" or "open.sans" finds "Open
    // Sans", while "open" alone does not.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(typed),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        return QString();
    for (const QString &family : mFamilies) {
        if (expression.match(family).hasMatch())
            return family;
    }
    return QString();
}

QList<QJsonObject> GFontInfos::itemsNamed(const QString &family) const
{
    QList<QJsonObject> found;
    const QJsonArray items = mDocument.object().value(QStringLiteral("items")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("family")).toString() == family)
            found << item;
    }
    return found;
}

namespace {

QStringList stringsOf(const QJsonObject &item, const QString &key)
{
    // A missing key reads as an empty array, so the caller gets an empty list.
    QStringList strings;
    for (const QJsonValue &value : item.value(key).toArray())
        strings << value.toString();
    return strings;
}

} // namespace

QStringList GFontInfos::subsets(const QString &family) const
{
    const QList<QJsonObject> items = itemsNamed(family);
    return items.isEmpty() ? QStringList() : stringsOf(items.last(), QStringLiteral("subsets"));
}

QPair<bool, bool> GFontInfos::boldItalicVariants(const QString &family) const
{
    QPair<bool, bool> variants(false, false);
    // Items that share the name add up their variants. The entries are compared whole, so
    // "700italic" alone sets neither flag.
    for (const QJsonObject &item : itemsNamed(family)) {
        const QStringList names = stringsOf(item, QStringLiteral("variants"));
        if (names.contains(QStringLiteral("700")))
            variants.first = true;
        if (names.contains(QStringLiteral("italic")))
            variants.second = true;
    }
    return variants;
}

bool GFontInfos::hasRegular(const QString &family) const
{
    const QList<QJsonObject> items = itemsNamed(family);
    // The emptiness test guards first(), which needs an item. The first item of that name decides
    // here, whereas subsets() takes the last.
    return !items.isEmpty() && stringsOf(items.first(), QStringLiteral("variants")).contains(QStringLiteral("regular"));
}

void GFontInfos::clear()
{
    mDocument = QJsonDocument();
    mFamilies.clear();
}

bool GFontInfos::loadJsonGFontFromFilePath(const QString &path)
{
    // Emptied before the file is looked at, so that a missing or unreadable file does not leave
    // the previous catalogue in place.
    clear();
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("GFonts file opening error") << path << file.errorString();
        return false;
    }
    return loadJsonGFontFromBynaryDatas(file.readAll());
}

bool GFontInfos::loadJsonGFontFromBynaryDatas(const QByteArray &data)
{
    clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        SLLOG(LogFailure) << QStringLiteral("GFonts file parsing error:") << error.errorString();
        return false;
    }
    mDocument = document;
    // Valid JSON without an "items" array still counts as loaded, with no families, which is why
    // GoogleFontRetriever looks for a named family itself. An item without a name adds an empty
    // string.
    const QJsonArray items = mDocument.object().value(QStringLiteral("items")).toArray();
    for (const QJsonValue &item : items)
        mFamilies.append(item.toObject().value(QStringLiteral("family")).toString());
    return true;
}
