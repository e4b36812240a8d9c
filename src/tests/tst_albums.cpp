/*
 * Builds a new scratch project for every test, fills an album folder with generated JPEGs, saves a
 * GalleryObject as gallery.xml and checks what the album entities and the two page components make
 * of it. The usual path runs from writeJpeg and caption to the saved album, then through an
 * EntityRefGallery into an EntityGallery, which hands out thumbnail and photo units. A
 * SynchronizationContext set to publish locally sends their files below mRoot, where they are read
 * back. The album must be saved before setGalleryRef, because the entity takes its id from the
 * album as read at that point. Units that imageEntities returns belong to the caller and are
 * deleted by the tests.
 */
#include "ProjectTestHelpers.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityGalleryPhoto.h"
#include "src/FrameGalleryManager/EntityGalleryThumbnail.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/LocalizedGalleryImageData.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDomDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// Photo albums in a scratch project: gallery.xml, references, folder tools and the files a
// generation run writes for an album, checked with identify, xmllint and python3's json.tool.
namespace {

// Carries the same "p_album_" prefix that duplicateGallery gives to its copies, so a test on a
// copy has to compare the whole key and not just the prefix.
const QString AlbumKey = QStringLiteral("p_album_k");

// Writes both texts into the photo's entry for the language and returns that entry, so a caller
// can go on to set its HTML. The entry is used without a null check, so getLangData with true has
// to deliver one even for a photo just made. A second call for the same language overwrites the
// texts, which componentFiles uses to change a caption and to put it back.
LocalizedGalleryImageData *caption(ImageGallery *photo, const QString &lang, const QString &title,
                                   const QString &description)
{
    auto *entry = qobject_cast<LocalizedGalleryImageData *>(photo->getLangData(lang, true));
    entry->setTitle(title);
    entry->setDescription(description);
    return entry;
}

// Creates the folder path first, since QImage::save does not make missing folders. The result of
// mkpath is not looked at: a path that could not be made shows up as a failed save, and so as
// false.
bool writeJpeg(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // One flat colour over the whole picture, so that isReplacement can judge any scaled or
    // cropped output by a single pixel.
    image.fill(QColor(30, 120, 200));
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "JPG", 90);
}

// The pictures written here are blue; a replacement is plain green.
bool isReplacement(const QString &path)
{
    const QImage image(path);
    // A missing or undecodable file counts as not replaced, so a false result alone does not prove
    // that the old picture is there.
    if (image.isNull())
        return false;
    // The middle pixel is inside the picture for any size of at least 1x1; a 320x200 photo is
    // sampled at (160, 100).
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    // The limits leave room for JPEG loss. The replacement (0, 160, 0) passes all three, while the
    // original (30, 120, 200) fails twice: its green is not above 120 and its blue is far over 60.
    return centre.green() > 120 && centre.red() < 60 && centre.blue() < 60;
}

// Fixed element ids, as read from a page file.
void setElementId(DataComponent *component, const QString &id)
{
    // The id is changed through the component's own XML: dump it, alter the val attribute of
    // sl_id, read the result back. A failing QVERIFY in a helper like this returns from the helper
    // only; the test is marked as failed, but its caller carries on.
    QDomDocument doc;
    QVERIFY(doc.setContent(component->toString(QStringLiteral("dump"))));
    // Relies on the dump holding sl_id as a direct child of the root element, since
    // firstChildElement does not look any deeper.
    doc.documentElement().firstChildElement(QStringLiteral("sl_id")).setAttribute(QStringLiteral("val"), id);
    QVERIFY(component->fromString(doc.toString(), QStringLiteral("dump")));
}

// The component's HTML for the English page, and the CSS rules it handed to the page; whether
// it left out an album photo.
QString generated(DataComponent *component, SynchronizationContext *run, QString *css, bool *leftOutPhotos = nullptr)
{
    // Lives on the stack of this call, while the run keeps a plain pointer to it; it collects the
    // CSS blocks and the left-out flag during generation.
    PageSynchroContext page;
    page.lang = QStringLiteral("en");
    run->setPageSynchroContext(&page);
    QString text;
    {
        // The writer works on text by pointer. Flushing it and ending its scope before text is
        // used ensures that no output is still held back in the writer.
        IndentedTextWriter writer(&text);
        component->generateHtml(run, nullptr, &writer);
        writer.flush();
    }
    // The page object ends with this function, but callers use the same run for further components
    // and units, so the pointer must not stay behind.
    run->setPageSynchroContext(nullptr);
    if (leftOutPhotos)
        *leftOutPhotos = page.leftOutAlbumPhotos;
    if (css) {
        // Emptied first, so that a string passed to several calls holds the rules of the last one
        // only. The check in carouselHtmlAndUnits that an album without photos adds no rule
        // depends on this.
        css->clear();
        for (const CssBlock &block : page.cssBlocks())
            *css += block.text;
    }
    return text;
}

} // namespace

class TestAlbums : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before all tests, and init before every test function and
    // again before every data row.
    void initTestCase();
    void init();

    void galleryXmlRoundTripAndGolden();
    void olderReferenceReadsAsNoScaling();
    void referenceCountersKeysAndLink();
    void versionFile();
    void photoFilesAndFolderAgreement();
    void reorderKeepsNamedPhotosOnly();
    // A slot whose name ends in _data is not a test by itself: Qt Test calls it to fill the table,
    // then runs the function of the same name once per row.
    void bannerHtml_data();
    void bannerHtml();
    void duplicateCopiesIntoANewAlbum();
    void duplicateWithoutSourceIsAnAlbumOfItsOwn_data();
    void duplicateWithoutSourceIsAnAlbumOfItsOwn();

    void componentFiles();
    void imageUnitsOfEachUse_data();
    void imageUnitsOfEachUse();
    void photoUnitsFollowTheirFile_data();
    void photoUnitsFollowTheirFile();
    void missingPhotoKeepsItsCopyOrIsLeftOut_data();
    void missingPhotoKeepsItsCopyOrIsLeftOut();
    void previewShortensLongNames();
    void noScalingCopiesThePhoto();
    void blockedOutputFolderFailsTheUnit();
    void unsafeKeysAndNamesStayInside();
    void bannerLinkFollowsThePageFile();

    void carouselHtmlAndUnits();
    void carouselNamesItsPhotoListByItsContent();
    void carouselRatio_data();
    void carouselRatio();
    void gridHtml();
    void gridColumnCounts_data();
    void gridColumnCounts();
    void lightboxMarkup();

private:
    // Two photos, the first with an English title that needs escaping.
    void makeTwoPhotoAlbum();
    // Ends in a slash, so file names are appended directly. The folder is not created here;
    // writeJpeg or a mkpath in the test does that.
    QString albumFolder() const { return mProject->path(Project::AlbumsFolder) + AlbumKey + QLatin1Char('/'); }
    std::unique_ptr<EntityRefGallery> reference(const QString &key, bool link = false) const;
    void runUnits(EntityGallery &gallery, SynchronizationContext &context);

    // Declared before mProject, so that on destruction the project goes first, while its folder
    // still exists. init follows the same order by hand.
    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Project> mProject;
    // Output root of the runs, with a trailing slash. It lies beside the project in the same
    // temporary folder, so source photos and published copies never share a path.
    QString mRoot;
};

void TestAlbums::initTestCase()
{
    // Test mode moves the standard locations to separate test folders, which keeps the user's own
    // settings and data out of the run. It has to be switched on before anything asks for such a
    // path.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_albums"));
}

void TestAlbums::init()
{
    // The project of the previous test is released first, because assigning mDir on the next line
    // deletes the folder that project lives in.
    mProject.reset();
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mProject = openNewProject(*mDir);
    QVERIFY(mProject);
    mRoot = mDir->path() + QStringLiteral("/out/");
    QVERIFY(QDir().mkpath(mRoot));
}

// Sets just the key and the link flag; sizes and scaling mode stay at their defaults unless a test
// changes them. The caller owns the result, and setGalleryRef is handed the bare pointer.
std::unique_ptr<EntityRefGallery> TestAlbums::reference(const QString &key, bool link) const
{
    auto ref = std::make_unique<EntityRefGallery>();
    ref->setKey(key);
    ref->setLinkToGallery(link);
    return ref;
}

// Image units first, then the album's own, as a run writes them.
void TestAlbums::runUnits(EntityGallery &gallery, SynchronizationContext &context)
{
    // Gathering the image units also notes in the context which photos are kept or left out, so it
    // has to come before the album's own files are written. The units are new objects that this
    // function deletes after writing them.
    const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
    for (EntitySynchronisable *unit : units)
        QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
    qDeleteAll(units);
    QVERIFY(gallery.synchronize(&context));
}

// The two photos cover different branches of the format: one has captions in two languages and a
// URL link, the other carries custom HTML. The saved file is checked by loading it again and by
// comparing its text with a stored reference file, so any change in the written format has to be
// reflected in that reference.
void TestAlbums::galleryXmlRoundTripAndGolden()
{
    GalleryObject album;
    auto *sea = new ImageGallery(QStringLiteral("sea.jpg"));
    caption(sea, QStringLiteral("en"), QStringLiteral("Sea"), QStringLiteral("Blue"));
    caption(sea, QStringLiteral("fr"), QStringLiteral("Mer"), QStringLiteral("Bleue"));
    auto *url = new EntityUrl_www;
    url->setKey(QStringLiteral("https://example.org/"));
    sea->link()->setType(EntityLink::UrlLink);
    sea->link()->setTarget(url);
    QVERIFY(album.appendImage(sea));
    auto *rock = new ImageGallery(QStringLiteral("rock.svg"));
    rock->setTextContentType(ImageGallery::CustomHtml);
    caption(rock, QStringLiteral("en"), QStringLiteral("Rock"), QString())->setHtml(QStringLiteral("<b>Rock</b>"));
    QVERIFY(album.appendImage(rock));
    // Raised twice, so that the value 2 read back later can come only from the file: a new album
    // that ignored the stored count would not show it.
    album.incrementModificationPhotos();
    album.incrementModificationPhotos();
    album.graphicProperties().setBannerPosition(GalleryGraphicProperties::BannerTop);
    album.graphicProperties().setTextColor(Qt::red);
    album.graphicProperties().setBackgroundColor(QColor(0, 0, 255));
    album.graphicProperties().setTemplateType(GalleryGraphicProperties::CustomTemplate);
    album.graphicProperties().setCustomTemplate(QStringLiteral("<p>{{title}}</p>"));
    QVERIFY(album.save(AlbumKey, mProject.get()));

    const QString file = GalleryObject::galleryFilePath(AlbumKey, mProject.get());
    QCOMPARE(file, albumFolder() + QStringLiteral("gallery.xml"));
    GalleryObject loaded;
    QVERIFY(loaded.load(AlbumKey, mProject.get()));
    // Compares the albums as a whole. The checks after it pin single values, because equals alone
    // could not show a field that it does not compare itself.
    QVERIFY(album.equals(&loaded));
    QCOMPARE(loaded.modificationPhotos(), 2);
    QCOMPARE(loaded.imageFileNames(), (QStringList{"sea.jpg", "rock.svg"}));
    QCOMPARE(loaded.graphicProperties().textColor(), QColor(Qt::red));

    const QByteArray written = TestSupport::readFile(file);
    const QByteArray golden = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                    + QStringLiteral("albums_gallery_two_photos.xml"));
    // An empty reference text would make the comparison below meaningless or hard to read, so it
    // gets a failure of its own.
    QVERIFY(!golden.isEmpty());
    // Converted to QString so that a mismatch is reported as readable text.
    QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(golden));
    // Comes after the comparisons that need no outside program. xmllint then confirms,
    // independently of Qt's parser, that the file is well-formed XML.
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), file});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    // A missing file leaves the album as it was.
    QVERIFY(!loaded.load(QStringLiteral("p_album_none"), mProject.get()));
    QCOMPARE(loaded.images().size(), 2);
}

void TestAlbums::olderReferenceReadsAsNoScaling()
{
    EntityRefGallery older;
    // The earlier form of the setting is a yes/no element. Reading true turns it into NoScaling,
    // which is written as mode 2, and the old element disappears with the next save.
    QVERIFY(older.fromString(QStringLiteral("<ROOT class=\"EntityRefGallery\"><key val=\"p_album_a\"/>"
                                            "<skip_image_scaling val=\"true\"/></ROOT>")));
    QCOMPARE(older.key(), QStringLiteral("p_album_a"));
    QCOMPARE(older.imageScalingMode(), int(EntityRefGallery::NoScaling));
    const QString written = older.toString();
    QVERIFY2(written.contains(QStringLiteral("<image_scaling_mode val=\"2\"/>")), qPrintable(written));
    QVERIFY(!written.contains(QStringLiteral("skip_image_scaling")));
}

void TestAlbums::referenceCountersKeysAndLink()
{
    EntityRefGallery ref;
    // The counter rises only when the size really changes. Setting -1 on a new reference leaves it
    // at 0, the first 300 makes it 1, and the second 300 leaves it at 1.
    ref.setSizeThumbs(-1);
    QCOMPARE(ref.modThumbs(), 0);
    ref.setSizeThumbs(300);
    ref.setSizeThumbs(300);
    QCOMPARE(ref.modThumbs(), 1);
    // The same rule for the photo box: (-1, -1) is the unset value and counts nothing, while
    // 800x600 is the first real change.
    ref.setSizePhotos(QSize(-1, -1));
    QCOMPARE(ref.modPhotos(), 0);
    ref.setSizePhotos(QSize(800, 600));
    QCOMPARE(ref.modPhotos(), 1);

    ref.setKey(QStringLiteral("p_album_a"));
    // The last character is the link flag, 0 or 1, so one album shown in a component and opened
    // from a link counts as two entities.
    QCOMPARE(ref.entityKey(), QStringLiteral("p_album_a_0"));
    ref.setLinkToGallery(true);
    QCOMPARE(ref.entityKey(), QStringLiteral("p_album_a_1"));

    ref.setKey(QStringLiteral("K"));
    LinkGenerationContext context(mProject.get(), false);
    context.lang = QStringLiteral("en");
    context.noFollow = true;
    // The whole text for key K and language en. href names the HTML page and data-gal the photo
    // list, both in the album's link folder, and noFollow adds the rel attribute at the end.
    QCOMPARE(ref.generateLink(context), QStringLiteral("class=\"sl-gal-link\" href=\"sl_p_albums/K/link/gal_en.html\" "
                                                       "data-gal=\"sl_p_albums/K/link/gal_en.json\" rel=\"nofollow\""));
    context.noFollow = false;
    // Extra classes follow the built-in one inside the same attribute, which keeps sl-gal-link in
    // first place.
    context.cssClasses = QStringList{QStringLiteral("btn")};
    QVERIFY(ref.generateLink(context).startsWith(QStringLiteral("class=\"sl-gal-link btn\" ")));
    // Without rel, the text ends in the blank after data-gal, so whatever a caller appends is
    // already separated.
    QVERIFY(ref.generateLink(context).endsWith(QLatin1Char(' ')));
}

void TestAlbums::versionFile()
{
    const auto ref = reference(AlbumKey);
    QVERIFY(QDir().mkpath(albumFolder()));
    // No version file yet, which reads as 0 rather than as an error.
    QCOMPARE(ref->galleryVersion(mProject.get()), 0);
    QVERIFY(ref->incrementGalleryVersion(mProject.get()));
    // The file holds the bare number, without a line end.
    QCOMPARE(TestSupport::readFile(albumFolder() + QStringLiteral("version.txt")), QByteArray("1"));
    // Content that is not a number reads as 0 too, so the next increment starts again and writes
    // 1.
    QVERIFY(TestSupport::writeFile(albumFolder() + QStringLiteral("version.txt"), "not a number"));
    QCOMPARE(ref->galleryVersion(mProject.get()), 0);
    QVERIFY(ref->incrementGalleryVersion(mProject.get()));
    QCOMPARE(TestSupport::readFile(albumFolder() + QStringLiteral("version.txt")), QByteArray("1"));
}

void TestAlbums::photoFilesAndFolderAgreement()
{
    // A folder that is named like a photo: it must not be listed as one, and cleaning must not
    // remove it.
    QVERIFY(QDir().mkpath(albumFolder() + QStringLiteral("sub.jpg")));
    // The content is just "x", since listing goes by the extension alone. The match ignores case,
    // as b.JPG shows; jpg, jpeg and svg count as photos, png and gif do not.
    for (const char *name : {"a.jpg", "b.JPG", "c.jpeg", "d.svg", "e.png", "f.gif"})
        QVERIFY(TestSupport::writeFile(albumFolder() + QLatin1String(name), "x"));
    QStringList files = GalleryTools::galleryImageFiles(mProject.get(), AlbumKey);
    // Sorted here so that the check does not depend on the order in which the folder is listed.
    files.sort();
    QCOMPARE(files, (QStringList{"a.jpg", "b.JPG", "c.jpeg", "d.svg"}));

    // Without gallery.xml: every photo file becomes a photo without caption.
    GalleryObject album;
    // There is no gallery.xml yet, so loading fails and the album stays empty for the lines that
    // follow.
    QVERIFY(!album.load(AlbumKey, mProject.get()));
    album.appendImage(new ImageGallery(QStringLiteral("a.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("gone.jpg")));
    album.addFolderImages(AlbumKey, mProject.get());
    // Two photos were added by hand and the folder contributes b.JPG, c.jpeg and d.svg, which
    // makes 5. a.jpg is already listed and not added again, and gone.jpg stays although it has no
    // file.
    QCOMPARE(album.images().size(), 5);
    // Index 4 is a photo that came from the folder; without a stored caption it takes its text
    // from the template.
    QCOMPARE(album.images().at(4)->textContentType(), int(ImageGallery::TemplateText));

    // The list forgets b.JPG and the folder loses it; gone.jpg, whose file is missing, stays.
    std::unique_ptr<ImageGallery> removed(album.imageByFileName(QStringLiteral("b.JPG")));
    // removeImage takes the photo off the list without deleting it, so the unique_ptr becomes its
    // owner. reorderImages behaves differently and deletes what it drops.
    QVERIFY(removed);
    QVERIFY(album.removeImage(QStringLiteral("b.JPG")));
    QVERIFY(!album.imageByFileName(QStringLiteral("b.JPG")));
    // Cleaning deletes photo files that the list no longer names, here b.JPG. e.png and f.gif are
    // not listed either, but they survive because their types are not photo types.
    QVERIFY(album.cleanFileSystem(AlbumKey, mProject.get()));
    QVERIFY(!QFileInfo::exists(albumFolder() + QStringLiteral("b.JPG")));
    for (const char *kept : {"a.jpg", "c.jpeg", "d.svg", "e.png", "f.gif"})
        QVERIFY2(QFileInfo::exists(albumFolder() + QLatin1String(kept)), kept);
    QVERIFY(QFileInfo(albumFolder() + QStringLiteral("sub.jpg")).isDir());
    QVERIFY(album.imageFileNames().contains(QStringLiteral("gone.jpg")));
}

void TestAlbums::reorderKeepsNamedPhotosOnly()
{
    GalleryObject album;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        album.appendImage(new ImageGallery(QLatin1String(name)));
    // A QPointer turns null when its object is deleted, which shows that the dropped photo is
    // really destroyed and not merely unlisted.
    QPointer<ImageGallery> dropped = album.imageByFileName(QStringLiteral("b.jpg"));
    QPointer<ImageGallery> kept = album.imageByFileName(QStringLiteral("c.jpg"));
    // The new order is also the list of what remains. none.jpg is unknown and skipped, the second
    // c.jpg is ignored, and b.jpg is not named and therefore deleted, which leaves c.jpg and
    // a.jpg.
    album.reorderImages({QStringLiteral("c.jpg"), QStringLiteral("none.jpg"), QStringLiteral("a.jpg"),
                         QStringLiteral("c.jpg")});
    QCOMPARE(album.imageFileNames(), (QStringList{"c.jpg", "a.jpg"}));
    QVERIFY(dropped.isNull());
    // The same object is moved, not a new one made from the name, so captions and links on a photo
    // survive reordering.
    QCOMPARE(album.images().first(), kept.data());
}

void TestAlbums::bannerHtml_data()
{
    // contentType belongs to the photo: 1 builds the banner from the album's template, 2 takes the
    // photo's own HTML. templateType belongs to the album: 1 is the classic layout, 2 a custom
    // template.
    QTest::addColumn<int>("contentType");
    QTest::addColumn<int>("templateType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("expected");
    // %1 is the title and %2 the description. They are filled by one arg call with two values,
    // which replaces both in a single pass, so a percent sign in a title could not be taken for a
    // marker.
    const QString classic = QStringLiteral("<div style=\"color:#ffffff;background-color:#000000;padding:10px\">\n"
                                           "\t<h1 style=\"font-weight:bold;\">%1</h1>\n"
                                           "\t<p style=\"font-size: smaller;\">%2</p>\n</div>");
    QTest::newRow("classic") << 1 << 1 << "Sea" << "Blue" << false << classic.arg(QStringLiteral("Sea"), QStringLiteral("Blue"));
    QTest::newRow("text escaped") << 1 << 1 << "a\"b<c" << "x & y" << false
                                  << classic.arg(QStringLiteral("a&quot;b&lt;c"), QStringLiteral("x &amp; y"));
    // With title and description both empty there is no banner at all, although this photo has
    // custom HTML and a link.
    QTest::newRow("no caption, custom html, link") << 2 << 1 << "" << "" << true << "";
    // A custom template that was never given produces an empty banner, even for a photo with a
    // title.
    QTest::newRow("empty custom template") << 1 << 2 << "Sea" << "" << false << "";
    QTest::newRow("custom html as written") << 2 << 1 << "Sea" << "" << false << "<i>own</i>";
    QTest::newRow("linked") << 2 << 1 << "Sea" << "" << true
                            << "<a style=\"text-decoration: none;\" href=\"https://example.org/\" target=\"_blank\">"
                               "<i>own</i></a>";
}

void TestAlbums::bannerHtml()
{
    QFETCH(int, contentType);
    QFETCH(int, templateType);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(bool, linked);
    QFETCH(QString, expected);

    GalleryObject album;
    album.graphicProperties().setTemplateType(templateType);
    auto *photo = new ImageGallery(QStringLiteral("sea.jpg"));
    photo->setTextContentType(contentType);
    LocalizedGalleryImageData *entry = caption(photo, QStringLiteral("en"), title, description);
    // Set in every row, including those that use the template, so these also show that the photo's
    // own HTML is ignored unless contentType is 2.
    entry->setHtml(QStringLiteral("<i>own</i>"));
    if (linked) {
        auto *url = new EntityUrl_www;
        url->setKey(QStringLiteral("https://example.org/"));
        photo->link()->setType(EntityLink::UrlLink);
        photo->link()->setTarget(url);
    }
    album.appendImage(photo);
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    const QString banner = entry->bannerHtml(&context, &album, photo);
    // A linked photo with an empty expectation skips this branch and reaches the exact comparison,
    // which proves that no empty anchor is written around nothing.
    if (linked && !expected.isEmpty()) {
        // The link's own attributes are the link writer's: only the wrapping is checked here.
        QVERIFY2(banner.startsWith(QStringLiteral("<a style=\"text-decoration: none;\" ")), qPrintable(banner));
        QVERIFY2(banner.contains(QStringLiteral("https://example.org/")), qPrintable(banner));
        QVERIFY(banner.endsWith(QStringLiteral("><i>own</i></a>")));
        return;
    }
    QCOMPARE(banner, expected);
}

void TestAlbums::duplicateCopiesIntoANewAlbum()
{
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("a.jpg"), QSize(40, 30)));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("a.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    // Creates version.txt, so that the source has one for the duplicate to take over.
    QVERIFY(GalleryTools::incrementVersion(mProject.get(), AlbumKey));
    // Gives the source the default title. The copy then has to find another one, which the last
    // check of this test relies on.
    QVERIFY(GalleryTools::initGalleryTitle(mProject.get(), AlbumKey));

    const auto ref = reference(AlbumKey, true);
    ref->setSizeThumbs(120);
    ref->setSizePhotos(QSize(800, 600));
    ref->setImageScalingMode(EntityRefGallery::NoScaling);
    // Changes the reference in place: afterwards its key is that of the copy, while the other
    // settings remain.
    QVERIFY(GalleryTools::duplicateGallery(mProject.get(), ref.get()));
    const QString copy = ref->key();
    QVERIFY(copy.startsWith(QStringLiteral("p_album_")) && copy != AlbumKey);
    // The settings chosen for the album stay with the copy.
    QCOMPARE(ref->sizeThumbs(), 120);
    // Still 1, the count from the one setSizeThumbs call above, so duplicating neither resets the
    // size nor sets it a second time.
    QCOMPARE(ref->modThumbs(), 1);
    QCOMPARE(ref->sizePhotos(), QSize(800, 600));
    QCOMPARE(ref->imageScalingMode(), int(EntityRefGallery::NoScaling));
    QVERIFY(ref->isLinkToGallery());
    const QString copyFolder = GalleryTools::galleryFolder(mProject.get(), copy);
    for (const char *name : {"a.jpg", "gallery.xml", "version.txt"})
        QVERIFY2(QFileInfo::exists(copyFolder + QLatin1String(name)), name);
    // Its own default title, next to the source's.
    // Read through the open project; an album without side file shows its key.
    QVERIFY(Project::instance()->openProject(mProject->folder(), false));
    // galleryVData takes no project argument and answers from the shared Project instance, which
    // is why the scratch project has to be open there as well.
    QCOMPARE(GalleryTools::galleryVData(AlbumKey).displayName(), QStringLiteral("New gallery"));
    QCOMPARE(GalleryTools::galleryVData(QStringLiteral("p_album_none")).displayName(), QStringLiteral("p_album_none"));
    // The shared instance outlives this test, while the folder is deleted by the next init, so it
    // must be closed here.
    Project::instance()->closeProject();
    VFileData data;
    QVERIFY(data.readFile(copyFolder));
    // The copy's title is read straight from its folder. "New gallery" is taken by the source, so
    // the copy gets the number 1.
    QCOMPARE(data.title, QStringLiteral("New gallery (1)"));
}

void TestAlbums::duplicateWithoutSourceIsAnAlbumOfItsOwn_data()
{
    QTest::addColumn<QString>("key");
    // This key has a valid form but no folder. The next two point at folders that the test does
    // create, one above the albums folder and one nested inside it.
    QTest::newRow("source folder missing") << QStringLiteral("p_album_gone");
    QTest::newRow("key climbing out") << QStringLiteral("../../x");
    QTest::newRow("key with a folder") << QStringLiteral("a/b");
}

// A copied component never shares its album with the original, even when there is nothing
// to copy; nothing outside the albums folder is read.
void TestAlbums::duplicateWithoutSourceIsAnAlbumOfItsOwn()
{
    QFETCH(QString, key);
    // Both other keys lead to an existing folder with a photo in it. If either key were followed
    // as a path, secret.jpg would turn up in the copy, and the check for an empty photo list would
    // fail.
    QVERIFY(QDir().mkpath(mProject->path(Project::AlbumsFolder) + QStringLiteral("a/b")));
    QVERIFY(writeJpeg(mProject->path(Project::AlbumsFolder) + QStringLiteral("a/b/secret.jpg"), QSize(10, 10)));
    QVERIFY(writeJpeg(mDir->path() + QStringLiteral("/x/secret.jpg"), QSize(10, 10)));
    // Taken after the folders above are made, so that anything they add to the list of keys is on
    // both sides of the comparison.
    const QStringList before = GalleryTools::galleryKeys(mProject.get());
    const auto ref = reference(key);
    ref->setSizeThumbs(120);
    QVERIFY(GalleryTools::duplicateGallery(mProject.get(), ref.get()));
    const QString copy = ref->key();
    QVERIFY2(copy.startsWith(QStringLiteral("p_album_")) && !before.contains(copy), qPrintable(copy));
    QCOMPARE(ref->sizeThumbs(), 120);
    // Compares order as well as content: exactly one key is added, and it comes last in the list.
    QCOMPARE(GalleryTools::galleryKeys(mProject.get()), QStringList(before + QStringList{copy}));
    QCOMPARE(GalleryTools::galleryImageFiles(mProject.get(), copy), QStringList());
    VFileData data;
    QVERIFY(data.readFile(mProject->path(Project::AlbumsFolder) + copy));
    // No number this time, because no other album in this project holds the default title.
    QCOMPARE(data.title, QStringLiteral("New gallery"));

    // A reference without album gets a new, empty one too.
    EntityRefGallery none;
    QVERIFY(GalleryTools::duplicateGallery(mProject.get(), &none));
    QVERIFY(none.key().startsWith(QStringLiteral("p_album_")) && none.key() != copy);
    // Two more than at the start: one album for the given key and one for the reference that had
    // none.
    QCOMPARE(GalleryTools::galleryKeys(mProject.get()).size(), before.size() + 2);
}

void TestAlbums::componentFiles()
{
    // 400x300 is smaller than the largest published size and 3000x2000 is larger, so one photo
    // keeps its dimensions and the other has to shrink. A third name in the album has no file at
    // all.
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("small.jpg"), QSize(400, 300)));
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("large.jpg"), QSize(3000, 2000)));
    GalleryObject album;
    auto *small = new ImageGallery(QStringLiteral("small.jpg"));
    // The quote and the angle bracket need different treatment in JSON, in banner markup and in an
    // HTML attribute; each of the three outputs is checked for it below.
    caption(small, QStringLiteral("en"), QStringLiteral("a\"b<c"), QStringLiteral("d"));
    album.appendImage(small);
    album.appendImage(new ImageGallery(QStringLiteral("large.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("missing.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    QVERIFY(GalleryTools::incrementVersion(mProject.get(), AlbumKey));

    const auto ref = reference(AlbumKey);
    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::ComponentMode, QStringLiteral("c1"));
    gallery.setGalleryRef(ref.get(), mProject.get());
    // setGalleryRef builds the key from the album's key and the output name, without a setKey
    // call.
    QCOMPARE(gallery.key(), AlbumKey + QStringLiteral("/c1"));
    QCOMPARE(gallery.version(), 25);
    // The id is that of the album as read, its version and its file: the same state gives the
    // same id; a version raised, or the file written again at the same version (an album saved
    // while a run lists it), another.
    const auto idOfTheAlbumNow = [&] {
        // A new entity for every call, because the id is settled when the reference is set. The
        // first gallery keeps the id of the original state and serves as the yardstick.
        EntityGallery again(mProject.get(), {QStringLiteral("en")}, EntityGallery::ComponentMode, QStringLiteral("c1"));
        again.setGalleryRef(ref.get(), mProject.get());
        return again.modificationId();
    };
    QCOMPARE(idOfTheAlbumNow(), gallery.modificationId());
    QVERIFY(GalleryTools::incrementVersion(mProject.get(), AlbumKey));
    const int raised = idOfTheAlbumNow();
    QVERIFY(raised != gallery.modificationId());
    // The version stays at 2 and only the caption in the file changes, so the new id must come
    // from the file.
    caption(small, QStringLiteral("en"), QStringLiteral("another"), QStringLiteral("d"));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    QVERIFY(idOfTheAlbumNow() != raised);
    // Version and caption both go back to their first values and the id is the first one again. It
    // depends on the album's state, then, and not on when or how often it was saved. The run below
    // also needs this caption.
    QVERIFY(GalleryTools::writeVersion(mProject.get(), AlbumKey, 1));
    caption(small, QStringLiteral("en"), QStringLiteral("a\"b<c"), QStringLiteral("d"));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    QCOMPARE(idOfTheAlbumNow(), gallery.modificationId());
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);
    const QString folder = QStringLiteral("sl_p_albums/") + AlbumKey + QStringLiteral("/c1/");
    // Paths are relative to the output root. With one language there is one list and one page,
    // followed by a style sheet for the whole album.
    QCOMPARE(gallery.targetFiles(&context), (QStringList{folder + "gal_en.json", folder + "gal_en.html", folder + "gallery.css"}));
    runUnits(gallery, context);

    SL_REQUIRE_PROGRAM(python3, "python3");
    // A second parser beside Qt's own has to accept the file too.
    const TestSupport::ProcessResult json
        = TestSupport::run(python3, {QStringLiteral("-m"), QStringLiteral("json.tool"), mRoot + folder + "gal_en.json"});
    QVERIFY2(json.exitCode == 0, json.err.constData());
    const QByteArray list = TestSupport::readFile(mRoot + folder + "gal_en.json");
    const QJsonArray photos = QJsonDocument::fromJson(list).array();
    // The photo whose file is missing, never written here, is left out.
    QCOMPARE(photos.size(), 2);
    QVERIFY(!list.contains("missing.jpg"));
    // Members in the order alt, href, thumbnail, title.
    const QByteArray first = list.mid(list.indexOf('{'), list.indexOf('}') - list.indexOf('{'));
    // The order is looked up in the raw bytes, because a parsed QJsonObject sorts its members and
    // no longer shows how the file was written.
    QVERIFY(first.indexOf("\"alt\"") < first.indexOf("\"href\""));
    QVERIFY(first.indexOf("\"href\"") < first.indexOf("\"thumbnail\""));
    QVERIFY(first.indexOf("\"thumbnail\"") < first.indexOf("\"title\""));
    const QJsonObject entry = photos.at(0).toObject();
    // The title is plain text inside the JSON, so it comes back unescaped after parsing. The alt
    // member holds markup, and there the same title is escaped for HTML.
    QCOMPARE(entry.value(QStringLiteral("title")).toString(), QStringLiteral("a\"b<c"));
    // Relative to the output root, where the site's pages resolve it. The HTML page of the album
    // lies beside the photos and uses the bare name small.jpg instead.
    QCOMPARE(entry.value(QStringLiteral("href")).toString(), folder + QStringLiteral("small.jpg"));
    QCOMPARE(entry.value(QStringLiteral("thumbnail")).toString(), folder + QStringLiteral("thumb/small.jpg"));
    // An album component shows the banner; its text is escaped inside it.
    QVERIFY(entry.value(QStringLiteral("alt")).toString().contains(QStringLiteral("<h1 style=\"font-weight:bold;\">a&quot;b&lt;c</h1>")));

    const QString html = QString::fromUtf8(TestSupport::readFile(mRoot + folder + "gal_en.html"));
    QVERIFY2(html.contains(QStringLiteral("<img src=\"small.jpg\" alt=\"a&quot;b&lt;c\" title=\"a&quot;b&lt;c\">\n")), qPrintable(html));
    QVERIFY(html.endsWith(QStringLiteral("\n  </body></html>")));
    QCOMPARE(QFileInfo(mRoot + folder + "gallery.css").size(), 0);
    QVERIFY(!QFileInfo::exists(mRoot + folder + "missing.jpg"));

    SL_REQUIRE_PROGRAM(identify, "identify");
    const TestSupport::ProcessResult thumb
        = TestSupport::run(identify, {QStringLiteral("-format"), QStringLiteral("%wx%h"), mRoot + folder + "thumb/small.jpg"});
    // Square although the source is 4:3; the reference sets no thumbnail size, so this is the
    // default.
    QCOMPARE(thumb.out, QByteArray("200x200"));
    const TestSupport::ProcessResult large = TestSupport::run(
        identify, {QStringLiteral("-format"), QStringLiteral("%wx%h %[interlace]"), mRoot + folder + "large.jpg"});
    // The height is what limits this photo: 2000 shrinks to 1080, a factor of 0.54, and 3000
    // becomes 1620, which keeps the 3:2 shape. For interlace, identify prints JPEG when the file
    // is progressive.
    QCOMPARE(large.out, QByteArray("1620x1080 JPEG"));
}

void TestAlbums::imageUnitsOfEachUse_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QSize>("photoSize");
    // The reference: a photo size set, scaling mode 1, a thumbnail size set.
    QTest::newRow("carousel") << int(EntityGallery::CarouselMode) << "c1" << QSize(800, 600);
    // The same reference is used in each row, but its 800x600 box reaches the photo units of a
    // carousel only. The other two uses report (-1, -1), the unset size.
    QTest::newRow("component") << int(EntityGallery::ComponentMode) << "c1" << QSize(-1, -1);
    QTest::newRow("link") << int(EntityGallery::LinkMode) << "" << QSize(-1, -1);
}

void TestAlbums::imageUnitsOfEachUse()
{
    QFETCH(int, mode);
    QFETCH(QString, output);
    QFETCH(QSize, photoSize);

    const QString file = albumFolder() + QStringLiteral("a.jpg");
    QVERIFY(writeJpeg(file, QSize(40, 30)));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("a.jpg")));
    // Listed without a file and never published, so it yields no units: the test expects 2 of them
    // and not 4.
    album.appendImage(new ImageGallery(QStringLiteral("missing.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const auto ref = reference(AlbumKey);
    ref->setSizePhotos(QSize(800, 600));
    ref->setSizeThumbs(100);
    ref->setImageScalingMode(EntityRefGallery::DoubleScaling);

    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, mode, output);
    gallery.setCoverMode(0);
    gallery.setGalleryRef(ref.get());
    const QString unitKey = output.isEmpty() ? AlbumKey : AlbumKey + QLatin1Char('/') + output;
    // The use by link has no output name, so its unit key is the bare album key and its files go
    // to the folder "link".
    if (output.isEmpty())
        gallery.setKey(AlbumKey);
    QCOMPARE(gallery.key(), unitKey);
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PreviewMode);
    const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
    QCOMPARE(units.size(), 2);
    auto *thumbnail = qobject_cast<EntityGalleryThumbnail *>(units.at(0));
    auto *photo = qobject_cast<EntityGalleryPhoto *>(units.at(1));
    QVERIFY(thumbnail && photo);
    const QString folder = QStringLiteral("sl_p_albums/") + AlbumKey + QLatin1Char('/')
        + (output.isEmpty() ? QStringLiteral("link") : output) + QLatin1Char('/');
    // Thumbnail and photo share one key space, so the thumbnail's key has the prefix th_. On disk
    // the subfolder thumb keeps them apart and both have the same file name.
    QCOMPARE(thumbnail->key(), unitKey + QStringLiteral("/th_a.jpg"));
    QCOMPARE(thumbnail->size(), 100);
    QCOMPARE(thumbnail->version(), 19);
    QCOMPARE(thumbnail->targetFiles(&context), QStringList{folder + QStringLiteral("thumb/a.jpg")});
    QCOMPARE(photo->key(), unitKey + QStringLiteral("/a.jpg"));
    QCOMPARE(photo->size(), photoSize);
    QCOMPARE(photo->scalingMode(), int(EntityRefGallery::DoubleScaling));
    QCOMPARE(photo->photoFit(), 0);
    QCOMPARE(photo->version(), 22);
    QCOMPARE(photo->targetFiles(&context), QStringList{folder + QStringLiteral("a.jpg")});
    qDeleteAll(units);
}

void TestAlbums::photoUnitsFollowTheirFile_data()
{
    // The two flags say whether the unit's id must change and the log must call it stale, for the
    // thumbnail and for the photo separately.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("thumbnailStale");
    QTest::addColumn<bool>("photoStale");
    const int component = EntityGallery::ComponentMode;
    QTest::newRow("untouched") << component << "untouched" << false << false;
    // The time stamp is put back to the old value, so the unit can notice this change only by
    // something other than time. The touched row is the opposite: same bytes, later time, and
    // still stale.
    QTest::newRow("replaced, time kept") << component << "replaced, time kept" << true << true;
    QTest::newRow("replaced later") << component << "replaced later" << true << true;
    QTest::newRow("touched only") << component << "touched" << true << true;
    // Affects thumbnails only, whereas the quality and box rows below affect photos only. Each
    // unit's id therefore has to hold just the settings that shape its own output.
    QTest::newRow("thumbnail size changed") << component << "thumbnail size" << true << false;
    QTest::newRow("carousel, replaced later") << int(EntityGallery::CarouselMode) << "replaced later" << true << true;
    QTest::newRow("link, replaced later") << int(EntityGallery::LinkMode) << "replaced later" << true << true;
    // What shapes every photo of the use besides its file: the project's settings, the carousel's
    // own; the box and the quality as the write takes them, whatever the photo's own size.
    const int carousel = EntityGallery::CarouselMode;
    const int link = EntityGallery::LinkMode;
    QTest::newRow("JPEG quality") << component << "quality" << false << true;
    QTest::newRow("album photo size") << component << "photo size" << false << true;
    QTest::newRow("link, JPEG quality") << link << "quality" << false << true;
    QTest::newRow("link, album photo size") << link << "photo size" << false << true;
    QTest::newRow("carousel, JPEG quality") << carousel << "quality" << false << true;
    // A carousel takes its box from the reference, so the project's photo size must not make its
    // photos stale.
    QTest::newRow("carousel, album photo size: its own box") << carousel << "photo size" << false << false;
    QTest::newRow("carousel, display mode") << carousel << "cover" << false << true;
    QTest::newRow("carousel, scaling back to normal with a larger box")
        << carousel << "scaling and box" << false << true;
    // With NoScaling the file is copied byte for byte, so no JPEG quality enters the result.
    QTest::newRow("photos copied as they are, JPEG quality") << component << "quality, copied as is" << false << false;
}

// A photo overwritten under its name, as an editor of pictures does: its thumbnail and photo
// look stale to the log that holds what was written, and are written again under their names.
// So do the photos of a use whose settings shape them, and no others.
void TestAlbums::photoUnitsFollowTheirFile()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(bool, thumbnailStale);
    QFETCH(bool, photoStale);

    const QString file = albumFolder() + QStringLiteral("a.jpg");
    QVERIFY(writeJpeg(file, QSize(400, 300)));
    // The second photo is the control: when only a.jpg changes, the units of b.jpg must keep their
    // ids.
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("b.jpg"), QSize(400, 300)));
    // Remembered so that the modification time can be set relative to it later, independently of
    // the clock while the test runs.
    const QDateTime saved = QFileInfo(file).lastModified();
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("a.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("b.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const auto ref = reference(AlbumKey, mode == EntityGallery::LinkMode);
    // Starting point for the "scaling and box" row, which goes from 800x600 with double scaling to
    // 1600x1200 with normal scaling.
    if (mode == EntityGallery::CarouselMode) {
        ref->setSizePhotos(QSize(800, 600));
        ref->setImageScalingMode(EntityRefGallery::DoubleScaling);
    }
    // Set before the first gathering, so the scaling mode is the same on both sides and only the
    // quality differs.
    if (change.endsWith(QLatin1String("copied as is")))
        ref->setImageScalingMode(EntityRefGallery::NoScaling);
    const QString output = mode == EntityGallery::LinkMode ? QString() : QStringLiteral("c1");
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);
    // The gather lambda captures this by reference, so a value assigned later counts for the next
    // gathering.
    int cover = 1;

    // Gathered and written as a run does; the log of that run then holds each unit.
    auto gather = [&] {
        // The entity is local to the lambda while the units it returns live on, so a unit must not
        // depend on the EntityGallery that made it.
        EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, mode, output);
        gallery.setCoverMode(cover);
        gallery.setGalleryRef(ref.get());
        return gallery.imageEntities(&context);
    };
    const QList<EntitySynchronisable *> before = gather();
    QCOMPARE(before.size(), 4);
    for (EntitySynchronisable *unit : before) {
        QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
        // Logged only after it was written. The log now holds the state against which the second
        // set of units is measured.
        context.logger()->setSynchronized(unit, &context);
    }

    // The size expected in the output, which stays 400x300 unless the photo is replaced.
    QSize size(400, 300);
    const bool fileChange = change.startsWith(QLatin1String("replaced")) || change == QLatin1String("touched");
    if (change == QLatin1String("thumbnail size")) {
        ref->setSizeThumbs(100);
    } else if (change.startsWith(QLatin1String("quality"))) {
        mProject->generationOptions()->setJpegCompression(100);
    } else if (change == QLatin1String("photo size")) {
        mProject->generationOptions()->setGalleryMaxPhotoSize(960);
    } else if (change == QLatin1String("cover")) {
        cover = 0;
    } else if (change == QLatin1String("scaling and box")) {
        // One counter up and the scaling mode one down: no sum of them tells the change.
        ref->setImageScalingMode(EntityRefGallery::NormalScaling);
        ref->setSizePhotos(QSize(1600, 1200));
    } else if (fileChange) {
        // The touched row skips the rewriting and changes nothing but the time, so the picture's
        // bytes stay as they were.
        if (change != QLatin1String("touched")) {
            size = QSize(320, 200);
            QImage replacement(size, QImage::Format_RGB32);
            replacement.fill(QColor(0, 160, 0));
            QVERIFY(replacement.save(file, "JPG", 90));
        }
        QFile touched(file);
        // setFileTime needs an open file. ReadWrite does not truncate it, so the content just
        // written survives.
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // Saving has already moved the file's time to now, so it is set explicitly in every file
        // row: exactly the old time, or 60 seconds later, which is well above the resolution of
        // file times.
        const int later = change == QLatin1String("replaced, time kept") ? 0 : 60;
        QVERIFY(touched.setFileTime(saved.addSecs(later), QFileDevice::FileModificationTime));
    }

    const QList<EntitySynchronisable *> after = gather();
    QCOMPARE(after.size(), 4);
    for (int i = 0; i < after.size(); ++i) {
        EntitySynchronisable *unit = after.at(i);
        // Whatever changed, keys and target paths stay the same, so a stale unit overwrites its
        // old output instead of leaving it beside a new file.
        QCOMPARE(unit->key(), before.at(i)->key());
        QCOMPARE(unit->targetFiles(&context), before.at(i)->targetFiles(&context));
        // A file's change reaches the units of a.jpg, the first two; a setting, every photo.
        const bool thumbnail = qobject_cast<EntityGalleryThumbnail *>(unit) != nullptr;
        // Units come as thumbnail and photo of a.jpg, then thumbnail and photo of b.jpg. A file
        // change concerns index 0 and 1 only, a changed setting all four.
        const bool ofChangedFile = i < 2 || !fileChange;
        const bool stale = ofChangedFile && (thumbnail ? thumbnailStale : photoStale);
        QVERIFY2((unit->modificationId() != before.at(i)->modificationId()) == stale, qPrintable(unit->key()));
        // The log has to reach the same verdict as the comparison of ids: still synchronized
        // exactly when the id did not change.
        QVERIFY2(context.logger()->isSynchronized(unit) == !stale, qPrintable(unit->key()));
    }
    if (change != QLatin1String("thumbnail size")) {
        for (int i = 0; i < 2; ++i)
            QVERIFY(after.at(i)->synchronize(&context));
        const QString folder = mRoot + GalleryTools::galleryPublishedFolder(mProject.get(), AlbumKey, output);
        const bool replaced = change.startsWith(QLatin1String("replaced"));
        // Photos smaller than their box are not enlarged, so 400x300, or 320x200 for the
        // replacement, comes out unchanged in each use.
        QCOMPARE(QImage(folder + QStringLiteral("a.jpg")).size(), size);
        for (const QString &written : {QStringLiteral("a.jpg"), QStringLiteral("thumb/a.jpg")})
            QVERIFY2(isReplacement(folder + written) == replaced, qPrintable(written));
    }
    qDeleteAll(before);
    qDeleteAll(after);
}

void TestAlbums::missingPhotoKeepsItsCopyOrIsLeftOut_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder");
    // Says in what state the output folder or the log is when the source photo disappears, and
    // picks the branches in the test.
    QTest::addColumn<bool>("kept");
    const int grid = EntityGallery::ComponentMode;
    const int carousel = EntityGallery::CarouselMode;
    const int link = EntityGallery::LinkMode;
    QTest::newRow("grid, copies written and logged") << grid << "as written" << true;
    QTest::newRow("carousel, copies written and logged") << carousel << "as written" << true;
    QTest::newRow("link, copies written and logged") << link << "as written" << true;
    // The photo's own copy is still there, and in the next row both files are but one log entry is
    // not. A single missing piece is enough to leave the photo out.
    QTest::newRow("grid, thumbnail gone from the folder") << grid << "thumbnail gone" << false;
    QTest::newRow("grid, photo not in the log") << grid << "photo not logged" << false;
    QTest::newRow("carousel, never written") << carousel << "never written" << false;
    QTest::newRow("link, never written") << link << "never written" << false;
}

// A photo's file deleted behind the program. Where the run's log and output root hold its photo
// and thumbnail, the run keeps both (registered, so no obsolete output, and never written) and
// the album's files and the page go on naming them; else the photo is left out of all three, the
// album's files are written again and the page is noted for a run once it is back. Every photo
// named is in the folder.
void TestAlbums::missingPhotoKeepsItsCopyOrIsLeftOut()
{
    QFETCH(int, mode);
    QFETCH(QString, folder);
    QFETCH(bool, kept);
    // The checks read gal_en files, so the project needs English as its one language; it is not
    // added again if it is there already.
    if (mProject->langs() != QStringList{QStringLiteral("en")})
        mProject->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    GalleryObject album;
    for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}) {
        QVERIFY(writeJpeg(albumFolder() + name, QSize(400, 300)));
        album.appendImage(new ImageGallery(name));
    }
    QVERIFY(album.save(AlbumKey, mProject.get()));
    // Stays null in the link rows, which have no component on a page; later branches test it to
    // tell the two situations apart.
    std::unique_ptr<DataComponent> shown;
    EntityRefGallery *ref = nullptr;
    if (mode == EntityGallery::ComponentMode) {
        auto *grid = new DataCompGallery;
        // Points at the reference inside the component. The component owns it, and shown owns the
        // component, so ref must not be deleted.
        ref = grid->gallery();
        shown.reset(grid);
    } else if (mode == EntityGallery::CarouselMode) {
        auto *carousel = new DataCompCarousel;
        ref = carousel->gallery();
        shown.reset(carousel);
    }
    const auto linkRef = reference(AlbumKey, true);
    if (shown) {
        // ref was fetched before this call, which reads the component back from XML. Using it
        // afterwards relies on that reading filling the existing reference in place.
        setElementId(shown.get(), QStringLiteral("m1"));
        ref->setKey(AlbumKey);
    } else {
        ref = linkRef.get();
    }
    // A component publishes into a folder named by its own id, a link into the shared link folder,
    // which an empty output name selects.
    const QString output = shown ? shown->unidComp() : QString();
    const QString unitKey = shown ? AlbumKey + QLatin1Char('/') + output : AlbumKey;
    const QString published = GalleryTools::galleryPublishedFolder(mProject.get(), AlbumKey, output);
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);
    // Builds the entity from the current state of the album and its files. It is therefore called
    // once before the photo is deleted and again afterwards.
    const auto use = [&] {
        auto gallery = std::make_unique<EntityGallery>(mProject.get(), QStringList{QStringLiteral("en")}, mode, output);
        gallery->setGalleryRef(ref, mProject.get());
        gallery->setKey(unitKey);
        return gallery;
    };
    // Written as a run writes it, each unit logged.
    const auto write = [&](EntityGallery *gallery, const QList<EntitySynchronisable *> &units) {
        // The image units come first and the album's own unit last. Each is logged right after it
        // was written, so the log matches the files.
        for (EntitySynchronisable *unit : units + QList<EntitySynchronisable *>{gallery}) {
            QVERIFY2(unit->synchronize(&context), qPrintable(unit->key()));
            context.logger()->setSynchronized(unit, &context);
        }
    };
    std::unique_ptr<EntityGallery> before = use();
    if (folder != QLatin1String("never written")) {
        const QList<EntitySynchronisable *> units = before->imageEntities(&context);
        QCOMPARE(units.size(), 4);
        write(before.get(), units);
        qDeleteAll(units);
    }
    // Only the file goes; gallery.xml still lists a.jpg, so the decision to keep it or leave it
    // out falls while the units are gathered.
    QVERIFY(QFile::remove(albumFolder() + QStringLiteral("a.jpg")));
    // Each of the two branches takes away one thing that keeping requires: a published file here,
    // a log entry in the other.
    if (folder == QLatin1String("thumbnail gone"))
        QVERIFY(QFile::remove(mRoot + published + QStringLiteral("thumb/a.jpg")));
    else if (folder == QLatin1String("photo not logged"))
        context.logger()->removeKey(unitKey + QStringLiteral("/a.jpg"));

    std::unique_ptr<EntityGallery> after = use();
    const QList<EntitySynchronisable *> units = after->imageEntities(&context);
    // Only thumbnail and photo of b.jpg. A kept a.jpg gets no unit either, because without its
    // source the published copy could not be written again.
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(1)->key(), unitKey + QStringLiteral("/b.jpg"));
    const SynchronizationContext::AlbumUse *noted = context.albumUse(published);
    QVERIFY(noted);
    // The photo is in exactly one of the two lists. The context files this under the published
    // folder, so each use of an album has its own record.
    QCOMPARE(noted->keptPhotos, kept ? QStringList{QStringLiteral("a.jpg")} : QStringList());
    QCOMPARE(noted->leftOutPhotos, kept ? QStringList() : QStringList{QStringLiteral("a.jpg")});
    for (const QString &name : {QStringLiteral("/a.jpg"), QStringLiteral("/th_a.jpg")})
        QVERIFY2((context.entity(unitKey + name) != nullptr) == kept, qPrintable(name));
    // Keeping the photo leaves the album's files valid, so the logged unit still matches. Leaving
    // it out changes what they must contain and the unit becomes stale. Rows that never wrote
    // anything have no log entry to compare.
    if (folder != QLatin1String("never written"))
        QCOMPARE(context.logger()->isSynchronized(after.get()), kept);
    write(after.get(), units);
    qDeleteAll(units);

    const QString json = QString::fromUtf8(TestSupport::readFile(mRoot + published + QStringLiteral("gal_en.json")));
    const QString page = QString::fromUtf8(TestSupport::readFile(mRoot + published + QStringLiteral("gal_en.html")));
    QCOMPARE(json.contains(QStringLiteral("a.jpg")), kept);
    QCOMPARE(page.contains(QStringLiteral("a.jpg")), kept);
    QVERIFY(json.contains(QStringLiteral("b.jpg")) && page.contains(QStringLiteral("b.jpg")));
    // Follows both addresses of every listed photo from the output root, so a list naming a file
    // that is not there fails, whichever photo it is.
    for (const QJsonValue &entry : QJsonDocument::fromJson(json.toUtf8()).array()) {
        for (const QString &member : {QStringLiteral("href"), QStringLiteral("thumbnail")}) {
            const QString named = entry.toObject().value(member).toString();
            QVERIFY2(QFileInfo(mRoot + named).isFile(), qPrintable(named));
        }
    }
    if (!shown)
        return;
    bool leftOut = false;
    const QString html = generated(shown.get(), &context, nullptr, &leftOut);
    QCOMPARE(leftOut, !kept);
    if (mode == EntityGallery::ComponentMode) {
        // The grid writes its thumbnails into the page and can be checked by name. A carousel's
        // markup only points to the photo list, so for that use the test checks just that the
        // carousel is still shown.
        QCOMPARE(html.contains(published + QStringLiteral("thumb/a.jpg")), kept);
        QVERIFY2(html.contains(published + QStringLiteral("thumb/b.jpg")), qPrintable(html));
    } else {
        QVERIFY2(html.contains(QStringLiteral("blueimp-gallery-carousel")), qPrintable(html));
    }
}

void TestAlbums::previewShortensLongNames()
{
    // 31 characters with its extension, long enough to be shortened in preview mode.
    const QString longName = QStringLiteral("a_photo_name_longer_than_25.jpg");
    QVERIFY(writeJpeg(albumFolder() + longName, QSize(40, 30)));
    GalleryObject album;
    album.appendImage(new ImageGallery(longName));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const auto ref = reference(AlbumKey);
    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::ComponentMode, QStringLiteral("c1"));
    gallery.setGalleryRef(ref.get());
    const QString folder = QStringLiteral("sl_p_albums/") + AlbumKey + QStringLiteral("/c1/");
    // true asks for the preview name. The extension has to survive the shortening, since the
    // published file's type depends on it.
    const QString shortName = album.images().first()->publishedFileName(true);
    QVERIFY(shortName != longName && shortName.endsWith(QLatin1String(".jpg")));
    QCOMPARE(album.images().first()->publishedFileName(false), longName);

    // One gallery serves both passes: the mode belongs to the context and is applied when units
    // are gathered. The thumbnail and the photo must use the same name, short in preview and full
    // in publication.
    for (const bool preview : {true, false}) {
        SynchronizationContext context(mProject.get());
        context.setMode(preview ? SynchronizationContext::PreviewMode : SynchronizationContext::PublicationMode);
        const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
        QCOMPARE(units.size(), 2);
        const QString published = preview ? shortName : longName;
        QCOMPARE(units.at(0)->targetFiles(&context), QStringList{folder + QStringLiteral("thumb/") + published});
        QCOMPARE(units.at(1)->targetFiles(&context), QStringList{folder + published});
        qDeleteAll(units);
    }
}

void TestAlbums::noScalingCopiesThePhoto()
{
    // With the default mode a photo of this size is scaled down to 1620x1080, as componentFiles
    // shows, so identical bytes here can only come from a copy.
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("large.jpg"), QSize(3000, 2000)));
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("large.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const auto ref = reference(AlbumKey);
    ref->setImageScalingMode(EntityRefGallery::NoScaling);
    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::ComponentMode, QStringLiteral("c1"));
    gallery.setGalleryRef(ref.get());
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);
    runUnits(gallery, context);
    SL_REQUIRE_PROGRAM(cmp, "cmp");
    // cmp exits with 0 only when both files are the same byte for byte.
    const TestSupport::ProcessResult same = TestSupport::run(
        cmp, {albumFolder() + QStringLiteral("large.jpg"), mRoot + QStringLiteral("sl_p_albums/") + AlbumKey + QStringLiteral("/c1/large.jpg")});
    QVERIFY2(same.exitCode == 0, same.out.constData());
}

void TestAlbums::blockedOutputFolderFailsTheUnit()
{
    QVERIFY(GalleryObject().save(AlbumKey, mProject.get()));
    // A plain file sits where the output folder c1 has to be created. Nothing can be written below
    // it, so the unit has to report failure instead of success.
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("sl_p_albums/") + AlbumKey + QStringLiteral("/c1"), "a file"));
    const auto ref = reference(AlbumKey);
    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::ComponentMode, QStringLiteral("c1"));
    gallery.setGalleryRef(ref.get());
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);
    QVERIFY(!gallery.synchronize(&context));
}

// Keys come from page data and photo names from gallery.xml, maybe of an imported archive.
void TestAlbums::unsafeKeysAndNamesStayInside()
{
    const QString outside = mDir->path() + QStringLiteral("/outside/");
    QVERIFY(writeJpeg(outside + QStringLiteral("secret.jpg"), QSize(40, 30)));
    // Three steps up from the album's folder lead to the temporary folder, and from there into
    // outside, so this name does reach an existing picture.
    const QString hostileName = QStringLiteral("../../../outside/secret.jpg");
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("a.jpg"), QSize(40, 30)));
    GalleryObject album;
    album.appendImage(new ImageGallery(hostileName));
    album.appendImage(new ImageGallery(QStringLiteral("a.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    // What a key "../../x" would reach from the albums folder.
    QVERIFY(writeJpeg(mDir->path() + QStringLiteral("/x/a.jpg"), QSize(40, 30)));

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mRoot);

    EntityGallery hostile(mProject.get(), {QStringLiteral("en")}, EntityGallery::LinkMode, QString());
    // One key that climbs out, one that names a nested folder and one that is just the parent.
    // Each is refused at every entry point: no version written, an empty file path, no save, a
    // null entity without units.
    for (const QString &key : {QStringLiteral("../../x"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        const auto ref = reference(key, true);
        QVERIFY(!GalleryTools::incrementVersion(mProject.get(), key));
        QVERIFY(GalleryObject::galleryFilePath(key, mProject.get()).isEmpty());
        QVERIFY(!GalleryObject().save(key, mProject.get()));
        hostile.setGalleryRef(ref.get());
        hostile.setKey(key);
        QVERIFY(hostile.isNull());
        QVERIFY(hostile.imageEntities(&context).isEmpty());
        QVERIFY(!hostile.synchronize(&context));
    }

    const auto ref = reference(AlbumKey, true);
    EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::LinkMode, QString());
    gallery.setGalleryRef(ref.get());
    const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
    // Thumbnail and photo of a.jpg. The other name in the album produces no unit at all.
    QCOMPARE(units.size(), 2);
    for (EntitySynchronisable *unit : units)
        QVERIFY(unit->synchronize(&context));
    qDeleteAll(units);
    QVERIFY(gallery.synchronize(&context));
    QVERIFY(!TestSupport::readFile(mRoot + QStringLiteral("sl_p_albums/") + AlbumKey + QStringLiteral("/link/gal_en.json"))
                 .contains("secret"));

    // A unit made by hand with such a source reads and writes nothing either.
    EntityGalleryPhoto photo(mProject.get());
    photo.setGallery(AlbumKey, QString());
    // The album key is valid and the picture exists, so the failure expected here comes from the
    // path leaving the album's folder and not from a missing file.
    photo.setSourcePath(AlbumKey + QLatin1Char('/') + hostileName);
    QVERIFY(!photo.synchronize(&context));
    EntityGalleryThumbnail thumbnail(mProject.get());
    // Here the key itself leads out of the albums folder, again to a file that exists.
    thumbnail.setGallery(QStringLiteral("../../x"), QString());
    thumbnail.setSourcePath(QStringLiteral("../../x/a.jpg"));
    QVERIFY(!thumbnail.synchronize(&context));

    // Walks the whole temporary folder, hidden files included, and accepts only the project, the
    // output root and the two places the test filled itself. A file written anywhere else fails
    // with its path.
    QDirIterator everything(mDir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (everything.hasNext()) {
        const QString file = everything.next();
        QVERIFY2(file.startsWith(mProject->folder()) || file.startsWith(mRoot) || file.startsWith(outside)
                     || file == mDir->path() + QStringLiteral("/x/a.jpg"),
                 qPrintable(file));
        QVERIFY2(!file.startsWith(mRoot) || !file.contains(QStringLiteral("secret")), qPrintable(file));
    }
    // Nothing was added to or removed from the folder outside the project.
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList{QStringLiteral("secret.jpg")});
}


void TestAlbums::makeTwoPhotoAlbum()
{
    if (mProject->langs() != QStringList{QStringLiteral("en")})
        mProject->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    // Callers expect gal_en files and units for a single language, so the setup stops here if the
    // project holds any other set.
    QCOMPARE(mProject->langs(), QStringList{QStringLiteral("en")});
    // The blank in this name has to become %20 in generated addresses. The other photo is upright
    // and has no caption, which covers empty title and alt texts.
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("a b.jpg"), QSize(400, 300)));
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("b.jpg"), QSize(300, 400)));
    GalleryObject album;
    auto *first = new ImageGallery(QStringLiteral("a b.jpg"));
    // This title would close an attribute and open a script element if it were written without
    // escaping.
    caption(first, QStringLiteral("en"), QStringLiteral("x\"><script>"), QString());
    album.appendImage(first);
    album.appendImage(new ImageGallery(QStringLiteral("b.jpg")));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    // Raised twice, so the album starts at version 2.
    QVERIFY(GalleryTools::incrementVersion(mProject.get(), AlbumKey));
    QVERIFY(GalleryTools::incrementVersion(mProject.get(), AlbumKey));
}

// A carousel's banner names the page its photo links to by the page's file: the album is
// written again when that file changes, and its text names the new one.
void TestAlbums::bannerLinkFollowsThePageFile()
{
    const QString pageKey = QStringLiteral("pages/about.xml");
    std::unique_ptr<Page> about = createPage(mProject.get(), pageKey);
    QVERIFY(about && about->save(mProject.get()));
    QVERIFY(writeJpeg(albumFolder() + QStringLiteral("a.jpg"), QSize(40, 30)));
    GalleryObject album;
    auto *photo = new ImageGallery(QStringLiteral("a.jpg"));
    caption(photo, QStringLiteral("en"), QStringLiteral("Keeper"), QString());
    auto *target = new EntityRefPage;
    // The link stores the page's key, not its output name. The name is looked up when the banner
    // is written, which is why it can change without any change to the album.
    target->setKey(pageKey);
    photo->link()->setType(EntityLink::PageLink);
    photo->link()->setTarget(target);
    QVERIFY(album.appendImage(photo));
    QVERIFY(album.save(AlbumKey, mProject.get()));
    const auto ref = reference(AlbumKey);
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);

    // Each call builds a new entity, so the link is resolved from the page as saved at that
    // moment. The id is passed out through the pointer, since the return value is the text of the
    // first target file.
    const auto write = [&](int *id) {
        EntityGallery gallery(mProject.get(), {QStringLiteral("en")}, EntityGallery::CarouselMode, QStringLiteral("c1"));
        gallery.setGalleryRef(ref.get(), mProject.get());
        *id = gallery.modificationId();
        runUnits(gallery, context);
        // No local publication folder is set in this test, so the files are looked up below the
        // context's own root.
        return QString::fromUtf8(TestSupport::readFile(context.rootPath() + gallery.targetFiles(&context).first()));
    };
    int before = 0;
    const QString first = write(&before);
    QVERIFY2(first.contains(QStringLiteral("about.html")), qPrintable(first));
    // The inequality further down means something only between two real ids, so negative values
    // are ruled out on both sides.
    QVERIFY(before >= 0);

    // Given without an extension; the published page is then named ourstory.html.
    about->properties()->setHtmlFilename(QStringLiteral("ourstory"));
    QVERIFY(about->save(mProject.get()));
    int after = 0;
    const QString second = write(&after);
    QVERIFY(after >= 0);
    // Neither gallery.xml nor the album's version was touched, so the id must also cover the file
    // name of the linked page.
    QVERIFY(after != before);
    QVERIFY2(second.contains(QStringLiteral("ourstory.html")) && !second.contains(QStringLiteral("about.html")),
             qPrintable(second));
}

void TestAlbums::carouselHtmlAndUnits()
{
    makeTwoPhotoAlbum();
    DataCompCarousel carousel;
    // The id shows up in the element ids and CSS selectors checked below, so it has to be a known
    // value.
    setElementId(&carousel, QStringLiteral("k1"));
    carousel.gallery()->setKey(AlbumKey);
    SynchronizationContext run(mProject.get());
    run.setMode(SynchronizationContext::PublicationMode);
    run.setLocalPublicationSettings(true, mRoot);
    QString css;
    const QString html = generated(&carousel, &run, &css);
    const QString folder = QStringLiteral("sl_p_albums/") + AlbumKey + QLatin1Char('/') + carousel.unidComp() + QLatin1Char('/');
    QVERIFY(html.contains(QStringLiteral("<div id=\"sl-compcarousel-k1\" class=\"blueimp-gallery blueimp-gallery-carousel \">")));
    QVERIFY(html.contains(QStringLiteral("<a class=\"prev\">\u2039</a>")));
    // Fixed height by default: one padding for every screen.
    QVERIFY2(css.contains(QStringLiteral("padding-bottom:500px;")), qPrintable(css));
    QVERIFY(css.contains(QStringLiteral("#sl-compcarousel-k1{display:block !important;}")));
    QVERIFY(css.contains(QStringLiteral("#sl-compcarousel-k1{background-color:rgba(0,0,0,0);}")));

    // Thumbnail then photo per existing image, the album unit last.
    const QList<EntitySynchronisable *> units = carousel.synchronizableEntities(&run);
    // Two photos with a thumbnail and a photo unit each, plus the album's own unit.
    QCOMPARE(units.size(), 5);
    for (int i = 0; i < 4; i += 2) {
        QVERIFY(qobject_cast<EntityGalleryThumbnail *>(units.at(i)));
        QVERIFY(qobject_cast<EntityGalleryPhoto *>(units.at(i + 1)));
    }
    QVERIFY(qobject_cast<EntityGallery *>(units.last()));
    for (EntitySynchronisable *unit : units)
        QVERIFY2(unit->synchronize(&run), qPrintable(unit->key()));
    // Read before the units are deleted, for the existence checks that follow.
    const QStringList written = units.last()->targetFiles(&run);
    qDeleteAll(units);
    QVERIFY2(written.contains(folder + QStringLiteral("gal_en.json")), qPrintable(written.join(' ')));
    for (const QString &file : written)
        QVERIFY2(QFileInfo::exists(mRoot + file), qPrintable(mRoot + file));
    // The photo list named by the bytes its unit wrote.
    const QString json = HTMLFormatingUtils::contentStampedPath(folder + QStringLiteral("gal_en.json"),
                                                                TestSupport::readFile(mRoot + folder + QStringLiteral("gal_en.json")));
    // The page was generated before any unit had been written, yet its data-gal address must match
    // the stamp made from the file now on disk. The carousel therefore works out the list's
    // content itself, and it has to agree with the writer to the byte.
    QVERIFY2(html.contains(QStringLiteral("<a id=\"sl-compcarousel-link-k1\" href=\"") + folder
                           + QStringLiteral("gal_en.html\" data-gal=\"") + json
                           + QStringLiteral("\" data-gal-display-mode=\"cover\" data-gal-autostart=\"true\" "
                                            "data-gal-startwithoverlay=\"false\" data-gal-duration=\"5000\" "
                                            "style=\"display:none;\">Carousel Link</a>\n")),
             qPrintable(html));

    // An album key made of markup lands encoded in the link and adds nothing else.
    DataCompCarousel hostile;
    setElementId(&hostile, QStringLiteral("k2"));
    hostile.gallery()->setKey(QStringLiteral("a\"b<c>"));
    const QString escaped = generated(&hostile, &run, &css);
    QVERIFY2(!escaped.contains(QStringLiteral("a\"b")) && !escaped.contains(QStringLiteral("<c>")), qPrintable(escaped));

    // An album without photos: the hidden link alone, no rule.
    QVERIFY(GalleryObject().save(QStringLiteral("empty_k"), mProject.get()));
    DataCompCarousel empty;
    setElementId(&empty, QStringLiteral("k3"));
    empty.gallery()->setKey(QStringLiteral("empty_k"));
    // css still holds the rules of the carousel before this one; generated empties it first, so
    // the last check sees only what this call added.
    const QString bare = generated(&empty, &run, &css);
    QVERIFY(bare.contains(QStringLiteral("Carousel Link</a>")));
    QVERIFY(!bare.contains(QStringLiteral("blueimp-gallery-carousel")));
    QVERIFY(css.isEmpty());
}

// The carousel names its album's photo list by the bytes that the album's unit writes there. An
// album edited, its folder put back from a copy and edited otherwise numbers its version as the
// first edit did: the page names the second list at another address. Written again as it was,
// the list keeps its address.
void TestAlbums::carouselNamesItsPhotoListByItsContent()
{
    makeTwoPhotoAlbum();
    DataCompCarousel carousel;
    setElementId(&carousel, QStringLiteral("k1"));
    carousel.gallery()->setKey(AlbumKey);
    SynchronizationContext run(mProject.get());
    run.setMode(SynchronizationContext::PublicationMode);
    run.setLocalPublicationSettings(true, mRoot);
    const QString json = QStringLiteral("sl_p_albums/") + AlbumKey + QLatin1Char('/') + carousel.unidComp()
                         + QStringLiteral("/gal_en.json");
    // The page's address of the list, once the carousel's units are written.
    const auto publish = [&] {
        // Captures the address between the quotes of data-gal. It is static, so the pattern is
        // compiled once for the three calls.
        static const QRegularExpression list(QStringLiteral("data-gal=\"([^\"]*)\""));
        // The page comes before the units, so the address cannot have been read from a list
        // written by the same pass.
        const QString html = generated(&carousel, &run, nullptr);
        const QList<EntitySynchronisable *> units = carousel.synchronizableEntities(&run);
        bool written = !units.isEmpty();
        // synchronize stands on the left of the &&, so every unit is still written after one has
        // failed; the other way round the rest would be skipped.
        for (EntitySynchronisable *unit : units)
            written = unit->synchronize(&run) && written;
        qDeleteAll(units);
        // An empty string reports that something was not written; the comparisons with the stamped
        // paths then fail.
        return written ? list.match(html).captured(1) : QString();
    };
    const auto retitle = [this](const QString &title) {
        GalleryObject album;
        QVERIFY(album.load(AlbumKey, mProject.get()));
        caption(album.images().first(), QStringLiteral("en"), title, QString());
        QVERIFY(GalleryTools::saveNewVersion(mProject.get(), AlbumKey, album));
    };
    const QString versionFile = GalleryTools::versionFilePath(mProject.get(), AlbumKey);
    const QString albumFile = GalleryObject::galleryFilePath(AlbumKey, mProject.get());
    // Version and album are saved together. Putting both back returns the album to the state from
    // before the first edit.
    const QByteArray copiedVersion = TestSupport::readFile(versionFile);
    const QByteArray copiedAlbum = TestSupport::readFile(albumFile);

    retitle(QStringLiteral("Before the copy came back"));
    const QString first = publish();
    const QByteArray firstList = TestSupport::readFile(mRoot + json);
    // With the old number restored, the second edit counts up from the same value as the first.
    // Only the caption tells the two lists apart, and an address built from the version would
    // repeat itself.
    QVERIFY(TestSupport::writeFile(versionFile, copiedVersion));
    QVERIFY(TestSupport::writeFile(albumFile, copiedAlbum));
    retitle(QStringLiteral("After"));
    const QString second = publish();
    const QByteArray secondList = TestSupport::readFile(mRoot + json);
    QVERIFY(firstList != secondList);
    QVERIFY2(second != first, qPrintable(first));
    QCOMPARE(first, HTMLFormatingUtils::contentStampedPath(json, firstList));
    QCOMPARE(second, HTMLFormatingUtils::contentStampedPath(json, secondList));
    // Publishing once more without an edit must give the same address, so that a copy cached under
    // it stays usable.
    QCOMPARE(publish(), second);
}

void TestAlbums::carouselRatio_data()
{
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<QString>("percent");
    // The value is the height as a percentage of the width: 9 / 16 is 56.25 and 4 / 3 is 133.3,
    // cut to four significant digits.
    QTest::newRow("16x9") << QSize(16, 9) << QStringLiteral("56.25");
    QTest::newRow("3x4") << QSize(3, 4) << QStringLiteral("133.3");
    // A side that is not positive would divide by zero: such a ratio is square.
    QTest::newRow("0x9") << QSize(0, 9) << QStringLiteral("100");
    QTest::newRow("16x0") << QSize(16, 0) << QStringLiteral("100");
    QTest::newRow("-4x3") << QSize(-4, 3) << QStringLiteral("100");
}

void TestAlbums::carouselRatio()
{
    QFETCH(QSize, ratio);
    QFETCH(QString, percent);
    makeTwoPhotoAlbum();
    DataCompCarousel carousel;
    setElementId(&carousel, QStringLiteral("r1"));
    carousel.gallery()->setKey(AlbumKey);
    carousel.setRatioMode(true);
    carousel.setRatio(ratio);
    // Percentage padding is measured against the width of the containing block, so this one number
    // keeps the carousel's shape on every screen.
    QCOMPARE(carousel.ratioPercent(), percent);
    SynchronizationContext run(mProject.get());
    run.setMode(SynchronizationContext::PublicationMode);
    QString css;
    generated(&carousel, &run, &css);
    // arg replaces only %1; the percent sign after it stays and becomes the CSS unit, as in
    // 56.25%.
    QVERIFY2(css.contains(QStringLiteral("#sl-compcarousel-r1{padding-bottom: %1%;}").arg(percent)), qPrintable(css));

    // The photos are sized on saving; a page file with this ratio reads back as it was.
    carousel.prepareGalleryReference(mProject.get());
    const QSize photos = carousel.gallery()->sizePhotos();
    QVERIFY(photos.width() > 0);
    // The same integer calculation as expected from the component, cut rather than rounded and
    // done in 64 bits so that the product cannot overflow. At 16x9 a width of 800 would give a
    // height of 450.
    QCOMPARE(photos.height(), int(qint64(photos.width()) * carousel.usableRatio().height() / carousel.usableRatio().width()));
    DataCompCarousel copy;
    QVERIFY(copy.fromString(carousel.toString(QStringLiteral("dump")), QStringLiteral("dump")));
    // The ratio is stored as it was entered, even 0x9. The replacement by a square happens only on
    // use, through usableRatio, so opening and saving a page does not alter it.
    QCOMPARE(copy.ratio(), ratio);
}

void TestAlbums::gridHtml()
{
    makeTwoPhotoAlbum();
    DataCompGallery grid;
    setElementId(&grid, QStringLiteral("g1"));
    grid.gallery()->setKey(AlbumKey);
    SynchronizationContext run(mProject.get());
    run.setMode(SynchronizationContext::PublicationMode);
    QString css;
    const QString html = generated(&grid, &run, &css);
    // Each cell has 2 pixels of padding, and the negative margins on the containers take the same
    // 2 pixels back at the edges, so the grid lines up with its surroundings.
    QVERIFY2(css.contains(QStringLiteral("#sl-image-gallery-col-container-g1{margin: -2px 0px;}")), qPrintable(css));
    QVERIFY(css.contains(QStringLiteral("#sl-image-gallery-row-g1{margin:0px -2px;}")));
    QVERIFY(css.contains(QStringLiteral("#sl-image-gallery-row-g1>div{padding: 2px;}")));
    QVERIFY2(html.startsWith(QStringLiteral("<div id=\"sl-compgallery-g1\" class=\"row sl-image-gallery-row-container\" >\n")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<div id=\"sl-image-gallery-row-g1\" class=\"row sl-image-gallery-tobind \">")));
    // The thumbnails are loaded lazily: their address is in data-src, not in src.
    QCOMPARE(html.count(QStringLiteral("<img class=\"sl-image-thumb lazy\"")), 2);
    // The caption is escaped in both attributes; the file name is encoded.
    const QString folder = QStringLiteral("sl_p_albums/") + AlbumKey + QLatin1Char('/') + grid.unidComp() + QLatin1Char('/');
    QVERIFY2(html.contains(QStringLiteral("<a href=\"") + folder + QStringLiteral("a%20b.jpg\" title=\"x&quot;&gt;&lt;script&gt;\">")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("data-src=\"") + folder + QStringLiteral("thumb/a%20b.jpg\" alt=\"x&quot;&gt;&lt;script&gt;\">")));
    // The photo without a caption still gets a title attribute, just an empty one.
    QVERIFY(html.contains(QStringLiteral("title=\"\"")));
    QCOMPARE(grid.heightCalculationMode(), 1);

    // Spacing per screen: media-query rules instead; an odd spacing loses its odd pixel.
    grid.spacingProperty()->setAll({7, 7, 7, 7}, false);
    grid.setNoIndicator(true);
    const QString again = generated(&grid, &run, &css);
    QVERIFY(again.contains(QStringLiteral("sl-image-gallery-tobind sl-image-gallery-no-thumbs\">")));
    // Each cell takes half of the spacing on its side, and 7 / 2 in whole numbers is 3.
    QVERIFY2(css.contains(QStringLiteral("padding: 3px;")) && css.contains(QStringLiteral("@media")), qPrintable(css));

    const QList<EntitySynchronisable *> units = grid.synchronizableEntities(&run);
    QCOMPARE(units.size(), 5);
    QVERIFY(qobject_cast<EntityGallery *>(units.last()));
    // The units are only counted here and deleted without being written.
    qDeleteAll(units);
}

void TestAlbums::gridColumnCounts_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("cellClasses");
    // The cells use a 12-column row, so the class number is 12 divided by the photos per row: 3
    // gives 4, 6 gives 2 and 12 gives 1. The trailing blank is part of the generated attribute.
    QTest::newRow("3") << 3 << QStringLiteral("col-xs-4 col-sm-4 col-md-4 col-lg-4 ");
    // 5 does not divide 12, so it is raised to 6, which gives a width of 2.
    QTest::newRow("5 offers 6") << 5 << QStringLiteral("col-xs-2 col-sm-2 col-md-2 col-lg-2 ");
    QTest::newRow("0 reads as 3") << 0 << QStringLiteral("col-xs-4 col-sm-4 col-md-4 col-lg-4 ");
    QTest::newRow("-2 reads as 3") << -2 << QStringLiteral("col-xs-4 col-sm-4 col-md-4 col-lg-4 ");
    // More than 12 per row would need cells narrower than one column, so 20 is limited to 12.
    QTest::newRow("20 reads as 12") << 20 << QStringLiteral("col-xs-1 col-sm-1 col-md-1 col-lg-1 ");
}

// Counts that no inspector offers may come from a page file: they never divide by zero.
void TestAlbums::gridColumnCounts()
{
    QFETCH(int, stored);
    QFETCH(QString, cellClasses);
    makeTwoPhotoAlbum();
    DataCompGallery grid;
    setElementId(&grid, QStringLiteral("g2"));
    grid.gallery()->setKey(AlbumKey);
    grid.columnCountProperty()->reset(stored, true);
    // The count goes through the page's XML into a second component, the way a stored value would
    // arrive.
    DataCompGallery read;
    QVERIFY(read.fromString(grid.toString(QStringLiteral("dump")), QStringLiteral("dump")));
    // Reading keeps the number as stored, even 0 or -2; it is corrected only where a width or a
    // class is worked out from it.
    QCOMPARE(read.columnCountProperty()->value(0, 0), stored);
    read.prepareGalleryReference(mProject.get());
    // The thumbnail size depends on the column count, so it is checked that no stored value brings
    // it below 10 pixels.
    QVERIFY(read.gallery()->sizeThumbs() >= 10);
    SynchronizationContext run(mProject.get());
    run.setMode(SynchronizationContext::PublicationMode);
    const QString html = generated(&read, &run, nullptr);
    QVERIFY2(html.contains(QStringLiteral("<div class=\"") + cellClasses + QStringLiteral("\">")), qPrintable(html));
}

void TestAlbums::lightboxMarkup()
{
    QString text;
    {
        IndentedTextWriter writer(&text);
        DataCompGallery::writeLightboxMarkup(&writer);
        writer.flush();
    }
    // Compared in full, including the tabs from the writer and the lack of a line end after the
    // last tag. The arrows and the cross are written as characters, while the empty title uses an
    // entity.
    QCOMPARE(text, QStringLiteral("<div id=\"sl-gallery\" class=\"blueimp-gallery blueimp-gallery-controls\">\n"
                                  "\t<div class=\"slides\"></div>\n"
                                  "\t<p class=\"title\">&nbsp;</p>\n"
                                  "\t<a class=\"prev\">\u2039</a>\n"
                                  "\t<a class=\"next\">\u203A</a>\n"
                                  "\t<a class=\"close\">\u00D7</a>\n"
                                  "\t<a class=\"play-pause\"></a>\n"
                                  "\t<ol class=\"indicator\"></ol>\n"
                                  "</div>"));
}

// Supplies main with the application object and runs the private slots. The class with Q_OBJECT is
// defined in a .cpp file, so its generated .moc has to be included after it.
QTEST_MAIN(TestAlbums)
#include "tst_albums.moc"
