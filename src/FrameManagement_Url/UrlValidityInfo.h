#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The last test of one external URL: when it ended, whether the server answered and the
// error text received. One record per URL in the project's check log.
class SITELUNE_EXPORT UrlValidityInfo : public Serializable
{
public:
    UrlValidityInfo();
    UrlValidityInfo(const UrlValidityInfo &other) = default;
    UrlValidityInfo &operator=(const UrlValidityInfo &other) = default;
    ~UrlValidityInfo() override;

    void sync() override;
    void copy(const Serializable &other) override;

    // Trimmed of surrounding white space.
    QString url;
    // Local time of the machine; null until a test ended.
    QDateTime date_checking;
    bool valid = false;
    QString error;
};

Q_DECLARE_METATYPE(UrlValidityInfo)
