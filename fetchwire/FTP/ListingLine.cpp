/*
 * Turns one line of an FTP folder listing into a ListingLine by plain byte scanning.
 * parseListingLine clears the record and hands the bytes to parseLine, which picks a format from
 * the first byte or from a semicolon in the line. The chosen parser moves from left to right and
 * returns 1 or 0; on 0 it may leave fields half filled, and parseListingLine wipes them. Names are
 * not copied, so the bytes must outlive the record. Dates go through integer arithmetic on the
 * civil calendar and are taken as UTC.
 */
#include "ListingLine.h"

#include <QDateTime>

#include <cstring>
#include <limits>

namespace {

const qint64 SecondsPerDay = 86400;
// Numbers of date and time fields stop growing here: the fields are not checked, and a long
// run of bytes must not overflow the date arithmetic.
const qint64 NumberLimit = 1000000000;

// Each byte is taken as a decimal digit, unchecked.
qint64 readNumber(const char *bytes, int count)
{
    // Bytes below '0' count as negative digits, hence qAbs in the loop test. A count of zero or
    // less gives 0.
    qint64 value = 0;
    for (int i = 0; i < count && qAbs(value) < NumberLimit; ++i)
        value = value * 10 + (bytes[i] - '0');
    return value;
}

// Sizes are checked: digits only, and no more than 64 bits hold.
bool readSize(const char *bytes, int count, qint64 *size)
{
    // An empty field is no size: the EPLF fact "s," makes its whole line fail.
    if (count <= 0)
        return false;
    qint64 value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // Tested before multiplying, so the product cannot overflow. With value 922337203685477580
        // a digit 7 still fits and gives the largest qint64; a digit 8 lowers the bound to
        // 922337203685477579 and is refused.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    *size = value;
    return true;
}

// 0 for January to 11 for December, -1 when the field is not a month name.
int monthOf(const char *bytes, int count)
{
    static const char names[12][4] = {"jan", "feb", "mar", "apr", "may", "jun",
                                      "jul", "aug", "sep", "oct", "nov", "dec"};
    if (count != 3)
        return -1;
    for (int month = 0; month < 12; ++month) {
        bool same = true;
        for (int i = 0; i < 3 && same; ++i) {
            char c = bytes[i];
            // Only ASCII capitals are folded, so the result does not depend on the locale.
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            same = c == names[month][i];
        }
        if (same)
            return month;
    }
    return -1;
}

qint64 floorDivide(qint64 value, qint64 divisor)
{
    // C++ division rounds toward zero; one is taken off when there is a remainder and the signs
    // differ. For -1 / 12 the quotient is 0 and the remainder -1, so the result is -1.
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a date of the civil calendar; a month outside 0..11 carries into
// the year, a day outside the month carries into the next or previous months.
qint64 daysSinceEpoch(qint64 year, qint64 month, qint64 day)
{
    // The year must take its carry before the month is reduced, as both lines read the month as
    // given. Month 12 becomes January of the next year, month -1 December of the previous one.
    year += floorDivide(month, 12);
    month -= floorDivide(month, 12) * 12;
    // Years counted from March, so that the leap day ends a year.
    if (month < 2)
        --year;
    // The calendar repeats every 400 years, which hold 146097 days.
    const qint64 era = floorDivide(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 monthFromMarch = (month + 10) % 12;
    // The fraction gives the days before the month in a year starting in March: 0 for March, 31
    // for April, 61 for May.
    const qint64 dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count for 1970-01-01 itself. That day is taken as year 1969, era 4, year of
    // era 369, day of year 306, so day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

qint64 utcSeconds(qint64 year, qint64 month, qint64 day)
{
    return daysSinceEpoch(year, month, day) * SecondsPerDay;
}

int currentYear()
{
    // Read once for the process; the current time itself is read for every line.
    static const int year = QDateTime::currentDateTimeUtc().date().year();
    return year;
}

// A date without a year is the one less than 350 days before now.
qint64 guessedDate(qint64 month, qint64 day)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int year = currentYear();
    qint64 date = 0;
    // Starts with last year and takes the first year that is recent enough. On 1 June 2024, "Dec
    // 20" is 164 days old in 2023 and stays there, while "Mar 3" would be 456 days old and moves
    // to 2024. The range runs past currentYear() because that value is fixed at its first call and
    // the process may run into later years.
    for (int candidate = year - 1; candidate < year + 100; ++candidate) {
        date = utcSeconds(candidate, month, day);
        if (now - date < 350 * SecondsPerDay)
            return date;
    }
    return date;
}

bool isUnixType(char c)
{
    // strchr also finds the terminating zero of its string, so a zero byte has to be excluded by
    // hand.
    return std::strchr("bcdlps-", c) != nullptr && c != '\0';
}

void setName(ListingLine *line, const char *bytes, int start, int count)
{
    // start may equal count: the name is then empty, and the line still parses.
    line->name = bytes + start;
    line->nameLength = count - start;
}

// "+facts,facts,\tname"
int parseEplf(ListingLine *line, const char *bytes, int count)
{
    // Starts after the '+'. In "+r,s42,m60,\tnotes.txt" the facts set file, size 42 and time 60,
    // and the tab starts the name. A fact counts only once its comma is reached, and commas after
    // the tab belong to the name.
    int factStart = 1;
    for (int i = 1; i < count; ++i) {
        if (bytes[i] == '\t') {
            setName(line, bytes, i + 1, count);
            return 1;
        }
        if (bytes[i] != ',')
            continue;
        const char *fact = bytes + factStart;
        const int length = i - factStart;
        factStart = i + 1;
        if (length <= 0)
            continue;
        switch (fact[0]) {
        case '/':
            line->directory = true;
            break;
        case 'r':
            line->file = true;
            break;
        case 's':
            if (!readSize(fact + 1, length - 1, &line->size))
                return 0;
            break;
        case 'm':
            line->modificationTime = readNumber(fact + 1, length - 1);
            break;
        // Unknown facts are skipped and do not fail the line.
        default:
            break;
        }
    }
    // Without a tab there is no name, so the line does not parse.
    return 0;
}

void cutLinkTarget(ListingLine *line)
{
    // The first arrow wins: "lib -> usr/lib" keeps 3 of its 14 bytes. The bound leaves four bytes
    // to compare.
    for (int i = 0; i + 3 < line->nameLength; ++i) {
        if (std::memcmp(line->name + i, " -> ", 4) == 0) {
            line->nameLength = i;
            return;
        }
    }
}

// Long listing: permissions, link count, owner, [group], size, month, day, time or year, name.
int parseUnix(ListingLine *line, const char *bytes, int count)
{
    // A link counts as a file as well. The other types, such as devices and sockets, leave all
    // three flags false.
    line->directory = bytes[0] == 'd';
    line->file = bytes[0] == '-' || bytes[0] == 'l';
    line->link = bytes[0] == 'l';

    // The state tells which field the next blank will end.
    enum State { Permissions, LinkCount, Owner, Size, SizeOrMonth, Day, TimeOrYear, Name };
    State state = Permissions;
    int fieldStart = 0;
    int sizeStart = 0;
    int sizeLength = 0;
    int month = 0;
    qint64 day = 0;
    for (int i = 1; i < count; ++i) {
        // Only the first blank after a field ends it; further blanks of the same run are skipped.
        if (bytes[i] != ' ' || bytes[i - 1] == ' ')
            continue;
        const char *field = bytes + fieldStart;
        const int length = i - fieldStart;
        switch (state) {
        case Permissions:
            state = LinkCount;
            break;
        case LinkCount:
            // NetPresenz writes "folder" here and no owner.
            state = (length == 6 && field[0] == 'f') ? Size : Owner;
            break;
        case Owner:
            state = Size;
            break;
        case Size:
            sizeStart = fieldStart;
            sizeLength = length;
            state = SizeOrMonth;
            break;
        // The group is optional, so the field after the owner is held as the size until a month
        // follows. In "root wheel 512 Mar", "wheel" is held, "512" is no month and replaces it,
        // and "Mar" moves on. In "root 512 Mar", "512" is held at once.
        case SizeOrMonth:
            month = monthOf(field, length);
            if (month >= 0) {
                state = Day;
            } else {
                sizeStart = fieldStart;
                sizeLength = length;
            }
            break;
        case Day:
            day = readNumber(field, length);
            state = TimeOrYear;
            break;
        case TimeOrYear:
            // The forms with a colon are tested first, since they would also pass as a year of
            // four bytes or more. A year gives midnight of that day.
            if (length == 4 && field[1] == ':') {
                line->modificationTime = guessedDate(month, day) + readNumber(field, 1) * 3600
                                         + readNumber(field + 2, 2) * 60;
            } else if (length == 5 && field[2] == ':') {
                line->modificationTime = guessedDate(month, day) + readNumber(field, 2) * 3600
                                         + readNumber(field + 3, 2) * 60;
            } else if (length >= 4) {
                line->modificationTime = utcSeconds(readNumber(field, length), month, day);
            } else {
                return 0;
            }
            // Just one blank is taken off, so a name that begins with blanks keeps them.
            setName(line, bytes, i + 1, count);
            state = Name;
            break;
        case Name:
            break;
        }
        fieldStart = i + 1;
        while (fieldStart < count && bytes[fieldStart] == ' ')
            ++fieldStart;
    }
    if (state != Name)
        return 0;
    // Checked only now, because the held field is final once the month has been seen.
    if (!readSize(bytes + sizeStart, sizeLength, &line->size))
        return 0;

    if (line->link)
        cutLinkTarget(line);
    // NetWare pads names with three blanks.
    if ((bytes[1] == ' ' || bytes[1] == '[') && line->nameLength > 3
        && std::memcmp(line->name, "   ", 3) == 0) {
        line->name += 3;
        line->nameLength -= 3;
    }
    return 1;
}

// Moves i forward while the byte is (or is not) c; false when the line ends first.
bool skipWhile(const char *bytes, int count, int &i, char c, bool equal)
{
    // The byte is read before the bound is tested, so i must be below count on entry. After false,
    // i equals count and must not be read.
    while ((bytes[i] == c) == equal) {
        if (++i == count)
            return false;
    }
    return true;
}

// The number from j up to the separator, then past the separators; false at the line's end.
bool numberField(const char *bytes, int count, int &j, char separator, qint64 *value)
{
    // On "03-15-24" from 0 with '-', the value is 3 and j ends at 3, on the '1'. Repeated
    // separators are passed as one.
    const int start = j;
    if (!skipWhile(bytes, count, j, separator, false))
        return false;
    *value = readNumber(bytes + start, j - start);
    return skipWhile(bytes, count, j, separator, true);
}

// "NAME.EXT;version  blocks  DD-MON-YYYY HH:MM ..."
int parseVms(ListingLine *line, const char *bytes, int count, int semicolon)
{
    line->name = bytes;
    line->nameLength = semicolon;
    // At least one byte must remain before ".DIR": "DOCS.DIR;1" has its semicolon at 8 and gives
    // "DOCS".
    if (semicolon > 4 && std::memcmp(bytes + semicolon - 4, ".DIR", 4) == 0) {
        line->nameLength -= 4;
        line->directory = true;
    } else {
        line->file = true;
    }

    // The four skips pass the version, blanks, the block count and blanks, ending on the day. The
    // size stays 0, as blocks are not bytes.
    int i = semicolon;
    // Version and size in blocks.
    if (!skipWhile(bytes, count, i, ' ', false) || !skipWhile(bytes, count, i, ' ', true)
        || !skipWhile(bytes, count, i, ' ', false) || !skipWhile(bytes, count, i, ' ', true))
        return 0;
    int j = i;
    qint64 day = 0;
    if (!numberField(bytes, count, j, '-', &day))
        return 0;
    i = j;
    if (!skipWhile(bytes, count, j, '-', false))
        return 0;
    const int month = monthOf(bytes + i, j - i);
    if (month < 0)
        return 0;
    if (!skipWhile(bytes, count, j, '-', true))
        return 0;
    qint64 year = 0;
    qint64 hour = 0;
    if (!numberField(bytes, count, j, ' ', &year) || !numberField(bytes, count, j, ':', &hour))
        return 0;
    i = j;
    // Minutes end at a blank or at the colon before seconds; a line ending right after them does
    // not parse.
    while (bytes[j] != ':' && bytes[j] != ' ') {
        if (++j == count)
            return 0;
    }
    const qint64 minute = readNumber(bytes + i, j - i);
    line->modificationTime = utcSeconds(year, month, day) + hour * 3600 + minute * 60;
    return 1;
}

// "MM-DD-YY  HH:MMAM  <DIR>|size  name"
int parseMsDos(ListingLine *line, const char *bytes, int count)
{
    int j = 0;
    qint64 month = 0;
    qint64 day = 0;
    qint64 year = 0;
    qint64 hour = 0;
    if (!numberField(bytes, count, j, '-', &month) || !numberField(bytes, count, j, '-', &day)
        || !numberField(bytes, count, j, ' ', &year) || !numberField(bytes, count, j, ':', &hour))
        return 0;
    // utcSeconds counts months from 0.
    month -= 1;
    // Two-digit years split at 50: 24 becomes 2024 and 99 becomes 1999. The second test leaves
    // 2024 alone.
    if (year < 50)
        year += 2000;
    if (year < 1000)
        year += 1900;
    int i = j;
    while (bytes[j] != 'A' && bytes[j] != 'P') {
        if (++j == count)
            return 0;
    }
    const qint64 minute = readNumber(bytes + i, j - i);
    // 12 AM is hour 0 and 12 PM is 0 + 12; 01 PM becomes 13.
    if (hour == 12)
        hour = 0;
    if (bytes[j] == 'A' && ++j == count)
        return 0;
    if (bytes[j] == 'P') {
        hour += 12;
        if (++j == count)
            return 0;
    }
    if (bytes[j] == 'M' && ++j == count)
        return 0;
    if (!skipWhile(bytes, count, j, ' ', true))
        return 0;
    // Folders show a word in angle brackets where files show the size, so their size stays 0.
    if (bytes[j] == '<') {
        line->directory = true;
        if (!skipWhile(bytes, count, j, ' ', false))
            return 0;
    } else {
        i = j;
        if (!skipWhile(bytes, count, j, ' ', false))
            return 0;
        if (!readSize(bytes + i, j - i, &line->size))
            return 0;
        line->file = true;
    }
    if (!skipWhile(bytes, count, j, ' ', true))
        return 0;
    setName(line, bytes, j, count);
    line->modificationTime = utcSeconds(year, month, day) + hour * 3600 + minute * 60;
    return 1;
}

int parseLine(ListingLine *line, const char *bytes, int count)
{
    if (bytes[0] == '+')
        return parseEplf(line, bytes, count);
    // Tested before the semicolon, which a UNIX file name may contain. The semicolon in turn comes
    // before the digit test, as a VMS name may begin with a digit.
    if (isUnixType(bytes[0]))
        return parseUnix(line, bytes, count);
    const void *semicolon = std::memchr(bytes, ';', size_t(count));
    if (semicolon)
        return parseVms(line, bytes, count, int(static_cast<const char *>(semicolon) - bytes));
    if (bytes[0] >= '0' && bytes[0] <= '9')
        return parseMsDos(line, bytes, count);
    return 0;
}

} // namespace

int parseListingLine(ListingLine *line, const char *bytes, int count)
{
    *line = ListingLine();
    // The parsers read the first byte without a check of their own, so short input stops here.
    if (!bytes || count < 2)
        return 0;
    if (parseLine(line, bytes, count))
        return 1;
    // A line that does not parse leaves nothing half-filled.
    *line = ListingLine();
    return 0;
}
