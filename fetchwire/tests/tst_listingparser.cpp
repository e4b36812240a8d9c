/*
 * Feeds single FTP directory lines to parseListingLine() and checks the return value, the name
 * span, the kind, the size and the time. parse() is driven by a table with rows in EPLF, Unix,
 * NetWare, NetPresenz, VMS and MS-DOS styles, mixed with lines that must be rejected. Lines that
 * give a clock time instead of a year have their own test, since their expected date depends on
 * the day the test runs. Calendar dates become expected UTC seconds through utc().
 */
#include "fetchwire/FTP/ListingLine.h"

#include <QtTest>

namespace {

qint64 utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// The name is a start and a length within the parsed line, so the line's bytes must still exist
// when this is called.
QString nameOf(const ListingLine &line)
{
    return QString::fromLatin1(line.name, line.nameLength);
}

const char *monthName(int month)
{
    // The month counts from 1, as QDate::month() does, so 12 reads index 11; 0 would read before
    // the array.
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return names[month - 1];
}

} // namespace

class TestListingParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void unixTimeWithoutYear_data();
    void unixTimeWithoutYear();
};

// Stands at global scope because Q_DECLARE_METATYPE must be used outside a namespace; the macro
// lets Kind serve as a table column.
enum Kind { Folder, File, Link };
Q_DECLARE_METATYPE(Kind)

void TestListingParser::parse_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("time");

    // Adds a row that must be rejected. The values after false only fill the columns, as parse()
    // returns before it compares them.
    const auto no = [](const char *tag, const QByteArray &line) {
        QTest::newRow(tag) << line << false << QString() << Folder << qint64(0) << qint64(0);
    };

    no("one byte", "d");
    no("empty", "");

    // In these rows m gives the time in seconds, a slash marks a folder, r a file, s the size, and
    // the tab starts the name. A size or time left out is expected as 0.
    QTest::newRow("eplf folder with time")
        << QByteArray("+i8388621.29609,m824255902,/,\tdev") << true << "dev" << Folder << qint64(0)
        << qint64(824255902);
    QTest::newRow("eplf file with size")
        << QByteArray("+i8388621.44468,m839956783,r,s10376,\tRFC EPLF") << true << "RFC EPLF" << File
        << qint64(10376) << qint64(839956783);
    // 5000000000 is above 4294967296, so a size held in 32 bits would fail here.
    QTest::newRow("eplf size above 4 GiB")
        << QByteArray("+r,s5000000000,\tbig.iso") << true << "big.iso" << File << qint64(5000000000LL)
        << qint64(0);
    no("eplf without tab", "+i8388621.29609,m824255902,/, dev");
    no("eplf size not digits", "+r,s12x4,\tbad");

    QTest::newRow("unix folder with year")
        << QByteArray("drwxr-xr-x   2 root     wheel        512 Jan 16  1998 etc") << true << "etc" << Folder
        << qint64(512) << utc(1998, 1, 16);
    QTest::newRow("unix file without group, lower-case month")
        << QByteArray("-rw-r--r-- 1 owner 531 jan 29  2003 README") << true << "README" << File << qint64(531)
        << utc(2003, 1, 29);
    QTest::newRow("unix size above 4 GiB")
        << QByteArray("-rw-r--r--   1 owner group 5368709120 Feb  3  2021 disk.img") << true << "disk.img"
        << File << qint64(5368709120LL) << utc(2021, 2, 3);
    no("unix size not digits", "-rw-r--r--   1 owner group 12a4 Feb  3  2021 x");
    // The number exceeds 9223372036854775807, the largest qint64; the line must be rejected rather
    // than stored with a wrapped size.
    no("unix size beyond 64 bits", "-rw-r--r--   1 owner group 99999999999999999999 Feb  3  2021 x");
    // The name ends before the arrow, so the link's target is not part of it.
    QTest::newRow("unix symbolic link")
        << QByteArray("lrwxrwxrwx   1 root root 11 Mar  1  2020 www -> /var/www/x") << true << "www" << Link
        << qint64(11) << utc(2020, 3, 1);
    // One blank separates the year from the name; the second already belongs to the name.
    QTest::newRow("unix name beginning with a blank")
        << QByteArray("-rw-r--r--   1 root root 5 Mar  1  2020  spaced") << true << " spaced" << File
        << qint64(5) << utc(2020, 3, 1);
    QTest::newRow("unix leap day")
        << QByteArray("-rw-r--r--   1 root root 5 Feb 29  2024 leap") << true << "leap" << File << qint64(5)
        << utc(2024, 2, 29);
    no("unix short year field", "-rw-r--r--   1 root root 5 Mar  1 202 x");
    no("unix line that never reaches the name", "-rw-r--r--   1 root root 5 Mar  1");
    no("unix total line", "total 14");

    QTest::newRow("netware folder")
        << QByteArray("d [R----F--] supervisor            512       Jan 16  1998    login") << true << "login"
        << Folder << qint64(512) << utc(1998, 1, 16);
    QTest::newRow("netware file")
        << QByteArray("- [RWCEAFMS] rhesus             214059       Oct 20  1998    readme.txt") << true
        << "readme.txt" << File << qint64(214059) << utc(1998, 10, 20);
    QTest::newRow("netpresenz folder")
        << QByteArray("drwxrwxr-x               folder        2 May 10  1996 network") << true << "network"
        << Folder << qint64(2) << utc(1996, 5, 10);
    // Three numbers precede the month; the last one, 1392298, is the expected size.
    QTest::newRow("netpresenz file")
        << QByteArray("-------r--         326  1391972  1392298 Nov 22  1995 MegaPhone.sit") << true
        << "MegaPhone.sit" << File << qint64(1392298) << utc(1995, 11, 22);

    // The .DIR;1 ending marks a folder and is cut from the name. The number after the name is not
    // taken as a size, so 0 is expected.
    QTest::newRow("vms folder")
        << QByteArray("CORE.DIR;1      1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)") << true << "CORE"
        << Folder << qint64(0) << utc(1996, 9, 8, 16, 9);
    QTest::newRow("vms file starting with a digit")
        << QByteArray("00README.TXT;1      2 30-DEC-1996 17:44 [SYSTEM] (RWED,RWED,RE,RE)") << true
        << "00README.TXT" << File << qint64(0) << utc(1996, 12, 30, 17, 44);
    // Cutting the suffix would leave an empty name, so this counts as a file that keeps its full
    // name.
    QTest::newRow("vms name .DIR alone is a file")
        << QByteArray(".DIR;1  1  8-SEP-1996 16:09 [S]") << true << ".DIR" << File << qint64(0)
        << utc(1996, 9, 8, 16, 9);
    no("vms unknown month", "X.TXT;1  2 30-FOO-1996 17:44 [S]");
    no("vms line ending inside the minute", "X.TXT;1  2 30-DEC-1996 17:44");

    // The date is month, day and two-digit year: 00 means 2000 here, while 99 in the next row
    // means 1999.
    QTest::newRow("msdos 12 AM is hour 0")
        << QByteArray("04-27-00  12:05AM       <DIR>          licensed") << true << "licensed" << Folder
        << qint64(0) << utc(2000, 4, 27, 0, 5);
    QTest::newRow("msdos 12 PM is hour 12, year 99")
        << QByteArray("04-14-99  12:05PM                 1803 readme.htm") << true << "readme.htm" << File
        << qint64(1803) << utc(1999, 4, 14, 12, 5);
    // PM adds 12 to hour 3, giving 15:50, and the blank inside the name is kept.
    QTest::newRow("msdos year 05")
        << QByteArray("07-18-05  03:50PM                    5 a b.txt") << true << "a b.txt" << File
        << qint64(5) << utc(2005, 7, 18, 15, 50);
    QTest::newRow("msdos size above 4 GiB")
        << QByteArray("01-02-21  10:00AM           6000000000 big.bin") << true << "big.bin" << File
        << qint64(6000000000LL) << utc(2021, 1, 2, 10, 0);
    no("msdos size not digits", "01-02-21  10:00AM                 60x0 bad.bin");

    no("other letter without semicolon", "x whatever 12");
}

void TestListingParser::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, parses);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(qint64, size);
    QFETCH(qint64, time);

    ListingLine parsed;
    // A leftover value, so that a rejected line passes only if the parser itself sets the size
    // back to 0.
    parsed.size = 77;
    QCOMPARE(parseListingLine(&parsed, line.constData(), line.size()), parses ? 1 : 0);
    if (!parses) {
        QCOMPARE(parsed.size, qint64(0));
        QVERIFY(!parsed.directory && !parsed.file && !parsed.link);
        return;
    }
    // The name is a span of the given bytes.
    QVERIFY(parsed.name >= line.constData());
    QVERIFY(parsed.name + parsed.nameLength <= line.constData() + line.size());
    QCOMPARE(nameOf(parsed), name);
    QCOMPARE(parsed.directory, kind == Folder);
    // A link counts as a file too, so the symbolic link row expects both flags.
    QCOMPARE(parsed.file, kind != Folder);
    QCOMPARE(parsed.link, kind == Link);
    QCOMPARE(parsed.size, size);
    QCOMPARE(parsed.modificationTime, time);
}

void TestListingParser::unixTimeWithoutYear_data()
{
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<int>("yearsBack");
    QTest::addColumn<QString>("time");

    // A time instead of a year: the date lies less than 350 days before now.
    QTest::newRow("a few days ahead is this year") << 3 << 0 << "9:05";
    // Put in the year before, a date 31 days ahead lies about 334 days back, within the limit. A
    // date 3 days ahead would lie about 362 days back, beyond it, and so stays in its own year.
    QTest::newRow("a month ahead is last year") << 31 << 1 << "23:59";
    QTest::newRow("a month ago is this year") << -31 << 0 << "00:00";
}

void TestListingParser::unixTimeWithoutYear()
{
    QFETCH(int, daysFromToday);
    QFETCH(int, yearsBack);
    QFETCH(QString, time);

    QDate date = QDateTime::currentDateTimeUtc().date().addDays(daysFromToday);
    // Keeps the day a real one in the year before.
    if (date.month() == 2 && date.day() == 29)
        date = date.addDays(1);
    // The one-digit hour of 9:05 takes the h format; 23:59 and 00:00 have five characters and take
    // hh.
    const QString format = time.size() == 4 ? QStringLiteral("h:mm") : QStringLiteral("hh:mm");
    const QTime clock = QTime::fromString(time, format);
    QVERIFY(clock.isValid());
    // The widths right-align the day in two columns and the time in five, so 9:05 gets an extra
    // blank before it.
    const QByteArray line = QStringLiteral("-rw-r--r--   1 user group 42 %1 %2 %3 notes.txt")
                                .arg(QLatin1String(monthName(date.month())))
                                .arg(date.day(), 2)
                                .arg(time, 5)
                                .toLatin1();
    ListingLine parsed;
    QCOMPARE(parseListingLine(&parsed, line.constData(), line.size()), 1);
    QCOMPARE(nameOf(parsed), QStringLiteral("notes.txt"));
    // The years are counted back from the shifted date, not from today. On 20 December, 31 days
    // ahead is 20 January of the next year, and one year back gives 20 January of the current
    // year.
    const QDate expected = date.addYears(-yearsBack);
    QCOMPARE(parsed.modificationTime, utc(expected.year(), expected.month(), expected.day(), clock.hour(),
                                          clock.minute()));
}

QTEST_GUILESS_MAIN(TestListingParser)
#include "tst_listingparser.moc"
