/*
 * Exercises the text component of the page editor: the HTML and CSS it publishes, its editing in
 * place with a floating tool bar, and the styles and web fonts its words use. init() builds a
 * scratch project on disk, a main window and an open page for a test, and cleanup() takes them
 * down again. The tests reach the page through the window's scene and the project, styles and
 * fonts through singletons, so a change to those is shared by whatever else the test has open. An
 * edit has to run in order: request it, wait until the web editor reports itself active, change
 * the content by script, then close, which writes the text back to the component. The dialogs are
 * modal, so their answers are queued before the call that opens them.
 */
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/InspectorCompMenu.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/FontManagerWidget.h"
#include "src/Components/Text/FrameStylesAndFonts.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Components/Text/InspectorCompText.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Text/LineHeightAddon.h"
#include "src/Components/Text/RowStyleDelegate.h"
#include "src/Components/Text/StyleManagerWidget.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Page/Page.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/common/BasicControls/ComboTextEditor.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row as well as around each plain test. A slot named like a test with _data after it
// fills that test's table and is not run as a test. The helpers stay outside the slots section, or
// they would be taken for tests.
class TestTextComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newComponentWritesItsBox();
    void customClassesFollowTheComponentClass();
    void renderPadding_data();
    void renderPadding();
    void displayPageKeepsStylesInsideTheirElement();
    void savedKeysRoundTrip();

    void editWithoutChangePushesNothing_data();
    void editWithoutChangePushesNothing();
    void typedEditPushesOneStateAfterASpacerWasSelected();
    void secondEditRequestDoesNothing();
    void editEndedBeforeTheEditorLoadedKeepsTheText();
    void characterXmlCannotHoldKeepsTheTextOnEverySave_data();
    void characterXmlCannotHoldKeepsTheTextOnEverySave();
    void inspectorDisabledOnASubPage();

    void toolBarRefresh_data();
    void toolBarRefresh();
    void styleBoldLocksTheButton();
    void modifiedStyleAndWebFontLock();
    void imageHidesJustifyWithoutMovingTheRow();
    void earlyLinkClickOpensNothing();
    void placementPinsAndHides();
    void editInProgressScreenshot();

    void frameShowsFontsThenStyles();
    void dashboardHasTheStylesTile();
    void emptyStyleListAndDeleteKey();
    void deletingAUsedWebFontResetsTheStyles();
    void renamingAUsedWebFontCarriesToTheStyles();
    void renamingAUsedWebFontCarriesToTheOpenPage();
    void deletingAUsedWebFontLeavesTheOpenPage();
    void deletingAUsedStyleOffersItsUsages();
    void cancelledNewStyleLeavesTheFile();
    void styleRowShowsItsWholeSample_data();
    void styleRowShowsItsWholeSample();

private:
    // Read from the window at each call, so it is valid only between init() and cleanup(), while
    // mWindow is set.
    PageLayoutScene *scene() const { return mWindow->layoutScene(); }
    ItemGeneric *element(const QString &id) const;
    // Null when the open page has no such element and also when the element is of another type.
    // The item belongs to the page that is open now, so a test that opens another page has to ask
    // again.
    ItemCompText *textItem() const { return qobject_cast<ItemCompText *>(element(QStringLiteral("text-a"))); }
    bool startEdit(ItemCompText *item);

    // Declared before the window on purpose to keep: members are destroyed in reverse order, so
    // the window goes before the folder that holds its project.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<PageEditorMainWindow> mWindow;
};

void TestTextComponent::initTestCase()
{
    // Sends the writable standard locations to test directories, so a run leaves the user's own
    // settings and data alone. It affects paths asked for after this call, hence its place before
    // the first test.
    QStandardPaths::setTestModeEnabled(true);
}

void TestTextComponent::init()
{
    // A new folder for each test, so files written by one test cannot change the result of the
    // next.
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    // The final slash matters, as the paths below are made by plain concatenation.
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // This local object only writes the project file. The singleton then reads it from disk
    // further down, as it would for a user's project.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mWindow = std::make_unique<PageEditorMainWindow>(nullptr, nullptr);
    mWindow->resize(1200, 800);
    QVERIFY(Project::instance()->openProject(folder, false));
    // mkpath() also succeeds when the folder is already there, so this line makes no assumption
    // about what opening the project has created.
    QVERIFY(QDir().mkpath(Project::instance()->path(Project::ResourcesFolder)));
    const QString key = QStringLiteral("pages/home.xml");
    // The fixture page holds the elements the tests look up as "text-a" and "spacer". It is
    // written under the key before the page is opened by that key.
    QVERIFY(TestSupport::writeFile(Project::instance()->keyPath(Project::ElementsFolder, key),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("textcomponent/page_text_and_spacer.xml"))));
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    // The tests set and read margins for Md, so the scene has to show that screen for their values
    // to be the ones in use.
    scene()->setBScreen(BScreenDefinition::Md);
    // Comes last, so that nothing done during the set-up counts as a change when a test looks at
    // isModified().
    scene()->setModified(false);
}

void TestTextComponent::cleanup()
{
    // Drops whatever the test changed on the page without saving it. The folder is removed last,
    // once the page, the window and the project that use its files are closed.
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mWindow.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

// Goes through the scene's items and returns the first whose id matches, or null. Callers look an
// element up again after the page is reopened or an undo is made instead of keeping the pointer.
ItemGeneric *TestTextComponent::element(const QString &id) const
{
    const QList<ItemGeneric *> all = scene()->elementItems();
    for (ItemGeneric *item : all) {
        if (item->elementId() == id)
            return item;
    }
    return nullptr;
}

// Opens the edit of a text and returns true once the web editor has reported itself active. Tests
// that run a script in the editor need this first, because the request returns before the editor
// page is loaded.
bool TestTextComponent::startEdit(ItemCompText *item)
{
    WebViewEditorSL *editor = mWindow->layoutEditor()->textEditor();
    QSignalSpy activated(editor, &WebViewEditorSL::activated);
    // wait() counts only signals that arrive while it runs, so this relies on the editor answering
    // from the event loop and not inside the request.
    item->onEditModeRequested();
    // The cheap check comes first: an item that refused the edit fails at once and does not use up
    // the 15 seconds. The signal carries a flag, and false there means that the editor did not
    // become active.
    return item->isEditing() && activated.wait(15000) && activated.last().first().toBool();
}

// A new component publishes its div, its text on its own lines and the padding of its box.
void TestTextComponent::newComponentWritesItsBox()
{
    DataCompText data;
    // The defaults are checked before anything is written, as the CSS expected below is made from
    // them: an inner margin of 10 on the four sides gives the padding, and the outer margin is 0.
    QVERIFY(data.isFullTextIndexed());
    QCOMPARE(data.internalMargin()->values(BScreenDefinition::Md), (QVector<int>{10, 10, 10, 10}));
    QCOMPARE(data.externalMargin()->values(BScreenDefinition::Md), (QVector<int>{0, 0, 0, 0}));
    auto *text = qobject_cast<LocalizedDataText *>(data.getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(text);
    text->setHtml(QStringLiteral("<p>Hello</p>"));

    CompHtmlWriterContext context(&data, Project::instance(), BScreenDefinition::Md, QStringLiteral("en"),
                                  QStringLiteral("pages/home.xml"));
    data.writeComponent(&context);
    // The page and its style sheet have separate writers, and both are flushed before context.html
    // and context.css are read.
    context.flush();
    context.cssWriter().flush();
    const QString id = data.htmlId();
    QVERIFY(id.startsWith(QStringLiteral("sl-comptext-")));
    // value() gives an empty string for a line that is not there, so output that is too short
    // fails the comparison and does not stop the program.
    const QStringList lines = context.html.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("<div id=\"%1\" class=\"sl-comptext clearfix\">").arg(id));
    QCOMPARE(lines.value(1), QStringLiteral("\t<p>Hello</p>"));
    QCOMPARE(lines.value(2), QStringLiteral("</div>"));
    QVERIFY2(context.css.contains(QLatin1Char('#') + id), qPrintable(context.css));
    QVERIFY2(context.css.contains(QStringLiteral("padding:10px 10px 10px 10px")), qPrintable(context.css));
    QVERIFY2(context.css.contains(QStringLiteral("border-style:solid")), qPrintable(context.css));

    // A language without data publishes the empty div.
    CompHtmlWriterContext other(&data, Project::instance(), BScreenDefinition::Md, QStringLiteral("fr"),
                                QStringLiteral("pages/home.xml"));
    // Only "en" was given a text above. The whole output is compared here, so a stray empty line
    // or a text borrowed from the other language would fail.
    data.writeComponent(&other);
    other.flush();
    QCOMPARE(other.html, QStringLiteral("<div id=\"%1\" class=\"sl-comptext clearfix\">\n</div>\n").arg(id));
}

void TestTextComponent::customClassesFollowTheComponentClass()
{
    DataCompText data;
    // The two spaces are deliberate: the class attribute expected below has a single space between
    // "big" and "red".
    data.cssCustom()->setClasses(QStringLiteral("big  red"));
    CompHtmlWriterContext context(&data, Project::instance(), BScreenDefinition::Md, QStringLiteral("en"),
                                  QString());
    data.writeComponent(&context);
    context.flush();
    QVERIFY2(context.html.startsWith(QStringLiteral("<div id=\"%1\" class=\"sl-comptext big red ").arg(data.htmlId())),
             qPrintable(context.html));
    // Looks at the first line only, the opening tag. The component's own class comes first, then
    // the custom ones, and clearfix stays at the end.
    QVERIFY(context.html.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("clearfix\">")));
}

// The left padding is the sum of the inner margin, the border and the outer margin on that side:
// 10 + 2 + 5 = 17, while the other three sides stay at 10. The expected strings end with a space,
// as the method returns one.
void TestTextComponent::renderPadding_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("external");
    QTest::addColumn<QString>("padding");
    QTest::newRow("new component") << 0 << 0 << "10px 10px 10px 10px ";
    QTest::newRow("border 2 and margin 5 on the left") << 2 << 5 << "10px 10px 10px 17px ";
}

void TestTextComponent::renderPadding()
{
    QFETCH(int, border);
    QFETCH(int, external);
    QFETCH(QString, padding);
    ItemCompText *item = textItem();
    QVERIFY(item);
    DataCompText *data = item->textData();
    // The four values are in CSS order, top, right, bottom, left, so the last place is the left
    // side. Both calls change the component's data directly, and renderPadding() works from the
    // data as it stands when called.
    data->border()->setGlobalWidthValues({0, 0, 0, border});
    data->externalMargin()->setValues(BScreenDefinition::Md, {0, 0, 0, external});
    QCOMPARE(item->renderPadding(), padding);
}

// Without web fonts the links are empty; a "</style>" inside a style's CSS cannot end the
// style element of the display page.
void TestTextComponent::displayPageKeepsStylesInsideTheirElement()
{
    WebFontManager *fonts = WebFontManager::instance();
    // A copy of the list, because removeFont() changes the manager's own list during the loop.
    const QList<WebFont *> all = fonts->fonts();
    for (WebFont *font : all)
        fonts->removeFont(font);
    TextStyleManager *styles = TextStyleManager::instance();
    // Three different fields carry the closing tag: the name, the font and the id. The id is set
    // on the last style, so that its rule comes after those of the others.
    styles->styles().first()->setName(QStringLiteral("x</style><script>alert(1)</script>"));
    styles->styles().first()->setFont(QStringLiteral("F</style><b>"), 1);
    styles->styles().last()->setStyleId(QStringLiteral("id</style><i>"));

    ItemCompText *item = textItem();
    const QString page = item->displayHtml();
    QVERIFY(!page.contains(QStringLiteral("$WEBFONTS$")));
    QVERIFY(!page.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"http")));
    // Cuts out the text from the first style tag to the first closing tag after it, which is where
    // a browser would end the element. If a field closed the element early, the rules after it
    // would be missing from this cut.
    const int open = page.indexOf(QStringLiteral("<style>"));
    const int close = page.indexOf(QStringLiteral("</style>"), open);
    QVERIFY(open >= 0 && close > open);
    const QString css = page.mid(open, close - open);
    // Every rule, the last one included, stays inside the element.
    QVERIFY2(css.contains(QStringLiteral("font-size: 14px")), qPrintable(css));
    // The tag from the id may be dropped altogether, or kept behind a closing tag with a backslash
    // in it, which an HTML parser does not read as the end of the element.
    QVERIFY2(!css.contains(QStringLiteral("<i>")) || css.contains(QStringLiteral("<\\/style><i>")), qPrintable(css));
    QVERIFY(!css.contains(QLatin1Char('\n') + QStringLiteral("#")));
    QVERIFY(page.contains(QStringLiteral("padding:10px 10px 10px 10px ;")));
    // renderedHtml() still has the placeholder where displayHtml() has the real padding, so the
    // value is filled in when the page to display is made.
    QVERIFY(item->renderedHtml().contains(QStringLiteral("$PADDING$")));
}

void TestTextComponent::savedKeysRoundTrip()
{
    DataCompText data;
    // Both values differ from the defaults checked in newComponentWritesItsBox(), true and 10 on
    // each side. A clone that lost them would fall back to the defaults and fail.
    data.setIndexed(false);
    data.internalMargin()->setValues(BScreenDefinition::Md, {1, 2, 3, 4});
    const QString xml = data.toString();
    QVERIFY(xml.indexOf(QStringLiteral("internal_margin")) < xml.indexOf(QStringLiteral("unid_comp")));
    // The caller owns the clone. It comes back as the base type, and the cast checks that it is
    // still a text component.
    std::unique_ptr<MObject> back(data.clone());
    auto *copy = qobject_cast<DataCompText *>(back.get());
    QVERIFY(copy);
    QVERIFY(!copy->isFullTextIndexed());
    QCOMPARE(copy->internalMargin()->values(BScreenDefinition::Md), (QVector<int>{1, 2, 3, 4}));
}

void TestTextComponent::editWithoutChangePushesNothing_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("escape");

    // As a template holds them: no line break between the paragraphs, which the editor writes.
    const QString paragraphs = QStringLiteral("<p class=\"sl_style_default_1\">About us</p>"
                                              "<p class=\"sl_style_default_2\">A small team by the sea</p>");
    // The one row without text, and so the one for which the placeholder is expected after the
    // edit. A null string compares equal to an empty one, so the check of the stored text holds
    // here too.
    QTest::newRow("no text, closed") << QString() << false;
    QTest::newRow("two styled paragraphs, closed") << paragraphs << false;
    QTest::newRow("two styled paragraphs, Escape") << paragraphs << true;
    QTest::newRow("a list and a bold word, Escape")
        << QStringLiteral("<ul><li>One</li><li>Two</li></ul><p>Some <strong>bold</strong> words</p>") << true;
}

// Opening a text and leaving it with nothing typed leaves the page as it was: no undo step, no
// mark, the stored text as stored.
void TestTextComponent::editWithoutChangePushesNothing()
{
    QFETCH(QString, html);
    QFETCH(bool, escape);
    ItemCompText *item = textItem();
    QVERIFY(item);
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    // Set on the data and not through the editor, then refreshed so that the item shows it. The
    // modified mark is cleared after that, so only the edit itself can set it again.
    text->setHtml(html);
    item->refreshHtml(false);
    scene()->setModified(false);
    const int states = scene()->undoStack()->count();
    QVERIFY(startEdit(item));
    QVERIFY(item->toolBar());
    WebViewEditorSL *editor = mWindow->layoutEditor()->textEditor();
    // The two ways out of an edit, the Escape key and the direct call, must have the same effect.
    if (escape)
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        editor->editionClose();
    // The item leaves its editing state within the close itself, which is why this is checked
    // without waiting. The tool bar goes away later, from the event loop, and so its check further
    // down is retried.
    QVERIFY(!item->isEditing());
    QCOMPARE(scene()->undoStack()->count(), states);
    QVERIFY(!scene()->isModified());
    // An exact comparison: the line breaks the editor puts between paragraphs must not reach the
    // stored text when nothing was typed.
    QCOMPARE(text->text(), html);
    QTRY_VERIFY(!item->toolBar());
    QVERIFY(!editor->isActive());
    QCOMPARE(item->needsPlaceholder(), html.isEmpty());
}

// The edit is one undo step of the page even when the inspector dock shows a component
// without inspector meanwhile.
void TestTextComponent::typedEditPushesOneStateAfterASpacerWasSelected()
{
    ItemCompText *item = textItem();
    QVERIFY(startEdit(item));
    WebViewEditorSL *editor = mWindow->layoutEditor()->textEditor();
    // Replaces the content from inside the web page, as typing would, so the item hears of the new
    // text only when the edit is closed.
    editor->runScript(QStringLiteral("tinymce.activeEditor.setContent('<p>Typed words</p>')"));
    // Counted once the edit is open and before it is closed, so the difference checked below is
    // what the close adds.
    const int states = scene()->undoStack()->count();
    scene()->setModified(false);
    // Moves the selection to the spacer while the text is still being edited. The text must still
    // be written to its own item, whatever the inspector shows.
    scene()->selection()->action_UnselectAll();
    BSEditorSelection::setItemSelected(element(QStringLiteral("spacer")), true);
    editor->editionClose();
    QVERIFY(!item->isEditing());
    // Exactly one more: none would mean that the typed text cannot be undone, and two would make
    // the user undo twice for one edit.
    QCOMPARE(scene()->undoStack()->count(), states + 1);
    QVERIFY(scene()->isModified());
    // getLangData() is used here and not the variant that creates a record, so a text that was
    // never stored is found out and not covered by a new empty one.
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getLangData(scene()->lang()));
    QVERIFY(text);
    QVERIFY2(text->text().contains(QStringLiteral("Typed words")), qPrintable(text->text()));
    QVERIFY(item->editorText().contains(QStringLiteral("Typed words")));
    QVERIFY(!item->needsPlaceholder());
}

// An edit that is already open must survive a second request, whether it comes as an edit request
// or through the Return key.
void TestTextComponent::secondEditRequestDoesNothing()
{
    ItemCompText *item = textItem();
    QVERIFY(startEdit(item));
    EditorToolBar *first = item->toolBar();
    // Created after startEdit(), so it does not see the first activation and anything it records
    // comes from the two calls below.
    QSignalSpy activated(mWindow->layoutEditor()->textEditor(), &WebViewEditorSL::activated);
    item->onEditModeRequested();
    item->onReturnPressed();
    // The same pointer, not merely some tool bar: a new one would mean that the edit had been
    // started over.
    QCOMPARE(item->toolBar(), first);
    QVERIFY(activated.isEmpty());
    mWindow->layoutEditor()->textEditor()->editionClose();
    QVERIFY(!item->isEditing());
}

void TestTextComponent::editEndedBeforeTheEditorLoadedKeepsTheText()
{
    ItemCompText *item = textItem();
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    text->setHtml(QStringLiteral("<p>Kept words</p>"));
    item->refreshHtml(false);
    const int states = scene()->undoStack()->count();
    // startEdit() is avoided on purpose, as it waits for the editor to load and this test needs
    // the moment before that.
    item->onEditModeRequested();
    QVERIFY(item->isEditing());
    // Hiding the item ends the edit at once, before the editor page has answered.
    emit item->hidden();
    // No event loop runs between the signal and this line, so the edit has to end inside the
    // signal. The text must then come from the component, since the editor had nothing to give
    // back yet.
    QVERIFY(!item->isEditing());
    QCOMPARE(text->text(), QStringLiteral("<p>Kept words</p>"));
    QCOMPARE(scene()->undoStack()->count(), states);
}

// Runs each character through both ways of saving. Two of them are dropped, so "New" and "words"
// join into "Newwords"; the vertical tab U+000B and the form feed U+000C separate words, so a
// space takes their place.
void TestTextComponent::characterXmlCannotHoldKeepsTheTextOnEverySave_data()
{
    QTest::addColumn<bool>("editorSave");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("keptWords");
    const struct {
        const char *name;
        QChar character;
        const char *kept;
    } characters[] = {{"U+0002", QChar(0x0002), "Newwords"},
                      {"U+000B", QChar(0x000B), "New words"},
                      {"U+000C", QChar(0x000C), "New words"},
                      {"U+FFFF", QChar(0xFFFF), "Newwords"}};
    // Two rows for each character, one through the web editor and one through the page object
    // alone, so neither way can rely on the other to remove it.
    for (const auto &c : characters) {
        QTest::addRow("%s, the editor's save", c.name) << true << c.character << QString::fromLatin1(c.kept);
        QTest::addRow("%s, the page's own save", c.name) << false << c.character << QString::fromLatin1(c.kept);
    }
}

// Text pasted from a word processor or a PDF may carry such a character: the page is written
// whole with the component, its earlier words, its picture and the new words, without it.
void TestTextComponent::characterXmlCannotHoldKeepsTheTextOnEverySave()
{
    QFETCH(bool, editorSave);
    QFETCH(QChar, character);
    QFETCH(QString, keptWords);
    Project *project = Project::instance();
    const QString key = QStringLiteral("pages/home.xml");
    const QString path = project->keyPath(Project::ElementsFolder, key);
    // The picture travels inside the HTML as an encoded XML record in an attribute. It is there to
    // show that a bad character elsewhere in the text does not cost the page its pictures.
    EntityRefImageTexted picture;
    picture.setKey(QStringLiteral("images/cat.png"));
    picture.transformation().setFixedSize(QSize(120, 80));
    picture.setTooltip(QStringLiteral("Cat"));
    bool written = false;
    // The flag tells whether the record was written, so that an empty or broken attribute is not
    // taken for a good one in the checks that follow.
    const QString pictureData = HTMLToolBox::base64Xml(&picture, &written);
    QVERIFY(written);
    const QString earlier = QStringLiteral("<p>Earlier words <img title=\"Cat\" src=\"file:///r/images/cat.png\" alt=\"\" "
                                           "width=\"120\" height=\"80\" data-sl-image=\"%1\" "
                                           "data-sl-percent-mode=\"false\" /></p>")
                                .arg(pictureData);
    const QString typed = QStringLiteral("New") + character + QStringLiteral("words");
    const QString lang = scene()->lang();

    if (editorSave) {
        ItemCompText *item = textItem();
        auto *record = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(lang, true));
        record->setHtml(earlier);
        item->refreshHtml(false);
        QVERIFY(startEdit(item));
        WebViewEditorSL *editor = mWindow->layoutEditor()->textEditor();
        editor->runScript(QStringLiteral("var ed = tinymce.activeEditor; ed.selection.select(ed.getBody(), true);"
                                         "ed.selection.collapse(false); ed.insertContent('<p>New\\u%1words</p>');")
                              .arg(character.unicode(), 4, 16, QLatin1Char('0')));
        // The editor itself holds what was pasted.
        QVERIFY(editor->runScript(QStringLiteral("tinymce.activeEditor.getContent()")).toString().contains(typed));
        editor->editionClose();
        QVERIFY(!item->isEditing());
        // The close only brings the text back to the component; this call writes the page file
        // that is read below.
        QVERIFY(scene()->onSave());
    } else {
        // Here the open page is closed and the file is loaded into a Page of its own, so neither
        // the editor nor the scene has a part in the save.
        CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
        Page page;
        QVERIFY(page.openByKey(project, key));
        QVERIFY(!page.components().isEmpty());
        auto *data = qobject_cast<DataCompText *>(page.components().first());
        QVERIFY(data);
        auto *record = qobject_cast<LocalizedDataText *>(data->getOrCreateLangData(lang, true));
        // The character goes straight into the component's HTML, without anything the web editor
        // might do to it first.
        record->setHtml(earlier + QStringLiteral("<p>") + typed + QStringLiteral("</p>"));
        QString err;
        QVERIFY2(page.save(project, &err), qPrintable(err));
    }

    // Read again from disk into a new object, so the checks are about the file and not about what
    // is still in memory.
    Page saved;
    QVERIFY(saved.open(path));
    DataCompText *data = nullptr;
    // Looks the component up by its type, so the test does not depend on its place in the saved
    // page. When there is none, the check below prints the file itself.
    for (DataComponent *component : saved.components()) {
        if (auto *text = qobject_cast<DataCompText *>(component))
            data = text;
    }
    QVERIFY2(data, TestSupport::readFile(path).constData());
    auto *record = qobject_cast<LocalizedDataText *>(data->getLangData(lang));
    QVERIFY(record);
    const QString stored = record->text();
    QVERIFY2(stored.contains(QStringLiteral("Earlier words")), qPrintable(stored));
    QVERIFY2(stored.contains(keptWords), qPrintable(stored));
    QVERIFY2(!stored.contains(character), qPrintable(stored));
    // The picture was decoded again from the attribute of the stored text, with its key and
    // tooltip, so the record came through the save intact.
    QCOMPARE(record->images().size(), 1);
    QCOMPARE(record->images().at(0)->key(), QStringLiteral("images/cat.png"));
    QCOMPARE(record->images().at(0)->tooltip(), QStringLiteral("Cat"));
}

// The same fixture is opened first as a page and then as a sub page. Only the folder in the key
// differs, so that alone decides whether the inspector is enabled.
void TestTextComponent::inspectorDisabledOnASubPage()
{
    ItemCompText *item = textItem();
    InspectorCompText inspector;
    inspector.setItem(item);
    QVERIFY(inspector.isEnabled());
    QVERIFY(inspector.indexCheck()->isChecked());

    const QString key = QStringLiteral("sub_pages/part.xml");
    const QString path = Project::instance()->keyPath(Project::ElementsFolder, key);
    // init() creates only the folder for pages, so the one for sub pages has to be made before the
    // file can be written.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(TestSupport::writeFile(path,
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("textcomponent/page_text_and_spacer.xml"))));
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    // Opening the sub page replaced the page in the scene, so the text is looked up again under
    // the same id.
    ItemCompText *subItem = textItem();
    QVERIFY(subItem);
    InspectorCompText onSub;
    onSub.setItem(subItem);
    QVERIFY(!onSub.isEnabled());
}

// Each row is one format reported by the web editor, with what the tool bar should show for it. A
// line height is a factor in the format and a percentage in the spin box: 1.5 becomes 150.
void TestTextComponent::toolBarRefresh_data()
{
    QTest::addColumn<QString>("fontSize");
    QTest::addColumn<QString>("fontFamily");
    QTest::addColumn<bool>("isList");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<bool>("sizeIsCustom");
    QTest::addColumn<QString>("shownFamily");
    QTest::addColumn<bool>("alignChecked");
    QTest::addColumn<QString>("lineIcon");
    QTest::addColumn<int>("addonValue");
    // 13 is not among the sizes offered, so the box shows it as custom text. A line height of 1.43
    // has the plain icon, which makes it the value treated as unchanged.
    QTest::newRow("size not a preset") << "13" << "Courier" << false << 1.43 << true << "Courier" << true
                                       << "lineHeight.png" << 143;
    // 14 is an offered size, so it is not custom text. The line height differs from 1.43, and the
    // icon changes to the modified one.
    QTest::newRow("preset size") << "14" << "Courier" << false << 1.5 << false << "Courier" << true
                                 << "lineHeight_mod.png" << 150;
    // An empty family, as the editor may report, is shown as Arial and not as an empty box.
    QTest::newRow("empty family") << "14" << "" << false << 1.43 << false << "Arial" << true << "lineHeight.png"
                                  << 143;
    // In a list the alignment is left unmarked, though the format below still says "center".
    QTest::newRow("inside a list") << "14" << "Arial" << true << 1.43 << false << "Arial" << false
                                   << "lineHeight.png" << 143;
    // A line height of 0 is shown as 50 in the spin box and counts as modified.
    QTest::newRow("no line height") << "14" << "Arial" << false << 0.0 << false << "Arial" << true
                                    << "lineHeight_mod.png" << 50;
}

void TestTextComponent::toolBarRefresh()
{
    QFETCH(QString, fontSize);
    QFETCH(QString, fontFamily);
    QFETCH(bool, isList);
    QFETCH(double, lineHeight);
    QFETCH(bool, sizeIsCustom);
    QFETCH(QString, shownFamily);
    QFETCH(bool, alignChecked);
    QFETCH(QString, lineIcon);
    QFETCH(int, addonValue);

    QWidget host;
    // The bar is used without an editor: refresh() only needs the format handed to it, so the
    // cases can be tested without loading a web page.
    EditorToolBar bar(&host);
    WebViewEditorFormatSL format;
    format.fontSize = fontSize;
    format.fontFamily = fontFamily;
    format.isList = isList;
    // The same in each row, so the centre button depends only on isList, and the left button must
    // stay unchecked throughout.
    format.align = QStringLiteral("center");
    format.lineHeight = lineHeight;
    bar.refresh(format);

    auto *size = bar.findChild<ComboTextEditor *>(QStringLiteral("cbFontSize"));
    QCOMPARE(size->hasCustomText(), sizeIsCustom);
    QCOMPARE(size->currentStyleName(), fontSize);
    QCOMPARE(bar.findChild<ComboTextEditor *>(QStringLiteral("cbFontFamily"))->currentStyleName(), shownFamily);
    QCOMPARE(bar.findChild<QToolButton *>(QStringLiteral("pbAC"))->isChecked(), alignChecked);
    QVERIFY(!bar.findChild<QToolButton *>(QStringLiteral("pbAL"))->isChecked());
    QCOMPARE(bar.lineHeightIcon(), lineIcon);
    QCOMPARE(bar.lineHeightAddon()->spinBox()->value(), addonValue);
}

// Bold that comes from the style cannot be taken off with the button. The click must leave the
// button checked and give the user the reason.
void TestTextComponent::styleBoldLocksTheButton()
{
    TextStyleManager *styles = TextStyleManager::instance();
    TextStyle *style = styles->styles().first();
    // Changes the project's shared style, which the bar finds through the id put in the format
    // below.
    style->setBold(true);
    QWidget host;
    EditorToolBar bar(&host);
    bar.initCombos(true);
    WebViewEditorFormatSL format;
    format.fontSize = QStringLiteral("14");
    format.style = style->styleId();
    format.lineHeight = 1.43;
    bar.refresh(format);
    auto *bold = bar.findChild<QToolButton *>(QStringLiteral("pbBold"));
    QVERIFY(bold->isChecked());
    // A click on a checkable button flips it first, so the bar has to put it back; the check after
    // the click covers that as well as the message.
    QTest::mouseClick(bold, Qt::LeftButton);
    QVERIFY(bold->isChecked());
    QCOMPARE(bar.lastLockMessage(),
             QCoreApplication::translate("EditorToolBar", "This is not possible to remove this formatting from a style."));
    QCOMPARE(bar.currentStyleId(), style->styleId());
}

// A colour of its own marks the style as modified; a web font without bold refuses the button.
void TestTextComponent::modifiedStyleAndWebFontLock()
{
    TextStyle *style = TextStyleManager::instance()->styles().first();
    WebFont *font = WebFontManager::instance()->fonts().first();
    // The first value is for bold and the second for italic, so this font lacks bold and has
    // italic. The clicks at the end rely on that.
    font->setVariants(false, true);
    QWidget host;
    EditorToolBar bar(&host);
    bar.initCombos(false);
    WebViewEditorFormatSL format;
    format.fontSize = QStringLiteral("14");
    format.fontFamily = font->name();
    // Red is not the colour of the style, which is enough for the name in the box to get a star in
    // front and the tooltip its ending.
    format.fontColor = QColor(Qt::red);
    format.style = style->styleId();
    format.lineHeight = 1.43;
    bar.refresh(format);
    auto *styles = bar.findChild<ComboTextEditor *>(QStringLiteral("cbStyles"));
    QCOMPARE(styles->currentStyleName(), QLatin1Char('*') + style->name());
    QVERIFY(styles->toolTip().endsWith(QStringLiteral(" (Modified)")));

    // Without a style, a refusal from here on can come only from the font. The lock for styles has
    // a different message.
    format.style.clear();
    format.fontColor = QColor(Qt::black);
    bar.refresh(format);
    auto *bold = bar.findChild<QToolButton *>(QStringLiteral("pbBold"));
    QVERIFY(!bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    QVERIFY(!bold->isChecked());
    // Only the start is compared, as the message goes on after this sentence.
    QVERIFY(bar.lastLockMessage().startsWith(QStringLiteral("You cannot apply this formatting with this font.")));
    // The same font accepts italic, which shows that the refusal is decided for each format and
    // does not block the font as a whole.
    auto *italic = bar.findChild<QToolButton *>(QStringLiteral("pbItalic"));
    QTest::mouseClick(italic, Qt::LeftButton);
    QVERIFY(italic->isChecked());
}

void TestTextComponent::imageHidesJustifyWithoutMovingTheRow()
{
    QWidget host;
    EditorToolBar bar(&host);
    bar.show();
    auto *justify = bar.findChild<QToolButton *>(QStringLiteral("pbAJ"));
    auto *heading = bar.findChild<QComboBox *>(QStringLiteral("cbHeading"));
    // Taken after the bar is shown, when its layout has placed the buttons; before that the
    // position would mean nothing.
    const QPoint before = heading->pos();
    WebViewEditorFormatSL format;
    format.hasImage = true;
    // The alignment of a selected picture comes from its own map and not from format.align, and it
    // marks the right button.
    format.image.insert(QStringLiteral("align"), QStringLiteral("right"));
    format.lineHeight = 1.43;
    bar.refresh(format);
    QVERIFY(justify->isHidden());
    // The hidden button keeps its space in the row. Otherwise the controls after it would jump
    // sideways each time a picture is selected.
    QCOMPARE(heading->pos(), before);
    QVERIFY(bar.findChild<QToolButton *>(QStringLiteral("pbAR"))->isChecked());
    QCOMPARE(bar.pictureIcon(), QStringLiteral("pic_settings.png"));
    QVERIFY(bar.isImageSelected());
}

void TestTextComponent::earlyLinkClickOpensNothing()
{
    // Records each dialog that opens and stands ready to answer it, so an unexpected one shows up
    // as a failed check and does not block the run.
    ModalAnswerer answerer;
    QWidget host;
    EditorToolBar bar(&host);
    QVERIFY(!bar.isReady());
    // Called directly and before any event is handled, so the bar cannot have become ready in
    // between.
    bar.onLinkClicked();
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(answerer.seen().isEmpty());
    // The bar becomes ready by itself once the event loop runs, which shows that the click was
    // refused for being early and not for good.
    QTRY_VERIFY_WITH_TIMEOUT(bar.isReady(), 2000);
}

void TestTextComponent::placementPinsAndHides()
{
    // The window has to be shown, as the positions below are in screen coordinates.
    mWindow->show();
    PageLayoutEditor *designer = mWindow->layoutEditor();
    EditorToolBar *bar = new EditorToolBar(designer);
    bar->show();
    // The highest place allowed: the bar's height plus a gap of 10 above the view. With the view
    // at y = 300 and a bar 60 high, that is 300 - 60 - 10 = 230.
    const int top = designer->viewport()->mapToGlobal(QPoint(0, 0)).y() - bar->height() - 10;
    // Asks for a place 200 higher, 30 in that example. The bar must stop at 230 and say that it no
    // longer follows the text, yet remain visible.
    bar->moveAccordingToViewport(QPoint(30, top - 200));
    QCOMPARE(bar->pos().y(), top);
    QVERIFY(bar->isDetached());
    QVERIFY(bar->isVisible());
    // With a view 600 high the request is 230 + 600 + 50 = 880, so the bar would end at 940, which
    // is 40 below the view's lower edge at 900. There it is hidden and not pinned.
    bar->moveAccordingToViewport(QPoint(30, top + designer->viewport()->height() + 50));
    QVERIFY(!bar->isVisible());
    bar->close();
}

// Saves what a person sees while editing: the tool bar above the text being edited. Under a
// real X server the screen is grabbed; offscreen the windows are put together.
void TestTextComponent::editInProgressScreenshot()
{
    mWindow->show();
    // Without an exposed window the grab below could be empty, and the positions of the bar and
    // the editor would not be settled.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    ItemCompText *item = textItem();
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    text->setHtml(QStringLiteral("<p>An edited paragraph with <strong>bold</strong> words.</p>"));
    item->refreshHtml(false);
    QVERIFY(startEdit(item));
    // Gives the web page and the bar time to paint after the editor has reported itself active.
    QTest::qWait(300);
    EditorToolBar *bar = item->toolBar();
    QVERIFY(bar && bar->isVisible());
    WebViewEditorSL *editor = mWindow->layoutEditor()->textEditor();
    // The tool bar floats above the editor view.
    QVERIFY(bar->geometry().bottom() <= editor->mapToGlobal(QPoint(0, 0)).y());

    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    } else {
        // The rectangle that holds both windows, so each is drawn at its position minus the
        // rectangle's corner. With the main window at (100, 100) and the bar at (130, 60), the
        // corner is (100, 60), the window goes to (0, 40) and the bar to (30, 0).
        const QRect area = mWindow->frameGeometry().united(bar->geometry());
        shot = QImage(area.size(), QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        QPainter painter(&shot);
        painter.drawPixmap(mWindow->pos() - area.topLeft(), mWindow->grab());
        painter.drawPixmap(bar->pos() - area.topLeft(), bar->grab());
    }
    // Saved in the directory the test is run from and not in the scratch folder, which cleanup()
    // deletes.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("textcomponent_edit_in_progress.png"));
    QVERIFY(shot.save(path));
    qInfo().noquote() << "Screenshot:" << path;
    editor->editionClose();
}

void TestTextComponent::frameShowsFontsThenStyles()
{
    FrameStylesAndFonts frame(nullptr, QStringLiteral("Styles and fonts"));
    frame.resize(1000, 1100);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // findChildren() follows the order in which the children were added, so the positions in the
    // list show that the fonts come before the styles.
    const QList<QGroupBox *> boxes = frame.findChildren<QGroupBox *>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0)->title(),
             QCoreApplication::translate("FrameStylesAndFonts", "WebFont Manager - group settings"));
    QCOMPARE(boxes.at(1)->title(),
             QCoreApplication::translate("FrameStylesAndFonts", "Style Manager - group settings"));
    QCOMPARE(frame.styleManager()->listWidget()->count(), TextStyleManager::instance()->styles().size());
    QCOMPARE(frame.fontManager()->listWidget()->count(), WebFontManager::instance()->fonts().size());
    // The counterpart of emptyStyleListAndDeleteKey(): with styles in the list, one can be deleted
    // right away.
    QVERIFY(frame.styleManager()->deleteButton()->isEnabled());
    QVERIFY(frame.grab().save(QDir::current().absoluteFilePath(QStringLiteral("textcomponent_styles_frame.png"))));
}

void TestTextComponent::dashboardHasTheStylesTile()
{
    WidgetProjectDesktop desktop;
    // Found by its id, which does not change with the label shown to the user.
    TuileItemWidget *tile = desktop.tileBoard()->getTuile(QStringLiteral("styles_fonts"));
    QVERIFY(tile);
    QCOMPARE(tile->label(), QStringLiteral("Styles and Google fonts"));
    TuileItemWidget *editPages = desktop.tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(editPages);
    // A tile placed by hand could cover another one and still be found by its id, so the positions
    // are compared as well.
    QVERIFY(!tile->geometry().intersects(editPages->geometry()));
    QVERIFY(desktop.grab().save(QDir::current().absoluteFilePath(QStringLiteral("textcomponent_dashboard.png"))));
}

void TestTextComponent::emptyStyleListAndDeleteKey()
{
    TextStyleManager *styles = TextStyleManager::instance();
    // A copy again, since removeStyle() changes the list being read.
    const QList<TextStyle *> all = styles->styles();
    for (TextStyle *style : all)
        styles->removeStyle(style);
    QVERIFY(styles->save());
    // The file as it is with no style left. Comparing its bytes at the end shows that neither
    // attempt to delete wrote anything.
    const QByteArray saved = TestSupport::readFile(styles->filePath());

    ModalAnswerer answerer;
    QWidget host;
    auto *list = new StyleManagerWidget(&host);
    host.resize(820, 500);
    host.show();
    QVERIFY(list->isListEmpty());
    QVERIFY(!list->deleteButton()->isEnabled());
    QVERIFY(!list->modifyButton()->isEnabled());
    QCOMPARE(StyleManagerWidget::emptyMessage(),
             QCoreApplication::translate("StyleManagerWidget", "No Styles currently availables"));
    list->listWidget()->setFocus();
    // The key and the direct call both reach the deletion without going through the disabled
    // button, so each has to cope with an empty list by itself and ask nothing.
    QTest::keyClick(list->listWidget(), Qt::Key_Delete);
    list->onDelete();
    QCOMPARE(answerer.seen(), QStringList());
    QCOMPARE(TestSupport::readFile(styles->filePath()), saved);
}

void TestTextComponent::deletingAUsedWebFontResetsTheStyles()
{
    TextStyleManager *styles = TextStyleManager::instance();
    WebFontManager *fonts = WebFontManager::instance();
    QVERIFY(!fonts->fonts().isEmpty());
    const QString name = fonts->fonts().first()->name();
    // At least two styles must use the font, or the test could not show that a deletion reaches
    // more than the first of them.
    int users = 0;
    for (const TextStyle *style : styles->styles())
        users += style->font() == name ? 1 : 0;
    QVERIFY(users >= 2);
    // Saved before the version is read, so the rise checked below comes from the deletion alone.
    QVERIFY(styles->save());
    const int version = styles->version();

    ModalAnswerer answerer;
    // Queued before onDelete(), because the question is modal and the call does not return until
    // it is answered.
    answerer.enqueueButton(QDialogButtonBox::Yes);
    FontManagerWidget list(nullptr);
    list.onDelete();
    QCOMPARE(answerer.answered(), 1);
    // One step although two or more styles were changed: they are saved together and not one by
    // one.
    QCOMPARE(styles->version(), version + 1);
    for (const TextStyle *style : styles->styles())
        QCOMPARE(style->font(), QStringLiteral("Arial"));
    QVERIFY(!fonts->fontByName(name));
}

void TestTextComponent::renamingAUsedWebFontCarriesToTheStyles()
{
    // Puts a small catalogue where the downloaded one is looked for, so that the names the dialog
    // can offer are known to the test.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
    TextStyleManager *styles = TextStyleManager::instance();
    WebFontManager *fonts = WebFontManager::instance();
    QVERIFY(!fonts->fonts().isEmpty());
    WebFont *font = fonts->fonts().first();
    const QString name = font->name();
    // Keeps the font type of each style under its id, as a rename must change the name and leave
    // the type alone.
    QMap<QString, int> users;
    for (const TextStyle *style : styles->styles()) {
        if (style->font() == name)
            users.insert(style->styleId(), style->fontType());
    }
    QVERIFY(users.size() >= 2);
    QVERIFY(styles->save());
    const int version = styles->version();

    ModalAnswerer answerer;
    // Acts as the user would in the dialog: empties the name, types the new one and accepts. It
    // runs while onModify() is waiting inside the modal dialog.
    answerer.enqueue([](QDialog *dialog) {
        auto *family = dialog->findChild<QLineEdit *>();
        family->clear();
        QTest::keyClicks(family, QStringLiteral("Lobster"));
        dialog->accept();
    });
    FontManagerWidget list(nullptr);
    // The signal is expected once for the whole rename, however many styles use the font, just as
    // the version rises by one.
    QSignalSpy refreshed(styles, &TextStyleManager::fontRefreshed);
    list.onModify();
    QCOMPARE(answerer.answered(), 1);
    // The font object read before the dialog is the one renamed, so other holders of the pointer
    // see the new name too.
    QCOMPARE(font->name(), QStringLiteral("Lobster"));
    QCOMPARE(styles->version(), version + 1);
    QCOMPARE(refreshed.count(), 1);
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        QCOMPARE(styles->styleById(it.key())->font(), QStringLiteral("Lobster"));
        QCOMPARE(styles->styleById(it.key())->fontType(), it.value());
    }
    // The saved styles name the new font, so the site imports it for them.
    const QByteArray saved = TestSupport::readFile(styles->filePath());
    QVERIFY2(saved.contains("Lobster"), saved.constData());
    // Pictures for a person to look at are made only when this variable names a folder; no check
    // depends on them.
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        StyleManagerWidget styleList(nullptr);
        styleList.resize(820, 500);
        styleList.show();
        QVERIFY(QTest::qWaitForWindowExposed(&styleList));
        styleList.grab().save(shots + QStringLiteral("/textcomponent_styles_after_font_rename.png"));
    }
}

// The page open in the editor, with a text being edited: the menu's font box, the text and the
// undo history take the new name, the page file has it, and the page stays unmodified.
void TestTextComponent::renamingAUsedWebFontCarriesToTheOpenPage()
{
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
    const QString key = QStringLiteral("pages/home.xml");
    // The page that init() opened is closed so that its file can be given another layout behind
    // the editor's back.
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    {
        // In a block of its own, so this copy of the page is gone before the editor opens the
        // file.
        Page page;
        QVERIFY(page.openByKey(Project::instance(), key));
        const QByteArray layout = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                        + QStringLiteral("webfontrename/layout_every_font_use.xml"));
        QVERIFY(page.layout()->fromString(QString::fromUtf8(layout), QStringLiteral("PAGE")));
        // The layout was read from text into an existing page, so the links from children to their
        // parents are set again before it is saved.
        page.layout()->updateChildrenParent(true);
        QVERIFY(page.save(Project::instance()));
    }
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    scene()->setBScreen(BScreenDefinition::Md);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));

    // Selects the menu and returns the inspector the window then shows, or null. It is used again
    // after the rename, so that the second check sees what a new selection shows.
    const auto menuInspector = [this] {
        scene()->selection()->action_UnselectAll();
        BSEditorSelection::setItemSelected(element(QStringLiteral("menu-a")), true);
        return mWindow->findChild<InspectorCompMenu *>();
    };
    InspectorCompMenu *inspector = menuInspector();
    QVERIFY(inspector);
    QCOMPARE(inspector->fontFamilyCombo()->currentText(), QStringLiteral("Open Sans"));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty())
        mWindow->grab().save(shots + QStringLiteral("/textcomponent_menu_font_box_before_rename.png"));

    // A text is being edited meanwhile, and its words were typed in the font.
    ItemCompText *item = textItem();
    QVERIFY(startEdit(item));
    const QString span = QStringLiteral("<span style=\"font-family: 'Open Sans', %1;\">Typed words</span>")
                             .arg(WebFontManager::safeFonts().first());
    // jsString() turns the HTML into a JavaScript string literal. The span has both kinds of
    // quotes in it, which would break a script put together by hand.
    mWindow->layoutEditor()->textEditor()->runScript(
        QStringLiteral("tinymce.activeEditor.setContent(%1)")
            .arg(WebViewEditorSL::jsString(QStringLiteral("<p>") + span + QStringLiteral("</p>"))));
    scene()->setModified(false);

    ModalAnswerer answerer;
    answerer.enqueue([](QDialog *dialog) {
        auto *family = dialog->findChild<QLineEdit *>();
        family->clear();
        QTest::keyClicks(family, QStringLiteral("Lobster"));
        dialog->accept();
    });
    {
        FontManagerWidget list(nullptr);
        // No row is chosen in the list, so the rename applies to the first font. This makes sure
        // that it is the one the fixture's layout uses.
        QCOMPARE(WebFontManager::instance()->fonts().first()->name(), QStringLiteral("Open Sans"));
        list.onModify();
    }
    QCOMPARE(answerer.answered(), 1);

    // The component stores a whole list of families, the web font followed by the first safe list.
    // Only the first name may change.
    const QString box = QStringLiteral("Lobster, ") + WebFontManager::safeFonts().first();
    auto *menu = qobject_cast<DataCompMenu *>(qobject_cast<ItemComponent *>(element(QStringLiteral("menu-a")))->dataComponent());
    QCOMPARE(menu->fontFamily(), box);
    // Nothing has called onSave() since the page was opened, so the rename itself must have put
    // the new name into the file.
    const QString saved = QString::fromUtf8(TestSupport::readFile(Project::instance()->keyPath(Project::ElementsFolder, key)));
    QVERIFY(saved.contains(box));
    QVERIFY(!saved.contains(QStringLiteral("Open Sans, Arial")));
    // Each stored state is searched, because going back to one that names the old font would bring
    // that name back to the page.
    for (int i = 0; i < scene()->undoStack()->count(); ++i)
        QVERIFY(!scene()->undoStack()->stateAt(i)->contains(QStringLiteral("Open Sans, Arial")));

    // The edited words keep their font under its new name.
    mWindow->layoutEditor()->textEditor()->editionClose();
    QVERIFY(!item->isEditing());
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getLangData(scene()->lang()));
    QVERIFY(text);
    QVERIFY2(text->text().contains(QStringLiteral("Typed words")), qPrintable(text->text()));
    // Typed with quotes as 'Open Sans', the family comes back as a single word without quotes,
    // still followed by the safe list.
    QVERIFY2(text->text().contains(QStringLiteral("font-family: Lobster, ")), qPrintable(text->text()));

    inspector = menuInspector();
    QVERIFY(inspector);
    QCOMPARE(inspector->fontFamilyCombo()->currentText(), QStringLiteral("Lobster"));
    // The box shows the short name, while the data behind the entry is the full list that goes
    // into the component.
    QCOMPARE(inspector->fontFamilyCombo()->currentData().toString(), box);
    if (!shots.isEmpty())
        mWindow->grab().save(shots + QStringLiteral("/textcomponent_menu_font_box_after_rename.png"));

    // An undo brings back the page as it was before the edit, with the new name.
    if (scene()->undoStack()->canUndo()) {
        mWindow->layoutEditor()->action_Undo();
        // Looked up again through the scene and not read from the earlier pointer, as the undo has
        // put an earlier state of the page in place.
        auto *undone = qobject_cast<DataCompMenu *>(
            qobject_cast<ItemComponent *>(element(QStringLiteral("menu-a")))->dataComponent());
        QCOMPARE(undone->fontFamily(), box);
    }
}

// The page open in the editor, with a text being edited: a deleted font leaves the menu's font
// box, the page file, the undo history and the edited words, which keep the families after it.
void TestTextComponent::deletingAUsedWebFontLeavesTheOpenPage()
{
    const QString key = QStringLiteral("pages/home.xml");
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    {
        Page page;
        QVERIFY(page.openByKey(Project::instance(), key));
        const QByteArray layout = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                        + QStringLiteral("webfontrename/layout_every_font_use.xml"));
        QVERIFY(page.layout()->fromString(QString::fromUtf8(layout), QStringLiteral("PAGE")));
        page.layout()->updateChildrenParent(true);
        QVERIFY(page.save(Project::instance()));
    }
    QVERIFY(CurrentPageManager::instance()->openPage(key));
    scene()->setBScreen(BScreenDefinition::Md);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));

    ItemCompText *item = textItem();
    QVERIFY(startEdit(item));
    // What must be left once the font is gone: "Open Sans, " followed by this list becomes this
    // list alone.
    const QString stack = WebFontManager::safeFonts().first();
    const QString span = QStringLiteral("<span style=\"font-family: 'Open Sans', %1;\">Typed words</span>").arg(stack);
    mWindow->layoutEditor()->textEditor()->runScript(
        QStringLiteral("tinymce.activeEditor.setContent(%1)")
            .arg(WebViewEditorSL::jsString(QStringLiteral("<p>") + span + QStringLiteral("</p>"))));
    scene()->setModified(false);

    ModalAnswerer answerer;
    // Answers the question about the deletion with Yes; the answer has to be there before
    // onDelete() opens it.
    answerer.enqueueButton(QDialogButtonBox::Yes);
    {
        FontManagerWidget list(nullptr);
        QCOMPARE(WebFontManager::instance()->fonts().first()->name(), QStringLiteral("Open Sans"));
        list.onDelete();
    }
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(!WebFontManager::instance()->fontByName(QStringLiteral("Open Sans")));

    auto *menu = qobject_cast<DataCompMenu *>(qobject_cast<ItemComponent *>(element(QStringLiteral("menu-a")))->dataComponent());
    // The font is cut from the front of the list. The box does not become empty, so the menu still
    // has a font to be shown in.
    QCOMPARE(menu->fontFamily(), stack);
    const QString saved = QString::fromUtf8(TestSupport::readFile(Project::instance()->keyPath(Project::ElementsFolder, key)));
    // Both spellings are searched for, with and without quotes, since a family name may be written
    // either way. The file is again expected to be up to date without a save from the scene.
    QVERIFY(!saved.contains(QStringLiteral("Open Sans, Arial")));
    QVERIFY(!saved.contains(QStringLiteral("'Open Sans', Arial")));
    for (int i = 0; i < scene()->undoStack()->count(); ++i)
        QVERIFY(!scene()->undoStack()->stateAt(i)->contains(QStringLiteral("Open Sans, Arial")));

    // The text was still open in the editor during the deletion, so the old name could return with
    // the close. The words must be stored without it.
    mWindow->layoutEditor()->textEditor()->editionClose();
    QVERIFY(!item->isEditing());
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getLangData(scene()->lang()));
    QVERIFY(text);
    QVERIFY2(text->text().contains(QStringLiteral("Typed words")), qPrintable(text->text()));
    QVERIFY2(!text->text().contains(QStringLiteral("Open Sans")), qPrintable(text->text()));
}

void TestTextComponent::deletingAUsedStyleOffersItsUsages()
{
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles->save());
    // The second style, which is also row 1 of the list further down. The two numbers have to stay
    // the same for the right style to be deleted.
    TextStyle *used = styles->styles().at(1);
    ItemCompText *item = textItem();
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    text->setHtml(QStringLiteral("<p class=\"%1\">Styled</p>").arg(used->styleId()));
    // The component finds the styles it uses through the class names in its HTML, which is how the
    // project can tell that this one is in use.
    QCOMPARE(text->styles().size(), 1);
    QVERIFY(scene()->onSave());

    ModalAnswerer answerer;
    // Answers the first dialog by the text of its button. If the dialog is not a message box or
    // has no such button, it is rejected, so the test fails on a check and does not hang.
    answerer.enqueue([](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QAbstractButton *usages = nullptr;
        for (QAbstractButton *button : box ? box->buttons() : QList<QAbstractButton *>()) {
            if (button->text() == QLatin1String("See usages"))
                usages = button;
        }
        if (usages)
            usages->click();
        else
            dialog->reject();
    });
    QString finderText;
    // The second answer is for the search window that follows. Its label is copied before it is
    // closed, as the dialog may not exist once onDelete() has returned.
    answerer.enqueue([&finderText](QDialog *dialog) {
        if (auto *finder = qobject_cast<DialogEntityFinder *>(dialog))
            finderText = finder->labelText();
        dialog->reject();
    });
    StyleManagerWidget list(nullptr);
    QSignalSpy closing(&list, &StyleManagerWidget::requestClosingForShowhingUsage);
    list.listWidget()->setCurrentRow(1);
    const int count = styles->styles().size();
    const int version = styles->version();
    list.onDelete();
    QVERIFY(!answerer.seen().isEmpty());
    QVERIFY2(answerer.seen().first().contains(QStringLiteral("This style is currently used in this project.")),
             qPrintable(answerer.seen().first()));
    // Asked for once, so that whoever holds the list can close it and let the user go to the place
    // where the style is used.
    QCOMPARE(closing.size(), 1);
    // The finder names the style as the user knows it.
    QVERIFY2(finderText.contains(QStringLiteral("<b>%1</b>").arg(used->name().toHtmlEscaped())), qPrintable(finderText));
    // Looking at the usages is not a yes: the style, the version and the row must all still be as
    // they were.
    QCOMPARE(styles->styles().size(), count);
    QCOMPARE(styles->version(), version);
    QCOMPARE(list.listWidget()->count(), count);
}

void TestTextComponent::cancelledNewStyleLeavesTheFile()
{
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles->save());
    const QByteArray saved = TestSupport::readFile(styles->filePath());
    const int count = styles->styles().size();
    // No answer is queued, so the dialog for the new style ends without being accepted. It must
    // have been opened exactly once.
    ModalAnswerer answerer;
    StyleManagerWidget list(nullptr);
    const int rows = list.listWidget()->count();
    list.onAdd();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(styles->styles().size(), count);
    QCOMPARE(list.listWidget()->count(), rows);
    // Compared byte by byte, so even writing the same styles again in another form would be
    // noticed.
    QCOMPARE(TestSupport::readFile(styles->filePath()), saved);
}

void TestTextComponent::styleRowShowsItsWholeSample_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("14 px") << 14;
    QTest::newRow("40 px") << 40;
    QTest::newRow("72 px") << 72;
}

// A style's row is tall enough for its name and, under it, its sample: no glyph of the rendered
// sample touches the picture's bottom edge.
void TestTextComponent::styleRowShowsItsWholeSample()
{
    QFETCH(int, size);
    TextStyleManager *styles = TextStyleManager::instance();
    // Handed over to the manager by addStyle() and not deleted here. It is used again below to
    // make sure that the right row was found.
    auto *style = new TextStyle;
    style->setName(QStringLiteral("Sample %1").arg(size));
    style->setStyleId(QStringLiteral("sample-%1").arg(size));
    style->setFontSize(QString::number(size));
    styles->addStyle(style);

    QWidget host;
    auto *list = new StyleManagerWidget(&host);
    // As wide as the list is in the styles frame.
    auto *layout = new QVBoxLayout(&host);
    // The layout gives the list the host's width. The width has to be realistic, since the row and
    // its picture are laid out for it.
    layout->addWidget(list);
    host.resize(820, 500);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QListWidget *rows = list->listWidget();
    // addStyle() puts the new style at the end, so its row is the last one; the check on
    // row->style() confirms it.
    QListWidgetItem *item = rows->item(rows->count() - 1);
    auto *row = qobject_cast<RowStyleDelegate *>(rows->itemWidget(item));
    QVERIFY(row && row->style() == style);
    const QSize picture = RowStyleDelegate::previewSize(style);
    // The line height is a percentage, so the picture must be at least as high as one line of text
    // at this size. The division is between integers and rounds down.
    QVERIFY2(picture.height() >= size * TextStyle::defaultLineHeight / 100, qPrintable(QString::number(picture.height())));
    // The picture sits on the row's bottom and reaches at most 10 px into the name's 40 px band.
    QVERIFY(item->sizeHint().height() >= 30 + picture.height());
    // A small sample does not make the row shrink below 80, however low its picture is.
    QVERIFY(item->sizeHint().height() >= 80);
    // The sample is drawn some time after the row is shown, so the picture is null at first and
    // the wait is a long one.
    QTRY_VERIFY_WITH_TIMEOUT(!row->renderPix().isNull(), 20000);
    QTRY_VERIFY(row->height() >= 30 + picture.height());

    const QImage sample = row->renderPix().toImage();
    QCOMPARE(sample.height(), picture.height());
    // Tells whether a row of pixels has anything drawn on it. An alpha of 40 or less out of 255 is
    // ignored, so the faint edge of a smoothed glyph does not count.
    auto inked = [&sample](int y) {
        for (int x = 0; x < sample.width(); ++x) {
            if (qAlpha(sample.pixel(x, y)) > 40)
                return true;
        }
        return false;
    };
    // The rows are read from top to bottom and the last one with ink is kept; -1 remains when the
    // picture is blank.
    int lowest = -1;
    for (int y = 0; y < sample.height(); ++y) {
        if (inked(y))
            lowest = y;
    }
    QVERIFY2(lowest > 0, "the sample was not drawn");
    // At least one empty row must be left under the ink. In a picture 100 high the last row is 99,
    // so ink may reach 98 at most; ink on 99 would mean that a glyph was probably cut off.
    QVERIFY2(lowest < sample.height() - 1, qPrintable(QStringLiteral("ink on row %1 of %2").arg(lowest).arg(sample.height())));
    row->grab().save(QDir::current().absoluteFilePath(QStringLiteral("textcomponent_style_row_%1.png").arg(size)));
    // Only the presence of the variable counts here, not its value: the picture goes to the
    // current directory.
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        host.grab().save(QDir::current().absoluteFilePath(QStringLiteral("textcomponent_style_list_%1.png").arg(size)));
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in a
// source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestTextComponent)
#include "tst_textcomponent.moc"
