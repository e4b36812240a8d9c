/*
 * Checks modal dialogs and message boxes, how a dialog ends on termination, the wrapping clickable
 * label and the main window's title. Dialogs are answered in two ways: a hook installed in
 * DialogBase supplies the result without the dialog being shown, while a ModalAnswerer acts on a
 * dialog that really runs. The hook is static state, so the tests hold it in a scoped object; one
 * left behind would keep a later test from showing its dialog. The title manager is a single
 * shared instance too, and its test relies on meeting it before a window has been set.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "widgetry/MainWindowTitleManager.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

// Republishes base-class members by using-declarations, so the tests can call them from outside
// the class; it adds no behaviour of its own.
class TestDialog : public DialogBase
{
public:
    using DialogBase::DialogBase;
    using DialogBase::addDialogBox_Close;
    using DialogBase::addDialogBox_OkCancel;
    using DialogBase::connectDialogBox_OkCancel;
    using DialogBase::fixCenterPositionIfParentIsNotVisible;
    using DialogBase::setDecision;
};

// What a message box looked like when the hook answered it.
struct SeenBox
{
    // The defaults in this struct differ from what the test expects, so a field that the hook
    // never filled cannot pass by accident.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
    bool helpButton = true;
};

// Installs the answer hook for one test and removes it afterwards, also when the test fails.
class ScopedAnswerer
{
public:
    explicit ScopedAnswerer(DialogBase::TestAnswerer answerer)
    {
        DialogBase::setTestAnswerer(std::move(answerer));
    }
    // Clears the hook rather than restoring an earlier one, so two of these objects must not
    // overlap in time. A failing QCOMPARE leaves the test by a plain return, which still runs this
    // destructor.
    ~ScopedAnswerer() { DialogBase::setTestAnswerer(nullptr); }
};

} // namespace

// Needed to use these types as test data columns. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

using StaticBox = QMessageBox::StandardButton (*)(QWidget *, const QString &, const QString &,
                                                  QMessageBox::StandardButtons,
                                                  QMessageBox::StandardButton);
// The alias gives the function pointer type a single name: written out, its commas would be taken
// as separators between macro arguments.
Q_DECLARE_METATYPE(StaticBox)

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dialogBaseExecIsWindowModalWhileRunning();
    void dialogBaseButtonRows();
    void fixCenterPosition();
    void answererRunsDialogWithoutShowingIt();
    void messageBoxStatics_data();
    void messageBoxStatics();
    void messageBoxBlocksUntilAnswered();
    void terminationEndsADialog_data();
    void terminationEndsADialog();
    void labelClickable();
    void labelWrappedGrowsWhenNarrower();
    void labelTextColor();
    void titleManager();
};

// exec sets window modality for the length of the run, returns the code given to done, and leaves
// the dialog non-modal.
void TestDialogs::dialogBaseExecIsWindowModalWhileRunning()
{
    QWidget parent;
    parent.show();
    TestDialog dialog(&parent);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // Differs from both values expected later, so the modality during the run and the one
    // afterwards must each come from exec.
    dialog.setWindowModality(Qt::ApplicationModal);

    ModalAnswerer answerer;
    Qt::WindowModality during = Qt::NonModal;
    // Queued before exec, because exec blocks: the function is called from inside the run, and its
    // done(3) is what lets exec return.
    answerer.enqueue([&](QDialog *shown) {
        during = shown->windowModality();
        shown->done(3);
    });
    QCOMPARE(dialog.exec(), 3);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(during, Qt::WindowModal);
    // Not the modality it had before the run.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

// The dialog is never run; clicking the buttons of a hidden dialog is enough to show which slot
// each one reaches. The two spies count over all three button boxes, so the expected numbers add
// up as the test goes on.
void TestDialogs::dialogBaseButtonRows()
{
    TestDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QDialogButtonBox *okCancel = dialog.addDialogBox_OkCancel(layout);
    QCOMPARE(okCancel->parent(), &dialog);
    // Index 0 here and 1 for the Close row show that each helper appends its box to the layout it
    // is given.
    QCOMPARE(layout->indexOf(okCancel), 0);
    QCOMPARE(okCancel->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(okCancel->buttons().first(), okCancel->button(QDialogButtonBox::Ok));

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    okCancel->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    okCancel->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rejected.count(), 1);

    QDialogButtonBox *close = dialog.addDialogBox_Close(layout);
    QCOMPARE(layout->indexOf(close), 1);
    QCOMPARE(close->standardButtons(), QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->click();
    // Close counts as a rejection: the one from Cancel plus this one makes two.
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // A box built by the caller is only connected here, not placed in a layout. Its OK gives the
    // second acceptance, after the one from the first row.
    auto *own = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    dialog.connectDialogBox_OkCancel(own);
    own->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 2);
}

// The dialog is moved to the middle of the screen only if it has a parent and that parent is
// hidden. With a visible parent, or with none, its position stays as set.
void TestDialogs::fixCenterPosition()
{
    QWidget parent;
    TestDialog dialog(&parent);
    dialog.resize(200, 100);
    dialog.move(5, 7);
    dialog.fixCenterPositionIfParentIsNotVisible();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Compared on the frame geometry, which includes any window decoration, so the whole window is
    // centred and not just its contents.
    QCOMPARE(dialog.frameGeometry().center(), available.center());

    parent.show();
    dialog.move(5, 7);
    dialog.fixCenterPositionIfParentIsNotVisible();
    QCOMPARE(dialog.pos(), QPoint(5, 7));

    TestDialog orphan;
    orphan.move(9, 11);
    orphan.fixCenterPositionIfParentIsNotVisible();
    QCOMPARE(orphan.pos(), QPoint(9, 11));
}

// With the hook in place, exec takes its result from the hook but still ends the dialog as a real
// run does: accepted is emitted once and the dialog is left non-modal.
void TestDialogs::answererRunsDialogWithoutShowingIt()
{
    // Starts as true, so the later check fails if the hook is never called.
    bool shownWhenAsked = true;
    ScopedAnswerer hook([&](QDialog &dialog) {
        shownWhenAsked = dialog.isVisible();
        return int(QDialog::Accepted);
    });
    TestDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!shownWhenAsked);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

// Each answer is one of the buttons passed in, and the four rows use four different ones, so a
// function that returned a fixed button would fail.
void TestDialogs::messageBoxStatics_data()
{
    QTest::addColumn<StaticBox>("function");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    // The conversion gives the value exactly the type of the column, which the test data stream
    // checks.
    QTest::newRow("information") << StaticBox(&MessageBoxZarn::information)
                                 << QMessageBox::Information << QMessageBox::Ok;
    QTest::newRow("question") << StaticBox(&MessageBoxZarn::question) << QMessageBox::Question
                              << QMessageBox::No;
    QTest::newRow("warning") << StaticBox(&MessageBoxZarn::warning) << QMessageBox::Warning
                             << QMessageBox::Cancel;
    QTest::newRow("critical") << StaticBox(&MessageBoxZarn::critical) << QMessageBox::Critical
                              << QMessageBox::Yes;
}

// The box may be gone once the call returns, so the hook copies what it sees and the checks come
// afterwards. They could not stand inside the hook: a failing QCOMPARE returns without a value,
// which a lambda returning int does not allow.
void TestDialogs::messageBoxStatics()
{
    QFETCH(StaticBox, function);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButton, answer);

    QList<SeenBox> seen;
    ScopedAnswerer hook([&](QDialog &dialog) {
        auto *box = qobject_cast<MessageBoxZarn *>(&dialog);
        // -1 matches no row's answer, so a dialog of another type fails the comparison of the
        // returned button.
        if (!box)
            return -1;
        SeenBox s;
        s.icon = box->icon();
        s.title = box->windowTitle();
        s.text = box->text();
        s.buttons = box->standardButtons();
        // defaultButton gives the push button itself; standardButton turns it back into the enum
        // value that can be compared.
        s.defaultButton = box->standardButton(box->defaultButton());
        s.modality = box->windowModality();
        s.parent = box->parentWidget();
        s.helpButton = box->windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        seen << s;
        return int(answer);
    });

    QWidget parent;
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel;
    QCOMPARE(function(&parent, QStringLiteral("Title"), QStringLiteral("Text"), buttons,
                      QMessageBox::Cancel),
             answer);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].icon, icon);
    QCOMPARE(seen[0].title, QStringLiteral("Title"));
    QCOMPARE(seen[0].text, QStringLiteral("Text"));
    QCOMPARE(seen[0].buttons, buttons);
    QCOMPARE(seen[0].defaultButton, QMessageBox::Cancel);
    QCOMPARE(seen[0].modality, Qt::WindowModal);
    QCOMPARE(seen[0].parent, &parent);
    QVERIFY(!seen[0].helpButton);
}

// Without the hook the box runs for real: it stays open until a button closes it, and
// meanwhile blocks its parent window but no other window.
void TestDialogs::messageBoxBlocksUntilAnswered()
{
    // Two bare buttons serve as the top-level windows, so a click in the middle of a window, at
    // 100, 50 of 200 by 100, is a click on its button.
    QPushButton parent(QStringLiteral("parent"));
    QPushButton other(QStringLiteral("other"));
    parent.resize(200, 100);
    other.resize(200, 100);
    parent.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy parentClicked(&parent, &QPushButton::clicked);
    QSignalSpy otherClicked(&other, &QPushButton::clicked);
    // With a hook left over, the box would be answered without being shown and would block
    // nothing.
    QVERIFY(!DialogBase::hasTestAnswerer());

    ModalAnswerer answerer;
    answerer.enqueue([&](QDialog *dialog) {
        const QPoint middle(100, 50);
        // Clicks go to the window handles, so they pass through Qt's window-level input handling,
        // where modal blocking applies. Both have to come before No is clicked, while the box is
        // still open.
        QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        // The cast relies on the message box from question() being the only dialog this queued
        // function meets.
        static_cast<QMessageBox *>(dialog)->button(QMessageBox::No)->click();
    });
    QCOMPARE(MessageBoxZarn::question(&parent, QStringLiteral("Q"), QStringLiteral("Sure?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
             QMessageBox::No);
    QCOMPARE(answerer.answered(), 1);
    // The answerer records a message box as its title and text joined by a line break.
    QCOMPARE(answerer.seen(), QStringList{QStringLiteral("Q\nSure?")});
    QCOMPARE(parentClicked.count(), 0);
    QCOMPARE(otherClicked.count(), 1);

    // Once the box is gone the parent takes clicks again.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QCOMPARE(parentClicked.count(), 1);
}

// The asked column lists the questions that must appear, and a result of -1 means that the dialog
// must stay open.
void TestDialogs::terminationEndsADialog_data()
{
    QTest::addColumn<bool>("decision");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("result");

    // The expected text is built from the dialog's own title, so these rows check whose name the
    // question carries.
    const QStringList named{InputValidatorUtils::savingQuestion(QStringLiteral("Edit the menu items"))};
    QTest::newRow("work kept, Yes") << false << true << "Edit the menu items" << int(QMessageBox::Yes) << named
                                    << int(QDialog::Accepted);
    QTest::newRow("work kept, No") << false << true << "Edit the menu items" << int(QMessageBox::No) << named
                                   << int(QDialog::Rejected);
    QTest::newRow("work kept, Cancel") << false << true << "Edit the menu items" << int(QMessageBox::Cancel) << named
                                       << -1;
    // A disabled OK means there is nothing to keep, so the dialog is rejected without a question.
    // If one were asked all the same, it would show up in the recorded list.
    QTest::newRow("nothing to keep") << false << false << "Edit the menu items" << int(QMessageBox::Yes)
                                     << QStringList() << int(QDialog::Rejected);
    // OK is enabled here, but setDecision(true) alone is enough to have the dialog rejected
    // unasked.
    QTest::newRow("a decision") << true << true << "Unknown server key" << int(QMessageBox::Yes) << QStringList()
                                << int(QDialog::Rejected);
    // A dialog without a title of its own over another: its question is not the other's.
    QTest::newRow("untitled over a titled dialog")
        << false << true << "" << int(QMessageBox::No) << QStringList{QStringLiteral("Do you want to save modifications?")}
        << int(QDialog::Rejected);
}

// A termination meets a running dialog: a dialog whose OK keeps something is asked about by its
// own name, once; one whose OK keeps nothing, or decides, ends as its Cancel does, unasked.
void TestDialogs::terminationEndsADialog()
{
    QFETCH(bool, decision);
    QFETCH(bool, okEnabled);
    QFETCH(QString, title);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, result);

    // Becomes the parent only in the untitled row, where its title must not find its way into the
    // question.
    TestDialog below;
    below.setWindowTitle(QStringLiteral("Edit the menu items"));
    TestDialog dialog(title.isEmpty() ? &below : nullptr);
    dialog.setWindowTitle(title);
    dialog.setDecision(decision);
    auto *layout = new QVBoxLayout(&dialog);
    QDialogButtonBox *box = dialog.addDialogBox_OkCancel(layout);
    // This state is what closeForTermination goes by to tell whether the dialog holds something to
    // keep.
    box->button(QDialogButtonBox::Ok)->setEnabled(okEnabled);
    QSignalSpy finished(&dialog, &QDialog::finished);
    QStringList seen;
    // closeForTermination asks through a message box of its own, and the hook answers that box
    // with the row's button.
    ScopedAnswerer answerer([&seen, answer](QDialog &shown) {
        if (auto *question = qobject_cast<QMessageBox *>(&shown))
            seen << question->text();
        return answer;
    });

    const bool ended = dialog.closeForTermination();

    QCOMPARE(seen, asked);
    // For Cancel the result is -1, so ended must be false and finished must not have been emitted.
    // For No, ended is true and finished carries QDialog::Rejected.
    QCOMPARE(ended, result != -1);
    QCOMPARE(finished.size(), ended ? 1 : 0);
    if (ended)
        QCOMPARE(finished.first().first().toInt(), result);
}

// A click counts only while the label is clickable, and it is reported on release, not on press.
// The cursor follows the same switch.
void TestDialogs::labelClickable()
{
    Label label(QStringLiteral("Open the folder"));
    QVERIFY(label.wordWrap());
    QSignalSpy clicked(&label, &Label::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);

    label.setClickable(true);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    label.setClickable(false);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // The constructor without a text must turn word wrap on as well.
    Label empty;
    QVERIFY(empty.wordWrap());
}

// A wrapping label keeps its minimum height equal to heightForWidth of its current width and
// renews it on resize, so that text running onto more lines still has room.
void TestDialogs::labelWrappedGrowsWhenNarrower()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new Label(QStringLiteral("A long sentence that needs several lines when the "
                                           "label is narrow, and fewer when it is wide."),
                            &window);
    layout->addWidget(label);
    window.resize(600, 400);
    window.show();
    // The layout has to give the label its real width before the height is read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int wide = label->minimumHeight();
    QVERIFY(wide > 0);
    QCOMPARE(wide, label->heightForWidth(label->width()));

    // Resized directly, without going through the layout. 120 is a fifth of the window's width of
    // 600, so the sentence needs more lines.
    label->resize(120, label->height());
    const int narrow = label->minimumHeight();
    QCOMPARE(narrow, label->heightForWidth(120));
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 <= %2").arg(narrow).arg(wide)));

    // Without word wrap the minimum height is left alone.
    label->setWordWrap(false);
    label->setMinimumHeight(3);
    // A width other than 120 makes this a real resize, the moment at which a wrapping label would
    // replace the 3.
    label->resize(300, label->height());
    QCOMPARE(label->minimumHeight(), 3);
}

void TestDialogs::labelTextColor()
{
    Label label;
    const QColor color(QStringLiteral("#12ab34"));
    label.setTextColor(color);
    // The colour has to reach both foreground roles of the palette, not just the one for plain
    // window text.
    QCOMPARE(label.palette().color(QPalette::WindowText), color);
    QCOMPARE(label.palette().color(QPalette::Text), color);
}

// Follows the manager from having no window, through the life of one window, to the time after
// that window is destroyed.
void TestDialogs::titleManager()
{
    // The application code is set before the name is read, since the name forms the start of each
    // title below.
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    const QString name = CoreApplicationUtils::applicationGuiName();
    QCOMPARE(MainWindowTitleManager::defaultApplicationTitle(), name);

    MainWindowTitleManager *manager = MainWindowTitleManager::instance();
    QCOMPARE(MainWindowTitleManager::instance(), manager);
    QCOMPARE(manager->parent(), QCoreApplication::instance());

    LogCapture log;
    // Without a window, a pending change is passed over in silence, while the subtitle set next is
    // logged as a programming error.
    manager->setModificationPending(true);
    QVERIFY(log.texts().isEmpty());
    manager->setSubTitle(QStringLiteral("My site"));
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("MainWindowTitleManager mMainWindow==0")});

    {
        QMainWindow window;
        manager->setMainWindow(&window);
        // The subtitle given before there was a window has been kept and is applied now. The
        // pending state given earlier is not: the window starts unmodified.
        QCOMPARE(window.windowTitle(), name + QStringLiteral(" > My site [*]"));
        QVERIFY(!window.isWindowModified());
        // Showing the window creates its handle, whose title is the one the platform gets. Qt
        // writes * there for [*] while the window is modified and drops the mark otherwise;
        // windowTitle keeps the raw [*].
        window.show();
        QVERIFY(!window.windowHandle()->title().contains(QLatin1Char('*')));

        // Without an argument the call means that a modification is pending.
        manager->setModificationPending();
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.windowHandle()->title(), name + QStringLiteral(" > My site *"));
        manager->setModificationPending(false);
        QVERIFY(!window.windowHandle()->title().contains(QLatin1Char('*')));

        // An empty subtitle still leaves its "> ".
        manager->setSubTitle(QString());
        // The space after > and the one before [*] both remain, hence two in a row.
        QCOMPARE(window.windowTitle(), name + QStringLiteral(" >  [*]"));
    }
    // The window is gone: nothing to update, nothing logged.
    log.clear();
    // The manager outlives the window, so by now it must no longer use its pointer to it.
    manager->setModificationPending(true);
    QVERIFY(log.texts().isEmpty());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
