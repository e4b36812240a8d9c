/*
 * Checks the HTML and CSS that page components write, largely against exact strings in which
 * whitespace counts. Helpers pin the element id, run a component into a string and store small
 * pages on disk. A SynchronizationContext carries the mode and the published paths, and a
 * PageSynchroContext attached to it before writing supplies the language and collects the CSS. Two
 * cases load the output in Chromium and compare what the browser understood, and are skipped when
 * it is not available. The closing cases build pages that include one another and check that the
 * inclusion ends.
 */
#include "ProjectTestHelpers.h"
#include "src/Components/Audio/DataCompAudio.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Button/LocalizedDataButton.h"
#include "src/Components/CodeQR/DataCompCodeQR.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Facebook/DataCompFacebook.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Components/Spacer/DataCompSpacer.h"
#include "src/Components/Spacer/DataCompVerticalSpacer.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/SubPage/ItemCompSubPage.h"
#include "src/Components/Video/DataCompVideo.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Languages/LocalizedDataImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// Outputs are compared with fixed ids: the element id comes from the page file.
void setElementId(DataComponent *component, const QString &id)
{
    // There is no direct setter in use here: the component is written to XML, the val attribute of
    // sl_id is replaced, and the component reads itself back. Both directions must use the same
    // root name, "dump".
    QDomDocument doc;
    // A failing check returns from this helper only. The test is marked as failed, but the calling
    // function carries on with its next statement.
    QVERIFY(doc.setContent(component->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("sl_id")).setAttribute(QStringLiteral("val"), id);
    QVERIFY(component->fromString(doc.toString(), QStringLiteral("dump")));
}

// Runs generateHtml() into a string. The run may be null for components that do not use it, as the
// spacer test does, and without language data the component gets a null pointer.
QString generated(DataComponent *component, SynchronizationContext *run, LocalizedData *lang = nullptr)
{
    QString text;
    {
        // The writer refers to the local string, so it is flushed and destroyed in its own block
        // before the string is returned.
        IndentedTextWriter writer(&text);
        component->generateHtml(run, lang, &writer);
        writer.flush();
    }
    return text;
}

template <typename T>
T *addBloc(DataRow *row)
{
    // The element must be both appended to the row's list and given the row as parent; the list
    // alone would not let it ask its row for anything, such as visibility. The pointer is returned
    // for further setup, and callers do not delete it.
    auto *bloc = new T;
    row->elementList().append(bloc);
    bloc->setParentGeneric(row);
    return bloc;
}

// A page of one container whose rows each hold one sub-page component.
bool writePage(Project *project, const QString &key, const QStringList &subPages)
{
    // An empty list gives a page whose container has no rows. The result is that of save(), so
    // callers can stop when the file was not written.
    Page page;
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    for (const QString &subPage : subPages)
        addBloc<DataCompSubPage>(container->addRow())->setSubPageKey(subPage);
    // The key is appended to the elements folder as it is, so a key with "../" steps leads out of
    // that folder. One case below depends on this.
    return page.save(project->path(Project::ElementsFolder) + key);
}

} // namespace

class TestComponentOutput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the other cases; if a check in it fails, they are not
    // run.
    void initTestCase();
    void imageWriter_data();
    void imageWriter();
    void imageTitleReadsBackInChromium();
    void olderImageReferenceIsTheNormalPicture();
    void recogniseVideo_data();
    void recogniseVideo();
    void videoPadding_data();
    void videoPadding();
    void otherServiceCodeAndDebugMode();
    void htmlZone();
    void audio();
    void buttonRules_data();
    void buttonRules();
    void buttonLabelAndTooltipStayText_data();
    void buttonLabelAndTooltipStayText();
    void secondButtonActiveTextOfOlderPages();
    void secondButtonRulesPerProperty();
    void buttonsAndZoneInChromium_data();
    void buttonsAndZoneInChromium();
    void colorZoneCss_data();
    void colorZoneCss();
    void horizontalSpacerWritesOnlyItsAnchor();
    void horizontalSpacerHiddenWithItsRow();
    void verticalSpacerKeepsItsHeight();
    void shellsReadBackAsEmptyWrappers();
    void subPageCycleWithoutSnapshots();
    void subPageOutsideProjectIncludesNothing();
    void subPageSceneCycleLeavesPlaceholder();

private:
    // Shared by the cases that write files, which therefore use different file and project names.
    // The folder and its content are removed together with the test object.
    QTemporaryDir mScratch;
};

void TestComponentOutput::initTestCase()
{
    // Test mode moves the standard locations of Qt to separate folders, so the run does not touch
    // the settings and data of the user's account.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
}

// The expected texts are compared character by character, including the blank lines and the
// doubled spaces.
void TestComponentOutput::imageWriter_data()
{
    QTest::addColumn<bool>("rollOver");
    QTest::addColumn<bool>("lazy");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // The title is used twice, as title and as alt, with its angle brackets written as the
    // references &#60; and &#62;.
    QTest::newRow("single picture") << false << false << QStringLiteral("Sea <b>view</b>")
                                    << QStringLiteral("\n<img id=\"sl-compimage-i1\" title=\"Sea &#60;b&#62;view&#60;/b&#62;\" "
                                                      "alt=\"Sea &#60;b&#62;view&#60;/b&#62;\" class=\"sl-image-component \" "
                                                      "src=\"img/a.jpg?v=V\">\n\n");
    // With a second picture the id moves from the image to a wrapping div, and the classes
    // sl-over1 and sl-over2 tell the two images apart. An empty title leaves no title attribute,
    // but alt is still written.
    QTest::newRow("roll-over") << true << false << QString()
                               << QStringLiteral("<div id=\"sl-compimage-i1\" class=\"sl-img-rollover\">\n"
                                                 "<img alt=\"\" class=\"sl-image-component sl-over1\" src=\"img/a.jpg?v=V\">\n\n"
                                                 "<img alt=\"\" class=\"sl-image-component sl-over2\" src=\"img/b.jpg\">\n"
                                                 "</div>\n");
    // For lazy loading src holds only "#", and the real path waits in data-src.
    QTest::newRow("lazy loading") << false << true << QString()
                                  << QStringLiteral("\n<img id=\"sl-compimage-i1\" alt=\"\" class=\"sl-image-component  lazy\" "
                                                    "src=\"#\" data-src=\"img/a.jpg?v=V\">\n\n");
}

void TestComponentOutput::imageWriter()
{
    QFETCH(bool, rollOver);
    QFETCH(bool, lazy);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    Project project;
    DataCompImage image;
    // The id ends up in the expected text as sl-compimage-i1, so it has to be fixed before
    // anything is generated.
    setElementId(&image, QStringLiteral("i1"));
    image.images()->normal()->setKey(QStringLiteral("sl_images/a.jpg"));
    if (rollOver)
        image.images()->over()->setKey(QStringLiteral("sl_images/b.jpg"));
    image.setLazyLoad(lazy);
    LocalizedDataImage lang;
    lang.setTitle(title);
    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    // Paths recorded for the run stand for the image index, version suffix included.
    run.setPublishedImagePath(image.images()->normal()->entityKey(), QStringLiteral("img/a.jpg?v=V"));
    // This path is recorded in every row, but only the roll-over row sets a key for the second
    // picture, and only its expected text contains img/b.jpg.
    run.setPublishedImagePath(image.images()->over()->entityKey(), QStringLiteral("img/b.jpg"));
    QCOMPARE(generated(&image, &run, &lang), expected);

    // Without a picture key nothing is written at all, not even an empty image or wrapper.
    DataCompImage empty;
    QVERIFY(generated(&empty, &run).isEmpty());
}

// Passes a title and a path full of quotes and brackets through a browser, so the escaping is
// judged by how it is parsed and not by how it is spelled.
void TestComponentOutput::imageTitleReadsBackInChromium()
{
    ChromiumPeer chromium;
    QString why;
    // A machine without the browser skips the case and reports the reason, so the result is
    // neither a pass nor a failure.
    if (!chromium.isAvailable(&why))
        QSKIP(qPrintable(why));
    Project project;
    DataCompImage image;
    setElementId(&image, QStringLiteral("i1"));
    image.images()->normal()->setKey(QStringLiteral("sl_images/a.jpg"));
    LocalizedDataImage lang;
    lang.setTitle(QStringLiteral("5\" x 7\" <b>"));
    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    // The published path contains spaces and double quotes on purpose. An unescaped quote would
    // end the src attribute early.
    run.setPublishedImagePath(image.images()->normal()->entityKey(), QStringLiteral("img/a \"b\".jpg"));
    const QString body = generated(&image, &run, &lang);
    const QString path = mScratch.path() + QStringLiteral("/image.html");
    QVERIFY(TestSupport::writeFile(path, (QStringLiteral("<!DOCTYPE html><html><body>") + body
                                          + QStringLiteral("</body></html>")).toUtf8()));
    // The dump is the document as the browser holds it after parsing, so the attributes read below
    // are the ones it recognised.
    const TestSupport::ProcessResult result = chromium.dumpDom(QUrl::fromLocalFile(path).toString(), QSize(800, 600));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QDomDocument dom;
    const QString out = QString::fromUtf8(result.out);
    const int start = out.indexOf(QStringLiteral("<img"));
    QVERIFY(start >= 0);
    // The cut ends at the first closing bracket. It is right only as long as the bracket inside
    // the title is written as a reference.
    const int end = out.indexOf(QLatin1Char('>'), start);
    // Chromium writes the element back with its attributes escaped as it reads them.
    QVERIFY(dom.setContent(out.mid(start, end - start) + QStringLiteral("/>")));
    const QDomElement img = dom.documentElement();
    // The five are id, title, alt, class and src. A quote that broke out of its attribute would
    // create additional ones.
    QCOMPARE(img.attributes().count(), 5);
    QCOMPARE(img.attribute(QStringLiteral("title")), QStringLiteral("5\" x 7\" <b>"));
    QCOMPARE(img.attribute(QStringLiteral("alt")), QStringLiteral("5\" x 7\" <b>"));
    // In the address the spaces appear as %20 and the double quotes as %22, while title and alt
    // above come back exactly as they were set.
    QCOMPARE(img.attribute(QStringLiteral("src")), QStringLiteral("img/a%20%22b%22.jpg"));
}

void TestComponentOutput::olderImageReferenceIsTheNormalPicture()
{
    // In this older form the key stands directly below img, with no separate entries for a normal
    // and an over picture.
    const QString older = QStringLiteral("<DataCompImage><img><key val=\"sl_images/old.png\"/></img></DataCompImage>");
    DataCompImage image;
    QVERIFY(image.fromString(older, QStringLiteral("DataCompImage")));
    QCOMPARE(image.images()->normal()->key(), QStringLiteral("sl_images/old.png"));
    // The single older key must fill the normal picture only; taking it for both would turn old
    // images into roll-overs.
    QVERIFY(!image.images()->hasOverImage());

    DataCompImage current;
    current.images()->normal()->setKey(QStringLiteral("sl_images/n.png"));
    current.images()->over()->setKey(QStringLiteral("sl_images/o.png"));
    DataCompImage reread;
    // The present form has to keep the two keys apart through a write and a read, so that
    // supporting the older form does not disturb it.
    QVERIFY(reread.fromString(current.toString(QStringLiteral("DataCompImage")), QStringLiteral("DataCompImage")));
    QCOMPARE(reread.images()->normal()->key(), QStringLiteral("sl_images/n.png"));
    QCOMPARE(reread.images()->over()->key(), QStringLiteral("sl_images/o.png"));
}

// The rows fix the meaning of the returned number: 1 for YouTube, 2 for Vimeo, 3 for Dailymotion
// and 0 for code that is not recognised.
void TestComponentOutput::recogniseVideo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    // Only the v parameter survives: "v=abc&t=1" leads to embed/abc, and the start time is
    // dropped.
    QTest::newRow("watch url") << QStringLiteral("https://www.youtube.com/watch?v=abc&t=1") << 1
                               << QStringLiteral("//www.youtube.com/embed/abc");
    // The blanks around the address must be ignored, and the next row shows that scheme and host
    // match in capitals too.
    QTest::newRow("short url") << QStringLiteral("  https://youtu.be/abc ") << 1 << QStringLiteral("//www.youtube.com/embed/abc");
    QTest::newRow("capitals") << QStringLiteral("HTTPS://YOUTU.BE/abc") << 1 << QStringLiteral("//www.youtube.com/embed/abc");
    QTest::newRow("vimeo") << QStringLiteral("https://vimeo.com/12345") << 2 << QStringLiteral("//player.vimeo.com/video/12345");
    // The video id ends at the underscore, so "x7abc_some-title" becomes x7abc.
    QTest::newRow("dailymotion") << QStringLiteral("https://www.dailymotion.com/video/x7abc_some-title") << 3
                                 << QStringLiteral("//www.dailymotion.com/embed/video/x7abc");
    // Pasted embed code counts as well. The address has to be taken from src alone, not from the
    // attributes that follow it.
    QTest::newRow("iframe with attributes after src")
        << QStringLiteral("<iframe width=\"560\" height=\"315\" src=\"https://www.youtube.com/embed/abc\" "
                          "title=\"YouTube video player\" frameborder=\"0\" allow=\"autoplay\" allowfullscreen></iframe>")
        << 1 << QStringLiteral("//www.youtube.com/embed/abc");
    // The same address with a scheme is recognised in the first row; without one the result is 0
    // and the url stays empty.
    QTest::newRow("no scheme") << QStringLiteral("youtube.com/watch?v=abc") << 0 << QString();
    QTest::newRow("other service") << QStringLiteral("https://example.com/v/1") << 0 << QString();
}

void TestComponentOutput::recogniseVideo()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, url);
    // A new object for each row makes sure that an empty url was not left over from an earlier
    // call.
    VideoInfo info;
    QCOMPARE(DataCompVideo::recogniseVideo(code, info), kind);
    QCOMPARE(info.url, url);
}

void TestComponentOutput::videoPadding_data()
{
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<QString>("padding");
    // The padding is height divided by width in percent: 360 / 640 gives 56.25 and 300 / 400 gives
    // 75. Code without sizes falls back to 56.25, the ratio of 16 to 9.
    QTest::newRow("640x360") << QStringLiteral("width=\"640\" height=\"360\"") << QStringLiteral("56.25");
    QTest::newRow("400x300") << QStringLiteral("width=\"400\" height=\"300\"") << QStringLiteral("75");
    QTest::newRow("no size") << QString() << QStringLiteral("56.25");
}

void TestComponentOutput::videoPadding()
{
    QFETCH(QString, sizes);
    QFETCH(QString, padding);
    Project project;
    DataCompVideo video;
    setElementId(&video, QStringLiteral("v1"));
    // In the row without sizes the placeholder is replaced by nothing, which only leaves an
    // additional blank in the tag.
    video.htmlCode()->setCode(QStringLiteral("<iframe %1 src=\"https://youtu.be/abc\" allow=\"x\"></iframe>").arg(sizes));
    SynchronizationContext run(&project);
    // The iframe is built anew and not copied: the allow attribute is gone and the short address
    // has become the embed address. In the expected text arg() replaces %1 only, so the percent
    // sign after it stays as the CSS unit.
    QCOMPARE(generated(&video, &run),
             QStringLiteral("<div id=\"sl-compvideo-v1\">\n"
                            "\t<div class=\"embed-responsive \" style='padding-bottom:%1%;'>\n"
                            "\t<iframe class=\"embed-responsive-item\"  src=\"//www.youtube.com/embed/abc\"  allowfullscreen></iframe>\n"
                            "\t</div>\n"
                            "</div>")
                 .arg(padding));
}

// Compares three components in the same run: code of an unknown service, a recognised video and an
// empty one. Switching on debug mode halfway shows which of them it affects.
void TestComponentOutput::otherServiceCodeAndDebugMode()
{
    Project project;
    SynchronizationContext run(&project);
    DataCompVideo other;
    setElementId(&other, QStringLiteral("v2"));
    other.htmlCode()->setCode(QStringLiteral("<video src=\"clip.mp4\"></video>"));
    DataCompVideo known;
    setElementId(&known, QStringLiteral("v3"));
    known.htmlCode()->setCode(QStringLiteral("https://youtu.be/abc"));
    DataCompVideo empty;
    setElementId(&empty, QStringLiteral("v4"));

    QCOMPARE(generated(&other, &run),
             QStringLiteral("<div id=\"sl-compvideo-v2\">\n\t<video src=\"clip.mp4\"></video></div>"));
    // A component without code still writes its wrapper with the id, only with nothing inside.
    QCOMPARE(generated(&empty, &run), QStringLiteral("<div id=\"sl-compvideo-v4\">\n</div>"));
    project.setDebugMode(true);
    // Debug mode drops the unrecognised code and keeps the wrapper, while the recognised video
    // below is still embedded.
    QCOMPARE(generated(&other, &run), QStringLiteral("<div id=\"sl-compvideo-v2\">\n</div>"));
    QVERIFY(generated(&known, &run).contains(QStringLiteral("//www.youtube.com/embed/abc")));
}

// Writes the same zone for the site and for a designer screen, and switches its settings one after
// another. The order matters because the zone and the project keep their state between the checks.
void TestComponentOutput::htmlZone()
{
    Project project;
    DataCompHtml zone;
    setElementId(&zone, QStringLiteral("h1"));
    // A negative number asks for the output of the site, other numbers for that screen in the
    // designer. Both ways use the language fr, so their results can be compared with the same
    // text.
    const auto write = [&](int screen) {
        CompHtmlWriterContext context(&zone, &project, screen, QStringLiteral("fr"), QStringLiteral("pages/index.xml"));
        if (screen < 0) {
            SynchronizationContext run(&project);
            PageSynchroContext page;
            page.lang = QStringLiteral("fr");
            // For the site the language comes from this page context, whereas the designer context
            // above gets it as an argument.
            run.setPageSynchroContext(&page);
            CompHtmlWriterContext site(&zone, &run);
            zone.writeComponent(&site);
            site.flush();
            return site.html;
        }
        zone.writeComponent(&context);
        // The text is read only after the flush, since the writer may still hold part of it
        // before.
        context.flush();
        return context.html;
    };
    // Without code the zone still writes its div, and the designer is told to give it a visible
    // height.
    QCOMPARE(write(-1), QStringLiteral("<div id=\"sl-comphtml-h1\" >\n\n</div>\n"));
    QVERIFY(zone.needsPlaceholderHeight());

    // Both placeholders are filled while writing: {{slId}} becomes h1, the element id without its
    // prefix, and {{lang}} becomes fr.
    zone.htmlCode()->setCode(QStringLiteral("<p id=\"{{slId}}\" lang=\"{{lang}}\">x</p>"));
    const QString withCode = QStringLiteral("<div id=\"sl-comphtml-h1\" >\n\t<p id=\"h1\" lang=\"fr\">x</p>\n</div>\n");
    QCOMPARE(write(-1), withCode);
    // The designer runs the code only with live preview on.
    QCOMPARE(write(2), QStringLiteral("<div id=\"sl-comphtml-h1\" >\n\n</div>\n"));
    // With the preview switched on, the designer output must equal the site output exactly.
    zone.htmlCode()->setPreviewEnabled(true);
    QCOMPARE(write(2), withCode);

    // An inactive zone behaves like an empty one on the site even though its code is still stored,
    // and it needs the placeholder height again.
    zone.htmlCode()->setActive(false);
    QCOMPARE(write(-1), QStringLiteral("<div id=\"sl-comphtml-h1\" >\n\n</div>\n"));
    QVERIFY(zone.needsPlaceholderHeight());
    zone.htmlCode()->setActive(true);
    // The code is active again at this point, so the empty result can only come from debug mode.
    project.setDebugMode(true);
    QCOMPARE(write(-1), QStringLiteral("<div id=\"sl-comphtml-h1\" >\n\n</div>\n"));
}

// Checks how the file name appears in the address: kept and percent-encoded for publication,
// replaced by a generated one for the preview.
void TestComponentOutput::audio()
{
    Project project;
    DataCompAudio audio;
    setElementId(&audio, QStringLiteral("a1"));
    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    // No file has been chosen yet, so only the wrapper is written, without an audio element.
    QCOMPARE(generated(&audio, &run), QStringLiteral("<div id=\"sl-compaudio-a1\" >\n</div>\n"));

    audio.file()->setKey(QStringLiteral("sl_files/a rather long name of my song.mp3"));
    QCOMPARE(generated(&audio, &run),
             QStringLiteral("<div id=\"sl-compaudio-a1\" >\n\t<audio controls >\n\t\t<source "
                            "src=\"sl_files/a%20rather%20long%20name%20of%20my%20song.mp3\" />\n\t</audio>\n</div>\n"));
    run.setMode(SynchronizationContext::PreviewMode);
    // Only the mode has changed since the last output; component and key are the same.
    const QString preview = generated(&audio, &run);
    QVERIFY2(!preview.contains(QStringLiteral("rather")), qPrintable(preview));
    // The folder and the extension remain, and the name becomes 32 characters out of 0-9 and a-v.
    // The test checks this shape only and does not depend on the exact name.
    QVERIFY(preview.contains(QRegularExpression(QStringLiteral("src=\"sl_files/[0-9a-v]{32}\\.mp3\""))));

    // The key contains a double quote followed by what would be an attribute. It must not appear
    // unescaped, or it would close src.
    audio.file()->setKey(QStringLiteral("sl_files/x\" onerror=\"y.mp3"));
    run.setMode(SynchronizationContext::PublicationMode);
    QVERIFY(!generated(&audio, &run).contains(QStringLiteral("\" onerror")));
}

namespace {

// The button's HTML and CSS for one screen, or for the site with -1.
QPair<QString, QString> writtenButton(DataCompButton *button, Project *project, int screen)
{
    if (screen < 0) {
        // The page context is attached to the run before the component context is created from it,
        // and both stay alive until the strings have been copied into the result.
        SynchronizationContext run(project);
        PageSynchroContext page;
        page.lang = QStringLiteral("fr");
        run.setPageSynchroContext(&page);
        CompHtmlWriterContext site(button, &run);
        button->writeComponent(&site);
        site.flush();
        // HTML and CSS have writers of their own, so flushing one does not complete the other.
        site.cssWriter().flush();
        // The CSS is taken from the component context here, while the cases that use generated()
        // collect it from the blocks of the page context.
        return {site.html, site.css};
    }
    CompHtmlWriterContext context(button, project, screen, QStringLiteral("fr"), QStringLiteral("pages/index.xml"));
    button->writeComponent(&context);
    context.flush();
    context.cssWriter().flush();
    return {context.html, context.css};
}

} // namespace

// The numbers in sizes and aligns stand for the four screens in order. In the align lists 0 leads
// to left, 1 to center and 3 to full width.
void TestComponentOutput::buttonRules_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QVector<int>>("sizes");
    QTest::addColumn<QVector<int>>("aligns");
    QTest::addColumn<bool>("mediaQueries");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QString>("alignRule");
    const QVector<int> same2 = {2, 2, 2, 2};
    const QVector<int> same0 = {0, 0, 0, 0};
    QTest::newRow("site, same on all screens") << -1 << same2 << same0 << false << true << "text-align:left;";
    // Only the second screen has another size, and this alone is enough to require media queries
    // in the site's CSS.
    QTest::newRow("site, size differs on sm") << -1 << QVector<int>{2, 1, 2, 2} << same0 << true << true
                                              << "text-align:left;";
    // Screen 1 picks the second entry of the list, which is 1, hence center. A single screen has
    // its values resolved already, so neither media queries nor hover rules are expected.
    QTest::newRow("one screen of several values") << 1 << QVector<int>{2, 1, 2, 2} << QVector<int>{0, 1, 2, 3}
                                                  << false << false << "text-align:center;";
    // The empty text means that no text-align rule may appear at all, because a button of full
    // width has nothing to align.
    QTest::newRow("site, full width") << -1 << same2 << QVector<int>{3, 3, 3, 3} << false << true << "";
}

void TestComponentOutput::buttonRules()
{
    QFETCH(int, screen);
    QFETCH(QVector<int>, sizes);
    QFETCH(QVector<int>, aligns);
    QFETCH(bool, mediaQueries);
    QFETCH(bool, hover);
    QFETCH(QString, alignRule);
    Project project;
    DataCompButton button;
    setElementId(&button, QStringLiteral("b1"));
    // The element ids are the same in all rows; only size and alignment vary, set here for the
    // four screens one by one.
    for (int each = 0; each < 4; ++each) {
        button.size()->value(each, 0) = sizes.at(each);
        button.horizontalAlign()->value(each, 0) = aligns.at(each);
    }
    const auto [html, css] = writtenButton(&button, &project, screen);
    QCOMPARE(css.contains(QLatin1String("@media")), mediaQueries);
    QCOMPARE(css.contains(QLatin1String(":hover")), hover);
    QVERIFY2(css.contains(QStringLiteral("#sl-compbutton-b1{")), qPrintable(css));
    QVERIFY(css.contains(QLatin1String("color:#ffffff;")));
    QVERIFY(css.contains(QLatin1String("background-color:#337ab7;")));
    // No font was chosen, so the button must leave the font family to the page.
    QVERIFY(!css.contains(QLatin1String("font-family")));
    // For the site the rules outside media queries are those of the first screen, so its alignment
    // decides the expected width.
    const int shown = screen < 0 ? 0 : screen;
    QVERIFY(css.contains(aligns.at(shown) == 3 ? QLatin1String("width:100%;") : QLatin1String("width:auto;")));
    if (alignRule.isEmpty())
        QVERIFY2(!css.contains(QLatin1String("text-align")), qPrintable(css));
    else
        QVERIFY2(css.contains(alignRule), qPrintable(css));
    // Without a link the classes are written directly.
    QVERIFY2(html.contains(QStringLiteral("<a id=\"sl-compbutton-b1\" href=\"#\" class=\"btn btn-primary sl-compbutton\" >")),
             qPrintable(html));
    // The alignment needs an element around the link, which carries the same id with the ending
    // -halign.
    QVERIFY(html.startsWith(QLatin1String("<div id=\"sl-compbutton-b1-halign\">")));
}

// Labels and tooltips may contain markup typed by the user, but the button has to show text. The
// expected pieces include the end of the opening tag, so they also show where the label begins.
void TestComponentOutput::buttonLabelAndTooltipStayText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Buy now" << "" << ">Buy now</a>";
    // Complete tags disappear and their text stays: "<b>Buy</b> now" gives "Buy now", and the
    // tooltip keeps only "Go".
    QTest::newRow("tags removed") << "<b>Buy</b> now" << "<i>Go</i>" << "title=\"Go\" >Buy now</a>";
    // Brackets that form no tag are kept as text and written as &lt; and &gt;, while the ampersand
    // is left as it is.
    QTest::newRow("lone bracket") << "a < b > c & d" << "" << ">a &lt; b &gt; c & d</a>";
    // Only the beginning of the label is compared here. The browser case further down checks that
    // the whole text arrives.
    QTest::newRow("unclosed tag") << "a <img src=x onerror=y()" << "" << ">a ";
    // The quotes of the tooltip become &quot;, so the title attribute ends where the component
    // closes it.
    QTest::newRow("quote in tooltip") << "x" << "a\" onclick=\"x()" << "title=\"a&quot; onclick=&quot;x()\" >x</a>";
}

void TestComponentOutput::buttonLabelAndTooltipStayText()
{
    QFETCH(QString, label);
    QFETCH(QString, tooltip);
    QFETCH(QString, expected);
    Project project;
    DataCompButton button;
    // The function returns the general language type, so the cast also checks that a button gets
    // the data class with label and tooltip. The language must be fr, the one used for writing.
    auto *lang = qobject_cast<LocalizedDataButton *>(button.getOrCreateLangData(QStringLiteral("fr"), true));
    QVERIFY(lang);
    lang->setLabel(label);
    lang->setTooltip(tooltip);
    const QString html = writtenButton(&button, &project, -1).first;
    QVERIFY2(html.contains(expected), qPrintable(html));
    // Both checks run for every row: no label may open an image element, and no tooltip may start
    // an attribute.
    QVERIFY(!html.contains(QLatin1String("<img")));
    QVERIFY(!html.contains(QLatin1String("\" onclick")));
    QVERIFY(html.endsWith(QLatin1String("</a>\n</div>")));
    // Another language has no label: an empty link.
    CompHtmlWriterContext other(&button, &project, 0, QStringLiteral("de"), QStringLiteral("pages/index.xml"));
    // The button is the same, but no data were created for de. It must neither fail nor borrow the
    // French label.
    QVERIFY(button.buttonHtml(&other).contains(QLatin1String("\" ></a>")));
}

// Reads the same stored button twice, once complete and once without the active text colour.
void TestComponentOutput::secondButtonActiveTextOfOlderPages()
{
    DataCompButtonV2 button;
    button.setColorText(QColor(QStringLiteral("#123456")));
    button.setColorActiveText(QColor(QStringLiteral("#abcdef")));
    QDomDocument doc;
    QVERIFY(doc.setContent(button.toString(QStringLiteral("dump"))));
    // The complete text comes first to show that the stored colour wins; otherwise the fallback
    // below could hide a member that is not read.
    DataCompButtonV2 current;
    QVERIFY(current.fromString(doc.toString(), QStringLiteral("dump")));
    QCOMPARE(current.colorActiveText(), QColor(QStringLiteral("#abcdef")));
    // A page saved before the member existed.
    QDomElement root = doc.documentElement();
    // The element shares its data with the document, so removing the child here changes what
    // doc.toString() returns next.
    root.removeChild(root.firstChildElement(QStringLiteral("color_active_text")));
    DataCompButtonV2 older;
    QVERIFY(older.fromString(doc.toString(), QStringLiteral("dump")));
    // With the entry missing, the active text takes the stored normal text colour, so an older
    // page keeps the look it had.
    QCOMPARE(older.colorActiveText(), QColor(QStringLiteral("#123456")));
}

// Gives one property a different value on one screen and checks that the others are still written
// only once.
void TestComponentOutput::secondButtonRulesPerProperty()
{
    Project project;
    DataCompButtonV2 button;
    setElementId(&button, QStringLiteral("b2"));
    // Only the fourth screen gets 44. The other three keep the default, which the later checks
    // expect to be 30.
    button.minHeight()->value(3, 0) = 44;
    // Follows the same two ways as writtenButton(), which takes a DataCompButton and so cannot be
    // used for this class. Only the CSS is returned.
    const auto write = [&](int screen) {
        if (screen >= 0) {
            CompHtmlWriterContext context(&button, &project, screen, QStringLiteral("fr"), QStringLiteral("pages/index.xml"));
            button.writeComponent(&context);
            context.cssWriter().flush();
            return context.css;
        }
        SynchronizationContext run(&project);
        PageSynchroContext page;
        run.setPageSynchroContext(&page);
        CompHtmlWriterContext site(&button, &run);
        button.writeComponent(&site);
        site.cssWriter().flush();
        return site.css;
    };
    const QString site = write(-1);
    QVERIFY2(site.contains(QLatin1String("border-radius:5px 5px;")), qPrintable(site));
    QVERIFY(site.contains(QLatin1String(":hover")));
    // A value shared by the four screens must occur exactly once; writing it per screen would
    // raise the count.
    QCOMPARE(site.count(QLatin1String("font-size:16px;")), 1);
    QCOMPARE(site.count(QLatin1String("min-width:0px;")), 1);
    // Only the height differs on a screen: it alone is written per screen.
    QVERIFY(site.contains(QLatin1String("min-height:44px;")));
    QVERIFY(site.count(QLatin1String("min-height:30px;")) >= 1);
    QVERIFY(site.contains(QLatin1String("@media")));
    // The loop relies on a media rule standing on one line together with its declarations, so a
    // line with @media but without min-height would be another property written per screen.
    const QStringList lines = site.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("@media")))
            QVERIFY2(line.contains(QLatin1String("min-height:")), qPrintable(line));
    }
    QCOMPARE(site.count(QLatin1String("justify-content:center;")), 2);

    // For a single screen the values are already chosen: 44 replaces 30, and there is nothing left
    // to switch by media query or hover.
    const QString small = write(3);
    QVERIFY(!small.contains(QLatin1String(":hover")));
    QVERIFY(!small.contains(QLatin1String("@media")));
    QVERIFY(small.contains(QLatin1String("min-height:44px;")));
    QVERIFY(!small.contains(QLatin1String("min-height:30px;")));
}

// The measured results must be the same at both widths, so the rows carry only the width of the
// window.
void TestComponentOutput::buttonsAndZoneInChromium_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << 1200;
    QTest::newRow("phone") << 375;
}

// Puts two buttons with hostile looking texts and a colour zone on one page, and lets a script in
// the page report sizes, attributes and texts.
void TestComponentOutput::buttonsAndZoneInChromium()
{
    QFETCH(int, width);
    ChromiumPeer chromium;
    QString why;
    if (!chromium.isAvailable(&why))
        QSKIP(qPrintable(why));
    Project project;
    SynchronizationContext run(&project);
    PageSynchroContext page;
    page.lang = QStringLiteral("fr");
    // The CSS of the components gathers in this page context, so it has to be attached before any
    // of them is generated.
    run.setPageSynchroContext(&page);

    DataCompButton first;
    setElementId(&first, QStringLiteral("b1"));
    auto *firstLang = qobject_cast<LocalizedDataButton *>(first.getOrCreateLangData(QStringLiteral("fr"), true));
    // The label contains a tag that is never closed, and the tooltip a quote that could end its
    // attribute. The second button gets the same texts with another first letter, so mixed up
    // results would show.
    firstLang->setLabel(QStringLiteral("a <img src=x onerror=y()"));
    firstLang->setTooltip(QStringLiteral("a\" onclick=\"x()"));
    DataCompButtonV2 second;
    setElementId(&second, QStringLiteral("b2"));
    auto *secondLang = qobject_cast<LocalizedDataButton *>(second.getOrCreateLangData(QStringLiteral("fr"), true));
    secondLang->setLabel(QStringLiteral("b <img src=x onerror=y()"));
    secondLang->setTooltip(QStringLiteral("b\" onclick=\"x()"));
    DataCompColor zone;
    setElementId(&zone, QStringLiteral("z1"));
    // Four entries of 2 give a border of 2 pixels on each side.
    zone.border()->setGlobalWidthValues(QVector<int>(4, 2));

    QString body;
    // The script reads the links by position, so the order of this list decides which button is
    // anchors[0] and which anchors[1]. The zone has no link and adds none.
    for (DataComponent *component : QList<DataComponent *>{&first, &second, &zone})
        body += generated(component, &run);
    // This must follow the loop above, since the blocks exist only after the components have been
    // written.
    QString css;
    for (const CssBlock &block : page.cssBlocks())
        css += block.text;
    // The fixture reads back what the browser made of the page.
    const QString script = QStringLiteral(
        "<script>window.addEventListener('load', function() {"
        "var zone = document.getElementById('%1'), style = getComputedStyle(zone);"
        "var out = document.createElement('pre'); out.id = 'probe';"
        "var anchors = document.getElementsByTagName('a');"
        "out.textContent = JSON.stringify({height: zone.getBoundingClientRect().height,"
        " background: style.backgroundImage, images: document.getElementsByTagName('img').length,"
        " attributes: [anchors[0].attributes.length, anchors[1].attributes.length],"
        " titles: [anchors[0].title, anchors[1].title], labels: [anchors[0].textContent, anchors[1].textContent]});"
        "document.body.appendChild(out); });</script>").arg(zone.htmlId());
    // The width is part of the name, so the two rows write separate files in the shared folder.
    const QString path = mScratch.path() + QStringLiteral("/buttons%1.html").arg(width);
    // The site's framework sizes every box with its border.
    QVERIFY(TestSupport::writeFile(path, (QStringLiteral("<!DOCTYPE html><html><head><style>*{box-sizing:border-box;}") + css
                                          + QStringLiteral("</style></head><body>") + body + script
                                          + QStringLiteral("</body></html>")).toUtf8()));
    const TestSupport::ProcessResult result = chromium.dumpDom(QUrl::fromLocalFile(path).toString(), QSize(width, 800));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString out = QString::fromUtf8(result.out);
    // The browser writes this tag only if the script has run. In the script's own source the
    // element is created by a call, so the search cannot find that by mistake.
    const int start = out.indexOf(QStringLiteral("<pre id=\"probe\">"));
    QVERIFY2(start >= 0, qPrintable(out));
    const int end = out.indexOf(QStringLiteral("</pre>"), start);
    // In the dump the JSON text is escaped as HTML. Reading the fragment as rich text and taking
    // its plain text undoes this before the JSON is parsed.
    const QString json = QTextDocumentFragment::fromHtml(out.mid(start, end - start)).toPlainText();
    const QJsonObject probe = QJsonDocument::fromJson(json.toUtf8()).object();
    QVERIFY2(!probe.isEmpty(), qPrintable(json));
    // The zone is 50 high plus 2 for the upper and 2 for the lower border. The CSS states 54,
    // which equals the measured height only under border-box; otherwise the border would be added
    // again.
    QCOMPARE(probe.value(QStringLiteral("height")).toDouble(), 54.0);
    QVERIFY2(probe.value(QStringLiteral("background")).toString().startsWith(QLatin1String("linear-gradient(")),
             qPrintable(json));
    // An unclosed tag taken as markup would have created an image element in one of the labels.
    QCOMPARE(probe.value(QStringLiteral("images")).toInt(), 0);
    // id, href, class and title: no attribute of the tooltip's own.
    QCOMPARE(probe.value(QStringLiteral("attributes")).toArray(), QJsonArray({4, 4}));
    // Title and text must come back exactly as they were set, which shows that escaping lost
    // nothing on the way.
    QCOMPARE(probe.value(QStringLiteral("titles")).toArray(),
             QJsonArray({QStringLiteral("a\" onclick=\"x()"), QStringLiteral("b\" onclick=\"x()")}));
    QCOMPARE(probe.value(QStringLiteral("labels")).toArray(),
             QJsonArray({QStringLiteral("a <img src=x onerror=y()"), QStringLiteral("b <img src=x onerror=y()")}));
}

// The expected height and fill are pieces of the CSS, each including its semicolon, so a longer
// value cannot match by accident.
void TestComponentOutput::colorZoneCss_data()
{
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<bool>("gradient");
    QTest::addColumn<QString>("secondColor");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("fill");
    QTest::newRow("defaults") << 0 << true << "#226fdb" << "height:50px;"
                              << "background:linear-gradient(180deg,#5ba1f9,#226fdb 100%);";
    // The border counts on top and bottom: 50 + 2 + 2 gives 54. The fill is the same as without a
    // border.
    QTest::newRow("2 px border") << 2 << true << "#226fdb" << "height:54px;"
                                 << "background:linear-gradient(180deg,#5ba1f9,#226fdb 100%);";
    // Without the gradient the first colour alone is used, through background-color; the second
    // colour is ignored.
    QTest::newRow("gradient off") << 0 << false << "#226fdb" << "height:50px;" << "background-color:#5ba1f9;";
    // The second colour equals the first one here, so a gradient would show nothing and a plain
    // colour is written instead.
    QTest::newRow("equal colours") << 0 << true << "#5ba1f9" << "height:50px;" << "background:#5ba1f9;";
}

void TestComponentOutput::colorZoneCss()
{
    QFETCH(int, borderWidth);
    QFETCH(bool, gradient);
    QFETCH(QString, secondColor);
    QFETCH(QString, height);
    QFETCH(QString, fill);
    Project project;
    DataCompColor zone;
    setElementId(&zone, QStringLiteral("z1"));
    // The vector has four entries with the same width, one per side.
    zone.border()->setGlobalWidthValues(QVector<int>(4, borderWidth));
    zone.gradient()->setHasGradient(gradient);
    zone.gradient()->setColor2(QColor(secondColor));
    SynchronizationContext run(&project);
    // The zone's rules are read from this context after generating, not from the returned HTML.
    PageSynchroContext page;
    page.lang = QStringLiteral("fr");
    run.setPageSynchroContext(&page);
    const QString html = generated(&zone, &run);
    QString css;
    for (const CssBlock &block : page.cssBlocks())
        css += block.text;
    QVERIFY2(css.contains(height), qPrintable(css));
    QVERIFY2(css.contains(fill), qPrintable(css));
    // The div itself stays empty, since size and fill come from the CSS rules alone.
    QVERIFY2(html.contains(QStringLiteral("<div id=\"%1\" ></div>").arg(zone.htmlId())), qPrintable(html));
    // No link, no a element.
    QVERIFY(!html.contains(QLatin1String("<a ")));
    QCOMPARE(zone.displayName(0), QStringLiteral("Color zone"));
}

void TestComponentOutput::horizontalSpacerWritesOnlyItsAnchor()
{
    DataCompSpacer spacer;
    setElementId(&spacer, QStringLiteral("s1"));
    // The spacer accepts a null run. Without an active anchor it writes nothing, so its id is not
    // on the page.
    QCOMPARE(generated(&spacer, nullptr), QString());
    spacer.anchor()->setActive(true);
    // With the anchor active there must be an element to jump to, so an empty div with the id
    // appears.
    QCOMPARE(generated(&spacer, nullptr), QStringLiteral("<div id=\"%1\" ></div>\n").arg(spacer.htmlId()));
}

void TestComponentOutput::horizontalSpacerHiddenWithItsRow()
{
    DataRow row;
    auto *spacer = addBloc<DataCompSpacer>(&row);
    // The position in the array is the number of the screen, so only screen 1 is hidden.
    const bool hiddenOnSm[4] = {false, true, false, false};
    row.visibilityProperties()->setHiddenFlags(hiddenOnSm);
    // The spacer has no settings of its own yet; what it answers comes from the row that addBloc()
    // made its parent.
    QVERIFY(spacer->isVisibleOnScreen(0));
    QVERIFY(!spacer->isVisibleOnScreen(1));
    QVERIFY(spacer->isVisibleOnScreen(2));
    // The bloc's own settings cannot show it where its row is hidden.
    const bool none[4] = {false, false, false, false};
    spacer->visibilityProperties()->setHiddenFlags(none);
    QVERIFY(!spacer->isVisibleOnScreen(1));
}

void TestComponentOutput::verticalSpacerKeepsItsHeight()
{
    DataCompVerticalSpacer spacer;
    QCOMPARE(spacer.minSpacerHeight(), 20);
    QVERIFY(!spacer.needsPlaceholderHeight());
    // The large height must survive writing and reading unchanged, so no limit may be applied on
    // either way. It also differs from the default of 20, which a failed read would leave.
    spacer.setMinSpacerHeight(9999);
    DataCompVerticalSpacer read;
    QVERIFY(read.fromString(spacer.toString(QStringLiteral("spacer")), QStringLiteral("spacer")));
    QCOMPARE(read.minSpacerHeight(), 9999);
    QCOMPARE(read.displayName(0), QStringLiteral("Spacer V"));
}

// Writes two component types that have no content, reads them back and checks that type and id
// survive and that nothing visible is generated.
void TestComponentOutput::shellsReadBackAsEmptyWrappers()
{
    DataCompFacebook facebook;
    DataCompCodeQR code;
    for (DataComponent *shell : QList<DataComponent *>{&facebook, &code}) {
        setElementId(shell, QStringLiteral("e1"));
        // Read back by the class name stored in the page.
        std::unique_ptr<MObject> read(MObject::newInstanceFromXmlData(shell->toString(QStringLiteral("dump"))));
        // The unique pointer keeps the ownership; this pointer only gives access as a component
        // and is null if another kind of object was created.
        auto *component = qobject_cast<DataComponent *>(read.get());
        QVERIFY(component);
        // The class was chosen from the stored text alone, so the comparison shows that the type
        // is registered and was not replaced by a base class.
        QCOMPARE(component->metaObject()->className(), shell->metaObject()->className());
        QCOMPARE(component->elementId(), QStringLiteral("e1"));
        Project project;
        SynchronizationContext run(&project);
        PageSynchroContext page;
        run.setPageSynchroContext(&page);
        // Joining the white space lets an output of blanks and newlines count as empty.
        const QString html = generated(component, &run).simplified();
        // No content of its own: at most the padding wrapper, empty.
        QVERIFY2(html.isEmpty() || html.startsWith(QLatin1String("<div")), qPrintable(html));
        // Two opening brackets are the start and end tag of one wrapper; a third would mean that
        // something is inside it.
        QVERIFY2(html.count(QLatin1Char('<')) <= 2, qPrintable(html));
        // Blocks may be present in the page context, but they must not contain any rule.
        for (const CssBlock &block : page.cssBlocks())
            QVERIFY2(block.text.trimmed().isEmpty(), qPrintable(block.text));
    }
    QCOMPARE(facebook.displayName(0), QStringLiteral("Facebook"));
    QCOMPARE(code.displayName(3), QStringLiteral("QRCode"));
}

// Page A includes B, and B includes both A and itself. Writing A has to end although both loops
// are closed.
void TestComponentOutput::subPageCycleWithoutSnapshots()
{
    const auto project = openNewProject(mScratch, QStringLiteral("cycle"));
    QVERIFY(project);
    QVERIFY(writePage(project.get(), QStringLiteral("pages/a.xml"), {QStringLiteral("pages/b.xml")}));
    // The two rows cover the two kinds of loop: one through another page and one directly to the
    // page itself.
    QVERIFY(writePage(project.get(), QStringLiteral("pages/b.xml"),
                      {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    Page a;
    QVERIFY(a.openByKey(project.get(), QStringLiteral("pages/a.xml")));
    SynchronizationContext run(project.get());
    run.setMode(SynchronizationContext::PublicationMode);
    PageSynchroContext page;
    // Naming the page being written lets the run notice that B's reference to A leads back to the
    // start.
    page.pageKey = QStringLiteral("pages/a.xml");
    run.setPageSynchroContext(&page);
    QString html;
    {
        IndentedTextWriter writer(&html);
        a.layout()->containers().first()->writeHtml(&run, &writer);
        writer.flush();
    }
    // The depth is back at 0, so each sub page that was entered has been left again, also where
    // the inclusion was refused.
    QCOMPARE(run.subPageDepth(), 0);
    // A's one sub page (B) and B's two rows, whose sub pages (A, B) are on the chain.
    QCOMPARE(html.count(QStringLiteral("sl-subpage-wrapper")), 3);
    QCOMPARE(html.count(QStringLiteral("<div class=\"sl-container-vspacer col-xl-12\"></div>")), 1);
    // One row comes from A and two from B. Another round through either page would add more.
    QCOMPARE(html.count(QStringLiteral("class=\"row")), 3);
}

void TestComponentOutput::subPageOutsideProjectIncludesNothing()
{
    const auto project = openNewProject(mScratch, QStringLiteral("outside"));
    QVERIFY(project);
    // The page is really written, outside the elements folder. The refusal below is therefore
    // caused by the key and not by a missing file.
    QVERIFY(writePage(project.get(), QStringLiteral("../../x.xml"), {}));
    DataCompSubPage subPage;
    subPage.setSubPageKey(QStringLiteral("../../x.xml"));
    SynchronizationContext run(project.get());
    DataContainer *container = nullptr;
    // The call has to report failure and leave the pointer null, so a caller cannot go on with a
    // container.
    QVERIFY(!subPage.loadIncludedContainer(&run, &container));
    QVERIFY(!container);
    // Generating takes the same refusal quietly: no wrapper is written, and the depth stays at 0.
    QVERIFY(generated(&subPage, &run).isEmpty());
    QCOMPARE(run.subPageDepth(), 0);
}

// Checks the same kind of loop for the items of the designer, where the inclusion that closes it
// is left as a placeholder.
void TestComponentOutput::subPageSceneCycleLeavesPlaceholder()
{
    const auto project = openNewProject(mScratch, QStringLiteral("scene"));
    QVERIFY(project);
    QVERIFY(writePage(project.get(), QStringLiteral("pages/a.xml"), {QStringLiteral("pages/b.xml")}));
    QVERIFY(writePage(project.get(), QStringLiteral("pages/b.xml"), {QStringLiteral("pages/a.xml")}));
    // The designer reads sub pages from the open project.
    QVERIFY(Project::instance()->openProject(mScratch.path() + QStringLiteral("/scene/"), false));
    Page *a = CurrentPageManager::instance()->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(a);
    // The unique pointer owns the item tree; the sub page items found in it below are only
    // borrowed.
    std::unique_ptr<ItemGeneric> layout(a->layout()->buildItem());
    QVERIFY(layout);
    QList<ItemCompSubPage *> items = layout->findChildren<ItemCompSubPage *>();
    ItemCompSubPage *outer = nullptr;
    // The search returns items of all levels. The outer one is the item of page A itself, the only
    // one that is not inside another sub page.
    for (ItemCompSubPage *item : items) {
        if (!item->isInsideSubPage())
            outer = item;
    }
    QVERIFY(outer);
    QVERIFY(outer->embeddedContainer());
    QList<ItemCompSubPage *> inner = outer->findChildren<ItemCompSubPage *>();
    inner.removeAll(outer);
    // Page B has one row, so one item is expected inside. More of them would mean that A had been
    // included again.
    QCOMPARE(inner.size(), 1);
    // This item refers back to A, which is already being shown, so it embeds nothing and asks for
    // a placeholder instead.
    QVERIFY(!inner.first()->embeddedContainer());
    QVERIFY(inner.first()->needsPlaceholder());
    // The chain is shared by the whole class. Entries left in it after building would make later
    // scenes refuse pages that are not part of a loop.
    QVERIFY(ItemCompSubPage::includeChain().isEmpty());
}

QTEST_MAIN(TestComponentOutput)
#include "tst_componentoutput.moc"
