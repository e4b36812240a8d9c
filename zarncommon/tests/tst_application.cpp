/*
 * Checks the program's identity, documentation links, folders, modes, and the screen, dialog and
 * clipboard-data helpers with Qt Test. The identity and the default locale are process-wide and
 * several tests change them, so init() sets them again before every test function. initTestCase()
 * first moves QStandardPaths to test locations. One test copies the running executable into an
 * installed layout and starts it again, with an environment variable telling the copy's
 * dataFolders() which path to expect.
 */
#include "testsupport/LogCapture.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {
// Set in the environment of a copy of this test that checks the folders of an installed layout.
const char *const expectedDatasVariable = "SL_TEST_EXPECTED_DATAS";
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the function of the same name, which then runs once per row.
class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void namesByCode_data();
    void namesByCode();
    void initStartupVarsWithoutIdentityFails();
    void initStartupVarsPushesIdentity();
    void urlDocumentation_data();
    void urlDocumentation();
    void urlDocumentationAutoTranslated();

    void modesAreOffByDefault();
    void dataFolders();
    void dataFolderOfInstalledProgram();
    void userFolders();
    void tempPathIsTheProgramsOwn();

    void enableHightDPIModeTooLate();
    void screenAt();
    void devicePixelRatio();
    void dialogOpeningSafety();
    void mimeDataCopy_data();
    void mimeDataCopy();

private:
    QLocale mDefaultLocale;
};

void TestApplication::initTestCase()
{
    // Must come before a folder is asked for: from here on QStandardPaths answers with test
    // locations for settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Saved before a test can change it, so that init() can put it back.
    mDefaultLocale = QLocale();
}

void TestApplication::init()
{
    // Without this reset, values left by one test would reach the next: namesByCode() leaves
    // another name and code, tempPathIsTheProgramsOwn() an empty name.
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationCompanyName(QStringLiteral("Zarnovia"));
    CoreApplicationUtils::setApplicationName(QStringLiteral("SiteluneTest"));
    CoreApplicationUtils::setApplicationVersion(QStringLiteral("1.6.9"));
    CoreApplicationUtils::setApplicationRevision(QStringLiteral("r42"));
    QLocale::setDefault(mDefaultLocale);
}

// Identity

void TestApplication::namesByCode_data()
{
    // The column names and types must match those of the QFETCH lines in the test function.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("guiName");
    // The test sets the name "Editor" for every row: code 1 has a GUI name of its own, while the
    // other codes are expected to fall back to the name that was set.
    QTest::newRow("program") << 1 << "slrc" << "Slrc" << "Sitelune";
    QTest::newRow("no edition") << 0 << "undefined key" << "undefined key" << "Editor";
    QTest::newRow("other edition") << 2 << "undefined key" << "undefined key" << "Editor";
    QTest::newRow("unknown code") << 99 << "undefined key" << "undefined key" << "Editor";
}

void TestApplication::namesByCode()
{
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, shortName);
    QFETCH(QString, guiName);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Editor"));
    CoreApplicationUtils::setApplicationCode(code);
    // The code is kept as given, even one that has no key.
    QCOMPARE(CoreApplicationUtils::applicationCode(), code);
    QCOMPARE(CoreApplicationUtils::applicationKey(), key);
    QCOMPARE(CoreApplicationUtils::applicationKeyToString(code), key);
    QCOMPARE(CoreApplicationUtils::applicationShortName(), shortName);
    QCOMPARE(CoreApplicationUtils::applicationGuiName(), guiName);
}

void TestApplication::initStartupVarsWithoutIdentityFails()
{
    // Known values put in first show afterwards that the failing call left Qt's own identity
    // alone.
    QCoreApplication::setOrganizationName(QStringLiteral("Before"));
    QCoreApplication::setApplicationName(QStringLiteral("before"));
    // Takes back the code set by init(), which is what makes the startup call fail here.
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeUndefined);

    // Has to precede the call: the message is announced to Qt Test, which swallows it, and fails
    // the test if it never arrives.
    QTest::ignoreMessage(QtDebugMsg, "initStartupVars FAILED ! initCoreApplication must be called in main !!!!");
    QVERIFY(!CoreApplicationUtils::initStartupVars());
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Before"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("before"));
}

void TestApplication::initStartupVarsPushesIdentity()
{
    // init() gave the identity to CoreApplicationUtils; this call is expected to pass it on to
    // QCoreApplication.
    QVERIFY(CoreApplicationUtils::initStartupVars());
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Zarnovia"));
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("zarnovia.com"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("SiteluneTest"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.6.9"));
    QCOMPARE(CoreApplicationUtils::applicationCompanyName(), QStringLiteral("Zarnovia"));
    QCOMPARE(CoreApplicationUtils::applicationRevision(), QStringLiteral("r42"));
    QCOMPARE(CoreApplicationUtils::iconApplication(), QStringLiteral(":/app-icons/icon.png"));
}

void TestApplication::urlDocumentation_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("expected");
    const QString plain = QStringLiteral("https://www.zarnovia.com/documentations/SL_RC/index.html");
    const QString service = QStringLiteral("https://translate.google.com/translate?hl=en&sl=fr&tl=en&u=");
    QTest::newRow("program") << 1 << false << plain;
    // The address travels as a query parameter, so it is expected percent-encoded: a colon becomes
    // %3A and a slash %2F.
    QTest::newRow("program translated")
        << 1 << true << service + "https%3A%2F%2Fwww.zarnovia.com%2Fdocumentations%2FSL_RC%2Findex.html";
    // Without documentation the plain address is empty, while the translated one is the service
    // prefix with nothing after "u=".
    QTest::newRow("no documentation") << 0 << false << QString();
    QTest::newRow("no documentation translated") << 0 << true << service;
}

void TestApplication::urlDocumentation()
{
    QFETCH(int, code);
    QFETCH(bool, translated);
    QFETCH(QString, expected);
    CoreApplicationUtils::setApplicationCode(code);
    QCOMPARE(CoreApplicationUtils::urlDocumentation(translated), expected);
}

void TestApplication::urlDocumentationAutoTranslated()
{
    // The documentation is French: shown as it is to French readers only.
    QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
    // A Belgian locale shows that the language decides, not the country.
    QCOMPARE(CoreApplicationUtils::urlDocumentationAutoTranslated(), CoreApplicationUtils::urlDocumentation(false));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(CoreApplicationUtils::urlDocumentationAutoTranslated(), CoreApplicationUtils::urlDocumentation(true));
}

// Folders and modes

void TestApplication::modesAreOffByDefault()
{
    // The build tree's program and tests run in normal mode.
    QVERIFY(!ApplicationUtils::detectQualificationMode());
    QVERIFY(!ApplicationUtils::detectDeveloperMode());
    QVERIFY(!ApplicationUtils::detectDeveloperModeOrQualifMode());
    QVERIFY(!ApplicationUtils::detectIsLeadDeveloper());
    QCOMPARE(ApplicationUtils::labelDeveloperMode_QualifMode(), QString());
}

void TestApplication::dataFolders()
{
    // dataFolderOfInstalledProgram() gives the variable to the copy it starts; a normal run
    // expects the data folder beside the executable.
    const QString expected = qEnvironmentVariableIsSet(expectedDatasVariable)
                                 ? qEnvironmentVariable(expectedDatasVariable)
                                 : QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
    QCOMPARE(ApplicationUtils::pathDatas(), expected);
    QCOMPARE(ApplicationUtils::pathLanguages(), expected + QStringLiteral("languages/"));
    QCOMPARE(ApplicationUtils::pathVersion(), expected + QStringLiteral("version/"));
}

void TestApplication::dataFolderOfInstalledProgram()
{
    // Keeps an instance that already has the variable from making yet another copy.
    if (qEnvironmentVariableIsSet(expectedDatasVariable))
        QSKIP("running as the installed copy");

    // A copy of this test in prefix/bin/ with prefix/share/sitelune/ beside it and no data/
    // of its own checks its folders from there.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    // The copy compares paths as text, so symbolic links in the temporary path are resolved first.
    const QString root = QFileInfo(prefix.path()).canonicalFilePath();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/bin")));
    // The folder can stay empty, as dataFolders() compares paths and reads no file.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/share/sitelune")));
    const QString copy = root + QStringLiteral("/bin/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // QFile::copy() takes the permissions along, so the copy can be executed.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));

    QProcess process;
    // Starting from the current environment keeps what the program needs to run, such as library
    // paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The trailing slash is part of the expected value: dataFolders() appends "languages/" and
    // "version/" straight to it.
    environment.insert(QString::fromLatin1(expectedDatasVariable), root + QStringLiteral("/share/sitelune/"));
    // The copy makes an application object too; with the offscreen platform it needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // The argument limits the copy to that one test function.
    process.start(copy, {QStringLiteral("dataFolders")});
    // False when the copy could not start or is still running after a minute.
    QVERIFY(process.waitForFinished(60000));
    // A Qt Test program exits with its number of failures, so 0 means that none occurred.
    // Otherwise the copy's output becomes the message of this failure.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardOutput().constData());
}

void TestApplication::userFolders()
{
    // value(0) gives an empty text instead of failing when the platform names no folder for a
    // location.
    const auto first = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::standardLocations(location).value(0) + QLatin1Char('/');
    };
    const QString settings = first(QStandardPaths::GenericConfigLocation) + QStringLiteral("Zarnovia/");
    QCOMPARE(ApplicationUtils::pathSettingsZarnovia(), settings);
    // Tests never touch the user's real settings.
    QVERIFY2(settings.contains(QStringLiteral("/.qttest/")), qPrintable(settings));
    QCOMPARE(ApplicationUtils::pathApplicationSettings(), settings + QStringLiteral("SiteluneTest/"));

    // Documents have a fallback: the home folder, when the platform names none.
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const QString expectedDocuments = documents.isEmpty() ? QDir::homePath() + QLatin1Char('/')
                                                          : documents.first() + QLatin1Char('/');
    QCOMPARE(ApplicationUtils::pathDocuments(), expectedDocuments);
    QCOMPARE(ApplicationUtils::pathImages(), first(QStandardPaths::PicturesLocation));

    for (const QString &folder : {ApplicationUtils::pathDocuments(), ApplicationUtils::pathImages(),
                                  ApplicationUtils::pathSettingsZarnovia(),
                                  ApplicationUtils::pathApplicationSettings()}) {
        // Exactly one closing slash lets callers append a file name directly.
        QVERIFY2(folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QStringLiteral("//")), qPrintable(folder));
    }
}

void TestApplication::tempPathIsTheProgramsOwn()
{
    const QString temp = QStandardPaths::standardLocations(QStandardPaths::TempLocation).value(0);
    const QString path = ApplicationUtils::tempPath();
    QCOMPARE(path, temp + QStringLiteral("/SiteluneTest/"));
    // Asking for the path must also have created the folder.
    QVERIFY(QFileInfo(path).isDir());
    // tempPath() leaves the folder behind, so the test removes it.
    QDir(path).removeRecursively();

    // Without a name there is no folder of its own to make.
    CoreApplicationUtils::setApplicationName(QString());
    QCOMPARE(ApplicationUtils::tempPath(), temp + QLatin1Char('/'));
}

// Screens and windows

void TestApplication::enableHightDPIModeTooLate()
{
    // QTEST_MAIN has already made the application, so the call below comes too late. Both
    // attributes are noted first to show that it changes neither.
    const bool scaling = QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
    const bool pixmaps = QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps);
    LogCapture log;
    ApplicationUtils::enableHightDPIMode();
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("enableHightDPIMode() has to be called BEFORE QApplication")});
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), scaling);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps), pixmaps);
}

void TestApplication::screenAt()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    const QRect geometry = primary->geometry();
    QCOMPARE(ApplicationUtils::screenAt(geometry.center()), primary);
    // Edges belong to the screen.
    QCOMPARE(ApplicationUtils::screenAt(geometry.topLeft()), primary);
    // bottomRight() of a QRect is the last pixel inside. A screen of 800 by 600 at (0, 0) ends at
    // (799, 599), so one step further, (800, 600), is outside.
    QCOMPARE(ApplicationUtils::screenAt(geometry.bottomRight()), primary);
    QCOMPARE(ApplicationUtils::screenAt(geometry.bottomRight() + QPoint(1, 1)), nullptr);
    QCOMPARE(ApplicationUtils::screenAt(QPoint(-100000, -100000)), nullptr);
}

void TestApplication::devicePixelRatio()
{
    QWidget widget;
    // The first half needs a widget on a known screen: its left edge is put at the middle of the
    // primary one.
    widget.setGeometry(QGuiApplication::primaryScreen()->geometry().center().x(), 10, 100, 50);
    {
        // The inner scope ends this capture before the second one starts.
        LogCapture log;
        QCOMPARE(ApplicationUtils::devicePixelRatio(&widget), QGuiApplication::primaryScreen()->devicePixelRatio());
        QVERIFY(log.texts(LogProgrammingError).isEmpty());
    }

    // Out here no screen is found, so a ratio of 1.0 and one logged error are expected.
    widget.move(-100000, -100000);
    LogCapture log;
    QCOMPARE(ApplicationUtils::devicePixelRatio(&widget), 1.0);
    QCOMPARE(log.texts(LogProgrammingError), QStringList{QStringLiteral("screenAt(pos) return null")});
}

void TestApplication::dialogOpeningSafety()
{
    QVERIFY(ApplicationUtils::isDailogAsyncOpeningSafe());

    // A plain window does not count.
    QWidget window;
    window.show();
    QVERIFY(ApplicationUtils::isDailogAsyncOpeningSafe());

    QDialog windowModal(&window);
    // open() shows the dialog modally and returns at once, so the answer can be checked while it
    // is visible.
    windowModal.open();
    QVERIFY(!ApplicationUtils::isDailogAsyncOpeningSafe());
    // reject() closes the dialog but the object lives on, so a dialog that merely exists must not
    // count.
    windowModal.reject();
    QVERIFY(ApplicationUtils::isDailogAsyncOpeningSafe());

    // While exec() runs, then after it closed.
    QDialog applicationModal;
    // Starts with the value the test must not end with, so a check that never ran would fail it.
    bool safeWhileShown = true;
    // exec() blocks in an event loop of its own, so the check is queued beforehand and runs inside
    // that loop. accept() then ends exec(), which would otherwise wait forever.
    QTimer::singleShot(0, &applicationModal, [&]() {
        safeWhileShown = ApplicationUtils::isDailogAsyncOpeningSafe();
        applicationModal.accept();
    });
    QCOMPARE(applicationModal.exec(), int(QDialog::Accepted));
    QVERIFY(!safeWhileShown);
    QVERIFY(ApplicationUtils::isDailogAsyncOpeningSafe());
}

void TestApplication::mimeDataCopy_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wrapped native name") << "application/x-qt-windows-mime;value=\"FileName\""
                                         << "FileName";
    // The name ends at the second quote; reading up to the last one would take in the text after
    // it.
    QTest::newRow("wrapped, text after the name") << "application/x-qt-mime;value=\"Shell IDList\";x=\"y\""
                                                  << "Shell IDList";
    // This row and those below lack a part of the wrapping, be it the lower-case prefix or a pair
    // of quotes, so the format is expected unchanged.
    QTest::newRow("plain") << "text/plain" << "text/plain";
    QTest::newRow("qt prefix without quotes") << "application/x-qt-image" << "application/x-qt-image";
    QTest::newRow("one quote only") << "application/x-qt-mime;value=\"broken" << "application/x-qt-mime;value=\"broken";
    QTest::newRow("prefix is case-sensitive") << "Application/X-Qt-mime;value=\"Name\""
                                              << "Application/X-Qt-mime;value=\"Name\"";
}

void TestApplication::mimeDataCopy()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QMimeData source;
    // A second, ordinary format shows that the copy holds the other entries too.
    source.setData(QStringLiteral("text/html"), "<b>first</b>");
    // The length keeps the bytes behind the NUL: 5 + 1 + 8 = 14. Without it the text would end
    // after "bytes".
    source.setData(format, QByteArray("bytes\0with nul", 14));

    // The caller owns the copy, and the pointer deletes it even when a check below returns early.
    const std::unique_ptr<QMimeData> copy(ApplicationUtils::mimeDataCopy(&source));
    QVERIFY(copy);
    QVERIFY(copy.get() != &source);
    // Comparing the whole list also shows that the order is kept and that a wrapped name doesn't
    // remain beside the plain one.
    QCOMPARE(copy->formats(), (QStringList{QStringLiteral("text/html"), expected}));
    QCOMPARE(copy->data(QStringLiteral("text/html")), QByteArray("<b>first</b>"));
    QCOMPARE(copy->data(expected), QByteArray("bytes\0with nul", 14));
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
