/*
 * Creates, lists, locates and deletes album folders beneath the project's albums folder. The paths
 * are built by plain concatenation, so the root from Project::path must end with a separator.
 * Creation makes the root first, then a uniquely named sub-folder, then its title, and returns the
 * folder name as the key. Removal takes a key back from a reference, checks it against the root,
 * deletes the folder and then its side file.
 */
#include "CentralizedComponentTools.h"

#include "platform/log/Log.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

const int MaxRemovalDepth = 4;

// The album key without the one trailing "/" that some stored keys carry.
QString folderKey(const EntityRefGallery *reference)
{
    // A null reference yields an empty key, which isSafeAlbumFolder refuses. One slash is dropped:
    // "a/" becomes "a", while "a//" becomes "a/" and is refused for the slash left in it.
    QString key = reference ? reference->key() : QString();
    if (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// A key names one folder directly inside the albums folder, and that folder, once links are
// resolved, lies there too.
bool isSafeAlbumFolder(const QString &root, const QString &key)
{
    // An empty key or "." would designate the albums folder itself and ".." its parent; a
    // separator could lead to a deeper or outside folder.
    if (key.isEmpty() || key == QLatin1String(".") || key == QLatin1String("..") || key.contains(QLatin1Char('/'))
        || key.contains(QLatin1Char('\\')))
        return false;
    // Canonical paths have links resolved, so a link named "a" that leads outside the albums
    // folder is caught although its key looks plain. They are empty for a path that does not
    // exist.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QFileInfo folder(root + key);
    const QString canonicalFolder = folder.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalFolder.isEmpty())
        return true; // nothing there to delete: the removal reports the missing folder
    return QFileInfo(canonicalFolder).absolutePath() == canonicalRoot;
}

QString folderNotMade(const QString &folder)
{
    // Asks for the reason after the failed attempt and leaves it out of the sentence when there is
    // none.
    const QString reason = FileUtils::folderCreationError(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    return reason.isEmpty() ? CentralizedComponentTools::tr("The folder %1 could not be created.").arg(shown)
                            : CentralizedComponentTools::tr("The folder %1 could not be created: %2.").arg(shown, reason);
}

} // namespace

QString CentralizedComponentTools::entitiesRootPath(const Project *project)
{
    return project ? project->path(Project::AlbumsFolder) : QString();
}

QString CentralizedComponentTools::createEntityFolder(Project *project, QString *error)
{
    // Returns the empty key that signals failure, so a failing branch can set the text and leave
    // in one statement.
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return QString();
    };
    const QString root = entitiesRootPath(project);
    if (root.isEmpty()) {
        SLLOG(LogFailure) << "CentralizedComponentTools::createEntityFolder" << "no albums folder";
        return fail(tr("No project is open."));
    }
    QString reason;
    // The isDir test also rejects a root path that is occupied by something other than a folder.
    if (!FileUtils::old::forceDirectoryCreationForAFile(root, &reason) || !QFileInfo(root).isDir()) {
        SLLOG(LogFailure) << "CentralizedComponentTools::createEntityFolder" << root << reason;
        return fail(folderNotMade(root));
    }
    const QString name = QStringLiteral("p_album_") + StringUtils::generateUniqueId(nullptr);
    // Tested before mkdir, which would fail on an existing name too, so that the user gets the
    // more precise reason.
    if (QFileInfo::exists(root + name)) {
        SLLOG(LogFailure) << "CentralizedComponentTools::createEntityFolder" << "taken" << root + name;
        return fail(tr("The folder %1 could not be created: the name is taken.")
                        .arg(QDir::toNativeSeparators(root + name)));
    }
    if (!QDir(root).mkdir(name)) {
        SLLOG(LogFailure) << "CentralizedComponentTools::createEntityFolder" << "can't create" << root + name;
        return fail(folderNotMade(root + name));
    }
    // The title is set up once the folder exists, under the same name that is returned as key.
    GalleryTools::initGalleryTitle(project, name);
    return name;
}

QStringList CentralizedComponentTools::entityFolders(const Project *project)
{
    const QString root = entitiesRootPath(project);
    if (root.isEmpty())
        return QStringList();
    QStringList folders;
    const QStringList names = QDir(root).entryList(QStringList{QStringLiteral("*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // With folders "b", "$x" and "a", the result is "a", "b".
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1Char('$')))
            folders << name;
    }
    return folders;
}

QString CentralizedComponentTools::entityFolderPath(const Project *project, const EntityRefGallery *reference)
{
    const QString root = entitiesRootPath(project);
    if (!reference || root.isEmpty())
        return QString();
    return root + folderKey(reference) + QLatin1Char('/');
}

bool CentralizedComponentTools::removeEntityFolder(Project *project, const EntityRefGallery *reference, QString *error)
{
    const QString root = entitiesRootPath(project);
    const QString key = folderKey(reference);
    // The check must come before the recursive deletion, which would otherwise act on whatever
    // path the key produces.
    if (!root.isEmpty() && !isSafeAlbumFolder(root, key)) {
        SLLOG(LogFailure) << "CentralizedComponentTools::removeEntityFolder" << "key refused:" << key;
        return false;
    }
    const QString path = entityFolderPath(project, reference);
    QString reason;
    if (!FileUtils::old::removeDirectory(path, true, &reason, MaxRemovalDepth)) {
        SLLOG(LogFailure) << "CentralizedComponentTools::removeEntityFolder" << "removeGalleryFolder" + reason;
        if (error)
            *error = FileUtils::unremovedFileText(path, reason);
        return false;
    }
    // Reached after the folder is gone, so a failed removal leaves the album's side file in place.
    QFile::remove(VFileData::vdataFilePath(path));
    return true;
}
