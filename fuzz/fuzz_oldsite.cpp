// A site folder of the older project format imported into a fresh project: its project file,
// then after a line "@@page@@" a page, then after "@@vdir@@" the virtual folder of its pages.
// An input that starts as a zip does ("PK") is a zip imported as "From zip" imports one:
// unpacked into a temporary folder, its site found and imported. Nothing the import writes may
// land outside the project folder, and the unpacked zip leaves no file behind.
#include "FuzzSupport.h"

#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/Core/Project/Project.h"
#include "src/Migration_SL4/MigrationInfos.h"
#include "src/Migration_SL4/MigrationSL4.h"

#include <QDir>
#include <QDirIterator>
#include <QList>

#include <algorithm>
#include <memory>

namespace {

const QByteArray PageMark("@@page@@\n");
const QByteArray VirtualFolderMark("@@vdir@@\n");
const QByteArray ZipMark("PK");

QString zipPath;

// The parts of the input, cut at the marks that are present.
QList<QByteArray> parts(const QByteArray &input)
{
    const int page = input.indexOf(PageMark);
    const int vdir = input.indexOf(VirtualFolderMark, page < 0 ? 0 : page);
    QByteArray project = input;
    QByteArray pageText;
    QByteArray vdirText;
    if (vdir >= 0) {
        vdirText = input.mid(vdir + VirtualFolderMark.size());
        project = input.left(vdir);
    }
    if (page >= 0) {
        pageText = project.mid(page + PageMark.size());
        project = project.left(page);
    }
    return {project, pageText, vdirText};
}

void checkInside(const QString &run, const QStringList &allowed)
{
    QDirIterator written(run, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = written.next();
        const QString entry = path + QLatin1Char('/');
        const bool inside = std::any_of(allowed.cbegin(), allowed.cend(),
                                        [&entry](const QString &folder) { return entry.startsWith(folder); });
        if (!inside) {
            fprintf(stderr, "the import wrote %s outside the project folder\n", qPrintable(path));
            std::abort();
        }
    }
}

// The temporary folder the zip is unpacked into lies in the scratch folder's tmp/.
QString temporaryFolder()
{
    return FuzzSupport::scratch() + QStringLiteral("tmp/");
}

int importZip(const QString &run, const QByteArray &zip)
{
    const QString projectFolder = run + QStringLiteral("project/");
    if (!QDir().mkpath(projectFolder + QStringLiteral("elements/pages")) || !FuzzSupport::writeFile(zipPath, zip))
        std::abort();
    QFile::remove(ConnexionWalletManager::walletFilePath());
    Project record;
    Project *project = Project::instance();
    if (!record.saveNewProject(projectFolder + Project::projectFileName()) || !project->openProject(projectFolder, false))
        std::abort();
    MigrationInfos infos;
    QString error;
    MigrationSL4::migrateFromZip(nullptr, &error, &infos);
    project->closeProject();

    checkInside(run, {projectFolder, zipPath + QLatin1Char('/')});
    QDirIterator left(temporaryFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    if (left.hasNext()) {
        fprintf(stderr, "the unpacked zip left %s\n", qPrintable(left.next()));
        std::abort();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    if (!QDir().mkpath(temporaryFolder()))
        std::abort();
    qputenv("TMPDIR", QFile::encodeName(temporaryFolder()));
    zipPath = FuzzSupport::scratch() + QStringLiteral("run/old.zip");
    MigrationSL4::setSourceAsker([](QWidget *, bool zip, const QString &, const QString &) {
        return zip ? zipPath : QString();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString run = FuzzSupport::scratch() + QStringLiteral("run/");
    QDir(run).removeRecursively();
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    if (bytes.startsWith(ZipMark))
        return importZip(run, bytes);
    const QString site = run + QStringLiteral("old/web_sites/site_1/");
    const QString projectFolder = run + QStringLiteral("project/");
    const QList<QByteArray> input = parts(bytes);
    if (!QDir().mkpath(site + QStringLiteral("web_pages")) || !QDir().mkpath(site + QStringLiteral("resources/images"))
        || !QDir().mkpath(projectFolder + QStringLiteral("elements/pages"))
        || !FuzzSupport::writeFile(site + QStringLiteral("web_project.xml"), input.at(0))
        || !FuzzSupport::writeFile(site + QStringLiteral("web_pages/home.wpml"), input.at(1))
        || !FuzzSupport::writeFile(site + QStringLiteral("web_pages/$virtual_dir_vdir_pages.xml"), input.at(2))
        || !FuzzSupport::writeFile(site + QStringLiteral("resources/images/img01.png"), QByteArray("png")))
        std::abort();

    Project record;
    auto project = std::make_unique<Project>();
    if (!record.saveNewProject(projectFolder + Project::projectFileName()) || !project->openProject(projectFolder, false))
        std::abort();
    MigrationInfos infos;
    MigrationSL4::migrateProjectFolder(QStringLiteral("old"), site, project.get(), &infos);
    project->closeProject();

    checkInside(run, {projectFolder, run + QStringLiteral("old/")});
    return 0;
}
