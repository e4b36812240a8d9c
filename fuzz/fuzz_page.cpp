// A page file of the open project, as the program opens it: any bytes are either refused, or
// read into a page whose saved text reads back into the same page.
#include "FuzzSupport.h"

#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"

#include <QDir>

namespace {

QString pagePath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    const QString folder = FuzzSupport::scratch() + QStringLiteral("site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    if (!record.saveNewProject(folder + Project::projectFileName())
        || !Project::instance()->openProject(folder, false))
        std::abort();
    pagePath = folder + QStringLiteral("elements/pages/fuzzed.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!FuzzSupport::writeFile(pagePath, FuzzSupport::bytesOf(data, size)))
        std::abort();
    Page page;
    if (!page.open(pagePath))
        return 0;
    const QString saved = page.toString();
    Page again;
    if (!again.fromString(saved)
        || FuzzSupport::withoutSaveDependentValues(again.toString())
               != FuzzSupport::withoutSaveDependentValues(saved)) {
        fprintf(stderr, "page read from the fuzzed file does not read back the same once saved\n");
        std::abort();
    }
    return 0;
}
