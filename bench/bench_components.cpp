// Page components: a page of 200 image components written in write mode (each image reads its
// picture's size to keep its published size in step) and generated, and a page including sub
// pages five deep generated; prints the times.

#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Creates a project on disk, then runs two independent measurements with the same generate()
// function. The first builds a page of images in memory, turns it into text and generates it. The
// second saves a chain of pages that include one another and generates only the top one, so the
// rest are reached through the sub-page components. The pictures must be on disk before either
// measurement, since both refer to them by key.
const int imageCount = 200;
const int subPageDepth = 5;

// Appends a new component to the row and makes the row its parent; both steps are needed for the
// tree to be linked downwards and upwards. The caller sets the component up afterwards through the
// returned pointer.
template <typename T>
T *addBloc(DataRow *row)
{
    auto *bloc = new T;
    row->elementList().append(bloc);
    bloc->setParentGeneric(row);
    return bloc;
}

// Saves a project file with one Project object and opens it with another, so the bench works on a
// project loaded from disk. Returns null if either step fails. The files live in scratch, which
// must therefore outlive the project.
std::unique_ptr<Project> newProject(const QTemporaryDir &scratch)
{
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return nullptr;
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return nullptr;
    return project;
}

// Generates the page in publication mode and returns its HTML. The key tells the page context
// which page is being generated; the page itself is passed separately and is not looked up by that
// key.
QString generate(Project *project, Page *page, const QString &key)
{
    SynchronizationContext run(project);
    run.setMode(SynchronizationContext::PublicationMode);
    PageSynchroContext pageContext;
    pageContext.pageKey = key;
    run.setPageSynchroContext(&pageContext);
    QString html;
    IndentedTextWriter writer(&html);
    for (DataContainer *container : page->layout()->containers())
        container->writeHtml(&run, &writer);
    // Without this, text still buffered in the writer could be missing from the returned string.
    writer.flush();
    return html;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Declared before the project, so the folder is removed only after the project is destroyed.
    QTemporaryDir scratch;
    const std::unique_ptr<Project> project = newProject(scratch);
    if (!project) {
        std::fprintf(stderr, "cannot create the project\n");
        return 1;
    }

    const QString images = project->path(Project::ResourcesFolder) + QStringLiteral("sl_images/");
    // QImage::save does not create missing folders, so this comes before the pictures are written.
    QDir().mkpath(images);
    Page imagePage;
    auto *container = new DataContainer;
    imagePage.layout()->containerList().append(container);
    for (int i = 0; i < imageCount; ++i) {
        // Widths go from 400 to 599, so each picture has its own size to be read.
        QImage picture(400 + i, 300, QImage::Format_RGB32);
        // The modulo keeps the hue within the 0 to 359 that fromHsv accepts, should imageCount
        // grow beyond 360.
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        const QString name = QStringLiteral("picture%1.png").arg(i);
        picture.save(images + name);
        // Four pictures a row, a quarter of its width each.
        DataRow *row = i % 4 == 0 ? container->addRow() : qobject_cast<DataRow *>(container->rows().last());
        // Picture 0 opens the first row, so last() always finds one: pictures 0 to 3 share row 0,
        // picture 4 opens row 1, and 200 pictures make 50 rows.
        auto *image = addBloc<DataCompImage>(row);
        // Bootstrap's grid has 12 columns, so a weight of 3 on each screen lets four pictures fill
        // a row.
        for (int screen = 0; screen < 4; ++screen)
            image->blocBootstrapProperties()->setWeight(3, screen);
        // The key is relative to the resources folder, where the picture was saved under the same
        // sl_images/ prefix.
        image->images()->normal()->setKey(QStringLiteral("sl_images/") + name);
    }
    // Gives the page its project before it is written, as the picture keys are relative to that
    // project's folders.
    imagePage.setGlobalContext(project.get());

    QElapsedTimer timer;
    timer.start();
    // The page is written to a string, so this time contains no writing of a page file.
    const QString written = imagePage.toString(QStringLiteral("Page"));
    const qint64 writeMs = timer.elapsed();
    timer.restart();
    const QString imageHtml = generate(project.get(), &imagePage, QStringLiteral("pages/images.xml"));
    const qint64 imageGenerationMs = timer.elapsed();

    // Page k includes page k + 1; the last one holds one row of images.
    for (int level = subPageDepth; level >= 0; --level) {
        // Counting down saves each page before the one that includes it. Six files result, level5
        // to level0, which makes five inclusions.
        Page page;
        auto *levelContainer = new DataContainer;
        page.layout()->containerList().append(levelContainer);
        DataRow *row = levelContainer->addRow();
        // Level 4 refers to pages/level5.xml, and level 5 ends the chain with an image instead of
        // another page.
        if (level < subPageDepth)
            addBloc<DataCompSubPage>(row)->setSubPageKey(QStringLiteral("pages/level%1.xml").arg(level + 1));
        else
            addBloc<DataCompImage>(row)->images()->normal()->setKey(QStringLiteral("sl_images/picture0.png"));
        (void)page.save(project->path(Project::ElementsFolder) + QStringLiteral("pages/level%1.xml").arg(level));
    }
    Page top;
    top.openByKey(project.get(), QStringLiteral("pages/level0.xml"));
    // Restarted after the top page is opened, so that reading it is not counted; generation starts
    // from a loaded page, as for the images.
    timer.restart();
    const QString nestedHtml = generate(project.get(), &top, QStringLiteral("pages/level0.xml"));
    const qint64 nestedMs = timer.elapsed();

    std::printf("page of %d image components: written (picture sizes read) in %lld ms (%d characters)\n", imageCount,
                writeMs, int(written.size()));
    std::printf("page of %d image components: generated in %lld ms (%d characters)\n", imageCount,
                imageGenerationMs, int(imageHtml.size()));
    // Counts how often the wrapper's name occurs in the HTML, which shows whether the included
    // pages reached the output.
    std::printf("page including sub pages %d deep: generated in %lld ms (%d sub-page wrappers)\n", subPageDepth,
                nestedMs, int(nestedHtml.count(QStringLiteral("sl-subpage-wrapper"))));
    return 0;
}
