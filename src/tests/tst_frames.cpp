/*
 * Drives modal frames in a main window through Back, save, shortcut and window close, then checks
 * the result, the questions asked and the window's modified mark. Typically a test builds a frame
 * on the shared window and gives run() a script that plays inside the frame's event loop. The
 * script stores what it sees in locals, and the checks follow once the loop has ended, since a
 * failed QVERIFY only returns from the function it stands in. The window and its desktop frame
 * outlive the tests, so a test has to close its frame and restore what it changed.
 */
#include "ProjectTestHelpers.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FramePageEditor/PagePanel/LocalizerButton.h"
#include "src/FramePageEditor/PagePanel/LocalizerToolbar.h"
#include "src/FrameManagement_Url/FrameManagement_Url.h"
#include "src/FrameManagement_Url/WidgetManagement_Url.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/Shell/Frames/FrameDialogOkCancel.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "testsupport/TestSupport.h"
#include "widgetry/MainWindowTitleManager.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The frame layer inside a main window with a desktop frame at the bottom of the stack, as in
// the program; questions are answered through the dialog hook.
namespace {

// What a frame edits: its validate() and save() answers are set by the test.
class EditedContent : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Both answers start as true, so a test changes just the one it is about.
    bool valid = true;
    bool saveWorks = true;
    int saves = 0;

public slots:
    bool validate() { return valid; }
    // Counts attempts, not successes: a save that returns false still raises the counter.
    bool save()
    {
        ++saves;
        return saveWorks;
    }

signals:
    // Emitted by the tests in place of a real edit. EditFrame connects it to the modifier manager,
    // which turns the frame modified.
    void modified();
};

// The smallest frame with a save button. The content is created as a child of the frame and then
// handed to setContentWidget(), so Qt's parent chain deletes it and the raw pointer stays usable
// as long as the frame lives.
class EditFrame : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    explicit EditFrame(QWidget *parent)
        : FrameDialogOkCancel(parent, QStringLiteral("Edited"))
        , content(new EditedContent(this))
    {
        setContentWidget(content);
        initToolBar(false);
        modifierManager()->connectModifiedSource(content);
    }

    // Clicks the real button instead of calling reject(), so the test takes the user's path, the
    // question about changes included.
    void back() { toolBar()->topToolbar()->backButton()->click(); }

    EditedContent *content;
};

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, and cleanup() after each test function or data
    // row, failed ones too.
    void initTestCase();
    void cleanup();

    void backWithoutChangesAsksNothing();
    void backWithChanges_data();
    void backWithChanges();
    void cancelGivesTheKeyboardBack_data();
    void cancelGivesTheKeyboardBack();
    void markStaysWhileAFrameBelowHoldsChanges_data();
    void markStaysWhileAFrameBelowHoldsChanges();
    void ctrlSSavesAndStays();
    void invalidContentBlocksEverySave();
    void failingSaveKeepsFrameAndMark();
    void saveAndCloseAccepts();
    void frameWithoutSaveCannotSaveOnBack();
    void contentIsAlways800Wide_data();
    void contentIsAlways800Wide();
    void topBarShowsTitleAndBack();
    void topBarLanguageFollowsEditingLanguage();

private:
    // Runs the frame's loop, playing the script inside it; a frame the script leaves open is
    // rejected after a while, which the test reports.
    int run(FrameDialogBaseSL &frame, const std::function<void()> &script);
    // Each question is left as a person would: by a click on the answer's button, or by Escape or
    // the close button, which choose no button.
    void answerQuestions(QMessageBox::StandardButton answer,
                         TestSupport::BoxLeaving leaving = TestSupport::BoxLeaving::Click);

    std::unique_ptr<QMainWindow> mWindow;
    // Set to null by Qt if the frame is destroyed, so it can't dangle.
    QPointer<FrameDialogBaseSL> mDesktop;
    // Texts of the message boxes met so far, in order. cleanup() empties it, so counts hold for
    // one data row.
    QStringList mQuestions;
    // Set when the time limit in run() had to close the frame. Tests check it right after run(),
    // because the values after a forced close say little about the script.
    bool mLeftOpen = false;
};

void TestFrames::initTestCase()
{
    // Comes before any other setup, so that standard paths looked up later point to Qt's test
    // locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_frames"));
    mWindow = std::make_unique<QMainWindow>();
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(mWindow.get()));
    MainWindowTitleManager::instance()->setMainWindow(mWindow.get());
    // Constructing a frame is enough to put it on the stack. This one is never run with exec(); it
    // stays as the bottom entry, which makes the count of 1 that cleanup() expects.
    mDesktop = new FrameDialogBaseSL(mWindow.get());
    mWindow->resize(1200, 800);
    mWindow->show();
    // The tests read isVisible() and keyboard focus, which mean nothing until the window is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    QCOMPARE(FrameDialogMgr::instance()->count(), 1);
}

void TestFrames::cleanup()
{
    // Needed before the next test: an answerer may hold a reference to a local list of the test
    // that has just returned.
    DialogBase::setTestAnswerer({});
    mQuestions.clear();
    // Clears a mark that a failed test left behind, so it doesn't spoil the next one.
    MainWindowTitleManager::instance()->setModificationPending(false);
    // Only the desktop frame may remain; a frame still on the stack is reported against the test
    // that left it.
    QCOMPARE(FrameDialogMgr::instance()->count(), 1);
}

// Returns the code the frame closed with. exec() blocks until then, so the script has to be queued
// beforehand.
int TestFrames::run(FrameDialogBaseSL &frame, const std::function<void()> &script)
{
    mLeftOpen = false;
    // A zero timer fires once the event loop turns, that is, inside exec(). With the frame as
    // context, the call is dropped if the frame dies first.
    QTimer::singleShot(0, &frame, script);
    QPointer<FrameDialogBaseSL> guarded(&frame);
    // Time limit of 5 seconds for a frame the script failed to close, without which exec() would
    // block the whole run. If the frame closes in time and is destroyed, the timer goes with it.
    QTimer::singleShot(5000, &frame, [this, guarded] {
        mLeftOpen = true;
        // Clear the changes first, so that leaving has nothing to ask about. The qualified call
        // then runs the base reject() and bypasses any override.
        guarded->modifierManager()->setModified(false);
        guarded->FrameDialogBaseCommon::reject();
    });
    return frame.exec();
}

// Replaces the answerer in force, so a script can call it again between two Backs to answer the
// second question differently.
void TestFrames::answerQuestions(QMessageBox::StandardButton answer, TestSupport::BoxLeaving leaving)
{
    DialogBase::setTestAnswerer([this, answer, leaving](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        // Dialogs other than message boxes are turned away and not recorded in mQuestions.
        if (!box)
            return int(QDialog::Rejected);
        mQuestions << box->text();
        return TestSupport::leaveBox(*box, leaving, answer);
    });
}

void TestFrames::backWithoutChangesAsksNothing()
{
    // The Yes would show up if a question came after all: its text in mQuestions, and a save in
    // the counter.
    answerQuestions(QMessageBox::Yes);
    EditFrame frame(mWindow.get());
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), &frame);
    const int result = run(frame, [&frame] { frame.back(); });
    QVERIFY(!mLeftOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(mQuestions.isEmpty());
    QCOMPARE(frame.content->saves, 0);
    // The frame object still exists here, so it is closing, not destruction, that hands the top of
    // the stack back to the desktop.
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mDesktop.data());
}

void TestFrames::backWithChanges_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("saves");
    // True where the first Back must leave the frame open; the test then expects a second
    // question.
    QTest::addColumn<bool>("stays");
    const int click = int(TestSupport::BoxLeaving::Click);
    QTest::newRow("No discards") << click << int(QMessageBox::No) << 0 << false;
    QTest::newRow("Yes saves") << click << int(QMessageBox::Yes) << 1 << false;
    QTest::newRow("Cancel stays") << click << int(QMessageBox::Cancel) << 0 << true;
    // The answer is 0 because Escape and the close button choose no button.
    QTest::newRow("Escape stays") << int(TestSupport::BoxLeaving::Escape) << 0 << 0 << true;
    QTest::newRow("close button stays") << int(TestSupport::BoxLeaving::CloseButton) << 0 << 0 << true;
}

// Back with changes asks whether to save them. Yes saves and No discards, and the frame closes;
// Cancel, Escape or the box's close button leave the frame open as it was, changes and mark
// included, until the next Back.
void TestFrames::backWithChanges()
{
    QFETCH(int, leaving);
    QFETCH(int, answer);
    QFETCH(int, saves);
    QFETCH(bool, stays);
    answerQuestions(QMessageBox::StandardButton(answer), TestSupport::BoxLeaving(leaving));
    EditFrame frame(mWindow.get());
    bool markWhileEditing = false;
    bool stayed = false;
    bool modifiedAfter = false;
    bool markAfter = false;
    // Starts at -1, a count the content can't reach, so a script that never ran can't pass for one
    // with no saves.
    int savesAfter = -1;
    const int result = run(frame, [&] {
        emit frame.content->modified();
        markWhileEditing = mWindow->isWindowModified();
        // Created before Back, so it catches the signal if closing begins. Staying then means no
        // signal and a frame still visible.
        QSignalSpy leaving(&frame, &FrameDialogBaseCommon::isAboutToClose);
        frame.back();
        stayed = leaving.isEmpty() && frame.isVisible();
        modifiedAfter = frame.modifierManager()->isModified();
        markAfter = mWindow->isWindowModified();
        savesAfter = frame.content->saves;
        // A frame that stayed needs a second Back, answered No, or run() would wait for its time
        // limit. For "Cancel stays" that gives 0 saves, the mark still set after the first Back,
        // and two questions in the end.
        if (stayed) {
            answerQuestions(QMessageBox::No);
            frame.back();
        }
    });
    QVERIFY(!mLeftOpen);
    QVERIFY(markWhileEditing);
    // Back ends in Rejected even when Yes has saved; Accepted comes from the save button, as
    // saveAndCloseAccepts() shows.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(stayed, stays);
    QCOMPARE(modifiedAfter, stays);
    QCOMPARE(markAfter, stays);
    QCOMPARE(savesAfter, saves);
    const QString question = QStringLiteral("Do you want to save modifications?");
    QCOMPARE(mQuestions, stays ? (QStringList{question, question}) : (QStringList{question}));
    QVERIFY(!mWindow->isWindowModified());
    QVERIFY(!frame.modifierManager()->isModified());
}

void TestFrames::cancelGivesTheKeyboardBack_data()
{
    QTest::addColumn<bool>("closingTheWindow");
    QTest::addColumn<int>("leaving");
    QTest::newRow("Back, Cancel") << false << int(TestSupport::BoxLeaving::Click);
    QTest::newRow("Back, Escape") << false << int(TestSupport::BoxLeaving::Escape);
    QTest::newRow("window closed, Cancel") << true << int(TestSupport::BoxLeaving::Click);
    QTest::newRow("window closed, close button") << true << int(TestSupport::BoxLeaving::CloseButton);
}

// Typing in a field, then leaving and answering Cancel: the keys go on into that field.
void TestFrames::cancelGivesTheKeyboardBack()
{
    QFETCH(bool, closingTheWindow);
    QFETCH(int, leaving);
    answerQuestions(QMessageBox::Cancel, TestSupport::BoxLeaving(leaving));
    EditFrame frame(mWindow.get());
    auto *field = new QLineEdit(frame.content);
    QPointer<QWidget> focusOfTheWindow;
    QPointer<QWidget> focusOfTheProgram;
    QString typed;
    run(frame, [&] {
        // QApplication::focusWidget() is null unless a window of the program is active, and the
        // test window may have lost that to an earlier box.
        QApplication::setActiveWindow(mWindow.get());
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        emit frame.content->modified();
        // Closing the window must ask the same question and, after Cancel, leave the window open.
        if (closingTheWindow)
            mWindow->close();
        else
            frame.back();
        // Read before the window is activated again: this is the focus the window itself
        // remembers, while the next value is where keys really go.
        focusOfTheWindow = mWindow->focusWidget();
        QApplication::setActiveWindow(mWindow.get());
        focusOfTheProgram = QApplication::focusWidget();
        // Without focus there is nowhere to type; skipping the keys lets the comparison below
        // report it instead of passing null to keyClicks().
        if (focusOfTheProgram)
            QTest::keyClicks(focusOfTheProgram, QStringLiteral("cd"));
        typed = field->text();
        answerQuestions(QMessageBox::No);
        frame.back();
    });
    QVERIFY(!mLeftOpen);
    QCOMPARE(mQuestions.size(), 2);
    QVERIFY(mWindow->isVisible());
    QCOMPARE(focusOfTheWindow.data(), field);
    QCOMPARE(focusOfTheProgram.data(), field);
    // "ab" was typed before the question and "cd" after it. Focus that came back with the text
    // selected would give "cd" alone, so the cursor must be kept as well.
    QCOMPARE(typed, QStringLiteral("abcd"));
}

void TestFrames::markStaysWhileAFrameBelowHoldsChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("top frame discarded") << int(QMessageBox::No);
    QTest::newRow("top frame saved") << int(QMessageBox::Yes);
}

// A frame opened over one that holds changes (the page editor under the page properties) and
// then closed leaves the window's mark to the frame below.
void TestFrames::markStaysWhileAFrameBelowHoldsChanges()
{
    QFETCH(int, answer);
    answerQuestions(QMessageBox::StandardButton(answer));
    mDesktop->modifierManager()->setModified(true);
    // The desktop frame outlives this test, and a failed check returns early; the guard clears its
    // changes on that path too.
    const auto unmodified = qScopeGuard([this] { mDesktop->modifierManager()->setModified(false); });
    {
        // The inner block ends the frame's life, so the mark is checked twice: after the frame has
        // closed and after it is destroyed.
        EditFrame frame(mWindow.get());
        run(frame, [&frame] {
            emit frame.content->modified();
            frame.back();
        });
        QVERIFY(!mLeftOpen);
        QVERIFY(!frame.modifierManager()->isModified());
        QVERIFY(mWindow->isWindowModified());
    }
    QVERIFY(mWindow->isWindowModified());
    // With the desktop's changes gone the mark must go too, which shows that they alone were
    // holding it.
    mDesktop->modifierManager()->setModified(false);
    QVERIFY(!mWindow->isWindowModified());
}

void TestFrames::ctrlSSavesAndStays()
{
    answerQuestions(QMessageBox::Yes);
    EditFrame frame(mWindow.get());
    bool saveEnabledAfterEdit = false;
    // These start as the opposite of what is expected, so a script that doesn't run fails the
    // checks.
    bool saveEnabledAfterSave = true;
    bool markAfterSave = true;
    int savesAfterKey = -1;
    bool stillOpen = false;
    run(frame, [&] {
        emit frame.content->modified();
        saveEnabledAfterEdit = frame.saveButton()->isEnabled();
        // A shortcut reaches the active window, which a question shown earlier may have taken.
        QApplication::setActiveWindow(mWindow.get());
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        savesAfterKey = frame.content->saves;
        saveEnabledAfterSave = frame.saveButton()->isEnabled();
        markAfterSave = mWindow->isWindowModified();
        // Unlike the save button, which closes the frame, the shortcut must leave it on top and
        // visible.
        stillOpen = FrameDialogMgr::instance()->currentFrame() == &frame && frame.isVisible();
        frame.back();
    });
    QVERIFY(!mLeftOpen);
    QVERIFY(saveEnabledAfterEdit);
    QCOMPARE(savesAfterKey, 1);
    QVERIFY(stillOpen);
    QVERIFY(!saveEnabledAfterSave);
    QVERIFY(!markAfterSave);
    // Back after the save asks nothing.
    QVERIFY(mQuestions.isEmpty());
}

// Tries the save button, Ctrl+S and accept() in turn on content that fails validation; the change
// must survive each, and save() must not be reached.
void TestFrames::invalidContentBlocksEverySave()
{
    answerQuestions(QMessageBox::No);
    EditFrame frame(mWindow.get());
    frame.content->valid = false;
    bool openAfterButton = false;
    bool openAfterKey = false;
    bool openAfterAccept = false;
    run(frame, [&] {
        emit frame.content->modified();
        frame.saveButton()->click();
        // A result of 0 is also what Rejected gives, so the stack is asked as well: the frame must
        // still be on top.
        openAfterButton = frame.result() == 0 && FrameDialogMgr::instance()->currentFrame() == &frame;
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        // A save that went through would have cleared the modified state, so a frame still
        // modified means the shortcut was refused.
        openAfterKey = frame.modifierManager()->isModified();
        frame.FrameDialogBaseSL::accept();
        openAfterAccept = frame.result() == 0 && FrameDialogMgr::instance()->currentFrame() == &frame;
        frame.back();
    });
    QVERIFY(!mLeftOpen);
    QVERIFY(openAfterButton);
    QVERIFY(openAfterKey);
    QVERIFY(openAfterAccept);
    QCOMPARE(frame.content->saves, 0);
}

void TestFrames::failingSaveKeepsFrameAndMark()
{
    // Back, Yes, and the save fails: the frame stays, then No lets it go.
    QList<int> answers{QMessageBox::Yes, QMessageBox::No};
    // Hands out the answers in order whatever the dialog is. Once they run out it says No, because
    // takeFirst() must not be called on an empty list, and No lets the frame close.
    DialogBase::setTestAnswerer([&answers](QDialog &) { return answers.isEmpty() ? int(QMessageBox::No) : answers.takeFirst(); });
    EditFrame frame(mWindow.get());
    frame.content->saveWorks = false;
    bool openAfterButton = false;
    bool markAfterButton = false;
    bool openAfterBack = false;
    bool markAfterBack = false;
    const int result = run(frame, [&] {
        emit frame.content->modified();
        frame.saveButton()->click();
        openAfterButton = frame.result() == 0 && frame.modifierManager()->isModified();
        markAfterButton = mWindow->isWindowModified();
        frame.back();
        openAfterBack = frame.result() == 0 && FrameDialogMgr::instance()->currentFrame() == &frame;
        markAfterBack = mWindow->isWindowModified();
        frame.back();
    });
    QVERIFY(!mLeftOpen);
    QVERIFY(openAfterButton);
    QVERIFY(markAfterButton);
    QVERIFY(openAfterBack);
    QVERIFY(markAfterBack);
    // The save button makes attempt 1 and Back with Yes attempt 2; the last Back is answered No
    // and adds none.
    QCOMPARE(frame.content->saves, 2);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!mWindow->isWindowModified());
}

void TestFrames::saveAndCloseAccepts()
{
    EditFrame frame(mWindow.get());
    const int result = run(frame, [&frame] {
        emit frame.content->modified();
        // No Back follows: a successful save from the button must end the loop by itself.
        frame.saveButton()->click();
    });
    QVERIFY(!mLeftOpen);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(frame.content->saves, 1);
    QVERIFY(!mWindow->isWindowModified());
}

void TestFrames::frameWithoutSaveCannotSaveOnBack()
{
    QList<int> answers{QMessageBox::Yes, QMessageBox::No};
    DialogBase::setTestAnswerer([&answers](QDialog &) { return answers.isEmpty() ? int(QMessageBox::No) : answers.takeFirst(); });
    FrameManagement_Url frame(mWindow.get(), QStringLiteral("Addresses"));
    QVERIFY(!frame.saveButton());
    bool openAfterYes = false;
    const int result = run(frame, [&] {
        // This frame has no EditedContent; its changes are announced by the management widget's
        // synchronizer.
        emit frame.managementWidget()->controlSynchronizer()->modified();
        frame.toolBar()->topToolbar()->backButton()->click();
        // Yes can't be carried out without a save, so the frame must stay and keep its changes
        // rather than lose them.
        openAfterYes = frame.result() == 0 && frame.modifierManager()->isModified();
        frame.toolBar()->topToolbar()->backButton()->click();
    });
    QVERIFY(!mLeftOpen);
    QVERIFY(openAfterYes);
    QCOMPARE(result, int(QDialog::Rejected));
    // Both answers were taken, so the second Back asked again.
    QVERIFY(answers.isEmpty());
}

void TestFrames::contentIsAlways800Wide_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("1000") << 1000;
    QTest::newRow("1900") << 1900;
}

void TestFrames::contentIsAlways800Wide()
{
    QFETCH(int, windowWidth);
    mWindow->resize(windowWidth, 800);
    EditFrame frame(mWindow.get());
    int width = 0;
    int left = -1;
    int right = -1;
    run(frame, [&] {
        // Lets pending layout and resize events run before the geometry is read.
        QTest::qWait(20);
        width = frame.content->width();
        const QWidget *viewport = frame.content->parentWidget();
        left = frame.content->x();
        // QRect::right() is x + width - 1, hence the extra 1. In a viewport 1000 wide, content 800
        // wide at x = 100 has right() 899, and 1000 - 899 - 1 = 100 equals the left margin. An odd
        // remainder can't be halved, so the check allows a difference of 1.
        right = viewport->width() - frame.content->geometry().right() - 1;
        frame.back();
    });
    // Restored before the checks, since a failed one returns and would leave the shared window at
    // the wrong size.
    mWindow->resize(1200, 800);
    QCOMPARE(width, FrameDialogBaseSL::CONTENT_WIDTH);
    // Centred in what the scroll area shows.
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
}

void TestFrames::topBarShowsTitleAndBack()
{
    EditFrame frame(mWindow.get());
    TopToolbarWidget *top = frame.toolBar()->topToolbar();
    // The frame was given "Edited"; the bar shows it in capitals.
    QCOMPARE(top->title(), QStringLiteral("EDITED"));
    QCOMPARE(top->backButton()->text(), QStringLiteral(" BACK"));
    QCOMPARE(top->height(), 38);
    QVERIFY(!top->langSelector());
    // The bar sits above the content.
    QCOMPARE(frame.layout()->indexOf(frame.toolBar()), 0);
    run(frame, [&frame] { frame.back(); });
}

void TestFrames::topBarLanguageFollowsEditingLanguage()
{
    // Declared before the record, so it is destroyed after it; the directory is removed at the end
    // of the test.
    QTemporaryDir scratch;
    auto record = openNewProject(scratch);
    QVERIFY(record);
    Project *project = Project::instance();
    QVERIFY(project->openProject(record->folder(), false));
    ProjectLocalizationProperties *languages = project->localizationProperties();
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    languages->setMultiLangEnabled(true);
    CurrentPageManager *pages = CurrentPageManager::instance();
    pages->setLang(QStringLiteral("fr"));

    TopToolbarWidget bar(nullptr, true, false);
    QVERIFY(!bar.backButton());
    LocalizerToolbar *strip = bar.langSelector();
    QVERIFY(strip);
    // Comes after the languages are added, so that the strip has both fr and en to offer.
    strip->reloadLanguages(project);
    // Language of the first checked button, or an empty string if none is checked, which then
    // fails the comparison.
    const auto checked = [strip] {
        for (LocalizerButton *button : strip->findChildren<LocalizerButton *>()) {
            if (button->isChecked())
                return button->language();
        }
        return QString();
    };
    // The bar is told its first language directly. From here on only the page manager or a button
    // is touched, and the other side has to follow.
    bar.setLang(pages->lang());
    QCOMPARE(checked(), QStringLiteral("fr"));
    pages->setLang(QStringLiteral("en"));
    QCOMPARE(checked(), QStringLiteral("en"));
    // The opposite direction: a click in the strip must change the manager's language, and the
    // check mark must move with it.
    for (LocalizerButton *button : strip->findChildren<LocalizerButton *>()) {
        if (button->language() == QLatin1String("fr"))
            button->click();
    }
    QCOMPARE(pages->lang(), QStringLiteral("fr"));
    QCOMPARE(checked(), QStringLiteral("fr"));
    // The project and the page manager are singletons that outlast this test, so both are put
    // back.
    project->closeProject();
    pages->resetLang();
}

// Creates the QApplication that widgets need and runs the test slots in the order they are
// declared, calling a matching _data slot first to get the rows.
QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
