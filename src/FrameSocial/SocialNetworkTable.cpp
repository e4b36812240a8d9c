/*
 * Answers lookups in a fixed table of six networks by type and field. Types count from 0 here,
 * while the codes of SocialBaseData count from 1: the number 1 means Twitter in this table and
 * Facebook in that one, so the two must not be mixed.
 */
#include "SocialNetworkTable.h"

#include <array>

namespace {

struct Network
{
    const char *name;
    const char *id;
    const char *shareUrl;
};

// The position of a row is its type, so a row may be added at the end but not moved.
const std::array<Network, 6> networks = {{
    {"Facebook", "facebook", "https://www.facebook.com/sharer/sharer.php?u={{CURRENT_URL}}"},
    {"Twitter", "twitter", "https://twitter.com/intent/tweet?url={{CURRENT_URL}}"},
    {"LinkedIn", "linkedin", "https://www.linkedin.com/sharing/share-offsite/?url={{CURRENT_URL}}"},
    {"Pinterest", "pinterest", "https://pinterest.com/pin/create/button/?url={{CURRENT_URL}}"},
    {"WhatsApp", "whatsapp", "https://api.whatsapp.com/send?text={{CURRENT_URL}}"},
    {"E-mail", "email", "mailto:?body={{CURRENT_URL}}"},
}};

} // namespace

QString socialNetworkField(int type, int field)
{
    if (type < 0 || type >= int(networks.size()))
        return QString();
    const Network &network = networks[size_t(type)];
    // Field 1 has no case and ends in the empty default, like other values outside the enum.
    switch (field) {
    case SocialNetworkName:
        return QString::fromLatin1(network.name);
    case SocialNetworkId:
        return QString::fromLatin1(network.id);
    case SocialNetworkShareUrl:
        return QString::fromLatin1(network.shareUrl);
    default:
        return QString();
    }
}
