#include "ProjectTestHelpers.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Components/Shop/ItemCompShop.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// A page of one row holding a shop component of each given type, in order.
bool savePageWithShops(Project *project, const QString &key, const QList<int> &types)
{
    Page page;
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    container->setParentGeneric(page.layout());
    DataRow *row = container->addRow();
    for (int type : types) {
        auto *shop = new DataCompShop;
        shop->setTypeShop(type);
        row->elementList().append(shop);
        shop->setParentGeneric(row);
    }
    return page.save(project->path(Project::ElementsFolder) + key);
}

} // namespace

class TestShop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void componentIsRegisteredAndStored();
    void embeddedShop_data();
    void embeddedShop();
    void shopInSiteFolder_data();
    void shopInSiteFolder();
};

void TestShop::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestShop::componentIsRegisteredAndStored()
{
    std::unique_ptr<MObject> created(MObject::newInstance(QStringLiteral("DataCompShop")));
    auto *shop = qobject_cast<DataCompShop *>(created.get());
    QVERIFY(shop);
    QCOMPARE(shop->typeShop(), 1);
    shop->setTypeShop(0);
    const QString dump = shop->toString();
    QVERIFY(dump.contains(QLatin1String("<type_shop val=\"0\"/>")));
    DataCompShop read;
    QVERIFY(read.fromString(dump));
    QCOMPARE(read.typeShop(), 0);

    std::unique_ptr<ItemGeneric> item(shop->newItem());
    QVERIFY(dynamic_cast<ItemCompShop *>(item.get()));
}

void TestShop::embeddedShop_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no shop") << QList<int>{} << false;
    QTest::newRow("type 1") << QList<int>{1} << true;
    QTest::newRow("first is type 0") << QList<int>{0, 1} << false;
    QTest::newRow("first is of another type") << QList<int>{4, 1} << false;
}

void TestShop::embeddedShop()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, expected);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(savePageWithShops(project.get(), QStringLiteral("pages/shop-content.xml"), types));
    Page page;
    QVERIFY(page.openByKey(project.get(), QStringLiteral("pages/shop-content.xml")));
    QCOMPARE(page.components().size(), types.size());
    QCOMPARE(page.hasEmbeddedShop(), expected);
}

void TestShop::shopInSiteFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no shop page") << "pages/home.xml" << QList<int>{0} << "" << false;
    QTest::newRow("marketplace in the site folder") << "pages/@shop.xml" << QList<int>{0} << "" << true;
    QTest::newRow("stored dot counts as empty") << "pages/@shop.xml" << QList<int>{0} << "." << true;
    QTest::newRow("marketplace in a sub-folder") << "pages/@shop.xml" << QList<int>{0} << "shop" << false;
    QTest::newRow("embedded shop first") << "pages/@shop_fr.xml" << QList<int>{1, 0} << "" << false;
    QTest::newRow("other types passed over") << "pages/@shop.xml" << QList<int>{3, 0} << "" << true;
    QTest::newRow("no shop component") << "pages/@shop.xml" << QList<int>{} << "" << false;
    QTest::newRow("sub-page is no shop page") << "sub_pages/@shop.xml" << QList<int>{0} << "" << false;
}

void TestShop::shopInSiteFolder()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, types);
    QFETCH(QString, relativePath);
    QFETCH(bool, expected);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(QDir().mkpath(project->path(Project::ElementsFolder) + QStringLiteral("sub_pages")));
    QVERIFY(savePageWithShops(project.get(), key, types));
    project->shopSettings().setRelativePath(relativePath);
    QCOMPARE(project->isShopInSiteFolder(), expected);
}

QTEST_MAIN(TestShop)
#include "tst_shop.moc"
