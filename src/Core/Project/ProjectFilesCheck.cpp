#include "ProjectFilesCheck.h"

#include "Project.h"
#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder that can be listed; a dead link, a file or a folder that may not be read cannot.
bool isReadableFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(path);
    return QFileInfo(folder).isDir() && QDir(folder).isReadable();
}

// Something stands at the folder's name, a dead link included, or the folder is needed.
bool unreadableFolder(const QString &path, bool needed)
{
    return (needed || FileUtils::entryExists(QDir::cleanPath(path))) && !isReadableFolder(path);
}

QString nativeFolder(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString ProjectFilesCheck::projectFolderGone(const QString &folder)
{
    if (folder.isEmpty() || QFileInfo(QDir::cleanPath(folder)).isDir())
        return QString();
    return tr("The project folder %1 is no longer there.").arg(nativeFolder(folder));
}

bool ProjectFilesCheck::checkFolders(Project *project, const FoldersInUse &inUse, QString *error)
{
    if (!project)
        return true;
    const QString elements = Project::buildPath(project, Project::ElementsFolder);
    const QString pages = Project::buildPath(project, Project::PagesFolder);
    const QString subPages = elements + Page::subPagesFolderName();
    const QString resources = Project::buildPath(project, Project::ResourcesFolder);
    const auto cannotRead = [](const QString &folder) {
        return tr("The folder %1 cannot be read.").arg(nativeFolder(folder));
    };
    QString failure = projectFolderGone(project->folder());
    if (failure.isEmpty() && unreadableFolder(elements, true))
        failure = cannotRead(elements);
    if (failure.isEmpty() && unreadableFolder(pages, true))
        failure = cannotRead(pages);
    if (failure.isEmpty() && unreadableFolder(subPages, inUse.subPages))
        failure = cannotRead(subPages);
    if (failure.isEmpty() && unreadableFolder(resources, inUse.resources))
        failure = cannotRead(resources);
    // A project always has its home page: a pages folder holding none has lost them.
    if (failure.isEmpty() && inUse.pages && project->pageKeys().isEmpty())
        failure = tr("The folder %1 holds no page while the site has pages: the project is damaged.").arg(nativeFolder(pages));
    if (failure.isEmpty())
        return true;
    SLLOG(LogFailure) << QStringLiteral("ProjectFilesCheck::checkFolders") << failure;
    if (error)
        *error = failure;
    return false;
}

QString ProjectFilesCheck::unreadablePage(const QString &path)
{
    return tr("The page %1 cannot be read.").arg(QDir::toNativeSeparators(path));
}

QStringList ProjectFilesCheck::unreadablePageKeys(Project *project)
{
    if (!project)
        return QStringList();
    const QStringList keys = project->allPageKeys();
    project->loadPageSnapshots(keys);
    QStringList unreadable;
    for (const QString &key : keys) {
        if (isUnreadablePage(project, key))
            unreadable << key;
    }
    return unreadable;
}

bool ProjectFilesCheck::isUnreadablePage(Project *project, const QString &key)
{
    const QString path = project ? project->keyPath(Project::ElementsFolder, key) : QString();
    if (path.isEmpty() || !FileUtils::entryExists(path))
        return false;
    if (FileUtils::isUnreadableEntry(path))
        return true;
    // A summary made from the file as it is now was made by reading it.
    const SnapshotElement *snapshot = project->getPageSnapshot(key);
    if (snapshot && snapshot->describesPageFile(path))
        return false;
    Page page;
    return !page.open(path);
}

QString ProjectFilesCheck::pageSummaryTitle(Project *project, const QString &key)
{
    SnapshotElement *snapshot = project ? project->getPageSnapshot(key) : nullptr;
    if (!snapshot)
        return QString();
    SnapshotLocalizedProperties *properties = snapshot->localizedProperties();
    const auto *infos = properties ? qobject_cast<SnapshotLocalizedInfos *>(
                                         properties->getLangData(project->defaultLang(), false))
                                   : nullptr;
    if (infos && !infos->title().isEmpty())
        return infos->title();
    return snapshot->htmlName();
}
