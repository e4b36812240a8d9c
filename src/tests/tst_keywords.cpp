/*
 * These tests cover the full-text keywords kept for each language: how text becomes words, how
 * searches match them, and how they are stored, copied and compared. FullTextKeywords holds the
 * words of one language, and FullTextKeywordsMultiLang holds one such entry per language code. The
 * last test follows the whole path, in which localized data is synced through a
 * FullTextIndexationExplorer that fills a collection. Word lists are sorted before they are
 * compared wherever their order carries no meaning.
 */
#include "src/Core/Keywords/FullTextIndexationExplorer.h"
#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Languages/LocalizedDataImage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"

#include <QtTest>

#include <memory>

// A component kind whose per-language data is an image title.
class DataCompImageProbe : public DataComponent
{
    Q_OBJECT
public:
    // Indexing touches only the data, so the probe has no visual item to offer.
    ItemGeneric *newItem() override { return nullptr; }
    // This sets the type that getOrCreateLangData() hands out, which the indexation test confirms
    // with a cast. The caller receives a newly allocated object.
    LocalizedData *newLangData() const override { return new LocalizedDataImage; }
};
MOBJECT_REGISTER(DataCompImageProbe)

class TestKeywords : public QObject
{
    Q_OBJECT

private slots:
    void addTextKeepsLongNormalisedWords();
    void allWordsFound_data();
    void allWordsFound();
    void writeAndReadBack();
    void copyKeepsWords();
    void keywordsForAndMatches();
    void changedLangs_data();
    void changedLangs();
    void indexationFilesTextsUnderTheirLanguage();

private:
    // Takes the list by value, so sorting leaves the caller's list alone.
    static QStringList sorted(QStringList words);
};

QStringList TestKeywords::sorted(QStringList words)
{
    words.sort();
    return words;
}

void TestKeywords::addTextKeepsLongNormalisedWords()
{
    FullTextKeywords keywords;
    // Apostrophe, hyphen, comma and space all separate words. The lone L is too short to keep, and
    // été is stored in lower case without accents as ete.
    keywords.addText(QStringLiteral("L'été-indien, 2016"));
    QCOMPARE(sorted(keywords.words()), (QStringList{"2016", "ete", "indien"}));

    // Adding the same text again must not create duplicates.
    keywords.addText(QStringLiteral("L'été-indien, 2016"));
    QCOMPARE(keywords.words().size(), 3);

    // The length limit lies between two and three letters: a and an are dropped, the is kept. ÉTÉ
    // normalises to the existing ete, so the count rises from three to four only.
    keywords.addText(QStringLiteral("a an the ÉTÉ"));
    QCOMPARE(sorted(keywords.words()), (QStringList{"2016", "ete", "indien", "the"}));

    keywords.addText(QString());
    QCOMPARE(keywords.words().size(), 4);
}

void TestKeywords::allWordsFound_data()
{
    QTest::addColumn<QStringList>("search");
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<bool>("found");
    const QStringList page{"ete", "indien", "2016"};
    QTest::newRow("substring") << QStringList{"ind"} << page << true;
    QTest::newRow("case ignored") << QStringList{"IND"} << page << true;
    QTest::newRow("one word missing") << QStringList{"ind", "zzz"} << page << false;
    // Each search word is looked up on its own, so both cat and ego may be found inside the single
    // keyword category.
    QTest::newRow("two words, one keyword") << QStringList{"cat", "ego"} << QStringList{"category"} << true;
    // An empty search finds nothing, although a plain loop over no words would end in true.
    QTest::newRow("no search words") << QStringList() << page << false;
    QTest::newRow("no search words, empty page") << QStringList() << QStringList() << false;
    QTest::newRow("empty page") << QStringList{"ete"} << QStringList() << false;
}

void TestKeywords::allWordsFound()
{
    QFETCH(QStringList, search);
    QFETCH(QStringList, keywords);
    QFETCH(bool, found);
    QCOMPARE(FullTextKeywords::allWordsFound(search, keywords), found);

    FullTextKeywords entry;
    // The same rows are run through an entry's own matches(). This works because the keywords are
    // already normalised and at least three characters long; a shorter or accented keyword in a
    // new row would be changed by addText() and could give the two checks different results.
    entry.addText(keywords.join(QLatin1Char(' ')));
    QCOMPARE(entry.matches(search), found);
}

void TestKeywords::writeAndReadBack()
{
    FullTextKeywords keywords;
    keywords.setLang(QStringLiteral("fr"));
    keywords.addText(QStringLiteral("zèbre alpha moustique banane"));
    const QString xml = keywords.toString();
    QVERIFY(xml.contains(QStringLiteral("<lng")));
    QVERIFY(xml.contains(QStringLiteral("<words")));

    FullTextKeywords read;
    QVERIFY(read.fromString(xml));
    QCOMPARE(read.lang(), QStringLiteral("fr"));
    QCOMPARE(sorted(read.words()), sorted(keywords.words()));
    // The word was added as zèbre, so it is the normalised form that survives the round trip.
    QVERIFY(read.contains(QStringLiteral("zebre")));
    // The same set always writes the same text, so equal entries compare equal.
    QCOMPARE(read.toString(), xml);
}

void TestKeywords::copyKeepsWords()
{
    FullTextKeywordsMultiLang source;
    source.keywordsFor(QStringLiteral("fr"), true)->addText(QStringLiteral("maison bleue"));
    source.keywordsFor(QStringLiteral("en"), true)->addText(QStringLiteral("blue house"));

    FullTextKeywordsMultiLang copy;
    // The target starts with a German entry to show that copyFrom() replaces the old content and
    // does not merge into it.
    copy.keywordsFor(QStringLiteral("de"), true);
    copy.copyFrom(&source);
    QCOMPARE(copy.keywordsList().size(), 2);
    // Passing false looks an entry up without creating it, so the check itself cannot add the
    // language back.
    QVERIFY(!copy.keywordsFor(QStringLiteral("de"), false));
    FullTextKeywords *fr = copy.keywordsFor(QStringLiteral("fr"), false);
    QVERIFY(fr);
    // The entries must be separate objects, otherwise a later change to one collection would show
    // in the other.
    QVERIFY(fr != source.keywordsFor(QStringLiteral("fr"), false));
    QCOMPARE(sorted(fr->words()), (QStringList{"bleue", "maison"}));
    QVERIFY(fr->matches({QStringLiteral("MAIS")}));
}

void TestKeywords::keywordsForAndMatches()
{
    FullTextKeywordsMultiLang collection;
    // A lookup without creation returns null for an unknown language and, as the next check shows,
    // leaves the collection empty.
    QVERIFY(!collection.keywordsFor(QStringLiteral("fr"), false));
    QVERIFY(collection.keywordsList().isEmpty());
    FullTextKeywords *fr = collection.keywordsFor(QStringLiteral("fr"), true);
    QCOMPARE(fr->lang(), QStringLiteral("fr"));
    // Asking for creation again returns the existing entry, so words added earlier are not lost.
    QCOMPARE(collection.keywordsFor(QStringLiteral("fr"), true), fr);
    // Language codes are case-sensitive, unlike search words.
    QVERIFY(!collection.keywordsFor(QStringLiteral("FR"), false));
    QCOMPARE(collection.keywordsList().size(), 1);

    fr->addText(QStringLiteral("catégorie"));
    QVERIFY(collection.matches(QStringLiteral("fr"), {QStringLiteral("cat")}));
    QVERIFY(!collection.matches(QStringLiteral("en"), {QStringLiteral("cat")}));
    QVERIFY(!collection.matches(QStringLiteral("fr"), {}));
}

void TestKeywords::changedLangs_data()
{
    QTest::addColumn<QString>("previousFr");
    QTest::addColumn<QString>("nextFr");
    QTest::addColumn<bool>("previousHasEn");
    QTest::addColumn<bool>("nextHasEn");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("fr differs") << "chat noir" << "chat blanc" << false << false << QStringList{"fr"};
    // Word order plays no part in the comparison: the same three words added in another order
    // count as unchanged.
    QTest::newRow("equal, added in another order") << "noir chat vite" << "vite chat noir" << false << false
                                                   << QStringList();
    QTest::newRow("language added") << "chat" << "chat" << false << true << QStringList{"en"};
    // A language counts as changed when it exists on one side only, whether it was added or
    // removed.
    QTest::newRow("language removed") << "chat" << "chat" << true << false << QStringList{"en"};
    // The result is compared unsorted, so its order is part of the contract: en comes before fr
    // although the French entry is created first.
    QTest::newRow("added and fr differs") << "chat" << "chien" << false << true << QStringList{"en", "fr"};
}

void TestKeywords::changedLangs()
{
    QFETCH(QString, previousFr);
    QFETCH(QString, nextFr);
    QFETCH(bool, previousHasEn);
    QFETCH(bool, nextHasEn);
    QFETCH(QStringList, changed);

    FullTextKeywordsMultiLang previous;
    previous.keywordsFor(QStringLiteral("fr"), true)->addText(previousFr);
    if (previousHasEn)
        previous.keywordsFor(QStringLiteral("en"), true)->addText(QStringLiteral("cat"));
    FullTextKeywordsMultiLang next;
    next.keywordsFor(QStringLiteral("fr"), true)->addText(nextFr);
    if (nextHasEn)
        next.keywordsFor(QStringLiteral("en"), true)->addText(QStringLiteral("cat"));

    // The list starts with a leftover value to prove that changedLangs() clears it, even when
    // nothing has changed and the result is false.
    QStringList langs{"stale"};
    QCOMPARE(previous.changedLangs(&next, langs), !changed.isEmpty());
    QCOMPARE(langs, changed);
}

void TestKeywords::indexationFilesTextsUnderTheirLanguage()
{
    PageLocalizationProperties properties;
    auto *title = qobject_cast<PageLocalizedInfos *>(properties.getLangData(QStringLiteral("fr"), true));
    QVERIFY(title);
    // The word du has two letters and is dropped, so this title adds only accueil and chateau.
    title->setTitle(QStringLiteral("Accueil du château"));

    DataCompImageProbe image;
    for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")}) {
        LocalizedData *data = image.getOrCreateLangData(lang, true);
        QVERIFY(qobject_cast<LocalizedDataImage *>(data));
        qobject_cast<LocalizedDataImage *>(data)->setTitle(lang == QLatin1String("fr") ? QStringLiteral("Tour nord")
                                                                                       : QStringLiteral("North tower"));
    }

    FullTextKeywordsMultiLang collection;
    FullTextIndexationExplorer explorer(&collection);
    // The explorer is set to English, yet the French texts must still land in the French entry:
    // the language of the data decides, not that of the explorer.
    explorer.setLang(QStringLiteral("en"));
    properties.sync(&explorer);
    image.sync(&explorer);

    QCOMPARE(collection.keywordsList().size(), 2);
    // The French entry gathers words from both sources, the page title and the image title.
    QCOMPARE(sorted(collection.keywordsFor(QStringLiteral("fr"), false)->words()),
             (QStringList{"accueil", "chateau", "nord", "tour"}));
    QCOMPARE(sorted(collection.keywordsFor(QStringLiteral("en"), false)->words()), (QStringList{"north", "tower"}));

    // An explorer without a collection must be tolerated. Nothing is compared here; the test
    // passes if sync() returns.
    FullTextIndexationExplorer nowhere(nullptr);
    image.sync(&nowhere);
}

QTEST_MAIN(TestKeywords)
#include "tst_keywords.moc"
