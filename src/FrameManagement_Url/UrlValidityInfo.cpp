/*
 * Defines the record of one URL test, registered as a meta type and stored field by field under
 * fixed keys.
 */
#include "UrlValidityInfo.h"

#include "Serializable/SContext.h"

namespace {

const int sMetaTypeId = qRegisterMetaType<UrlValidityInfo>("UrlValidityInfo");

} // namespace

UrlValidityInfo::UrlValidityInfo()
    : Serializable(false)
{
    Q_UNUSED(sMetaTypeId)
}

UrlValidityInfo::~UrlValidityInfo() = default;

void UrlValidityInfo::sync()
{
    // These keys name the values in saved logs; a renamed key would no longer match them.
    context()->sync(QStringLiteral("url"), url);
    context()->sync(QStringLiteral("date_checking"), date_checking);
    context()->sync(QStringLiteral("valid"), valid);
    context()->sync(QStringLiteral("error"), error);
}

void UrlValidityInfo::copy(const Serializable &other)
{
    // An object of another type leaves this one unchanged.
    if (const auto *info = dynamic_cast<const UrlValidityInfo *>(&other))
        *this = *info;
}
