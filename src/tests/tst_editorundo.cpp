/*
 * Drives a whole page editor with mouse clicks and checks that the undo stack gains one entry per
 * edit and gives the edits back last first. One main window serves the run, while init() builds a
 * scratch project, a page, two synchronizers and an editor frame for each test and cleanup() takes
 * them down. The tests click the palette, the inspector and the undo, redo and delete buttons.
 * They then read the outcome from the scene's component items and from the count and index of the
 * stack. A dialog answerer replies to dialogs in place of a user.
 */
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Color/GradientCtrl.h"
#include "src/Components/Color/InspectorCompColor.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/InspectorCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/Inspector/Inspector.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Files/FileUtils.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The page editor's history as the user makes it: each edit made with the palette, the
// inspector and the delete button is one step of undo, and each step undoes one edit.
class TestEditorUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachEditIsOneStepOfUndo();
    void pictureChoiceAndRemovalAreUndone();

private:
    // These shortcuts go through mFrame on each call, so they work only between init() and
    // cleanup(), and nothing of a former test's editor is kept.
    PageLayoutScene *scene() const { return mFrame->editorWindow()->layoutScene(); }
    PageLayoutEditor *view() const { return mFrame->editorWindow()->layoutEditor(); }
    ActionPanelWidget *panel() const { return mFrame->toolbarPrincipal()->actionPanel(); }
    QList<ItemComponent *> components(const char *dataClass) const;
    void select(ItemGeneric *item);
    void clickPalette(int index);
    QString imageKey() const;

    std::unique_ptr<QMainWindow> mMainWindow;
    // The main window owns this frame as its parent; the guarded pointer turns null if the window
    // deletes it.
    QPointer<FrameDialogBaseSL> mBottom;
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Synchronizer> mPreview;
    std::unique_ptr<Synchronizer> mPublication;
    // Declared last so that it is destroyed first, before the synchronizers and the bottom frame
    // it was given as raw pointers.
    std::unique_ptr<FramePageEditor> mFrame;
};

void TestEditorUndo::initTestCase()
{
    // Moves the standard locations to test folders, so the run leaves the user's own settings and
    // data alone; it must come before anything asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    mMainWindow = std::make_unique<QMainWindow>();
    mMainWindow->resize(1400, 900);
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(mMainWindow.get()));
    mBottom = new FrameDialogBaseSL(mMainWindow.get());
    mMainWindow->show();
    // The tests check isVisible() and send real mouse events, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
}

void TestEditorUndo::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A throwaway object writes the project file; the shared instance then opens that folder from
    // disk, as it would a user's project.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    const QString key = QStringLiteral("pages/home.xml");
    // The page is copied in after the project is opened, because the open project supplies the
    // path for the key, and before openPage() needs the file.
    QVERIFY(TestSupport::writeFile(Project::instance()->keyPath(Project::ElementsFolder, key),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("editorundo/page_spacer_text_button.xml"))));
    // Any question is refused and counted as a failure of the road.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        qWarning("unexpected dialog: %s", qPrintable(dialog.windowTitle()));
        return int(QMessageBox::No);
    });
    // Both synchronizers exist before the frame, which receives them as raw pointers.
    mPreview = std::make_unique<Synchronizer>();
    mPublication = std::make_unique<Synchronizer>();
    mFrame = std::make_unique<FramePageEditor>(mBottom.data(), nullptr, mPreview.get(), mPublication.get());
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    // Visibility and the enabling of clicks are polled with the event loop running, since they may
    // come only after openPage() has returned; a click sent too early would be lost.
    QTRY_VERIFY(view()->isVisible());
    QTRY_VERIFY(scene()->areClicksEnabled());
    QVERIFY(!scene()->isModified());
}

void TestEditorUndo::cleanup()
{
    // Takes things down in the reverse order of use: the frame goes before the synchronizers it
    // points to, and the project is closed before the temporary folder is deleted from under it.
    mFrame.reset();
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mPreview.reset();
    mPublication.reset();
    // An empty function takes the answerer out, including the one of the picture test, which
    // refers to a local of that test.
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    mScratch.reset();
}

QList<ItemComponent *> TestEditorUndo::components(const char *dataClass) const
{
    QList<ItemComponent *> found;
    for (ItemComponent *item : scene()->componentItems()) {
        // inherits() compares class names as text and also accepts subclasses. A misspelt name
        // still compiles and simply finds nothing, and items without data are passed over.
        if (item->dataComponent() && item->dataComponent()->inherits(dataClass))
            found << item;
    }
    return found;
}

void TestEditorUndo::select(ItemGeneric *item)
{
    // Callers pass value(0) of a list, which is null when the list is empty, so a missing
    // component is reported here. A failed check leaves this helper only; the caller runs on with
    // the test already marked as failed.
    QVERIFY(item);
    // The old selection is cleared so that the delete button acts on this item alone, which the
    // comparison below confirms.
    scene()->selection()->action_UnselectAll();
    BSEditorSelection::setItemSelected(item, true);
    QCOMPARE(scene()->selection()->selectedItems(), QList<ItemGeneric *>{item});
}

void TestEditorUndo::clickPalette(int index)
{
    // An index past the end gives null and fails the next check. As used here, position 0 adds a
    // text, 1 an image and 2 a colour zone, so a new order in the palette breaks the tests.
    auto *button = qobject_cast<QAbstractButton *>(panel()->componentPanel()->componentButtons().value(index));
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestEditorUndo::eachEditIsOneStepOfUndo()
{
    UndoStackScene *stack = scene()->undoStack();
    // The freshly opened page already holds one entry. Five edits therefore make 6, with the index
    // at 5, and five undos bring the index back to 0.
    QCOMPARE(stack->count(), 1);
    // Texts are counted relative to what the page starts with, while the spacer and the button
    // must be there exactly once.
    const int texts = components("DataCompText").size();
    QCOMPARE(components("DataCompVerticalSpacer").size(), 1);
    QCOMPARE(components("DataCompButtonV2").size(), 1);

    // 1. The spacer goes.
    select(components("DataCompVerticalSpacer").value(0));
    QTest::mouseClick(panel()->deleteButton(), Qt::LeftButton);
    QCOMPARE(components("DataCompVerticalSpacer").size(), 0);
    // 2. A text and 3. a colour zone from the palette.
    clickPalette(0);
    QCOMPARE(components("DataCompText").size(), texts + 1);
    clickPalette(2);
    QCOMPARE(components("DataCompColor").size(), 1);
    auto *zone = qobject_cast<DataCompColor *>(components("DataCompColor").first()->dataComponent());
    QVERIFY(zone->gradient()->hasGradient());
    // 4. Its gradient unticked in the inspector.
    auto *inspector = qobject_cast<InspectorCompColor *>(mFrame->editorWindow()->dockInspector()->inspector()->componentInspector());
    // Nothing is selected by hand here: the cast succeeds only if adding the zone has already
    // brought up its inspector.
    QVERIFY(inspector);
    BasicControls::CheckBox *gradient = inspector->gradientControl()->gradientCheckBox();
    QTRY_VERIFY(gradient->isVisible());
    QVERIFY(gradient->isChecked());
    // The click lands 8 px from the left end at half height. Without a point QTest would aim at
    // the centre, which on a wide check box can miss the part that reacts.
    QTest::mouseClick(gradient, Qt::LeftButton, Qt::NoModifier, QPoint(8, gradient->height() / 2));
    QVERIFY(!zone->gradient()->hasGradient());
    // 5. The button goes.
    select(components("DataCompButtonV2").value(0));
    QTest::mouseClick(panel()->deleteButton(), Qt::LeftButton);
    QCOMPARE(components("DataCompButtonV2").size(), 0);

    QCOMPARE(stack->count(), 6);
    // Each click on Undo gives back one edit, the last first.
    auto undo = [this] {
        QVERIFY(panel()->undoButton()->isEnabled());
        QTest::mouseClick(panel()->undoButton(), Qt::LeftButton);
    };
    // Looks the zone up anew on each call instead of reusing the earlier pointer, so the checks
    // hold even if undo rebuilds the objects. No zone gives null.
    auto zoneData = [this] {
        const QList<ItemComponent *> zones = components("DataCompColor");
        return zones.isEmpty() ? nullptr : qobject_cast<DataCompColor *>(zones.first()->dataComponent());
    };
    undo();
    QCOMPARE(components("DataCompButtonV2").size(), 1);
    // The gradient must still be off: this shows that the first undo gave back the button and
    // nothing more.
    QVERIFY(zoneData() && !zoneData()->gradient()->hasGradient());
    undo();
    QVERIFY(zoneData() && zoneData()->gradient()->hasGradient());
    undo();
    // The zone is gone but the added text remains, so the two palette clicks were not merged into
    // one step.
    QVERIFY(!zoneData());
    QCOMPARE(components("DataCompText").size(), texts + 1);
    undo();
    QCOMPARE(components("DataCompText").size(), texts);
    QCOMPARE(components("DataCompVerticalSpacer").size(), 0);
    undo();
    QCOMPARE(components("DataCompVerticalSpacer").size(), 1);
    QCOMPARE(components("DataCompButtonV2").size(), 1);
    // Index 0 is the opening entry, with nothing before it to return to, hence the disabled
    // button.
    QCOMPARE(stack->index(), 0);
    QVERIFY(!panel()->undoButton()->isEnabled());
}

QString TestEditorUndo::imageKey() const
{
    // Tells three cases apart: no image component gives "<no image>", an image without a picture
    // gives an empty key, and a chosen picture gives its key. Only the first image is looked at.
    const QList<ItemComponent *> images = components("DataCompImage");
    auto *data = images.isEmpty() ? nullptr : qobject_cast<DataCompImage *>(images.first()->dataComponent());
    return data ? data->images()->normal()->key() : QStringLiteral("<no image>");
}

// The state kept for undo holds the picture: undo takes the choice back, redo gives it again,
// and a removed picture comes back with undo.
void TestEditorUndo::pictureChoiceAndRemovalAreUndone()
{
    const QString key = QStringLiteral("sl_images/photo.png");
    // The key is appended without a separator, so path() has to end with one.
    const QString path = Project::instance()->path(Project::ResourcesFolder) + key;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage photo(24, 16, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(path));
    // The hash is read from the file on disk, so the picture must be saved before this record is
    // written.
    QVERIFY(VFileData(QStringLiteral("photo.png"), QString(), QStringLiteral("photo"), FileUtils::sha1(path)).writeFile(path));
    // Replaces the answerer set in init(): the picture picker is now operated and accepted, and
    // other dialogs are rejected.
    DialogBase::setTestAnswerer([&key](QDialog &dialog) {
        auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        // Accepts only if the explorer really selected the key; otherwise the picture stays
        // unchosen and the key comparison after the click fails.
        picker->explorer()->setCurrentItem(key);
        return int(picker->selectedFile() == key ? QDialog::Accepted : QDialog::Rejected);
    });

    clickPalette(1);
    QCOMPARE(imageKey(), QString());
    auto *inspector = qobject_cast<InspectorCompImage *>(mFrame->editorWindow()->dockInspector()->inspector()->componentInspector());
    QVERIFY(inspector);
    ImagePickerButtonSL *picker = inspector->normalPicker();
    QTRY_VERIFY(picker->isVisible());
    UndoStackScene *stack = scene()->undoStack();
    // Taken after the image was added, so the difference of one belongs to the choice of picture
    // alone.
    const int before = stack->count();
    QTest::mouseClick(picker, Qt::LeftButton);
    QCOMPARE(imageKey(), key);
    QCOMPARE(stack->count(), before + 1);

    QTest::mouseClick(panel()->undoButton(), Qt::LeftButton);
    QCOMPARE(imageKey(), QString());
    QVERIFY(panel()->redoButton()->isEnabled());
    QTest::mouseClick(panel()->redoButton(), Qt::LeftButton);
    QCOMPARE(imageKey(), key);

    // The redone image is shown again in a new inspector; its picker's remove button.
    inspector = qobject_cast<InspectorCompImage *>(mFrame->editorWindow()->dockInspector()->inspector()->componentInspector());
    // Undo and redo may leave the inspector on something else or on an outdated key; selecting the
    // image again brings it back.
    if (!inspector || inspector->normalPicker()->imageRef().key() != key) {
        select(components("DataCompImage").value(0));
        inspector = qobject_cast<InspectorCompImage *>(mFrame->editorWindow()->dockInspector()->inspector()->componentInspector());
    }
    QVERIFY(inspector);
    // Without a picture in the picker, the removal below would prove nothing.
    QCOMPARE(inspector->normalPicker()->imageRef().key(), key);
    const int chosen = stack->count();
    // Calls the button directly instead of sending a mouse event, so it need not be visible at
    // this moment.
    inspector->normalPicker()->removeButton()->click();
    QCOMPARE(imageKey(), QString());
    QCOMPARE(stack->count(), chosen + 1);
    QTest::mouseClick(panel()->undoButton(), Qt::LeftButton);
    QCOMPARE(imageKey(), key);
    QTest::mouseClick(panel()->redoButton(), Qt::LeftButton);
    QCOMPARE(imageKey(), QString());
}

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestEditorUndo)
#include "tst_editorundo.moc"
