/*
 * Answers lookups between countries and world regions, and lists the states of the United States,
 * Canada and Brazil. Two static maps are filled on first use: region code to a comma-separated
 * country list, and its inverse, country to region. Methods that read these maps call init()
 * first, and a new one must do so too. Region keys and the country keys of the inverse map are in
 * lower case. The state tables are separate: they are built afresh on each call and use upper-case
 * codes.
 */
#include "MondialZoneDefinition.h"

#include "CountryChooserDialog.h"

const QString MondialZoneDefinition::CODE_EUROPA_UE = QStringLiteral("europa_ue");
QMap<QString, QString> MondialZoneDefinition::mMapDefinition1;
QMap<QString, QString> MondialZoneDefinition::mMapRegionByCountry;

namespace {

// Keys are plain ASCII, while names are decoded as UTF-8 for accents such as the one in "São
// Paulo". QMap sorts by key, so the order of the entries is lost: the Canadian table starts with
// BC, but its result starts with AB.
QMap<QString, QVariant> toVariantMap(const QList<QPair<const char *, const char *>> &entries)
{
    QMap<QString, QVariant> map;
    for (const auto &entry : entries)
        map.insert(QString::fromLatin1(entry.first), QString::fromUtf8(entry.second));
    return map;
}

} // namespace

void MondialZoneDefinition::init()
{
    if (!mMapDefinition1.isEmpty())
        return;
    // The lists are split at the commas without trimming, so a space after a comma would become
    // part of a code and break its lookup.
    mMapDefinition1.insert(QStringLiteral("africa"),
        QStringLiteral("ZA,DZ,AO,BJ,BW,BF,BI,CM,CV,KM,CG,CD,CI,DJ,EG,ER,ET,GA,GM,GH,GN,GQ,GW,KE,RE,LS,LR,"
                       "LY,MG,MW,ML,MA,MU,MR,YT,MZ,NA,NE,NG,UG,CF,RW,EH,ST,SN,SC,SL,SO,SD,SZ,TZ,TD,TG,"
                       "TN,ZM,ZW"));
    mMapDefinition1.insert(QStringLiteral("asia"),
        QStringLiteral("AF,SA,AM,AZ,BH,BD,BT,BN,KH,CN,KP,KR,AE,GE,CX,CC,IN,ID,IQ,IR,IL,JP,JO,KZ,KG,KW,LA,"
                       "LB,MY,MV,MN,MM,NP,OM,UZ,PK,PH,QA,HK,MO,SG,LK,SY,TJ,TW,PS,TH,TL,TM,VN,YE"));
    mMapDefinition1.insert(CODE_EUROPA_UE,
        QStringLiteral("DE,AT,BE,BG,CY,DK,ES,EE,FI,FR,GR,HU,IE,IT,LV,LT,LU,MT,NL,PL,PT,CZ,RO,SK,SI,SE"));
    mMapDefinition1.insert(QStringLiteral("europa_no_ue"),
        QStringLiteral("GB,AL,BA,LI,UA,AD,BY,HR,VA,GI,GL,GG,IM,AX,FO,IS,JE,MK,MD,MC,ME,NO,RU,SM,RS,CH,SJ,TR"));
    mMapDefinition1.insert(QStringLiteral("oceania"),
        QStringLiteral("AQ,AU,FM,FJ,GU,BV,NF,CK,HM,MP,MH,SB,KI,NR,NU,NC,NZ,PW,PG,PN,PF,WS,TF,IO,TK,TO,TV,"
                       "VU,WF"));
    mMapDefinition1.insert(QStringLiteral("north_america"),
        QStringLiteral("AG,BS,BB,BM,CA,US,VG,VI,MX,AS"));
    mMapDefinition1.insert(QStringLiteral("central_america"),
        QStringLiteral("AI,AN,AW,BZ,CR,CU,DM,SV,GD,GP,GT,HT,HN,KY,GS,FK,TC,JM,MQ,MS,NI,PA,PR,DO,BL,KN,MF,"
                       "PM,VC,LC,SR"));
    mMapDefinition1.insert(QStringLiteral("south_america"),
        QStringLiteral("AR,BO,BR,CL,CO,EC,GY,GF,PY,PE,TT,UY,VE"));

    // Derives the inverse map from the lists, so a country is edited in one place only. From
    // "ZA,DZ,..." under africa, both "za" and "dz" lead to "africa". A country listed under two
    // regions would keep the one whose key sorts last.
    mMapRegionByCountry.clear();
    for (auto it = mMapDefinition1.cbegin(); it != mMapDefinition1.cend(); ++it) {
        const QStringList countries = it.value().toLower().split(QLatin1Char(','));
        for (const QString &country : countries)
            mMapRegionByCountry.insert(country, it.key());
    }
}

// The order is fixed here because the map would give its keys alphabetically, with central_america
// third. A region added to init() needs adding here and in mondialRegionName() as well.
QStringList MondialZoneDefinition::listeMondialRegion()
{
    init();
    return {QStringLiteral("africa"),          QStringLiteral("asia"),
            CODE_EUROPA_UE,                    QStringLiteral("europa_no_ue"),
            QStringLiteral("oceania"),         QStringLiteral("north_america"),
            QStringLiteral("central_america"), QStringLiteral("south_america")};
}

// The region may be in any case. An unknown one gives a list with one empty string, since
// splitting an empty text yields one empty part.
QStringList MondialZoneDefinition::countriesByRegion(const QString &region)
{
    init();
    return mMapDefinition1.value(region.toLower()).toLower().split(QLatin1Char(','));
}

QString MondialZoneDefinition::mondialRegionFromCountry(const QString &country)
{
    init();
    return mMapRegionByCountry.value(country.toLower());
}

// Each name is a literal inside tr() so that Qt's translation tools can collect it. The comparison
// is case-sensitive, unlike the lookup in countriesByRegion(): "Asia" is not taken as a region
// code.
QString MondialZoneDefinition::mondialRegionName(const QString &region)
{
    init();
    if (region == QLatin1String("africa"))
        return tr("Africa");
    if (region == QLatin1String("asia"))
        return tr("Asia");
    if (region == CODE_EUROPA_UE)
        return tr("Europa ue");
    if (region == QLatin1String("europa_no_ue"))
        return tr("Europa no ue");
    if (region == QLatin1String("oceania"))
        return tr("Oceania");
    if (region == QLatin1String("north_america"))
        return tr("North America");
    if (region == QLatin1String("central_america"))
        return tr("Central America");
    if (region == QLatin1String("south_america"))
        return tr("South America");
    return region;
}

// Taken from the country chooser, not from the region lists, so nothing here ensures that each
// code has a region.
QStringList MondialZoneDefinition::allCountryCodes()
{
    init();
    return CountryChooserDialog::allCountryCodes();
}

QMap<QString, QVariant> MondialZoneDefinition::statesUScodes()
{
    return toVariantMap({
        {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"},
        {"CA", "California"}, {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"},
        {"DC", "District of Columbia"}, {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"},
        {"ID", "Idaho"}, {"IL", "Illinois"}, {"IN", "Indiana"}, {"IA", "Iowa"},
        {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"}, {"ME", "Maine"},
        {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
        {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"},
        {"NV", "Nevada"}, {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"},
        {"NY", "New York"}, {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"},
        {"OK", "Oklahoma"}, {"OR", "Oregon"}, {"PA", "Pennsylvania"}, {"RI", "Rhode Island"},
        {"SC", "South Carolina"}, {"SD", "South Dakota"}, {"TN", "Tennessee"}, {"TX", "Texas"},
        {"UT", "Utah"}, {"VT", "Vermont"}, {"VA", "Virginia"}, {"WA", "Washington"},
        {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
    });
}

QMap<QString, QVariant> MondialZoneDefinition::statesCanadaCodes()
{
    return toVariantMap({
        {"BC", "British Columbia"}, {"ON", "Ontario"}, {"NL", "Newfoundland and Labrador"},
        {"NS", "Nova Scotia"}, {"PE", "Prince Edward Island"}, {"NB", "New Brunswick"},
        {"QC", "Quebec"}, {"MB", "Manitoba"}, {"SK", "Saskatchewan"}, {"AB", "Alberta"},
        {"NT", "Northwest Territories"}, {"NU", "Nunavut"}, {"YT", "Yukon Territory"},
    });
}

// The 26 states and the Federal District. Codes are unique only within a country: "AL" is Alagoas
// here but Alabama in statesUScodes().
QMap<QString, QVariant> MondialZoneDefinition::statesBrazilCodes()
{
    return toVariantMap({
        {"AC", "Acre"}, {"AL", "Alagoas"}, {"AM", "Amazonas"}, {"AP", "Amapá"},
        {"BA", "Bahia"}, {"CE", "Ceará"}, {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"},
        {"GO", "Goiás"}, {"MA", "Maranhão"}, {"MG", "Minas Gerais"}, {"MS", "Mato Grosso do Sul"},
        {"MT", "Mato Grosso"}, {"PA", "Pará"}, {"PB", "Paraíba"}, {"PE", "Pernambuco"},
        {"PI", "Piauí"}, {"PR", "Paraná"}, {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"},
        {"RO", "Rondônia"}, {"RR", "Roraima"}, {"RS", "Rio Grande do Sul"}, {"SC", "Santa Catarina"},
        {"SE", "Sergipe"}, {"SP", "São Paulo"}, {"TO", "Tocantins"},
    });
}
