#include "DataComponent.h"
#include "DataContainer.h"
#include "DataPageLayout.h"
#include "DialogBase.h"
#include "DialogEntityFinder.h"
#include "EntitiesRetreiver.h"
#include "EntityFinderResult.h"
#include "EntityPageInclusion.h"
#include "EntityRef.h"
#include "EntityRefImage.h"
#include "EntityRefPage.h"
#include "EntityUrl_www.h"
#include "LocalizedDataText.h"
#include "PageLinkingRetriever.h"
#include "Project.h"
#include "ProjectLocalizationProperties.h"
#include "TestSupport.h"
#include "WidgetRefPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// A component kind whose per-language data is rich text with links and images.
class DataCompRefTextProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    LocalizedData *newLangData() const override { return new LocalizedDataText; }
};
MOBJECT_REGISTER(DataCompRefTextProbe)

class TestExplorers : public QObject
{
    Q_OBJECT

private slots:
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

private:
    static std::unique_ptr<DataPageLayout> readFixture();
    static void setSiteLanguages(bool multiLang);
    static QStringList keysOf(const QList<EntityRef *> &references);
};

void TestExplorers::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    setSiteLanguages(true);
}

std::unique_ptr<DataPageLayout> TestExplorers::readFixture()
{
    auto layout = std::make_unique<DataPageLayout>();
    QString err;
    const QString file = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("explorers_page_with_references.xml");
    if (!layout->load(file, QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return layout;
}

void TestExplorers::setSiteLanguages(bool multiLang)
{
    Project::instance()->localizationProperties()->setMultiLangEnabled(multiLang);
}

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
    QCOMPARE(layout->containers().size(), 1);

    EntitiesRetreiver retriever;
    layout->sync(&retriever);
    setSiteLanguages(true);
    QCOMPARE(keysOf(retriever.found), keys);
}

void TestExplorers::retrieverClassFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("pages, twice") << "EntityRefPage" << QStringList{"pages/contact.xml", "pages/contact.xml"};
    QTest::newRow("texted images") << "EntityRefImageTexted" << QStringList{"images/sun.png", "images/sun.png"};
    QTest::newRow("base class matches no subclass") << "EntityRefImage" << QStringList();
    QTest::newRow("case counts") << "entityrefpage" << QStringList();
    QTest::newRow("inclusions") << "EntityPageInclusion" << QStringList{"pages/footer.xml"};
}

void TestExplorers::retrieverClassFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, keys);
    const auto layout = readFixture();
    EntitiesRetreiver retriever;
    retriever.classFilter = filter;
    layout->sync(&retriever);
    QCOMPARE(keysOf(retriever.found), keys);
    for (const EntityRef *reference : qAsConst(retriever.found))
        QCOMPARE(QString::fromLatin1(reference->metaObject()->className()), filter);
}

void TestExplorers::retrieveFromOneComponent()
{
    const auto layout = readFixture();
    QList<DataGeneric *> elements = layout->containers().first()->allElements();
    DataGeneric *include = nullptr;
    for (DataGeneric *element : qAsConst(elements)) {
        if (element->elementId() == QLatin1String("include-1"))
            include = element;
    }
    QVERIFY(include);
    QCOMPARE(keysOf(EntitiesRetreiver::retrieveFrom(include)), QStringList{"pages/footer.xml"});
    QVERIFY(EntitiesRetreiver::retrieveFrom(include, nullptr, QStringLiteral("EntityRefPage")).isEmpty());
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
    QTest::newRow("outside any summary is the project")
        << "EntityRefPage" << "pages/contact.xml" << QString() << QStringList{"#project#"};
    QTest::newRow("inclusion counts as page use") << "EntityRefPage" << "pages/footer.xml" << page << QStringList{page};
    QTest::newRow("inclusion target ignores page links")
        << "EntityPageInclusion" << "pages/contact.xml" << page << QStringList();
    QTest::newRow("url exact key") << "EntityUrl_www" << "https://example.org/Docs" << page << QStringList{page};
    QTest::newRow("url differing in case is no use") << "EntityUrl_www" << "https://example.org/docs" << page
                                                     << QStringList();
    QTest::newRow("subclass of the target's class") << "EntityRefImage" << "images/sun.png" << page
                                                    << QStringList{page};
    // Only the collecting retriever is limited to the site languages.
    QTest::newRow("language not published still walked") << "EntityRefPage" << "pages/kontakt.xml" << page
                                                         << QStringList{page};
    QTest::newRow("null target") << QString() << QString() << page << QStringList();
}

void TestExplorers::linkingRetrieverOwners()
{
    QFETCH(QString, targetClass);
    QFETCH(QString, key);
    QFETCH(QString, pageKey);
    QFETCH(QStringList, owners);

    std::unique_ptr<EntityRef> target;
    if (!targetClass.isEmpty()) {
        target.reset(qobject_cast<EntityRef *>(MObject::newInstance(targetClass)));
        QVERIFY(target);
        target->setKey(key);
    }
    const auto layout = readFixture();
    PageLinkingRetriever retriever;
    retriever.target = target.get();
    retriever.setCurrentSummary(nullptr, pageKey);
    layout->sync(&retriever);
    retriever.clearCurrentSummary();
    QCOMPARE(retriever.currentPageKey(), QString());

    QStringList found = retriever.owners.values();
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
    for (const QString &page : {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml"), QStringLiteral("pages/a.xml")}) {
        retriever.setCurrentSummary(nullptr, page);
        layout->sync(&retriever);
    }
    retriever.clearCurrentSummary();
    layout->sync(&retriever);
    QStringList owners = retriever.owners.values();
    owners.sort();
    QCOMPARE(owners, (QStringList{"#project#", "pages/a.xml", "pages/b.xml"}));
}

void TestExplorers::finderResultAndPlaces()
{
    EntityFinderResult result;
    QVERIFY(!DialogEntityFinder::describeEntity(nullptr, result));
    QVERIFY(!result.found);
    QCOMPARE(result.label, QStringLiteral("*invalid*"));

    EntityRefImage image;
    image.setKey(QStringLiteral("images/sun.png"));
    QVERIFY(DialogEntityFinder::describeEntity(&image, result));
    QCOMPARE(result.key, QStringLiteral("images/sun.png"));
    QCOMPARE(result.label, QStringLiteral("images/sun.png"));
    QVERIFY(result.dump.contains(QStringLiteral("<dump")));
    QVERIFY(result.dump.contains(QStringLiteral("images/sun.png")));
    QVERIFY(!result.found);

    result.addPlace(EntityFinderItemInfo::ProjectProperties);
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    result.addPlace(EntityFinderItemInfo::PageProperties, QStringLiteral("pages/b.xml"));
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    QVERIFY(result.found);
    QCOMPARE(result.count(), 4);
    QCOMPARE(result.pageKeys(), (QStringList{"pages/a.xml", "pages/b.xml", "pages/a.xml"}));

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
    result.addPlace(42);

    WidgetRefPages table;
    QCOMPARE(table.currentPlace().kind, 0);
    table.setResult(result);
    QCOMPARE(table.rowCount(), 5);
    const QList<QStringList> expected = {{"Project properties", "Settings"}, {"pages/a.xml", "Page"},
                                         {"Page properties", "Settings"}, {"Publication settings", "Settings"},
                                         {QString(), QString()}};
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(table.item(row, 0)->text(), expected.at(row).at(0));
        QCOMPARE(table.item(row, 1)->text(), expected.at(row).at(1));
        QVERIFY(!(table.item(row, 0)->flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(table.currentPlace().kind, int(EntityFinderItemInfo::ProjectProperties));
    QCOMPARE(table.currentPlace().pageKey, QString());

    table.setCurrentCell(2, 1);
    QCOMPARE(table.currentPlace().kind, int(EntityFinderItemInfo::PageProperties));
    QCOMPARE(table.currentPlace().pageKey, QStringLiteral("pages/b.xml"));

    table.setResult(EntityFinderResult());
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.currentPlace().kind, 0);
}

void TestExplorers::finderDialogLabelAndButtons()
{
    EntityFinderResult result;
    result.label = QStringLiteral("sun<1>.png");
    result.addPlace(EntityFinderItemInfo::ProjectProperties);
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/a.xml"));
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/b.xml"));

    DialogEntityFinder plain(nullptr, &result, false);
    QCOMPARE(plain.windowTitle(), QStringLiteral("Resource project finder"));
    QCOMPARE(plain.labelText(),
             QStringLiteral("resource '<b>sun&lt;1&gt;.png</b>' found in 3 location(s) in the project"));
    QCOMPARE(plain.table()->rowCount(), 3);

    DialogEntityFinder warning(nullptr, &result, true);
    QVERIFY(warning.labelText().endsWith(
        QStringLiteral("<br>If you want to remove this object, you have to to remove from each location")));

    // The go-to button accepts; a double click on a row too; Close rejects.
    QPushButton *go = nullptr;
    for (QPushButton *button : warning.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("See resource usage location"))
            go = button;
    }
    QVERIFY(go);
    warning.show();
    go->click();
    QCOMPARE(warning.result(), int(QDialog::Accepted));

    plain.show();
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
    DialogBase::setTestAnswerer([&dialogs](QDialog &) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    EntityRefImage image;
    image.setKey(QStringLiteral("images/unused.png"));
    EntityFinderResult result;
    result.addPlace(EntityFinderItemInfo::PageContent, QStringLiteral("pages/stale.xml"));
    QVERIFY(DialogEntityFinder::findEntityUsages(&image, result));
    QVERIFY(!result.found);
    QCOMPARE(result.count(), 0);
    QCOMPARE(result.key, QStringLiteral("images/unused.png"));

    QVERIFY(!DialogEntityFinder::findEntityUsages(nullptr, result));
    QCOMPARE(result.label, QStringLiteral("*invalid*"));
    QVERIFY(!DialogEntityFinder::checkEntityUsage(nullptr, &image, true, true));
    QVERIFY(!DialogEntityFinder::checkEntityUsageAndGoTo(nullptr, nullptr, true));
    DialogBase::setTestAnswerer({});
    QCOMPARE(dialogs, 0);
}

QTEST_MAIN(TestExplorers)
#include "tst_explorers.moc"
