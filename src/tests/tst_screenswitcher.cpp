/*
 * Drives the strip of screen buttons and its settings dialog against a real project in a temporary
 * folder. Before each test the fixture writes a project file, registers a layout editor, opens the
 * project through the shared Project instance and puts the strip on the editor's scene; afterwards
 * it takes all this down again. Tests change the project's ScreenProperties and then call
 * updateScreenButtons() to bring the strip into line. Where the strip opens the dialog itself, a
 * callback installed in DialogBase plays the user, so no test waits for input.
 */
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenPropertiesDialog.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenWidget.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int Xs = BScreenDefinition::Xs;
constexpr int Md = BScreenDefinition::Md;
constexpr int Lg = BScreenDefinition::Lg;
} // namespace

// The helpers reach through mEditor and the shared project, so they are usable only between init()
// and cleanup().
class TestScreenSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoScreensShowLgAndXsOnly();
    void acceptingUnchangedSavesNothing();
    void fewerScreensFallBackToLg();
    void generationLocksOnlySettings();
    void dialogForm();

private:
    PageLayoutScene *scene() const { return mEditor->scene(); }
    ScreenProperties *properties() const { return ScreenProperties::ofProject(Project::instance()); }
    // Plain concatenation works because mFolder ends in a slash.
    QString projectFile() const { return mFolder + Project::projectFileName(); }
    // Asks isHidden() and not isVisible(), since a child of a window that has not been shown yet
    // is never visible. The button group uses screen codes as ids, and the code must have a
    // button.
    bool buttonShown(int screen) const { return !mSwitcher->screenButtons()->button(screen)->isHidden(); }

    std::unique_ptr<QTemporaryDir> mScratch;
    QString mFolder;
    std::unique_ptr<PageLayoutEditor> mEditor;
    std::unique_ptr<ScreenWidget> mSwitcher;
};

void TestScreenSwitcher::initTestCase()
{
    // Points QStandardPaths at separate test locations, so a run doesn't touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestScreenSwitcher::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    mFolder = mScratch->path() + QStringLiteral("/site/");
    // Creates the project folder as well, as the parent of elements/pages, so it has to come
    // before the project file is saved.
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    // A throwaway object only writes the file; the tests then work on the shared instance, which
    // opens it from disk.
    Project record;
    QVERIFY(record.saveNewProject(projectFile()));
    mEditor = std::make_unique<PageLayoutEditor>();
    GuiObjectHandler::instance()->setLayoutEditor(mEditor.get());
    QVERIFY(Project::instance()->openProject(mFolder, false));
    // Built last because it takes the scene that belongs to mEditor.
    mSwitcher = std::make_unique<ScreenWidget>(nullptr, scene());
}

void TestScreenSwitcher::cleanup()
{
    // An answerer may hold references to locals of the test that has just ended, so it is dropped
    // before anything else.
    DialogBase::setTestAnswerer({});
    // The strip goes before the editor whose scene it was given, and the folder is deleted only
    // after the project in it is closed.
    mSwitcher.reset();
    mEditor.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

void TestScreenSwitcher::twoScreensShowLgAndXsOnly()
{
    properties()->setConfiguration(QStringLiteral("sc_2"));
    mSwitcher->updateScreenButtons();
    QVERIFY(buttonShown(Lg) && buttonShown(Xs));
    QVERIFY(!buttonShown(Md) && !buttonShown(BScreenDefinition::Sm));

    // mapToGlobal() needs a window that is laid out and on screen before the button centres mean
    // anything.
    mSwitcher->show();
    QVERIFY(QTest::qWaitForWindowExposed(mSwitcher.get()));
    const auto centre = [this](int screen) {
        QAbstractButton *button = mSwitcher->screenButtons()->button(screen);
        return button->mapToGlobal(button->rect().center());
    };
    QCOMPARE(mSwitcher->copyTargetAt(centre(Xs)), Xs);
    // lg has no larger screen to copy from, so it is no copy target and gets no menu either.
    QCOMPARE(mSwitcher->copyTargetAt(centre(Lg)), -1);
    QVERIFY(!mSwitcher->createCopyLayoutMenu(Lg, nullptr));

    // Without a parent widget the menu belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(mSwitcher->createCopyLayoutMenu(Xs, nullptr));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction *copy = menu->actions().first();
    QCOMPARE(copy->text(), QStringLiteral("Copy layout 'Xs' from previous screen Lg"));
    // The action carries the target first, then the source. The source is the next larger
    // published screen; with sm and md unpublished, that is lg for xs.
    QCOMPARE(copy->data().toList(), QVariantList({Xs, Lg}));
}

void TestScreenSwitcher::acceptingUnchangedSavesNothing()
{
    const QDateTime saved = QFileInfo(projectFile()).lastModified();
    const QByteArray before = TestSupport::readFile(projectFile());
    QSignalSpy modified(mSwitcher.get(), &ScreenWidget::modified);
    // Starts at a value the dialog doesn't return here, so the later check for 0 also proves that
    // the callback ran.
    int result = -1;
    DialogBase::setTestAnswerer([&result](QDialog &dialog) {
        dialog.accept();
        result = dialog.result();
        return result;
    });
    mSwitcher->onEditScreenProperties();
    // Accepting without a change ends with 0, the value of QDialog::Rejected, so the caller sees
    // nothing to save.
    QCOMPARE(result, 0);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(TestSupport::readFile(projectFile()), before);
    // The time stamp is compared too, because rewriting the same bytes would pass the content
    // check.
    QCOMPARE(QFileInfo(projectFile()).lastModified(), saved);
}

void TestScreenSwitcher::fewerScreensFallBackToLg()
{
    properties()->setConfiguration(QStringLiteral("sc_4"));
    mSwitcher->updateScreenButtons();
    mSwitcher->setCurrentScreen(Md);
    QCOMPARE(scene()->bScreen(), Md);
    QVERIFY(mSwitcher->screenButtons()->button(Md)->isChecked());

    // The spies are attached after the setup, so the switch to md above isn't counted.
    QSignalSpy changed(mSwitcher.get(), &ScreenWidget::screenChanged);
    QSignalSpy modified(mSwitcher.get(), &ScreenWidget::modified);
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("cb_choose_screen_config"));
        // Row 0 is sc_2, the first of the configuration codes. It removes md, the screen being
        // edited, and that forces the fallback to lg.
        list->setCurrentRow(0);
        dialog.findChild<QCheckBox *>(QStringLiteral("cb_auto_cascading"))->setChecked(false);
        dialog.accept();
        return dialog.result();
    });
    mSwitcher->onEditScreenProperties();

    QVERIFY(mSwitcher->screenButtons()->button(Md)->isHidden());
    QVERIFY(mSwitcher->screenButtons()->button(Lg)->isChecked());
    QCOMPARE(scene()->bScreen(), Lg);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(modified.count(), 1);

    ScreenProperties stored;
    // A second Project reads the file again, which proves that the choice was written and not just
    // kept in memory.
    Project reopened;
    QVERIFY(reopened.openProject(mFolder, false));
    QCOMPARE(ScreenProperties::ofProject(&reopened)->configuration(), QStringLiteral("sc_2"));
    QVERIFY(!ScreenProperties::ofProject(&reopened)->autoCascadingOnMobile());
    QVERIFY(TestSupport::readFile(projectFile()).contains("screen_props"));
}

void TestScreenSwitcher::generationLocksOnlySettings()
{
    properties()->setConfiguration(QStringLiteral("sc_4"));
    mSwitcher->updateScreenButtons();
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(true);
    QVERIFY(!mSwitcher->settingsButton()->isEnabled());
    QAbstractButton *md = mSwitcher->screenButtons()->button(Md);
    QVERIFY(md->isEnabled());
    // click() does nothing on a disabled button, so the scene moving to md shows that switching
    // screens still works during the freeze.
    md->click();
    QCOMPARE(scene()->bScreen(), Md);
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(false);
    QVERIFY(mSwitcher->settingsButton()->isEnabled());
}

void TestScreenSwitcher::dialogForm()
{
    // Links 1 and 3 together match none of the presets: sc_2 is links 1 and 2, sc_3 is link 1
    // alone, sc_4 has none.
    properties()->setLinks(true, false, true);
    ScreenPropertiesDialog dialog(nullptr, properties());
    QCOMPARE(dialog.objectName(), QStringLiteral("ScreenPropertiesDialog"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("cb_choose_screen_config"));
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2)->data(Qt::UserRole).toString(), QStringLiteral("sc_4"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("4 screens"));
    // Links that match no configuration leave the list without a current row.
    QCOMPARE(list->currentRow(), -1);
    // These object names are looked up as strings, so renaming a widget in the form breaks the
    // lookup without a compile error.
    for (const char *name : {"verticalLayout", "horizontalLayout_3", "label", "label_2", "buttonBox", "cb_auto_cascading"})
        QVERIFY2(dialog.findChild<QObject *>(QLatin1String(name)), name);
    QCOMPARE(dialog.size(), dialog.minimumSize());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Pictures are written only when this variable names a folder. The folder must exist already,
    // since saving doesn't create it.
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty()) {
        dialog.grab().save(shot + QStringLiteral("/screenpropertiesdialog.png"));
        ScreenWidget strip(nullptr, scene());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        strip.setCurrentScreen(Md);
        strip.grab().save(shot + QStringLiteral("/screenwidget.png"));
    }
}

QTEST_MAIN(TestScreenSwitcher)
#include "tst_screenswitcher.moc"
