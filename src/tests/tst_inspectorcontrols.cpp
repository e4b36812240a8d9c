/*
 * Qt Test suite that drives the inspector's editing controls with simulated keys, clicks and
 * hand-emitted signals, then checks the bound variables or component data, what the control shows
 * and how many change signals came out. Number fields write after a delay, so those tests wait for
 * a signal or for a fixed time before comparing, while the spin box, check box and button paths
 * are compared at once. The probe item and probe inspector append to the shared gEvents list,
 * which has to be cleared before each sequence under test. Tests that need real images first open
 * a scratch project that lives as long as a local object. With SITELUNE_SHOTS set in the
 * environment, several tests also save pictures to the working directory.
 */
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/widgetsCommon/BackgroundModeWidget.h"
#include "src/Elements/BasicProperties/widgetsCommon/BackgroundWidget.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"
#include "src/Elements/BasicProperties/widgetsCommon/BgModeButton.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"
#include "src/Elements/BasicProperties/widgetsCommon/ImagePositionWidget.h"
#include "src/FramePageEditor/Inspector/Abstract4ValuesWidget.h"
#include "src/FramePageEditor/Inspector/BorderRadius4ValuesCtrl.h"
#include "src/FramePageEditor/Inspector/BorderWidget.h"
#include "src/FramePageEditor/Inspector/BorderWidth4ValuesCtrl.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/Margin4ValuesCtrl.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FramePageEditor/Inspector/createInfoLabel.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/FramePageEditor/Inspector/NumberLineEditInternal.h"
#include "src/Shell/GuiSignalHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QWheelEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using BasicControls::CheckBox;
using InspectorControls::SpinBox;

// Records the order in which a change reaches the item and the inspector.
QStringList gEvents;

// Item whose HTML rebuild is replaced by a log entry, so a test can see when the rebuild happens
// relative to the other notifications. It forms a pair with DataCompWebProbe: each one's factory
// method creates the other.
class ItemCompWebProbe : public ItemComponentWebView
{
    Q_OBJECT
public:
    // Defined further down, because its body needs the complete DataCompWebProbe type.
    DataComponent *newData() const override;
    // The base implementation is not called, so no HTML is produced here; the log entry is the
    // whole effect.
    void rebuildHtml() override { gEvents << QStringLiteral("rebuild"); }
};

// Data half of the probe pair. The inspector test starts from this object and gets its item
// through buildItem(), then casts the result to ItemCompWebProbe to confirm that newItem()
// supplied it.
class DataCompWebProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompWebProbe; }
};
MOBJECT_REGISTER(DataCompWebProbe)

DataComponent *ItemCompWebProbe::newData() const
{
    return new DataCompWebProbe;
}

// Small inspector with one text field and one check box, chosen so that a single object shows both
// kinds of report: typing ends in modifiedLowPriority, a click in modified. Its public members let
// the test reach the controls and the bound values directly.
class InspectorProbe : public InspectorComponent
{
    Q_OBJECT
public:
    LineEditSLRC *edit = new LineEditSLRC(this);
    // Bound by address in enterDatas(), so typing into the field changes this string directly.
    QString text;
    CheckBox *check = new CheckBox(this);
    bool flag = false;
    // Number of enterDatas() calls; the test expects exactly one after setItem().
    int entered = 0;
    // Stays null until enterLangData() is called, which is how the test tells that no per-language
    // data was handed over.
    LocalizedData *langData = nullptr;

    // Logs before calling the base, so "datas" comes ahead of the "rebuild" entry that follows
    // from the base call. Swapping the two lines would reverse the order the test compares.
    void onDatasModified() override
    {
        gEvents << QStringLiteral("datas");
        InspectorComponent::onDatasModified();
    }

protected:
    // Both controls are bound through the inspector's synchronizer.
    void enterDatas() override
    {
        ++entered;
        edit->bindValue(&text, synchronizer());
        check->bindValue(&flag, synchronizer());
    }
    void enterLangData(LocalizedData *data) override { langData = data; }
};

// Qt Test runs the private slots in declaration order and skips those ending in _data as tests of
// their own: such a slot supplies the rows with which the slot of the same name is run, once per
// row.
class TestInspectorControls : public QObject
{
    Q_OBJECT
private slots:
    void numberFieldTypingWritesEveryBoundValue();
    void numberFieldRefusesOutsideItsRange();
    void numberFieldInvalidTextWritesNothing_data();
    void numberFieldInvalidTextWritesNothing();
    void numberFieldReadsTheLocaleGrouping_data();
    void numberFieldReadsTheLocaleGrouping();
    void numberFieldRestoreAlwaysApplies();
    void numberFieldRelaysUndoAndRedoOnce();
    void numberFieldPendingValueStaysWithItsBinding();
    void numberFieldDestroyedWhilePending();
    void numberFieldUnboundBeforeItsRecordsGo();
    void numberFieldEmptyAfterFocusShowsTheValue();
    void inspectorReportsTypingAsLowPriority();
    void propertiesBoxStripesItsRows();
    void propertiesBoxGeneratedRows();
    void spinBoxIgnoresTheWheel();
    void infoLabelIsRedNote();
    void marginControlTypingWritesTheScreen_data();
    void marginControlTypingWritesTheScreen();
    void marginControlShowsDifferingValues();
    void marginControlSameOnAllScreens();
    void fourValuePopupsPlaceTheirFields_data();
    void fourValuePopupsPlaceTheirFields();
    void borderEditorSharedWidthsMixedColours();
    void borderEditorWritesTheVectorInUse_data();
    void borderEditorWritesTheVectorInUse();
    void borderEditorRadiusBoxSpreadsGlobal();
    void imagePositionPicksACell();
    void backgroundModeButtons();
    void backgroundConstantSize_data();
    void backgroundConstantSize();
    void backgroundTypedWidthKeepsRatio();
    void backgroundPngQuestion();
    void backgroundPositionCell();
    void backgroundMixedFixedSizes();
};

namespace {

// NumberLineEdit is a composite, so keys, text and palette checks have to go to the line edit
// inside it. The returned pointer belongs to the field and ends with it.
NumberLineEditInternal *innerEdit(NumberLineEdit &field)
{
    return field.findChild<NumberLineEditInternal *>();
}

} // namespace

// One field bound to two ints. Differing values (3 and 4) leave it undefined and empty; typing 7
// then writes 7 into both and reports one edit, not one per bound value.
void TestInspectorControls::numberFieldTypingWritesEveryBoundValue()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    int a = 3;
    int b = 4;
    field.bindValues({&a, &b}, nullptr);
    field.show();
    QVERIFY(field.isUndefined());
    QVERIFY(innerEdit(field)->isUndefined());
    QVERIFY(innerEdit(field)->text().isEmpty());

    QSignalSpy edited(&field, &NumberLineEdit::edited);
    QSignalSpy modified(&field, &NumberLineEdit::modified);
    QTest::keyClicks(innerEdit(field), QStringLiteral("7"));
    // Debounced: nothing is written on the keystroke itself.
    QCOMPARE(a, 3);
    // Runs the event loop until the delayed write has happened; 2000 ms is an upper limit, not the
    // delay itself.
    QVERIFY(edited.wait(2000));
    QCOMPARE(a, 7);
    QCOMPARE(b, 7);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toInt(), 7);
    QCOMPARE(modified.count(), 1);
    QVERIFY(!field.isUndefined());

    // Equal values show the number.
    a = b = 12;
    // The ints were changed behind the field's back, so binding again is what makes it read them.
    // Both are now 12, so the undefined state ends and the number appears.
    field.bindValues({&a, &b}, nullptr);
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("12"));
    QVERIFY(!field.isUndefined());
}

// A fresh field accepts 0 but refuses 5 until setRange() widens it. A refused call returns false
// and leaves both the value and the shown text as they were: after 5, trying 101 still shows 5.
void TestInspectorControls::numberFieldRefusesOutsideItsRange()
{
    NumberLineEdit field;
    QVERIFY(!field.setValue(5));
    QVERIFY(field.setValue(0));
    field.setRange(0, 100, false);
    QVERIFY(field.setValue(5));
    QCOMPARE(field.value(), 5);
    QVERIFY(!field.setValue(101));
    QCOMPARE(field.value(), 5);
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("5"));
    // The default obeys the same range: 150 is refused under 0 to 100 and the default stays 0,
    // while 50 is taken.
    QVERIFY(!field.setDefaultValue(150));
    QCOMPARE(field.defaultValue(), 0);
    QVERIFY(field.setDefaultValue(50));
    QCOMPARE(field.defaultValue(), 50);
}

// Three ways for text to be unusable: a number while no range is set, a number beyond the limit,
// and text that is not yet a number. The range used for the last two starts at -10, so a minus is
// a plausible beginning.
void TestInspectorControls::numberFieldInvalidTextWritesNothing_data()
{
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<QString>("typed");
    QTest::newRow("no range yet") << false << QStringLiteral("5");
    QTest::newRow("above the range") << true << QStringLiteral("150");
    QTest::newRow("lone minus") << true << QStringLiteral("-");
}

// Unusable text must colour the field and leave the bound int alone, with no modified signal.
void TestInspectorControls::numberFieldInvalidTextWritesNothing()
{
    QFETCH(bool, ranged);
    QFETCH(QString, typed);
    NumberLineEdit field;
    if (ranged)
        field.setRange(-10, 100, false);
    int bound = 0;
    field.bindValue(&bound);
    field.show();
    QSignalSpy modified(&field, &NumberLineEdit::modified);
    // The validator would refuse the keys themselves: the text comes as the edit reports it.
    innerEdit(field)->setText(typed);
    // QLineEdit::setText() does not emit textEdited, so the signal is raised by hand to start the
    // same path that typing takes.
    emit innerEdit(field)->textEdited(typed);
    // Polls, because the text is judged after the delay. The mark is a mostly transparent base
    // colour; the alpha is the telling part, since plain white also has a red component of 255.
    QTRY_COMPARE(innerEdit(field)->palette().color(QPalette::Base).alphaF() < 0.5, true);
    QCOMPARE(innerEdit(field)->palette().color(QPalette::Base).red(), 255);
    QCOMPARE(bound, 0);
    QCOMPARE(modified.count(), 0);
}

// The same characters mean different things per locale: "1,000" is one thousand under en_US but a
// decimal under de_DE, and "1.000" is the reverse. The rows above the range parse as 10000, which
// the limit of 9999 refuses.
void TestInspectorControls::numberFieldReadsTheLocaleGrouping_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    // -1: refused, the bound value stays.
    QTest::addColumn<int>("written");
    QTest::newRow("English grouped") << "en_US" << "1,000" << 1000;
    QTest::newRow("English plain") << "en_US" << "2500" << 2500;
    QTest::newRow("English decimal point") << "en_US" << "1.000" << -1;
    QTest::newRow("English grouped above the range") << "en_US" << "10,000" << -1;
    QTest::newRow("German grouped") << "de_DE" << "1.000" << 1000;
    QTest::newRow("German plain") << "de_DE" << "2500" << 2500;
    QTest::newRow("German decimal comma") << "de_DE" << "1,000" << -1;
    QTest::newRow("German above the range") << "de_DE" << "10000" << -1;
}

// The field accepts what the locale writes; a group separator must not turn into 0.
void TestInspectorControls::numberFieldReadsTheLocaleGrouping()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, written);
    // The default locale is process-wide, so it is put back by a scope guard. A failing QCOMPARE
    // returns from the function early, and the guard still runs then; otherwise later tests would
    // inherit the row's locale.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    NumberLineEdit field;
    field.setRange(0, 9999, true);
    // Differs from each value the rows can write, so an untouched variable can be told from a
    // written one, and a wrong 0 would show as well.
    int bound = 7;
    field.bindValue(&bound);
    field.show();
    QSignalSpy modified(&field, &NumberLineEdit::modified);
    innerEdit(field)->setText(typed);
    emit innerEdit(field)->textEdited(typed);

    if (written < 0) {
        QTRY_COMPARE(innerEdit(field)->palette().color(QPalette::Base).alphaF() < 0.5, true);
        QCOMPARE(bound, 7);
        QCOMPARE(modified.count(), 0);
        // Refused rows end here; waiting for modified below would run into the timeout.
        return;
    }
    QVERIFY(modified.wait(2000));
    QCOMPARE(bound, written);
    QCOMPARE(field.value(), written);
    // After the write the field shows plain digits without the group separator: "1,000" typed
    // under en_US becomes "1000".
    QCOMPARE(innerEdit(field)->text(), QString::number(written));
}

// The restore button writes the default, 0 here, to both bound ints and reports it even when
// nothing changes: the second click finds both already at 0 and still raises modified.
void TestInspectorControls::numberFieldRestoreAlwaysApplies()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    int a = 0;
    int b = 9;
    field.bindValues({&a, &b}, nullptr);
    QSignalSpy modified(&field, &NumberLineEdit::modified);
    // Looked up by type alone, so the tooltip check below confirms that the button found is the
    // restore button.
    auto *restore = field.findChild<QAbstractButton *>();
    QVERIFY(restore);
    QCOMPARE(restore->toolTip(), QStringLiteral("Restore default value"));
    restore->click();
    QCOMPARE(a, 0);
    QCOMPARE(b, 0);
    QCOMPARE(modified.count(), 1);
    restore->click();
    QCOMPARE(modified.count(), 2);
}

// Undo and redo keys pressed in the field are passed on through the shared GuiSignalHandler, one
// signal per key press, instead of changing the field's text.
void TestInspectorControls::numberFieldRelaysUndoAndRedoOnce()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    field.setValue(42);
    field.show();
    // The spies listen on the shared handler rather than on the field, and have to exist before
    // the keys are sent because a spy records nothing from earlier.
    QSignalSpy undo(GuiSignalHandler::instance(), &GuiSignalHandler::NumberLineEditWidget_undoRequested);
    QSignalSpy redo(GuiSignalHandler::instance(), &GuiSignalHandler::NumberLineEditWidget_redoRequested);
    QTest::keyClicks(innerEdit(field), QStringLiteral("1"));
    QTest::keyClick(innerEdit(field), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    // The field's own undo is not used.
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("421"));
    // The redo shortcut differs between platforms, so the first binding Qt reports is used.
    // Without any binding value(0) gives an empty sequence, which the next line turns into a clear
    // failure.
    const QKeySequence redoKey = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
    QVERIFY(!redoKey.isEmpty());
    QTest::keySequence(innerEdit(field), redoKey);
    QCOMPARE(redo.count(), 1);
    // Still 1 from the earlier Ctrl+Z: the redo key must not raise an undo request too.
    QCOMPARE(undo.count(), 1);
}

// Rebinding while a typed number is still waiting. The number belongs to the old variable, so it
// must land in a and must not reach b.
void TestInspectorControls::numberFieldPendingValueStaysWithItsBinding()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    int a = 1;
    int b = 2;
    field.bindValue(&a);
    field.show();
    QSignalSpy edited(&field, &NumberLineEdit::edited);
    // Clearing from code emits no textEdited, so it starts no write of its own; it removes the
    // shown 1 so that typing gives 7 and not 17.
    innerEdit(field)->clear();
    QTest::keyClicks(innerEdit(field), QStringLiteral("7"));
    // Applies the waiting 7 to a before switching, without any event loop running in between: the
    // comparisons right below already see a at 7 and the field showing b's 2.
    field.bindValue(&b);
    QCOMPARE(a, 7);
    QCOMPARE(b, 2);
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("2"));
    // The delay is over: nothing is left to land in the new binding.
    QTest::qWait(400);
    QCOMPARE(b, 2);
    // The one report comes from the write made during rebinding; a second would mean the timer had
    // fired as well.
    QCOMPARE(edited.count(), 1);
}

// Destroying a field with a typed number still waiting writes that number first, so closing the
// inspector quickly does not lose input. The bound int is declared before the field and therefore
// outlives it.
void TestInspectorControls::numberFieldDestroyedWhilePending()
{
    int bound = 1;
    auto field = std::make_unique<NumberLineEdit>();
    field->setRange(0, 100, false);
    field->bindValue(&bound);
    field->show();
    QSignalSpy modified(field.get(), &NumberLineEdit::modified);
    innerEdit(*field)->clear();
    QTest::keyClicks(innerEdit(*field), QStringLiteral("12"));
    // Shorter than the delay: the next line confirms that 12 has not been written yet, so the
    // write seen later is due to the destruction.
    QTest::qWait(100);
    QCOMPARE(bound, 1);
    // The destructor writes 12 and emits modified. The spy keeps its recorded signals after the
    // sender has gone, so it can still be read below.
    field.reset();
    QCOMPARE(bound, 12);
    QCOMPARE(modified.count(), 1);
}

// Counterpart of the previous case: after unbindValues() a waiting number is dropped rather than
// written, which is what allows the bound record to be freed before the field.
void TestInspectorControls::numberFieldUnboundBeforeItsRecordsGo()
{
    // Run under AddressSanitizer this shows no write into the freed record.
    auto record = std::make_unique<int>(1);
    auto field = std::make_unique<NumberLineEdit>();
    field->setRange(0, 100, false);
    field->bindValue(record.get());
    field->show();
    QSignalSpy modified(field.get(), &NumberLineEdit::modified);
    innerEdit(*field)->clear();
    QTest::keyClicks(innerEdit(*field), QStringLiteral("12"));
    QTest::qWait(100);
    // Has to come before record.reset(). The field writes a waiting number when it is destroyed,
    // so a binding still in place would send that write to memory already released.
    field->unbindValues();
    record.reset();
    field.reset();
    // Zero shows, even without a sanitizer, that neither unbinding nor destruction applied the
    // typed 12.
    QCOMPARE(modified.count(), 0);
}

// Leaving the field settles its content at once: an empty text goes back to the bound value
// without a write, a typed number is written immediately. In both cases the delay that ends later
// must add nothing.
void TestInspectorControls::numberFieldEmptyAfterFocusShowsTheValue()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *field = new NumberLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->setRange(0, 100, false);
    int bound = 33;
    field->bindValue(&bound);
    window.show();
    // Focus events reach the fields only in an active window, so without this wait the focus
    // changes below might not take effect.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    innerEdit(*field)->setFocus();
    QSignalSpy modified(field, &NumberLineEdit::modified);
    QTest::keyClick(innerEdit(*field), Qt::Key_Backspace);
    QTest::keyClick(innerEdit(*field), Qt::Key_Backspace);
    QVERIFY(innerEdit(*field)->text().isEmpty());
    // Moving the focus to the other field is what brings "33" back; the text is compared directly
    // afterwards, before any timer could run.
    other->setFocus();
    QCOMPARE(innerEdit(*field)->text(), QStringLiteral("33"));
    QTest::qWait(400);
    QCOMPARE(bound, 33);
    QCOMPARE(modified.count(), 0);

    // A number typed just before leaving is applied once.
    innerEdit(*field)->setFocus();
    innerEdit(*field)->clear();
    QTest::keyClicks(innerEdit(*field), QStringLiteral("12"));
    // Writes 12 during the focus change itself, as the comparison without a wait shows. The later
    // count of 1 covers both halves of the test: no report for the emptied text and a single one
    // for the number.
    other->setFocus();
    QCOMPARE(bound, 12);
    QTest::qWait(400);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(innerEdit(*field)->text(), QStringLiteral("12"));
}

// Follows a change from a control to the item and out of the inspector. The expected order is data
// notified, item rebuilt, then the outgoing signal, so listeners of that signal meet an item that
// is already up to date.
void TestInspectorControls::inspectorReportsTypingAsLowPriority()
{
    PageLayoutEditor editor;
    DataCompWebProbe data;
    // The cast gives null if the data built another kind of item, in which case the rebuild log
    // would be missing for the wrong reason.
    auto *item = qobject_cast<ItemCompWebProbe *>(data.buildItem());
    QVERIFY(item);
    editor.scene()->addItem(item);

    InspectorProbe inspector;
    inspector.setLayoutEditor(&editor);
    inspector.setItem(item);
    QCOMPARE(inspector.entered, 1);
    // A kind without per-language data is given none.
    QVERIFY(!inspector.langData);

    connect(&inspector, &InspectorComponent::modified, this, []() { gEvents << QStringLiteral("high"); });
    connect(&inspector, &InspectorComponent::modifiedLowPriority, this, []() { gEvents << QStringLiteral("low"); });
    // Drops whatever was logged while the item was built and attached, so the comparison covers
    // the keystroke alone.
    gEvents.clear();
    QTest::keyClicks(inspector.edit, QStringLiteral("a"));
    QCOMPARE(inspector.text, QStringLiteral("a"));
    QCOMPARE(gEvents, QStringList({QStringLiteral("datas"), QStringLiteral("rebuild"), QStringLiteral("low")}));

    // Same chain for the check box, except that the last step is the ordinary modified signal
    // instead of the low-priority one.
    gEvents.clear();
    inspector.check->click();
    QVERIFY(inspector.flag);
    QCOMPARE(gEvents, QStringList({QStringLiteral("datas"), QStringLiteral("rebuild"), QStringLiteral("high")}));

    // Once the item is gone nothing is rebuilt.
    delete item;
    // The item was deleted directly, not detached through setItem(), so the inspector has to
    // notice by itself that its pointer is no longer valid.
    QVERIFY(!inspector.item());
    gEvents.clear();
    inspector.check->click();
    // The check box stays bound to the inspector's own flag, so the change is still announced;
    // just the rebuild step drops out.
    QCOMPARE(gEvents, QStringList({QStringLiteral("datas"), QStringLiteral("high")}));
    // These two calls have no result to compare. They pass if they return normally while there is
    // no item.
    inspector.updateComponentInScene();
    inspector.enterCurrentLangData();
}

// Stripe rule of the properties box: property rows alternate between a tint and transparent, a
// joined widget repeats the stripe before it without using up a turn, and a title is not filled.
// Here the rows come out as tint, transparent, transparent (joined), tint, title.
void TestInspectorControls::propertiesBoxStripesItsRows()
{
    GenericPropertiesCompWidget box(nullptr, nullptr);
    auto *withTip = new QLineEdit;
    withTip->setToolTip(QStringLiteral("Width in pixels"));
    box.addPropertyRow(QStringLiteral("Width"), withTip);
    box.addPropertyRow(QStringLiteral("Height"), new QLineEdit);
    // The last argument marks the widget as joined to the row above, here "Height".
    box.addWidget(new QLabel(QStringLiteral("joined")), Qt::AlignLeft, true);
    box.addPropertyRow(QStringLiteral("Depth"), new QLineEdit);
    box.addTitle(QStringLiteral("Title"));
    QCOMPARE(box.rows().size(), 5);

    // Built the same way as a whole colour, including the alpha of 0.3, because QColor comparison
    // covers the alpha channel too.
    QColor tint(QStringLiteral("#b4ccfe"));
    tint.setAlphaF(0.3);
    const auto background = [&](int row) { return box.rows().at(row)->palette().color(QPalette::Window); };
    QCOMPARE(background(0), tint);
    QCOMPARE(background(1), QColor(Qt::transparent));
    // The joined widget shares the stripe of the row before it; the alternation goes on.
    QCOMPARE(background(2), QColor(Qt::transparent));
    QCOMPARE(background(3), tint);
    QVERIFY(!box.rows().at(4)->autoFillBackground());

    auto *label = box.rows().at(0)->findChild<QLabel *>();
    QVERIFY(label);
    // The tooltip was set on the line edit; the row gives it to the label as well, so hovering
    // over the name shows it.
    QCOMPARE(label->toolTip(), QStringLiteral("Width in pixels"));
    QCOMPARE(box.findChild<QGroupBox *>()->title(), QStringLiteral("Component properties"));

    box.resize(260, 200);
    // grab() renders a widget that has not been shown, so this check needs no window.
    const QImage shot = box.grab().toImage();
    QVERIFY(!shot.isNull());
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        shot.save(QStringLiteral("properties_box.png"));
}

// Rows created from a value pointer: the box builds the control, binds it, forwards its changes as
// its own modified signal and returns the index of the new row, 0 and then 1.
void TestInspectorControls::propertiesBoxGeneratedRows()
{
    // Declared before the box so that it is destroyed after the controls that were bound through
    // it.
    ControlSynchronizer synchronizer;
    GenericPropertiesCompWidget box(nullptr, &synchronizer);
    QSignalSpy modified(&box, &GenericPropertiesCompWidget::modified);

    int spacing = 40;
    QCOMPARE(box.addSpinBoxProperty(QStringLiteral("Spacing"), &spacing,
                                     {{QStringLiteral("maximum"), 10000}, {QStringLiteral("suffix"), QStringLiteral(" px")}}),
             0);
    auto *spin = box.findChild<SpinBox *>();
    QVERIFY(spin);
    // No minimum was passed in the options, so 0 is the value in force without one.
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 10000);
    QCOMPARE(spin->value(), 40);
    // Showing the initial 40 is not a user change and must not be reported.
    QCOMPARE(modified.count(), 0);
    spin->setValue(70);
    QCOMPARE(spacing, 70);
    QCOMPARE(modified.count(), 1);

    IntPropertyAccordingScreen property;
    property.reset(5, true);
    QCOMPARE(box.addIntScreenProperty(QStringLiteral("Size"), &property), 1);
    auto *field = box.findChild<NumberLineEdit *>();
    QVERIFY(field);
    QCOMPARE(field->value(), 5);
    // 999999 is the largest value the generated field takes; one more is refused.
    QVERIFY(field->setValue(999999));
    QVERIFY(!field->setValue(1000000));
}

// A wheel turn over a spin box must leave its value alone, so that scrolling through the inspector
// does not alter properties by accident.
void TestInspectorControls::spinBoxIgnoresTheWheel()
{
    QScrollArea area;
    auto *content = new QWidget;
    content->setFixedSize(200, 2000);
    auto *spin = new SpinBox(content);
    spin->setRange(0, 100);
    spin->move(10, 10);
    area.setWidget(content);
    area.resize(220, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Confirms that the area really has something to scroll: content 2000 high in an area of 200.
    QVERIFY(area.verticalScrollBar()->maximum() > 0);
    // In the middle of 0 to 100, so a step in either direction would be visible.
    int value = 50;
    spin->bindValue(&value);
    QSignalSpy modified(spin, &SpinBox::modified);

    const QPoint at(spin->width() / 2, spin->height() / 2);
    // An angle delta of -120 is one notch downwards on a usual wheel.
    QWheelEvent wheel(at, spin->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 50);
    QCOMPARE(value, 50);
    QCOMPARE(modified.count(), 0);
    // Left unaccepted, so the parents (the inspector's scroll area) may take it.
    QVERIFY(!wheel.isAccepted());
}

// The note is an HTML fragment around the given text. The style prefix is compared character by
// character, double semicolon included; the colour value itself lies between the two checked ends
// and is not compared.
void TestInspectorControls::infoLabelIsRedNote()
{
    QWidget parent;
    QLabel *label = createInfoLabel(&parent, QStringLiteral("Needs a key"));
    QCOMPARE(label->parent(), &parent);
    QVERIFY(label->wordWrap());
    QVERIFY(label->text().startsWith(QStringLiteral("<div style='font-family:verdana;font-size:11px;;color:")));
    QVERIFY(label->text().endsWith(QStringLiteral("'>Needs a key</div>")));
}

// Rows say which of two margins use one global set of sides instead of a set per screen. The
// second margin is per screen in both rows, so the check on another screen expects the old 3s each
// time.
void TestInspectorControls::marginControlTypingWritesTheScreen_data()
{
    QTest::addColumn<bool>("firstGlobal");
    QTest::addColumn<bool>("secondGlobal");
    QTest::newRow("both per screen") << false << false;
    // Mixed box: each margin is written where it reads.
    QTest::newRow("one global") << true << false;
}

// Typing one number in the main field sets all four sides of both margins, as seen on the edited
// screen. Each margin keeps its global or per-screen mode; the number goes into whichever set that
// mode reads.
void TestInspectorControls::marginControlTypingWritesTheScreen()
{
    QFETCH(bool, firstGlobal);
    QFETCH(bool, secondGlobal);
    const int md = 2;
    ComponentMargin first;
    first.reset(3, firstGlobal);
    ComponentMargin second;
    second.reset(3, secondGlobal);

    Margin4ValuesCtrl control;
    control.setMargins({&first, &second}, md);
    control.show();
    // With one margin global and the other not, the check box can show neither state and reports
    // mixed values.
    QCOMPARE(control.checkBox()->isMixedValues(), firstGlobal != secondGlobal);
    QSignalSpy modified(&control, &Margin4ValuesCtrl::modified);
    NumberLineEditInternal *edit = innerEdit(*control.valueEdit());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("8"));
    QVERIFY(modified.wait(2000));
    QCOMPARE(modified.count(), 1);
    const QVector<int> eight(4, 8);
    QCOMPARE(first.values(md), eight);
    QCOMPARE(second.values(md), eight);
    QCOMPARE(first.isGlobal(), firstGlobal);
    QCOMPARE(second.isGlobal(), secondGlobal);
    // Other screens keep their values unless the margin is global.
    QCOMPARE(second.values(1), secondGlobal ? eight : QVector<int>(4, 3));
}

// What the main field shows for unequal sides: one margin gives the list "(10,0,10,0)" and keeps
// the pop-up button, while two margins that disagree give the undefined state and hide the button.
void TestInspectorControls::marginControlShowsDifferingValues()
{
    ComponentMargin first;
    first.setAll({10, 0, 10, 0}, true);
    ComponentMargin second;
    second.reset(5, true);
    Margin4ValuesCtrl control;
    control.show();
    control.setMargins({&first}, 1);
    QCOMPARE(innerEdit(*control.valueEdit())->text(), QStringLiteral("(10,0,10,0)"));
    QVERIFY(!control.settingsButton()->isHidden());

    control.setMargins({&first, &second}, 1);
    QVERIFY(control.valueEdit()->isUndefined());
    QVERIFY(control.settingsButton()->isHidden());

    // A field of the pop-up changes one side only.
    control.setMargins({&second}, 1);
    QSignalSpy modified(&control, &Margin4ValuesCtrl::modified);
    // The sides run top, right, bottom, left, so index 1 is the right one. Its 9 turns 5,5,5,5
    // into 5,9,5,5.
    NumberLineEdit *right = control.popup()->edits().at(1);
    innerEdit(*right)->setText(QStringLiteral("9"));
    emit innerEdit(*right)->textEdited(QStringLiteral("9"));
    QVERIFY(modified.wait(2000));
    QCOMPARE(second.values(1), QVector<int>({5, 9, 5, 5}));
    QCOMPARE(innerEdit(*control.valueEdit())->text(), QStringLiteral("(5,9,5,5)"));
}

// Ticking the box takes the sides of the screen being edited as the global ones: 4 from screen 2,
// although the other screens hold 0. Unticking copies the global sides to the four screens, so the
// earlier zeros do not come back.
void TestInspectorControls::marginControlSameOnAllScreens()
{
    const int md = 2;
    ComponentMargin margin;
    margin.reset(0, false);
    margin.setValues(md, {4, 4, 4, 4});
    Margin4ValuesCtrl control;
    control.setMargins({&margin}, md);
    QVERIFY(!control.checkBox()->isChecked());
    QSignalSpy modified(&control, &Margin4ValuesCtrl::modified);
    control.checkBox()->click();
    QVERIFY(margin.isGlobal());
    // Index -1 stands for no particular screen and gives the global sides.
    QCOMPARE(margin.values(-1), QVector<int>(4, 4));
    QCOMPARE(modified.count(), 1);

    control.checkBox()->click();
    QVERIFY(!margin.isGlobal());
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(margin.values(screen), QVector<int>(4, 4));
}

// The inset is the distance from the pop-up's edge to the frame on which the fields sit; corners
// tells whether they sit on the frame's corners or on the middles of its sides.
void TestInspectorControls::fourValuePopupsPlaceTheirFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("inset");
    QTest::addColumn<bool>("corners");
    QTest::newRow("margin") << 0 << QSize(30, 20) << false;
    QTest::newRow("width") << 1 << QSize(30, 20) << false;
    QTest::newRow("radius") << 2 << QSize(35, 25) << true;
}

// Checks where each pop-up puts its four fields. In a 160 x 100 pop-up an inset of 30 x 20 leaves
// a frame at (30,20) of 100 x 60, so the field centres are (80,20), (130,50), (80,80) and (30,50).
// The radius inset of 35 x 25 gives (35,25), (125,25), (125,75) and (35,75).
void TestInspectorControls::fourValuePopupsPlaceTheirFields()
{
    QFETCH(int, kind);
    QFETCH(QSize, inset);
    QFETCH(bool, corners);
    std::unique_ptr<Abstract4ValuesCtrl> control;
    if (kind == 0)
        control.reset(new Margin4ValuesCtrl);
    else if (kind == 1)
        control.reset(new BorderWidth4ValuesCtrl);
    else
        control.reset(new BorderRadius4ValuesCtrl);
    Abstract4ValuesWidget *popup = control->popup();
    QCOMPARE(popup->size(), QSize(160, 100));
    const QRect inner(inset.width(), inset.height(), 160 - 2 * inset.width(), 100 - 2 * inset.height());
    QCOMPARE(popup->innerRect(), inner);
    // Uses x plus width, not QRect::right(), which is one pixel less. The order is clockwise: from
    // the top left for corners, from the top for sides.
    const QVector<QPoint> expected = corners
        ? QVector<QPoint>({inner.topLeft(), QPoint(inner.x() + inner.width(), inner.y()),
                           QPoint(inner.x() + inner.width(), inner.y() + inner.height()),
                           QPoint(inner.x(), inner.y() + inner.height())})
        : QVector<QPoint>({QPoint(inner.x() + inner.width() / 2, inner.y()),
                           QPoint(inner.x() + inner.width(), inner.y() + inner.height() / 2),
                           QPoint(inner.x() + inner.width() / 2, inner.y() + inner.height()),
                           QPoint(inner.x(), inner.y() + inner.height() / 2)});
    for (int index = 0; index < 4; ++index) {
        NumberLineEdit *field = popup->edits().at(index);
        const QSize hint = field->sizeHint();
        // Adds half the size hint to the position to get the field's centre. The halves are
        // integer divisions, so an odd size is rounded down.
        QCOMPARE(field->pos() + QPoint(hint.width() / 2, hint.height() / 2), expected.at(index));
    }
    // The margin control is given no caption here and shows the placeholder text "#Label"; the
    // other two bring their own.
    QCOMPARE(control->label()->text(), kind == 1 ? QStringLiteral("Width") : kind == 2 ? QStringLiteral("Radius") : QStringLiteral("#Label"));

    control->setValues({1, 2, 3, 4});
    control->resize(200, 60);
    control->show();
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        control->grab().save(QStringLiteral("four_values_%1.png").arg(kind));
        popup->show();
        popup->grab().save(QStringLiteral("four_values_popup_%1.png").arg(kind));
    }
}

// Each property of the border editor is judged on its own: equal widths show as 1 while the
// differing colours and radii show as undefined. Choosing a colour then unifies both borders with
// a single report.
void TestInspectorControls::borderEditorSharedWidthsMixedColours()
{
    ComponentBorder red;
    red.width()->reset(1, true);
    red.setColor(Qt::red);
    ComponentBorder blue;
    blue.width()->reset(1, true);
    blue.setColor(Qt::blue);
    blue.radius()->setAll({0, 5, 0, 5}, true);

    BorderWidget widget;
    // The colour swatch takes the height of the 30-pixel check box beside it.
    QCOMPARE(widget.colorButton()->size(), QSize(21, 32));
    widget.setBorders({&red, &blue}, 1);
    QCOMPARE(widget.widthControl()->valueEdit()->value(), 1);
    QVERIFY(!widget.widthControl()->valueEdit()->isUndefined());
    QVERIFY(widget.colorButton()->isUndefined());
    // Differing radii: undefined, no settings button; the widths stay editable.
    QVERIFY(widget.radiusControl()->valueEdit()->isUndefined());
    QVERIFY(widget.radiusControl()->settingsButton()->isHidden());

    QSignalSpy modified(&widget, &BorderWidget::modified);
    widget.colorButton()->setColorAndSendSignal(Qt::green);
    QCOMPARE(red.color(), QColor(Qt::green));
    QCOMPARE(blue.color(), QColor(Qt::green));
    QCOMPARE(modified.count(), 1);
}

// Besides the two uniform cases, the mixed row edits a global and a per-screen border together,
// where one keystroke has to end up in two different places.
void TestInspectorControls::borderEditorWritesTheVectorInUse_data()
{
    QTest::addColumn<bool>("firstGlobal");
    QTest::addColumn<bool>("secondGlobal");
    QTest::newRow("unchecked") << false << false;
    QTest::newRow("checked") << true << true;
    QTest::newRow("mixed") << true << false;
}

// Typing a width changes just the set of values a border is currently reading. The other set must
// keep its 2s, which the loop proves by switching each border's mode and reading both.
void TestInspectorControls::borderEditorWritesTheVectorInUse()
{
    QFETCH(bool, firstGlobal);
    QFETCH(bool, secondGlobal);
    const int sm = 1;
    ComponentBorder first;
    // reset() fills the per-screen and the global values alike; the loop below relies on finding 2
    // in whichever set was not edited.
    first.width()->reset(2, firstGlobal);
    ComponentBorder second;
    second.width()->reset(2, secondGlobal);
    BorderWidget widget;
    widget.setBorders({&first, &second}, sm);
    widget.show();
    QSignalSpy modified(&widget, &BorderWidget::modified);
    NumberLineEditInternal *edit = innerEdit(*widget.widthControl()->valueEdit());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("4"));
    QVERIFY(modified.wait(2000));
    QCOMPARE(modified.count(), 1);
    const QVector<int> four(4, 4);
    const QVector<int> two(4, 2);
    // Each border now reads 4 on sm; only the vector it reads from changed.
    QCOMPARE(first.widthValues(sm), four);
    QCOMPARE(second.widthValues(sm), four);
    for (ComponentBorder *border : {&first, &second}) {
        // Remembered before the mode is switched below, because the expected numbers depend on the
        // mode during typing.
        const bool global = border->width()->isGlobal();
        QCOMPARE(border->width()->value(sm, 0) == 4 || global, true);
        // setGlobal() merely selects which set is read, unlike a click on the check box, which
        // copies values between them. For a border that was global the screen values are therefore
        // still 2.
        border->width()->setGlobal(false);
        QCOMPARE(border->widthValues(sm), global ? two : four);
        QCOMPARE(border->widthValues(2), two);
        border->width()->setGlobal(true);
        // The reverse reading: the global set holds 4 if the border was global while typing, and
        // the old 2 otherwise.
        QCOMPARE(border->widthValues(-1), global ? four : two);
    }
    // The width edit must not leak into the radius, which was not set and reads 0.
    QCOMPARE(first.radiusValues(sm), QVector<int>(4, 0));
}

// Unticking the radius box copies the global 6 to the four screens, so the look does not change on
// any of them when the mode does.
void TestInspectorControls::borderEditorRadiusBoxSpreadsGlobal()
{
    ComponentBorder border;
    border.radius()->reset(6, true);
    BorderWidget widget;
    widget.setBorders({&border}, 3);
    QVERIFY(widget.radiusCheckBox()->isChecked());
    QSignalSpy modified(&widget, &BorderWidget::modified);
    widget.radiusCheckBox()->click();
    QVERIFY(!border.radius()->isGlobal());
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(border.radiusValues(screen), QVector<int>(4, 6));
    QCOMPARE(modified.count(), 1);

    widget.resize(220, 160);
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        widget.grab().save(QStringLiteral("border_widget.png"));
}

// Nine cells in a 3 x 3 grid, numbered row by row from the top left. The chosen one is red;
// choosing from code is silent, a click is reported.
void TestInspectorControls::imagePositionPicksACell()
{
    ImagePositionWidget picker;
    picker.show();
    QCOMPARE(picker.size(), QSize(60, 60));
    // Cells centred on the corners, side middles and centre of the inset square.
    for (int index = 0; index < 9; ++index)
        QCOMPARE(picker.cell(index)->pos(), QPoint(1 + (index % 3) * 22, 1 + (index / 3) * 22));
    const QColor normal = QColor(Qt::white).darker(180);
    const auto colorOf = [&](int index) { return picker.cell(index)->palette().color(QPalette::Window); };
    // The first cell is marked before any index has been set.
    QCOMPARE(colorOf(0), QColor(Qt::red));

    QSignalSpy changed(&picker, &ImagePositionWidget::indexChanged);
    picker.setIndex(4);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(colorOf(4), QColor(Qt::red));
    QCOMPARE(colorOf(0), normal);

    QTest::mouseClick(picker.cell(8), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 8);
    QCOMPARE(picker.index(), 8);
    QCOMPARE(colorOf(8), QColor(Qt::red));
    QCOMPARE(colorOf(4), normal);

    picker.clearHighlight(true);
    // Removes the mark from the chosen cell, so the picker can show that there is no common
    // position.
    QCOMPARE(colorOf(8), normal);
}

// Three mutually exclusive buttons with an extra undefined state. A click ends that state for the
// whole group, checks the clicked button and reports its index.
void TestInspectorControls::backgroundModeButtons()
{
    BackgroundModeWidget modes;
    modes.show();
    const QList<BgModeButton *> buttons = modes.buttons();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons.at(0)->size(), QSize(48, 48));
    modes.setCurrentIndex(2);
    QVERIFY(buttons.at(2)->isChecked());

    // Backgrounds of different kinds: every button veiled, none checked.
    modes.setUndefined(true);
    for (BgModeButton *button : buttons) {
        QVERIFY(button->isUndefined());
        QVERIFY(!button->isChecked());
    }
    QSignalSpy activated(&modes, &BackgroundModeWidget::activated);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 1);
    QVERIFY(buttons.at(1)->isChecked());
    QVERIFY(!buttons.at(0)->isChecked() && !buttons.at(2)->isChecked());
    for (BgModeButton *button : buttons)
        QVERIFY(!button->isUndefined());
    // A second click keeps the mode.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    // A plain checkable button would switch off on a second click; here one mode has to remain
    // chosen.
    QVERIFY(buttons.at(1)->isChecked());
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        modes.grab().save(QStringLiteral("bg_modes.png"));
}

namespace {

// An open scratch project whose images folder holds wide.jpg and wide.png, both 2000 x 1000.
class BackgroundProject
{
public:
    // Writes a project to disk through a temporary Project, opens it in the shared instance, then
    // adds the images. A failure at any step leaves mOpen false, so tests have to check isOpen()
    // before relying on the images.
    BackgroundProject()
    {
        // Points Qt's standard locations at test folders, so the user's own settings and data are
        // left alone. It has to come before code that asks for those paths.
        QStandardPaths::setTestModeEnabled(true);
        const QString folder = mScratch.path() + QStringLiteral("/site/");
        QDir().mkpath(folder + QStringLiteral("elements/pages"));
        Project record;
        record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
        // The && chain stops at the first failure, so opening is tried only once the project file
        // has been saved.
        mOpen = mScratch.isValid() && record.saveNewProject(folder + Project::projectFileName())
                && Project::instance()->openProject(folder, false);
        const QString images = Project::instance()->path(Project::ImagesFolder);
        QDir().mkpath(images);
        QImage image(2000, 1000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (const QString name : {QStringLiteral("wide.jpg"), QStringLiteral("wide.png")}) {
            const QString path = images + name;
            // The image must be on disk before its companion record is written, because that
            // record includes the SHA-1 of the saved file. The leading mOpen keeps an earlier
            // failure from being overwritten by a later success.
            mOpen = mOpen && image.save(path)
                    && VFileData(name, QString(), name, FileUtils::sha1(path)).writeFile(path);
        }
    }
    // Removes the dialog answerer first, since one installed by a test may refer to that test's
    // local variables. The project is closed here in the body, before the member mScratch is
    // destroyed and deletes the folder.
    ~BackgroundProject()
    {
        DialogBase::setTestAnswerer({});
        Project::instance()->closeProject();
    }
    bool isOpen() const { return mOpen; }

private:
    QTemporaryDir mScratch;
    bool mOpen = false;
};

// Puts a background straight into an image state without going through the widget, so a test can
// choose the fixed size and mode freely. Keys have the form "sl_images/wide.jpg".
void bindImage(ComponentBackground &background, const QString &key, const QSize &fixed, int mode)
{
    background.setType(ComponentBackground::ImageBackground);
    background.image()->setKey(key);
    background.image()->transformation().setFixedSize(fixed);
    background.setDisplayMode(mode);
}

} // namespace

// The constant size is the image's own size, reduced in proportion when the element is narrower:
// for a width of 960 the height is 960 x 1000 / 2000 = 480. An element of 3000 does not enlarge
// the image, and an invalid QSize, used for several elements, sets no limit.
void TestInspectorControls::backgroundConstantSize_data()
{
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<QSize>("constant");
    QTest::newRow("narrower element") << QSize(960, 300) << QSize(960, 480);
    QTest::newRow("wider element") << QSize(3000, 300) << QSize(2000, 1000);
    QTest::newRow("several elements") << QSize() << QSize(2000, 1000);
}

// Switching from Cover to Constant computes a fixed size from the image and the reference size,
// stores it, shows it in both fields and reports a single change.
void TestInspectorControls::backgroundConstantSize()
{
    QFETCH(QSize, reference);
    QFETCH(QSize, constant);
    BackgroundProject project;
    QVERIFY(project.isOpen());
    ComponentBackground background;
    bindImage(background, QStringLiteral("sl_images/wide.jpg"), QSize(2000, 1000), ComponentBackground::Cover);
    BackgroundWidget widget(nullptr, false, false);
    widget.setReferenceSize(reference);
    widget.setBackgrounds({&background});
    QVERIFY(!widget.sizePart()->isHidden());
    QCOMPARE(widget.sizeLabel()->text(), QStringLiteral("Original Size : 2000 x 1000"));

    ComboBox *modes = widget.displayModeList();
    QSignalSpy modified(&widget, &BackgroundWidget::modified);
    // Found by its mode value, so the test does not depend on the order of the list.
    const int constantRow = modes->findData(ComponentBackground::Constant);
    modes->setCurrentIndex(constantRow);
    // setCurrentIndex() does not emit activated, which Qt reserves for a choice by the user, so it
    // is raised by hand.
    emit modes->activated(constantRow);
    QCOMPARE(background.displayMode(), int(ComponentBackground::Constant));
    QCOMPARE(background.image()->transformation().fixedSize(), constant);
    QCOMPARE(widget.widthField()->value(), constant.width());
    QCOMPARE(widget.heightField()->value(), constant.height());
    QCOMPARE(modified.count(), 1);

    // The page panel knows only the constant mode.
    BackgroundWidget page(nullptr, true, true);
    page.setReferenceSize(reference);
    page.setBackgrounds({&background});
    QCOMPARE(page.displayModeList()->count(), 1);
    QVERIFY(page.displayModeList()->isHidden());
    // Activating the single entry again must leave the mode and the size already computed as they
    // are, for instance 960 x 480 in the first row.
    emit page.displayModeList()->activated(0);
    QCOMPARE(background.displayMode(), int(ComponentBackground::Constant));
    QCOMPARE(background.image()->transformation().fixedSize(), constant);
}

// Typing a width adapts the height to the image's proportions and writes both to the two
// backgrounds: 500 out of 2000 gives 250 out of 1000. No waiting is needed, because this field
// writes on each keystroke.
void TestInspectorControls::backgroundTypedWidthKeepsRatio()
{
    BackgroundProject project;
    QVERIFY(project.isOpen());
    ComponentBackground first;
    ComponentBackground second;
    bindImage(first, QStringLiteral("sl_images/wide.jpg"), QSize(2000, 1000), ComponentBackground::Cover);
    bindImage(second, QStringLiteral("sl_images/wide.jpg"), QSize(2000, 1000), ComponentBackground::Cover);
    BackgroundWidget widget(nullptr, false, false);
    widget.setBackgrounds({&first, &second});
    widget.show();
    // The image's own width is the upper limit of the field.
    QCOMPARE(widget.widthField()->maximum(), 2000);
    QSignalSpy heightChanged(widget.heightField(), qOverload<int>(&QSpinBox::valueChanged));

    widget.widthField()->setFocus();
    // With the old number selected, the digits replace it instead of being added to it.
    widget.widthField()->selectAll();
    QTest::keyClicks(widget.widthField(), QStringLiteral("500"));

    QCOMPARE(widget.widthField()->value(), 500);
    QCOMPARE(widget.heightField()->value(), 250);
    // The height follows without emitting valueChanged; otherwise its own handler could recompute
    // the width in turn.
    QCOMPARE(heightChanged.count(), 0);
    QCOMPARE(first.image()->transformation().fixedSize(), QSize(500, 250));
    QCOMPARE(second.image()->transformation().fixedSize(), QSize(500, 250));

    // Restore gives the image's own size back to every record.
    QSignalSpy modified(&widget, &BackgroundWidget::modified);
    QTest::mouseClick(widget.restoreButton(), Qt::LeftButton);
    QCOMPARE(first.image()->transformation().fixedSize(), QSize(2000, 1000));
    QCOMPARE(second.image()->transformation().fixedSize(), QSize(2000, 1000));
    QCOMPARE(widget.heightField()->value(), 1000);
    QCOMPARE(modified.count(), 1);
}

// Picking a PNG asks for confirmation first. With No, the two records and the picker go back to
// the JPEG and nothing is reported; with Yes, both records take the new key and the image's full
// size.
void TestInspectorControls::backgroundPngQuestion()
{
    BackgroundProject project;
    QVERIFY(project.isOpen());
    ComponentBackground first;
    ComponentBackground second;
    bindImage(first, QStringLiteral("sl_images/wide.jpg"), QSize(800, 400), ComponentBackground::Contain);
    bindImage(second, QStringLiteral("sl_images/wide.jpg"), QSize(800, 400), ComponentBackground::Contain);
    // One copy serves for both records, as they were set up identically.
    const QString before = first.toString();
    BackgroundWidget widget(nullptr, false, false);
    widget.setBackgrounds({&first, &second});

    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Answers dialogs in place of a user: the resource explorer gets wide.png selected and is
    // accepted, a message box has its text noted and returns the current answer. Both returns are
    // cast to int because a lambda's return statements must agree on one type. The variable is
    // captured by reference, so changing it later changes the reply.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog)) {
            picker->explorer()->setCurrentItem(QStringLiteral("sl_images/wide.png"));
            return int(QDialog::Accepted);
        }
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            questions << box->text();
        return int(answer);
    });
    QSignalSpy modified(&widget, &BackgroundWidget::modified);

    // Returns true even though the question is answered No: an image was picked, and the refusal
    // is seen in the restored state below.
    QVERIFY(widget.imagePicker()->getImage());
    QCOMPARE(questions, QStringList{QStringLiteral("PNG is not recommended for large background images.\n"
                                                   "Do you really want to use this image?")});
    QCOMPARE(first.toString(), before);
    QCOMPARE(second.toString(), before);
    QCOMPARE(widget.imagePicker()->imageRef().key(), QStringLiteral("sl_images/wide.jpg"));
    QCOMPARE(modified.count(), 0);

    answer = QMessageBox::Yes;
    QVERIFY(widget.imagePicker()->getImage());
    for (const ComponentBackground *background : {&first, &second}) {
        QCOMPARE(background->image()->key(), QStringLiteral("sl_images/wide.png"));
        // The old fixed size of 800 x 400 is not kept for the new image.
        QCOMPARE(background->image()->transformation().fixedSize(), QSize(2000, 1000));
    }
    QCOMPARE(modified.count(), 1);
}

// Clicking a cell gives the same position to two backgrounds that differed before. Cell 8 is the
// last column of the last row, hence "right bottom" in CSS. No image is involved, so no project is
// opened.
void TestInspectorControls::backgroundPositionCell()
{
    ComponentBackground first;
    ComponentBackground second;
    second.setPosition(4);
    BackgroundWidget widget(nullptr, false, false);
    widget.setBackgrounds({&first, &second});
    widget.show();
    QSignalSpy modified(&widget, &BackgroundWidget::modified);
    QTest::mouseClick(widget.positionPicker()->cell(8), Qt::LeftButton);
    QCOMPARE(first.position(), 8);
    QCOMPARE(second.position(), 8);
    QCOMPARE(first.positionCss(), QStringLiteral("right bottom"));
    QCOMPARE(modified.count(), 1);
}

// Shows what the panel displays when two backgrounds disagree, first in kind and then just in
// fixed size, and that one click on a mode button brings them together.
void TestInspectorControls::backgroundMixedFixedSizes()
{
    BackgroundProject project;
    QVERIFY(project.isOpen());
    ComponentBackground first;
    ComponentBackground second;
    bindImage(first, QStringLiteral("sl_images/wide.jpg"), QSize(800, 400), ComponentBackground::Cover);
    bindImage(second, QStringLiteral("sl_images/wide.jpg"), QSize(600, 300), ComponentBackground::Cover);
    // The image settings stay in the record, so switching the kind back later gives an image with
    // 600 x 300 again.
    second.setType(ComponentBackground::ColorBackground);
    BackgroundWidget widget(nullptr, false, false);
    widget.setBackgrounds({&first, &second});
    widget.show();
    // Different kinds: all veiled, the empty page shown.
    for (BgModeButton *button : widget.modeWidget()->buttons())
        QVERIFY(button->isUndefined());

    second.setType(ComponentBackground::ImageBackground);
    widget.setBackgrounds({&first, &second});
    // Both are images now, with 800 x 400 and 600 x 300. There is no common number to show, so the
    // width and height fields are hidden, while the restore button stays because it can apply to
    // both. isVisible() needs the earlier show() to be meaningful.
    QVERIFY(widget.sizePart()->isVisible());
    QVERIFY(widget.restoreButton()->isVisible());
    QVERIFY(!widget.widthField()->isVisible());
    QVERIFY(!widget.heightField()->isVisible());

    // Pressing the colour button sets the kind on both.
    QTest::mouseClick(widget.modeWidget()->buttons().at(1), Qt::LeftButton);
    QCOMPARE(first.type(), int(ComponentBackground::ColorBackground));
    QCOMPARE(second.type(), int(ComponentBackground::ColorBackground));
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        first.setType(ComponentBackground::ImageBackground);
        widget.setBackgrounds({&first});
        widget.resize(260, 520);
        QTest::qWait(400);
        widget.grab().save(QStringLiteral("background_widget.png"));
    }
}

// Provides main() with an application object, which widgets require, and runs the slots. The moc
// output is included after it because the Q_OBJECT classes are defined in this source and not in a
// header.
QTEST_MAIN(TestInspectorControls)
#include "tst_inspectorcontrols.moc"
