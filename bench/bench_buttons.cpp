// Buttons and colour zones: a page of 300 buttons of both kinds and 100 colour zones whose
// sizes, alignments and heights differ per screen, saved, read back and generated; prints the
// times.

#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Button/LocalizedDataButton.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds a page in memory, saves it to a temporary file, reads it into a second Page and generates
// the HTML from that copy. The three steps are timed in this order, each using what the previous
// one produced. The values set per screen differ on purpose, so that they all have to go through
// the file and the markup.
const int buttonCount = 300;
const int zoneCount = 100;

// Creates a component, puts it in the row's list and sets the row as its parent, so that the links
// exist in both directions. The pointer returned is for setting properties; the component stays in
// the row's list. T needs a default constructor.
template <typename T>
T *addBloc(DataRow *row)
{
    auto *bloc = new T;
    row->elementList().append(bloc);
    bloc->setParentGeneric(row);
    return bloc;
}

// Fills one container with 400 rows of one component each: the 300 buttons first, then the 100
// zones.
void fillPage(Page *page)
{
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    for (int each = 0; each < buttonCount; ++each) {
        DataRow *row = container->addRow();
        // Odd numbers get the second kind with its default values, even ones the first kind with a
        // label and per-screen values, so 150 of each.
        if (each % 2) {
            addBloc<DataCompButtonV2>(row);
            continue;
        }
        auto *button = addBloc<DataCompButton>(row);
        // The cast is unchecked: it relies on DataCompButton creating its language data as
        // LocalizedDataButton. The language is the one that generate() asks for.
        static_cast<LocalizedDataButton *>(button->getOrCreateLangData(QStringLiteral("en"), true))
            ->setLabel(QStringLiteral("Button %1").arg(each));
        for (int screen = 0; screen < 4; ++screen) {
            // value() returns something assignable. Size runs 0, 1, 2, 3 over the screens while
            // alignment runs 3, 2, 1, 0, so no two neighbouring screens share a value.
            button->size()->value(screen, 0) = screen;
            button->horizontalAlign()->value(screen, 0) = 3 - screen;
        }
    }
    for (int each = 0; each < zoneCount; ++each) {
        auto *zone = addBloc<DataCompColor>(container->addRow());
        // The loop then replaces this starting height on the four screens with 40, 50, 60 and 70.
        zone->heightZone()->reset(50, false);
        for (int screen = 0; screen < 4; ++screen)
            zone->heightZone()->value(screen, 0) = 40 + screen * 10;
        zone->border()->setGlobalWidthValues({2, 2, 2, 2});
    }
}

// Writes the containers one after the other into a single string and returns the milliseconds
// taken, the setup of the context included. The number of characters goes out through length.
qint64 generate(Project *project, Page *page, int *length)
{
    QElapsedTimer timer;
    timer.start();
    SynchronizationContext run(project);
    PageSynchroContext pageContext;
    // Must match the language of the labels set in fillPage, or the generated buttons would not be
    // asked for those labels.
    pageContext.lang = QStringLiteral("en");
    run.setPageSynchroContext(&pageContext);
    QString html;
    IndentedTextWriter writer(&html);
    for (DataContainer *container : page->layout()->containers())
        container->writeHtml(&run, &writer);
    // Flushed before the size is taken, so that text still held by the writer is counted.
    writer.flush();
    *length = html.size();
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    // This project is never opened or saved; it is only handed to the generation context.
    Project project;
    Page page;
    fillPage(&page);

    QElapsedTimer timer;
    timer.start();
    const QString file = scratch.filePath(QStringLiteral("buttons.xml"));
    if (!page.save(file)) {
        std::fprintf(stderr, "cannot save the page\n");
        return 1;
    }
    const qint64 saving = timer.restart();
    // A separate Page, so what is generated comes from the file and not from the objects built in
    // memory.
    Page read;
    if (!read.open(file)) {
        std::fprintf(stderr, "cannot read the page\n");
        return 1;
    }
    // Read before generate() runs, which has a timer of its own.
    const qint64 loading = timer.elapsed();
    int length = 0;
    const qint64 generation = generate(&project, &read, &length);

    std::printf("%d buttons of both kinds, %d colour zones\n", buttonCount, zoneCount);
    std::printf("save:     %lld ms\n", static_cast<long long>(saving));
    std::printf("load:     %lld ms\n", static_cast<long long>(loading));
    std::printf("generate: %lld ms (%d characters of HTML)\n", static_cast<long long>(generation), length);
    return 0;
}
