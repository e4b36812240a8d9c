#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class GoogleFontItem;

// Reads the web-font list "google.json": the copy retrieved from the service in the settings
// folder, else the one shipped in the data folder.
class ZARNCOMMON_EXPORT GoogleFontLoader : public QObject
{
    Q_OBJECT
public:
    explicit GoogleFontLoader(QObject *parent = nullptr);
    ~GoogleFontLoader() override;

    bool loadJsonGFontFromFilePath(const QString &path);
    bool loadJsonGFontFromBynaryDatas(const QByteArray &bytes);

    bool isLoaded() const { return mLoaded; }
    QStringList fontNames() const;
    // Compares with the family and the family without spaces, ignoring case.
    bool findItemByName(const QString &name, GoogleFontItem &out) const;
    // The family's own spelling of the name, empty when no family matches.
    QString validName(const QString &name) const;
    QString stringInformations() const;

    static QString defaultWebFontsPath();

public slots:
    bool load();

protected:
    static QString customFilepath_JsonGoogleFont();

    static const QString GOOGLE_DEFINITION_FILENAME;

private:
    void clearItems();
    const GoogleFontItem *findItem(const QString &name) const;

    QList<GoogleFontItem *> mItems;
    bool mLoaded = false;
};
