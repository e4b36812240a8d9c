#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentMargin;
class HTTPCurl;
class IntPropertyAccordingScreen;

// The map component: a map centred on one place with a marker, in a zone whose height is set
// per screen. The place comes from the geocoding service.
class SITELUNE_EXPORT DataCompMaps : public DataComponent
{
    Q_OBJECT
public:
    // What became of a geocoding answer.
    enum GeocodingResult { Applied = 0, ParseError = 1, ServiceError = 2, NoResult = 3 };

    explicit DataCompMaps(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;

    QString mapHtml() const;

    // Reads a geocoding answer; the first result becomes the address and the place. message
    // receives the service's or the parser's error text.
    int applyGeocodingAnswer(const QByteArray &answer, QString *message);
    // Asks the geocoding service for the typed address and applies the answer; -1 when the
    // service could not be reached (nothing changes then).
    int searchAddress(const QString &typed, const QString &lang, const QString &key, QString *message);

    double longitude() const { return mLongitude; }
    void setLongitude(double longitude) { mLongitude = longitude; }
    double latitude() const { return mLatitude; }
    void setLatitude(double latitude) { mLatitude = latitude; }
    QString address() const { return mAddress; }
    void setAddress(const QString &address) { mAddress = address; }
    QString *addressValue() { return &mAddress; }
    IntPropertyAccordingScreen *heightZone() const { return mHeightZone; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    double mLongitude = 2.29425;
    double mLatitude = 48.8583;
    QString mAddress;
    IntPropertyAccordingScreen *mHeightZone;
    ComponentMargin *mExternalMargin;
};
