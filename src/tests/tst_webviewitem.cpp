/*
 * Tests how a web view item in a page layout scene builds and loads its HTML, takes its height
 * from the rendered page and follows the scene's screen. Two probe classes stand in for a real
 * component: the data side writes known markup and CSS, and the item side can be made to measure
 * nothing. Before each test init() builds a fresh scene holding one probe item; most tests then
 * call load(), which refreshes the item and waits for its signal. A height can settle after that
 * signal, so tests that expect a new one poll for it.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/HtmlCode/ItemCompHtml.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/GraphicWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/AppBundledResourceMgr.h"

#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

// Item whose height measurement can be switched off. newData() is only declared here because it
// creates a DataCompWebProbe, defined below, and that class creates this one in turn.
class ItemCompWebProbe : public ItemComponentWebView
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
    QString heightScript() const override
    {
        // The script "0" still evaluates without error, so the measurement runs but yields no
        // height.
        return measureNothing ? QStringLiteral("0") : ItemComponentWebView::heightScript();
    }
    // Read at each heightScript() call: set it before load() to spoil the first measurement, and
    // clear it later to let a retry succeed.
    bool measureNothing = false;
};

// Three paragraphs, and two columns that sit side by side from the Sm screen up.
class DataCompWebProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompWebProbe; }
    bool needsPlaceholderHeight() const override { return true; }
    void writeComponent(CompHtmlWriterContext *context) override
    {
        context->write(QStringLiteral("<p>First paragraph</p><p>Second paragraph</p><p>Third paragraph</p>"
                                      "<div class=\"row\"><div id=\"left\" class=\"col-sm-6\">left</div>"
                                      "<div class=\"col-sm-6\">right</div></div>"));
        // Written apart from the body, so tests can tell whether head data reached the document:
        // expected with the default template, absent with BasicTemplate. The three margins alone
        // add 60 px to the measured height.
        context->cssWriter().write(QStringLiteral("p{margin:0 0 20px 0;}"));
    }
};
MOBJECT_REGISTER(DataCompWebProbe)

DataComponent *ItemCompWebProbe::newData() const
{
    return new DataCompWebProbe;
}

namespace {

const int Sm = BScreenDefinition::Sm;
const int Md = BScreenDefinition::Md;
const int Xs = BScreenDefinition::Xs;

// A result that is no number, as after a script error, comes back as 0, which is why the column
// test first checks that the row is wider than 0.
int script(ItemComponentWebView *item, const QString &expression)
{
    return item->webView()->page()->mainFrame()->evaluateJavaScript(expression).toInt();
}

} // namespace

class TestWebViewItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editorSheetsExist();
    void measuresItsRenderedHeight();
    void screenChangeRebuildsWithThatScreensSheet();
    void columnsFollowTheScreen_data();
    void columnsFollowTheScreen();
    void basicTemplateHasNoBaseUrlNorHeadData();
    void htmlCodeComponentRunsInThePlainPage();
    void nothingMeasuredKeepsDefaultHeightAndRetries();

private:
    // Loads the item's document and waits for it.
    bool load()
    {
        // The spy has to exist before the refresh. wait() runs the event loop until the next
        // signal and gives false after 10 s.
        QSignalSpy loaded(mItem, &ItemComponentWebView::loaded);
        mItem->refreshContent();
        return loaded.wait(10000);
    }

    std::unique_ptr<PageLayoutScene> mScene;
    // Owned by mScene once init() has added it, so it is not deleted here.
    ItemCompWebProbe *mItem = nullptr;
};

void TestWebViewItem::initTestCase()
{
    // Sends the standard writable locations to test folders, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TestWebViewItem::init()
{
    mScene = std::make_unique<PageLayoutScene>();
    // Set before the item joins the scene; screenChangeRebuildsWithThatScreensSheet() counts on Md
    // as the starting screen.
    mScene->setBScreen(Md);
    mItem = new ItemCompWebProbe;
    mItem->setDataComponent(new DataCompWebProbe);
    mScene->addItem(mItem);
    mItem->setWidth(600);
}

void TestWebViewItem::cleanup()
{
    // Destroying the scene deletes its items too, so the pointer left behind is only cleared.
    mScene.reset();
    mItem = nullptr;
}

void TestWebViewItem::editorSheetsExist()
{
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll)
                           + QStringLiteral("sl_bootstrap/css/");
    for (const char *screen : {"xs", "sm", "md", "lg"}) {
        // The dollar sign is part of the file name. The size bound of 10000 bytes rejects a sheet
        // that is present but nearly empty.
        const QFileInfo sheet(folder + QStringLiteral("$bootstrap-") + QLatin1String(screen) + QStringLiteral(".css"));
        QVERIFY2(sheet.isFile() && sheet.size() > 10000, qPrintable(sheet.filePath()));
    }
}

void TestWebViewItem::measuresItsRenderedHeight()
{
    // Joining the scene and taking a width must not build the document; the first refresh does.
    QVERIFY(mItem->hasNoHtmlYet());
    QVERIFY(load());
    QVERIFY(mItem->isLoaded());
    QVERIFY(mItem->html().contains(QStringLiteral("Second paragraph")));
    QVERIFY(mItem->html().contains(QStringLiteral("p{margin:0 0 20px 0;}")));
    QCOMPARE(mItem->baseUrl(), QUrl::fromLocalFile(
                                   AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll)));
    QTRY_VERIFY(mItem->height() > 100);
    QVERIFY(mItem->height() > mItem->defaultHeight());
    QCOMPARE(mItem->webView()->size().height(), mItem->height());
    QVERIFY(!mItem->isHeightRetryPending());

    // A narrower item reflows taller.
    const double wide = mItem->height();
    mItem->setWidth(50);
    QTRY_VERIFY(mItem->height() > wide);
}

void TestWebViewItem::screenChangeRebuildsWithThatScreensSheet()
{
    QVERIFY(load());
    QVERIFY(mItem->html().contains(QStringLiteral("sl_bootstrap/css/$bootstrap-md.css")));
    // No refresh is asked for here: the screen change alone has to rebuild the HTML, at once,
    // which is why it is checked before waiting for the load.
    QSignalSpy loaded(mItem, &ItemComponentWebView::loaded);
    mScene->setBScreen(Sm);
    QVERIFY(mItem->html().contains(QStringLiteral("sl_bootstrap/css/$bootstrap-sm.css")));
    QVERIFY(!mItem->html().contains(QStringLiteral("$bootstrap-md.css")));
    QVERIFY(loaded.wait(10000));
}

void TestWebViewItem::columnsFollowTheScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("xs: one under the other") << Xs << false;
    QTest::newRow("sm: side by side") << Sm << true;
    QTest::newRow("md: side by side") << Md << true;
}

void TestWebViewItem::columnsFollowTheScreen()
{
    QFETCH(int, screen);
    QFETCH(bool, sideBySide);
    mScene->setBScreen(screen);
    QVERIFY(load());
    // The item is far narrower than any screen: only the screen's own sheet puts the columns
    // side by side.
    const int column = script(mItem, QStringLiteral("document.getElementById('left').offsetWidth"));
    const int row = script(mItem, QStringLiteral("document.getElementById('left').parentNode.offsetWidth"));
    QVERIFY(row > 0);
    // Side by side, each column takes half the row, and 2 px absorb rounding: a column of 300 in a
    // row of 601 gives 600 against 601. Stacked, the column is as wide as the row.
    if (sideBySide)
        QVERIFY2(qAbs(column * 2 - row) <= 2, qPrintable(QStringLiteral("%1 of %2").arg(column).arg(row)));
    else
        QCOMPARE(column, row);
}

void TestWebViewItem::basicTemplateHasNoBaseUrlNorHeadData()
{
    // Chosen before load(), since the template decides what the document is built from.
    mItem->setTemplateKind(ItemComponentWebView::BasicTemplate);
    QVERIFY(load());
    QVERIFY(mItem->html().contains(QStringLiteral("Third paragraph")));
    QVERIFY(mItem->html().contains(QStringLiteral("<title>HTML Component</title>")));
    QVERIFY(!mItem->html().contains(QStringLiteral("p{margin")));
    QVERIFY(!mItem->html().contains(QStringLiteral("$bootstrap")));
    QVERIFY(mItem->webView()->page()->mainFrame()->baseUrl().isEmpty());
    QTRY_VERIFY(mItem->height() > mItem->defaultHeight());
}

// The user's code runs as on a page of its own: no Bootstrap, no jQuery, no program files as base.
void TestWebViewItem::htmlCodeComponentRunsInThePlainPage()
{
    // A second item beside the probe from init(). It needs its own spy and refresh, because load()
    // only serves mItem.
    auto *item = new ItemCompHtml;
    auto *data = new DataCompHtml;
    data->htmlCode()->setActive(true);
    data->htmlCode()->setPreviewEnabled(true);
    data->htmlCode()->setCode(QStringLiteral("<p id=\"user\">user code</p>"));
    item->setDataComponent(data);
    mScene->addItem(item);
    item->setWidth(600);
    QSignalSpy loaded(item, &ItemComponentWebView::loaded);
    item->refreshContent();
    QVERIFY(loaded.wait(10000));
    QVERIFY(item->html().contains(QStringLiteral("user code")));
    QVERIFY(!item->html().contains(QStringLiteral("bootstrap"), Qt::CaseInsensitive));
    QWebFrame *frame = item->webView()->page()->mainFrame();
    QVERIFY(frame->baseUrl().isEmpty());
    // typeof gives the text "undefined" for a missing name instead of raising an error, so the
    // comparison is with a string.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof window.jQuery")).toString(), QStringLiteral("undefined"));
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementById('user').textContent")).toString(),
             QStringLiteral("user code"));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        // As wide as the item, so the scene is drawn at its own scale. The painter is ended before
        // saving, so that the image is complete.
        QImage shot(600, int(item->height()), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        mScene->render(&painter, QRectF(), item->sceneBoundingRect());
        painter.end();
        shot.save(shots + QStringLiteral("/webviewitem_html_code_plain.png"));
    }
}

void TestWebViewItem::nothingMeasuredKeepsDefaultHeightAndRetries()
{
    mItem->measureNothing = true;
    QVERIFY(load());
    // Read without polling: the first, empty measurement has to be over, and its retry scheduled,
    // by the time load() returns.
    QCOMPARE(mItem->height(), mItem->defaultHeight());
    QVERIFY(mItem->isHeightRetryPending());

    // The next measurement, 500 ms later, finds the height.
    mItem->measureNothing = false;
    // The limit of 3000 ms is six times the retry delay, which leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(mItem->height() > mItem->defaultHeight(), 3000);
    QVERIFY(!mItem->isHeightRetryPending());
}

// Starts a full widgets application, which the scene and the web view need.
QTEST_MAIN(TestWebViewItem)
#include "tst_webviewitem.moc"
