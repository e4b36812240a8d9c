#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QString>

// The project-wide shop setting: the folder of the marketplace shop relative to the site's
// folder; empty when the shop is installed in the site's folder.
class SITELUNE_EXPORT ShopSettings : public Serializable
{
public:
    ShopSettings();

    void sync() override;
    void copy(const Serializable &other) override;

    // The stored path; a stored "." reads as empty.
    QString relativePath() const;
    // Stores the cleaned path (doubled and trailing slashes go; a lone dot stays).
    void setRelativePath(const QString &path);

    // Empty, or relative without a ".." segment, a backslash or a control character: the
    // path is used under the site's folder, locally and on the server.
    static bool isSafeRelativePath(const QString &path);

private:
    QString mRelativePath;
};
