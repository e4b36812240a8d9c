/*
 * Qt Test cases that check the page editor's component palette: which buttons it offers, how they
 * are laid out, and what a click, a drag or the clipboard hands to the scene as element XML. Every
 * test function, and every row of a data-driven one, starts from a freshly written project in a
 * temporary folder and a new layout editor, both built in init() and taken down in cleanup().
 * Palettes and buttons are built on that editor or its scene, and tests that need a page load a
 * fixture through openPage(). Project, CurrentPageManager, GuiObjectHandler and GuiSignalHandler
 * are process-wide singletons, so state left in them would reach the next test.
 */
#include "MObject/MObject.h"
#include "src/Components/Audio/DataCompAudio.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/Video/DataCompVideo.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataRowJump.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneFilterState.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemClipboard.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/ComponentPanel/ItemDragCursor.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QDrag>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Every set "sl_id" and "unid_comp" value of an element dump, in document order.
QStringList identifiers(const QString &xml)
{
    QStringList found;
    // Text that does not parse gives an empty list, so callers must check the sizes they expect
    // before they compare two lists.
    QDomDocument document;
    if (!document.setContent(xml))
        return found;
    // The result is grouped by key: first the sl_id values in document order, then the unid_comp
    // values.
    for (const char *key : {"sl_id", "unid_comp"}) {
        const QDomNodeList nodes = document.elementsByTagName(QLatin1String(key));
        for (int i = 0; i < nodes.size(); ++i) {
            const QString value = nodes.at(i).toElement().attribute(QStringLiteral("val"));
            // The key stays in front of the value, so that an sl_id and a unid_comp with the same
            // value x remain distinct as "sl_id=x" and "unid_comp=x". Elements with an empty or
            // absent val attribute are skipped.
            if (!value.isEmpty())
                found << QLatin1String(key) + QLatin1Char('=') + value;
        }
    }
    return found;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, init() and cleanup() around each
// run, and a slot ending in _data ahead of the test it feeds. A renamed _data slot would no longer
// supply rows to its test.
class TestComponentPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paletteFollowsScreenFilterAndPage_data();
    void paletteFollowsScreenFilterAndPage();
    void paletteButtons();
    void paletteLabelsShowWhole_data();
    void paletteLabelsShowWhole();
    void moreComponentsButtonToggles();
    void additionalPanelHoldsItsKinds();
    void additionalPanelHidesDuringADrag();
    void paletteDisabledWhileGenerating();

    void clicksInsertFreshIdentifiers();
    void dragOnlyElementsWarn();
    void dragPayloadFollowsScreen_data();
    void dragPayloadFollowsScreen();
    void dragCursorWithoutIcon();
    void clipboardButtonTakesElementsOnly();

private:
    PageLayoutScene *scene() const { return mEditor->scene(); }
    // Copies the fixture into the open project under the given key and opens it there, so edits
    // never reach the fixture itself. The page is opened only if the write succeeded. The key's
    // folder, pages/ or sub_pages/, decides whether the scene reports a sub page.
    bool openPage(const QString &key)
    {
        const QByteArray page = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                      + QStringLiteral("layoutscene/page_three_containers.xml"));
        return TestSupport::writeFile(Project::instance()->keyPath(Project::ElementsFolder, key), page)
               && CurrentPageManager::instance()->openPage(key);
    }

    // Owns the folder the project lives in; deleting it removes the files, so it has to outlive
    // the open project.
    std::unique_ptr<QTemporaryDir> mScratch;
    // Declared after mScratch, so it is destroyed first even if cleanup() has not reset it.
    std::unique_ptr<PageLayoutEditor> mEditor;
};

void TestComponentPalette::initTestCase()
{
    // Redirects the QStandardPaths locations to test directories, so a run does not read or write
    // the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TestComponentPalette::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    // The trailing slash is needed because the project file name and the element folders are
    // appended directly.
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/sub_pages")));
    // A separate Project object only writes the project file; the shared instance then opens it
    // from disk at the end of init().
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    // The editor exists and is registered with GuiObjectHandler before the project is opened, so
    // whatever looks it up while opening finds the current one.
    mEditor = std::make_unique<PageLayoutEditor>();
    GuiObjectHandler::instance()->setLayoutEditor(mEditor.get());
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestComponentPalette::cleanup()
{
    // The answerers installed by tests capture a local string list by reference, which is gone
    // once the test returns. Clearing comes first, so a dialog raised during the teardown below
    // cannot write into it.
    DialogBase::setTestAnswerer({});
    // The teardown runs from the inside out: page, editor, project, then the folder on disk. The
    // page is closed without saving, so no changes are written back.
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mEditor.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

void TestComponentPalette::paletteFollowsScreenFilterAndPage_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("autoCascading");
    QTest::addColumn<bool>("subPage");
    QTest::addColumn<bool>("jumpShown");
    QTest::addColumn<bool>("paletteShown");

    const QList<QPair<const char *, int>> screens{
        {"Lg", BScreenDefinition::Lg}, {"Md", BScreenDefinition::Md}, {"Sm", BScreenDefinition::Sm}, {"Xs", BScreenDefinition::Xs}};
    // Four screens and three two-way switches give 4 * 2 * 2 * 2 = 32 rows. For example, Xs
    // unfiltered with cascading gives jump = false but paletteShown = true, while Sm with the same
    // switches gives true for both. As jump requires an unfiltered scene, paletteShown comes out
    // as false for every filtered row.
    for (const auto &screen : screens) {
        for (bool filtered : {false, true}) {
            for (bool autoCascading : {false, true}) {
                for (bool subPage : {false, true}) {
                    // A row break is offered below Lg, on Xs only without automatic cascading.
                    const bool jump = !filtered && screen.second < BScreenDefinition::Lg
                                      && (!autoCascading || screen.second > BScreenDefinition::Xs);
                    QTest::addRow("%s%s%s%s", screen.first, filtered ? ", filtered" : "",
                                  autoCascading ? ", cascading" : "", subPage ? ", sub page" : "")
                        << screen.second << filtered << autoCascading << subPage << jump << (!filtered || jump);
                }
            }
        }
    }
}

void TestComponentPalette::paletteFollowsScreenFilterAndPage()
{
    QFETCH(int, screen);
    QFETCH(bool, filtered);
    QFETCH(bool, autoCascading);
    QFETCH(bool, subPage);
    QFETCH(bool, jumpShown);
    QFETCH(bool, paletteShown);

    ScreenProperties::ofProject(Project::instance())->setConfiguration(QStringLiteral("sc_4"));
    ScreenProperties::ofProject(Project::instance())->setAutoCascadingOnMobile(autoCascading);
    // The bar must be declared before the palette: as the child, the palette is then destroyed
    // first. In the reverse order the bar would delete a palette that lives on the stack.
    QWidget bar;
    ComponentPanelWidget palette(&bar, mEditor.get());
    bar.show();
    QVERIFY(openPage(subPage ? QStringLiteral("sub_pages/part.xml") : QStringLiteral("pages/home.xml")));
    QCOMPARE(scene()->isSubPage(), subPage);
    scene()->setBScreen(screen);
    // The filter state is written directly instead of through the editor's controls, so the page
    // needs no hidden elements of its own.
    if (filtered) {
        scene()->filterState().hasHiddenElements = true;
        scene()->filterState().hiddenFilterOn = true;
        scene()->filterState().setFlag(SceneFilterState::HiddenElements, true);
    }
    // Called by hand after screen, page and filter are all set, so the checks do not depend on
    // which of those changes refreshes the palette by itself.
    palette.updateButtons();

    QCOMPARE(palette.rowBreakButtons().size(), 1);
    // isVisibleTo(&palette) tells whether the button would show if the palette did. The button's
    // own state can thus be checked even in rows where the whole palette is hidden.
    QCOMPARE(palette.rowBreakButtons().first()->isVisibleTo(&palette), jumpShown);
    QCOMPARE(palette.isVisibleTo(&bar), paletteShown);
    for (QWidget *button : palette.structureButtons() + palette.componentButtons()) {
        // The anchor is left out because it does not follow the filter; the check after the loop
        // ties it to the page kind alone, so it stays unhidden in filtered rows too.
        if (button != palette.anchorButton())
            QVERIFY2(button->isVisibleTo(&palette) == !filtered, qPrintable(static_cast<QToolButton *>(button)->text()));
    }
    QCOMPARE(palette.anchorButton()->isVisibleTo(&palette), !subPage);
}

void TestComponentPalette::paletteButtons()
{
    ComponentPanelWidget palette(nullptr, mEditor.get());
    QStringList labels;
    for (QWidget *button : palette.structureButtons() + palette.rowBreakButtons() + palette.componentButtons())
        labels << static_cast<QToolButton *>(button)->text();
    // The comparison fixes order as well as wording: the structure buttons come first, "Jump" is
    // the row break, and the components start at "Text". A button added or moved in the palette
    // has to be entered here at the same place.
    QCOMPARE(labels, QStringList({"Box", "Row usual name", "SubBox usual name", "Sub page", "Anchor usual name",
                                  "Spacer H", "Spacer V", "Jump", "Text", "Image", "Color zone short name",
                                  "Gallery", "Carousel", "Button", "Menu", "Contact form"}));
    for (QWidget *button : palette.structureButtons() + palette.rowBreakButtons() + palette.componentButtons())
        QVERIFY2(!static_cast<QToolButton *>(button)->icon().isNull(), qPrintable(static_cast<QToolButton *>(button)->text()));
    // Every label whole: a button is never narrower than its text asks.
    for (QWidget *button : palette.structureButtons() + palette.rowBreakButtons() + palette.componentButtons())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(static_cast<QToolButton *>(button)->text()));
    QCOMPARE(palette.componentButtons().first()->toolTip(), QStringLiteral("Add a component 'Text' in your page"));
    QCOMPARE(palette.anchorButton()->toolTip(), QStringLiteral("tooltip Anchor"));

    DataCompContactForm form;
    QCOMPARE(ComponentPanelWidget::paletteIconPath(&form), QStringLiteral(":/Components/toolbar/ContactForm.png"));
    DataRowJump jump;
    QCOMPARE(ComponentPanelWidget::paletteIconPath(&jump), QStringLiteral(":/Components/toolbar/RowJump.png"));

    // A click on "Text" inserts a text component into the open page.
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    // The fixture page may already hold components, so insertions are measured against this count.
    const int before = scene()->componentItems().size();
    auto *text = static_cast<QToolButton *>(palette.componentButtons().first());
    text->click();
    QCOMPARE(scene()->componentItems().size(), before + 1);

    // The anchor only drags.
    QStringList shown;
    // Answers the dialog with Ok in place of a user and records its text. A dialog that is not a
    // message box adds an empty string, which makes the comparison below fail instead of passing
    // unnoticed.
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        shown << (box ? box->text() : QString());
        return int(QMessageBox::Ok);
    });
    palette.anchorButton()->click();
    QCOMPARE(shown, QStringList{QStringLiteral("You can use this item by dragging with mouse")});
    QCOMPARE(scene()->componentItems().size(), before + 1);

    // The picture is written only when this variable names a folder; ordinary runs skip the block.
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty()) {
        QWidget bar;
        bar.setAutoFillBackground(true);
        QPalette colours = bar.palette();
        colours.setColor(QPalette::Window, QColor(0x44, 0x4a, 0x4c));
        bar.setPalette(colours);
        // Allocated with the bar as parent, which deletes it. Inside this block the name shown
        // means this palette and not the string list above.
        auto *shown = new ComponentPanelWidget(&bar, mEditor.get());
        shown->updateButtons();
        bar.resize(1100, 70);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.grab().save(shot + QStringLiteral("/componentpalette.png"));
    }
}

void TestComponentPalette::paletteLabelsShowWhole_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("screen");

    // Md also shows the row break button, the widest the palette gets.
    for (const char *section : {"structure", "row break", "components", "additional components"}) {
        const QList<QPair<const char *, int>> screens{{"Lg", BScreenDefinition::Lg}, {"Md", BScreenDefinition::Md}};
        for (const auto &screen : screens) {
            // The row break is hidden on Lg, so its visibility check could not pass there. That
            // leaves 4 * 2 - 1 = 7 rows.
            if (qstrcmp(section, "row break") == 0 && screen.second == BScreenDefinition::Lg)
                continue;
            QTest::addRow("%s, %s", section, screen.first) << QString::fromLatin1(section) << screen.second;
        }
    }
}

void TestComponentPalette::paletteLabelsShowWhole()
{
    QFETCH(QString, section);
    QFETCH(int, screen);

    // The palette as the page editor lays it out, in its bar across a 1600 px window.
    ScreenProperties::ofProject(Project::instance())->setConfiguration(QStringLiteral("sc_4"));
    ActionPanelWidget actions(nullptr, mEditor.get());
    actions.resize(1600, actions.sizeHint().height());
    actions.show();
    QVERIFY(QTest::qWaitForWindowExposed(&actions));
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    scene()->setBScreen(screen);
    ComponentPanelWidget *palette = actions.componentPanel();
    palette->updateButtons();
    // Lets the event loop run, so that the layout has settled after updateButtons() before
    // geometry is measured.
    QTest::qWait(50);

    QList<QWidget *> shown;
    // Gathers the visible neighbours for the overlap check. Hidden buttons are left out because
    // their geometry may be stale.
    for (QWidget *button : palette->structureButtons() + palette->rowBreakButtons() + palette->componentButtons()) {
        if (button->isVisible())
            shown << button;
    }
    shown << palette->moreComponentsButton();
    QList<QWidget *> checked;
    QWidget *holder = palette;
    if (section == QLatin1String("structure"))
        checked = palette->structureButtons();
    else if (section == QLatin1String("row break"))
        checked = palette->rowBreakButtons();
    else if (section == QLatin1String("components"))
        checked = palette->componentButtons();
    // The additional components sit in a panel of their own. Both the holder and the neighbours
    // are switched to it, because mapTo() requires the holder to be an ancestor of each widget it
    // maps.
    if (section == QLatin1String("additional components")) {
        QTest::mouseClick(palette->moreComponentsButton(), Qt::LeftButton);
        ExtendedCompPanel *panel = palette->additionalComponents();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        holder = panel;
        shown.clear();
        for (ButtonItemGenerator *button : panel->buttons()) {
            checked << button;
            shown << button;
        }
    }
    // Without this, a misspelt section name would leave nothing to check and the row would pass.
    QVERIFY(!checked.isEmpty());
    QVERIFY(QRect(QPoint(), palette->parentWidget()->size()).contains(palette->geometry()));

    for (QWidget *widget : qAsConst(checked)) {
        auto *button = qobject_cast<QToolButton *>(widget);
        QVERIFY(button);
        // Holds for whole groups because the page is not a sub page, no filter is on, and the row
        // break is tested on Md only.
        QVERIFY2(button->isVisible(), qPrintable(button->text()));
        // The style draws the label inside the frame; a longer text would be cut at its edges.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // The frame is taken off on both sides. With a contents width of 60 and a frame of 2, for
        // example, 56 px remain, so a 57 px label fails.
        const int room = button->contentsRect().width() - 2 * frame;
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: %2 px of text in %3 px").arg(button->text()).arg(needed).arg(room)));
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // Inside its group, and the group inside the palette: nothing is squeezed out of sight.
        const QRect inHolder(button->mapTo(holder, QPoint()), button->size());
        // The first rectangle is in the holder's coordinates, while geometry() on the next line is
        // relative to the direct parent. Each is therefore compared with the size of its own
        // reference widget.
        QVERIFY2(QRect(QPoint(), holder->size()).contains(inHolder), qPrintable(button->text()));
        QVERIFY2(QRect(QPoint(), button->parentWidget()->size()).contains(button->geometry()), qPrintable(button->text()));
        for (QWidget *other : qAsConst(shown)) {
            if (other == widget)
                continue;
            const QRect otherRect(other->mapTo(holder, QPoint()), other->size());
            // Buttons may touch but not share a pixel: one at x 0 with width 50 covers 0 to 49, so
            // a neighbour starting at 50 passes and one at 49 fails.
            QVERIFY2(!inHolder.intersects(otherRect),
                     qPrintable(button->text() + QStringLiteral(" overlaps ") + other->toolTip()));
        }
    }
}

void TestComponentPalette::moreComponentsButtonToggles()
{
    ComponentPanelWidget palette(nullptr, mEditor.get());
    palette.show();
    ButtonSlrc *more = palette.moreComponentsButton();
    QVERIFY(more);
    // The panel is created on demand; until the first click there is none to return.
    QVERIFY(!palette.additionalComponents());
    QTest::mousePress(more, Qt::LeftButton);
    QTest::mouseRelease(more, Qt::LeftButton);
    QPointer<ExtendedCompPanel> panel = palette.additionalComponents();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QTest::mousePress(more, Qt::LeftButton);
    QTest::mouseRelease(more, Qt::LeftButton);
    // The palette forgets the panel at once, but the object itself may be destroyed later from the
    // event loop. The QPointer turns null at that moment, hence the polling check that follows.
    QVERIFY(!palette.additionalComponents());
    QTRY_VERIFY(!panel);
}

void TestComponentPalette::additionalPanelHoldsItsKinds()
{
    ComponentPanelWidget palette(nullptr, mEditor.get());
    // Built directly instead of through the button, so the palette does not track it and the test
    // deletes it at the end.
    QPointer<ExtendedCompPanel> panel = new ExtendedCompPanel(&palette, mEditor.get(), palette.moreComponentsButton());
    QStringList texts;
    const QList<ButtonItemGenerator *> buttons = panel->buttons();
    for (ButtonItemGenerator *button : buttons)
        texts << button->text();
    QStringList expected{QStringLiteral("Maps"), DataCompHtml().displayName(1), DataCompVideo().displayName(1),
                         DataCompAudio().displayName(1)};
    // Developer mode adds three kinds after the usual four: seven buttons in a height of 140
    // instead of four in 70, at the same width. The expected list has to be extended in the order
    // the panel uses.
    if (ApplicationUtils::detectDeveloperMode()) {
        expected << QStringLiteral("QRCode") << QStringLiteral("Facebook") << DataCompButtonV2().displayName(1);
        QCOMPARE(panel->height(), 140);
    } else {
        QCOMPARE(panel->height(), 70);
    }
    QCOMPARE(texts, expected);
    QCOMPARE(panel->width(), 300);
    // Each button carries a prototype of its kind.
    QVERIFY(buttons.first()->xml().contains(QLatin1String("DataCompMaps")));
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty()) {
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        panel->grab().save(shot + QStringLiteral("/additionalcomponents.png"));
    }
    delete panel;
}

void TestComponentPalette::additionalPanelHidesDuringADrag()
{
    ComponentPanelWidget palette(nullptr, mEditor.get());
    palette.show();
    QPointer<ExtendedCompPanel> panel = new ExtendedCompPanel(&palette, mEditor.get(), palette.moreComponentsButton());
    panel->showBelow();
    QVERIFY(panel->isVisible());
    // Emitting the signals by hand stands in for a real drag, which would need pointer events and
    // a running drag loop.
    emit panel->buttons().first()->dragEnter();
    QVERIFY(!panel->isVisible());
    // During the drag the panel is hidden but still alive, since the button that started the drag
    // belongs to it. It goes away only after dragFinished, and possibly not at once, so that check
    // polls.
    QVERIFY(panel->isDragging());
    emit panel->buttons().first()->dragFinished();
    QTRY_VERIFY(!panel);
}

void TestComponentPalette::paletteDisabledWhileGenerating()
{
    ComponentPanelWidget palette(nullptr, mEditor.get());
    // The signal's argument is the frozen state, the inverse of the palette's enabled state: true
    // disables it and false enables it again.
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(true);
    QVERIFY(!palette.isEnabled());
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(false);
    QVERIFY(palette.isEnabled());
}

void TestComponentPalette::clicksInsertFreshIdentifiers()
{
    DataCompText text;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&text);
    QVERIFY(button.isClickAllowed());
    // The signal carries the element XML as its first argument; the spy keeps both emissions so
    // they can be compared.
    QSignalSpy clicked(&button, &ButtonItemGenerator::clickXmlComponent);
    button.click();
    button.click();
    QCOMPARE(clicked.count(), 2);
    const QString first = clicked.at(0).first().toString();
    const QString second = clicked.at(1).first().toString();
    QCOMPARE(MObject::classNameOfXmlDatas(first), QStringLiteral("DataCompText"));
    const QStringList firstIds = identifiers(first);
    const QStringList secondIds = identifiers(second);
    // These counts also ensure that the lists are not empty, because the loop below would pass
    // trivially if the XML had failed to parse.
    QVERIFY(firstIds.filter(QStringLiteral("unid_comp=")).size() == 1);
    QVERIFY(firstIds.filter(QStringLiteral("sl_id=")).size() >= 1);
    for (const QString &id : firstIds)
        QVERIFY2(!secondIds.contains(id), qPrintable(id));
}

void TestComponentPalette::dragOnlyElementsWarn()
{
    DataRowJump jump;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&jump);
    QVERIFY(!button.isClickAllowed());
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        shown << (box ? box->text() : QString());
        return int(QMessageBox::Ok);
    });
    // The spy proves that the click ends at the message: no XML is emitted for a drag-only
    // element.
    QSignalSpy clicked(&button, &ButtonItemGenerator::clickXmlComponent);
    button.click();
    QCOMPARE(shown, QStringList{QStringLiteral("You can use this item by dragging with mouse")});
    QCOMPARE(clicked.count(), 0);

    // Dragging it works.
    std::unique_ptr<QMimeData> data(button.createDragMimeData());
    // The test sets no screen, so it relies on a new scene being on Lg. Under any other format
    // name data() would return nothing and the class name would not match.
    QCOMPARE(MObject::classNameOfXmlDatas(QString::fromUtf8(data->data(QStringLiteral("sl5Lg/xml")))),
             QStringLiteral("DataRowJump"));
}

void TestComponentPalette::dragPayloadFollowsScreen_data()
{
    // The MIME type itself names the screen, so a drop target can tell from the format alone which
    // screen the element was dragged on.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("format");
    QTest::newRow("Lg") << int(BScreenDefinition::Lg) << QStringLiteral("sl5Lg/xml");
    QTest::newRow("Md") << int(BScreenDefinition::Md) << QStringLiteral("sl5Md/xml");
    QTest::newRow("Xs") << int(BScreenDefinition::Xs) << QStringLiteral("sl5Xs/xml");
}

void TestComponentPalette::dragPayloadFollowsScreen()
{
    QFETCH(int, screen);
    QFETCH(QString, format);
    mEditor->scene()->setBScreen(screen);
    DataCompContactForm form;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&form);
    const QString before = button.xml();
    std::unique_ptr<QMimeData> data(button.createDragMimeData());
    // Exactly one format is offered, so the payload cannot be read under the name of another
    // screen.
    QCOMPARE(data->formats(), QStringList{format});
    const QString carried = QString::fromUtf8(data->data(format));
    // Creating the payload replaces the button's own XML as well: what is carried equals the new
    // text and differs from the text before the drag. Two drags from one button therefore do not
    // carry the same dump.
    QCOMPARE(carried, button.xml());
    QVERIFY(carried != before);

    // Text that is no element is carried as it stands.
    button.setXml(QStringLiteral("<dump class=\"QFile\"/>"));
    data.reset(button.createDragMimeData());
    QCOMPARE(data->data(format), QByteArray("<dump class=\"QFile\"/>"));
}

void TestComponentPalette::dragCursorWithoutIcon()
{
    QWidget source;
    // The drag is a child of the source widget, so it is declared after it and destroyed before
    // it. It is never executed; only its cursor pixmap is inspected.
    QDrag drag(&source);
    // The path names no existing resource, which exercises the case where the icon cannot be
    // loaded: the cursor must still come out at its full 40 by 40 size.
    setItemDragCursor(&drag, QStringLiteral(":/Components/toolbar/icon_items/NoSuchKind.png"));
    const QPixmap cursor = drag.dragCursor(Qt::MoveAction);
    QCOMPARE(cursor.size(), QSize(40, 40));
    const QImage image = cursor.toImage();
    // The arrows lie in the top-left corner; the icon's place stays empty.
    QVERIFY(qAlpha(image.pixel(13, 13)) > 0);
    QCOMPARE(qAlpha(image.pixel(35, 35)), 0);
}

void TestComponentPalette::clipboardButtonTakesElementsOnly()
{
    ButtonItemClipboard button(nullptr, mEditor.get());
    // Hidden explicitly, so that the later checks show whether onClipboardChanged() revealed the
    // button.
    button.hide();
    // Puts XML on the clipboard under the given format. The clipboard takes ownership of the mime
    // data, so it is not deleted here.
    auto offer = [](const QString &format, const QString &xml) {
        auto *data = new QMimeData;
        data->setData(format, xml.toUtf8());
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    };

    // Three offers follow, and only the last is accepted. Here the format fits the scene's screen,
    // but the class is not a page element, so the button stays hidden and stores nothing.
    offer(QStringLiteral("sl5Lg/xml"), QStringLiteral("<dump class=\"QFile\"><fileName>/etc/passwd</fileName></dump>"));
    button.onClipboardChanged();
    QVERIFY(button.isHidden());
    QVERIFY(button.xml().isEmpty());

    DataCompContactForm form;
    const QString xml = form.toString(QStringLiteral("dump"));
    // A genuine element, but offered under the Md format while the scene is on its initial screen,
    // so it is ignored.
    offer(QStringLiteral("sl5Md/xml"), xml);
    button.onClipboardChanged();
    QVERIFY(button.isHidden());

    offer(QStringLiteral("sl5Lg/xml"), xml);
    button.onClipboardChanged();
    QVERIFY(!button.isHidden());
    // The accepted XML is kept exactly as offered; it is not rewritten at this point, unlike the
    // text of a palette button when its drag data is created.
    QCOMPARE(button.xml(), xml);
    QCOMPARE(button.text(), QStringLiteral("One item to drag in clipboard"));
}

QTEST_MAIN(TestComponentPalette)
#include "tst_componentpalette.moc"
