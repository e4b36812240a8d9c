#pragma once

#include "src/sitelune_global.h"

#include <QString>

// A script or style sheet that a component needs in the page.
class SITELUNE_EXPORT WebResource
{
public:
    enum Placement { Head = 0, BodyEnd = 1 };
    enum Type { BySuffix = 0, JavaScript = 1, StyleSheet = 2 };

    bool isCss() const;
    bool isJs() const;
    bool inHead() const { return placement == Head; }
    bool atBodyEnd() const { return placement == BodyEnd; }
    // The script or link tag; empty when the type is unknown.
    QString tag(int version) const;

    bool async = false;
    bool defer = false;
    // Relative to the site root, or an absolute URL.
    QString file;
    int placement = Head;
    int type = BySuffix;
};
