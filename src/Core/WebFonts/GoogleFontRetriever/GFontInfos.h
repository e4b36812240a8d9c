#pragma once

#include "src/sitelune_global.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>
#include <QStringList>

// The Google Fonts catalogue "google.json": its families in catalogue order. Short-lived:
// each reader loads the file again.
class SITELUNE_EXPORT GFontInfos : public QObject
{
    Q_OBJECT
public:
    explicit GFontInfos(QObject *parent = nullptr);

    // The copy downloaded into the application settings folder.
    static QString downloadedCatalogPath();

    // False without a message for a missing file; logged when it cannot be opened or parsed.
    bool loadJsonGFontFromFilePath(const QString &path);
    bool loadJsonGFontFromBynaryDatas(const QByteArray &data);

    QStringList families() const { return mFamilies; }

private:
    void clear();

    QJsonDocument mDocument;
    QStringList mFamilies;
};
