/*
 * Measures how the generated grid is really laid out at a wide and a narrow screen. initTestCase()
 * writes one page from the grid's HTML and CSS, Bootstrap's stylesheet and a small script; each
 * data row then loads that page in headless Chromium at its own width. The script stores every
 * bloc's position in an attribute, the browser prints the resulting DOM, and positions() reads the
 * numbers back from that text.
 */
#include "GridTestPage.h"
#include "testsupport/TestSupport.h"

#include <QtTest>

// The written grid with Bootstrap 3's CSS, laid out by headless Chromium.
class TestGridChromium : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blocsFollowTheScreenWidth_data();
    void blocsFollowTheScreenWidth();

private:
    // Holds the page and the browser profiles, and removes them with the test object.
    QTemporaryDir mScratch;
    // Written once by initTestCase() and only read by the rows, so the width is all that differs
    // between them.
    QString mPage;
};

namespace {

// Where the build puts the program's data; the same relative path the program uses.
const char BootstrapCss[] = "web_resources/all/sl_bootstrap/css/bootstrap.min.css";

// Writes each bloc's offset into the DOM, and how many elements carry an onclick attribute.
const char PositionScript[] = R"(
document.querySelectorAll('.row > div[class*="col-"]').forEach(function (bloc) {
    var box = bloc.getBoundingClientRect();
    bloc.setAttribute('data-pos', Math.round(box.left) + ',' + Math.round(box.top));
});
document.body.setAttribute('data-onclick-count', document.querySelectorAll('[onclick]').length);
)";

QList<QPoint> positions(const QString &dom, const QString &rowId)
{
    // Limits the search to one row: from its id up to the next spacer, so blocs of later rows are
    // not counted.
    const int start = dom.indexOf(QStringLiteral("id=\"sl-row-") + rowId + QLatin1Char('"'));
    const int end = dom.indexOf(QStringLiteral("sl-container-vspacer"), start);
    const QString row = dom.mid(start, end - start);
    QList<QPoint> found;
    // Matches what PositionScript writes, left before top, either of them possibly negative: 15,-3
    // becomes QPoint(15, -3).
    const QRegularExpression pos(QStringLiteral("data-pos=\"(-?\\d+),(-?\\d+)\""));
    auto it = pos.globalMatch(row);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found << QPoint(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return found;
}

} // namespace

void TestGridChromium::initTestCase()
{
    QVERIFY(mScratch.isValid());
    // Checked up front because a page without the stylesheet would still load, only unstyled, and
    // fail later with puzzling positions.
    const QString css = TestSupport::programDataDir() + QLatin1String(BootstrapCss);
    QVERIFY2(QFileInfo::exists(css), qPrintable(QStringLiteral("Bootstrap 3 CSS missing from the build's data "
                                                                "folder (npm ci, then build sitelune_data): ")
                                                 + css));
    Project project;
    GridTestPage::setFourScreens(&project);
    auto layout = GridTestPage::load();
    const GridTestPage::Output out = GridTestPage::write(layout.get(), &project);

    // The grid's own CSS follows Bootstrap's so that it wins between equally specific rules, and
    // the script follows the markup because the blocs have to exist when it runs.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                                        "<link rel=\"stylesheet\" href=\"")
                         + QUrl::fromLocalFile(css).toString() + QStringLiteral("\">\n<style>\n") + out.css
                         + QStringLiteral("</style></head>\n<body>\n") + out.html + QStringLiteral("<script>")
                         + QLatin1String(PositionScript) + QStringLiteral("</script>\n</body></html>\n");
    mPage = mScratch.filePath(QStringLiteral("page.html"));
    QVERIFY(TestSupport::writeFile(mPage, html.toUtf8()));
}

void TestGridChromium::blocsFollowTheScreenWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");

    // Bootstrap 3 counts 1200 pixels as the start of its large screens, and 375 lies well below
    // the 768 where its phone range ends.
    QTest::newRow("desktop 1200") << 1200 << true;
    QTest::newRow("phone 375") << 375 << false;
}

void TestGridChromium::blocsFollowTheScreenWidth()
{
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    SL_REQUIRE_PROGRAM(chromium, "chromium");

    // A separate profile for each width keeps one browser run from meeting the state of another.
    const QString profile = mScratch.filePath(QStringLiteral("profile-%1").arg(width));
    const TestSupport::ProcessResult result = TestSupport::run(
        chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                   QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--dump-dom"),
                   QStringLiteral("--window-size=%1,900").arg(width), QUrl::fromLocalFile(mPage).toString()});
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);

    const QList<QPoint> blocs = positions(dom, QStringLiteral("r1"));
    // Also guards the access by index below.
    QCOMPARE(blocs.size(), 2);
    if (sideBySide) {
        // The same top and a larger left mean one line; the narrow case swaps the axes, with the
        // second bloc below the first.
        QCOMPARE(blocs.at(0).y(), blocs.at(1).y());
        QVERIFY(blocs.at(1).x() > blocs.at(0).x());
    } else {
        QCOMPARE(blocs.at(0).x(), blocs.at(1).x());
        QVERIFY(blocs.at(1).y() > blocs.at(0).y());
    }
    // The hostile custom class stays inside the class attribute.
    QVERIFY(dom.contains(QStringLiteral("data-onclick-count=\"0\"")));
}

QTEST_MAIN(TestGridChromium)
#include "tst_gridchromium.moc"
