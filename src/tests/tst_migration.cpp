#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/Migration_SL4/MigrationInfos.h"
#include "src/Migration_SL4/MigrationInfosDialog.h"
#include "src/Migration_SL4/MigrationSL4.h"
#include "src/Migration_SL4/TolvHtmlParserForDynamicHtml.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "OlderFormatSite.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

// Sites of the older project format, written by the test as folders and as zips made by the zip
// tool, imported into a fresh open project; the text converter on its own; hostile names.
namespace {

using namespace OlderFormatSite;

const QString kSite = QStringLiteral("web_sites/site_1/");

// An older project folder: the site under "web_sites/site_1/", the connection settings beside it.
bool writeProjectFolder(const QString &folder, bool multiLang = false)
{
    const QString root = folder + QLatin1Char('/') + kSite;
    return writeSite(root, multiLang) && QFile::rename(root + "connexion_settings.xml", folder + "/connexion_settings.xml");
}

QStringList filesUnder(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(folder.size());
    names.sort();
    return names;
}

QString reportOf(const MigrationInfos &infos)
{
    MigrationInfosDialog dialog(nullptr, &infos);
    return dialog.findChild<QPlainTextEdit *>(QStringLiteral("edit"))->toPlainText();
}

const QString kUserPassword = QStringLiteral("user's ftp secret");
const QString kUserSqlPassword = QStringLiteral("user's sql secret");

// The fixture site's server (SFTP, sftp.example.org, /www/) as the user keeps it in the wallet,
// with both passwords entered.
class UserFtp : public FTPSettingsSerializable
{
public:
    UserFtp(const FTPSettingsSerializable &base, const QString &user)
        : FTPSettingsSerializable(base)
    {
        mProtocol = SFTP;
        mHost = QStringLiteral("sftp.example.org");
        mPort = 2222;
        mUser = user;
        mFtpFolder = QStringLiteral("/www/");
        mPublicUrl = QStringLiteral("http://www.example.org/");
        mPassword.setValue(kUserPassword);
    }
};

ServerSettings userServer(const QString &user)
{
    ServerSettings server = PublicationSettings().serverSettings();
    server.setFtpSettings(UserFtp(server.ftpSettings(), user));
    SQLSettings sql = server.sqlSettings();
    sql.setHost(QStringLiteral("db.example.org"));
    sql.setUser(QStringLiteral("dbuser"));
    sql.setPassword(kUserSqlPassword);
    server.setSqlSettings(sql);
    server.setName(QStringLiteral("My web host"));
    return server;
}

// A file of the project's resources that a key names.
QByteArray resourceOf(const QString &key)
{
    return TestSupport::readFile(Project::instance()->path(Project::ResourcesFolder) + key);
}

} // namespace

class TestMigration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void converter_data();
    void converter();
    void converterKeepsOuterValuesOut_data();
    void converterKeepsOuterValuesOut();

    void folderMigration();
    void rollOverPictureIsImported();
    void pageThatCannotBeSavedIsNamedAndNotCounted();
    void missingSiteFolderIsSaid();
    void secondRunAddsNothing();
    void walletEntryOfTheUserStays_data();
    void walletEntryOfTheUserStays();
    void walletThatCannotBeSavedIsSaid();
    void picturesAreNeverOverwritten();
    void zipMigration_data();
    void zipMigration();
    void zipWithoutSiteSaysWhatWasLookedFor();
    void unreadableProjectFileIsSaid_data();
    void unreadableProjectFileIsSaid();
    void htmlFileNames_data();
    void htmlFileNames();
    void namedPageFilesBecomeSubPages();
    void shortUnzipFails();
    void unzipOntoAFullDiskIsSaid_data();
    void unzipOntoAFullDiskIsSaid();
    void resourcesNotCopiedAreNamed();
    void namesLeavingTheirFolderAreRefused();
    void languageMismatchWritesNothing();
    void multilingualSiteIntoEmptyProject();
    void deeplyNestedOlderFilesAreRefused_data();
    void deeplyNestedOlderFilesAreRefused();
    void reportLines_data();
    void reportLines();

private:
    QString askedSource(bool zip) const { return zip ? mZipAnswer : mFolderAnswer; }

    std::unique_ptr<QTemporaryDir> mScratch;
    QString mProjectFolder;
    QString mFolderAnswer;
    QString mZipAnswer;
};

void TestMigration::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    mProjectFolder = mScratch->path() + QStringLiteral("/project/");
    QDir().mkpath(mProjectFolder + QStringLiteral("elements/pages"));
    Project record;
    QVERIFY(record.saveNewProject(mProjectFolder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(mProjectFolder, false));
    QFile::remove(ConnexionWalletManager::walletFilePath());
    QDir(ConnexionWalletManager::walletFilePath()).removeRecursively();
    MigrationSL4::setSourceAsker([this](QWidget *, bool zip, const QString &, const QString &) { return askedSource(zip); });
}

void TestMigration::cleanup()
{
    Project::instance()->closeProject();
    MigrationSL4::setSourceAsker(nullptr);
    mScratch.reset();
}

void TestMigration::converter_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("html");

    const QString plain = QStringLiteral("font-family:Arial;font-size:10px;font-weight:normal;color:#000000;");
    const auto span = [](const QString &style, const QString &text) {
        return QStringLiteral("<span style=\"%1\" >%2</span>").arg(style, text);
    };
    const auto line = [](const QString &align, const QString &html) {
        return QStringLiteral("<div align=\"%1\">%2</div>").arg(align, html);
    };
    QTest::newRow("marker alone") << "<sl_text_04>" << true << "";
    QTest::newRow("no marker") << "Hello" << false << "";
    QTest::newRow("marker in other case") << "<SL_TEXT_04>Hello" << false << "";
    QTest::newRow("one word") << "<sl_text_04>Hello" << true << line("left", span(plain, "Hello"));
    QTest::newRow("two empty lines between two lines")
        << "<sl_text_04>A&#10;&#10;&#10;B" << true
        << line("left", span(plain, "A")) + "<div style=\"font-family:Arial;font-size:10px;\">&nbsp;<br /><br /></div>"
               + line("left", span(plain, "B"));
    QTest::newRow("empty lines at the end") << "<sl_text_04>A&#10;&#10;" << true << line("left", span(plain, "A"));
    QTest::newRow("alignment at the end of a line")
        << "<sl_text_04>A<a=center>&#10;B" << true << line("center", span(plain, "A")) + line("center", span(plain, "B"));
    QTest::newRow("font name with style words")
        << "<sl_text_04><f=Open%20Sans%20Bold>X" << true
        << line("left", span("font-family:'Open Sans', OpenSans;font-size:10px;font-weight:bold;color:#000000;", "X"));
    // The name reaches the style attribute as one CSS family, as every writer of families writes it.
    QTest::newRow("font name that CSS would read otherwise")
        << "<sl_text_04><f=Star%2A%20Font%2Fx%26amp>X" << true
        << line("left", span("font-family:'Star\\2a  Font\\2f x\\26 amp', 'Star\\2a Font\\2f x\\26 amp';font-size:10px;"
                             "font-weight:normal;color:#000000;",
                             "X"));
    QTest::newRow("variant weight wins over bold")
        << "<sl_text_04><tt=600 b=1>X" << true
        << line("left", span("font-family:Arial;font-size:10px;font-weight:600;color:#000000;", "X"));
    QTest::newRow("italic variant, underline, quoted colour, half size")
        << "<sl_text_04><tt=700italic u=1 c='#ff0000' s=10.5>X" << true
        << line("left", span("font-family:Arial;font-size:11px;font-weight:700;font-style:italic;"
                             "text-decoration:underline;color:#ff0000;",
                             "X"));
    QTest::newRow("three spaces") << "<sl_text_04>a   b" << true << line("left", span(plain, "a&nbsp;&nbsp; b"));
    QTest::newRow("links leave no trace")
        << "<sl_text_04><as_lnk=1 lnk=http://x>go" << true << line("left", span(plain, "go"));
    // Sizes are kept within those the editor accepts, 6 to 176.
    QTest::newRow("size beyond the range of int")
        << "<sl_text_04><s=1e300>X" << true
        << line("left", span("font-family:Arial;font-size:176px;font-weight:normal;color:#000000;", "X"));
    QTest::newRow("size not a number")
        << "<sl_text_04><s=nan>X" << true
        << line("left", span("font-family:Arial;font-size:6px;font-weight:normal;color:#000000;", "X"));
    QTest::newRow("size hugely negative")
        << "<sl_text_04><s=-9e99>X" << true
        << line("left", span("font-family:Arial;font-size:6px;font-weight:normal;color:#000000;", "X"));
    QTest::newRow("huge size before empty lines")
        << "<sl_text_04><s=inf>A&#10;&#10;B" << true
        << line("left", span("font-family:Arial;font-size:176px;font-weight:normal;color:#000000;", "A"))
               + "<div style=\"font-family:Arial;font-size:176px;\">&nbsp;<br /></div>"
               + line("left", span("font-family:Arial;font-size:176px;font-weight:normal;color:#000000;", "B"));
    QTest::newRow("tag never closed") << "<sl_text_04>Hi <abc<d&#10;B" << true
                                      << line("left", span(plain, "Hi ") + span(plain, "&lt;abc&lt;d"))
                                             + line("left", span(plain, "B"));
}

void TestMigration::converter()
{
    QFETCH(QString, input);
    QFETCH(bool, converted);
    QFETCH(QString, html);
    TolvHtmlParserForDynamicHtml parser(input);
    QCOMPARE(parser.parse(), converted);
    QCOMPARE(parser.output(), html);
}

void TestMigration::converterKeepsOuterValuesOut_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("forbidden");

    QTest::newRow("colour with an attribute") << "<sl_text_04><c=red\"onclick=\"x>A" << "color:#000000;" << "onclick";
    QTest::newRow("alignment with a quote") << "<sl_text_04><a=x\">A" << "<div align=\"left\">" << "x\"";
    QTest::newRow("font name with quotes")
        << "<sl_text_04><f=A%22onmouseover%3D%22x%27;%3C>A" << "font-family:'Aonmouseover=x'" << "onmouseover=\"";
    QTest::newRow("named colour kept") << "<sl_text_04><c=navy>A" << "color:navy;" << "#000000";
}

void TestMigration::converterKeepsOuterValuesOut()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, forbidden);
    TolvHtmlParserForDynamicHtml parser(input);
    QVERIFY(parser.parse());
    QVERIFY2(parser.output().contains(expected), qPrintable(parser.output()));
    QVERIFY2(!parser.output().contains(forbidden), qPrintable(parser.output()));
    // Every attribute value stays one value: two quotes per attribute of the line.
    QCOMPARE(parser.output().count(QLatin1Char('"')), 4);
}

void TestMigration::folderMigration()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    mFolderAnswer = oldProject;
    LogCapture log;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QVERIFY(error.isEmpty());
    QCOMPARE(AppSettings::instance()->migrationLastFolder(), oldProject);

    QCOMPARE(infos.gallery_count, 2);
    QCOMPARE(infos.gallery_images_count, 14);
    QCOMPARE(infos.page_count, 5);
    QCOMPARE(infos.template_count, 1);
    QCOMPARE(infos.res_count, 20);
    QVERIFY(infos.conn_settings);
    const QString report = reportOf(infos);
    for (const QString &line : {QStringLiteral("2 photo albums (14 photos)"), QStringLiteral("5 page(s) 1 template(s)"),
                                QStringLiteral("20 resource(s)"), QStringLiteral("FTP/Sql settings imported in wallet !")})
        QVERIFY2(report.contains(line), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("again")));

    // Pages and the template, each valid XML with its side file under "SL4/".
    const QString elements = Project::instance()->path(Project::ElementsFolder);
    QStringList written = QDir(elements + "pages").entryList({"sl4_*.xml"}, QDir::Files, QDir::Name);
    QCOMPARE(written, QStringList({"sl4_albums.xml", "sl4_contact.xml", "sl4_gallery.xml", "sl4_home.xml", "sl4_legal.xml"}));
    QCOMPARE(QDir(elements + "sub_pages").entryList({"sl4_*.xml"}, QDir::Files), QStringList({"sl4_main.xml"}));
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    for (const QString &name : written)
        QCOMPARE(TestSupport::run(xmllint, {"--noout", elements + "pages/" + name}).exitCode, 0);
    VFileData side;
    QVERIFY(side.readFile(elements + "pages/sl4_home.xml"));
    QCOMPARE(side.folder, QStringLiteral("SL4/top/"));
    QCOMPARE(side.title, QStringLiteral("Title of home.wpml"));
    QVERIFY(side.readFile(elements + "pages/sl4_legal.xml"));
    QCOMPARE(side.folder, QStringLiteral("SL4/"));
    QCOMPARE(side.title, QStringLiteral("Page legal"));
    QVERIFY(side.readFile(elements + "sub_pages/sl4_main.xml"));
    QCOMPARE(side.folder, QStringLiteral("SL4/tpl/"));

    // The text page: its properties and one text component in the project's default language.
    Page home;
    QVERIFY(home.open(elements + "pages/sl4_home.xml"));
    QCOMPARE(home.properties()->htmlFilename(), QStringLiteral("home"));
    QVERIFY(home.properties()->ignoreSearchEngine());
    const QList<DataComponent *> homeComponents = home.components();
    QCOMPARE(homeComponents.size(), 1);
    auto *text = qobject_cast<DataCompText *>(homeComponents.first());
    QVERIFY(text);
    QCOMPARE(text->localizedDataList().size(), 1);
    QCOMPARE(text->localizedDataList().first()->langCode(), Project::instance()->defaultLang());
    QVERIFY(qobject_cast<LocalizedDataText *>(text->localizedDataList().first())->text().contains("Hello"));

    // Five images: two rows, four then one, each a quarter of the width on every screen.
    Page gallery;
    QVERIFY(gallery.open(elements + "pages/sl4_gallery.xml"));
    const QList<DataRowCommon *> rows = gallery.layout()->containers().first()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(qobject_cast<DataRow *>(rows.at(0))->elements().size(), 4);
    QCOMPARE(qobject_cast<DataRow *>(rows.at(1))->elements().size(), 1);
    const QList<DataComponent *> images = gallery.components();
    QCOMPARE(images.size(), 5);
    for (DataComponent *component : images) {
        for (int screen = 0; screen < 4; ++screen)
            QCOMPARE(component->weight(screen), 3);
    }
    QCOMPARE(qobject_cast<DataCompImage *>(images.first())->images()->normal()->key(), QStringLiteral("sl_images/img01.png"));

    // Resources with their virtual folders; albums with their photos.
    const QString imagesFolder = Project::instance()->path(Project::ImagesFolder);
    QVERIFY(side.readFile(imagesFolder + "img03.png"));
    QCOMPARE(side.folder, QStringLiteral("SL4/photos/"));
    QCOMPARE(side.sha1, FileUtils::sha1(imagesFolder + "img03.png"));
    const QString albums = Project::instance()->path(Project::AlbumsFolder);
    QCOMPARE(QDir(albums + "p_album_sl4_summer").entryList(QDir::Files).size(), 7);
    QCOMPARE(QDir(albums + "p_album_sl4_winter").entryList(QDir::Files).size(), 7);
    QVERIFY(side.readFile(albums + "p_album_sl4_summer/"));
    QCOMPARE(side.folder, QStringLiteral("album_SL4/"));

    // The server setting: SFTP under the site's name, both passwords to be entered again and never logged.
    const QList<ServerSettings> wallet = ConnexionWalletManager().settingsList();
    QCOMPARE(wallet.size(), 1);
    QCOMPARE(wallet.first().name(), QStringLiteral("Import SL4 oldsite"));
    const FTPSettingsSerializable ftp = wallet.first().ftpSettings();
    QCOMPARE(ftp.ftpProtocol(), FTPSettings::SFTP);
    QCOMPARE(ftp.host(), QStringLiteral("sftp.example.org"));
    QCOMPARE(ftp.port(), 2222);
    QCOMPARE(ftp.user(), QStringLiteral("olduser"));
    QCOMPARE(ftp.publicUrl(), QStringLiteral("http://www.example.org/"));
    QVERIFY(ftp.pwd().isEmpty());
    QVERIFY(ftp.pwdNeedsReentry());
    const SQLSettings sql = wallet.first().sqlSettings();
    QCOMPARE(sql.host(), QStringLiteral("db.example.org"));
    QCOMPARE(sql.port(), 3307);
    QCOMPARE(sql.database(), QStringLiteral("olddb"));
    QVERIFY(sql.pwd().isEmpty());
    QVERIFY(sql.pwdNeedsReentry());
    for (const QString &line : log.texts()) {
        QVERIFY(!line.contains(QLatin1String("a1b2c3d4e5f6")));
        QVERIFY(!line.contains(QLatin1String("0a0b0c0d")));
    }
    QVERIFY(!TestSupport::readFile(ConnexionWalletManager::walletFilePath()).contains("a1b2c3d4e5f6"));
}

void TestMigration::rollOverPictureIsImported()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    QVERIFY(TestSupport::writeFile(oldProject + QLatin1Char('/') + kSite + "web_pages/hover.wpml",
                                   pageXml("Hover", "", imageObject("img01.png", "img02.png"))));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    Page hover;
    QVERIFY(hover.open(Project::instance()->path(Project::ElementsFolder) + "pages/sl4_hover.xml"));
    QCOMPARE(hover.components().size(), 1);
    auto *image = qobject_cast<DataCompImage *>(hover.components().first());
    QVERIFY(image);
    QCOMPARE(image->images()->normal()->key(), QStringLiteral("sl_images/img01.png"));
    QCOMPARE(image->images()->over()->key(), QStringLiteral("sl_images/img02.png"));
    QVERIFY(!resourceOf(image->images()->over()->key()).isEmpty());
}

// A page whose file cannot be written (its name is too long for the file system once given the
// prefix) is not counted as imported, and the report names it.
void TestMigration::pageThatCannotBeSavedIsNamedAndNotCounted()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    const QString longName = QString(250, QLatin1Char('p')) + QStringLiteral(".wpml");
    QVERIFY(TestSupport::writeFile(oldProject + QLatin1Char('/') + kSite + "web_pages/" + longName,
                                   pageXml("Long", "", QByteArray())));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QCOMPARE(infos.page_count, 5);
    QCOMPARE(infos.unsaved_pages.size(), 1);
    QVERIFY2(infos.unsaved_pages.first().startsWith(longName), qPrintable(infos.unsaved_pages.first()));
    const QString report = reportOf(infos);
    QVERIFY2(report.contains(QStringLiteral("5 page(s) 1 template(s)")), qPrintable(report));
    QVERIFY2(report.contains(QCoreApplication::translate(
                 "MigrationInfosDialog", "These pages of the site could not be saved in the project and were not imported:")),
             qPrintable(report));
    QVERIFY2(report.contains(longName), qPrintable(report));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        MigrationInfosDialog dialog(nullptr, &infos);
        dialog.show();
        TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/migration_report_unsaved_page.png"));
    }
}

void TestMigration::missingSiteFolderIsSaid()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/empty");
    QVERIFY(QDir().mkpath(oldProject));
    mFolderAnswer = oldProject;
    LogCapture log;
    ModalAnswerer answerer;
    MigrationInfos infos;
    QString error;
    QVERIFY(!MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    // The caller shows the text; nothing is written.
    QCOMPARE(error, oldProject + " holds no site to import: its folder web_sites/site_1 is missing.");
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(log.contains(oldProject + "/web_sites/site_1/ doesnt exists !"));
    QVERIFY(Project::instance()->pageKeys().isEmpty());
    error.clear();

    // A cancelled dialog: nothing said; no project open: said.
    mFolderAnswer.clear();
    QVERIFY(!MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QVERIFY(error.isEmpty());
    Project::instance()->closeProject();
    QVERIFY(!MigrationSL4::migrateFromZip(nullptr, &error, &infos));
    QCOMPARE(error, QStringLiteral("pas de projet ouvert"));
}

void TestMigration::secondRunAddsNothing()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    mFolderAnswer = oldProject;
    MigrationInfos first;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &first));
    const QStringList before = filesUnder(mProjectFolder + "elements/");

    MigrationInfos second;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &second));
    QCOMPARE(second.page_count, 0);
    QCOMPARE(second.template_count, 0);
    QCOMPARE(second.gallery_count, 0);
    QVERIFY(!second.conn_settings);
    QCOMPARE(ConnexionWalletManager().settingsList().size(), 1);
    QCOMPARE(filesUnder(mProjectFolder + "elements/"), before);
    // Only the file that got no side file (no virtual-folder entry) is copied again.
    QCOMPARE(second.res_count, 1);
    QVERIFY(QFileInfo::exists(Project::instance()->path(Project::FilesFolder) + "notes(1).txt"));
}

// The wallet holds a server before the import: the same one (protocol, host, folder and user)
// with its passwords, or another user's on that host.
void TestMigration::walletEntryOfTheUserStays_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("added");
    QTest::newRow("the same server, with its passwords") << QStringLiteral("olduser") << false;
    QTest::newRow("another user on that host") << QStringLiteral("someone") << true;
}

void TestMigration::walletEntryOfTheUserStays()
{
    QFETCH(QString, user);
    QFETCH(bool, added);
    const ServerSettings mine = userServer(user);
    QVERIFY(ConnexionWalletManager().writeSettings(mine, QString()));
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));

    // The user's entry, first, with its name and both passwords.
    const QList<ServerSettings> wallet = ConnexionWalletManager().settingsList();
    QCOMPARE(wallet.size(), added ? 2 : 1);
    QCOMPARE(wallet.first().hashSettings(), mine.hashSettings());
    QCOMPARE(wallet.first().name(), QStringLiteral("My web host"));
    QCOMPARE(wallet.first().ftpSettings().user(), user);
    QCOMPARE(wallet.first().ftpSettings().pwd(), kUserPassword);
    QCOMPARE(wallet.first().sqlSettings().pwd(), kUserSqlPassword);
    QCOMPARE(infos.conn_settings, added);

    const QString report = reportOf(infos);
    if (added) {
        QCOMPARE(wallet.last().name(), QStringLiteral("Import SL4 oldsite"));
        QVERIFY(wallet.last().ftpSettings().pwdNeedsReentry());
        QVERIFY2(report.contains(QStringLiteral("Added to the connection wallet: Import SL4 oldsite - ")
                                 + wallet.last().connexionLabel()),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Please enter the FTP and SQL passwords again")), qPrintable(report));
        return;
    }
    QVERIFY2(report.contains(QStringLiteral("The connection wallet already holds this server, left as it was: My web host - ")
                             + mine.connexionLabel()),
             qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("imported in wallet")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("passwords again")), qPrintable(report));
}

void TestMigration::walletThatCannotBeSavedIsSaid()
{
    // A folder where the wallet file goes: every save fails.
    QVERIFY(QDir().mkpath(ConnexionWalletManager::walletFilePath()));
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QVERIFY(!infos.conn_settings);
    const QString report = reportOf(infos);
    // With the system's reason.
    QVERIFY2(report.contains(QStringLiteral("The server could not be added to the connection wallet (Is a directory): "))
                 && report.contains(QStringLiteral("sftp.example.org")),
             qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("imported in wallet")), qPrintable(report));
}

// The project holds a.png and b.png (b.png recorded with the content of the older logo.png);
// the older site holds a.png, a(1).png and logo.png, and a page that shows each of them.
void TestMigration::picturesAreNeverOverwritten()
{
    const QString images = Project::instance()->path(Project::ImagesFolder);
    QVERIFY(TestSupport::writeFile(images + "a.png", "the project's a.png"));
    QVERIFY(TestSupport::writeFile(images + "b.png", "the older logo"));
    QVERIFY(VFileData("b.png", "mine/", "b.png", FileUtils::sha1(images + "b.png")).writeFile(images + "b.png"));
    const QString root = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(TestSupport::writeFile(root + "web_project.xml",
                                   "<p><multilanguage><support_multilanguage val=\"false\"/></multilanguage></p>"));
    const QStringList older = {"a.png", "a(1).png", "logo.png"};
    QVERIFY(TestSupport::writeFile(root + "resources/images/a.png", "the older a.png"));
    QVERIFY(TestSupport::writeFile(root + "resources/images/a(1).png", "the older a(1).png"));
    QVERIFY(TestSupport::writeFile(root + "resources/images/logo.png", "the older logo"));
    QVERIFY(TestSupport::writeFile(root + "resources/images/$virtual_dir_vdir_my_images.xml", virtualDir(older, "pics/")));
    QByteArray objects;
    for (const QString &name : older)
        objects += imageObject(name);
    QVERIFY(TestSupport::writeFile(root + "web_pages/page.wpml", pageXml("Page", "", objects)));

    MigrationInfos infos;
    QVERIFY(MigrationSL4::migrateProjectFolder(QStringLiteral("site"), root, Project::instance(), &infos));
    QCOMPARE(infos.res_count, 2);
    QStringList contents;
    for (const QString &name : QDir(images).entryList(QDir::Files))
        contents << QString::fromUtf8(TestSupport::readFile(images + name));
    contents.sort();
    QCOMPARE(contents, QStringList({"the older a(1).png", "the older a.png", "the older logo", "the project's a.png"}));
    QCOMPARE(TestSupport::readFile(images + "a.png"), QByteArray("the project's a.png"));
    // Each copy's side file names it and records its own content.
    for (const QString &name : QDir(images).entryList(QDir::Files)) {
        if (name == QLatin1String("a.png"))
            continue;
        VFileData side;
        QVERIFY2(side.readFile(images + name), qPrintable(name));
        QCOMPARE(side.title, name);
        QCOMPARE(side.sha1, FileUtils::sha1(images + name));
    }

    // The page shows each older picture, under whatever name the project holds it.
    Page page;
    QVERIFY(page.open(Project::instance()->path(Project::ElementsFolder) + "pages/sl4_page.xml"));
    QStringList shown;
    for (DataComponent *component : page.components()) {
        auto *image = qobject_cast<DataCompImage *>(component);
        QVERIFY(image);
        shown << QString::fromUtf8(resourceOf(image->images()->normal()->key()));
    }
    QCOMPARE(shown, QStringList({"the older a.png", "the older a(1).png", "the older logo"}));
}

void TestMigration::zipMigration_data()
{
    QTest::addColumn<bool>("folderEntries");
    QTest::addColumn<QString>("zipped");
    QTest::addColumn<bool>("server");
    QTest::newRow("zip -r -D") << false << "site" << true;
    QTest::newRow("zip -r, folder entries") << true << "site" << true;
    QTest::newRow("older project's folder, zip -r -D") << false << "project" << true;
    QTest::newRow("older project's folder, zip -r, folder entries") << true << "project" << true;
    // The connection settings lie beside web_sites, outside such a zip.
    QTest::newRow("older project's web_sites, zip -r -D") << false << "web_sites" << false;
    QTest::newRow("older project's web_sites, zip -r, folder entries") << true << "web_sites" << false;
}

void TestMigration::zipMigration()
{
    QFETCH(bool, folderEntries);
    QFETCH(QString, zipped);
    QFETCH(bool, server);
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    const QString parent = mScratch->path() + QStringLiteral("/zips");
    // The site's own folder; the folder that holds web_sites/site_1 and the connection settings;
    // or that folder's web_sites.
    const QString mysite = parent + QStringLiteral("/mysite");
    QVERIFY(zipped == "site" ? writeSite(mysite + QLatin1Char('/')) : writeProjectFolder(mysite));
    const QString zipPath = mScratch->path() + QStringLiteral("/old.site.zip");
    if (zipped == "web_sites")
        QVERIFY(zipFolder(mysite, QStringLiteral("web_sites"), zipPath, folderEntries));
    else
        QVERIFY(zipFolder(parent, QStringLiteral("mysite"), zipPath, folderEntries));
    mZipAnswer = zipPath;

    MigrationInfos infos;
    QString error;
    const bool migrated = MigrationSL4::migrateFromZip(nullptr, &error, &infos);
    QCOMPARE(AppSettings::instance()->migrationLastFolder(), mScratch->path());
    QVERIFY2(migrated, qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(infos.page_count, 5);
    QCOMPARE(infos.template_count, 1);
    QCOMPARE(infos.gallery_count, 2);
    QCOMPARE(infos.res_count, 20);
    const QList<ServerSettings> wallet = ConnexionWalletManager().settingsList();
    QCOMPARE(wallet.size(), server ? 1 : 0);
    if (server)
        QCOMPARE(wallet.first().name(), QStringLiteral("Import SL4 old"));
}

// The message names the paths inside the zip that were looked for.
void TestMigration::zipWithoutSiteSaysWhatWasLookedFor()
{
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    const QString parent = mScratch->path() + QStringLiteral("/zips");
    QVERIFY(writeProjectFolder(parent + QStringLiteral("/mysite")));
    const QString zipPath = mScratch->path() + QStringLiteral("/pages.zip");
    QVERIFY(zipFolder(parent + QStringLiteral("/mysite/web_sites/site_1"), QStringLiteral("web_pages"), zipPath, true));
    mZipAnswer = zipPath;
    ModalAnswerer answerer;
    MigrationInfos infos;
    QString error;
    QVERIFY(!MigrationSL4::migrateFromZip(nullptr, &error, &infos));
    QCOMPARE(error, zipPath
                        + " holds no site to import: it has no web_pages/web_project.xml, no "
                          "web_pages/web_sites/site_1/web_project.xml and no web_pages/site_1/web_project.xml.");
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(Project::instance()->pageKeys().isEmpty());
}

void TestMigration::unreadableProjectFileIsSaid_data()
{
    QTest::addColumn<QByteArray>("projectFile");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not XML") << QByteArray("<project><multilanguage>");
    QTest::newRow("without its flag") << QByteArray("<project><multilanguage/></project>");
}

// The box that stops the import names the file at fault; nothing is imported.
void TestMigration::unreadableProjectFileIsSaid()
{
    QFETCH(QByteArray, projectFile);
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    const QString file = oldProject + QLatin1Char('/') + kSite + "web_project.xml";
    QVERIFY(projectFile.isEmpty() ? QFile::remove(file) : TestSupport::writeFile(file, projectFile));
    mFolderAnswer = oldProject;
    ModalAnswerer answerer;
    MigrationInfos infos;
    QString error;
    QVERIFY(!MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QVERIFY(error.isEmpty());
    QCOMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.seen().join('\n').contains(
                 QStringLiteral("The site cannot be imported: its file web_project.xml cannot be read.")),
             qPrintable(answerer.seen().join('\n')));
    QVERIFY(Project::instance()->pageKeys().isEmpty());
}

void TestMigration::htmlFileNames_data()
{
    QTest::addColumn<QString>("virtualName");
    QTest::addColumn<QString>("htmlName");
    QTest::newRow("extension dropped") << "home.html" << "home";
    QTest::newRow("no extension") << "contact" << "contact";
    QTest::newRow("digits, - and _ kept") << "page-2_b.php" << "page-2_b";
    QTest::newRow("accents, spaces and dots") << QString::fromUtf8("Über uns.v2.htm") << "Uber_uns_v2";
    QTest::newRow("only an extension") << ".html" << "";
}

// The output name is kept within what the page's file-name field accepts; the generator adds
// the extension.
void TestMigration::htmlFileNames()
{
    QFETCH(QString, virtualName);
    QFETCH(QString, htmlName);
    const QString root = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(TestSupport::writeFile(root + "web_project.xml",
                                   "<p><multilanguage><support_multilanguage val=\"false\"/></multilanguage></p>"));
    QVERIFY(TestSupport::writeFile(root + "web_pages/page.wpml",
                                   ("<page>" + val("virtual_name", virtualName) + "</page>").toUtf8()));
    MigrationInfos infos;
    QVERIFY(MigrationSL4::migrateProjectFolder(QStringLiteral("site"), root, Project::instance(), &infos));
    Page page;
    QVERIFY(page.open(Project::instance()->path(Project::ElementsFolder) + "pages/sl4_page.xml"));
    QCOMPARE(page.properties()->htmlFilename(), htmlName);
}

// A page file that a page names as its template or footer becomes a sub-page, wherever the
// folder lists it; one that no page names stays a page.
void TestMigration::namedPageFilesBecomeSubPages()
{
    const QString root = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(TestSupport::writeFile(root + "web_project.xml",
                                   "<p><multilanguage><support_multilanguage val=\"false\"/></multilanguage></p>"));
    const auto named = [](const QString &templateName, const QString &footer) {
        return ("<page><bk_properties>" + val("template_name", templateName) + val("page_footer", footer)
                + "</bk_properties></page>")
            .toUtf8();
    };
    // Written in turns, so that the folder lists sub-pages both before and after their pages.
    QVERIFY(TestSupport::writeFile(root + "web_pages/a_main.wpml", named("", "")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/home.wpml", named("a_main.wpml", "z_footer.wpml")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/z_footer.wpml", named("", "")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/about.wpml", named("a_main.wpml", "z_footer.wpml")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/m_main2.wpml", named("", "")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/legal.wpml", named("m_main2.wpml", "")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/alone.wpml", named("", "")));
    // Two files that only name each other still come in, as sub-pages.
    QVERIFY(TestSupport::writeFile(root + "web_pages/x_left.wpml", named("x_right.wpml", "")));
    QVERIFY(TestSupport::writeFile(root + "web_pages/x_right.wpml", named("", "x_left.wpml")));

    MigrationInfos infos;
    QVERIFY(MigrationSL4::migrateProjectFolder(QStringLiteral("site"), root, Project::instance(), &infos));
    const QString elements = Project::instance()->path(Project::ElementsFolder);
    QCOMPARE(QDir(elements + "pages").entryList({"sl4_*.xml"}, QDir::Files, QDir::Name),
             QStringList({"sl4_about.xml", "sl4_alone.xml", "sl4_home.xml", "sl4_legal.xml"}));
    QCOMPARE(QDir(elements + "sub_pages").entryList({"sl4_*.xml"}, QDir::Files, QDir::Name),
             QStringList({"sl4_a_main.xml", "sl4_m_main2.xml", "sl4_x_left.xml", "sl4_x_right.xml", "sl4_z_footer.xml"}));
    QCOMPARE(infos.page_count, 4);
    QCOMPARE(infos.template_count, 5);
}

void TestMigration::shortUnzipFails()
{
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    const QString parent = mScratch->path() + QStringLiteral("/zips");
    QVERIFY(writeSite(parent + QStringLiteral("/mysite/")));
    QByteArray big(300000, 'x');
    for (int n = 0; n < big.size(); n += 7)
        big[n] = char(n * 31);
    QVERIFY(TestSupport::writeFile(parent + "/mysite/resources/images/big.png", big));
    const QString zipPath = mScratch->path() + QStringLiteral("/big.zip");
    QVERIFY(zipFolder(parent, QStringLiteral("mysite"), zipPath, false));
    mZipAnswer = zipPath;

    MigrationInfos infos;
    QString error;
    {
        FileSizeLimit limit(200000);
        QVERIFY(limit.isActive());
        QVERIFY(!MigrationSL4::migrateFromZip(nullptr, &error, &infos));
    }
    // The file and the system's reason.
    QVERIFY2(error.startsWith(QStringLiteral("The file ")), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("/mysite/resources/images/big.png could not be written: ")
                            + qt_error_string(EFBIG)),
             qPrintable(error));
    QVERIFY(Project::instance()->pageKeys().isEmpty());
    QVERIFY(QDir(Project::instance()->path(Project::ImagesFolder)).entryList(QDir::Files).isEmpty());
}

void TestMigration::unzipOntoAFullDiskIsSaid_data()
{
    QTest::addColumn<bool>("roomForTheSite");
    QTest::newRow("no room") << false;
    QTest::newRow("room for all but the last pages of a 12 KB file") << true;
}

// The zip is unpacked in the temporary folder: a disk there that refuses a small file at its
// last flush fails the migration, naming the file and the system's reason; nothing is
// migrated and nothing is left there.
void TestMigration::unzipOntoAFullDiskIsSaid()
{
    QFETCH(bool, roomForTheSite);
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    const QString parent = mScratch->path() + QStringLiteral("/zips");
    QVERIFY(writeSite(parent + QStringLiteral("/mysite/")));
    qint64 pages = 0;
    QDirIterator it(parent + QStringLiteral("/mysite"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages += (QFileInfo(it.next()).size() + 4095) / 4096;
    QByteArray noise(12 * 1024, Qt::Uninitialized);
    for (int n = 0; n < noise.size(); ++n)
        noise[n] = char((n * 7919) >> 3);
    QVERIFY(TestSupport::writeFile(parent + "/mysite/resources/images/noise.png", noise));
    const QString zipPath = mScratch->path() + QStringLiteral("/site.zip");
    QVERIFY(zipFolder(parent, QStringLiteral("mysite"), zipPath, false));
    mZipAnswer = zipPath;

    const QString temporary = mScratch->path() + QStringLiteral("/tmp");
    SmallDisk disk(temporary, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(disk.fill(roomForTheSite ? (pages + 2) * 4096 : 0));
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restore = qScopeGuard([&previous] { qputenv("TMPDIR", previous); });
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QDialog::Rejected);
    });
    const auto answered = qScopeGuard([] { DialogBase::setTestAnswerer({}); });

    MigrationInfos infos;
    QString error;
    QVERIFY(!MigrationSL4::migrateFromZip(nullptr, &error, &infos));

    QVERIFY2(error.startsWith(QStringLiteral("The file ") + temporary + QLatin1Char('/')), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral(" could not be written: ") + qt_error_string(ENOSPC)), qPrintable(error));
    QCOMPARE(boxes, QStringList());
    QVERIFY(Project::instance()->pageKeys().isEmpty());
    QVERIFY(QDir(Project::instance()->path(Project::ImagesFolder)).entryList(QDir::Files).isEmpty());
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral(".filler.bin")});
}

// The project's images on a full disk: each picture that could not be copied is named with the
// system's reason in the report, and none is left there in part.
void TestMigration::resourcesNotCopiedAreNamed()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    mFolderAnswer = oldProject;
    const QString images = Project::instance()->path(Project::ImagesFolder);
    SmallDisk disk(images, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(disk.fill(0));

    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));

    QVERIFY(!infos.uncopied_files.isEmpty());
    const QString report = reportOf(infos);
    QVERIFY2(report.contains(QStringLiteral("could not be copied into the project")), qPrintable(report));
    for (const QString &line : infos.uncopied_files) {
        QVERIFY2(line.endsWith(QStringLiteral(": ") + qt_error_string(ENOSPC)), qPrintable(line));
        QVERIFY2(report.contains(line), qPrintable(report));
    }
    QCOMPARE(QDir(images).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".filler.bin")});
}

void TestMigration::namesLeavingTheirFolderAreRefused()
{
    // An album image and a template named outside their folders, beside files they would reach.
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    const QString root = oldProject + QLatin1Char('/') + kSite;
    QVERIFY(TestSupport::writeFile(root + "web_project.xml",
                                   "<p><multilanguage><support_multilanguage val=\"0\"/></multilanguage></p>"));
    QVERIFY(TestSupport::writeFile(root + "secret.txt", "secret"));
    QVERIFY(TestSupport::writeFile(root + "x.wpml", pageXml("Outside", "", textObject("", "<sl_text_04>secret"))));
    QVERIFY(TestSupport::writeFile(root + "web_pages/page.wpml",
                                   pageXml("Page", "../x.wpml", albumObject("a/trip", {"../../secret.txt", "/etc/hostname"}))));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QCOMPARE(infos.template_count, 0);
    QCOMPARE(infos.page_count, 1);
    QCOMPARE(infos.gallery_images_count, 0);
    const QString albums = Project::instance()->path(Project::AlbumsFolder);
    QCOMPARE(QDir(albums + "p_album_sl4_trip").entryList(QDir::Files), QStringList());
    QVERIFY(!QDir(mProjectFolder + "elements/sub_pages").exists()
            || QDir(mProjectFolder + "elements/sub_pages").entryList(QDir::Files).isEmpty());

    // A zip with an entry climbing out of the unzip folder, a file or a folder, is refused whole.
    SL_REQUIRE_PROGRAM(python, "python3");
    for (const QString &climbing : {QStringLiteral("../x"), QStringLiteral("site/../../x/")}) {
        const QString zipPath = mScratch->path() + QStringLiteral("/climbing.zip");
        QFile::remove(zipPath);
        const TestSupport::ProcessResult made = TestSupport::run(
            python, {"-c", "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                           "z.writestr('site/', '')\n"
                           "z.writestr('site/web_project.xml', '<p/>')\n"
                           "z.writestr(sys.argv[2], '')\n"
                           "z.close()\n",
                     zipPath, climbing});
        QCOMPARE(made.exitCode, 0);
        mZipAnswer = zipPath;
        const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(!MigrationSL4::migrateFromZip(nullptr, &error, &infos));
        QCOMPARE(error, QStringLiteral("Unsafe entries in ") + zipPath);
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/x"));
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
    }
}

void TestMigration::languageMismatchWritesNothing()
{
    Project *project = Project::instance();
    ProjectLocalizationProperties *localization = project->localizationProperties();
    localization->reset();
    localization->setMultiLangEnabled(true);
    localization->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    localization->addLang(QStringLiteral("en"), QStringLiteral("en"));
    QVERIFY(project->saveProject());
    QVERIFY(Page().save(mProjectFolder + "elements/pages/one.xml"));
    QVERIFY(Page().save(mProjectFolder + "elements/pages/two.xml"));
    const QStringList before = filesUnder(mProjectFolder);

    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject, true));
    mFolderAnswer = oldProject;
    ModalAnswerer answerer;
    MigrationInfos infos;
    QString error;
    QVERIFY(!MigrationSL4::migrateFromFolder(nullptr, &error, &infos));
    QVERIFY(error.isEmpty());
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(answerer.seen().join('\n').contains(
        QStringLiteral("Mismatch SL4 project and current project (multilang support)")));
    QCOMPARE(filesUnder(mProjectFolder), before);
    QVERIFY(!QFileInfo::exists(ConnexionWalletManager::walletFilePath()));
    QCOMPARE(project->langs(), QStringList({"fr", "en"}));
}

void TestMigration::multilingualSiteIntoEmptyProject()
{
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    const QString root = oldProject + QLatin1Char('/') + kSite;
    QVERIFY(TestSupport::writeFile(root + "web_project.xml",
                                   "<p><multilanguage><support_multilanguage val=\"TRUE\"/><languages>"
                                   "<OBJECT val=\"de\"/><OBJECT val=\"it\"/></languages></multilanguage></p>"));
    const QString entries = QString::fromUtf8(objectXml("L", val("lang", "de") + val("web_title", "Haus"))
                                              + objectXml("L", val("lang", "it") + val("web_title", "Casa"))
                                              + objectXml("L", val("lang", "") + val("web_title", "None")));
    const QString texts = QString::fromUtf8(objectXml("T", val("lang", "de") + val("text", "<sl_text_04>Hallo"))
                                            + objectXml("T", val("lang", "it") + val("text", "<sl_text_04>Ciao"))
                                            + objectXml("T", val("lang", "") + val("text", "<sl_text_04>none")));
    QVERIFY(TestSupport::writeFile(
        root + "web_pages/home.wpml",
        QStringLiteral("<page><multilanguage>%1</multilanguage><lang_dependant_data>%2</lang_dependant_data>%3</page>")
            .arg(val("multilanguage_support", "true"), entries,
                 QString::fromUtf8(objectXml("TolvDataRichText", ("<lang_datas>" + texts + "</lang_datas>").toUtf8())))
            .toUtf8()));
    mFolderAnswer = oldProject;
    MigrationInfos infos;
    QString error;
    QVERIFY(MigrationSL4::migrateFromFolder(nullptr, &error, &infos));

    Project *project = Project::instance();
    QVERIFY(project->isMultiLang());
    QCOMPARE(project->langs(), QStringList({"de", "it"}));
    Page home;
    QVERIFY(home.open(project->path(Project::ElementsFolder) + "pages/sl4_home.xml"));
    QStringList titles;
    for (LocalizedDataItem *item : home.localizationProperties()->langDatas())
        titles << item->lang() + '=' + qobject_cast<PageLocalizedInfos *>(item)->title();
    QCOMPARE(titles, QStringList({"de=Haus", "it=Casa"}));
    QStringList texts2;
    for (DataComponent *component : home.components()) {
        QCOMPARE(component->localizedDataList().size(), 1);
        LocalizedData *data = component->localizedDataList().first();
        texts2 << data->langCode() + '=' + qobject_cast<LocalizedDataText *>(data)->text();
    }
    QCOMPARE(texts2.size(), 2);
    QVERIFY(texts2.at(0).startsWith("de=") && texts2.at(0).contains("Hallo"));
    QVERIFY(texts2.at(1).startsWith("it=") && texts2.at(1).contains("Ciao"));
}

namespace {

QByteArray nestedElements(const QByteArray &root, const QByteArray &open, const QByteArray &close, int depth)
{
    return "<" + root + ">" + open.repeated(depth) + close.repeated(depth) + "</" + root + ">";
}

} // namespace

// Any older file nested past what a page file may hold is refused before a tree is built of
// it, and named in the report; the rest of the site comes in. Past those bounds in the project
// file, nothing is imported and the box says why.
void TestMigration::deeplyNestedOlderFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("imported");

    const QString tooDeep = QStringLiteral("The elements nest deeper than 1024 levels");
    QTest::newRow("a page 30,000 elements deep")
        << "web_sites/site_1/web_pages/deep.wpml" << nestedElements("page", "<a>", "</a>", 30000) << tooDeep << true;
    QTest::newRow("a page whose objects nest past the list bound")
        << "web_sites/site_1/web_pages/deep.wpml"
        << nestedElements("page", "<OBJECT type=\"TolvDataRichText\">", "</OBJECT>", 300)
        << QStringLiteral("The lists of the document nest deeper than 256 levels") << true;
    QTest::newRow("the virtual folder of the pages")
        << "web_sites/site_1/web_pages/$virtual_dir_vdir_pages.xml" << nestedElements("vdir", "<a>", "</a>", 30000)
        << tooDeep << true;
    QTest::newRow("the connection settings")
        << "connexion_settings.xml" << nestedElements("settings", "<a>", "</a>", 30000) << tooDeep << true;
    QTest::newRow("the project file")
        << "web_sites/site_1/web_project.xml" << nestedElements("project", "<a>", "</a>", 30000) << tooDeep << false;
}

void TestMigration::deeplyNestedOlderFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(bool, imported);
    const QString oldProject = mScratch->path() + QStringLiteral("/oldsite");
    QVERIFY(writeProjectFolder(oldProject));
    QVERIFY(TestSupport::writeFile(oldProject + QLatin1Char('/') + file, content));
    mFolderAnswer = oldProject;
    ModalAnswerer answerer;
    MigrationInfos infos;
    QString error;
    QCOMPARE(MigrationSL4::migrateFromFolder(nullptr, &error, &infos), imported);
    const QString line = QDir::toNativeSeparators(file) + QStringLiteral(": ") + reason;
    if (!imported) {
        QCOMPARE(answerer.answered(), 1);
        const QString told = answerer.seen().join('\n');
        QVERIFY2(told.contains(QStringLiteral("its file web_project.xml cannot be read")) && told.contains(line),
                 qPrintable(told));
        QVERIFY(Project::instance()->pageKeys().isEmpty());
        return;
    }
    QCOMPARE(answerer.answered(), 0);
    QCOMPARE(infos.unread_files, QStringList{line});
    QVERIFY(infos.page_count >= 5);
    QCOMPARE(infos.res_count, 20);
    QCOMPARE(infos.conn_settings, !file.startsWith(QLatin1String("connexion")));
    MigrationInfosDialog dialog(nullptr, &infos);
    const QStringList report = dialog.findChild<QPlainTextEdit *>(QStringLiteral("edit"))->toPlainText().split('\n');
    const int heading = report.indexOf(
        QStringLiteral("These files of the site could not be read, and what they hold was not imported:"));
    QVERIFY2(heading > 0 && report.value(heading + 1) == line, qPrintable(report.join('\n')));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty() && file.endsWith(QLatin1String("deep.wpml")) && reason.contains(QLatin1String("1024"))) {
        dialog.show();
        TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/migration_report_unread_page.png"));
    }
}

void TestMigration::reportLines_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("albums");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("resources");
    QTest::addColumn<QStringList>("lines");

    const QString title = QStringLiteral("Sitelune4 Importation information");
    const QString label = QStringLiteral("Import SL4 old - sftp://host.test");
    QTest::newRow("settings only") << int(MigrationInfos::ServerAdded) << 0 << 0 << 0
                                   << QStringList({title, "FTP/Sql settings imported in wallet !",
                                                   "Added to the connection wallet: " + label,
                                                   "Please enter the FTP and SQL passwords again in the connection wallet.",
                                                   "No elements to import !", ""});
    QTest::newRow("server already in the wallet")
        << int(MigrationInfos::ServerAlreadyInWallet) << 0 << 0 << 3
        << QStringList({title, "The connection wallet already holds this server, left as it was: " + label,
                        "3 resource(s)", ""});
    QTest::newRow("wallet not saved") << int(MigrationInfos::ServerNotSaved) << 0 << 0 << 3
                                      << QStringList({title,
                                                      "The server could not be added to the connection wallet "
                                                      "(No space left on device): "
                                                          + label,
                                                      "3 resource(s)", ""});
    QTest::newRow("nothing") << int(MigrationInfos::NoServer) << 0 << 0 << 0
                             << QStringList({title, "No elements to import !", ""});
    QTest::newRow("resources only") << int(MigrationInfos::NoServer) << 0 << 0 << 3
                                    << QStringList({title, "3 resource(s)", ""});
    QTest::newRow("albums and pages") << int(MigrationInfos::NoServer) << 1 << 2 << 0
                                      << QStringList({title, "1 photo albums (4 photos)", "2 page(s) 0 template(s)", ""});
}

void TestMigration::reportLines()
{
    QFETCH(int, server);
    QFETCH(int, albums);
    QFETCH(int, pages);
    QFETCH(int, resources);
    QFETCH(QStringList, lines);
    MigrationInfos infos;
    infos.server_outcome = MigrationInfos::ServerOutcome(server);
    infos.conn_settings = server == MigrationInfos::ServerAdded;
    if (server != MigrationInfos::NoServer)
        infos.server_label = QStringLiteral("Import SL4 old - sftp://host.test");
    if (server == MigrationInfos::ServerNotSaved)
        infos.server_error = QStringLiteral("No space left on device");
    infos.gallery_count = albums;
    infos.gallery_images_count = albums * 4;
    infos.page_count = pages;
    infos.res_count = resources;
    QCOMPARE(reportOf(infos).split(QLatin1Char('\n')), lines);
}

int main(int argc, char *argv[])
{
    FetchwireInitializer curl;
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestMigration test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_migration.moc"
