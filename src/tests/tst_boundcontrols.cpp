/*
 * Drives the bound input controls and the ControlSynchronizer with simulated keys, clicks and
 * wheel steps, then compares the variables behind them. A control is bound to variables by
 * address, so a case either edits the control and reads the variables back, or changes the
 * variables and binds again. QSignalSpy objects count the signals, which tells a silent write from
 * an announced one; where a spy is created decides which steps it covers. The last cases run the
 * synchronizer over the generated Ui::ItemForm, where it swaps the stock widgets for the program's
 * controls and stores the new pointers in the form's members.
 */
#include "ComboChoice.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

#include "ui_boundcontrols_item_form.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using BasicControls::CheckBox;
using BasicControls::PlainTextEdit;

// A composite editor that says itself which of its changes are typing.
class PriorityEditor : public QObject
{
    Q_OBJECT
signals:
    // Nothing in this class emits these signals; the test emits them from outside, which Qt allows
    // because signals are public. The spelling of the third one matches the synchronizer's own
    // signal.
    void modified();
    void modifiedLowPriority();
    void modifiedHightPriority();
};

// The bound input controls and the synchronizer that puts them into designer forms.
class TestBoundControls : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the cases through these private slots and runs them in this order, with a
    // fresh set of local controls in each.
    void checkBoxOverDifferingValues();
    void checkBoxMuteAndEmptyBinding();
    void comboBoxWritesIntsFromStringData();
    void comboBoxLeavesTheWheelToItsView();
    void lineEditWritesEveryKeystroke();
    void lineEditUpAndDownOnlySignal();
    void plainTextEditSetValueAndBind();
    // A slot ending in _data is not a case of its own: it fills the table for the slot of the same
    // name, which then runs once per row.
    void synchronizerReplacesDesignerControls_data();
    void synchronizerReplacesDesignerControls();
    void synchronizeTwiceRelaysOnce();
    void composedEditorsKeepTheirPriorities();
};

// Follows one box from the mixed state to a common one. Binding alone must neither change the
// three values nor emit anything; the click is the first step that writes.
void TestBoundControls::checkBoxOverDifferingValues()
{
    bool a = true, b = false, c = true;
    CheckBox box(QStringLiteral("Bold"));
    // Fixing the size before the first picture means that the later comparison can differ only in
    // what is painted, not in the image dimensions.
    box.resize(box.sizeHint());
    const QImage plain = box.grab().toImage();
    ControlSynchronizer synchronizer;
    QSignalSpy relayed(&synchronizer, &ControlSynchronizer::modified);
    QSignalSpy high(&synchronizer, &ControlSynchronizer::modifiedHightPriority);
    QSignalSpy modified(&box, &CheckBox::modified);

    // The list holds true, false and true, so there is no common state to show and the box has to
    // report mixed values.
    box.bindValues({&a, &b, &c}, &synchronizer);
    QVERIFY(box.isMixedValues());
    QVERIFY(a && !b && c);
    // The mixed state must also be visible: the box has to look different from the same box before
    // it was bound.
    QVERIFY(box.grab().toImage() != plain);
    QCOMPARE(modified.count(), 0);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.rect().center());
    // The test does not fix which state a click on a mixed box leads to. It reads the result and
    // only demands that the three variables follow it.
    const bool state = box.isChecked();
    QVERIFY(a == state && b == state && c == state);
    QVERIFY(!box.isMixedValues());
    // One click counts as one change, although three variables were written, and the synchronizer
    // passes it on once as modified and once as high priority.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(high.count(), 1);

    // Equal values show the common state silently.
    a = b = c = false;
    // The count stays at 1 from the click, so binding again emitted nothing even though the values
    // had changed in between.
    box.bindValues({&a, &b, &c}, &synchronizer);
    QVERIFY(!box.isChecked());
    QCOMPARE(modified.count(), 1);
}

// Covers the second argument of setChecked(), which silences the signal but not the write, and a
// binding to an empty list.
void TestBoundControls::checkBoxMuteAndEmptyBinding()
{
    bool value = false;
    CheckBox box;
    box.bindValue(&value);
    QSignalSpy modified(&box, &CheckBox::modified);
    // With true as second argument the variable still becomes true while modified() is not
    // emitted. The call without it a few lines below writes false and counts one signal.
    box.setChecked(true, true);
    QVERIFY(value);
    QCOMPARE(modified.count(), 0);
    box.setChecked(false);
    QVERIFY(!value);
    QCOMPARE(modified.count(), 1);

    box.setChecked(true, true);
    ControlSynchronizer synchronizer;
    QSignalSpy relayed(&synchronizer, &ControlSynchronizer::modified);
    CheckBox other;
    other.setChecked(true, true);
    // An empty list leaves nothing to show, so the box keeps the checked state it had before. Its
    // synchronizer is not told of the later click either, which is why the relayed count stays 0.
    other.bindValues({}, &synchronizer);
    QVERIFY(other.isChecked());
    other.click();
    QCOMPARE(relayed.count(), 0);
}

// The item data are strings while the bound variables are ints, so the box has to convert in both
// directions.
void TestBoundControls::comboBoxWritesIntsFromStringData()
{
    ComboBox box;
    box.addItem(QStringLiteral("Three"), QStringLiteral("3"));
    box.addItem(QStringLiteral("Five"), QStringLiteral("5"));
    int first = 5, second = 5;
    // Both variables are 5, and the item whose data is the string "5" stands at index 1, so that
    // index gets selected.
    box.bindIntValues({&first, &second});
    QCOMPARE(box.currentIndex(), 1);
    QVERIFY(!box.isMixedValues());

    // The values are written before modified() is emitted.
    QList<int> seenAtModified;
    // The handler copies both variables at the moment of the signal, adding two entries per
    // emission. A signal sent before the write would leave the old 5 in the list instead of 3.
    connect(&box, &ComboBox::modified, this, [&] { seenAtModified << first << second; });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The Up key moves from index 1 to index 0, whose data "3" is written as the number 3 to both
    // variables.
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(first, 3);
    QCOMPARE(second, 3);
    QCOMPARE(seenAtModified, QList<int>({3, 3}));

    // Selecting from code writes the variables as well but emits no modified(): the list still
    // holds the two entries of the key press.
    box.setCurrentIndex(1);
    QCOMPARE(first, 5);
    QCOMPARE(seenAtModified.size(), 2);

    // The variables are now 5 and 3. The box reports the mixture and shows index 1, the item that
    // matches the first variable.
    second = 3;
    box.bindIntValues({&first, &second});
    QVERIFY(box.isMixedValues());
    QCOMPARE(box.currentIndex(), 1);

    // Picking the item already shown under the mixed mark writes it too.
    seenAtModified.clear();
    // The index is 1 before and after this choice, so a handler that reacted to index changes
    // alone would miss it and leave the second variable at 3.
    chooseInCombo(&box, 1);
    QCOMPARE(first, 5);
    QCOMPARE(second, 5);
    QCOMPARE(seenAtModified, QList<int>({5, 5}));
    QVERIFY(!box.isMixedValues());
}

// The wheel is refused (left unaccepted) so that the enclosing view scrolls instead.
void TestBoundControls::comboBoxLeavesTheWheelToItsView()
{
    ComboBox box;
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        box.addItem(text, text);
    // Starting on the middle item leaves room to move in both directions, so a wheel step that was
    // taken could not be hidden by an end of the list.
    box.setCurrentIndex(1);
    QSignalSpy modified(&box, &ComboBox::modified);

    const QPoint at = box.rect().center();
    // An angle delta of -120 is one notch towards the user, which in a stock combo box selects the
    // next item.
    QWheelEvent wheel(at, box.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(modified.count(), 0);

    // The same event reaches a plain combo box, which takes it.
    QComboBox plain;
    plain.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    plain.setCurrentIndex(1);
    QWheelEvent again(at, plain.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plain, &again);
    // The stock box goes from 1 to 2. This shows that the event is able to change a selection, so
    // the unchanged index above is the doing of ComboBox.
    QCOMPARE(plain.currentIndex(), 2);
}

void TestBoundControls::lineEditWritesEveryKeystroke()
{
    QString first = QStringLiteral("x"), second = QStringLiteral("x");
    LineEditSLRC edit;
    ControlSynchronizer synchronizer;
    // This spy exists before the binding and the one on the edit only after it. Both end at 2, so
    // the binding itself relayed nothing.
    QSignalSpy low(&synchronizer, &ControlSynchronizer::modifiedLowPriority);
    edit.bindValues({&first, &second}, &synchronizer);
    QCOMPARE(edit.text(), QStringLiteral("x"));
    QSignalSpy modified(&edit, &LineEditSLRC::modified);

    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    // The cursor stands behind the bound text, so the letters are appended: "x" becomes "xa" and
    // then "xab", in both strings after each key.
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(first, QStringLiteral("xa"));
    QCOMPARE(second, QStringLiteral("xa"));
    QTest::keyClick(&edit, Qt::Key_B);
    QCOMPARE(first, QStringLiteral("xab"));
    QCOMPARE(second, QStringLiteral("xab"));
    QCOMPARE(modified.count(), 2);
    QCOMPARE(low.count(), 2);

    // Setting the value from code updates the text and both strings without a signal; the count
    // stays at the two key presses.
    edit.setValue(QStringLiteral("z"));
    QCOMPARE(first, QStringLiteral("z"));
    QCOMPARE(second, QStringLiteral("z"));
    QCOMPARE(edit.text(), QStringLiteral("z"));
    QCOMPARE(modified.count(), 2);

    second = QStringLiteral("other");
    // The strings are now "z" and "other". The edit reports mixed values and its text is that of
    // the first one.
    edit.bindValues({&first, &second});
    QVERIFY(edit.isMixedValues());
    QCOMPARE(edit.text(), QStringLiteral("z"));
}

void TestBoundControls::lineEditUpAndDownOnlySignal()
{
    LineEditSLRC edit;
    edit.setText(QStringLiteral("abcdef"));
    // A cursor in the middle of the six letters would reveal a jump to either end, which is how a
    // line edit may otherwise answer these keys.
    edit.setCursorPosition(3);
    QSignalSpy up(&edit, &LineEditSLRC::key_Up);
    QSignalSpy down(&edit, &LineEditSLRC::key_Down);
    QSignalSpy modified(&edit, &LineEditSLRC::modified);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    // Down is pressed twice and Up once, so the counts would also expose the two signals being
    // swapped.
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);
    QCOMPARE(edit.cursorPosition(), 3);
    QCOMPARE(edit.text(), QStringLiteral("abcdef"));
    QCOMPARE(modified.count(), 0);
}

void TestBoundControls::plainTextEditSetValueAndBind()
{
    PlainTextEdit edit;
    QString notes = QStringLiteral("first notes");
    QSignalSpy modified(&edit, &PlainTextEdit::modified);
    edit.bindValue(&notes);
    QCOMPARE(edit.toPlainText(), QStringLiteral("first notes"));
    QCOMPARE(modified.count(), 0);
    // Unlike setValue() of LineEditSLRC, this one emits modified() besides writing the bound
    // string.
    edit.setValue(QStringLiteral("second"));
    QCOMPARE(notes, QStringLiteral("second"));
    QCOMPARE(modified.count(), 1);
    // This text bypasses setValue(), yet the bound string follows, with a newline between the two
    // paragraphs.
    edit.appendPlainText(QStringLiteral("line"));
    QCOMPARE(notes, QStringLiteral("second\nline"));
    QCOMPARE(edit.sizeHint().height(), 20);
}

void TestBoundControls::synchronizerReplacesDesignerControls_data()
{
    QTest::addColumn<int>("placement");
    // The numbers are read by the test: 0 hands the form to setTopWidget(), 1 leaves the
    // synchronizer to find it, and 2 does the same with the form placed inside an SLDialog.
    QTest::newRow("top widget set") << 0;
    QTest::newRow("form found from the first control") << 1;
    QTest::newRow("form inside a program dialog") << 2;
}

// Synchronizes a whole designer form and checks what the replacements take over, what they leave
// behind, and that the stock widgets are gone.
void TestBoundControls::synchronizerReplacesDesignerControls()
{
    QFETCH(int, placement);

    // Only one of the two owners is filled per row. The form is either a child of the dialog or
    // the holder itself, so the raw pointer never owns it.
    std::unique_ptr<SLDialog> dialog;
    std::unique_ptr<QWidget> holder;
    QWidget *form = nullptr;
    if (placement == 2) {
        dialog = std::make_unique<SLDialog>();
        form = new QWidget(dialog.get());
    } else {
        holder = std::make_unique<QWidget>();
        form = holder.get();
    }
    Ui::ItemForm ui;
    ui.setupUi(form);
    for (int i = 0; i < ui.combo_align->count(); ++i)
        ui.combo_align->setItemData(i, QStringLiteral("align_%1").arg(i));
    // This is a precondition: the designer's item must have an icon, or the later check that icons
    // are not copied would prove nothing.
    QVERIFY(!ui.combo_align->itemIcon(0).isNull());
    // QPointer turns null when its object is destroyed. The form's own members cannot show this,
    // because synchronize() overwrites them with the new controls.
    const QPointer<QLineEdit> designerLink = ui.edit_link;
    const QPointer<QComboBox> designerCombo = ui.combo_align;

    ControlSynchronizer synchronizer;
    if (placement == 0)
        synchronizer.setTopWidget(form);
    QSignalSpy relayed(&synchronizer, &ControlSynchronizer::modified);

    bool bold = false;
    QString align = QStringLiteral("align_2");
    QString link = QStringLiteral("https://example.org");
    QString code;
    QString notes = QStringLiteral("bound notes");
    // The check box is passed without a variable and is bound by hand later, so the state it takes
    // over from the designer can be seen first.
    synchronizer.synchronize(ui.cb_bold);
    synchronizer.synchronize(ui.combo_align, &align);
    synchronizer.synchronize(ui.edit_link, &link);
    synchronizer.synchronize(ui.edit_code, &code);
    synchronizer.synchronize(ui.edit_notes, &notes);
    QCOMPARE(synchronizer.topWidget(), ui.verticalLayoutWidget);
    QCOMPARE(relayed.count(), 0);
    // No event loop has run since the calls, so the stock widgets must have been destroyed at once
    // rather than scheduled for deletion.
    QVERIFY(designerLink.isNull());
    QVERIFY(designerCombo.isNull());

    // The program's controls, found by the designer's names, in the designer's places.
    auto *box = form->findChild<CheckBox *>(QStringLiteral("cb_bold"));
    QCOMPARE(box, ui.cb_bold);
    QVERIFY(box->isChecked());
    QVERIFY(box->toolTip().isEmpty());
    QCOMPARE(box->minimumHeight(), 0);
    QCOMPARE(ui.verticalLayout->indexOf(box), 0);
    // The variable is false, and binding it overrides the checked state that came from the
    // designer.
    box->bindValue(&bold);
    QVERIFY(!box->isChecked());

    auto *combo = form->findChild<ComboBox *>(QStringLiteral("combo_align"));
    QCOMPARE(combo, ui.combo_align);
    QCOMPARE(combo->count(), 3);
    const QStringList texts = {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(combo->itemText(i), texts.at(i));
        QCOMPARE(combo->itemData(i).toString(), QStringLiteral("align_%1").arg(i));
        QVERIFY(combo->itemIcon(i).isNull());
    }
    // The data copied from the designer's items are what the bound "align_2" is matched against,
    // which selects the third item.
    QCOMPARE(combo->currentIndex(), 2);

    auto *edit = form->findChild<LineEditSLRC *>(QStringLiteral("edit_link"));
    QCOMPARE(edit, ui.edit_link);
    QCOMPARE(edit->placeholderText(), QStringLiteral("https://"));
    QCOMPARE(edit->maxLength(), 200);
    // The link field has a width limit of 120, while the code field below has QWIDGETSIZE_MAX, the
    // value Qt uses for no limit.
    QCOMPARE(edit->maximumWidth(), 120);
    QCOMPARE(edit->text(), link);
    QCOMPARE(ui.horizontalLayout->indexOf(edit), 0);

    auto *readOnlyEdit = form->findChild<LineEditSLRC *>(QStringLiteral("edit_code"));
    QVERIFY(readOnlyEdit->isReadOnly());
    QCOMPARE(readOnlyEdit->maximumWidth(), QWIDGETSIZE_MAX);
    QVERIFY(!readOnlyEdit->styleSheet().contains(QLatin1String("color: red")));

    auto *plain = form->findChild<PlainTextEdit *>(QStringLiteral("edit_notes"));
    QCOMPARE(plain, ui.edit_notes);
    QCOMPARE(plain->maximumSize(), QSize(300, 80));
    QCOMPARE(plain->toPlainText(), notes);
    // The search also finds subclasses of QLineEdit, so the two hits are the new link and code
    // fields; a stock edit left behind would raise the number.
    QCOMPARE(form->findChildren<QLineEdit *>().size(), 2);
    QCOMPARE(relayed.count(), 0);
}

// A second call for the same control must neither replace it again nor connect it again.
void TestBoundControls::synchronizeTwiceRelaysOnce()
{
    QWidget form;
    Ui::ItemForm ui;
    ui.setupUi(&form);
    ControlSynchronizer synchronizer;
    QString link;
    synchronizer.synchronize(ui.edit_link, &link);
    // After the first call the member points to the replacement. Keeping that pointer lets the
    // next comparison detect another swap.
    QLineEdit *first = ui.edit_link;
    synchronizer.synchronize(ui.edit_link, &link);
    QCOMPARE(ui.edit_link, first);
    synchronizer.synchronize(ui.cb_bold);
    synchronizer.synchronize(ui.cb_bold);

    QSignalSpy relayed(&synchronizer, &ControlSynchronizer::modified);
    QSignalSpy low(&synchronizer, &ControlSynchronizer::modifiedLowPriority);
    QSignalSpy high(&synchronizer, &ControlSynchronizer::modifiedHightPriority);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ui.edit_link->setFocus();
    QTest::keyClick(ui.edit_link, Qt::Key_W);
    QCOMPARE(link, QStringLiteral("w"));
    // A doubled connection would give 2 here. The key press counts as modified and low priority,
    // and the click below adds one modified and one high priority.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(low.count(), 1);
    QCOMPARE(high.count(), 0);
    ui.cb_bold->click();
    QCOMPARE(relayed.count(), 2);
    QCOMPARE(high.count(), 1);
}

void TestBoundControls::composedEditorsKeepTheirPriorities()
{
    PriorityEditor editor;
    ControlSynchronizer synchronizer;
    synchronizer.connectControl(&editor);
    synchronizer.connectControl(&editor);
    QSignalSpy relayed(&synchronizer, &ControlSynchronizer::modified);
    QSignalSpy low(&synchronizer, &ControlSynchronizer::modifiedLowPriority);
    QSignalSpy high(&synchronizer, &ControlSynchronizer::modifiedHightPriority);
    emit editor.modified();
    emit editor.modifiedLowPriority();
    emit editor.modifiedHightPriority();
    // Three signals go in and each counter ends at 1. The synchronizer thus adds no priority
    // signal of its own to the editor's plain modified(), and connecting twice does not double
    // anything.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(low.count(), 1);
    QCOMPARE(high.count(), 1);
}

// The macro supplies main() with a QApplication, which widgets need. The moc file is included
// below because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestBoundControls)
#include "tst_boundcontrols.moc"
