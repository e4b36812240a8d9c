#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySearchEngine.h"
#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// A snapshot of the key cached in the project, with a title and search words in fr.
void cacheSnapshot(Project *project, const QString &key, const QString &title, const QString &words)
{
    auto *snapshot = new SnapshotElement;
    snapshot->setPageKey(key);
    if (!title.isNull()) {
        auto *infos = qobject_cast<SnapshotLocalizedInfos *>(snapshot->localizedProperties()->getLangData("fr", true));
        infos->setTitle(title);
    }
    if (!words.isEmpty())
        snapshot->keywords()->keywordsFor(QStringLiteral("fr"), true)->addText(words);
    project->cachePageSnapshot(snapshot);
}

QJsonObject readIndex(SynchronizationContext &context, const QString &lang)
{
    const QByteArray text = TestSupport::readFile(context.rootPath() + QStringLiteral("sl_js/slSearchIndex_") + lang
                                                  + QStringLiteral(".js"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << text;
    return document.object();
}

QVariantList numbers(const QJsonObject &index, const QString &word)
{
    return index.value(QStringLiteral("word_index")).toObject().value(word).toArray().toVariantList();
}

// "url" of each listed page, in list order.
QStringList listedUrls(const QJsonObject &index)
{
    QStringList urls;
    for (const QJsonValue &page : index.value(QStringLiteral("pages_infos")).toArray())
        urls << page.toObject().value(QStringLiteral("url")).toString();
    return urls;
}

// One generation run of the index of the language, as the Synchronizer makes it: the run's log
// decides whether the unit is written, and records it when it is. False when it fails.
bool runIndex(Project *project, int mode, const QString &lang, bool *written)
{
    SynchronizationContext context(project);
    context.setMode(mode);
    const QString logPath = context.logFilePath();
    QDir().mkpath(QFileInfo(logPath).absolutePath());
    if (QFileInfo::exists(logPath) && !context.logger()->load(logPath))
        return false;
    auto *unit = new EntitySearchEngine(lang);
    unit->setModificationIdFrom(&context);
    context.registerEntity(unit);
    *written = !context.logger()->isSynchronized(unit);
    if (!*written)
        return true;
    if (!unit->synchronize(&context))
        return false;
    context.logger()->setSynchronized(unit, &context);
    return context.logger()->save(logPath);
}

// A saved page of the key with the words in fr, cached as its snapshot.
bool addPage(Project *project, const QString &key, const QString &words)
{
    std::unique_ptr<Page> page = createPage(project, key);
    if (!page || !page->save(project))
        return false;
    cacheSnapshot(project, key, key, words);
    return true;
}

// French first, then English, both published.
void makeFrenchAndEnglish(Project *project)
{
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    project->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    project->localizationProperties()->setMultiLangEnabled(true);
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void unitIdentity();
    void projectWithoutPages();
    void numbersFollowTheListedPages();
    void onlyPagesPublishedInTheLanguageAreListed_data();
    void onlyPagesPublishedInTheLanguageAreListed();
    void removedPageLeavesTheIndexAtTheNextRun_data();
    void removedPageLeavesTheIndexAtTheNextRun();
    void pageFileChangeRewritesTheIndex_data();
    void pageFileChangeRewritesTheIndex();
    void pageHiddenFromVisitorsLeavesTheIndex_data();
    void pageHiddenFromVisitorsLeavesTheIndex();
};

void TestSearchIndex::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Output roots live under the test's own synchronisation folder: each test starts without one.
void TestSearchIndex::cleanup()
{
    QDir(AppSettings::synchroRootFolder()).removeRecursively();
}

void TestSearchIndex::unitIdentity()
{
    EntitySearchEngine unit(QStringLiteral("fr"));
    QCOMPARE(unit.key(), QStringLiteral("sl_js/slSearchIndex_fr.js"));
    QCOMPARE(unit.version(), 19);
    QCOMPARE(unit.targetFiles(nullptr), QStringList{QStringLiteral("sl_js/slSearchIndex_fr.js")});
}

void TestSearchIndex::projectWithoutPages()
{
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    QVERIFY(project->allPageKeys().isEmpty());
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntitySearchEngine unit(QStringLiteral("fr"));
    QVERIFY(unit.synchronize(&context));
    QCOMPARE(TestSupport::readFile(context.rootPath() + QStringLiteral("sl_js/slSearchIndex_fr.js")),
             QByteArray("{\"pages_infos\":[],\"word_index\":{}}"));
}

// Four pages and a sub-page; the first page listed has no snapshot, so the list of pages
// skips it and every later page's number is its position in that list. The sub-page has no
// file of its own: it is not listed and its words are not indexed.
void TestSearchIndex::numbersFollowTheListedPages()
{
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    for (const char *key : {"pages/alpha.xml", "pages/beta.xml", "pages/gamma.xml", "pages/delta.xml",
                            "sub_pages/footer.xml"})
        QVERIFY(createPage(project.get(), QLatin1String(key)));
    QCOMPARE(project->allPageKeys().size(), 5);

    const QStringList keys = project->pageKeys();
    QCOMPARE(keys.size(), 4);
    const QString unreadable = keys.first();
    QVERIFY(TestSupport::writeFile(project->path(Project::ElementsFolder) + unreadable, "not a page"));
    cacheSnapshot(project.get(), QStringLiteral("sub_pages/footer.xml"), QStringLiteral("Footer"),
                  QStringLiteral("lantern footerword"));

    // The first listed page has no title and the word "harbour"; each other one a title and a
    // word of its own; all of them and the sub-page "lantern".
    QStringList listed;
    for (const QString &key : keys) {
        if (key == unreadable)
            continue;
        const int n = listed.size();
        if (n == 0)
            cacheSnapshot(project.get(), key, QString(), QStringLiteral("lantern harbour"));
        else
            cacheSnapshot(project.get(), key, QStringLiteral("Page %1").arg(n), QStringLiteral("lantern word%1").arg(n));
        listed << key;
    }
    QVERIFY(!project->getPageSnapshot(unreadable));

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntitySearchEngine unit(QStringLiteral("fr"));
    QVERIFY(unit.synchronize(&context));
    const QByteArray raw = TestSupport::readFile(context.rootPath() + QStringLiteral("sl_js/slSearchIndex_fr.js"));
    QVERIFY(raw.startsWith("{\"pages_infos\":[{\"title\":"));
    QVERIFY(!raw.contains('\n') && !raw.contains(", ") && !raw.contains(": "));
    QVERIFY(!raw.contains("Footer") && !raw.contains("footer"));
    const QJsonObject index = readIndex(context, QStringLiteral("fr"));

    const QJsonArray pages = index.value(QStringLiteral("pages_infos")).toArray();
    QCOMPARE(pages.size(), 3);
    QVariantList pagesWithLantern;
    for (int n = 0; n < listed.size(); ++n) {
        const QJsonObject page = pages.at(n).toObject();
        QCOMPARE(page.value("url").toString(), Page::htmlFilename(listed.at(n), project.get(), "fr", false));
        QCOMPARE(page.value("title").toString(), n == 0 ? QString() : QStringLiteral("Page %1").arg(n));
        pagesWithLantern.prepend(n);
        if (n != 0)
            QCOMPARE(numbers(index, QStringLiteral("word%1").arg(n)), QVariantList{n});
    }
    QCOMPARE(numbers(index, QStringLiteral("lantern")), (QVariantList{2, 1, 0}));
    QCOMPARE(numbers(index, QStringLiteral("harbour")), QVariantList{0});
    QVERIFY(!index.value("word_index").toObject().contains(QStringLiteral("footerword")));

    // Words in sorted order, as the file spells them.
    QVERIFY(raw.indexOf("\"harbour\"") < raw.indexOf("\"lantern\""));
    QVERIFY(raw.indexOf("\"lantern\"") < raw.lastIndexOf("\"word"));
}

// A site in fr and en: a page, a page forced to en and a sub-page, which the preview writes as
// a file of its own too. Each language's index lists the files that the run writes in that
// language, and a sub-page under none.
void TestSearchIndex::onlyPagesPublishedInTheLanguageAreListed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("words");

    const int publication = SynchronizationContext::PublicationMode;
    const int preview = SynchronizationContext::PreviewMode;
    QTest::newRow("default language") << publication << "fr" << QStringList{"alpha.html"} << QStringList{"alphaword"};
    QTest::newRow("other language") << publication << "en" << QStringList{"alpha_en.html", "english_en.html"}
                                    << QStringList{"alphaword", "englishword"};
    QTest::newRow("preview, default language") << preview << "fr" << QStringList{"alpha.html"}
                                               << QStringList{"alphaword"};
    QTest::newRow("preview, other language") << preview << "en" << QStringList{"alpha_en.html", "english_en.html"}
                                             << QStringList{"alphaword", "englishword"};
}

void TestSearchIndex::onlyPagesPublishedInTheLanguageAreListed()
{
    QFETCH(int, mode);
    QFETCH(QString, lang);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, words);

    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    makeFrenchAndEnglish(project.get());
    QCOMPARE(project->langs(), (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
    for (const char *key : {"pages/alpha.xml", "pages/english.xml", "sub_pages/footer.xml"}) {
        QVERIFY(createPage(project.get(), QLatin1String(key)));
        auto *snapshot = new SnapshotElement;
        snapshot->setPageKey(QLatin1String(key));
        const QString word = QFileInfo(QLatin1String(key)).baseName() + QStringLiteral("word");
        for (const char *language : {"fr", "en"})
            snapshot->keywords()->keywordsFor(QLatin1String(language), true)->addText(word);
        if (qstrcmp(key, "pages/english.xml") == 0)
            snapshot->localizedProperties()->setForcedLang(QStringLiteral("en"));
        project->cachePageSnapshot(snapshot);
    }

    SynchronizationContext context(project.get());
    context.setMode(mode);
    EntitySearchEngine unit(lang);
    QVERIFY(unit.synchronize(&context));
    const QJsonObject index = readIndex(context, lang);
    QStringList got = listedUrls(index);
    std::sort(got.begin(), got.end());
    QCOMPARE(got, urls);
    const QStringList indexed = index.value(QStringLiteral("word_index")).toObject().keys();
    QCOMPARE(indexed, words);
}

void TestSearchIndex::removedPageLeavesTheIndexAtTheNextRun_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("publication") << int(SynchronizationContext::PublicationMode);
    QTest::newRow("preview") << int(SynchronizationContext::PreviewMode);
}

// The index has no date of its own: only the refresh asked for by the removal makes the next
// run write it again.
void TestSearchIndex::removedPageLeavesTheIndexAtTheNextRun()
{
    QFETCH(int, mode);
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    QVERIFY(addPage(project.get(), QStringLiteral("pages/alpha.xml"), QStringLiteral("lantern alphaword")));
    QVERIFY(addPage(project.get(), QStringLiteral("pages/beta.xml"), QStringLiteral("lantern betaword")));
    const QString alphaFile = Page::htmlFilename(QStringLiteral("pages/alpha.xml"), project.get(), "fr", false);
    const QString betaFile = Page::htmlFilename(QStringLiteral("pages/beta.xml"), project.get(), "fr", false);
    QVERIFY(!alphaFile.isEmpty() && !betaFile.isEmpty() && alphaFile != betaFile);

    bool written = false;
    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(written);
    SynchronizationContext context(project.get());
    context.setMode(mode);
    QStringList urls = listedUrls(readIndex(context, QStringLiteral("fr")));
    std::sort(urls.begin(), urls.end());
    QCOMPARE(urls, (QStringList{alphaFile, betaFile}));

    // Nothing changed: the run leaves the index.
    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(!written);

    Page beta;
    QVERIFY(beta.openByKey(project.get(), QStringLiteral("pages/beta.xml")));
    QVERIFY(beta.remove(project.get()));
    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(written);
    const QJsonObject index = readIndex(context, QStringLiteral("fr"));
    QCOMPARE(listedUrls(index), QStringList{alphaFile});
    QCOMPARE(numbers(index, QStringLiteral("lantern")), QVariantList{0});
    QVERIFY(!index.value(QStringLiteral("word_index")).toObject().contains(QStringLiteral("betaword")));
}

void TestSearchIndex::pageFileChangeRewritesTheIndex_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("protect");
    for (const int mode : {int(SynchronizationContext::PublicationMode), int(SynchronizationContext::PreviewMode)}) {
        const char *run = mode == SynchronizationContext::PreviewMode ? "preview" : "publication";
        QTest::addRow("%s, file name changed", run) << mode << QStringLiteral("ourstory") << false;
        QTest::addRow("%s, protected by password", run) << mode << QString() << true;
    }
}

// The index lists the pages by their files: a page whose file changes, whatever changed it,
// makes the next run write the index again, with no refresh asked for.
void TestSearchIndex::pageFileChangeRewritesTheIndex()
{
    QFETCH(int, mode);
    QFETCH(QString, newName);
    QFETCH(bool, protect);
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    const QString key = QStringLiteral("pages/alpha.xml");
    QVERIFY(addPage(project.get(), key, QStringLiteral("lantern")));
    bool written = false;
    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(written);
    const bool preview = mode == SynchronizationContext::PreviewMode;
    const QString before = Page::htmlFilename(key, project.get(), QStringLiteral("fr"), preview);

    // The page's summary as its properties leave it, with its words as they were: nothing asks
    // for a refresh of the index.
    cacheSnapshot(project.get(), key, key, QStringLiteral("lantern"));
    project->getPageSnapshot(key)->setHtmlName(newName);
    project->getPageSnapshot(key)->setPhpExtensionEnabled(protect);
    const QString after = Page::htmlFilename(key, project.get(), QStringLiteral("fr"), preview);
    QVERIFY(after != before);

    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(written);
    SynchronizationContext context(project.get());
    context.setMode(mode);
    // A page behind a password leaves the index, its words with it.
    const QJsonObject index = readIndex(context, QStringLiteral("fr"));
    QCOMPARE(listedUrls(index), protect ? QStringList() : QStringList{after});
    QCOMPARE(index.value(QStringLiteral("word_index")).toObject().contains(QStringLiteral("lantern")), !protect);
    QVERIFY(runIndex(project.get(), mode, QStringLiteral("fr"), &written));
    QVERIFY(!written);
}

void TestSearchIndex::pageHiddenFromVisitorsLeavesTheIndex_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("hidden");
    for (const int mode : {int(SynchronizationContext::PublicationMode), int(SynchronizationContext::PreviewMode)}) {
        const char *run = mode == SynchronizationContext::PreviewMode ? "preview" : "publication";
        QTest::addRow("%s, under construction", run) << mode << QStringLiteral("under construction") << true;
        // Search engines are asked to leave it, but visitors read it: the site's search finds it.
        QTest::addRow("%s, not for search engines", run) << mode << QStringLiteral("noindex") << false;
    }
}

// A page that visitors see only as the under-construction notice keeps its title, address and
// words out of the public index, and has them back when the mark is taken off. The mark alone,
// no word changed, makes the next run write the index, both ways.
void TestSearchIndex::pageHiddenFromVisitorsLeavesTheIndex()
{
    QFETCH(int, mode);
    QFETCH(QString, mark);
    QFETCH(bool, hidden);
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    makeFrenchAndEnglish(project.get());
    const QString key = QStringLiteral("pages/alpha.xml");
    // The page as the user leaves it: a title in each language, saved with its summary.
    const auto setPage = [&](bool marked) {
        std::unique_ptr<Page> page = createPage(project.get(), key);
        if (!page)
            return false;
        for (const QString &lang : project->langs()) {
            auto *infos = qobject_cast<PageLocalizedInfos *>(page->localizationProperties()->getLangData(lang, true));
            if (!infos)
                return false;
            infos->setTitle(QStringLiteral("Lantern secrets ") + lang);
        }
        page->properties()->setUnderConstruction(marked && mark == QLatin1String("under construction"));
        page->properties()->setIgnoreSearchEngine(marked && mark == QLatin1String("noindex"));
        return page->save(project.get());
    };
    QVERIFY(addPage(project.get(), QStringLiteral("pages/beta.xml"), QStringLiteral("harbour")));
    const bool preview = mode == SynchronizationContext::PreviewMode;
    SynchronizationContext context(project.get());
    context.setMode(mode);

    // Listed, titled and found in each language; hidden when marked, back when unmarked.
    const auto verifyListed = [&](bool listed) {
        for (const QString &lang : project->langs()) {
            const QJsonObject index = readIndex(context, lang);
            const QString file = Page::htmlFilename(key, project.get(), lang, preview);
            QCOMPARE(listedUrls(index).contains(file), listed);
            const QByteArray raw = QJsonDocument(index).toJson(QJsonDocument::Compact);
            QCOMPARE(raw.contains("Lantern secrets"), listed);
            QCOMPARE(index.value(QStringLiteral("word_index")).toObject().contains(QStringLiteral("lantern")), listed);
        }
    };
    // Each step: the page saved with or without the mark, whether the run writes the index, and
    // whether the page is listed then.
    const struct {
        bool marked;
        bool written;
        bool listed;
    } steps[] = {{false, true, true}, {true, hidden, !hidden}, {false, hidden, true}};
    for (const auto &step : steps) {
        QVERIFY(setPage(step.marked));
        for (const QString &lang : project->langs()) {
            bool written = !step.written;
            QVERIFY(runIndex(project.get(), mode, lang, &written));
            QVERIFY2(written == step.written, qPrintable(lang));
        }
        verifyListed(step.listed);
        if (QTest::currentTestFailed())
            return;
        // Nothing changed since: the run leaves the index.
        for (const QString &lang : project->langs()) {
            bool written = true;
            QVERIFY(runIndex(project.get(), mode, lang, &written));
            QVERIFY(!written);
        }
    }
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
