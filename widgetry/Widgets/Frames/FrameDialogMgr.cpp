/*
 * Keeps a stack of frames in the main window's central widget and shows the top one. Opening a
 * frame hides the one on display and pushes the new one; popping it shows the frame below again.
 * The closing methods leave the bottom frame on the stack, even when it has agreed to close. A
 * close of the main window passes through the event filter, which asks the frames from the top
 * down and stops at the first that refuses.
 */
#include "FrameDialogMgr.h"

#include "FrameDialogBaseCommon.h"
#include "platform/log/Log.h"
#include "widgetry/InputValidatorUtils.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QVBoxLayout>

#include <optional>

// Guarded: the main window owns the manager and may be destroyed before the program ends.
QPointer<FrameDialogMgr> FrameDialogMgr::mSingleton;

FrameDialogMgr::FrameDialogMgr(QMainWindow *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
}

FrameDialogMgr::~FrameDialogMgr()
{
    // Frames still on the stack are deleted with this widget after this body has run.
    for (FrameDialogBaseCommon *frame : qAsConst(mFrames))
        frame->mManager = nullptr;
    mFrames.clear();
}

bool FrameDialogMgr::installMainWindowCentralWidget(QMainWindow *mainWindow)
{
    if (!mSingleton) {
        if (!mainWindow) {
            SLLOG(LogProgrammingError) << "FrameDialogMgr::installMainWindowCentralWidget mainWindow ==0";
            return false;
        }
        mSingleton = new FrameDialogMgr(mainWindow);
    }
    if (!mainWindow)
        return false;
    // The main window takes ownership of its central widget and becomes its parent, which
    // eventFilter() compares against.
    mainWindow->setCentralWidget(mSingleton);
    mainWindow->installEventFilter(mSingleton);
    return true;
}

FrameDialogMgr *FrameDialogMgr::frameManager()
{
    if (!mSingleton)
        SLLOG(LogProgrammingError) << "FrameDialogMgr::installMainWindowCentralWidget must be called first, with a parent";
    return mSingleton;
}

FrameDialogMgr *FrameDialogMgr::instance()
{
    return mSingleton;
}

bool FrameDialogMgr::hasFrameManager()
{
    return !mSingleton.isNull();
}

// True with exactly one frame on the stack, so a caller that gets true may use currentFrame()
// without a null test.
bool FrameDialogMgr::currentFrameIsInMainWindowCentralWidget()
{
    return mSingleton && mSingleton->count() == 1;
}

int FrameDialogMgr::count() const
{
    return mFrames.size();
}

QList<FrameDialogBaseCommon *> FrameDialogMgr::frames() const
{
    return QList<FrameDialogBaseCommon *>(mFrames.crbegin(), mFrames.crend());
}

FrameDialogBaseCommon *FrameDialogMgr::currentFrame() const
{
    return mFrames.isEmpty() ? nullptr : mFrames.last();
}

void FrameDialogMgr::acceptCurrentFrame()
{
    if (mFrames.isEmpty())
        return;
    FrameDialogBaseCommon *frame = mFrames.last();
    // done() only asks the frame's loop to quit, so the frame is still on the stack here. With a
    // single frame done() skips the two notices, and the lines below give them.
    frame->done(QDialog::Accepted);
    frame->aboutToCloseFrame();
    emit frame->isAboutToClose();
}

void FrameDialogMgr::cancelCurrentFrame()
{
    if (mFrames.isEmpty())
        return;
    FrameDialogBaseCommon *frame = mFrames.last();
    frame->done(QDialog::Rejected);
    frame->aboutToCloseFrame();
    emit frame->isAboutToClose();
}

QWidget *FrameDialogMgr::displayedWidget() const
{
    QLayoutItem *item = mLayout->itemAt(0);
    return item ? item->widget() : nullptr;
}

void FrameDialogMgr::hideDisplayedWidget()
{
    QWidget *widget = displayedWidget();
    if (!widget)
        return;
    mLayout->removeWidget(widget);
    widget->setEnabled(false);
    widget->hide();
    if (auto *frame = qobject_cast<FrameDialogBaseCommon *>(widget))
        frame->onFrameHiddenByAnotherFrame();
}

void FrameDialogMgr::displayFrame(FrameDialogBaseCommon *frame)
{
    mLayout->addWidget(frame);
    frame->setEnabled(true);
    frame->show();
    frame->setFocus();
}

void FrameDialogMgr::openFrame(FrameDialogBaseCommon *frame)
{
    hideDisplayedWidget();
    mFrames.append(frame);
    frame->mManager = this;
    displayFrame(frame);
}

bool FrameDialogMgr::canCloseInternalCurrentFrame() const
{
    return mFrames.size() > 1;
}

bool FrameDialogMgr::closeInternalCurrentFrame()
{
    if (!canCloseInternalCurrentFrame())
        return false;
    if (QWidget *widget = displayedWidget()) {
        mLayout->removeWidget(widget);
        if (qobject_cast<FrameDialogBaseCommon *>(widget))
            widget->hide();
    }
    mFrames.takeLast()->mManager = nullptr;
    FrameDialogBaseCommon *top = mFrames.last();
    displayFrame(top);
    top->onFrameRaise();
    return true;
}

bool FrameDialogMgr::closeFrame(FrameDialogBaseCommon *frame)
{
    const int index = mFrames.indexOf(frame);
    // Below 1 covers both a frame that has already left the stack (-1) and the bottom frame (0),
    // which stays. With A, B, C on the stack, closing B gives index 1, not the last index 2, so B
    // is removed and C remains shown.
    if (index < 1)
        return false;
    if (index == mFrames.size() - 1)
        return closeInternalCurrentFrame();
    // A frame below the top whose loop ended first: it leaves without disturbing the top.
    mFrames.removeAt(index);
    frame->mManager = nullptr;
    if (displayedWidget() == frame)
        mLayout->removeWidget(frame);
    frame->hide();
    return true;
}

// Called from the frame's destructor; unlike closeFrame() it also removes a bottom frame. The
// frame leaves the layout first, so that hideDisplayedWidget() cannot reach an object under
// destruction.
void FrameDialogMgr::forgetFrame(FrameDialogBaseCommon *frame)
{
    const int index = mFrames.indexOf(frame);
    if (index < 0)
        return;
    const bool wasTop = index == mFrames.size() - 1;
    mFrames.removeAt(index);
    if (displayedWidget() == frame)
        mLayout->removeWidget(frame);
    if (!wasTop || mFrames.isEmpty())
        return;
    FrameDialogBaseCommon *top = mFrames.last();
    if (displayedWidget() != top) {
        hideDisplayedWidget();
        displayFrame(top);
        top->onFrameRaise();
    }
}

bool FrameDialogMgr::closeAllFrames()
{
    if (!closeUpperFrames())
        return false;
    if (mFrames.isEmpty())
        return true;
    QPointer<FrameDialogBaseCommon> bottom = mFrames.first();
    // The -1 stands for no answer yet: a reject() that goes through replaces it by way of done(),
    // while one that refuses leaves it. A frame must therefore not end with -1 itself.
    bottom->mResult = -1;
    bottom->reject();
    if (bottom && bottom->mResult == -1) {
        raiseRefusingFrame(bottom);
        return false;
    }
    return true;
}

bool FrameDialogMgr::closeFramesAboveBottom()
{
    if (!closeUpperFrames())
        return false;
    if (mFrames.isEmpty())
        return true;
    // The bottom frame shows again in place of the closed frames, as when a frame above it
    // ends its run.
    FrameDialogBaseCommon *bottom = mFrames.first();
    // closeUpperFrames() hides a closed frame but leaves it in the layout, so one may still hold
    // the bottom frame's place.
    QWidget *shown = displayedWidget();
    if (shown == bottom)
        return true;
    if (shown) {
        mLayout->removeWidget(shown);
        shown->hide();
    }
    displayFrame(bottom);
    bottom->onFrameRaise();
    return true;
}

bool FrameDialogMgr::closeUpperFrames()
{
    // Two frames or more may each ask: each question then says which frame it is about.
    std::optional<InputValidatorUtils::NamedSavingQuestions> named;
    if (mFrames.size() > 2)
        named.emplace();
    while (mFrames.size() > 1) {
        QPointer<FrameDialogBaseCommon> frame = mFrames.last();
        frame->show();
        frame->mResult = -1;
        frame->reject();
        if (!frame)
            continue; // destroyed while closing: it has left the stack
        if (frame->mResult == -1) {
            raiseRefusingFrame(frame);
            return false;
        }
        frame->aboutToCloseFrame();
        emit frame->isAboutToClose();
        // When the frame's own exec() returns later, its closeFrame() call finds index -1 and does
        // nothing. If C closes and B refuses in A, B, C, the stack is left as A, B with B
        // displayed.
        mFrames.removeOne(frame);
        frame->mManager = nullptr;
        frame->hide();
    }
    return true;
}

void FrameDialogMgr::raiseRefusingFrame(FrameDialogBaseCommon *frame)
{
    if (displayedWidget() == frame) {
        frame->setEnabled(true);
        frame->show();
        // The field the user was typing in keeps the keyboard.
        if (!frame->isAncestorOf(frame->window()->focusWidget()))
            frame->setFocus();
        return;
    }
    hideDisplayedWidget();
    displayFrame(frame);
}

bool FrameDialogMgr::eventFilter(QObject *watched, QEvent *event)
{
    // closeAllFrames() comes last in the test, so only a close of the main window starts it.
    // Returning true keeps the ignored event from the window's own close handling.
    if (event->type() == QEvent::Close && watched == parent() && !closeAllFrames()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
