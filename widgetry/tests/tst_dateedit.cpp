/*
 * Drives the date field, its line editor and its popup calendar through direct calls and simulated
 * input, and checks text, signals and frame lifetime. The field's text is the centre: the tests
 * write it by setText, setDate or key clicks and read it back as text or as a date. Opening the
 * calendar gives a frame that starts from the date in that text and hands a chosen date back to
 * the field. A US English default locale is installed before the first test, because default
 * formats such as M/d/yyyy are compared literally.
 */
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Calendar/CalendarFrame.h"
#include "widgetry/Widgets/Calendar/CalendarWidgetCustom.h"
#include "widgetry/Widgets/Calendar/DateEdit.h"
#include "widgetry/Widgets/Calendar/DateEditLinePrivate.h"

#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

class TestDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void systemFormatHasFourDigitYears_data();
    void systemFormatHasFourDigitYears();
    void readsDisplayFormatOrTextDate_data();
    void readsDisplayFormatOrTextDate();
    void validatorOnTyping_data();
    void validatorOnTyping();
    void setDateSignals();
    void datesWrittenIntoTheField_data();
    void datesWrittenIntoTheField();
    void calendarOpensOnFieldDate();
    void choosingInCalendar();
    void calendarIcons_data();
    void calendarIcons();
    void monthNavigation_data();
    void monthNavigation();
};

void TestDateEdit::initTestCase()
{
    // Tests that leave the display format alone expect month-first text such as 3/4/2021, whatever
    // locale the machine has.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDateEdit::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
}

// A short format with a two-digit year must come back with yyyy, in the same order and with the
// same separators. The Swedish format has four digits already and must not gain more.
void TestDateEdit::systemFormatHasFourDigitYears_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two-digit year") << QStringLiteral("en_US") << QStringLiteral("M/d/yyyy");
    QTest::newRow("two-digit year, day first") << QStringLiteral("de_DE") << QStringLiteral("dd.MM.yyyy");
    QTest::newRow("four-digit year kept") << QStringLiteral("sv_SE") << QStringLiteral("yyyy-MM-dd");
}

void TestDateEdit::systemFormatHasFourDigitYears()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);

    QLocale::setDefault(QLocale(locale));
    const QString format = DateEdit::getSystemDateFormat();
    // Restored before the comparison, because QCOMPARE returns from the function when it fails and
    // would leave the row's locale set for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(format, expected);
}

void TestDateEdit::readsDisplayFormatOrTextDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("display format") << QStringLiteral("04/03/2021") << QDate(2021, 3, 4);
    // QDate's own text form, with day and month names, does not match dd/MM/yyyy, so the field
    // must recognise it as a second format.
    QTest::newRow("text date") << QDate(2021, 3, 4).toString(Qt::TextDate) << QDate(2021, 3, 4);
    // Fits dd/MM/yyyy in shape, but February has no 31st, so the result is a null date rather than
    // one rolled over into March.
    QTest::newRow("neither") << QStringLiteral("31/02/2021") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestDateEdit::readsDisplayFormatOrTextDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    DateEdit edit;
    edit.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit.lineEdit()->setText(text);
    QCOMPARE(edit.date(), expected);
}

// A refused key leaves the earlier characters in place: 1a keeps 1. An underscore is refused as
// the first character and accepted later.
void TestDateEdit::validatorOnTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letter") << QStringLiteral("a") << QString();
    QTest::newRow("letter after a digit") << QStringLiteral("1a") << QStringLiteral("1");
    QTest::newRow("leading underscore") << QStringLiteral("_") << QString();
    QTest::newRow("later underscore") << QStringLiteral("1_") << QStringLiteral("1_");
    QTest::newRow("a date") << QStringLiteral("12/31/2021") << QStringLiteral("12/31/2021");
    QTest::newRow("year first with hyphens") << QStringLiteral("2021-03-04") << QStringLiteral("2021-03-04");
    QTest::newRow("separators") << QStringLiteral("1.2-3 4|5") << QStringLiteral("1.2-3 4|5");
}

void TestDateEdit::validatorOnTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    DateEdit edit;
    // Keys arrive one at a time, so each beginning of 12/31/2021, such as 12/, must be accepted
    // for the whole date to get in.
    QTest::keyClicks(edit.lineEdit(), typed);
    QCOMPARE(edit.lineEdit()->text(), kept);
}

// Separates three ways to change the field: setDate with one argument is silent, setDate with
// false reports dateChanged and then modified, and a key press reports modified alone.
void TestDateEdit::setDateSignals()
{
    DateEdit edit;
    QCOMPARE(edit.displayFormat(), QStringLiteral("M/d/yyyy"));
    QCOMPARE(edit.lineEdit()->placeholderText(), QStringLiteral("m/d/yyyy"));

    QStringList order;
    // Both signals append to one list, since separate spies would count them but not show which
    // came first.
    connect(&edit, &DateEdit::dateChanged, this, [&order] { order << QStringLiteral("dateChanged"); });
    connect(&edit, &DateEdit::modified, this, [&order] { order << QStringLiteral("modified"); });
    QSignalSpy changed(&edit, &DateEdit::dateChanged);

    edit.setDate(QDate(2021, 3, 4));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("3/4/2021"));
    QVERIFY(order.isEmpty());

    edit.setDate(QDate(2021, 3, 5), false);
    QCOMPARE(order, QStringList({QStringLiteral("dateChanged"), QStringLiteral("modified")}));
    QCOMPARE(changed.last().first().toDate(), QDate(2021, 3, 5));

    // The current date again changes nothing.
    order.clear();
    edit.setDate(QDate(2021, 3, 5), false);
    QVERIFY(order.isEmpty());

    // Typing is a change by the user.
    QTest::keyClick(edit.lineEdit(), Qt::Key_1);
    // The list was empty before the key press, so it holds exactly what the key caused.
    QCOMPARE(order, QStringList{QStringLiteral("modified")});
}

void TestDateEdit::datesWrittenIntoTheField_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Such a date is written as its bare year, without day and month, even though a display format
    // is set.
    QTest::newRow("year zero or less") << QDate(-5, 1, 1) << QStringLiteral("-5");
    QTest::newRow("display format") << QDate(2020, 12, 31) << QStringLiteral("31.12.2020");
    QTest::newRow("invalid") << QDate(2021, 2, 31) << QString();
}

void TestDateEdit::datesWrittenIntoTheField()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);

    DateEdit edit;
    edit.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Fills the field first, so that the empty text expected for the invalid date shows that
    // setDate cleared it.
    edit.setDate(QDate(2000, 1, 1));
    edit.setDate(date);
    QCOMPARE(edit.lineEdit()->text(), text);
}

void TestDateEdit::calendarOpensOnFieldDate()
{
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy opened(&edit, &DateEdit::frameCalendarOpened);

    // Empty field: the current month.
    auto *line = qobject_cast<DateEditLinePrivate *>(edit.lineEdit());
    QVERIFY(line);
    QTest::mouseClick(line->calendarButton(), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    // A QPointer turns null when the frame is destroyed, which is how the test sees that closing
    // also deletes it.
    QPointer<CalendarFrame> frame = edit.calendarFrame();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->calendar()->monthShown(), QDate::currentDate().month());
    QCOMPARE(frame->calendar()->yearShown(), QDate::currentDate().year());
    frame->close();
    // Deletion may come only after close has returned, so the check keeps running the event loop
    // until the pointer is null or five seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT(!frame, 5000);

    edit.lineEdit()->setText(QStringLiteral("7/15/2019"));
    // Opens the calendar without a click and returns while it is still open, so the new frame can
    // be examined straight after.
    edit.getDate();
    frame = edit.calendarFrame();
    QCOMPARE(frame->calendar()->selectedDate(), QDate(2019, 7, 15));
    // The title uses the system locale, not the default set in initTestCase, and capitalises the
    // first letter, since some languages write month names in lower case.
    QCOMPARE(frame->monthText(), QLocale::system().monthName(7).left(1).toUpper()
                                         + QLocale::system().monthName(7).mid(1));
    QCOMPARE(frame->yearText(), QStringLiteral("2019"));
}

void TestDateEdit::choosingInCalendar()
{
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setDate(QDate(2021, 3, 4));
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QSignalSpy modified(&edit, &DateEdit::modified);

    edit.getDate();
    QPointer<CalendarFrame> frame = edit.calendarFrame();
    QVERIFY(frame);
    // Emitting the frame's signal stands in for a click on a day. Choosing the date already in the
    // field closes the frame but reports nothing.
    emit frame->dateSelected(QDate(2021, 3, 4));
    QTRY_VERIFY_WITH_TIMEOUT(!frame, 5000);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(modified.count(), 0);

    edit.getDate();
    frame = edit.calendarFrame();
    // A different day reports each signal once and rewrites the field in the display format: 9
    // March becomes 3/9/2021.
    emit frame->dateSelected(QDate(2021, 3, 9));
    QTRY_VERIFY_WITH_TIMEOUT(!frame, 5000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toDate(), QDate(2021, 3, 9));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("3/9/2021"));
    QCOMPARE(edit.date(), QDate(2021, 3, 9));
}

void TestDateEdit::calendarIcons_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("previous") << QStringLiteral(":/widgetry/calendar/previous.png");
    QTest::newRow("next") << QStringLiteral(":/widgetry/calendar/next.png");
    QTest::newRow("field button") << QStringLiteral(":/widgetry/calendar/calendar.png");
}

void TestDateEdit::calendarIcons()
{
    QFETCH(QString, path);
    // A pixmap whose resource path cannot be found is null, so a missing or renamed icon fails
    // here.
    QVERIFY(!QPixmap(path).isNull());
}

void TestDateEdit::monthNavigation_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    // Going back from month 1 must give month 12 and lower the year, 2021 to 2020. The next row
    // crosses the year end the other way.
    QTest::newRow("back from January") << QDate(2021, 1, 15) << false << 12 << 2020;
    QTest::newRow("on from December") << QDate(2020, 12, 15) << true << 1 << 2021;
    QTest::newRow("back within a year") << QDate(2021, 6, 1) << false << 5 << 2021;
}

void TestDateEdit::monthNavigation()
{
    QFETCH(QDate, start);
    QFETCH(bool, forward);
    QFETCH(int, month);
    QFETCH(int, year);

    // The frame works alone, without a date field and without being shown; setCurrentDate chooses
    // the month that navigation starts from.
    CalendarFrame frame;
    frame.setCurrentDate(start);
    if (forward)
        frame.goNextMonth();
    else
        frame.goPrevMonth();
    QCOMPARE(frame.calendar()->monthShown(), month);
    QCOMPARE(frame.calendar()->yearShown(), year);
    const QString name = QLocale::system().monthName(month);
    QCOMPARE(frame.monthText(), name.left(1).toUpper() + name.mid(1));
    QCOMPARE(frame.yearText(), QString::number(year));
}

// Supplies main with the application object that widgets need. The .moc include that follows is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
