/*
 * Packs a project folder into a zip archive and unpacks an archive into a new project folder. The
 * entry points collect the user's choices, put them in a QVariantMap and give it to a worker
 * function through ThreadWorkerDialog; the worker writes success and error text into the same map,
 * from which they are copied out. An import reads the archive up to twice, first with marked UTF-8
 * names, then with the default codec. Both directions build their result aside and put it in place
 * as the last step. Three process-wide hooks can replace the file dialogs, replace file opening
 * and observe unpacked entries.
 */
#include "ProjectImportExport.h"

#include "ConfirmSavePublicationSettingsDialog.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFolderStaging.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/Archive/FolderCompressedArchive.h"
#include "zarnkit/Archive/WholeZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

namespace {

const int kSegmentSize = 10000000;
// Compared after the forbidden characters are dropped. A longer name is not cut: kFallbackName
// replaces it.
const int kMaxNameLength = 128;
// Stands between the project's name and the codec in the archive comment, so a project "Demo"
// gives "Demo#codec#UTF-8". If this or kCodec changes, archives already written fail the first
// reading, and the second takes their whole comment as the name.
const QString kCodecMarker = QStringLiteral("#codec#");
const QString kCodec = QStringLiteral("UTF-8");
const QString kFallbackName = QStringLiteral("imported_project");
// importWorker() recognises this failure by the start of its text, so the text must stay at the
// front of the message and stay untranslated.
const QString kBadCodec = QStringLiteral("Bad codec for ");

// A function-local static is built on first use, whatever the order of static initialisation. The
// reference lets the setter assign to it, and an empty function means the default behaviour.
ProjectImportExport::FileOpener &fileOpener()
{
    static ProjectImportExport::FileOpener opener;
    return opener;
}

// No lock guards the hook and an import calls it on the worker's thread, so it must be set before
// the import starts.
ProjectImportExport::EntryHook &entryHook()
{
    static ProjectImportExport::EntryHook hook;
    return hook;
}

ProjectImportExport::FileAsker &fileAsker()
{
    static ProjectImportExport::FileAsker asker;
    return asker;
}

QString askFile(QWidget *parent, bool save, const QString &title, const QString &start, const QString &filter)
{
    if (fileAsker())
        return fileAsker()(parent, save, title, start, filter);
    return save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                : QFileDialog::getOpenFileName(parent, title, start, filter);
}

bool openForReading(QFile &file)
{
    if (fileOpener())
        return fileOpener()(file);
    return file.open(QIODevice::ReadOnly);
}

// Lets callers pass null for an output they do not want; code here writes output strings through
// it without testing first.
void setText(QString *target, const QString &text)
{
    if (target)
        *target = text;
}

// A name that comes from an archive becomes a folder name: only the characters a typed
// project name may hold are kept, so it can neither climb nor name another folder.
QString folderNameFrom(const QString &name)
{
    // Compiled once for all calls. The Unicode option lets character classes in the pattern cover
    // letters beyond ASCII.
    static const QRegularExpression allowed(FileUtils::regExpFilename(), QRegularExpression::UseUnicodePropertiesOption);
    QString kept;
    QRegularExpressionMatchIterator it = allowed.globalMatch(name);
    // The allowed pieces are joined, so a forbidden character disappears without a substitute. Two
    // different names can end up equal; the search for a free name settles that later.
    while (it.hasNext())
        kept += it.next().captured(0);
    // Trims the ends and folds inner runs of spaces. A name made only of forbidden characters and
    // spaces comes out empty, which the caller must handle.
    return kept.simplified();
}

// Every entry of the projects folder, project or not: an import never fills an existing folder.
QStringList takenNames(const QString &folder)
{
    // Hidden entries occupy a name too, and on Unix the System flag adds broken links, which a
    // plain listing would omit.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString fileNameInTitle(const QString &path)
{
    // The title is rich text, so a file name holding an ampersand or an angle bracket must be
    // escaped to show as it is.
    return QStringLiteral("<b>") + QFileInfo(path).fileName().toHtmlEscaped() + QStringLiteral("</b>");
}

// Unpacks one entry, the current one of the archive, into the file; the file is replaced only
// when the whole entry was read and its checksum matched.
bool extractCurrentEntry(QuaZip &zip, const QString &target, QString *error)
{
    // Reads whichever entry the archive is positioned on and does not move that position: stepping
    // through the entries is the caller's job.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        setText(error, QStringLiteral("can't create zip info ") + zip.getCurrentFileName());
        return false;
    }
    WholeSaveFile file(target);
    // Must come before the open: an archive may hold a file in a subfolder without any entry for
    // the subfolder itself.
    if (!FileUtils::fileMkPath(target)) {
        setText(error, FileUtils::unwrittenFileText(
                           target, FileUtils::folderCreationError(QFileInfo(target).absolutePath())));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        setText(error, FileUtils::unwrittenFileText(target, FileUtils::saveFileOpenError(file)));
        return false;
    }
    // The unpacked size the archive declares for this entry. A copy that ends with any other count
    // is refused, be it a short read or a short write.
    const qint64 expected = entry.usize();
    const qint64 copied = FileUtils::segmentedCopy(entry, file, kSegmentSize);
    // Closing comes before the error test because the checksum is compared when the entry is
    // closed; tested earlier, a damaged entry could pass.
    entry.close();
    if (copied != expected || entry.getZipError() != UNZ_OK) {
        // A disk that refused the file is said as such; a damaged entry by its own text.
        const QString refused = file.cutReason();
        setText(error, refused.isEmpty() ? QStringLiteral("can't create file ") + target
                                         : FileUtils::unwrittenFileText(target, refused));
        return false;
    }
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason)) {
        setText(error, FileUtils::unwrittenFileText(target, reason));
        return false;
    }
    return true;
}

// The folder last chosen only opens the next file dialog there: one not kept is logged.
void keepLastFolder(AppSettings *settings)
{
    QString err;
    if (!settings->saveSettings(&err))
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), err);
}

} // namespace

// Without the dot: the dialog filter and the proposed file name each add their own.
QString ProjectImportExport::archiveSuffix()
{
    return QStringLiteral("slprj");
}

QString ProjectImportExport::archiveFilter()
{
    return tr("SL archives") + QStringLiteral(" (*.") + archiveSuffix() + QLatin1Char(')');
}

void ProjectImportExport::setFileAsker(FileAsker asker)
{
    fileAsker() = std::move(asker);
}

void ProjectImportExport::setFileOpenerForTests(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

void ProjectImportExport::setEntryHookForTests(EntryHook hook)
{
    entryHook() = std::move(hook);
}

bool ProjectImportExport::checkImportProjectFromCommandLine(int argc, char **argv)
{
    // argc counts the program's own name, so 2 means exactly one argument. Any other count returns
    // false without a log line.
    if (argc != 2)
        return false;
    QString name;
    QString error;
    // The empty proposition leaves the naming to the archive's comment.
    if (!importProject(nullptr, QString::fromUtf8(argv[1]), &name, &error, QString())) {
        SLLOG(LogFailure) << error;
        return false;
    }
    SLLOG(LogInfo) << name + QStringLiteral(" was be imported !");
    return true;
}

bool ProjectImportExport::exportProject(QWidget *parent, Project *project, QString *archiveFileName,
                                        QString *error)
{
    // Cleared first, so that a false return with an empty text means the user cancelled one of the
    // two dialogs.
    setText(error, QString());
    if (!project || !project->isOpened()) {
        setText(error, tr("No opened project"));
        return false;
    }
    AppSettings *settings = AppSettings::instance();
    bool integrate = settings->savePubSettingsInArchive();
    ConfirmSavePublicationSettingsDialog confirm(parent, &integrate);
    if (confirm.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled question does not change the remembered choice.
    settings->setSavePubSettingsInArchive(integrate);

    QString folder = settings->exportLastFolder();
    if (folder.isEmpty())
        folder = ApplicationUtils::pathDocuments();
    // The proposed file name is appended directly, so the folder has to end with a slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // At five past two in the afternoon the name of "Demo" ends in "-14h05.slprj". The quotes make
    // the h a plain letter instead of an hour field, and no colon is used because Windows forbids
    // it in file names.
    const QString proposed = project->name() + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh'h'mm")) + QLatin1Char('.')
        + archiveSuffix();
    const QString path = askFile(parent, true, tr("export a project"), folder + proposed, archiveFilter());
    if (path.isEmpty())
        return false;
    const QFileInfo chosen(path);
    setText(archiveFileName, chosen.fileName());
    settings->setExportLastFolder(chosen.absolutePath());
    keepLastFolder(settings);

    // The worker gets copies of the folder and the name, not the Project, so its thread never
    // touches the open project.
    QVariantMap params;
    params.insert(QStringLiteral("project_path"), project->folder());
    params.insert(QStringLiteral("project_name"), project->name());
    params.insert(QStringLiteral("archive_fileName"), path);
    params.insert(QStringLiteral("s_error"), error ? *error : QString());
    params.insert(QStringLiteral("b_save_pub_settings"), integrate);
    ThreadWorkerDialog worker(parent, tr("Export %1 in progress").arg(fileNameInTitle(path)) + QStringLiteral("..."));
    worker.exec(params, &ProjectImportExport::exportWorker);
    setText(error, params.value(QStringLiteral("s_error")).toString());
    // A missing key reads as false, so a worker that did not reach its end counts as a failed
    // export.
    return params.value(QStringLiteral("success")).toBool();
}

// The keys must match those of exportProject() letter for letter: a misspelt one reads as an empty
// string or false and raises no error.
void ProjectImportExport::exportWorker(QVariantMap &params)
{
    QString error = params.value(QStringLiteral("s_error")).toString();
    const bool success = zipProject(params.value(QStringLiteral("project_path")).toString(),
                                    params.value(QStringLiteral("project_name")).toString(),
                                    params.value(QStringLiteral("archive_fileName")).toString(), &error,
                                    params.value(QStringLiteral("b_save_pub_settings")).toBool());
    params.insert(QStringLiteral("success"), success);
    params.insert(QStringLiteral("s_error"), error);
}

bool ProjectImportExport::zipProject(const QString &projectFolder, const QString &projectName,
                                     const QString &archive, QString *error, bool withPublicationSettings)
{
    QString folder = projectFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList names;
    // The names are relative to the folder: they are joined to it for reading and used unchanged
    // as entry names, which lets an import rebuild the same tree anywhere.
    FileUtils::listFilesInFileSystem(folder, names, true);
    // An archive written into the project folder is no part of the project: an earlier one of
    // the same name stays out of the new one.
    const QString earlier = QFileInfo(archive).canonicalFilePath();

    // Written beside the archive and put in place whole: an earlier archive of the same name
    // stays until then, and a partial one never reaches the disk under its name.
    WholeZipArchive writer(archive);
    QuaZip &zip = writer.zip();
    // Set before any entry is added, since names and comment are encoded with these codecs and the
    // comment's marker promises UTF-8.
    zip.setFileNameCodec(kCodec.toLatin1().constData());
    zip.setCommentCodec(kCodec.toLatin1().constData());
    QString reason;
    if (!writer.open(&reason)) {
        setText(error, FileUtils::unwrittenFileText(archive, reason));
        return false;
    }
    zip.setComment(projectName + kCodecMarker + kCodec);
    // A disk that refuses the archive is said as such; another failure by its own text.
    const auto fail = [&writer, &archive, error](const QString &text) {
        const QString refused = writer.writeFailure();
        setText(error, refused.isEmpty() ? text : FileUtils::unwrittenFileText(archive, refused));
        return false;
    };
    for (const QString &name : qAsConst(names)) {
        // Compared with the end of the relative path, so the file is left out whichever subfolder
        // holds it.
        if (!withPublicationSettings && name.endsWith(QLatin1String("publication_settings.xml")))
            continue;
        // Canonical paths see through links and relative parts. They are empty for a file that
        // does not exist, so without the first test a broken link in the project would equal an
        // archive not yet written.
        if (!earlier.isEmpty() && QFileInfo(folder + name).canonicalFilePath() == earlier)
            continue;
        QFile file(folder + name);
        if (!openForReading(file))
            return fail(QStringLiteral("can't open ") + name);
        QuaZipFile entry(&zip);
        // No password is given. The negative window size makes raw deflate data without a zlib
        // header, as the zip format requires. QuaZipNewInfo takes the entry's time from the file
        // on disk.
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name, folder + name), nullptr, 0, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY))
            return fail(QStringLiteral("can't create zip info ") + name);
        // Taken before the copy, so a file that grows or shrinks while it is being read fails the
        // export instead of being stored half changed.
        const qint64 size = file.size();
        const qint64 copied = FileUtils::segmentedCopy(file, entry, kSegmentSize);
        file.close();
        // Closing writes out the last compressed data and the entry's checksum, so an error there
        // shows only in the test that follows.
        entry.close();
        if (copied != size || entry.getZipError() != ZIP_OK)
            return fail(QStringLiteral("can't write ") + name);
    }
    // Until this succeeds nothing stands under the archive's name; every earlier return leaves
    // without it.
    if (!writer.commit(&reason)) {
        setText(error, FileUtils::unwrittenFileText(archive, reason));
        return false;
    }
    return true;
}

bool ProjectImportExport::importProjectFromArchive(QWidget *parent, QString *newProjectName, QString *error)
{
    AppSettings *settings = AppSettings::instance();
    QString folder = settings->importLastFolder();
    if (folder.isEmpty())
        folder = ApplicationUtils::pathDocuments();
    const QString path = askFile(parent, false, tr("Import a project"), folder, archiveFilter());
    if (path.isEmpty())
        return false;
    // Remembered as soon as a file is chosen, whether or not the import then succeeds.
    settings->setImportLastFolder(QFileInfo(path).absolutePath());
    keepLastFolder(settings);
    return importProject(parent, path, newProjectName, error, QString());
}

bool ProjectImportExport::importProject(QWidget *parent, const QString &archive, QString *newProjectName,
                                        QString *error, const QString &nameProposition)
{
    if (archive.isEmpty())
        return false;
    QVariantMap params;
    params.insert(QStringLiteral("archive_fileName"), archive);
    // The caller's own value goes in because the worker replaces it only on success: after a
    // failure the same text is written back and the caller's name is unchanged.
    params.insert(QStringLiteral("new_project"), newProjectName ? *newProjectName : QString());
    params.insert(QStringLiteral("s_error"), error ? *error : QString());
    params.insert(QStringLiteral("project_name_proposition"), nameProposition);
    ThreadWorkerDialog worker(parent, tr("Import %1 in progress").arg(fileNameInTitle(archive)) + QStringLiteral("..."));
    worker.exec(params, &ProjectImportExport::importWorker);

    const QString name = params.value(QStringLiteral("new_project")).toString();
    setText(newProjectName, name);
    setText(error, params.value(QStringLiteral("s_error")).toString());
    const bool ok = params.value(QStringLiteral("success")).toBool();
    // Done after the worker has finished and with the name the project really got, which may carry
    // a number, since the settings file is looked up under that name.
    if (ok)
        addServerSettingsToWallet(name);
    return ok;
}

void ProjectImportExport::importWorker(QVariantMap &params)
{
    const QString archive = params.value(QStringLiteral("archive_fileName")).toString();
    const QString proposition = params.value(QStringLiteral("project_name_proposition")).toString();
    QString name;
    QString error;
    bool success = unzipProject(archive, &name, &error, proposition, true);
    if (!success) {
        // Read again as another tool's archive; when that fails too, an archive of ours says
        // why it failed as one.
        const QString ours = error.startsWith(kBadCodec) ? QString() : error;
        // The second reading overwrites the error, which is why the first one was copied. For an
        // archive without the marker the copy is empty and the second reading's error stands; for
        // a marked archive with a damaged entry the first error is put back.
        success = unzipProject(archive, &name, &error, proposition, false);
        if (!success && !ours.isEmpty())
            error = ours;
    }
    params.insert(QStringLiteral("success"), success);
    params.insert(QStringLiteral("s_error"), error);
    if (success)
        params.insert(QStringLiteral("new_project"), name);
}

bool ProjectImportExport::unzipProject(const QString &archive, QString *newProjectName, QString *error,
                                       const QString &nameProposition, bool utf8Names)
{
    const QString projectsFolder = AppSettings::instance()->projectsFolder();
    QuaZip zip(archive);
    // The codecs must be in place before the comment and the entry names are read, because they
    // decide how the bytes are decoded.
    if (utf8Names) {
        zip.setFileNameCodec(kCodec.toLatin1().constData());
        zip.setCommentCodec(kCodec.toLatin1().constData());
    }
    if (!zip.open(QuaZip::mdUnzip)) {
        setText(error, tr("The archive %1 could not be opened.").arg(QDir::toNativeSeparators(archive)));
        return false;
    }
    QString comment = zip.getComment();
    if (utf8Names) {
        const int marker = comment.indexOf(kCodecMarker);
        // In "Demo#codec#UTF-8" the marker starts at 4 and is 7 long, so the text from 11 on must
        // equal "UTF-8" exactly, and the 4 characters before the marker are the name. Text after
        // the codec makes the comparison fail.
        if (marker < 0 || comment.mid(marker + kCodecMarker.size()) != kCodec) {
            zip.close();
            setText(error, kBadCodec + archive);
            return false;
        }
        comment = comment.left(marker);
    }
    // A proposition wins over the comment, but both pass the same filter, so neither reaches the
    // disk as given.
    QString name = folderNameFrom(nameProposition.isEmpty() ? comment : nameProposition);
    if (name.isEmpty() || name.size() > kMaxNameLength)
        name = kFallbackName;

    if (!QDir().mkpath(projectsFolder)) {
        zip.close();
        setText(error, QStringLiteral("can't create folder ") + projectsFolder);
        return false;
    }
    // Unpacked apart and put in place whole: an import cut short leaves nothing that lists as a
    // project, and each reading of the archive starts from an empty folder.
    ProjectFolderStaging staging(projectsFolder);
    QString reason;
    if (!staging.begin(&reason)) {
        zip.close();
        setText(error, reason);
        return false;
    }
    // If "Demo" exists, a number in brackets is added until the name is free. Files count as well
    // as folders, since either would block the new folder.
    const QString folderName
        = StringUtils::findNoExistantName(takenNames(projectsFolder), name, QStringLiteral(" (%1)"), QString());
    const QString destination = staging.path();
    // The staged folder goes with the staging; the user is told of the project's folder.
    const auto fail = [&zip, &staging, &folderName, error](const QString &text) {
        zip.close();
        setText(error, staging.shown(text, folderName));
        return false;
    };
    // Looks at the whole archive before the first write. The loop below joins entry names to the
    // destination without another test, so this call must stay ahead of it.
    if (!FolderCompressedArchive::entriesStayInside(zip, destination))
        return fail(QStringLiteral("Unsafe entries in ") + archive);

    // goToNextFile() returns false both at the end of the list and on an error, so leaving the
    // loop does not prove that every entry was seen.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return fail(QStringLiteral("can't get zip info ") + zip.getCurrentFileName());
        const QString target = destination + info.name;
        // Other zip tools store folders as entries of their own.
        if (info.name.endsWith(QLatin1Char('/'))) {
            // Creates empty folders too, which no file entry would bring into being.
            if (!QDir().mkpath(target))
                return fail(QStringLiteral("can't create file ") + target);
            continue;
        }
        // Folder entries have already been skipped, so the hook sees file entries only. It returns
        // nothing and cannot refuse an entry.
        if (entryHook())
            entryHook()(info.name);
        QString entryError;
        if (!extractCurrentEntry(zip, target, &entryError))
            return fail(entryError);
    }
    // Read before close(), which sets the error anew. At the normal end of the list the code is
    // UNZ_OK; another value means the listing broke off and files may be missing.
    const bool listed = zip.getZipError() == UNZ_OK;
    zip.close();
    if (!listed || zip.getZipError() != UNZ_OK)
        return fail(QStringLiteral("Errors occured during unzip ") + archive);
    // Tested while the files are still staged, so an ordinary zip file without a project in it
    // never appears among the projects.
    if (!QFileInfo::exists(destination + Project::projectFileName()))
        return fail(tr("%1 holds no project").arg(QFileInfo(archive).fileName()));
    QString placed;
    // The only step that makes the import visible in the projects folder. The name it reports in
    // placed, not the one worked out earlier, goes back to the caller.
    if (!staging.place(folderName, &placed, &reason))
        return fail(reason);
    setText(newProjectName, placed);
    return true;
}

// Returns nothing because the project is already in place: whatever goes wrong here, the import
// still counts as successful.
void ProjectImportExport::addServerSettingsToWallet(const QString &projectName)
{
    const QString file = AppSettings::instance()->projectsFolder() + projectName
        + QStringLiteral("/settings/publication_settings.xml");
    if (!QFileInfo::exists(file))
        return;
    PublicationSettings settings;
    // An unreadable settings file is passed over without a message.
    if (!settings.read(file))
        return;
    const ServerSettings server = settings.serverSettings();
    // A project never published carries no server: nothing worth a wallet entry.
    if (server.isEmptySettings())
        return;
    ConnexionWalletManager wallet;
    // Importing the same archive again makes another project but must not add a second entry for
    // the same server.
    if (wallet.identicalSettingsExists(server))
        return;
    QString error;
    // The entry for a project "Demo" is labelled "Import Demo". A failure is only logged.
    if (wallet.writeSettings(server, QStringLiteral("Import ") + projectName, &error))
        SLLOG(LogInfo) << QStringLiteral("writeSettings OK ") + projectName;
    else
        SLLOG(LogFailure) << QStringLiteral("the server of") << projectName
                          << QStringLiteral("could not be added to the connection wallet:") << error;
}
