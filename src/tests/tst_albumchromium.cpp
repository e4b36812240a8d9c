/*
 * Builds one scratch site in initTestCase, publishes it to a local folder, injects a measuring
 * script into two copies of its home page and serves the folder on the loopback address. Each
 * script leaves its findings as text in a pre element at the end of the body; the tests have
 * Chromium dump the DOM, pick that text out by regular expression and judge it. The tests share
 * the server, the site's root and the home page's name, all filled by initTestCase and only read
 * afterwards, so they do not depend on one another.
 */
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

// A published page holding a carousel and a thumbnail grid over one album, served by the
// preview server and run by headless Chromium: the site's gallery script must fill the
// carousel from the album's photo list and open the page's lightbox from a thumbnail.
namespace {

// Album of two photos, shared by the first carousel and the grid. The key is also the name of the
// album's folder under the project's albums folder.
const QString AlbumKey = QStringLiteral("p_album_c");
// One landscape photo, shown by a carousel in each display mode.
const QString WideAlbumKey = QStringLiteral("p_album_w");
// A 3:2 photo: the display-mode test needs a slide of another ratio, else cover would crop nothing
// and contain would leave no background.
const QSize WidePhoto(1200, 800);
// The carousels' own background: what shows where the photo does not reach.
const QColor CarouselBackground(0xff, 0x00, 0xff);

// Writes a plain one-colour JPEG and creates the folders above it first, since saving an image
// does not create them. False when the file cannot be written.
bool writeJpeg(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "JPG", 90);
}

// Clicks the first grid thumbnail once the scripts ran, then records what the page shows.
const char ProbeScript[] = R"(<script>
setTimeout(function () {
  var thumb = document.querySelector('.sl-image-gallery-tobind a');
  if (thumb) thumb.click();
  setTimeout(function () {
    var box = document.querySelectorAll('#sl-gallery');
    var carousel = document.querySelector('.blueimp-gallery-carousel');
    var probe = document.createElement('pre');
    probe.id = 'sl-probe';
    probe.textContent = 'lightboxes=' + box.length
      + ' lightboxShown=' + (box.length ? getComputedStyle(box[0]).display : 'none')
      + ' carouselSlides=' + (carousel ? carousel.querySelectorAll('.slides .slide').length : -1)
      + ' carouselImages=' + (carousel ? carousel.querySelectorAll('.slides img').length : -1);
    document.body.appendChild(probe);
  }, 1500);
}, 1500);
</script>
)";

// A photo of some detail, far from the carousels' background everywhere.
bool writeStripedJpeg(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x90, 0x40));
    QPainter painter(&image);
    // Stripes 30 px wide at every 60 px: a photo 1200 px wide gets 20, the last starting at x =
    // 1140.
    for (int x = 0; x < size.width(); x += 60)
        painter.fillRect(x, 0, 30, size.height(), QColor(0x30, 0x60, 0x30));
    // Painting ends here so that the painter no longer holds the image when it is saved.
    painter.end();
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "JPG", 90);
}

// Once the carousels are filled, notes for each the slide's box and the box in which the photo
// is drawn, computed from the photo's object-fit as the browser draws it.
// The shot is taken when Chromium's virtual time runs out, which the compositor's transitions
// do not follow: the gallery's fade-in is switched off so the photo is whole in every shot.
const char DisplayProbeScript[] = R"(<style>.blueimp-gallery, .blueimp-gallery * { transition: none !important; }</style>
<script>
setTimeout(function () {
  var out = [];
  document.querySelectorAll('.blueimp-gallery-carousel').forEach(function (carousel) {
    var img = carousel.querySelector('.slides img');
    if (!img || !img.naturalWidth) { out.push('unfilled'); return; }
    var slide = carousel.getBoundingClientRect();
    var box = img.getBoundingClientRect();
    var fit = getComputedStyle(img).objectFit;
    var w = box.width, h = box.height;
    if (fit === 'cover' || fit === 'contain') {
      var scale = (fit === 'cover' ? Math.max : Math.min)(box.width / img.naturalWidth, box.height / img.naturalHeight);
      w = img.naturalWidth * scale;
      h = img.naturalHeight * scale;
    }
    var left = box.left + (box.width - w) / 2, top = box.top + (box.height - h) / 2;
    var link = carousel.parentNode.querySelector('a[data-gal]');
    var name = (link && link.getAttribute('data-gal').indexOf('p_album_w') >= 0 ? 'wide-' : 'other-')
      + (link ? link.getAttribute('data-gal-display-mode') : 'none');
    out.push([name, slide.left, slide.top, slide.width, slide.height, left, top, w, h]
      .map(function (v) { return typeof v === 'number' ? Math.round(v) : v; }).join(':'));
  });
  var probe = document.createElement('pre');
  probe.id = 'sl-display-probe';
  probe.textContent = out.join(' ');
  document.body.appendChild(probe);
}, 2500);
</script>
)";

// Adds up the differences of the three channels and accepts a sum below 60, which leaves room for
// JPEG and scaling losses. Against the magenta background the striped photo's two greens give
// 223+144+191 = 558 and 207+96+207 = 510, so photo and background cannot be mistaken for each
// other.
bool nearColor(QRgb pixel, const QColor &color)
{
    return qAbs(qRed(pixel) - color.red()) + qAbs(qGreen(pixel) - color.green()) + qAbs(qBlue(pixel) - color.blue()) < 60;
}

} // namespace

class TestAlbumChromium : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void carouselAndGridInChromium();
    void carouselDisplayMode_data();
    void carouselDisplayMode();

private:
    // Holds the project and the published site. It is declared first and so destroyed last, after
    // the project and the server that use its files.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    MiniHttpServer mServer;
    ChromiumPeer mChromium;
    // The published site's root. File names are appended to it directly, so it has to end with a
    // slash.
    QString mRoot;
    // File name, relative to mRoot, of the published page that holds the carousels.
    QString mHome;
};

// Any failed check here returns at once, and Qt Test then runs none of the test functions, only
// cleanupTestCase.
void TestAlbumChromium::initTestCase()
{
    // Set before anything asks for a standard path, so that the run uses Qt's test locations and
    // not the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_albumchromium"));
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");
    QVERIFY2(QFileInfo::exists(webResources + QStringLiteral("/all/sl_gallery/js/blueimp-gallery.min.js")),
             "web assets missing from the build's data folder");

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));

    const QString albumFolder = mProject->path(Project::AlbumsFolder) + AlbumKey + QLatin1Char('/');
    // One landscape and one portrait photo; the file names must be those given to the album's
    // ImageGallery entries below.
    QVERIFY(writeJpeg(albumFolder + QStringLiteral("one.jpg"), QSize(800, 600), Qt::red));
    QVERIFY(writeJpeg(albumFolder + QStringLiteral("two.jpg"), QSize(600, 800), Qt::blue));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("one.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("two.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const QString wideFolder = mProject->path(Project::AlbumsFolder) + WideAlbumKey + QLatin1Char('/');
    QVERIFY(writeStripedJpeg(wideFolder + QStringLiteral("wide.jpg"), WidePhoto));
    GalleryObject wideAlbum;
    wideAlbum.appendImage(new ImageGallery(QStringLiteral("wide.jpg")));
    QVERIFY(wideAlbum.save(WideAlbumKey, mProject.get()));

    // The home page gets a carousel row and a grid row.
    Page home;
    QVERIFY(home.openByKey(mProject.get(), QStringLiteral("pages/home.xml")));
    // The new layout is assembled apart from the page and reaches it as text further down. Each
    // child is put in its parent's list and told its parent in two separate steps.
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    auto *carousel = new DataCompCarousel;
    carousel->gallery()->setKey(AlbumKey);
    // Without autostart the carousel should stay on its first slide while the probe waits and
    // reads.
    carousel->setAutostart(false);
    DataRow *first = container->addRow();
    first->elementList().append(carousel);
    carousel->setParentGeneric(first);
    auto *grid = new DataCompGallery;
    grid->gallery()->setKey(AlbumKey);
    DataRow *second = container->addRow();
    second->elementList().append(grid);
    grid->setParentGeneric(second);
    QList<DataCompCarousel *> modeCarousels;
    // One carousel for each display mode, both over the single wide photo, so that the mode is
    // what sets them apart on the page.
    for (const int mode : {int(DataCompCarousel::Cover), int(DataCompCarousel::Contain)}) {
        auto *shown = new DataCompCarousel;
        // DisplayProbeScript looks for the literal text p_album_w to prefix these carousels with
        // "wide-"; the key and the script must change together.
        shown->gallery()->setKey(WideAlbumKey);
        shown->setAutostart(false);
        shown->setCoverMode(mode);
        shown->setBackgroundColor(CarouselBackground);
        DataRow *row = container->addRow();
        row->elementList().append(shown);
        shown->setParentGeneric(row);
        modeCarousels << shown;
    }
    // The page parses its own copy of the components from the text. The pointers carousel, grid
    // and modeCarousels still lead to those of built, which are the ones asked for their units
    // below.
    home.layout()->fromString(built.toString());
    home.layout()->updateChildrenParent(true);
    QVERIFY(home.save(mProject.get()));
    mProject->clearSnapshotCache();

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("published/")));
    QVERIFY(runSitePass(context, webResources) > 0);
    // Kept because the context ends with this method, while the tests still need the folder.
    mRoot = context.rootPath();
    // The album units, as the generator gathers them from the page's components.
    for (DataComponentSynchronizable *component :
         {static_cast<DataComponentSynchronizable *>(carousel), static_cast<DataComponentSynchronizable *>(grid)}) {
        const QList<EntitySynchronisable *> units = component->synchronizableEntities(&context);
        // The exact count is checked for the two-photo album, for the carousel and the grid alike;
        // the wide album's carousels below only have to yield some units.
        QCOMPARE(units.size(), 5);
        for (EntitySynchronisable *unit : units)
            QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
        // The units are deleted here, once all of them have been synchronised.
        qDeleteAll(units);
    }
    for (DataCompCarousel *shown : qAsConst(modeCarousels)) {
        const QList<EntitySynchronisable *> units = shown->synchronizableEntities(&context);
        QVERIFY(!units.isEmpty());
        for (EntitySynchronisable *unit : units)
            QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
        qDeleteAll(units);
    }

    // The published file name is not assumed: the page is recognised by the carousel's class in
    // its HTML, and the last match in name order would win. This scan has to come before
    // display_probe.html is written, as that copy holds the same class.
    const QStringList pages = QDir(mRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &page : pages) {
        const QByteArray text = TestSupport::readFile(mRoot + page);
        if (text.contains("blueimp-gallery-carousel"))
            mHome = page;
    }
    QVERIFY2(!mHome.isEmpty(), qPrintable(pages.join(' ')));
    QByteArray text = TestSupport::readFile(mRoot + mHome);
    QVERIFY(text.contains("</body>"));
    // Copied before the first script goes in, so that each page carries one probe only: a click
    // opening the lightbox must not disturb the page on which the carousels are measured.
    QByteArray display = text;
    text.replace("</body>", QByteArray(ProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(mRoot + mHome, text));
    display.replace("</body>", QByteArray(DisplayProbeScript) + "</body>");
    // Written beside the home page so that its relative links to scripts, styles and photos
    // resolve in the same way.
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("display_probe.html"), display));

    SL_REQUIRE_PROGRAM(node, "node");
    // Node parses the published gallery script without running it. A syntax error is thus reported
    // here with its message, and not later as a carousel that stayed empty.
    const TestSupport::ProcessResult check
        = TestSupport::run(node, {QStringLiteral("--check"), mRoot + QStringLiteral("sl_gallery/js/sl_galleries.js")});
    QVERIFY2(check.exitCode == 0, check.err.constData());
    // Started last, once the pages hold their probes; the tests ask the server for its port to
    // build their addresses.
    QVERIFY2(mServer.startServer(mRoot, &why), qPrintable(why));
}

// Runs even when initTestCase failed, so the project may not exist. The server stops before the
// files are removed.
void TestAlbumChromium::cleanupTestCase()
{
    mServer.stopServer();
    const QString synchro = mProject ? mProject->path(Project::SynchroFolder) : QString();
    // An empty path must not get through: QDir takes it as the current directory, whose content
    // would then be deleted.
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
    mProject.reset();
}

void TestAlbumChromium::carouselAndGridInChromium()
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(mServer.port()) + mHome;
    // The probe element appears 3000 ms after the script starts its timers: 1500 before the click
    // and 1500 after it. A DOM dumped earlier would hold no probe and fail the emptiness check
    // below.
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(1200, 900), 6000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    // Matches the element itself and not the script's source, which is also in the dump but
    // creates the element by calls.
    static const QRegularExpression probe(QStringLiteral("<pre id=\"sl-probe\">([^<]*)</pre>"));
    const QString seen = probe.match(dom).captured(1);
    QVERIFY2(!seen.isEmpty(), result.err.constData());
    // The trailing space makes this exactly one lightbox: "lightboxes=12 " would not match.
    QVERIFY2(seen.contains(QStringLiteral("lightboxes=1 ")), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("lightboxShown=block")), qPrintable(seen));
    // The script counts slides in the first carousel of the page, the one over the two-photo
    // album; it would write -1 if there were no carousel.
    QVERIFY2(seen.contains(QStringLiteral("carouselSlides=2")), qPrintable(seen));
}

void TestAlbumChromium::carouselDisplayMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::newRow("cover, 1400 px") << int(DataCompCarousel::Cover) << 1400;
    QTest::newRow("contain, 1400 px") << int(DataCompCarousel::Contain) << 1400;
    QTest::newRow("cover, 375 px") << int(DataCompCarousel::Cover) << 375;
    QTest::newRow("contain, 375 px") << int(DataCompCarousel::Contain) << 375;
}

// "cover" fills the slide with the photo and crops it; "contain" shows the whole photo inside
// the slide, the carousel's background around it. Read from the page's boxes, then from the
// pixels of a screenshot of the same page.
void TestAlbumChromium::carouselDisplayMode()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    const bool cover = mode == DataCompCarousel::Cover;
    const QString url = QStringLiteral("http://127.0.0.1:%1/display_probe.html").arg(mServer.port());
    // Tall enough for the whole page: nothing scrolls, the boxes are the screenshot's.
    const QSize window(width, 4000);
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, window, 6000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    static const QRegularExpression probe(QStringLiteral("<pre id=\"sl-display-probe\">([^<]*)</pre>"));
    const QString seen = probe.match(QString::fromUtf8(result.out)).captured(1);
    QStringList values;
    // Entries are separated by spaces and their fields by colons: a name, the slide's left, top,
    // width and height, then the same four for the drawn photo. A slide of 900x400 with an image
    // box of that size gives "wide-contain:0:0:900:400:150:0:600:400", as the scale is
    // min(900/1200, 400/800) = 0.5. Entries named "other-" or "unfilled" are passed over.
    for (const QString &entry : seen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (entry.startsWith(QStringLiteral("wide-%1:").arg(cover ? QStringLiteral("cover") : QStringLiteral("contain"))))
            values = entry.split(QLatin1Char(':'));
    }
    // Without a matching entry the list is empty, and the message shows everything the probe
    // wrote.
    QVERIFY2(values.size() == 9, qPrintable(seen));
    const QRect slide(values.at(1).toInt(), values.at(2).toInt(), values.at(3).toInt(), values.at(4).toInt());
    const QRect drawn(values.at(5).toInt(), values.at(6).toInt(), values.at(7).toInt(), values.at(8).toInt());
    // Rules out a collapsed slide, for which the comparisons of boxes below would prove little.
    QVERIFY2(slide.width() > width / 2 && slide.height() > 100, qPrintable(seen));
    const QString boxes = QStringLiteral("slide %1,%2 %3x%4, photo %5,%6 %7x%8")
                              .arg(slide.x()).arg(slide.y()).arg(slide.width()).arg(slide.height())
                              .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
    // The script rounds each number by itself, so edges that coincide can differ by one pixel.
    const QRect tolerant = slide.adjusted(-1, -1, 1, 1);
    if (cover) {
        // With cover, a 900x400 slide scales the photo by max(0.75, 0.5) = 0.75 to 900x600, drawn
        // from y = -100: it contains the slide and is 200 px taller. The second check asks for
        // more than 2 px of excess in one direction, so rounding alone cannot pass for cropping.
        QVERIFY2(drawn.contains(slide.adjusted(1, 1, -1, -1)), qPrintable(boxes));
        QVERIFY2(drawn.width() > slide.width() + 2 || drawn.height() > slide.height() + 2, qPrintable(boxes));
    } else {
        QVERIFY2(tolerant.contains(drawn), qPrintable(boxes));
        // Lying inside the slide is not enough, as a tiny photo would too: it must also reach the
        // slide's full width or full height.
        QVERIFY2(qAbs(drawn.width() - slide.width()) <= 1 || qAbs(drawn.height() - slide.height()) <= 1,
                 qPrintable(boxes));
    }

    // What the visitor sees: in the middle of each edge of the slide, the photo or the
    // carousel's background. Headless Chromium lays the DOM dump out at least 500 px wide but a
    // screenshot at the window's width: below 500 px the boxes read above are not the shot's.
    if (width < 500)
        return;
    // Saved beside the test program and not in the scratch folder, so the picture can still be
    // looked at after the run.
    const QString shot = QCoreApplication::applicationDirPath()
                         + QStringLiteral("/albumchromium-%1-%2.png").arg(cover ? QStringLiteral("cover") : QStringLiteral("contain")).arg(width);
    QString why;
    QVERIFY2(mChromium.screenshot(url, window, shot, 6000, &why), qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;
    const QImage image(shot);
    QVERIFY(!image.isNull());
    const QRect visible = slide & image.rect();
    // The whole slide must be inside the shot; otherwise the sample points would no longer lie at
    // the slide's own edges.
    QVERIFY2(visible == slide, qPrintable(boxes));
    // Taken 4 px inside each edge, so that a rounded box does not sample what lies next to the
    // slide.
    const QPoint edges[] = {{visible.left() + 4, visible.center().y()}, {visible.right() - 4, visible.center().y()},
                            {visible.center().x(), visible.top() + 4}, {visible.center().x(), visible.bottom() - 4}};
    int background = 0;
    for (const QPoint &edge : edges)
        background += nearColor(image.pixel(edge), CarouselBackground);
    // The photo is centred in both modes, so the middle of the slide must show it; this also
    // catches a shot in which no photo was drawn.
    QVERIFY2(!nearColor(image.pixel(visible.center()), CarouselBackground), qPrintable(boxes));
    if (cover)
        QVERIFY2(background == 0, qPrintable(boxes + QStringLiteral(", background at %1 edges").arg(background)));
    else
        QCOMPARE(background, 2);
}

// The class with Q_OBJECT is defined in this source file, so its moc code is included after it, at
// the end.
QTEST_MAIN(TestAlbumChromium)
#include "tst_albumchromium.moc"
