/*
 * Exports projects to archives and imports them again in temporary folders, checking the results
 * with unzip, zipinfo, diff and python3 as well as through the program's own code. The archive
 * tests start with a Scratch, which points the shared AppSettings at a projects folder of its own;
 * they then build a project or an archive, answer dialogs and file choices through hooks in place
 * of a user, and compare what is left on disk. The hooks, the open project, the wallet file and
 * the settings are shared by the whole process, so cleanup() resets what one test could pass on to
 * the next. The test of interrupted imports starts this same executable with --cut-import, which
 * main() hands to runCutImport() before Qt Test sees the arguments.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFolderStaging.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/ImportExport/ConfirmSavePublicationSettingsDialog.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Files/FileUtils.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// Project archives written and read back: the archive's entries and comment as the zip tools see
// them, archives made by other tools, hostile entries and names, failures that must leave
// nothing behind, and the server settings an archive carries into the wallet.
namespace {

// A projects folder of its own, which the settings point at while it lives, and a folder for
// archives beside it.
class Scratch
{
public:
    Scratch()
    {
        // A custom folder that does not exist is forgotten.
        QDir().mkpath(customFolder());
        // The flag and the path are set before the validation, which judges what the settings hold
        // at that moment. projects() asks the settings, so it is called only after that.
        AppSettings *settings = AppSettings::instance();
        settings->setHasCustomProjectsFolder(true);
        settings->setCustomProjectsFolder(customFolder());
        settings->validateCustomProjectsFolder();
        QDir().mkpath(projects());
        QDir().mkpath(archives());
    }

    // The folder getters here that build on mDir end with a slash, so callers append a file name
    // directly.
    QString root() const { return mDir.path() + QLatin1Char('/'); }
    QString customFolder() const { return mDir.path() + QStringLiteral("/home/"); }
    // Asked of the settings at each call, so the tests look in the folder the import itself would
    // use.
    QString projects() const { return AppSettings::instance()->projectsFolder(); }
    QString archives() const { return mDir.path() + QStringLiteral("/archives/"); }
    // Without QDir::Hidden, names that start with a dot are not listed. A test that must see
    // hidden leftovers lists the folder itself with that flag. Sorting by name lets the result be
    // compared with a literal list.
    QStringList entries() const
    {
        return QDir(projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    // Removes the whole tree when the Scratch goes out of scope. The settings keep the old path
    // until the next Scratch replaces it.
    QTemporaryDir mDir;
};

// The fixture project: a record, a page, a resource, its publication settings and a second file
// whose name ends like them, and a hidden file.
bool writeProject(const QString &folder, const QString &host)
{
    Project record;
    (void)record.createHomePage(folder);
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return false;
    PublicationSettings settings;
    // With an empty host the server settings keep their defaults, yet the settings file is still
    // saved. Tests that expect an untouched wallet build their project this way.
    if (!host.isEmpty()) {
        FTPSettingsSerializable ftp;
        ftp.fromString(QStringLiteral("<FTPSettingsSerializable><protocol val=\"1\"/><host val=\"%1\"/>"
                                      "<user val=\"me\"/></FTPSettingsSerializable>")
                           .arg(host));
        ServerSettings server;
        server.setFtpSettings(ftp);
        settings.setServerSettings(server);
    }
    // The chain stops at the first write that fails, so false can mean a partly filled folder. The
    // names matter to the tests: old_publication_settings.xml is expected to stay out of an
    // archive made without publication settings, and .hidden out of both kinds.
    return settings.save(folder + QStringLiteral("settings/publication_settings.xml"))
        && TestSupport::writeFile(folder + QStringLiteral("resources/sl_files/old_publication_settings.xml"), "<x/>")
        && TestSupport::writeFile(folder + QStringLiteral("resources/sl_files/brochure.pdf"), "%PDF")
        && TestSupport::writeFile(folder + QStringLiteral("resources/sl_images/photo.jpg"), QByteArray(3000, 'p'))
        && TestSupport::writeFile(folder + QStringLiteral(".hidden"), "not archived");
}

// Lines of a program's output.
QStringList outputLines(const TestSupport::ProcessResult &result)
{
    // Blank lines are dropped, so an index into the result counts only lines that hold text.
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Entry names as unzip lists them.
QStringList unzipNames(const QString &unzip, const QString &archive)
{
    // The -Z1 option prints bare names, one to a line. They are sorted because the order of
    // entries inside the archive is not what the callers check.
    QStringList names;
    for (const QString &line : outputLines(TestSupport::run(unzip, {QStringLiteral("-Z1"), archive})))
        names << line.trimmed();
    names.sort();
    return names;
}

// Runs python to write an archive with zipfile: script receives the path as sys.argv[1] and the
// module as z.
bool pythonZip(const QString &archive, const QString &body)
{
    const QString python = TestSupport::findProgram(QStringLiteral("python3"));
    // The body lands inside the with block, so each of its lines needs the four-space indent and a
    // line break before the next. Leaving the block closes the archive and writes its directory.
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n")
        + body;
    // After -c and the script, python numbers the remaining arguments from 1, which is how the
    // archive path becomes sys.argv[1].
    const TestSupport::ProcessResult result = TestSupport::run(python, {QStringLiteral("-c"), script, archive});
    return result.exitCode == 0;
}

// How the child of a cut import is cut: killed by its parent while it reads an entry, or by
// the system as it writes past the size a file may have, as a full disk cuts a write.
enum Cut { KillWhileHeld, SizeLimitSignal };
// In bytes, and applied to each file, not to their sum. The big file of the cut import is twice
// this, 200000 bytes, so writing it crosses the limit, while the small files written before it
// stay well below.
const qint64 kChildFileSizeLimit = 100000;

// The child's side of a cut import (this test run again by its parent): imports the archive,
// or copies the folder, into the projects folder, and never returns. Held, it writes the
// marker file once the held entry is reached and waits there for the kill.
int runCutImport(const QStringList &arguments)
{
    // The positions match the list that importCutShortLeavesNothingListed() passes after
    // --cut-import: kind, source, custom folder, cut, marker. Change both together.
    const QString kind = arguments.value(0);
    const QString source = arguments.value(1);
    const QString customFolder = arguments.value(2);
    const Cut cut = Cut(arguments.value(3).toInt());
    const QString marker = arguments.value(4);
    // The child is a new process and knows nothing of the settings its parent holds in memory. It
    // points them at the parent's folder by hand, because a Scratch here would make a separate
    // one.
    AppSettings *settings = AppSettings::instance();
    settings->setHasCustomProjectsFolder(true);
    settings->setCustomProjectsFolder(customFolder);
    settings->validateCustomProjectsFolder();
    if (cut == KillWhileHeld) {
        // Entries before the big one pass through at once, so project.xml and the page are already
        // handled when the import stops. The marker is written before the endless wait, since the
        // parent kills only after seeing it.
        ProjectImportExport::setEntryHookForTests([marker](const QString &entry) {
            if (entry != QLatin1String("resources/big.bin"))
                return;
            (void)TestSupport::writeFile(marker, "held");
            for (;;)
                QThread::sleep(1);
        });
    } else {
        // The default action of this signal ends the process. Were it ignored, a setting that a
        // started program inherits, the write would merely fail and the import could finish
        // through its ordinary error path.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{rlim_t(kChildFileSizeLimit), rlim_t(kChildFileSizeLimit)};
        // The codes 3 and 2 are both normal exits, so the parent's check for a crash fails on
        // either, and the number tells a limit that could not be set from an import that ran to
        // its end.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
    }
    QString name;
    QString error;
    // The two kinds take different routes into the projects folder: an archive through
    // ProjectImportExport, a folder through WidgetProjectManager.
    if (kind == QLatin1String("archive"))
        (void)ProjectImportExport::importProject(nullptr, source, &name, &error, QString());
    else
        (void)WidgetProjectManager().importFolder(source, &name, &error);
    // Reached only when the cut did not come.
    return 2;
}

} // namespace

// Qt Test runs the private slots by itself: initTestCase() once at the start, each test once per
// row of the slot with the same name and _data at its end, and cleanup() after every row. The
// tests build their own folders and do not count on the order.
class TestProjectArchives : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void exportWritesRelativeEntries_data();
    void exportWritesRelativeEntries();
    void exportCancelled();
    void unreadableFileLeavesNoArchive();
    void exportIntoTheProjectFolderLeavesTheEarlierArchiveOut_data();
    void exportIntoTheProjectFolderLeavesTheEarlierArchiveOut();
    void exportOnANearlyFullDisk_data();
    void exportOnANearlyFullDisk();
    void importOtherArchives_data();
    void importOtherArchives();
    void failedImportLeavesNothing();
    void importOntoAFullDiskSaysTheFileAndTheReason_data();
    void importOntoAFullDiskSaysTheFileAndTheReason();
    void importTwiceGivesNextName();
    void importCutShortLeavesNothingListed_data();
    void importCutShortLeavesNothingListed();
    void commandLine_data();
    void commandLine();
    void confirmationDialog();
};

void TestProjectArchives::initTestCase()
{
    // These are the outside programs that the tests look up again by name later. A test that runs
    // another one needs its line here.
    SL_REQUIRE_PROGRAM(unzip, "unzip");
    SL_REQUIRE_PROGRAM(zipinfo, "zipinfo");
    SL_REQUIRE_PROGRAM(zip, "zip");
    SL_REQUIRE_PROGRAM(python, "python3");
    SL_REQUIRE_PROGRAM(diff, "diff");
}

void TestProjectArchives::cleanup()
{
    // Several of the installed functions hold references to local variables of the test, which are
    // gone once it returns. Resetting them here, where Qt Test also arrives after a failed or
    // skipped row, keeps a later test from calling them.
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    ProjectImportExport::setFileAsker(ProjectImportExport::FileAsker());
    ProjectImportExport::setFileOpenerForTests(ProjectImportExport::FileOpener());
    Project::instance()->closeProject();
    // The export test counts the servers in the wallet from zero, so entries must not survive from
    // one row to the next.
    QFile::remove(ConnexionWalletManager::walletFilePath());
    // The folder last exported to was inside a Scratch that has been removed by now.
    AppSettings::instance()->setExportLastFolder(QString());
}

void TestProjectArchives::exportWritesRelativeEntries_data()
{
    QTest::addColumn<bool>("integrate");
    QTest::newRow("without publication settings") << false;
    QTest::newRow("with publication settings") << true;
}

void TestProjectArchives::exportWritesRelativeEntries()
{
    QFETCH(bool, integrate);
    const QString unzip = TestSupport::findProgram(QStringLiteral("unzip"));
    const QString zipinfo = TestSupport::findProgram(QStringLiteral("zipinfo"));
    const QString diff = TestSupport::findProgram(QStringLiteral("diff"));
    Scratch scratch;
    const QString source = scratch.projects() + QStringLiteral("Site/");
    QVERIFY(writeProject(source, QStringLiteral("ftp.example.org")));
    QVERIFY(Project::instance()->openProject(source, false));
    // The stored choice starts as the opposite of the one the answerer will make. With integrate
    // true, the setting is false, the box must open unchecked, the answerer checks it, and the
    // setting must end up true. Starting equal, the later checks could not tell a saved choice
    // from an untouched one.
    AppSettings::instance()->setSavePubSettingsInArchive(!integrate);
    AppSettings::instance()->setExportLastFolder(scratch.archives());

    // Starts at the value that the later comparison rejects, so the test fails if the confirmation
    // is never shown.
    bool offered = integrate;
    DialogBase::setTestAnswerer([&offered, integrate](QDialog &dialog) {
        auto *confirm = qobject_cast<ConfirmSavePublicationSettingsDialog *>(&dialog);
        // Any other dialog is answered with 0, the result of a rejected dialog.
        if (!confirm)
            return 0;
        offered = confirm->integrateBox()->isChecked();
        confirm->integrateBox()->setChecked(integrate);
        confirm->accept();
        return confirm->result();
    });
    QString proposed;
    QString filter;
    const QString archive = scratch.archives() + QStringLiteral("Site.slprj");
    // The proposed path is kept only when the request is for saving; otherwise it stays empty and
    // the check of its folder fails. The returned path is fixed, so the rest of the test does not
    // depend on the time in the proposed name.
    ProjectImportExport::setFileAsker([&](QWidget *, bool save, const QString &, const QString &start,
                                          const QString &shownFilter) {
        proposed = save ? start : QString();
        filter = shownFilter;
        return archive;
    });
    // An older archive of that name is replaced.
    QVERIFY(TestSupport::writeFile(archive, "older"));
    QString fileName;
    QString error;
    QVERIFY2(ProjectImportExport::exportProject(nullptr, Project::instance(), &fileName, &error), qPrintable(error));

    QCOMPARE(offered, !integrate);
    QCOMPARE(AppSettings::instance()->savePubSettingsInArchive(), integrate);
    QCOMPARE(fileName, QStringLiteral("Site.slprj"));
    QCOMPARE(filter, QStringLiteral("SL archives (*.slprj)"));
    // The proposed name holds the project name, the date and the time as hours, an h and minutes.
    // Only the date is captured, for the check below.
    const QRegularExpression name(QStringLiteral("^Site_(\\d{4}-\\d\\d-\\d\\d)-\\d\\dh\\d\\d\\.slprj$"));
    QVERIFY2(proposed.startsWith(scratch.archives()), qPrintable(proposed));
    const QRegularExpressionMatch match = name.match(QFileInfo(proposed).fileName());
    QVERIFY2(match.hasMatch(), qPrintable(proposed));
    // One day of difference is allowed, so a run that passes midnight between the export and this
    // line still succeeds.
    QVERIFY(qAbs(QDate::fromString(match.captured(1), Qt::ISODate).daysTo(QDate::currentDate())) <= 1);
    // The setting is expected without the trailing slash, which cleanPath() removes from the
    // test's own path.
    QCOMPARE(AppSettings::instance()->exportLastFolder(), QDir::cleanPath(scratch.archives()));

    QStringList expected = {"elements/pages/home.xml", "project.xml", "resources/sl_files/brochure.pdf",
                            "resources/sl_images/photo.jpg"};
    // The file that only ends like the publication settings follows the same choice as the real
    // one: both are in the archive or neither is.
    if (integrate)
        expected << "resources/sl_files/old_publication_settings.xml" << "settings/publication_settings.xml";
    expected.sort();
    const QStringList names = unzipNames(unzip, archive);
    // The home page's side file travels with it.
    QStringList withoutSideFiles = names.filter(QRegularExpression(QStringLiteral("^(?!.*\\$vdatas)")));
    // The filter keeps the names that do not contain $vdatas. They must match the list exactly, so
    // an extra file such as .hidden would show up here.
    QCOMPARE(withoutSideFiles, expected);
    // The second line that holds text is the archive comment: the project name followed by the
    // marker for its encoding. With fewer lines value(1) gives an empty string and the comparison
    // fails.
    QCOMPARE(outputLines(TestSupport::run(zipinfo, {QStringLiteral("-z"), archive})).value(1),
             QStringLiteral("Site#codec#UTF-8"));

    // Read back into the projects folder beside the source.
    QString imported;
    // The source still occupies the name Site in the same projects folder, so the import has to
    // take the next one, Site (1).
    QVERIFY2(ProjectImportExport::importProject(nullptr, archive, &imported, &error, QString()), qPrintable(error));
    QCOMPARE(imported, QStringLiteral("Site (1)"));
    // The settings folder held only the publication settings.
    const TestSupport::ProcessResult compared
        = TestSupport::run(diff, {QStringLiteral("-r"), source, scratch.projects() + imported});
    // A recursive diff prints nothing for equal files, so these lines are the complete difference
    // between the source and the import. A changed byte in any file would add a line that is not
    // expected.
    QStringList differences = outputLines(compared);
    QStringList expectedDifferences = {QStringLiteral("Only in %1: .hidden").arg(source)};
    // The source path already ends with a slash, so the folder names are joined to it directly, as
    // diff prints them. A folder missing on one side is reported once by its own name, not file by
    // file.
    if (!integrate)
        expectedDifferences << QStringLiteral("Only in %1resources/sl_files: old_publication_settings.xml").arg(source)
                            << QStringLiteral("Only in %1: settings").arg(source);
    differences.sort();
    expectedDifferences.sort();
    QCOMPARE(differences, expectedDifferences);

    // The carried server joins the wallet once, under the import's name.
    const QList<ServerSettings> wallet = ConnexionWalletManager().settingsList();
    QCOMPARE(wallet.size(), integrate ? 1 : 0);
    if (integrate) {
        QCOMPARE(wallet.first().name(), QStringLiteral("Import Site (1)"));
        // Importing the same archive again makes another project folder, but its server is already
        // in the wallet, so the count stays at one.
        QVERIFY(ProjectImportExport::importProject(nullptr, archive, &imported, &error, QString()));
        QCOMPARE(imported, QStringLiteral("Site (2)"));
        QCOMPARE(ConnexionWalletManager().settingsList().size(), 1);
    }
}

void TestProjectArchives::exportCancelled()
{
    Scratch scratch;
    const QString source = scratch.projects() + QStringLiteral("Site/");
    QVERIFY(writeProject(source, QStringLiteral("ftp.example.org")));
    QVERIFY(Project::instance()->openProject(source, false));
    // Starts as true while the first answerer clears the box before cancelling. Finding true
    // afterwards shows that a cancelled dialog does not store the changed box.
    AppSettings::instance()->setSavePubSettingsInArchive(true);
    int asked = 0;
    ProjectImportExport::setFileAsker([&asked](QWidget *, bool, const QString &, const QString &, const QString &) {
        ++asked;
        return QString();
    });
    // A cancelled export and a failed one both return false, and only the error text tells them
    // apart. The text starts filled so that the checks prove that the export empties it.
    QString fileName;
    QString error = QStringLiteral("left");
    // The confirmation cancelled: no file asked for, the choice kept.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        if (auto *confirm = qobject_cast<ConfirmSavePublicationSettingsDialog *>(&dialog))
            confirm->integrateBox()->setChecked(false);
        // Returns 0 without accepting, which counts as a cancel.
        return 0;
    });
    QVERIFY(!ProjectImportExport::exportProject(nullptr, Project::instance(), &fileName, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(asked, 0);
    QVERIFY(AppSettings::instance()->savePubSettingsInArchive());
    // The file choice cancelled.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    QVERIFY(!ProjectImportExport::exportProject(nullptr, Project::instance(), &fileName, &error));
    QVERIFY(error.isEmpty());
    // The count is still that of both exports together: the first stopped before the file choice,
    // the second reached it once and got an empty path.
    QCOMPARE(asked, 1);
    QVERIFY(QDir(scratch.archives()).isEmpty());
}

void TestProjectArchives::unreadableFileLeavesNoArchive()
{
    Scratch scratch;
    const QString source = scratch.projects() + QStringLiteral("Site/");
    QVERIFY(writeProject(source, QStringLiteral("ftp.example.org")));
    QVERIFY(Project::instance()->openProject(source, false));
    const QString archive = scratch.archives() + QStringLiteral("Site.slprj");
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    ProjectImportExport::setFileAsker(
        [&archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    // Refusing the file through the hook also works when the tests run as root, whom permission
    // bits do not stop from reading. The other files open normally, so the export fails at this
    // file and not at its start.
    ProjectImportExport::setFileOpenerForTests([](QFile &file) {
        if (file.fileName().endsWith(QLatin1String("resources/sl_images/photo.jpg")))
            return false;
        return file.open(QIODevice::ReadOnly);
    });
    QString fileName;
    QString error;
    QVERIFY(!ProjectImportExport::exportProject(nullptr, Project::instance(), &fileName, &error));
    // The message gives the path relative to the project folder, not the full one.
    QCOMPARE(error, QStringLiteral("can't open resources/sl_images/photo.jpg"));
    // The file had been chosen and the export begun, yet no Site.slprj may remain, not even an
    // incomplete one.
    QVERIFY(QDir(scratch.archives()).isEmpty());
}

void TestProjectArchives::exportIntoTheProjectFolderLeavesTheEarlierArchiveOut_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the project folder") << false;
    QTest::newRow("the project folder through a link") << true;
}

// An archive saved into the project folder over an earlier one of its name holds the project's
// files only, as one saved elsewhere does.
void TestProjectArchives::exportIntoTheProjectFolderLeavesTheEarlierArchiveOut()
{
    QFETCH(bool, throughLink);
    const QString unzip = TestSupport::findProgram(QStringLiteral("unzip"));
    Scratch scratch;
    const QString source = scratch.projects() + QStringLiteral("Site/");
    QVERIFY(writeProject(source, QStringLiteral("ftp.example.org")));
    QString error;
    const QString elsewhere = scratch.archives() + QStringLiteral("Site.slprj");
    // This archive is the reference. It is written outside the project while the project holds no
    // archive yet, so its entries are the project's files alone.
    QVERIFY2(ProjectImportExport::zipProject(source, QStringLiteral("Site"), elsewhere, &error, true), qPrintable(error));
    const QString inside = source + QStringLiteral("Site.slprj");
    // Puts an archive in the place the next one will be written to. If the export took it for a
    // project file, the new list would have one entry more, Site.slprj.
    QVERIFY(QFile::copy(elsewhere, inside));
    QString chosen = inside;
    // Through the link the chosen path no longer begins with the project folder's path, though it
    // leads to the same file. Comparing the two paths as text would miss that.
    if (throughLink) {
        QVERIFY(QFile::link(source, scratch.root() + QStringLiteral("linked")));
        chosen = scratch.root() + QStringLiteral("linked/Site.slprj");
    }

    QVERIFY2(ProjectImportExport::zipProject(source, QStringLiteral("Site"), chosen, &error, true), qPrintable(error));

    QCOMPARE(unzipNames(unzip, inside), unzipNames(unzip, elsewhere));
}

void TestProjectArchives::exportOnANearlyFullDisk_data()
{
    QTest::addColumn<int>("pagesShort");
    QTest::addColumn<bool>("earlier");
    // Gives ten rows: room for everything and four shortages, each with and without an earlier
    // archive.
    for (const bool earlier : {false, true}) {
        const char *over = earlier ? "over an earlier archive" : "alone";
        QTest::addRow("room for all of it, %s", over) << 0 << earlier;
        for (const int pages : {1, 2, 3, 5})
            QTest::addRow("%d page(s) short, %s", pages, over) << pages << earlier;
    }
}

// The archive's directory is written last, as the zip library closes it: a disk that cannot take
// the archive's last pages either gets an archive that opens, or the export fails, says the file
// and the system's reason, and leaves the earlier archive of that name byte for byte.
void TestProjectArchives::exportOnANearlyFullDisk()
{
    QFETCH(int, pagesShort);
    QFETCH(bool, earlier);
    const QString unzip = TestSupport::findProgram(QStringLiteral("unzip"));
    Scratch scratch;
    const QString source = scratch.projects() + QStringLiteral("Site/");
    QVERIFY(writeProject(source, QString()));
    // Bytes that do not compress: the archive spans pages of its own.
    QByteArray noise(40 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so the archive's size, and with it each
    // row, can be repeated.
    QRandomGenerator random(115);
    // The range is counted in 32-bit words, not bytes: 40960 bytes make 10240 of them.
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / int(sizeof(quint32)));
    QVERIFY(TestSupport::writeFile(source + QStringLiteral("resources/sl_images/noise.png"), noise));
    QVERIFY(Project::instance()->openProject(source, false));
    QString error;
    // Written outside the archives folder, so it takes no room on the small disk and is not among
    // the names listed there at the end.
    const QString measured = scratch.root() + QStringLiteral("measured.slprj");
    QVERIFY(ProjectImportExport::zipProject(source, QStringLiteral("Site"), measured, &error, false));
    // Rounds up to whole pages of 4096 bytes: 4096 bytes count as one page, 4097 as two.
    const qint64 pages = (QFileInfo(measured).size() + 4095) / 4096;

    // Placed over the archives folder, so files meant for it are written after this line. Declared
    // after the Scratch, the disk is also destroyed before the temporary folder is removed.
    SmallDisk disk(scratch.archives(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString archive = scratch.archives() + QStringLiteral("Site.slprj");
    const QByteArray earlierBytes = earlier ? QByteArray(9000, 'e') : QByteArray();
    if (earlier)
        QVERIFY(TestSupport::writeFile(archive, earlierBytes));
    // The argument is the room to leave free. For an archive of 13 pages that is to be 2 short, 11
    // pages or 45056 bytes remain. The earlier archive is written first, so the new one has to fit
    // beside it, not in its place.
    QVERIFY(disk.fill((pages - pagesShort) * 4096));

    AppSettings::instance()->setSavePubSettingsInArchive(false);
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    ProjectImportExport::setFileAsker(
        [&archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    QString fileName;
    const bool exported = ProjectImportExport::exportProject(nullptr, Project::instance(), &fileName, &error);

    // The filler is the disk's own hidden file. Hidden files are listed too, so a temporary file
    // left behind by the export would break the comparison.
    QStringList expectedNames = {QStringLiteral(".filler.bin")};
    if (exported || earlier)
        expectedNames << QStringLiteral("Site.slprj");
    QCOMPARE(QDir(scratch.archives()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expectedNames);
    if (exported) {
        // Together with the check after this block, this fixes the outcome of each row: success
        // exactly when no page is missing, failure otherwise.
        QVERIFY2(pagesShort == 0, "an archive that lacks pages was said written");
        // The -t option reads every entry and compares its checksum, so a directory that merely
        // looks complete is not enough.
        const TestSupport::ProcessResult tested = TestSupport::run(unzip, {QStringLiteral("-t"), archive});
        QVERIFY2(tested.exitCode == 0, tested.out.constData());
        return;
    }
    QVERIFY2(pagesShort > 0, qPrintable(error));
    // The system's text for a full disk must reach the user, together with the archive's own path
    // and not that of some temporary file.
    QCOMPARE(error, FileUtils::unwrittenFileText(archive, qt_error_string(ENOSPC)));
    if (earlier)
        QCOMPARE(TestSupport::readFile(archive), earlierBytes);
}

void TestProjectArchives::importOtherArchives_data()
{
    QTest::addColumn<QString>("zipBody");
    QTest::addColumn<QString>("proposition");
    QTest::addColumn<QString>("imported");
    // The smallest project file these rows use. The line is indented for the with block in
    // pythonZip(), and further lines are added after it.
    const QString project = QStringLiteral("    z.writestr('project.xml', '<ROOT_MOBJECT class=\"Project\"/>')\n");
    // This body is not python but a keyword that makes the test run the zip program on a folder.
    // An empty third column, as in the two rows after this one, means that the import must be
    // refused.
    QTest::newRow("zip -r: folder entries, no comment") << QStringLiteral("zip -r") << QString() << "imported_project";
    QTest::newRow("entry climbing out") << project + QStringLiteral("    z.writestr('../evil.txt', 'out')\n")
                                        << QString() << QString();
    QTest::newRow("absolute entry") << project + QStringLiteral("    z.writestr('/tmp/sl_evil_absolute.txt', 'out')\n")
                                    << QString() << QString();
    // Only the last part of the comment, x, serves as the project name, so the comment cannot lead
    // out of the projects folder.
    QTest::newRow("comment climbing") << project + QStringLiteral("    z.comment = b'../../x'\n") << QString() << "x";
    // The test puts a folder named E there beforehand. It holds no project, but its name is taken
    // all the same, so the import becomes E (1).
    QTest::newRow("comment naming a plain folder") << project + QStringLiteral("    z.comment = b'E'\n") << QString()
                                                   << "E (1)";
    // This row and the next mark the limit: a comment of 128 characters is used as the name, while
    // one of 129 is passed over for the default name.
    QTest::newRow("comment of 128 characters") << project + QStringLiteral("    z.comment = b'n' * 128\n") << QString()
                                               << QString(128, QLatin1Char('n'));
    QTest::newRow("comment of 129 characters") << project + QStringLiteral("    z.comment = b'n' * 129\n") << QString()
                                               << "imported_project";
    // A name passed by the caller goes before the one in the archive's comment.
    QTest::newRow("proposition wins") << project + QStringLiteral("    z.comment = b'Other'\n") << "Chosen" << "Chosen";
    QTest::newRow("our marker, whole comment") << project + QStringLiteral("    z.comment = b'Shop#codec#UTF-8'\n")
                                               << QString() << "Shop";
}

void TestProjectArchives::importOtherArchives()
{
    QFETCH(QString, zipBody);
    QFETCH(QString, proposition);
    QFETCH(QString, imported);
    Scratch scratch;
    // Serves two purposes: it occupies the name E for one row, and in every row its single file
    // must still be there alone, which shows that no import wrote into a folder it did not make.
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("E/keep.txt"), "mine"));
    const QStringList before = scratch.entries();
    const QString archive = scratch.archives() + QStringLiteral("other.zip");
    if (zipBody == QLatin1String("zip -r")) {
        const QString folder = scratch.root() + QStringLiteral("made/");
        QVERIFY(TestSupport::writeFile(folder + QStringLiteral("project.xml"), "<ROOT_MOBJECT class=\"Project\"/>"));
        QVERIFY(TestSupport::writeFile(folder + QStringLiteral("elements/pages/home.xml"), "<PAGE/>"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("resources/empty")));
        QProcess zip;
        // Zipping the dot from inside the folder gives entries relative to the project, without
        // the name of the folder around it.
        zip.setWorkingDirectory(folder);
        zip.start(TestSupport::findProgram(QStringLiteral("zip")), {QStringLiteral("-q"), QStringLiteral("-r"), archive,
                                                                    QStringLiteral(".")});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
    } else {
        QVERIFY(pythonZip(archive, zipBody));
    }

    QString name;
    QString error;
    const bool ok = ProjectImportExport::importProject(nullptr, archive, &name, &error, proposition);
    QCOMPARE(QDir(scratch.projects() + QStringLiteral("E")).entryList(QDir::Files), QStringList({"keep.txt"}));
    if (imported.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        // The valid project.xml came first in these archives, so a refusal must also take back, or
        // never make, the project folder.
        QCOMPARE(scratch.entries(), before);
        // The entry climbs one level from wherever it is unpacked, so the file is looked for both
        // in the projects folder and in the custom folder.
        QVERIFY(!QFileInfo::exists(scratch.projects() + QStringLiteral("evil.txt")));
        QVERIFY(!QFileInfo::exists(scratch.root() + QStringLiteral("home/evil.txt")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/sl_evil_absolute.txt")));
        return;
    }
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(name, imported);
    QVERIFY(QFileInfo::exists(scratch.projects() + imported + QStringLiteral("/project.xml")));
    if (zipBody == QLatin1String("zip -r")) {
        QVERIFY(QFileInfo::exists(scratch.projects() + imported + QStringLiteral("/elements/pages/home.xml")));
        // This folder holds no file, so it can only come from its own entry in the archive.
        QVERIFY(QFileInfo(scratch.projects() + imported + QStringLiteral("/resources/empty")).isDir());
    }
}

void TestProjectArchives::failedImportLeavesNothing()
{
    Scratch scratch;
    const QString archive = scratch.archives() + QStringLiteral("damaged.slprj");
    // Stored without compression, then a byte of the second entry changed: its checksum fails.
    QVERIFY(pythonZip(archive, QStringLiteral("    z.writestr('project.xml', '<ROOT_MOBJECT class=\"Project\"/>')\n"
                                              "    z.writestr('elements/pages/home.xml', 'PAGE' * 50)\n")));
    QByteArray bytes = TestSupport::readFile(archive);
    // The content can be searched for because it is stored as it is. The entry's name has pages in
    // small letters and does not match. Without a match the index would be -1, which the next line
    // rejects.
    const int page = bytes.indexOf("PAGEPAGE");
    QVERIFY(page > 0);
    // Replaces a G by an X, ten bytes into the repeated PAGE. The length stays the same, so the
    // sizes and offsets in the archive still fit and only the checksum is wrong.
    bytes[page + 10] = 'X';
    QVERIFY(TestSupport::writeFile(archive, bytes));

    QString name;
    QString error;
    // The project file before the damaged page is intact, so the import can fail after it has
    // already written something.
    QVERIFY(!ProjectImportExport::importProject(nullptr, archive, &name, &error, QStringLiteral("Damaged")));
    QVERIFY(!error.isEmpty());
    QCOMPARE(scratch.entries(), QStringList());
}

void TestProjectArchives::importOntoAFullDiskSaysTheFileAndTheReason_data()
{
    QTest::addColumn<int>("pagesShort");
    // A negative value stands for no free room at all; the number of pages is not used then.
    QTest::newRow("no room") << -1;
    QTest::newRow("the last page short") << 1;
}

// The projects' disk cannot take the project: the import names the file it could not write and
// the system's reason, and leaves no folder of the project.
void TestProjectArchives::importOntoAFullDiskSaysTheFileAndTheReason()
{
    QFETCH(int, pagesShort);
    Scratch scratch;
    // Kept outside the projects folder, so the small disk mounted there does not hide it and the
    // name Site is free for the import.
    const QString source = scratch.root() + QStringLiteral("elsewhere/Site/");
    QVERIFY(writeProject(source, QString()));
    QByteArray noise(12 * 1024, Qt::Uninitialized);
    QRandomGenerator(115).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / int(sizeof(quint32)));
    QVERIFY(TestSupport::writeFile(source + QStringLiteral("resources/sl_images/noise.png"), noise));
    qint64 pages = 0;
    QStringList files;
    FileUtils::listFilesInFileSystem(source, files, true);
    // Every file takes whole pages of its own, so each is rounded up before adding: the photo of
    // 3000 bytes counts as one page and the 12288 bytes of noise as three. Rounding only the sum
    // would come out too low.
    for (const QString &file : qAsConst(files))
        pages += (QFileInfo(source + file).size() + 4095) / 4096;
    const QString archive = scratch.archives() + QStringLiteral("site.slprj");
    QString error;
    QVERIFY(ProjectImportExport::zipProject(source, QStringLiteral("Site"), archive, &error, true));

    SmallDisk disk(scratch.projects(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(disk.fill(pagesShort < 0 ? 0 : (pages - pagesShort) * 4096));

    QString name;
    QVERIFY(!ProjectImportExport::importProject(nullptr, archive, &name, &error, QString()));
    // Named as the archive names the project.
    QVERIFY2(error.startsWith(QStringLiteral("The file ") + scratch.projects() + QStringLiteral("Site/")), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral(" could not be written: ") + qt_error_string(ENOSPC)), qPrintable(error));
    // The disk's filler file starts with a dot and so does not appear in this list.
    QCOMPARE(scratch.entries(), QStringList());
}

void TestProjectArchives::importTwiceGivesNextName()
{
    Scratch scratch;
    // The accented letter has to survive the way into the archive's comment and back into a folder
    // name. The source lies outside the projects folder, so the first import finds the plain name
    // free.
    const QString source = scratch.root() + QStringLiteral("elsewhere/Café/");
    QVERIFY(writeProject(source, QString()));
    const QString archive = scratch.archives() + QStringLiteral("cafe.slprj");
    QString error;
    QVERIFY(ProjectImportExport::zipProject(source, QStringLiteral("Café"), archive, &error, true));
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        QString name;
        QVERIFY2(ProjectImportExport::importProject(nullptr, archive, &name, &error, QString()), qPrintable(error));
        names << name;
    }
    QCOMPARE(names, QStringList({QStringLiteral("Café"), QStringLiteral("Café (1)")}));
    // A project never published carries no server into the wallet.
    QVERIFY(ConnexionWalletManager().settingsList().isEmpty());
}

void TestProjectArchives::importCutShortLeavesNothingListed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cut");
    // Only an archive is held: the hook waits for the entry resources/big.bin, which the folder to
    // copy does not have, its big file being in resources/sl_files.
    QTest::newRow("archive, killed while an entry is held") << "archive" << int(KillWhileHeld);
    QTest::newRow("archive, killed past the file size") << "archive" << int(SizeLimitSignal);
    QTest::newRow("folder, killed past the file size") << "folder" << int(SizeLimitSignal);
}

// An import or a folder copy whose process is killed once the project file is written leaves
// nothing that the chooser lists; the next import removes what it left and comes in whole.
void TestProjectArchives::importCutShortLeavesNothingListed()
{
    QFETCH(QString, kind);
    QFETCH(int, cut);
    Scratch scratch;
    // Twice the child's limit, and the same bytes that the python line writes, so the file can be
    // compared after the final import.
    const QByteArray big(2 * kChildFileSizeLimit, 'b');
    const QString archive = scratch.archives() + QStringLiteral("site.slprj");
    // The project file comes first, the big file last.
    QVERIFY(pythonZip(archive, QStringLiteral("    z.comment = b'Site#codec#UTF-8'\n"
                                              "    z.writestr('project.xml', '<ROOT_MOBJECT class=\"Project\"/>')\n"
                                              "    z.writestr('elements/pages/home.xml', '<PAGE/>')\n"
                                              "    z.writestr('resources/big.bin', 'b' * %1)\n")
                                   .arg(big.size())));
    const QString folder = scratch.root() + QStringLiteral("elsewhere/Site/");
    QVERIFY(writeProject(folder, QString()));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("resources/sl_files/big.bin"), big));
    const QString marker = scratch.root() + QStringLiteral("held");

    QProcess child;
    // Lets the child's messages appear in the output of this test, where they help when the child
    // stops for another reason.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cut-import"), kind, kind == QLatin1String("archive") ? archive : folder,
                 scratch.customFolder(), QString::number(cut), marker});
    QVERIFY(child.waitForStarted());
    if (cut == KillWhileHeld) {
        // Also ends when the child has stopped, so an early exit does not cost the full two
        // minutes. The next line then tells the two cases apart.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker) || child.state() == QProcess::NotRunning, 120000);
        QVERIFY(QFileInfo::exists(marker));
        // This signal cannot be caught, so the child gets no chance to tidy up after itself.
        child.kill();
    }
    QVERIFY(child.waitForFinished(120000));
    // Both cuts end the child by a signal, which Qt reports as a crash. A child that returned from
    // runCutImport() would count as a normal exit and fail here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QStringList listed;
    // Asks for active and removed projects alike, so a half-written folder cannot pass by being
    // listed as the other kind.
    QVERIFY(Project::listProjectFolders(listed, scratch.projects(), Project::ListActive | Project::ListRemoved));
    QCOMPARE(listed, QStringList());
    const QString area = scratch.projects() + ProjectFolderStaging::areaName();
    // Without leftovers the empty list above would prove nothing. An area that does not exist
    // counts as empty too and fails here.
    QVERIFY2(!QDir(area).isEmpty(), "the cut left nothing: it came too early to show anything");

    QString name;
    QString error;
    // The same archive is imported in all rows, also after a cut folder copy, so this checks that
    // either kind of leftover is removed.
    QVERIFY2(ProjectImportExport::importProject(nullptr, archive, &name, &error, QString()), qPrintable(error));
    QCOMPARE(name, QStringLiteral("Site"));
    QCOMPARE(TestSupport::readFile(scratch.projects() + QStringLiteral("Site/resources/big.bin")), big);
    // Hidden entries are included, so the staging area itself must be gone and not just emptied.
    QCOMPARE(QDir(scratch.projects()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Site")});
}

void TestProjectArchives::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("imported");
    QTest::newRow("no argument") << QStringList() << false;
    QTest::newRow("one archive") << QStringList({"site.slprj"}) << true;
    QTest::newRow("two archives") << QStringList({"site.slprj", "site.slprj"}) << false;
}

void TestProjectArchives::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, imported);
    Scratch scratch;
    const QString source = scratch.root() + QStringLiteral("elsewhere/Site/");
    QVERIFY(writeProject(source, QString()));
    QString error;
    QVERIFY(ProjectImportExport::zipProject(source, QStringLiteral("Site"), scratch.archives()
                                                + QStringLiteral("site.slprj"), &error, true));
    // The first element stands for the program name, as in a real command line, so the row without
    // arguments still passes a count of one.
    QList<QByteArray> storage = {QByteArray("Sitelune")};
    for (const QString &argument : arguments)
        storage << (scratch.archives() + argument).toUtf8();
    // The pointers lead into the byte arrays in storage, so they are collected only once that list
    // is complete and it must stay unchanged until the call returns.
    QVector<char *> argv;
    for (QByteArray &argument : storage)
        argv << argument.data();
    // Only exactly one archive is accepted. Two are turned down as a whole, with neither imported,
    // although the file they name exists.
    QCOMPARE(ProjectImportExport::checkImportProjectFromCommandLine(argv.size(), argv.data()), imported);
    QCOMPARE(scratch.entries(), imported ? QStringList({"Site"}) : QStringList());
}

void TestProjectArchives::confirmationDialog()
{
    // The dialog reads its box from this variable when it is made and writes back only when
    // accepted. Rejecting it with the box cleared must therefore leave true in place.
    bool integrate = true;
    ConfirmSavePublicationSettingsDialog dialog(nullptr, &integrate);
    QVERIFY(dialog.integrateBox()->isChecked());
    dialog.integrateBox()->setChecked(false);
    dialog.reject();
    QVERIFY(integrate);
    dialog.accept();
    QVERIFY(!integrate);

    // A second dialog on the variable, now false, shows that the box follows it and is not simply
    // checked by default.
    ConfirmSavePublicationSettingsDialog unchecked(nullptr, &integrate);
    QVERIFY(!unchecked.integrateBox()->isChecked());
}

int main(int argc, char *argv[])
{
    // Declared first in main(), so it outlives the application object and the tests.
    FetchwireInitializer curl;
    // Set before the branch to runCutImport(), so the test process and the child it starts run
    // under the same application code and name.
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Has to come before Qt Test reads the arguments, as it does not know this option. Without
    // arguments value(1) is just an empty string. Taking the list from the third element leaves
    // the kind at position 0, where runCutImport() expects it.
    if (arguments.value(1) == QLatin1String("--cut-import"))
        return runCutImport(arguments.mid(2));
    TestProjectArchives test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectarchives.moc"
