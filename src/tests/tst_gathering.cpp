/*
 * Checks how a run collects the units it has to write out: style and font sheets, pages, shop
 * pages, album images and contact form handlers. Most tests build a small project in a temporary
 * directory, save pages or albums into it, then let a SynchronizationContext prepare the files or
 * a Synchronizer gather the units, and compare keys, ids, target files and messages. The page
 * tests turn on the snapshot, a summary saved beside each page, which gathering may use in place
 * of the page itself. Several therefore damage a page, its snapshot or its time on purpose, and
 * open a second Project so that nothing held in memory can hide the effect.
 */
#include "ProjectTestHelpers.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/Components/Shop/EntityShopPage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/DataComponentSynchronizable.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityGalleryPhoto.h"
#include "src/FrameGalleryManager/EntityGalleryThumbnail.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QImage>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// A component that makes a site file of its own, as a carousel or a contact form does.
class DataCompFileProbe : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    // The key comes from the component's own identifier, so a test can work it out before the page
    // is saved and look the unit up after a run. Each call makes a new unit and hands it over by
    // raw pointer.
    QList<EntitySynchronisable *> synchronizableEntities(SynchronizationContext *) override
    {
        auto *unit = new EntitySynchronisable;
        unit->setKey(QStringLiteral("probe/") + unidComp() + QStringLiteral(".txt"));
        return {unit};
    }
};
// Gathering works on a page read back from its file, so the probe has to be recreated there from
// its stored form; the registration makes the class known for that.
MOBJECT_REGISTER(DataCompFileProbe)

namespace {

void setTitle(Page *page, const QString &lang, const QString &title)
{
    // QVERIFY returns from this helper only. A failure marks the test as failed, but the calling
    // test carries on with its next line.
    auto *infos = qobject_cast<PageLocalizedInfos *>(page->localizationProperties()->getLangData(lang, true));
    QVERIFY(infos);
    infos->setTitle(title);
}

QString snapshotTitle(const SnapshotElement *snapshot, const QString &lang)
{
    auto *infos = qobject_cast<SnapshotLocalizedInfos *>(snapshot->localizedProperties()->getLangData(lang, false));
    // Without infos for the language the title is a null string, so a comparison with an expected
    // title fails cleanly rather than reading through a null pointer.
    return infos ? infos->title() : QString();
}

// The page unit of a key as a run gathers it, dated by the snapshot.
std::unique_ptr<EntityPage> pageUnit(Project *project, const QString &key)
{
    const SnapshotElement *snapshot = project->getPageSnapshot(key);
    if (!snapshot)
        return nullptr;
    // One English variant is enough, since these units are only compared with the log and not
    // written. A page without a snapshot gives null above, so a caller has to check before it uses
    // the unit.
    auto unit = std::make_unique<EntityPage>(QList<EntityPage::Variant>{{snapshot->htmlFilename(project, QStringLiteral("en"), true), QStringLiteral("en")}});
    unit->setPageInfo(key, snapshot->htmlName());
    // The id is taken from the snapshot, not from the page file. A snapshot left behind by an edit
    // would give the old id again, and the page would pass as already written.
    unit->setModificationId(snapshot->pageVersion());
    return unit;
}

// A page of one row holding the components, saved with its summary.
bool savePageWith(Project *project, const QString &key, const QList<DataComponent *> &components)
{
    auto page = createPage(project, key);
    if (!page)
        return false;
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    // The lists are filled directly, so the links back to the parents are set by hand: the
    // container to the layout here, each component to the row below.
    container->setParentGeneric(page->layout());
    DataRow *row = container->addRow();
    // List order becomes the order on the page. It matters for pages with two shops, where the
    // first one decides the kind stored in the summary.
    for (DataComponent *component : components) {
        row->elementList().append(component);
        component->setParentGeneric(row);
    }
    return page->save(project);
}

DataCompShop *shopOfType(int type)
{
    auto *shop = new DataCompShop;
    shop->setTypeShop(type);
    return shop;
}

// Returns the first page unit with this key, or null when the run gathered none. The unit stays in
// the context's list, so the pointer must not be deleted here or used after the context is gone.
EntityPage *pageUnitOf(const SynchronizationContext &context, const QString &key)
{
    for (EntitySynchronisable *unit : context.entities()) {
        auto *page = qobject_cast<EntityPage *>(unit);
        if (page && page->pageKey() == key)
            return page;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name. Tests that need a project open a new one in a
// temporary directory of their own, so they do not depend on each other's files.
class TestGathering : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. In test mode QStandardPaths gives separate writable
    // locations, so code that asks it for a path does not touch the user's real settings or
    // caches.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void textStyleSheetOfNewProject();
    void styleIdIsEscapedAsIdentifier();
    void webFontSheetImportsOnlyCatalogueFonts();
    void shopPageIsPartialOutsidePreview();
    void albumYieldsThumbnailAndPhotoUnits();
    void unreadableProjectFileStopsTheRun_data();
    void unreadableProjectFileStopsTheRun();
    void interruptedEditRenewsTheSnapshot_data();
    void interruptedEditRenewsTheSnapshot();
    void summaryHoldsWhatGatheringNeeds();
    void contactFormsDeclareTheirHandlers();
    void formWithoutAddressIsNamed_data();
    void formWithoutAddressIsNamed();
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
    // A rule ends with a closing brace alone on its line and a blank line after it, so counting
    // that sequence counts the rules: three for a new project.
    QCOMPARE(css.count(QStringLiteral("\n}\n\n")), 3);
    QVERIFY(css.contains(QStringLiteral("\tfont-family: 'Open Sans', Arial, Helvetica, 'Liberation Sans', FreeSans, "
                                        "sans-serif;\n\tfont-size: 30px;\n\tcolor: #000000;\n}\n")));

    // Every save of the styles file makes the sheet stale.
    TextStyleManager manager(project.get());
    // No style is edited first, so the save alone has to change the id. Nothing waits either: an
    // id made from a time in whole seconds could come out equal here.
    QVERIFY(manager.save());
    const EntityGlobalTextStyle after(project.get());
    // Both ids are asked for after the save. They can differ only if the first unit keeps the id
    // it had before the save instead of reading the file again.
    QVERIFY(after.modificationId() != unit.modificationId());
}

void TestGathering::styleIdIsEscapedAsIdentifier()
{
    TextStyle style;
    // Both the id and the font name carry braces that would close this rule and open another one
    // if they were copied as they are.
    style.fromString(QStringLiteral("<ROOT_MOBJECT class=\"TextStyle\"><style_id val=\"x{}body{color:red\"/>"
                                    "<font val=\"Arial;}*{x:y\"/><font_type val=\"1\"/></ROOT_MOBJECT>"));
    const QString css = style.toCss(true);
    // One brace of each kind in the whole text means that neither the id nor the font name got out
    // of its place.
    QCOMPARE(css.count(QLatin1Char('{')), 1);
    QCOMPARE(css.count(QLatin1Char('}')), 1);
    // Each special character becomes a backslash, its hex code and a space: { gives \7b, } gives
    // \7d and : gives \3a. The space ends the escape. Without it the b of body would be read as
    // one more hex digit after \7d, and the c of color after \7b.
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
    // With an empty catalogue the project's font is unknown to it, so no import is written and the
    // body rule stands alone.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), "{\"items\":[]}"));
    QCOMPARE(unit.content(), body);
    // The same unit is asked again after the catalogue changed, so content() has to look at the
    // catalogue as it is now. The import comes before the body rule because CSS ignores an @import
    // that follows other rules.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), "{\"items\":[{\"family\":\"Open Sans\"}]}"));
    QCOMPARE(unit.content(),
             QStringLiteral("@import url(\"//fonts.googleapis.com/css?family=Open Sans:regular,700,italic\");\n") + body);
    // The catalogue's path does not depend on the project, so it does not go away with the scratch
    // directory and would still be there for later tests.
    QFile::remove(GFontInfos::downloadedCatalogPath());

    WebFont hostile;
    // The address is written between double quotes inside url(). A quote in the font name would
    // end that string early and let the rest of the name through as CSS.
    hostile.setName(QStringLiteral("a\");}body{x"));
    QVERIFY(!hostile.cssUrl(false).contains(QLatin1Char('"')));
}

void TestGathering::shopPageIsPartialOutsidePreview()
{
    const EntityShopPage shop({{QStringLiteral("shop.html"), QStringLiteral("en")}});
    // One context without a project serves both halves, so the answer has to follow the mode at
    // the time of the call. Publication gives a partial document for either value of the flag,
    // preview only when the flag is true.
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    QVERIFY(shop.isPartialDocument(&context, false));
    QVERIFY(shop.isPartialDocument(&context, true));
    context.setMode(SynchronizationContext::PreviewMode);
    QVERIFY(!shop.isPartialDocument(&context, false));
    QVERIFY(shop.isPartialDocument(&context, true));
    QCOMPARE(shop.version(), 191);
}

void TestGathering::albumYieldsThumbnailAndPhotoUnits()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("beach.jpg")));
    // The album lists two images, but only beach.jpg gets a file below. This entry stands for a
    // photo that was deleted while the album still names it.
    album.appendImage(new ImageGallery(QStringLiteral("missing.jpg")));
    QVERIFY(album.save(QStringLiteral("holidays"), project.get()));
    QImage beach(40, 30, QImage::Format_RGB32);
    beach.fill(Qt::blue);
    const QString imageFile = project->path(Project::AlbumsFolder) + QStringLiteral("holidays/beach.jpg");
    QVERIFY(beach.save(imageFile, "JPG"));

    // The gallery keeps a pointer to this reference. Declared first, it is destroyed after the
    // gallery and so stays valid as long as the gallery can use it.
    EntityRefGallery reference;
    reference.setKey(QStringLiteral("holidays"));
    reference.setLinkToGallery(true);
    EntityGallery gallery(project.get(), {QStringLiteral("en"), QStringLiteral("fr")}, EntityGallery::LinkMode,
                          QString());
    gallery.setGalleryRef(&reference);
    gallery.setKey(reference.key());
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    // Each language gives a json and an html file, in the order of the language list, and one
    // style sheet is shared by them: 2 x 2 + 1 = 5 files. Link mode shows as the link folder in
    // each path.
    QCOMPARE(gallery.targetFiles(&context),
             QStringList({QStringLiteral("sl_p_albums/holidays/link/gal_en.json"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_en.html"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_fr.json"),
                          QStringLiteral("sl_p_albums/holidays/link/gal_fr.html"),
                          QStringLiteral("sl_p_albums/holidays/link/gallery.css")}));

    // A photo whose file is gone yields no unit.
    const QList<EntitySynchronisable *> units = gallery.imageEntities(&context);
    // One image gives two units, the thumbnail first and the photo second. Had missing.jpg been
    // counted too, there would be four.
    QCOMPARE(units.size(), 2);
    QVERIFY(qobject_cast<EntityGalleryThumbnail *>(units.at(0)));
    QCOMPARE(units.at(0)->key(), QStringLiteral("holidays/th_beach.jpg"));
    // The th_ prefix belongs to the key only, where it keeps the thumbnail apart from the photo of
    // the same name. In the target path the thumb folder does that job.
    QCOMPARE(units.at(0)->targetFiles(&context), QStringList{QStringLiteral("sl_p_albums/holidays/link/thumb/beach.jpg")});
    QCOMPARE(units.at(1)->className(), QStringLiteral("EntityGalleryPhoto"));
    QCOMPARE(units.at(1)->key(), QStringLiteral("holidays/beach.jpg"));
    QCOMPARE(qobject_cast<EntityGalleryPhoto *>(units.at(1))->sourcePath(), QStringLiteral("holidays/beach.jpg"));
    // The units come back as raw pointers that the caller has to delete.
    qDeleteAll(units);
}

void TestGathering::unreadableProjectFileStopsTheRun_data()
{
    // The file is relative to the project folder and has to exist in the project the test builds.
    // The first three kinds of damage change the content of the file; the others replace the entry
    // itself with something that is not a regular file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::newRow("page truncated") << "elements/pages/a.xml" << "truncated";
    QTest::newRow("page garbled") << "elements/pages/a.xml" << "garbled";
    QTest::newRow("page emptied") << "elements/pages/a.xml" << "empty";
    QTest::newRow("sub-page garbled") << "elements/sub_pages/footer.xml" << "garbled";
    QTest::newRow("album truncated") << "sl_p_albums/holidays/gallery.xml" << "truncated";
    QTest::newRow("text styles emptied") << "resources/styles.xml" << "empty";
    QTest::newRow("web fonts garbled") << "resources/webfonts.xml" << "garbled";
    QTest::newRow("page, folder in its place") << "elements/pages/a.xml" << "folder";
    QTest::newRow("page, folder holding a conflict copy") << "elements/pages/a.xml" << "folder with a copy";
    QTest::newRow("sub-page, link to an unmounted drive") << "elements/sub_pages/footer.xml" << "dead link";
    // Opening a pipe for reading blocks until something writes to it, so a run that tried to read
    // this entry would hang. The kind of entry has to be looked at first.
    QTest::newRow("page, pipe in its place") << "elements/pages/a.xml" << "pipe";
}

// A file that is there but does not read would look removed, or empty, to the gathering.
void TestGathering::unreadableProjectFileStopsTheRun()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    for (const char *key : {"pages/a.xml", "sub_pages/footer.xml"}) {
        auto page = createPage(project.get(), QString::fromLatin1(key));
        QVERIFY(page);
        setTitle(page.get(), QStringLiteral("en"), QStringLiteral("A page with a title long enough to be cut"));
        QVERIFY(page->save(project.get()));
    }
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("beach.jpg")));
    QVERIFY(album.save(QStringLiteral("holidays"), project.get()));
    // These two saves make sure that the styles and fonts files exist, for the rows that damage
    // them.
    QVERIFY(TextStyleManager(project.get()).save());
    QVERIFY(WebFontManager(project.get()).save());
    {
        // A first run over intact files has to succeed. The failure further down can then come
        // only from the damage, and not from the way the project was built.
        SynchronizationContext context(project.get());
        QString error;
        QVERIFY2(context.prepareProjectFiles(&error), qPrintable(error));
    }

    const QString path = project->folder() + file;
    const QByteArray original = TestSupport::readFile(path);
    // Cutting in half and replacing bytes in the middle need a file of some length, otherwise the
    // damage could miss the content or leave nothing to test.
    QVERIFY(original.size() > 100);
    // For an emptied file neither branch below applies and this stays empty. Garbling works on a
    // copy, since replace() changes its object and the original is needed for the repair: in a
    // file of 400 bytes, the 8 bytes from offset 200 give way to 7 that include a control
    // character, broken tags and a byte that is not valid UTF-8.
    QByteArray damaged;
    if (damage == QLatin1String("truncated"))
        damaged = original.left(original.size() / 2);
    else if (damage == QLatin1String("garbled"))
        damaged = QByteArray(original).replace(original.size() / 2, 8, "\x01<</>&\xff");
    // Or something that is no file in its place, which a listing of files would leave out.
    const bool entryDamaged = damage != QLatin1String("truncated") && damage != QLatin1String("garbled")
                              && damage != QLatin1String("empty");
    if (entryDamaged) {
        // The regular file has to go first, because a folder, a link or a pipe cannot be created
        // under a name already taken. The link's target lies in a folder that is not created, so
        // it leads nowhere.
        QVERIFY(QFile::remove(path));
        if (damage == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (damage == QLatin1String("folder with a copy"))
            QVERIFY(TestSupport::writeFile(path + QStringLiteral("/conflicted copy.xml"), original));
        else if (damage == QLatin1String("dead link"))
            QVERIFY(QFile::link(scratch.filePath(QStringLiteral("unmounted/footer.xml")), path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else {
        QVERIFY(TestSupport::writeFile(path, damaged));
    }

    // Capture starts after the damage is done, so a failure found in it comes from the run under
    // test and not from the setup.
    LogCapture log;
    SynchronizationContext context(project.get());
    QString error;
    // The failure has to reach the caller through the return value, the error text and the log,
    // the last two with the full path so that the user can find the file.
    QVERIFY(!context.prepareProjectFiles(&error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(log.contains(path, LogFailure));
    // Left as it is, for the user to repair.
    const QFileInfo left(path);
    if (entryDamaged) {
        // QFileInfo follows links, so a dead link counts as no file as well. Had the run put a
        // fresh file in the entry's place, this would be true and the check would fail.
        QVERIFY(!left.isFile());
        QCOMPARE(left.isSymLink(), damage == QLatin1String("dead link"));
    } else {
        QCOMPARE(TestSupport::readFile(path), damaged);
    }
    // The snapshot of pages/a.xml has to survive even in the rows where that page is the damaged
    // one. An unreadable page must not be taken for a deleted one and have its summary cleared
    // away.
    QVERIFY(QFileInfo::exists(SnapshotElement::filePath(project.get(), QStringLiteral("pages/a.xml"))));

    if (entryDamaged) {
        // A link is kept out of the recursive removal. unlink() takes away the link or the pipe
        // itself, without following or opening it.
        const bool folder = left.isDir() && !left.isSymLink();
        QVERIFY(folder ? QDir(path).removeRecursively() : ::unlink(QFile::encodeName(path).constData()) == 0);
    }
    QVERIFY(TestSupport::writeFile(path, original));
    // The same Project object is used with a new context, so this also shows that a failed run
    // leaves nothing behind that would block the next one.
    SynchronizationContext repaired(project.get());
    QVERIFY2(repaired.prepareProjectFiles(&error), qPrintable(error));
}

void TestGathering::interruptedEditRenewsTheSnapshot_data()
{
    QTest::addColumn<bool>("newVersion");
    QTest::addColumn<bool>("snapshotRemoved");
    // In the first two rows the edit raises the page's version. In the last the version stays the
    // same and the snapshot is still there, so only the time of writing tells the two apart.
    QTest::newRow("old snapshot left") << true << false;
    QTest::newRow("snapshot removed") << true << true;
    QTest::newRow("same version, written later") << false << false;
}

// The page file is written whole, then the program dies before the page's snapshot is: the
// next run must still see the edit.
void TestGathering::interruptedEditRenewsTheSnapshot()
{
    QFETCH(bool, newVersion);
    QFETCH(bool, snapshotRemoved);

    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString key = QStringLiteral("pages/a.xml");
    // The second page is not edited. It shows at the end that renewing one snapshot does not make
    // the other pages stale.
    const QString otherKey = QStringLiteral("pages/b.xml");
    for (const QString &pageKey : {key, otherKey}) {
        auto page = createPage(project.get(), pageKey);
        QVERIFY(page);
        setTitle(page.get(), QStringLiteral("en"), QStringLiteral("Before"));
        QVERIFY(page->save(project.get()));
    }
    const QString snapshotFile = SnapshotElement::filePath(project.get(), key);
    const qint64 snapshotTime = project->getPageSnapshot(key)->modification().toSecsSinceEpoch();

    // The log of a run that wrote both pages.
    SynchronizationContext previous(project.get());
    previous.setMode(SynchronizationContext::PreviewMode);
    const QString logPath = previous.logFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(logPath).path()));
    // Runs on every way out, including the early return of a failed QVERIFY. The guard refers to
    // the project and is declared after it, so it runs while the project still exists.
    const auto cleanup = qScopeGuard([&project] { QDir(project->path(Project::SynchroFolder)).removeRecursively(); });
    for (const QString &pageKey : {key, otherKey}) {
        auto unit = pageUnit(project.get(), pageKey);
        QVERIFY(unit);
        // Records both pages with the ids of their snapshots before the edit, as if a run had just
        // written them.
        previous.logger()->setSynchronized(unit.get(), &previous);
    }
    QVERIFY(previous.logger()->save(logPath));

    // As the editor writes it, then killed.
    Page edited;
    QVERIFY(edited.openByKey(project.get(), key));
    setTitle(&edited, QStringLiteral("en"), QStringLiteral("After"));
    // Without a new version the edit has to be later than the snapshot by the clock. Times are
    // compared in whole seconds here, so the test waits for the next second to begin.
    if (newVersion)
        edited.incrementVersion();
    else
        QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > snapshotTime);
    // Saved without the project, unlike the saves above. The page file changes while its snapshot
    // stays as it was, which is the state a crash between the two writes would leave.
    QVERIFY(edited.save(QString()));
    if (snapshotRemoved)
        QVERIFY(QFile::remove(snapshotFile));

    // The run's own project, as a run opens it.
    Project run;
    QVERIFY(run.openProject(project->folder(), true));
    SynchronizationContext context(&run);
    context.setMode(SynchronizationContext::PreviewMode);
    QString error;
    QVERIFY2(context.prepareProjectFiles(&error), qPrintable(error));

    SnapshotElement stored;
    // Checks the renewed snapshot twice: as stored on disk here, and as the run's project hands it
    // out below. Gathering uses the latter, so renewing only the file would not be enough.
    QVERIFY(stored.load(&run, key));
    QVERIFY(stored.isMadeFrom(&edited, &run));
    QCOMPARE(snapshotTitle(&stored, QStringLiteral("en")), QStringLiteral("After"));
    QVERIFY(run.getPageSnapshot(key)->isMadeFrom(&edited, &run));

    QVERIFY(context.logger()->load(logPath));
    // The edited page no longer matches the log and will be written again; the untouched page
    // still matches it.
    QVERIFY(!context.logger()->isSynchronized(pageUnit(&run, key).get()));
    QVERIFY(context.logger()->isSynchronized(pageUnit(&run, otherKey).get()));
}

// A run gathers a page from its summary: the kind of its first shop component and the
// components that make files of their own. It reads a page only when its file changed since
// the summary, or when a component of it makes files.
void TestGathering::summaryHoldsWhatGatheringNeeds()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto *probe = new DataCompFileProbe;
    // The expected key is worked out before the component goes into a page, in the same way as the
    // probe builds it.
    const QString probeUnit = QStringLiteral("probe/") + probe->unidComp() + QStringLiteral(".txt");
    QVERIFY(savePageWith(project.get(), QStringLiteral("pages/market.xml"), {shopOfType(DataCompShop::MarketplaceShop)}));
    // Both shop kinds are on this page, embedded first. The summary has to say embedded, which
    // shows that the later marketplace shop does not override it.
    QVERIFY(savePageWith(project.get(), QStringLiteral("pages/embedded.xml"),
                         {shopOfType(DataCompShop::EmbeddedShop), shopOfType(DataCompShop::MarketplaceShop)}));
    // This page has no component at all, so its summary records no shop. That it is still gathered
    // as a shop page below has to come from its key.
    QVERIFY(savePageWith(project.get(), QStringLiteral("pages/@shop.xml"), {}));
    QVERIFY(savePageWith(project.get(), QStringLiteral("pages/plain.xml"), {}));
    QVERIFY(savePageWith(project.get(), QStringLiteral("pages/form.xml"), {probe}));

    const QMap<QString, int> shopKinds = {{QStringLiteral("pages/market.xml"), SnapshotElement::MarketplaceShopKind},
                                          {QStringLiteral("pages/embedded.xml"), SnapshotElement::EmbeddedShopKind},
                                          {QStringLiteral("pages/@shop.xml"), SnapshotElement::NoShopKind},
                                          {QStringLiteral("pages/plain.xml"), SnapshotElement::NoShopKind},
                                          {QStringLiteral("pages/form.xml"), SnapshotElement::NoShopKind}};
    for (auto it = shopKinds.cbegin(); it != shopKinds.cend(); ++it) {
        SnapshotElement stored;
        QVERIFY(stored.load(project.get(), it.key()));
        QVERIFY(stored.hasGatheringInfo());
        QCOMPARE(stored.shopKind(), it.value());
        QCOMPARE(stored.fileComponents().size(), it.key() == QLatin1String("pages/form.xml") ? 1 : 0);
        const QString pagePath = project->keyPath(Project::ElementsFolder, it.key());
        // The summary has to match the page file before the file is damaged. With the stamp kept,
        // the page goes on looking unchanged, so gathering succeeds only if it relies on the
        // summary and does not read the page. The form page is left intact because its component
        // makes files and it has to be read.
        QVERIFY(stored.describesPageFile(pagePath));
        if (it.key() != QLatin1String("pages/form.xml"))
            QVERIFY(garbleKeepingStamp(pagePath));
    }

    Project run;
    QVERIFY(run.openProject(project->folder(), true));
    SynchronizationContext context(&run);
    context.setMode(SynchronizationContext::PreviewMode);
    QString error;
    QVERIFY2(context.prepareProjectFiles(&error), qPrintable(error));
    Synchronizer synchronizer;
    // The spy lives through both gatherings and counts across them: none after the first, one
    // after the second.
    QSignalSpy errors(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.retrievePageEntities(&context);
    // value() returns an empty default for an entry that is not there, so the message can be built
    // even when no error was recorded.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));

    QVERIFY(qobject_cast<EntityShopPage *>(pageUnitOf(context, QStringLiteral("pages/market.xml"))));
    QVERIFY(qobject_cast<EntityShopPage *>(pageUnitOf(context, QStringLiteral("pages/@shop.xml"))));
    EntityPage *embedded = pageUnitOf(context, QStringLiteral("pages/embedded.xml"));
    // An embedded shop leaves the page an ordinary page unit that is only flagged as holding shop
    // content. A marketplace shop, above, changes the type of the unit.
    QVERIFY(embedded && !qobject_cast<EntityShopPage *>(embedded) && embedded->hasShopContent());
    EntityPage *plain = pageUnitOf(context, QStringLiteral("pages/plain.xml"));
    QVERIFY(plain && !qobject_cast<EntityShopPage *>(plain) && !plain->hasShopContent());
    QVERIFY(context.entity(probeUnit));

    // The page of a component that makes files is read: damaged, it stops the gathering.
    const QString formPath = project->keyPath(Project::ElementsFolder, QStringLiteral("pages/form.xml"));
    QVERIFY(garbleKeepingStamp(formPath));
    SynchronizationContext again(&run);
    again.setMode(SynchronizationContext::PreviewMode);
    // Preparing still succeeds, since the stamp says that the page did not change. The damage
    // comes to light only when gathering reads the page for its component.
    QVERIFY2(again.prepareProjectFiles(&error), qPrintable(error));
    synchronizer.retrievePageEntities(&again);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().contains(QDir::toNativeSeparators(formPath)));
}

// Each form of a page, sub-pages included, gets its handler unit, named by its identifier and
// dated by the text it writes.
void TestGathering::contactFormsDeclareTheirHandlers()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QStringList identifiers;
    // Each handler dated by the text it writes.
    QHash<QString, int> ids;
    for (const char *key : {"pages/a.xml", "sub_pages/footer.xml"}) {
        auto page = createPage(project.get(), QString::fromLatin1(key));
        QVERIFY(page);
        auto *container = new DataContainer;
        page->layout()->containerList().append(container);
        auto *form = new DataCompContactForm;
        // The changes take the form away from its fresh state, so a handler dated by a fixed
        // starting value would not match.
        for (int i = 0; i < 3; ++i)
            form->form()->markModified();
        container->addRow()->elementList().append(form);
        identifiers << form->unidComp();
        QVERIFY(page->save(project.get()));
        // Key and id are taken while the page, and with it the form, still exists. The units of
        // the run are built from the saved page instead, so equal ids show that the id follows
        // from what is saved.
        ids.insert(EntityFormulary(form, project->langs()).key(), EntityFormulary(form, project->langs()).modificationId());
    }
    // Drops the snapshots held in memory since the saves, so that gathering cannot lean on them.
    project->clearSnapshotCache();

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PreviewMode);
    Synchronizer synchronizer;
    synchronizer.retrievePageEntities(&context);
    QStringList handlers;
    for (EntitySynchronisable *unit : context.entities()) {
        if (unit->className() != QLatin1String("EntityFormulary"))
            continue;
        handlers << unit->key();
        // An unexpected key gives -1 here rather than 0, which keeps it from matching a unit whose
        // id is simply zero.
        QCOMPARE(unit->modificationId(), ids.value(unit->key(), -1));
    }
    // The order in which units are gathered is not part of the check, so both lists are sorted
    // before they are compared.
    handlers.sort();
    QStringList expected;
    // The languages are part of the key. With en and fr, for example, it would end in
    // form_post.php_en-fr.
    for (const QString &identifier : qAsConst(identifiers))
        expected << QStringLiteral("sl_php/comp/%1/form_post.php_%2").arg(identifier, project->langs().join(QLatin1Char('-')));
    expected.sort();
    QCOMPARE(handlers, expected);
}

void TestGathering::formWithoutAddressIsNamed_data()
{
    QTest::addColumn<QString>("formAddress");
    QTest::addColumn<QString>("siteAddress");
    QTest::addColumn<bool>("sendsMail");
    QTest::addColumn<int>("mode");
    // What the message says, or empty when there is none.
    QTest::addColumn<QStringList>("said");

    const int publication = SynchronizationContext::PublicationMode;
    const QStringList noAddress{QStringLiteral("no address to send to")};
    const auto notAnAddress = [](const char *text) {
        return QStringList{QStringLiteral("\"%1\", which is not an e-mail address").arg(QLatin1String(text))};
    };
    QTest::newRow("no address anywhere") << QString() << QString() << true << publication << noAddress;
    // Spaces alone count as no address, for the form and for the site alike.
    QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral(" ") << true << publication << noAddress;
    QTest::newRow("its own address") << QStringLiteral("owner@example.test") << QString() << true << publication
                                     << QStringList();
    QTest::newRow("the site's address") << QString() << QStringLiteral("site@example.test") << true << publication
                                        << QStringList();
    QTest::newRow("sends no mail") << QString() << QString() << false << publication << QStringList();
    QTest::newRow("preview") << QString() << QString() << true << int(SynchronizationContext::PreviewMode)
                             << QStringList();
    // A form's own text wins even when it is wrong. The valid site address does not step in for
    // it, and the message quotes the form's text.
    QTest::newRow("its own is no address") << QStringLiteral("owner-at-example") << QStringLiteral("site@example.test")
                                           << true << publication << notAnAddress("owner-at-example");
    // Several addresses may be given, separated by a comma here and by a semicolon in the next
    // row. Each is judged by itself, and each bad one gets its own message.
    QTest::newRow("one of two is no address") << QStringLiteral("owner@example.test, owner-at-example") << QString()
                                              << true << publication << notAnAddress("owner-at-example");
    QTest::newRow("two are no address") << QStringLiteral("owner-at-example;webmaster") << QString() << true
                                        << publication << (notAnAddress("owner-at-example") + notAnAddress("webmaster"));
    QTest::newRow("the site's is no address") << QString() << QStringLiteral("site-at-example") << true << publication
                                              << notAnAddress("site-at-example");
    // When the form has a good address of its own, the site's wrong one is not used and so not
    // reported.
    QTest::newRow("its own over the site's wrong one") << QStringLiteral("owner@example.test")
                                                       << QStringLiteral("site-at-example") << true << publication
                                                       << QStringList();
    QTest::newRow("no address, sends no mail") << QStringLiteral("owner-at-example") << QString() << false
                                               << publication << QStringList();
}

// A published form that cannot mail, or mails to a text that is no address, is named by its
// page in the run's messages; the run goes on and still writes the form's handler.
void TestGathering::formWithoutAddressIsNamed()
{
    QFETCH(QString, formAddress);
    QFETCH(QString, siteAddress);
    QFETCH(bool, sendsMail);
    QFETCH(int, mode);
    QFETCH(QStringList, said);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    project->socialSettings()->setEmail(siteAddress);
    auto page = createPage(project.get(), QStringLiteral("pages/contact.xml"));
    QVERIFY(page);
    setTitle(page.get(), project->defaultLang(), QStringLiteral("Write to us"));
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    // Two such forms on the page: the page is named once.
    for (int i = 0; i < 2; ++i) {
        auto *form = new DataCompContactForm;
        form->form()->email()->setKey(formAddress);
        form->advancedOptions()->setSendEmail(sendsMail);
        // The two options are set as opposites: a form that does not mail uses custom code
        // instead.
        form->advancedOptions()->setUseCustomPhpCode(!sendsMail);
        container->addRow()->elementList().append(form);
    }
    QVERIFY(page->save(project.get()));
    project->clearSnapshotCache();

    SynchronizationContext context(project.get());
    context.setMode(mode);
    Synchronizer synchronizer;
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    LogCapture log;
    synchronizer.retrievePageEntities(&context);
    // A form that cannot mail brings out a message but does not count as an error, so the run is
    // not stopped.
    QVERIFY(!synchronizer.hasError());
    int handlers = 0;
    // The comparison yields 0 or 1, so the sum counts the handler units. There have to be two in
    // every row, with or without messages.
    for (EntitySynchronisable *unit : context.entities())
        handlers += unit->className() == QLatin1String("EntityFormulary");
    QCOMPARE(handlers, 2);
    // Both forms have the same fault, yet the count has to equal the expected list. One message
    // for each form would give twice as many.
    QCOMPARE(messages.size(), said.size());
    // Messages are matched by position, so bad addresses have to be reported in the order in which
    // the form lists them.
    for (int i = 0; i < said.size(); ++i) {
        const QString message = messages.at(i).first().toString();
        QVERIFY2(message.contains(QStringLiteral("\"Write to us\"")) && message.contains(said.at(i)), qPrintable(message));
        QVERIFY(log.contains(said.at(i), LogFailure));
    }
}

// The classes with Q_OBJECT are declared in a .cpp file, so the code that moc generates for them
// has to be included here, after their definitions.
QTEST_MAIN(TestGathering)
#include "tst_gathering.moc"
