/*
 * Qt Test suite for the classes that walk a project's references to pages, images, URLs, mail
 * addresses and albums in order to collect, locate or replace them. An explorer object is handed
 * to sync() on a layout or link, or to Project::exploreEntities(), and leaves its result in fields
 * such as found, owners or replaced, which the tests compare with expected keys. Many tests read
 * one fixture page, and several depend on the languages that initTestCase() sets on the
 * Project::instance() singleton. A test that opens this shared project on a scratch folder has to
 * end with restoreSharedProject(), because later tests expect French and English again.
 */
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/FrameGalleryManager/FrameGalleryManager.h"
#include "src/FrameGalleryManager/GalleryManagerWidget.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Entities/Exploration/EntityFinderResult.h"
#include "src/Core/Entities/Exploration/PageLinkingRetriever.h"
#include "src/Core/Entities/Exploration/WidgetRefPages.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameManagement_Url/EntitiesReplacer.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FrameManagement_Url/ProjectEntitiesReplacer.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

MOBJECT_REGISTER(DataCompRefTextProbe)

class TestExplorers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these private slots through the meta object and runs them in declaration
    // order, with initTestCase() once before the rest. A slot ending in _data fills the table of
    // the test with the same name, which then runs once for each row.
    void initTestCase();
    void retrieverWalksSiteLanguagesOnly_data();
    void retrieverWalksSiteLanguagesOnly();
    void retrieverClassFilter_data();
    void retrieverClassFilter();
    void retrieveFromOneComponent();
    void linkingRetrieverOwners_data();
    void linkingRetrieverOwners();
    void linkingRetrieverAccumulatesAcrossWalks();
    void finderResultAndPlaces();
    void finderTableRows();
    void finderDialogLabelAndButtons();
    void finderWithoutUsesShowsNoDialog();
    void finderListsEveryPlaceProjectFirst();
    void finderNamesAlbumsByTitle();
    void albumsWalkedOncePerCacheForCollectors();
    void replacerChangesExactClassAndKey_data();
    void replacerChangesExactClassAndKey();
    void replacerReachesProjectPagesAndAlbums();
    void projectReplacementWritesWhatChanged();
    void projectReplacementKeepsTheOldValueWhenTheProjectFails();

private:
    // The shared project opened on a fresh folder of the scratch folder, with French as its
    // only language; the favicon gets the key, the cookie-banner link the target (taken).
    static bool openSharedProject(const QTemporaryDir &scratch, const QString &faviconKey,
                                  EntityRef *bannerTarget = nullptr);
    // Closes the shared project and gives it back the languages of initTestCase().
    void restoreSharedProject();
    // Writes pages holding the references of the fixture.
    static bool writeFixturePages(Project *project, const QStringList &keys);
    // An album of one photo whose caption links to the reference, which the album takes.
    static bool writeAlbum(Project *project, const QString &key, EntityRef *linkTarget,
                           const QString &title = QString());
    // Each call parses the fixture anew, so a test can alter or walk its layout without affecting
    // another one.
    static std::unique_ptr<DataPageLayout> readFixture();
    static void setSiteLanguages(bool multiLang);
    static QStringList keysOf(const QList<EntityRef *> &references);
};

// Besides being the hook that Qt Test calls at the start, this is called again by
// restoreSharedProject(), so it has to give the same state when run a second time.
void TestExplorers::initTestCase()
{
    // Redirects the standard user folders to test locations, so that running the tests does not
    // touch the settings and data of the real user.
    QStandardPaths::setTestModeEnabled(true);
    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    // The reset comes before addLang() because on later calls the project still carries the
    // languages of the site it had open.
    languages->reset();
    // French goes in first: with multi-language mode off, the retriever test expects the keys of
    // the French texts.
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    setSiteLanguages(true);
}

// The caller owns the returned layout, and the references found by walking it live no longer than
// it does.
std::unique_ptr<DataPageLayout> TestExplorers::readFixture()
{
    auto layout = std::make_unique<DataPageLayout>();
    QString err;
    const QString file = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("explorers_page_with_references.xml");
    // A load error is logged and the layout is returned all the same, so callers get a non-null
    // pointer, and the logged text gives the reason when expected keys are missing afterwards.
    if (!layout->load(file, QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return layout;
}

// Acts on the shared project and not on a layout: readFixture() gives its layouts no project, yet
// the number of languages walked in them follows this switch.
void TestExplorers::setSiteLanguages(bool multiLang)
{
    Project::instance()->localizationProperties()->setMultiLangEnabled(multiLang);
}

// Order and duplicates are kept, so comparing the result also checks the order of the walk and how
// often a reference was met.
QStringList TestExplorers::keysOf(const QList<EntityRef *> &references)
{
    QStringList keys;
    for (const EntityRef *reference : references)
        keys << reference->key();
    return keys;
}

void TestExplorers::retrieverWalksSiteLanguagesOnly_data()
{
    QTest::addColumn<bool>("multiLang");
    QTest::addColumn<QStringList>("keys");
    // The "de" data holds a link too, but German is not a site language.
    QTest::newRow("fr and en") << true
                               << QStringList{"pages/contact.xml", "https://example.org/Docs", "images/sun.png",
                                              "pages/contact.xml", "images/sun.png", "pages/footer.xml"};
    // With multi-language mode off, the second pair of contact page and sun image, which comes
    // from the English text, drops out: six keys become four. The footer inclusion is listed once
    // in both rows, as it does not depend on a language.
    QTest::newRow("default language only") << false
                                           << QStringList{"pages/contact.xml", "https://example.org/Docs",
                                                          "images/sun.png", "pages/footer.xml"};
}

void TestExplorers::retrieverWalksSiteLanguagesOnly()
{
    QFETCH(bool, multiLang);
    QFETCH(QStringList, keys);
    setSiteLanguages(multiLang);
    const auto layout = readFixture();
    // Confirms that the fixture was read and has its one container before the keys are looked at.
    QCOMPARE(layout->containers().size(), 1);

    // found holds plain pointers to the references inside the layout, which is why the layout has
    // to stay alive until keysOf() has read them.
    EntitiesRetreiver retriever;
    layout->sync(&retriever);
    // The switch is put back before the comparison, because a failing QCOMPARE returns from the
    // function at once and would leave the shared project with one language for the tests that
    // follow.
    setSiteLanguages(true);
    QCOMPARE(keysOf(retriever.found), keys);
}

void TestExplorers::retrieverClassFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("keys");
    // The contact page is linked from the French and from the English text, and the retriever
    // reports both finds without merging them.
    QTest::newRow("pages, twice") << "EntityRefPage" << QStringList{"pages/contact.xml", "pages/contact.xml"};
    QTest::newRow("texted images") << "EntityRefImageTexted" << QStringList{"images/sun.png", "images/sun.png"};
    // The fixture's sun images are of class EntityRefImageTexted. The filter compares the class
    // name itself and does not ask about inheritance, so the name of the base class finds none of
    // them.
    QTest::newRow("base class matches no subclass") << "EntityRefImage" << QStringList();
    QTest::newRow("case counts") << "entityrefpage" << QStringList();
    // The footer page is held by an EntityPageInclusion, a class of its own for the filter, which
    // is why its key is missing from the EntityRefPage row above.
    QTest::newRow("inclusions") << "EntityPageInclusion" << QStringList{"pages/footer.xml"};
}

void TestExplorers::retrieverClassFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, keys);
    const auto layout = readFixture();
    EntitiesRetreiver retriever;
    // The filter has to be set before sync(), since references are accepted or dropped during the
    // walk.
    retriever.classFilter = filter;
    layout->sync(&retriever);
    QCOMPARE(keysOf(retriever.found), keys);
    // Checks the runtime class of each find, so a reference of another class that happened to have
    // the expected key would be noticed. For the rows that expect nothing the loop does not run.
    for (const EntityRef *reference : qAsConst(retriever.found))
        QCOMPARE(QString::fromLatin1(reference->metaObject()->className()), filter);
}

void TestExplorers::retrieveFromOneComponent()
{
    const auto layout = readFixture();
    // The list holds pointers into the layout, so include below is valid as long as layout is.
    QList<DataGeneric *> elements = layout->containers().first()->allElements();
    DataGeneric *include = nullptr;
    // The component is looked up by its id and not by position, so reordering the fixture does not
    // break the test. If no element has the id, include stays null and the check after the loop
    // stops the test.
    for (DataGeneric *element : qAsConst(elements)) {
        if (element->elementId() == QLatin1String("include-1"))
            include = element;
    }
    QVERIFY(include);
    // The static form runs the walk on a single component: the links and images elsewhere in the
    // page are not reported, just the footer this one includes.
    QCOMPARE(keysOf(EntitiesRetreiver::retrieveFrom(include)), QStringList{"pages/footer.xml"});
    // The class filter works here as in a full walk: the only reference in this component is an
    // EntityPageInclusion, so asking for EntityRefPage gives an empty list.
    QVERIFY(EntitiesRetreiver::retrieveFrom(include, nullptr, QStringLiteral("EntityRefPage")).isEmpty());
    // A null component is accepted and yields an empty list.
    QVERIFY(EntitiesRetreiver::retrieveFrom(nullptr).isEmpty());
}

void TestExplorers::linkingRetrieverOwners_data()
{
    QTest::addColumn<QString>("targetClass");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pageKey");
    QTest::addColumn<QStringList>("owners");
    const QString page = QStringLiteral("pages/home.xml");
    QTest::newRow("page in a summary") << "EntityRefPage" << "pages/contact.xml" << page << QStringList{page};
    // Without a page key the walk belongs to no page, and a use found in it is booked under the
    // project marker.
    QTest::newRow("outside any summary is the project")
        << "EntityRefPage" << "pages/contact.xml" << QString() << QStringList{"#project#"};
    // The match between pages and inclusions works in one direction. A target of class
    // EntityRefPage also matches the EntityPageInclusion of the footer, while in the next row an
    // inclusion as target does not match the plain links to the contact page.
    QTest::newRow("inclusion counts as page use") << "EntityRefPage" << "pages/footer.xml" << page << QStringList{page};
    QTest::newRow("inclusion target ignores page links")
        << "EntityPageInclusion" << "pages/contact.xml" << page << QStringList();
    QTest::newRow("url exact key") << "EntityUrl_www" << "https://example.org/Docs" << page << QStringList{page};
    // The fixture's URL ends in "Docs" and the target's in "docs". URL keys are compared with
    // case, so the page gets no owner entry.
    QTest::newRow("url differing in case is no use") << "EntityUrl_www" << "https://example.org/docs" << page
                                                     << QStringList();
    // The target is an EntityRefImage and the fixture holds EntityRefImageTexted objects. A
    // subclass counts as a use here, unlike in the class filter of EntitiesRetreiver and in
    // EntitiesReplacer, which want the exact class.
    QTest::newRow("subclass of the target's class") << "EntityRefImage" << "images/sun.png" << page
                                                    << QStringList{page};
    // Only the collecting retriever is limited to the site languages.
    QTest::newRow("language not published still walked") << "EntityRefPage" << "pages/kontakt.xml" << page
                                                         << QStringList{page};
    // No class name means that the test leaves the target null. The walk must then finish without
    // recording an owner.
    QTest::newRow("null target") << QString() << QString() << page << QStringList();
}

void TestExplorers::linkingRetrieverOwners()
{
    QFETCH(QString, targetClass);
    QFETCH(QString, key);
    QFETCH(QString, pageKey);
    QFETCH(QStringList, owners);

    // The test keeps ownership of the target, the retriever gets the bare pointer. The target is
    // therefore declared before the retriever and outlives it.
    std::unique_ptr<EntityRef> target;
    if (!targetClass.isEmpty()) {
        // The class comes from the data row, so the object is created by name. The cast gives null
        // for anything that is not an EntityRef, and the next check turns a mistyped class name
        // into a failure instead of a crash.
        target.reset(qobject_cast<EntityRef *>(MObject::newInstance(targetClass)));
        QVERIFY(target);
        target->setKey(key);
    }
    const auto layout = readFixture();
    PageLinkingRetriever retriever;
    retriever.target = target.get();
    // Names the page that the following finds are booked under. It has to come before sync(), and
    // here the key alone is enough, with no summary object.
    retriever.setCurrentSummary(nullptr, pageKey);
    layout->sync(&retriever);
    // Ends the page's scope: the current key is null again, so a further walk would be booked
    // under the project.
    retriever.clearCurrentSummary();
    QCOMPARE(retriever.currentPageKey(), QString());

    QStringList found = retriever.owners.values();
    // Sorted so that the comparison does not depend on the order in which the owners come out.
    found.sort();
    QCOMPARE(found, owners);
}

void TestExplorers::linkingRetrieverAccumulatesAcrossWalks()
{
    EntityRefImage target;
    target.setKey(QStringLiteral("images/sun.png"));
    const auto layout = readFixture();
    PageLinkingRetriever retriever;
    retriever.target = &target;
    // Page a is walked twice on purpose: owners must gather entries from several walks of one
    // retriever, yet list the same page once.
    for (const QString &page : {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml"), QStringLiteral("pages/a.xml")}) {
        retriever.setCurrentSummary(nullptr, page);
        layout->sync(&retriever);
    }
    // With the summary cleared, the fourth walk is booked under the project. Four walks thus give
    // three owners, and "#project#" sorts first because "#" comes before letters.
    retriever.clearCurrentSummary();
    layout->sync(&retriever);
    QStringList owners = retriever.owners.values();
    owners.sort();
    QCOMPARE(owners, (QStringList{"#project#", "pages/a.xml", "pages/b.xml"}));
}

void TestExplorers::finderResultAndPlaces()
{
    EntityFinderResult result;
    // For a null reference describeEntity() returns false but still fills in a label, so there is
    // something to display.
    QVERIFY(!DialogEntityFinder::describeEntity(nullptr, result));
    QVERIFY(!result.found);
    QCOMPARE(result.label, QStringLiteral("*invalid*"));

    EntityRefImage image;
    image.setKey(QStringLiteral("images/sun.png"));
    // The result object is reused, which shows that the "*invalid*" label of the failed call is
    // overwritten. An image has no separate title here, so its key serves as the label.
    QVERIFY(DialogEntityFinder::describeEntity(&image, result));
    QCOMPARE(result.key, QStringLiteral("images/sun.png"));
    QCOMPARE(result.label, QStringLiteral("images/sun.png"));
    QVERIFY(result.dump.contains(QStringLiteral("<dump")));
    QVERIFY(result.dump.contains(QStringLiteral("images/sun.png")));
    // Describing a reference does not look for its uses, so found stays false until a place is
    // added.
    QVERIFY(!result.found);

    // Places are added in mixed order with page a given twice. Nothing is merged: count() gives 4,
    // and pageKeys() leaves out the project entry and returns the other three in the order they
    // were added.
    result.addPlace(EntityFinderItemInfo::ProjectProperties);
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    result.addPlace(EntityFinderItemInfo::PageProperties, QStringLiteral("pages/b.xml"));
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    QVERIFY(result.found);
    QCOMPARE(result.count(), 4);
    QCOMPARE(result.pageKeys(), (QStringList{"pages/a.xml", "pages/b.xml", "pages/a.xml"}));

    // clear() drops the places and resets found but keeps the description, so the key set by
    // describeEntity() is still there.
    result.clear();
    QVERIFY(!result.found);
    QCOMPARE(result.count(), 0);
    QCOMPARE(result.key, QStringLiteral("images/sun.png"));
}

void TestExplorers::finderTableRows()
{
    EntityFinderResult result;
    result.addPlace(EntityFinderItemInfo::ProjectProperties);
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    result.addPlace(EntityFinderItemInfo::PageProperties, QStringLiteral("pages/b.xml"));
    result.addPlace(EntityFinderItemInfo::PublicationSettings);
    // A kind that the table has no text for. It still takes a row, with both cells blank, so row
    // numbers keep matching the index of the place in the result.
    result.addPlace(42);

    WidgetRefPages table;
    // Without rows there is no current place, and a default one with kind 0 comes back instead of
    // an error.
    QCOMPARE(table.currentPlace().kind, 0);
    table.setResult(result);
    QCOMPARE(table.rowCount(), 5);
    // The first column is the location and the second its type. For page properties the location
    // text does not name the page, so the key of page b can be read through currentPlace() but not
    // from the cell.
    const QList<QStringList> expected = {{"Project properties", "Settings"}, {"pages/a.xml", "Page"},
                                         {"Page properties", "Settings"}, {"Publication settings", "Settings"},
                                         {QString(), QString()}};
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(table.item(row, 0)->text(), expected.at(row).at(0));
        QCOMPARE(table.item(row, 1)->text(), expected.at(row).at(1));
        QVERIFY(!(table.item(row, 0)->flags() & Qt::ItemIsEditable));
    }
    // setResult() leaves the first row current, so a place is available before the user has
    // selected anything.
    QCOMPARE(table.currentPlace().kind, int(EntityFinderItemInfo::ProjectProperties));
    QCOMPARE(table.currentPlace().pageKey, QString());

    // Picks a cell in the second column to show that the row alone decides which place is current.
    table.setCurrentCell(2, 1);
    QCOMPARE(table.currentPlace().kind, int(EntityFinderItemInfo::PageProperties));
    QCOMPARE(table.currentPlace().pageKey, QStringLiteral("pages/b.xml"));

    // Setting an empty result removes the old rows and the current place with them, so no place of
    // the previous search can still be returned.
    table.setResult(EntityFinderResult());
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.currentPlace().kind, 0);
}

void TestExplorers::finderDialogLabelAndButtons()
{
    EntityFinderResult result;
    // The label contains angle brackets because the dialog shows it inside HTML: they have to
    // arrive escaped, or part of the file name would be taken for a tag.
    result.label = QStringLiteral("sun<1>.png");
    result.addPlace(EntityFinderItemInfo::ProjectProperties);
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/b.xml"));

    DialogEntityFinder plain(nullptr, &result, false);
    QCOMPARE(plain.windowTitle(), QStringLiteral("Resource project finder"));
    QCOMPARE(plain.labelText(),
             QStringLiteral("resource '<b>sun&lt;1&gt;.png</b>' found in 3 location(s) in the project"));
    QCOMPARE(plain.table()->rowCount(), 3);

    // Same result, but the last argument is true, which appends the advice about removing the
    // object to the label text.
    DialogEntityFinder warning(nullptr, &result, true);
    QVERIFY(warning.labelText().endsWith(
        QStringLiteral("<br>If you want to remove this object, you have to to remove from each location")));

    // The go-to button accepts; a double click on a row too; Close rejects.
    QPushButton *go = nullptr;
    // The button is found by its visible text, so this test depends on the untranslated English
    // strings.
    for (QPushButton *button : warning.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("See resource usage location"))
            go = button;
    }
    QVERIFY(go);
    // The dialogs in this test are opened with show() and not exec(), so no nested event loop
    // blocks the test, and result() can be read right after the click.
    warning.show();
    go->click();
    QCOMPARE(warning.result(), int(QDialog::Accepted));

    plain.show();
    // The table's signal is emitted directly, which tests the connection to the dialog without
    // needing mouse events or a laid-out row.
    emit plain.table()->itemDoubleClicked(plain.table()->item(1, 0));
    QCOMPARE(plain.result(), int(QDialog::Accepted));

    DialogEntityFinder closing(nullptr, &result, false);
    closing.show();
    auto *box = closing.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Close)->click();
    QCOMPARE(closing.result(), int(QDialog::Rejected));
}

void TestExplorers::finderWithoutUsesShowsNoDialog()
{
    int dialogs = 0;
    // Takes the place of a user: a dialog that asked for an answer would be counted and rejected,
    // so the test can prove that none appeared and would not hang if one did.
    DialogBase::setTestAnswerer([&dialogs](QDialog &) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    EntityRefImage image;
    image.setKey(QStringLiteral("images/unused.png"));
    EntityFinderResult result;
    // A leftover from an earlier search. findEntityUsages() has to start with an empty list,
    // otherwise this page would be reported as a use of the image.
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/stale.xml"));
    // The return value tells whether the reference could be searched for, not whether it is in
    // use. An unused image gives true with found false, a null reference gives false.
    QVERIFY(DialogEntityFinder::findEntityUsages(&image, result));
    QVERIFY(!result.found);
    QCOMPARE(result.count(), 0);
    QCOMPARE(result.key, QStringLiteral("images/unused.png"));

    QVERIFY(!DialogEntityFinder::findEntityUsages(nullptr, result));
    QCOMPARE(result.label, QStringLiteral("*invalid*"));
    // Both check functions return false when there is nothing to show, either because the image
    // has no uses or because the reference is null, and neither may open a dialog for it.
    QVERIFY(!DialogEntityFinder::checkEntityUsage(nullptr, &image, true, true));
    QVERIFY(!DialogEntityFinder::checkEntityUsageAndGoTo(nullptr, nullptr, true));
    // The answerer captures the local counter by reference, so it must be removed before this
    // function returns.
    DialogBase::setTestAnswerer({});
    QCOMPARE(dialogs, 0);
}

bool TestExplorers::openSharedProject(const QTemporaryDir &scratch, const QString &faviconKey,
                                      EntityRef *bannerTarget)
{
    // The trailing slash matters, since the subfolders and the project file name are appended to
    // this path directly.
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // A temporary project serves to write the project file. The shared instance then reads its
    // settings from disk, just as it would for an existing site.
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    record.favicon()->setKey(faviconKey);
    if (bannerTarget)
        record.cookieBannerSettings()->link()->setTarget(bannerTarget);
    // The shared project is opened only if the file was saved, so a false result means that one of
    // the two steps failed.
    return record.saveNewProject(folder + Project::projectFileName())
        && Project::instance()->openProject(folder, false);
}

// Opening a scratch site leaves the shared project with French alone, so the languages are set up
// again after closing. Callers do this while their QTemporaryDir still exists, so the project is
// closed before its folder is deleted.
void TestExplorers::restoreSharedProject()
{
    Project::instance()->closeProject();
    initTestCase();
}

bool TestExplorers::writeFixturePages(Project *project, const QStringList &keys)
{
    const QString fixture = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("explorers_page_with_references.xml");
    for (const QString &key : keys) {
        const auto page = createPage(project, key);
        // The steps depend on each other and stop at the first failure: the page must exist before
        // the fixture can replace its layout, and the layout must be loaded before save() stores
        // the page with its references.
        if (!page || !page->layout()->load(fixture, QStringLiteral("PAGE")) || !page->save(project))
            return false;
    }
    return true;
}

bool TestExplorers::writeAlbum(Project *project, const QString &key, EntityRef *linkTarget, const QString &title)
{
    GalleryObject album;
    // The photo is created on the heap and handed over to the album, as is the link target passed
    // in. Callers therefore pass a newly created reference and do not delete it.
    auto *photo = new ImageGallery(QStringLiteral("beach.jpg"));
    photo->link()->setTarget(linkTarget);
    album.appendImage(photo);
    if (!album.save(key, project))
        return false;
    // A title goes into a side file apart from the album itself. Without one this step is skipped,
    // and the album is then known by its key.
    return title.isEmpty()
        || VFileData(key, QString(), title, QString()).writeFile(project->path(Project::AlbumsFolder) + key);
}

void TestExplorers::finderListsEveryPlaceProjectFirst()
{
    QTemporaryDir scratch;
    // The favicon gets the key that the test searches for, which makes the project's own settings
    // the first expected place.
    QVERIFY(openSharedProject(scratch, QStringLiteral("images/sun.png")));
    Project *project = Project::instance();
    QVERIFY(writeFixturePages(project, {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    // A page without the image, which must not turn up among the results.
    QVERIFY(createPage(project, QStringLiteral("pages/unrelated.xml")));
    // Gives page a a title, while page b stays without one, so both ways of naming a page are
    // covered below.
    QVERIFY(VFileData(QStringLiteral("a.xml"), QString(), QStringLiteral("Contact page"), QString())
                .writeFile(project->path(Project::PagesFolder) + QStringLiteral("a.xml")));
    auto *used = new EntityRefImage;
    used->setKey(QStringLiteral("images/sun.png"));
    QVERIFY(writeAlbum(project, QStringLiteral("p_album_summer"), used, QStringLiteral("Summer")));
    // A second album that links to a different image, to show that albums are selected by what
    // they hold and not listed wholesale.
    auto *other = new EntityRefImage;
    other->setKey(QStringLiteral("images/moon.png"));
    QVERIFY(writeAlbum(project, QStringLiteral("p_album_winter"), other));

    EntityRefImage target;
    target.setKey(QStringLiteral("images/sun.png"));
    EntityFinderResult result;
    QVERIFY(DialogEntityFinder::findEntityUsages(&target, result));

    QVERIFY(result.found);
    // One place for the favicon, two for the fixture pages and one for the summer album make 4.
    // The project has to come first and the album last, while the order of the two pages is left
    // open, hence the sorting.
    QCOMPARE(result.count(), 4);
    QCOMPARE(result.places.at(0).kind, int(EntityFinderItemInfo::ProjectProperties));
    QCOMPARE(result.places.at(0).locationText(), QStringLiteral("Project properties"));
    // The album also keeps its key in the pageKey field, yet pageKeys() returns just the two
    // pages.
    QStringList pages = result.pageKeys();
    pages.sort();
    QCOMPARE(pages, (QStringList{"pages/a.xml", "pages/b.xml"}));
    QStringList pageNames;
    for (int i = 1; i <= 2; ++i) {
        QCOMPARE(result.places.at(i).kind, int(EntityFinderItemInfo::PageContent));
        pageNames << result.places.at(i).locationText();
    }
    pageNames.sort();
    // A page without side file is shown under its key.
    QCOMPARE(pageNames, (QStringList{"Contact page", "pages/b.xml"}));
    const EntityFinderItemInfo album = result.places.at(3);
    QCOMPARE(album.kind, int(EntityFinderItemInfo::Album));
    QCOMPARE(album.pageKey, QStringLiteral("p_album_summer"));
    QCOMPARE(album.locationText(), QStringLiteral("Summer"));
    QCOMPARE(album.typeText(), QStringLiteral("Photo album"));
    // Its row opens the album manager on that album.
    const PageEditorStartContext albumPlace = DialogEntityFinder::startContextOf(result, album);
    QCOMPARE(albumPlace.kind, int(PageEditorStartContext::Album));
    QCOMPARE(albumPlace.elementKey, QStringLiteral("p_album_summer"));
    {
        // The manager lives in a block of its own, so it is destroyed before
        // restoreSharedProject() closes the project whose albums it shows.
        FrameGalleryManager manager(nullptr, QStringLiteral("Photo albums"), albumPlace.elementKey);
        QCOMPARE(manager.manager()->currentKey(), QStringLiteral("p_album_summer"));
    }

    DialogEntityFinder dialog(nullptr, &result, false);
    QVERIFY(dialog.labelText().contains(QStringLiteral("found in 4 location(s)")));
    restoreSharedProject();
}

void TestExplorers::finderNamesAlbumsByTitle()
{
    QTemporaryDir scratch;
    QVERIFY(openSharedProject(scratch, QString()));
    // The album's photo links to a URL. No gallery reference exists in this project, so the search
    // for the album itself finds no use.
    auto *link = new EntityUrl_www;
    link->setKey(QStringLiteral("https://example.org/"));
    QVERIFY(writeAlbum(Project::instance(), QStringLiteral("p_album_x"), link, QStringLiteral("Holidays")));

    EntityRefGallery gallery;
    gallery.setKey(QStringLiteral("p_album_x"));
    EntityFinderResult result;
    QVERIFY(DialogEntityFinder::findEntityUsages(&gallery, result));
    // The label is the title from the album's side file, not its key, even though the album is
    // used nowhere.
    QCOMPARE(result.label, QStringLiteral("Holidays"));
    QVERIFY(!result.found);

    // An album without side file, or a key climbing out, is named by its key.
    for (const QString &key : {QStringLiteral("p_album_none"), QStringLiteral("../p_album_x")}) {
        gallery.setKey(key);
        QVERIFY(DialogEntityFinder::findEntityUsages(&gallery, result));
        QCOMPARE(result.label, key);
    }
    restoreSharedProject();
}

void TestExplorers::albumsWalkedOncePerCacheForCollectors()
{
    QTemporaryDir scratch;
    // This test works on a project of its own and leaves the shared one alone, so it needs no
    // restoreSharedProject() at the end.
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // Stands in the project settings to show what the later walks leave out: the first does not
    // visit the settings, and the second visits them with a filter that an image does not pass.
    project->favicon()->setKey(QStringLiteral("images/favicon.png"));
    auto *url = new EntityUrl_www;
    url->setKey(QStringLiteral("https://example.org/"));
    QVERIFY(writeAlbum(project.get(), QStringLiteral("p_album_a"), url));
    auto *gallery = new EntityRefGallery;
    gallery->setKey(QStringLiteral("p_album_a"));
    QVERIFY(writeAlbum(project.get(), QStringLiteral("p_album_b"), gallery));
    // Folders starting with "$" hold side files, not albums.
    auto *hidden = new EntityRefImage;
    hidden->setKey(QStringLiteral("images/hidden.png"));
    QVERIFY(writeAlbum(project.get(), QStringLiteral("$vdatas"), hidden));

    // The cache owns the albums loaded during a walk. The pointers in found lead into these
    // albums, so the cache has to outlive their use.
    ExplorationCache cache(project.get());
    EntitiesRetreiver retriever(&cache);
    project->exploreEntities(&retriever, Project::ExploreAlbums, QStringList());
    // Album a contributes its URL and album b its reference to album a. The image in the "$vdatas"
    // folder is absent.
    QCOMPARE(keysOf(retriever.found), (QStringList{"https://example.org/", "p_album_a"}));
    MObject *loaded = cache.object(QStringLiteral("p_album_a"));
    QVERIFY(loaded);

    // A second walk on the same cache reuses the albums: the same reference objects.
    EntitiesRetreiver again(&cache);
    again.classFilter = QStringLiteral("EntityRefGallery");
    project->exploreEntities(&again, Project::ExploreAlbums | Project::ExploreProject, QStringList());
    QCOMPARE(cache.object(QStringLiteral("p_album_a")), loaded);
    // Compares pointers, not keys: index 1 of the first walk is the gallery reference in album b,
    // and meeting the same object again proves that the album was not loaded a second time.
    QCOMPARE(again.found, QList<EntityRef *>{retriever.found.at(1)});

    // Without a cache to own them no album is walked; other explorers never walk them.
    EntitiesRetreiver uncached;
    project->exploreEntities(&uncached, Project::ExploreAlbums, QStringList());
    QVERIFY(uncached.found.isEmpty());
    EntityUrl_www used;
    used.setKey(QStringLiteral("https://example.org/"));
    // Album a does hold this URL and a cache is supplied, so an empty owner list shows that the
    // explorer's type decides whether albums are walked.
    PageLinkingRetriever linking(&cache);
    linking.target = &used;
    project->exploreEntities(&linking, Project::ExploreAlbums, QStringList());
    QVERIFY(linking.owners.isEmpty());
}

void TestExplorers::replacerChangesExactClassAndKey_data()
{
    QTest::addColumn<QString>("refClass");
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("replaced");
    // The link holds, in order: mail a@x.org, URL a@x.org, URL https://old.example/,
    // image images/a.png, texted image images/a.png, mail a@x.org.
    QTest::newRow("mail, both of them") << "EntityMail" << "a@x.org" << "b@x.org"
                                        << QStringList{"b@x.org", "a@x.org", "https://old.example/", "images/a.png",
                                                       "images/a.png", "b@x.org"}
                                        << true;
    // Two mails and one URL share the same text as key. Only index 1, the URL, changes, while the
    // mails at 0 and 5 keep theirs, because the class has to match as well as the key.
    QTest::newRow("url, not the mail") << "EntityUrl_www" << "a@x.org" << "https://new.example/"
                                       << QStringList{"a@x.org", "https://new.example/", "https://old.example/",
                                                      "images/a.png", "images/a.png", "a@x.org"}
                                       << true;
    // The old reference is written with "OLD" and the link holds "old", so nothing matches and
    // replaced stays false.
    QTest::newRow("case differs") << "EntityUrl_www" << "https://OLD.example/" << "https://new.example/"
                                  << QStringList{"a@x.org", "a@x.org", "https://old.example/", "images/a.png",
                                                 "images/a.png", "a@x.org"}
                                  << false;
    // Index 3 is a plain EntityRefImage and changes. Index 4 has the same key but is an
    // EntityRefImageTexted, so it stays, although PageLinkingRetriever would count it as a use.
    QTest::newRow("subclass untouched") << "EntityRefImage" << "images/a.png" << "images/b.png"
                                        << QStringList{"a@x.org", "a@x.org", "https://old.example/", "images/b.png",
                                                       "images/a.png", "a@x.org"}
                                        << true;
    // The missing new key makes the test pass a null newRef. The two mails do match the old
    // reference, yet they must stay as they are instead of being removed.
    QTest::newRow("no new reference") << "EntityMail" << "a@x.org" << QString()
                                      << QStringList{"a@x.org", "a@x.org", "https://old.example/", "images/a.png",
                                                     "images/a.png", "a@x.org"}
                                      << false;
}

void TestExplorers::replacerChangesExactClassAndKey()
{
    QFETCH(QString, refClass);
    QFETCH(QString, oldKey);
    QFETCH(QString, newKey);
    QFETCH(QStringList, keys);
    QFETCH(bool, replaced);

    EntityLink link;
    const QList<QPair<EntityRef *, QString>> held{
        {new EntityMail, QStringLiteral("a@x.org")},           {new EntityUrl_www, QStringLiteral("a@x.org")},
        {new EntityUrl_www, QStringLiteral("https://old.example/")}, {new EntityRefImage, QStringLiteral("images/a.png")},
        {new EntityRefImageTexted, QStringLiteral("images/a.png")}, {new EntityMail, QStringLiteral("a@x.org")}};
    // The keys are set before the references are appended, and the order of the list is what the
    // expected rows refer to by position.
    for (const auto &item : held) {
        item.first->setKey(item.second);
        QVERIFY(link.references().append(item.first));
    }
    std::unique_ptr<EntityRef> oldRef(qobject_cast<EntityRef *>(MObject::newInstance(refClass)));
    std::unique_ptr<EntityRef> newRef(newKey.isEmpty() ? nullptr : qobject_cast<EntityRef *>(MObject::newInstance(refClass)));
    QVERIFY(oldRef);
    oldRef->setKey(oldKey);
    if (newRef)
        newRef->setKey(newKey);

    EntitiesReplacer replacer;
    replacer.oldRef = oldRef.get();
    replacer.newRef = newRef.get();
    link.sync(&replacer);
    // The keys are read from the link again after the walk rather than through the pointers in
    // held, so the check covers what the link now contains, including unchanged positions.
    QCOMPARE(keysOf(link.references().list()), keys);
    QCOMPARE(replacer.replaced, replaced);
}

void TestExplorers::replacerReachesProjectPagesAndAlbums()
{
    const QString oldUrl = QStringLiteral("https://example.org/Docs");
    const QString newUrl = QStringLiteral("https://example.org/New");
    QTemporaryDir scratch;
    // The same old URL is planted in three places, namely the cookie-banner link, a fixture page
    // and an album, so that one walk has to reach settings, pages and albums.
    auto *bannerTarget = new EntityUrl_www;
    bannerTarget->setKey(oldUrl);
    QVERIFY(openSharedProject(scratch, QString(), bannerTarget));
    Project *project = Project::instance();
    QVERIFY(writeFixturePages(project, {QStringLiteral("pages/a.xml")}));
    auto *albumLink = new EntityUrl_www;
    albumLink->setKey(oldUrl);
    QVERIFY(writeAlbum(project, QStringLiteral("p_album_a"), albumLink));
    // The album's bytes are kept from before the walk, for comparison with the file at the end.
    const QByteArray albumFile = TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), project));

    EntityUrl_www oldRef;
    oldRef.setKey(oldUrl);
    EntityUrl_www newRef;
    newRef.setKey(newUrl);
    // Besides giving access to the albums, the cache keeps the changed ones in memory, where the
    // test picks one up after the walk.
    ExplorationCache cache(project);
    EntitiesReplacer replacer(&cache);
    replacer.oldRef = &oldRef;
    replacer.newRef = &newRef;
    project->exploreEntities(&replacer, Project::ExploreAll, QStringList());
    QVERIFY(replacer.replaced);

    QCOMPARE(project->cookieBannerSettings()->link()->target()->key(), newUrl);
    // The page is checked through its snapshot, whose list of references must name the new URL and
    // no longer the old one.
    SnapshotElement *snapshot = project->getPageSnapshot(QStringLiteral("pages/a.xml"));
    QVERIFY(snapshot);
    const QStringList pageKeys = keysOf(snapshot->pageEntities().list());
    QVERIFY(pageKeys.contains(newUrl));
    QVERIFY(!pageKeys.contains(oldUrl));
    auto *album = qobject_cast<GalleryObject *>(cache.object(QStringLiteral("p_album_a")));
    QVERIFY(album);
    QCOMPARE(album->images().at(0)->link()->target()->key(), newUrl);
    // The walk changes the albums in memory only.
    QCOMPARE(TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), project)), albumFile);
    restoreSharedProject();
}

// The e-mail address a@x.org becomes b@x.org across a project whose pages and albums also hold a
// URL of the same text.
void TestExplorers::projectReplacementWritesWhatChanged()
{
    const QString oldMail = QStringLiteral("a@x.org");
    const QString newMail = QStringLiteral("b@x.org");
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // The fixture's addresses stand in its French texts: French is a language of this site.
    ProjectLocalizationProperties *languages = project->localizationProperties();
    // Replaces the languages that the new project came with, so that the French texts of the
    // fixture belong to the site and get walked.
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    languages->setMultiLangEnabled(true);
    auto *bannerTarget = new EntityMail;
    bannerTarget->setKey(oldMail);
    project->cookieBannerSettings()->link()->setTarget(bannerTarget);
    // Saved now so that the file on disk contains the old address. The check of the project file
    // at the end then proves that the replacement wrote it.
    QVERIFY(project->saveProject());

    // The fixture's URL becomes the mail address (pages a and c) or a URL of the same text (b).
    const QByteArray fixture = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                     + QStringLiteral("explorers_page_with_references.xml"));
    // replace() changes the byte array in place, so each variant starts from a copy of the
    // fixture. Here both class name and key are exchanged, which turns the URL into a mail
    // reference. In the next variant the class stays EntityUrl_www and just the key changes.
    const QByteArray mailPage = QByteArray(fixture).replace("EntityUrl_www", "EntityMail").replace("https://example.org/Docs", "a@x.org");
    const QByteArray urlPage = QByteArray(fixture).replace("https://example.org/Docs", "a@x.org");
    const QList<QPair<QString, QByteArray>> pages{{QStringLiteral("pages/a.xml"), mailPage},
                                                   {QStringLiteral("pages/b.xml"), urlPage},
                                                   {QStringLiteral("pages/c.xml"), mailPage}};
    for (const auto &item : pages) {
        // One scratch file is overwritten for each page, as load() reads from a path.
        const QString layout = scratch.path() + QStringLiteral("/layout.xml");
        QVERIFY(TestSupport::writeFile(layout, item.second));
        const auto page = createPage(project.get(), item.first);
        QVERIFY(page && page->layout()->load(layout, QStringLiteral("PAGE")) && page->save(project.get()));
    }
    auto *mail = new EntityMail;
    mail->setKey(oldMail);
    QVERIFY(writeAlbum(project.get(), QStringLiteral("p_album_m"), mail));
    auto *url = new EntityUrl_www;
    url->setKey(oldMail);
    QVERIFY(writeAlbum(project.get(), QStringLiteral("p_album_u"), url));
    const QString pageB = project->keyPath(Project::ElementsFolder, QStringLiteral("pages/b.xml"));
    // Page b and album u hold the address text as a URL. Their bytes are kept to show that files
    // without a matching mail reference are not rewritten.
    const QByteArray pageBefore = TestSupport::readFile(pageB);
    const QString albumU = GalleryObject::galleryFilePath(QStringLiteral("p_album_u"), project.get());
    const QByteArray albumBefore = TestSupport::readFile(albumU);
    // Page c no longer reads, while its summary still names the address; album m2 cannot take
    // its new version: a folder stands where version.txt goes.
    const QString pageC = project->keyPath(Project::ElementsFolder, QStringLiteral("pages/c.xml"));
    // The file is damaged after the page was saved, so the project still counts the page as a user
    // of the address, but loading it for the change fails.
    QVERIFY(TestSupport::writeFile(pageC, "<PAGE><broken"));
    auto *otherMail = new EntityMail;
    otherMail->setKey(oldMail);
    QVERIFY(writeAlbum(project.get(), QStringLiteral("p_album_m2"), otherMail));
    QVERIFY(QDir().mkpath(GalleryTools::versionFilePath(project.get(), QStringLiteral("p_album_m2"))));

    EntityMail oldRef;
    oldRef.setKey(oldMail);
    EntityMail newRef;
    newRef.setKey(newMail);
    QStringList notWritten;
    {
        ExplorationCache cache(project.get());
        ProjectEntitiesReplacer replacer(&cache);
        // The result is false because two items failed, but the run does not stop at them: the
        // checks below find the other page, the album and the project file updated.
        QVERIFY(!replacer.replace(&oldRef, &newRef, &notWritten));
    }
    // Failures are listed by key, the page before the album.
    QCOMPARE(notWritten, (QStringList{QStringLiteral("pages/c.xml"), QStringLiteral("p_album_m2")}));
    // A page that cannot be read is left exactly as it was, not overwritten with an empty layout.
    QCOMPARE(TestSupport::readFile(pageC), QByteArray("<PAGE><broken"));

    const QByteArray pageA = TestSupport::readFile(project->keyPath(Project::ElementsFolder, QStringLiteral("pages/a.xml")));
    QVERIFY(pageA.contains("b@x.org"));
    QVERIFY(!pageA.contains("a@x.org"));
    QCOMPARE(TestSupport::readFile(pageB), pageBefore);
    const QByteArray albumM = TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_m"), project.get()));
    QVERIFY(albumM.contains("b@x.org") && !albumM.contains("a@x.org"));
    // Writing an album raises its version, here from 0 to 1, while the untouched album u stays at
    // 0.
    QCOMPARE(GalleryTools::galleryVersion(project.get(), QStringLiteral("p_album_m")), 1);
    QCOMPARE(TestSupport::readFile(albumU), albumBefore);
    QCOMPARE(GalleryTools::galleryVersion(project.get(), QStringLiteral("p_album_u")), 0);
    const QByteArray record = TestSupport::readFile(project->folder() + Project::projectFileName());
    QVERIFY(record.contains("b@x.org"));
    QVERIFY(!record.contains("a@x.org"));

    // Nothing left to replace: nothing is written, nothing reported.
    const QByteArray albumAfter = TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_m"), project.get()));
    // Removes the damaged page and the blocking folder, so that neither can make the second run
    // fail.
    QVERIFY(QFile::remove(pageC));
    QVERIFY(QDir(GalleryTools::versionFilePath(project.get(), QStringLiteral("p_album_m2"))).removeRecursively());
    // A new cache makes the second run load the albums from their files instead of reusing objects
    // changed by the first run.
    ExplorationCache cache(project.get());
    ProjectEntitiesReplacer again(&cache);
    // notWritten still holds the two keys of the first run, so finding it empty afterwards shows
    // that replace() clears the list itself.
    QVERIFY(again.replace(&oldRef, &newRef, &notWritten));
    QVERIFY(notWritten.isEmpty());
    QCOMPARE(TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_m"), project.get())), albumAfter);
    // The version is still 1, so the second run did not store the album again with equal content.
    QCOMPARE(GalleryTools::galleryVersion(project.get(), QStringLiteral("p_album_m")), 1);
}

// The project file cannot be written: the project's settings still hold the old address, in
// memory as on disk, as the user is told; a save that follows stores none of the new one.
void TestExplorers::projectReplacementKeepsTheOldValueWhenTheProjectFails()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    auto *bannerTarget = new EntityMail;
    bannerTarget->setKey(QStringLiteral("a@x.org"));
    project->cookieBannerSettings()->link()->setTarget(bannerTarget);
    // Puts the old address on disk before the file is locked, so memory and file agree at the
    // start.
    QVERIFY(project->saveProject());
    const QString file = project->folder() + Project::projectFileName();

    EntityMail oldRef;
    oldRef.setKey(QStringLiteral("a@x.org"));
    EntityMail newRef;
    newRef.setKey(QStringLiteral("b@x.org"));
    QStringList notWritten;
    {
        // The lock is limited to this block, since the saveProject() call further down must be
        // able to write the file again.
        ReadOnlyFile readOnly(file);
        // Setting a file read-only does not stop every account from writing, an administrator for
        // example. Without this check the replacement could succeed and the later failures would
        // be hard to explain.
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        ExplorationCache cache(project.get());
        ProjectEntitiesReplacer replacer(&cache);
        QVERIFY(!replacer.replace(&oldRef, &newRef, &notWritten));
    }
    // The project has no key as a page or album has, so it is reported under the marker that
    // PageLinkingRetriever uses for it.
    QCOMPARE(notWritten, QStringList{PageLinkingRetriever::ownerProject()});
    QCOMPARE(project->cookieBannerSettings()->link()->target()->key(), QStringLiteral("a@x.org"));
    // This save has to succeed and write the settings as they are in memory. If the new address
    // had remained there, it would reach the file now, after the user was told that the change had
    // failed.
    QVERIFY(project->saveProject());
    QVERIFY(!TestSupport::readFile(file).contains("b@x.org"));
}

// Provides main() with the application object that the dialogs and tables in these tests need. The
// moc output is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestExplorers)
#include "tst_explorers.moc"
