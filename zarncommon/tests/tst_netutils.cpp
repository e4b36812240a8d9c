/*
 * Runs tables of e-mail addresses, address lists and web addresses through the NetUtils checks and
 * compares each verdict with the one its row expects. The rows sit close to the limits of what is
 * accepted, so a changed expression shows up as a named failing row.
 */
#include "zarncommon/Net/NetUtils.h"

#include <QtTest>

class TestNetUtils : public QObject
{
    Q_OBJECT
private slots:
    void email_data();
    void email();
    void emailList_data();
    void emailList();
    void webAddress_data();
    void webAddress();
};

void TestNetUtils::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("dots and hyphen") << "a.b-c@example.com" << true;
    QTest::newRow("doubled dot") << "a..b@example.com" << true;
    QTest::newRow("three labels, hyphenated first") << "jo@mail-host.example.co" << true;
    QTest::newRow("other script") << QStringLiteral("\u00e9l\u00e8ve@\u00e9cole.fr") << true;
    // The part before "@" needs more than one character: "a" fails where "jo" passes above.
    QTest::newRow("one-character local part") << "a@example.com" << false;
    QTest::newRow("local part starting with a dot") << ".ab@example.com" << false;
    QTest::newRow("domain without dot") << "ab@localhost" << false;
    QTest::newRow("last label of one letter") << "ab@example.c" << false;
    QTest::newRow("last label of 13 letters") << "ab@example.abcdefghijklm" << false;
    // 243 letters and the 12 characters of "@example.com" make 255.
    QTest::newRow("255 characters") << QString(243, QLatin1Char('a')) + "@example.com" << false;
}

void TestNetUtils::email()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(NetUtils::checkEmailAdress(address), accepted);
}

void TestNetUtils::emailList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("three with ; and ,") << "ab@ex.com; cd@ex.org,ef@ex.net" << true;
    QTest::newRow("one") << "ab@ex.com" << true;
    QTest::newRow("separated by a space alone") << "ab@ex.com cd@ex.org" << false;
}

void TestNetUtils::emailList()
{
    QFETCH(QString, list);
    QFETCH(bool, accepted);
    QCOMPARE(NetUtils::emailAddressMultiRx().match(list).hasMatch(), accepted);
}

void TestNetUtils::webAddress_data()
{
    QTest::addColumn<QString>("address");
    // Verdict of checkInternetAdress(), which requires a scheme.
    QTest::addColumn<bool>("withScheme");
    // Verdict of webAddressRx(false), which lets the scheme be absent.
    QTest::addColumn<bool>("schemeOptional");
    QTest::newRow("https, port, path to a file") << "https://www.example.com:8080/docs/index.html" << true << true;
    QTest::newRow("numeric host") << "http://192.168.1.20/" << true << true;
    // The one row on which the two checks differ.
    QTest::newRow("no scheme") << "example.com" << false << true;
    QTest::newRow("query string") << "http://example.com/a?b=1" << false << false;
    QTest::newRow("ftp scheme") << "ftp://example.com" << false << false;
}

void TestNetUtils::webAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, withScheme);
    QFETCH(bool, schemeOptional);
    QCOMPARE(NetUtils::checkInternetAdress(address), withScheme);
    QCOMPARE(NetUtils::webAddressRx(false).match(address).hasMatch(), schemeOptional);
}

QTEST_GUILESS_MAIN(TestNetUtils)
#include "tst_netutils.moc"
