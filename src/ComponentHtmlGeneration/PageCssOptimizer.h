#pragma once

#include "src/sitelune_global.h"

#include <QString>

#include <vector>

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

    // The text is read once; result(filter) rewrites it for each filter asked.
    explicit PageCssOptimizer(const QString &css);
    PageCssOptimizer(const QString &css, int filter);
    ~PageCssOptimizer();

    QString result() const { return result(mFilter); }
    QString result(int filter) const;

    // One rule as read; defined with the reader.
    struct Rule;

private:
    // The rules' texts lie in the CSS read, or in the second text when blanks had to be
    // simplified.
    QString mCss;
    QString mSimplified;
    std::vector<Rule> mRules;
    int mFilter = 0;
};
