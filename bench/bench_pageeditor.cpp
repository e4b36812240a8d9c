// Page editor figures: opening a page of 300 elements
// (reading its file, then building its items), painting a large image background. Prints the
// times in milliseconds.

#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/Painting/BackgroundPainting.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Both run counts are odd, so median() picks a real middle value: index 2 of five.
const int OpenRuns = 5;
const int PaintRuns = 5;
// 20 containers, each of 2 rows of 6 components: 300 elements.
const int Containers = 20;
const int RowsPerContainer = 2;
const int ComponentsPerRow = 6;
// 20 x (1 + 2 x (1 + 6)) = 300: a container counts itself and its rows, a row itself and its
// components. The labels and the name of pageOf300Elements() state 300 in words, so they must
// follow any change of these counts.
const int ElementCount = Containers * (1 + RowsPerContainer * (1 + ComponentsPerRow));
const QSize ImageSize(4000, 3000);
const QSize PaintSize(1200, 800);

// The label is padded to 52 characters so that the times line up. The cast makes the argument
// match %lld wherever qint64 is another type.
void print(const char *label, qint64 ms)
{
    std::printf("%-52s %8lld ms\n", label, static_cast<long long>(ms));
}

// Takes the values by copy, so sorting leaves the caller's order alone. It needs at least one
// value.
qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

// A minimal editor item for the benchmark's own component type. It forms a pair with
// DataCompBench: each can create the other, and the scene gets its items from the data through
// newItem().
class ItemCompBench : public ItemComponent
{
    Q_OBJECT
public:
    // Only declared here, since the body needs the complete DataCompBench, which comes after this
    // class.
    DataComponent *newData() const override;
};

// The component that fills the test page. It adds nothing to DataComponent but the choice of its
// item, so no real component's own content enters the times.
class DataCompBench : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompBench; }
};
// The XML of the test page names this class in its class attributes, so the registered name and
// that text must stay the same.
MOBJECT_REGISTER(DataCompBench)

DataComponent *ItemCompBench::newData() const
{
    return new DataCompBench;
}

namespace {

// Writes the page as text, with one id counter for all levels, so no id occurs twice. The first
// container is c1, its rows r2 and r9, its components b3 to b8 and b10 to b15; the next container
// is c16 and the counter ends at 300.
QByteArray pageOf300Elements()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PAGE class=\"Page\">\n"
                     "    <version val=\"1\"/>\n    <layout class=\"DataPageLayout\">\n        <containers>\n";
    int id = 0;
    for (int c = 0; c < Containers; ++c) {
        xml += "<OBJECT class=\"DataContainer\"><data_nr><sl_id val=\"c" + QByteArray::number(++id)
               + "\"/></data_nr><rows>\n";
        for (int r = 0; r < RowsPerContainer; ++r) {
            xml += "<OBJECT class=\"DataRow\"><data_nr><sl_id val=\"r" + QByteArray::number(++id)
                   + "\"/></data_nr><blocs>\n";
            for (int b = 0; b < ComponentsPerRow; ++b) {
                // Six components of weight 2 add up to 12 in each row.
                xml += "<OBJECT class=\"DataCompBench\"><weight val=\"2 2 2 2\"/><sl_id val=\"b"
                       + QByteArray::number(++id) + "\"/></OBJECT>\n";
            }
            xml += "</blocs></OBJECT>\n";
        }
        xml += "</rows></OBJECT>\n";
    }
    xml += "        </containers>\n    </layout>\n</PAGE>\n";
    return xml;
}

// t1: the page file read into the element tree; t2: the rest of the opening, where the editor's
// scene builds its items from it.
bool benchPageOpening(const QTemporaryDir &scratch)
{
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // This object serves only to write a new project file. The page manager is a shared instance,
    // so the benchmark then opens the folder in the shared project.
    Project record;
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return false;
    Project *project = Project::instance();
    CurrentPageManager *manager = CurrentPageManager::instance();
    if (!project->openProject(folder, false))
        return false;
    // The page is written once the project is open, because the project itself gives the path of
    // the key.
    QFile file(project->keyPath(Project::ElementsFolder, QStringLiteral("pages/big.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pageOf300Elements()) < 0)
        return false;
    // Closing flushes the buffered text, so the page is complete on disk before the first opening.
    file.close();

    QElapsedTimer timer;
    qint64 readMs = 0;
    int elementsRead = 0;
    // Connected before the scene is made, so that it runs before the scene's own handler, which
    // builds the items and takes the rows over from the page.
    QObject handlers;
    // The handler uses local variables by reference. Its context object is local too and goes
    // before them, so the shared manager cannot call it after this function returns.
    QObject::connect(manager, qOverload<Page *>(&CurrentPageManager::pageOpened), &handlers, [&](Page *page) {
        // The time is taken before the elements are counted, so the counting falls into t2 and not
        // into the reading.
        readMs = timer.elapsed();
        elementsRead = int(page->allElements().size());
    });
    PageLayoutScene scene;

    QVector<qint64> t1;
    QVector<qint64> t2;
    for (int run = 0; run < OpenRuns; ++run) {
        // Closing first makes each run open the page anew instead of finding it open. It is done
        // before the clock starts, so clearing the previous page is not counted.
        manager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
        timer.start();
        if (!manager->openPage(QStringLiteral("pages/big.xml")))
            return false;
        const qint64 totalMs = timer.elapsed();
        t1 << readMs;
        // Relies on the signal being handled inside openPage(): if the whole call takes 180 ms and
        // the handler ran at 60, building took 120.
        t2 << totalMs - readMs;
    }
    // Confirms that the times belong to a full page. It also fails if the handler did not run, as
    // the count then stays 0.
    if (elementsRead != ElementCount) {
        std::printf("the page read has %d elements instead of %d\n", elementsRead, ElementCount);
        return false;
    }
    print("open 300-element page, t1 read XML (median)", median(t1));
    print("open 300-element page, t2 build items (median)", median(t2));
    // The page is closed first, then the scene is emptied, and the project they belong to is
    // closed last.
    manager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    scene.clear();
    project->closeProject();
    return true;
}

bool writeLargeImage(const QString &path)
{
    // A new QImage has undefined pixels; the gradient covers the whole area, so none of them
    // reaches the file.
    QImage image(ImageSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, ImageSize.width(), ImageSize.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 160, 40));
    painter.fillRect(image.rect(), gradient);
    // Scatters 200 coloured rectangles in a repeatable pattern. The remainders keep corners inside
    // the image and hues below 360: number 50 lands at (850, 50) with hue 50. Parts beyond the
    // edge are clipped.
    for (int i = 0; i < 200; ++i)
        painter.fillRect(QRect((i * 97) % ImageSize.width(), (i * 61) % ImageSize.height(), 120, 80),
                         QColor::fromHsv((i * 37) % 360, 200, 220));
    // The painter must be finished with the image before it is saved.
    painter.end();
    return image.save(path, "JPG", 90);
}

// Times the painting of the same image file in three display modes, under one border that is set
// up once and shared by them all.
bool benchPainting(const QTemporaryDir &scratch)
{
    // The final slash matters: the image's key is a bare file name relative to this folder.
    const QString resources = scratch.path() + QLatin1Char('/');
    if (!writeLargeImage(resources + QStringLiteral("large.jpg")))
        return false;
    ComponentBorder border;
    border.radius()->setGlobal(true);
    border.width()->setGlobal(true);
    border.setGlobalRadiusValues({20, 20, 20, 20});
    border.setGlobalWidthValues({4, 4, 4, 4});

    const struct
    {
        int mode;
        const char *label;
    } modes[] = {{ComponentBackground::Cover, "paint 4000x3000 into 1200x800, cover (median)"},
                 {ComponentBackground::Contain, "paint 4000x3000 into 1200x800, contain (median)"},
                 {ComponentBackground::Constant, "paint 4000x3000 into 1200x800, constant (median)"}};
    for (const auto &mode : modes) {
        // A new background for each mode, so no setting carries over from the one before.
        ComponentBackground background;
        background.setType(ComponentBackground::ImageBackground);
        background.setDisplayMode(mode.mode);
        background.setPosition(4);
        background.image()->setKey(QStringLiteral("large.jpg"));
        // 1200 x 900 keeps the photo's 4:3 shape, while the target of 1200 x 800 is 3:2. The
        // shapes differ, so cover has to crop and contain has to leave a margin.
        background.image()->transformation().setFixedSize(QSize(1200, 900));
        QVector<qint64> times;
        for (int run = 0; run < PaintRuns; ++run) {
            // Each run paints on a new, cleared image, prepared before the clock starts, so
            // earlier paint does not show through the result.
            QImage target(PaintSize, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QElapsedTimer timer;
            timer.start();
            QPainter painter(&target);
            paintBackgroundAndBorder(&painter, QRectF(QPointF(0, 0), PaintSize), &border, 2, resources, background);
            // Ending the painter before reading the clock includes any work it still had to
            // finish.
            painter.end();
            times << timer.elapsed();
        }
        // With five runs, a single slow one, such as the first, cannot become the printed median.
        print(mode.label, median(times));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks the platform plugin; it lets the benchmark run
    // without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;

    // Both parts share the temporary folder without clashing: the project lives in its site
    // subfolder and the large image at the top. Painting starts only if opening succeeded.
    if (!benchPageOpening(scratch)) {
        std::printf("opening the page failed\n");
        return 1;
    }
    if (!benchPainting(scratch)) {
        std::printf("painting failed\n");
        return 1;
    }
    return 0;
}

#include "bench_pageeditor.moc"
