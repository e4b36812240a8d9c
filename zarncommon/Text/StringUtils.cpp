/*
 * Text helpers that convert, compare, clean and generate strings, mostly as independent functions
 * returning a new string. Some build on others: splitTextForSearch passes its pieces through
 * normalizeTextForSearch, and xmlCharactersOnly scans and then copies with one shared character
 * test. replaceFirstOccurrence and removeLastChar differ in that they edit the caller's string in
 * place. The only changing state kept here is the counter behind generateUniqueId; the other
 * function-level statics are constant tables and patterns built on first use.
 */
#include "StringUtils.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <atomic>

QString StringUtils::byteArrayToString(const QByteArray &bytes, int base)
{
    // QString::number knows digits for bases up to 36 only. In base 16 the byte 10 becomes "0a",
    // the padding keeping two characters per byte so that hexaStringToByteArray can read the pairs
    // back.
    base = qMin(base, 36);
    QString out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        out += QString::number(quint8(c), base).rightJustified(2, QLatin1Char('0'));
    return out;
}

// Only the first character changes; the rest keeps its case, so "hELLO" gives "HELLO".
QString StringUtils::capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

namespace {
// Leading decimal digits of a version component; false when there is none.
bool leadingNumber(const QString &component, qlonglong &value)
{
    // "3rc1" yields 3. "rc1" leaves an empty string, which toLongLong refuses, so the component
    // counts as having no number; digits too many for 64 bits fail the same way.
    int end = 0;
    while (end < component.size() && component.at(end) >= QLatin1Char('0') && component.at(end) <= QLatin1Char('9'))
        ++end;
    bool ok = false;
    value = component.left(end).toLongLong(&ok);
    return ok;
}
} // namespace

// result is 1 when a is newer, -1 when b is newer, else 0. The return value tells only whether the
// components that were read started with digits; on false, result stays 0.
bool StringUtils::compareVersion(const QString &a, const QString &b, int &result)
{
    result = 0;
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    for (int i = 0; i < partsA.size(); ++i) {
        qlonglong numberA = 0;
        qlonglong numberB = 0;
        if (!leadingNumber(partsA.at(i), numberA))
            return false;
        // A component missing from b counts as 0, so that «1.2.1» is newer than «1.2».
        if (i < partsB.size() && !leadingNumber(partsB.at(i), numberB))
            return false;
        // Numbers are compared, not text, so 1.10 is above 1.9. The first difference decides and
        // later components are not read: "2.x" against "1.0" returns true with result 1.
        if (numberA != numberB) {
            result = numberA > numberB ? 1 : -1;
            return true;
        }
    }
    return true;
}

QString StringUtils::endl()
{
    return QStringLiteral("\r\n");
}

QString StringUtils::escapeQuotes(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
}

// Replaces the keys in one pass over the text. Inserted values are not searched again, so a value
// that contains another key is left as it is, and the outcome does not hang on the order of the
// hash.
QString StringUtils::fillTemplate(const QString &text, const QHash<QString, QString> &values)
{
    QStringList keys;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // An empty key would match at every position without moving forward, and key.at(0) below
        // needs at least one character.
        if (!it.key().isEmpty())
            keys << it.key();
    }
    if (keys.isEmpty())
        return text;
    // Longest first, so that where one key begins another, such as "name" and "nameFull", the
    // longer one wins.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // A quick filter: the key list is tried only at positions whose character starts some key.
    QString firstChars;
    for (const QString &key : qAsConst(keys)) {
        if (!firstChars.contains(key.at(0)))
            firstChars += key.at(0);
    }

    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    // Everything before copied is already in out. With the key "%n%" standing for "X", the text
    // "a%n%b" matches at 1: "a" and "X" are appended, i and copied move to 4, and the tail "b"
    // follows after the loop.
    int copied = 0;
    int i = 0;
    while (i < text.size()) {
        const QString *found = nullptr;
        if (firstChars.contains(text.at(i))) {
            for (const QString &key : qAsConst(keys)) {
                if (view.mid(i).startsWith(key)) {
                    found = &key;
                    break;
                }
            }
        }
        if (!found) {
            ++i;
            continue;
        }
        out += view.mid(copied, i - copied);
        out += values.value(*found);
        i += found->size();
        copied = i;
    }
    out += view.mid(copied);
    return out;
}

// Tries the plain name first, then numbers from 1 upward. With base "Page", pattern "-%1",
// extension "html" and the existing names Page.html and page-1.html, the result is Page-2.html.
QString StringUtils::findNoExistantName(const QStringList &existing, const QString &base,
                                        const QString &pattern, const QString &extension)
{
    QString name = base.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Prefix");
    // The number has to appear in the candidate; without a %1 each round would build the same name
    // and the loop would never end.
    QString fill = pattern;
    if (!fill.contains(QLatin1String("%1")))
        fill += QStringLiteral("%1");
    QString suffix = extension;
    if (!suffix.isEmpty() && !suffix.startsWith(QLatin1Char('.')))
        suffix.prepend(QLatin1Char('.'));

    QString candidate = name + suffix;
    // The comparison ignores case, so names differing only in case count as taken. replace() edits
    // in place, hence the copy of fill that keeps %1 for the next round.
    for (int n = 1; existing.contains(candidate, Qt::CaseInsensitive); ++n)
        candidate = name + QString(fill).replace(QLatin1String("%1"), QString::number(n)) + suffix;
    return candidate;
}

QString StringUtils::formatDurationFromMSec(quint64 ms)
{
    // There is no unit for days: whole days are counted in the hours.
    const quint64 seconds = ms / 1000;
    // For 3723004 ms, seconds is 3723, which gives h 1, m 62 % 60 = 2 and s 3; the rest is 4, so
    // the text is "1h 2mn 3s 4ms ". Zero units are left out, each unit written brings a trailing
    // space, and 0 ms gives an empty string.
    const quint64 h = seconds / 3600;
    const quint64 m = (seconds / 60) % 60;
    const quint64 s = seconds % 60;
    QString out;
    if (h > 0)
        out += QStringLiteral("%1h ").arg(h);
    if (m > 0)
        out += QStringLiteral("%1mn ").arg(m);
    if (s > 0)
        out += QStringLiteral("%1s ").arg(s);
    const quint64 rest = ms - (h * 3600000 + m * 60000 + s * 1000);
    if (rest != 0)
        out += QStringLiteral("%1ms ").arg(rest);
    return out;
}

QString StringUtils::formatDurationFromSec(quint64 seconds)
{
    return formatDurationFromMSec(seconds * 1000);
}

QString StringUtils::formatRealForInput(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a decimal point; otherwise 100 with no decimals would shrink to 1.
    // "2.50" becomes "2.5", and "3.00" loses its point as well and becomes "3".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString StringUtils::generateUUID()
{
    return QUuid::createUuid().toString();
}

QString StringUtils::generateUniqueId(const void *pointer)
{
    // Milliseconds and a truncated address repeat when an address is reused within a
    // millisecond or two 64-bit addresses share their low half: a process-wide counter takes the
    // address's place. It starts at a random value so that two runs do not share ids either.
    Q_UNUSED(pointer)
    static std::atomic<quint32> counter{QRandomGenerator::system()->generate()};
    // fetch_add hands each concurrent caller a different number, so ids made in the same
    // millisecond still differ.
    const qint32 sequence = qint32(counter.fetch_add(1));
    return QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QString::number(sequence, 36);
}

QString StringUtils::getRandomString(int length)
{
    static const QString chars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString out;
    out.reserve(length);
    // 62 is the length of chars (26 + 26 + 10) and an exclusive bound, so the index runs from 0 to
    // 61. Change both together.
    for (int i = 0; i < length; ++i)
        out += chars.at(int(QRandomGenerator::global()->bounded(62)));
    return out;
}

// Reads two characters per byte. A pair that is no number in the base is skipped, and a single
// last character is read alone: "abc" in base 16 gives the bytes 0xab and 0x0c.
QByteArray StringUtils::hexaStringToByteArray(const QString &text, int base)
{
    base = qMin(base, 36);
    QByteArray out;
    for (int i = 0; i < text.size(); i += 2) {
        bool ok = false;
        const uint value = text.mid(i, 2).toUInt(&ok, base);
        if (ok)
            out.append(char(value & 0xFF));
    }
    return out;
}

QString StringUtils::joinWithSlashes(const QStringList &list)
{
    return list.join(QLatin1Char('/'));
}

QString StringUtils::normalizeTextForSearch(const QString &text)
{
    static const QRegularExpression notKept(QStringLiteral("[^a-zA-Z0-9\\s\\-]"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // pattern then removes the mark: "Été-1!" becomes "ete-1". Letters with no ASCII base, such as
    // Cyrillic ones, are removed altogether.
    QString out = text.normalized(QString::NormalizationForm_D);
    out.remove(notKept);
    return out.simplified().toLower();
}

QString StringUtils::removeAccents(const QString &text)
{
    // accented and plain run in parallel: the character at an index is replaced by the string at
    // the same index, so an entry must be added to both at the same place. Strings allow two
    // letters, as in "Œuvre" to "OEuvre".
    static const QString accented = QStringLiteral(
        "ŠŒŽšœžŸ¥µÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýÿ");
    static const QStringList plain = {
        QStringLiteral("S"), QStringLiteral("OE"), QStringLiteral("Z"), QStringLiteral("s"),
        QStringLiteral("oe"), QStringLiteral("z"), QStringLiteral("Y"), QStringLiteral("Y"),
        QStringLiteral("u"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
        QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("AE"),
        QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E"),
        QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("I"),
        QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("O"),
        QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("O"),
        QStringLiteral("O"), QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("U"),
        QStringLiteral("U"), QStringLiteral("Y"), QStringLiteral("s"), QStringLiteral("a"),
        QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"),
        QStringLiteral("a"), QStringLiteral("ae"), QStringLiteral("c"), QStringLiteral("e"),
        QStringLiteral("e"), QStringLiteral("e"), QStringLiteral("e"), QStringLiteral("i"),
        QStringLiteral("i"), QStringLiteral("i"), QStringLiteral("i"), QStringLiteral("o"),
        QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("o"),
        QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("u"),
        QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("y"),
        QStringLiteral("y")};
    Q_ASSERT(accented.size() == plain.size());

    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Only precomposed characters are found; a letter followed by a separate combining accent
        // passes through unchanged.
        const int index = accented.indexOf(c);
        if (index >= 0)
            out += plain.at(index);
        else
            out += c;
    }
    return out;
}

void StringUtils::removeLastChar(QString &text)
{
    text.chop(1);
}

// Edits text itself and returns the same reference, so calls can be chained; text without a match
// stays as it was.
QString &StringUtils::replaceFirstOccurrence(QString &text, const QString &before, const QString &after)
{
    const int index = text.indexOf(before);
    if (index >= 0)
        text.replace(index, before.size(), after);
    return text;
}

QString &StringUtils::replaceFirstOccurrence(QString &text, const QRegularExpression &expression,
                                             const QString &captureName, const QString &after)
{
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch())
        return text;
    // Only the span of the named group is replaced, and the rest of the match stays. The start is
    // -1 when the group took no part in the match, and text is then left alone.
    const int start = match.capturedStart(captureName);
    if (start < 0)
        return text;
    text.replace(start, match.capturedLength(captureName), after);
    return text;
}

QString StringUtils::richTextToBold(const QString &text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

QStringList StringUtils::splitTextForSearch(const QString &text)
{
    // Combining marks count as part of a word, so a decomposed accent does not cut it in two.
    // Hyphens do separate: "Hello, world-wide" gives hello, world and wide.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}\\p{M}_]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = text.simplified().toLower().split(separators, Qt::SkipEmptyParts);
    QStringList out;
    out.reserve(pieces.size());
    for (const QString &piece : pieces)
        out << normalizeTextForSearch(piece);
    return out;
}

QString StringUtils::stringLoremIpsum()
{
    return QStringLiteral(
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Donec viverra enim quis quam "
        "bibendum, at blandit nibh sollicitudin. Donec scelerisque risus et nulla sollicitudin "
        "pretium. Maecenas turpis neque, semper quis gravida nec, semper quis ligula. Pellentesque "
        "nec risus non sem aliquam feugiat et id lacus. Cras ornare nibh mauris, eget sagittis magna "
        "gravida eu. Pellentesque dapibus sodales ligula, vitae scelerisque leo condimentum tempus. "
        "Sed aliquet iaculis maximus.");
}

QString StringUtils::systemMainFamily()
{
    return QStringLiteral("Segoe UI");
}

namespace {

// What becomes of one UTF-16 unit, or of a pair. The scan and the copy both go by this verdict, so
// they cannot disagree.
enum class XmlCharacter { Kept, Dropped, Space, SurrogatePair };

XmlCharacter xmlCharacterAt(QStringView text, int i)
{
    const char16_t u = text.at(i).unicode();
    // Pairs are tested first because isXmlCharacter refuses a surrogate on its own. A lone half
    // therefore falls through and is dropped.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return XmlCharacter::SurrogatePair;
    if (StringUtils::isXmlCharacter(u))
        return XmlCharacter::Kept;
    // Vertical tab and form feed separate words, so they turn into a space instead of joining
    // their neighbours.
    return u == 0x0B || u == 0x0C ? XmlCharacter::Space : XmlCharacter::Dropped;
}

// The index of the first character to change, or -1.
int firstNonXmlCharacter(QStringView text)
{
    for (int i = 0; i < text.size(); ++i) {
        switch (xmlCharacterAt(text, i)) {
        case XmlCharacter::Kept:
            break;
        case XmlCharacter::SurrogatePair:
            // Steps over the low half, which would be taken for a lone surrogate if looked at by
            // itself.
            ++i;
            break;
        default:
            return i;
        }
    }
    return -1;
}

} // namespace

// Expects a whole code point, not a UTF-16 half: the surrogate range, 0xFFFE and 0xFFFF are
// refused, as in the XML 1.0 character range.
bool StringUtils::isXmlCharacter(char32_t code)
{
    return (code >= 0x20 && code < 0xD800) || code == 0x9 || code == 0xA || code == 0xD
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

QString StringUtils::xmlCharactersOnly(const QString &text)
{
    const int first = firstNonXmlCharacter(text);
    // Text with nothing to change is returned as it is, without building a new string.
    if (first < 0)
        return text;
    QString out;
    out.reserve(text.size());
    out.append(text.constData(), first);
    // Starts at the first character to change, since the part before it was copied whole. For
    // example 'a', 0x0B, 'b', 0x01, 'c' becomes "a bc".
    for (int i = first; i < text.size(); ++i) {
        switch (xmlCharacterAt(text, i)) {
        case XmlCharacter::Kept:
            out.append(text.at(i));
            break;
        case XmlCharacter::SurrogatePair:
            out.append(text.at(i));
            // The increment takes the low half and also moves the loop past it.
            out.append(text.at(++i));
            break;
        case XmlCharacter::Space:
            out.append(QLatin1Char(' '));
            break;
        case XmlCharacter::Dropped:
            break;
        }
    }
    return out;
}
