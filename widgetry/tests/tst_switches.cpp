/*
 * Checks two switch widgets and a centred add button through their state, their signals and the
 * pixels they draw. The switches are sized to their hint, which makes the knob centres fixed
 * points that can be sampled for colour. Drawing tests set the state directly and grab the widget,
 * with no window shown, while the click tests follow the signals.
 */
#include "widgetry/Widgets/Switch/ButtonCentralAddItemView.h"
#include "widgetry/Widgets/Switch/SwitchButton.h"
#include "widgetry/Widgets/Switch/SwitchButton2.h"

#include <QImage>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Colours are compared exactly, so samples are taken at knob centres, away from smoothed edges.
const QColor OnColor("#009688");
const QColor OffKnob("#d5d5d5");
const QColor DisabledKnob("#BDBDBD");

// Knob centres at the size hint: d / 2 off, width - d on; the knob overhangs by design.
const QPoint KnobLeft(11, 11);
// The centres are 14 apart, as are the offsets 8 and 22 that the tests read from SwitchButton.
const QPoint KnobRight(25, 11);

// grab() renders a widget that was never shown. The image is in device pixels, so the point
// matches widget coordinates at a device pixel ratio of 1.
QColor pixelAt(QWidget &widget, const QPoint &point)
{
    return widget.grab().toImage().pixelColor(point);
}

} // namespace

class TestSwitches : public QObject
{
    Q_OBJECT

private slots:
    void userClickSignalsAfterAnimation();
    void setCheckedAndSetState();
    void switchButtonDrawing_data();
    void switchButtonDrawing();
    void switch2Drawing_data();
    void switch2Drawing();
    void switch2SilentAndClick();
    void addItemButtonCentres();
};

void TestSwitches::userClickSignalsAfterAnimation()
{
    SwitchButton button;
    button.resize(button.sizeHint());
    QCOMPARE(button.sizeHint(), QSize(38, 22));

    // Both signals write to one list, since separate spies could not tell which came first.
    QStringList order;
    connect(&button, &SwitchButton::stateEdited, this,
            [&order](bool state) { order << QStringLiteral("edited %1").arg(state); });
    connect(&button, &SwitchButton::stateChanged, this,
            [&order](bool state) { order << QStringLiteral("changed %1").arg(state); });
    QSignalSpy changed(&button, &SwitchButton::stateChanged);

    QTest::mouseClick(&button, Qt::LeftButton);
    // The state flips with the click, but both signals wait for the animation to end.
    QVERIFY(button.state());
    QVERIFY(order.isEmpty());
    QVERIFY(changed.wait(5000));
    QCOMPARE(order, (QStringList{"edited 1", "changed 1"}));
    QCOMPARE(button.offset(), 38 - 16);

    order.clear();
    // A change made by code is animated as well, but reports only stateChanged(); stateEdited() is
    // kept for the user.
    button.setChecked(false);
    QVERIFY(changed.wait(5000));
    QCOMPARE(order, QStringList{"changed 0"});
    QCOMPARE(button.offset(), 8);

    // Other buttons of the mouse change nothing.
    QTest::mouseClick(&button, Qt::RightButton);
    QVERIFY(!button.state());
}

void TestSwitches::setCheckedAndSetState()
{
    SwitchButton button;
    button.resize(button.sizeHint());
    // Found as a child object, so the button has to stay the animation's parent.
    auto *animation = button.findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    QSignalSpy changed(&button, &SwitchButton::stateChanged);
    QSignalSpy edited(&button, &SwitchButton::stateEdited);

    // The button is already off, so there is nothing to animate.
    button.setChecked(false);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);

    // Unlike setChecked(), this puts the knob at its end position at once, with no animation and
    // no signal.
    button.setState(true);
    QVERIFY(button.state());
    QCOMPARE(button.offset(), 22);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);

    button.setState(false);
    QCOMPARE(button.offset(), 8);
    // Gives a signal that was queued or delayed to the event loop a chance to arrive before the
    // counts are read.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(edited.count(), 0);
}

void TestSwitches::switchButtonDrawing_data()
{
    QTest::addColumn<bool>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("knob");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("off") << false << true << KnobLeft << OffKnob;
    QTest::newRow("on") << true << true << KnobRight << OnColor;
    // Disabled knobs share one grey, so only the position tells on from off.
    QTest::newRow("disabled off") << false << false << KnobLeft << DisabledKnob;
    QTest::newRow("disabled on") << true << false << KnobRight << DisabledKnob;
}

void TestSwitches::switchButtonDrawing()
{
    QFETCH(bool, state);
    QFETCH(bool, enabled);
    QFETCH(QPoint, knob);
    QFETCH(QColor, colour);

    SwitchButton button;
    button.resize(button.sizeHint());
    // setState() skips the animation, so the grab shows the final position.
    button.setState(state);
    button.setEnabled(enabled);
    QCOMPARE(pixelAt(button, knob), colour);
}

void TestSwitches::switch2Drawing_data()
{
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QPoint>("knob");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("unchecked") << false << false << KnobLeft << OffKnob;
    QTest::newRow("checked") << false << true << KnobRight << OnColor;
    // Inversion swaps both the end and the colour: unchecked is drawn as checked is otherwise.
    QTest::newRow("inverse unchecked") << true << false << KnobRight << OnColor;
    QTest::newRow("inverse checked") << true << true << KnobLeft << OffKnob;
}

void TestSwitches::switch2Drawing()
{
    QFETCH(bool, inverse);
    QFETCH(bool, checked);
    QFETCH(QPoint, knob);
    QFETCH(QColor, colour);

    SwitchButton2 button;
    button.resize(button.sizeHint());
    if (inverse)
        button.setInverseState();
    button.setChecked(checked);
    QCOMPARE(pixelAt(button, knob), colour);
    // The other end shows no knob.
    const QPoint otherEnd = knob == KnobLeft ? QPoint(33, 11) : QPoint(3, 11);
    // A knob of radius 11 centred at x 25 covers about 14 to 36, which leaves x 3 free; centred at
    // 11 it ends at 22, which leaves x 33 free.
    QVERIFY(pixelAt(button, otherEnd) != colour);
}

void TestSwitches::switch2SilentAndClick()
{
    SwitchButton2 button;
    button.resize(button.sizeHint());
    QVERIFY(button.isCheckable());
    QSignalSpy toggled(&button, &QAbstractButton::toggled);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    button.setCheckedSilently(true);
    QVERIFY(button.isChecked());
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(pixelAt(button, KnobRight), OnColor);
    // If signals stayed blocked after the silent change, the click below would toggle the button
    // and report nothing.
    QVERIFY(!button.signalsBlocked());

    // The middle of the 38 by 22 button.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(19, 11));
    QVERIFY(!button.isChecked());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void TestSwitches::addItemButtonCentres()
{
    QWidget view;
    // Odd sides give the view an exact centre pixel, (200, 149).
    view.resize(401, 299);
    auto *button = new ButtonCentralAddItemView(&view);
    QVERIFY(button->isHidden());
    QCOMPARE(button->text(), QStringLiteral("Add new item"));
    QCOMPARE(button->iconSize(), QSize(30, 30));
    QVERIFY(!button->icon().isNull());

    // Moved away first, so the centre can only come from putInViewCenter().
    button->move(3, 250);
    button->putInViewCenter(&view);
    QCOMPARE(button->geometry().center(), view.rect().center());
    QVERIFY(button->height() >= 50);
    // Centring does not show the button; that is left to the caller.
    QVERIFY(button->isHidden());
}

QTEST_MAIN(TestSwitches)
#include "tst_switches.moc"
