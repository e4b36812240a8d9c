#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySearchEngine.h"
#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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
    QCOMPARE(unit.version(), 18);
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
// skips it and every later page's number is its position in that list.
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

    const QStringList keys = project->allPageKeys();
    QCOMPARE(keys.size(), 5);
    QString unreadable;
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("pages/"))) {
            unreadable = key;
            break;
        }
    }
    QVERIFY(TestSupport::writeFile(project->path(Project::ElementsFolder) + unreadable, "not a page"));

    // The first ordinary page has no title and the word "harbour"; each other one a title and
    // a word of its own; all of them and the sub-page "lantern".
    QStringList listed;
    int untitled = -1;
    for (const QString &key : keys) {
        if (key == unreadable)
            continue;
        const int n = listed.size();
        if (key.startsWith(QLatin1String("sub_pages/")))
            cacheSnapshot(project.get(), key, QStringLiteral("Footer"), QStringLiteral("lantern footerword"));
        else if (untitled < 0 && (untitled = n) >= 0)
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
    const QJsonObject index = readIndex(context, QStringLiteral("fr"));

    const QJsonArray pages = index.value(QStringLiteral("pages_infos")).toArray();
    QCOMPARE(pages.size(), listed.size());
    QVariantList pagesWithLantern;
    for (int n = 0; n < listed.size(); ++n) {
        const QJsonObject page = pages.at(n).toObject();
        QCOMPARE(page.value("url").toString(), Page::htmlFilename(listed.at(n), project.get(), "fr", false));
        const bool subPage = listed.at(n).startsWith(QLatin1String("sub_pages/"));
        if (subPage) {
            QCOMPARE(page.value("title").toString(), QStringLiteral("Footer"));
            continue;
        }
        QCOMPARE(page.value("title").toString(), n == untitled ? QString() : QStringLiteral("Page %1").arg(n));
        pagesWithLantern.prepend(n);
        if (n != untitled)
            QCOMPARE(numbers(index, QStringLiteral("word%1").arg(n)), QVariantList{n});
    }
    QCOMPARE(numbers(index, QStringLiteral("lantern")), pagesWithLantern);
    QCOMPARE(numbers(index, QStringLiteral("harbour")), QVariantList{untitled});
    QVERIFY(!index.value("word_index").toObject().contains(QStringLiteral("footerword")));
    QCOMPARE(pagesWithLantern.size(), 3);
    QVERIFY(pagesWithLantern.first().toInt() > pagesWithLantern.last().toInt());

    // Words in sorted order, as the file spells them.
    QVERIFY(raw.indexOf("\"harbour\"") < raw.indexOf("\"lantern\""));
    QVERIFY(raw.indexOf("\"lantern\"") < raw.lastIndexOf("\"word"));
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
