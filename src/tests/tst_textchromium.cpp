#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace SynchroTestDriver;

namespace {

// Written into the page before it is loaded: the paragraph's computed font lands in the DOM.
const char probeScript[] =
    "<script>window.addEventListener('load',function(){var p=document.querySelector('p.%1');"
    "var s=getComputedStyle(p);document.body.setAttribute('data-probe',s.fontSize+'|'+s.fontFamily);"
    "var n=0;for(var i=0;i<document.styleSheets.length;i++){try{n+=document.styleSheets[i].cssRules.length>0?1:0;}"
    "catch(e){}}document.body.setAttribute('data-sheets',String(n));});</script>";

// The home page of the project gets one container, one row and a text in each language.
bool addTextToHome(Project *project, const QString &html)
{
    Page home;
    if (!home.openByKey(project, QStringLiteral("pages/home.xml")))
        return false;
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    DataRow *row = container->addRow();
    auto *text = new DataCompText;
    for (const QString &lang : project->langs()) {
        auto *record = qobject_cast<LocalizedDataText *>(text->getOrCreateLangData(lang, true));
        record->setHtml(html);
    }
    row->elementList().append(text);
    text->setParentGeneric(row);
    home.layout()->fromString(built.toString());
    home.layout()->updateChildrenParent(true);
    if (!home.save(project))
        return false;
    project->clearSnapshotCache();
    return true;
}

} // namespace

// A generated page with a text in the project's "Title" style, in headless Chromium.
class TestTextChromium : public QObject
{
    Q_OBJECT

private slots:
    void titleParagraphTakesItsStyle();

private:
    QTemporaryDir mScratch;
    ChromiumPeer mChromium;
};

void TestTextChromium::titleParagraphTakesItsStyle()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    // The open project: the text keeps only the styles its project knows.
    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // The preview root lives under the settings' generation folder: start from none.
    const QString synchro = project->path(Project::SynchroFolder);
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles->save());
    QVERIFY(WebFontManager::instance()->save());
    const TextStyle *title = styles->styles().value(0);
    QVERIFY(title);
    QCOMPARE(title->fontSize(), QStringLiteral("30"));
    const QString titleId = title->styleId();
    QVERIFY(addTextToHome(project, QStringLiteral("<p class=\"%1\">A title</p>").arg(titleId)));

    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PreviewMode);
    QVERIFY(runSitePass(context, webResources) > 0);
    const QString root = context.rootPath();
    const QStringList pages = QDir(root).entryList({QStringLiteral("index.html"), QStringLiteral("*.html")},
                                                   QDir::Files, QDir::Name);
    QVERIFY(!pages.isEmpty());
    QString page;
    QString html;
    for (const QString &name : pages) {
        html = QString::fromUtf8(TestSupport::readFile(root + name));
        if (html.contains(QStringLiteral("A title"))) {
            page = name;
            break;
        }
    }
    QVERIFY2(!page.isEmpty(), "no generated page holds the text");
    QVERIFY(html.contains(QStringLiteral("sl_style_global.css")));
    QVERIFY(html.contains(QStringLiteral("sl_webfont_global.css")));
    QVERIFY(html.contains(QStringLiteral("class=\"sl-comptext clearfix\"")));

    html.replace(QStringLiteral("</body>"), QString::fromLatin1(probeScript).arg(titleId) + QStringLiteral("</body>"));
    const QString probed = root + QStringLiteral("probe_") + page;
    QVERIFY(TestSupport::writeFile(probed, html.toUtf8()));
    const TestSupport::ProcessResult result =
        mChromium.dumpDom(QUrl::fromLocalFile(probed).toString(), QSize(1200, 900), 3000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    static const QRegularExpression probe(QStringLiteral("data-probe=\"([^\"]*)\""));
    const QString computed = probe.match(dom).captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    QVERIFY2(computed.startsWith(QStringLiteral("30px|")), qPrintable(computed));
    QVERIFY2(computed.contains(QStringLiteral("Open Sans")) && computed.contains(QStringLiteral("Arial")),
             qPrintable(computed));

    // Both sheets are there, relative to the page.
    static const QRegularExpression sheet(QStringLiteral("href=\"([^\"]*sl_(?:style|webfont)_global\\.css)[^\"]*\""));
    auto it = sheet.globalMatch(html);
    int found = 0;
    while (it.hasNext()) {
        const QString href = it.next().captured(1);
        QVERIFY2(QFileInfo::exists(root + QUrl(href).path()), qPrintable(href));
        ++found;
    }
    QCOMPARE(found, 2);
    QDir(synchro).removeRecursively();
    project->closeProject();
}

QTEST_MAIN(TestTextChromium)
#include "tst_textchromium.moc"
