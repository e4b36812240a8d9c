/*
 * Runs window-modal dialogs and lets a termination request or an outside caller settle their work.
 * Each exec() registers its dialog in a shared stack, then either waits for the user or takes the
 * test answerer's result. Acceptance passes through done(), which emits kept() before closing;
 * keepWork() uses the same path but stops short of closing. closeForTermination() ends the dialog
 * through accept() or reject() and reports whether finished() was really emitted. QPointers guard
 * the steps during which a dialog may be deleted.
 */
#include "DialogBase.h"

#include "widgetry/InputValidatorUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QBoxLayout>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

// A local static is built at first use, so the hook works regardless of the order in which other
// statics are initialised.
static DialogBase::TestAnswerer &testAnswererSlot()
{
    static DialogBase::TestAnswerer answerer;
    return answerer;
}

void DialogBase::setTestAnswerer(TestAnswerer answerer)
{
    testAnswererSlot() = std::move(answerer);
}

bool DialogBase::hasTestAnswerer()
{
    return bool(testAnswererSlot());
}

int DialogBase::testAnswer(QDialog &dialog)
{
    // A copy, so that an answerer may replace the hook while it runs.
    const TestAnswerer answerer = testAnswererSlot();
    return answerer ? answerer(dialog) : 0;
}

DialogBase::DialogBase(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    WidgetUtils::removeHelpToolBarButtonOnWindows(this);
}

namespace {

QList<QPointer<DialogBase>> &runningStack()
{
    static QList<QPointer<DialogBase>> stack;
    return stack;
}

// Runs the step with the dialog's flag raised; true when the dialog emitted the signal
// meanwhile. The step may delete the dialog, whose flag is then left alone.
template<typename Signal>
bool emittedDuring(DialogBase *dialog, Signal signal, bool &flag, const std::function<void()> &step)
{
    bool emitted = false;
    const QPointer<DialogBase> self(dialog);
    const QMetaObject::Connection watch = QObject::connect(dialog, signal, dialog, [&emitted] { emitted = true; });
    flag = true;
    step();
    if (self) {
        flag = false;
        // The lambda refers to a local of this call, so the connection must not outlive it; a
        // deleted dialog has taken it along already.
        QObject::disconnect(watch);
    }
    return emitted;
}

} // namespace

int DialogBase::exec()
{
    // Set beforehand, because QDialog::exec() would run a non-modal dialog application-modal.
    setWindowModality(Qt::WindowModal);
    const QPointer<DialogBase> self(this);
    runningStack().append(self);
    // Takes the entry out however the run ends, and holds the QPointer since the dialog may be
    // gone by then.
    const auto leave = qScopeGuard([self] { runningStack().removeAll(self); });
    int result;
    if (hasTestAnswerer()) {
        done(testAnswer(*this));
        // Read back rather than assumed, since done() is virtual and decides what result is
        // stored.
        result = this->result();
    } else {
        result = QDialog::exec();
    }
    if (self)
        setWindowModality(Qt::NonModal);
    return result;
}

int DialogBase::execThen(const std::function<void()> &onKept)
{
    // A dialog that has finished keeps nothing more: an answerer that closed it by its OK
    // has its run finish it again with that same result.
    bool finished = false;
    const QMetaObject::Connection ending = connect(this, &QDialog::finished, this, [&finished] { finished = true; });
    // done() emits kept() before finished(), so the first acceptance gets through and a repeated
    // one does not. keepWork() never finishes the dialog, so each of its writes is passed on.
    const QMetaObject::Connection taking = connect(this, &DialogBase::kept, this, [&finished, &onKept] {
        if (!finished)
            onKept();
    });
    const QPointer<DialogBase> self(this);
    const int result = exec();
    // Both lambdas refer to locals of this call; left connected, they would be called with dead
    // references at the next run.
    if (self) {
        disconnect(taking);
        disconnect(ending);
    }
    return result;
}

QList<DialogBase *> DialogBase::runningDialogs()
{
    QList<DialogBase *> dialogs;
    const QList<QPointer<DialogBase>> &stack = runningStack();
    // Newest entries are at the end, so the reverse walk puts the top dialog first; deleted ones
    // are skipped.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it)
            dialogs << it->data();
    }
    return dialogs;
}

bool DialogBase::keepWork()
{
    if (!holdsChange())
        return true;
    // accept() reaches done(), which emits kept() and returns without closing while the flag is
    // up. An accept() that refuses never gets there, so the result is false.
    return emittedDuring(this, &DialogBase::kept, mKeepingOpen, [this] { accept(); });
}

void DialogBase::done(int result)
{
    if (result == QDialog::Accepted)
        emit kept();
    if (mKeepingOpen)
        return;
    QDialog::done(result);
}

bool DialogBase::closeForTermination()
{
    // The frames below may ask too: each question says what it is about, this dialog's own
    // Cancel among them.
    const InputValidatorUtils::NamedSavingQuestions named;
    // Nothing to save, or a decision only the user may take: ends as Cancel would, without a
    // question.
    if (mDecision || !holdsWork())
        return endsBy([this] { reject(); });
    switch (InputValidatorUtils::confirmSavingElement(this)) {
    case QMessageBox::Yes:
        return endsBy([this] { accept(); });
    case QMessageBox::No:
        return endsBy([this] { reject(); });
    default:
        return false;
    }
}

void DialogBase::leaveForTermination()
{
    reject();
}

// Looks for an enabled accept button. Ok has the accept role and Close the reject role, so a
// dialog with only a Close box holds no work. isVisibleTo() judges visibility as if the dialog
// were shown.
bool DialogBase::holdsWork() const
{
    const QList<QDialogButtonBox *> boxes = findChildren<QDialogButtonBox *>();
    for (const QDialogButtonBox *box : boxes) {
        if (!box->isVisibleTo(this))
            continue;
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole
                && button->isEnabled() && button->isVisibleTo(this))
                return true;
        }
    }
    return false;
}

// False when the ending left the dialog open, for instance because an overridden accept() refused.
bool DialogBase::endsBy(const std::function<void()> &ending)
{
    return emittedDuring(this, &QDialog::finished, mEndingForTermination, ending);
}

QDialogButtonBox *DialogBase::addDialogBox_Close(QBoxLayout *layout)
{
    // Close has the reject role, so it ends the dialog through reject().
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connectDialogBox_OkCancel(box);
    layout->addWidget(box);
    return box;
}

QDialogButtonBox *DialogBase::addDialogBox_OkCancel(QBoxLayout *layout)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connectDialogBox_OkCancel(box);
    layout->addWidget(box);
    return box;
}

void DialogBase::connectDialogBox_OkCancel(QDialogButtonBox *box)
{
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

// Acts only when there is a parent and it is hidden. On an available area of 1920 x 1040 at (0,
// 0), a 400 x 300 frame moves to (760, 370). The frame is measured because move() places it, title
// bar included.
void DialogBase::fixCenterPositionIfParentIsNotVisible()
{
    const QWidget *parent = parentWidget();
    if (!parent || parent->isVisible())
        return;
    const QScreen *screen = WidgetUtils::widgetScreen(this);
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
