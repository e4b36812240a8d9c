/*
 * Runs the project settings frame against a real project in a temporary folder and checks what a
 * save, a failed save or a cancelled edit leaves behind. Each test starts from a fresh project
 * with two languages, two pages and three albums, changes widgets found by object name, then saves
 * through the frame's modifier manager. Results are read from four places: the project file, the
 * open project, the saved pages and albums, and the refresh requests caught by a signal spy.
 * Dialogs are answered by a test answerer that a test sets before the step that opens one. The
 * project instance is shared by the whole process, so it is opened before and closed after each
 * test.
 */
#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameProjectDesktop/FrameProjectProperties.h"
#include "src/FrameProjectDesktop/WidgetLangEdition.h"
#include "src/FrameProjectDesktop/WidgetProjectProperties.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/Sitemap/Sitemap.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

using BasicControls::CheckBox;

namespace {

// Keeps only the second argument of each recorded signal, the kind as an int, in order of
// emission. Tests compare the whole list, so a changed order fails as much as a missing or doubled
// request.
QList<int> refreshKinds(const QSignalSpy &spy)
{
    QList<int> kinds;
    for (const QList<QVariant> &call : spy)
        kinds << call.at(1).toInt();
    return kinds;
}

// Loads the album from disk on each call. The -1 for an album that cannot be loaded keeps it apart
// from a real counter of 0, so a lost album cannot pass as an untouched one.
int photoCounter(Project *project, const QString &key)
{
    GalleryObject album;
    return album.load(key, project) ? album.modificationPhotos() : -1;
}

} // namespace

// The project settings frame: what each save requests, the private copy, the .htaccess buttons.
class TestProjectProperties : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this one once, while init() and cleanup() surround each test and each data row.
    // The seven rows of saveRequests() therefore get seven separate projects, and no row sees the
    // changes of another.
    void initTestCase();
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row, so both must be renamed together.
    void saveRequests_data();
    void saveRequests();
    void leftWithoutSavingKeepsProject();
    void failedSaveSaysSoAndKeepsTheFaviconIndexed();
    void failedSaveLeavesTheOpenProjectAsItWas();
    void savedPropertiesLeaveTheFaviconAsPublished_data();
    void savedPropertiesLeaveTheFaviconAsPublished();
    void htaccessButtons();
    void lists();
    void look();

private:
    // The instance the frame saves into, as opposed to the private copy that its widgets edit.
    Project *project() const { return Project::instance(); }
    // Opens the page afresh and returns its saved version, or 0 when it cannot be opened. A page
    // that got lost thus fails the checks that expect a higher version than before.
    quint64 pageVersion(const QString &key) const;

    // Owns the folder on disk: resetting it deletes the project and all that was published beside
    // it.
    std::unique_ptr<QTemporaryDir> mScratch;
    // Ends with a slash, so file names are appended to it directly.
    QString mFolder;
};

void TestProjectProperties::initTestCase()
{
    // Sends the standard paths to test locations, which keeps the settings of the user who runs
    // the tests out of reach. It has to come before any code that asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_projectproperties"));
}

void TestProjectProperties::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    mFolder = mScratch->filePath(QStringLiteral("site/"));
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    // A blank project is written by a separate object first, because the shared instance can only
    // open a folder that already holds a project file.
    Project record;
    QVERIFY(record.saveNewProject(mFolder + Project::projectFileName()));
    QVERIFY(project()->openProject(mFolder, false));
    ProjectLocalizationProperties *languages = project()->localizationProperties();
    // Emptied first, so the project holds exactly the two languages added below. They are saved at
    // once because several tests reopen the project from its file and would otherwise lose them.
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    QVERIFY(project()->saveProject());
    QVERIFY(createPage(project(), QStringLiteral("pages/a.xml")));
    QVERIFY(createPage(project(), QStringLiteral("pages/b.xml")));

    // Album b links to album a; album c is referenced nowhere.
    QVERIFY(GalleryObject().save(QStringLiteral("p_album_a"), project()));
    QVERIFY(GalleryObject().save(QStringLiteral("p_album_c"), project()));
    // The link is built from the inside out: the target gets the key of album a, the photo's link
    // gets the target, and the album gets the photo before it is saved.
    GalleryObject linking;
    auto *photo = new ImageGallery(QStringLiteral("beach.jpg"));
    auto *target = new EntityRefGallery;
    target->setKey(QStringLiteral("p_album_a"));
    photo->link()->setTarget(target);
    linking.appendImage(photo);
    QVERIFY(linking.save(QStringLiteral("p_album_b"), project()));
}

void TestProjectProperties::cleanup()
{
    // An answerer may hold a reference to a local variable of the test that has just ended, so it
    // is dropped before anything else can open a dialog.
    DialogBase::setTestAnswerer({});
    // Closed while its folder still exists; the reset on the next line removes the files.
    project()->closeProject();
    mScratch.reset();
}

quint64 TestProjectProperties::pageVersion(const QString &key) const
{
    Page page;
    return page.openByKey(project(), key) ? page.version() : 0;
}

void TestProjectProperties::saveRequests_data()
{
    QTest::addColumn<QString>("change");
    // The exact sequence of request kinds, not a set. An empty list means that the save must ask
    // for nothing at all.
    QTest::addColumn<QList<int>>("kinds");
    // Whether the bytes of the project file differ after the save. This is independent of the
    // requests: the sitemap row rewrites the file and asks for nothing.
    QTest::addColumn<bool>("written");
    // The pictures follow these by their own modification ids: no mark, no album touched.
    QTest::newRow("jpeg quality alone") << "jpeg" << QList<int>{} << true;
    QTest::newRow("photo size alone") << "photo size" << QList<int>{} << true;
    // Then each page saved again asks for its search data.
    QTest::newRow("multilingual switch") << "multilang" << QList<int>{9, 1, 0, 6, 4, 4} << true;
    QTest::newRow("sitemap alone") << "sitemap" << QList<int>{} << true;
    // What is saved of it is what the project holds: no change, nothing written.
    QTest::newRow("api key with blanks only") << "api key blanks" << QList<int>{} << false;
    QTest::newRow("analytics code") << "analytics" << QList<int>{6} << true;
    QTest::newRow("nothing") << "" << QList<int>{} << false;
}

// One body serves all rows: make the change named by the row, save, then compare requests, file,
// albums and page version, and at last reopen the project to check what was stored.
void TestProjectProperties::saveRequests()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, written);
    const quint64 versionBefore = pageVersion(QStringLiteral("pages/a.xml"));
    const QString projectFile = mFolder + Project::projectFileName();
    const QByteArray fileBefore = TestSupport::readFile(projectFile);
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    WidgetProjectProperties *widget = frame.propertiesWidget();
    if (change == QLatin1String("jpeg")) {
        auto *combo = widget->findChild<ComboBox *>(QStringLiteral("cb_jpeg_quality"));
        combo->setCurrentIndex(combo->findData(90));
        // In Qt, setCurrentIndex() does not emit activated(), which is kept for a choice made by
        // the user. It is emitted by hand so that the frame takes the new value as such a choice.
        emit combo->activated(combo->currentIndex());
    } else if (change == QLatin1String("photo size")) {
        auto *combo = widget->findChild<ComboBox *>(QStringLiteral("cb_size_photo"));
        combo->setCurrentIndex(combo->findData(2880));
        emit combo->activated(combo->currentIndex());
    } else if (change == QLatin1String("multilang")) {
        widget->findChild<WidgetLangEdition *>()->multiLangSwitch()->click();
    } else if (change == QLatin1String("sitemap")) {
        widget->findChild<CheckBox *>(QStringLiteral("cb_sitemap_enabled"))->click();
    } else if (change == QLatin1String("api key blanks")) {
        // Blanks do mark the frame as modified, as checked below, yet the saved key stays empty
        // and the file keeps its bytes.
        QTest::keyClicks(widget->findChild<LineEditSLRC *>(QStringLiteral("edit_google_api_key")), QStringLiteral("   "));
    } else if (change == QLatin1String("analytics")) {
        // The two letters at the end are there to be dropped: the project reopened below must hold
        // ua-12345678-1.
        QTest::keyClicks(widget->findChild<LineEditSLRC *>(QStringLiteral("edit_google_stat_code")),
                         QStringLiteral("ua-12345678-1xz"));
    }
    if (!change.isEmpty())
        QVERIFY(frame.modifierManager()->isModified());

    // Created after the widgets were changed, so it records just what the save asks for. The
    // comparison follows at once, which means the requests must be emitted before internalSave()
    // returns.
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QVERIFY(frame.modifierManager()->internalSave());
    QCOMPARE(refreshKinds(requests), kinds);
    QCOMPARE(TestSupport::readFile(projectFile) != fileBefore, written);
    QCOMPARE(photoCounter(project(), QStringLiteral("p_album_a")), 0);
    QCOMPARE(photoCounter(project(), QStringLiteral("p_album_b")), 0);
    QCOMPARE(photoCounter(project(), QStringLiteral("p_album_c")), 0);
    const bool multiLang = change == QLatin1String("multilang");
    // Compares two booleans, so it works both ways: the page must get a higher version in the
    // multilingual row and must not in the six others.
    QCOMPARE(pageVersion(QStringLiteral("pages/a.xml")) > versionBefore, multiLang);

    // What was saved is what the open project holds, and what a reopened one reads.
    QVERIFY(project()->openProject(mFolder, false));
    QCOMPARE(project()->isMultiLang(), multiLang);
    QCOMPARE(project()->sitemap().isEnabled(), change == QLatin1String("sitemap"));
    // -1 is what the project holds as long as no quality was chosen, so the other rows also prove
    // that the save did not write the default shown in the list.
    QCOMPARE(project()->generationOptions()->jpegCompression(), change == QLatin1String("jpeg") ? 90 : -1);
    QCOMPARE(project()->googleApiKey(), QString());
    QCOMPARE(project()->googleAnalyticsCode(),
             change == QLatin1String("analytics") ? QStringLiteral("ua-12345678-1") : QString());
}

void TestProjectProperties::savedPropertiesLeaveTheFaviconAsPublished_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing") << QString();
    QTest::newRow("analytics code") << "analytics";
}

// Published into a folder, then the properties saved, then published again: the favicon keeps
// its published name and version, and the second run writes it no more.
void TestProjectProperties::savedPropertiesLeaveTheFaviconAsPublished()
{
    QFETCH(QString, change);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::darkMagenta);
    // The picture has to lie under resources/ at the path its key gives, since the publication
    // below needs a real file to copy.
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("resources/sl_images")));
    QVERIFY(icon.save(mFolder + QStringLiteral("resources/sl_images/icon.png"), "PNG"));
    project()->favicon()->setKey(QStringLiteral("sl_images/icon.png"));
    QVERIFY(project()->saveProject());
    const QString published = mScratch->filePath(QStringLiteral("published"));
    PublicationSettings settings;
    PublicationSettingsMgr manager(project());
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(published);
    QVERIFY(manager.save(settings));
    // Reopened so that the favicon's index entry comes from the stored project before it is taken
    // as the reference.
    QVERIFY(project()->openProject(mFolder, true));
    // Gives the published name and the modification id of the single index entry. With no entry or
    // several it gives an empty list, so value(0) below is an empty string and the check fails
    // without reading out of range.
    const auto faviconEntry = [this]() -> QStringList {
        const QList<ImageSynchroEntry *> entries = project()->imageSynchroCentralizer()->entries();
        return entries.size() == 1 ? QStringList{entries.first()->publishFile(), QString::number(entries.first()->mod())}
                                   : QStringList();
    };
    const QStringList before = faviconEntry();
    QCOMPARE(before.value(0), QStringLiteral("sl_images/icon.png"));

    Synchronizer synchronizer;
    // The spy must exist before publish() starts, or an early signal would be missed. It waits up
    // to 300000 ms, five minutes, and a timeout makes the result false. The second wait lets the
    // synchronizer come to its end, so the same object can be started again.
    const auto publish = [&synchronizer, this]() {
        QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
        synchronizer.publish(project());
        return finished.wait(300000) && synchronizer.wait(300000);
    };
    QVERIFY(publish());
    const QString log = published + QLatin1Char('/') + SynchroLogger::fileName();
    // Reads the log from disk on each call and joins modification id and vPub into one text, so a
    // change in either shows. The text is built while the log object that provides the item is
    // still alive.
    const auto written = [&log, &before]() -> QString {
        SynchroLogger read;
        const SynchroLogItem *item = read.load(log) ? read.item(before.value(0)) : nullptr;
        return item ? QStringLiteral("%1 %2").arg(item->modificationId()).arg(item->vPub()) : QString();
    };
    const QString firstWrite = written();
    // Needed for the last comparison: two runs that both failed to log the favicon would give two
    // equal empty strings.
    QVERIFY(!firstWrite.isEmpty());

    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    if (change == QLatin1String("analytics")) {
        QTest::keyClicks(frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_google_stat_code")),
                         QStringLiteral("ua-12345678-1"));
    }
    QVERIFY(frame.modifierManager()->internalSave());
    // Checked before publishing again, to tell a save that disturbed the index from a second run
    // that wrote the picture anew.
    QCOMPARE(faviconEntry(), before);
    QVERIFY(publish());
    QCOMPARE(written(), firstWrite);
}

void TestProjectProperties::leftWithoutSavingKeepsProject()
{
    const QByteArray stored = TestSupport::readFile(mFolder + Project::projectFileName());
    const QString languages = project()->localizationProperties()->toString();
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    WidgetProjectProperties *widget = frame.propertiesWidget();
    widget->findChild<WidgetLangEdition *>()->multiLangSwitch()->click();
    widget->findChild<CheckBox *>(QStringLiteral("cb_debug_mode"))->click();
    QVERIFY(frame.modifierManager()->isModified());
    // Shows that the clicks did reach the private copy; without this, the unchanged project below
    // would prove nothing.
    QVERIFY(widget->projectCopy()->debugMode() || widget->projectCopy()->isMultiLang());
    // Must be set before reject(), which asks about the unsaved changes; No means leave and drop
    // them.
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::No); });
    frame.reject();
    QCOMPARE(TestSupport::readFile(mFolder + Project::projectFileName()), stored);
    QVERIFY(!project()->isMultiLang());
    QVERIFY(!project()->debugMode());
    QCOMPARE(project()->localizationProperties()->toString(), languages);
}

// A project file that cannot be written: the user is told which and why, and the favicon of the
// open project stays in the picture index.
void TestProjectProperties::failedSaveSaysSoAndKeepsTheFaviconIndexed()
{
    ImageSynchroCentralizer *index = project()->imageSynchroCentralizer();
    QVERIFY(index);
    project()->favicon()->setKey(QStringLiteral("icons/favicon.png"));
    // The index is filled by hand for the project's own key, since the favicon was only set in
    // memory.
    index->updatePageIndex(ImageSynchroCentralizer::projectOwnerKey(), project()->imageRefs());
    const QStringList indexed = index->imageKeysOfPage(ImageSynchroCentralizer::projectOwnerKey());
    // With an empty index, the comparison at the end would hold even if the failed save had
    // removed the favicon.
    QCOMPARE(indexed.size(), 1);
    const QString file = mFolder + Project::projectFileName();

    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    frame.propertiesWidget()->findChild<CheckBox *>(QStringLiteral("cb_debug_mode"))->click();
    QStringList boxes;
    // Collects the text of message boxes only, but answers Ok to any dialog. The list is captured
    // by reference, which holds because the answerer is replaced in cleanup() before another test
    // runs.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    {
        ReadOnlyFile readOnly(file);
        // If the file could still be written, the save would succeed and the test would check the
        // wrong case, so it stops here with a clear reason.
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        QVERIFY(!frame.modifierManager()->internalSave());
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QLatin1String("The project settings could not be saved.\nThe file "))
                 && boxes.first().contains(QDir::toNativeSeparators(file)),
             qPrintable(boxes.first()));
    // The change still counts as unsaved, so the user can try again.
    QVERIFY(frame.modifierManager()->isModified());
    QCOMPARE(index->imageKeysOfPage(ImageSynchroCentralizer::projectOwnerKey()), indexed);
}

// The open project takes nothing of a save that failed, so that a save from another frame
// stores none of it; the frame's next save stores it with every regeneration it needs.
void TestProjectProperties::failedSaveLeavesTheOpenProjectAsItWas()
{
    const QString file = mFolder + Project::projectFileName();
    const QString languages = project()->localizationProperties()->toString();
    const quint64 versionBefore = pageVersion(QStringLiteral("pages/a.xml"));
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    WidgetProjectProperties *widget = frame.propertiesWidget();
    widget->findChild<WidgetLangEdition *>()->multiLangSwitch()->click();
    widget->findChild<CheckBox *>(QStringLiteral("cb_debug_mode"))->click();
    auto *combo = widget->findChild<ComboBox *>(QStringLiteral("cb_jpeg_quality"));
    combo->setCurrentIndex(combo->findData(90));
    emit combo->activated(combo->currentIndex());
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    // Spans both saves. It must be empty after the failed one, so what it holds at the end comes
    // from the successful one alone.
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    {
        ReadOnlyFile readOnly(file);
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        QVERIFY(!frame.modifierManager()->internalSave());
    }
    QVERIFY(frame.modifierManager()->isModified());
    QCOMPARE(project()->localizationProperties()->toString(), languages);
    QVERIFY(!project()->debugMode());
    QCOMPARE(project()->generationOptions()->jpegCompression(), -1);
    QVERIFY(requests.isEmpty());
    // The pages are marked (saved one version further) before the file: that costs a
    // regeneration only.
    QVERIFY(pageVersion(QStringLiteral("pages/a.xml")) <= versionBefore + 1);

    // Plays the save from another frame: it writes what the open project holds, and reopening
    // shows that nothing of the failed save went into the file.
    QVERIFY(project()->saveProject());
    QVERIFY(project()->openProject(mFolder, false));
    QVERIFY(!project()->isMultiLang());
    QVERIFY(!project()->debugMode());
    QCOMPARE(project()->generationOptions()->jpegCompression(), -1);

    // Same frame, with its copy still holding the three changes, although the project was saved
    // and reopened in between.
    QVERIFY(frame.modifierManager()->internalSave());
    // The first four only, as the requests of the single pages follow them: {9, 1, 0, 6, 4, 4} is
    // cut to {9, 1, 0, 6}. The check for 7 below looks at the full list.
    QCOMPARE(refreshKinds(requests).mid(0, 4), (QList<int>{9, 1, 0, 6}));
    QVERIFY(!refreshKinds(requests).contains(7));
    // The album's photos follow the quality by their own modification ids: the album is left as it is.
    QCOMPARE(photoCounter(project(), QStringLiteral("p_album_a")), 0);
    // Measured from before the failed save, so a mark set by either attempt counts.
    QVERIFY(pageVersion(QStringLiteral("pages/a.xml")) > versionBefore);
    QVERIFY(project()->openProject(mFolder, false));
    QVERIFY(project()->isMultiLang());
    QVERIFY(project()->debugMode());
    QCOMPARE(project()->generationOptions()->jpegCompression(), 90);
}

void TestProjectProperties::htaccessButtons()
{
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    // isVisible() is false for every child of a window that is not shown, so without this the
    // checks on the remove button would mean nothing.
    frame.show();
    WidgetProjectProperties *widget = frame.propertiesWidget();
    auto *edit = widget->findChild<QToolButton *>(QStringLiteral("bt_edit_htaccess"));
    auto *remove = widget->findChild<QToolButton *>(QStringLiteral("bt_remove_htaccess"));
    QCOMPARE(edit->text(), QStringLiteral("Create file .htacess on server"));
    QVERIFY(!remove->isVisible());

    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    // 1 is the value of QDialog::Accepted, so the edit dialog counts as confirmed.
    DialogBase::setTestAnswerer([](QDialog &) { return 1; });
    widget->editHtaccess();
    // Asked for with the save that keeps it.
    QVERIFY(requests.isEmpty());
    QCOMPARE(edit->text(), QStringLiteral("Modify file .htacess on server"));
    QVERIFY(remove->isVisible());
    QVERIFY(frame.modifierManager()->isModified());
    // The open project learns of it only when saving.
    QVERIFY(!project()->htaccess()->isEnabled());

    // The removal asks first: No must leave the button in place, and only the later Yes brings
    // back the state the frame started with.
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::No); });
    widget->removeHtaccess();
    QVERIFY(remove->isVisible());
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Yes); });
    widget->removeHtaccess();
    QCOMPARE(edit->text(), QStringLiteral("Create file .htacess on server"));
    QVERIFY(!remove->isVisible());
}

void TestProjectProperties::lists()
{
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    WidgetProjectProperties *widget = frame.propertiesWidget();
    auto *sizes = widget->findChild<ComboBox *>(QStringLiteral("cb_size_photo"));
    QStringList texts;
    for (int i = 0; i < sizes->count(); ++i)
        texts << sizes->itemText(i);
    QCOMPARE(texts, (QStringList{"*1920x1080", "960x540", "2880x1620", "3840x2160"}));
    // The stored 1920 matches no item: the default one shows and the value stays.
    QCOMPARE(sizes->currentIndex(), 0);
    QCOMPARE(widget->projectCopy()->generationOptions()->galleryMaxPhotoSize(), 1920);
    auto *qualities = widget->findChild<ComboBox *>(QStringLiteral("cb_jpeg_quality"));
    QCOMPARE(qualities->count(), 3);
    // Only the start is compared; the text inside the parentheses is left open.
    QVERIFY(qualities->itemText(0).startsWith(QStringLiteral("80% (")));
    QCOMPARE(qualities->itemData(2).toInt(), 100);
}

void TestProjectProperties::look()
{
    FrameProjectProperties frame(nullptr, QStringLiteral("Project settings"));
    // A fixed size, since the height checked below depends on the room the layout has to share
    // out.
    frame.resize(1000, 1400);
    frame.show();
    // Sizes are final only once the window is really on screen; before that, height() may return a
    // value from before the layout.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Optional: with the variable set, a picture of the frame is stored in that folder for a look
    // by eye; without it, only the height is checked.
    const QString out = qEnvironmentVariable("SL_GRAB_DIR");
    if (!out.isEmpty())
        frame.grab().save(out + QStringLiteral("/project_properties.png"));
    auto *languages = frame.propertiesWidget()->findChild<WidgetLangEdition *>();
    QVERIFY(languages->height() >= 150);
    QVERIFY(languages->height() <= 250);
}

// Provides main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestProjectProperties)
#include "tst_projectproperties.moc"
