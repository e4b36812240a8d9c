/*
 * Gives frames inside the main window the calls of a dialog. The constructor pushes the frame onto
 * the manager's stack, exec() shows it and blocks in a local loop, accept() and reject() go
 * through the manager to the top frame's done(), and done() records the result and quits the loop.
 * The popping is left to exec() once its loop has returned. Without a manager the calls fall back
 * to DialogBase.
 */
#include "FrameDialogBaseCommon.h"

#include "FrameDialogMgr.h"
#include "widgetry/InputValidatorUtils.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QColor FrameDialogBaseCommon::mBackgroundDefault(QStringLiteral("#ff0000"));

FrameDialogBaseCommon::FrameDialogBaseCommon(QWidget *parent, const QString &title)
    : DialogBase(parent, Qt::WindowFlags())
{
    // The push shows the frame while only its base part is constructed, so overrides of a derived
    // class are not reached yet and mName is still empty.
    if (FrameDialogMgr *manager = frameDialogManager())
        manager->openFrame(this);
    mName = title;
    // Done before the upper-casing so that both texts get it: "Save&nbsp;as" gives the name "Save
    // as" and the title "SAVE AS".
    mName.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    mTitle = mName.toUpper();
}

FrameDialogBaseCommon::~FrameDialogBaseCommon()
{
    // The stack keeps plain pointers: a frame destroyed without its exec() leaves it here.
    if (mManager)
        mManager->forgetFrame(this);
    if (mEventLoop)
        mEventLoop->exit();
}

FrameDialogMgr *FrameDialogBaseCommon::frameDialogManager()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *manager = qobject_cast<FrameDialogMgr *>(widget))
            return manager;
    }
    return nullptr;
}

void FrameDialogBaseCommon::setDialogBackgroundDefault(const QColor &color)
{
    mBackgroundDefault = color;
}

QString FrameDialogBaseCommon::savingSubject() const
{
    return InputValidatorUtils::subjectOfTitle(mName);
}

void FrameDialogBaseCommon::initLayoutFrame()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
    mLayoutFrame = layout;
}

void FrameDialogBaseCommon::setContentWidget(QWidget *widget)
{
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea->setWidgetResizable(true);
    mScrollArea = scrollArea;
    // initLayoutFrame() must have run, or the scroll area stands in no layout and does not follow
    // the frame's size.
    if (mLayoutFrame)
        mLayoutFrame->addWidget(scrollArea);
    else
        SLLOG(LogProgrammingError) << "FrameDialogBaseCommon::setContentWidget without initLayoutFrame";
    scrollArea->setWidget(widget);
    mContentWidget = widget;
    if (widget && widget->layout())
        widget->layout()->setSpacing(15);
}

void FrameDialogBaseCommon::tryForcedSave()
{
    emit requestForcedSave();
}

int FrameDialogBaseCommon::exec()
{
    QPointer<FrameDialogMgr> manager = frameDialogManager();
    if (!manager) {
        SLLOG(LogProgrammingError) << "FrameDialogMgr is not initialised !";
        setFocus();
        mResult = 0;
        return DialogBase::exec();
    }
    show();
    onFrameRaise();
    setFocus();

    // The frame may be destroyed while its loop runs; its destructor exits the loop, and no member
    // may be read after that.
    const QPointer<FrameDialogBaseCommon> self(this);
    QEventLoop loop;
    mEventLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return QDialog::Rejected;
    // Pops this frame, not whichever is on top: a closeAllFrames() pass that met a refusing
    // frame has already taken this one off and left the refusing frame on top.
    if (manager)
        manager->closeFrame(this);
    return mResult;
}

void FrameDialogBaseCommon::done(int result)
{
    FrameDialogMgr *manager = frameDialogManager();
    if (!manager) {
        aboutToCloseFrame();
        emit isAboutToClose();
        mResult = result;
        DialogBase::done(result);
        return;
    }
    if (manager->count() > 1) {
        aboutToCloseFrame();
        emit isAboutToClose();
    }
    mResult = result;
    setResult(result);
    if (mEventLoop)
        mEventLoop->quit();
}

void FrameDialogBaseCommon::accept()
{
    // The manager ends the frame on top of its stack, which need not be this one.
    if (FrameDialogMgr *manager = FrameDialogMgr::frameManager())
        manager->acceptCurrentFrame();
    else
        DialogBase::accept();
}

void FrameDialogBaseCommon::reject()
{
    if (FrameDialogMgr *manager = FrameDialogMgr::frameManager())
        manager->cancelCurrentFrame();
    else
        DialogBase::reject();
}

void FrameDialogBaseCommon::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    // Not the dialog's handling: Return and Enter must not press a default button.
    QWidget::keyPressEvent(event);
}

// Can run more than once for one closing, from done() and again from the manager's accept, cancel
// or close-all pass, so an override must bear repeated calls.
void FrameDialogBaseCommon::aboutToCloseFrame()
{
}

void FrameDialogBaseCommon::onFrameRaise()
{
}

void FrameDialogBaseCommon::onFrameHiddenByAnotherFrame()
{
}
