#pragma once

#include "src/sitelune_global.h"

#include <QString>

// Rewrites the CSS collected by a page: keeps the rules chosen by the filter, merges the rules
// of one selector, sorts them by selector and gathers the media rules under one block per
// screen width, mobile first. It reads the rules our generators write (a selector or a media
// prelude with one rule, then a new line), not CSS in general.
class SITELUNE_EXPORT PageCssOptimizer
{
public:
    enum Filter {
        KeepUrl = 1,   // rules whose declarations contain "url"
        KeepNoUrl = 2, // the others
    };

    PageCssOptimizer(const QString &css, int filter);

    QString result() const { return mResult; }

private:
    QString mCss;
    QString mResult;
    int mFilter = 0;
};
