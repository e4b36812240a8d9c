/*
 * Exercises the menu inspector against a real menu component placed on a page, checking that its
 * controls show the stored values and write changes back. The tests share one project opened in a
 * temporary folder, but each builds its own window, page editor, inspector, item and menu data, so
 * edits don't leak between them. Edits go through the inspector's controls or the menu dialog, and
 * the effect is then read from the data, its change counter, the modified signal or the item's
 * HTML. Modal dialogs block the caller, so their answers are queued before the action that opens
 * them.
 */
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/InspectorCompMenu.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/MenuEditionDialog.h"
#include "src/Components/Menu/MenuEditionWidget.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"

#include "testsupport/ModalAnswerer.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using InspectorControls::SpinBox;

namespace {

// An editor window as the page editor lays it out: the page view beside the inspector, with a
// menu on the page selected.
struct MenuOnPage
{
    // Declared first because members are initialised in declaration order: the editor and the
    // inspector below take this window as their parent. As their parent, it also deletes them when
    // the fixture goes out of scope.
    QWidget window;
    PageLayoutEditor *editor = new PageLayoutEditor(&window);
    InspectorCompMenu *inspector = new InspectorCompMenu(&window);
    ItemCompMenu *item = new ItemCompMenu;
    DataCompMenu *data = new DataCompMenu;

    // The order matters. The data has its default entries before the item receives it, and the
    // screen is set on the scene before the inspector gets its item. The screen tests rely on
    // this: they check which settings are hidden straight after construction, without calling
    // checkScreen().
    explicit MenuOnPage(int screen = BScreenDefinition::Lg)
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(inspector);
        data->initDefaultContent();
        item->setDataComponent(data);
        editor->scene()->setBScreen(screen);
        editor->scene()->addItem(item);
        item->setWidth(600);
        // The editor comes before the item, so the inspector can already find the current screen
        // when setItem() fills the controls.
        inspector->setLayoutEditor(editor);
        inspector->setItem(item);
    }
};

} // namespace

// QtTest runs the private slots in declaration order, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data supplies the rows for the test of the same name,
// which then runs once per row.
class TestMenuInspector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlsShowAndWriteTheMenu();
    void alwaysOnTopEnablesItsSettings();
    void xsScreenShowsOnlyTheNote_data();
    void xsScreenShowsOnlyTheNote();
    void changeSetsLogoSizeAndCounter_data();
    void changeSetsLogoSizeAndCounter();
    void logoPickerWritesTheMenusLogo();
    void fontFamilyOffersTheStacks();
    void resetRestoresLookKeepsEntries();
    void doubleClickOpensEditorThroughInspector();
    void okMarksThePageOnlyForAChange_data();
    void okMarksThePageOnlyForAChange();
    void doubleClickWithoutMenuInspectorDoesNothing();
    void loadingShownOnlyUntilFirstLoaded();
    void inspectorShot();

private:
    // Lives as long as the test object, so the project folder is removed after cleanupTestCase()
    // has closed the project.
    QTemporaryDir mScratch;
};

// Creates a project on disk, opens it as the current one and puts two logo files in its resources.
// If a check fails here, QtTest doesn't run the test functions, which depend on this project.
void TestMenuInspector::initTestCase()
{
    QVERIFY(mScratch.isValid());
    // The trailing slash is needed, since the paths below are built by plain concatenation.
    const QString folder = mScratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    // A separate Project object writes the file; the shared instance then opens it from the
    // folder. The resources path is asked for after that, when it belongs to the opened project.
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    const QString resources = Project::instance()->path(Project::ResourcesFolder);
    QVERIFY(QDir().mkpath(resources + QStringLiteral("images")));
    // Twice as wide as it is high, so a logo size worked out from the image's proportions can be
    // told apart from the square fallback.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QVERIFY(wide.save(resources + QStringLiteral("images/wide.png")));
    // Exists under an image name but can't be decoded, which is a different case from a missing
    // file. The text reaches the disk when the QFile is destroyed at the end of the function.
    QFile broken(resources + QStringLiteral("images/broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
}

void TestMenuInspector::cleanupTestCase()
{
    Project::instance()->closeProject();
}

// Goes through the controls one by one: first the value shown is compared with the data, then the
// control is changed and the data read again. Changing a control from code is enough to store the
// value, with no separate apply step.
void TestMenuInspector::controlsShowAndWriteTheMenu()
{
    MenuOnPage page;
    InspectorCompMenu *inspector = page.inspector;
    QCOMPARE(inspector->menuData(), page.data);

    // Seven widths, the last one 10px, each carrying its value.
    ComboBox *widths = inspector->borderWidthCombo();
    QCOMPARE(widths->count(), 7);
    QCOMPARE(widths->itemText(6), QStringLiteral("10px"));
    QCOMPARE(widths->itemData(6).toInt(), 10);
    // Compares the item's data, not its index: index 6 stands for 10 pixels, so the two are not
    // interchangeable.
    QCOMPARE(widths->currentData().toInt(), page.data->borderWidth());
    widths->setCurrentIndex(6);
    QCOMPARE(page.data->borderWidth(), 10);

    QCOMPARE(inspector->alignmentCombo()->count(), 3);
    // Here the position in the list is itself the stored value, unlike the border widths.
    inspector->alignmentCombo()->setCurrentIndex(2);
    QCOMPARE(page.data->centeredAdvanced(), 2);

    // A stored height of 0 shows within the range and stays 0 until the user changes it.
    SpinBox *height = inspector->heightSpin();
    QCOMPARE(height->minimum(), 50);
    QCOMPARE(height->maximum(), 100);
    QCOMPARE(height->value(), 50);
    // The spin box has raised 0 to its minimum of 50 for display. Filling the controls must not
    // write that back, or merely selecting a menu would alter it.
    QVERIFY(!page.data->toString(QStringLiteral("menu")).contains(QStringLiteral("<height>50")));
    height->setValue(60);
    QVERIFY(page.data->toString(QStringLiteral("menu")).contains(QStringLiteral("60")));

    QCOMPARE(inspector->logoSizeSpin()->value(), page.data->logoSize());
    inspector->logoSizeSpin()->setValue(40);
    QCOMPARE(page.data->logoSize(), 40);

    QCOMPARE(inspector->backgroundColor()->currentColor(), page.data->backgroundColor());
    inspector->backgroundColor()->setColorAndSendSignal(QColor(Qt::blue));
    QCOMPARE(page.data->backgroundColor(), QColor(Qt::blue));
}

void TestMenuInspector::alwaysOnTopEnablesItsSettings()
{
    MenuOnPage page;
    InspectorCompMenu *inspector = page.inspector;
    QVERIFY(page.data->alwaysOnTop());
    QVERIFY(inspector->extendedCheck()->isEnabled());
    QVERIFY(inspector->customBackgroundCheck()->isEnabled());
    // Off in a new menu: its colour waits for the check.
    QVERIFY(!inspector->customBackgroundColor()->isEnabled());

    // click() acts like a user and does nothing on a disabled button, so this also depends on the
    // check box being enabled at this point.
    inspector->customBackgroundCheck()->click();
    QVERIFY(page.data->customTopColor());
    QVERIFY(inspector->customBackgroundColor()->isEnabled());

    inspector->alwaysOnTopCheck()->click();
    QVERIFY(!page.data->alwaysOnTop());
    QVERIFY(!inspector->extendedCheck()->isEnabled());
    QVERIFY(!inspector->customBackgroundCheck()->isEnabled());

    // setChecked() is used because the box is now disabled and click() would be ignored. The
    // colour has to end up disabled when both settings are off.
    inspector->customBackgroundCheck()->setChecked(false);
    QVERIFY(!inspector->customBackgroundColor()->isEnabled());

    // Selected again, the states follow the stored values.
    page.data->setAlwaysOnTop(true);
    // Written straight to the data, which bypasses the controls; setItem() below makes the
    // inspector read the values again.
    page.data->setCustomTopColor(true);
    inspector->setItem(page.item);
    QVERIFY(inspector->extendedCheck()->isEnabled());
    QVERIFY(inspector->customBackgroundColor()->isEnabled());
}

void TestMenuInspector::xsScreenShowsOnlyTheNote_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("noteOnly");
    QTest::newRow("xs") << int(BScreenDefinition::Xs) << true;
    QTest::newRow("sm") << int(BScreenDefinition::Sm) << false;
    QTest::newRow("lg") << int(BScreenDefinition::Lg) << false;
}

// Starts on the row's screen, then switches to the opposite case, so both directions of the change
// are covered. The window is never shown, hence isHidden(): isVisible() would be false for each
// child regardless of the inspector's choice.
void TestMenuInspector::xsScreenShowsOnlyTheNote()
{
    QFETCH(int, screen);
    QFETCH(bool, noteOnly);
    MenuOnPage page(screen);
    InspectorCompMenu *inspector = page.inspector;
    const QList<QWidget *> settings = inspector->alwaysOnTopWidgets();
    QCOMPARE(settings.size(), 4);
    // The note comes first in the list and the three settings after it, which is why the loop
    // below starts at 1.
    QCOMPARE(settings.first(), static_cast<QWidget *>(inspector->xsNote()));
    QCOMPARE(!inspector->xsNote()->isHidden(), noteOnly);
    QCOMPARE(inspector->alwaysOnTopCheck()->isHidden(), noteOnly);
    for (int i = 1; i < settings.size(); ++i)
        QCOMPARE(settings.at(i)->isHidden(), noteOnly);

    // The other screen the other way round.
    page.editor->scene()->setBScreen(noteOnly ? BScreenDefinition::Md : BScreenDefinition::Xs);
    // The scene's screen was changed after the inspector was filled, so the inspector is asked to
    // look at it again.
    inspector->checkScreen();
    QCOMPARE(inspector->xsNote()->isHidden(), noteOnly);
    QCOMPARE(settings.at(3)->isHidden(), !noteOnly);
}

// The expected box is twice the logo size in height, and its width follows the image's
// proportions. For the 200 by 100 image at size 30 the height is 60 and the width 60 * 200 / 100 =
// 120; at size 45 it is 180 by 90. Without a usable image the box is a square, so size 40 gives 80
// by 80.
void TestMenuInspector::changeSetsLogoSizeAndCounter_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<int>("logoSize");
    QTest::addColumn<QSize>("fixedSize");
    QTest::newRow("wide image") << "images/wide.png" << 30 << QSize(120, 60);
    QTest::newRow("wide image, taller logo") << "images/wide.png" << 45 << QSize(180, 90);
    QTest::newRow("no logo") << "" << 30 << QSize(60, 60);
    QTest::newRow("missing file") << "images/gone.png" << 40 << QSize(80, 80);
    QTest::newRow("not an image") << "images/broken.png" << 20 << QSize(40, 40);
    QTest::newRow("key climbing out") << "../../outside.png" << 30 << QSize(60, 60);
}

void TestMenuInspector::changeSetsLogoSizeAndCounter()
{
    QFETCH(QString, logo);
    QFETCH(int, logoSize);
    QFETCH(QSize, fixedSize);
    MenuOnPage page;
    page.data->logo()->setKey(logo);
    page.data->setLogoSize(logoSize);
    // Read after the key and size are set directly, so the differences below count just the two
    // changes made through the inspector.
    const qint64 before = page.data->menuData()->modifCounter();

    // Any change of the look, not only of the logo.
    page.inspector->submenuColor()->setColorAndSendSignal(QColor(Qt::green));
    QCOMPARE(page.data->logo()->transformation().maxSize(), fixedSize);
    QCOMPARE(page.data->menuData()->modifCounter(), before + 1);
    // A second, unrelated control raises the counter by one more, so each edit counts once.
    page.inspector->extendedCheck()->click();
    QCOMPARE(page.data->menuData()->modifCounter(), before + 2);
}

void TestMenuInspector::logoPickerWritesTheMenusLogo()
{
    MenuOnPage page;
    page.data->logo()->setKey(QStringLiteral("images/wide.png"));
    // The key was set behind the inspector's back, so the item is set again to make the picker
    // read it.
    page.inspector->setItem(page.item);
    ImagePickerButtonSL *picker = page.inspector->logoPicker();
    QCOMPARE(picker->size(), QSize(60, 60));
    QCOMPARE(picker->imageRef().key(), QStringLiteral("images/wide.png"));
    // The preview may arrive later than the key, so this polls while events are processed instead
    // of checking once.
    QTRY_VERIFY(picker->hasPreview());

    // Removing the image is a change like any other: the menu loses its logo, which falls back
    // to a square, and the page is told once.
    QSignalSpy modified(page.inspector, &InspectorComponent::modified);
    const qint64 before = page.data->menuData()->modifCounter();
    picker->onImageRemove();
    QVERIFY(!page.data->hasLogo());
    QCOMPARE(page.data->logo()->transformation().maxSize(), QSize(2 * page.data->logoSize(), 2 * page.data->logoSize()));
    QCOMPARE(page.data->menuData()->modifCounter(), before + 1);
    QCOMPARE(modified.count(), 1);
}

void TestMenuInspector::fontFamilyOffersTheStacks()
{
    MenuOnPage page;
    ComboBox *fonts = page.inspector->fontFamilyCombo();
    QVERIFY(fonts->count() >= 10);
    // A new menu's family is the first stack, and is shown selected.
    QCOMPARE(fonts->currentData().toString(), page.data->fontFamily());
    QCOMPARE(fonts->currentIndex(), 0);
    const int verdana = fonts->findText(QStringLiteral("Verdana"));
    // Rules out two cases at once: -1, when the text isn't found, and 0, the entry already
    // selected, where setting the index would change nothing.
    QVERIFY(verdana > 0);
    fonts->setCurrentIndex(verdana);
    // The stored family is the entry's data, a whole stack that begins with the name shown in the
    // list.
    QCOMPARE(page.data->fontFamily(), fonts->itemData(verdana).toString());
    QVERIFY(page.data->fontFamily().startsWith(QStringLiteral("Verdana")));
}

// Changes several look settings as well as the search box, then answers the reset question first
// with No and then with Yes. No must leave the serialised component identical and send no signal;
// Yes restores the look but keeps the menu's contents.
void TestMenuInspector::resetRestoresLookKeepsEntries()
{
    MenuOnPage page;
    InspectorCompMenu *inspector = page.inspector;
    DataCompMenu *data = page.data;
    data->menuData()->setHasSearchEngine(true);
    data->logo()->setKey(QStringLiteral("images/wide.png"));
    inspector->submenuColor()->setColorAndSendSignal(QColor(Qt::green));
    inspector->borderWidthCombo()->setCurrentIndex(6);
    inspector->heightSpin()->setValue(80);
    inspector->alwaysOnTopCheck()->click();
    inspector->fontFamilyCombo()->setCurrentIndex(inspector->fontFamilyCombo()->findText(QStringLiteral("Courier")));
    // Makes sure the font really differs from the default, since otherwise the comparison after
    // the reset would pass without proving anything.
    QVERIFY(data->fontFamily() != DataCompMenu().fontFamily());
    const QString entries = data->menuData()->toString(QStringLiteral("menu"));
    const QString looked = data->toString(QStringLiteral("comp"));
    // Created after the edits above, so it starts at zero and records only what the reset sends.
    QSignalSpy modified(inspector, &InspectorComponent::modified);

    ModalAnswerer answers;
    // Queued before the click, because click() doesn't return until the question has been
    // answered.
    answers.enqueueButton(QDialogButtonBox::No);
    inspector->resetButton()->click();
    QCOMPARE(answers.answered(), 1);
    QVERIFY(answers.seen().join(' ').contains(QStringLiteral("Reset all menu properties")));
    QCOMPARE(data->toString(QStringLiteral("comp")), looked);
    QCOMPARE(modified.count(), 0);

    answers.enqueueButton(QDialogButtonBox::Yes);
    inspector->resetButton()->click();
    QCOMPARE(answers.answered(), 2);
    // A new component that never received default content is enough as a reference, since it is
    // used for look values and not for entries.
    const DataCompMenu fresh;
    QCOMPARE(data->submenuColor(), QColor("#ffffff"));
    QCOMPARE(data->submenuHoverColor(), QColor("#f5f5f5"));
    QCOMPARE(data->borderWidth(), fresh.borderWidth());
    QCOMPARE(data->fontFamily(), fresh.fontFamily());
    QVERIFY(data->alwaysOnTop());
    QVERIFY(!data->hasLogo());
    // At least one signal is required, not exactly one, unlike the tests for a single edit.
    QVERIFY(modified.count() >= 1);
    // The entries, the search box and the component's id stay.
    QVERIFY(data->menuData()->hasSearchEngine());
    QCOMPARE(data->menuData()->items().size(), 4);
    QCOMPARE(data->menuData()->toString(QStringLiteral("menu")).count(QStringLiteral("My item")),
             entries.count(QStringLiteral("My item")));
    // The controls show the restored values.
    QCOMPARE(inspector->borderWidthCombo()->currentData().toInt(), fresh.borderWidth());
    QCOMPARE(inspector->fontFamilyCombo()->currentData().toString(), fresh.fontFamily());
    QVERIFY(inspector->logoPicker()->imageRef().key().isEmpty());
    QCOMPARE(inspector->submenuColor()->currentColor(), QColor("#ffffff"));
    QVERIFY(inspector->alwaysOnTopCheck()->isChecked());
    QVERIFY(inspector->extendedCheck()->isEnabled());
}

void TestMenuInspector::doubleClickOpensEditorThroughInspector()
{
    MenuOnPage page;
    QSignalSpy loaded(page.item, &ItemComponentWebView::loaded);
    // The first load is waited for, so the later wait can't be satisfied by it and the HTML kept
    // for comparison is that of the untouched menu.
    page.item->refreshContent();
    QVERIFY(loaded.wait(10000));
    const QString before = page.item->html();
    QCOMPARE(page.item->inspectorComponent(), static_cast<InspectorComponent *>(page.inspector));
    QSignalSpy modified(page.inspector, &InspectorComponent::modified);

    // Cancel: the menu and the page stay as they were.
    ModalAnswerer answers;
    // Runs on the open dialog while handleDoubleClick() is still blocked. An entry is added before
    // rejecting, so the test shows that Cancel discards edits and not merely that an untouched
    // dialog changes nothing.
    answers.enqueue([](QDialog *dialog) {
        qobject_cast<MenuEditionDialog *>(dialog)->menuWidget()->addButton()->click();
        dialog->reject();
    });
    page.item->handleDoubleClick();
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(page.data->menuData()->items().size(), 4);

    // OK: the new entry shows in the item, and the page is told of the change once.
    answers.enqueue([](QDialog *dialog) {
        qobject_cast<MenuEditionDialog *>(dialog)->menuWidget()->addButton()->click();
        dialog->accept();
    });
    page.item->handleDoubleClick();
    QCOMPARE(answers.answered(), 2);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(page.data->menuData()->items().size(), 5);
    // wait() needs a signal sent after it is called, so the reload started by OK has to finish
    // later, from the event loop.
    QVERIFY(loaded.wait(10000));
    QVERIFY(page.item->html() != before);
    QVERIFY(page.item->html().contains(QStringLiteral("New menu")));

    // The dialogs were the inspector's children and are gone.
    QVERIFY(page.inspector->findChildren<MenuEditionDialog *>().isEmpty());
}

void TestMenuInspector::okMarksThePageOnlyForAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("an entry selected") << "select" << false;
    // The state ends where it began, so this must count as no change even though the user touched
    // a control.
    QTest::newRow("search box on, then off") << "search on off" << false;
    QTest::newRow("search box switched") << "search" << true;
    QTest::newRow("an entry added") << "add" << true;
}

// OK in "Edit the menu items": the page is told of a change, and only of one.
void TestMenuInspector::okMarksThePageOnlyForAChange()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    MenuOnPage page;
    const QString before = page.data->toString(QStringLiteral("comp"));
    const qint64 counter = page.data->menuData()->modifCounter();
    QSignalSpy modified(page.inspector, &InspectorComponent::modified);
    ModalAnswerer answers;
    // Runs inside editMenu(), so capturing the local by reference works: it outlives the call. An
    // empty change falls through each condition and just accepts.
    answers.enqueue([&change](QDialog *dialog) {
        MenuEditionWidget *editor = qobject_cast<MenuEditionDialog *>(dialog)->menuWidget();
        ItemViewport *view = editor->viewport();
        if (change == QLatin1String("select")) {
            ItemWidget *row = view->topLevelItems().at(1);
            // Selects the second row by pressing at its centre, as a user would. The properties
            // shown for it prove that the press reached the row.
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, row->geometry().center());
            QVERIFY(editor->propertiesWidget());
        }
        if (change.startsWith(QLatin1String("search")))
            editor->searchCheck()->toggle();
        // "search on off" also matches the prefix test above, so the box is toggled twice and
        // returns to its first state; plain "search" toggles it once.
        if (change == QLatin1String("search on off"))
            editor->searchCheck()->toggle();
        if (change == QLatin1String("add"))
            editor->addButton()->click();
        dialog->accept();
    });
    page.inspector->editMenu();
    QCOMPARE(answers.answered(), 1);
    // The signal, the counter and the serialised text are checked together: for a real change the
    // first two go up by exactly one and the text differs, otherwise all three stay as they were.
    QCOMPARE(modified.count(), changed ? 1 : 0);
    QCOMPARE(page.data->menuData()->modifCounter(), counter + (changed ? 1 : 0));
    QCOMPARE(page.data->toString(QStringLiteral("comp")) == before, !changed);
}

void TestMenuInspector::doubleClickWithoutMenuInspectorDoesNothing()
{
    MenuOnPage page;
    ModalAnswerer answers;
    // Detaches the inspector from the item while both stay in the same window, so being next to an
    // inspector isn't enough for the item to use it.
    page.inspector->clearItem();
    QVERIFY(!page.item->inspectorComponent());
    page.item->handleDoubleClick();
    page.item->editMenu();

    // An item outside any window has no inspector either.
    ItemCompMenu alone;
    alone.setDataComponent(new DataCompMenu);
    alone.editMenu();
    // Covers all three attempts above: no dialog was opened for the answerer to close.
    QCOMPARE(answers.answered(), 0);
    QCOMPARE(page.data->menuData()->items().size(), 4);

    // Its kind makes a menu inspector.
    std::unique_ptr<InspectorComponent> made(alone.newInspector());
    QVERIFY(qobject_cast<InspectorCompMenu *>(made.get()));
    // Without a parent no other object deletes it, so the unique_ptr can own it.
    QVERIFY(!made->parent());
}

// Tells the placeholder from the loaded menu by painting the item into an image and looking at one
// pixel, before, during and after loading.
void TestMenuInspector::loadingShownOnlyUntilFirstLoaded()
{
    MenuOnPage page;
    // The "Loading" placeholder is the green one; the loaded menu is its web view's own drawing.
    auto paintsLoading = [&page] {
        const QRectF content = page.item->contentRect();
        QImage image(content.toAlignedRect().size() + QSize(2, 2), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Moves the content's top left corner to the image's origin, so the sampled pixel falls
        // inside the content wherever that starts in item coordinates.
        painter.translate(-content.topLeft());
        page.item->paint(&painter, nullptr, nullptr);
        painter.end();
        // Halfway across and two rows down. Green has to be stronger than both red and blue, so
        // white, grey and unpainted pixels don't count as the placeholder.
        const QRgb middle = image.pixel(image.width() / 2, 2);
        return qAlpha(middle) > 0 && qGreen(middle) > qRed(middle) && qGreen(middle) > qBlue(middle);
    };
    QSignalSpy loaded(page.item, &ItemComponentWebView::loaded);
    page.item->refreshContent();
    // Checked before events are processed again, while the first document is still on its way.
    QVERIFY(paintsLoading());
    QVERIFY(loaded.wait(10000));
    QVERIFY(!paintsLoading());

    // A change loads a new document; the menu shown meanwhile is the last one, not the placeholder.
    const QString before = page.item->html();
    // Both values are set relative to the current ones, so they differ whatever the defaults are
    // and the HTML has to change.
    page.data->setBrandInBold(!page.data->brandInBold());
    page.data->setLogoSpacer(page.data->logoSpacer() + 7);
    page.item->refreshContent();
    // The item's HTML is already the new one here, although the view is still loading it; that gap
    // is where the placeholder must not come back.
    QVERIFY(page.item->html() != before);
    QVERIFY(!paintsLoading());
    QVERIFY(loaded.wait(10000));
}

void TestMenuInspector::inspectorShot()
{
    MenuOnPage page;
    // A second inspector without a parent, so it can be shown as a window of its own. It is
    // declared after the page and so destroyed first, before the editor and item it was given.
    InspectorCompMenu inspector;
    inspector.setLayoutEditor(page.editor);
    inspector.setItem(page.item);
    inspector.resize(320, inspector.sizeHint().height());
    inspector.show();
    // Waits until the window system has exposed the window before the picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    const QImage shot = inspector.grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(!inspector.editButton()->icon().isNull());
    // The pictures are written to the working directory on request; ordinary runs leave no files
    // but still check that grabbing works.
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        shot.save(QStringLiteral("menu_inspector.png"));

    // On Xs the note stands alone in its section.
    page.editor->scene()->setBScreen(BScreenDefinition::Xs);
    inspector.checkScreen();
    // The size hint is read again after the switch, so the height suits the settings now shown.
    inspector.resize(320, inspector.sizeHint().height());
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        inspector.grab().save(QStringLiteral("menu_inspector_xs.png"));
}

// Supplies main() with the application object that widgets need. The generated moc file is
// included below because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestMenuInspector)
#include "tst_menuinspector.moc"
