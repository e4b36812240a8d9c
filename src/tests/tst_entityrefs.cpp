/*
 * Checks how references to pages, mail addresses, URLs and images turn into link text and keys,
 * and how they are stored and copied. A reference builds its text from a LinkGenerationContext,
 * whose mode chooses between the address, the window target and the complete attributes; an
 * EntityLink wraps at most one such target and adds a script, a tooltip and a nofollow flag. Page
 * file names come from a resolver installed once in initTestCase, so each test that prints a page
 * link depends on it. The expected strings are exact down to their blanks, so a change in spacing
 * counts as a change in output.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/Inspector/LinkActionJs.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QtTest>

#include <memory>

namespace {

// Output file names of the pages the tests link to; any other key has no page.
QString testPageFileName(Project *, const QString &key, const QString &lang, bool preview)
{
    // The names are the same for a preview and a published site in these tests.
    Q_UNUSED(preview)
    if (key == QLatin1String("pages/contact.xml"))
        return QStringLiteral("contact.html");
    // The home page is the one whose name depends on the language, so it shows whether the
    // language of the context reaches the resolver.
    if (key == QLatin1String("pages/home.xml"))
        return lang == QLatin1String("fr") ? QStringLiteral("index_fr.html") : QStringLiteral("index.html");
    // An empty name means that there is no such page; links then show "#" as their address.
    return QString();
}

// A project that is not open: the page file names come from testPageFileName.
Project *someProject()
{
    // Created on first use and then shared by all tests, so no test should change it.
    static Project *project = Project::createUnopened();
    return project;
}

// Takes the mode as a plain number so that a data row can also pass one that has no meaning, such
// as 5. The language is fixed to "fr", which is where index_fr.html and the "fr" in the URLs come
// from. An empty pageKey means that the link does not stand on any of the test pages.
LinkGenerationContext contextFor(int mode, const QString &pageKey = QString())
{
    LinkGenerationContext context(someProject(), false);
    context.mode = mode;
    context.pageKey = pageKey;
    context.lang = QStringLiteral("fr");
    return context;
}

// Any kind other than "page" and "mail" gives a URL, and the anchor is used for pages only. The
// caller owns the result.
EntityRef *makeReference(const QString &kind, const QString &key, bool newWindow, const QString &anchor)
{
    EntityRef *reference = nullptr;
    if (kind == QLatin1String("page")) {
        auto *page = new EntityRefPage;
        page->setAnchor(anchor);
        reference = page;
    } else if (kind == QLatin1String("mail")) {
        reference = new EntityMail;
    } else {
        reference = new EntityUrl_www;
    }
    reference->setKey(key);
    // Set in both cases, because a new URL reference starts with the flag on.
    reference->setOpenInNewWindow(newWindow);
    return reference;
}

} // namespace

class TestEntityRefs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before all the others.
    void initTestCase();

    void linkText_data();
    void linkText();
    void noFollowAndClassesJoinTheAttributes();
    void newUrlReferenceOpensInNewWindow();

    void linkOfType0();
    void projectTextIsEscapedInAttributes();
    void linkWithoutSingleTarget_data();
    void linkWithoutSingleTarget();
    void linkThroughRunContextUsesPageOfRun();
    void linkEmptinessAndCurrentPage_data();
    void linkEmptinessAndCurrentPage();
    void tooltipStoredOnlyWhenSet();
    void copyOfALinkEqualsItsOriginal_data();
    void copyOfALinkEqualsItsOriginal();

    void referencesRoundTripAndCopy();
    void imageKeys_data();
    void imageKeys();
    void emptyImageIsMissingWithoutDisk();
    void oldTransformationSkipsScaling();
};

void TestEntityRefs::initTestCase()
{
    // The resolver is set for the class, not for one object, so it also applies to page references
    // made later inside links and clones.
    EntityRefPage::setPageFileNameResolver(&testPageFileName);
}

void TestEntityRefs::linkText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("pageKey");
    // Mode 0 asks for the address alone, 1 for the window target and 2 for the full attributes.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    const QString contact = QStringLiteral("pages/contact.xml");
    // The two blanks between attributes and the one at the end belong to the expected text. With a
    // new window the target attribute comes last and no blank follows it.
    QTest::newRow("page, attributes") << "page" << contact << false << "" << "" << 2
                                      << "href=\"contact.html\"  onclick=\"return true;\" ";
    QTest::newRow("page, attributes, new window")
        << "page" << contact << true << "" << "" << 2
        << "href=\"contact.html\"  onclick=\"return true;\"  target=\"_blank\"";
    QTest::newRow("page, url") << "page" << contact << false << "" << "" << 0 << "contact.html";
    QTest::newRow("page, url, language") << "page" << "pages/home.xml" << false << "" << "" << 0 << "index_fr.html";
    QTest::newRow("page, url with anchor") << "page" << contact << false << "form" << "" << 0
                                           << "contact.html#sl-anchor-form";
    QTest::newRow("page, target") << "page" << contact << false << "" << "" << 1 << "_self";
    QTest::newRow("page, target, new window") << "page" << contact << true << "" << "" << 1 << "_blank";
    // The link's page is also the page it stands on, so the file name is dropped and the browser
    // only moves to the anchor. The class scrollTo is added because there is an anchor.
    QTest::newRow("page itself, anchor top")
        << "page" << contact << false << "top" << contact << 2
        << "href=\"#sl-anchor-top\"  onclick=\"return true;\"  class=\"scrollTo\" ";
    // A new window has to load the page again, so the file name stays even though the link leads
    // to its own page.
    QTest::newRow("page itself, anchor bottom, new window")
        << "page" << contact << true << "bottom" << contact << 2
        << "href=\"contact.html#sl-anchor-bottom\"  onclick=\"return true;\"  class=\"scrollTo\"  target=\"_blank\"";
    QTest::newRow("missing page, url") << "page" << "pages/gone.xml" << false << "" << "" << 0 << "#";
    QTest::newRow("missing page, attributes") << "page" << "pages/gone.xml" << false << "" << "" << 2
                                              << "href=\"#\"  onclick=\"return true;\" ";
    // Outside the three known modes nothing is written, not even the "#" that marks a missing
    // page.
    QTest::newRow("missing page, other mode") << "page" << "pages/gone.xml" << false << "" << "" << 5 << "";

    // The bare address is given in mode 0; the mailto: prefix appears only in the attributes.
    QTest::newRow("mail, url") << "mail" << "anna@example.org" << false << "" << "" << 0 << "anna@example.org";
    QTest::newRow("mail, target") << "mail" << "anna@example.org" << false << "" << "" << 1 << "_self";
    QTest::newRow("mail, attributes") << "mail" << "anna@example.org" << false << "" << "" << 2
                                      << "href=\"mailto:anna@example.org\"  onclick=\"return true;\" ";

    // The placeholder is replaced by the language first and the result is then percent-encoded, so
    // {{lang}} becomes fr and the blank becomes %20.
    QTest::newRow("url, url") << "url" << "https://example.org/{{lang}}/a b" << true << "" << "" << 0
                              << "https://example.org/fr/a%20b";
    QTest::newRow("url, target") << "url" << "https://example.org/" << true << "" << "" << 1 << "_blank";
    QTest::newRow("url, target, same window") << "url" << "https://example.org/" << false << "" << "" << 1
                                              << "_self";
    QTest::newRow("url, attributes")
        << "url" << "https://example.org/{{lang}}/" << true << "" << "" << 2
        << "href=\"https://example.org/fr/\"  onclick=\"return true;\"  target=\"_blank\"";
    // The placeholder is recognised in lower case only. {{LANG}} stays in the address, and its
    // braces are encoded as %7B and %7D.
    QTest::newRow("url, attributes, same window") << "url" << "https://example.org/{{LANG}}" << false << ""
                                                  << "" << 2
                                                  << "href=\"https://example.org/%7B%7BLANG%7D%7D\"  onclick=\"return true;\" ";
}

void TestEntityRefs::linkText()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(bool, newWindow);
    QFETCH(QString, anchor);
    QFETCH(QString, pageKey);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    // The reference has no link around it to own it, so the test deletes it through the pointer.
    std::unique_ptr<EntityRef> reference(makeReference(kind, key, newWindow, anchor));
    QCOMPARE(reference->linkOrDefault(contextFor(mode, pageKey)), expected);
}

// The rel attribute comes after the target, and the class attribute before it.
void TestEntityRefs::noFollowAndClassesJoinTheAttributes()
{
    EntityRefPage page;
    page.setKey(QStringLiteral("pages/contact.xml"));
    page.setOpenInNewWindow(true);
    LinkGenerationContext context = contextFor(LinkGenerationContext::AttributesMode);
    context.noFollow = true;
    QCOMPARE(page.generateLink(context),
             QStringLiteral("href=\"contact.html\"  onclick=\"return true;\"  target=\"_blank\" rel=\"nofollow\""));

    // The given classes keep their order and scrollTo follows them. The anchor alone brings it in,
    // although this link leads to another page.
    context.cssClasses = QStringList{QStringLiteral("btn"), QStringLiteral("big")};
    page.setAnchor(QStringLiteral("form"));
    QCOMPARE(page.generateLink(context),
             QStringLiteral("href=\"contact.html#sl-anchor-form\"  onclick=\"return true;\"  "
                            "class=\"btn big scrollTo\"  target=\"_blank\" rel=\"nofollow\""));
}

void TestEntityRefs::newUrlReferenceOpensInNewWindow()
{
    EntityUrl_www url;
    url.setKey(QStringLiteral("https://example.org/"));
    // The default for URLs is a new window, unlike in the page rows above, where the flag is set
    // each time.
    QVERIFY(url.openInNewWindow());
    QCOMPARE(url.generateLink(contextFor(LinkGenerationContext::TargetMode)), QStringLiteral("_blank"));

    // The flag survives the file: a stored "false" is not reset by the default.
    url.setOpenInNewWindow(false);
    // This object starts with the flag on, so a false after reading can only come from the file.
    EntityUrl_www reread;
    QVERIFY(reread.fromString(url.toString()));
    QVERIFY(!reread.openInNewWindow());
    QVERIFY(!reread.generateLink(contextFor(LinkGenerationContext::AttributesMode)).contains(QLatin1String("target")));
}

// A link without a type still gives usable attributes, with "#" as address, while the other modes
// give nothing. No context is needed for this.
void TestEntityRefs::linkOfType0()
{
    EntityLink link;
    QCOMPARE(link.linkAttributes(nullptr, LinkGenerationContext::AttributesMode, {}),
             QStringLiteral("href=\"#\"  onclick=\"return true;\" "));
    QCOMPARE(link.linkAttributes(nullptr, LinkGenerationContext::UrlMode, {}), QString());
    QCOMPARE(link.pageLinkAttributes(nullptr, LinkGenerationContext::TargetMode), QString());

    // The script goes in front of "return true;" with a semicolon added, so it is written without
    // one of its own.
    link.jsAction()->setScript(QStringLiteral("openMenu()"));
    QCOMPARE(link.pageLinkAttributes(nullptr, LinkGenerationContext::AttributesMode),
             QStringLiteral("href=\"#\"  onclick=\"openMenu();return true;\" "));
}

// Script and class names come from the project's text, so quotes, ampersands and angle brackets
// become numeric entities and cannot end the attribute early. The %1 and %2 in them must come out
// untouched: inserted step by step with QString::arg, they would be taken for places to fill.
void TestEntityRefs::projectTextIsEscapedInAttributes()
{
    EntityLink link;
    link.jsAction()->setScript(QStringLiteral("say(\"50%2 & <b>\")"));
    const QString text = link.linkAttributes(nullptr, LinkGenerationContext::AttributesMode,
                                             {QStringLiteral("x\" onmouseover=\"steal()"), QStringLiteral("%1")});
    QCOMPARE(text, QStringLiteral("href=\"#\"  onclick=\"say(&#34;50%2 &#38; &#60;b&#62;&#34;);return true;\"  "
                                  "class=\"x&#34; onmouseover=&#34;steal() %1\" "));

    // The tooltip is kept as typed: what the file holds is what the element shows.
    link.setTooltip(QStringLiteral("Say \"hi\" to %2 & %1"));
    // Storing works on the typed text, not on the escaped one, so quotes and percent signs come
    // back as they were.
    EntityLink reread;
    QVERIFY(reread.fromString(link.toString()));
    QCOMPARE(reread.tooltip(), link.tooltip());
    QCOMPARE(reread.jsAction()->script(), link.jsAction()->script());
}

void TestEntityRefs::linkWithoutSingleTarget_data()
{
    QTest::addColumn<int>("references");
    QTest::newRow("none") << 0;
    QTest::newRow("two") << 2;
}

// target() gives a reference only when the list holds exactly one; none and two are treated alike.
void TestEntityRefs::linkWithoutSingleTarget()
{
    QFETCH(int, references);
    EntityLink link;
    link.setType(EntityLink::PageLink);
    for (int index = 0; index < references; ++index) {
        auto *page = new EntityRefPage;
        page->setKey(QStringLiteral("pages/contact.xml"));
        // Added to the list directly, because setTarget replaces what is there and could never
        // produce two.
        link.references().append(page);
    }
    QVERIFY(!link.target());
    // For a typed link without a target the "#" attributes come back even in URL mode, where a
    // link of type 0 gives nothing. pageLinkAttributes gives an empty text in both modes.
    QCOMPARE(link.linkAttributes(nullptr, LinkGenerationContext::UrlMode, {}),
             QStringLiteral("href=\"#\"  onclick=\"return true;\" "));
    QCOMPARE(link.pageLinkAttributes(nullptr, LinkGenerationContext::UrlMode), QString());
    QCOMPARE(link.pageLinkAttributes(nullptr, LinkGenerationContext::AttributesMode), QString());
}

// Language and current page are not passed to the link here; it has to take them from the run,
// either directly or through the component's context.
void TestEntityRefs::linkThroughRunContextUsesPageOfRun()
{
    SynchronizationContext run(someProject());
    run.setMode(SynchronizationContext::PreviewMode);
    PageSynchroContext page;
    page.lang = QStringLiteral("fr");
    // The same key as the link's target, so the link leads to its own page and the address shrinks
    // to the anchor.
    page.pageKey = QStringLiteral("pages/contact.xml");
    run.setPageSynchroContext(&page);

    EntityLink link;
    link.setType(EntityLink::PageLink);
    auto *target = new EntityRefPage;
    target->setKey(QStringLiteral("pages/contact.xml"));
    target->setAnchor(QStringLiteral("top"));
    link.setTarget(target);
    link.setNoFollow(true);
    QCOMPARE(link.pageLinkAttributes(&run, LinkGenerationContext::AttributesMode),
             QStringLiteral("href=\"#sl-anchor-top\"  onclick=\"return true;\"  class=\"scrollTo\"  rel=\"nofollow\""));

    // Wraps the run, so the French page name below shows that the language is still found one
    // level further out.
    CompHtmlWriterContext component(nullptr, &run);
    // The link keeps the object it was given, so changing the reference afterwards changes what
    // the link writes.
    target->setKey(QStringLiteral("pages/home.xml"));
    target->setAnchor(QString());
    QCOMPARE(link.linkAttributes(&component, LinkGenerationContext::AttributesMode, {QStringLiteral("nav")}),
             QStringLiteral("href=\"index_fr.html\"  onclick=\"return true;\"  class=\"nav\"  rel=\"nofollow\""));

    // Replacing the target deletes the old one.
    QPointer<EntityRef> old(target);
    // The link owns its target, so the old pointer must not be used after this call; the QPointer
    // turns null when the object is deleted.
    link.setTarget(new EntityMail);
    QVERIFY(old.isNull());
    // Null empties the list and is not stored as an entry.
    link.setTarget(nullptr);
    QCOMPARE(link.references().count(), 0);
}

// A link is empty when it has neither a script nor a target that counts. With type 0 the target
// does not count, so the row with a target but no script is empty. linksToPage() is stricter: in
// these rows it holds only for type 3 with the right key and no anchor.
void TestEntityRefs::linkEmptinessAndCurrentPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("linksToContact");

    const QString contact = QStringLiteral("pages/contact.xml");
    QTest::newRow("page") << 3 << contact << "" << "" << false << true;
    // An anchor makes this a link to a place in the page, so it no longer counts as a link to the
    // page itself.
    QTest::newRow("page with anchor") << 3 << contact << "a" << "" << false << false;
    QTest::newRow("other page") << 3 << "pages/home.xml" << "" << "" << false << false;
    QTest::newRow("page of type 2") << 2 << contact << "" << "" << false << false;
    QTest::newRow("empty key") << 3 << "" << "" << "" << true << false;
    // The script alone is enough for the link to do something, so it is not empty, but it leads to
    // no page.
    QTest::newRow("empty key, script") << 3 << "" << "" << "go()" << false << false;
    QTest::newRow("type 0 with target") << 0 << contact << "" << "" << true << false;
    QTest::newRow("type 0, script") << 0 << contact << "" << "go()" << false << false;
}

void TestEntityRefs::linkEmptinessAndCurrentPage()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, anchor);
    QFETCH(QString, script);
    QFETCH(bool, empty);
    QFETCH(bool, linksToContact);

    EntityLink link;
    link.setType(type);
    auto *page = new EntityRefPage;
    page->setKey(key);
    page->setAnchor(anchor);
    // Set for type 0 as well, so these rows show that the type decides and not the mere presence
    // of a target.
    link.setTarget(page);
    link.jsAction()->setScript(script);
    QCOMPARE(link.isEmpty(), empty);
    QCOMPARE(link.linksToPage(QStringLiteral("pages/contact.xml")), linksToContact);
}

void TestEntityRefs::tooltipStoredOnlyWhenSet()
{
    EntityLink link;
    // An empty tooltip writes no element at all, and reading such a record gives an empty tooltip
    // back.
    QVERIFY(!link.toString().contains(QLatin1String("tooltip")));

    link.setTooltip(QStringLiteral("Read more"));
    const QString withTooltip = link.toString();
    QVERIFY(withTooltip.contains(QLatin1String("<tooltip")));

    // A file without the element leaves the tooltip as it is read: empty.
    EntityLink reread;
    QVERIFY(reread.fromString(EntityLink().toString()));
    QCOMPARE(reread.tooltip(), QString());
}

// XML 1.0 has no way to hold U+0001, U+FFFF or half of a surrogate pair, so such a tooltip counts
// as empty when written. U+000B is turned into a blank, which leaves something to store.
void TestEntityRefs::copyOfALinkEqualsItsOriginal_data()
{
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("stored");
    QTest::newRow("U+0001 only") << QString(QChar(0x0001)) << false;
    QTest::newRow("U+FFFF and a lone surrogate") << QString(QChar(0xffff)) + QChar(0xd800) << false;
    QTest::newRow("U+000B only, kept as a space") << QString(QChar(0x000B)) << true;
}

// A tooltip of characters no file holds is left out as an empty one is: the copy, read
// without it, equals its original.
void TestEntityRefs::copyOfALinkEqualsItsOriginal()
{
    QFETCH(QString, tooltip);
    QFETCH(bool, stored);

    EntityLink link;
    link.setTooltip(tooltip);
    QCOMPARE(link.toString().contains(QLatin1String("<tooltip")), stored);
    std::unique_ptr<MObject> copy(link.clone());
    QVERIFY(copy);
    // The original still has its unprintable characters and the copy has none of them, so equality
    // has to judge by what can be stored.
    QVERIFY(copy->equals(&link));
}

void TestEntityRefs::referencesRoundTripAndCopy()
{
    EntityLink link;
    link.setType(EntityLink::UrlLink);
    link.setNoFollow(true);
    auto *url = new EntityUrl_www;
    url->setKey(QStringLiteral("https://example.org/"));
    // The opposite of the default for URLs, so a clone that lost the flag would show true below.
    url->setOpenInNewWindow(false);
    link.setTarget(url);

    std::unique_ptr<MObject> clone(link.clone());
    auto *copy = qobject_cast<EntityLink *>(clone.get());
    QVERIFY(copy);
    QCOMPARE(copy->type(), int(EntityLink::UrlLink));
    QVERIFY(copy->noFollow());
    // The target in the copy is an object of its own, and the cast shows that it kept its class.
    auto *copiedUrl = qobject_cast<EntityUrl_www *>(copy->target());
    QVERIFY(copiedUrl);
    QCOMPARE(copiedUrl->key(), url->key());
    QVERIFY(!copiedUrl->openInNewWindow());

    EntityRefImageTexted image;
    image.setKey(QStringLiteral("sl_images/cat.png"));
    image.setType(4);
    // Also sets the transformation: the checks below find 300 by 200 as its maximum size and the
    // ratio no longer kept.
    image.setFixedSize(QSize(300, 200));
    image.transformation().setRotation(90);
    image.transformation().setPercentMode(true);
    image.transformation().setPercentage(12.5);
    image.setTooltip(QStringLiteral("A \"cat\""));
    image.setStyle(QStringLiteral("float:left"));
    image.setSkipImageScaling(true);
    EntityRefImageTexted copiedImage;
    copiedImage.copyFrom(&image);
    QVERIFY(copiedImage.equals(&image));
    QCOMPARE(copiedImage.entityKey(), image.entityKey());
    QCOMPARE(copiedImage.transformation().percentage(), 12.5);
    QVERIFY(!copiedImage.transformation().keepRatio());
    QCOMPARE(copiedImage.transformation().maxSize(), QSize(300, 200));
    EntityRefImageTexted rereadImage;
    QVERIFY(rereadImage.fromString(image.toString()));
    QVERIFY(rereadImage.equals(&image));

    EntityRefPage page;
    page.setKey(QStringLiteral("pages/home.xml"));
    page.setAnchor(QStringLiteral("top"));
    page.setOpenInNewWindow(true);
    EntityRefPage copiedPage;
    copiedPage.copyFrom(&page);
    QVERIFY(copiedPage.equals(&page));
    // Copying from null changes nothing; the page keeps the anchor it got from the copy before.
    copiedPage.copyFrom(nullptr);
    QCOMPARE(copiedPage.anchor(), QStringLiteral("top"));

    const EntityTextStyle style(QStringLiteral("style-7"));
    QCOMPARE(style.entityKey(), QStringLiteral("style-7"));
    QVERIFY(EntityPageInclusion().isEmpty());
    // Stored records are turned back into objects by class name, so each of these names has to be
    // registered. The name is given as the failure message, which tells which one is missing.
    for (const char *name : {"EntityRef", "EntityRefPage", "EntityMail", "EntityUrl_www", "EntityRefImage",
                             "EntityRefImageTexted", "EntityTextStyle", "EntityPageInclusion", "EntityLink",
                             "LinkActionJs"}) {
        std::unique_ptr<MObject> object(MObject::newInstance(QLatin1String(name)));
        QVERIFY2(object, name);
    }
}

// Each row after the first changes one value against the image built in the test. Type, maximum
// size and scaling must each lead to another key, or two different renderings of one picture would
// share it.
void TestEntityRefs::imageKeys_data()
{
    QTest::addColumn<int>("otherType");
    QTest::addColumn<QSize>("otherMaxSize");
    QTest::addColumn<int>("otherScaling");
    QTest::addColumn<bool>("sameKey");

    QTest::newRow("same") << 1 << QSize(800, 600) << 0 << true;
    QTest::newRow("other type") << 2 << QSize(800, 600) << 0 << false;
    QTest::newRow("other maximum size") << 1 << QSize(400, 600) << 0 << false;
    QTest::newRow("double scaling") << 1 << QSize(800, 600) << 1 << false;
    QTest::newRow("skipped scaling") << 1 << QSize(800, 600) << 2 << false;
}

void TestEntityRefs::imageKeys()
{
    QFETCH(int, otherType);
    QFETCH(QSize, otherMaxSize);
    QFETCH(int, otherScaling);
    QFETCH(bool, sameKey);

    EntityRefImage image;
    image.setKey(QStringLiteral("sl_images/cat.png"));
    image.setType(1);
    image.transformation().setMaxSize(QSize(800, 600));
    // The key is the file followed by settings, all joined with '#'; 800 and 600 are the maximum
    // size set above. The full text is fixed here because the rows only compare two keys with each
    // other.
    QCOMPARE(image.entityKey(), QStringLiteral("sl_images/cat.png#-1#-1#800#600#0#1#1"));

    EntityRefImage other;
    other.setKey(image.key());
    other.setType(otherType);
    other.transformation().setMaxSize(otherMaxSize);
    other.transformation().setImageScaling(otherScaling);
    QCOMPARE(other.entityKey() == image.entityKey(), sameKey);
}

void TestEntityRefs::emptyImageIsMissingWithoutDisk()
{
    EntityRefImage image;
    image.setType(3);
    // Without a file the key is empty, although a type is set; the settings alone do not make one.
    QCOMPARE(image.entityKey(), QString());
    // No project is passed, so the answer has to be given before any path is worked out.
    QVERIFY(!image.fileExists(nullptr));
    // The invalid size that a default QSize has, which differs from an image of size zero.
    QCOMPARE(image.imageSize(nullptr), QSize(-1, -1));
}

void TestEntityRefs::oldTransformationSkipsScaling()
{
    ImageTransformation transformation;
    transformation.setRotation(180);
    transformation.setImageScaling(ImageTransformation::SkipScaling);
    // With scaling skipped the signature names no sizes, but the rotation stays because it still
    // changes the picture. The spelling is part of the text and must not be altered.
    QCOMPARE(transformation.signature(), QStringLiteral("#skipscalin#180"));

    // A version 1 record marked its skipped scaling with a flag of its own.
    QString text = ImageTransformation().toString(QStringLiteral("tr"));
    // Makes sure that the replacement below finds its text. Otherwise the record would stay at
    // version 2 and the test would no longer cover the old form.
    QVERIFY(text.contains(QLatin1String("v=\"2\"")));
    text.replace(QStringLiteral("v=\"2\""), QStringLiteral("v=\"1\""));
    // Puts the old flag just inside the closing tag, as a further child of the record.
    text.replace(QStringLiteral("</tr>"), QStringLiteral("<skip_scaling val=\"true\"/></tr>"));
    ImageTransformation old;
    QVERIFY(old.fromString(text));
    QCOMPARE(old.imageScaling(), int(ImageTransformation::SkipScaling));
}

// Needs no widgets or screen, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEntityRefs)
#include "tst_entityrefs.moc"
