#include "LineEditAutoSuggest.h"

#include "LineEditAutoSuggestThread.h"
#include "LineEditAutoSuggestWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

LineEditAutoSuggest::LineEditAutoSuggest(QLineEdit *lineEdit)
    : LineEditAutoSuggest(lineEdit, new LineEditAutoSuggestWidget(lineEdit))
{
}

LineEditAutoSuggest::LineEditAutoSuggest(QLineEdit *lineEdit, LineEditAutoSuggestWidget *popup)
    : QObject(lineEdit)
    , mLineEdit(lineEdit)
    , mPopup(popup)
{
    // The member timer is a child too, so its owner can be found from the line edit.
    mTimer.setParent(this);
    mTimer.setSingleShot(true);
    mTimer.setInterval(100);
    connect(&mTimer, &QTimer::timeout, this, &LineEditAutoSuggest::onTimeout);
    connect(lineEdit, &QLineEdit::textEdited, this, &LineEditAutoSuggest::onTextEdited);

    // A press that closes the list is handed on by the filter below, on every platform alike.
    mPopup->setAttribute(Qt::WA_NoMouseReplay);
    mPopup->installEventFilter(this);
    connect(mPopup, &QTreeWidget::itemClicked, this, &LineEditAutoSuggest::doneCompletion);
    connect(mPopup, &QTreeWidget::itemEntered, this, &LineEditAutoSuggest::onItemEntered);
}

LineEditAutoSuggest::~LineEditAutoSuggest()
{
    // The thread deletes itself once its run ends; it only has to stop early.
    if (mThread)
        mThread->requestInterruption();
}

LineEditAutoSuggestWidget *LineEditAutoSuggest::popup() const
{
    return mPopup;
}

void LineEditAutoSuggest::setPredefinedSuggests(const QStringList &suggests)
{
    mPredefinedSuggests = suggests;
}

void LineEditAutoSuggest::onTextEdited(const QString &text)
{
    mLastEditedText = text;
    mTimer.start();
}

void LineEditAutoSuggest::onTimeout()
{
    if (mThread) {
        mThread->requestInterruption();
        mThread = nullptr;
    }
    auto *thread = new LineEditAutoSuggestThread;
    thread->setPredefinedSuggests(mPredefinedSuggests);
    connect(thread, &LineEditAutoSuggestThread::searchStarted, this, &LineEditAutoSuggest::onSearchStarted);
    connect(thread, &LineEditAutoSuggestThread::searchFinished, this, &LineEditAutoSuggest::onSearchFinished);
    connect(thread, &LineEditAutoSuggestThread::suggestionFound, this, &LineEditAutoSuggest::onSuggestionFound);
    mThread = thread;
    thread->start(this);
}

// A replaced search is only asked to stop; reports it posted before stopping must not reach
// the popup of the newer search.
bool LineEditAutoSuggest::isFromCurrentSearch() const
{
    return mThread && sender() == mThread.data();
}

void LineEditAutoSuggest::onSearchStarted()
{
    if (!isFromCurrentSearch() || !mPopup)
        return;
    mPopup->clearSuggests();
}

void LineEditAutoSuggest::onSearchFinished()
{
    if (!isFromCurrentSearch() || !mPopup)
        return;
    if (mPopup->suggestCount() > 0) {
        mPopup->updateSuggestGeometry();
        return;
    }
    mPopup->hide();
    mLineEdit->setFocus();
}

void LineEditAutoSuggest::onSuggestionFound(const QString &suggest)
{
    if (!isFromCurrentSearch() || !mPopup)
        return;
    mPopup->addSuggest(suggest);
    mPopup->updatePosition();
}

void LineEditAutoSuggest::doneCompletion()
{
    if (!mPopup)
        return;
    mPopup->hide();
    mLineEdit->setFocus();
    // Without a highlighted suggestion there is no choice: the typed text stays.
    if (mPopup->currentItem()) {
        const QString suggest = mPopup->currentSuggest();
        mLineEdit->setText(suggest);
        emit mLineEdit->textEdited(suggest);
    }
    // Neither the emitted edit nor a pending one may open the list again.
    mTimer.stop();
}

void LineEditAutoSuggest::hideCompletion()
{
    if (mPopup)
        mPopup->hide();
    mLineEdit->setFocus();
}

void LineEditAutoSuggest::onItemEntered(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (mPopup && item)
        mPopup->setCurrentItem(item);
}

bool LineEditAutoSuggest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mClickTaker && event->type() == QEvent::MouseButtonRelease) {
        mClickTaker->releaseMouse();
        mClickTaker->removeEventFilter(this);
        mClickTaker = nullptr;
        return false;
    }
    if (!mPopup || watched != mPopup)
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        // The popup sees every press while it is open; one outside it closes the list and goes
        // on to what lies under it in the field's window (a dialog's Ok, another field).
        const auto *press = static_cast<QMouseEvent *>(event);
        if (!mPopup->rect().contains(press->pos())) {
            const QPoint global = press->globalPos();
            hideCompletion();
            QWidget *under = QApplication::widgetAt(global);
            if (under && under->window() == mLineEdit->window()) {
                QMouseEvent handedOn(QEvent::MouseButtonPress, under->mapFromGlobal(global), global, press->button(),
                                     press->buttons(), press->modifiers());
                QCoreApplication::sendEvent(under, &handedOn);
                // The release follows the press there.
                mClickTaker = under;
                under->installEventFilter(this);
                under->grabMouse();
            }
            return true;
        }
        mLineEdit->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    switch (keyEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        doneCompletion();
        Q_FALLTHROUGH();
    case Qt::Key_Escape:
        mLineEdit->setFocus();
        mPopup->hide();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    default:
        mLineEdit->setFocus();
        mLineEdit->event(event);
        return false;
    }
}
