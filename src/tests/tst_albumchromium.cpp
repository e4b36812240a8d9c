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

const QString AlbumKey = QStringLiteral("p_album_c");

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

} // namespace

class TestAlbumChromium : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void carouselAndGridInChromium();

private:
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    MiniHttpServer mServer;
    ChromiumPeer mChromium;
    QString mRoot;
    QString mHome;
};

void TestAlbumChromium::initTestCase()
{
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
    QVERIFY(writeJpeg(albumFolder + QStringLiteral("one.jpg"), QSize(800, 600), Qt::red));
    QVERIFY(writeJpeg(albumFolder + QStringLiteral("two.jpg"), QSize(600, 800), Qt::blue));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("one.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("two.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));

    // The home page gets a carousel row and a grid row.
    Page home;
    QVERIFY(home.openByKey(mProject.get(), QStringLiteral("pages/home.xml")));
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    auto *carousel = new DataCompCarousel;
    carousel->gallery()->setKey(AlbumKey);
    carousel->setAutostart(false);
    DataRow *first = container->addRow();
    first->elementList().append(carousel);
    carousel->setParentGeneric(first);
    auto *grid = new DataCompGallery;
    grid->gallery()->setKey(AlbumKey);
    DataRow *second = container->addRow();
    second->elementList().append(grid);
    grid->setParentGeneric(second);
    home.layout()->fromString(built.toString());
    home.layout()->updateChildrenParent(true);
    QVERIFY(home.save(mProject.get()));
    mProject->clearSnapshotCache();

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("published/")));
    QVERIFY(runSitePass(context, webResources) > 0);
    mRoot = context.rootPath();
    // The album units, as the generator gathers them from the page's components.
    for (DataComponentSynchronizable *component :
         {static_cast<DataComponentSynchronizable *>(carousel), static_cast<DataComponentSynchronizable *>(grid)}) {
        const QList<EntitySynchronisable *> units = component->synchronizableEntities(&context);
        QCOMPARE(units.size(), 5);
        for (EntitySynchronisable *unit : units)
            QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
        qDeleteAll(units);
    }

    const QStringList pages = QDir(mRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &page : pages) {
        const QByteArray text = TestSupport::readFile(mRoot + page);
        if (text.contains("blueimp-gallery-carousel"))
            mHome = page;
    }
    QVERIFY2(!mHome.isEmpty(), qPrintable(pages.join(' ')));
    QByteArray text = TestSupport::readFile(mRoot + mHome);
    QVERIFY(text.contains("</body>"));
    text.replace("</body>", QByteArray(ProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(mRoot + mHome, text));

    SL_REQUIRE_PROGRAM(node, "node");
    const TestSupport::ProcessResult check
        = TestSupport::run(node, {QStringLiteral("--check"), mRoot + QStringLiteral("sl_gallery/js/sl_galleries.js")});
    QVERIFY2(check.exitCode == 0, check.err.constData());
    QVERIFY2(mServer.startServer(mRoot, &why), qPrintable(why));
}

void TestAlbumChromium::cleanupTestCase()
{
    mServer.stopServer();
    const QString synchro = mProject ? mProject->path(Project::SynchroFolder) : QString();
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
    mProject.reset();
}

void TestAlbumChromium::carouselAndGridInChromium()
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(mServer.port()) + mHome;
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(1200, 900), 6000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    static const QRegularExpression probe(QStringLiteral("<pre id=\"sl-probe\">([^<]*)</pre>"));
    const QString seen = probe.match(dom).captured(1);
    QVERIFY2(!seen.isEmpty(), result.err.constData());
    QVERIFY2(seen.contains(QStringLiteral("lightboxes=1 ")), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("lightboxShown=block")), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("carouselSlides=2")), qPrintable(seen));
}

QTEST_MAIN(TestAlbumChromium)
#include "tst_albumchromium.moc"
