#include "PagesToSaveAgain.h"

#include "Page.h"
#include "platform/log/Log.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Pages are saved on the GUI thread and by the worker that makes a project.
QMutex &listLock()
{
    static QMutex lock;
    return lock;
}

QStringList readList(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QStringList();
    return QString::fromUtf8(FileUtils::readFileContent(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A picture sized by its column whose size is unknown, as a write without its file leaves it,
// and whose file still does not read: saved now, the page would hold the same again.
bool awaitsUnreadFile(const QList<DataComponent *> &components, const Project *project)
{
    for (const DataComponent *component : components) {
        const auto *image = qobject_cast<const DataCompImage *>(component);
        const EntityRefImage *picture = image ? image->images()->normal() : nullptr;
        if (picture && !picture->key().isEmpty() && !picture->transformation().maxSize().isValid()
            && !picture->imageSize(project).isValid())
            return true;
    }
    return false;
}

} // namespace

QString PagesToSaveAgain::filePath(const Project *project)
{
    const QString folder = Project::buildPath(project, Project::SettingsFolder);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("pages_to_save_again");
}

QStringList PagesToSaveAgain::keys(const Project *project)
{
    QMutexLocker locker(&listLock());
    return readList(filePath(project));
}

bool PagesToSaveAgain::note(const Project *project, const QString &pageKey, bool due)
{
    const QString path = filePath(project);
    if (path.isEmpty() || pageKey.isEmpty())
        return true;
    QMutexLocker locker(&listLock());
    QStringList keys = readList(path);
    if (keys.contains(pageKey) == due)
        return true;
    if (due)
        keys << pageKey;
    else
        keys.removeAll(pageKey);
    QString reason;
    const bool written = keys.isEmpty() ? !QFile::exists(path) || QFile::remove(path)
                                        : FileUtils::writeFileContent(path, keys.join(QLatin1Char('\n')).toUtf8() + '\n', &reason);
    if (!written)
        SLLOG(LogProjectFailure) << QStringLiteral("PagesToSaveAgain::note") << FileUtils::unwrittenFileText(path, reason);
    return written;
}

bool PagesToSaveAgain::awaitPictureFiles(const QList<DataComponent *> &components)
{
    for (const DataComponent *component : components) {
        const auto *image = qobject_cast<const DataCompImage *>(component);
        if (image && image->awaitsPictureSize())
            return true;
    }
    return false;
}

void PagesToSaveAgain::saveDuePages(Project *project)
{
    if (!project)
        return;
    for (const QString &key : keys(project)) {
        Page page;
        if (!page.openByKey(project, key)) {
            // A page removed needs no save; one there that does not read waits.
            if (!FileUtils::entryExists(project->keyPath(Project::ElementsFolder, key)))
                (void)note(project, key, false); // logged
            continue;
        }
        if (awaitsUnreadFile(page.components(), project))
            continue;
        // A save notes the page again, as it then stands.
        QString reason;
        if (!page.save(project, &reason))
            SLLOG(LogProjectFailure) << QStringLiteral("PagesToSaveAgain::saveDuePages") << key << reason;
    }
}
