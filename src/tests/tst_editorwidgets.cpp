/*
 * Checks editor widgets one at a time: the suggestion search with its pop-up, the style combo, the
 * stacked widget, the list of hidden items and a slider. The search is tested at two levels:
 * searchOf() runs the thread alone and records its signals, while other tests type into a line
 * edit and wait for timer, thread and pop-up. A scratch project is opened before the first test
 * and closed after the last. The style tests share one TextStyleManager, so a row that empties it
 * has to refill it.
 */
#include "src/Components/Text/ItemCompText.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/FramePageEditor/Hiding/ListHiddenDelegate.h"
#include "src/FramePageEditor/Hiding/ListHiddenItemWidget.h"
#include "src/common/BasicControls/AutoSuggestThread.h"
#include "src/common/BasicControls/AutoSuggestWidget.h"
#include "src/common/BasicControls/ComboTextEditor.h"
#include "src/common/BasicControls/LineEditAutoSuggest.h"
#include "src/common/BasicControls/SliderListView.h"
#include "src/common/BasicControls/StackedWidget/StackedWidget.h"
#include "testsupport/LogCapture.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs one search to its end and gives what it reported, in order.
QStringList searchOf(const QStringList &list, const QString &text, QStringList *events = nullptr)
{
    auto *thread = new AutoSuggestThread(list, text);
    QStringList found;
    QStringList seen;
    // These connections name no receiver, so the lambdas run at once in whichever thread emits.
    // They write to locals of this function, which are read after the wait below.
    QObject::connect(thread, &AutoSuggestThread::searchStarted, [&seen] { seen << QStringLiteral("started"); });
    QObject::connect(thread, &AutoSuggestThread::suggestionFound, [&found, &seen](const QString &entry) {
        found << entry;
        seen << entry;
    });
    QObject::connect(thread, &AutoSuggestThread::searchFinished, [&seen] { seen << QStringLiteral("finished"); });
    // The spy and the connections are set up before start(), so that early signals are not missed.
    QSignalSpy done(thread, &QThread::finished);
    thread->start();
    done.wait(5000);
    QCoreApplication::processEvents();
    // Callers that care about the order get the entries framed by "started" and "finished"; the
    // others leave the pointer null.
    if (events)
        *events = seen;
    return found;
}

} // namespace

class TestEditorWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void prefixFirstThenContainsNeverEqual();
    void atMostElevenSuggestions();
    void blankTextOnlyStartsAndFinishes();
    void returnWritesRowOnceWithoutNewSearch();
    void typingFillsThePopup();
    void styleTooltips_data();
    void styleTooltips();
    void returnEmitsCurrentItemText();
    void stackRefusesOutOfRange_data();
    void stackRefusesOutOfRange();
    void hiddenRowDrawsItsKind();
    void sliderStyle();

private:
    // A member, so the folder lasts through all the tests and is deleted with the test object,
    // after cleanupTestCase() has closed the project.
    QTemporaryDir mScratch;
};

void TestEditorWidgets::initTestCase()
{
    QVERIFY(mScratch.isValid());
    const QString folder = mScratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // This temporary object only writes the project file; the shared instance is the one that
    // opens it.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestEditorWidgets::cleanupTestCase()
{
    Project::instance()->closeProject();
}

void TestEditorWidgets::prefixFirstThenContainsNeverEqual()
{
    // For "sans", "SANS" is equal apart from case and is left out. "Sans Serif" starts with the
    // text and comes first, and "Open Sans" merely contains it and follows, although it stands
    // first in the list.
    const QStringList list = {QStringLiteral("Open Sans"), QStringLiteral("SANS"), QStringLiteral("Sans Serif")};
    QCOMPARE(searchOf(list, QStringLiteral("sans")), QStringList({"Sans Serif", "Open Sans"}));
    // A duplicated prefix entry is offered once per copy, never again among the others.
    const QStringList twice = {QStringLiteral("Roboto"), QStringLiteral("Slab Roboto"), QStringLiteral("Roboto")};
    QCOMPARE(searchOf(twice, QStringLiteral("rob")), QStringList({"Roboto", "Roboto", "Slab Roboto"}));
}

void TestEditorWidgets::atMostElevenSuggestions()
{
    QStringList list;
    // Twelve entries, "Font 0" to "Font 11", match by prefix. The limit of 11 is reached at "Font
    // 10", so "Font 11" and the containing match "My Font" are both dropped.
    for (int i = 0; i < 12; ++i)
        list << QStringLiteral("Font %1").arg(i);
    list << QStringLiteral("My Font");
    QStringList events;
    const QStringList found = searchOf(list, QStringLiteral("font"), &events);
    QCOMPARE(found.size(), AutoSuggestThread::MaxSuggestions);
    // The plain number pins the constant itself, which the line above would accept at another
    // value.
    QCOMPARE(found.size(), 11);
    QCOMPARE(found.last(), QStringLiteral("Font 10"));
    // Reaching the limit must still end with the finished signal, which listeners may wait for.
    QCOMPARE(events.last(), QStringLiteral("finished"));
}

void TestEditorWidgets::blankTextOnlyStartsAndFinishes()
{
    QStringList events;
    // An empty text is a prefix of any string, so without a special case "Arial" would be offered
    // here.
    QVERIFY(searchOf({QStringLiteral("Arial")}, QString(), &events).isEmpty());
    QCOMPARE(events, QStringList({"started", "finished"}));

    // Through the line edit: a blank text clears and hides the pop-up.
    QLineEdit edit;
    edit.show();
    // Declared after the edit, so it is destroyed first and leaves the edit's children before the
    // edit deletes them.
    BasicControls::LineEditAutoSuggest suggest(&edit);
    suggest.setSuggestions({QStringLiteral("Arial")});
    // Puts in a row by hand, so that there is something to clear.
    suggest.popup()->addSuggestion(QStringLiteral("old"));
    // Three spaces make a text that is blank but not empty, which has to be treated like no text.
    QTest::keyClicks(&edit, QStringLiteral("   "));
    QTRY_COMPARE(suggest.popup()->topLevelItemCount(), 0);
    QTRY_VERIFY(!suggest.popup()->isVisible());
}

void TestEditorWidgets::returnWritesRowOnceWithoutNewSearch()
{
    QLineEdit edit;
    edit.show();
    // Created with new and never deleted here: the edit is its parent and deletes it.
    auto *suggest = new BasicControls::LineEditAutoSuggest(&edit);
    QCOMPARE(suggest->parent(), &edit);
    suggest->setSuggestions({QStringLiteral("Lato"), QStringLiteral("Lora")});
    AutoSuggestWidget *popup = suggest->popup();
    // Rows are added directly rather than by typing, so no search has been started and the timer
    // check below speaks for the Return key alone.
    popup->addSuggestion(QStringLiteral("Lato"));
    popup->addSuggestion(QStringLiteral("Lora"));
    QVERIFY(!popup->currentItem());
    popup->setCurrentItem(popup->topLevelItem(1));
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    // The key goes to the pop-up, not to the edit; the pop-up has to pass the chosen row on.
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("Lora"));
    // QLineEdit does not emit textEdited for setText(), so this single signal shows that a chosen
    // row is announced as if the user had typed it.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toString(), QStringLiteral("Lora"));
    // A running timer would mean that the written text had set off another search, which could
    // open the pop-up again.
    QVERIFY(!suggest->timer()->isActive());
    QVERIFY(!popup->isVisible());

    // Escape and a press outside the pop-up only close it: the press is left to what lies under it.
    popup->show();
    // The point is in the pop-up's own coordinates, so (-5, -5) lies just outside its top left
    // corner.
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QVERIFY(!popup->isVisible());
    popup->show();
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    // Still one signal: closing by a press or by Escape wrote nothing into the edit.
    QCOMPARE(edited.count(), 1);
}

void TestEditorWidgets::typingFillsThePopup()
{
    QLineEdit edit;
    edit.resize(200, 24);
    edit.show();
    BasicControls::LineEditAutoSuggest suggest(&edit);
    suggest.setSuggestions({QStringLiteral("Merriweather"), QStringLiteral("Montserrat"), QStringLiteral("Lora")});
    QTest::keyClicks(&edit, QStringLiteral("m"));
    // Typing only starts the timer; the search waits for its 100 ms, so this is checked before the
    // event loop runs again.
    QVERIFY(suggest.timer()->isActive());
    QCOMPARE(suggest.timer()->interval(), 100);
    // "m" matches "Merriweather" and "Montserrat" regardless of case, and "Lora" has no m. Polling
    // covers both the delay and the thread.
    QTRY_COMPARE(suggest.popup()->topLevelItemCount(), 2);
    QTRY_VERIFY(suggest.popup()->isVisible());
    QCOMPARE(suggest.popup()->topLevelItem(0)->text(0), QStringLiteral("Merriweather"));
    QTRY_VERIFY(suggest.popup()->minimumWidth() >= edit.width());
}

void TestEditorWidgets::styleTooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withStyles");
    QTest::addColumn<QString>("tooltip");
    // "Styles" is the placeholder, and its hint depends on whether there are styles to choose
    // from. A trailing asterisk becomes "(Modified)", and another name is shown as it is.
    QTest::newRow("placeholder, styles") << "Styles" << true << "Choose a style to apply - style selection combo";
    QTest::newRow("placeholder, none") << "Styles" << false << "Create a new style first - style selection combo";
    QTest::newRow("modified") << "Title*" << true << "Title (Modified)";
    QTest::newRow("other name") << "Old style" << true << "Old style";
}

void TestEditorWidgets::styleTooltips()
{
    QFETCH(QString, name);
    QFETCH(bool, withStyles);
    QFETCH(QString, tooltip);
    TextStyleManager *manager = TextStyleManager::instance();
    QList<TextStyle *> taken;
    // The styles are removed from the shared manager while looping over a separate list, and the
    // end of the test adds them back for the rows that follow.
    if (!withStyles) {
        taken = manager->styles();
        for (TextStyle *style : qAsConst(taken))
            manager->removeStyle(style);
    }
    // Rows with styles add none themselves: they rely on the manager already holding some.
    QCOMPARE(manager->styles().isEmpty(), !withStyles);

    ComboTextEditor combo;
    combo.addItems({QStringLiteral("Body"), QStringLiteral("Title")});
    // Starts on a real item, so that the -1 checked below can only come from showStyle().
    combo.setCurrentIndex(0);
    combo.showStyle(name);
    // "Title*" is not the item "Title": without an exact match nothing is selected, and the name
    // is kept as custom text.
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(combo.hasCustomText());
    QCOMPARE(combo.currentStyleName(), name);
    QCOMPARE(combo.toolTip(), tooltip);
    // The closed combo shows the custom text.
    combo.resize(160, 26);
    // grab() renders the combo without showing it on screen.
    const QImage shown = combo.grab().toImage();
    QVERIFY(!shown.isNull());
    // With this variable set, the picture is saved in the working directory, with spaces in the
    // row's name turned into underscores, as in style_combo_other_name.png.
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS"))
        shown.save(QStringLiteral("style_combo_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));

    // Choosing an item ends the custom text.
    combo.setCurrentIndex(1);
    QVERIFY(!combo.hasCustomText());
    QCOMPARE(combo.currentStyleName(), QStringLiteral("Title"));
    QCOMPARE(combo.toolTip(), QStringLiteral("Title"));
    // A known name selects its item.
    combo.showStyle(QStringLiteral("Body"));
    QCOMPARE(combo.currentIndex(), 0);
    QVERIFY(!combo.hasCustomText());

    for (TextStyle *style : qAsConst(taken))
        manager->addStyle(style);
}

void TestEditorWidgets::returnEmitsCurrentItemText()
{
    ComboTextEditor combo;
    combo.addItems({QStringLiteral("Body"), QStringLiteral("Title")});
    QSignalSpy activated(&combo, &ComboTextEditor::editActivated);
    combo.setCurrentIndex(1);
    // The combo answers when the key is released, so a release is sent without a press.
    QTest::keyRelease(&combo, Qt::Key_Return);
    combo.showStyle(QStringLiteral("Title*"));
    QTest::keyRelease(&combo, Qt::Key_Enter);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0).first().toString(), QStringLiteral("Title"));
    // Custom text is not an item: with nothing selected, the signal carries an empty text instead
    // of "Title*".
    QVERIFY(activated.at(1).first().toString().isEmpty());
}

void TestEditorWidgets::stackRefusesOutOfRange_data()
{
    QTest::addColumn<int>("index");
    // With two widgets the valid indexes are 0 and 1, so 2 is the first one past the end.
    QTest::newRow("count") << 2;
    QTest::newRow("negative") << -1;
}

void TestEditorWidgets::stackRefusesOutOfRange()
{
    QFETCH(int, index);
    StackedWidget stack;
    auto *first = new QWidget;
    auto *second = new QWidget;
    QCOMPARE(stack.addWidget(first), 0);
    QCOMPARE(stack.addWidget(second), 1);
    stack.show();
    // Moves away from 0 first, so that a refused index can be told from a fall back to the first
    // widget.
    stack.setCurrentIndex(1);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());

    // The capture begins after the valid calls, so what it finds comes from the refused one.
    LogCapture log;
    stack.setCurrentIndex(index);
    QCOMPARE(stack.currentIndex(), 1);
    QCOMPARE(stack.currentWidget(), second);
    QVERIFY(second->isVisible());
    QVERIFY(log.contains(QStringLiteral("mWidgets.count()"), 4));
    QVERIFY(log.contains(QStringLiteral("index="), 4));
}

void TestEditorWidgets::hiddenRowDrawsItsKind()
{
    // The class name loses its "ItemComp" or plain "Item" prefix, and the rest names the picture
    // file.
    QCOMPARE(ListHiddenDelegate::iconPath(QStringLiteral("ItemCompText")), QStringLiteral(":/Components/toolbar/Text.png"));
    QCOMPARE(ListHiddenDelegate::iconPath(QStringLiteral("ItemRow")), QStringLiteral(":/Components/toolbar/Row.png"));

    ItemCompText text;
    ListHiddenItemWidget list;
    QListWidgetItem *row = list.addHiddenItem(&text);
    auto *delegate = qobject_cast<ListHiddenDelegate *>(list.itemDelegate());
    QVERIFY(delegate);
    // A hand-made option of 240 by 30 px lets the delegate paint without the list being shown.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 30);
    option.font = list.font();
    const QModelIndex index = list.model()->index(list.row(row), 0);
    QCOMPARE(delegate->sizeHint(option, index).height(), 30);

    QImage drawn(240, 30, QImage::Format_ARGB32);
    // Starts transparent, so the white found later must have been painted by the delegate.
    drawn.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&drawn);
        delegate->paint(&painter, option, index);
    }
    // The icon square: 30 px high less 2 px on each side, 2 px right of the 5 px bar.
    const QRect iconRect(7, 2, 26, 26);
    QImage expected(240, 30, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        // The icon is scaled to 26 px here too, so the expected picture needs the same smoothing
        // to match pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap icon(QStringLiteral(":/Components/toolbar/Text.png"));
        // A missing icon would draw nothing and leave plain white to compare against.
        QVERIFY(!icon.isNull());
        painter.drawPixmap(iconRect, icon);
    }
    QCOMPARE(drawn.copy(iconRect), expected.copy(iconRect));
    // White background, the bar in the item's colour.
    QCOMPARE(drawn.pixelColor(200, 1), QColor(Qt::white));
    // x = 2 lies inside the 5 px bar and y = 15 at half the row's height.
    QCOMPARE(drawn.pixelColor(2, 15), text.frameColor());

    // The row goes with its item.
    {
        auto *gone = new ItemCompText;
        list.addHiddenItem(gone);
        QCOMPARE(list.count(), 2);
        // Deleting the item directly, without telling the list, must take its row away; the row of
        // the first item stays.
        delete gone;
    }
    QCOMPARE(list.count(), 1);
}

void TestEditorWidgets::sliderStyle()
{
    SliderListView slider;
    QCOMPARE(slider.orientation(), Qt::Horizontal);
    const QString sheet = slider.styleSheet();
    QVERIFY(sheet.indexOf(QStringLiteral("groove:horizontal")) < sheet.indexOf(QStringLiteral("handle:horizontal")));
    // The negative margin lets the handle stand out 8 px above and below the groove.
    QVERIFY(sheet.contains(QStringLiteral("margin: -8px 0")));
    QVERIFY(sheet.contains(QStringLiteral("sub-page:vertical { background: pink; }")));
}

QTEST_MAIN(TestEditorWidgets)
#include "tst_editorwidgets.moc"
