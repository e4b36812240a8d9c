/*
 * Checks with Qt Test the text that IndentedTextWriter, CssText and HTMLFormatingUtils produce,
 * mostly by exact comparison with the expected string or bytes. The writer tests send text to a
 * QString or a QBuffer and look at tabs, UTF-8 and the moment text reaches the device. The tag and
 * link tests take their cases from a slot with the same name ending in _data, which must add the
 * columns that the test fetches. The background and padding tests run against a PageRun: the calls
 * under test receive its context, and the resulting CSS is read back from its page.
 */
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CssText.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/CssBlock.h"
#include "src/Elements/DataComponent.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// A component kind with a padding of its own.
class DataCompPaddedProbe : public DataComponent
{
    Q_OBJECT
public:
    DataCompPaddedProbe()
        : padding(new ComponentMargin(this))
    {
    }
    // The probe makes no items, so a caller gets a null pointer.
    ItemGeneric *newItem() override { return nullptr; }

    // Public because paddingWrapper changes the values between two calls on the same component.
    ComponentMargin *padding;
};
MOBJECT_REGISTER(DataCompPaddedProbe)

namespace {

// A run writing one page of a project that publishes every screen.
struct PageRun
{
    PageRun()
        : context(&project)
    {
        // Done in the body because page is declared after context and exists only once all the
        // members are built. Without this link, cssTexts would have no blocks to read for what is
        // written through the context.
        context.setPageSynchroContext(&page);
    }

    // Keeps the order of the page's blocks and drops everything but their text. The tests also use
    // the list's size to count how many blocks a call added.
    QStringList cssTexts() const
    {
        QStringList texts;
        for (const CssBlock &block : page.cssBlocks())
            texts << block.text;
        return texts;
    }

    // The order of these members matters: project comes first because the context's constructor
    // receives its address, and destruction in reverse order ends the context before the project.
    Project project;
    SynchronizationContext context;
    PageSynchroContext page;
};

} // namespace

class TestHtmlFormatting : public QObject
{
    Q_OBJECT

private slots:
    void writerIndentsEachLine();
    void writerWithoutIndentationKeepsLineStart();
    void numbersAsQStringWritesThem_data();
    void numbersAsQStringWritesThem();
    void writerOverDeviceWritesUtf8();
    void writerOverDeviceHandsTextOnFlush();
    void writerOverDeviceKeepsLongRawTextInPlace();
    void stylesheetTag_data();
    void stylesheetTag();
    void scriptTag_data();
    void scriptTag();
    void linkAttributes_data();
    void linkAttributes();
    void linkTextLiteralIsNoFlag();
    void xsImagePathCreatesNothing_data();
    void xsImagePathCreatesNothing();
    void largeBackgroundGetsReducedImage_data();
    void largeBackgroundGetsReducedImage();
    void paddingWrapper();
};

// Two levels give two tabs on each line that write starts, including the line after a break inside
// the text. Raw text gets none, and "e" follows "lines" without a tab because that line has
// already begun. The third unindent has no matching indent, so it asks for a level below zero.
void TestHtmlFormatting::writerIndentsEachLine()
{
    QString out;
    {
        IndentedTextWriter writer(&out);
        writer.indent();
        writer.indent();
        writer.write(QStringLiteral("a\nb"));
        writer.newLine();
        writer.write(QStringLiteral("c\n")).write(QStringLiteral("d"));
        writer.writeRaw(QStringLiteral("\nraw\nlines"));
        writer.unindent();
        writer.write(QStringLiteral("e"));
        writer.newLine();
        writer.unindent();
        writer.unindent();
        // Below zero: no tabs, and no failure.
        writer.write(QStringLiteral("f\ng"));
    }
    QCOMPARE(out, QStringLiteral("\t\ta\n\t\tb\n\t\tc\n\t\td\nraw\nlinese\n"
                                 "f\ng"));
}

// Unindented text is taken whole; whether it ended its line still decides the next tabs.
void TestHtmlFormatting::writerWithoutIndentationKeepsLineStart()
{
    QString out;
    IndentedTextWriter writer(&out);
    writer.write(QStringLiteral("a\nb\n"));
    writer.indent();
    // The earlier text ended in a line break, so "c" gets the new tab. "d" and "e" then continue
    // that line whatever the level, and only "f" starts a line again.
    writer.write(QStringLiteral("c"));
    writer.unindent();
    writer.write(QStringLiteral("d"));
    writer.indent();
    writer.write(QStringLiteral("e\nf"));
    QCOMPARE(out, QStringLiteral("a\nb\n\tcde\n\tf"));
}

void TestHtmlFormatting::numbersAsQStringWritesThem_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("one digit") << 7;
    QTest::newRow("negative") << -15;
    QTest::newRow("round") << 1200;
    QTest::newRow("largest") << std::numeric_limits<int>::max();
    // The smallest int has no positive counterpart of the same type, so code that negates the
    // value before writing its digits would overflow here.
    QTest::newRow("smallest") << std::numeric_limits<int>::min();
}

void TestHtmlFormatting::numbersAsQStringWritesThem()
{
    QFETCH(int, value);
    QString text = QStringLiteral("a:");
    // Both calls append and keep what is there. With 7 the text grows from "a:" to "a:7" and then
    // to "a:77px"; zero also keeps its unit, as "0px".
    CssText::appendNumber(&text, value);
    QCOMPARE(text, QStringLiteral("a:") + QString::number(value));
    CssText::appendPx(&text, value);
    QCOMPARE(text, QStringLiteral("a:") + QString::number(value) + QString::number(value) + QStringLiteral("px"));
}

void TestHtmlFormatting::writerOverDeviceWritesUtf8()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        // The inner scope ends the writer before the comparison, so that text still held by it has
        // reached the buffer. Each é becomes the two bytes c3 a9.
        IndentedTextWriter writer(&buffer);
        writer.indent();
        writer.write(QStringLiteral("<p>été</p>\n"));
        writer.write(QStringLiteral("x"));
    }
    QCOMPARE(bytes, QByteArray("\t<p>\xc3\xa9t\xc3\xa9</p>\n\tx"));
}

// The page writer flushes before it commits the file: all text is on the device by then, and
// what follows reaches it once, when the writer ends.
void TestHtmlFormatting::writerOverDeviceHandsTextOnFlush()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        IndentedTextWriter writer(&buffer);
        // The emoji is a surrogate pair, two QChars in the string, and must come out as a single
        // sequence of four bytes.
        writer.write(QStringLiteral("a \U0001F600\n"));
        writer.flush();
        QCOMPARE(bytes, QByteArray("a \xf0\x9f\x98\x80\n"));
        // With nothing new to hand over, a second flush must not repeat the earlier text; the
        // final comparison would show a duplicate.
        writer.flush();
        writer.indent();
        writer.write(QStringLiteral("b"));
        // Seven bytes are two for "a ", four for the emoji and one for the line break. The tab and
        // "b" are still waiting in the writer.
        QCOMPARE(bytes.size(), 7);
    }
    QCOMPARE(bytes, QByteArray("a \xf0\x9f\x98\x80\n\tb"));
}

// A long raw text goes to the device at once; the text around it keeps its place and indentation.
void TestHtmlFormatting::writerOverDeviceKeepsLongRawTextInPlace()
{
    // 5000 characters of two bytes each plus the line break make 10001 bytes in UTF-8.
    const QString body = QString(5000, QChar(0xe9)) + QLatin1Char('\n');
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        IndentedTextWriter writer(&buffer);
        writer.indent();
        writer.write(QStringLiteral("a\n"));
        // The raw text starts a line at level one and still gets no tab. "b" after it does, since
        // the raw text ended its line, and the short raw "c\n" joins that same line.
        writer.writeRaw(body);
        writer.write(QStringLiteral("b"));
        writer.writeRaw(QStringLiteral("c\n"));
    }
    QCOMPARE(bytes, QByteArray("\ta\n") + body.toUtf8() + QByteArray("\tbc\n"));
}

// The number in the query is the given version plus 14, so 111 gives 125 and 0 gives 14. Zero
// therefore counts as a version, while -1 leaves the query out. Paths starting with a slash and
// http or https addresses get no version; the upper-case scheme is not recognised and is handled
// like a relative file.
void TestHtmlFormatting::stylesheetTag_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("tag");

    QTest::newRow("fixed files") << "sl_general.css" << 111 << "<link rel=\"stylesheet\" href=\"sl_general.css?v=125\"/>";
    QTest::newRow("version 0") << "a.css" << 0 << "<link rel=\"stylesheet\" href=\"a.css?v=14\"/>";
    QTest::newRow("no version") << "a.css" << -1 << "<link rel=\"stylesheet\" href=\"a.css\"/>";
    QTest::newRow("root path") << "/x.css" << 111 << "<link rel=\"stylesheet\" href=\"/x.css\"/>";
    QTest::newRow("http") << "http://cdn.example.org/x.css" << 3 << "<link rel=\"stylesheet\" href=\"http://cdn.example.org/x.css\"/>";
    QTest::newRow("https") << "https://cdn.example.org/x.css" << 3 << "<link rel=\"stylesheet\" href=\"https://cdn.example.org/x.css\"/>";
    QTest::newRow("scheme is case-sensitive") << "HTTP://x.css" << 3 << "<link rel=\"stylesheet\" href=\"HTTP://x.css?v=17\"/>";
}

void TestHtmlFormatting::stylesheetTag()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    QFETCH(QString, tag);
    QCOMPARE(HTMLFormatingUtils::stylesheetTag(file, version), tag);
}

// Version and md5 are independent: each adds its own part with a closing "&", and the question
// mark appears only if at least one is there. An absolute file loses its version, as for
// stylesheets, but keeps an md5. The space before the closing bracket is part of the expected
// text.
void TestHtmlFormatting::scriptTag_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<bool>("async");
    QTest::addColumn<bool>("defer");
    QTest::addColumn<QString>("tag");

    QTest::newRow("version and md5 keep the last &")
        << "lang_fr.js" << 17 << "9e107d9d372bb6826bd81d3542a419d6" << false << false
        << "<script src=\"lang_fr.js?v=31&md5=9e107d9d372bb6826bd81d3542a419d6&\" ></script>";
    QTest::newRow("version only") << "sl.js" << 111 << "" << false << false << "<script src=\"sl.js?v=125&\" ></script>";
    QTest::newRow("md5 only") << "a.js" << -1 << "ab" << false << false << "<script src=\"a.js?md5=ab&\" ></script>";
    QTest::newRow("no query") << "https://x.org/a.js" << 3 << "" << true << true
                              << "<script src=\"https://x.org/a.js\" async defer ></script>";
    QTest::newRow("absolute file keeps its md5") << "/a.js" << 3 << "ab" << false << true
                                                 << "<script src=\"/a.js?md5=ab&\" defer ></script>";
}

void TestHtmlFormatting::scriptTag()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    QFETCH(QString, md5);
    QFETCH(bool, async);
    QFETCH(bool, defer);
    QFETCH(QString, tag);
    QCOMPARE(HTMLFormatingUtils::scriptTag(file, version, md5, async, defer), tag);
}

// An empty address becomes "#", and an anchor is added with the prefix "sl-anchor-" and the
// scrollTo class. Quotes in a target are written as &#34; so that the value stays within its
// attribute. Spaces are compared too, including the double ones and those at the end.
void TestHtmlFormatting::linkAttributes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("attributes");

    QTest::newRow("nothing") << "" << "" << "" << "href=\"#\"  onclick=\"return true;\" ";
    QTest::newRow("target text") << "a.html" << "_self" << ""
                                 << "href=\"a.html\"  onclick=\"return true;\"  target=\"_self\"";
    QTest::newRow("target cannot leave its attribute")
        << "a.html" << "x\" onmouseover=\"steal()" << ""
        << "href=\"a.html\"  onclick=\"return true;\"  target=\"x&#34; onmouseover=&#34;steal()\"";
    QTest::newRow("top anchor") << "" << "" << "top" << "href=\"#sl-anchor-top\"  onclick=\"return true;\"  class=\"scrollTo\" ";
}

void TestHtmlFormatting::linkAttributes()
{
    QFETCH(QString, url);
    QFETCH(QString, target);
    QFETCH(QString, anchor);
    QFETCH(QString, attributes);
    const LinkGenerationContext context(nullptr, false);
    QCOMPARE(HTMLFormatingUtils::formatLink(url, context, target, anchor), attributes);
}

void TestHtmlFormatting::linkTextLiteralIsNoFlag()
{
    LinkGenerationContext context(nullptr, false);
    context.lang = QStringLiteral("fr");
    // Passing true as the target must give the same attributes as the text "_blank". The same
    // comparison shows that {{lang}} is replaced by the context's language, here "fr".
    QCOMPARE(HTMLFormatingUtils::formatLink(QStringLiteral("{{lang}}/a.html"), context, true, QString()),
             HTMLFormatingUtils::formatLink(QStringLiteral("fr/a.html"), context, QStringLiteral("_blank"), QString()));
    // Without a context the placeholder stays, encoded.
    QCOMPARE(HTMLFormatingUtils::linkUrl(QStringLiteral("{{lang}}/a.html"), nullptr, QString()),
             QStringLiteral("%7B%7Blang%7D%7D/a.html"));
}

// The XS folder goes just before the file name, and a query stays at the end. The "@" stands for
// the temporary folder, whose path is known only when the test runs.
void TestHtmlFormatting::xsImagePathCreatesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("xsPath");

    QTest::newRow("file name only") << "c.jpg" << "XS/c.jpg";
    QTest::newRow("relative") << "sl_images/c.jpg" << "sl_images/XS/c.jpg";
    QTest::newRow("query kept") << "a/b/c.jpg?v=2" << "a/b/XS/c.jpg?v=2";
    QTest::newRow("absolute") << "@/img/big.jpg" << "@/img/XS/big.jpg";
}

void TestHtmlFormatting::xsImagePathCreatesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, xsPath);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    path.replace(QLatin1Char('@'), scratch.path());
    xsPath.replace(QLatin1Char('@'), scratch.path());
    const QString workingFolder = QDir::currentPath();
    // Relative paths resolve against the working folder, so any folder created for them would
    // appear in the empty scratch folder and be listed below.
    QVERIFY(QDir::setCurrent(scratch.path()));

    QCOMPARE(HTMLFormatingUtils::xsImagePath(path), xsPath);
    QCOMPARE(HTMLFormatingUtils::reducedImageUrl(path), xsPath);
    const QStringList created = QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Restored before the last comparison, because a failing QCOMPARE returns from the function at
    // once.
    QVERIFY(QDir::setCurrent(workingFolder));
    QCOMPARE(created, QStringList());
}

void TestHtmlFormatting::largeBackgroundGetsReducedImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("reduced");

    QTest::newRow("3000 x 2000 is above the limit") << QSize(3000, 2000) << true;
    // A size exactly on the limit is not reduced, so the bound itself is excluded. The next row
    // uses a default QSize, which is invalid with -1 on both sides, and must count as not large.
    QTest::newRow("2000 x 2500 is the limit itself") << QSize(2000, 2500) << false;
    QTest::newRow("no size") << QSize() << false;
}

void TestHtmlFormatting::largeBackgroundGetsReducedImage()
{
    QFETCH(QSize, size);
    QFETCH(bool, reduced);

    PageRun run;
    ComponentBackground background;
    background.setType(ComponentBackground::ImageBackground);
    background.image()->setKey(QStringLiteral("sl_images/sky.jpg"));
    background.image()->transformation().setMaxSize(size);
    // The published name differs from the key on purpose: the rules must use sky_1.jpg, which
    // shows that the path is looked up in the context rather than taken from the key.
    run.context.setPublishedImagePath(background.image()->entityKey(), QStringLiteral("sl_images/sky_1.jpg"));

    HTMLFormatingUtils::writeScreenCSSRules(&run.context, QStringLiteral("#bg"), &background);
    const QStringList texts = run.cssTexts();
    QCOMPARE(texts.size(), 1);
    const QStringList rules = texts.first().split(QLatin1Char('\n'));
    if (!reduced) {
        QCOMPARE(rules.size(), 1);
        QVERIFY(rules.first().startsWith(QStringLiteral("#bg{")));
        QVERIFY(rules.first().contains(QStringLiteral("url(\"sl_images/sky_1.jpg\")"))
                || rules.first().contains(QStringLiteral("sl_images/sky_1.jpg")));
        QVERIFY(!rules.first().contains(QStringLiteral("XS/")));
        return;
    }
    // Both rules share one block, split by a line break. The first applies to every width and
    // names the reduced image. The second, from 768px up, names the full one and must come later,
    // since of two rules with the same selector the later one wins.
    QCOMPARE(rules.size(), 2);
    QVERIFY(rules.at(0).startsWith(QStringLiteral("#bg{")));
    QVERIFY(rules.at(0).contains(QStringLiteral("sl_images/XS/sky_1.jpg")));
    QVERIFY(rules.at(1).startsWith(QStringLiteral("@media (min-width: 768px){#bg{")));
    QVERIFY(rules.at(1).endsWith(QStringLiteral("}}")));
    QVERIFY(rules.at(1).contains(QStringLiteral("sl_images/sky_1.jpg")));
    QVERIFY(!rules.at(1).contains(QStringLiteral("XS/")));
}

void TestHtmlFormatting::paddingWrapper()
{
    PageRun run;
    DataCompPaddedProbe component;
    QString html;
    IndentedTextWriter writer(&html);

    // A padding of zero on every screen: no wrapper.
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, &component, &run.context, &writer, QStringLiteral("x"));
    QVERIFY(!HTMLFormatingUtils::hasPadding(&run.project, &component));
    QVERIFY(html.isEmpty() && run.cssTexts().isEmpty());

    component.padding->reset(5, true);
    QVERIFY(HTMLFormatingUtils::hasPadding(&run.project, &component));
    // Opening writes the div and raises the indentation, which is why the paragraph gets a tab.
    // Closing lowers it again, so the two calls must come in pairs on the same writer while the
    // padding is unchanged.
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, &component, &run.context, &writer, QStringLiteral("wow fade"));
    writer.write(QStringLiteral("<p>x</p>\n"));
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, &component, &run.context, &writer, QString());
    writer.flush();

    // The wrapper's id is its CSS class, a hyphen and the element id, which sets apart wrappers
    // that share the class. The CSS rule selects by this id.
    const QString id = component.paddingWrapperCssClass() + QLatin1Char('-') + component.elementId();
    QCOMPARE(html, QStringLiteral("<div id=\"%1\" class=\"%2 wow fade\">\n\t<p>x</p>\n</div>\n")
                       .arg(id, component.paddingWrapperCssClass()));
    const QStringList css = run.cssTexts();
    // One block in all: the first call, made with zero padding, added none, and opening and
    // closing the wrapper together add its rule once.
    QCOMPARE(css.size(), 1);
    QVERIFY(css.first().startsWith(QLatin1Char('#') + id + QStringLiteral("{padding:5px")));
}

// The include after this line brings in the moc output for the Q_OBJECT classes defined in this
// source file; without it their meta-object code would be missing at link time.
QTEST_MAIN(TestHtmlFormatting)
#include "tst_htmlformatting.moc"
