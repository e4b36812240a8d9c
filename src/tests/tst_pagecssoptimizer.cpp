/*
 * Pins down, on literal CSS, how PageCssOptimizer rewrites a page's style rules. The rewrite table
 * feeds each input through the optimizer twice, once with the filter given at construction and
 * once through an object that has already answered for another filter. A last test checks that
 * filters 1 and 2 split one page's rules between two outputs with none lost or doubled. Expected
 * texts are compared character by character, so blanks, rule order and line breaks are part of the
 * contract.
 */
#include "src/ComponentHtmlGeneration/PageCssOptimizer.h"

#include <QtTest>

class TestPageCssOptimizer : public QObject
{
    Q_OBJECT
private slots:
    void rewrite_data();
    void rewrite();
    void urlRulesAndOthersPartitionThePageCss();
};

void TestPageCssOptimizer::rewrite_data()
{
    QTest::addColumn<QString>("css");
    // The filter works as two bits: 1 keeps rules containing "url(", 2 keeps the others, and 3
    // keeps both kinds.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expected");

    const QString twoRulesOfA = QStringLiteral("#a{color:red;}\n#a{margin:0;}\n");
    QTest::newRow("empty input") << QString() << 3 << QString();
    // Declarations of a repeated selector are joined into one rule with the latest in front: color
    // then margin comes out as margin then color.
    QTest::newRow("one selector merged, later first") << twoRulesOfA << 2
                                                      << QStringLiteral("#a {margin:0;color:red;}\n");
    QTest::newRow("no url rule under filter 1") << twoRulesOfA << 1 << QString();
    QTest::newRow("url rule kept by filter 1")
        << QStringLiteral("#a{background-image:url(x.png);}\n") << 1
        << QStringLiteral("#a {background-image:url(x.png);}\n");
    QTest::newRow("url rule dropped by filter 2")
        << QStringLiteral("#a{background-image:url(x.png);}\n") << 2 << QString();
    // Uppercase URL( doesn't count as a url, so filter 2 keeps the rule.
    QTest::newRow("url test is case-sensitive")
        << QStringLiteral("#a{background:URL(x.png);}\n") << 2 << QStringLiteral("#a {background:URL(x.png);}\n");
    QTest::newRow("both filters keep everything")
        << QStringLiteral("#b{background:url(b.png);}\n#a{color:red;}\n") << 3
        << QStringLiteral("#a {color:red;}\n#b {background:url(b.png);}\n");
    // "#" is code 35 and "." is code 46, so the id rule goes ahead of the class rule that preceded
    // it in the input.
    QTest::newRow("sorted by character code")
        << QStringLiteral(".a{x:1;}\n#b{y:2;}\n") << 2 << QStringLiteral("#b {y:2;}\n.a {x:1;}\n");
    // Runs of blanks shrink to one and those at the ends go, but a single blank before a comma or
    // colon stays.
    QTest::newRow("whitespace simplified")
        << QStringLiteral("  #a ,\n\t#b  {  color : red;\n  }\n") << 2
        << QStringLiteral("#a , #b {color : red;}\n");
    // Outside quotes, the no-break space, U+2003 and the form feed are blanks like any other.
    QTest::newRow("every kind of blank simplified")
        << QStringLiteral("#a\r\n\u00a0#b{\tx:\u00a0\u2003 1;\r\n\f}\n") << 2
        << QStringLiteral("#a #b {x: 1;}\n");
    // The selectors alternate in the input, so merging can't depend on rules being neighbours: #b
    // collects x:3, x:2, x:1 across the #a rules.
    QTest::newRow("selectors read in turns, each merged latest first")
        << QStringLiteral("#b{x:1;}\n#a{y:1;}\n#b{x:2;}\n#a{y:2;}\n#b{x:3;}\n") << 2
        << QStringLiteral("#a {y:2;y:1;}\n#b {x:3;x:2;x:1;}\n");
    QTest::newRow("runs of blanks between single spaces")
        << QStringLiteral("#a{\n\tb: 1px 2px;\n\t\tc:d e;\n}\n") << 2 << QStringLiteral("#a {b: 1px 2px; c:d e;}\n");
    // The search has to go on after a "u" that starts no url, here the one in "radius".
    QTest::newRow("url found past other u letters")
        << QStringLiteral("#a{border-radius:0;background:url(x.png);}\n") << 1
        << QStringLiteral("#a {border-radius:0;background:url(x.png);}\n");
    QTest::newRow("url cut short at the end is no url")
        << QStringLiteral("#a{font:ur}\n") << 2 << QStringLiteral("#a {font:ur}\n");
    // One blank follows seven letters, the other eleven; both must be found wherever they fall in
    // a word.
    QTest::newRow("blank deep inside long words")
        << QStringLiteral("#abcdefgh{abcdefg\u00a0hijklmn:1;abcdefghijk\tl:2;}\n") << 2
        << QStringLiteral("#abcdefgh {abcdefg hijklmn:1;abcdefghijk l:2;}\n");
    // A quoted string is text: every character of it stays.
    QTest::newRow("letters beyond ASCII kept")
        << QStringLiteral("#a{content:\"\u00e9t\u00e9 \u00e9t\u00e9\u2003\u00e9\";}\n") << 2
        << QStringLiteral("#a {content:\"\u00e9t\u00e9 \u00e9t\u00e9\u2003\u00e9\";}\n");
    // The two blanks after the comma become one, while those inside 'A  B' stay, since they belong
    // to the family's name.
    QTest::newRow("quoted families keep their blanks")
        << QStringLiteral("#a{\n\tfont-family:'Open\u00a0Sans', 'A  B',  \"C\u3000 D\";\n}\n") << 2
        << QStringLiteral("#a {font-family:'Open\u00a0Sans', 'A  B', \"C\u3000 D\";}\n");
    // The blank that ends an escape is the escape's: the blank after it is the name's.
    QTest::newRow("an escape keeps the blank that ends it")
        << QStringLiteral("#a{font-family:'Star\\2a  Font', Arial;}\n#b{font-family:Star\\2a  Font;}\n") << 2
        << QStringLiteral("#a {font-family:'Star\\2a  Font', Arial;}\n#b {font-family:Star\\2a  Font;}\n");
    QTest::newRow("an escape that ends a rule's declarations keeps its blank")
        << QStringLiteral("#a{b:1;}\n#a{c:x\\2a }\n") << 2 << QStringLiteral("#a {c:x\\2a b:1;}\n");
    QTest::newRow("empty declarations written nowhere") << QStringLiteral("#a{}\n#b{ }\n") << 2 << QString();
    // Blocks are ordered by width as a number: 768, 992, 1200. Sorted as text, 1200 would come
    // first.
    QTest::newRow("media blocks mobile first, after the plain rules")
        << QStringLiteral("@media (min-width: 1200px) {#a{w:3;}}\n"
                          "@media (min-width: 768px) {#a{w:1;}}\n"
                          "#a{w:0;}\n"
                          "@media (min-width: 992px) {#a{w:2;}}\n")
        << 2
        << QStringLiteral("#a {w:0;}\n"
                          "@media (min-width: 768px){\n#a {w:1;}\n}\n"
                          "@media (min-width: 992px){\n#a {w:2;}\n}\n"
                          "@media (min-width: 1200px){\n#a {w:3;}\n}\n");
    // Merging and sorting work inside a block as they do outside: #b gets z before x, and #a moves
    // ahead of it.
    QTest::newRow("rules of one media block merged and sorted")
        << QStringLiteral("@media (min-width:768px){#b{x:1;}}\n"
                          "@media (min-width:768px){#a{y:1;}}\n"
                          "@media (min-width:768px){#b{z:1;}}\n")
        << 2 << QStringLiteral("@media (min-width:768px){\n#a {y:1;}\n#b {z:1;x:1;}\n}\n");
    QTest::newRow("print medium dropped") << QStringLiteral("@media print{#a{x:1;}}\n#b{y:1;}\n") << 2
                                          << QStringLiteral("#b {y:1;}\n");
    // Both blocks have the width 768; the output holds only the one without "screen and", which
    // comes later in the input, and #b is gone with the other.
    QTest::newRow("second prelude of one width dropped")
        << QStringLiteral("@media screen and (min-width:768px){#b{y:1;}}\n"
                          "@media (min-width:768px){#a{x:1;}}\n")
        << 2 << QStringLiteral("@media (min-width:768px){\n#a {x:1;}\n}\n");
    QTest::newRow("media rule filtered like a plain one")
        << QStringLiteral("@media (min-width:992px){#a{background:url(a.png);}}\n#b{x:1;}\n") << 1
        << QStringLiteral("@media (min-width:992px){\n#a {background:url(a.png);}\n}\n");
    // Rules run together keep their selectors whole (user CSS is not always one rule a line).
    QTest::newRow("two rules on one line")
        << QStringLiteral("#a{x:1;}#b{y:1;}\n") << 2 << QStringLiteral("#a {x:1;}\n#b {y:1;}\n");
    QTest::newRow("media and plain rule on one line")
        << QStringLiteral("@media (min-width:768px){#a{x:1;}}#b{y:1;}") << 2
        << QStringLiteral("#b {y:1;}\n@media (min-width:768px){\n#a {x:1;}\n}\n");
    // The end of the input closes a rule that is still open, and the brace is supplied in the
    // output.
    QTest::newRow("unclosed rule at the end")
        << QStringLiteral("#a{x:1;}\n#b{y:1;") << 2 << QStringLiteral("#a {x:1;}\n#b {y:1;}\n");
}

void TestPageCssOptimizer::rewrite()
{
    QFETCH(QString, css);
    QFETCH(int, filter);
    QFETCH(QString, expected);
    QCOMPARE(PageCssOptimizer(css, filter).result(), expected);
    // Read once, then rewritten for another filter first: the reading keeps every rule.
    const PageCssOptimizer once(css);
    // The exclusive or swaps filters 1 and 2 and turns 3 into 0. Asking for the other selection
    // first shows that result doesn't use up what the constructor read.
    once.result(filter ^ 3);
    QCOMPARE(once.result(filter), expected);
}

// The page writer puts the filter-1 result in the document and the filter-2 result in the CSS
// file: every rule lands in exactly one of them.
void TestPageCssOptimizer::urlRulesAndOthersPartitionThePageCss()
{
    // Five rules, with the same media block and selector on both sides of the split.
    const QString pageCss = QStringLiteral(
        "html body{width:100%; height:100%;background-image:url(\"sl_images/bg.jpg\");}\n"
        "#sl-row-1{margin-top:10px;}\n"
        "#sl_to_the_top {display:none !important;}\n"
        "@media (min-width:768px){#sl-row-1{background:url(sl_images/r.png);}}\n"
        "@media (min-width:768px){#sl-row-1{margin-top:20px;}}\n");
    const QString inDocument = PageCssOptimizer(pageCss, PageCssOptimizer::KeepUrl).result();
    const QString inFile = PageCssOptimizer(pageCss, PageCssOptimizer::KeepNoUrl).result();
    // A rule moves as a whole: width and height go along with the background image and are not
    // separated from it.
    QCOMPARE(inDocument, QStringLiteral(
        "html body {width:100%; height:100%;background-image:url(\"sl_images/bg.jpg\");}\n"
        "@media (min-width:768px){\n#sl-row-1 {background:url(sl_images/r.png);}\n}\n"));
    // The three remaining rules. The media block is opened in both outputs, because each has a
    // rule for it.
    QCOMPARE(inFile, QStringLiteral(
        "#sl-row-1 {margin-top:10px;}\n"
        "#sl_to_the_top {display:none !important;}\n"
        "@media (min-width:768px){\n#sl-row-1 {margin-top:20px;}\n}\n"));
}

// The optimizer works on strings alone, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPageCssOptimizer)
#include "tst_pagecssoptimizer.moc"
