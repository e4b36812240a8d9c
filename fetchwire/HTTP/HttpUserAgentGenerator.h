/*
 * Declares a generator that works through static methods over constant tables and holds no state
 * of its own: one public call puts together the results of the protected draws.
 */
#pragma once

#include "fetchwire/fetchwire_global.h"

#include <QList>
#include <QString>
#include <QStringList>

// User-agent texts of the kind an Android phone's Dalvik runtime sends, for
// HTTPCurl::setUserAgent.
class FETCHWIRE_EXPORT HttpUserAgentGenerator
{
public:
    // Only returns this object, since instances hold no data.
    HttpUserAgentGenerator &operator=(const HttpUserAgentGenerator &other);

    static QString generateAndroidRandomUserAgent();

protected:
    // A draw from 0 to n - 1.
    static int myUserAgentRand(int n);
    static QString androidRandomBuild();
    static QString androidRandomDevice();
    static QString androidRandomVersion();
    static QString dalvikRandomVersion();

    // Characters for androidRandomBuild, picked one at a time with repeats allowed.
    static const QString AndroidBuildVersion;
    static const QStringList AndroidDevices;
    static const QList<int> AndroidMajorVersion;
    static const QList<int> AndroidMinorVersion;
    static const QList<int> AndroidPatchVersion;
    static const QList<int> DalvikMajorVersion;
    static const QList<int> DalvikMinorVersion;
    static const QList<int> DalvikPatchVersion;

private:
    // Each list must hold at least one entry, as an empty one has no valid index.
    static QString randomVersion(const QList<int> &major, const QList<int> &minor,
                                 const QList<int> &patch);
};
