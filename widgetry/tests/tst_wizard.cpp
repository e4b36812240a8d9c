/*
 * Drives a wizard and its slides without a user: slides are added under keys, the navigation slots
 * or buttons are triggered, and the current slide, the visible buttons and the slide callbacks are
 * compared with what is expected. Test subclasses open protected members and count the calls a
 * slide receives. Most tests never show the wizard, so button visibility is asked relative to it.
 * Those that check closing or layout show it first. The rest covers refused keys, final, error and
 * interrupt slides, progress bars, the side picture and the title and footer.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/SlidingStackedWidget/SlidingStackedWidget.h"
#include "widgetry/Wizard/Wizard.h"
#include "widgetry/Wizard/WizardSlide.h"
#include "widgetry/Wizard/WizardSlideAskInterrupt.h"
#include "widgetry/Wizard/WizardSlideError.h"
#include "widgetry/Wizard/WizardSlideFinish.h"
#include "widgetry/Wizard/WizardSlideProgress.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Exposes the protected operations a concrete wizard uses.
class TestWizard : public Wizard
{
public:
    using Wizard::addSlide;
    using Wizard::canCloseWizardWithoutAnyQuestions;
    using Wizard::hideFooter;
    using Wizard::setSlideTitle;

    // These lookups go by object name through the whole child tree. They return null if the name
    // in the wizard changes, and the tests use the result unchecked.
    QAbstractButton *finishButton() const { return findChild<QAbstractButton *>(QStringLiteral("finishButton")); }
    QWidget *panel() const { return findChild<QWidget *>(QStringLiteral("widget_panel")); }
    QWidget *footer() const { return findChild<QWidget *>(QStringLiteral("footerWidget")); }
    // Counts the pages actually placed in the stack, which shows whether a refused slide got in
    // despite the logged error.
    int stackCount() const { return findChild<SlidingStackedWidget *>()->count(); }
};

// Counts what the wizard asks of it; may hold the user back.
class CountingSlide : public WizardSlide
{
public:
    // A value of -1 means that no key is set for that direction, which hides the matching button.
    explicit CountingSlide(QWidget *parent = nullptr, int next = -1, int previous = -1)
        : WizardSlide(parent)
    {
        setIdNextSlide(next);
        setIdPreviousSlide(previous);
    }

    void onSlideGoNext() override { ++goNextCount; }
    // The wizard asks this before it leaves the slide forward. Changing ready does not notify the
    // wizard, so a test must call refreshButtonNext() afterwards.
    bool readyToGoNext() override { return ready; }
    void onSlideShow() override { ++showCount; }

    bool ready = true;
    int goNextCount = 0;
    int showCount = 0;
};

// Opens onInterruptWizard, a protected slot, to the test.
class AskInterruptSlide : public WizardSlideAskInterrupt
{
public:
    using WizardSlideAskInterrupt::WizardSlideAskInterrupt;
    using WizardSlideAskInterrupt::onInterruptWizard;
};

// isVisible() is false for every child of a window that is not shown. isVisibleTo() tells whether
// the widget would appear if the wizard were, so hidden buttons can be told apart in a wizard that
// was never opened.
bool shown(const QWidget *widget, const QWidget *wizard)
{
    return widget->isVisibleTo(wizard);
}

} // namespace

class TestWizardSuite : public QObject
{
    Q_OBJECT

private slots:
    void keylessSlidesGetSuccessiveKeys();
    void explicitKeysWalkForwardAndBack();
    void slideNotReadyHoldsNext();
    void invalidKeysAreLoggedAndRefused_data();
    void invalidKeysAreLoggedAndRefused();
    void finalSlidesBuiltBeforeAnySlideIsCurrent();
    void errorShowsClose_data();
    void errorShowsClose();
    void askInterruptSlide();
    void addingWhileShownKeepsCurrentSlide();
    void progressSlideBars();
    void panelPicture_data();
    void panelPicture();
    void titleAndFooter();
};

// Slides added without a key get 0, 1 and 2 in turn, and the first one added becomes current and
// is shown once.
void TestWizardSuite::keylessSlidesGetSuccessiveKeys()
{
    TestWizard wizard;
    auto *first = new CountingSlide;
    auto *second = new CountingSlide;
    auto *third = new CountingSlide;
    wizard.addSlide(first);
    wizard.addSlide(second);
    wizard.addSlide(third);

    QCOMPARE(wizard.currentSlide(), first);
    QCOMPARE(first->showCount, 1);
    // The slides name no neighbours, so neither navigation button is offered, although the slots
    // called below still move.
    QVERIFY(!shown(wizard.buttonPrevious(), &wizard));
    QVERIFY(!shown(wizard.buttonNext(), &wizard));
    QVERIFY(!shown(wizard.finishButton(), &wizard));
    QCOMPARE(first->parentWizard(), &wizard);

    wizard.requestChangeIndex(2);
    QCOMPARE(wizard.currentSlide(), third);
    wizard.requestChangeIndex(1);
    QCOMPARE(wizard.currentSlide(), second);
    // Key 3 does not exist: the request is ignored and the current slide stays.
    wizard.requestChangeIndex(3);
    QCOMPARE(wizard.currentSlide(), second);

    // Without keys, Next goes to the following key.
    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), third);
    // No key follows the last slide, so Next stays where it is.
    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), third);
    wizard.onPrevious();
    QCOMPARE(wizard.currentSlide(), second);
}

void TestWizardSuite::explicitKeysWalkForwardAndBack()
{
    TestWizard wizard;
    auto *first = new CountingSlide(nullptr, 1, -1);
    auto *second = new CountingSlide(nullptr, 2, 0);
    auto *third = new CountingSlide(nullptr, -1, 1);
    wizard.addSlide(0, first);
    wizard.addSlide(1, second);
    wizard.addSlide(2, third);
    // The spy has to be connected before the move, as it records only signals sent after its
    // creation.
    QSignalSpy aboutToShow(second, &WizardSlide::aboutToShow);

    QVERIFY(shown(wizard.buttonNext(), &wizard));
    QVERIFY(!shown(wizard.buttonPrevious(), &wizard));

    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), second);
    // The slide being left gets the callback, not the one being entered.
    QCOMPARE(first->goNextCount, 1);
    QCOMPARE(aboutToShow.count(), 1);
    QVERIFY(shown(wizard.buttonPrevious(), &wizard));
    QVERIFY(shown(wizard.buttonNext(), &wizard));

    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), third);
    // Marked final while it is already current: the wizard must swap Next for Finish at once,
    // without another slide change.
    third->setFinalSlide();
    QVERIFY(shown(wizard.finishButton(), &wizard));
    QVERIFY(!shown(wizard.buttonNext(), &wizard));
    QCOMPARE(wizard.finishButton()->text(),
             LocalisationTools::trQtMessages(LocalisationTools::MsgWizardDone));
    QVERIFY(wizard.canCloseWizardWithoutAnyQuestions());

    // Back neither asks readyToGoNext nor runs onSlideGoNext.
    third->ready = false;
    wizard.onPrevious();
    QCOMPARE(wizard.currentSlide(), second);
    QCOMPARE(third->goNextCount, 0);
    // Whether the wizard may close without asking follows the current slide, so leaving the final
    // one takes the permission away.
    QVERIFY(!wizard.canCloseWizardWithoutAnyQuestions());
}

void TestWizardSuite::slideNotReadyHoldsNext()
{
    TestWizard wizard;
    auto *first = new CountingSlide(nullptr, 1);
    auto *second = new CountingSlide(nullptr, -1, 0);
    first->ready = false;
    wizard.addSlide(0, first);
    wizard.addSlide(1, second);

    QVERIFY(!wizard.buttonNext()->isEnabled());
    // Calls the slot directly, past the disabled button: the slide's readiness is checked here
    // too, and a refused move does not run onSlideGoNext.
    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), first);
    QCOMPARE(first->goNextCount, 0);

    first->ready = true;
    // Needed before the click, because a disabled button ignores the mouse.
    wizard.refreshButtonNext();
    QVERIFY(wizard.buttonNext()->isEnabled());
    QTest::mouseClick(wizard.buttonNext(), Qt::LeftButton);
    QCOMPARE(wizard.currentSlide(), second);
    QCOMPARE(first->goNextCount, 1);
}

void TestWizardSuite::invalidKeysAreLoggedAndRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    // Key 0 is taken by the slide added first in the test, which makes this row the duplicate.
    QTest::newRow("duplicate") << 0 << QStringLiteral("Wizard - stack index already existing");
    QTest::newRow("negative") << -1 << QStringLiteral("Wizard - negative stack index");
}

void TestWizardSuite::invalidKeysAreLoggedAndRefused()
{
    QFETCH(int, key);
    QFETCH(QString, message);

    TestWizard wizard;
    auto *first = new CountingSlide;
    wizard.addSlide(0, first);
    // Lives on the stack, since a refused slide is not taken over by the wizard. Declared after
    // the wizard, it is also destroyed before it.
    CountingSlide refused;

    LogCapture log;
    wizard.addSlide(key, &refused);
    QVERIFY(log.contains(message, 4));
    QCOMPARE(wizard.stackCount(), 1);
    QVERIFY(!refused.parentWizard());
    QCOMPARE(wizard.currentSlide(), first);
}

void TestWizardSuite::finalSlidesBuiltBeforeAnySlideIsCurrent()
{
    TestWizard wizard;
    // Both mark themselves final while the wizard has no current slide.
    auto *finish = new WizardSlideFinish(&wizard);
    auto *error = new WizardSlideError(&wizard);
    QCOMPARE(finish->parentWizard(), &wizard);
    QVERIFY(finish->isFinishSlide());
    QVERIFY(error->isFinishSlide());

    // Nothing to act on yet: navigation and buttons do nothing.
    wizard.onNext();
    wizard.onPrevious();
    wizard.refreshButtonNext();
    QVERIFY(!wizard.currentSlide());
    QVERIFY(!wizard.canCloseWizardWithoutAnyQuestions());
    QVERIFY(!shown(wizard.finishButton(), &wizard));

    // Without a parent wizard a slide only stores its flags.
    WizardSlideError orphan;
    QVERIFY(!orphan.parentWizard());
    orphan.setErrorOccured();
    QVERIFY(orphan.errorOccured());
    QVERIFY(orphan.isFinishSlide());

    auto *start = new CountingSlide;
    wizard.addSlide(start);
    wizard.addSlide(finish);
    QCOMPARE(wizard.currentSlide(), start);
    // The final slide is in the stack but not current, so its flag has no effect on the buttons
    // yet.
    QVERIFY(!shown(wizard.finishButton(), &wizard));
    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), finish);
    QVERIFY(shown(wizard.finishButton(), &wizard));
    QVERIFY(!shown(wizard.buttonNext(), &wizard));
    // Reaching a final slide is not an error in itself: only the error flag changes the wizard's
    // outcome.
    QVERIFY(!wizard.errorOccured());
}

void TestWizardSuite::errorShowsClose_data()
{
    QTest::addColumn<bool>("errorSlide");
    // An error can reach the wizard in two ways: by moving to a slide made for errors, or by an
    // ordinary slide reporting one while it stays current. Both must end with the same buttons.
    QTest::newRow("switch to the error slide") << true;
    QTest::newRow("error reported by a slide") << false;
}

void TestWizardSuite::errorShowsClose()
{
    QFETCH(bool, errorSlide);

    TestWizard wizard;
    auto *first = new CountingSlide(nullptr, 1);
    auto *error = new WizardSlideError;
    error->setErrorString(QStringLiteral("disk full"));
    wizard.addSlide(0, first);
    wizard.addSlide(1, error);
    QVERIFY(!shown(wizard.finishButton(), &wizard));

    if (errorSlide) {
        wizard.requestChangeIndex(1);
        QCOMPARE(error->errorString(), QStringLiteral("disk full"));
    } else {
        first->setErrorOccured();
        QVERIFY(wizard.errorOccured());
        QVERIFY(wizard.canCloseWizardWithoutAnyQuestions());
    }
    QVERIFY(shown(wizard.finishButton(), &wizard));
    // In the second row the current slide still names key 1 as its successor, yet the error hides
    // Next all the same.
    QVERIFY(!shown(wizard.buttonNext(), &wizard));
    QCOMPARE(wizard.finishButton()->text(), LocalisationTools::trQtMessages(LocalisationTools::MsgClose));

    // Finish closes the dialog rejected.
    wizard.show();
    QSignalSpy rejected(&wizard, &QDialog::rejected);
    QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!wizard.isVisible());
}

void TestWizardSuite::askInterruptSlide()
{
    TestWizard wizard;
    auto *first = new CountingSlide(nullptr, 1);
    auto *ask = new AskInterruptSlide(&wizard);
    auto *after = new CountingSlide;
    wizard.addSlide(0, first);
    wizard.addSlide(1, ask);
    wizard.addSlide(2, after);

    wizard.onNext();
    QCOMPARE(wizard.currentSlide(), ask);
    // This slide offers Finish instead of Next even though another slide follows, since going on
    // is the job of its own continue button.
    QVERIFY(shown(wizard.finishButton(), &wizard));
    QVERIFY(!shown(wizard.buttonNext(), &wizard));

    // Its continue button moves on to the next key.
    QTest::mouseClick(ask->buttonContinue(), Qt::LeftButton);
    QCOMPARE(wizard.currentSlide(), after);

    // The continue button has left the slide, so it is made current again before the interruption
    // is tried.
    wizard.requestChangeIndex(1);
    wizard.show();
    QSignalSpy finished(&wizard, &QDialog::finished);
    // Interrupting closes the dialog as rejected and also records the abort, which lets the wizard
    // close without a question.
    ask->onInterruptWizard();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QVERIFY(wizard.operationAborted());
    QVERIFY(wizard.canCloseWizardWithoutAnyQuestions());

    // Built without a wizard, it has nothing to interrupt.
    AskInterruptSlide orphan;
    // Passes if the call returns: there is no wizard to close.
    orphan.onInterruptWizard();
}

void TestWizardSuite::addingWhileShownKeepsCurrentSlide()
{
    TestWizard wizard;
    auto *first = new CountingSlide;
    wizard.addSlide(first);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Taken after the window is exposed, so that later layout work cannot be mistaken for a change
    // caused by adding the slide.
    const QSize size = wizard.size();

    auto *late = new CountingSlide;
    wizard.addSlide(late);
    QCOMPARE(wizard.currentSlide(), first);
    QVERIFY(first->isVisible());
    QVERIFY(!late->isVisible());
    QCOMPARE(late->showCount, 0);
    QCOMPARE(wizard.size(), size);
}

void TestWizardSuite::progressSlideBars()
{
    WizardSlideProgress slide(nullptr, QStringLiteral("Publishing"));
    // Set first so that the next call has something to reset: a new main progress clears the sub
    // bar and disables it until a sub progress is reported again.
    slide.setSubProgress(0.2);
    // Given as a count, the main bar runs to 1000, so 3 of 10 is shown as 300.
    slide.setProgress(qint64(3), qint64(10), QStringLiteral("3 files of 10"));
    QCOMPARE(slide.mainProgressBar()->maximum(), 1000);
    QCOMPARE(slide.mainProgressBar()->value(), 300);
    QVERIFY(!slide.subProgressBar()->isEnabled());
    QCOMPARE(slide.subProgressBar()->value(), 0);

    slide.setSubProgress(0.5);
    QVERIFY(slide.subProgressBar()->isEnabled());
    QCOMPARE(slide.subProgressBar()->maximum(), 100);
    QCOMPARE(slide.subProgressBar()->value(), 50);

    // Given as a fraction, the same bar is switched back to a range of 100, so 0.25 is shown as
    // 25.
    slide.setProgress(0.25);
    QCOMPARE(slide.mainProgressBar()->maximum(), 100);
    QCOMPARE(slide.mainProgressBar()->value(), 25);
}

void TestWizardSuite::panelPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("panel");
    // The picture is scaled to a height of 400 and keeps its proportions: 1600 by 800 is halved to
    // 800 by 400. In the next row 300 * 400 / 900 gives 133.
    QTest::newRow("wide") << QSize(1600, 800) << QSize(800, 400);
    QTest::newRow("tall") << QSize(300, 900) << QSize(133, 400);
}

void TestWizardSuite::panelPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, panel);

    // Left half blue, right half green: the whole picture must fill the panel.
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when it is converted below. The second width is what the first half leaves over,
    // which covers odd widths too.
    QPainter(&image).fillRect(picture.width() / 2, 0, picture.width() - picture.width() / 2,
                              picture.height(), Qt::green);

    TestWizard wizard;
    wizard.setPixmapBgLeftPanel(QPixmap::fromImage(image));
    // Equal minimum and maximum sizes pin the panel to the scaled picture, so no layout can
    // stretch it.
    QCOMPARE(wizard.panel()->minimumSize(), panel);
    QCOMPARE(wizard.panel()->maximumSize(), panel);
    QCOMPARE(wizard.height(), wizard.minimumSizeHint().height());

    // grab() renders the panel even though the wizard is not shown.
    const QImage painted = wizard.panel()->grab().toImage();
    QCOMPARE(painted.size(), panel);
    const int y = panel.height() / 2;
    // Samples lie one pixel inside the edges. An unscaled picture would fail on the right: of 1600
    // pixels the first 800 are blue, and the panel is just 800 wide.
    QCOMPARE(QColor(painted.pixel(1, y)), QColor(Qt::blue));
    QCOMPARE(QColor(painted.pixel(panel.width() - 2, y)), QColor(Qt::green));
    QCOMPARE(QColor(painted.pixel(1, 1)), QColor(Qt::blue));
    QCOMPARE(QColor(painted.pixel(panel.width() - 2, panel.height() - 2)), QColor(Qt::green));
}

void TestWizardSuite::titleAndFooter()
{
    TestWizard wizard;
    wizard.setSlideTitle(QStringLiteral("Publication"));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Publication"));

    // The argument says whether the footer is visible: false hides it and true brings it back.
    wizard.hideFooter(false);
    QVERIFY(!shown(wizard.footer(), &wizard));
    wizard.hideFooter(true);
    QVERIFY(shown(wizard.footer(), &wizard));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWizardSuite)
#include "tst_wizard.moc"
