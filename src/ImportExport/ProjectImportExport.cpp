#include "ProjectImportExport.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/Archive/FolderCompressedArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

void setText(QString *target, const QString &text)
{
    if (target)
        *target = text;
}

// A folder name made of the characters file names allow here; empty when none is left.
QString cleanFolderName(const QString &name)
{
    const QRegularExpression allowed(FileUtils::regExpFilename());
    QString kept;
    QRegularExpressionMatchIterator it = allowed.globalMatch(name);
    while (it.hasNext())
        kept += it.next().captured(0);
    return kept.simplified();
}

} // namespace

QString ProjectImportExport::archiveSuffix()
{
    return QStringLiteral("slprj");
}

bool ProjectImportExport::checkImportProjectFromCommandLine(int argc, char **argv)
{
    if (argc != 2)
        return false;
    QString name;
    QString error;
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
    setText(error, QString());
    if (!project || !project->isOpened()) {
        setText(error, tr("No opened project"));
        return false;
    }
    AppSettings *settings = AppSettings::instance();
    QString folder = settings->exportLastFolder();
    if (folder.isEmpty())
        folder = ApplicationUtils::pathDocuments();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString proposed = project->name() + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh'h'mm")) + QLatin1Char('.')
        + archiveSuffix();
    const QString filter = tr("SL archives") + QStringLiteral(" (*.") + archiveSuffix() + QLatin1Char(')');
    const QString path = QFileDialog::getSaveFileName(parent, tr("export a project"), folder + proposed, filter);
    if (path.isEmpty())
        return false;
    const QFileInfo chosen(path);
    setText(archiveFileName, chosen.fileName());
    settings->setExportLastFolder(chosen.absolutePath());
    settings->saveSettings();

    FolderCompressedArchive archive(path);
    archive.setFolder(project->folder());
    if (!settings->savePubSettingsInArchive())
        archive.excludeFile(QStringLiteral("settings/publication_settings.xml"));
    if (!archive.compress(nullptr)) {
        setText(error, archive.errorMessage());
        return false;
    }
    return true;
}

bool ProjectImportExport::importProject(QWidget *parent, const QString &archive, QString *newProjectName,
                                        QString *error, const QString &nameProposition)
{
    Q_UNUSED(parent)
    if (archive.isEmpty())
        return false;
    if (!QFileInfo(archive).isFile()) {
        setText(error, tr("can't open archive") + archive);
        return false;
    }
    const QString projectsFolder = AppSettings::instance()->projectsFolder();
    if (!QDir().mkpath(projectsFolder)) {
        setText(error, tr("can't create folder ") + projectsFolder);
        return false;
    }
    QString name = cleanFolderName(nameProposition.isEmpty() ? QFileInfo(archive).completeBaseName()
                                                             : nameProposition);
    if (name.isEmpty())
        name = QStringLiteral("imported_project");
    // Any folder there is taken, project or not: an import never fills an existing folder.
    const QStringList taken = QDir(projectsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    name = StringUtils::findNoExistantName(taken, name, QStringLiteral(" (%1)"), QString());
    const QString destination = projectsFolder + name + QLatin1Char('/');
    if (!QDir().mkpath(destination)) {
        setText(error, tr("can't create folder ") + destination);
        return false;
    }

    FolderCompressedArchive unpacker(archive);
    unpacker.setFolder(destination);
    QString failure;
    if (!unpacker.uncompress(nullptr))
        failure = unpacker.errorMessage();
    else if (!QFileInfo::exists(destination + Project::projectFileName()))
        failure = tr("%1 holds no project").arg(QFileInfo(archive).fileName());
    if (!failure.isEmpty()) {
        QDir(destination).removeRecursively();
        setText(error, failure);
        return false;
    }
    setText(newProjectName, name);
    return true;
}
