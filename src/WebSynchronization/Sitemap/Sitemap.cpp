/*
 * Syncs and copies the single sitemap flag.
 */
#include "Sitemap.h"

#include "Serializable/SContext.h"

Sitemap::Sitemap()
    : Serializable(false)
{
}

void Sitemap::sync()
{
    context()->sync(QStringLiteral("enabled"), mEnabled);
}

void Sitemap::copy(const Serializable &other)
{
    // A Serializable of another type leaves the flag as it was.
    if (const auto *sitemap = dynamic_cast<const Sitemap *>(&other))
        mEnabled = sitemap->mEnabled;
}
