/*
 * Holds the built-in table of networks and answers lookups by code and column. Codes start at 1
 * and the array at 0, so code 9 reads row 8, "mail". Entries store their code, so the row order
 * fixes what a stored code means: a new row belongs at the end, with networkCount raised to match.
 */
#include "SocialBaseData.h"

#include <array>

namespace {

struct Network
{
    const char *key;
    const char *label;
    // {{CURRENT_URL}} is handed out as it stands; nothing here replaces it.
    const char *link;
};

// Indexed by code - 1.
const std::array<Network, 13> networks = {{
    {"facebook", "Facebook", "https://www.facebook.com/sharer/sharer.php?title=Check this out&u={{CURRENT_URL}}"},
    {"twitter", "Twitter", "https://twitter.com/home?status={{CURRENT_URL}}"},
    {"instagram", "Instagram", "https://www.instagram.com/"},
    {"google_plus", "Google Plus", "https://plus.google.com/share?url={{CURRENT_URL}}"},
    {"youtube", "Youtube", "https://www.youtube.com/"},
    {"pinterest", "Pinterest", "https://www.pinterest.com/pin/create/link/?url={{CURRENT_URL}}"},
    {"snapchat", "Snapchat", "https://www.snapchat.com/"},
    {"linkedin", "Linkedin", "https://www.linkedin.com/shareArticle?mini=true&title=Check this out&url={{CURRENT_URL}}"},
    {"mail", "Email", "mailto:?subject=Check This out&body={{CURRENT_URL}}"},
    {"flickr", "Flickr", "https://www.flickr.com/"},
    {"wikipedia", "Wikipedia", "https://www.wikipedia.org/"},
    {"viadeo", "Viadeo", "https://www.viadeo.com/"},
    {"vimeo", "Vimeo", "https://vimeo.com/"},
}};

} // namespace

SocialBaseData::SocialBaseData(QObject *parent)
    : MObject(parent)
{
}

QString SocialBaseData::networkInfo(int code, int column)
{
    // Code 0, the type of a fresh entry, also ends here and gives an empty string.
    if (code < 1 || code > int(networks.size()))
        return QString();
    const Network &network = networks[size_t(code - 1)];
    switch (column) {
    case NetworkLabel: {
        const QString label = QString::fromLatin1(network.label);
        // The rows all have a label at present; with an empty one, the key "viadeo" would be shown
        // as "Viadeo".
        if (!label.isEmpty())
            return label;
        QString key = QString::fromLatin1(network.key);
        if (!key.isEmpty())
            key[0] = key.at(0).toUpper();
        return key;
    }
    case NetworkKey:
        return QString::fromLatin1(network.key);
    case NetworkDefaultLink:
        return QString::fromLatin1(network.link);
    default:
        return QString();
    }
}

// networkInfo still answers for code 4, so an entry already in a bar keeps its label and icon
// name.
bool SocialBaseData::isOffered(int code)
{
    // Google+ has closed: its share address opens nothing.
    return code >= 1 && code <= networkCount() && code != 4;
}
