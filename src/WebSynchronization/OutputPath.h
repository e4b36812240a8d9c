#pragma once

#include "src/sitelune_global.h"

#include <QString>

// The one check of relative paths under an output root. Paths come from logs, indexes and
// project files that a user or an imported archive may have written, so every write, copy
// and delete under a root goes through here.
class SITELUNE_EXPORT OutputPath
{
public:
    // False for an empty or absolute path, a drive letter, a backslash, a ".." segment, or a
    // path whose cleaned form leaves the root.
    static bool isSafe(const QString &relativePath);
    // root + path, or empty (logged at type 2) when the root is empty or the path not safe.
    static QString resolve(const QString &root, const QString &relativePath);
    // The path spelled as the units of the site spell theirs ("./a.html", "a.html/../a.html" and
    // ".//a.html" are "a.html"): a log's spelling of a file is compared with the site's through
    // here. Files are still written and deleted under the path resolve() accepts.
    static QString cleaned(const QString &relativePath);
};
