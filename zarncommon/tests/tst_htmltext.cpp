/*
 * Checks, mostly row by row, how text is turned into HTML, CSS, JavaScript and PHP source. A slot
 * whose name ends in _data fills a table, and the slot of the same name without that ending runs
 * once per row, fetches the columns and compares. Functions that write to a stream are captured as
 * a string first, so their exact output, line feeds included, can be compared. The last two tests
 * go further: they build a script from awkward texts, run it with php or node, and compare what
 * the script prints with the text that went in.
 */
#include "testsupport/TestSupport.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/JsCodeHelpers.h"
#include "zarncommon/Text/PhpCodeHelpers.h"
#include "zarncommon/Text/PhpUtil.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QColor>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using StreamWriter = std::function<void(QTextStream *)>;
// Lets a callable be stored in a QVariant, which a test table needs to hold it as a column and to
// give it back through QFETCH.
Q_DECLARE_METATYPE(StreamWriter)

namespace {

// Captures what a writer puts on a stream, so that functions taking a QTextStream can be compared
// as plain strings. The writer gets a pointer that is valid during the call alone.
QString written(const StreamWriter &write)
{
    QString out;
    TextStreamUTF8 stream(&out, QIODevice::ReadWrite);
    write(&stream);
    // The stream is still alive when out is returned, so anything it holds back has to be pushed
    // into out first.
    stream.flush();
    return out;
}

// Returns false when the file cannot be opened or the text cannot be written. Truncate replaces an
// earlier file of the same path.
bool writeUtf8File(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    TextStreamUTF8 stream(&file);
    stream << text;
    // The status is read after the flush, because a failed write of buffered text shows up no
    // earlier than that.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

// The decoded lines a script printed, one Base64 text per line.
QStringList decodedLines(const QByteArray &out)
{
    // The outer trim removes the final line feed, which would otherwise add an empty entry to the
    // list. The inner one removes a carriage return left by a platform that ends lines with two
    // characters. Output that is empty still yields one empty string, so a comparison by count
    // fails rather than passes.
    QStringList lines;
    for (const QByteArray &line : out.trimmed().split('\n'))
        lines << QString::fromUtf8(QByteArray::fromBase64(line.trimmed()));
    return lines;
}

} // namespace

// Qt Test finds the tests by name among the private slots. A test and its table must keep matching
// names, and the column names in the table must match the QFETCH variables.
class TestHtmlText : public QObject
{
    Q_OBJECT

private slots:
    void decodeFromHtmlText_data();
    void decodeFromHtmlText();
    void encodeSrcUrlWithFullyAmpersands_data();
    void encodeSrcUrlWithFullyAmpersands();
    void encodeToJavascriptText_data();
    void encodeToJavascriptText();
    void textWithoutHtmlTags_data();
    void textWithoutHtmlTags();
    void compliantNames_data();
    void compliantNames();
    void colorToCss_data();
    void colorToCss();
    void cssFontFamilyName_data();
    void cssFontFamilyName();
    void cssFontFamilyList_data();
    void cssFontFamilyList();
    void cssFontFamilyListRoundTrip_data();
    void cssFontFamilyListRoundTrip();
    void smallHtmlHelpers();
    void formatPhpString_data();
    void formatPhpString();
    void phpVariantValue_data();
    void phpVariantValue();
    void jsVariantValue_data();
    void jsVariantValue();
    void writeConstant_data();
    void writeConstant();
    void phpContainers_data();
    void phpContainers();
    void formatJavascriptObject_data();
    void formatJavascriptObject();
    void hostileTextThroughPhp_data();
    void hostileTextThroughPhp();
    void hostileTextThroughJavascript_data();
    void hostileTextThroughJavascript();

private:
    // Declared outside the slots section so that Qt Test does not run it as a test; the two
    // hostileTextThrough tables call it.
    void hostileRows();
};

void TestHtmlText::decodeFromHtmlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal reference") << "a&#233;b" << QString::fromUtf8("aéb");
    // The first character that is not a digit ends the number. A semicolon would be consumed, but
    // the blank here belongs to the text and stays.
    QTest::newRow("reference without semicolon") << "&#65 x" << "A x";
    QTest::newRow("named reference kept") << "x&amp;y" << "x&amp;y";
    QTest::newRow("no-break space") << "a&nbsp;b" << "a b";
    QTest::newRow("almost nbsp") << "&nice" << "&nice";
    // This row and the next fix where decoding starts. From the ampersand to the end there are
    // three characters here, and the text is left alone; in "&#66" there are four, and it decodes
    // to "B".
    QTest::newRow("ampersand among the last three") << "ab&#6" << "ab&#6";
    QTest::newRow("reference at the very end") << "&#66" << "B";
    // The expected text is joined from pieces because a NUL inside a C string literal would end
    // the conversion to QString early.
    QTest::newRow("no digit gives code 0") << "x&#;yz" << QString("x") + QChar(0) + "yz";
    // 128512 is 0x1F600, which does not fit one QChar and must come out as a surrogate pair.
    QTest::newRow("outside the basic plane") << "&#128512;!" << QString::fromUtf8("😀!");
    // The number is above 0x10FFFF and also too large for 32 bits, so it must neither wrap round
    // to some other character nor be cut; one replacement character stands for the whole
    // reference.
    QTest::newRow("beyond Unicode") << "&#99999999999;" << QString(QChar(QChar::ReplacementCharacter));
    QTest::newRow("adjacent references") << "&#72;&#105;" << "Hi";
}

void TestHtmlText::decodeFromHtmlText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(HTMLUtils::decodeFromHtmlText(text), expected);
}

void TestHtmlText::encodeSrcUrlWithFullyAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The part before the last dot is encoded and the extension is copied, here with its capitals.
    // The ampersand becomes %26, so the result needs no further escaping in an HTML attribute on
    // its account.
    QTest::newRow("space and ampersand") << "my photo&co.JPG" << "my%20photo%26co.JPG";
    QTest::newRow("no dot") << "readme" << "readme";
    // A plus is encoded since many readers of a query take a bare one for a blank. The hex digits
    // are lower case, unlike those of encodeSrcUrl.
    QTest::newRow("plus") << "a+b.png" << "a%2bb.png";
    QTest::newRow("kept characters and letters of any script")
        << QString::fromUtf8("dir/été_1-2.x#y?z=3.jpg") << QString::fromUtf8("dir/été_1-2.x#y?z=3.jpg");
    // The blank before the last dot is encoded and the one after it is not, which shows that the
    // text after the dot is copied unchanged.
    QTest::newRow("extension unchanged") << "a b.c d" << "a%20b.c d";
    // The euro sign U+20AC is three bytes in UTF-8, e2 82 ac, and each byte gets its own percent
    // escape. Accented letters in the row above are kept instead, because they are letters and
    // this is a symbol.
    QTest::newRow("symbol as UTF-8 bytes") << QString::fromUtf8("prix 5€.png") << "prix%205%e2%82%ac.png";
    QTest::newRow("emoji as UTF-8 bytes") << QString::fromUtf8("😀.png") << "%f0%9f%98%80.png";
    // A tab is code 9 and needs the leading zero, as a percent escape has two hex digits.
    QTest::newRow("control character padded") << "a\tb.png" << "a%09b.png";
}

void TestHtmlText::encodeSrcUrlWithFullyAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(HTMLUtils::encodeSrcUrlWithFullyAmpersands(text), expected);
}

void TestHtmlText::encodeToJavascriptText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("apostrophe") << "it's" << "it\\u0027s";
    QTest::newRow("double quote") << "\"" << "\\u0022";
    QTest::newRow("backslash") << "a\\" << "a\\u005c";
    QTest::newRow("accented letter") << QString::fromUtf8("é") << "\\u00e9";
    QTest::newRow("line feed") << "a\nb" << "a\\nb";
    QTest::newRow("tab and carriage return dropped") << "a\tb\r" << "ab";
    // U+200B is an invisible format character; it disappears without leaving an escape.
    QTest::newRow("format character dropped") << QString::fromUtf8("a\u200bb") << "ab";
    // Escaping the opening bracket is enough: the HTML parser no longer sees an end tag, while
    // JavaScript reads the same text back. The closing bracket stays as it is.
    QTest::newRow("closing script tag") << "</script>" << "\\u003c/script>";
    QTest::newRow("comment opener") << "<!--" << "\\u003c!--";
    QTest::newRow("line separators") << QString::fromUtf8("\u2028\u2029") << "\\u2028\\u2029";
    // U+1F600 is the pair d83d de00 in UTF-16, and JavaScript takes one four-digit escape for each
    // half.
    QTest::newRow("emoji as a surrogate pair") << QString::fromUtf8("a😀") << "a\\ud83d\\ude00";
    // One half stands before a letter and the other at the end, so neither has its partner next to
    // it.
    QTest::newRow("lone surrogates dropped")
        << QString("a") + QChar(0xd83d) + "b" + QChar(0xde00) << "ab";
    QTest::newRow("private use dropped") << QString("a") + QChar(0xe000) << "a";
}

void TestHtmlText::encodeToJavascriptText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(HTMLUtils::encodeToJavascriptText(text), expected);
}

void TestHtmlText::textWithoutHtmlTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noBreak");
    QTest::addColumn<QString>("expected");

    // With noBreak set, each blank becomes &nbsp;, while the markup characters turn into decimal
    // references: 60 for the opening bracket and 38 for the ampersand. The next row has the same
    // text with the flag off.
    QTest::newRow("no-break spaces") << "a<b & c" << true << "a&#60;b&nbsp;&#38;&nbsp;c";
    QTest::newRow("ordinary spaces") << "a<b & c" << false << "a&#60;b &#38; c";
    QTest::newRow("quotes and closing bracket") << "\"x\">'" << false << "&#34;x&#34;&#62;'";
    // The line feed survives as reference 10, whereas the tab and the carriage return in the next
    // row are removed.
    QTest::newRow("line feed") << "a\nb" << false << "a&#10;b";
    QTest::newRow("controls dropped") << "a\tb\rc" << false << "abc";
    QTest::newRow("accents kept") << QString::fromUtf8("été") << false << QString::fromUtf8("été");
    QTest::newRow("emoji kept as a pair") << QString::fromUtf8("a😀b") << false << QString::fromUtf8("a😀b");
    // The low half comes first and the high half last, so the two are in the wrong order as well
    // as apart.
    QTest::newRow("lone surrogates dropped")
        << QString("a") + QChar(0xde00) + "b" + QChar(0xd83d) << false << "ab";
}

void TestHtmlText::textWithoutHtmlTags()
{
    QFETCH(QString, text);
    QFETCH(bool, noBreak);
    QFETCH(QString, expected);

    QCOMPARE(HTMLUtils::textWithoutHtmlTags(text, noBreak), expected);
}

void TestHtmlText::compliantNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cssId");
    QTest::addColumn<QString>("cssClass");

    // Outer blanks and braces are removed in both forms. The inner hyphen turns into an underscore
    // for the id and stays for the class; the next row shows the opposite change, an underscore
    // turned into a hyphen for the class.
    QTest::newRow("braces, blanks, hyphen") << " {a-b} " << "a_b" << "a-b";
    QTest::newRow("underscore") << "my_class" << "my_class" << "my-class";
    QTest::newRow("uuid") << "{12345678-aaaa-bbbb}" << "12345678_aaaa_bbbb" << "12345678-aaaa-bbbb";
}

void TestHtmlText::compliantNames()
{
    QFETCH(QString, text);
    QFETCH(QString, cssId);
    QFETCH(QString, cssClass);

    QCOMPARE(HTMLUtils::formatCompliantcssId(text), cssId);
    // A folder name follows the same rule as an id, so both are compared with one column.
    QCOMPARE(HTMLUtils::formatCompliantFolder(text), cssId);
    QCOMPARE(HTMLUtils::formatCompliantcssClassName(text), cssClass);
}

void TestHtmlText::colorToCss_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");

    QTest::newRow("opaque") << QColor(255, 0, 0) << "#ff0000";
    QTest::newRow("opaque lower-case digits") << QColor(0xAB, 0xCD, 0xEF) << "#abcdef";
    QTest::newRow("transparent") << QColor(255, 0, 0, 0) << "rgba(255,0,0,0)";
    // Alpha is written as a fraction of 255 with six significant digits: 128 / 255 gives 0.501961.
    QTest::newRow("half") << QColor(10, 20, 30, 128) << "rgba(10,20,30,0.501961)";
    // One step below full alpha must still give the rgba form; rounding it to opaque would choose
    // the short hex form and lose the transparency.
    QTest::newRow("almost opaque") << QColor(1, 2, 3, 254) << "rgba(1,2,3,0.996078)";
}

void TestHtmlText::colorToCss()
{
    QFETCH(QColor, color);
    QFETCH(QString, expected);

    QCOMPARE(HTMLUtils::colorToCss(color), expected);
}

void TestHtmlText::cssFontFamilyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one word") << "Lobster" << "Lobster";
    QTest::newRow("blank") << "Open Sans" << "'Open Sans'";
    QTest::newRow("hyphen and digits") << "Zilla-Slab2" << "Zilla-Slab2";
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("Noto€Sérif") << QString::fromUtf8("Noto€Sérif");
    // A CSS identifier cannot begin with a digit, so the name needs quotes, while digits further
    // on, as in the row for Zilla-Slab2, do not.
    QTest::newRow("starts with a digit") << "3Dumb" << "'3Dumb'";
    // Unquoted, this word is the CSS keyword for a generic family. The quotes make it the name of
    // a font, and the next row shows the same for a keyword in any letter case.
    QTest::newRow("generic family") << "serif" << "'serif'";
    QTest::newRow("CSS-wide keyword") << "Inherit" << "'Inherit'";
    // The blank after the hex digits belongs to the escape and ends it. It matters when the next
    // character is itself a hex digit: in the row "rule added", \7d and the b of body would
    // otherwise read as the single code 7db.
    QTest::newRow("comment opened") << "Lob/*ster" << "'Lob\\2f \\2a ster'";
    QTest::newRow("comment closed") << "Lob*/ster" << "'Lob\\2a \\2f ster'";
    QTest::newRow("rule added") << "Evil}body{color:red" << "'Evil\\7d body\\7b color\\3a red'";
    QTest::newRow("declaration ended") << "a;color:red" << "'a\\3b color\\3a red'";
    QTest::newRow("single quote") << "Lob'ster" << "'Lob\\27 ster'";
    QTest::newRow("double quote") << "Lob\"ster" << "'Lob\\22 ster'";
    QTest::newRow("backslash") << "Lob\\ster" << "'Lob\\5c ster'";
    QTest::newRow("style element end") << "</style>" << "'\\3c \\2f style\\3e '";
    QTest::newRow("ampersand") << "a&quot;b" << "'a\\26 quot\\3b b'";
    QTest::newRow("line break") << "a\nb" << "'a\\a b'";
    // CSS cannot express code zero or half a surrogate pair, not even as an escape, so both this
    // row and the next expect the replacement character fffd.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << "'a\\fffd b'";
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) << "'a\\fffd '";
    QTest::newRow("outside the basic plane") << QString::fromUtf8("a😀") << QString::fromUtf8("a😀");
    QTest::newRow("blanks around") << "  Lobster " << "Lobster";
    // Other spaces are characters of the name, which a reader of text would take for blanks.
    QTest::newRow("no-break space") << QString::fromUtf8("Open\u00a0Sans") << QString::fromUtf8("'Open\u00a0Sans'");
    QTest::newRow("ideographic space") << QString::fromUtf8("Noto\u3000Sans") << QString::fromUtf8("'Noto\u3000Sans'");
    // A long name must come out whole, without being cut or quoted.
    const QString longName(200, QLatin1Char('x'));
    QTest::newRow("200 characters") << longName << longName;
}

// A name comes out as one family: bare, or one CSS string that nothing inside can end and that
// holds no character a style element, a style attribute or a plain reader of rules would read.
void TestHtmlText::cssFontFamilyName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString written = HTMLUtils::cssFontFamilyName(name);
    QCOMPARE(written, expected);
    if (written.startsWith(QLatin1Char('\''))) {
        // Accepts a quoted string made of harmless characters and of escapes, where an escape is a
        // backslash, one to six lower-case hex digits and one blank. For 'a\3b color\3a red' it
        // matches a, the escape 3b, the letters of color, the escape 3a and the letters of red. An
        // unescaped semicolon or quote in between makes it fail.
        static const QRegularExpression oneString(QStringLiteral("^'([^'\\\\\"<>&\\n{};:,/*]|\\\\[0-9a-f]{1,6} )*'$"));
        QVERIFY2(oneString.match(written).hasMatch(), qPrintable(written));
    }
    // Read back as a list, the family is the name itself, but for what CSS cannot hold.
    const bool exact = !name.contains(QChar(0)) && !name.contains(QChar(0xD800));
    // The names with a NUL or a lone 0xD800 come back as another text, since fffd was written in
    // their place. The search goes by single code units, so the emoji row, whose first half is
    // 0xD83D, still counts as exact.
    QCOMPARE(HTMLUtils::isCssFontFamilyName(name), exact);
    if (exact)
        QCOMPARE(HTMLUtils::cssFontFamilyList(written), written);
}

void TestHtmlText::cssFontFamilyList_data()
{
    QTest::addColumn<QString>("families");
    QTest::addColumn<QString>("expected");

    // Already in the form the writer produces, with quotes around the one name that has a blank
    // and a comma and a blank between families. That lets other rows append it to both input and
    // expected text.
    const QString arial = QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif");
    // The bare sans-serif at the end stays bare. In a list it is the generic keyword, while
    // cssFontFamilyName takes its argument as the name of a font and would quote it.
    QTest::newRow("a safe stack") << arial << arial;
    QTest::newRow("a web font as a font box stores it")
        << "Open Sans, " + arial << "'Open Sans', " + arial;
    // The quotes change from double to single and a blank is added after the comma, so equal lists
    // end up with equal text.
    QTest::newRow("quoted in double quotes") << "\"Trebuchet MS\",Arial" << "'Trebuchet MS', Arial";
    QTest::newRow("one name") << "Arial" << "Arial";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("empty families left out") << " , Arial,, " << "Arial";
    QTest::newRow("blanks inside a bare name") << "Open   Sans" << "'Open Sans'";
    // The escape is decoded to an apostrophe and then encoded again, so the input comes back
    // unchanged and the backslash is not escaped a second time.
    QTest::newRow("escapes read back") << "'Lob\\27 ster', serif" << "'Lob\\27 ster', serif";
    QTest::newRow("rule added") << "Evil}body{color:red, " + arial << "'Evil\\7d body\\7b color\\3a red', " + arial;
    QTest::newRow("comment opened") << "Lob/*ster, " + arial << "'Lob\\2f \\2a ster', " + arial;
    // A quote in the middle of a bare name does not open a string. It is escaped as part of the
    // name, and the comma after it still separates two families.
    QTest::newRow("string left open") << "Lob'ster, Arial" << "'Lob\\27 ster', Arial";
    // With no closing quote there is no string, so the opening quote becomes a character of the
    // name and the family ends at the comma. Reading on to the end would have swallowed Arial.
    QTest::newRow("string never closed") << "'Lobster, Arial" << "'\\27 Lobster', Arial";
    // Something follows the closing quote, so the whole item is read as a bare name and both
    // quotes are escaped.
    QTest::newRow("text after a string") << "'a'b, Arial" << "'\\27 a\\27 b', Arial";
    QTest::newRow("declaration ended") << "Arial;color:red" << "'Arial\\3b color\\3a red'";
    // One blank ends an escape; any other character after it is the name's.
    QTest::newRow("escape followed by a no-break space")
        << QString::fromUtf8("'Star\\2a\u00a0Font', Arial") << QString::fromUtf8("'Star\\2a \u00a0Font', Arial");
    // A name that an earlier writer wrote bare keeps its no-break space.
    QTest::newRow("bare name holding a no-break space")
        << QString::fromUtf8("Open\u00a0Sans, Arial") << QString::fromUtf8("'Open\u00a0Sans', Arial");
    QTest::newRow("style element end") << "Arial</style><script>x()</script>"
                                       << "'Arial\\3c \\2f style\\3e \\3c script\\3e x()\\3c \\2f script\\3e '";
}

// A stored list is written family by family: what a font box offers comes out alike or
// equivalent, anything else as names that stay inside the declaration.
void TestHtmlText::cssFontFamilyList()
{
    QFETCH(QString, families);
    QFETCH(QString, expected);
    const QString written = HTMLUtils::cssFontFamilyList(families);
    QCOMPARE(written, expected);
    // Writing a written list again must change nothing. Otherwise a stored list would gain escapes
    // or quotes at each pass.
    QCOMPARE(HTMLUtils::cssFontFamilyList(written), written);
}

void TestHtmlText::cssFontFamilyListRoundTrip_data()
{
    QTest::addColumn<QStringList>("names");

    // Built from their codes, because in an editor these spaces look like ordinary blanks.
    const QString nbsp(QChar(0x00A0));
    const QString ideographic(QChar(0x3000));
    QTest::newRow("no-break space inside") << QStringList{"Open" + nbsp + "Sans", "Arial"};
    QTest::newRow("ideographic space inside") << QStringList{"Noto" + ideographic + "Sans", "serif"};
    // Trimming that treats this character as a blank would lose it and name a different font. The
    // next row puts such a space at the start.
    QTest::newRow("no-break space at the end") << QStringList{"Lobster" + nbsp, "Arial"};
    QTest::newRow("ideographic space at the start") << QStringList{ideographic + "Mincho"};
    QTest::newRow("every kind of name in one list")
        << QStringList{"Star* Font", "Open/Sans", "Lob'ster", "A" + nbsp + ideographic + "B", "sans-serif"};
}

// What the writer writes, each reader gives back: the same families, blank for blank.
void TestHtmlText::cssFontFamilyListRoundTrip()
{
    QFETCH(QStringList, names);
    QStringList written;
    // The two generic keywords are joined as they are, because cssFontFamilyName would quote them
    // and make them names of fonts.
    for (const QString &name : names)
        written << (name == QLatin1String("sans-serif") || name == QLatin1String("serif") ? name
                                                                                           : HTMLUtils::cssFontFamilyName(name));
    const QString list = written.join(QStringLiteral(", "));
    QCOMPARE(HTMLUtils::cssFontFamilyList(list), list);
    QCOMPARE(HTMLUtils::cssFontFamilies(list), names);
    // Starts at an impossible position, so the check below fails if the call does not set it.
    int end = -1;
    QCOMPARE(HTMLUtils::cssFirstFontFamily(list, &end), names.first());
    // The position is where the first family ends in the list, quotes included. For 'Open Sans',
    // nine characters and two quotes, it is 11, the place of the comma. With a single family it is
    // the length of the list.
    QCOMPARE(end, names.size() > 1 ? list.indexOf(QStringLiteral(", ") + written.at(1)) : list.size());
}

void TestHtmlText::smallHtmlHelpers()
{
    // The closing brace is code 125 and the tilde 126, so these two lines fix the upper edge of
    // the characters left alone.
    QVERIFY(!HTMLUtils::codeCharMustBeEncoded('}'));
    QVERIFY(HTMLUtils::codeCharMustBeEncoded('~'));
    QVERIFY(HTMLUtils::codeCharMustBeEncoded('"'));
    QVERIFY(HTMLUtils::codeCharMustBeEncoded('&'));
    QVERIFY(HTMLUtils::codeCharMustBeEncoded('<'));
    QVERIFY(HTMLUtils::codeCharMustBeEncoded('>'));
    QVERIFY(!HTMLUtils::codeCharMustBeEncoded('\''));

    QCOMPARE(HTMLUtils::base64ForImageTagSource("ab"), QStringLiteral("data:image;base64,YWI="));
    QCOMPARE(HTMLUtils::base64ForSvgImageTagSource("<svg/>"),
             QStringLiteral("data:image/svg+xml;base64,PHN2Zy8+"));
    // Takes what follows the first comma of the data URI, decodes it and compares the six bytes
    // that open a GIF.
    QCOMPARE(QByteArray::fromBase64(HTMLUtils::tiniestInlineGifImage().section(',', 1).toLatin1()).left(6),
             QByteArray("GIF89a"));

    // Quotes in the content become references, so they cannot end the attribute they are placed
    // in.
    QCOMPARE(HTMLUtils::formatHtmlMetaName(QStringLiteral("description"), QStringLiteral("a \"b\" <c>")),
             QStringLiteral("<meta name=\"description\" content=\"a &#34;b&#34; &#60;c&#62;\"/>"));
    QCOMPARE(HTMLUtils::formatHtmlMetaHttpEqui(QStringLiteral("refresh"), QStringLiteral("5; url=a&b")),
             QStringLiteral("<meta http-equiv=\"refresh\" content=\"5; url=a&#38;b\"/>"));

    // Works on a whole address: the characters that divide it, such as the colon, question mark
    // and ampersand, are kept, the accented letter is encoded as UTF-8 bytes, and the hex digits
    // are in capitals.
    QCOMPARE(HTMLUtils::encodeSrcUrl(QString::fromUtf8("http://x.org/a b/é?q=1&r=2")),
             QStringLiteral("http://x.org/a%20b/%C3%A9?q=1&r=2"));
    // The end of a paragraph gives a line feed between the two, but none is left after the last
    // one.
    QCOMPARE(HTMLUtils::formatHtmlToPlainText(QStringLiteral("<p>a <b>b</b></p><p>c &amp; d</p>")),
             QStringLiteral("a b\nc & d"));
    // A path with and without the leading slash must give the same address, with three slashes
    // after the scheme.
    QCOMPARE(HTMLUtils::formatedLocalFile(QStringLiteral("tmp/x.png")), QStringLiteral("file:///tmp/x.png"));
    QCOMPARE(HTMLUtils::formatedLocalFile(QStringLiteral("/tmp/x.png")), QStringLiteral("file:///tmp/x.png"));

    QString text = QStringLiteral("a\nb\n");
    // Comparing addresses shows that the argument is changed in place and returned by reference,
    // not copied.
    QCOMPARE(&HTMLUtils::htmlBRreplace(text), &text);
    QCOMPARE(text, QStringLiteral("a<br>b<br>"));

    // Five groups joined by underscores and without braces, the form that formatCompliantcssId
    // gives for a UUID.
    const QRegularExpression id(QStringLiteral("^[0-9a-f]{8}_[0-9a-f]{4}_[0-9a-f]{4}_[0-9a-f]{4}_[0-9a-f]{12}$"));
    QVERIFY(id.match(HTMLUtils::generateUUID()).hasMatch());
}

void TestHtmlText::formatPhpString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("double quote") << "a\"b" << "\"a\\\"b\"";
    // PHP interpolates inside double quotes when it meets a dollar sign, also after a brace.
    // Escaping the dollar is enough, and the braces remain plain text.
    QTest::newRow("complex interpolation") << "{${phpinfo()}}" << "\"{\\${phpinfo()}}\"";
    QTest::newRow("variable") << "$x" << "\"\\$x\"";
    // Left single, the last backslash would escape the closing quote and the literal would run on
    // into the code after it.
    QTest::newRow("trailing backslash") << "a\\" << "\"a\\\\\"";
    QTest::newRow("escape sequence stays text") << "\\n\\x41" << "\"\\\\n\\\\x41\"";
    QTest::newRow("apostrophe and line feed as they are") << "it's\n" << "\"it's\n\"";
}

void TestHtmlText::formatPhpString()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(PhpUtil::formatPhpString(text), expected);
    QCOMPARE(PhpUtil::escapeAndQuotedPhpStringVariable(text), expected);
    // Outer white space is removed and inner runs become one blank before the text is quoted. For
    // "it's\n" both sides are the literal of "it's".
    QCOMPARE(PhpUtil::formatPhpSimplifiedString(QStringLiteral("  ") + text + QStringLiteral(" \t")),
             PhpUtil::formatPhpString(text.simplified()));
}

void TestHtmlText::phpVariantValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // The type decides the form: a QByteArray is copied as PHP code, here a constant name, and a
    // QString becomes a quoted literal. Text that comes from data therefore has to be passed as
    // QString.
    QTest::newRow("byte array as code") << QVariant(QByteArray("PHP_EOL")) << "PHP_EOL";
    QTest::newRow("text") << QVariant(QStringLiteral("x'y")) << "'x\\'y'";
    // A double quote is changed to an apostrophe and then escaped, so this writer does not give
    // back the text exactly. The tests that run a script allow for this with their apostrophed
    // value.
    QTest::newRow("double quote read back as apostrophe") << QVariant(QStringLiteral("a\"b")) << "'a\\'b'";
    QTest::newRow("backslash before apostrophe") << QVariant(QStringLiteral("a\\'")) << "'a\\\\\\''";
    QTest::newRow("dollar stays text") << QVariant(QStringLiteral("$x")) << "'$x'";
    QTest::newRow("true") << QVariant(true) << "1";
    QTest::newRow("false") << QVariant(false) << "0";
    // Doubles are written with six significant digits, so a third loses precision on the way.
    QTest::newRow("double") << QVariant(1.0 / 3.0) << "0.333333";
    QTest::newRow("whole double") << QVariant(2.0) << "2";
    QTest::newRow("int") << QVariant(-3) << "-3";
    // 2 to the power of 40 is 1099511627776, which shows that the value does not pass through a
    // 32-bit integer.
    QTest::newRow("long long") << QVariant(qlonglong(1) << 40) << "1099511627776";
    QTest::newRow("text list") << QVariant(QStringList{"a", "b'"}) << "['a','b\\'']";
    // The list of variants ends with a line feed and the list of texts above does not. The output
    // is compared exactly, so the difference is part of what callers get.
    QTest::newRow("variant list ends with a line feed") << QVariant(QVariantList{1, "x"}) << "[1,'x']\n";
    QTest::newRow("map") << QVariant(QVariantMap{{"a", 1}}) << "[\n'a'=>1\n]";
    // A key that is a whole number is written without quotes. PHP turns such a text key into an
    // integer anyway.
    QTest::newRow("hash") << QVariant(QVariantHash{{"7", "x"}}) << "[\n7=>'x'\n]";
    // An unsigned number does not take the path of int and long long: it is written as quoted
    // text, as is the date below.
    QTest::newRow("unsigned as text") << QVariant(7u) << "'7'";
    QTest::newRow("date as text") << QVariant(QDate(2020, 1, 2)) << "'2020-01-02'";
}

void TestHtmlText::phpVariantValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    QCOMPARE(written([&](QTextStream *s) { PhpCodeHelpers::formatVariantValue(s, value); }), expected);
}

void TestHtmlText::jsVariantValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QVariant(QStringLiteral("x'y")) << "'x\\'y'";
    QTest::newRow("double quote read back as apostrophe") << QVariant(QStringLiteral("a\"b")) << "'a\\'b'";
    QTest::newRow("backslash first") << QVariant(QStringLiteral("a\\")) << "'a\\\\'";
    // A raw carriage return or line feed inside a quoted JavaScript literal is a syntax error, so
    // these come out as escapes. The two Unicode separators are escaped in the same way.
    QTest::newRow("line terminators")
        << QVariant(QString::fromUtf8("a\r\nb\u2028c\u2029")) << "'a\\r\\nb\\u2028c\\u2029'";
    QTest::newRow("closing script tag") << QVariant(QStringLiteral("</script>")) << "'\\u003c/script>'";
    QTest::newRow("true") << QVariant(true) << "1";
    QTest::newRow("double") << QVariant(2.5) << "2.5";
    QTest::newRow("text list") << QVariant(QStringList{"a", "b"}) << "['a','b']";
    QTest::newRow("variant list ends with a line feed") << QVariant(QVariantList{1, true}) << "[1,1]\n";
    QTest::newRow("map as object") << QVariant(QVariantMap{{"b", 2}, {"a", "x"}}) << "{\n'a':'x','b':2\n}";
    // A QVariantHash has no fixed order, so the keys must be sorted before writing or the output
    // would differ from run to run.
    QTest::newRow("hash as object in key order")
        << QVariant(QVariantHash{{"b", 2}, {"a", 1}, {"c", 3}}) << "{\n'a':1,'b':2,'c':3\n}";
}

void TestHtmlText::jsVariantValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    QCOMPARE(written([&](QTextStream *s) { JsCodeHelpers::formatVariantValue(s, value); }), expected);
}

void TestHtmlText::writeConstant_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected");

    // With an empty comment the line ends right after the semicolon, without a blank or slashes.
    QTest::newRow("no comment") << QVariant(5) << "" << "const MAX=5;\n";
    QTest::newRow("comment") << QVariant(5) << "limit" << "const MAX=5; // limit\n";
    QTest::newRow("text") << QVariant(QStringLiteral("it's")) << "" << "const MAX='it\\'s';\n";
}

void TestHtmlText::writeConstant()
{
    QFETCH(QVariant, value);
    QFETCH(QString, comment);
    QFETCH(QString, expected);

    QCOMPARE(written([&](QTextStream *s) { PhpCodeHelpers::writeConstant(s, QStringLiteral("MAX"), value, comment); }),
             expected);
}

void TestHtmlText::phpContainers_data()
{
    using Write = StreamWriter;
    // The column holds the call itself, so one test body serves functions with different names and
    // parameters.
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("expected");

    // The lambdas below capture this map by value: they run after this method has returned, when a
    // reference to it would dangle.
    const QVariantMap map{{"2", true}, {"b", "x'y"}};
    QTest::newRow("map, numeric key as number")
        << Write([map](QTextStream *s) { PhpCodeHelpers::formatPhpMap(s, map); }) << "[\n2=>1,'b'=>'x\\'y'\n]";
    QTest::newRow("hash") << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpMap(s, QVariantHash{{"-4", 1.5}}); })
                          << "[\n-4=>1.5\n]";
    // A line feed follows the opening bracket and another precedes the closing one, so an empty
    // map still has both.
    QTest::newRow("empty map") << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpMap(s, QVariantMap()); })
                               << "[\n\n]";
    QTest::newRow("integer array") << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpArray(s, QList<int>{1, -2}); })
                                   << "[1,-2]";
    QTest::newRow("empty array") << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpArray(s, QStringList()); })
                                 << "[]";
    QTest::newRow("text array") << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpArray(s, QStringList{"a\"", "$b"}); })
                                << "['a\\'','$b']";
    // The inner list is written as a variant value and brings its own line feed, while the outer
    // array ends at its bracket.
    QTest::newRow("variant array")
        << Write([](QTextStream *s) { PhpCodeHelpers::formatPhpArray(s, QVariantList{1, "a", QVariantList{2}}); })
        << "[1,'a',[2]\n]";
    QTest::newRow("named integer array")
        << Write([](QTextStream *s) { PhpCodeHelpers::writePhpArray(s, QStringLiteral("IDS"), QList<int>{3}); })
        << "const IDS=[3];\n";
    QTest::newRow("named text array")
        << Write([](QTextStream *s) { PhpCodeHelpers::writePhpArray(s, QStringLiteral("T"), QStringList{"a"}); })
        << "const T=['a'];\n";
    QTest::newRow("named variant array")
        << Write([](QTextStream *s) { PhpCodeHelpers::writePhpArray(s, QStringLiteral("V"), QVariantList{true}); })
        << "const V=[1];\n";
    QTest::newRow("named map")
        << Write([map](QTextStream *s) { PhpCodeHelpers::writePhpMap(s, QStringLiteral("M"), map); })
        << "const M=[\n2=>1,'b'=>'x\\'y'\n];\n";
    // The pairs are given as B, A and come out as A, B, since a QVariantMap is sorted by key. The
    // keys are written bare as constant names, so they have to be valid PHP identifiers.
    QTest::newRow("class of constants")
        << Write([](QTextStream *s) {
               PhpCodeHelpers::writePhpMapAsClassOfConstants(s, QStringLiteral("Conf"), {{"B", 2}, {"A", "x"}});
           })
        << "\nclass Conf\n{\nconst A='x';\nconst B=2;\n}\n";
    QTest::newRow("javascript integer array")
        << Write([](QTextStream *s) { JsCodeHelpers::formatJavascriptArray(s, QList<int>{4, 5}); }) << "[4,5]";
    QTest::newRow("javascript variant array")
        << Write([](QTextStream *s) { JsCodeHelpers::formatJavascriptArray(s, QVariantList{"a", 1}); }) << "['a',1]";
}

void TestHtmlText::phpContainers()
{
    using Write = StreamWriter;
    QFETCH(Write, write);
    QFETCH(QString, expected);

    QCOMPARE(written(write), expected);
}

void TestHtmlText::formatJavascriptObject_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QVariantMap() << "{\n\n}";
    QTest::newRow("numeric key, ascending order")
        << QVariantMap{{"b", "x'y"}, {"2", true}} << "{\n2:1,'b':'x\\'y'\n}";
    // A minus sign cannot start a property name in a JavaScript object literal, so the key is
    // quoted. The PHP map writes -4 bare, because a PHP array key may be any expression.
    QTest::newRow("negative key as text") << QVariantMap{{"-1", 1}} << "{\n'-1':1\n}";
    QTest::newRow("nested") << QVariantMap{{"k", QVariantMap{{"x", 1}}}} << "{\n'k':{\n'x':1\n}\n}";
}

void TestHtmlText::formatJavascriptObject()
{
    QFETCH(QVariantMap, map);
    QFETCH(QString, expected);

    QCOMPARE(written([&](QTextStream *s) { JsCodeHelpers::formatJavascriptObject(s, map); }), expected);
}

// Fills the table shared by the PHP and JavaScript tests with texts that could end a literal,
// start an interpolation or close the script around them. QTest::newRow works on the current
// table, so this must be called from a _data slot.
void TestHtmlText::hostileRows()
{
    // What a double-quoted JavaScript literal of encodeToJavascriptText gives back: control
    // characters other than the line feed are dropped on purpose.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encodedBack");

    // For rows that encodeToJavascriptText does not shorten, the text read back equals the text
    // put in, so both columns get the same value.
    const auto row = [](const char *name, const QString &value) {
        QTest::newRow(name) << value << value;
    };
    row("complex interpolation", QStringLiteral("{${phpinfo()}}"));
    row("variable", QStringLiteral("$x and {$x}"));
    row("trailing backslash", QStringLiteral("a\\"));
    // The backslashes here are real characters of the value. If a writer left them single, PHP or
    // JavaScript would turn \x41 into the letter A.
    row("escape sequences", QStringLiteral("\\n\\t\\x41\\u{41}\\101"));
    row("apostrophe", QStringLiteral("'"));
    row("double quote", QStringLiteral("\""));
    row("closing script", QStringLiteral("</script><script>alert(1)</script>"));
    row("php closing tag", QStringLiteral("?><?php echo 1; ?>"));
    row("comment opener", QStringLiteral("<!--<script>"));
    row("line feed", QStringLiteral("one\ntwo"));
    row("line separators", QString::fromUtf8("a\u2028b\u2029c"));
    row("emoji", QString::fromUtf8("smile 😀!"));
    row("accented text", QString::fromUtf8("Élan à Zürich, œuvre"));
    // The carriage return and the tab are missing from the second column. Just the literal from
    // encodeToJavascriptText is compared with that column; the other writers have to keep both
    // characters.
    QTest::newRow("carriage return and tab") << QStringLiteral("a\r\n\tb") << QStringLiteral("a\nb");
}

void TestHtmlText::hostileTextThroughPhp_data()
{
    hostileRows();
}

void TestHtmlText::hostileTextThroughPhp()
{
    QFETCH(QString, value);
    SL_REQUIRE_PROGRAM(php, "php");

    // What the single-quoted writers give back, as they change a double quote to an apostrophe.
    // For rows without a double quote it equals value.
    const QString apostrophed = QString(value).replace(QLatin1Char('"'), QLatin1Char('\''));
    QString code;
    {
        // The stream lives in its own block, so it is destroyed, and its text complete in code,
        // before code is written to the file.
        TextStreamUTF8 s(&code, QIODevice::ReadWrite);
        s << "<?php\n";
        PhpCodeHelpers::writeConstant(&s, QStringLiteral("C"), value, QString());
        PhpCodeHelpers::writePhpMapAsClassOfConstants(&s, QStringLiteral("K"), {{"V", value}});
        s << "$plain = " << PhpUtil::formatPhpString(value) << ";\n";
        s << "$list = ";
        // The value is written twice and the script reads the second entry, so a first literal
        // that ends too early or too late shows up as well.
        PhpCodeHelpers::formatPhpArray(&s, QStringList{value, value});
        s << ";\n$map = ";
        // The value serves as key and as content, since keys are quoted by the writer too and need
        // the same check.
        PhpCodeHelpers::formatPhpMap(&s, QVariantMap{{value, value}});
        s << ";\n";
        // Base64 keeps a value that contains line feeds on one output line. The order of this list
        // must match the order of expected below.
        s << "foreach ([$plain, C, K::V, $list[1], $map[array_key_first($map)], array_key_first($map)] as $v)\n"
             "    echo base64_encode($v), \"\\n\";\n";
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("values.php"));
    QVERIFY(writeUtf8File(path, code));

    // The first run checks the syntax without executing anything, and a failure prints the
    // generated code. The second executes the file, with -n keeping a local php.ini from affecting
    // the output.
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), path});
    QVERIFY2(lint.exitCode == 0, qPrintable(QString::fromUtf8(lint.out + lint.err) + code));
    const TestSupport::ProcessResult run = TestSupport::run(php, {QStringLiteral("-n"), path});
    QVERIFY2(run.exitCode == 0, qPrintable(QString::fromUtf8(run.out + run.err)));

    // The first entry comes from formatPhpString, which keeps double quotes. The other five, from
    // the constant, the class constant, the list, the map content and the map key, had them
    // changed to apostrophes.
    const QStringList expected{value, apostrophed, apostrophed, apostrophed, apostrophed, apostrophed};
    QCOMPARE(decodedLines(run.out), expected);
}

void TestHtmlText::hostileTextThroughJavascript_data()
{
    hostileRows();
}

void TestHtmlText::hostileTextThroughJavascript()
{
    QFETCH(QString, value);
    QFETCH(QString, encodedBack);
    SL_REQUIRE_PROGRAM(node, "node");

    const QString apostrophed = QString(value).replace(QLatin1Char('"'), QLatin1Char('\''));
    QString code;
    {
        TextStreamUTF8 s(&code, QIODevice::ReadWrite);
        // encodeToJavascriptText returns the inside of a literal without quotes, so they are added
        // here.
        s << "const plain = \"" << HTMLUtils::encodeToJavascriptText(value) << "\";\n";
        s << "const list = ";
        JsCodeHelpers::formatJavascriptArray(&s, QStringList{value, value});
        s << ";\nconst object = ";
        JsCodeHelpers::formatJavascriptObject(&s, QVariantMap{{QStringLiteral("k"), value}});
        s << ";\nconst values = ";
        // This writer ends a list of variants with a line feed, so the semicolon lands on the next
        // line, which JavaScript accepts.
        JsCodeHelpers::formatVariantValue(&s, QVariantList{value});
        s << ";\nfor (const v of [plain, list[1], object.k, values[0]])\n"
             "    process.stdout.write(Buffer.from(v, 'utf8').toString('base64') + '\\n');\n";
    }
    // The same text must be able to sit inside an inline script element.
    QVERIFY2(!code.contains(QLatin1String("</script"), Qt::CaseInsensitive), qPrintable(code));
    // Inside a script element this opener can change how an HTML parser looks for the end tag, so
    // it must not appear even within a string.
    QVERIFY2(!code.contains(QLatin1String("<!--")), qPrintable(code));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("values.js"));
    QVERIFY(writeUtf8File(path, code));

    // Parses the file without running it, so a literal that breaks the syntax is reported together
    // with the code.
    const TestSupport::ProcessResult check = TestSupport::run(node, {QStringLiteral("--check"), path});
    QVERIFY2(check.exitCode == 0, qPrintable(QString::fromUtf8(check.out + check.err) + code));
    const TestSupport::ProcessResult run = TestSupport::run(node, {path});
    QVERIFY2(run.exitCode == 0, qPrintable(QString::fromUtf8(run.out + run.err)));

    // In the row with a carriage return and a tab, the first entry is "a\nb", and the other three
    // still hold "a\r\n\tb".
    const QStringList expected{encodedBack, apostrophed, apostrophed, apostrophed};
    QCOMPARE(decodedLines(run.out), expected);
}

// The test class is defined in a source file and uses Q_OBJECT, so the code generated by moc has
// to be included after it.
QTEST_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
