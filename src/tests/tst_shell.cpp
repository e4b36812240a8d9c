/*
 * Drives four services through Qt Test, where a slot ending in _data fills the table whose rows
 * its namesake fetches one at a time. The path and geocode tests compare results row by row, while
 * the address, singleton and registry tests are plain sequences of steps. The hub and the registry
 * are one object each for the whole process, so whatever a test stores in them stays for the next
 * one; the registry test ends with its three entries back at null. QTEST_MAIN creates the
 * QApplication that the singletons have as parent and that QMainWindow needs.
 */
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QMainWindow>
#include <QMap>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

// The shell's services without a window: the data-folder paths, the Google addresses, the
// signal hub and the object registry.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void pathOfEveryKind_data();
    void pathOfEveryKind();
    void googleAddresses();
    void geocodeQueryKeepsEachValue_data();
    void geocodeQueryKeepsEachValue();
    void hubAndRegistryAreApplicationSingletons();
    void registryForgetsDestroyedObjects();
};

void TestShell::pathOfEveryKind_data()
{
    // The kind is a plain int rather than an enum value so that rows can also hold numbers that
    // name no folder: 9, 11 and -1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("known");
    QTest::newRow("data folder") << 0 << QString() << true;
    QTest::newRow("docs") << 1 << QStringLiteral("docs/") << true;
    QTest::newRow("version") << 2 << QStringLiteral("version/") << true;
    QTest::newRow("page templates") << 3 << QStringLiteral("templates/pages/") << true;
    QTest::newRow("project templates") << 4 << QStringLiteral("templates/projects/") << true;
    QTest::newRow("help") << 5 << QStringLiteral("help/") << true;
    QTest::newRow("web resources") << 6 << QStringLiteral("web_resources/") << true;
    QTest::newRow("every site") << 7 << QStringLiteral("web_resources/all/") << true;
    QTest::newRow("preview only") << 8 << QStringLiteral("web_resources/preview/") << true;
    QTest::newRow("gap in the kinds") << 9 << QString() << false;
    QTest::newRow("web fonts") << 10 << QStringLiteral("webfonts/") << true;
    QTest::newRow("past the last") << 11 << QString() << false;
    QTest::newRow("negative") << -1 << QString() << false;
}

void TestShell::pathOfEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QString, relative);
    QFETCH(bool, known);
    const QString path = AppBundledResourceMgr::instance()->path(kind);
    // An unknown kind is no folder at all, not the data folder.
    QCOMPARE(path, known ? ApplicationUtils::pathDatas() + relative : QString());
    // For kind 0 the relative part is empty, so this checks that the data folder itself ends in a
    // slash. Without that slash kind 1 would run into the folder's name, as in "datasdocs/".
    if (known)
        QVERIFY(path.endsWith(QLatin1Char('/')));
}

void TestShell::googleAddresses()
{
    QCOMPARE(googleApiScheme(true), QStringLiteral("https:"));
    // An empty scheme leaves an address that begins with "//", which a browser completes with the
    // scheme of the page that loads it.
    QCOMPARE(googleApiScheme(false), QString());

    const QString withKey = googleMapsJsUrl(true, QStringLiteral("K"));
    QVERIFY2(withKey.startsWith(QLatin1String("https://")), qPrintable(withKey));
    QVERIFY2(withKey.endsWith(QLatin1String("/maps/api/js?key=K")), qPrintable(withKey));
    const QString bare = googleMapsJsUrl(false, QString());
    QVERIFY2(bare.startsWith(QLatin1String("//")) && bare.endsWith(QLatin1String("/maps/api/js")), qPrintable(bare));

    QVERIFY(googleFontsApiBase(false).startsWith(QLatin1String("//")));
    QVERIFY(googleFontsApiBase(true).startsWith(QLatin1String("https://")));
    QVERIFY(googleMapsApiBase(true).startsWith(QLatin1String("https://")));
}

void TestShell::geocodeQueryKeepsEachValue_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    // Left unescaped, the "&" would end the address after "Smith " and "#5" would become the
    // fragment.
    QTest::newRow("ampersand and hash, no key") << QStringLiteral("Smith & Sons #5") << QStringLiteral("fr") << QString();
    // A raw "K&key=x" would read as two key items, making five items in the query instead of four.
    QTest::newRow("plus, question mark, equals") << QStringLiteral("1+2 rue? a=b") << QStringLiteral("en")
                                                 << QStringLiteral("K&key=x");
    QTest::newRow("accents and percent") << QStringLiteral("Café 100% Lyon") << QStringLiteral("fr")
                                         << QStringLiteral("Kq");
}

void TestShell::geocodeQueryKeepsEachValue()
{
    QFETCH(QString, address);
    QFETCH(QString, language);
    QFETCH(QString, key);
    // Strict mode reports characters that do not belong in a URL; the default tolerant mode would
    // repair them and hide the mistake.
    const QUrl url(googleGeocodeUrl(address, language, key), QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.path(), QStringLiteral("/maps/api/geocode/json"));
    QVERIFY(url.fragment().isEmpty());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("address"), QUrl::FullyDecoded), address);
    QCOMPARE(query.queryItemValue(QStringLiteral("language"), QUrl::FullyDecoded), language);
    QCOMPARE(query.queryItemValue(QStringLiteral("sensor")), QStringLiteral("true"));
    QCOMPARE(query.hasQueryItem(QStringLiteral("key")), !key.isEmpty());
    if (!key.isEmpty())
        QCOMPARE(query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), key);
    QCOMPARE(query.queryItems().size(), key.isEmpty() ? 3 : 4);

    // Read as a web server reads a query, where "+" is a blank.
    QMap<QString, QString> served;
    // The split works on the encoded text, where an "&" inside a value is still %26 and cannot be
    // taken for a separator.
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const int equals = pair.indexOf(QLatin1Char('='));
        QByteArray value = pair.mid(equals + 1).toLatin1();
        // Plus signs must go before percent decoding. In the other order the %2B of "1+2" would
        // first become "+" and then a blank.
        value.replace('+', ' ');
        served.insert(pair.left(equals), QUrl::fromPercentEncoding(value));
    }
    QCOMPARE(served.value(QStringLiteral("address")), address);
    QCOMPARE(served.value(QStringLiteral("key")), key);
}

void TestShell::hubAndRegistryAreApplicationSingletons()
{
    GuiSignalHandler *hub = GuiSignalHandler::instance();
    QCOMPARE(GuiSignalHandler::instance(), hub);
    QCOMPARE(hub->parent(), QCoreApplication::instance());
    GuiObjectHandler *registry = GuiObjectHandler::instance();
    QCOMPARE(GuiObjectHandler::instance(), registry);
    QCOMPARE(registry->parent(), QCoreApplication::instance());
    // A signal nobody listens to is harmless.
    emit hub->MainWindow_minimised();
    // The spy records only emissions made after it is connected, so it comes before the emit.
    QSignalSpy freeze(hub, &GuiSignalHandler::freezeEditorDuringFileGeneration);
    emit hub->freezeEditorDuringFileGeneration(true);
    QCOMPARE(freeze.count(), 1);
    QCOMPARE(freeze.first().first().toBool(), true);
}

void TestShell::registryForgetsDestroyedObjects()
{
    GuiObjectHandler *registry = GuiObjectHandler::instance();
    auto *window = new QMainWindow;
    auto *desktop = new QObject;
    auto *panel = new QObject;
    registry->setMainWindow(window);
    registry->setProjectDesktop(desktop);
    registry->setPagePanel(panel);
    QCOMPARE(registry->mainWindow(), window);
    QCOMPARE(registry->projectDesktop(), desktop);
    QCOMPARE(registry->pagePanel(), panel);
    // The registry is not told of the deletion, so its getter must notice it by itself and give
    // null, not a dangling pointer.
    delete panel;
    QCOMPARE(registry->pagePanel(), nullptr);
    QCOMPARE(registry->layoutEditor(), nullptr);
    registry->setProjectDesktop(nullptr);
    QCOMPARE(registry->projectDesktop(), nullptr);
    // The window is still registered when it is deleted, whereas the desktop was taken out
    // beforehand.
    delete window;
    delete desktop;
    QCOMPARE(registry->mainWindow(), nullptr);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
