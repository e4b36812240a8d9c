// A project folder's project file, as the program opens the folder: any bytes are either
// refused, or read into a project whose saved text reads back into the same project.
#include "FuzzSupport.h"

#include "src/Core/Project/Project.h"

#include <QDir>

#include <memory>

namespace {

QString folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    folder = FuzzSupport::scratch() + QStringLiteral("site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!FuzzSupport::writeFile(folder + Project::projectFileName(), FuzzSupport::bytesOf(data, size)))
        std::abort();
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return 0;
    const QString saved = project->toString();
    auto again = std::make_unique<Project>();
    if (!again->fromString(saved)
        || FuzzSupport::withoutSaveDependentValues(again->toString())
               != FuzzSupport::withoutSaveDependentValues(saved)) {
        fprintf(stderr, "project read from the fuzzed file does not read back the same once saved\n");
        std::abort();
    }
    project->closeProject();
    return 0;
}
