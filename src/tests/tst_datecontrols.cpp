/*
 * Qt Test cases for the date controls: parsing and normalising formats, the edit that joins a line
 * edit and a picker, month navigation in the calendar frame, and the cell colour of two calendar
 * widgets. A slot ending in _data fills a table, and the slot of the same name runs once per row
 * and fetches the columns by name. Several cases change the process-wide default locale, which
 * cleanup puts back. The popup cases go through chooseDay, which needs an open popup and leaves no
 * deferred deletion pending.
 */
#include "src/common/BasicControls/CalendarFrame.h"
#include "src/common/BasicControls/CalendarWidgetCustom.h"
#include "src/common/BasicControls/DateEdit.h"
#include "src/common/BasicControls/DateFormat.h"
#include "src/common/BasicControls/DatePicker.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/Widgets/Calendar/CalendarWidgetCustom.h"

#include <QTableView>
#include <QtTest>

#include <memory>

using namespace BasicControls;

namespace {
// Picks the day in the popup as a click on its grid does.
void chooseDay(DatePicker &picker, const QDate &day)
{
    // The signal is emitted on the calendar's behalf, so what is connected to it runs without the
    // day's cell having to be located on screen.
    emit picker.calendarFrame()->calendar()->clicked(day);
    // A widget released with deleteLater lives until its DeferredDelete event is delivered.
    // Delivering those events here, for whatever receiver, lets a caller check straight afterwards
    // that its QPointer to the frame has become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

class TestDateControls : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and calls it after each test function and data row,
    // failed ones included.
    void cleanup();
    void parseDate_data();
    void parseDate();
    void normalizeDateFormat_data();
    void normalizeDateFormat();
    void editShowsDate_data();
    void editShowsDate();
    void setDateSignalsOnlyChanges();
    void typedTextSetsDate();
    void monthNavigation_data();
    void monthNavigation();
    void pickerPopupChoosesOnce();
    void popupChoiceReachesEdit();
    void shownMonthCellsAreWhiteOnGray_data();
    void shownMonthCellsAreWhiteOnGray();
};

void TestDateControls::cleanup()
{
    // Without this, a locale set by one row, such as fr_FR, would still decide the default format
    // in the next test.
    QLocale::setDefault(QLocale::c());
}

void TestDateControls::parseDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    // An invalid QDate() in this column means that the text must be refused.
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full date") << "en_GB" << "31/12/2020" << "dd/MM/yyyy" << QDate(2020, 12, 31);
    QTest::newRow("two parts against three") << "en_GB" << "31/12" << "dd/MM/yyyy" << QDate();
    // Parts the format doesn't have count as 1: 2020 under yyyy is 1 January 2020, and 03/1999
    // under MM/yyyy is 1 March 1999.
    QTest::newRow("year alone in a year format") << "en_GB" << "2020" << "yyyy" << QDate(2020, 1, 1);
    // A lone negative number is read as a year even against a three-part format, while the
    // positive 2020 in the next row is refused. The edit shows years before the era in this short
    // form.
    QTest::newRow("negative year") << "en_GB" << "-44" << "dd/MM/yyyy" << QDate(-44, 1, 1);
    QTest::newRow("positive number with days") << "en_GB" << "2020" << "dd/MM/yyyy" << QDate();
    QTest::newRow("impossible day") << "en_GB" << "31/02/2020" << "dd/MM/yyyy" << QDate();
    QTest::newRow("letters in the day") << "en_GB" << "xx/02/2020" << "dd/MM/yyyy" << QDate();
    QTest::newRow("letters in the year") << "en_GB" << "01/02/20xx" << "dd/MM/yyyy" << QDate();
    QTest::newRow("short year format") << "en_GB" << "5/3/1999" << "d/M/yy" << QDate(1999, 3, 5);
    QTest::newRow("month and year") << "en_GB" << "03/1999" << "MM/yyyy" << QDate(1999, 3, 1);
    // The text splits into four pieces, one of them empty; without the empty one, three remain to
    // match the format.
    QTest::newRow("empty parts dropped") << "en_GB" << "31//12/2020" << "dd/MM/yyyy" << QDate(2020, 12, 31);
    QTest::newRow("default format, British") << "en_GB" << "02/03/2021" << "" << QDate(2021, 3, 2);
    QTest::newRow("default format, American") << "en_US" << "3/2/2021" << "" << QDate(2021, 3, 2);
    QTest::newRow("default format, French") << "fr_FR" << "02/03/2021" << "" << QDate(2021, 3, 2);
    // The format's own order, day first, is given up for the American one, so 3/2 is 2 March and
    // not 3 February.
    QTest::newRow("long names give the locale's format") << "en_US" << "3/2/2021" << "dddd d MMMM yyyy"
                                                         << QDate(2021, 3, 2);
}

void TestDateControls::parseDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QDate, expected);
    // Has to come before the call, because an empty or long-name format is replaced by one taken
    // from the default locale.
    QLocale::setDefault(QLocale(locale));
    // Qualified, since the plain name would find the member slot, which hides the namespace's
    // function.
    QCOMPARE(BasicControls::parseDate(text, format), expected);
}

void TestDateControls::normalizeDateFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "en_GB" << "dd/MM/yyyy" << "dd/MM/yyyy";
    QTest::newRow("two-digit year") << "en_GB" << "dd/MM/yy" << "dd/MM/yyyy";
    QTest::newRow("long day name, British") << "en_GB" << "dddd dd/MM/yyyy" << "dd/MM/yyyy";
    QTest::newRow("long month name, French") << "fr_FR" << "d MMMM yyyy" << "dd/MM/yyyy";
    // The long day name replaces the whole format, so the day-first order written here is lost as
    // well.
    QTest::newRow("long names, any case") << "en_US" << "DDDD d/M/yy" << "M/d/yyyy";
    QTest::newRow("long month name, American") << "en_US" << "MMMM d yyyy" << "M/d/yyyy";
    // Three-letter names don't trigger the replacement; just the year is widened from yy to yyyy.
    QTest::newRow("short names kept") << "en_GB" << "ddd d MMM yy" << "ddd d MMM yyyy";
}

void TestDateControls::normalizeDateFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(BasicControls::normalizeDateFormat(format), expected);
}

void TestDateControls::editShowsDate_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("four-digit year from yy") << "dd/MM/yy" << QDate(2020, 12, 31) << "31/12/2020";
    QTest::newRow("early year") << "dd/MM/yyyy" << QDate(44, 3, 15) << "15/03/0044";
    QTest::newRow("year before the era") << "dd/MM/yyyy" << QDate(-44, 3, 15) << "-44";
    QTest::newRow("invalid") << "dd/MM/yyyy" << QDate() << "";
}

void TestDateControls::editShowsDate()
{
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    DateEdit edit;
    edit.setDateFormat(format);
    // A valid date comes first so that the invalid row has a text to clear; on a fresh edit an
    // empty text would prove little.
    edit.setDate(QDate(2000, 1, 1));
    edit.setDate(date);
    QCOMPARE(edit.lineEdit()->text(), text);
    // For the year -44 the text alone would parse as 1 January, so this holds only if the edit
    // keeps 15 March itself.
    QCOMPARE(edit.date(), date);
    QCOMPARE(edit.picker()->date(), date);
}

void TestDateControls::setDateSignalsOnlyChanges()
{
    DateEdit edit;
    edit.setDateFormat(QStringLiteral("dd/MM/yyyy"));
    QStringList events;
    // Both signals write into one list, which shows their order; two separate spies would not.
    connect(&edit, &DateEdit::dateChanged, this, [&events](const QDate &date) {
        events << QStringLiteral("dateChanged ") + date.toString(Qt::ISODate);
    });
    connect(&edit, &DateEdit::modified, this, [&events] { events << QStringLiteral("modified"); });
    edit.setDate(QDate(2020, 5, 1));
    QCOMPARE(events, QStringList({"dateChanged 2020-05-01", "modified"}));
    edit.setDate(QDate(2020, 5, 1));
    QCOMPARE(events.size(), 2);
    // A year before the era shows as its year alone; the edit keeps the whole date.
    edit.setDate(QDate(-44, 3, 15));
    QCOMPARE(events.size(), 4);
    QCOMPARE(edit.date(), QDate(-44, 3, 15));
}

void TestDateControls::typedTextSetsDate()
{
    DateEdit edit;
    edit.setDateFormat(QStringLiteral("dd/MM/yyyy"));
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("1/2/2021"));
    // The text stays as typed, while the date follows it.
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("1/2/2021"));
    QCOMPARE(edit.date(), QDate(2021, 2, 1));
    QCOMPARE(edit.picker()->date(), QDate(2021, 2, 1));
    // Keys arrive one by one and a half-typed text may already read as a date, so the number of
    // signals is left open and the last one counts.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().at(0).toDate(), QDate(2021, 2, 1));
    edit.lineEdit()->clear();
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("31/02"));
    QVERIFY(!edit.date().isValid());
}

void TestDateControls::monthNavigation_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("December to January") << QDate(2020, 12, 10) << true << 1 << 2021;
    QTest::newRow("January to December") << QDate(2021, 1, 10) << false << 12 << 2020;
    QTest::newRow("within a year") << QDate(2021, 6, 10) << true << 7 << 2021;
}

void TestDateControls::monthNavigation()
{
    QFETCH(QDate, start);
    QFETCH(bool, forward);
    QFETCH(int, month);
    QFETCH(int, year);
    CalendarFrame frame;
    frame.setSelectedDate(start);
    QCOMPARE(frame.calendar()->monthShown(), start.month());
    forward ? frame.goNextMonth() : frame.goPrevMonth();
    QCOMPARE(frame.calendar()->monthShown(), month);
    QCOMPARE(frame.calendar()->yearShown(), year);
    QCOMPARE(frame.yearText(), QString::number(year));
    // The month name comes from the system's locale, not from the default locale that cleanup
    // sets.
    QCOMPARE(frame.monthText(), QLocale::system().monthName(month, QLocale::LongFormat));
    // Turning the page moves the shown month alone; the selection stays on the start date.
    QCOMPARE(frame.calendar()->selectedDate(), start);
}

void TestDateControls::pickerPopupChoosesOnce()
{
    QWidget window;
    auto *picker = new DatePicker(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy opened(picker, &DatePicker::frameCalendarOpened);
    QSignalSpy selected(picker, &DatePicker::dateSelected);

    QTest::mouseClick(picker, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    // A QPointer turns null when the frame is destroyed, which is how the checks below see that
    // the popup is gone.
    QPointer<CalendarFrame> frame = picker->calendarFrame();
    QVERIFY(frame && frame->isVisible());
    // Under the button.
    QVERIFY(frame->geometry().top() >= picker->mapToGlobal(picker->rect().bottomLeft()).y());
    chooseDay(*picker, QDate(2021, 4, 9));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toDate(), QDate(2021, 4, 9));
    QCOMPARE(picker->date(), QDate(2021, 4, 9));
    QVERIFY(!frame);

    picker->getDate();
    frame = picker->calendarFrame();
    QCOMPARE(frame->calendar()->selectedDate(), QDate(2021, 4, 9));
    QCOMPARE(frame->calendar()->monthShown(), 4);
    // Choosing the day already selected closes the popup without a second dateSelected.
    chooseDay(*picker, QDate(2021, 4, 9));
    QCOMPARE(selected.count(), 1);
    QVERIFY(!frame);
}

void TestDateControls::popupChoiceReachesEdit()
{
    // Set before the edit is created, as no format is given to it and the expected text 07/08/2022
    // is British.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QSignalSpy modified(&edit, &DateEdit::modified);
    // The button sits on the right of the line edit.
    QVERIFY(edit.picker()->x() > edit.lineEdit()->geometry().right());
    edit.picker()->click();
    chooseDay(*edit.picker(), QDate(2022, 8, 7));
    QCOMPARE(edit.date(), QDate(2022, 8, 7));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("07/08/2022"));
    // The choice passes from the picker to the edit and its text; a count above one would mean
    // that it came back round as another change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);
}

void TestDateControls::shownMonthCellsAreWhiteOnGray_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("widget kit") << false;
    QTest::newRow("program") << true;
}

void TestDateControls::shownMonthCellsAreWhiteOnGray()
{
    QFETCH(bool, program);
    // Two unrelated classes share one name, so each is created with its qualifier and held through
    // their common Qt base.
    std::unique_ptr<QCalendarWidget> calendar;
    if (program)
        calendar = std::make_unique<BasicControls::CalendarWidgetCustom>();
    else
        calendar = std::make_unique<::CalendarWidgetCustom>();
    calendar->setSelectedDate(QDate(2021, 6, 1));
    calendar->resize(280, 180);
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    auto *grid = calendar->findChild<QTableView *>();
    QVERIFY(grid);
    const QImage image = grid->viewport()->grab().toImage();
    // The third and fourth weeks always lie in the shown month; a cell's corner shows its fill.
    const QSize cell(image.width() / 7, image.height() / 6);
    for (int row : {2, 3}) {
        // Fourth column, 3 px in from the cell's left and top edges, so that rounding in the
        // division doesn't land the sample in a neighbour.
        const QPoint corner(3 * cell.width() + 3, row * cell.height() + 3);
        QCOMPARE(image.pixelColor(corner).rgb(), QColor(Qt::gray).rgb());
    }
}

// The class is declared in a source file, so its moc output must be included here for the slots to
// be known.
QTEST_MAIN(TestDateControls)
#include "tst_datecontrols.moc"
