/*
 * Exercises the shop component from its stored form, through the HTML, PHP and part files written
 * for a shop page, to the inspector where the shop path is edited and checked. The generation
 * tests save a page in a temporary project, run a unit and read back the files under its root. The
 * tests that open a project for the inspector do so through Project::instance() and close it
 * themselves. The last path check is shared by all inspectors, so tests that build one call
 * resetShopUrlCheck at both ends. Invoking checkShopURL by name runs a check without waiting for
 * the delay after typing.
 */
#include "ProjectTestHelpers.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Components/Shop/EntityShopPage.h"
#include "src/Components/Shop/InspectorCompShop.h"
#include "src/Components/Shop/ItemCompShop.h"
#include "src/Components/Shop/ShopSettings.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "widgetry/Widgets/Loaders/WidgetDisplayResult.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "testsupport/PeerUser.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/Shell/AppBundledResourceMgr.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QValidator>
#include <QPainter>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolTip>
#include <QtTest>

namespace {

// A page of one row holding a shop component of each given type, in order.
bool savePageWithShops(Project *project, const QString &key, const QList<int> &types)
{
    // Builds the tree by hand: one container in the layout, one row in it, one shop per type.
    // Appending to a list does not set the parent, so the container and each shop are given theirs
    // separately. An empty list of types still saves a page, with an empty row.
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

// Holds both kinds of quote, a variable, an interpolated call, a backslash and the PHP closing
// tag. A stub that quoted its message wrongly would fail to parse or print something other than
// this text.
const QString Hostile = QStringLiteral("l'a \"b\" $x {${phpinfo()}} \\ ?>");

// Writes the shop page's unit with these variants into the local publication root.
bool writeShopPage(Project *project, const QString &root, const QList<EntityPage::Variant> &variants,
                   QString *rootPath)
{
    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, root);
    EntityShopPage unit(variants);
    // The key is fixed, so a caller saves its page as pages/@shop.xml before it calls this. The
    // file names come from the variants, not from the name given here.
    unit.setPageInfo(QStringLiteral("pages/@shop.xml"), QStringLiteral("shop"));
    *rootPath = context.rootPath();
    // The root is handed out before the unit runs, so a caller whose unit fails can still look at
    // what was or was not written there.
    return unit.synchronize(&context);
}

bool writeShopPage(Project *project, const QString &root, const QString &lang, QString *rootPath)
{
    return writeShopPage(project, root, {EntityPage::Variant(QStringLiteral("shop.php"), lang)}, rootPath);
}

// vsftpd on loopback with the test account.
class LoopbackFtpSettings : public FTPSettingsSerializable
{
public:
    // The port and password are arguments because the server's port is known only once it runs,
    // and because one case needs a login that must be refused. The other values are the same for
    // each use.
    LoopbackFtpSettings(quint16 port, const QString &password)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mPassiveMode = true;
        mUser = PeerUser::name();
        mPassword.setValue(password);
    }
};

// A new empty project in the folder, made and opened as the open project.
bool openNewProject(const QString &folder)
{
    // The order matters: the folder is made, a temporary Project writes the project file there,
    // and then the shared instance opens it. The first step that fails stops the rest and gives
    // false. The folder must end in a slash, since names are appended to it directly. This
    // overload differs from the one taking a QTemporaryDir, which returns a project of its own.
    return QDir().mkpath(folder + QStringLiteral("elements/pages"))
           && Project().saveNewProject(folder + Project::projectFileName())
           && Project::instance()->openProject(folder, false);
}

QStringList filesUnder(const QString &folder)
{
    // Sorted because the iterator promises no order, and with hidden files included so that a
    // stray one cannot go unseen. The paths keep the folder as their prefix, and a folder that
    // does not exist gives an empty list.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// Qt Test runs the slots in the order they are declared, with initTestCase first. A _data slot
// fills its table before the test of the same name runs once per row.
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
    void ecwidWriting_data();
    void ecwidWriting();
    void marketplaceInSiteAndPreview();
    void shopPageFiles_data();
    void shopPageFiles();
    void twoLanguageShopPage();
    void shopPageSpansTheRow_data();
    void shopPageSpansTheRow();
    void stubAndConfigRunInPhp();
    void unsafePathsAndCodesWriteNothing_data();
    void unsafePathsAndCodesWriteNothing();
    void unwritableFileFailsTheUnit();
    void unsafePathIsDroppedWhenRead();
    void shopPathFieldUsesTheReaderRule_data();
    void shopPathFieldUsesTheReaderRule();
    void typedRefusalOutlastsThePendingCheck_data();
    void typedRefusalOutlastsThePendingCheck();
    void storedPathTypedAnotherWayIsNotSavedAgain_data();
    void storedPathTypedAnotherWayIsNotSavedAgain();
    void refusedPathGivesWayToTheKeptOne();
    void shopCheckOverFtp();
    void newCheckReplacesTheRememberedOne();
    void inspectorFollowsTheKind();
};

void TestShop::initTestCase()
{
    // Test mode moves the standard settings and data locations to separate folders, so a run does
    // not touch those of the user.
    QStandardPaths::setTestModeEnabled(true);
}

void TestShop::componentIsRegisteredAndStored()
{
    // The object is made from its class name alone, so a DataCompShop that is not registered gives
    // nothing to cast and the check after it fails.
    std::unique_ptr<MObject> created(MObject::newInstance(QStringLiteral("DataCompShop")));
    auto *shop = qobject_cast<DataCompShop *>(created.get());
    QVERIFY(shop);
    QCOMPARE(shop->typeShop(), 1);
    // A new shop has type 1, so setting 0 means that the value read back into a second, fresh
    // component can only come from the stored text.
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
    // The first shop on the page decides: in {0, 1} the type 0 comes first, and the type 1 after
    // it does not count. The next row shows that an unrelated type 4 in front has the same effect
    // and is not skipped.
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
    // Shows that the shops survived saving and reading, so a false answer comes from their types
    // and not from lost components.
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
    // The stored "." and an empty path both mean the site's own folder, while "shop" in the next
    // row puts the shop elsewhere and turns the answer to false.
    QTest::newRow("stored dot counts as empty") << "pages/@shop.xml" << QList<int>{0} << "." << true;
    QTest::newRow("marketplace in a sub-folder") << "pages/@shop.xml" << QList<int>{0} << "shop" << false;
    // Here a type 1 met first settles the answer as false, although a type 0 follows. The type 3
    // of the next row is passed over instead, and the type 0 behind it counts.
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
    // The last row saves its page under sub_pages, so that folder is made before savePageWithShops
    // writes into the elements folder.
    QVERIFY(QDir().mkpath(project->path(Project::ElementsFolder) + QStringLiteral("sub_pages")));
    QVERIFY(savePageWithShops(project.get(), key, types));
    project->shopSettings().setRelativePath(relativePath);
    QCOMPARE(project->isShopInSiteFolder(), expected);
}

void TestShop::ecwidWriting_data()
{
    // The columns choose the run as well as the shop: a screen of -1 writes for the site or the
    // preview, and a number from 0 up writes for the editor at that screen. The last two columns
    // hold pieces of text that the HTML must and must not contain.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cleaning");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("multilingual");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString created = QStringLiteral("window.ec.config = window.ec.config || {};");
    QTest::newRow("no code yet") << QString() << 0 << -1 << false << false
                                 << QStringList{"Insert your ECWID code", "<div id=\""} << QStringList{"<script>"};
    // The {{slId}} marker in the user's code has to be filled in, so it may not reach the page.
    // With cleaning 0 no script is added.
    QTest::newRow("code, element id filled") << "<p id='{{slId}}'>x</p>" << 0 << -1 << false << false
                                             << QStringList{"<p id='"}
                                             << QStringList{"{{slId}}", "Insert your ECWID code", "<script>"};
    QTest::newRow("cleaning without htaccess") << "<p>x</p>" << 1 << -1 << false << false
                                               << QStringList{created, "queryBasedCleanUrls = true;", "</script>"}
                                               << QStringList{"baseUrl"};
    // With one language the base address is the detected public folder followed by the page's
    // name, 'store'. With two, as in the next row, the language's part of the address stands
    // between them, and the shorter form must be absent.
    QTest::newRow("cleaning with htaccess in site") << "<p>x</p>" << 2 << -1 << false << false
                                                    << QStringList{created,
                                                                   "window.ec.config.baseUrl = SlFxMarket."
                                                                   "detectPublicFolder('store')+'store';"}
                                                    << QStringList{"queryBasedCleanUrls"};
    QTest::newRow("cleaning with htaccess, two languages")
        << "<p>x</p>" << 2 << -1 << false << true
        << QStringList{created, "detectPublicFolder('store')+SlPageContext.lang_filename+'/'+'store';"}
        << QStringList{"detectPublicFolder('store')+'store';"};
    // The preview still creates the configuration object but sets no base address in it, even with
    // cleaning 2, and the user's code is written as it is.
    QTest::newRow("cleaning with htaccess in preview") << "<p>x</p>" << 2 << -1 << true << false
                                                       << QStringList{"<p>x</p>", created, "</script>"}
                                                       << QStringList{"baseUrl", "cleanUrls"};
    // The editor shows the code only when its preview is on, which it is not by default.
    QTest::newRow("cleaning with htaccess in the editor")
        << "<p>x</p>" << 2 << 2 << false << false
        << QStringList{created, "detectPublicFolder('store')+'store';"} << QStringList{"<p>x</p>"};
    // Two different reasons for showing nothing are kept apart here: the code is not shown because
    // the preview is off, and the "Insert your ECWID code" text is absent because there is code.
    QTest::newRow("code in the editor, preview off") << "<p>x</p>" << 0 << 0 << false << false << QStringList{}
                                                     << QStringList{"<p>x</p>", "Insert your ECWID code"};
}

void TestShop::ecwidWriting()
{
    QFETCH(QString, code);
    QFETCH(int, cleaning);
    QFETCH(int, screen);
    QFETCH(bool, preview);
    QFETCH(bool, multilingual);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->setMultiLangEnabled(multilingual);
    DataCompShop shop;
    shop.htmlCode()->setCode(code);
    shop.setTypeUrlCleaning(cleaning);
    // Only the lack of code asks for the placeholder height; the way addresses are cleaned has no
    // part in it, as the rows with cleaning 1 and 2 show.
    QCOMPARE(shop.needsPlaceholderHeight(), code.isEmpty());
    SynchronizationContext run(project.get());
    run.setMode(preview ? SynchronizationContext::PreviewMode : SynchronizationContext::PublicationMode);
    std::unique_ptr<CompHtmlWriterContext> context;
    // The two constructors lead to different output: one takes its mode from the run, the other
    // writes for the editor at a given screen. The preview column therefore matters only when the
    // screen is -1.
    if (screen == -1)
        context = std::make_unique<CompHtmlWriterContext>(&shop, &run);
    else
        context = std::make_unique<CompHtmlWriterContext>(&shop, project.get(), screen, project->defaultLang(),
                                                          QStringLiteral("pages/@shop.xml"));
    shop.writeComponent(context.get());
    const QString html = context->html;
    QVERIFY2(html.startsWith(QStringLiteral("<div id=\"") + shop.htmlId() + QStringLiteral("\" >")), qPrintable(html));
    QVERIFY2(html.trimmed().endsWith(QLatin1String("</div>")), qPrintable(html));
    for (const QString &text : present)
        QVERIFY2(html.contains(text), qPrintable(html));
    for (const QString &text : absent)
        QVERIFY2(!html.contains(text), qPrintable(html));
    // The configuration object exists before anything is set in it.
    const int firstUse = html.indexOf(QLatin1String("window.ec.config."));
    // The text searched for ends in a dot, so it finds a property being set and not the creation
    // statement, which has a blank after "config". Rows that set nothing give -1 and skip the
    // check. A script that set a property first would fail in the browser, as the object would not
    // exist.
    if (firstUse >= 0) {
        const int creation = html.indexOf(QLatin1String("window.ec.config = window.ec.config || {};"));
        QVERIFY2(creation >= 0 && creation < firstUse, qPrintable(html));
    }
}

void TestShop::marketplaceInSiteAndPreview()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    DataCompShop shop;
    shop.setTypeShop(DataCompShop::MarketplaceShop);
    QVERIFY(!shop.needsPlaceholderHeight());
    {
        // The publication run has a block of its own so that its context is gone before the
        // preview is written with the same component.
        SynchronizationContext run(project.get());
        run.setMode(SynchronizationContext::PublicationMode);
        CompHtmlWriterContext context(&shop, &run);
        shop.writeComponent(&context);
        // On the site the component writes nothing but this marker and asks the context for the
        // wrapper class. In shopPageFiles the body parts meet at that place: the top ends by
        // opening the sl-body-shop wrapper and the bottom begins by closing it.
        QCOMPARE(context.html, QStringLiteral("<!--eshop-->"));
        QCOMPARE(context.wrapperClasses(), QStringList{QStringLiteral("sl-body-shop")});
    }
    SynchronizationContext run(project.get());
    run.setMode(SynchronizationContext::PreviewMode);
    CompHtmlWriterContext context(&shop, &run);
    shop.writeComponent(&context);
    // The preview shows an image in place of the shop, set through the CSS, and adds no wrapper
    // class, since there is no shop output to enclose.
    QVERIFY(context.wrapperClasses().isEmpty());
    QVERIFY(context.html.contains(QLatin1String("sl-shop-preview-mode-offline-imagewrapped")));
    QVERIFY(context.css.contains(QLatin1String("sl-market_listing_medium_fr.png")));
}

void TestShop::shopPageFiles_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("include");
    QTest::addColumn<QString>("back");
    // The include and back columns are PHP literals with their quotes, as they stand in the
    // written files. In the site's own folder the way back is an empty string, not ".".
    QTest::newRow("site folder") << "" << "slrc_int_config.php" << "'shop_index.php'" << "''";
    QTest::newRow("stored dot") << "." << "slrc_int_config.php" << "'shop_index.php'" << "''";
    QTest::newRow("sub-folder") << "shop" << "shop/slrc_int_config.php" << "'shop/shop_index.php'" << "'..'";
    // The untidy "a//b/" is reduced to "a/b" before use. That is two folders deep, so the way back
    // to the site is '../..'.
    QTest::newRow("two levels, untidy") << "a//b/" << "a/b/slrc_int_config.php" << "'a/b/shop_index.php'"
                                        << "'../..'";
}

void TestShop::shopPageFiles()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, config);
    QFETCH(QString, include);
    QFETCH(QString, back);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(savePageWithShops(project.get(), QStringLiteral("pages/@shop.xml"), {0}));
    project->shopSettings().setRelativePath(relativePath);
    QString root;
    QVERIFY(writeShopPage(project.get(), scratch.filePath(QStringLiteral("out/")), QStringLiteral("en"), &root));

    const QString stub = QString::fromUtf8(TestSupport::readFile(root + QStringLiteral("shop.php")));
    // The stub tests the result of an include whose warnings are silenced, which lets it show its
    // own message when the shop is not installed.
    QVERIFY2(stub.contains(QStringLiteral("if(!@include(") + include + QStringLiteral("))")), qPrintable(stub));
    const QString written = QString::fromUtf8(TestSupport::readFile(root + config));
    QVERIFY2(written.contains(QStringLiteral("['SLRC_PATH_RELATIVE_TO_SHOP'] = ") + back + QLatin1Char(';')),
             qPrintable(written));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("sl_shop/en/head.html")));
    const QString top = QString::fromUtf8(TestSupport::readFile(root + QStringLiteral("sl_shop/en/bodyTop.html")));
    const QString bottom =
        QString::fromUtf8(TestSupport::readFile(root + QStringLiteral("sl_shop/en/bodyBottom.html")));
    // The parts are fragments to be put around the shop's output, so a body tag or a leftover of
    // the marker in either one would end up in the middle of the final page.
    QVERIFY(!top.contains(QLatin1String("<body")) && !top.contains(QLatin1String("eshop")));
    QVERIFY(!bottom.contains(QLatin1String("</body>")) && !bottom.contains(QLatin1String("eshop")));
    // The shop lands inside the shop's own wrapper.
    QVERIFY2(top.endsWith(QLatin1String("<div class=\"sl-body-shop\">")), qPrintable(top));
    QVERIFY2(bottom.startsWith(QLatin1String("</div>")), qPrintable(bottom));

    // This unit is never run: its key and file list have to be right without any writing. The list
    // must name the shared configuration file as well as the parts of the language, or a file that
    // is written would be missing from it.
    EntityShopPage unit({EntityPage::Variant(QStringLiteral("shop.php"), QStringLiteral("en"))});
    QVERIFY(unit.key().startsWith(QLatin1String("@shop_")));
    SynchronizationContext context(project.get());
    QVERIFY(unit.targetFiles(&context).contains(config));
    QVERIFY(unit.targetFiles(&context).contains(QStringLiteral("sl_shop/en/bodyBottom.html")));
}

void TestShop::twoLanguageShopPage()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->setMultiLangEnabled(true);
    QVERIFY(savePageWithShops(project.get(), QStringLiteral("pages/@shop.xml"), {0}));
    project->shopSettings().setRelativePath(QStringLiteral("shop"));
    // A variant is a pair of file name and language code. Both belong to the same page, so one
    // unit writes a stub for each.
    const QList<EntityPage::Variant> variants{EntityPage::Variant(QStringLiteral("shop.php"), QStringLiteral("fr")),
                                              EntityPage::Variant(QStringLiteral("shop_en.php"), QStringLiteral("en"))};
    QString root;
    QVERIFY(writeShopPage(project.get(), scratch.filePath(QStringLiteral("out/")), variants, &root));

    for (const EntityPage::Variant &variant : variants) {
        const QString stub = QString::fromUtf8(TestSupport::readFile(root + variant.first));
        QVERIFY2(stub.contains(QStringLiteral("['SLRC_REQUESTED_LANGUAGE'] = '%1';").arg(variant.second)),
                 qPrintable(stub));
        // Parts are numbered 0 to 2 within a language, and part 1 is the top of the body, which is
        // read again after this loop.
        for (int part = 0; part < 3; ++part)
            QVERIFY2(QFileInfo::exists(root + EntityShopPage::partFile(variant.second, part)),
                     qPrintable(EntityShopPage::partFile(variant.second, part)));
        const QString top =
            QString::fromUtf8(TestSupport::readFile(root + EntityShopPage::partFile(variant.second, 1)));
        QVERIFY2(top.endsWith(QLatin1String("<div class=\"sl-body-shop\">")), qPrintable(top));
    }
    // The configuration belongs to the shop's folder and not to a language, so two variants still
    // give one file. The parts are per language: 2 languages with 3 parts each make the 6 files
    // counted next.
    const QStringList config = filesUnder(root + QStringLiteral("shop"));
    QCOMPARE(config, QStringList{root + QStringLiteral("shop/slrc_int_config.php")});
    QCOMPARE(filesUnder(root + QStringLiteral("sl_shop")).size(), 6);
}

void TestShop::shopPageSpansTheRow_data()
{
    QTest::addColumn<QString>("weightLine");
    QTest::addColumn<bool>("hiddenOnPhones");
    // A null string and an empty one differ in this column: null keeps the template's weight line,
    // while "" takes the line out. Other text replaces it.
    QTest::newRow("template as shipped") << QString() << false;
    // Shop pages saved before the template had weights.
    QTest::newRow("saved without weights") << "" << false;
    QTest::newRow("weights of 0") << "<weight val=\"0 0 0 0\"/>" << false;
    QTest::newRow("without weights, hidden on phones") << "<h_xs val=\"true\"/>" << true;
}

// The shop bloc spans the row in the editor on every screen and gets the full-row column
// classes on the site, whatever weights its page file holds.
void TestShop::shopPageSpansTheRow()
{
    QFETCH(QString, weightLine);
    QFETCH(bool, hiddenOnPhones);
    const QString source = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates)
                           + QStringLiteral("shop/@shop.xml");
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    QString xml = QString::fromUtf8(TestSupport::readFile(source));
    const QString shippedWeights = QStringLiteral("<weight val=\"12 12 12 12\"/>");
    // Replacing text that is not found changes nothing and reports nothing. Without this check a
    // reworded template would make all rows test the same file.
    QVERIFY2(xml.contains(shippedWeights), qPrintable(xml));
    if (!weightLine.isNull())
        xml.replace(shippedWeights, weightLine);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString key = QStringLiteral("pages/@shop.xml");
    QVERIFY(TestSupport::writeFile(project->path(Project::ElementsFolder) + key, xml.toUtf8()));
    Page page;
    QVERIFY(page.openByKey(project.get(), key));

    {
        // The editor half has a block of its own, so the scene and the items in it are destroyed
        // before the same page is written for the site.
        PageLayoutScene scene;
        scene.setExplodedView(false);
        auto *layout = qobject_cast<ItemPageLayout *>(page.layout()->buildItem());
        QVERIFY(layout);
        scene.addItem(layout);
        // Asking for value(0) gives null when the list is empty, so a page with no container fails
        // the next check and does not crash the test. The row and the shop are fetched the same
        // way.
        ItemContainer *container = layout->containers().value(0);
        QVERIFY(container);
        auto *row = qobject_cast<ItemRow *>(container->rows().value(0));
        QVERIFY(row);
        auto *shop = qobject_cast<ItemCompShop *>(row->elements().value(0));
        QVERIFY(shop);
        // Goes from the widest screen, 3, down to the phones, 0, on the same items. A width or
        // weight left over from the previous screen would therefore show.
        for (const int screen : {3, 2, 1, 0}) {
            scene.setBScreen(screen);
            // Widths are set from the outside in, then the row places its children, and its height
            // is worked out last because it depends on that placing.
            layout->setWidth(970);
            container->setWidth(970);
            row->setWidth(970);
            row->layoutChildren();
            row->updateItemHeight();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            // Pictures are made only when the environment names a folder for them, and only at the
            // widest screen. They are taken before the checks, so a failing layout can still be
            // looked at. The area is 10 units larger on each side than the row and shop together.
            if (screen == 3 && !shots.isEmpty()) {
                const QRectF area =
                    row->sceneBoundingRect().united(shop->sceneBoundingRect()).adjusted(-10, -10, 10, 10);
                QImage image(area.size().toSize(), QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                scene.render(&painter, QRectF(), area);
                painter.end();
                image.save(shots + QStringLiteral("/shop_page_editor_lg_%1.png").arg(QTest::currentDataTag())
                                       .replace(QLatin1Char(' '), QLatin1Char('_')));
            }
            // Only the row hidden on phones, and there only screen 0, makes the shop invisible.
            QCOMPARE(shop->isVisibleOnScreen(screen), !(hiddenOnPhones && screen == 0));
            // The weight is 12 even where the file holds zeros or no weights, and also on a screen
            // where the shop is hidden.
            QCOMPARE(shop->weight(screen), 12);
            // Full width means the row's width less its margins 3 and 1; with a row of 970 and two
            // margins of 15, for example, it would be 940. The width of a hidden shop is left
            // unchecked.
            if (shop->isVisibleOnScreen(screen))
                QCOMPARE(shop->width(), row->width() - row->margin(3) - row->margin(1));
        }
    }

    SynchronizationContext run(project.get());
    run.setMode(SynchronizationContext::PublicationMode);
    run.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out/")));
    // A plain EntityPage is used here, not EntityShopPage, so the whole page lands in one
    // shop.html where the column classes can be searched.
    EntityPage unit({EntityPage::Variant(QStringLiteral("shop.html"), project->defaultLang())});
    unit.setPageInfo(key, QStringLiteral("shop"));
    QVERIFY(unit.synchronize(&run));
    const QString html = QString::fromUtf8(TestSupport::readFile(run.rootPath() + QStringLiteral("shop.html")));
    const QString classes = (hiddenOnPhones ? QStringLiteral("hidden-xs ") : QString())
                            + QStringLiteral("col-xs-12 col-sm-12 col-md-12 col-lg-12");
    QVERIFY2(html.contains(classes), qPrintable(html));
    // Finding the full-row classes does not rule out a zero-width column elsewhere, so this looks
    // for one on the whole page. The word boundary ties the match to a weight of exactly 0.
    static const QRegularExpression noColumns(QStringLiteral("col-(xs|sm|md|lg)-0\\b"));
    QVERIFY2(!noColumns.match(html).hasMatch(), qPrintable(html));
}

void TestShop::stubAndConfigRunInPhp()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    const QString root = scratch.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(root + QStringLiteral("shop")));
    // The stub's arguments are the language, the shop's folder and the message to show when the
    // shop cannot be included. No shop_index.php exists yet, which is what makes the first run
    // print the message.
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("stub.php"),
                                   EntityShopPage::stubText(QStringLiteral("fr"), QStringLiteral("shop"), Hostile).toUtf8()));
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("shop/slrc_int_config.php"),
                                   EntityShopPage::configText(QStringLiteral("shop"), QStringLiteral("fr")).toUtf8()));
    // The -l option only parses, so broken quoting is found before anything runs.
    for (const QString &file : {QStringLiteral("stub.php"), QStringLiteral("shop/slrc_int_config.php")}) {
        const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), root + file});
        QVERIFY2(lint.exitCode == 0, lint.out.constData());
    }
    // Without the shop the message comes back as it was given, nothing in it run.
    TestSupport::ProcessResult ran = TestSupport::run(php, {root + QStringLiteral("stub.php")}, 60000);
    QCOMPARE(QString::fromUtf8(ran.out), Hostile);

    // A small shop that loads the configuration beside it and prints two of the settings. It is
    // written only now, after the run that needed it to be absent.
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("shop/shop_index.php"),
                                   "<?php require __DIR__ . '/slrc_int_config.php';\n"
                                   "echo 'shop-ran ', $GLOBALS['SLRC_LINKER']['SLRC_REQUESTED_LANGUAGE'], ' ',\n"
                                   "  $GLOBALS['SLRC_LINKER']['SLRC_PATH_RELATIVE_TO_SHOP'];\n"));
    // The include path makes the stub's relative 'shop/shop_index.php' resolve from the site's
    // root, whatever folder php is started in.
    const QStringList arguments{QStringLiteral("-d"), QStringLiteral("include_path=") + root,
                                root + QStringLiteral("stub.php")};
    ran = TestSupport::run(php, arguments);
    // One line of output proves three things: the include was found, the language fr reached the
    // shop, and ".." leads back from a folder one level deep.
    QCOMPARE(QString::fromUtf8(ran.out), QStringLiteral("shop-ran fr .."));
}

void TestShop::unsafePathsAndCodesWriteNothing_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("lang");
    // Five rows pair a path that must be refused with the plain code "en"; the three after them
    // pair the plain path "shop" with a code that must be refused. A failure therefore points to
    // one of the two rules.
    QTest::newRow("path up two levels") << "../../x" << "en";
    QTest::newRow("absolute path") << "/tmp/x" << "en";
    QTest::newRow("dot-dot inside") << "shop/../../x" << "en";
    QTest::newRow("backslash") << "..\\x" << "en";
    QTest::newRow("control character") << "sh\nop" << "en";
    QTest::newRow("code with a blank") << "shop" << "x y";
    QTest::newRow("code with a quote") << "shop" << "e'n";
    QTest::newRow("code leaving the folder") << "shop" << "../en";
}

void TestShop::unsafePathsAndCodesWriteNothing()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, lang);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(savePageWithShops(project.get(), QStringLiteral("pages/@shop.xml"), {0}));
    project->shopSettings().setRelativePath(relativePath);
    // Confirms that the path rule or the code rule really refuses this row, so that the failed
    // unit below has the cause the row is named for.
    QVERIFY(!ShopSettings::isSafeRelativePath(relativePath) || !DataCompShop::isPlainLangCode(lang));
    QString root;
    QVERIFY(!writeShopPage(project.get(), scratch.filePath(QStringLiteral("out/")), lang, &root));
    // The root must be known even though the unit failed, or the search for leftover files would
    // look in the wrong place.
    QVERIFY(!root.isEmpty());
    // Nothing may be written at all, not even the stub, whose own name is harmless. The two checks
    // that follow look outside the root, where "/tmp/x" and "../../x" would have led.
    QCOMPARE(filesUnder(root), QStringList());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/x/slrc_int_config.php")));
    QVERIFY(!QFileInfo::exists(QDir(root).absoluteFilePath(QStringLiteral("../../x/slrc_int_config.php"))));
}

void TestShop::unwritableFileFailsTheUnit()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(savePageWithShops(project.get(), QStringLiteral("pages/@shop.xml"), {0}));
    project->shopSettings().setRelativePath(QStringLiteral("shop"));
    const QString out = scratch.filePath(QStringLiteral("out/"));
    QVERIFY(QDir().mkpath(out));
    // A plain file takes the name of the folder that the language parts need, so that folder
    // cannot be made. Unlike a read-only folder, this also holds for a user whom permissions do
    // not stop.
    QVERIFY(TestSupport::writeFile(out + QStringLiteral("sl_shop"), QByteArray("plain file")));
    QString root;
    QVERIFY(!writeShopPage(project.get(), out, QStringLiteral("en"), &root));
    // The files that could be written still are.
    QVERIFY(QFileInfo::exists(root + QStringLiteral("shop.php")));
    // One file that fails makes the whole unit fail, but it does not stop the others: the stub and
    // the configuration are still written.
    QVERIFY(QFileInfo::exists(root + QStringLiteral("shop/slrc_int_config.php")));
}

void TestShop::unsafePathIsDroppedWhenRead()
{
    ShopSettings stored;
    // The setter keeps whatever it is given; the path is examined when the settings are read. An
    // unacceptable path is dropped at that point and the reading as a whole still succeeds.
    stored.setRelativePath(QStringLiteral("../../x"));
    ShopSettings read;
    QVERIFY(read.fromString(stored.toString()));
    QCOMPARE(read.relativePath(), QString());
    stored.setRelativePath(QStringLiteral("shop"));
    // The same object reads a second time, which shows that a dropped path does not keep a later,
    // acceptable one from being taken.
    QVERIFY(read.fromString(stored.toString()));
    QCOMPARE(read.relativePath(), QStringLiteral("shop"));
}

void TestShop::shopPathFieldUsesTheReaderRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("leading slash") << "/shop" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("sub-folder") << "shop/sub" << true;
}

void TestShop::shopPathFieldUsesTheReaderRule()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    InspectorCompShop::resetShopUrlCheck();
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("site/"));
    QVERIFY(openNewProject(folder));
    Project *project = Project::instance();
    QCOMPARE(project->shopSettings().relativePath(), QString());

    {
        InspectorCompShop inspector;
        LineEdit *field = inspector.shopPathEdit();
        QString candidate = path;
        int position = 0;
        // The validator may change the text and position it is given, so it works on copies. Its
        // verdict is compared with the outcome of a real paste further down.
        QCOMPARE(field->validator()->validate(candidate, position) == QValidator::Acceptable, accepted);

        QSignalSpy rejected(field, &QLineEdit::inputRejected);
        QApplication::clipboard()->setText(path);
        // Pasting offers the whole text at once, so a refused path leaves the field empty. Typed
        // key by key, "a\b" would leave the "a" behind.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), accepted ? path : QString());
        // A refused paste is signalled once, not once for each character.
        QCOMPARE(rejected.count(), accepted ? 0 : 1);
        // The refusal says why, where the check's results are shown.
        QStringList shown;
        for (const QLabel *label : inspector.checkResult()->findChildren<QLabel *>())
            shown << label->text();
        QCOMPARE(shown.contains(InspectorCompShop::pathRefusedMessage()), !accepted);

        // With no server settings the check answers at once, and its answer saves the path.
        QVERIFY(QMetaObject::invokeMethod(&inspector, "checkShopURL"));
        QCOMPARE(inspector.checkMessage(), QStringLiteral("Unable to check the shop: the FTP settings are empty"));
    }
    const QString saved = accepted ? path : QString();
    QCOMPARE(project->shopSettings().relativePath(), saved);
    // Closing and opening the project again takes the settings from its file, so this part covers
    // both the saving and the rule applied by the reader. The inspector is already gone by then,
    // as its block has ended.
    project->closeProject();
    // The next reading of the project keeps what was saved.
    QVERIFY(project->openProject(folder, false));
    QCOMPARE(project->shopSettings().relativePath(), saved);
    project->closeProject();
    InspectorCompShop::resetShopUrlCheck();
}

void TestShop::typedRefusalOutlastsThePendingCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Refusal is per key: a slash that comes first leaves the field empty, while the backslash of
    // the next row is refused alone and keeps the four letters before it.
    QTest::newRow("leading slash") << "/" << "";
    QTest::newRow("backslash after a folder") << "shop\\" << "shop";
}

// A refused character is told at the field: the check that the keys before it started still
// answers in the result line, and the reason stays in view.
void TestShop::typedRefusalOutlastsThePendingCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    InspectorCompShop::resetShopUrlCheck();
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("site/"));
    QVERIFY(openNewProject(folder));
    {
        InspectorCompShop inspector;
        inspector.show();
        // A tooltip belongs to a window on screen, so the inspector has to be visible before the
        // keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&inspector));
        LineEdit *field = inspector.shopPathEdit();
        // Removes a tooltip left from an earlier row, so the one found at the end was raised by
        // this row's refused key.
        QToolTip::hideText();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), kept);
        // Runs at once the check that would otherwise come after the typing delay. The result line
        // then shows its own message while the tooltip must still give the reason for the refusal.
        QVERIFY(QMetaObject::invokeMethod(&inspector, "checkShopURL"));
        QCOMPARE(inspector.checkMessage(), QStringLiteral("Unable to check the shop: the FTP settings are empty"));
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(InspectorCompShop::pathRefusedMessage()), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }
    Project::instance()->closeProject();
    InspectorCompShop::resetShopUrlCheck();
}

void TestShop::storedPathTypedAnotherWayIsNotSavedAgain_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    // Each typed form reduces to the stored one: "shop/" and "./shop" to "shop", "shop//sub/" to
    // "shop/sub", and "." to the empty path.
    QTest::newRow("trailing slash") << "shop" << "shop/";
    QTest::newRow("leading dot") << "shop" << "./shop";
    QTest::newRow("doubled and trailing slashes") << "shop/sub" << "shop//sub/";
    QTest::newRow("lone dot for the site's folder") << "" << ".";
}

// A path typed in another form of the stored one is the stored one: no check saves it again
// (a save would refresh the shop's pages and take the published state away each time). The
// project file cannot be written here, so that any save would be said.
void TestShop::storedPathTypedAnotherWayIsNotSavedAgain()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    InspectorCompShop::resetShopUrlCheck();
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("site/"));
    QVERIFY(openNewProject(folder));
    Project *project = Project::instance();
    // The guard cleans up even when a failed check leaves the test early. It is declared before
    // the inspector and the read-only lock, so both are gone by the time the project is closed.
    const auto closed = qScopeGuard([project] {
        project->closeProject();
        InspectorCompShop::resetShopUrlCheck();
        DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    });
    project->shopSettings().setRelativePath(stored);
    // The stored path must be in the file before the file is made read-only, as this save would
    // fail afterwards.
    QVERIFY(project->saveProject());
    QStringList boxes;
    // Answers each dialog with Ok in place of a user, so a message box cannot block the run, and
    // keeps the text of message boxes for the checks.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    ReadOnlyFile readOnly(folder + Project::projectFileName());
    // If the file could still be written, a needless save would succeed without a message and the
    // list of boxes would prove nothing.
    QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
    QSignalSpy refreshes(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);

    InspectorCompShop inspector;
    inspector.shopPathEdit()->setText(typed);
    // Two checks, because a path that is taken as new each time would be saved by the second one
    // as well as by the first.
    for (int check = 0; check < 2; ++check)
        QVERIFY(QMetaObject::invokeMethod(&inspector, "checkShopURL"));
    QCOMPARE(boxes, QStringList());
    QCOMPARE(refreshes.count(), 0);
    // The stored spelling stays as it was; the typed form does not replace it.
    QCOMPARE(project->shopSettings().relativePath(), stored);
    QCOMPARE(inspector.checkMessage(), QStringLiteral("Unable to check the shop: the FTP settings are empty"));
}

// A path the project could not keep gives way in the field to the path kept, which later checks
// do not try to save again.
void TestShop::refusedPathGivesWayToTheKeptOne()
{
    InspectorCompShop::resetShopUrlCheck();
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("site/"));
    QVERIFY(openNewProject(folder));
    Project *project = Project::instance();
    const auto closed = qScopeGuard([project] {
        project->closeProject();
        InspectorCompShop::resetShopUrlCheck();
        DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    });
    project->shopSettings().setRelativePath(QStringLiteral("shop"));
    QVERIFY(project->saveProject());
    QStringList boxes;
    QString fieldWhenTold;
    InspectorCompShop inspector;
    // Besides the text of the box, this takes down what the field shows while the box is open. It
    // tells whether the field was put back before the user was told or only afterwards.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->text();
            fieldWhenTold = inspector.shopPathEdit()->text();
        }
        return int(QMessageBox::Ok);
    });
    ReadOnlyFile readOnly(folder + Project::projectFileName());
    QVERIFY2(readOnly.holds(), "the project file could not be made read-only");

    inspector.shopPathEdit()->setText(QStringLiteral("newshop"));
    // The check tries to save "newshop", cannot write the file, puts "shop" back in both the
    // settings and the field, and reports the failure once.
    QVERIFY(QMetaObject::invokeMethod(&inspector, "checkShopURL"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("The shop path could not be saved.\n")), qPrintable(boxes.first()));
    QCOMPARE(fieldWhenTold, QStringLiteral("shop"));
    QCOMPARE(inspector.shopPathEdit()->text(), QStringLiteral("shop"));
    QCOMPARE(project->shopSettings().relativePath(), QStringLiteral("shop"));
    // The field now holds the kept path, so a second check finds nothing to save and the count of
    // boxes stays at 1.
    QVERIFY(QMetaObject::invokeMethod(&inspector, "checkShopURL"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(inspector.shopPathEdit()->text(), QStringLiteral("shop"));
}

void TestShop::shopCheckOverFtp()
{
    FetchwireInitializer curl;
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    // The check looks for this file inside the shop's folder and reads its key_app. The "shop"
    // folder holds the expected value; "other" has the same file with another value, so finding
    // the file is not enough.
    QVERIFY(TestSupport::writeFile(login + QStringLiteral("/shop/zarn_zerodu_zuze/DirozAD.json"),
                                   QByteArray("{\"key_app\": \"zerodu\"}")));
    QVERIFY(TestSupport::writeFile(login + QStringLiteral("/other/zarn_zerodu_zuze/DirozAD.json"),
                                   QByteArray("{\"key_app\": \"another\"}")));
    VsftpdPeer server;
    QString why;
    QVERIFY2(PeerUser::ensure(PeerUser::password(), &why), qPrintable(why));
    // The login folder is what the account sees as its start, so a path such as "shop" is looked
    // up from there.
    QVERIFY2(server.start(VsftpdPeer::Plain, serverDir.path(), login, PeerUser::password(), nullptr, &why),
             qPrintable(why));
    const LoopbackFtpSettings good(server.port(), PeerUser::password());
    // Reads the marker and turns the answer into a state in one call, without an inspector or a
    // typing delay.
    auto stateFor = [](const FTPSettings &settings, const QString &path) {
        return InspectorCompShop::stateOf(InspectorCompShop::readShopMarker(settings, path));
    };
    QCOMPARE(stateFor(good, QStringLiteral("shop")), int(InspectorCompShop::PathOk));
    // A folder that is missing and one whose marker holds the wrong key give the same state: in
    // both cases the server answered and the path is at fault.
    QCOMPARE(stateFor(good, QStringLiteral("missing")), int(InspectorCompShop::WrongPath));
    QCOMPARE(stateFor(good, QStringLiteral("other")), int(InspectorCompShop::WrongPath));
    // A refused login counts as a connection failure and not as a wrong path, as does the stopped
    // server checked next with settings that worked a moment earlier.
    QCOMPARE(stateFor(LoopbackFtpSettings(server.port(), QStringLiteral("not the password")), QStringLiteral("shop")),
             int(InspectorCompShop::ConnectionDown));
    server.stop();
    QCOMPARE(stateFor(good, QStringLiteral("shop")), int(InspectorCompShop::ConnectionDown));
    QCOMPARE(InspectorCompShop::messageOf(InspectorCompShop::ConnectionDown),
             QStringLiteral("Unable to check the shop: the FTP connection failed!"));
    // The result -1 means that there was nothing to connect with, and it has a message of its own,
    // apart from the one for a failed connection.
    QCOMPARE(InspectorCompShop::messageOf(InspectorCompShop::stateOf(QVariant(-1))),
             QStringLiteral("Unable to check the shop: the FTP settings are empty"));
}

void TestShop::newCheckReplacesTheRememberedOne()
{
    InspectorCompShop::resetShopUrlCheck();
    InspectorCompShop inspector;
    inspector.shopPathEdit()->setText(QStringLiteral("shop"));
    auto answer = [&](const QVariant &result) {
        // Delivers a result straight to the slot that receives it, so no server is needed. A
        // failed check in here leaves only the lambda, and the test goes on to its next
        // comparison.
        QVERIFY(QMetaObject::invokeMethod(&inspector, "shopURLChecked", Q_ARG(QVariant, result)));
    };
    answer(QByteArray("no such file"));
    QCOMPARE(inspector.checkMessage(), QStringLiteral("Wrong shop path!"));
    // A negative answer is remembered for the path too, which is why the next answer for the same
    // path has to replace it.
    QVERIFY(inspector.isLastCheckedPath());
    // The shop is installed now: the new answer for the same path holds.
    answer(QByteArray("{\"key_app\":\"zerodu\"}"));
    QCOMPARE(inspector.checkMessage(), QStringLiteral("Shop path OK!"));
    answer(QVariant(InspectorCompShop::ConnectionDownResult));
    QCOMPARE(inspector.checkMessage(), QStringLiteral("Unable to check the shop: the FTP connection failed!"));
    // Shown again without a request, the remembered state is used.
    InspectorCompShop other;
    // The remembered check belongs to a path, so the second inspector must hold the same one to be
    // given its state.
    other.shopPathEdit()->setText(QStringLiteral("shop"));
    QVERIFY(other.isLastCheckedPath());
    // The flag tells the slot to use the remembered state and ignore the result, which is empty
    // here. The message comes from the answer last given to the first inspector.
    QVERIFY(QMetaObject::invokeMethod(&other, "shopURLChecked", Q_ARG(QVariant, QVariant()), Q_ARG(bool, true)));
    QCOMPARE(other.checkMessage(), QStringLiteral("Unable to check the shop: the FTP connection failed!"));
    InspectorCompShop::resetShopUrlCheck();
    // Resetting forgets the check for inspectors that already exist, not just for those made
    // later.
    QVERIFY(!other.isLastCheckedPath());
}

void TestShop::inspectorFollowsTheKind()
{
    InspectorCompShop::resetShopUrlCheck();
    PageLayoutEditor editor;
    DataCompShop data;
    auto *item = qobject_cast<ItemCompShop *>(data.buildItem());
    QVERIFY(item);
    editor.scene()->addItem(item);
    InspectorCompShop inspector;
    // The editor is set before the item, so the inspector already has its editor when the item
    // arrives.
    inspector.setLayoutEditor(&editor);
    inspector.setItem(item);
    inspector.resize(320, 700);
    inspector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    auto *html = inspector.findChild<HtmlEditionControl *>();
    QVERIFY(html);
    // A new shop has type 1, so the inspector opens with the HTML code shown and the path field
    // hidden. The change of kind below swaps the two.
    QVERIFY(html->isVisible());
    QVERIFY(!inspector.shopPathEdit()->isVisible());

    auto *shop = qobject_cast<DataCompShop *>(item->dataComponent());
    QVERIFY(shop);
    shop->setTypeShop(DataCompShop::MarketplaceShop);
    // The type was changed in the data, past the inspector's own controls, so the slot is called
    // by name to bring them up to date.
    QVERIFY(QMetaObject::invokeMethod(&inspector, "onTypeShopChange"));
    QVERIFY(!html->isVisible());
    QVERIFY(inspector.shopPathEdit()->isVisible());
    // The check follows a second after the last keystroke; with no server settings it
    // reports them empty, without a request.
    QSignalSpy finished(&inspector, &InspectorCompShop::checkFinished);
    // The first check comes from switching the kind and not from typing. Waiting it out leaves the
    // count at 1 before the keys are timed.
    QVERIFY(finished.wait(3000));
    QTest::keyClicks(inspector.shopPathEdit(), QStringLiteral("sh"));
    QTest::qWait(500);
    QTest::keyClicks(inspector.shopPathEdit(), QStringLiteral("op"));
    QTest::qWait(600);
    // By now 1100 ms have passed since "sh" but only about 600 ms since "op". Had the later keys
    // not started the delay again, a second check would have run and the count would be 2.
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.wait(3000));
    QCOMPARE(inspector.checkMessage(), QStringLiteral("Unable to check the shop: the FTP settings are empty"));
    // A ".." cannot be typed.
    QTest::keyClicks(inspector.shopPathEdit(), QStringLiteral("/.."));
    // The keys go in one by one, so what came before the second dot may stay in the field; the
    // rule is only that the two dots never stand together.
    QVERIFY(!inspector.shopPathEdit()->text().contains(QLatin1String("..")));

    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty()) {
        // The refusal as the user reads it, under the field.
        TestSupport::grabAsShown(&inspector).save(shot + QStringLiteral("/shopinspector_path_refused.png"));
        // The keys typed before the picture start one more check. Waiting for it lets its result
        // replace the refusal, so the second picture shows the normal state.
        QVERIFY(finished.wait(3000));
        inspector.grab().save(shot + QStringLiteral("/shopinspector.png"));
        shop->setTypeShop(DataCompShop::EmbeddedShop);
        QVERIFY(QMetaObject::invokeMethod(&inspector, "onTypeShopChange"));
        // Gives the event loop a moment to lay out and paint the other controls before the picture
        // is taken.
        QTest::qWait(50);
        inspector.grab().save(shot + QStringLiteral("/shopinspector_ecwid.png"));
    }
    InspectorCompShop::resetShopUrlCheck();
}

// The widgets, clipboard, tooltips and scenes used here need a full QApplication, which this macro
// creates before it runs the tests.
QTEST_MAIN(TestShop)
#include "tst_shop.moc"
