#pragma once

#include "Serializable.h"

// Whether the generated site gets a sitemap.xml.
class Sitemap : public Serializable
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
