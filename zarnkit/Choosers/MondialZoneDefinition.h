#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The eight world regions of the countries, and the states of a few federal countries.
class ZARNKIT_EXPORT MondialZoneDefinition
{
    Q_DECLARE_TR_FUNCTIONS(MondialZoneDefinition)

public:
    MondialZoneDefinition() = default;

    static const QString CODE_EUROPA_UE;

    static QStringList listeMondialRegion();
    // Lower-case country codes of the region.
    static QStringList countriesByRegion(const QString &region);
    // The region of a country code (any case), or empty.
    static QString mondialRegionFromCountry(const QString &country);
    // The translated name of a region code; any other text comes back unchanged.
    static QString mondialRegionName(const QString &region);
    static QStringList allCountryCodes();

    static QMap<QString, QVariant> statesUScodes();
    static QMap<QString, QVariant> statesCanadaCodes();
    static QMap<QString, QVariant> statesBrazilCodes();

protected:
    static void init();

private:
    static QMap<QString, QString> mMapDefinition1;
    static QMap<QString, QString> mMapRegionByCountry;
};
