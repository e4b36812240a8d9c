#pragma once

#include "zarncommon/zarncommon_global.h"

#include "GoogleFontWeightDetail.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One family of the web-font list: its JSON object and the weights its variants give.
class ZARNCOMMON_EXPORT GoogleFontItem
{
    Q_DECLARE_TR_FUNCTIONS(GoogleFontItem)
public:
    GoogleFontItem() = default;
    explicit GoogleFontItem(const QJsonObject &object);
    GoogleFontItem(const GoogleFontItem &other) = default;
    GoogleFontItem(GoogleFontItem &&other) = default;
    GoogleFontItem &operator=(const GoogleFontItem &other) = default;
    GoogleFontItem &operator=(GoogleFontItem &&other) = default;
    ~GoogleFontItem() = default;

    const QJsonObject &object() const { return mObject; }
    QString family() const;
    // The family without any space ("OpenSans").
    QString compressedFamily() const;
    QStringList allVariants() const;
    // Of "regular", "italic", "700" and "700italic", those the family has.
    QStringList commonVariants() const;
    QList<int> availableWeights() const;
    const QMap<int, GoogleFontWeightDetail> &weights() const { return mWeights; }

    static QString labelFromVariant(const QString &variant);
    static QString labelWeight(int weight, bool italic);

protected:
    void analyze1();

private:
    QJsonObject mObject;
    QMap<int, GoogleFontWeightDetail> mWeights;
};
