/*
 * Checks how a project is recorded and measured: the member order of a default project file, a
 * fixture read and saved again, the entity references it lists, and the statistics of a site on
 * disk. The helpers at the top turn XML into comparable text or name lists and create files with
 * chosen bytes and times. The tests share no data: each works in memory or in a temporary folder
 * of its own, so they can run in any order once initTestCase() has switched the standard paths to
 * test mode.
 */
#include "ProjectTestHelpers.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/Shop/ShopSettings.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameProjectManager/ProjectStatistics.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QUuid>
#include <QtTest>

namespace {

// An element as text with its attributes sorted, so that two equal elements compare equal
// whatever order their attributes were written in. Cipher texts change at every write (a new
// nonce each time): they stand as one placeholder, and the tests compare deciphered values.
QString canonical(const QDomElement &element)
{
    // The mark is a sibling: a "crypted" element with val="true" under the same parent. Without
    // one, firstChildElement() gives a null element whose attribute is empty, so a plain "val"
    // goes on to be compared by its content.
    if (element.tagName() == QLatin1String("val")
        && element.parentNode().firstChildElement(QStringLiteral("crypted")).attribute(QStringLiteral("val"))
            == QLatin1String("true"))
        return QStringLiteral("<cipher text>");
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << attribute.name() + QLatin1Char('=') + attribute.value();
    }
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))
        + QLatin1Char('>');
    // Only child elements are followed, in document order: two elements whose children are swapped
    // differ, while text nodes and comments do not show at all.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child);
    return text + QStringLiteral("</>");
}

// Returns a null element both when the file does not open and when it does not parse, so callers
// test isNull() before they compare.
QDomElement rootOf(const QString &file)
{
    QFile input(file);
    QDomDocument document;
    if (!input.open(QIODevice::ReadOnly) || !document.setContent(&input))
        return QDomElement();
    return document.documentElement();
}

// Names come in document order with repeats kept, so comparing two lists catches a member added,
// dropped, doubled or moved.
QStringList childNames(const QDomElement &root)
{
    QStringList names;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // setFileTime() needs an open file, and Append opens it for writing without emptying it as
    // WriteOnly alone would.
    return file.open(QIODevice::Append) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

bool writeBytes(const QString &path, const QByteArray &bytes, const QDateTime &time)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Empty bytes pass too, since 0 written equals a size of 0: the statistics test makes its
    // marker files that way.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closed before the time is set: bytes still in the buffer would otherwise be flushed
    // afterwards and move the modification time to now.
    file.close();
    return setModificationTime(path, time);
}

} // namespace

// QtTest runs the private slots in the order declared, after initTestCase(). A slot named with
// "_data" fills the table of the test it is named after, which then runs once per row.
class TestProjectRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void membersAreWrittenInOrder();
    void everyMemberSurvivesReadAndSave();
    void socialIconsAreProjectReferences();
    void shopRelativePath_data();
    void shopRelativePath();
    void publicationSettingsFromSettingsFolder();
    void statistics_data();
    void statistics();

private:
    static QString fixtureFile();
};

void TestProjectRecord::initTestCase()
{
    // Keeps whatever is resolved through QStandardPaths out of the user's own folders, so it has
    // to come before the first project is made.
    QStandardPaths::setTestModeEnabled(true);
}

QString TestProjectRecord::fixtureFile()
{
    // Joined without a separator: this relies on fixturesDir() ending with a slash.
    return TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("project_every_member/project.xml");
}

void TestProjectRecord::membersAreWrittenInOrder()
{
    const Project project;
    QDomDocument document;
    QVERIFY(document.setContent(project.toString(QStringLiteral("dump"))));
    // The whole list is compared, so a member added to the project, removed or moved must be
    // changed here as well.
    QCOMPARE(childNames(document.documentElement()),
             (QStringList{"creation_date", "importation_options", "generation_options", "global_password",
                          "i2n_properties", "html", "google_api_key", "google_analytics_code", "htaccess", "sitemap",
                          "favicon", "arrow_go_top", "right_click_disabled", "home_page", "screen_props", "debug_mode",
                          "dozuvove_settings", "v_autosave_page", "social_setting", "send_email_settings",
                          "cookie_banner_settings"}));
}

void TestProjectRecord::everyMemberSurvivesReadAndSave()
{
    // Every member holds a value other than its default, so that a member that is not read,
    // or not written, shows.
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(fixtureFile(), folder + Project::projectFileName()));
    // QFile::copy() carries the permissions of the source over, and the fixture may be read-only
    // in the source tree; the save needs a file it can write.
    QVERIFY(QFile::setPermissions(folder + Project::projectFileName(), QFile::ReadOwner | QFile::WriteOwner));

    Project project;
    QVERIFY(project.openProject(folder, false));
    QVERIFY(project.saveProject());

    // Read from the fixture itself, because the copy in the scratch folder has been overwritten by
    // the save.
    const QDomElement original = rootOf(fixtureFile());
    const QDomElement saved = rootOf(folder + Project::projectFileName());
    // Two null roots would give equal, empty name lists and a loop with no turn, and the test
    // would pass without comparing anything.
    QVERIFY(!original.isNull());
    QVERIFY(!saved.isNull());
    QCOMPARE(childNames(saved), childNames(original));
    for (QDomElement member = original.firstChildElement(); !member.isNull(); member = member.nextSiblingElement())
        QCOMPARE(canonical(saved.firstChildElement(member.tagName())), canonical(member));

    // A few values through the classes that own them.
    QCOMPARE(project.globalPassword(), QStringLiteral("lanterns"));
    // The project still holds what openProject() read, so these lines check the reading, while the
    // comparison above checks what was written.
    QCOMPARE(project.htmlCode()->code(), QStringLiteral("<script>site()</script>"));
    QCOMPARE(project.htmlCode()->files(), QStringList{"files/site.js"});
    QVERIFY(project.htaccess()->isEnabled());
    QVERIFY(project.sitemap().isEnabled());
    QCOMPARE(project.shopSettings().relativePath(), QStringLiteral("shop"));
    QCOMPARE(project.socialSettings()->email(), QStringLiteral("contact@example.org"));
    QCOMPARE(project.sendEmailSettings().host(), QStringLiteral("smtp.example.org"));
    QCOMPARE(project.sendEmailSettings().password(), QStringLiteral("mail secret"));
    QCOMPARE(project.cookieBannerSettings()->bannerColor(), QColor(QStringLiteral("#112233")));
    QCOMPARE(project.cookieBannerSettings()->link()->target()->key(), QStringLiteral("https://example.org/privacy"));
}

void TestProjectRecord::socialIconsAreProjectReferences()
{
    Project project;
    project.favicon()->setKey(QStringLiteral("images/favicon.png"));
    auto *network = new SocialGenericData;
    network->image()->setKey(QStringLiteral("images/bird.png"));
    QVERIFY(project.socialSettings()->components().append(network));
    QVERIFY(project.socialSettings()->components().append(new SocialGenericData));

    QStringList keys;
    for (const EntityRef *reference : project.ownEntityRefs())
        keys << reference->key();
    // The favicon comes first, then the icons in the order their networks were appended. The
    // second network was given no image and is still listed, with an empty key.
    QCOMPARE(keys, (QStringList{"images/favicon.png", "images/bird.png", QString()}));
    QCOMPARE(project.imageRefs().size(), 3);
}

void TestProjectRecord::shopRelativePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("relative");
    QTest::newRow("plain") << "shop" << "shop";
    QTest::newRow("doubled and trailing slashes") << "a//shop/" << "a/shop";
    QTest::newRow("a lone dot is the site's folder") << "." << "";
    QTest::newRow("empty") << "" << "";
}

void TestProjectRecord::shopRelativePath()
{
    QFETCH(QString, path);
    QFETCH(QString, relative);
    ShopSettings settings;
    // Setter and getter are tested as a pair, so the rows hold wherever between the two the path
    // is normalised.
    settings.setRelativePath(path);
    QCOMPARE(settings.relativePath(), relative);
}

void TestProjectRecord::publicationSettingsFromSettingsFolder()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString file = PublicationSettingsMgr(project.get()).settingsFilePath();
    QCOMPARE(file, project->path(Project::SettingsFolder) + QStringLiteral("publication_settings.xml"));

    PublicationSettings defaults = project->publicationSettings();
    QCOMPARE(defaults.name(), QString());
    QVERIFY(!defaults.ignoreServerTester());
    QVERIFY(defaults.isFirstPublication());
    QVERIFY(!defaults.localPublication().isEnabled());
    // Asking for the settings gives defaults when there is no file, and must not create one.
    QVERIFY(!QFileInfo::exists(file));

    PublicationSettings stored;
    stored.setName(QStringLiteral("main server"));
    stored.setFirstPublication(false);
    stored.localPublication().setEnabled(true);
    stored.localPublication().setLocalFolder(scratch.path() + QStringLiteral("//out/"));
    QVERIFY(QDir().mkpath(project->path(Project::SettingsFolder)));
    // Written straight to the file, not through the project, so the next publicationSettings()
    // call has to read it from disk.
    QVERIFY(stored.write(file, QStringLiteral("PublicationSettings")));

    const PublicationSettings read = project->publicationSettings();
    QCOMPARE(read.name(), QStringLiteral("main server"));
    QVERIFY(!read.isFirstPublication());
    // The doubled slash goes and one trailing slash stays: "/tmp/x//out/" is given back as
    // "/tmp/x/out/".
    QCOMPARE(read.localPublication().folderPath(), QDir::cleanPath(scratch.path()) + QStringLiteral("/out/"));
}

void TestProjectRecord::statistics_data()
{
    QTest::addColumn<bool>("publishedDone");
    QTest::addColumn<bool>("previewDone");
    QTest::addColumn<quint64>("siteSize");
    // The published site holds 11 bytes and the preview 13, markers not counted.
    QTest::newRow("published site") << true << true << quint64(11);
    QTest::newRow("preview only") << false << true << quint64(13);
    // Both index.html files exist in this row too; without a completion marker neither is
    // measured.
    QTest::newRow("no completed run") << false << false << quint64(0);
}

void TestProjectRecord::statistics()
{
    QFETCH(bool, publishedDone);
    QFETCH(bool, previewDone);
    QFETCH(quint64, siteSize);

    QTemporaryDir scratch;
    // The generated sites live outside the project, under a name of their own.
    auto project = openNewProject(scratch, QUuid::createUuid().toString(QUuid::WithoutBraces));
    QVERIFY(project);
    const QDateTime older(QDate(2020, 1, 1), QTime(10, 0));
    const QDateTime newest(QDate(2030, 1, 1), QTime(10, 0));
    const QString record = project->folder() + Project::projectFileName();
    // The record has just been written and carries the current time; set back, it leaves sun.png
    // with the latest date that counts.
    QVERIFY(setModificationTime(record, older));
    QVERIFY(writeBytes(project->path(Project::ImagesFolder) + QStringLiteral("sun.png"), "abc", newest));
    QVERIFY(writeBytes(project->path(Project::FilesFolder) + QStringLiteral("doc.pdf"), "12345", older));
    QVERIFY(writeBytes(project->path(Project::AlbumsFolder) + QStringLiteral("p_album_a/beach.jpg"), "1234567", older));
    // Names starting with "$" are neither counted nor dated.
    QVERIFY(writeBytes(project->path(Project::ImagesFolder) + QStringLiteral("$vdatas/sun.png.vdata"), "0123456789",
                       newest.addYears(1)));

    const QString published = project->path(Project::WebHtmlFolder);
    const QString preview = project->path(Project::PreviewRoot);
    // With an empty path, "index.html" would be written into the working directory.
    QVERIFY(!published.isEmpty());
    QVERIFY(writeBytes(published + QStringLiteral("index.html"), "hello world", older));
    QVERIFY(writeBytes(preview + QStringLiteral("index.html"), "hello preview", older));
    if (publishedDone)
        QVERIFY(writeBytes(published + QStringLiteral("$generation_successfull"), "", older));
    if (previewDone)
        QVERIFY(writeBytes(preview + QStringLiteral("$generation_successfull"), "", older));

    ProjectStatistics statistics;
    project->computeStatistics(statistics);
    // The generated sites are outside the scratch folder, which does not remove them. This comes
    // before the comparisons because a failing QCOMPARE returns at once; the project's unique name
    // keeps the removal to this run's folder.
    QDir(project->path(Project::SynchroFolder) + QStringLiteral("..")).removeRecursively();

    QCOMPARE(statistics.totalSize, quint64(QFileInfo(record).size()) + 3 + 5 + 7);
    // The project file, sun.png, doc.pdf and beach.jpg.
    QCOMPARE(statistics.fileCount, 4);
    QCOMPARE(statistics.modificationDate, newest);
    QCOMPARE(statistics.creationDate, project->creationDate());
    // Unlike the total, this takes in the "$vdatas" folder: 3 bytes of sun.png and 10 of its vdata
    // file make 13.
    QCOMPARE(statistics.imagesSize, quint64(3 + 10));
    QCOMPARE(statistics.filesSize, quint64(5));
    QCOMPARE(statistics.albumsSize, quint64(7));
    QCOMPARE(statistics.siteSize, siteSize);
}

// Runs with a QCoreApplication only, so a test that needs widgets cannot be added here as it
// stands.
QTEST_GUILESS_MAIN(TestProjectRecord)
#include "tst_projectrecord.moc"
