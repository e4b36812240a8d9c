#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/FramePageEditor/Inspector/NumberLineEditInternal.h"
#include "src/Shell/GuiSignalHandler.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestInspectorControls : public QObject
{
    Q_OBJECT
private slots:
    void numberFieldTypingWritesEveryBoundValue();
    void numberFieldRefusesOutsideItsRange();
    void numberFieldInvalidTextWritesNothing_data();
    void numberFieldInvalidTextWritesNothing();
    void numberFieldRestoreAlwaysApplies();
    void numberFieldRelaysUndoAndRedoOnce();
    void numberFieldPendingValueStaysWithItsBinding();
    void numberFieldDestroyedWhilePending();
    void numberFieldUnboundBeforeItsRecordsGo();
    void numberFieldEmptyAfterFocusShowsTheValue();
};

namespace {

NumberLineEditInternal *innerEdit(NumberLineEdit &field)
{
    return field.findChild<NumberLineEditInternal *>();
}

} // namespace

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
    QVERIFY(edited.wait(2000));
    QCOMPARE(a, 7);
    QCOMPARE(b, 7);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toInt(), 7);
    QCOMPARE(modified.count(), 1);
    QVERIFY(!field.isUndefined());

    // Equal values show the number.
    a = b = 12;
    field.bindValues({&a, &b}, nullptr);
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("12"));
    QVERIFY(!field.isUndefined());
}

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
    QVERIFY(!field.setDefaultValue(150));
    QCOMPARE(field.defaultValue(), 0);
    QVERIFY(field.setDefaultValue(50));
    QCOMPARE(field.defaultValue(), 50);
}

void TestInspectorControls::numberFieldInvalidTextWritesNothing_data()
{
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<QString>("typed");
    QTest::newRow("no range yet") << false << QStringLiteral("5");
    QTest::newRow("above the range") << true << QStringLiteral("150");
    QTest::newRow("lone minus") << true << QStringLiteral("-");
}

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
    emit innerEdit(field)->textEdited(typed);
    QTRY_COMPARE(innerEdit(field)->palette().color(QPalette::Base).alphaF() < 0.5, true);
    QCOMPARE(innerEdit(field)->palette().color(QPalette::Base).red(), 255);
    QCOMPARE(bound, 0);
    QCOMPARE(modified.count(), 0);
}

void TestInspectorControls::numberFieldRestoreAlwaysApplies()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    int a = 0;
    int b = 9;
    field.bindValues({&a, &b}, nullptr);
    QSignalSpy modified(&field, &NumberLineEdit::modified);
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

void TestInspectorControls::numberFieldRelaysUndoAndRedoOnce()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    field.setValue(42);
    field.show();
    QSignalSpy undo(GuiSignalHandler::instance(), &GuiSignalHandler::NumberLineEditWidget_undoRequested);
    QSignalSpy redo(GuiSignalHandler::instance(), &GuiSignalHandler::NumberLineEditWidget_redoRequested);
    QTest::keyClicks(innerEdit(field), QStringLiteral("1"));
    QTest::keyClick(innerEdit(field), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    // The field's own undo is not used.
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("421"));
    const QKeySequence redoKey = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
    QVERIFY(!redoKey.isEmpty());
    QTest::keySequence(innerEdit(field), redoKey);
    QCOMPARE(redo.count(), 1);
    QCOMPARE(undo.count(), 1);
}

void TestInspectorControls::numberFieldPendingValueStaysWithItsBinding()
{
    NumberLineEdit field;
    field.setRange(0, 100, false);
    int a = 1;
    int b = 2;
    field.bindValue(&a);
    field.show();
    QSignalSpy edited(&field, &NumberLineEdit::edited);
    innerEdit(field)->clear();
    QTest::keyClicks(innerEdit(field), QStringLiteral("7"));
    field.bindValue(&b);
    QCOMPARE(a, 7);
    QCOMPARE(b, 2);
    QCOMPARE(innerEdit(field)->text(), QStringLiteral("2"));
    // The delay is over: nothing is left to land in the new binding.
    QTest::qWait(400);
    QCOMPARE(b, 2);
    QCOMPARE(edited.count(), 1);
}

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
    QTest::qWait(100);
    QCOMPARE(bound, 1);
    field.reset();
    QCOMPARE(bound, 12);
    QCOMPARE(modified.count(), 1);
}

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
    field->unbindValues();
    record.reset();
    field.reset();
    QCOMPARE(modified.count(), 0);
}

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
    QVERIFY(QTest::qWaitForWindowActive(&window));
    innerEdit(*field)->setFocus();
    QSignalSpy modified(field, &NumberLineEdit::modified);
    QTest::keyClick(innerEdit(*field), Qt::Key_Backspace);
    QTest::keyClick(innerEdit(*field), Qt::Key_Backspace);
    QVERIFY(innerEdit(*field)->text().isEmpty());
    other->setFocus();
    QCOMPARE(innerEdit(*field)->text(), QStringLiteral("33"));
    QTest::qWait(400);
    QCOMPARE(bound, 33);
    QCOMPARE(modified.count(), 0);

    // A number typed just before leaving is applied once.
    innerEdit(*field)->setFocus();
    innerEdit(*field)->clear();
    QTest::keyClicks(innerEdit(*field), QStringLiteral("12"));
    other->setFocus();
    QCOMPARE(bound, 12);
    QTest::qWait(400);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(innerEdit(*field)->text(), QStringLiteral("12"));
}

QTEST_MAIN(TestInspectorControls)
#include "tst_inspectorcontrols.moc"
