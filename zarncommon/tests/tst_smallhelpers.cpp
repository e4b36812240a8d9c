/*
 * Tests a set of independent helpers: type names, calls of slots by name, random and counting
 * triggers, duration texts, flags, key event filters, a stopwatch and a computer identifier. The
 * small classes at the top are targets that record what reaches them, so a test acts through a
 * helper and then reads the counters or events kept there. LogCapture plays the same part for
 * wrong use, which the helpers report as a programming error instead of failing hard. Widgets must
 * exist on screen for the key tests, so this program runs with a full QApplication.
 */
#include "testsupport/LogCapture.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Utils/ComputerIdentifier.h"
#include "zarncommon/Utils/FlagsUtils.h"
#include "zarncommon/Utils/KeyPressCheatCodeDetection.h"
#include "zarncommon/Utils/MathUtils.h"
#include "zarncommon/Utils/MetaObjectUtils.h"
#include "zarncommon/Utils/QObjectEventFilter.h"
#include "zarncommon/Utils/SpeedTestAnalyzer.h"
#include "zarncommon/Utils/TimeUtils.h"
#include "zarncommon/Utils/TypeUtils.h"
#include "zarncommon/Utils/UnitTestInfo.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QNetworkInterface>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <climits>

namespace SmallNs {
struct Holder
{
    // An enum nested in a struct and a namespace gives a type name of three parts.
    enum Error { None, Broken };
};
class Base
{
public:
    // The virtual function makes the class polymorphic; without one, typeid on a Base reference
    // would report Base and not the derived class.
    virtual ~Base() = default;
};
class Derived : public Base
{
};
// Its name ends in "class", which must survive when the keyword "class" is stripped from type
// names.
class Subclass
{
};
} // namespace SmallNs

// A target for calls by name: counts its slot calls and answers a settable bool.
class Target : public QObject
{
    Q_OBJECT
public:
    int saves = 0;
    bool done = false;
    // Thread in which onSave() last ran; null until then.
    QThread *savedIn = nullptr;

public slots:
    // The signal comes last, so whoever waits for it finds the counter and the thread already set.
    void onSave()
    {
        ++saves;
        savedIn = QThread::currentThread();
        emit saved();
    }
    bool isDone() { return done; }

signals:
    // Emitted by no code in this class; the tests trigger it by name.
    void modified();
    void saved();
};

// Records the key events it receives.
class KeyRecorder : public QWidget
{
    Q_OBJECT
public:
    // The values are copied out of the event because the event itself does not outlive its
    // delivery.
    struct Key
    {
        QEvent::Type type;
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };
    QList<Key> keys;

protected:
    // Neither override passes the event on to QWidget, so recording is all that happens to a key
    // here.
    void keyPressEvent(QKeyEvent *event) override { record(event); }
    void keyReleaseEvent(QKeyEvent *event) override { record(event); }

private:
    void record(QKeyEvent *event)
    {
        keys.append({event->type(), event->key(), event->text(), event->modifiers()});
    }
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int detected = 0;
public slots:
    void onDetected() { ++detected; }
};

// Makes protected functions callable from the test; it adds nothing of its own.
class ExposedComputerIdentifier : public ComputerIdentifier
{
public:
    using ComputerIdentifier::debug;
    using ComputerIdentifier::primaryMACAddress;
    using ComputerIdentifier::productId;
};

class TestSmallHelpers : public QObject
{
    Q_OBJECT
private slots:
    void typeNameFromText_data();
    void typeNameFromText();
    void typeNameFromTypeInfo();

    void hasMethod_data();
    void hasMethod();
    void invokeSignalOrSlot_data();
    void invokeSignalOrSlot();
    void invokeSignalOrSlotInOtherThread();
    void invokeSlotReturningBoolean_data();
    void invokeSlotReturningBoolean();

    void randomStaysInRange_data();
    void randomStaysInRange();
    void randomMisuse();
    void randomTriggerOneIn();
    void counterTriggerOneIn_data();
    void counterTriggerOneIn();

    void msecToString_data();
    void msecToString();

    void setFlag();

    void eventFilterRunsStoredFunction();
    void inputKeyReplacement();
    void inputKeyReplacementOfSameTextPassesEvents();

    void cheatCode_data();
    void cheatCode();
    void cheatCodeIgnoresModifierKeys();
    void cheatCodeDetectorLivesWithWidget();

    void unitTestInfo();
    void speedTestAnalyzerLaps();
    void speedTestAnalyzerDisabled();

    void computerIdentifier();
};

// Type names

void TestSmallHelpers::typeNameFromText_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    // The keyword goes, and so does the space before the "*": "class A::B *" becomes "A::B*".
    QTest::newRow("class pointer") << QByteArray("class A::B *") << "A::B*";
    QTest::newRow("class") << QByteArray("class Foo") << "Foo";
    QTest::newRow("struct") << QByteArray("struct S") << "S";
    QTest::newRow("enum") << QByteArray("enum HTTPCurl::Error") << "HTTPCurl::Error";
    QTest::newRow("no keyword, pointer") << QByteArray("Foo *") << "Foo*";
    // Keywords are removed inside template arguments too, not just at the start of the text.
    QTest::newRow("template argument") << QByteArray("QList<class Foo *>") << "QList<Foo*>";
    // The keyword counts only as a word of its own: the "class" at the end of "Subclass" stays,
    // and just the space before "*" is dropped.
    QTest::newRow("keyword ending a name") << QByteArray("Subclass const *") << "Subclass const*";
    QTest::newRow("plain name") << QByteArray("Page") << "Page";
    QTest::newRow("plain name 2") << QByteArray("MObject") << "MObject";
}

void TestSmallHelpers::typeNameFromText()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    QCOMPARE(TypeUtils::name(raw.constData()), expected);
}

void TestSmallHelpers::typeNameFromTypeInfo()
{
    QCOMPARE(TypeUtils::name<int>(), QStringLiteral("int"));
    QCOMPARE(TypeUtils::name<SmallNs::Subclass>(), QStringLiteral("SmallNs::Subclass"));
    QCOMPARE(TypeUtils::name<SmallNs::Subclass *>(), QStringLiteral("SmallNs::Subclass*"));
    // The const is expected after the type name, although the source writes it in front.
    QCOMPARE(TypeUtils::name<const SmallNs::Subclass *>(), QStringLiteral("SmallNs::Subclass const*"));
    QCOMPARE(TypeUtils::name<SmallNs::Holder::Error>(), QStringLiteral("SmallNs::Holder::Error"));
    QCOMPARE(TypeUtils::name<QList<SmallNs::Subclass *>>(), QStringLiteral("QList<SmallNs::Subclass*>"));
    QCOMPARE(TypeUtils::name<Target>(), QStringLiteral("Target"));

    // The dynamic type of an object seen through its base.
    const SmallNs::Derived derived;
    // Seen through this reference the static type is Base, so the expected "Derived" has to come
    // from the object itself.
    const SmallNs::Base &base = derived;
    QCOMPARE(TypeUtils::nameOf(base), QStringLiteral("SmallNs::Derived"));
}

// Calls by name

void TestSmallHelpers::hasMethod_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("expected");
    // Qt's SIGNAL() and SLOT() put a code character before the signature, "2" for a signal and "1"
    // for a slot. The rows give signatures with and without it.
    QTest::newRow("inherited signal") << QByteArray("2destroyed(QObject*)") << true;
    // Spaces are normalised before the lookup, so this finds the same signal as
    // "2destroyed(QObject*)".
    QTest::newRow("inherited signal, spaced") << QByteArray("destroyed( QObject * )") << true;
    QTest::newRow("slot") << QByteArray("onSave()") << true;
    QTest::newRow("slot with code") << QByteArray("1onSave()") << true;
    QTest::newRow("spaces inside") << QByteArray("onSave ( )") << true;
    QTest::newRow("own signal") << QByteArray("2modified()") << true;
    // A signature needs its parentheses here; invokeSignalOrSlot() below does accept the bare
    // name.
    QTest::newRow("bare name") << QByteArray("onSave") << false;
    QTest::newRow("unknown") << QByteArray("1onLoad()") << false;
    QTest::newRow("other code character") << QByteArray("3onSave()") << false;
    QTest::newRow("wrong arguments") << QByteArray("onSave(int)") << false;
}

void TestSmallHelpers::hasMethod()
{
    QFETCH(QByteArray, signature);
    QFETCH(bool, expected);
    Target target;
    QCOMPARE(MetaObjectUtils::hasMethod(&target, signature.constData()), expected);
}

void TestSmallHelpers::invokeSignalOrSlot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("emitted");
    QTest::newRow("slot with code") << "1onSave()" << true << 1 << 0;
    // Spaces are dropped wherever they stand, even before the code character.
    QTest::newRow("slot with code and spaces") << " 1 onSave ( ) " << true << 1 << 0;
    QTest::newRow("bare name") << "onSave" << true << 1 << 0;
    QTest::newRow("signal with code") << "2modified()" << true << 0 << 1;
    // Accepted are a bare name or a full signature with its code. This mixture is refused,
    // although hasMethod() finds "onSave()".
    QTest::newRow("parentheses without code") << "onSave()" << false << 0 << 0;
    QTest::newRow("unknown") << "1onLoad()" << false << 0 << 0;
}

void TestSmallHelpers::invokeSignalOrSlot()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QFETCH(int, saves);
    QFETCH(int, emitted);

    // Both overloads behave alike.
    for (const bool asLatin1 : {false, true}) {
        // A new target for each overload lets the counts start at zero again.
        Target target;
        // The spy watches modified() alone, so a row that calls the slot leaves its count at 0
        // even though onSave() emits saved().
        QSignalSpy spy(&target, &Target::modified);
        LogCapture log;
        const bool result = asLatin1 ? MetaObjectUtils::invokeSignalOrSlot(&target, name.toLatin1().constData())
                                     : MetaObjectUtils::invokeSignalOrSlot(&target, name);
        QCOMPARE(result, expected);
        QCOMPARE(target.saves, saves);
        QCOMPARE(spy.count(), emitted);
        // A refused call has to leave a programming error in the log, and a successful one must
        // not.
        QCOMPARE(log.contains(QStringLiteral("Cannot invoke "), LogProgrammingError), !expected);
    }
}

void TestSmallHelpers::invokeSignalOrSlotInOtherThread()
{
    QThread thread;
    Target target;
    target.moveToThread(&thread);
    thread.start();
    // The thread stops before the target goes.
    const auto stop = qScopeGuard([&]() {
        thread.quit();
        thread.wait();
    });
    // Connected before the call, so the signal cannot be missed however fast the other thread is.
    QSignalSpy spy(&target, &Target::saved);

    // Queued into the object's thread rather than run in the caller's.
    QVERIFY(MetaObjectUtils::invokeSignalOrSlot(&target, "1onSave()"));
    // The slot may have run before this line is reached. wait() looks for a further signal, so
    // waiting without checking the count first could run into the 30 second limit.
    QVERIFY(spy.count() == 1 || spy.wait(30000));
    // Shows that the slot ran in the target's thread and not in the one that made the call.
    QCOMPARE(target.savedIn, &thread);
}

void TestSmallHelpers::invokeSlotReturningBoolean_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("slot with code") << "1isDone()" << true;
    QTest::newRow("bare name") << "isDone" << true;
    // Only the slot code "1" is removed from the name. With its "2" left in place the name matches
    // no slot.
    QTest::newRow("signal code stays") << "2isDone()" << false;
    QTest::newRow("unknown") << "1isReady()" << false;
}

void TestSmallHelpers::invokeSlotReturningBoolean()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);

    // Both answers are tried because a call that merely reported success could pass for one of
    // them.
    for (const bool answer : {true, false}) {
        Target target;
        target.done = answer;
        // A value the slot never answers shows whether the out argument was written.
        bool out = !answer;
        LogCapture log;
        QCOMPARE(MetaObjectUtils::invokeSlotReturningBoolean(&target, name, out), expected);
        // The slot's answer arrives through out, while the return value tells whether the call was
        // made. After a failed call out keeps its old value, so it must not be read as an answer.
        QCOMPARE(out, expected ? answer : !answer);
        if (!expected) {
            const QStringList lines = log.texts(LogProgrammingError);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().startsWith(QStringLiteral("Cannot invoke ")), qPrintable(lines.first()));
            QVERIFY2(lines.first().contains(QStringLiteral(" sur ")), qPrintable(lines.first()));
        }
    }
}

// Random values

void TestSmallHelpers::randomStaysInRange_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("single value") << 5 << 5;
    QTest::newRow("around zero") << -3 << 3;
    QTest::newRow("two values") << 0 << 1;
    // The limits of int are included to catch a range computed in 32 bits, where max - min + 1
    // overflows.
    QTest::newRow("top of int") << INT_MAX - 2 << INT_MAX;
    QTest::newRow("bottom of int") << INT_MIN << INT_MIN + 2;
    QTest::newRow("whole int range") << INT_MIN << INT_MAX;
}

void TestSmallHelpers::randomStaysInRange()
{
    QFETCH(int, min);
    QFETCH(int, max);
    // Computed in 64 bits: the whole int range has 4294967296 values, more than an int can hold.
    const qint64 span = qint64(max) - min + 1;
    QSet<int> seen;
    // 3000 draws make it practically certain that each of at most 7 values turns up. Over the
    // whole int range hardly any value repeats, so more than 2900 different ones are expected.
    for (int i = 0; i < 3000; ++i) {
        const int value = MathUtils::random(min, max);
        QVERIFY2(value >= min && value <= max, qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // Small ranges are covered whole, both ends included.
    if (span <= 7)
        QCOMPARE(qint64(seen.size()), span);
    else
        QVERIFY(seen.size() > 2900);
}

void TestSmallHelpers::randomMisuse()
{
    LogCapture log;
    // With the limits swapped the first argument comes back, and the mistake is logged.
    QCOMPARE(MathUtils::random(10, 1), 10);
    QVERIFY(log.contains(QStringLiteral("bad usage!!"), LogProgrammingError));
}

void TestSmallHelpers::randomTriggerOneIn()
{
    // One in one has to trigger on each call, so a single miss among the hundred is a failure.
    for (int i = 0; i < 100; ++i)
        QVERIFY(MathUtils::randomTriggerOneIn(1));

    int hits = 0;
    for (int i = 0; i < 2000; ++i)
        hits += MathUtils::randomTriggerOneIn(2) ? 1 : 0;
    // About 1000 hits are expected with a standard deviation near 22, so a margin of 200 leaves
    // practically no room for a chance failure.
    QVERIFY2(hits > 800 && hits < 1200, qPrintable(QString::number(hits)));

    // Zero and negative numbers never trigger here, and each such call logs exactly one error.
    for (const int n : {0, -4}) {
        LogCapture log;
        QVERIFY(!MathUtils::randomTriggerOneIn(n));
        QCOMPARE(log.texts(LogProgrammingError), QStringList{QStringLiteral("bad usage!!")});
    }
}

void TestSmallHelpers::counterTriggerOneIn_data()
{
    QTest::addColumn<int>("n");
    // Expected answers of consecutive calls that share one counter.
    QTest::addColumn<QList<bool>>("results");
    // The third and sixth calls trigger: the count starts anew after a hit instead of running on.
    QTest::newRow("one in three") << 3 << QList<bool>{false, false, true, false, false, true};
    QTest::newRow("one in one") << 1 << QList<bool>{true, true, true};
    // Zero triggers on each call, the opposite of randomTriggerOneIn(0) above.
    QTest::newRow("zero") << 0 << QList<bool>{true, true};
    QTest::newRow("one in two") << 2 << QList<bool>{false, true, false, true};
}

void TestSmallHelpers::counterTriggerOneIn()
{
    QFETCH(int, n);
    QFETCH(QList<bool>, results);
    // The count lives with the caller and is updated by the call, so the same variable has to be
    // passed each time, starting at 0.
    int counter = 0;
    for (int i = 0; i < results.size(); ++i) {
        QCOMPARE(MathUtils::counterTriggerOneIn(n, counter), results.at(i));
        // A hit puts the counter back to 0, which is what starts the next round.
        if (results.at(i))
            QCOMPARE(counter, 0);
    }
}

// Durations

void TestSmallHelpers::msecToString_data()
{
    QTest::addColumn<qint64>("ms");
    // Smallest unit to show: 7 goes down to milliseconds, 6 to minutes, 5 to hours, 4 to days, and
    // 3 shows nothing.
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seconds and ms") << qint64(1500) << 7 << "1sec 500ms";
    QTest::newRow("ms only") << qint64(999) << 7 << "999ms";
    // 3723000 is 3600000 + 2 * 60000 + 3 * 1000. The 250 ms left over are dropped because larger
    // units than seconds are shown.
    QTest::newRow("no ms once minutes show") << qint64(3723000 + 250) << 7 << "1h 2mn 3sec";
    QTest::newRow("hours minutes seconds") << qint64(3723000) << 7 << "1h 2mn 3sec";
    // 90061000 is 86400000 + 3600000 + 60000 + 1000, one of each unit.
    QTest::newRow("days") << qint64(90061000) << 7 << "1j 1h 1mn 1sec";
    // Hours, minutes and seconds are all zero and leave no "0h" behind; the 5 ms are dropped
    // beside a day.
    QTest::newRow("zero units skipped") << qint64(86400000 + 5) << 7 << "1j";
    QTest::newRow("minute and ms") << qint64(61001) << 7 << "1mn 1sec";
    // 30 days are 2592000000 ms, above the 2147483647 that fits in an int, so the sum has to be
    // done in 64 bits.
    QTest::newRow("beyond 32 bits") << qint64(30) * 86400000 << 7 << "30j";
    // 59999 ms hold no full minute, and nothing is rounded up, so no text remains.
    QTest::newRow("precision 6 drops seconds") << qint64(59999) << 6 << "";
    QTest::newRow("precision 6") << qint64(90061000) << 6 << "1j 1h 1mn";
    QTest::newRow("precision 5") << qint64(90061000) << 5 << "1j 1h";
    QTest::newRow("precision 4") << qint64(90061000) << 4 << "1j";
    QTest::newRow("precision 3") << qint64(90061000) << 3 << "";
    QTest::newRow("zero") << qint64(0) << 7 << "";
    QTest::newRow("negative") << qint64(-1500) << 7 << "";
}

void TestSmallHelpers::msecToString()
{
    QFETCH(qint64, ms);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(TimeUtils::msecToString(ms, precision), expected);
}

void TestSmallHelpers::setFlag()
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    FlagsUtils::setFlag(flags, Qt::ItemIsEditable, true);
    QCOMPARE(flags, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    // Setting a flag that is already set changes nothing, so the helper does not toggle.
    FlagsUtils::setFlag(flags, Qt::ItemIsEditable, true);
    QCOMPARE(flags, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    FlagsUtils::setFlag(flags, Qt::ItemIsSelectable, false);
    QCOMPARE(flags, Qt::ItemIsEnabled | Qt::ItemIsEditable);
    // Likewise, clearing a flag that is not set must not switch it on.
    FlagsUtils::setFlag(flags, Qt::ItemIsDragEnabled, false);
    QCOMPARE(flags, Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

// Event filters

void TestSmallHelpers::eventFilterRunsStoredFunction()
{
    // Made with new because the test deletes it itself to see what becomes of the filter.
    auto *widget = new KeyRecorder;
    widget->show();
    QObject *seenWatched = nullptr;
    // The function's result is that of an event filter: true stops the event, false lets it go on
    // to the widget. QPointer turns null when the filter is deleted, which the last check relies
    // on.
    QPointer<QObjectEventFilter> filter = QObjectEventFilter::filter(widget, [&](QObject *watched, QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        seenWatched = watched;
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_X;
    });
    QCOMPARE(filter->parent(), widget);

    // A click is a press and a release. Of the four events sent by these two clicks just the press
    // of X is stopped, which leaves three.
    QTest::keyClick(widget, Qt::Key_X);
    QTest::keyClick(widget, Qt::Key_Y);
    QCOMPARE(seenWatched, widget);
    QCOMPARE(widget->keys.size(), 3); // x released, y pressed and released
    QCOMPARE(widget->keys.at(0).type, QEvent::KeyRelease);
    QCOMPARE(widget->keys.at(0).key, int(Qt::Key_X));
    QCOMPARE(widget->keys.at(1).key, int(Qt::Key_Y));

    // Without a function every event goes on.
    auto *empty = new QObjectEventFilter(widget);
    Q_UNUSED(empty);
    QTest::keyClick(widget, Qt::Key_Y);
    // The three events from before and the press and release of this click.
    QCOMPARE(widget->keys.size(), 5);

    // The filter is a child of the widget and goes with it, so the caller need not delete it.
    delete widget;
    QVERIFY(filter.isNull());
}

void TestSmallHelpers::inputKeyReplacement()
{
    KeyRecorder widget;
    widget.show();
    QObjectEventFilter::filter(&widget, QObjectEventFilter::inputKeyReplacement(QStringLiteral(","),
                                                                                QStringLiteral(".")));

    // The decimal key of the numeric keypad typing a comma.
    QTest::keyClick(&widget, Qt::Key_Comma, Qt::KeypadModifier);
    // The comma has been swallowed, but its replacement is posted to the event queue and not sent
    // at once, so the widget has seen nothing yet.
    QVERIFY(widget.keys.isEmpty());
    // Delivers the queued replacements now instead of at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(&widget);
    QCOMPARE(widget.keys.size(), 2);
    const QList<QEvent::Type> types{QEvent::KeyPress, QEvent::KeyRelease};
    for (int i = 0; i < 2; ++i) {
        const KeyRecorder::Key &key = widget.keys.at(i);
        QCOMPARE(key.type, types.at(i));
        // Key code and text are both replaced, press and release alike, while the keypad modifier
        // is carried over.
        QCOMPARE(key.key, int(Qt::Key_Period));
        QCOMPARE(key.text, QStringLiteral("."));
        QCOMPARE(key.modifiers, Qt::KeyboardModifiers(Qt::KeypadModifier));
    }

    // Other keys pass unchanged.
    widget.keys.clear();
    QTest::keyClick(&widget, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&widget, 'a');
    // Would deliver any replacement posted by mistake, so the count of four also shows that
    // nothing was doubled.
    QCoreApplication::sendPostedEvents(&widget);
    QCOMPARE(widget.keys.size(), 4);
    // Entries 0 and 1 are the press and release of "5", entries 2 and 3 those of "a".
    QCOMPARE(widget.keys.at(0).text, QStringLiteral("5"));
    QCOMPARE(widget.keys.at(2).text, QStringLiteral("a"));
}

// A posted replacement passes through the filter again. Replacing "." by "." would therefore
// swallow each event and post it anew without end, so equal texts must let events through.
void TestSmallHelpers::inputKeyReplacementOfSameTextPassesEvents()
{
    KeyRecorder widget;
    widget.show();
    QObjectEventFilter::filter(&widget, QObjectEventFilter::inputKeyReplacement(QStringLiteral("."),
                                                                                QStringLiteral(".")));
    QTest::keyClick(&widget, Qt::Key_Period);
    QCoreApplication::sendPostedEvents(&widget);
    QCOMPARE(widget.keys.size(), 2);
    QCOMPARE(widget.keys.at(0).text, QStringLiteral("."));
}

void TestSmallHelpers::cheatCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("detections");
    QTest::newRow("exact") << "abc" << 1;
    // The "x" throws away the "ab" typed so far, and the full code after it counts once.
    QTest::newRow("restart after a wrong key") << "abxabc" << 1;
    QTest::newRow("upper case") << "ABC" << 1;
    // After a detection the search starts over, so the same detector can report again.
    QTest::newRow("twice") << "abcabc" << 2;
    QTest::newRow("prefix only") << "ab" << 0;
    QTest::newRow("leading noise") << "xyabc" << 1;
    // The key that broke the sequence is not tried as its first character.
    QTest::newRow("wrong key is a first key") << "aabc" << 0;
}

void TestSmallHelpers::cheatCode()
{
    QFETCH(QString, typed);
    QFETCH(int, detections);

    KeyRecorder widget;
    widget.show();
    Receiver receiver;
    // The slot is given as text through SLOT(), so a wrong name shows up only at run time, as a
    // count that stays 0.
    KeyPressCheatCodeDetection::setCheatCode(&widget, QStringLiteral("abc"), &receiver, SLOT(onDetected()));
    QCOMPARE(widget.findChildren<KeyPressCheatCodeDetection *>().size(), 1);

    // Each character is sent as a press and a release. The releases in between must not count as
    // typed keys, or "a" would arrive twice and break the code.
    QTest::keyClicks(&widget, typed);
    QCOMPARE(receiver.detected, detections);
    // Keys are watched, never consumed.
    QCOMPARE(widget.keys.size(), typed.size() * 2);
}

void TestSmallHelpers::cheatCodeIgnoresModifierKeys()
{
    KeyRecorder widget;
    widget.show();
    Receiver receiver;
    KeyPressCheatCodeDetection::setCheatCode(&widget, QStringLiteral("abc"), &receiver, SLOT(onDetected()));

    QTest::keyClick(&widget, 'a');
    // Shift is a key press without text. If it counted as a wrong key, codes with capitals could
    // not be typed.
    QTest::keyClick(&widget, Qt::Key_Shift);
    QTest::keyClick(&widget, 'b');
    // Composed input of several characters changes nothing either.
    QKeyEvent composed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("xy"));
    // sendEvent() delivers at once and does not take ownership, so an event on the stack is fine.
    QCoreApplication::sendEvent(&widget, &composed);
    QTest::keyClick(&widget, 'c');
    QCOMPARE(receiver.detected, 1);
}

void TestSmallHelpers::cheatCodeDetectorLivesWithWidget()
{
    auto *widget = new QWidget;
    Receiver receiver;
    KeyPressCheatCodeDetection::setCheatCode(widget, QStringLiteral("ab"), &receiver, SLOT(onDetected()));
    // The detector is not returned to the caller, so it is found as a child of the widget.
    QPointer<KeyPressCheatCodeDetection> detector = widget->findChild<KeyPressCheatCodeDetection *>();
    QVERIFY(detector);
    // Deleting the widget deletes its detector as well; the caller has nothing to release.
    delete widget;
    QVERIFY(detector.isNull());
}

// Stopwatch

namespace {
// "name <duration>" as formatDurationFromMSec writes it.
bool isLapText(const QString &text, const QString &name)
{
    // Each unit is optional but keeps its order and its closing space. For "parse 3ms " the name
    // and one space are cut off and "3ms " is matched. A lap of less than a millisecond may leave
    // no unit, which also matches.
    static const QRegularExpression duration(
        QStringLiteral("^(\\d+h )?(\\d+mn )?(\\d+s )?(\\d+ms )?$"));
    return text.startsWith(name + QLatin1Char(' '))
           && duration.match(text.mid(name.size() + 1)).hasMatch();
}
} // namespace

void TestSmallHelpers::unitTestInfo()
{
    QElapsedTimer timer;
    timer.start();
    // A copy of the start time, kept because the constructor below changes the timer it is given.
    const QElapsedTimer started = timer;
    // Takes the time elapsed so far as its lap and restarts the timer, so a following lap measures
    // only its own share.
    const UnitTestInfo info(QStringLiteral("load"), timer);
    QVERIFY2(isLapText(info.toString(), QStringLiteral("load")), qPrintable(info.toString()));
    // The lap timer restarted.
    QVERIFY(timer != started);

    // Copies keep the lap.
    const UnitTestInfo copy = info;
    QCOMPARE(copy.toString(), info.toString());
}

void TestSmallHelpers::speedTestAnalyzerLaps()
{
    SpeedTestAnalyzer analyzer(QStringLiteral("build"));
    QVERIFY(analyzer.elapsed() >= 0);
    analyzer.append(QStringLiteral("parse"));
    // The operator does the same as append() and returns the analyzer, so laps can be chained.
    analyzer << QStringLiteral("layout") << QStringLiteral("write");

    const QString text = analyzer.toString();
    QVERIFY2(text.endsWith(QLatin1Char('\n')), qPrintable(text));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A heading, three laps and the empty piece that split() leaves after the final line break.
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("build Speed total =")), qPrintable(lines.at(0)));
    QVERIFY2(isLapText(lines.at(1), QStringLiteral("parse")), qPrintable(lines.at(1)));
    QVERIFY2(isLapText(lines.at(2), QStringLiteral("layout")), qPrintable(lines.at(2)));
    QVERIFY2(isLapText(lines.at(3), QStringLiteral("write")), qPrintable(lines.at(3)));
    QCOMPARE(lines.at(4), QString());

    // A copy carries the laps.
    const SpeedTestAnalyzer copy = analyzer;
    QCOMPARE(copy.toString().count(QLatin1Char('\n')), 4);
}

void TestSmallHelpers::speedTestAnalyzerDisabled()
{
    // Without a name the heading starts with the space before "Speed", as checked at the end.
    SpeedTestAnalyzer analyzer;
    analyzer << QStringLiteral("first");
    // While disabled the analyzer takes no laps, gives -1 as its elapsed time and empty texts.
    analyzer.setEnabled(false);
    analyzer << QStringLiteral("ignored");
    QCOMPARE(analyzer.elapsed(), qint64(-1));
    QCOMPARE(analyzer.toString(), QString());
    QCOMPARE(analyzer.speedTotalToString(), QString());

    // What was recorded before stays; nothing was added while disabled.
    analyzer.setEnabled(true);
    const QStringList lines = analyzer.toString().split(QLatin1Char('\n'));
    // A heading, the lap "first" and the piece after the last line break; a recorded "ignored"
    // would make it four.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral(" Speed total =")));
    QVERIFY(isLapText(lines.at(1), QStringLiteral("first")));
}

// Computer identifier

void TestSmallHelpers::computerIdentifier()
{
    QString expected;
    // The expected address is worked out here by the same order of choice: en0, the usual first
    // interface on macOS, and elsewhere the first one that qualifies.
    const QNetworkInterface en0 = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    if (en0.isValid()) {
        expected = en0.hardwareAddress();
    } else {
        for (const QNetworkInterface &candidate : QNetworkInterface::allInterfaces()) {
            const QString address = candidate.hardwareAddress();
            // Skips the loopback and interfaces without a real hardware address, as these do not
            // tell computers apart.
            if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack) || address.isEmpty()
                || address == QLatin1String("00:00:00:00:00:00"))
                continue;
            expected = address;
            // The first match wins. On a computer with no such interface the expected address
            // stays empty.
            break;
        }
    }

    QCOMPARE(ExposedComputerIdentifier::productId(), QString());
    const QString address = ExposedComputerIdentifier::primaryMACAddress();
    QCOMPARE(address, expected);
    // The loopback's all-zero address is the same on every computer.
    QVERIFY(address != QLatin1String("00:00:00:00:00:00"));
    // With no product id, the identifier is the hardware address as it stands.
    QCOMPARE(ComputerIdentifier::uniqueIdentifier(), address);

    const QString hashed = ComputerIdentifier::hashedUniqueIdentifier();
    // The seed is fixed at 0: a random seed for each process would give the same computer another
    // identifier at every start. The hash is written in hexadecimal.
    QCOMPARE(hashed, QString::number(qHash(address, 0u), 16));
    QCOMPARE(hashed, hashed.toLower());

    // The messages must be announced before debug() writes them, and Qt Test fails the test if one
    // of them does not come. This pins down the four lines and their wording.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Product Id: ")));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("First MAC: ") + address));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Unique Identifier: ") + address));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Hashed Unique Identifier: ") + hashed));
    ExposedComputerIdentifier::debug();
}

// Makes a QApplication, without which the widgets of the key tests could not be created.
QTEST_MAIN(TestSmallHelpers)
#include "tst_smallhelpers.moc"
