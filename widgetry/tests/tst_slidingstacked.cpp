/*
 * Drives a three-page stack through its animated slides and compares the state right after a slide
 * starts with the state once animationFinished() arrives. Tests begin with fill(), attach a signal
 * spy before the slide so that no signal is missed, and then wait on it. Between the two moments
 * the stack is active, and the current index still names the page being left.
 */
#include "widgetry/Widgets/SlidingStackedWidget/SlidingStackedWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestSlidingStacked : public QObject
{
    Q_OBJECT

private slots:
    void slideInNextWraps_data();
    void slideInNextWraps();
    void slideInPrevWrapsLeftToRight();
    void slideToCurrentIndexStaysIdle();
    void secondSlideDuringRunningOneIsIgnored();
    void verticalSlideMovesDown();

private:
    // Three labelled pages, shown, with fast slides.
    void fill(SlidingStackedWidget &stack);
};

// The first page added becomes the current one, so tests start at index 0. A failed QVERIFY here
// returns from this helper only, and the calling test goes on.
void TestSlidingStacked::fill(SlidingStackedWidget &stack)
{
    for (int i = 0; i < 3; ++i)
        stack.addWidget(new QLabel(QString::number(i)));
    stack.resize(200, 100);
    stack.setSpeed(30);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
}

void TestSlidingStacked::slideInNextWraps_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("slides");
    QTest::newRow("wrap on") << true << true;
    QTest::newRow("wrap off") << false << false;
}

void TestSlidingStacked::slideInNextWraps()
{
    QFETCH(bool, wrap);
    QFETCH(bool, slides);

    SlidingStackedWidget stack;
    fill(stack);
    // On the last page, so that the next page exists only by wrapping to 0.
    stack.setCurrentIndex(2);
    stack.setWrap(wrap);
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);

    stack.slideInNext();
    QCOMPARE(stack.isActive(), slides);
    // Without a slide no signal would come, and the wait below would run into its limit.
    if (!slides) {
        QCOMPARE(stack.currentIndex(), 2);
        return;
    }
    // Right to left: page 0 starts one width to the right and the current index is unchanged.
    QCOMPARE(stack.widget(0)->pos(), QPoint(stack.frameRect().width(), 0));
    QCOMPARE(stack.currentIndex(), 2);
    // 5000 ms is only the upper limit; the wait ends with the first signal.
    QVERIFY(finished.wait(5000));
    QCOMPARE(stack.currentIndex(), 0);
    QCOMPARE(stack.widget(0)->pos(), QPoint(0, 0));
    // The page left is hidden and back where it was.
    QVERIFY(!stack.widget(2)->isVisible());
    // The slide moved this page out of view. Its position is reset so that it is in place when it
    // is next shown.
    QCOMPARE(stack.widget(2)->pos(), QPoint(0, 0));
    QVERIFY(!stack.isActive());
}

void TestSlidingStacked::slideInPrevWrapsLeftToRight()
{
    SlidingStackedWidget stack;
    fill(stack);
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);

    stack.slideInPrev();
    // Page 2 comes in from the left: 200 wide gives a start at x -200. Wrapping works here without
    // a call to setWrap().
    QCOMPARE(stack.widget(2)->pos(), QPoint(-stack.frameRect().width(), 0));
    QVERIFY(finished.wait(5000));
    QCOMPARE(stack.currentIndex(), 2);
}

void TestSlidingStacked::slideToCurrentIndexStaysIdle()
{
    SlidingStackedWidget stack;
    fill(stack);
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);

    // Page 0 is already current. If this request marked the stack active, the next slide would be
    // ignored as a second one.
    stack.slideInIdx(0);
    QVERIFY(!stack.isActive());
    // Still free to slide afterwards.
    stack.slideInIdx(1);
    QVERIFY(stack.isActive());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.count(), 1);
}

void TestSlidingStacked::secondSlideDuringRunningOneIsIgnored()
{
    SlidingStackedWidget stack;
    fill(stack);
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);

    stack.slideInIdx(1);
    // Dropped, not queued: the stack ends on page 1, and page 2 has to be asked for again once the
    // first slide is over.
    stack.slideInIdx(2);
    QVERIFY(finished.wait(5000));
    QCOMPARE(stack.currentIndex(), 1);
    QVERIFY(!stack.widget(2)->isVisible());

    stack.slideInIdx(2);
    QVERIFY(finished.wait(5000));
    QCOMPARE(stack.currentIndex(), 2);
    // One signal for each slide that ran, none for the dropped request.
    QCOMPARE(finished.count(), 2);
}

void TestSlidingStacked::verticalSlideMovesDown()
{
    SlidingStackedWidget stack;
    fill(stack);
    stack.setVerticalMode();
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);

    stack.slideInIdx(1);
    // The page starts one height above the view, at y -100 for a 100 high stack, and comes down to
    // 0.
    QCOMPARE(stack.widget(1)->pos(), QPoint(0, -stack.frameRect().height()));
    QVERIFY(finished.wait(5000));
    QCOMPARE(stack.widget(1)->pos(), QPoint(0, 0));
}

QTEST_MAIN(TestSlidingStacked)
#include "tst_slidingstacked.moc"
