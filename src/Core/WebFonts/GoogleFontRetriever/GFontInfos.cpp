#include "GFontInfos.h"

#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

GFontInfos::GFontInfos(QObject *parent)
    : QObject(parent)
{
}

QString GFontInfos::downloadedCatalogPath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("google.json");
}

void GFontInfos::clear()
{
    mDocument = QJsonDocument();
    mFamilies.clear();
}

bool GFontInfos::loadJsonGFontFromFilePath(const QString &path)
{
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
    const QJsonArray items = mDocument.object().value(QStringLiteral("items")).toArray();
    for (const QJsonValue &item : items)
        mFamilies.append(item.toObject().value(QStringLiteral("family")).toString());
    return true;
}
