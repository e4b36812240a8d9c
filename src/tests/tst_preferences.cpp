#include "ProjectTestHelpers.h"
#include "ScratchHomeMain.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Preferences/CustomProjectFolderGroupBox.h"
#include "src/Preferences/PreferenceDialog.h"
#include "src/Shell/GuiSignalHandler.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QDomDocument>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The preferences dialog on a scratch home: its projects-folder box, with the folder dialog
// answered through the box's seam, and the frames above the desktop when the folder changes.
namespace {

const QString kProjects = QStringLiteral("Sitelune_RC Projects/");

// The value of a key of the settings file as written on disk.
QString savedSetting(const QString &key)
{
    QFile file(UserApplicationSettings::filePathSettings());
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<no file>");
    const QDomElement element = document.documentElement().firstChildElement(key);
    return element.isNull() ? QStringLiteral("<no key>") : element.attribute(QStringLiteral("val"));
}

// A frame of the stack with unsaved changes: closing it asks to save; Yes saves, unless its
// save fails, in which case it stays open.
class ModifiedFrame : public FrameDialogBaseCommon
{
public:
    ModifiedFrame(QWidget *parent, const QString &title, bool saveWorks)
        : FrameDialogBaseCommon(parent, title)
        , mSaveWorks(saveWorks)
    {
    }

    int asked = 0;
    bool projectOpenWhenAsked = false;
    bool saved = false;

    void reject() override
    {
        ++asked;
        projectOpenWhenAsked = Project::instance()->isOpened();
        const auto answer = MessageBoxZarn::question(this, QString(), QStringLiteral("Do you want to save modifications?"),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            if (!mSaveWorks)
                return;
            saved = true;
        }
        FrameDialogBaseCommon::reject();
    }

private:
    const bool mSaveWorks;
};

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogHoldsItsThreeParts();
    void choosingDocumentsClearsFlag();
    void choosingProjectsFolderStoresParentAndMovesProjects();
    void cancelKeepsFlagAndProject();
    void checkedWithoutFolderCreatesNothing();
    void uncheckingKeepsFolderForNextTime();
    void okWithoutChangeKeepsProject();
    void framesAboveDesktopAskFirst_data();
    void framesAboveDesktopAskFirst();

private:
    void useSettings(bool hasCustom, const QString &folder);
    QString mChosen;
    QTemporaryDir mScratch;
};

void TestPreferences::initTestCase()
{
    QVERIFY(mScratch.isValid());
    QVERIFY(QDir().mkpath(ApplicationUtils::pathDocuments()));
    CustomProjectFolderGroupBox::setFolderAsker([this](QWidget *, const QString &title, const QString &start) {
        Q_UNUSED(start)
        if (title != QStringLiteral("Custom workspace folder"))
            qWarning("folder dialog titled %s", qPrintable(title));
        return mChosen;
    });
}

void TestPreferences::useSettings(bool hasCustom, const QString &folder)
{
    AppSettings *settings = AppSettings::instance();
    settings->setHasCustomProjectsFolder(hasCustom);
    settings->setCustomProjectsFolder(folder);
    settings->validateCustomProjectsFolder();
    QVERIFY(settings->saveSettings());
}

void TestPreferences::init()
{
    mChosen.clear();
    useSettings(false, QString());
    QVERIFY(Project::instance()->openProject(openNewProject(mScratch)->folder(), false));
}

void TestPreferences::cleanup()
{
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    Project::instance()->closeProject();
}

void TestPreferences::dialogHoldsItsThreeParts()
{
    PreferenceDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences..."));
    QCOMPARE(dialog.size(), QSize(650, 500));
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isCheckable());
    QVERIFY(!box->isChecked());
    // Unchecked, the box shows where the projects are: the Documents folder.
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), ApplicationUtils::pathDocuments());
    QVERIFY(box->findChild<QLineEdit *>(QStringLiteral("folder"))->isReadOnly());
    QVERIFY(box->findChild<QToolButton *>(QStringLiteral("choose"))->isHidden());
    box->setChecked(true);
    QVERIFY(!box->findChild<QToolButton *>(QStringLiteral("choose"))->isHidden());
    QVERIFY(box->isChanged());
}

void TestPreferences::choosingDocumentsClearsFlag()
{
    const QString old = mScratch.path() + QStringLiteral("/Old/");
    QVERIFY(QDir().mkpath(old));
    useSettings(true, old);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    mChosen = QDir::cleanPath(ApplicationUtils::pathDocuments());
    box->onChangeFolder();
    dialog.accept();
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), QString());
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
    QCOMPARE(changed.count(), 1);
}

void TestPreferences::choosingProjectsFolderStoresParentAndMovesProjects()
{
    const QString work = mScratch.path() + QStringLiteral("/Work/");
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    QSignalSpy closed(Project::instance(), &Project::projectClosed);
    mChosen = work + QStringLiteral("Sitelune_RC Projects");
    box->onChangeFolder();
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), work);
    QCOMPARE(box->chosenFolder(), work);
    // The settings take the choice with OK only.
    QCOMPARE(AppSettings::instance()->customProjectsFolder(), QString());

    LogCapture log;
    dialog.accept();
    QVERIFY(QFileInfo(work + kProjects).isDir());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!Project::instance()->isOpened());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), work);
    QCOMPARE(AppSettings::instance()->projectsFolder(), work + kProjects);
    QVERIFY(log.contains(QStringLiteral("refresh list projects"), LogInfo));
}

void TestPreferences::cancelKeepsFlagAndProject()
{
    const QString inUse = mScratch.path() + QStringLiteral("/InUse/");
    const QString other = mScratch.path() + QStringLiteral("/Other");
    QVERIFY(QDir().mkpath(inUse));
    QVERIFY(QDir().mkpath(other));
    useSettings(true, inUse);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    mChosen = other;
    box->onChangeFolder();
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), other + QLatin1Char('/'));
    dialog.reject();
    // Nothing of the choice is left, neither in memory nor at the next write of the settings.
    AppSettings *settings = AppSettings::instance();
    QCOMPARE(settings->customProjectsFolder(), inUse);
    QVERIFY(settings->hasCustomProjectsFolder());
    QVERIFY(settings->saveSettings());
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), inUse);
    QCOMPARE(settings->projectsFolder(), inUse + kProjects);
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(changed.count(), 0);
    // The next opening shows the folder in use.
    PreferenceDialog again(nullptr);
    QCOMPARE(again.customFolderGroupBox()->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), inUse);
}

void TestPreferences::checkedWithoutFolderCreatesNothing()
{
    const QString cwd = mScratch.path() + QStringLiteral("/cwd");
    QVERIFY(QDir().mkpath(cwd));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd));
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), ApplicationUtils::pathDocuments());
    dialog.accept();
    QDir::setCurrent(previous);
    QCOMPARE(QDir(cwd).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), QString());
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
}

void TestPreferences::uncheckingKeepsFolderForNextTime()
{
    const QString kept = mScratch.path() + QStringLiteral("/Kept/");
    QVERIFY(QDir().mkpath(kept));
    useSettings(true, kept);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), kept);
    box->setChecked(false);
    dialog.accept();
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), kept);
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
    QVERIFY(!Project::instance()->isOpened());
}

void TestPreferences::okWithoutChangeKeepsProject()
{
    PreferenceDialog dialog(nullptr);
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    dialog.accept();
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPreferences::framesAboveDesktopAskFirst_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<QString>("putOff");
    QTest::newRow("saved after yes") << "Photo albums" << true << QString();
    // The page editor is the frame without a title; the others are named as their bar reads.
    QTest::newRow("page editor's save fails")
        << QString() << false
        << "The projects folder will change at the next start, because the open page editor could not be closed.";
    QTest::newRow("album manager's save fails")
        << "Photo albums" << false
        << "The projects folder will change at the next start, because the open \"Photo albums\" window could not "
           "be closed.";
    QTest::newRow("styles window's save fails, title with a non-breaking space")
        << "Styles and&nbsp;Google fonts" << false
        << "The projects folder will change at the next start, because the open \"Styles and Google fonts\" window "
           "could not be closed.";
}

void TestPreferences::framesAboveDesktopAskFirst()
{
    QFETCH(QString, title);
    QFETCH(bool, saveWorks);
    QFETCH(QString, putOff);
    QMainWindow host;
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&host));
    auto *desktop = new FrameDialogBaseCommon(&host, QString());
    auto *editor = new ModifiedFrame(&host, title, saveWorks);
    FrameDialogMgr *frames = FrameDialogMgr::instance();
    QCOMPARE(frames->count(), 2);
    QStringList questions;
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    DialogBase::setTestAnswerer([&questions, &shots](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        questions << box->text();
        if (!shots.isEmpty()) {
            dialog.show();
            QString tag = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
            TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/preferences_%1_%2.png")
                                                               .arg(questions.size())
                                                               .arg(tag.replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                        .remove(QLatin1Char('\''))));
        }
        return int(QMessageBox::Yes);
    });

    const QString work = mScratch.path() + QStringLiteral("/Work2/");
    PreferenceDialog dialog(&host);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    mChosen = work;
    box->onChangeFolder();
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    LogCapture log;
    dialog.accept();

    QStringList expected{QStringLiteral("Do you want to save modifications?")};
    // A change put off until the next start is said, naming the frame that stayed.
    if (!saveWorks)
        expected << putOff;
    QCOMPARE(questions, expected);
    QCOMPARE(editor->asked, 1);
    QVERIFY(editor->projectOpenWhenAsked);
    // The settings are written either way.
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), work);
    if (saveWorks) {
        QVERIFY(editor->saved);
        QCOMPARE(frames->count(), 1);
        QCOMPARE(frames->currentFrame(), desktop);
        QVERIFY(!Project::instance()->isOpened());
        QCOMPARE(changed.count(), 1);
    } else {
        QCOMPARE(frames->count(), 2);
        QCOMPARE(frames->currentFrame(), editor);
        QVERIFY(Project::instance()->isOpened());
        QCOMPARE(changed.count(), 0);
        QVERIFY(log.contains(QStringLiteral("the project stays open"), LogInfo));
    }
}

int main(int argc, char *argv[])
{
    return runInScratchHome<TestPreferences>(argc, argv, true);
}

#include "tst_preferences.moc"
