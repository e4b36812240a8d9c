/*
 * Drives the project dashboard widget over project folders written for the test, and checks what
 * it shows, opens and refuses. init() supplies a fresh temporary folder, openProject() writes a
 * small project into it and opens it in the shared Project instance, and the WidgetProjectDesktop
 * is built after that. Dialogs do not wait for a user: an answerer installed through
 * DialogBase::setTestAnswerer() receives the dialog, notes what the test wants to know and returns
 * a result. That answerer is shared by the whole process, so it is installed before the action and
 * cleared by Recorder, a scope guard or cleanup(). Background runs are imitated by FakeWorker,
 * started and released by hand.
 */
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "FakeWorker.h"
#include "src/FrameGalleryManager/FrameGalleryManager.h"
#include "src/FrameGalleryManager/GalleryManagerWidget.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Shell/Frames/FrameDialogBaseSL.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Answers every box and frame run without a frame stack, keeping the box texts and the class
// names of the other dialogs.
class Recorder
{
public:
    // The answerer keeps a pointer to this object, so a Recorder has to stay where it was built,
    // and alive, for as long as dialogs can come up.
    Recorder()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            // Message boxes are told apart by their text, other dialogs by their class name, so
            // one list can hold both and a data row needs a single expected string.
            seen << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    }
    // Clears the answerer instead of putting an earlier one back. Two recorders must therefore not
    // overlap: the end of the first would silence the second.
    ~Recorder() { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); }
    QStringList seen;
};

// Compared whole with the text of the refusal box, so it has to match the wording shown by the
// dashboard to the letter.
const char *const Guard = "There is a task in progress-tableau-de-bord";

} // namespace

class TestProjectDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void guardsWithFakeWorkers_data();
    void guardsWithFakeWorkers();
    void runInProgressBoxGoesWithTheRun_data();
    void runInProgressBoxGoesWithTheRun();
    void albumPlaceOpensTheAlbumManagerOnIt();
    void tileOpensItsFrameUnderItsName_data();
    void tileOpensItsFrameUnderItsName();
    void projectWithoutPageIsNeitherPreviewedNorPublished_data();
    void projectWithoutPageIsNeitherPreviewedNorPublished();
    void ctrlTPreviewsWithTheTileGuards();
    void neverGeneratedProjectShowsNoPublishedSize();
    void longNameIsCut_data();
    void longNameIsCut();
    void boardHoldsEveryTile();
    void longestDateFitsItsLabel();
    void statisticTitlesShowWhole();

private:
    void openProject(const QString &name);
    // Holds the project of the current test. Giving it a new value deletes the previous folder
    // with its content.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestProjectDesktop::initTestCase()
{
    // Turned on before a project or a dashboard exists, so that standard paths looked up later
    // lead to Qt's test locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_projectdesktop"));
}

void TestProjectDesktop::init()
{
    // Closed first, because the assignment below removes the folder in which the previous project
    // may still be open.
    Project::instance()->closeProject();
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
}

// Runs after a failed test too. Some answerers capture local variables of the test by reference,
// and dropping the answerer here keeps it from being called once those are gone.
void TestProjectDesktop::cleanup()
{
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    Project::instance()->closeProject();
}

// Writes the record with a separate Project, then opens it in the shared instance the tests work
// on. A failed QVERIFY leaves only this helper: the test is marked as failed, but its body goes on
// after the call.
void TestProjectDesktop::openProject(const QString &name)
{
    const QString folder = mDir->path() + QLatin1Char('/') + name + QLatin1Char('/');
    // Makes the project folder along with its pages folder, which stays empty. Tests about a
    // project without pages count on that.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

// The expected column holds what Recorder notes first: the refusal text, or the class name of the
// frame that opens. The same slot can appear in both groups, as openImageExplorer does: it opens
// FrameResourcesExplorer during an upload and is refused during a generation.
void TestProjectDesktop::guardsWithFakeWorkers_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("generating");
    QTest::addColumn<QString>("expected");

    const QString guard = QString::fromLatin1(Guard);
    // While uploading: what touches the generated output is refused, the editors open.
    QTest::newRow("upload/preview") << QByteArray("previewSite") << false << guard;
    QTest::newRow("upload/publish") << QByteArray("publishSite") << false << guard;
    QTest::newRow("upload/rebuild") << QByteArray("refreshWebsite") << false << guard;
    QTest::newRow("upload/publication settings") << QByteArray("openPublicationSettings") << false << guard;
    QTest::newRow("upload/chooser") << QByteArray("launchProjectManager") << false << guard;
    QTest::newRow("upload/albums") << QByteArray("openPhotoAlbumExplorer") << false
                                   << QStringLiteral("FrameGalleryManager");
    QTest::newRow("upload/images") << QByteArray("openImageExplorer") << false
                                   << QStringLiteral("FrameResourcesExplorer");
    QTest::newRow("upload/social") << QByteArray("openFrameSocial") << false << QStringLiteral("FrameSocialManager");
    QTest::newRow("upload/project settings") << QByteArray("openProjectProperties") << false
                                             << QStringLiteral("FrameProjectProperties");
    QTest::newRow("upload/styles") << QByteArray("openStylesAndFontsManager") << false
                                   << QStringLiteral("FrameStylesAndFonts");
    // While generating the editors are refused too.
    QTest::newRow("generating/albums") << QByteArray("openPhotoAlbumExplorer") << true << guard;
    QTest::newRow("generating/images") << QByteArray("openImageExplorer") << true << guard;
    QTest::newRow("generating/styles") << QByteArray("openStylesAndFontsManager") << true << guard;
    QTest::newRow("generating/project settings") << QByteArray("openProjectProperties") << true << guard;
    QTest::newRow("generating/page editor") << QByteArray("launchPageEditor") << true << guard;
    QTest::newRow("generating/publish") << QByteArray("publishSite") << true << guard;
}

void TestProjectDesktop::guardsWithFakeWorkers()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, generating);
    QFETCH(QString, expected);

    openProject(QStringLiteral("site"));
    // Declared before the dashboard, which gets pointers to both workers. Locals are destroyed in
    // reverse order, so the workers outlive it.
    FakeWorker preview;
    FakeWorker publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    publication.startRun(generating);
    // A run counts as running in both rows, while only a generating one is also reported as a
    // generation. These checks prove the faked state before a slot is tried.
    QVERIFY(desktop.isSynchronizerRunning(false));
    QCOMPARE(desktop.isGenerationInProgress(false), generating);

    Recorder recorder;
    // The slot is looked up by name and without arguments. A misspelled or renamed slot makes
    // invokeMethod() return false, so the row fails here and not with a puzzling empty list.
    QVERIFY(QMetaObject::invokeMethod(&desktop, slot.constData()));
    QVERIFY2(!recorder.seen.isEmpty(), "nothing was shown");
    // Only the first dialog counts here; what an opened frame might bring up after it does not
    // matter to the guard.
    QCOMPARE(recorder.seen.first(), expected);
    publication.release();
    QVERIFY(!desktop.isSynchronizerRunning(false));
}

void TestProjectDesktop::runInProgressBoxGoesWithTheRun_data()
{
    QTest::addColumn<bool>("generating");
    QTest::newRow("a run uploading") << false;
    QTest::newRow("a run generating") << true;
}

// The box that refuses an action during a run closes by itself once the run has ended; the
// action it refused stays refused.
void TestProjectDesktop::runInProgressBoxGoesWithTheRun()
{
    QFETCH(bool, generating);
    openProject(QStringLiteral("site"));
    FakeWorker preview;
    FakeWorker publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    publication.startRun(generating);
    QStringList shown;
    bool leftByTheTest = false;
    // Unlike Recorder, this answerer runs the box for real, since the point is how the box behaves
    // when the run ends underneath it.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        shown << box->text();
        // Shown for real while the run ends.
        QTimer::singleShot(0, box, [&publication] { publication.release(); });
        // After 60 seconds the test closes the box itself, so a box that stays open gives a failed
        // check instead of a test that hangs.
        QTimer::singleShot(60000, box, [&leftByTheTest, box] {
            leftByTheTest = true;
            box->close();
        });
        return box->exec();
    });

    // With true the query also shows the refusal box, and it returns only when that box has
    // closed. By then the run is over, yet the result has to be true.
    const bool refused = generating ? desktop.isGenerationInProgress(true) : desktop.isSynchronizerRunning(true);

    QVERIFY(refused);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(!leftByTheTest, "the box stayed after the run had ended");
    QVERIFY(!desktop.isSynchronizerRunning(false));
}

void TestProjectDesktop::albumPlaceOpensTheAlbumManagerOnIt()
{
    openProject(QStringLiteral("site"));
    // Two albums are saved and the second is asked for, so a manager that simply settled on the
    // first one would not pass.
    for (const char *key : {"p_album_first", "p_album_second"})
        QVERIFY(GalleryObject().save(QString::fromLatin1(key), Project::instance()));
    WidgetProjectDesktop desktop;
    QString current;
    DialogBase::setTestAnswerer([&current](QDialog &dialog) {
        auto *frame = qobject_cast<FrameGalleryManager *>(&dialog);
        if (!frame)
            return int(QDialog::Rejected);
        // Read inside the answerer, while the frame is certain to exist; openAlbum() may have
        // destroyed it by the time it returns.
        current = frame->manager()->currentKey();
        // Pictures are an extra for looking at the frames: nothing is saved unless SL_PICTURES
        // names a folder, and a failed save does not fail the test.
        const QString pictures = qEnvironmentVariable("SL_PICTURES");
        if (!pictures.isEmpty())
            frame->grab().save(pictures + QStringLiteral("/album_manager_on_album.png"));
        return int(QDialog::Rejected);
    });
    // Declared after the captured variable, so the answerer is cleared before that variable goes,
    // also when a check returns early.
    const auto answered = qScopeGuard([] { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); });
    desktop.openAlbum(QStringLiteral("p_album_second"));
    QCOMPARE(current, QStringLiteral("p_album_second"));
}

// The bar column is the label in capitals. Images and files share the class
// FrameResourcesExplorer, so only the name and the bar title tell those two frames apart.
void TestProjectDesktop::tileOpensItsFrameUnderItsName_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("frameClass");
    QTest::addColumn<QString>("bar");
    QTest::newRow("styles") << "Styles and Google fonts" << "FrameStylesAndFonts" << "STYLES AND GOOGLE FONTS";
    QTest::newRow("images") << "Images manager" << "FrameResourcesExplorer" << "IMAGES MANAGER";
    QTest::newRow("albums") << "Photo albums" << "FrameGalleryManager" << "PHOTO ALBUMS";
    QTest::newRow("files") << "Files resources manager" << "FrameResourcesExplorer" << "FILES RESOURCES MANAGER";
    QTest::newRow("social") << "Social" << "FrameSocialManager" << "SOCIAL";
    QTest::newRow("links") << "External links / email manager" << "FrameManagement_Url"
                           << "EXTERNAL LINKS / EMAIL MANAGER";
    QTest::newRow("publication settings") << "Publication settings" << "FramePublicationSettings"
                                          << "PUBLICATION SETTINGS";
}

// A frame opened from its tile bears the tile's name, in its bar and wherever it is named (a
// projects folder change that it puts off names it).
void TestProjectDesktop::tileOpensItsFrameUnderItsName()
{
    QFETCH(QString, label);
    QFETCH(QString, frameClass);
    QFETCH(QString, bar);
    openProject(QStringLiteral("site"));
    WidgetProjectDesktop desktop;
    // Stays null when no tile bears the label, and the check after the loop then reports the label
    // it looked for.
    TuileItemWidget *tile = nullptr;
    for (TuileItemWidget *each : desktop.tileBoard()->findChildren<TuileItemWidget *>()) {
        if (each->label() == label)
            tile = each;
    }
    QVERIFY2(tile, qPrintable(label));
    QString shownClass;
    QString name;
    QString barTitle;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        shownClass = QString::fromLatin1(dialog.metaObject()->className());
        auto *frame = qobject_cast<FrameDialogBaseSL *>(&dialog);
        if (!frame)
            return int(QDialog::Rejected);
        name = frame->name();
        // A frame without a tool bar leaves the title empty, which then fails the comparison at
        // the end.
        if (frame->toolBar())
            barTitle = frame->toolBar()->topToolbar()->title();
        const QString pictures = qEnvironmentVariable("SL_PICTURES");
        if (!pictures.isEmpty()) {
            // Row names become file names: "publication settings" gives
            // tile_frame_publication_settings.png.
            const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            frame->grab().save(pictures + QStringLiteral("/tile_frame_%1.png").arg(tag));
        }
        return int(QDialog::Rejected);
    });
    const auto answered = qScopeGuard([] { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); });
    // Stands in for a mouse click. The results are compared straight afterwards, so the frame has
    // to open and be answered before the signal returns.
    emit tile->clicked();
    QCOMPARE(shownClass, frameClass);
    QCOMPARE(name, label);
    QCOMPARE(barTitle, bar);
}

void TestProjectDesktop::projectWithoutPageIsNeitherPreviewedNorPublished_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::newRow("preview") << QByteArray("previewSite");
    QTest::newRow("publish") << QByteArray("publishSite");
}

void TestProjectDesktop::projectWithoutPageIsNeitherPreviewedNorPublished()
{
    QFETCH(QByteArray, slot);
    openProject(QStringLiteral("site"));
    // Real synchronizers take the place of the fakes here, so the last two checks show that no run
    // was started behind the warning.
    Synchronizer preview;
    Synchronizer publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    Recorder recorder;
    QVERIFY(QMetaObject::invokeMethod(&desktop, slot.constData()));
    QCOMPARE(recorder.seen, QStringList{QStringLiteral("You have edit pages of project before publish !")});
    QVERIFY(!preview.isRunning());
    QVERIFY(!publication.isRunning());
}

void TestProjectDesktop::ctrlTPreviewsWithTheTileGuards()
{
    openProject(QStringLiteral("site"));
    FakeWorker preview;
    FakeWorker publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    desktop.show();
    desktop.activateWindow();
    // Key shortcuts go to the active window, so the key press has to wait until the window system
    // has activated the dashboard.
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    {
        // No page yet: the same warning as from the tile.
        Recorder recorder;
        QTest::keyClick(&desktop, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(recorder.seen, QStringList{QStringLiteral("You have edit pages of project before publish !")});
    }
    // The project still has no page, but with a run going on the guard is the only box expected:
    // it is tested before the missing page. The first recorder has already ended with its block,
    // so it cannot clear the second one.
    publication.startRun(false);
    Recorder recorder;
    QTest::keyClick(&desktop, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(recorder.seen, QStringList{QString::fromLatin1(Guard)});
    QVERIFY(!preview.isRunning());
}

void TestProjectDesktop::neverGeneratedProjectShowsNoPublishedSize()
{
    openProject(QStringLiteral("site"));
    WidgetProjectDesktop desktop;
    desktop.updateStatistics();
    // Null when the screen is too small for the statistics bar. The test is then skipped, since
    // there is no label to check.
    QLabel *published = desktop.statisticLabel(5);
    if (!published)
        QSKIP("small primary screen: no statistics bar");
    // The angle brackets belong to the surrounding tags, so the dashes must be the whole figure. A
    // size that was never produced reads "---", unlike the plain 0 expected at index 1.
    QVERIFY2(published->text().contains(QStringLiteral(">---<")), qPrintable(published->text()));
    QVERIFY(desktop.statisticLabel(1)->text().contains(QStringLiteral(">0<")));
    QVERIFY(!desktop.statisticLabel(7));
}

// Sets the limit from both sides: 30 characters are shown whole, while 31 are cut to the first 30
// followed by three dots.
void TestProjectDesktop::longNameIsCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    QTest::newRow("30 characters") << thirty << thirty;
    QTest::newRow("31 characters") << thirty + QStringLiteral("4") << thirty + QStringLiteral("...");
}

void TestProjectDesktop::longNameIsCut()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The name of the folder serves as the name of the project, so the long name needs no place in
    // the record.
    openProject(name);
    WidgetProjectDesktop desktop;
    desktop.updateStatistics();
    const QString header = desktop.header()->text();
    // The space before and the closing tag after pin both ends of the name. With 31 characters, an
    // uncut name would have its last character where the dots are expected.
    QVERIFY2(header.contains(QStringLiteral(" ") + shown + QStringLiteral("</span>")), qPrintable(header));
    QVERIFY2(header.contains(QStringLiteral("From your <b>dashboard</b> :</span>")), qPrintable(header));
}

void TestProjectDesktop::longestDateFitsItsLabel()
{
    openProject(QStringLiteral("site"));
    // The last change of the folder is its latest file: a Wednesday of September.
    const QDateTime wednesday(QDate(2026, 9, 30), QTime(12, 0));
    QDirIterator files(Project::instance()->folder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // The time of a file can only be set through an open handle. ReadWrite keeps the content,
        // where WriteOnly alone would empty the project record.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(wednesday, QFileDevice::FileModificationTime));
    }
    WidgetProjectDesktop desktop;
    desktop.updateStatistics();
    QLabel *dates = desktop.datesLabel();
    if (!dates)
        QSKIP("small primary screen: no statistics bar");
    const QString text = dates->text();
    QVERIFY2(text.contains(QLocale().toString(wednesday.date(), QStringLiteral("d MMMM yyyy"))), qPrintable(text));
    // Lays out the same rich text with the label's font but without a width limit, so idealWidth()
    // is the room the text wants, to be compared with the room the label has.
    QTextDocument document;
    document.setDefaultFont(dates->font());
    document.setHtml(text);
    QVERIFY2(document.idealWidth() <= dates->width(), qPrintable(text));
}

void TestProjectDesktop::statisticTitlesShowWhole()
{
    openProject(QStringLiteral("site"));
    // Figures as wide as they come: 1000 kB in each resources folder.
    for (const Project::PathKind kind : {Project::ImagesFolder, Project::FilesFolder, Project::AlbumsFolder}) {
        const QString folder = Project::instance()->path(kind);
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("large.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1000 * 1024 is 1024000 bytes, which makes 1000 when counted in units of 1024. Writing
        // fewer bytes, as on a full disk, fails here.
        QVERIFY(file.write(QByteArray(1000 * 1024, 'x')) == 1000 * 1024);
    }
    WidgetProjectDesktop desktop;
    desktop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desktop));
    desktop.updateStatistics();
    QLabel *published = desktop.statisticLabel(5);
    if (!published)
        QSKIP("small primary screen: no statistics bar");
    QWidget *strip = published->parentWidget();
    // The new texts change the size hints, but the layout would apply them only at a later event.
    // Activating it now makes the geometry read below current.
    strip->layout()->activate();
    for (int index = 0; index <= 5; ++index) {
        const QLabel *label = desktop.statisticLabel(index);
        const QString where = QStringLiteral("label %1 from %2 to %3, %4 wide for %5, strip %6 wide")
                                  .arg(index).arg(label->x()).arg(label->geometry().right()).arg(label->width())
                                  .arg(label->sizeHint().width()).arg(strip->width());
        // A label narrower than its size hint would cut its text.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(where));
        // right() is the last pixel inside the label, x + width - 1, hence the strict comparison:
        // a label at 100 that is 50 wide ends at 149 and just fits a strip of 150.
        QVERIFY2(label->geometry().right() < strip->width(), qPrintable(where));
    }
    QVERIFY(published->text().contains(QStringLiteral("Published site size")));
    // Written to the working directory on each complete run, and a failed save fails the test,
    // unlike the optional pictures taken through SL_PICTURES.
    QVERIFY(desktop.grab().save(QDir::current().absoluteFilePath(QStringLiteral("projectdesktop_statistics.png"))));
}

void TestProjectDesktop::boardHoldsEveryTile()
{
    openProject(QStringLiteral("site"));
    WidgetProjectDesktop desktop;
    QCOMPARE(desktop.size(), QSize(1200, 800));
    TuileBoardWidget *board = desktop.tileBoard();
    // Tiles are looked up by identifier, which is independent of the label shown. The identifier
    // doubles as the failure message.
    for (const char *identifier : {"edit_pages", "styles_fonts", "preview", "publish", "visit"})
        QVERIFY2(board->getTuile(QString::fromLatin1(identifier)), identifier);
    // Fourteen tiles, and the backup tile only with a main window to export through.
    QVERIFY(board->findChildren<TuileItemWidget *>().size() >= 13);
    QVERIFY(desktop.grab().save(QDir::current().absoluteFilePath(QStringLiteral("projectdesktop.png"))));
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestProjectDesktop)
#include "tst_projectdesktop.moc"
