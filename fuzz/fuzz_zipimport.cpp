// A project archive imported as the program imports one: any bytes are either refused with
// nothing left behind, or make one new project folder; nothing lands outside it.
#include "FuzzSupport.h"

#include "src/Core/Settings/AppSettings.h"
#include "src/ImportExport/ProjectImportExport.h"

#include <QDir>
#include <QDirIterator>

namespace {

QString archivePath;
QString projectsFolder;

// Walks the scratch home but its hidden settings folders: only the archive, the projects
// folder with its parents and the imported folder may be there.
void checkNothingOutside(const QString &allowed)
{
    const QString home = FuzzSupport::scratch();
    QDirIterator written(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = written.next();
        if (path.midRef(home.size()).startsWith(QLatin1Char('.')) || path == archivePath)
            continue;
        if (!allowed.isEmpty() && (path + QLatin1Char('/')).startsWith(allowed))
            continue;
        if (!projectsFolder.startsWith(path + QLatin1Char('/'))) {
            fprintf(stderr, "the import left %s\n", qPrintable(path));
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    archivePath = FuzzSupport::scratch() + QStringLiteral("fuzzed.slprj");
    projectsFolder = AppSettings::instance()->projectsFolder();
    if (!QDir().mkpath(projectsFolder))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!FuzzSupport::writeFile(archivePath, FuzzSupport::bytesOf(data, size)))
        std::abort();
    for (const bool utf8Names : {true, false}) {
        QString name;
        QString error;
        const bool imported = ProjectImportExport::unzipProject(archivePath, &name, &error, QString(), utf8Names);
        const QString folder = imported ? projectsFolder + name + QLatin1Char('/') : QString();
        if (imported && (name.isEmpty() || !QFileInfo(folder).isDir())) {
            fprintf(stderr, "an import reported success without its folder\n");
            std::abort();
        }
        checkNothingOutside(folder);
        if (imported)
            QDir(folder).removeRecursively();
    }
    return 0;
}
