/*
 * Exercises hiding page elements per screen: the four inspector buttons that set the flags, the
 * panel that lists hidden elements and shows them again, and the size and painting of the controls
 * involved. The tests put probe items with their own flags into a button group or a page scene,
 * click, and read back flags, labels and signal counts. The global project, its signal handler and
 * the current screen are shared between tests, so init() puts the screen links and the screen back
 * before each one. Warnings are answered by a catcher that must exist before the click that raises
 * them.
 */
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/WidgetSizeInfo.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/Hiding/ListHiddenItemWidget.h"
#include "src/FramePageEditor/Hiding/MasquageButton.h"
#include "src/FramePageEditor/Hiding/MasquagePanel.h"
#include "src/FramePageEditor/Inspector/ButtonGroupVisibility.h"
#include "src/FramePageEditor/Inspector/ButtonScreenBSProperties.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenButton.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QFontInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using BasicControls::CheckBox;

// A designer item with nothing but its own hidden flags.
class ItemProbe : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemProbe(const QString &name, ItemGeneric *parent = nullptr)
    {
        setObjectName(name);
        if (parent)
            setParentGeneric(parent);
    }

    QString usualName(const char * = nullptr) const override { return objectName(); }
    // Hands out the item's own record, so flags set through hideOn() and through
    // setHiddenOnScreen() can be read back without a real element behind the item.
    BootstrapVisibilityProperties *visibilityProperties() override { return &mRecord; }
    QColor frameColor() const override { return Qt::red; }
    // Does nothing but count, which lets a test prove that an item was refreshed exactly once.
    void refreshChildsComponents() override { ++refreshes; }

    // Replaces all four flags, so a screen missing from the list becomes shown again. The numbers
    // index a plain array and must lie in 0..3.
    void hideOn(const QList<int> &screens)
    {
        bool flags[4] = {false, false, false, false};
        for (int screen : screens)
            flags[screen] = true;
        mRecord.setHiddenFlags(flags);
    }

    int refreshes = 0;

private:
    BootstrapVisibilityProperties mRecord;
};

using ScreenList = QList<int>;

// Answers the warning boxes and keeps what they said.
struct WarningCatcher
{
    // The answerer is shared by all dialogs, so one catcher at a time should be alive. The lambda
    // holds a pointer to this object, which is why the destructor has to take it out again. A
    // dialog that is no message box adds empty texts, so it still raises the count.
    WarningCatcher()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            texts << (box ? box->text() : QString());
            titles << (box ? box->windowTitle() : QString());
            return int(QMessageBox::Ok);
        });
    }
    ~WarningCatcher() { DialogBase::setTestAnswerer({}); }

    QStringList texts;
    QStringList titles;
};

class TestPerScreenHiding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void buttonsReadLargestFirst();
    void hidingRefusal_data();
    void hidingRefusal();
    void refusedButtonIsUncheckedWithOneWarning();
    void mixedStateKeepsOnlyTheClickedScreen();
    void unpublishedScreenButtonsAreHidden();

    void panelListsTopmostHiddenElements();
    void labelFollowsTheCurrentScreen();
    void unhidingTwoRowsPushesOneUndoState();
    void pressingTheButtonAgainClosesThePanel();

    void sizeForMode_data();
    void sizeForMode();
    void buttonPaintState_data();
    void buttonPaintState();
    void checkBoxAccordingPageLookAndHitArea();
    void screenButtonPaintsItsName();

private:
    // A page with two containers: a is hidden on lg with a hidden child, b is shown with one
    // hidden and one shown child.
    struct Page
    {
        // The editor lives in the page itself, while the pointers below merely name items for the
        // tests; destroying a Page does not delete through them.
        PageLayoutEditor editor;
        ItemProbe *root = nullptr;
        ItemProbe *a = nullptr;
        ItemProbe *a1 = nullptr;
        ItemProbe *b = nullptr;
        ItemProbe *b1 = nullptr;
        ItemProbe *b2 = nullptr;
    };
    static std::unique_ptr<Page> makePage();
    static QStringList rowTexts(const ListHiddenItemWidget *list);
    static void applyFlags(const ButtonGroupVisibility &group, ItemProbe *item);
    static void publishScreens(bool link1, bool link2, bool link3);
};

void TestPerScreenHiding::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // publishScreens() uses this pointer without a check, so a project without screen properties
    // ends the run here, as Qt Test skips the tests when initTestCase() fails.
    QVERIFY(ScreenProperties::ofProject(Project::instance()));
}

void TestPerScreenHiding::init()
{
    publishScreens(false, false, false);
    // This scene is gone when init() returns, yet the tests expect Lg to be current in the scenes
    // they build later. The screen set here therefore has to outlast the object that set it.
    PageLayoutScene scene;
    scene.setBScreen(BScreenDefinition::Lg);
}

// Setting the links alone is not enough: the signal tells existing widgets to follow, as a button
// group built beforehand has to. No links publish all four screens; the first two links leave lg
// and xs.
void TestPerScreenHiding::publishScreens(bool link1, bool link2, bool link3)
{
    ScreenProperties::ofProject(Project::instance())->setLinks(link1, link2, link3);
    emit GuiSignalHandler::instance()->ScreenWidget_screenConfigurationChanged();
}

// Writes the group's four flags into the item, the step that follows a modified() signal, so that
// item and group agree before the next click.
void TestPerScreenHiding::applyFlags(const ButtonGroupVisibility &group, ItemProbe *item)
{
    for (int screen = 0; screen < 4; ++screen)
        item->setHiddenOnScreen(screen, group.isHiddenOnScreen(screen));
}

void TestPerScreenHiding::buttonsReadLargestFirst()
{
    ButtonGroupVisibility group;
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        // The layout runs against the screen numbers: position 0 holds screen 3 and position 3
        // holds screen 0. The name is appended before the tool tip is checked, because that check
        // uses the last name.
        auto *button = qobject_cast<ButtonScreenBSProperties *>(group.layout()->itemAt(i)->widget());
        QVERIFY(button);
        QVERIFY(button->isCheckable());
        const int screen = 3 - i;
        QCOMPARE(button, group.button(screen));
        names << BScreenDefinition(screen).name();
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Click to hide current elements in screen-inspector %1").arg(names.last()));
        QCOMPARE(button->size(), QSize(30, 30));
    }
    QCOMPARE(names, QStringList({"Lg", "Md", "Sm", "Xs"}));
}

void TestPerScreenHiding::hidingRefusal_data()
{
    QTest::addColumn<ScreenList>("hiddenOn");
    QTest::addColumn<int>("currentScreen");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("publishLgAndXsOnly");
    QTest::addColumn<bool>("refused");

    // A click is refused if it would leave an element shown on no published screen. Hidden on 0
    // and 1, an element may lose 2 since 3 remains. Hidden on 0, 2 and 3, it may not lose 1,
    // whichever screen is being viewed.
    QTest::newRow("md of an md+lg element") << ScreenList{0, 1} << 3 << 2 << false << false;
    QTest::newRow("lg of an lg-only element") << ScreenList{0, 1, 2} << 3 << 3 << false << true;
    QTest::newRow("sm-only element from the lg view") << ScreenList{0, 2, 3} << 3 << 1 << false << true;
    // With lg and xs published and xs already hidden, hiding lg would leave just md and sm. These
    // are not published, so the click is refused.
    QTest::newRow("unpublished screens do not count") << ScreenList{0} << 3 << 3 << true << true;
    QTest::newRow("published xs left") << ScreenList{2} << 3 << 3 << true << false;
}

void TestPerScreenHiding::hidingRefusal()
{
    QFETCH(ScreenList, hiddenOn);
    QFETCH(int, currentScreen);
    QFETCH(int, clicked);
    QFETCH(bool, publishLgAndXsOnly);
    QFETCH(bool, refused);

    if (publishLgAndXsOnly)
        publishScreens(true, true, false);
    ItemProbe item(QStringLiteral("text"));
    ItemProbe shown(QStringLiteral("shown"));
    bool flags[4] = {false, false, false, false};
    for (int screen : hiddenOn)
        flags[screen] = true;
    item.hideOn(hiddenOn);

    ButtonGroupVisibility group;
    // The item that is shown everywhere comes first, so a refusal proves that one endangered
    // element among the selected ones is enough, wherever it stands in the list.
    group.setItems({&shown, &item});
    group.setCurrentScreen(currentScreen);
    group.setVisibility(flags);
    QSignalSpy modified(&group, &ButtonGroupVisibility::modified);
    WarningCatcher warnings;

    group.button(clicked)->click();
    QCOMPARE(warnings.texts.size(), refused ? 1 : 0);
    QCOMPARE(group.isHiddenOnScreen(clicked), !refused);
    QCOMPARE(group.button(clicked)->isChecked(), !refused);
    QCOMPARE(modified.count(), refused ? 0 : 1);
    // A refusal, like a granted click, must leave the screens that were hidden before as they are.
    for (int screen : hiddenOn)
        QVERIFY(group.isHiddenOnScreen(screen));
}

void TestPerScreenHiding::refusedButtonIsUncheckedWithOneWarning()
{
    ItemProbe item(QStringLiteral("text"));
    item.hideOn({0, 1});
    ButtonGroupVisibility group;
    group.setItems({&item});
    group.setCurrentScreen(BScreenDefinition::Lg);
    group.setVisibility({true, true, false, false});
    QSignalSpy modified(&group, &ButtonGroupVisibility::modified);
    WarningCatcher warnings;

    group.button(BScreenDefinition::Md)->click();
    // Hiding md is granted because lg still shows the element. Now lg is the last screen left,
    // which sets up the refusal that follows.
    QCOMPARE(modified.count(), 1);
    QVERIFY(warnings.texts.isEmpty());
    applyFlags(group, &item);
    QVERIFY(!item.isVisibleOnScreen(BScreenDefinition::Md));

    group.button(BScreenDefinition::Lg)->click();
    QCOMPARE(warnings.texts, QStringList{QStringLiteral("Element can't be hidden in all screen !")});
    QCOMPARE(warnings.titles, QStringList{QString()});
    QVERIFY(!group.button(BScreenDefinition::Lg)->isChecked());
    QVERIFY(!group.isHiddenOnScreen(BScreenDefinition::Lg));
    // Lets work queued by the refusal run. The counts stay at 1, so putting the button back is
    // neither reported as an edit nor warned about a second time.
    QCoreApplication::processEvents();
    QCOMPARE(warnings.texts.size(), 1);
    QCOMPARE(modified.count(), 1);

    // Showing again is never refused.
    group.button(BScreenDefinition::Md)->click();
    QCoreApplication::processEvents();
    QCOMPARE(warnings.texts.size(), 1);
    QCOMPARE(modified.count(), 2);
    QVERIFY(!group.isHiddenOnScreen(BScreenDefinition::Md));
    QVERIFY(!group.button(BScreenDefinition::Md)->isChecked());
}

void TestPerScreenHiding::mixedStateKeepsOnlyTheClickedScreen()
{
    ItemProbe first(QStringLiteral("first"));
    ItemProbe second(QStringLiteral("second"));
    second.hideOn({2, 3});
    ButtonGroupVisibility group;
    group.setItems({&first, &second});
    // The group starts with the flags of the second item, although the first is shown everywhere;
    // setMixed() marks that the selection disagrees. The lighter blue background is the visible
    // sign of it.
    group.setVisibility({false, false, true, true});
    group.setMixed(true);
    QCOMPARE(group.button(0)->buttonStyle().backgroundColor(ButtonSlrcStyle::Normal),
             QColor(0x38, 0x6f, 0xf5).lighter(150));
    QSignalSpy modified(&group, &ButtonGroupVisibility::modified);
    WarningCatcher warnings;

    group.button(BScreenDefinition::Sm)->click();
    QCOMPARE(modified.count(), 1);
    QVERIFY(!group.isMixed());
    QCOMPARE(group.button(0)->buttonStyle().backgroundColor(ButtonSlrcStyle::Normal), QColor(Qt::transparent));
    // A click in the mixed state starts afresh: the flags for 2 and 3 are dropped and sm alone is
    // hidden, so the result does not depend on which item supplied the flags.
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(group.isHiddenOnScreen(screen), screen == BScreenDefinition::Sm);

    // The buttons follow the flags on the next turn of the event loop.
    QCoreApplication::processEvents();
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(group.button(screen)->isChecked(), screen == BScreenDefinition::Sm);
    // Bringing the buttons in line with the flags must not count as clicks, so the signal count is
    // still 1.
    QCOMPARE(modified.count(), 1);
    QVERIFY(warnings.texts.isEmpty());
}

void TestPerScreenHiding::unpublishedScreenButtonsAreHidden()
{
    QWidget window;
    auto *group = new ButtonGroupVisibility(&window);
    publishScreens(true, true, false);
    // The window is not shown, so isVisible() would be false for every button. isHidden() tells
    // whether a button itself was hidden.
    QVERIFY(!group->button(BScreenDefinition::Lg)->isHidden());
    QVERIFY(group->button(BScreenDefinition::Md)->isHidden());
    QVERIFY(group->button(BScreenDefinition::Sm)->isHidden());
    QVERIFY(!group->button(BScreenDefinition::Xs)->isHidden());

    publishScreens(false, false, false);
    for (int screen = 0; screen < 4; ++screen)
        QVERIFY(!group->button(screen)->isHidden());
}

// On lg three items are hidden, but a1 lies under the hidden container a, so just a and b1 have a
// visible parent and are listed. This is the 2 in the labels below. The other screens start with
// nothing hidden.
std::unique_ptr<TestPerScreenHiding::Page> TestPerScreenHiding::makePage()
{
    auto page = std::make_unique<Page>();
    page->root = new ItemProbe(QStringLiteral("layout"));
    page->a = new ItemProbe(QStringLiteral("container a"), page->root);
    page->a1 = new ItemProbe(QStringLiteral("row a1"), page->a);
    page->b = new ItemProbe(QStringLiteral("container b"), page->root);
    page->b1 = new ItemProbe(QStringLiteral("row b1"), page->b);
    page->b2 = new ItemProbe(QStringLiteral("row b2"), page->b);
    page->editor.scene()->addItem(page->root);
    page->a->setHiddenOnScreen(BScreenDefinition::Lg, true);
    page->a1->setHiddenOnScreen(BScreenDefinition::Lg, true);
    page->b1->setHiddenOnScreen(BScreenDefinition::Lg, true);
    return page;
}

// Returns the rows in list order, which follows the scene. Callers that care only about the
// contents sort the result first.
QStringList TestPerScreenHiding::rowTexts(const ListHiddenItemWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void TestPerScreenHiding::panelListsTopmostHiddenElements()
{
    auto page = makePage();
    // The button keeps working with the editor, so it is declared after the page: locals are
    // destroyed in reverse order and the button goes first.
    MasquageButton button(nullptr, &page->editor);
    QCOMPARE(button.text(), QStringLiteral("Hiding information (2)"));
    button.show();

    button.click();
    QPointer<MasquagePanel> panel = button.panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->width(), 300);
    ListHiddenItemWidget *list = panel->list();
    QStringList texts = rowTexts(list);
    texts.sort();
    QCOMPARE(texts, QStringList({"container a", "row b1"}));
    // The rows follow the scene's order and name the items by address.
    const QList<ItemGeneric *> hidden = page->editor.scene()->hiddenItemsWithVisibleParent();
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(ListHiddenItemWidget::itemAddress(list->item(i)), hidden.at(i));

    // Nothing is selected yet, and without a selection there is nothing to show again, so the
    // button stays disabled until a row is picked.
    QVERIFY(!panel->unmaskButton()->isEnabled());
    list->item(0)->setSelected(true);
    QVERIFY(panel->unmaskButton()->isEnabled());
    delete panel;
}

void TestPerScreenHiding::labelFollowsTheCurrentScreen()
{
    auto page = makePage();
    MasquageButton button(nullptr, &page->editor);
    QCOMPARE(button.text(), QStringLiteral("Hiding information (2)"));
    page->editor.scene()->setBScreen(BScreenDefinition::Md);
    QCOMPARE(button.text(), QStringLiteral("Hiding information (0)"));

    page->b2->setHiddenOnScreen(BScreenDefinition::Md, true);
    // Changing a flag directly leaves the label as it was. It is recounted when the inspector
    // announces the change, so code that sets flags has to send that signal.
    QCOMPARE(button.text(), QStringLiteral("Hiding information (0)"));
    emit GuiSignalHandler::instance()->Inspector_bootstrapPropertiesChanged();
    QCOMPARE(button.text(), QStringLiteral("Hiding information (1)"));
}

void TestPerScreenHiding::unhidingTwoRowsPushesOneUndoState()
{
    auto page = makePage();
    PageLayoutScene *scene = page->editor.scene();
    MasquageButton button(nullptr, &page->editor);
    button.show();
    button.click();
    MasquagePanel *panel = button.panel();
    QVERIFY(panel);
    ListHiddenItemWidget *list = panel->list();
    QCOMPARE(list->count(), 2);
    // Undo states are recorded while a project is open.
    emit CurrentPageManager::instance()->bsEditorDatasReady();
    QVERIFY(scene->isUndoEnabled());
    // Set up after recording was enabled, so earlier signals are not counted. One canRedoChanged
    // for two selected rows shows that they are shown again in a single step, which a single undo
    // can take back.
    QSignalSpy undo(scene->undoStack(), &UndoLayoutStack::canRedoChanged);
    list->selectAll();
    panel->unmaskButton()->click();

    QCOMPARE(undo.count(), 1);
    QVERIFY(scene->isModified());
    QVERIFY(page->a->isVisibleOnScreen(BScreenDefinition::Lg));
    QVERIFY(page->b1->isVisibleOnScreen(BScreenDefinition::Lg));
    // Each of the two items is refreshed once, not once per selected row.
    QCOMPARE(page->a->refreshes, 1);
    QCOMPARE(page->b1->refreshes, 1);
    // The child under the container shown again now heads its own hidden branch.
    QCOMPARE(rowTexts(list), QStringList{QStringLiteral("row a1")});
    QCOMPARE(button.text(), QStringLiteral("Hiding information (1)"));

    // An undo elsewhere refills the list.
    page->b2->setHiddenOnScreen(BScreenDefinition::Lg, true);
    // The flag on b2 was set behind the panel's back; the signal makes the list read the scene
    // again, so a1 is still there and b2 joins it.
    emit GuiSignalHandler::instance()->undoRedoOperationDone();
    QStringList texts = rowTexts(list);
    texts.sort();
    QCOMPARE(texts, QStringList({"row a1", "row b2"}));
    delete panel;
}

void TestPerScreenHiding::pressingTheButtonAgainClosesThePanel()
{
    auto page = makePage();
    MasquageButton button(nullptr, &page->editor);
    button.show();
    button.click();
    QPointer<MasquagePanel> panel = button.panel();
    QVERIFY(panel);

    button.click();
    // The button forgets the panel at once, but the panel itself is deleted later through the
    // event queue. Sending the deferred deletions by hand carries that out, and the QPointer turns
    // null as proof. The third click must then build a new panel.
    QVERIFY(!button.panel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);

    button.click();
    QVERIFY(button.panel());
    delete button.panel();
}

void TestPerScreenHiding::sizeForMode_data()
{
    QTest::addColumn<int>("defaultMode");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedMode");
    QTest::addColumn<int>("expectedHeight");

    // Mode 0 stands for the default mode, so it gives 2 or 1 depending on the first column. Mode 2
    // has the fixed height 40, mode 1 has -1 for no set height, and 3 is treated as 1 here.
    QTest::newRow("tall") << 1 << 2 << 2 << 40;
    QTest::newRow("other mode") << 1 << 3 << 1 << -1;
    QTest::newRow("plain") << 2 << 1 << 1 << -1;
    QTest::newRow("default plain") << 1 << 0 << 1 << -1;
    QTest::newRow("default tall") << 2 << 0 << 2 << 40;
}

void TestPerScreenHiding::sizeForMode()
{
    QFETCH(int, defaultMode);
    QFETCH(int, mode);
    QFETCH(int, expectedMode);
    QFETCH(int, expectedHeight);

    const int before = WidgetSizeInfo::defaultMode();
    WidgetSizeInfo::setDefaultMode(defaultMode);
    const WidgetSizeInfo size = WidgetSizeInfo::forMode(mode);
    // The default mode is shared, so it is put back before the comparisons: a failing QCOMPARE
    // leaves the function at once and would pass the changed mode on to later tests.
    WidgetSizeInfo::setDefaultMode(before);
    QCOMPARE(size.mode, expectedMode);
    QCOMPARE(size.height, expectedHeight);
    QCOMPARE(WidgetSizeInfo().height, -1);
}

void TestPerScreenHiding::buttonPaintState_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("state");

    // Checked and hovered combine to 4 instead of one hiding the other. Disabled outranks both:
    // the last row is checked and under the pointer, yet gives 3.
    QTest::newRow("normal") << true << false << false << true << 0;
    QTest::newRow("pointer over") << true << false << true << true << 1;
    QTest::newRow("checked") << true << true << false << true << 2;
    QTest::newRow("checked under the pointer") << true << true << true << true << 4;
    QTest::newRow("disabled checked") << true << true << true << false << 3;
}

void TestPerScreenHiding::buttonPaintState()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(bool, enabled);
    QFETCH(int, state);

    ButtonSlrc button(nullptr, QStringLiteral("Go"));
    // Checkable has to come first, since a Qt button ignores setChecked() until it is checkable.
    button.setCheckable(checkable);
    button.setChecked(checked);
    button.setEnabled(enabled);
    if (hovered) {
        // The event is sent directly, so the result does not depend on where the real pointer
        // happens to be.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&button, &enter);
    }
    QCOMPARE(button.paintState(), state);
}

void TestPerScreenHiding::checkBoxAccordingPageLookAndHitArea()
{
    QVERIFY(!QPixmap(QStringLiteral(":/bootstrap/hiding.png")).isNull());
    const QPixmap picture(QStringLiteral(":/ControlsWidget/CheckBoxAccordingPage.png"));
    QVERIFY(!picture.isNull());

    CheckBoxAccordingPage box;
    QCOMPARE(box.height(), 30);
    // The picture is scaled to the height of 30 and keeps its proportions, with 20 pixels added
    // beside it. One twice as wide as high would make the box 20 + 60 = 80 wide.
    QCOMPARE(box.width(), 20 + picture.width() * 30 / picture.height());
    QCOMPARE(box.toolTip(), QStringLiteral("If checked, the property will be same on all screens"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.paintState(), 0);
    QCOMPARE(box.backgroundColor(), QColor(Qt::transparent));

    // A press on the picture, far from the indicator, toggles the box.
    QSignalSpy modified(&box, &CheckBox::modified);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
    QVERIFY(box.isChecked());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(box.paintState(), 2);

    // From here on the pointer counts as over the box, so the checked state moves from 2 to 4 and
    // clearing the check gives 1, not 0.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&box, &enter);
    QCOMPARE(box.paintState(), 4);
    QCOMPARE(box.backgroundColor(), QColor(0x38, 0x6f, 0xf5));
    box.setChecked(false);
    QCOMPARE(box.paintState(), 1);
    // Pressing already gives the look of 4 although the box is still unchecked. The release
    // toggles it, and after the pointer has left, the plain checked state 2 remains.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
    QCOMPARE(box.paintState(), 4);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    QCOMPARE(box.paintState(), 2);
    QCOMPARE(box.backgroundColor(), QColor(Qt::lightGray));
}

void TestPerScreenHiding::screenButtonPaintsItsName()
{
    QFont arial(QStringLiteral("Arial"));
    // QFontInfo reports the font really found, not the one asked for. The brightness limits below
    // depend on how the letters are drawn, so another substitute stops the test here with its name
    // in the message.
    QVERIFY2(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(arial).family()),
             qPrintable(QFontInfo(arial).family()));

    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(40, 40);
    // White text on black turns brightness into a measure of the text: 0 means that no letter
    // touches the area.
    style.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::black);
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    ScreenButton button(BScreenDefinition::Md);
    button.setCheckable(true);
    button.setStyle(style);

    // Brightest pixel of the bottom-left corner and of the rest.
    auto brightest = [&button](bool corner) {
        const QImage image = button.grab().toImage();
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Comparing with the argument lets one loop serve both areas: true picks the 20 by
                // 20 pixels at the bottom left, false all the others. In a 40 by 40 image the
                // corner is x 0 to 19 and y 20 to 39.
                if ((x < 20 && y >= image.height() - 20) == corner)
                    best = qMax(best, qGray(image.pixel(x, y)));
            }
        }
        return best;
    };
    button.setChecked(true);
    QCOMPARE(brightest(false), 0);
    QVERIFY(brightest(true) > 230);
    button.setChecked(false);
    // The unchecked button paints its name dimmer. The limits are wide because smoothing changes
    // the exact grey, and a failure prints the value measured.
    const int dimmed = brightest(true);
    QVERIFY2(dimmed > 100 && dimmed < 200, qPrintable(QString::number(dimmed)));
}

// The application object created here has to exist before any widget, pixmap or font is used in
// the tests.
QTEST_MAIN(TestPerScreenHiding)
#include "tst_perscreenhiding.moc"
