/*
 * Builds a random user-agent text in the form an Android phone's Dalvik runtime sends. The public
 * method draws a Dalvik version, an Android version, a device and a build, then fills one template
 * with them. Each draw is an index from myUserAgentRand into a constant table, independent of the
 * other draws, so nothing matches a device to a version.
 */
#include "HttpUserAgentGenerator.h"

#include <QRandomGenerator>

// The characters a build text is drawn from, 37 in all, not a list of versions.
const QString HttpUserAgentGenerator::AndroidBuildVersion =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.");
const QStringList HttpUserAgentGenerator::AndroidDevices = {
    QStringLiteral("Nexus 4"),   QStringLiteral("SGH-T989"),      QStringLiteral("SGH-T999"),
    QStringLiteral("GT-P3100"),  QStringLiteral("HUAWEI U8666E"), QStringLiteral("LG-P700"),
    QStringLiteral("GT-S7562"),  QStringLiteral("HTC One XL"),    QStringLiteral("ST25i"),
    QStringLiteral("GT-I9305")};
// Combined freely with the minor and patch lists below: 3 * 5 * 5 gives 75 possible Android
// versions, such as 2.4.3.
const QList<int> HttpUserAgentGenerator::AndroidMajorVersion = {2, 3, 4};
const QList<int> HttpUserAgentGenerator::AndroidMinorVersion = {0, 1, 2, 3, 4};
const QList<int> HttpUserAgentGenerator::AndroidPatchVersion = {0, 1, 2, 3, 4};
const QList<int> HttpUserAgentGenerator::DalvikMajorVersion = {1};
const QList<int> HttpUserAgentGenerator::DalvikMinorVersion = {4, 5, 6};
const QList<int> HttpUserAgentGenerator::DalvikPatchVersion = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

HttpUserAgentGenerator &HttpUserAgentGenerator::operator=(const HttpUserAgentGenerator &)
{
    // The class has no data members, so there is nothing to copy.
    return *this;
}

QString HttpUserAgentGenerator::generateAndroidRandomUserAgent()
{
    const QString dalvik = dalvikRandomVersion();
    const QString android = androidRandomVersion();
    const QString device = androidRandomDevice();
    const QString build = androidRandomBuild();
    return QStringLiteral("Dalvik/%1 (Linux; U; Android %2; %3 %4)")
        .arg(dalvik, android, device, build);
}

int HttpUserAgentGenerator::myUserAgentRand(int n)
{
    // One generator for the process, seeded once by the system: draws made within the same
    // second differ.
    return int(QRandomGenerator::global()->bounded(quint32(n)));
}

QString HttpUserAgentGenerator::androidRandomBuild()
{
    // The draw runs from 0 to 14 and the six values 0 to 5 all give length 5. Lengths thus run
    // from 5 to 14, with 5 coming up in 6 draws of 15 and each other length in 1 of 15.
    const int draw = myUserAgentRand(15);
    const int length = draw < 6 ? 5 : draw;
    QString build = QStringLiteral("Build/");
    for (int i = 0; i < length; ++i)
        build += AndroidBuildVersion.at(myUserAgentRand(AndroidBuildVersion.size()));
    return build;
}

QString HttpUserAgentGenerator::androidRandomDevice()
{
    return AndroidDevices.at(myUserAgentRand(AndroidDevices.size()));
}

QString HttpUserAgentGenerator::androidRandomVersion()
{
    return randomVersion(AndroidMajorVersion, AndroidMinorVersion, AndroidPatchVersion);
}

QString HttpUserAgentGenerator::dalvikRandomVersion()
{
    return randomVersion(DalvikMajorVersion, DalvikMinorVersion, DalvikPatchVersion);
}

QString HttpUserAgentGenerator::randomVersion(const QList<int> &major, const QList<int> &minor,
                                              const QList<int> &patch)
{
    const int majorValue = major.at(myUserAgentRand(major.size()));
    const int minorValue = minor.at(myUserAgentRand(minor.size()));
    const int patchValue = patch.at(myUserAgentRand(patch.size()));
    return QStringLiteral("%1.%2.%3").arg(majorValue).arg(minorValue).arg(patchValue);
}
