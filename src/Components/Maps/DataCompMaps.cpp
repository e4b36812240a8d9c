/*
 * Holds one place, as an address and coordinates, and turns it into page markup in which a Google
 * Maps script draws a map with a marker. searchAddress sends the typed text to the geocoding
 * service and hands the answer to applyGeocodingAnswer, which on success overwrites the address
 * and both coordinates together. writeComponent later reads the coordinates through mapHtml, so
 * the page shows whatever place was stored last. The setters in the header change one value each
 * and start no search.
 */
#include "DataCompMaps.h"

#include "MObject/MObjectContext.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Shell/MapsServiceUrls.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

MOBJECT_REGISTER(DataCompMaps)

DataCompMaps::DataCompMaps(QObject *parent)
    : DataComponent(parent)
    , mAddress(QStringLiteral("Eiffel Tower, 75007 Paris, France"))
    , mHeightZone(new IntPropertyAccordingScreen(this))
    , mExternalMargin(new ComponentMargin(this))
{
    // The inspector's height field uses the same 150 as its default, so the two numbers have to
    // change together.
    mHeightZone->reset(150, false);
}

void DataCompMaps::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("longitude"), mLongitude);
    context->sync(QStringLiteral("latitude"), mLatitude);
    context->sync(QStringLiteral("address"), mAddress);
    context->sync(QStringLiteral("height_zone"), mHeightZone);
    context->sync(QStringLiteral("ext_margin"), mExternalMargin);
}

QString DataCompMaps::displayName(int screen) const
{
    // Screens 0 to 3 share one translated name; other numbers, such as -1 or 4, are left to the
    // base class.
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Maps");
}

void DataCompMaps::writeComponent(CompHtmlWriterContext *context)
{
    const QString key = context->project() ? context->project()->googleApiKey() : QString();
    context->useWebResource(mapsApiScriptUrl(context->hasScreen(), key), WebResource::BodyEnd, WebResource::JavaScript);
    CompCSSWriter &css = context->cssWriter();
    // The height goes to the outer div written below, which carries this id. The map's own div is
    // 100% high, and a percentage needs a parent with a definite height, so without this rule the
    // map would have no height to fill.
    css.setPrefix(QLatin1Char('#') + htmlId());
    css.writeScreenProperty(QStringLiteral("height:%1px;"), mHeightZone);
    // Clears the prefix so that rules written afterwards are not tied to this map's id.
    css.setPrefix(QString());

    QString classes = context->componentCssClass();
    const QString custom = customCssClasses();
    if (!custom.isEmpty())
        classes += QLatin1Char(' ') + custom;
    context->write(QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" class=\"") + classes + QStringLiteral("\">"));
    context->newLine();
    context->write(mapHtml());
    context->newLine();
    context->write(QStringLiteral("</div>"));
    context->newLine();
}

QString DataCompMaps::mapHtml() const
{
    // The script and the div at the end build their id from this same value and must agree, or
    // getElementById finds nothing. The script stands before the div, which works because it waits
    // for DOMContentLoaded. QString::number writes a decimal point in every locale, so the default
    // place gives LatLng(48.8583,2.29425).
    const QString element = elementId();
    return QStringLiteral("<script>\n")
           + QStringLiteral("document.addEventListener(\"DOMContentLoaded\", function(event) { \n")
           + QStringLiteral("var latlng = new google.maps.LatLng(") + QString::number(mLatitude, 'g', 6)
           + QLatin1Char(',') + QString::number(mLongitude, 'g', 6) + QStringLiteral(");\n")
           + QStringLiteral("var myOptions = {zoom: 16,zoomControl: true,panControl: true,center: latlng,"
                            "mapTypeId: google.maps.MapTypeId.ROADMAP};\n")
           + QStringLiteral("var map = new google.maps.Map(document.getElementById(\"sl-gmap-") + element
           + QStringLiteral("\"),myOptions);\n") + QStringLiteral("var marker = new google.maps.Marker({position: latlng});\n")
           + QStringLiteral("marker.setMap(map);\n") + QStringLiteral("});\n") + QStringLiteral("</script>\n")
           + QStringLiteral("<div id=\"sl-gmap-") + element + QStringLiteral("\" style=\"width:100%;height:100%\" ></div>");
}

// The checks run before any member is written, so a result other than Applied leaves the address
// and coordinates as they were. message may be null; NoResult does not fill it.
int DataCompMaps::applyGeocodingAnswer(const QByteArray &answer, QString *message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError) {
        SLLOG(LogFailure) << QStringLiteral("GMaps parsing error:") << error.errorString();
        if (message)
            *message = error.errorString();
        return ParseError;
    }
    // Valid JSON that is not an object, such as an array, gives an empty object here. Its missing
    // status then ends as ServiceError with an empty text.
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("status")).toString().compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        const QString text = root.value(QStringLiteral("error_message")).toString();
        SLLOG(LogFailure) << QStringLiteral("GMaps error:") << text;
        if (message)
            *message = text;
        return ServiceError;
    }
    const QJsonArray results = root.value(QStringLiteral("results")).toArray();
    if (results.isEmpty())
        return NoResult;
    const QJsonObject first = results.first().toObject();
    const QJsonObject location =
        first.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("location")).toObject();
    // The service's spelling replaces the typed text, so the address and the coordinates describe
    // the same result.
    mAddress = first.value(QStringLiteral("formatted_address")).toString();
    mLatitude = location.value(QStringLiteral("lat")).toDouble(0);
    mLongitude = location.value(QStringLiteral("lng")).toDouble(0);
    return Applied;
}

// The -1 lies outside GeocodingResult, so callers have to compare with the named values instead of
// reading any nonzero result as a service error.
int DataCompMaps::searchAddress(const QString &typed, const QString &lang, const QString &key, QString *message)
{
    HTTPCurl http;
    QByteArray answer;
    // The request blocks until the transfer ends; a failed transfer changes nothing.
    if (!http.getData(geocodingUrl(geocodingAddress(typed), key, lang), answer))
        return -1;
    return applyGeocodingAnswer(answer, message);
}
