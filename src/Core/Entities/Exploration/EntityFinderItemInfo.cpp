#include "EntityFinderItemInfo.h"

EntityFinderItemInfo::EntityFinderItemInfo(int kind, const QString &pageKey)
    : pageKey(pageKey)
    , kind(kind)
{
}

QString EntityFinderItemInfo::locationText() const
{
    switch (kind) {
    case PageContent:
        // The display name lives in the page's side file, which this build cannot read yet.
        return pageKey;
    case PageProperties:
        return tr("Page properties");
    case ProjectProperties:
        return tr("Project properties");
    case PublicationSettings:
        return tr("Publication settings");
    default:
        return QString();
    }
}

QString EntityFinderItemInfo::typeText() const
{
    switch (kind) {
    case PageContent:
        return tr("Page");
    case PageProperties:
    case ProjectProperties:
    case PublicationSettings:
        return tr("Settings");
    default:
        return QString();
    }
}
