/*
 * Turns a stored usage place, a kind plus a key, into the two texts a table row shows. The kind
 * decides whether the key is looked up in a project folder for a title or a fixed translated label
 * is used. Titles are read again at each call, as nothing is cached here.
 */
#include "EntityFinderItemInfo.h"

#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"

namespace {

// The title of the side file beside folder + key, else the key.
QString displayNameOf(const QString &folder, const QString &key)
{
    // The key becomes part of a file path, so one that isSafeKey() refuses is not read and is
    // shown as it is.
    if (folder.isEmpty() || !Project::isSafeKey(key))
        return key;
    VFileData data;
    return data.readFile(folder + key) ? data.displayName() : key;
}

} // namespace

EntityFinderItemInfo::EntityFinderItemInfo(int kind, const QString &pageKey)
    : pageKey(pageKey)
    , kind(kind)
{
}

QString EntityFinderItemInfo::locationText() const
{
    switch (kind) {
    case PageContent:
        return displayNameOf(Project::instance()->path(Project::ElementsFolder), pageKey);
    case PageProperties:
        return tr("Page properties");
    case ProjectProperties:
        return tr("Project properties");
    case PublicationSettings:
        return tr("Publication settings");
    case Album:
        return displayNameOf(CentralizedComponentTools::entitiesRootPath(Project::instance()), pageKey);
    // A default-constructed place has kind 0, which is no enumerator, and ends here with an empty
    // text.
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
    case Album:
        return tr("Photo album");
    default:
        return QString();
    }
}
