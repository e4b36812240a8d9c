/*
 * Tests a project's text styles, from the CSS rule of one style to styles.xml and the global
 * sheets of a published site. A TextStyleManager opened on a project without styles.xml makes
 * three default styles and writes them, so the order in which a test writes files, opens managers
 * and looks at the disk matters. Saved results are mostly judged by a newly built manager or by
 * xmllint, not by the object that made the change. The publishing tests pass the sheet entities
 * through a SynchronizationContext into an out folder and check the files found there.
 */
#include "ProjectTestHelpers.h"
#include "SynchroTestDriver.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Asks xmllint rather than the project's own reader, so a mistake made alike in writing and
// reading still shows. The output is trimmed because xmllint ends it with a newline.
QString xpath(const QString &file, const QString &expression)
{
    return QString::fromUtf8(TestSupport::run(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file}).out).trimmed();
}

// Every file under the folder with its modification time.
QMap<QString, QDateTime> folderState(const QString &folder)
{
    QMap<QString, QDateTime> state;
    // Hidden files count too, so a leftover dot file shows as a change. Folders are not listed, so
    // a new empty one goes unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        state.insert(it.filePath(), it.fileInfo().lastModified());
    }
    return state;
}

} // namespace

// Qt Test runs initTestCase first, then the tests in the order of declaration. Each test that
// needs a project makes its own in a temporary folder, so no saved style passes from one test to
// the next.
class TestTextStyles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void newProjectGetsThreeDefaultStyles();
    void ruleOfAStyle();
    void lineHeightOnReading_data();
    void lineHeightOnReading();
    void deletedFontFallsBack();
    void damagedStylesFileSurvivesTheNextSave();
    void siteSheetsWrittenOnlyWhenChanged();
    void runWithoutStylesFileWritesNothingInTheProject();
    void unwrittenDefaultsKeepTheIdsOfARun();
};

void TestTextStyles::initTestCase()
{
    // Must come before the catalogue path is asked for: from here on QStandardPaths gives test
    // locations, which keeps paths built on it out of the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
}

void TestTextStyles::newProjectGetsThreeDefaultStyles()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // Building the manager is what writes styles.xml, so the file can be checked only after this
    // line.
    const TextStyleManager manager(project.get());
    const QString file = project->path(Project::ResourcesFolder) + QStringLiteral("styles.xml");
    QCOMPARE(manager.filePath(), file);
    const TestSupport::ProcessResult lint = TestSupport::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    QVERIFY2(lint.exitCode == 0, qPrintable(lint.err));
    QCOMPARE(xpath(file, QStringLiteral("name(/*)")), QStringLiteral("SL5_STYLE"));
    QCOMPARE(xpath(file, QStringLiteral("string(/SL5_STYLE/version/@val)")), QStringLiteral("1"));
    QCOMPARE(xpath(file, QStringLiteral("count(/SL5_STYLE/styles/OBJECT[@class='TextStyle'])")), QStringLiteral("3"));
    QStringList names;
    for (int i = 1; i <= 3; ++i)
        names << xpath(file, QStringLiteral("string(/SL5_STYLE/styles/OBJECT[%1]/name/@val)").arg(i));
    QCOMPARE(names, QStringList({"Title", "subTitle", "text body"}));
    QCOMPARE(manager.styleNames(), names);
    // The selector and the two braces take three line ends, which leaves three for declarations: a
    // default style sets three properties and no more.
    QCOMPARE(manager.styles().first()->toCss(true).count(QLatin1Char('\n')), 6);
}

void TestTextStyles::ruleOfAStyle()
{
    TextStyle style;
    const QString id = style.styleId();
    QVERIFY(QRegularExpression(QStringLiteral("^sl_style_[0-9a-z]+$")).match(id).hasMatch());
    QCOMPARE(style.toCss(true), QLatin1Char('.') + id + QStringLiteral("\n{\n}\n"));
    // Defaults are shown, never written.
    QCOMPARE(style.font(), QStringLiteral("Arial"));
    QCOMPARE(style.fontSize(), QStringLiteral("14"));
    QCOMPARE(style.color(), QColor(Qt::black));

    // The second argument is the font type. With 1 the name is written as given, in quotes, before
    // the Arial fallback list; with 0, as further down, the name selects a fixed family list.
    style.setFont(QStringLiteral("Open Sans"), 1);
    style.setFontSize(QStringLiteral("22"));
    style.setBold(true);
    style.setColor(Qt::red);
    style.setAlign(2);
    style.setLineHeight(150);
    // The order of the declarations is part of the check. The last entry is empty because the rule
    // ends with a newline and split returns the empty rest after it.
    const QStringList lines = {QLatin1Char('.') + id,
                               QStringLiteral("{"),
                               QStringLiteral("\tfont-family: 'Open Sans', Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;"),
                               QStringLiteral("\tfont-size: 22px;"),
                               QStringLiteral("\tfont-weight: bold;"),
                               QStringLiteral("\tcolor: #ff0000;"),
                               QStringLiteral("\ttext-align: center;"),
                               QStringLiteral("\tline-height: 150%;"),
                               QStringLiteral("}"),
                               QString()};
    QCOMPARE(style.toCss(true).split(QLatin1Char('\n')), lines);
    QStringList withoutAlign = lines;
    // Index 6 is the text-align line, counting the selector as 0. With false, toCss leaves out
    // that line and no other.
    withoutAlign.removeAt(6);
    QCOMPARE(style.toCss(false).split(QLatin1Char('\n')), withoutAlign);

    style.setFont(QStringLiteral("Courier"), 0);
    QVERIFY(style.toCss(false).contains(QStringLiteral("\tfont-family: 'Courier New', Courier, 'Liberation Mono', monospace;\n")));
    // A type 0 name without a family list gives no font-family line at all, instead of a family
    // made up from the name.
    style.setFont(QStringLiteral("Comic"), 0);
    QVERIFY(!style.toCss(false).contains(QStringLiteral("font-family")));
}

// Feeds lineHeightOnReading, which runs once per row. The column names must match the variables in
// its QFETCH lines.
void TestTextStyles::lineHeightOnReading_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("read");

    QTest::newRow("unset") << -1 << "14" << 143;
    // Here 21 is taken as pixels and turned into a percentage of the font size: 21 * 100 / 14 =
    // 150.
    QTest::newRow("pixels of an old file") << 21 << "14" << 150;
    QTest::newRow("percent") << 100 << "14" << 100;
    // Without a size there is no ratio, so the default of 143 is read. The size of 14 that a new
    // style shows is not used instead, as that would give 150.
    QTest::newRow("pixels without a size") << 21 << "" << 143;
    // A size of zero must not become a divisor, so this also ends at the default.
    QTest::newRow("pixels with a size of nothing") << 21 << "0" << 143;
}

void TestTextStyles::lineHeightOnReading()
{
    QFETCH(int, stored);
    QFETCH(QString, size);
    QFETCH(int, read);

    TextStyle style;
    QVERIFY(style.fromString(QStringLiteral("<ROOT_MOBJECT class=\"TextStyle\"><font-size val=\"%1\"/>"
                                            "<line_height val=\"%2\"/></ROOT_MOBJECT>")
                                 .arg(size)
                                 .arg(stored)));
    QCOMPARE(style.lineHeight(), read);
}

void TestTextStyles::deletedFontFallsBack()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    TextStyleManager manager(project.get());
    // The spies are attached before the first fontDeleted call, so a signal sent by either call
    // would be counted.
    QSignalSpy saved(&manager, &TextStyleManager::modified);
    QSignalSpy refreshed(&manager, &TextStyleManager::fontRefreshed);
    // The result tells whether a style used the font: no default style uses Lobster, while Open
    // Sans is in use.
    QVERIFY(!manager.fontDeleted(QStringLiteral("Lobster")));
    QVERIFY(manager.fontDeleted(QStringLiteral("Open Sans")));
    for (const TextStyle *style : manager.styles()) {
        QCOMPARE(style->font(), QStringLiteral("Arial"));
        QCOMPARE(style->fontType(), 0);
    }
    QVERIFY(!manager.styleById(QStringLiteral("sl_style_elsewhere")));
    // The styles in memory only: the font list writes them with its own file.
    QCOMPARE(saved.count(), 0);
    QCOMPARE(refreshed.count(), 0);

    // The font taken out of the project's list: its styles file holds the fallback, written once.
    const int version = TextStyleManager(project.get()).version();
    WebFontManager fonts(project.get());
    // The test owns the removed font and deletes it on return; the change below gets only the raw
    // pointer.
    std::unique_ptr<WebFont> removed(fonts.fontByName(QStringLiteral("Open Sans")));
    QVERIFY(removed);
    QString error;
    // One kept change updates both the font list and the styles file, as the newly built managers
    // below show.
    QVERIFY2(fonts.keepChange([&fonts, &removed] { fonts.removeFont(removed.get()); }, &error), qPrintable(error));
    const TextStyleManager written(project.get());
    // A save raises the version by one, so exactly version + 1 rules out a second write for the
    // same removal.
    QCOMPARE(written.version(), version + 1);
    for (const TextStyle *style : written.styles()) {
        QCOMPARE(style->font(), QStringLiteral("Arial"));
        QCOMPARE(style->fontType(), 0);
    }
    QVERIFY(WebFontManager(project.get()).fonts().isEmpty());
}

void TestTextStyles::damagedStylesFileSurvivesTheNextSave()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString file = project->path(Project::ResourcesFolder) + QStringLiteral("styles.xml");
    const QByteArray damaged("this is no XML { at all");
    // Written before any manager exists, so that the manager meets an unreadable file and not a
    // missing one, for which it would write the defaults.
    QVERIFY(TestSupport::writeFile(file, damaged));

    // The capture has to start before the manager is built, since the failure is logged while the
    // file is being opened.
    LogCapture log;
    TextStyleManager manager(project.get());
    QVERIFY(log.contains(QStringLiteral("SL5::opening styles failed : "), LogFailure));
    QVERIFY(manager.styles().isEmpty());
    // One style makes the new file easy to tell from the three defaults and from an empty list
    // when it is read back at the end.
    manager.addStyle(new TextStyle);
    QVERIFY(manager.save());

    // The end of the copy's name is not fixed, so it is found by pattern. Exactly one copy must
    // exist, holding the damaged bytes unchanged.
    const QStringList aside = QDir(project->path(Project::ResourcesFolder))
                                  .entryList({QStringLiteral("styles.xml.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestSupport::readFile(project->path(Project::ResourcesFolder) + aside.first()), damaged);
    QVERIFY(log.contains(aside.first()));
    QCOMPARE(TextStyleManager(project.get()).styles().size(), 1);
}

void TestTextStyles::siteSheetsWrittenOnlyWhenChanged()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // Opening this manager writes the defaults before the first run, so the runs and allCss below
    // work from the same saved styles.
    TextStyleManager styles(project.get());
    const QString out = scratch.filePath(QStringLiteral("out"));
    // Each run gets a new context and new entities, much like a new synchronization by the user.
    // The returned number is the count of sheets written: 2 at first, 0 without a change, 1 after
    // a change of style.
    const auto run = [&project, &out]() {
        SynchronizationContext context(project.get());
        context.setMode(SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(true, out);
        QDir().mkpath(context.rootPath());
        context.logger()->load(context.logFilePath());
        SynchroTestDriver::addEntity(context, new EntityGlobalTextStyle(project.get()));
        SynchroTestDriver::addEntity(context, new EntityGlobalWebFonts(project.get()));
        return SynchroTestDriver::writeQueue(context);
    };
    const QString styleSheet = out + QStringLiteral("/sl_style_global.css");
    const QString fontSheet = out + QStringLiteral("/sl_webfont_global.css");

    QCOMPARE(run(), 2);
    QCOMPARE(QString::fromUtf8(TestSupport::readFile(fontSheet)),
             QStringLiteral("@import url(\"//fonts.googleapis.com/css?family=Open Sans:regular,700,italic\");\n"
                            "body{font-family: Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;}\n"));
    const QString css = QString::fromUtf8(TestSupport::readFile(styleSheet));
    QCOMPARE(css, styles.allCss());
    // In allCss an empty line follows each rule, so this string occurs once per style.
    QCOMPARE(css.count(QStringLiteral("}\n\n")), 3);
    QVERIFY(css.contains(QStringLiteral("\tfont-size: 20px;\n\tcolor: #000000;\n}\n\n")));

    const QDateTime styleTime = QFileInfo(styleSheet).lastModified();
    const QDateTime fontTime = QFileInfo(fontSheet).lastModified();
    // Without the pause a rewrite could get the same file time as the first write and pass
    // unnoticed.
    QTest::qWait(20);
    QCOMPARE(run(), 0);
    QCOMPARE(QFileInfo(styleSheet).lastModified(), styleTime);

    // The change has to be saved before the run: the entities are given the project, not this
    // manager, so they cannot see a style changed only in its memory.
    styles.styles().first()->setBold(true);
    QVERIFY(styles.save());
    QCOMPARE(run(), 1);
    QVERIFY(QFileInfo(styleSheet).lastModified() > styleTime);
    QCOMPARE(QFileInfo(fontSheet).lastModified(), fontTime);
    QVERIFY(TestSupport::readFile(styleSheet).contains("\tfont-weight: bold;\n"));
}

void TestTextStyles::runWithoutStylesFileWritesNothingInTheProject()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString resources = project->path(Project::ResourcesFolder);
    // No TextStyleManager may be opened in this test, as that would write the very file whose
    // absence is tested.
    QVERIFY(!QFileInfo::exists(resources + QStringLiteral("styles.xml")));
    const QMap<QString, QDateTime> before = folderState(resources);

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out")));
    QDir().mkpath(context.rootPath());
    const EntityGlobalTextStyle unit(project.get());
    QVERIFY(const_cast<EntityGlobalTextStyle &>(unit).synchronize(&context));
    // The defaults still reach the site.
    const QByteArray sheet = TestSupport::readFile(context.rootPath() + QStringLiteral("sl_style_global.css"));
    QCOMPARE(sheet.count("}\n\n"), 3);
    QCOMPARE(folderState(resources), before);
    // The next run makes the same defaults: the sheet does not change from run to run.
    const EntityGlobalTextStyle again(project.get());
    QVERIFY(const_cast<EntityGlobalTextStyle &>(again).synchronize(&context));
    // Equal bytes include the selectors, which are built from the style ids. Ids drawn anew for
    // each run would fail here.
    QCOMPARE(TestSupport::readFile(context.rootPath() + QStringLiteral("sl_style_global.css")), sheet);
}

// A new project whose styles cannot be written: the failure names the file and the reason, and
// the defaults carry the ids that a run makes, at this opening and the next, so that text
// styled with them keeps its style on the site.
void TestTextStyles::unwrittenDefaultsKeepTheIdsOfARun()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString resources = project->path(Project::ResourcesFolder);
    // The folder must exist before it can be locked.
    QVERIFY(QDir().mkpath(resources));
    const QString file = resources + QStringLiteral("styles.xml");
    QStringList ids;
    {
        // Locks the folder itself, so that styles.xml cannot be created in it. The lock ends with
        // this block, which is why ids is declared outside: it is compared again after the folder
        // is writable.
        ReadOnlyFile locked(resources);
        const TextStyleManager program(project.get());
        QVERIFY(!QFileInfo::exists(file));
        const QString error = program.defaultStylesError();
        const QString sentence = QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(file));
        // The size check asks for text after the sentence, the reason of the failure. The count
        // below makes sure the sentence is not repeated inside itself.
        QVERIFY2(error.startsWith(sentence) && error.size() > sentence.size(), qPrintable(error));
        QCOMPARE(error.count(sentence), 1);
        ids = program.styleIds();
        QCOMPARE(ids.size(), 3);
        QCOMPARE(TextStyleManager(project.get(), TextStyleManager::ReadOnly).styleIds(), ids);
        QCOMPARE(TextStyleManager(project.get()).styleIds(), ids);

        SynchronizationContext context(project.get());
        context.setMode(SynchronizationContext::PublicationMode);
        // The site goes to a folder outside the locked one, so publishing can succeed while the
        // styles cannot be saved.
        context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out")));
        QDir().mkpath(context.rootPath());
        EntityGlobalTextStyle unit(project.get());
        QVERIFY(unit.synchronize(&context));
        const QString sheet = QString::fromUtf8(TestSupport::readFile(context.rootPath() + QStringLiteral("sl_style_global.css")));
        // The line end and brace after the id make the match exact: a longer id that only begins
        // with this one does not count.
        for (const QString &id : qAsConst(ids))
            QVERIFY2(sheet.contains(QLatin1Char('.') + id + QStringLiteral("\n{\n")), qPrintable(sheet));
    }
    // Written once the folder takes them, with the same ids.
    const TextStyleManager later(project.get());
    QCOMPARE(later.defaultStylesError(), QString());
    QCOMPARE(later.styleIds(), ids);
    // Asks the file itself, since the manager could return the same ids without having saved them.
    QCOMPARE(xpath(file, QStringLiteral("string(/SL5_STYLE/styles/OBJECT[1]/style_id/@val)")), ids.first());
}

// The tests need no window system, so the main function sets up a QCoreApplication only. The moc
// file is included because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTextStyles)
#include "tst_textstyles.moc"
