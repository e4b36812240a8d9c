/*
 * Tells scripts from style sheets by type and file suffix, and builds the matching tag.
 */
#include "WebResource.h"

#include "HTMLFormatingUtils.h"

#include <QFileInfo>

namespace {

bool hasSuffix(const QString &file, const QString &suffix)
{
    return QFileInfo(file).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

} // namespace

bool WebResource::isCss() const
{
    return type == StyleSheet || hasSuffix(file, QStringLiteral("css"));
}

bool WebResource::isJs() const
{
    return type == JavaScript || (type == BySuffix && hasSuffix(file, QStringLiteral("js")));
}

QString WebResource::tag(int version) const
{
    // Scripts are tested first: a JavaScript resource named a.css passes both tests and must get a
    // script tag.
    if (isJs())
        return HTMLFormatingUtils::scriptTag(file, version, QString(), async, defer);
    if (isCss())
        return HTMLFormatingUtils::stylesheetTag(file, version);
    return QString();
}
