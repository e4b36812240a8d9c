#include "ProjectTestHelpers.h"
#include "src/Components/Shop/EntityShopPage.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityGalleryPhoto.h"
#include "src/FrameGalleryManager/EntityGalleryThumbnail.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QStandardPaths>
#include <QtTest>

class TestGathering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void textStyleSheetOfNewProject();
    void styleIdIsEscapedAsIdentifier();
    void webFontSheetImportsOnlyCatalogueFonts();
    void shopPageIsPartialOutsidePreview();
    void albumYieldsThumbnailAndPhotoUnits();
};

void TestGathering::textStyleSheetOfNewProject()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const EntityGlobalTextStyle unit(project.get());
    QCOMPARE(unit.key(), QStringLiteral("global_style"));
    QCOMPARE(unit.version(), 3);
    const QString css = unit.content();
    QCOMPARE(css.count(QStringLiteral("\n}\n\n")), 3);
    QVERIFY(css.contains(QStringLiteral("\tfont-family: Open Sans, Arial, Helvetica, 'Liberation Sans', FreeSans, "
                                        "sans-serif;\n\tfont-size: 30px;\n\tcolor: #000000;\n}\n")));

    // Every save of the styles file makes the sheet stale.
    TextStyleManager manager(project.get());
    QVERIFY(manager.save());
    const EntityGlobalTextStyle after(project.get());
    QVERIFY(after.modificationId() != unit.modificationId());
}

void TestGathering::styleIdIsEscapedAsIdentifier()
{
    TextStyle style;
    style.fromString(QStringLiteral("<ROOT_MOBJECT class=\"TextStyle\"><style_id val=\"x{}body{color:red\"/>"
                                    "<font val=\"Arial;}*{x:y\"/><font_type val=\"1\"/></ROOT_MOBJECT>"));
    const QString css = EntityGlobalTextStyle::styleCss(&style, true);
    QCOMPARE(css.count(QLatin1Char('{')), 1);
    QCOMPARE(css.count(QLatin1Char('}')), 1);
    QVERIFY(css.startsWith(QStringLiteral(".x\\7b \\7d body\\7b color\\3a red\n{\n")));
}

void TestGathering::webFontSheetImportsOnlyCatalogueFonts()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const EntityGlobalWebFonts unit(project.get());
    QCOMPARE(unit.key(), QStringLiteral("global_webfont"));
    QCOMPARE(unit.version(), 17);
    const QString body = QStringLiteral("body{font-family: Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;}\n");
    QCOMPARE(unit.content({}), body);
    QCOMPARE(unit.content({QStringLiteral("Open Sans")}),
             QStringLiteral("@import url(\"//fonts.googleapis.com/css?family=Open%20Sans:regular,700,italic\");\n") + body);

    WebFont hostile;
    hostile.setName(QStringLiteral("a\");}body{x"));
    QVERIFY(!EntityGlobalWebFonts::fontCssUrl(&hostile).contains(QLatin1Char('"')));
}

void TestGathering::shopPageIsPartialOutsidePreview()
{
    const EntityShopPage shop({{QStringLiteral("shop.html"), QStringLiteral("en")}});
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    QVERIFY(shop.isPartialDocument(&context, false));
    QVERIFY(shop.isPartialDocument(&context, true));
    context.setMode(SynchronizationContext::PreviewMode);
    QVERIFY(!shop.isPartialDocument(&context, false));
    QVERIFY(shop.isPartialDocument(&context, true));
    QCOMPARE(shop.version(), 190);
}

void TestGathering::albumYieldsThumbnailAndPhotoUnits()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("beach.jpg")));
    album.appendImage(new ImageGallery(QStringLiteral("missing.jpg")));
    QVERIFY(album.save(QStringLiteral("holidays"), project.get()));
    const QString imageFile = project->path(Project::ImagesFolder) + QStringLiteral("beach.jpg");
    QDir().mkpath(QFileInfo(imageFile).path());
    QFile image(imageFile);
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write("jpeg");
    image.close();

    EntityRefGallery reference;
    reference.setKey(QStringLiteral("holidays"));
    reference.setLinkToGallery(true);
    EntityGallery gallery(project.get(), {QStringLiteral("en"), QStringLiteral("fr")}, EntityRefGallery::NoScaling,
                          QString());
    gallery.setGalleryRef(&reference);
    gallery.setKey(reference.key());
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    QCOMPARE(gallery.targetFiles(&context),
             QStringList({QStringLiteral("sl_p_albums/holidays/link/gal_en.html"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_en.json"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_fr.html"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_fr.json")}));

    const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
    QCOMPARE(units.size(), 4);
    QVERIFY(qobject_cast<EntityGalleryThumbnail *>(units.at(0)));
    QCOMPARE(units.at(1)->className(), QStringLiteral("EntityGalleryPhoto"));
    QCOMPARE(units.at(1)->key(), QStringLiteral("sl_p_albums/holidays/link/photos/beach.jpg"));
    QCOMPARE(qobject_cast<EntityGalleryPhoto *>(units.at(1))->sourcePath(), imageFile);
    // A photo whose file is gone still has its unit, which writes nothing.
    QVERIFY(qobject_cast<EntityGalleryPhoto *>(units.at(3))->sourcePath().isEmpty());
    QVERIFY(units.at(3)->synchronize(&context));
    qDeleteAll(units);
}

QTEST_MAIN(TestGathering)
#include "tst_gathering.moc"
