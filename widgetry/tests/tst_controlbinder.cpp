/*
 * Checks that ControlBinder ties a variable to a form control: the control first shows the
 * variable's value, and later changes to the control go back into the variable and are reported
 * through modified() on a separate object. A table of rows drives one shared test over the kinds
 * of control, with signal spies counting what is emitted. The remaining tests cover unmatched
 * combo data, text set from code, repeated bindings, and notify objects that are null, lack
 * modified() or have been destroyed.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Form/ControlBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// The signal alone is enough for a binding to report to this object, and a QSignalSpy on it counts
// the reports.
class Notified : public QObject
{
    Q_OBJECT
signals:
    void modified();
};

} // namespace

// QtTest runs the private slots and calls bindings() once per row of bindings_data(), so each row
// starts with fresh variables and controls.
class TestControlBinder : public QObject
{
    Q_OBJECT

private slots:
    void bindings_data();
    void bindings();
    void comboBoxWithoutMatchingData();
    void lineEditWritesOnlyUserEdits();
    void notifyObjects();
};

// Each row binds one kind of control, checks what the control shows at once (without any
// notification), then changes the control in code through the signal the binding listens to.
void TestControlBinder::bindings_data()
{
    // QFETCH looks columns up by name and type, so both must agree with bindings(). What "shown"
    // and "changed" hold depends on the kind: indexes for the combo box, the control's own value
    // or text otherwise.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<QVariant>("written");

    // The variable holds item data, not an index: 20 belongs to index 1, and choosing index 2
    // writes 30.
    QTest::newRow("combo box") << "combo" << QVariant(20) << QVariant(1) << QVariant(2) << QVariant(30);
    QTest::newRow("spin box") << "spin" << QVariant(4) << QVariant(4) << QVariant(9) << QVariant(9);
    QTest::newRow("line edit int") << "lineInt" << QVariant(12) << QVariant("12") << QVariant("345") << QVariant(345);
    QTest::newRow("line edit int letters") << "lineInt" << QVariant(12) << QVariant("12") << QVariant("abc") << QVariant(0);
    // Text that is not entirely a number gives 0, so "7x" does not yield its leading 7.
    QTest::newRow("line edit int trailing letters") << "lineInt" << QVariant(12) << QVariant("12") << QVariant("7x") << QVariant(0);
    QTest::newRow("line edit text") << "lineText" << QVariant("old") << QVariant("old") << QVariant("new") << QVariant("new");
    QTest::newRow("plain text") << "plain" << QVariant("a\nb") << QVariant("a\nb") << QVariant("c") << QVariant("c");
    QTest::newRow("check box") << "check" << QVariant(true) << QVariant(true) << QVariant(false) << QVariant(false);
    QTest::newRow("group box") << "group" << QVariant(true) << QVariant(true) << QVariant(false) << QVariant(false);
}

void TestControlBinder::bindings()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, shown);
    QFETCH(QVariant, changed);
    QFETCH(QVariant, written);

    Notified notified;
    QSignalSpy notifications(&notified, &Notified::modified);
    // Declared outside the branches because the binding writes to them later, so they must outlive
    // the control.
    int number = initial.toInt();
    QString text = initial.toString();
    bool flag = initial.toBool();
    QVariant result;

    if (kind == QLatin1String("combo")) {
        QComboBox combo;
        combo.addItem(QStringLiteral("ten"), 10);
        combo.addItem(QStringLiteral("twenty"), 20);
        combo.addItem(QStringLiteral("thirty"), 30);
        ControlBinder::bind(number, &combo, &notified);
        QCOMPARE(QVariant(combo.currentIndex()), shown);
        QCOMPARE(notifications.count(), 0);
        combo.setCurrentIndex(changed.toInt());
        result = number;
    } else if (kind == QLatin1String("spin")) {
        QSpinBox spin;
        QSignalSpy spinChanges(&spin, QOverload<int>::of(&QSpinBox::valueChanged));
        ControlBinder::bind(number, &spin, &notified);
        QCOMPARE(QVariant(spin.value()), shown);
        // The spy exists before bind(), so zero shows that moving the spin box from 0 to 4 emitted
        // no valueChanged.
        QCOMPARE(spinChanges.count(), 0);
        spin.setValue(changed.toInt());
        result = number;
    } else if (kind == QLatin1String("lineInt")) {
        QLineEdit lineEdit;
        ControlBinder::bind(number, &lineEdit, &notified);
        QCOMPARE(QVariant(lineEdit.text()), shown);
        // Typing must start from an empty field, or "345" would be added to "12". clear() does not
        // emit textEdited, so it causes no notification.
        lineEdit.clear();
        QTest::keyClicks(&lineEdit, changed.toString());
        // Each key press is one edit: three for "345", two for "7x".
        QCOMPARE(notifications.count(), changed.toString().size());
        // Start counting again and emit a single edit, so that the shared check for exactly one
        // notification holds here too.
        notifications.clear();
        emit lineEdit.textEdited(lineEdit.text());
        result = number;
    } else if (kind == QLatin1String("lineText")) {
        QLineEdit lineEdit;
        ControlBinder::bind(text, &lineEdit, &notified);
        QCOMPARE(QVariant(lineEdit.text()), shown);
        // The field itself still shows "old", so the value written must come from the signal's
        // argument.
        emit lineEdit.textEdited(changed.toString());
        result = text;
    } else if (kind == QLatin1String("plain")) {
        QPlainTextEdit editor;
        QSignalSpy editorChanges(&editor, &QPlainTextEdit::textChanged);
        ControlBinder::bind(text, &editor, &notified);
        QCOMPARE(QVariant(editor.toPlainText()), shown);
        QCOMPARE(editorChanges.count(), 0);
        editor.setPlainText(changed.toString());
        result = text;
    } else if (kind == QLatin1String("check")) {
        QCheckBox checkBox;
        ControlBinder::bind(flag, &checkBox, &notified);
        QCOMPARE(QVariant(checkBox.isChecked()), shown);
        checkBox.setChecked(changed.toBool());
        result = flag;
    } else if (kind == QLatin1String("group")) {
        QGroupBox groupBox;
        groupBox.setCheckable(true);
        // A group box becomes checked when made checkable. Unchecking it first makes the initial
        // write of true a real change, which the toggles spy can then count.
        groupBox.setChecked(false);
        QSignalSpy toggles(&groupBox, &QGroupBox::toggled);
        ControlBinder::bind(flag, &groupBox, &notified);
        QCOMPARE(QVariant(groupBox.isChecked()), shown);
        // The initial write is not blocked, yet it does not write back or notify.
        QCOMPARE(toggles.count(), 1);
        QCOMPARE(notifications.count(), 0);
        groupBox.setChecked(changed.toBool());
        result = flag;
    }

    // Every branch must leave exactly one notification; an unknown kind would leave none and fail
    // here.
    QCOMPARE(notifications.count(), 1);
    // Comparing as text lets one check serve int, bool and string results.
    QCOMPARE(result.toString(), written.toString());
}

void TestControlBinder::comboBoxWithoutMatchingData()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("one"), 1);
    combo.addItem(QStringLiteral("two"), 2);
    int value = 7;
    // No item carries 7, so nothing is selected and the variable keeps its value.
    ControlBinder::bind(value, &combo, nullptr);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(value, 7);

    // Without an object to notify the variable is still written.
    combo.setCurrentIndex(1);
    QCOMPARE(value, 2);
}

void TestControlBinder::lineEditWritesOnlyUserEdits()
{
    QString text = QStringLiteral("start");
    Notified notified;
    QSignalSpy notifications(&notified, &Notified::modified);
    QLineEdit lineEdit;
    ControlBinder::bind(text, &lineEdit, &notified);
    // setText() emits textChanged but not textEdited, so the binding does not react.
    lineEdit.setText(QStringLiteral("from code"));
    QCOMPARE(text, QStringLiteral("start"));
    QCOMPARE(notifications.count(), 0);

    QLineEdit watched;
    // No variable is involved here; edits are only reported, once per key typed.
    ControlBinder::bindModification(&watched, &notified);
    watched.setText(QStringLiteral("from code"));
    QCOMPARE(notifications.count(), 0);
    QTest::keyClicks(&watched, QStringLiteral("ab"));
    QCOMPARE(notifications.count(), 2);

    // Binding twice makes both bindings write and notify.
    notifications.clear();
    QString second;
    ControlBinder::bind(second, &lineEdit, &notified);
    emit lineEdit.textEdited(QStringLiteral("both"));
    QCOMPARE(text, QStringLiteral("both"));
    QCOMPARE(second, QStringLiteral("both"));
    QCOMPARE(notifications.count(), 2);
}

void TestControlBinder::notifyObjects()
{
    // An object without modified(): the variable is written and the failure logged once.
    QObject plain;
    bool flag = false;
    QCheckBox checkBox;
    ControlBinder::bind(flag, &checkBox, &plain);
    LogCapture log;
    checkBox.setChecked(true);
    QVERIFY(flag);
    const QStringList lines = log.texts(LogProgrammingError);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("Cannot invoke")));
    QVERIFY(lines.first().contains(QStringLiteral("modified")));

    // A notified object destroyed before the control is no longer called.
    int number = 0;
    QSpinBox spin;
    // On the heap so that it can be deleted while the spin box and its binding live on.
    auto *gone = new Notified;
    ControlBinder::bind(number, &spin, gone);
    delete gone;
    // Drops the line logged by the first half, so the final check sees only what this change
    // causes.
    log.clear();
    spin.setValue(3);
    QCOMPARE(number, 3);
    QVERIFY(log.texts().isEmpty());
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestControlBinder)
#include "tst_controlbinder.moc"
