// Page documents read and saved: the time to read a long page (its element tree alone, then the
// whole page), and the time and size of saving a page whose containers nest deeper and deeper.
// Prints the figures.

#include "Serializable/XmlDocument.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int ContainerCopies = 20;
const int Readings = 200;

// The menu fixture's layout, its containers repeated to the length of a long page.
QByteArray longPage()
{
    const QString layout = QString::fromUtf8(TestSupport::readFile(
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("menuchromium/page_menu_three_levels.xml")));
    Page page;
    if (!page.layout()->fromString(layout, QStringLiteral("PAGE")))
        return QByteArray();
    const QList<DataContainer *> containers = page.layout()->containers();
    for (int i = 1; i < ContainerCopies; ++i) {
        for (const DataContainer *container : containers)
            page.layout()->containerList().append(qobject_cast<DataContainer *>(container->clone()));
    }
    return page.toString().toUtf8();
}

// A page whose only container holds a sub-container bloc, whose container holds one, and so on.
void nestContainers(Page *page, int depth)
{
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    for (int i = 0; i < depth; ++i) {
        auto *bloc = new DataBlocContainer;
        container->addRow()->elementList().append(bloc);
        container = bloc->container();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTemporaryDir scratch;

    const QByteArray page = longPage();
    if (page.isEmpty()) {
        out << "cannot build the long page\n";
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Readings; ++i) {
        XmlDocument document;
        if (!document.setContent(page)) {
            out << "the long page does not read\n";
            return 1;
        }
    }
    const double treeMs = timer.nsecsElapsed() / 1e6 / Readings;
    timer.restart();
    for (int i = 0; i < Readings; ++i) {
        Page read;
        if (!read.fromString(QString::fromUtf8(page), QStringLiteral("PAGE"))) {
            out << "the long page does not read as a page\n";
            return 1;
        }
    }
    const double pageMs = timer.nsecsElapsed() / 1e6 / Readings;
    out << QStringLiteral("long page of %1 KB: element tree %2 ms, whole page %3 ms (mean of %4)\n")
               .arg(page.size() / 1024)
               .arg(treeMs, 0, 'f', 3)
               .arg(pageMs, 0, 'f', 3)
               .arg(Readings);

    for (const int depth : {10, 100, 250, 500, 1000}) {
        Page deep;
        nestContainers(&deep, depth);
        const QString path = scratch.filePath(QStringLiteral("deep%1.xml").arg(depth));
        timer.restart();
        if (!deep.MObject::save(path)) {
            out << "cannot save the deep page\n";
            return 1;
        }
        const double saveMs = timer.nsecsElapsed() / 1e6;
        out << QStringLiteral("page of containers nested %1 deep: saved in %2 ms, %3 KB\n")
                   .arg(depth)
                   .arg(saveMs, 0, 'f', 2)
                   .arg(QFileInfo(path).size() / 1024);
    }
    return 0;
}
