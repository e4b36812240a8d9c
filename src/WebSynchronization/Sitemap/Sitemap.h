/*
 * Holds one switch, off by default, which sync() exchanges with the context and copy() takes over
 * from another Sitemap.
 */
#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

// Whether the generated site gets a sitemap.xml.
class SITELUNE_EXPORT Sitemap : public Serializable
{
public:
    Sitemap();

    void sync() override;
    void copy(const Serializable &other) override;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = false;
};
