/*
 * Checks how localized entries are found, created and copied, and how a rich text with links and
 * pictures is stored, edited and published. Rich text enters through setHtml in the editor's form,
 * where a link or picture travels as a Base64 dump inside its tag. It is held as HTML with [LINK]
 * and [IMG] marks beside separate lists of links and images, and leaves through editorHtml or
 * publishedHtml, which put the objects back in order. The helpers at the top build the editor's
 * form from real objects, so the expected strings follow the dump format. A picture has to be
 * given a published path in the run before publishedHtml is called. The last tests call
 * HTMLToolBox directly.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/LocalizedItem.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"

#include "zarncommon/Text/StringUtils.h"
#include <QtTest>

#include <memory>

// Entries are page texts.
class PageTextsProbe : public LocalizedItem
{
    Q_OBJECT
public:
    // getLangData obtains a new entry from here when asked to create one, which is why the tests
    // can cast the entries of this probe to PageLocalizedInfos.
    LocalizedDataItem *newLangData() const override { return new PageLocalizedInfos; }
};
MOBJECT_REGISTER(PageTextsProbe)

// A subclass that has no entry class.
class NoEntriesProbe : public LocalizedItem
{
    Q_OBJECT
public:
    // With a null entry getLangData has to return null and leave the list empty; creatingEntries
    // checks both.
    LocalizedDataItem *newLangData() const override { return nullptr; }
};
MOBJECT_REGISTER(NoEntriesProbe)

namespace {

// The dump is encoded as UTF-8 before Base64, so characters outside Latin-1 survive. Base64 is
// plain ASCII without quotes, ampersands or angle brackets, so the result can stand in a
// double-quoted attribute unescaped.
QString base64Of(const MObject &object)
{
    return QString::fromLatin1(object.toString(QStringLiteral("dump")).toUtf8().toBase64());
}

// The address is stored as the key of the target, so tests read it back with target()->key(). The
// tooltip becomes the link's title.
std::unique_ptr<EntityLink> urlLink(const QString &url, const QString &tooltip)
{
    auto link = std::make_unique<EntityLink>();
    link->setType(EntityLink::UrlLink);
    auto *target = new EntityUrl_www;
    target->setKey(url);
    link->setTarget(target);
    link->setTooltip(tooltip);
    return link;
}

// Publishes each picture of the text under its key, as a run that holds its file does: a
// picture without a published name is left out of the page.
void publishPictures(SynchronizationContext *run, const LocalizedDataText &text)
{
    // The run is asked by entityKey, while the path given is the picture's own key, such as
    // images/cat.png. Call this after setHtml has filled the images and before publishedHtml.
    for (const EntityRefImageTexted *image : text.images())
        run->setPublishedImagePath(image->entityKey(), image->key());
}

// Gives a picture with a size in pixels; percentImageHasNoHeight switches the result to percent
// mode itself.
std::unique_ptr<EntityRefImageTexted> fixedImage(const QString &key, const QSize &size, const QString &tooltip)
{
    auto image = std::make_unique<EntityRefImageTexted>();
    image->setKey(key);
    image->transformation().setFixedSize(size);
    image->setTooltip(tooltip);
    return image;
}

// The editor's form of a link's a tag and of an image tag.
QString editorLink(const EntityLink &link, const QString &label)
{
    // Both values go into one arg call, which substitutes in a single pass, so a "%1" inside the
    // label is not replaced. The label is inserted as HTML, without escaping.
    return QStringLiteral("<a href=\"#\" data-sl-link=\"%1\">%2</a>").arg(base64Of(link), label);
}

// An attribute value as the editor's library writes it: a backtick as a number too.
QString editorEscaped(const QString &text)
{
    // The backtick is replaced after toHtmlEscaped. In the other order the ampersand of "&#96;"
    // would itself be escaped and give "&amp;#96;". For example, a `b` becomes a &#96;b&#96;.
    return text.toHtmlEscaped().replace(QLatin1Char('`'), QStringLiteral("&#96;"));
}

// The editor's form of an image whose style and title are attribute values escaped as the
// editor escapes them.
QString editorImageWithStyle(const EntityRefImageTexted &image)
{
    // An empty style gives no style attribute at all, so a picture without a style has the same
    // form as the one from editorImage.
    const QString style = image.style().isEmpty() ? QString()
                                                  : QStringLiteral("style=\"%1\" ").arg(editorEscaped(image.style()));
    // One arg call with six values keeps a percent sign and digit in a title or style from being
    // taken for a place marker.
    return QStringLiteral("<img %1title=\"%2\" src=\"file:///r/%3\" alt=\"\" width=\"%4\" height=\"%5\" "
                          "data-sl-image=\"%6\" data-sl-percent-mode=\"false\" />")
        .arg(style, editorEscaped(image.tooltip()), image.key(),
             QString::number(image.transformation().fixedSize().width()),
             QString::number(image.transformation().fixedSize().height()), base64Of(image));
}

// The tooltip is inserted as it is, so callers must pass one without quotes, ampersands or angle
// brackets. For other titles use editorImageWithStyle, or set the tooltip on the stored picture
// afterwards.
QString editorImage(const EntityRefImageTexted &image)
{
    return QStringLiteral("<img title=\"%1\" src=\"file:///r/%2\" alt=\"\" width=\"%3\" height=\"%4\" "
                          "data-sl-image=\"%5\" data-sl-percent-mode=\"false\" />")
        .arg(image.tooltip(), image.key(), QString::number(image.transformation().fixedSize().width()),
             QString::number(image.transformation().fixedSize().height()), base64Of(image));
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test of its own: it fills the table for its namesake, which then runs once per row. A new test
// must be declared among the slots or it will not run.
class TestLocalizedData : public QObject
{
    Q_OBJECT

private slots:
    void languageMatching_data();
    void languageMatching();
    void creatingEntries();
    void copyLangDataFromMissingSourceResets();
    void copyLangDataCopiesAndKeepsTargetCode();
    void pageInfosFullText();
    void storedFormAndEditorRoundTrip();
    void linkWithACharacterXmlCannotHoldIsKept_data();
    void linkWithACharacterXmlCannotHoldIsKept();
    void percentImageHasNoHeight();
    void publishedHtmlFillsLinksAndImages();
    void publishedHtmlDropsDummyTargets_data();
    void publishedHtmlDropsDummyTargets();
    void failedLinkKeepsLaterLinksAligned_data();
    void failedLinkKeepsLaterLinksAligned();
    void foreignObjectInImageIsDropped();
    void projectTextIsEscapedInAttributes_data();
    void projectTextIsEscapedInAttributes();
    void emptinessAndFullText();
    void extraPlaceholdersStay();
    void typedPlaceholdersStayText_data();
    void typedPlaceholdersStayText();
    void placeholdersCountOnlyAsAttributes_data();
    void placeholdersCountOnlyAsAttributes();
    void storedTextKeepsOnlyOfferedFonts_data();
    void storedTextKeepsOnlyOfferedFonts();
    void storedTextKeepsOnlyProjectStyles();
    void storedTextCleansOnlyClassAttributes_data();
    void storedTextCleansOnlyClassAttributes();
    void attributeTextReadsCharacterReferences_data();
    void attributeTextReadsCharacterReferences();
    void tagsRemoved_data();
    void tagsRemoved();

private:
    // Declared outside the slots section so that Qt Test does not run it as a test.
    static std::unique_ptr<LocalizedDataText> textWithTwoLinksAndOneImage();
};

void TestLocalizedData::languageMatching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("dataMatches");
    QTest::addColumn<bool>("itemMatches");

    QTest::newRow("same code") << "fr" << "fr" << true << true;
    // The two lookups differ on purpose in this table: isLang on the data compares case, while
    // getLangData on the item ignores it. So "fr" against "FR" is false for the first and true for
    // the second.
    QTest::newRow("other case") << "fr" << "FR" << false << true;
    QTest::newRow("both empty") << "" << "" << true << true;
    // An empty code is a value like another and does not act as a wildcard for "fr".
    QTest::newRow("empty against code") << "" << "fr" << false << false;
    QTest::newRow("other language") << "fr" << "en" << false << false;
}

void TestLocalizedData::languageMatching()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, dataMatches);
    QFETCH(bool, itemMatches);

    LocalizedDataText data;
    data.setLangCode(stored);
    QCOMPARE(data.isLang(asked), dataMatches);

    PageTextsProbe item;
    // The entry is created under the stored code, which may be empty, and serves as the reference
    // for the pointer comparison below.
    LocalizedDataItem *entry = item.getLangData(stored, true);
    QVERIFY(entry);
    // The second argument is false, so a language that is not found gives null instead of a new
    // entry, and null differs from the entry made above.
    QCOMPARE(item.getLangData(asked, false) == entry, itemMatches);
}

void TestLocalizedData::creatingEntries()
{
    PageTextsProbe item;
    // Asking without creation must leave the item untouched; the size of 1 checked below would
    // become 2 if an entry were added here.
    QVERIFY(!item.getLangData(QStringLiteral("fr"), false));
    LocalizedDataItem *entry = item.getLangData(QStringLiteral("FR"), true);
    QVERIFY(qobject_cast<PageLocalizedInfos *>(entry));
    // The entry keeps the spelling it was asked for with, "FR", although later lookups ignore
    // case.
    QCOMPARE(entry->lang(), QStringLiteral("FR"));
    // Creation is allowed here, yet the entry for "FR" has to be found first. If the search
    // respected case, a second entry would appear and the list would hold two for one language.
    QCOMPARE(item.getLangData(QStringLiteral("fr"), true), entry);
    QCOMPARE(item.langDatas().size(), 1);

    NoEntriesProbe empty;
    QVERIFY(!empty.getLangData(QStringLiteral("fr"), true));
    QVERIFY(empty.langDatas().isEmpty());
    // Neither language exists and none can be made, so the copy has to cope with a null target and
    // add nothing to the list.
    empty.copyLangData(QStringLiteral("en"), QStringLiteral("fr"));
    QVERIFY(empty.langDatas().isEmpty());

    // Entries survive writing and reading.
    PageTextsProbe copy;
    // The fresh item has no entries, so the one found afterwards was rebuilt from the XML, with
    // its code still in capitals.
    QVERIFY(copy.fromString(item.toString()));
    QCOMPARE(copy.langDatas().size(), 1);
    QCOMPARE(copy.langDatas().at(0)->lang(), QStringLiteral("FR"));
}

void TestLocalizedData::copyLangDataFromMissingSourceResets()
{
    PageTextsProbe item;
    auto *target = qobject_cast<PageLocalizedInfos *>(item.getLangData(QStringLiteral("fr"), true));
    target->setTitle(QStringLiteral("Accueil"));
    target->setKeywords(QStringLiteral("maison"));

    // There is no "de" entry. The copy then empties the target instead of leaving the old French
    // texts, and does not create an entry for the missing source.
    item.copyLangData(QStringLiteral("de"), QStringLiteral("fr"));
    QCOMPARE(item.langDatas().size(), 1);
    // The pointer taken before the copy is read again, so this also needs the entry to be reset in
    // place and not replaced by another object.
    QCOMPARE(target->title(), QString());
    QCOMPARE(target->keywords(), QString());
    // The reset must spare the language code, or the entry could no longer be found under "fr".
    QCOMPARE(target->lang(), QStringLiteral("fr"));
}

void TestLocalizedData::copyLangDataCopiesAndKeepsTargetCode()
{
    PageTextsProbe item;
    auto *source = qobject_cast<PageLocalizedInfos *>(item.getLangData(QStringLiteral("en"), true));
    source->setTitle(QStringLiteral("Home"));
    source->setDescription(QStringLiteral("Welcome"));

    // No "fr" entry exists yet, so the copy has to create the target as well as fill it.
    item.copyLangData(QStringLiteral("en"), QStringLiteral("fr"));
    // Asked without creation, so a result here proves that copyLangData made the entry.
    auto *target = qobject_cast<PageLocalizedInfos *>(item.getLangData(QStringLiteral("fr"), false));
    QVERIFY(target);
    QVERIFY(target != source);
    QCOMPARE(target->title(), QStringLiteral("Home"));
    QCOMPARE(target->description(), QStringLiteral("Welcome"));
    // The code is the one value that must not follow the source. Copied along, it would leave two
    // entries for "en" and none for "fr".
    QCOMPARE(target->lang(), QStringLiteral("fr"));
    QCOMPARE(source->lang(), QStringLiteral("en"));
}

void TestLocalizedData::pageInfosFullText()
{
    PageLocalizedInfos infos;
    infos.setTitle(QStringLiteral("Home"));
    infos.setKeywords(QStringLiteral("house garden"));
    // The description is left unset between title and keywords, and the expected text has two
    // spaces there. The exact comparison fixes both the order and the spacing.
    QCOMPARE(infos.fullTextContent(), QStringLiteral("Home  house garden"));
}

// The shared sample for several tests. The links and the picture built here end with the function;
// the text holds its own objects, read back from the dumps. A change to the sample changes the
// exact strings expected in storedFormAndEditorRoundTrip, publishedHtmlFillsLinksAndImages and
// emptinessAndFullText.
std::unique_ptr<LocalizedDataText> TestLocalizedData::textWithTwoLinksAndOneImage()
{
    const auto first = urlLink(QStringLiteral("https://one.example/"), QStringLiteral("First"));
    const auto second = urlLink(QStringLiteral("https://two.example/"), QStringLiteral("Second"));
    const auto image = fixedImage(QStringLiteral("images/cat.png"), QSize(120, 80), QStringLiteral("Cat"));

    auto text = std::make_unique<LocalizedDataText>();
    text->setHtml(QStringLiteral("<p>Go ") + editorLink(*first, QStringLiteral("one")) + QStringLiteral(" and ")
                  + editorLink(*second, QStringLiteral("two")) + QLatin1Char(' ') + editorImage(*image)
                  + QStringLiteral("</p>"));
    return text;
}

void TestLocalizedData::storedFormAndEditorRoundTrip()
{
    const auto text = textWithTwoLinksAndOneImage();
    // A link tag keeps its href and has its dump replaced by [LINK]; a picture tag has its whole
    // run of attributes replaced by [IMG]. The marks carry no number, so the first [LINK] belongs
    // to links().at(0) and the second to links().at(1).
    QCOMPARE(text->text(), QStringLiteral("<p>Go <a href=\"#\" [LINK]>one</a> and <a href=\"#\" [LINK]>two</a> "
                                          "<img [IMG] /></p>"));
    QCOMPARE(text->links().size(), 2);
    QCOMPARE(text->links().at(0)->tooltip(), QStringLiteral("First"));
    QCOMPARE(text->links().at(1)->target()->key(), QStringLiteral("https://two.example/"));
    QCOMPARE(text->images().size(), 1);
    QCOMPARE(text->images().at(0)->transformation().fixedSize(), QSize(120, 80));
    QCOMPARE(text->images().at(0)->tooltip(), QStringLiteral("Cat"));

    const QString editor = text->editorHtml();
    // The expected dump is taken from the stored link, not from the one the sample was built with,
    // so this checks that the editor gets the object the text now holds.
    QVERIFY(editor.contains(QStringLiteral("<a href=\"#\" data-sl-link=\"")
                            + base64Of(*text->links().at(0)) + QStringLiteral("\">one</a>")));
    QVERIFY(editor.contains(QStringLiteral("<a href=\"#\" data-sl-link=\"")
                            + base64Of(*text->links().at(1)) + QStringLiteral("\">two</a>")));
    QVERIFY(editor.contains(QStringLiteral("width=\"120\" height=\"80\"")));
    QVERIFY(editor.contains(QStringLiteral("data-sl-percent-mode=\"false\" />")));

    LocalizedDataText again;
    // Feeding the editor's form back must give the same stored text. Otherwise opening and saving
    // a text without a change would alter it.
    again.setHtml(editor);
    QCOMPARE(again.text(), text->text());
    QCOMPARE(again.links().size(), 2);
    QCOMPARE(again.images().size(), 1);
    // The two texts hold separate objects, so equals is used to compare their content where a
    // pointer comparison would fail.
    for (int i = 0; i < 2; ++i)
        QVERIFY(again.links().at(i)->equals(text->links().at(i)));
    QVERIFY(again.images().at(0)->equals(text->images().at(0)));

    // The stored form travels through the object's own XML.
    LocalizedDataText copy;
    // This passes through toString and fromString, a different way from the editor's HTML: the
    // marks and the object lists are written together and must still match after reading.
    QVERIFY(copy.fromString(text->toString()));
    QVERIFY(copy.equals(text.get()));
}

void TestLocalizedData::linkWithACharacterXmlCannotHoldIsKept_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("keptUrl");
    // XML 1.0 has no place for this control character, and it is dropped: "a", U+0002, "b" becomes
    // "ab".
    QTest::newRow("U+0002") << QChar(0x0002) << "https://one.example/ab";
    // The vertical tab and the form feed become a space instead of vanishing, so "a", U+000B, "b"
    // becomes "a b" and words they separated stay apart.
    QTest::newRow("U+000B") << QChar(0x000B) << "https://one.example/a b";
    QTest::newRow("U+000C") << QChar(0x000C) << "https://one.example/a b";
    QTest::newRow("U+FFFF") << QChar(0xFFFF) << "https://one.example/ab";
}

// A link whose address or title holds such a character keeps its place in the text, in the
// editor's form and in the stored one, with the rest of its address and title.
void TestLocalizedData::linkWithACharacterXmlCannotHoldIsKept()
{
    QFETCH(QChar, character);
    QFETCH(QString, keptUrl);
    const auto link = urlLink(QStringLiteral("https://one.example/a") + character + QLatin1Char('b'),
                              QStringLiteral("Go") + character + QStringLiteral("there"));
    LocalizedDataText text;
    text.setHtml(QStringLiteral("<p>See ") + editorLink(*link, QStringLiteral("one")) + QStringLiteral("</p>"));
    QCOMPARE(text.links().size(), 1);

    // Starts as false, so the check passes only if editorHtml itself reports success through the
    // pointer.
    bool whole = false;
    const QString editor = text.editorHtml(&whole);
    QVERIFY(whole);
    LocalizedDataText again;
    again.setHtml(editor);
    QCOMPARE(again.text(), QStringLiteral("<p>See <a href=\"#\" [LINK]>one</a></p>"));
    QCOMPARE(again.links().size(), 1);
    QCOMPARE(again.links().at(0)->target()->key(), keptUrl);
    // The address is compared with a value spelt out in the table, the title with what StringUtils
    // makes of the same characters. Both must be cleaned alike.
    QCOMPARE(again.links().at(0)->tooltip(), StringUtils::xmlCharactersOnly(QStringLiteral("Go") + character + QStringLiteral("there")));

    bool written = false;
    // The stored form is written from the first text, which was filled from the editor and not yet
    // reread, so this way has to deal with the character on its own. As above, the flag starts
    // false and must be set by the call.
    const QString dump = text.toString(QStringLiteral("dump"), true, true, &written);
    QVERIFY(written);
    LocalizedDataText stored;
    QVERIFY(stored.fromString(dump, QStringLiteral("dump")));
    QCOMPARE(stored.links().size(), 1);
    QCOMPARE(stored.links().at(0)->target()->key(), keptUrl);
}

void TestLocalizedData::percentImageHasNoHeight()
{
    auto image = fixedImage(QStringLiteral("images/dog.png"), QSize(300, 200), QStringLiteral("Dog"));
    // The picture was given 300 by 200 before this, so a height in any output below would show
    // that percent mode was ignored.
    image->transformation().setPercentMode(true);
    image->transformation().setPercentage(50);
    // The tag carries a width in percent and no height, the form expected back from editorHtml.
    // The per cent sign before the quote is not a place marker for arg, since no digit follows it.
    const QString html = QStringLiteral("<p><img title=\"Dog\" src=\"file:///x\" alt=\"\" width=\"50%\" "
                                        "data-sl-image=\"%1\" data-sl-percent-mode=\"true\" /></p>")
                             .arg(base64Of(*image));
    LocalizedDataText text;
    text.setHtml(html);
    QCOMPARE(text.images().size(), 1);
    QVERIFY(text.images().at(0)->transformation().percentMode());
    QCOMPARE(text.images().at(0)->transformation().percentage(), 50.0);

    const QString editor = text.editorHtml();
    QVERIFY(editor.contains(QStringLiteral("width=\"50%\"")));
    QVERIFY(!editor.contains(QStringLiteral("height=")));

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    publishPictures(&run, text);
    const QString published = text.publishedHtml(&context);
    // The tooltip serves twice, as alt and as title, and the width keeps its per cent sign.
    QVERIFY(published.contains(QStringLiteral("width=\"50%\" alt=\"Dog\" title=\"Dog\"")));
    QVERIFY(!published.contains(QStringLiteral("height=")));
}

void TestLocalizedData::publishedHtmlFillsLinksAndImages()
{
    const auto text = textWithTwoLinksAndOneImage();
    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    // Without this step the picture would be left out of the page and the checks on the img tag
    // would fail.
    publishPictures(&run, *text);

    const QString published = text->publishedHtml(&context);
    // The expected attributes come from the link itself, with the same context, so the test checks
    // where they are put and not how linkAttributes forms them. The next check on the address
    // makes sure they are not empty.
    const QString first = text->links().at(0)->linkAttributes(&context, 2, QStringList());
    const QString second = text->links().at(1)->linkAttributes(&context, 2, QStringList());
    QVERIFY(first.contains(QStringLiteral("https://one.example/")));
    // The link's own attributes take the place of both href="#" and [LINK], so the dummy target is
    // gone from the page.
    QVERIFY(published.startsWith(QStringLiteral("<p>Go <a ") + first + QStringLiteral(">one</a> and <a ") + second
                                 + QStringLiteral(">two</a> <img ")));
    QVERIFY(!published.contains(QStringLiteral("[LINK]")));
    QVERIFY(!published.contains(QStringLiteral("[IMG]")));
    QVERIFY(published.contains(QStringLiteral("width=\"120\" height=\"80\" alt=\"Cat\" title=\"Cat\" /></p>")));
    // Publishing leaves the stored text alone.
    QVERIFY(text->text().contains(QStringLiteral("href=\"#\" [LINK]")));
}

void TestLocalizedData::publishedHtmlDropsDummyTargets_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("published");

    QTest::newRow("no hash") << "<p>plain</p>" << "<p>plain</p>";
    // Here href=# stands in the text of a paragraph and not in a tag, so it has to stay.
    QTest::newRow("hashes elsewhere only") << "<p>#1 &#38; href=#</p>" << "<p>#1 &#38; href=#</p>";
    // The dummy target goes together with one of the spaces around it, so "<a href="#" id="x">"
    // becomes "<a id="x">". The hashes before the tag must not stop the search or be cut.
    QTest::newRow("target after other hashes")
        << "<p>#1 &#38; <a href=\"#\" id=\"x\">y</a></p>" << "<p>#1 &#38; <a id=\"x\">y</a></p>";
    // The tag opens the text, so nothing precedes it that the search could rely on.
    QTest::newRow("target at the start of the anchor")
        << "<a href=\"#\" id=\"a\">y</a>" << "<a id=\"a\">y</a>";
}

void TestLocalizedData::publishedHtmlDropsDummyTargets()
{
    QFETCH(QString, html);
    QFETCH(QString, published);

    LocalizedDataText text;
    // These texts have no dumps and so no links or pictures; any difference in the published form
    // comes from the removal of the dummy target.
    text.setHtml(html);
    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    QCOMPARE(text.publishedHtml(&context), published);
}

void TestLocalizedData::failedLinkKeepsLaterLinksAligned_data()
{
    QTest::addColumn<QString>("broken");

    QTest::newRow("not Base64") << "@@@not-base64@@@";
    // This one decodes and parses well, but the object named in it is not a link, so it has to be
    // refused by its class.
    QTest::newRow("XML of another class") << base64Of(ProjectGenerationOptions());
    QTest::newRow("not XML") << QString::fromLatin1(QByteArray("just words").toBase64());
}

void TestLocalizedData::failedLinkKeepsLaterLinksAligned()
{
    QFETCH(QString, broken);

    const auto good = urlLink(QStringLiteral("https://good.example/"), QStringLiteral("Good"));
    // Made before setHtml, so that the message logged while the broken dump is read is caught.
    LogCapture log;
    LocalizedDataText text;
    text.setHtml(QStringLiteral("<a href=\"#\" data-sl-link=\"%1\">bad</a> <a href=\"#\" data-sl-link=\"%2\">good</a>")
                     .arg(broken, base64Of(*good)));

    // The broken dump must leave neither a link nor a mark. If its [LINK] stayed, there would be
    // two marks for one link: the word "bad" would get the good address and "good" would get none.
    QCOMPARE(text.links().size(), 1);
    QCOMPARE(text.text().count(QStringLiteral("[LINK]")), 1);
    // Only the attribute is cut from the first tag. The space before it remains, hence the gap
    // before the closing bracket.
    QCOMPARE(text.text(), QStringLiteral("<a href=\"#\" >bad</a> <a href=\"#\" [LINK]>good</a>"));
    QVERIFY(!log.texts(2).isEmpty());

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    const QString published = text.publishedHtml(&context);
    // Compares just the end of the page, which shows that the surviving link landed on its own
    // words. How the broken tag is published is left open.
    QVERIFY(published.endsWith(QStringLiteral("<a ") + good->linkAttributes(&context, 2, QStringList())
                               + QStringLiteral(">good</a>")));
}

void TestLocalizedData::foreignObjectInImageIsDropped()
{
    // A link dump where an image belongs: only image references are made there.
    const auto link = urlLink(QStringLiteral("https://x.example/"), QString());
    const auto image = fixedImage(QStringLiteral("images/a.png"), QSize(10, 20), QStringLiteral("A"));
    LogCapture log;
    LocalizedDataText text;
    // The foreign dump comes first, so a mark left behind for it would take the picture that
    // follows.
    text.setHtml(QStringLiteral("<img title=\"x\" width=\"1\" height=\"1\" data-sl-image=\"%1\" data-sl-percent-mode=\"false\" />")
                     .arg(base64Of(*link))
                 + editorImage(*image));
    QCOMPARE(text.images().size(), 1);
    QCOMPARE(text.images().at(0)->key(), QStringLiteral("images/a.png"));
    // The first tag loses its attributes, and the spaces on either side of them remain, which
    // gives the two spaces. The mark of the second tag is the only one left for the one picture.
    QCOMPARE(text.text(), QStringLiteral("<img  /><img [IMG] />"));
    // The message has to name the class that was refused, which is what lets someone trace the bad
    // dump.
    QVERIFY(log.contains(QStringLiteral("EntityLink"), 2));
}

void TestLocalizedData::projectTextIsEscapedInAttributes_data()
{
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("style");

    // Unescaped, the first quote would end the title and the rest would become an event handler.
    // The style tries the same with onclick.
    QTest::newRow("quote closing the attribute") << "a\" onmouseover=\"alert(1)" << "color:red\" onclick=\"x";
    QTest::newRow("tag") << "<script>alert(1)</script>" << "width:1px;<b>";
    // The "%2 %1" would be replaced by other values if the tag were filled by chained arg calls,
    // where a later call also sees the text inserted by an earlier one.
    QTest::newRow("ampersand and placeholders") << "Tom & Jerry %2 %1" << "font-family:'A&B'";
}

void TestLocalizedData::projectTextIsEscapedInAttributes()
{
    QFETCH(QString, tooltip);
    QFETCH(QString, style);

    auto image = fixedImage(QStringLiteral("images/p.png"), QSize(4, 3), tooltip);
    image->setStyle(style);
    LocalizedDataText text;
    // The picture enters with a plain title because editorImage does not escape. The awkward title
    // and style are then set on the stored object, so it is the output that has to escape them.
    text.setHtml(editorImage(*fixedImage(QStringLiteral("images/p.png"), QSize(4, 3), QStringLiteral("t"))));
    QCOMPARE(text.images().size(), 1);
    text.images().at(0)->setTooltip(tooltip);
    text.images().at(0)->setStyle(style);

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    publishPictures(&run, text);
    const QString escapedTooltip = tooltip.toHtmlEscaped();
    const QString escapedStyle = style.toHtmlEscaped();
    // The editor's form and the published one are held to the same rules. Escaped text has no raw
    // angle brackets, so a count above one would mean that a title or style had opened a tag.
    for (const QString &html : {text.editorHtml(), text.publishedHtml(&context)}) {
        // Exactly one tag, whose only quotes are those of its own attributes.
        QCOMPARE(html.count(QLatin1Char('<')), 1);
        QCOMPARE(html.count(QLatin1Char('>')), 1);
        QVERIFY(html.contains(QStringLiteral("title=\"") + escapedTooltip + QLatin1Char('"')));
        // In both forms the style comes first in the tag, before the title and the size.
        QVERIFY(html.startsWith(QStringLiteral("<img style=\"") + escapedStyle + QStringLiteral("\" ")));
        QVERIFY(html.contains(QStringLiteral("width=\"4\" height=\"3\"")));
    }

    // The editor's form reads back to the same texts.
    LocalizedDataText again;
    // Reading must undo the escaping exactly once: a title with "&quot;" in place of the typed
    // quote would fail here.
    again.setHtml(text.editorHtml());
    QCOMPARE(again.images().size(), 1);
    QCOMPARE(again.images().at(0)->tooltip(), tooltip);
    QCOMPARE(again.images().at(0)->style(), style);
}

void TestLocalizedData::emptinessAndFullText()
{
    const auto text = textWithTwoLinksAndOneImage();
    QVERIFY(!text->isEmpty());
    // Titles of pictures come first, then titles of links, then the text without tags. The space
    // at the end is the one between the second link and the picture, whose tag leaves nothing
    // behind.
    QCOMPARE(text->fullTextContent(), QStringLiteral("Cat First Second Go one and two "));

    LocalizedDataText empty;
    empty.setHtml(QString());
    QVERIFY(empty.isEmpty());
    // The dump has an empty text but one style in its list. Emptiness must depend on the text, not
    // on leftover styles.
    QVERIFY(empty.fromString(QStringLiteral("<dump class=\"LocalizedDataText\"><txt val=\"\"/>"
                                            "<entity_style_list><OBJECT class=\"EntityTextStyle\"><key val=\"s1\"/></OBJECT>"
                                            "</entity_style_list></dump>")));
    // Shows that the style was really read, so that the check below does not pass merely because
    // the list stayed empty.
    QCOMPARE(empty.styles().size(), 1);
    QVERIFY(empty.isEmpty());
}

void TestLocalizedData::extraPlaceholdersStay()
{
    LocalizedDataText text;
    // The text read here has one [LINK] and one [IMG], but the dump lists no link and no picture.
    // Both marks then have no object to take, and neither call below may reach past the end of a
    // list.
    QVERIFY(text.fromString(QStringLiteral("<dump class=\"LocalizedDataText\">"
                                           "<txt val=\"&lt;a href=&quot;#&quot; [LINK]&gt;x&lt;/a&gt; &lt;img [IMG] /&gt;\"/>"
                                           "</dump>")));
    QCOMPARE(text.editorHtml(), QStringLiteral("<a href=\"#\" [LINK]>x</a> <img [IMG] />"));
    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    // The marks stay as they are, while the dummy target is still removed.
    QCOMPARE(text.publishedHtml(&context), QStringLiteral("<a [LINK]>x</a> <img [IMG] />"));
}

void TestLocalizedData::typedPlaceholdersStayText_data()
{
    QTest::addColumn<QString>("pictureTitle");
    QTest::addColumn<QString>("pictureStyle");
    QTest::addColumn<QString>("linkTitle");

    // The title equals the mark of a picture. A plain search for [IMG] would put the second
    // picture inside the first one's title.
    QTest::newRow("picture titled [IMG]") << "[IMG]" << "" << "Go";
    QTest::newRow("link titled [LINK]") << "Cat" << "" << "[LINK]";
    QTest::newRow("picture style holding [IMG]") << "Cat" << "margin:10px/*[IMG]*/" << "Go";
    QTest::newRow("each in the other's place, among words") << "see [LINK] and [IMG]" << "" << "go [IMG] [LINK] there";
    // Words close to the marks, in small letters or with spaces or a slash, are mixed with the
    // exact spelling, and none of them may be taken for a mark.
    QTest::newRow("other spellings") << "[img] [IMG ] [/IMG][IMG]" << "" << "[link][LINK] [ LINK ]";
    // A link title keeps < and > as typed: only its quotes are escaped.
    QTest::newRow("whole tags in a title") << "<img [IMG] />" << "" << "<a href=\"#\" [LINK]> <img [IMG] />";
    // The editor writes a backtick as a number, so it has to be turned back on reading and must
    // not come out as the text "&#96;".
    QTest::newRow("backticks in a picture title") << "a `code` title" << "content: '`'" << "Go";
    // The closing quote makes the title end in class=", which looks like the start of a class
    // attribute. The cleaning of classes must not take what follows for a list of names.
    QTest::newRow("titles ending in class=") << "see class=" << "" << "see class=";
}

// A text with two links and two pictures, the first of each titled by the user with
// placeholder spellings: both links and both pictures are published whole, as typed, and the
// editor's form reads back to the same text.
void TestLocalizedData::typedPlaceholdersStayText()
{
    QFETCH(QString, pictureTitle);
    QFETCH(QString, pictureStyle);
    QFETCH(QString, linkTitle);

    const auto first = urlLink(QStringLiteral("https://one.example/"), QStringLiteral("First"));
    const auto second = urlLink(QStringLiteral("https://two.example/"), QStringLiteral("Second"));
    const auto cat = fixedImage(QStringLiteral("images/cat.png"), QSize(120, 80), pictureTitle);
    cat->setStyle(pictureStyle);
    const auto dog = fixedImage(QStringLiteral("images/dog.png"), QSize(60, 40), QStringLiteral("Dog"));
    // The ampersand is replaced first. After the quotes it would also hit the one in "&quot;" and
    // give "&amp;quot;".
    const QString typedTitle = QString(linkTitle).replace(QLatin1Char('&'), QStringLiteral("&amp;"))
                                   .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    LocalizedDataText text;
    // The first link tag has a title typed in the text beside the dump, while the link object has
    // its own title, "First". The typed one is what must come through unchanged.
    text.setHtml(QStringLiteral("<p><a href=\"#\" title=\"%1\" data-sl-link=\"%2\">one</a> and %3 %4 %5</p>")
                     .arg(typedTitle, base64Of(*first), editorLink(*second, QStringLiteral("two")),
                          editorImageWithStyle(*cat), editorImageWithStyle(*dog)));
    QCOMPARE(text.links().size(), 2);
    QCOMPARE(text.images().size(), 2);
    QCOMPARE(text.images().at(0)->tooltip(), pictureTitle);
    QCOMPARE(text.images().at(0)->style(), pictureStyle);
    QCOMPARE(text.images().at(1)->key(), dog->key());

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    publishPictures(&run, text);
    // Builds the expected tag from the stored picture and the address the context gives it. The
    // title fills both alt and title, since one arg call replaces each %5.
    const auto pictureTag = [&](const EntityRefImageTexted *image) {
        const QString title = image->tooltip().toHtmlEscaped();
        const QString style = image->style().isEmpty()
                                  ? QString()
                                  : QStringLiteral("style=\"%1\" ").arg(image->style().toHtmlEscaped());
        return QStringLiteral("<img %1src=\"%2\" width=\"%3\" height=\"%4\" alt=\"%5\" title=\"%5\" />")
            .arg(style, context.imageUrl(image, true), QString::number(image->transformation().fixedSize().width()),
                 QString::number(image->transformation().fixedSize().height()), title);
    };
    // The whole page is spelt out, so a mark that took the wrong object, or a title changed on the
    // way, shows as a difference.
    const QString expected =
        QStringLiteral("<p><a title=\"%1\" %2>one</a> and <a %3>two</a> %4 %5</p>")
            .arg(typedTitle, text.links().at(0)->linkAttributes(&context, 2, QStringList()),
                 text.links().at(1)->linkAttributes(&context, 2, QStringList()), pictureTag(text.images().at(0)),
                 pictureTag(text.images().at(1)));
    QCOMPARE(text.publishedHtml(&context), expected);

    LocalizedDataText again;
    again.setHtml(text.editorHtml());
    QCOMPARE(again.text(), text.text());
    QCOMPARE(again.links().size(), 2);
    QCOMPARE(again.images().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(again.links().at(i)->equals(text.links().at(i)));
        QVERIFY(again.images().at(i)->equals(text.images().at(i)));
    }
    // The pictures read back are not published again. They must match the keys registered for the
    // first text, or they would be missing from this page.
    QCOMPARE(again.publishedHtml(&context), expected);
}

void TestLocalizedData::placeholdersCountOnlyAsAttributes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("published");

    // In the expected column $LINK and $IMG stand for the attributes of the one link and the one
    // picture; the test fills them in. Marks in running text stay, and the first real tag after
    // them still gets the object.
    QTest::newRow("in the text of a paragraph")
        << "<p>[LINK] [IMG]</p><a [LINK]>x</a><img [IMG] />" << "<p>[LINK] [IMG]</p><a $LINK>x</a><img $IMG />";
    QTest::newRow("in a comment")
        << "<!-- <a [LINK]> <img [IMG] /> --><a [LINK]>x</a><img [IMG] />"
        << "<!-- <a [LINK]> <img [IMG] /> --><a $LINK>x</a><img $IMG />";
    // The ">" inside a quoted value does not end the tag. If it did, the mark after it would look
    // like text and the picture would be lost.
    QTest::newRow("in values quoted either way or unquoted")
        << "<a title='[LINK]' [LINK]>x</a><img alt=[IMG] title='a>[IMG]' [IMG] />"
        << "<a title='[LINK]' $LINK>x</a><img alt=[IMG] title='a>[IMG]' $IMG />";
    // What stands between the script tags is code, so the img spelt in the string is not a tag and
    // must not use up the picture.
    QTest::newRow("in a script") << "<script>var s = '<img [IMG] />';</script><img [IMG] /><a [LINK]>x</a>"
                                 << "<script>var s = '<img [IMG] />';</script><img $IMG /><a $LINK>x</a>";
    QTest::newRow("on another tag") << "<span [LINK] [IMG]>x</span><a [LINK]>x</a><img [IMG] />"
                                    << "<span [LINK] [IMG]>x</span><a $LINK>x</a><img $IMG />";
    // The whole attribute is replaced, its name included: href="[LINK]" gives way to the link's
    // attributes, which bring their own href. The same words in title or alt remain.
    QTest::newRow("as the whole target value")
        << "<a title=\"[LINK]\" href=\"[LINK]\">x</a><img alt=\"[IMG]\" src=\"[IMG]\" />"
        << "<a title=\"[LINK]\" $LINK>x</a><img alt=\"[IMG]\" $IMG />";
}

// Only "[LINK]" standing as an attribute of an a tag or as its whole href, and "[IMG]" of an img
// tag or its whole src, take a link or a picture; every other spelling stays as stored.
void TestLocalizedData::placeholdersCountOnlyAsAttributes()
{
    QFETCH(QString, stored);
    QFETCH(QString, published);

    const auto link = urlLink(QStringLiteral("https://one.example/"), QString());
    const auto image = fixedImage(QStringLiteral("images/cat.png"), QSize(12, 8), QStringLiteral("Cat"));
    LocalizedDataText text;
    // Fills the lists with one link and one picture. The stored text is then overwritten directly,
    // which leaves the lists as they are, so each row can use spellings that the editor's form
    // would not produce.
    text.setHtml(editorLink(*link, QStringLiteral("x")) + editorImage(*image));
    QCOMPARE(text.links().size(), 1);
    QCOMPARE(text.images().size(), 1);
    *text.textValue() = stored;

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    publishPictures(&run, text);
    const QString picture = QStringLiteral("src=\"%1\" width=\"12\" height=\"8\" alt=\"Cat\" title=\"Cat\"")
                                .arg(context.imageUrl(text.images().first(), true));
    QCOMPARE(text.publishedHtml(&context),
             QString(published)
                 .replace(QStringLiteral("$LINK"), text.links().first()->linkAttributes(&context, 2, QStringList()))
                 .replace(QStringLiteral("$IMG"), picture));
}

void TestLocalizedData::storedTextKeepsOnlyOfferedFonts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("stored");

    // The list is compared as a whole, in order and case, so the rows repeat it character for
    // character.
    const QString arial = QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif");
    // The declaration is cut up to and including its semicolon. The space after it remains, which
    // is why the kept style starts with one.
    QTest::newRow("unknown family")
        << "<span style=\"font-family: Comic; color: red;\">x</span>" << "<span style=\" color: red;\">x</span>";
    QTest::newRow("safe font") << "<span style=\"font-family: " + arial + ";\">x</span>"
                               << "<span style=\"font-family: " + arial + ";\">x</span>";
    QTest::newRow("project web font") << "<span style=\"font-family: 'Open Sans', " + arial + ";\">x</span>"
                                      << "<span style=\"font-family: 'Open Sans', " + arial + ";\">x</span>";
    // Small letters and a shorter list do not match the offered font, so the declaration goes. The
    // style attribute itself stays, empty.
    QTest::newRow("case differs") << "<span style=\"font-family: arial, helvetica;\">x</span>"
                                  << "<span style=\"\">x</span>";
    // Without its ";" inside the tag the declaration is left alone, never cut into the text.
    QTest::newRow("no semicolon in the tag") << "<span style=\"font-family: Comic\">a; b</span>"
                                             << "<span style=\"font-family: Comic\">a; b</span>";
    // Font declarations are cleaned in span tags; the same one on a paragraph is kept.
    QTest::newRow("not a span") << "<p style=\"font-family: Comic;\">x</p>" << "<p style=\"font-family: Comic;\">x</p>";
    // The title comes first and holds the same words, so a search that ignored where the style
    // attribute begins would cut the title instead.
    QTest::newRow("declaration spelt in a title")
        << "<span title=\"font-family: Comic;\" style=\"font-family: Comic; color: red;\">x</span>"
        << "<span title=\"font-family: Comic;\" style=\" color: red;\">x</span>";
}

void TestLocalizedData::storedTextKeepsOnlyOfferedFonts()
{
    QFETCH(QString, html);
    QFETCH(QString, stored);

    LocalizedDataText text;
    text.setHtml(html);
    QCOMPARE(text.text(), stored);
}

void TestLocalizedData::storedTextKeepsOnlyProjectStyles()
{
    auto *style = new TextStyle;
    // The style must be known to the manager before setHtml runs, because names that are not
    // styles of the project are removed from class attributes.
    TextStyleManager::instance()->addStyle(style);
    const QString id = style->styleId();

    LogCapture log;
    LocalizedDataText text;
    // Three cases in one text: an unknown name before a known one, a known one with spaces around
    // it, and an unknown one alone. The first keeps just the id, the second stays as written with
    // its spaces, and the third is left empty.
    text.setHtml(QStringLiteral("<p class=\"other %1\">a</p><h1 class=\" %1 \">b</h1><p class=\"x\">c</p>").arg(id));
    QCOMPARE(text.text(), QStringLiteral("<p class=\"%1\">a</p><h1 class=\" %1 \">b</h1><p class=\"\">c</p>").arg(id));
    // The id stands in two tags but is listed once.
    QCOMPARE(text.styles().size(), 1);
    QCOMPARE(text.styles().first()->key(), id);
    // The first paragraph has two names in its class, and the id is the second of them, so it is
    // the one the message gives.
    QVERIFY(log.contains(QStringLiteral("( 2nd class : %1)").arg(id), LogProgrammingError));

    // A deleted style leaves the attribute; the same word in the user's text stays.
    text.setHtml(QStringLiteral("<p class=\"gone\">gone, not gone</p>"));
    QCOMPARE(text.text(), QStringLiteral("<p class=\"\">gone, not gone</p>"));

    // Storing again replaces the list.
    text.setHtml(QStringLiteral("<p>plain</p>"));
    QVERIFY(text.styles().isEmpty());
    // The manager is shared by the whole program, so the style is taken out before it is deleted.
    // Otherwise the manager would hold a pointer to a dead object in the tests that follow.
    TextStyleManager::instance()->removeStyle(style);
    delete style;
}

void TestLocalizedData::storedTextCleansOnlyClassAttributes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("stored");

    // "%1" stands for a style of the project.
    QTest::newRow("title ending in class=") << "<p title=\"see class=\" data-x=\"y\" class=\"x %1\">a</p>"
                                            << "<p title=\"see class=\" data-x=\"y\" class=\"%1\">a</p>";
    QTest::newRow("whole class attribute in a title")
        << "<p title='class=\"x\"'>a</p>" << "<p title='class=\"x\"'>a</p>";
    // The name has to match from its start: data-class ends in the same letters but is another
    // attribute.
    QTest::newRow("name ending in class") << "<p data-class=\"x\">a</p>" << "<p data-class=\"x\">a</p>";
    QTest::newRow("name in capitals") << "<P CLASS=\"x %1\">a</P>" << "<P CLASS=\"%1\">a</P>";
}

// Only the class attributes of tags are cleaned: the same words in another attribute's value, or
// an attribute of another name, stay as written.
void TestLocalizedData::storedTextCleansOnlyClassAttributes()
{
    QFETCH(QString, html);
    QFETCH(QString, stored);

    auto *style = new TextStyle;
    TextStyleManager::instance()->addStyle(style);
    const QString id = style->styleId();
    LocalizedDataText text;
    // Two rows contain no "%1"; replace leaves them unchanged, where arg would print a warning
    // about a missing marker.
    text.setHtml(QString(html).replace(QStringLiteral("%1"), id));
    QCOMPARE(text.text(), QString(stored).replace(QStringLiteral("%1"), id));
    // A row has at most one "%1", so its count is also the number of styles the text should list:
    // one where the id is in a class attribute, none elsewhere.
    QCOMPARE(text.styles().size(), html.count(QStringLiteral("%1")));
    TextStyleManager::instance()->removeStyle(style);
    delete style;
}

void TestLocalizedData::attributeTextReadsCharacterReferences_data()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("text");

    QTest::newRow("the editor's escapes") << "&quot;&lt;b&gt; &amp; &#39;" << "\"<b> & '";
    QTest::newRow("decimal") << "a &#96;code&#96; title" << "a `code` title";
    // Hexadecimal 60 is decimal 96, the backtick, so the four spellings give the same character.
    // The x may be in either case and leading zeros do not count.
    QTest::newRow("hex, leading zeros") << "&#x60;&#X60;&#0096;&#x000060;" << "````";
    // Hexadecimal 1F600 equals 128512. The number is too large for a single QChar, so it has to be
    // written as a pair of them.
    QTest::newRow("beyond the first plane") << "&#x1F600;&#128512;" << QStringLiteral("\U0001F600\U0001F600");
    // The result is not read a second time: "&amp;#96;" gives the text "&#96;" and not a backtick.
    QTest::newRow("read once") << "&amp;#96; &amp;amp;" << "&#96; &amp;";
    QTest::newRow("no number") << "&#; &#x; &#xg0; &#9a;" << "&#; &#x; &#xg0; &#9a;";
    // The last code point is hexadecimal 10FFFF, one below the first number. The second is too
    // large even for 64 bits, so the conversion must notice the overflow and not wrap round to
    // some valid character.
    QTest::newRow("beyond the last code point") << "&#x110000; &#99999999999999999999;"
                                                << "&#x110000; &#99999999999999999999;";
    // 55296 is hexadecimal D800. Half of a surrogate pair is not a character, so it stays as
    // written in either notation.
    QTest::newRow("surrogate") << "&#xD800;&#xDFFF;&#55296;" << "&#xD800;&#xDFFF;&#55296;";
    QTest::newRow("not carried by XML") << "&#0;&#1;&#x1B;&#xFFFE;&#xFFFF;" << "&#0;&#1;&#x1B;&#xFFFE;&#xFFFF;";
    QTest::newRow("unknown name") << "&bogus; &amp2;" << "&bogus; &amp2;";
    // The semicolon is required, although browsers accept some references without it.
    QTest::newRow("without semicolon") << "&#96 &#x60 &lt" << "&#96 &#x60 &lt";
    // Of the two ampersands side by side, the second begins "&amp;" and is read as one ampersand,
    // while the first stays. The result is "&&;", with the stray semicolon kept.
    QTest::newRow("lone ampersands") << "a & b &&amp;; &" << "a & b &&; &";
}

void TestLocalizedData::attributeTextReadsCharacterReferences()
{
    QFETCH(QString, escaped);
    QFETCH(QString, text);
    QCOMPARE(HTMLToolBox::attributeText(escaped), text);
}

void TestLocalizedData::tagsRemoved_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    // No space is put where a tag was, since that would split a word with one bold letter in two.
    QTest::newRow("bold letter") << "<p>a<strong>b</strong></p>" << "ab";
    QTest::newRow("empty paragraph") << "<p><br /></p>" << "";
    // Entities are not decoded and spaces are not trimmed, unlike in attributeText, which does
    // turn "&amp;" into an ampersand.
    QTest::newRow("entities stay") << "<p> a &amp; b </p>" << " a &amp; b ";
}

void TestLocalizedData::tagsRemoved()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(HTMLToolBox::removeTags(html), text);
}

// Runs the tests with a QCoreApplication, so no display is needed, but nothing here may use
// widgets or other GUI classes. The moc include after it is required because classes with Q_OBJECT
// are defined in this source file.
QTEST_GUILESS_MAIN(TestLocalizedData)
#include "tst_localizeddata.moc"
