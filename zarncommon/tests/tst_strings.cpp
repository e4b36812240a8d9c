/*
 * Checks the StringUtils text functions against tables of inputs and expected results. Qt Test
 * calls a `_data` function first to fill a table, then runs the function of the same name once per
 * row, where QFETCH reads the columns back by name and type. Work that doesn't suit a table, such
 * as ids made by several threads or random text, sits in single functions that check form and
 * distinctness instead of exact values. The class has no fields, so rows and tests pass nothing to
 * each other and don't depend on order.
 */
#include "zarncommon/Text/StringUtils.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <thread>
#include <vector>

// Qt Test finds the tests through the meta-object, so a test must stay a private slot, and its
// table must carry the test's name plus `_data`. A renamed half would no longer be paired with the
// other.
class TestStrings : public QObject
{
    Q_OBJECT

private slots:
    void compareVersion_data();
    void compareVersion();
    void findNoExistantName_data();
    void findNoExistantName();
    void formatDuration_data();
    void formatDuration();
    void formatRealForInput_data();
    void formatRealForInput();
    void byteArrayToString_data();
    void byteArrayToString();
    void hexaStringToByteArray_data();
    void hexaStringToByteArray();
    void splitTextForSearch_data();
    void splitTextForSearch();
    void normalizeTextForSearch_data();
    void normalizeTextForSearch();
    void removeAccents_data();
    void removeAccents();
    void smallTextHelpers();
    void replaceFirstOccurrence_data();
    void replaceFirstOccurrence();
    void fillTemplate_data();
    void fillTemplate();
    void generateUniqueIdNeverRepeatsAcrossThreads();
    void generatedTextsHaveTheirForm();
    void xmlCharactersOnly_data();
    void xmlCharactersOnly();
};

void TestStrings::compareVersion_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");

    QTest::newRow("numeric, not textual") << "1.10" << "1.9" << true << 1;
    QTest::newRow("older") << "1.9" << "1.10" << true << -1;
    // The components of a set how far the comparison goes: what b has beyond them is not looked
    // at, while what b lacks counts as 0. Swapping the arguments therefore doesn't just flip the
    // sign: "1.2" against "1.2.5" gives 0, but "1.2.1" against "1.2" gives 1.
    QTest::newRow("extra component of b ignored") << "1.2" << "1.2.0" << true << 0;
    QTest::newRow("b longer still equal") << "1.2" << "1.2.5" << true << 0;
    QTest::newRow("missing component of b counts as 0") << "1.2.1" << "1.2" << true << 1;
    QTest::newRow("missing zero component of b") << "1.2.0" << "1.2" << true << 0;
    QTest::newRow("leading digits only") << "2b" << "2a" << true << 0;
    // Only the digits at the start of a component count, so "0-rc1" reads as 0 and ties with 0;
    // then 3 against 2 decides, giving 1.
    QTest::newRow("pre-release suffix") << "0-rc1.3" << "0.2" << true << 1;
    QTest::newRow("component without digit") << "1.x" << "1.0" << false << 0;
    QTest::newRow("b component without digit") << "1.0" << "1.x" << false << 0;
    // The first components, 2 and 1, already settle the result, so the unreadable x and y don't
    // turn the return value to false.
    QTest::newRow("difference before unreadable part") << "2.x" << "1.y" << true << 1;
    QTest::newRow("empty a") << "" << "1" << false << 0;
    QTest::newRow("empty component") << "1..2" << "1.0.2" << false << 0;
}

void TestStrings::compareVersion()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ok);
    QFETCH(int, result);

    // 42 is not a result any row expects, so a row passes only if the function writes its output.
    // That includes the rows returning false, which must set it to 0.
    int actual = 42;
    QCOMPARE(StringUtils::compareVersion(a, b, actual), ok);
    QCOMPARE(actual, result);
}

void TestStrings::findNoExistantName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    // "page" takes the base name and "Page (1)" the first numbered one, both matched without
    // regard to case, so the number goes on to 2.
    QTest::newRow("case ignored") << QStringList{"page", "Page (1)"} << "Page" << " (%1)" << ""
                                  << "Page (2)";
    QTest::newRow("free base") << QStringList{"Other"} << "New folder" << " (%1)" << ""
                               << "New folder";
    QTest::newRow("base simplified") << QStringList{} << "  New \t  folder " << " (%1)" << ""
                                     << "New folder";
    // A base of white space only simplifies to nothing and is replaced by "Prefix", and an empty
    // pattern puts the bare number after it. "Prefix" and "prefix1" are taken, which leaves
    // "Prefix2".
    QTest::newRow("empty base and pattern") << QStringList{"Prefix", "prefix1"} << "  " << ""
                                            << "" << "Prefix2";
    // Without %1 in the pattern the number follows it, so "-" gives "-1". The extension "txt" gets
    // its dot added, and the next row shows that ".txt" doesn't get a second one.
    QTest::newRow("pattern without placeholder") << QStringList{"a.txt"} << "a" << "-" << "txt"
                                                 << "a-1.txt";
    QTest::newRow("extension with dot, case ignored")
        << QStringList{"A.TXT", "a_1.txt"} << "a" << "_%1" << ".txt" << "a_2.txt";
}

void TestStrings::findNoExistantName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, base);
    QFETCH(QString, pattern);
    QFETCH(QString, extension);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::findNoExistantName(existing, base, pattern, extension), expected);
}

void TestStrings::formatDuration_data()
{
    QTest::addColumn<quint64>("ms");
    QTest::addColumn<QString>("expected");

    // Pieces equal to zero are left out, so a zero duration has none and gives an empty string.
    // Each piece written ends in a space, the last one included.
    QTest::newRow("zero") << quint64(0) << "";
    QTest::newRow("one second") << quint64(1000) << "1s ";
    QTest::newRow("milliseconds only") << quint64(999) << "999ms ";
    QTest::newRow("skips zero pieces") << quint64(61001) << "1mn 1s 1ms ";
    // 3723004 ms is 3600000 + 2 × 60000 + 3 × 1000 + 4, one piece for each unit.
    QTest::newRow("every piece") << quint64(3723004) << "1h 2mn 3s 4ms ";
    QTest::newRow("hour exactly") << quint64(3600000) << "1h ";
    // Hours are the largest unit and don't wrap at 24, so 25 hours stay "25h".
    QTest::newRow("days counted in hours") << quint64(25 * 3600000ULL + 1) << "25h 1ms ";
}

void TestStrings::formatDuration()
{
    QFETCH(quint64, ms);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::formatDurationFromMSec(ms), expected);
    // Whole seconds must read the same through the function that takes seconds. Rows with a
    // millisecond remainder are left out because the division would lose it.
    if (ms % 1000 == 0)
        QCOMPARE(StringUtils::formatDurationFromSec(ms / 1000), expected);
}

void TestStrings::formatRealForInput_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing zeros") << 1.5 << 3 << "1.5";
    QTest::newRow("point removed") << 2.0 << 3 << "2";
    // Trailing zeros may go only when they follow a decimal point. With 0 decimals the text is
    // "10", and stripping it blindly would leave "1".
    QTest::newRow("no decimals keeps integer zeros") << 10.0 << 0 << "10";
    QTest::newRow("small fraction") << 0.1 << 2 << "0.1";
    QTest::newRow("hundred") << 100.0 << 2 << "100";
    QTest::newRow("rounded") << 1.23456 << 2 << "1.23";
    QTest::newRow("negative") << -0.5 << 6 << "-0.5";
    QTest::newRow("price") << 19.99 << 6 << "19.99";
}

void TestStrings::formatRealForInput()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::formatRealForInput(value, decimals), expected);
}

void TestStrings::byteArrayToString_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("expected");

    // The length is given explicitly in these rows because a constructor that looks for the
    // terminator would stop at a zero byte, as in "\x00\x01" below.
    QTest::newRow("hex") << QByteArray("\x0a\xff", 2) << 16 << "0aff";
    QTest::newRow("hex zero byte") << QByteArray("\x00\x01", 2) << 16 << "0001";
    // Each byte is converted by itself and padded to at least two digits. 0x0a is digit a, written
    // "0a"; 0xff is 255 = 7 × 32 + 31, written "7v".
    QTest::newRow("base 32") << QByteArray("\x0a\xff", 2) << 32 << "0a7v";
    // Two digits are a minimum, not a fixed width: 5 in base 2 takes three. Such output can't be
    // cut back into bytes by pairs.
    QTest::newRow("binary, longer than two") << QByteArray("\x05", 1) << 2 << "101";
    // Digits and letters together give 36 symbols, so base 40 is lowered to 36: 255 = 7 × 36 + 3,
    // written "73".
    QTest::newRow("base above 36 taken as 36") << QByteArray("\xff", 1) << 40 << "73";
    QTest::newRow("empty") << QByteArray() << 16 << "";
}

void TestStrings::byteArrayToString()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, base);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::byteArrayToString(bytes, base), expected);
}

void TestStrings::hexaStringToByteArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    // The text is read two characters at a time: "0a", "Ff" and "z1". The last pair is dropped
    // whole, without using its readable 1, and the bytes before it are kept.
    QTest::newRow("unreadable piece skipped") << "0aFfz1" << QByteArray("\x0a\xff", 2);
    // A single character left at the end is read as a byte of its own, so "1" becomes 0x01.
    QTest::newRow("odd length") << "0a1" << QByteArray("\x0a\x01", 2);
    QTest::newRow("empty") << "" << QByteArray();
    // The input is built by byteArrayToString while the table is filled, so this row ties the two
    // functions together. The bytes include zero and values on both sides of 0x80, where padding
    // or sign mistakes would show.
    QTest::newRow("round trip of a digest") << StringUtils::byteArrayToString(QByteArray("\x00\x7f\x80\xfe", 4), 16)
                                            << QByteArray("\x00\x7f\x80\xfe", 4);
}

void TestStrings::hexaStringToByteArray()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    QCOMPARE(StringUtils::hexaStringToByteArray(text, 16), expected);
}

void TestStrings::splitTextForSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("apostrophe, hyphen, comma") << QString::fromUtf8("L'été-indien, 2016")
                                               << QStringList{"l", "ete", "indien", "2016"};
    // The underscore is not a separator, so it forms a piece, which then normalizes to nothing.
    // The empty piece keeps its place in the list, unlike the gaps between neighbouring
    // separators, which give no piece at all.
    QTest::newRow("underscore piece stays empty") << "a _ b" << QStringList{"a", "", "b"};
    QTest::newRow("other script stays empty") << QString::fromUtf8("tokyo 東京")
                                              << QStringList{"tokyo", ""};
    // The accents here are separate U+0301 characters. They must vanish without splitting the
    // word, or "ete" would come out in several pieces.
    QTest::newRow("combining mark inside a word") << QString::fromUtf8("e\u0301te\u0301")
                                                  << QStringList{"ete"};
    QTest::newRow("only separators") << " -- , " << QStringList{};
    QTest::newRow("upper case") << QString::fromUtf8("ÉCOLE--Ouverte") << QStringList{"ecole", "ouverte"};
}

void TestStrings::splitTextForSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    QCOMPARE(StringUtils::splitTextForSearch(text), expected);
}

void TestStrings::normalizeTextForSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("accents and punctuation") << QString::fromUtf8("Éléphant, rosé !") << "elephant rose";
    // The hyphen survives here, whereas splitTextForSearch cuts at it.
    QTest::newRow("hyphen kept") << "Jean-Luc" << "jean-luc";
    QTest::newRow("no-break space is white space") << QString::fromUtf8("a\u00a0b") << "a b";
    // Removing the middle word leaves two spaces side by side, which must come out as one.
    QTest::newRow("other scripts removed") << QString::fromUtf8("x 東京 y") << "x y";
    // Œ is dropped because Unicode gives it no decomposition into base letters. removeAccents
    // differs: it turns the same letter into "OE".
    QTest::newRow("ligature has no decomposition") << QString::fromUtf8("Œuvre") << "uvre";
}

void TestStrings::normalizeTextForSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::normalizeTextForSearch(text), expected);
}

void TestStrings::removeAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ligature and umlaut") << QString::fromUtf8("Œuvre à Zürich") << "OEuvre a Zurich";
    // Some letters become two, such as Œ to OE and æ to ae, so the result can be longer than the
    // input and positions in the two texts don't match.
    QTest::newRow("whole table")
        << QString::fromUtf8("ŠŒŽšœžŸ¥µÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýÿ")
        << "SOEZsoezYYuAAAAAAAECEEEEIIIIDNOOOOOOUUUUYsaaaaaaaeceeeeiiiionoooooouuuuyy";
    // ţ keeps its mark although ÿ loses its own, so only the listed characters are replaced. The
    // emoji, a surrogate pair in QString, must come through whole.
    QTest::newRow("others kept") << QString::fromUtf8("ÿ-€ 東 😀 ţ") << QString::fromUtf8("y-€ 東 😀 ţ");
}

void TestStrings::removeAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(StringUtils::removeAccents(text), expected);
}

void TestStrings::smallTextHelpers()
{
    // Empty input must not be indexed for a first letter. QString compares null and empty as
    // equal, so this doesn't tell which of the two comes back.
    QCOMPARE(StringUtils::capitalize(QString()), QString());
    QCOMPARE(StringUtils::capitalize(QString::fromUtf8("élan vital")), QString::fromUtf8("Élan vital"));
    QCOMPARE(StringUtils::escapeQuotes(QStringLiteral("say \"hi\"")), QStringLiteral("say \\\"hi\\\""));
    QCOMPARE(StringUtils::endl(), QStringLiteral("\r\n"));
    QCOMPARE(StringUtils::joinWithSlashes({"a", "b", "c"}), QStringLiteral("a/b/c"));
    QCOMPARE(StringUtils::richTextToBold(QStringLiteral("x")), QStringLiteral("<b>x</b>"));

    QString text = QStringLiteral("ab");
    StringUtils::removeLastChar(text);
    QCOMPARE(text, QStringLiteral("a"));
    // Removing from an already empty string must leave it empty.
    text.clear();
    StringUtils::removeLastChar(text);
    QCOMPARE(text, QString());
}

void TestStrings::replaceFirstOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("capture");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");

    // An empty capture name selects the plain-text overload.
    QTest::newRow("first only") << "aXbXc" << "X" << "" << "YY" << "aYYbXc";
    QTest::newRow("case sensitive") << "axbXc" << "X" << "" << "Y" << "axbYc";
    QTest::newRow("absent") << "abc" << "X" << "" << "Y" << "abc";
    // The pattern matches "width: 10", but only the text of group v is replaced, so "width: "
    // stays, as does the second match.
    QTest::newRow("named group of first match") << "width: 10px; width: 20px" << "width: (?<v>\\d+)"
                                                << "v" << "5" << "width: 5px; width: 20px";
    // The pattern matches "y" while its optional group captures nothing. There is then no place to
    // put the new text, and the string stays as it was.
    QTest::newRow("group not taking part") << "y" << "(?<a>x)?y" << "a" << "Z" << "y";
    QTest::newRow("no match") << "abc" << "(?<a>\\d)" << "a" << "Z" << "abc";
}

void TestStrings::replaceFirstOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, capture);
    QFETCH(QString, after);
    QFETCH(QString, expected);

    QString inOut = text;
    const QString *returned = capture.isEmpty()
        ? &StringUtils::replaceFirstOccurrence(inOut, pattern, after)
        : &StringUtils::replaceFirstOccurrence(inOut, QRegularExpression(pattern), capture, after);
    QCOMPARE(inOut, expected);
    // Both overloads edit the caller's string and return a reference to it. Comparing addresses
    // catches a returned copy, which comparing text would miss.
    QCOMPARE(returned, &inOut);
}

using Values = QHash<QString, QString>;

void TestStrings::fillTemplate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");

    const Values ab{{"{{A}}", "a"}, {"{{B}}", "b"}};
    QTest::newRow("every occurrence") << "{{A}} {{B}} {{A}}" << ab << "a b a";
    QTest::newRow("adjacent") << "{{A}}{{B}}{{A}}" << ab << "aba";
    QTest::newRow("unknown placeholder stays") << "{{A}}{{C}}{{B}}" << ab << "a{{C}}b";
    QTest::newRow("case sensitive") << "{{a}} {{A}}" << ab << "{{a}} a";
    QTest::newRow("unclosed") << "{{A} {{A" << ab << "{{A} {{A";
    QTest::newRow("empty text") << "" << ab << "";
    QTest::newRow("no values") << "{{A}}" << Values() << "{{A}}";
    QTest::newRow("empty value") << "x{{A}}y{{B}}" << Values{{"{{A}}", ""}, {"{{B}}", ""}} << "xy";
    // An empty key would match at every position, so it must be skipped while the other keys still
    // work.
    QTest::newRow("empty key ignored") << "x{{A}}" << Values{{"", "!"}, {"{{A}}", "a"}} << "xa";
    QTest::newRow("value holding its own placeholder")
        << "<{{A}}>" << Values{{"{{A}}", "[{{A}}]"}} << "<[{{A}}]>";
    QTest::newRow("value holding a later placeholder")
        << "{{A}}|{{B}}" << Values{{"{{A}}", "{{B}}"}, {"{{B}}", "b"}} << "{{B}}|b";
    QTest::newRow("value holding an earlier placeholder")
        << "{{A}}|{{B}}" << Values{{"{{A}}", "a"}, {"{{B}}", "{{A}}"}} << "a|{{A}}";
    // Inserted values are not searched again. Replacing key by key would first give "{{B}}{{B}}"
    // and then "{{A}}{{A}}"; a single pass over the original text gives the swapped pair.
    QTest::newRow("values swapped")
        << "{{A}}{{B}}" << Values{{"{{A}}", "{{B}}"}, {"{{B}}", "{{A}}"}} << "{{B}}{{A}}";
    // The inserted "{{" and the following "B}}" form a placeholder only in the output, so it must
    // stay as text even though B has a value.
    QTest::newRow("value completing a placeholder with the text after it")
        << "{{A}}B}}" << Values{{"{{A}}", "{{"}, {"{{B}}", "b"}} << "{{B}}";
    // Values are literal text: sequences that mean a captured group in a regular expression
    // replacement must come out unchanged.
    QTest::newRow("dollar and backslash kept")
        << "{{A}}" << Values{{"{{A}}", "$1 \\1 $& \\\\ ${x}"}} << "$1 \\1 $& \\\\ ${x}";
    // "$DATE" is also the start of "$DATE_TIME". If the shorter key were taken first, the text
    // would begin with "d_TIME", and a hash gives no order to rely on.
    QTest::newRow("longest key wins")
        << "$DATE_TIME $DATE" << Values{{"$DATE", "d"}, {"$DATE_TIME", "t"}} << "t d";
    QTest::newRow("other delimiters") << "<x><$SL_ENTRIES></x>" << Values{{"<$SL_ENTRIES>", "<$SL_ENTRIES>!"}}
                                      << "<x><$SL_ENTRIES>!</x>";
}

void TestStrings::fillTemplate()
{
    QFETCH(QString, text);
    // The alias is needed here: the comma in QHash<QString, QString> would be read by the macro as
    // separating two arguments.
    QFETCH(Values, values);
    QFETCH(QString, expected);
    QCOMPARE(StringUtils::fillTemplate(text, values), expected);
}

void TestStrings::generateUniqueIdNeverRepeatsAcrossThreads()
{
    // Element ids are made with the element's address; a freed and reused address, or many ids
    // asked within one millisecond, must still give distinct ids.
    const int threadCount = 8;
    const int perThread = 20000;
    // All threads pass this one address, so it can't help to tell ids apart. Being static, it can
    // be used in the lambda without a capture.
    static const int sharedObject = 0;
    // The vector gets its full size before any thread starts and never grows. Each thread writes
    // only to its own element, so no lock is needed and the references stay valid.
    std::vector<QStringList> ids(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&ids, t] {
            ids[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i)
                ids[t] << StringUtils::generateUniqueId(&sharedObject);
        });
    }
    // The lists may be read only after all threads have ended. The checks also wait until here
    // because a failed one returns at once, and destroying a thread that is still joinable
    // terminates the program.
    for (std::thread &thread : threads)
        thread.join();

    QSet<QString> distinct;
    const QRegularExpression form(QStringLiteral("^[0-9a-z]+-?[0-9a-z]+$"));
    for (const QStringList &list : ids) {
        for (const QString &id : list) {
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            distinct.insert(id);
        }
    }
    // The set drops duplicates, so a single repeated id makes it smaller than the 160000 ids asked
    // for.
    QCOMPARE(distinct.size(), threadCount * perThread);
}

void TestStrings::generatedTextsHaveTheirForm()
{
    // The braces and lower-case digits are part of the expected form; upper-case hexadecimal would
    // fail.
    const QRegularExpression uuid(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QVERIFY(uuid.match(StringUtils::generateUUID()).hasMatch());
    QVERIFY(StringUtils::generateUUID() != StringUtils::generateUUID());

    const QString random = StringUtils::getRandomString(64);
    // The random text differs between runs, so only its length and its alphabet can be checked.
    QCOMPARE(random.size(), 64);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")).match(random).hasMatch());
    QCOMPARE(StringUtils::getRandomString(0), QString());

    QVERIFY(StringUtils::stringLoremIpsum().startsWith(QLatin1String("Lorem ipsum dolor sit amet, ")));
    QVERIFY(StringUtils::stringLoremIpsum().endsWith(QLatin1String("Sed aliquet iaculis maximus.")));
}

void TestStrings::xmlCharactersOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const auto with = [](char16_t c) { return QStringLiteral("a") + QChar(c) + QStringLiteral("b"); };
    QTest::newRow("plain") << QStringLiteral("Caf\u00e9 \U0001F600 <&>") << QStringLiteral("Caf\u00e9 \U0001F600 <&>");
    QTest::newRow("tab, line feed, carriage return") << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
    QTest::newRow("U+0000") << with(0x0000) << QStringLiteral("ab");
    QTest::newRow("U+0002") << with(0x0002) << QStringLiteral("ab");
    QTest::newRow("U+001F") << with(0x001F) << QStringLiteral("ab");
    // Vertical tab and form feed are not allowed in XML 1.0 either, but they become a space
    // instead of vanishing, so the words around them don't run together.
    QTest::newRow("vertical tab separates words") << with(0x000B) << QStringLiteral("a b");
    QTest::newRow("form feed separates words") << with(0x000C) << QStringLiteral("a b");
    QTest::newRow("U+FFFE") << with(0xFFFE) << QStringLiteral("ab");
    QTest::newRow("U+FFFF") << with(0xFFFF) << QStringLiteral("ab");
    QTest::newRow("U+FFFD kept") << with(0xFFFD) << with(0xFFFD);
    QTest::newRow("U+007F and U+0085 kept") << QStringLiteral("a\u007f\u0085b") << QStringLiteral("a\u007f\u0085b");
    // Half of a surrogate pair is no character and is dropped, while the complete pair in the last
    // row must be kept.
    QTest::newRow("lone high surrogate") << with(0xD83D) << QStringLiteral("ab");
    QTest::newRow("lone low surrogate") << with(0xDE00) << QStringLiteral("ab");
    QTest::newRow("high surrogate at the end") << QStringLiteral("ab") + QChar(0xD83D) << QStringLiteral("ab");
    QTest::newRow("pair after a dropped character")
        << QStringLiteral("\u0002\U0001F600\u000C") << QStringLiteral("\U0001F600 ");
}

void TestStrings::xmlCharactersOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString kept = StringUtils::xmlCharactersOnly(text);
    QCOMPARE(kept, expected);
    // What an XML writer then writes reads back as the same text.
    QString document;
    QXmlStreamWriter writer(&document);
    writer.writeTextElement(QStringLiteral("t"), kept);
    // The round trip is a second check, independent of the table: the kept text must pass a real
    // writer and reader without an error.
    QVERIFY(!writer.hasError());
    QXmlStreamReader reader(document);
    QVERIFY(reader.readNextStartElement());
    // A reader takes a carriage return for a line feed.
    QCOMPARE(reader.readElementText(), QString(expected).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Text that needs no change must come back sharing its data with the input, not as an equal
    // copy. This relies on expected still being intact, which is why the replacement above works
    // on a temporary copy.
    if (text == expected)
        QVERIFY(kept.isSharedWith(text));
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_GUILESS_MAIN(TestStrings)
#include "tst_strings.moc"
