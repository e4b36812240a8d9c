/*
 * Tests the suggestion popup of a QLineEdit, from typed text through the typing timer and the
 * search to the rows listed. Qt Test gives each test function and data row a fresh edit and
 * suggester through init() and cleanup(). Most tests set the value list and then call search(),
 * which invokes the slots for an edit and for the timeout directly and waits for the popup to
 * reach its final state. Tests of an empty or a replaced search call these slots themselves,
 * because search() waits for suggestions.
 */
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestThread.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestAutoSuggest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void quickTypingStartsOneSearch();
    void suggestions_data();
    void suggestions();
    void manyMatchesShowFiveRows();
    void emptyResultHidesPopup();
    void escapeAndReturnInPopup();
    void returnWithoutHighlightKeepsTypedText();
    void staleReportsAreIgnored();
    void replacedSlowSearchLeavesOnlyNewSuggestions();

private:
    // Runs one search for the text, as the typing timer would, and waits until it ends with
    // suggestions shown.
    bool search(const QString &text);
    // Reads the rows at the moment of the call, so a test that compares before and after has to
    // keep the earlier list.
    QStringList listed() const { return mSuggest->popup()->suggests(); }

    // Created without a parent in init(), so cleanup() has to delete it.
    QLineEdit *mEdit = nullptr;
    // Must not be used once the edit is deleted; cleanup() clears both pointers together.
    LineEditAutoSuggest *mSuggest = nullptr;
};

// If the QVERIFY fails, the function returns before mSuggest is set, and Qt Test then does not run
// the test function.
void TestAutoSuggest::init()
{
    mEdit = new QLineEdit;
    mEdit->resize(200, mEdit->sizeHint().height());
    mEdit->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEdit));
    mSuggest = new LineEditAutoSuggest(mEdit);
}

void TestAutoSuggest::cleanup()
{
    delete mEdit;
    mEdit = nullptr;
    mSuggest = nullptr;
}

bool TestAutoSuggest::search(const QString &text)
{
    LineEditAutoSuggestWidget *popup = mSuggest->popup();
    // Undo what an earlier search left: a visible popup whose height is still fixed would satisfy
    // the wait below at once, before the new search had reported anything.
    popup->hide();
    popup->setMinimumHeight(0);
    popup->setMaximumHeight(QWIDGETSIZE_MAX);
    // The text is handed over first, so that the timeout slot finds it when it starts the search.
    mSuggest->onTextEdited(text);
    mSuggest->onTimeout();
    // Only the end of a search with suggestions fixes the popup's height.
    const auto ended = [popup] {
        // After the reset above the limits are 0 and QWIDGETSIZE_MAX, so they differ until the
        // popup is sized again.
        return popup->minimumHeight() == popup->maximumHeight() && popup->isVisible();
    };
    // Gives false after five seconds, as for a text without matches.
    return QTest::qWaitFor(ended, 5000);
}

void TestAutoSuggest::quickTypingStartsOneSearch()
{
    auto *timer = mSuggest->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 100);
    mSuggest->setPredefinedSuggests({QStringLiteral("Paris")});
    // The spy has to exist before the typing, or a timeout could go uncounted.
    QSignalSpy timeouts(timer, &QTimer::timeout);

    // The keys go through the edit, which covers the connection that search() bypasses. Three
    // edits are to end in a single timeout.
    QTest::keyClicks(mEdit, QStringLiteral("par"));
    QVERIFY(timer->isActive());
    QCOMPARE(timeouts.count(), 0);
    QCOMPARE(mSuggest->lastEditedText(), QStringLiteral("par"));
    QVERIFY(timeouts.wait(5000));
    QCOMPARE(timeouts.count(), 1);
    // The search ends some time after the timeout, so the list is polled.
    QTRY_COMPARE_WITH_TIMEOUT(mSuggest->popup()->suggests(), QStringList{QStringLiteral("Paris")}, 5000);
    QVERIFY(!timer->isActive());
}

void TestAutoSuggest::suggestions_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    const QStringList cities = {QStringLiteral("Paris"), QStringLiteral("parking"),
                                QStringLiteral("Sparta"), QStringLiteral("Paris")};
    // The text begins Paris, parking and the second Paris, which keep their list order. Sparta
    // merely contains it and moves behind them, although it stands third. The duplicate stays.
    QTest::newRow("starting first, then containing")
            << cities << QStringLiteral("par")
            << QStringList{QStringLiteral("Paris"), QStringLiteral("parking"), QStringLiteral("Paris"),
                           QStringLiteral("Sparta")};
    // Case is ignored here too: Paris and paris both equal PARIS and drop out.
    QTest::newRow("a value equal to the text is left out")
            << QStringList{QStringLiteral("Paris"), QStringLiteral("paris"), QStringLiteral("Parisian")}
            << QStringLiteral("PARIS") << QStringList{QStringLiteral("Parisian")};
    // The text becomes "new york", but the values are not simplified: "a new  york" keeps its two
    // spaces and does not match.
    QTest::newRow("outer and inner white space simplified")
            << QStringList{QStringLiteral("old new york"), QStringLiteral("a new  york"),
                           QStringLiteral("New York City")}
            << QStringLiteral("  new   york ")
            << QStringList{QStringLiteral("New York City"), QStringLiteral("old new york")};
}

void TestAutoSuggest::suggestions()
{
    QFETCH(QStringList, values);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    mSuggest->setPredefinedSuggests(values);
    // A row has to expect at least one suggestion, since search() fails for an empty result.
    QVERIFY(search(typed));
    QCOMPARE(listed(), expected);
}

void TestAutoSuggest::manyMatchesShowFiveRows()
{
    QStringList values;
    for (int i = 0; i < 20; ++i)
        values << QStringLiteral("item %1").arg(i);
    // Contains the text without starting with it, so it would come last; the limit leaves it out.
    values << QStringLiteral("an item");
    mSuggest->setPredefinedSuggests(values);

    QVERIFY(search(QStringLiteral("item")));
    LineEditAutoSuggestWidget *popup = mSuggest->popup();
    // Of 21 matching values, 11 are listed, from item 0 to item 10.
    QCOMPARE(popup->suggestCount(), 11);
    QCOMPARE(listed().first(), QStringLiteral("item 0"));
    QCOMPARE(listed().last(), QStringLiteral("item 10"));
    // Five rows and 3 pixels: a row height of 18 gives 93. The other rows are reached by
    // scrolling.
    QCOMPARE(popup->height(), popup->sizeHintForRow(0) * 5 + 3);
    QVERIFY(popup->verticalScrollBar()->maximum() > 0);
    QVERIFY(popup->width() >= mEdit->width());
    QCOMPARE(popup->pos(), mEdit->mapToGlobal(QPoint(0, mEdit->height())));
}

void TestAutoSuggest::emptyResultHidesPopup()
{
    mSuggest->setPredefinedSuggests({QStringLiteral("Paris"), QStringLiteral("Lyon")});
    QVERIFY(search(QStringLiteral("par")));
    QVERIFY(mSuggest->popup()->isVisible());

    // The popup must be visible when the search without matches starts, or the wait below would
    // succeed without it.
    mSuggest->popup()->show();
    mSuggest->onTextEdited(QStringLiteral("zzz"));
    mSuggest->onTimeout();
    QTRY_VERIFY_WITH_TIMEOUT(!mSuggest->popup()->isVisible(), 5000);
}

void TestAutoSuggest::escapeAndReturnInPopup()
{
    mSuggest->setPredefinedSuggests({QStringLiteral("Paris"), QStringLiteral("parking")});
    // setText() does not emit textEdited, so this does not count as typing.
    mEdit->setText(QStringLiteral("par"));
    QVERIFY(search(QStringLiteral("par")));
    LineEditAutoSuggestWidget *popup = mSuggest->popup();

    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(mEdit->text(), QStringLiteral("par"));

    QVERIFY(search(QStringLiteral("par")));
    QSignalSpy edited(mEdit, &QLineEdit::textEdited);
    // Row 1 is parking, since both values begin with the text and keep their order.
    popup->setCurrentItem(popup->topLevelItem(1));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(mEdit->text(), QStringLiteral("parking"));
    // The choice is announced to listeners of the edit as typing would be.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toString(), QStringLiteral("parking"));
    // The choice does not start another search.
    QVERIFY(!mSuggest->findChild<QTimer *>()->isActive());
}

void TestAutoSuggest::returnWithoutHighlightKeepsTypedText()
{
    mSuggest->setPredefinedSuggests({QStringLiteral("Paris"), QStringLiteral("parking")});
    QTest::keyClicks(mEdit, QStringLiteral("par"));
    QVERIFY(search(QStringLiteral("par")));
    LineEditAutoSuggestWidget *popup = mSuggest->popup();
    // The search highlights no row by itself, so Return has nothing to take over.
    QVERIFY(!popup->currentItem());
    QSignalSpy edited(mEdit, &QLineEdit::textEdited);

    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(mEdit->text(), QStringLiteral("par"));
    QCOMPARE(edited.count(), 0);
    QVERIFY(!mSuggest->findChild<QTimer *>()->isActive());
}

void TestAutoSuggest::staleReportsAreIgnored()
{
    mSuggest->setPredefinedSuggests({QStringLiteral("Paris"), QStringLiteral("parking")});
    QVERIFY(search(QStringLiteral("par")));
    const QStringList current = listed();

    // Reports of a thread that is not the current search, as a replaced one still sends them.
    LineEditAutoSuggestThread stale;
    // The thread is never started and serves as a foreign sender. It lives in the test's own
    // thread, so the slots run inside each emit and the list can be compared right after.
    connect(&stale, &LineEditAutoSuggestThread::searchStarted, mSuggest, &LineEditAutoSuggest::onSearchStarted);
    connect(&stale, &LineEditAutoSuggestThread::suggestionFound, mSuggest, &LineEditAutoSuggest::onSuggestionFound);
    connect(&stale, &LineEditAutoSuggestThread::searchFinished, mSuggest, &LineEditAutoSuggest::onSearchFinished);
    emit stale.searchStarted();
    emit stale.suggestionFound(QStringLiteral("Stale"));
    emit stale.searchFinished();
    QCOMPARE(listed(), current);
    QVERIFY(mSuggest->popup()->isVisible());
}

void TestAutoSuggest::replacedSlowSearchLeavesOnlyNewSuggestions()
{
    // Every value is looked at twice before the few that contain the text are reported.
    QStringList many;
    many.reserve(100000);
    // The condition holds for 8999, 17999 and so on up to 98999, so 11 of the 100000 values
    // contain zq.
    for (int i = 0; i < 100000; ++i)
        many << (i % 9000 == 8999 ? QStringLiteral("value zq %1").arg(i) : QStringLiteral("value %1").arg(i));
    mSuggest->setPredefinedSuggests(many);
    mSuggest->onTextEdited(QStringLiteral("zq"));
    // Not awaited, so this search may still be running when the next one replaces it.
    mSuggest->onTimeout();

    mSuggest->setPredefinedSuggests({QStringLiteral("Paris"), QStringLiteral("parking")});
    const QStringList expected = {QStringLiteral("Paris"), QStringLiteral("parking")};
    QVERIFY(search(QStringLiteral("par")));
    // A late report of the first search would show here as an extra row with zq.
    QCOMPARE(listed(), expected);
}

// The moc output is included after the class because the class with Q_OBJECT is defined in this
// .cpp file.
QTEST_MAIN(TestAutoSuggest)
#include "tst_autosuggest.moc"
