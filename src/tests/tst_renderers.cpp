/*
 * Checks that backgrounds, borders and HTML pages are rendered to pictures correctly, both by
 * direct painting and by work that finishes later. The tests start at the thread that paints one
 * image, go on to the helper that starts such threads and caches their result, and end with HTML
 * rendered to a pixmap for a receiver's slot. Late results arrive through the event loop, so a
 * test starts the work, spins the loop with a timeout and only then looks at the picture.
 * Receivers and local servers must therefore stay alive until that wait is over.
 */
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/Painting/BackgroundPainting.h"
#include "src/WebSynchronization/Renderer/ItemContainerPainterHelper.h"
#include "src/WebSynchronization/Renderer/RenderThread.h"
#include "src/WebSynchronization/Renderer/WebRenderer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"

#include <QPainter>
#include <QPointer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts the notifications of a painter helper.
class NotifyCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0;

public slots:
    // Reached by its name as a string, so renaming it also means changing the "1bump()" texts
    // below.
    void bump() { ++count; }
};

// Keeps the pixmap a WebRenderer hands over.
class PixmapReceiver : public QObject
{
    Q_OBJECT
public:
    QPixmap pixmap;
    // Counted apart from the pixmap, because a null pixmap is also a valid delivery, as in the
    // zero size test.
    int received = 0;

public slots:
    void take(QPixmap render)
    {
        // The pixmap and the count are set before the signal goes out, so a handler of taken()
        // already sees the finished state.
        pixmap = render;
        ++received;
        emit taken();
    }

signals:
    void taken();
};

// An image background without image: the renderers paint the placeholder texture.
void makeImageBackground(ComponentBackground &background)
{
    background.setEnabled(true);
    background.setType(ComponentBackground::ImageBackground);
    background.setDisplayMode(ComponentBackground::Cover);
}

// Paints the reference picture in the calling thread, for a pixel by pixel comparison with the
// threaded result.
QImage paintedDirectly(const QSize &size, const ComponentBorder *border, const ComponentBackground &background)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory; without this fill, pixels that the painting leaves
    // alone would differ at random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBackgroundAndBorder(&painter, QRectF(QPointF(0, 0), QSizeF(size)), border, 2, QString(), background);
    painter.end();
    return image;
}

bool hasInk(const QPixmap &pixmap)
{
    // A null pixmap becomes an image of 0 by 0 pixels, so the loops do not run and the answer is
    // false.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

QString textPage(const QString &styleSheet)
{
    return QStringLiteral("<html><head><link rel='stylesheet' href='%1'></head>"
                          "<body style='margin:0;font-size:30px'>Wg</body></html>")
        .arg(styleSheet);
}

} // namespace

// QtTest runs each private slot as a test of its own. The class has no data members, so the tests
// share no state through it.
class TestRenderers : public QObject
{
    Q_OBJECT

private slots:
    void threadImageEqualsDirectPainting();
    void onePaintSizeStartsOneRender();
    void colourBackgroundsArePaintedDirectly();
    void quickResizesKeepTheLastSize();
    void deadNotifyTargetIsNotCalled();
    void webRendererPaintsHtml();
    void webRendererWithZeroSizeGivesAnEmptyPixmap();
    void webRendererWaitsForTheWebFont();
    void webRendererShowsTextWhenAStyleSheetFails();
};

void TestRenderers::threadImageEqualsDirectPainting()
{
    ComponentBackground background;
    background.setType(ComponentBackground::ColorBackground);
    background.gradient()->setColor1(QColor(20, 120, 200));
    ComponentBorder border;
    border.setColor(QColor(200, 30, 30));
    border.setGlobalWidthValues({3, 3, 3, 3});
    border.setGlobalRadiusValues({12, 12, 12, 12});

    auto *thread = new RenderThread;
    // The spy is connected before the start, so even a very fast render cannot be missed.
    QSignalSpy ready(thread, &RenderThread::renderReady);
    // The thread object deletes itself through the event loop once it has finished; the test must
    // not delete it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The fractions cover both directions: 120.4 goes down to 120 and 80.6 goes up to 81, where
    // plain truncation would give 80.
    thread->start(QSizeF(120.4, 80.6), &border, BScreenDefinition::Md, &background, QString());
    QVERIFY(ready.wait(5000));
    const QImage rendered = ready.first().first().value<QImage>();

    // The size is rounded to whole pixels; the thread painted its own copies.
    QCOMPARE(rendered.size(), QSize(120, 81));
    QCOMPARE(rendered, paintedDirectly(QSize(120, 81), &border, background));
}

void TestRenderers::onePaintSizeStartsOneRender()
{
    ComponentBackground background;
    makeImageBackground(background);
    ItemContainerPainterHelper helper;
    QImage canvas(200, 100, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const QRectF rect(0, 0, 200, 100);

    helper.paint(&painter, rect, nullptr, BScreenDefinition::Md, &background, true);
    // A QPointer turns null when the thread object is destroyed, which is how the end of the
    // render is noticed below.
    QPointer<RenderThread> first = helper.renderThread();
    QVERIFY(first);
    helper.paint(&painter, rect, nullptr, BScreenDefinition::Md, &background, true);
    QCOMPARE(helper.renderThread(), first.data());

    // The picture's arrival and the thread's deletion are separate events, so each gets its own
    // wait.
    QTRY_VERIFY(!helper.pixmap().isNull());
    QTRY_VERIFY(!first);
    QCOMPARE(helper.pixmap().size(), QSize(200, 100));
    // Painting at that size again only draws the cached picture.
    helper.paint(&painter, rect, nullptr, BScreenDefinition::Md, &background, true);
    QVERIFY(!helper.renderThread());
    painter.end();
    QVERIFY(canvas.pixelColor(100, 50).alpha() > 0);
}

void TestRenderers::colourBackgroundsArePaintedDirectly()
{
    ComponentBackground background;
    background.setType(ComponentBackground::ColorBackground);
    background.gradient()->setColor1(QColor(Qt::green));
    ItemContainerPainterHelper helper;
    QImage canvas(50, 50, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    helper.paint(&painter, QRectF(0, 0, 50, 50), nullptr, BScreenDefinition::BelowXs,
                 &background, true);
    painter.end();
    // No wait is needed here: the colour must be on the canvas as soon as paint() has returned,
    // with no thread left behind.
    QVERIFY(!helper.renderThread());
    QCOMPARE(canvas.pixelColor(25, 25), QColor(Qt::green));
}

void TestRenderers::quickResizesKeepTheLastSize()
{
    ComponentBackground background;
    makeImageBackground(background);
    ItemContainerPainterHelper helper;
    QImage canvas(800, 600, QImage::Format_ARGB32);
    QPainter painter(&canvas);

    helper.paint(&painter, QRectF(0, 0, 800, 600), nullptr, BScreenDefinition::Md, &background, true);
    QPointer<RenderThread> first = helper.renderThread();
    // The new size comes without a run of the event loop in between, so the first render is
    // replaced before its result was awaited.
    helper.paint(&painter, QRectF(0, 0, 300, 120), nullptr, BScreenDefinition::Md, &background, true);
    QPointer<RenderThread> second = helper.renderThread();
    QVERIFY(first && second && first != second);
    // An interruption is only a request to the thread, which may still run for a while; hence the
    // wait for both threads below.
    QVERIFY(first->isInterruptionRequested());
    painter.end();

    QTRY_VERIFY(!first && !second);
    // Delivers what is still queued, so that a late 800 by 600 result overwriting the newer one
    // would show up in the size check.
    QCoreApplication::processEvents();
    QCOMPARE(helper.pixmap().size(), QSize(300, 120));
}

void TestRenderers::deadNotifyTargetIsNotCalled()
{
    ComponentBackground background;
    makeImageBackground(background);
    QImage canvas(100, 100, QImage::Format_ARGB32);
    QPainter painter(&canvas);

    // Declared before the helper, so it is destroyed after it and outlives the helper's use of it.
    NotifyCounter live;
    ItemContainerPainterHelper notified;
    // The text is what SLOT(bump()) stands for: Qt marks slots with a leading 1 in its string
    // based connections.
    notified.setNotifyTarget(&live, "1bump()");
    notified.paint(&painter, QRectF(0, 0, 60, 40), nullptr, BScreenDefinition::Md, &background, true);
    QTRY_COMPARE(live.count, 1);

    auto *gone = new NotifyCounter;
    ItemContainerPainterHelper orphan;
    orphan.setNotifyTarget(gone, "1bump()");
    // The target dies after it was registered but before the render starts; the picture must still
    // arrive, and without any logged message.
    delete gone;
    LogCapture log;
    orphan.paint(&painter, QRectF(0, 0, 60, 40), nullptr, BScreenDefinition::Md, &background, true);
    painter.end();
    QTRY_VERIFY(!orphan.pixmap().isNull());
    QCOMPARE(orphan.pixmap().size(), QSize(60, 40));
    QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
}

void TestRenderers::webRendererPaintsHtml()
{
    PixmapReceiver receiver;
    WebRenderer::render(QStringLiteral("<html><body style='margin:0'><div style='width:100px;height:50px;"
                                       "background:#ff0000'></div></body></html>"),
                        QUrl(), QSize(200, 100), &receiver, SLOT(take(QPixmap)));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.received, 1, 10000);
    QCOMPARE(receiver.pixmap.size(), QSize(200, 100));
    const QImage image = receiver.pixmap.toImage();
    // The div covers x 0 to 99 and y 0 to 49, so (50, 25) lies in its middle and (150, 75) is
    // beyond it in both directions.
    QCOMPARE(image.pixelColor(50, 25), QColor(Qt::red));
    // Outside the div the page stays transparent.
    QCOMPARE(image.pixelColor(150, 75).alpha(), 0);
}

void TestRenderers::webRendererWithZeroSizeGivesAnEmptyPixmap()
{
    PixmapReceiver receiver;
    WebRenderer::render(QStringLiteral("<p>nothing to see</p>"), QUrl(), QSize(0, 0), &receiver, SLOT(take(QPixmap)));
    // Even with nothing to draw the slot must be called once, otherwise a caller would wait
    // forever.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.received, 1, 10000);
    QVERIFY(receiver.pixmap.isNull());
}

// Text whose web font is still loading is not drawn: the picture waits for the font.
void TestRenderers::webRendererWaitsForTheWebFont()
{
    const QByteArray font = TestSupport::readFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (font.isEmpty())
        QSKIP("no DejaVu Sans font file");
    // Atomic because the server's handler raises it in another thread while the test reads it.
    std::atomic<int> fontsServed{0};
    httplib::Server server;
    server.Get("/font.css", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("@font-face{font-family:Slow;src:url(/slow.ttf);} body{font-family:Slow;}", "text/css");
    });
    server.Get("/slow.ttf", [&](const httplib::Request &, httplib::Response &response) {
        // The delay makes the order visible: a picture made without waiting for the font would
        // arrive while the counter is still 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        response.set_content(font.constData(), size_t(font.size()), "font/ttf");
        ++fontsServed;
    });
    // Declared after the server, the font data and the counter, so it is destroyed before the
    // things the handlers use.
    LoopbackServing serving;
    const int port = serving.start(server);
    QVERIFY(port > 0);

    PixmapReceiver receiver;
    int servedAtRender = -1;
    // The counter is copied at the moment of delivery. Reading it after the wait could hide a
    // picture that came too early, since the font might have been served in the meantime. The
    // initial -1 means that nothing was delivered.
    QObject::connect(&receiver, &PixmapReceiver::taken, [&] { servedAtRender = fontsServed; });
    WebRenderer::render(textPage(QStringLiteral("http://127.0.0.1:%1/font.css").arg(port)), QUrl(), QSize(200, 50),
                        &receiver, SLOT(take(QPixmap)));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.received, 1, 10000);
    QCOMPARE(servedAtRender, 1);
    QVERIFY(hasInk(receiver.pixmap));
}

// A style sheet that cannot be fetched leaves the text to the page's own fonts, drawn at once
// even when several pictures are made together (as the style list makes them).
void TestRenderers::webRendererShowsTextWhenAStyleSheetFails()
{
    for (int round = 0; round < 4; ++round) {
        // QObjects cannot be copied or moved, and the renderer gets their addresses; the pointers
        // keep these stable while the vector grows.
        std::vector<std::unique_ptr<PixmapReceiver>> receivers;
        for (int i = 0; i < 3; ++i) {
            receivers.push_back(std::make_unique<PixmapReceiver>());
            // Port 1 on the local machine is expected to have no listener, so the fetch fails
            // without any outside network.
            WebRenderer::render(textPage(QStringLiteral("http://127.0.0.1:1/missing.css")), QUrl(), QSize(200, 50),
                                receivers.back().get(), SLOT(take(QPixmap)));
        }
        // Waiting begins only after all three renders were requested, so that they are under way
        // together.
        for (const auto &receiver : receivers) {
            QTRY_COMPARE_WITH_TIMEOUT(receiver->received, 1, 10000);
            QVERIFY2(hasInk(receiver->pixmap), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
}

// QPixmap needs a GUI application object, which this main function creates. The moc include below
// is needed because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestRenderers)
#include "tst_renderers.moc"
