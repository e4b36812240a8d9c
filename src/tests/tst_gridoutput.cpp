/*
 * Checks the HTML and CSS written for grid pages, and the bloc widths and row margins behind them.
 * Two tests load the same fixture page, write it for a project with four screens and compare the
 * output with stored files or with single rules. The width and margin tests build containers, rows
 * and blocs in memory and ask for the numbers directly. One test goes through the page editor's
 * items: it writes the page file, reads it back and generates the picture, so the width found
 * while saving is followed to the published file.
 */
#include "GridTestPage.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Text/StringUtils.h"

#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots in the order of their declaration, initTestCase first. A slot
// ending in _data fills the table of the slot it is named after, which then runs once per row; its
// column names and types must agree with the QFETCH lines there.
class TestGridOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixturePageMatchesGolden();
    void rowSpacingAndBreaks();
    void pageFileTextIsEscaped_data();
    void pageFileTextIsEscaped();
    void blocWidths_data();
    void blocWidths();
    void subContainerUsesItsBlocsLargestWidth();
    void widthsWithoutContainer();
    void designerSavesImagesAtTheirColumnWidth_data();
    void designerSavesImagesAtTheirColumnWidth();
    void marginHorizontalMax_data();
    void marginHorizontalMax();
    void horizontalMarginMaxOfRows();
};

namespace {

// The folder and the name are joined without a separator, so the result of fixturesDir has to end
// with a slash.
QString goldenPath(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("gridoutput/") + name;
}

// The lines of the row's div up to its closing one.
QStringList rowLines(const QString &html, const QString &rowId)
{
    // The end of the row is found by indentation, not by parsing: this relies on the generator
    // putting the closing tag in the same column as the opening one. A row that is not found gives
    // an empty list.
    const QStringList lines = html.split(QLatin1Char('\n'));
    QStringList found;
    int depth = -1;
    for (const QString &line : lines) {
        // The closing quote is part of the text searched, so that "r1" does not match "r10" as
        // well. The opening line sets the depth and is not collected.
        if (depth < 0 && line.contains(QStringLiteral("id=\"sl-row-") + rowId + QLatin1Char('"')))
            depth = line.indexOf(QLatin1Char('<'));
        else if (depth >= 0 && line.indexOf(QLatin1Char('<')) == depth)
            break;
        else if (depth >= 0)
            found << line.trimmed();
    }
    return found;
}

} // namespace

void TestGridOutput::initTestCase()
{
    // Sends the standard writable paths to test locations, away from the user's own settings and
    // data. It has to come before a project asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
}

void TestGridOutput::fixturePageMatchesGolden()
{
    Project project;
    GridTestPage::setFourScreens(&project);
    auto layout = GridTestPage::load();
    const GridTestPage::Output out = GridTestPage::write(layout.get(), &project);

    const QString html = QString::fromUtf8(TestSupport::readFile(goldenPath(QStringLiteral("page_grid.html"))));
    const QString css = QString::fromUtf8(TestSupport::readFile(goldenPath(QStringLiteral("page_grid.css"))));
    // Checked before the comparison, so that a fixture that cannot be read gives this message
    // instead of a long difference of texts.
    QVERIFY2(!html.isEmpty() && !css.isEmpty(), "golden files missing");
    QCOMPARE(out.html, html);
    QCOMPARE(out.css, css);
}

void TestGridOutput::rowSpacingAndBreaks()
{
    Project project;
    GridTestPage::setFourScreens(&project);
    auto layout = GridTestPage::load();
    const GridTestPage::Output out = GridTestPage::write(layout.get(), &project);

    // Three rows in "c1", one in "c2" and one in the sub-container: two spacers, after rows 1 and 2.
    QCOMPARE(out.html.count(QStringLiteral("<div class=\"sl-container-vspacer col-xl-12\"></div>")), 2);
    // indexOf finds the first spacer, so these two lines place that one between r1 and r2; the
    // second spacer is covered by the count above.
    QVERIFY(out.html.indexOf(QStringLiteral("sl-container-vspacer")) > out.html.indexOf(QStringLiteral("sl-row-r1")));
    QVERIFY(out.html.indexOf(QStringLiteral("sl-container-vspacer")) < out.html.indexOf(QStringLiteral("sl-row-r2")));

    // 6 / 6 on md allows 952: spacing 30 gives -15 / 15; 15 gives -7 / 7; stacked on xs, 0.
    QVERIFY(out.css.contains(QStringLiteral("@media (min-width: 992px) {#sl-row-r1{margin:0px -15px;}}")));
    QVERIFY(out.css.contains(QStringLiteral("@media (min-width: 992px) {#sl-row-r1>div{padding: 0px 15px;}}")));
    // Half of 15 is cut to a whole number: 7 on either side, not 7.5. The row's negative margin
    // and the padding of its blocs must use the same 7, or the outer blocs would no longer line up
    // with the row's edges.
    QVERIFY(out.css.contains(QStringLiteral("@media (min-width: 992px) {#sl-row-r2{margin:0px -7px;}}")));
    QVERIFY(out.css.contains(QStringLiteral("@media (min-width: 992px) {#sl-row-r2>div{padding: 0px 7px;}}")));
    QVERIFY(out.css.contains(QStringLiteral("#sl-row-r2{margin:0px 0px;}\n")));
    // Two blocs of 12 on xs leave no room.
    QVERIFY(out.css.contains(QStringLiteral("#sl-row-r1{margin:0px 0px;}\n")));

    // Stacked up to xs: a clearfix before the 2nd text and before the text after the spacer.
    const QStringList r2 = rowLines(out.html, QStringLiteral("r2"));
    // Reduces the row to the order of its direct parts. The spacer is recognised as a column
    // hidden on xs; lines that are neither a clearfix nor a column, such as the blocs' content,
    // are left out.
    QStringList shape;
    for (const QString &line : r2) {
        if (line.startsWith(QLatin1String("<div class=\"clearfix visible-xs ")))
            shape << QStringLiteral("clearfix");
        else if (line.startsWith(QLatin1String("<div class=\"")) && line.contains(QLatin1String("col-")))
            shape << (line.contains(QLatin1String("hidden-xs")) ? QStringLiteral("spacer") : QStringLiteral("bloc"));
    }
    QCOMPARE(shape, QStringList({"bloc", "clearfix", "bloc", "spacer", "clearfix", "bloc"}));
    // r1 does not stack: no clearfix.
    QVERIFY(!rowLines(out.html, QStringLiteral("r1")).join(QLatin1Char('\n')).contains(QLatin1String("clearfix")));
}

void TestGridOutput::pageFileTextIsEscaped_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QString>("attributeId");
    QTest::addColumn<QString>("selectorId");
    QTest::addColumn<QString>("attributeClasses");

    // An id made by the program must come through both escapings unchanged, otherwise the ids of
    // ordinary pages would change.
    const QString generated = StringUtils::generateUniqueId(this);
    QTest::newRow("generated id") << generated << QStringLiteral("big red") << generated << generated
                                  << QStringLiteral(" big red ");
    // In an attribute the special characters become numeric references; in a selector they get a
    // backslash. A quote left as it is would end the attribute, and the text after it would be
    // read as further attributes or tags.
    QTest::newRow("quote and tag") << QStringLiteral("a\"><b>") << QStringLiteral("x\" onclick=\"a()")
                                   << QStringLiteral("a&#34;&#62;&#60;b&#62;") << QStringLiteral("a\\\"\\>\\<b\\>")
                                   << QStringLiteral(" x&#34; onclick=&#34;a() ");
    // A CSS selector cannot hold a raw line feed, so it is written by its hexadecimal code, a. The
    // blank after it ends the code and is not part of the id. The accented letter stays as it is
    // in both places.
    QTest::newRow("line break and letter beyond ASCII")
        << QStringLiteral("a\n\u00e9") << QStringLiteral("big") << QStringLiteral("a&#10;\u00e9")
        << QStringLiteral("a\\a \u00e9") << QStringLiteral(" big ");
    // The dot and the braces mean nothing in an attribute and stay there, but unescaped in a
    // selector they would start a class or a rule block.
    QTest::newRow("selector characters") << QStringLiteral("a.b{c}") << QStringLiteral("a&b")
                                         << QStringLiteral("a.b{c}") << QStringLiteral("a\\.b\\{c\\}")
                                         << QStringLiteral(" a&#38;b ");
}

void TestGridOutput::pageFileTextIsEscaped()
{
    QFETCH(QString, id);
    QFETCH(QString, classes);
    QFETCH(QString, attributeId);
    QFETCH(QString, selectorId);
    QFETCH(QString, attributeClasses);

    Project project;
    GridTestPage::setFourScreens(&project);
    DataPageLayout layout;
    auto *container = new DataContainer;
    // The container is put into the layout's list and given its parent by hand; both links are set
    // before the page is written.
    layout.containerList().append(container);
    container->setParentGeneric(&layout);
    container->containerData()->setElementId(id);
    container->containerData()->cssCustom()->setClasses(classes);
    DataRow *row = container->addRow();
    row->rowData()->setElementId(id);
    row->rowData()->cssCustom()->setClasses(classes);
    // Weights are given in the order xs, sm, md, lg. Two blocs of 12 on xs leave no room for a
    // margin, which gives the 0px rules expected below.
    GridTestPage::addBloc<DataCompGridText>(row, 12, 6, 6, 6);
    GridTestPage::addBloc<DataCompGridText>(row, 12, 6, 6, 6);

    const GridTestPage::Output out = GridTestPage::write(&layout, &project);
    // The expected classes carry a blank at both ends, so they can stand directly before
    // "container" or after "row-align". The two-argument form of arg replaces both places in one
    // pass, so a percent sign in the first value cannot be taken for a place marker.
    QVERIFY(out.html.contains(QStringLiteral("<div id=\"sl-container-wrapper-%1\" >").arg(attributeId)));
    QVERIFY(out.html.contains(QStringLiteral("<div id=\"sl-container-%1\" class=\"%2container ")
                                  .arg(attributeId, attributeClasses)));
    QVERIFY(out.html.contains(QStringLiteral("<div id=\"sl-row-%1\" class=\"row row-align %2")
                                  .arg(attributeId, attributeClasses)));
    QVERIFY(out.css.contains(QStringLiteral("#sl-row-%1{margin:0px 0px;}").arg(selectorId)));
    QVERIFY(out.css.contains(QStringLiteral("#sl-row-%1>div{padding: 0px 0px;}").arg(selectorId)));
}

void TestGridOutput::blocWidths_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("fluid");
    QTest::addColumn<bool>("autoCascading");
    QTest::addColumn<int>("width");

    // The screens count as 767 for xs, 991 for sm, 1199 for md and 1200 for lg, and the share is
    // cut to a whole number: 1199 * 3 / 12 = 299.75 gives 299.
    QTest::newRow("3 on md") << 3 << int(BScreenDefinition::Md) << false << false << 299;
    // 767 * 1 / 12 = 63.9 gives 63.
    QTest::newRow("1 on xs") << 1 << int(BScreenDefinition::Xs) << false << false << 63;
    QTest::newRow("0, saved without weights, spans the row") << 0 << int(BScreenDefinition::Md) << false << false << 1199;
    QTest::newRow("12 on lg") << 12 << int(BScreenDefinition::Lg) << false << false << 1200;
    // A fluid container has no fixed width on the largest screen, so 3000 is taken there instead
    // of 1200; the next row shows that md keeps 1199 / 2 = 599.
    QTest::newRow("12 on lg, fluid") << 12 << int(BScreenDefinition::Lg) << true << false << 3000;
    QTest::newRow("fluid does not change md") << 6 << int(BScreenDefinition::Md) << true << false << 599;
    // With automatic stacking on mobile the weight on xs is ignored and the bloc takes the full
    // 767.
    QTest::newRow("1 on xs stacked on mobile") << 1 << int(BScreenDefinition::Xs) << false << true << 767;
}

void TestGridOutput::blocWidths()
{
    QFETCH(int, weight);
    QFETCH(int, screen);
    QFETCH(bool, fluid);
    QFETCH(bool, autoCascading);
    QFETCH(int, width);

    Project project;
    GridTestPage::setFourScreens(&project, autoCascading);
    DataContainer container;
    container.containerData()->bootstrapProperties().setFluid(fluid);
    DataRow *row = container.addRow();
    // The same weight goes to the four screens, so the screen of the table row alone decides the
    // width.
    auto *bloc = GridTestPage::addBloc<DataCompGridText>(row, weight, weight, weight, weight);
    QCOMPARE(DataBloc::widthBootstrapPublication_generic(bloc, &project, screen), width);

    // The designer's items give the same widths.
    std::unique_ptr<ItemGeneric> item(container.buildItem());
    auto *containerItem = qobject_cast<ItemContainer *>(item.get());
    QVERIFY(containerItem);
    const QList<ItemGeneric *> rows = containerItem->children();
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(rows.size(), 1);
    const QList<ItemGeneric *> blocs = rows.first()->children();
    QCOMPARE(blocs.size(), 1);
    QCOMPARE(DataBloc::widthBootstrapPublication_generic(blocs.first(), &project, screen), width);
}

void TestGridOutput::subContainerUsesItsBlocsLargestWidth()
{
    Project project;
    GridTestPage::setFourScreens(&project);
    DataContainer container;
    DataRow *row = container.addRow();
    auto *bloc = GridTestPage::addBloc<DataBlocContainer>(row, 12, 6, 6, 4);
    auto *inner = GridTestPage::addBloc<DataCompGridText>(bloc->addRow(), 6, 6, 6, 6);

    // xs 767, sm 495, md 599, lg 400: the largest is xs, whatever the screen asked.
    QCOMPARE(DataBloc::widthMaxBootstrapPublication(bloc, &project), 767);
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        QCOMPARE(DataContainer::widthReferenceBootstrap_generic(bloc->container(), &project, screen), 767);
    // Half of the reference 767, cut from 383.5, although lg is asked for and the outer bloc is
    // only 400 wide there.
    QCOMPARE(DataBloc::widthBootstrapPublication_generic(inner, &project, BScreenDefinition::Lg), 383);

    // A screen on which the bloc is hidden does not count.
    bloc->blocBootstrapProperties()->setHiddenFlags({true, false, false, false});
    QCOMPARE(DataBloc::widthMaxBootstrapPublication(bloc, &project), 599);
}

void TestGridOutput::widthsWithoutContainer()
{
    Project project;
    // The capture has to exist before the calls whose messages it is asked for.
    LogCapture log;
    DataCompGridText loose;
    // Without a row and a container there is nothing to take a share of: the result is the
    // fallback 100, and a programming error is logged.
    QCOMPARE(DataBloc::widthBootstrapPublication_generic(&loose, &project, BScreenDefinition::Md), 100);
    QVERIFY(log.contains(QStringLiteral("widthMaxBootstrapPublication invalid"), LogProgrammingError));
    QObject other;
    QCOMPARE(DataContainer::widthReferenceBootstrap_generic(&other, &project, BScreenDefinition::Md), 100);
    QVERIFY(log.contains(QStringLiteral("DataContainer widthReferenceBootstrap invalid"), LogProgrammingError));
}

void TestGridOutput::designerSavesImagesAtTheirColumnWidth_data()
{
    QTest::addColumn<QString>("screens");
    QTest::addColumn<bool>("autoCascading");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<bool>("inSubContainer");
    QTest::addColumn<QSize>("published");

    // A 1200 x 800 photo; the widest published column decides.
    QTest::newRow("lg and xs, full width") << "sc_2" << true << QList<int>{12, 12, 12, 12} << false << QSize(1200, 800);
    // On lg the bloc is 600 wide, but stacked on xs it takes 767, so the phone decides. The height
    // follows the photo: 767 * 800 / 1200 = 511.3, cut to 511.
    QTest::newRow("lg and xs, half width, stacked on xs")
        << "sc_2" << true << QList<int>{6, 6, 6, 6} << false << QSize(767, 511);
    // The widths are 383 on xs, 495 on sm, 399 on md and 300 on lg; 495 * 800 / 1200 gives the
    // height 330.
    QTest::newRow("four screens, widest on sm") << "sc_4" << false << QList<int>{6, 6, 4, 3} << false << QSize(495, 330);
    // The outer bloc is at most 600 wide, on lg, and the image fills it with 12 on the four
    // screens.
    QTest::newRow("four screens, in a half-width sub-container")
        << "sc_4" << false << QList<int>{6, 6, 6, 6} << true << QSize(600, 400);
}

// The page editor writes its items: an image bloc then belongs to a row item, and its published
// width must come from that row's container as it does from a data row's.
void TestGridOutput::designerSavesImagesAtTheirColumnWidth()
{
    QFETCH(QString, screens);
    QFETCH(bool, autoCascading);
    QFETCH(QList<int>, weights);
    QFETCH(bool, inSubContainer);
    QFETCH(QSize, published);

    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A temporary project writes the project file first, because the shared instance below opens
    // an existing folder.
    QVERIFY(Project().saveNewProject(folder + Project::projectFileName()));
    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // The instance is shared by the process, so it is closed even when a check returns early. The
    // guard is declared after the folder and therefore runs before the folder is removed.
    const auto closing = qScopeGuard([project] { project->closeProject(); });
    project->screenProperties()->setConfiguration(screens);
    project->screenProperties()->setAutoCascadingOnMobile(autoCascading);

    Page page;
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    container->setParentGeneric(page.layout());
    DataRow *row = container->addRow();
    auto *image = new DataCompImage;
    if (inSubContainer) {
        auto *bloc = GridTestPage::addBloc<DataBlocContainer>(row, weights[0], weights[1], weights[2], weights[3]);
        DataRow *inner = bloc->addRow();
        inner->elementList().append(image);
        image->setParentGeneric(inner);
        GridTestPage::setWeights(image, 12, 12, 12, 12);
    } else {
        row->elementList().append(image);
        image->setParentGeneric(row);
        GridTestPage::setWeights(image, weights[0], weights[1], weights[2], weights[3]);
    }
    // The key has to be set first: filePath derives from it where the photo must lie.
    image->images()->normal()->setKey(QStringLiteral("sl_images/photo.jpg"));
    const QString source = image->images()->normal()->filePath(project);
    QVERIFY(QDir().mkpath(QFileInfo(source).path()));
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(source, "JPG"));

    std::unique_ptr<ItemGeneric> layoutItem(page.layout()->buildItem());
    QVERIFY(layoutItem);
    const QString path = project->keyPath(Project::ElementsFolder, QStringLiteral("pages/home.xml"));
    LogCapture log;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ItemGenericExplorer explorer;
        explorer.openDevice(&file);
        explorer.writePage(layoutItem.get(), QString(), true);
        explorer.flush();
    }
    // If the row's container were not found from the items, the width would be the fallback 100
    // and this message would be logged.
    QVERIFY2(!log.contains(QStringLiteral("widthMaxBootstrapPublication invalid")),
             qPrintable(log.texts().join(QLatin1Char('\n'))));
    QVERIFY(!log.contains(QStringLiteral("DataContainer widthReferenceBootstrap invalid")));

    Page saved;
    QVERIFY(saved.open(path));
    QCOMPARE(saved.components().size(), 1);
    auto *written = qobject_cast<DataCompImage *>(saved.components().first());
    QVERIFY(written);
    EntityRefImage *reference = written->images()->normal();
    // Read from the saved file, so this checks what the editor wrote and not a value still held in
    // memory.
    QCOMPARE(reference->transformation().maxSize(), published);

    // The generated picture has that size.
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    QVERIFY(index);
    index->updatePageIndex(QStringLiteral("pages/home.xml"), {reference});
    QCOMPARE(index->entries().size(), 1);
    EntityImage unit(project);
    unit.setFromEntry(index->entries().first());
    SynchronizationContext run(project);
    run.setMode(SynchronizationContext::PublicationMode);
    // Publishes to a folder inside the scratch directory, so no server takes part.
    run.setLocalPublicationSettings(true, scratch.path() + QStringLiteral("/out/"));
    QVERIFY(QDir().mkpath(run.rootPath()));
    QVERIFY(unit.synchronize(&run));
    // Reads the size from the generated picture itself, which shows that the stored maximum was
    // applied.
    QCOMPARE(QImageReader(run.rootPath() + unit.firstTargetFile(&run)).size(), published);
}

void TestGridOutput::marginHorizontalMax_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("logged");

    QTest::newRow("6 6 on md") << 992.0 << QList<int>{6, 6} << 952.0 << false;
    QTest::newRow("4 8 on sm") << 768.0 << QList<int>{8, 4} << 354.0 << false;
    // A single bloc has no neighbour to be spaced from, so the margin is 0 without a message.
    QTest::newRow("one bloc") << 992.0 << QList<int>{6} << 0.0 << false;
    QTest::newRow("12 12") << 992.0 << QList<int>{12, 12} << 0.0 << false;
    // A weight of 0 gives a negative margin in the calculation: it is logged as an error and
    // returned as 0.
    QTest::newRow("weight 0") << 320.0 << QList<int>{0, 12} << 0.0 << true;
}

void TestGridOutput::marginHorizontalMax()
{
    QFETCH(double, width);
    QFETCH(QList<int>, weights);
    QFETCH(double, margin);
    QFETCH(bool, logged);

    LogCapture log;
    QCOMPARE(DataRow::marginHorizontalMax(width, weights), margin);
    QCOMPARE(log.contains(QStringLiteral("marginHorizontalMax <0"), LogProgrammingError), logged);
}

void TestGridOutput::horizontalMarginMaxOfRows()
{
    DataContainer container;
    DataRow *row = container.addRow();
    GridTestPage::addBloc<DataCompGridText>(row, 12, 6, 6, 6);
    auto *hidden = GridTestPage::addBloc<DataCompGridText>(row, 12, 6, 6, 3);
    // Both blocs weigh 6 on md, the same case as "6 6 on md" above; on xs they weigh 12 and leave
    // nothing.
    QCOMPARE(row->horizontalMarginMax(BScreenDefinition::Md), 952);
    QCOMPARE(row->horizontalMarginMax(BScreenDefinition::Xs), 0);
    // A bloc hidden on lg leaves one weight there.
    hidden->blocBootstrapProperties()->setHiddenFlags({false, false, false, true});
    QCOMPARE(row->horizontalMarginMax(BScreenDefinition::Lg), 0);
    // Stacked on md.
    row->rowData()->bootstrapProperties().setCascading(BScreenDefinition::Md);
    QCOMPARE(row->horizontalMarginMax(BScreenDefinition::Md), 0);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestGridOutput)
#include "tst_gridoutput.moc"
