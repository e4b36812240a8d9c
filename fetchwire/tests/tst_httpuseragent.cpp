/*
 * Draws Android user agents from HttpUserAgentGenerator many times and checks them against one
 * pattern. One test holds each agent to the listed versions, devices and build form and looks at
 * the spread of build lengths; the other looks at repetition across agents and within builds. Both
 * read the build from the second capture group of agentPattern(), so its groups must keep their
 * order.
 */
#include "fetchwire/HTTP/HttpUserAgentGenerator.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestHttpUserAgent : public QObject
{
    Q_OBJECT

private slots:
    void agentsFollowTheTables();
    void drawsAreIndependent();
};

namespace {

const int Draws = 300;

QRegularExpression agentPattern()
{
    // The device must be one of these, spelled exactly; a device added to the generator's table
    // has to be added here too.
    const QStringList devices = {"Nexus 4",  "SGH-T989", "SGH-T999",   "GT-P3100", "HUAWEI U8666E",
                                 "LG-P700",  "GT-S7562", "HTC One XL", "ST25i",    "GT-I9305"};
    QStringList escaped;
    // Escaping keeps characters such as the hyphen in GT-P3100 literal inside the alternation.
    for (const QString &device : devices)
        escaped << QRegularExpression::escape(device);
    return QRegularExpression(
        QStringLiteral("^Dalvik/1\\.[456]\\.[0-9] \\(Linux; U; Android [234]\\.[0-4]\\.[0-4]; "
                       "(%1) Build/([A-Z0-9.]{5,14})\\)$")
            .arg(escaped.join(QLatin1Char('|'))));
}

} // namespace

void TestHttpUserAgent::agentsFollowTheTables()
{
    const QRegularExpression pattern = agentPattern();
    QVERIFY(pattern.isValid());
    QSet<int> buildLengths;
    for (int i = 0; i < Draws; ++i) {
        const QString agent = HttpUserAgentGenerator::generateAndroidRandomUserAgent();
        const QRegularExpressionMatch match = pattern.match(agent);
        QVERIFY2(match.hasMatch(), qPrintable(agent));
        buildLengths.insert(match.captured(2).size());
    }
    // Lengths 5 to 14, 5 being drawn most often.
    QVERIFY(buildLengths.contains(5));
    QVERIFY(buildLengths.size() > 1);
}

void TestHttpUserAgent::drawsAreIndependent()
{
    const QRegularExpression pattern = agentPattern();
    QSet<QString> agents;
    int buildsOfOneCharacter = 0;
    for (int i = 0; i < Draws; ++i) {
        const QString agent = HttpUserAgentGenerator::generateAndroidRandomUserAgent();
        agents.insert(agent);
        const QString build = pattern.match(agent).captured(2);
        // True when the first character fills the whole build, as in AAAAA.
        if (build.count(build.at(0)) == build.size())
            ++buildsOfOneCharacter;
    }
    // Drawn within the same second, agents and build characters still differ.
    QVERIFY2(agents.size() > Draws / 2, qPrintable(QString::number(agents.size())));
    QVERIFY(buildsOfOneCharacter < Draws / 2);
}

QTEST_GUILESS_MAIN(TestHttpUserAgent)

#include "tst_httpuseragent.moc"
