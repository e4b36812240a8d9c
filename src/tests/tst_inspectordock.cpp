/*
 * Drives the page editor's main window as a user would and checks what the property inspector
 * shows, what it writes into the selected elements' data and when it records an undo state. Around
 * each test a new project is made in a temporary folder, a fixture page is copied into it and
 * opened, and everything is torn down afterwards. A test finds elements by id in the scene,
 * selects them, works the inspector's widgets, then reads the data, the modified flag and the undo
 * stack. Element pointers hold only while the scene keeps its items: an undo replaces them, so
 * they must be looked up again afterwards. A small probe component with its own inspector stands
 * beside the real components, so that the component area can be tested with a plain text field.
 */
#include "ComboChoice.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/ItemCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/FramePageEditor/Inspector/BorderRadius4ValuesCtrl.h"
#include "src/FramePageEditor/Inspector/BorderWidget.h"
#include "src/FramePageEditor/Inspector/BorderWidth4ValuesCtrl.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetBoxModel.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/FramePageEditor/Inspector/NumberLineEditInternal.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBloc.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/Inspector/ButtonScreenBSProperties.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/CascadingInfoWidget.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/Inspector/Inspector.h"
#include "src/FramePageEditor/Inspector/InspectorAdvanced.h"
#include "src/FramePageEditor/Inspector/InspectorBootstrap.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetCssCustom.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "MObject/MObjectContext.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The two factory methods are defined further down: they create the data and inspector classes
// declared after this one, while the data class in turn needs this class complete for its
// newItem().
class ItemCompInspectorProbe : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
};

// A component with one text member and an inspector that edits it in a line edit.
class DataCompInspectorProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompInspectorProbe; }
    // The base members go through the context before the probe's own text; a member added here
    // needs its own key beside "text".
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("text"), text);
    }
    // The inspector's line edit is bound to the address of this member, so typed letters land here
    // directly.
    QString text;
};
MOBJECT_REGISTER(DataCompInspectorProbe)

class InspectorTextProbe : public InspectorComponent
{
    Q_OBJECT
public:
    // The default initializer of edit runs before this body, so the pointer is already set when it
    // is added to the layout.
    InspectorTextProbe() { contentLayout()->addWidget(edit); }

    // Created with the inspector as its Qt parent, which therefore deletes it.
    LineEditSLRC *edit = new LineEditSLRC(this);

protected:
    // Binds the line edit to the component now being inspected. If there is none, or it is of
    // another type, the cast gives null and the edit is bound to nullptr rather than left on the
    // earlier component's text.
    void enterDatas() override
    {
        auto *data = qobject_cast<DataCompInspectorProbe *>(dataComponent());
        edit->bindValue(data ? &data->text : nullptr, synchronizer());
    }
};

// Stands below DataCompInspectorProbe because creating one needs the complete type.
DataComponent *ItemCompInspectorProbe::newData() const
{
    return new DataCompInspectorProbe;
}

// The object returned here is what the typing test gets back from componentInspector() once a
// probe is selected.
InspectorComponent *ItemCompInspectorProbe::newInspector() const
{
    return new InspectorTextProbe;
}

namespace {

// The cascading tests compare these as numbers and rely on Xs < Sm < Md, with -1 for no cascading
// lying below them.
const int Xs = BScreenDefinition::Xs;
const int Sm = BScreenDefinition::Sm;
const int Md = BScreenDefinition::Md;

} // namespace

// Qt Test runs the private slots as tests, in the order declared; a slot ending in _data fills the
// table for the slot of the same name. Helpers stay outside the slots section, otherwise they
// would run as tests too.
class TestInspectorDock : public QObject
{
    Q_OBJECT

private slots:
    // Called once before the first test, whereas init() and cleanup() run around each test and,
    // for a test with a table, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void emptySelectionShowsOnlyTheNote();
    void sectionsFollowTheSelection_data();
    void sectionsFollowTheSelection();
    void typingMakesOneUndoStateAtTheNextSelection();
    void fullAlignmentOnlyForTexts();
    void cascadingMixedThenOneClick();
    void cascadingUncheck_data();
    void cascadingUncheck();
    void twoScreensWithAutoCascadingHideCascading();
    void normalizeBlocsOnlyReportsAChange();
    void undoRebuildsTheSceneUnderTheInspector();
    void fluidBackgroundFollowsTheLayoutType();
    void layoutBoxChosenOnMixedContainersAppliesToEach();
    void alignmentPickedOnMixedComponentsAppliesToEach();
    void leavingTheCssFieldRecordsOnlyAChange_data();
    void leavingTheCssFieldRecordsOnlyAChange();
    void anchorSectionRenamesAndRemoves();
    void closingTheFloatingDockDocksIt();
    void pictureFollowsItsBorderAtOnce();

private:
    // Asked from the window on each call, because init() builds a new window for each test and a
    // kept pointer would outlive it.
    PageLayoutScene *scene() const { return mWindow->layoutScene(); }
    Inspector *inspector() const { return mWindow->dockInspector()->inspector(); }
    // Returns the first selectable item with this id, or null if there is none. Items that carry
    // the id but cannot be selected are passed over. The pointer must not be kept across an undo.
    ItemGeneric *element(const QString &id) const
    {
        const QList<ItemGeneric *> all = scene()->elementItems();
        for (ItemGeneric *item : all) {
            if (item->elementId() == id && item->flags().testFlag(QGraphicsItem::ItemIsSelectable))
                return item;
        }
        return nullptr;
    }
    // Finds the first bloc container by its type, in the order of elementItems(), since the test
    // that needs one does not name an id. Null if the scene has none.
    ItemGeneric *blocContainer() const
    {
        const QList<ItemGeneric *> all = scene()->elementItems();
        for (ItemGeneric *item : all) {
            if (qobject_cast<ItemBlocContainer *>(item))
                return item;
        }
        return nullptr;
    }
    // Clears the selection first, so the given items replace it instead of adding to it. An empty
    // list leaves nothing selected. The items must not be null.
    void select(const QList<ItemGeneric *> &items)
    {
        scene()->selection()->action_UnselectAll();
        for (ItemGeneric *item : items)
            BSEditorSelection::setItemSelected(item, true);
    }
    // An unknown id fails the test before the selection is touched. QVERIFY leaves just this
    // helper, so the calling test still runs on, with its earlier selection.
    void select(const QStringList &ids)
    {
        QList<ItemGeneric *> items;
        for (const QString &id : ids)
            items << element(id);
        QVERIFY(!items.contains(nullptr));
        select(items);
    }
    // Null when the id is missing or names something other than a container. The tests use the
    // result without a check, so they must pass the id of a container.
    DataContainer_nr *containerData(const QString &id) const
    {
        auto *container = qobject_cast<ItemContainer *>(element(id));
        return container ? container->containerData() : nullptr;
    }
    QStringList shownSections() const;
    // Shown and active, so that its fields take the focus and its combos open their lists.
    void showWindow()
    {
        mWindow->show();
        mWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
    }
    // Saved for a look when SITELUNE_SCREENSHOTS names a folder.
    void keepScreenshot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        // The result of save() is not looked at, so a folder that cannot be written to does not
        // fail a test.
        if (!folder.isEmpty())
            mWindow->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Declared before the window, so that if both are destroyed with the test object the window
    // goes first, while the folder with its project still exists.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<PageEditorMainWindow> mWindow;
};

void TestInspectorDock::initTestCase()
{
    // Sends the standard paths to test locations, away from the user's own settings and data. It
    // has to happen before the first window or project is created.
    QStandardPaths::setTestModeEnabled(true);
}

// The order matters: the project file must exist before it can be opened, the page must be in the
// project before it is opened, and the screen settings are made before the page is opened. The
// window exists before the project is opened.
void TestInspectorDock::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // This local object serves just to write a project file to disk; the tests work on
    // Project::instance(), which opens that file below.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mWindow = std::make_unique<PageEditorMainWindow>(nullptr, nullptr);
    mWindow->resize(1400, 900);
    QVERIFY(Project::instance()->openProject(folder, false));
    const QString key = QStringLiteral("pages/home.xml");
    // Copies the fixture page into the project, so that the tests work on the copy. keyPath() is
    // asked of the opened project, hence after openProject().
    QVERIFY(TestSupport::writeFile(Project::instance()->keyPath(Project::ElementsFolder, key),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("inspectordock/page_texts_probes_nested.xml"))));
    // All four screens published, no automatic cascading: every subsection can show.
    ScreenProperties *screens = Project::instance()->screenProperties();
    screens->setLinks(false, false, false);
    screens->setAutoCascadingOnMobile(false);
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    scene()->setBScreen(Md);
    // Comes last, so that isModified() starts as false and later tells of changes made by the test
    // itself.
    scene()->setModified(false);
}

// Takes things down in the reverse order of their use: the page without saving, then the window
// that shows it, then the project, and at the end the folder that holds the project's files.
void TestInspectorDock::cleanup()
{
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mWindow.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

// Returns the names of the sections now shown, in the fixed order of the list below, whatever
// order the panel lays them out in.
QStringList TestInspectorDock::shownSections() const
{
    QStringList shown;
    const Inspector *panel = inspector();
    const QList<QPair<QString, QWidget *>> sections{
        {QStringLiteral("advanced"), panel->advancedSection()},
        {QStringLiteral("bootstrap"), panel->bootstrapSection()},
        {QStringLiteral("components"), panel->componentsArea()},
        {QStringLiteral("boxmodel"), panel->boxModelSection()},
        {QStringLiteral("animation"), panel->animationSection()},
        {QStringLiteral("css"), panel->cssCustomSection()},
        {QStringLiteral("anchor"), panel->anchorSection()},
        {QStringLiteral("note"), panel->emptyNote()}};
    for (const auto &section : sections) {
        // Uses isHidden() and not isVisible(): most tests never show the window, and inside an
        // unshown window isVisible() is false for every child, while isHidden() still tells which
        // ones were hidden on purpose. A section that does not exist counts as not shown.
        if (section.second && !section.second->isHidden())
            shown << section.first;
    }
    return shown;
}

void TestInspectorDock::emptySelectionShowsOnlyTheNote()
{
    // Starting from a selection proves that the note comes back when the selection is emptied, and
    // is not merely left from the start.
    select(QStringList{QStringLiteral("probe-b")});
    QVERIFY(!shownSections().contains(QStringLiteral("note")));
    // The typed empty list picks the overload that takes items, which clears the selection and
    // adds nothing.
    select(QList<ItemGeneric *>());
    QCOMPARE(shownSections(), QStringList{QStringLiteral("note")});
    QCOMPARE(mWindow->dockInspector()->windowTitle(), QStringLiteral("Properties inspector"));
}

// Each row gives the ids to select, whether the bloc container joins them, and whether the
// bootstrap and component sections are expected. Two texts, for example, share the bootstrap
// section but show no component section, and a container together with a row shows neither.
void TestInspectorDock::sectionsFollowTheSelection_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("withBlocContainer");
    QTest::addColumn<bool>("bootstrap");
    QTest::addColumn<bool>("components");

    QTest::newRow("two texts") << QStringList{"text-a", "text-b"} << false << true << false;
    QTest::newRow("container and row") << QStringList{"cont-text", "row-text"} << false << false << false;
    QTest::newRow("bloc and sub-container bloc") << QStringList{"probe-a"} << true << true << false;
    QTest::newRow("one probe") << QStringList{"probe-b"} << false << true << true;
}

void TestInspectorDock::sectionsFollowTheSelection()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, withBlocContainer);
    QFETCH(bool, bootstrap);
    QFETCH(bool, components);

    QList<ItemGeneric *> items;
    for (const QString &id : ids)
        items << element(id);
    if (withBlocContainer)
        items << blocContainer();
    // Checked before the first selection, because a null item must not reach setItemSelected().
    QVERIFY(!items.contains(nullptr));
    // A component inspector installed first must leave with the next selection.
    select(QStringList{QStringLiteral("probe-c")});
    QVERIFY(shownSections().contains(QStringLiteral("components")));

    select(items);
    const QStringList shown = shownSections();
    QCOMPARE(shown.contains(QStringLiteral("bootstrap")), bootstrap);
    QCOMPARE(shown.contains(QStringLiteral("components")), components);
}

// Typing reaches the data and the modified flag at once, but the undo state waits for the
// selection to change. With n states before, the stack still has n after five letters and n + 1
// after probe-c is selected.
void TestInspectorDock::typingMakesOneUndoStateAtTheNextSelection()
{
    UndoStackScene *stack = scene()->undoStack();
    select(QStringList{QStringLiteral("probe-b")});
    // The inspector belongs to the selected component, so it is fetched after the selection; the
    // cast fails if another kind of inspector was installed.
    auto *probe = qobject_cast<InspectorTextProbe *>(inspector()->componentInspector());
    QVERIFY(probe);
    const int before = stack->count();
    QVERIFY(!scene()->isModified());

    // A single key is sent first to show that one letter is enough to mark the scene as modified.
    // Without Shift, Key_H types a small h, so the text becomes "hello".
    QTest::keyClick(probe->edit, Qt::Key_H);
    QVERIFY(scene()->isModified());
    QTest::keyClicks(probe->edit, QStringLiteral("ello"));
    QCOMPARE(stack->count(), before);
    auto *data = qobject_cast<DataCompInspectorProbe *>(
        qobject_cast<ItemComponent *>(element(QStringLiteral("probe-b")))->dataComponent());
    QCOMPARE(data->text, QStringLiteral("hello"));

    select(QStringList{QStringLiteral("probe-c")});
    QCOMPARE(stack->count(), before + 1);
    // Nothing typed since: further selection changes add nothing.
    select(QStringList{QStringLiteral("probe-b")});
    select(QStringList{QStringLiteral("text-a")});
    QCOMPARE(stack->count(), before + 1);
}

// The entry with data 3 is there when both selected components are texts. With a probe among them
// it is gone: findData() gives -1 and three entries remain.
void TestInspectorDock::fullAlignmentOnlyForTexts()
{
    auto *combo = inspector()->bootstrapSection()->alignmentCombo();
    select(QStringList{QStringLiteral("text-a"), QStringLiteral("text-b")});
    QVERIFY(combo->findData(3) >= 0);
    select(QStringList{QStringLiteral("text-a"), QStringLiteral("probe-a")});
    QCOMPARE(combo->findData(3), -1);
    QCOMPARE(combo->count(), 3);
}

void TestInspectorDock::cascadingMixedThenOneClick()
{
    // Written straight into the data before the selection is made, so the section meets two
    // different values when it reads the containers.
    containerData(QStringLiteral("cont-text"))->bootstrapProperties().setCascading(Sm);
    containerData(QStringLiteral("cont-probe"))->bootstrapProperties().setCascading(Md);
    select(QStringList{QStringLiteral("cont-text"), QStringLiteral("cont-probe")});
    InspectorBootstrap *section = inspector()->bootstrapSection();
    ButtonScreenGroupBSProperties *buttons = section->cascadingButtons();
    QVERIFY(!section->cascadingSubsection()->isHidden());
    QVERIFY(buttons->isMixed());
    // In the mixed look checked and unchecked buttons are painted alike.
    QCOMPARE(buttons->button(Xs)->buttonStyle().backgroundColor(0), buttons->button(Xs)->buttonStyle().backgroundColor(2));

    // The spies are created after the selection, so they count what the click causes and not what
    // filling the section may emit.
    QSignalSpy modified(section, &InspectorBootstrap::modified);
    QSignalSpy sceneChanged(scene(), &PageLayoutScene::bootstrapPropertiesChanged);
    buttons->button(Xs)->click();
    // One click changes two containers, yet it is reported once by the section and once by the
    // scene, not once per container.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(sceneChanged.count(), 1);
    QVERIFY(!buttons->isMixed());
    QCOMPARE(containerData(QStringLiteral("cont-text"))->bootstrapProperties().cascading(), Xs);
    QCOMPARE(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().cascading(), Xs);
    QVERIFY(scene()->isModified());
    // The checked states may settle after the click returns, so they are polled while events are
    // processed. Cascading at Xs checks Xs alone, since a button is checked when its screen is not
    // above the cascading one.
    QTRY_VERIFY(buttons->button(Xs)->isChecked() && !buttons->button(Sm)->isChecked() && !buttons->button(Md)->isChecked());
}

void TestInspectorDock::cascadingUncheck_data()
{
    QTest::addColumn<int>("unchecked");
    QTest::addColumn<int>("expected");
    // Both rows start from cascading at Md. Clicking Md, the highest checked button, ends
    // cascading altogether (-1); clicking Sm, which lies below it, brings cascading down to Sm, so
    // Sm stays checked and Md does not.
    QTest::newRow("Md gives none") << Md << -1;
    QTest::newRow("Sm gives Sm") << Sm << Sm;
}

void TestInspectorDock::cascadingUncheck()
{
    QFETCH(int, unchecked);
    QFETCH(int, expected);
    containerData(QStringLiteral("cont-probe"))->bootstrapProperties().setCascading(Md);
    select(QStringList{QStringLiteral("cont-probe")});
    ButtonScreenGroupBSProperties *buttons = inspector()->bootstrapSection()->cascadingButtons();
    QVERIFY(!buttons->isMixed());
    QVERIFY(buttons->button(Md)->isChecked() && buttons->button(Sm)->isChecked());
    buttons->button(unchecked)->click();
    QCOMPARE(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().cascading(), expected);
    // The expected value decides each button by comparison: with Sm, the tests Sm >= Sm and Sm >=
    // Xs hold and Sm >= Md does not; with -1 none of them holds. The first check waits for the
    // buttons to settle, the next two then read them directly.
    QTRY_COMPARE(buttons->button(Sm)->isChecked(), expected >= Sm);
    QCOMPARE(buttons->button(Md)->isChecked(), expected >= Md);
    QCOMPARE(buttons->button(Xs)->isChecked(), expected >= Xs);
}

// The cascading controls and the indicator disappear when two conditions meet: two published
// screens and automatic cascading on mobile. Turning automatic cascading off again brings the
// indicator back although there are still two screens.
void TestInspectorDock::twoScreensWithAutoCascadingHideCascading()
{
    ActionPanelWidget panel(nullptr, mWindow->layoutEditor());
    CascadingInfoWidget *indicator = panel.cascadingInfo();
    containerData(QStringLiteral("cont-probe"))->bootstrapProperties().setCascading(Md);
    // Called by hand because the cascading value was set directly in the data, which goes past the
    // inspector that would report it.
    indicator->updateVisibility();
    QVERIFY(!indicator->isHidden());
    select(QStringList{QStringLiteral("cont-probe")});
    QVERIFY(!inspector()->bootstrapSection()->cascadingSubsection()->isHidden());

    ScreenProperties *screens = Project::instance()->screenProperties();
    QCOMPARE(screens->screenCount(), 4);
    QString twoScreens;
    // Looks for a configuration with two screens instead of naming a code. A scratch object tries
    // each code, so the project's own settings stay as they are. If several codes fit, the last
    // one is taken.
    for (const QString &code : ScreenProperties::configurationCodes()) {
        ScreenProperties probe;
        probe.setConfiguration(code);
        if (probe.screenCount() == 2)
            twoScreens = code;
    }
    QVERIFY(!twoScreens.isEmpty());
    screens->setConfiguration(twoScreens);
    screens->setAutoCascadingOnMobile(true);
    // The settings were changed directly in the project, so the test itself sends the signals that
    // tell the widgets to look at them again.
    emit GuiSignalHandler::instance()->ScreenWidget_screenConfigurationChanged();
    emit GuiSignalHandler::instance()->Inspector_bootstrapPropertiesChanged();
    QVERIFY(inspector()->bootstrapSection()->cascadingSubsection()->isHidden());
    QVERIFY(indicator->isHidden());

    screens->setAutoCascadingOnMobile(false);
    emit GuiSignalHandler::instance()->Inspector_bootstrapPropertiesChanged();
    QVERIFY(!indicator->isHidden());
}

void TestInspectorDock::normalizeBlocsOnlyReportsAChange()
{
    select(QStringList{QStringLiteral("row-text")});
    InspectorBootstrap *section = inspector()->bootstrapSection();
    QVERIFY(!section->rowSubsection()->isHidden());
    QVERIFY(section->normalizeButton()->isEnabled());
    QSignalSpy modified(section, &InspectorBootstrap::modified);
    const int before = scene()->undoStack()->count();
    section->normalizeButton()->click();
    // The row as loaded is already shared evenly, so this click changes nothing: no signal and no
    // undo state, although the button is enabled.
    QCOMPARE(modified.count(), 0);
    QCOMPARE(scene()->undoStack()->count(), before);

    auto *first = qobject_cast<ItemBloc *>(element(QStringLiteral("text-a")));
    auto *second = qobject_cast<ItemBloc *>(element(QStringLiteral("text-b")));
    // A line that already fills the row is shared evenly too, as the hint says; only the
    // current screen changes.
    first->blocProperties()->setWeight(3, Md);
    second->blocProperties()->setWeight(9, Md);
    // Kept to prove at the end that the larger screen has not been touched.
    const int large = first->blocProperties()->weight(BScreenDefinition::Lg);
    section->normalizeButton()->click();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(scene()->undoStack()->count(), before + 1);
    // The weights 3 and 9 add up to 12, and 12 shared by two blocs gives 6 each.
    QCOMPARE(first->blocProperties()->weight(Md), 6);
    QCOMPARE(second->blocProperties()->weight(Md), 6);
    QCOMPARE(first->blocProperties()->weight(BScreenDefinition::Lg), large);
}

// After an undo the inspector must work on the new items. A click that still went to the old ones
// would not show up in the data read here through a fresh lookup.
void TestInspectorDock::undoRebuildsTheSceneUnderTheInspector()
{
    select(QStringList{QStringLiteral("cont-probe"), QStringLiteral("cont-text")});
    inspector()->bootstrapSection()->cascadingButtons()->button(Sm)->click();
    QCOMPARE(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().cascading(), Sm);
    // The click itself recorded an undo state; unlike typed text, it does not wait for the next
    // selection.
    QVERIFY(mWindow->layoutEditor()->canUndo());

    // The items the sections were bound to are replaced by new ones.
    mWindow->layoutEditor()->action_Undo();
    QCOMPARE(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().cascading(), -1);
    select(QStringList{QStringLiteral("cont-probe")});
    ButtonScreenGroupBSProperties *buttons = inspector()->bootstrapSection()->cascadingButtons();
    QCOMPARE(buttons->cascadingScreen(), -1);
    // Only cont-probe is selected now, so cont-text must keep its -1. This shows that the
    // two-container selection from before the undo no longer has an effect.
    buttons->button(Md)->click();
    QCOMPARE(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().cascading(), Md);
    QCOMPARE(containerData(QStringLiteral("cont-text"))->bootstrapProperties().cascading(), -1);
}

void TestInspectorDock::fluidBackgroundFollowsTheLayoutType()
{
    // This pointer may be kept through the test because nothing here undoes a step and so replaces
    // the items.
    DataContainer_nr *data = containerData(QStringLiteral("cont-probe"));
    // Set before the selection, so that the box model section finds a fluid background when it
    // reads the container.
    data->backgroundFluid()->setType(ComponentBackground::ColorBackground);
    select(QStringList{QStringLiteral("cont-probe")});
    InspectorWidgetBoxModel *box = inspector()->boxModelSection();
    QVERIFY(!box->isHidden());
    QVERIFY(!box->backgroundFluidGroup()->isHidden());
    QCOMPARE(box->backgroundFluidGroup()->title(), QStringLiteral("Background Fluid"));

    InspectorAdvanced *advanced = inspector()->advancedSection();
    QVERIFY(!advanced->isHidden());
    // Calls the handler directly with an index looked up by its data, so no list has to be opened.
    // Data 0 is the normal layout box: it hides the group and also switches the fluid background
    // off in the data.
    advanced->onComboBoxLayoutBGChanged(advanced->layoutChoice()->findData(0));
    QVERIFY(box->backgroundFluidGroup()->isHidden());
    QVERIFY(!data->backgroundFluid()->isEnabled());

    advanced->onComboBoxLayoutBGChanged(advanced->layoutChoice()->findData(2));
    QVERIFY(!box->backgroundFluidGroup()->isHidden());
    // Asks whether the editor would show if its group did, because the window itself is not shown
    // in this test.
    QVERIFY(box->backgroundFluidEditor()->isVisibleTo(box->backgroundFluidGroup()));
    QVERIFY(data->backgroundFluid()->isColor());
}

void TestInspectorDock::layoutBoxChosenOnMixedContainersAppliesToEach()
{
    // An earlier edit made one of the two containers fluid.
    containerData(QStringLiteral("cont-probe"))->bootstrapProperties().setFluid(true);
    // Records the prepared state, one container fluid and one not, as the point the undo at the
    // end returns to. A value set directly in the data is not recorded by itself.
    scene()->pushUndoState();
    select(QStringList{QStringLiteral("cont-probe"), QStringLiteral("cont-text")});
    InspectorAdvanced *advanced = inspector()->advancedSection();
    QVERIFY(!advanced->isHidden());
    QVERIFY(advanced->layoutChoice()->isMixedValues());
    // The mixed combo already displays the very entry that is chosen below, so choosing it must
    // take effect even though the displayed entry stays the same.
    QCOMPARE(advanced->layoutChoice()->currentText(), QStringLiteral("Layout Box normal"));
    showWindow();
    const int before = scene()->undoStack()->count();

    chooseInCombo(advanced->layoutChoice(), advanced->layoutChoice()->findData(0));
    // A failed check inside the helper returns from the helper alone, so this test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!containerData(QStringLiteral("cont-probe"))->bootstrapProperties().isFluid());
    QVERIFY(!containerData(QStringLiteral("cont-text"))->bootstrapProperties().isFluid());
    QVERIFY(!advanced->layoutChoice()->isMixedValues());
    QCOMPARE(advanced->descriptionLabel()->text(), QStringLiteral("Description layout Box normal"));
    QVERIFY(scene()->isModified());
    // Both containers were written in one step, so the single undo below restores the mixed state.
    QCOMPARE(scene()->undoStack()->count(), before + 1);
    keepScreenshot(QStringLiteral("inspectordock_layoutbox_chosen"));

    mWindow->layoutEditor()->action_Undo();
    QVERIFY(containerData(QStringLiteral("cont-probe"))->bootstrapProperties().isFluid());
    QVERIFY(!containerData(QStringLiteral("cont-text"))->bootstrapProperties().isFluid());
}

// The item picked is the one the list showed before the mixed mark: it is still written into
// every selected component.
void TestInspectorDock::alignmentPickedOnMixedComponentsAppliesToEach()
{
    // Looks the element up on each call instead of keeping a pointer, and gives null for an id
    // that is missing or not a component, which the next check catches.
    auto align = [this](const QString &id) {
        auto *item = qobject_cast<ItemComponent *>(element(id));
        return item ? item->dataComponent()->verticalAlign() : nullptr;
    };
    QVERIFY(align(QStringLiteral("text-a")) && align(QStringLiteral("text-b")));
    align(QStringLiteral("text-a"))->setAlign(ComponentVerticalAlign::Top);
    align(QStringLiteral("text-b"))->setAlign(ComponentVerticalAlign::Bottom);
    // Makes Top and Bottom part of the recorded state, so that the step counted later stands for
    // the choice in the combo alone.
    scene()->pushUndoState();
    ComboBox *combo = inspector()->bootstrapSection()->alignmentCombo();
    const int top = combo->findData(int(ComponentVerticalAlign::Top));
    select(QStringList{QStringLiteral("text-a")});
    QCOMPARE(combo->currentIndex(), top);
    select(QStringList{QStringLiteral("text-a"), QStringLiteral("text-b")});
    QVERIFY(combo->isMixedValues());
    // With text-a selected alone the combo stood at Top, and it keeps that index when text-b makes
    // the values mixed. Picking Top therefore changes no index, and Qt's index change signal would
    // stay silent.
    QCOMPARE(combo->currentIndex(), top);
    showWindow();
    const int before = scene()->undoStack()->count();
    keepScreenshot(QStringLiteral("inspectordock_alignment_mixed"));

    chooseInCombo(combo, top);
    if (QTest::currentTestFailed())
        return;
    keepScreenshot(QStringLiteral("inspectordock_alignment_top_chosen"));
    QCOMPARE(align(QStringLiteral("text-a"))->align(), int(ComponentVerticalAlign::Top));
    QCOMPARE(align(QStringLiteral("text-b"))->align(), int(ComponentVerticalAlign::Top));
    QVERIFY(!combo->isMixedValues());
    QVERIFY(scene()->isModified());
    QCOMPARE(scene()->undoStack()->count(), before + 1);
}

// Gives the text typed at the end of the field, the classes expected in the data, and the number
// of undo states that leaving the field should add. An empty text types nothing, so the field is
// entered and left as it was.
void TestInspectorDock::leavingTheCssFieldRecordsOnlyAChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<int>("steps");
    QTest::newRow("left unchanged") << QString() << QStringLiteral("hero") << 0;
    QTest::newRow("a class added") << QStringLiteral(" wide") << QStringLiteral("hero wide") << 1;
}

void TestInspectorDock::leavingTheCssFieldRecordsOnlyAChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, classes);
    QFETCH(int, steps);
    auto *probe = qobject_cast<ItemComponent *>(element(QStringLiteral("probe-b")));
    QVERIFY(probe);
    // Set before the selection, so that the field is filled with it when the section reads the
    // component.
    probe->dataComponent()->cssCustom()->setClasses(QStringLiteral("hero"));
    select(QStringList{QStringLiteral("probe-b")});
    InspectorWidgetCssCustom *css = inspector()->cssCustomSection();
    QVERIFY(!css->isHidden());
    QCOMPARE(css->lineEdit()->text(), QStringLiteral("hero"));
    showWindow();
    const int before = scene()->undoStack()->count();

    css->lineEdit()->setFocus();
    // Focus arrives through events, so it is waited for before a key is sent.
    QTRY_VERIFY(css->lineEdit()->hasFocus());
    // Puts the cursor behind the present text, so " wide" typed after "hero" gives "hero wide".
    QTest::keyClick(css->lineEdit(), Qt::Key_End);
    QTest::keyClicks(css->lineEdit(), typed);
    // Moving the focus to the layout view ends the edit; here the undo state is recorded on
    // leaving the field, without a change of selection.
    mWindow->layoutEditor()->setFocus();
    QTRY_VERIFY(!css->lineEdit()->hasFocus());
    QCOMPARE(probe->dataComponent()->cssCustom()->classes(), classes);
    QCOMPARE(scene()->isModified(), steps > 0);
    QCOMPARE(scene()->undoStack()->count(), before + steps);
    // The next selection records nothing more.
    select(QStringList{QStringLiteral("probe-c")});
    QCOMPARE(scene()->undoStack()->count(), before + steps);
}

void TestInspectorDock::anchorSectionRenamesAndRemoves()
{
    auto *item = qobject_cast<ItemComponent *>(element(QStringLiteral("probe-b")));
    // Activated before the selection, because the section shows itself for a component whose
    // anchor is active.
    item->activateAnchor();
    select(QStringList{QStringLiteral("probe-b")});
    InspectorAnchor *section = inspector()->anchorSection();
    QVERIFY(!section->isHidden());
    QCOMPARE(section->nameEdit()->text(), item->dataComponent()->anchor()->name());

    const int before = scene()->undoStack()->count();
    // Selects the present name, so the typed letters replace it instead of being added to it.
    section->nameEdit()->selectAll();
    QTest::keyClicks(section->nameEdit(), QStringLiteral("intro"));
    QCOMPARE(item->dataComponent()->anchor()->name(), QStringLiteral("intro"));
    QVERIFY(scene()->isModified());
    // As with the probe's text field, typing a name changes the data and marks the scene but adds
    // no undo state yet.
    QCOMPARE(scene()->undoStack()->count(), before);

    section->removeButton()->click();
    QVERIFY(!item->dataComponent()->anchor()->isActive());
    // Removing the anchor makes it inactive but keeps its name in the data. The section hides
    // while the component stays selected.
    QCOMPARE(item->dataComponent()->anchor()->name(), QStringLiteral("intro"));
    QVERIFY(section->isHidden());
    QCOMPARE(scene()->selection()->selectedItems(), QList<ItemGeneric *>{item});
}

void TestInspectorDock::closingTheFloatingDockDocksIt()
{
    DockInspector *dock = mWindow->dockInspector();
    QCOMPARE(dock->objectName(), QStringLiteral("inspector"));
    QVERIFY(!dock->features().testFlag(QDockWidget::DockWidgetClosable));
    dock->setFloating(true);
    // close() returns false because the dock refuses to be closed; the request puts it back into
    // the main window instead.
    QVERIFY(!dock->close());
    QVERIFY(!dock->isFloating());
}

// A picture smaller than its bloc is drawn once, at its own size, as the page shows it; each
// change of its border in the inspector is drawn at once, without opening the page again.
void TestInspectorDock::pictureFollowsItsBorderAtOnce()
{
    Project *project = Project::instance();
    // The key is the path stored in the page's data, while the file is that same key below the
    // resources folder. Both must match for the picture to be found.
    const QString key = project->path(Project::ImagesFolderName) + QStringLiteral("small.png");
    const QString file = project->path(Project::ResourcesFolder) + key;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // A plain colour without alpha, so that each point inside the picture can be told apart from
    // the border and the page. The size, 120 by 80, is the base for the rectangles checked later.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(file));
    const QString pageKey = QStringLiteral("pages/picture.xml");
    QVERIFY(TestSupport::writeFile(project->keyPath(Project::ElementsFolder, pageKey),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("inspectordock/page_image_probe.xml"))));
    QVERIFY(CurrentPageManager::instance()->openPage(pageKey));
    // Set again because another page has been opened since init(), and the border values below are
    // read for Md.
    scene()->setBScreen(Md);
    auto *item = qobject_cast<ItemCompImage *>(element(QStringLiteral("image-a")));
    QVERIFY(item);
    item->imageData()->images()->normal()->setKey(key);
    // The key was set directly in the data, so the item is brought up to date by hand: first the
    // component, then its own size, then the layout above it and the heights of the scene.
    item->refreshComponent();
    item->updateSize();
    item->updateLayoutUpwards();
    scene()->updateAllItemsHeight();
    showWindow();

    PageLayoutEditor *view = mWindow->layoutEditor();
    // Takes a point in the item's coordinates through scene and view to a pixel of the viewport.
    // Each call paints the viewport anew, so it shows the present state, but the point must lie
    // inside the visible area.
    const auto pixel = [view, item](const QPointF &local) {
        return QColor(view->viewport()->grab().toImage().pixel(view->mapFromScene(item->mapToScene(local))));
    };
    // Each channel may differ by less than 40, which leaves room for smoothing: (20, 10, 240)
    // still counts as blue, while red and blue lie 255 apart in two channels.
    const auto near = [](const QColor &seen, const QColor &wanted) {
        return qAbs(seen.red() - wanted.red()) < 40 && qAbs(seen.green() - wanted.green()) < 40
               && qAbs(seen.blue() - wanted.blue()) < 40;
    };
    // Worked out on each call, because the rectangle grows with the border.
    const auto box = [item] { return item->pictureRect(item->contentRect()); };
    // Selects the picture again before handing out the editor, since the test clears the selection
    // before it looks at pixels.
    const auto borderEditor = [this] {
        select(QStringList{QStringLiteral("image-a")});
        return inspector()->boxModelSection()->borderEditor();
    };
    // Types into the inner edit of the number field and presses Return to complete the entry, as a
    // user would. The old value is cleared first, so the new digits are not added to it.
    const auto type = [](NumberLineEdit *field, const QString &value) {
        auto *edit = field->findChild<NumberLineEditInternal *>();
        edit->clear();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    ComponentBorder *border = item->imageData()->border();

    QCOMPARE(box().size(), QSizeF(120, 80));
    QCOMPARE(item->height(), 80.0);
    // The bloc has to be clearly wider than the 120 of the picture, or there would be no empty
    // space beside it to check.
    QVERIFY(item->contentRect().width() > 200);
    // Scrolls the picture into the viewport, since the colours are read from what the view
    // displays.
    view->centerOn(item->mapToScene(item->pictureRect(item->contentRect()).center()));
    QTRY_VERIFY(near(pixel(box().center()), Qt::blue));
    // Once: the bloc beside the picture shows none of it.
    QVERIFY(!near(pixel(QPointF(box().right() + 40, box().center().y())), Qt::blue));
    QVERIFY(!near(pixel(QPointF(box().right() + 2, box().top() + 2)), Qt::blue));

    BorderWidget *editor = borderEditor();
    editor->colorButton()->setColorAndSendSignal(Qt::red);
    type(editor->widthControl()->valueEdit(), QStringLiteral("8"));
    // One value typed into the common field sets all four sides, hence four times 8.
    QTRY_COMPARE(border->widthValues(Md), QVector<int>(4, 8));
    // The selection is cleared so that the points are read from the picture as drawn without being
    // selected.
    scene()->selection()->action_UnselectAll();
    // The border adds 8 on each side: 120 + 16 = 136 and 80 + 16 = 96.
    QCOMPARE(box().size(), QSizeF(136, 96));
    // Lies 4 from the left edge, in the middle of the 8 wide border, and at half height, away from
    // the corners. It stays valid after the radius is set, because the radius does not change the
    // size.
    const QPointF band(box().left() + 4, box().center().y());
    QTRY_VERIFY(near(pixel(band), Qt::red));
    QVERIFY(near(pixel(box().center()), Qt::blue));
    // With square corners the point 2 from both edges belongs to the border, which the rounded
    // case below is compared with.
    QVERIFY(near(pixel(QPointF(box().left() + 2, box().top() + 2)), Qt::red));
    keepScreenshot(QStringLiteral("inspectordock_picture_before_radius"));

    editor = borderEditor();
    type(editor->radiusControl()->valueEdit(), QStringLiteral("30"));
    // With a radius of 30 the corner's arc is centred 30 from both edges. The point at 2 and 2 is
    // 28 away in each direction, about 39.6 in all, and so falls outside the arc.
    QTRY_COMPARE(border->radiusValues(Md), QVector<int>(4, 30));
    scene()->selection()->action_UnselectAll();
    // Rounded: the corner shows neither the border nor the picture.
    QTRY_VERIFY(!near(pixel(QPointF(box().left() + 2, box().top() + 2)), Qt::red));
    QVERIFY(!near(pixel(QPointF(box().left() + 2, box().top() + 2)), Qt::blue));
    QVERIFY(near(pixel(band), Qt::red));
    keepScreenshot(QStringLiteral("inspectordock_picture_after_radius"));

    editor = borderEditor();
    editor->colorButton()->setColorAndSendSignal(Qt::green);
    QCOMPARE(border->color(), QColor(Qt::green));
    scene()->selection()->action_UnselectAll();
    // The colour changes on the item already drawn, while width and radius keep their values, so
    // the same point turns from red to green.
    QTRY_VERIFY(near(pixel(band), Qt::green));
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestInspectorDock)
#include "tst_inspectordock.moc"

