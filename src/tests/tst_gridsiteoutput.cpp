#include "GridSiteProject.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefLang.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const int PageCount = 3;
const int TextLength = 160;
const int RunTimeout = 300000;

// Files the generator writes, under site/; copied.txt lists the files copied from the program's
// web resources, which are compared with their source.
QString expectedFolder()
{
    return TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("gridsite_expected/");
}

QString webResourcesFolder()
{
    return TestSupport::programDataDir() + QStringLiteral("web_resources/all/");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty when both are equal, else where they first differ: line number and both lines.
QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    if (expected == actual)
        return QString();
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> actualLines = actual.split('\n');
    const int count = qMax(expectedLines.size(), actualLines.size());
    for (int i = 0; i < count; ++i) {
        const QByteArray want = expectedLines.value(i, "<end of file>");
        const QByteArray got = actualLines.value(i, "<end of file>");
        if (want != got) {
            return QStringLiteral("line %1\n  expected: %2\n  actual:   %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(want.left(400)), QString::fromUtf8(got.left(400)));
        }
    }
    return QStringLiteral("same lines, different bytes");
}

// The generation log holds the time each unit was written, and lists the static files in the
// order the file system gives them: times are blanked and records sorted.
QByteArray normalizedLog(const QByteArray &log)
{
    QByteArray text = log;
    // The place in the project's changes: the identity made for them and the mark's tag, at random.
    text = QString::fromUtf8(text)
               .replace(QRegularExpression(QStringLiteral("<v_pub val=\"[0-9]+\"/>")), QStringLiteral("<v_pub val=\"\"/>"))
               .replace(QRegularExpression(QStringLiteral("^(<ROOT_MOBJECT class=\"SynchroLogger\") changes=\"\\{[-0-9a-f]+\\}:[0-9]+:[0-9a-f]+\">"),
                                           QRegularExpression::MultilineOption),
                        QStringLiteral("\\1>"))
               .toUtf8();
    static const QByteArray recordStart = "        <OBJECT class=\"SynchroLogItem\">\n";
    static const QByteArray listEnd = "    </logs>\n";
    const int first = text.indexOf(recordStart);
    const int end = text.lastIndexOf(listEnd);
    if (first < 0 || end < first)
        return text;
    QList<QByteArray> records;
    for (int at = first; at < end;) {
        int next = text.indexOf(recordStart, at + recordStart.size());
        if (next < 0 || next > end)
            next = end;
        records << text.mid(at, next - at);
        at = next;
    }
    // A page is logged by a digest of its file, which holds the time it was saved: a stale
    // page's -1 stays.
    static const QRegularExpression pageId(QStringLiteral("<mod_id val=\"[0-9]+\"/>(?=\\s*<version val=\"[0-9]+\"/>\\s*<v_pub val=\"\"/>\\s*<class val=\"Entity(Shop)?Page\"/>)"));
    for (QByteArray &record : records)
        record = QString::fromUtf8(record).replace(pageId, QStringLiteral("<mod_id val=\"\"/>")).toUtf8();
    std::sort(records.begin(), records.end());
    return text.left(first) + records.join() + text.mid(end);
}

bool isLog(const QString &file)
{
    return file == SynchroLogger::fileName();
}

} // namespace

// The grid site generated into a local folder, compared byte for byte with the files the
// generator wrote when they were committed.
class TestGridSiteOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fullRunWritesTheExpectedSite();
    void runThatFindsNothingChangedKeepsTheSite();
    void languageLinksLeadToTheSamePageInTheOtherLanguage();
    void cleanupTestCase();

private:
    bool publish();
    bool publish(Project *project);
    void compareWithExpected();
    // The generation log lies in the application's data folder, under the project folder's name:
    // a name of its own keeps two runs at the same time apart.
    QString projectFolder() const { return mScratch->filePath(QFileInfo(mScratch->path()).fileName()); }
    QString publishedFolder() const { return mScratch->filePath(QStringLiteral("published")); }

    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
    bool mKeep = false;
};

void TestGridSiteOutput::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
    QVERIFY2(QFileInfo(expectedFolder() + QStringLiteral("site")).isDir(), qPrintable(expectedFolder()));
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    QVERIFY(GridSiteProject::buildProject(projectFolder(), PageCount, publishedFolder(), TextLength));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(projectFolder() + QLatin1Char('/'), true));
    QVERIFY(!mProject->path(Project::SynchroFolder).isEmpty());
}

bool TestGridSiteOutput::publish()
{
    return publish(mProject.get());
}

bool TestGridSiteOutput::publish(Project *project)
{
    Synchronizer synchronizer;
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    synchronizer.publish(project);
    return finished.wait(RunTimeout) && synchronizer.wait(RunTimeout) && !synchronizer.hasError();
}

void TestGridSiteOutput::compareWithExpected()
{
    const QString generated = expectedFolder() + QStringLiteral("site/");
    QStringList expected = TestSupport::filesUnder(generated);
    const QStringList copied = QString::fromUtf8(readAll(expectedFolder() + QStringLiteral("copied.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = TestSupport::filesUnder(publishedFolder());
    mKeep = true;
    for (const QString &file : expected + copied)
        QVERIFY2(actual.contains(file), qPrintable(QStringLiteral("not generated: ") + file));
    for (const QString &file : actual)
        QVERIFY2(expected.contains(file) || copied.contains(file), qPrintable(QStringLiteral("not expected: ") + file));
    for (const QString &file : expected) {
        const QByteArray want = readAll(generated + file);
        QByteArray got = readAll(publishedFolder() + QLatin1Char('/') + file);
        if (isLog(file))
            got = normalizedLog(got);
        const QString difference = firstDifference(want, got);
        QVERIFY2(difference.isEmpty(), qPrintable(file + QStringLiteral(" differs at ") + difference));
    }
    for (const QString &file : copied) {
        const QString difference = firstDifference(readAll(webResourcesFolder() + file),
                                                   readAll(publishedFolder() + QLatin1Char('/') + file));
        QVERIFY2(difference.isEmpty(), qPrintable(file + QStringLiteral(" is not a copy of its source: ") + difference));
    }
    mKeep = false;
}

void TestGridSiteOutput::fullRunWritesTheExpectedSite()
{
    QVERIFY(publish());
    compareWithExpected();
}

// The second run writes nothing and leaves the site and its log as they were.
void TestGridSiteOutput::runThatFindsNothingChangedKeepsTheSite()
{
    QVERIFY(publish());
    compareWithExpected();
}

// A page read from its file, as a process without the editor reads it, keeps its language
// links: each leads to the same page in the other language of the generated site.
void TestGridSiteOutput::languageLinksLeadToTheSamePageInTheOtherLanguage()
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QFileInfo(scratch.path()).fileName());
    const QString published = scratch.filePath(QStringLiteral("published"));
    QVERIFY(GridSiteProject::buildProject(folder, 1, published, 40));
    const QString key = GridSiteProject::pageKey(0);
    const QString pagePath = folder + QStringLiteral("/elements/") + key;
    QVERIFY(QFile::remove(pagePath));
    QVERIFY(QFile::copy(TestSupport::fixturesDir(QStringLiteral("src"))
                            + QStringLiteral("gridsiteoutput_page_with_language_links.xml"),
                        pagePath));
    QVERIFY(QFile::setPermissions(pagePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    Project project;
    QVERIFY(project.openProject(folder + QLatin1Char('/'), true));
    const auto cleanup = qScopeGuard([&project] { QDir(project.path(Project::SynchroFolder)).removeRecursively(); });
    QVERIFY(QFile::remove(SnapshotElement::filePath(&project, key)));

    Page page;
    QVERIFY(page.open(pagePath));
    const QList<DataComponent *> components = page.components();
    QCOMPARE(components.size(), 1);
    const auto *text = qobject_cast<LocalizedDataText *>(components.first()->getLangData(QStringLiteral("fr")));
    QVERIFY(text);
    QCOMPARE(text->links().size(), 1);
    const auto *target = qobject_cast<const EntityRefLang *>(text->links().first()->target());
    QVERIFY(target);
    QCOMPARE(target->lng(), QStringLiteral("en"));

    QVERIFY(publish(&project));
    for (const QString &lang : GridSiteProject::Languages) {
        const QString other = lang == QLatin1String("fr") ? QStringLiteral("en") : QStringLiteral("fr");
        const QByteArray html = readAll(published + QLatin1Char('/') + Page::htmlFilename(key, &project, lang, false));
        const QString link = QStringLiteral("href=\"%1\"").arg(Page::htmlFilename(key, &project, other, false));
        QVERIFY2(html.contains(link.toUtf8()),
                 qPrintable(lang + QStringLiteral(": ") + link + QLatin1Char('\n') + html));
    }
}

void TestGridSiteOutput::cleanupTestCase()
{
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    // A site that differs is kept for a look with diff -r.
    if (mKeep && mScratch) {
        mScratch->setAutoRemove(false);
        qWarning("generated site kept in %s", qPrintable(publishedFolder()));
    }
}

int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestGridSiteOutput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridsiteoutput.moc"
