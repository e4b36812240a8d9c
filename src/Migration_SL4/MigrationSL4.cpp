/*
 * Finds the site of an older project in a folder or a zip and runs ProjectSl4 over it. Both public
 * roads check that a project is open, ask for the source, remember its folder and end in
 * migrateProjectFolder; the zip road first unpacks into a temporary folder. A failure before the
 * reader starts goes back as text in error, while what the reader could not import is collected in
 * its MigrationInfos and does not stop the run.
 */
#include "MigrationSL4.h"

#include "MigrationInfos.h"
#include "ProjectSl4.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/Archive/FolderCompressedArchive.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace {

const int kCopySegment = 10000000;
const QString kProjectFile = QStringLiteral("web_project.xml");

// One asker serves both roads. It is returned by reference so that setSourceAsker can replace it,
// and it is made at its first use.
MigrationSL4::SourceAsker &sourceAsker()
{
    static MigrationSL4::SourceAsker asker;
    return asker;
}

// A cancelled dialog gives an empty text, which both callers take as the user's cancel and answer
// with false and no error text.
QString askSource(QWidget *parent, bool zip, const QString &title, const QString &start)
{
    if (sourceAsker())
        return sourceAsker()(parent, zip, title, start);
    if (zip)
        return QFileDialog::getOpenFileName(parent, title, start, QStringLiteral("*.zip"));
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

// The result is false in every case, so a caller can record the text and leave in one statement; a
// null error just drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Called before the chosen source is checked, so a folder without a site is remembered too.
void rememberFolder(const QString &folder)
{
    AppSettings *settings = AppSettings::instance();
    settings->setMigrationLastFolder(folder);
    // Only where the next file dialog opens: one not kept is logged.
    QString err;
    if (!settings->saveSettings(&err))
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), err);
}

// Unpacks the current entry of the zip, a file, into target.
bool unzipFile(QuaZip &zip, const QuaZipFileInfo64 &info, const QString &target, QString *error)
{
    // The entry is opened on the zip itself and reads whatever entry the zip stands on, so the
    // caller must not move the zip between reading info and this call.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("can't create zip info ") + info.name);
    QString folderError;
    // A zip may hold a file without an entry for its folder, so the folder is made here as well.
    if (!FileUtils::fileMkPath(target, &folderError))
        return fail(error, FileUtils::unwrittenFileText(target, folderError));
    WholeSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, FileUtils::unwrittenFileText(target, FileUtils::saveFileOpenError(file)));
    // A short copy would migrate a truncated file as if it were whole.
    if (FileUtils::segmentedCopy(entry, file, kCopySegment) != qint64(info.uncompressedSize)
        || entry.getZipError() != UNZ_OK) {
        // A reason from the target file means that the write was refused, and the text names the
        // target. Without one the fault lies in reading the entry, and the text names that entry.
        const QString refused = file.cutReason();
        return fail(error, refused.isEmpty() ? QStringLiteral("Errors occured during unzip ") + info.name
                                             : FileUtils::unwrittenFileText(target, refused));
    }
    // A small file reaches the disk only at its last flush.
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason))
        return fail(error, FileUtils::unwrittenFileText(target, reason));
    return true;
}

// Unzips every entry into the folder (which must exist); the first entry's top folder comes back
// in topFolder.
bool unzipSite(QuaZip &zip, const QString &folder, QString *topFolder, QString *error)
{
    // The list of names and the zip's current entry are walked in step, which is why each turn of
    // the loop that goes on ends with goToNextFile.
    const QStringList names = zip.getFileNameList();
    zip.goToFirstFile();
    for (const QString &name : names) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return fail(error, QStringLiteral("can't get zip info ") + name);
        if (info.name == name) {
            // The first name with a slash after its first character decides:
            // "shop/web_project.xml" gives "shop", and later entries do not change it. Starting at
            // 1 keeps a leading slash from giving an empty name.
            const int slash = name.indexOf(QLatin1Char('/'), 1);
            if (topFolder->isEmpty() && slash > 0)
                *topFolder = name.left(slash);
            // Plain joining: folder has to end with a slash.
            const QString target = folder + name;
            // zip -r stores each folder as an entry of its own.
            if (name.endsWith(QLatin1Char('/'))) {
                if (!QDir().mkpath(target))
                    return fail(error, QStringLiteral("can't create file ") + target);
            } else if (!unzipFile(zip, info, target, error)) {
                return false;
            }
        }
        zip.goToNextFile();
    }
    return true;
}

// Where a site may lie below the zip's top folder: the site's folder itself, the older
// project's folder around it, or that folder's web_sites.
const QStringList &siteFoldersInZip()
{
    // The order counts twice: unzippedSiteFolder takes the first match, and the error text of
    // migrateFromZip reads exactly three paths by position.
    static const QStringList folders
        = {QString(), QStringLiteral("web_sites/site_1/"), QStringLiteral("site_1/")};
    return folders;
}

// The first of those that holds web_project.xml, or an empty text.
QString unzippedSiteFolder(const QString &topFolder)
{
    // topFolder has to end with a slash. With "/tmp/x/shop/" and the file in
    // "/tmp/x/shop/web_sites/site_1/", the second candidate matches and that folder is returned.
    for (const QString &folder : siteFoldersInZip()) {
        if (QFileInfo::exists(topFolder + folder + kProjectFile))
            return topFolder + folder;
    }
    return QString();
}

// The paths inside the zip that were looked for, as an archive tool lists them.
QStringList lookedForInZip(const QString &topFolder)
{
    QStringList paths;
    // For "shop" the first path is "shop/web_project.xml"; with no top folder it is
    // "web_project.xml", without a leading slash.
    const QString prefix = topFolder.isEmpty() ? QString() : topFolder + QLatin1Char('/');
    for (const QString &folder : siteFoldersInZip())
        paths << prefix + folder + kProjectFile;
    return paths;
}

} // namespace

void MigrationSL4::setSourceAsker(SourceAsker asker)
{
    sourceAsker() = std::move(asker);
}

bool MigrationSL4::migrateFromFolder(QWidget *parent, QString *error, MigrationInfos *infos)
{
    Project *project = Project::instance();
    if (!project->isOpened())
        return fail(error, tr("pas de projet ouvert"));
    const QString folder
        = askSource(parent, false, tr("Open Sl4 folder"), AppSettings::instance()->migrationLastFolder());
    if (folder.isEmpty())
        return false;
    rememberFolder(folder);
    // The last part of the path names the site: "/home/old/shop" gives "shop", which later appears
    // in the name of the wallet entry.
    const QString siteName = folder.section(QLatin1Char('/'), -1);
    // The user picks the older project's folder, not the site's folder inside it.
    const QString siteFolder = folder + QStringLiteral("/web_sites/site_1/");
    if (!QFileInfo::exists(siteFolder)) {
        SLLOG(LogInfo) << siteFolder + QStringLiteral(" doesnt exists !");
        return fail(error, tr("%1 holds no site to import: its folder web_sites/site_1 is missing.")
                               .arg(QDir::toNativeSeparators(folder)));
    }
    return migrateProjectFolder(siteName, siteFolder, project, infos);
}

bool MigrationSL4::migrateFromZip(QWidget *parent, QString *error, MigrationInfos *infos)
{
    Project *project = Project::instance();
    if (!project->isOpened())
        return fail(error, tr("pas de projet ouvert"));
    const QString zipPath
        = askSource(parent, true, tr("Open Sl4 zip"), AppSettings::instance()->migrationLastFolder());
    if (zipPath.isEmpty())
        return false;
    rememberFolder(QFileInfo(zipPath).absolutePath());

    // The unpacked site is deleted when this object goes out of scope, so the import has to be
    // finished with its files before this function returns.
    QTemporaryDir temporary;
    const QString folder = temporary.path() + QLatin1Char('/');
    QuaZip zip(zipPath);
    if (!temporary.isValid() || !zip.open(QuaZip::mdUnzip))
        return fail(error, QStringLiteral("can't open archive") + zipPath);
    // An entry of an outside zip that would land outside the folder refuses the whole zip.
    if (!FolderCompressedArchive::entriesStayInside(zip, folder)) {
        zip.close();
        return fail(error, QStringLiteral("Unsafe entries in ") + zipPath);
    }
    QString topFolder;
    if (!unzipSite(zip, folder, &topFolder, error)) {
        zip.close();
        return false;
    }
    zip.close();
    // Read after close, so that an error raised by the close itself counts too.
    if (zip.getZipError() != UNZ_OK)
        return fail(error, QStringLiteral("Errors occured during unzip ") + zipPath);
    const QString siteFolder = unzippedSiteFolder(folder + topFolder + QLatin1Char('/'));
    if (siteFolder.isEmpty()) {
        SLLOG(LogInfo) << folder + topFolder + QStringLiteral("/") + kProjectFile + QStringLiteral(" doesnt exists !");
        const QStringList paths = lookedForInZip(topFolder);
        return fail(error, tr("%1 holds no site to import: it has no %2, no %3 and no %4.")
                               .arg(QDir::toNativeSeparators(zipPath), paths.at(0), paths.at(1), paths.at(2)));
    }
    // baseName stops at the first dot: "shop.old.zip" gives the site name "shop".
    return migrateProjectFolder(QFileInfo(zipPath).baseName(), siteFolder, project, infos);
}

// The settings are loaded first because they fix the languages that the pages are converted to,
// and the pages come after the resources because image components look up the names under which
// the pictures were stored. Infos is filled only on success; an early false leaves it as it was.
bool MigrationSL4::migrateProjectFolder(const QString &siteName, const QString &siteFolder, Project *project,
                                        MigrationInfos *infos)
{
    if (!QFileInfo::exists(siteFolder)) {
        SLLOG(LogInfo) << siteFolder + QStringLiteral(" doesnt exists !");
        return false;
    }
    // QDir drops a trailing slash, so exactly one is put back whichever way the caller wrote the
    // path.
    const QString root = QDir(siteFolder).absolutePath() + QLatin1Char('/');
    if (!QFileInfo::exists(root)) {
        SLLOG(LogInfo) << root + QStringLiteral(" doesnt exists !");
        return false;
    }
    ProjectSl4 reader(root, project, siteName);
    if (!reader.loadProjectSettings()) {
        // The reader has its own text for a language mismatch or a refused change of the project.
        // An empty one means that the settings file gave no usable answer, so a general sentence
        // is made, followed by the reasons noted for unread files.
        QString text = reader.errorText();
        if (text.isEmpty()) {
            text = tr("The site cannot be imported: its file %1 cannot be read.").arg(kProjectFile);
            const QStringList unread = reader.infos().unread_files;
            if (!unread.isEmpty())
                text += QLatin1Char('\n') + unread.join(QLatin1Char('\n'));
        }
        // Shown here because this function has no error output; the callers' error text stays as
        // it was.
        MessageBoxZarn::information(nullptr, QString(), text, QMessageBox::Ok);
        return false;
    }
    // Each part records what it could not import in the report shown at the end.
    (void)reader.importFtpSettings();
    (void)reader.importResources(QStringLiteral("$virtual_dir_vdir_my_images.xml"), QStringLiteral("images/"),
                                 project->path(Project::ImagesFolder));
    (void)reader.importResources(QStringLiteral("$virtual_dir_vdir_my_files.xml"), QStringLiteral("tolvane_files/"),
                                 project->path(Project::FilesFolder));
    (void)reader.importGalleries();
    (void)reader.importPages();
    // A project just imported into has nothing generated yet: a failure is only logged.
    QString error;
    if (!GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PageDependantsKind,
                                                             QStringList(), &error))
        SLLOG(LogFailure) << QStringLiteral("MigrationSL4: pages not marked") << error;
    if (infos)
        *infos = reader.infos();
    return true;
}
