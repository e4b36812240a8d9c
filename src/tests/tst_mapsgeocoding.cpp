/*
 * Runs the maps component's address search against an HTTPS server on the loopback address, then
 * checks the inspector, the generated HTML and CSS, and saving. initTestCase starts the server and
 * writes its host and port to the "MapsHosts/geocoding" setting, which the geocoding URL is built
 * from. A network test sets the next answer with answerWith, starts a search, and compares the
 * component's state and the query that the server recorded. The server handler and the test share
 * the answer and the recorded query under one mutex. Tests that point the setting elsewhere put it
 * back, because the following tests read the same one.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "src/Components/Maps/DataCompMaps.h"
#include "src/Components/Maps/InspectorCompMaps.h"
#include "src/Components/Maps/ItemCompMaps.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Shell/MapsServiceUrls.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <mutex>

// Qt Test runs the private slots in declaration order on this one object, so the server and the
// settings carry over from slot to slot. A slot ending in _data only fills the table for the slot
// it is named after.
class TestMapsGeocoding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestAddress_data();
    void requestAddress();
    void keyParameter();
    void okAnswerStoresThePlace();
    void answersThatChangeNothing_data();
    void answersThatChangeNothing();
    void unreachableServiceChangesNothing();
    void inspectorSearch();
    void unreachableServiceKeepsTheLastPlace();
    void siteAndEditorOutput();
    void heightAndAddressSurviveSaveAndLoad();

private:
    // The answer the server gives next; the address value and the raw query it received.
    void answerWith(const QByteArray &answer);
    std::string receivedAddress();
    std::string receivedTarget();

    // Holds the certificate files and is deleted with its contents on destruction. Being declared
    // before the server, it is destroyed after it.
    QTemporaryDir mCertificates;
    TestCertificateAuthority mAuthority;
    // Created in initTestCase, because its constructor needs certificate files that exist only
    // after mAuthority.create has succeeded.
    std::unique_ptr<httplib::SSLServer> mServer;
    LoopbackServing mServing;
    int mPort = -1;
    // Guards mAnswer, mAddress and mTarget, which the server's handler and the test's own thread
    // both use.
    std::mutex mMutex;
    std::string mAnswer;
    std::string mAddress;
    std::string mTarget;
};

void TestMapsGeocoding::initTestCase()
{
    // Moves the QStandardPaths locations to test folders, so the run stays out of the user's own
    // application data.
    QStandardPaths::setTestModeEnabled(true);
    QString why;
    QVERIFY2(mAuthority.create(mCertificates.path(), &why), qPrintable(why));
    // The converted paths are temporaries that live until the end of this statement, so the
    // pointers are valid only while the constructor runs.
    mServer = std::make_unique<httplib::SSLServer>(mAuthority.serverCertificate().toLocal8Bit().constData(),
                                                   mAuthority.serverKey().toLocal8Bit().constData());
    QVERIFY(mServer->is_valid());
    // Records the query before setting the body, so the values are in place by the time a search
    // returns. The "address" value is already percent-decoded here, while target is the raw path
    // and query, which lets a test check the parameter order.
    mServer->Get("/maps/api/geocode/json", [this](const httplib::Request &request, httplib::Response &response) {
        const std::lock_guard<std::mutex> locker(mMutex);
        mAddress = request.get_param_value("address");
        mTarget = request.target;
        response.set_content(mAnswer, "application/json");
    });
    mPort = mServing.start(*mServer);
    QVERIFY(mPort > 0);
    // The server's certificate comes from the test authority, so the HTTP client has to be told to
    // accept that authority before the first search.
    HTTPCurl::setCertificateAuthorityFile(mAuthority.caCertificate());
    QSettings().setValue(QStringLiteral("MapsHosts/geocoding"), QStringLiteral("127.0.0.1:%1").arg(mPort));
}

void TestMapsGeocoding::cleanupTestCase()
{
    mServing.stop();
    HTTPCurl::setCertificateAuthorityFile(QString());
    // Removing the group name removes every key below it, both "geocoding" and "script".
    QSettings().remove(QStringLiteral("MapsHosts"));
}

// Also clears what was recorded, so a later check cannot pass on the address or target of an
// earlier request.
void TestMapsGeocoding::answerWith(const QByteArray &answer)
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mAnswer = answer.toStdString();
    mAddress.clear();
    mTarget.clear();
}

std::string TestMapsGeocoding::receivedAddress()
{
    const std::lock_guard<std::mutex> locker(mMutex);
    return mAddress;
}

std::string TestMapsGeocoding::receivedTarget()
{
    const std::lock_guard<std::mutex> locker(mMutex);
    return mTarget;
}

void TestMapsGeocoding::requestAddress_data()
{
    // "typed" is the user's text, "parameter" its encoded form in the URL, and "read" what the
    // server gets after decoding.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("read");
    // Each run of blanks becomes a single "+", and the comma stays as it is.
    QTest::newRow("runs of blanks") << "12  Example   Road, Sampletown" << "12+Example+Road,+Sampletown"
                                    << "12 Example Road, Sampletown";
    QTest::newRow("ampersand and hash") << "Smith & Sons #2" << "Smith+%26+Sons+%232" << "Smith & Sons #2";
    // The outer blank and the newline are trimmed. The typed plus must become %2B, since a bare
    // "+" would be read back as a blank: "b+c" would arrive as "b c".
    QTest::newRow("equals, plus and percent") << " a=b+c 100% \n" << "a%3Db%2Bc+100%25" << "a=b+c 100%";
}

void TestMapsGeocoding::requestAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, parameter);
    QFETCH(QString, read);
    QCOMPARE(geocodingAddress(typed), parameter);

    // The server reads the whole address as the one "address" value.
    answerWith(R"({"status":"ZERO_RESULTS","results":[]})");
    DataCompMaps maps;
    QString message;
    // The status makes the search fail on purpose; only the request matters here. searchAddress
    // takes the language before the key, whereas geocodingUrl takes the key first.
    QCOMPARE(maps.searchAddress(typed, QStringLiteral("en"), QString(), &message), int(DataCompMaps::ServiceError));
    QCOMPARE(QString::fromStdString(receivedAddress()), read);
    const QString target = QString::fromStdString(receivedTarget());
    // The target has to end right after the language, which also shows that an empty key adds no
    // "key" parameter.
    QVERIFY2(target.endsWith(QStringLiteral("&sensor=true&language=en")), qPrintable(target));
}

void TestMapsGeocoding::keyParameter()
{
    // The script's host has its own setting, separate from the geocoding host, so both URLs can be
    // checked in one test.
    QSettings().setValue(QStringLiteral("MapsHosts/script"), QStringLiteral("maps.example.test"));
    const QString url = geocodingUrl(QStringLiteral("Paris"), QString(), QStringLiteral("fr"));
    QCOMPARE(url, QStringLiteral("https://127.0.0.1:%1/maps/api/geocode/json?address=Paris&sensor=true&language=fr")
                      .arg(mPort));
    QVERIFY(!mapsApiScriptUrl(true, QString()).contains(QLatin1String("key")));
    QVERIFY(!mapsApiScriptUrl(false, QString()).contains(QLatin1String("key")));
    QVERIFY(geocodingUrl(QStringLiteral("Paris"), QStringLiteral("k1"), QStringLiteral("fr")).endsWith(QLatin1String("&key=k1")));
    // The designer's web view loads the script over a protected connection; the site keeps the page's scheme.
    QCOMPARE(mapsApiScriptUrl(true, QStringLiteral("k1")), QStringLiteral("https://maps.example.test/maps/api/js?key=k1"));
    QCOMPARE(mapsApiScriptUrl(false, QStringLiteral("k1")), QStringLiteral("//maps.example.test/maps/api/js?key=k1"));
    // A key cannot add parameters of its own.
    QVERIFY(mapsApiScriptUrl(false, QStringLiteral("a&b")).endsWith(QLatin1String("?key=a%26b")));
    QSettings().remove(QStringLiteral("MapsHosts/script"));
}

void TestMapsGeocoding::okAnswerStoresThePlace()
{
    // The lower-case "ok" shows that the status is compared without regard to case. Of the two
    // results the first is used, so "second" must not appear as the address.
    answerWith(R"({"status":"ok","results":[{"formatted_address":"12 Example Road, 10000 Sampletown",
                  "geometry":{"location":{"lat":45.5,"lng":-3.25}}},{"formatted_address":"second"}]})");
    DataCompMaps maps;
    QString message;
    QCOMPARE(maps.searchAddress(QStringLiteral("12 Example Road"), QStringLiteral("en"), QStringLiteral("k"), &message),
             int(DataCompMaps::Applied));
    QCOMPARE(maps.address(), QStringLiteral("12 Example Road, 10000 Sampletown"));
    QCOMPARE(maps.latitude(), 45.5);
    QCOMPARE(maps.longitude(), -3.25);
    QVERIFY(QString::fromStdString(receivedTarget()).endsWith(QLatin1String("&key=k")));

    // Coordinates missing from the answer are 0.
    answerWith(R"({"status":"OK","results":[{"formatted_address":"Nowhere"}]})");
    QCOMPARE(maps.searchAddress(QStringLiteral("x"), QStringLiteral("en"), QString(), &message), int(DataCompMaps::Applied));
    QCOMPARE(maps.address(), QStringLiteral("Nowhere"));
    QCOMPARE(maps.latitude(), 0.0);
    QCOMPARE(maps.longitude(), 0.0);
}

void TestMapsGeocoding::answersThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    // A "*" here stands for any text that is not empty, for answers whose parse message is not
    // fixed by the test.
    QTest::addColumn<QString>("message");
    QTest::newRow("zero results") << QByteArray(R"({"status":"ZERO_RESULTS","error_message":"Nothing here"})")
                                  << int(DataCompMaps::ServiceError) << "Nothing here";
    QTest::newRow("denied") << QByteArray(R"({"status":"REQUEST_DENIED","error_message":"Bad key"})")
                            << int(DataCompMaps::ServiceError) << "Bad key";
    // A successful status with an empty list has a result code of its own and leaves the message
    // empty.
    QTest::newRow("ok without results") << QByteArray(R"({"status":"OK","results":[]})") << int(DataCompMaps::NoResult)
                                        << "";
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << int(DataCompMaps::ParseError) << "*";
}

void TestMapsGeocoding::answersThatChangeNothing()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    QFETCH(QString, message);
    answerWith(answer);
    DataCompMaps maps;
    // An untouched component supplies the expected values, so the test holds whatever the defaults
    // are.
    const DataCompMaps fresh;
    QString received;
    QCOMPARE(maps.searchAddress(QStringLiteral("Somewhere"), QStringLiteral("en"), QString(), &received), result);
    if (message == QLatin1String("*"))
        QVERIFY(!received.isEmpty());
    else
        QCOMPARE(received, message);
    QCOMPARE(maps.address(), fresh.address());
    QCOMPARE(maps.latitude(), fresh.latitude());
    QCOMPARE(maps.longitude(), fresh.longitude());
}

void TestMapsGeocoding::unreachableServiceChangesNothing()
{
    QSettings().setValue(QStringLiteral("MapsHosts/geocoding"), QStringLiteral("127.0.0.1:1"));
    DataCompMaps maps;
    QString message;
    // A failed connection returns -1, apart from ServiceError and ParseError, which need an answer
    // from the server.
    QCOMPARE(maps.searchAddress(QStringLiteral("Somewhere"), QStringLiteral("en"), QString(), &message), -1);
    QCOMPARE(maps.address(), DataCompMaps().address());
    // inspectorSearch runs next and needs the real port again.
    QSettings().setValue(QStringLiteral("MapsHosts/geocoding"), QStringLiteral("127.0.0.1:%1").arg(mPort));
}

void TestMapsGeocoding::inspectorSearch()
{
    std::unique_ptr<ItemCompMaps> item(new ItemCompMaps);
    item->setDataComponent(new DataCompMaps);
    auto *data = qobject_cast<DataCompMaps *>(item->dataComponent());
    InspectorCompMaps inspector;
    inspector.setItem(item.get());
    // The inspector reports changes through two signals, and both are watched so that a change
    // cannot slip through the other one.
    QSignalSpy changes(&inspector, &InspectorComponent::modified);
    QSignalSpy typing(&inspector, &InspectorComponent::modifiedLowPriority);

    // An error answer is shown to the user and changes nothing.
    answerWith(R"({"status":"ZERO_RESULTS","error_message":"No such place"})");
    inspector.addressEdit()->setPlainText(QStringLiteral("Nowhere at all"));
    // Filling the field may itself count as typing, so the signals seen so far are the baseline
    // for the failed search.
    const int typedChanges = changes.count() + typing.count();
    ModalAnswerer answers;
    // The reply must be queued before the search, because the message box is modal and holds up
    // onSearchAdress until it is answered.
    answers.enqueueButton(QDialogButtonBox::Ok);
    inspector.onSearchAdress();
    QCOMPARE(answers.answered(), 1);
    QVERIFY2(answers.seen().join(QLatin1Char('|')).contains(QStringLiteral("Google Maps message:No such place")),
             qPrintable(answers.seen().join(QLatin1Char('|'))));
    QCOMPARE(changes.count() + typing.count(), typedChanges);
    QCOMPARE(data->latitude(), DataCompMaps().latitude());

    // A found place is stored and shown, as one change of the page.
    answerWith(R"({"status":"OK","results":[{"formatted_address":"Main Square, Sampletown",
                  "geometry":{"location":{"lat":1.5,"lng":2.5}}}]})");
    changes.clear();
    typing.clear();
    // The field still holds "Nowhere at all"; the new result comes from the changed answer, not
    // from new input.
    inspector.onSearchAdress();
    // Address, latitude and longitude change together but give one signal. The zero count below
    // shows that writing the found address into the field is not reported as typing.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(typing.count(), 0);
    QCOMPARE(inspector.addressEdit()->toPlainText(), QStringLiteral("Main Square, Sampletown"));
    QCOMPARE(data->address(), QStringLiteral("Main Square, Sampletown"));
    QCOMPARE(data->latitude(), 1.5);
    QCOMPARE(data->longitude(), 2.5);
}

// A search that cannot reach the service keeps the place last found and the typed address.
void TestMapsGeocoding::unreachableServiceKeepsTheLastPlace()
{
    std::unique_ptr<ItemCompMaps> item(new ItemCompMaps);
    item->setDataComponent(new DataCompMaps);
    auto *data = qobject_cast<DataCompMaps *>(item->dataComponent());
    InspectorCompMaps inspector;
    inspector.setItem(item.get());
    // A successful search first gives the component a place that differs from the defaults, so
    // that keeping it can be told from resetting it.
    answerWith(R"({"status":"OK","results":[{"formatted_address":"Harbour Street, Sampletown",
                  "geometry":{"location":{"lat":-33.5,"lng":151.25}}}]})");
    inspector.addressEdit()->setPlainText(QStringLiteral("Harbour Street"));
    inspector.onSearchAdress();
    QCOMPARE(data->latitude(), -33.5);

    QSettings().setValue(QStringLiteral("MapsHosts/geocoding"), QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort()));
    // A failing QCOMPARE returns from the function at once, so the guard is what restores the port
    // on every way out.
    const auto restore = qScopeGuard([this] {
        QSettings().setValue(QStringLiteral("MapsHosts/geocoding"), QStringLiteral("127.0.0.1:%1").arg(mPort));
    });
    QSignalSpy changes(&inspector, &InspectorComponent::modified);
    inspector.addressEdit()->setPlainText(QStringLiteral("1 Unknown Lane, Nowhere"));
    // Drops the signals caused by setting the text, leaving only those of the search to be
    // counted.
    changes.clear();
    ModalAnswerer answers;
    inspector.onSearchAdress();
    // No dialog appears when the service is unreachable, unlike the error answer in
    // inspectorSearch.
    QCOMPARE(answers.answered(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(data->latitude(), -33.5);
    QCOMPARE(data->longitude(), 151.25);
    QCOMPARE(inspector.addressEdit()->toPlainText(), QStringLiteral("1 Unknown Lane, Nowhere"));
}

void TestMapsGeocoding::siteAndEditorOutput()
{
    Project project;
    DataCompMaps maps;
    maps.setLatitude(45.123456789);
    maps.setLongitude(-3.5);
    // The false makes the height differ per screen, starting at 200 everywhere. Only screen 0 then
    // becomes 120, so both heights have to turn up in the CSS.
    maps.heightZone()->reset(200, false);
    maps.heightZone()->value(0, 0) = 120;

    SynchronizationContext run(&project);
    PageSynchroContext page;
    page.lang = QStringLiteral("en");
    run.setPageSynchroContext(&page);
    CompHtmlWriterContext site(&maps, &run);
    maps.writeComponent(&site);
    // HTML and CSS are flushed separately, and both must be complete before the strings are read.
    site.flush();
    site.cssWriter().flush();
    const QString element = maps.elementId();
    QVERIFY2(site.html.startsWith(QStringLiteral("<div id=\"%1\" class=\"sl-compmaps\">\n").arg(maps.htmlId())),
             qPrintable(site.html));
    // Coordinates are written with six significant digits: 45.123456789 becomes 45.1235.
    QVERIFY(site.html.contains(QStringLiteral("new google.maps.LatLng(45.1235,-3.5);")));
    QVERIFY(site.html.contains(QStringLiteral("<div id=\"sl-gmap-%1\" style=\"width:100%;height:100%\" ></div>").arg(element)));
    QVERIFY(site.css.contains(QStringLiteral("height:120px;")));
    QVERIFY(site.css.contains(QStringLiteral("height:200px;")));
    QCOMPARE(site.usedWebResources().size(), 1);
    QVERIFY(site.usedWebResources().first().file.startsWith(QStringLiteral("//")));

    // Built from the project instead of a synchronization run, this context gives the editor's
    // output, whose script address carries an explicit https scheme.
    CompHtmlWriterContext editor(&maps, &project, 0, QStringLiteral("en"), QStringLiteral("pages/index.xml"));
    maps.writeComponent(&editor);
    QCOMPARE(editor.usedWebResources().size(), 1);
    QVERIFY(editor.usedWebResources().first().file.startsWith(QStringLiteral("https://")));
}

void TestMapsGeocoding::heightAndAddressSurviveSaveAndLoad()
{
    DataCompMaps maps;
    // The angle brackets, ampersand and quotes are special in XML, so they come back intact only
    // if they are escaped on saving.
    maps.setAddress(QStringLiteral("1 <Quay> & \"Dock\""));
    maps.setLatitude(-12.5);
    maps.heightZone()->reset(999, false);
    DataCompMaps read;
    QVERIFY(read.fromString(maps.toString(QStringLiteral("maps")), QStringLiteral("maps")));
    QCOMPARE(read.address(), maps.address());
    QCOMPARE(read.latitude(), -12.5);
    QCOMPARE(read.heightZone()->value(3, 0), 999);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lives from before the first test until after the last, so it spans every request. A
    // QApplication is needed because the inspector tests create widgets.
    FetchwireInitializer curl;
    TestMapsGeocoding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapsgeocoding.moc"
