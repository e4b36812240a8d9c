#pragma once

#include "src/sitelune_global.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// The Google Fonts catalogue "google.json": its families in catalogue order, with their
// variants and script subsets. Short-lived: each reader loads the file again.
class SITELUNE_EXPORT GFontInfos : public QObject
{
    Q_OBJECT
public:
    explicit GFontInfos(QObject *parent = nullptr);

    // The copy downloaded into the application settings folder.
    static QString downloadedCatalogPath();

    // The delivered copy of the program's data folder, read when the downloaded one is not.
    static QString deliveredCatalogPath();

    // False without a message for a missing file; logged when it cannot be opened or parsed.
    bool loadJsonGFontFromFilePath(const QString &path);
    bool loadJsonGFontFromBynaryDatas(const QByteArray &data);

    QStringList families() const { return mFamilies; }
    // The first family that the typed text, as a case-insensitive regular expression, matches
    // whole; empty when none does or the text is no valid expression.
    QString findFamily(const QString &typed) const;
    // Of the last item with that exact name.
    QStringList subsets(const QString &family) const;
    // Whether the family has the weight 700, and an italic.
    QPair<bool, bool> boldItalicVariants(const QString &family) const;
    bool hasRegular(const QString &family) const;

public slots:
    // The downloaded copy, else the delivered one.
    void load();

private:
    void clear();
    QList<QJsonObject> itemsNamed(const QString &family) const;

    QJsonDocument mDocument;
    QStringList mFamilies;
};
