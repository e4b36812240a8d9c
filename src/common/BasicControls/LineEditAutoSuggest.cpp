#include "LineEditAutoSuggest.h"

#include "AutoSuggestThread.h"
#include "AutoSuggestWidget.h"
#include "platform/log/Log.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace BasicControls {

LineEditAutoSuggest::LineEditAutoSuggest(QLineEdit *lineEdit)
    : QObject(lineEdit)
    , mLineEdit(lineEdit)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(100);
    connect(&mTimer, &QTimer::timeout, this, &LineEditAutoSuggest::onTimeout);
    connect(lineEdit, &QLineEdit::textEdited, this, &LineEditAutoSuggest::onTextEdited);
    mPopup = new AutoSuggestWidget(lineEdit);
    mPopup->installEventFilter(this);
    connect(mPopup.data(), &QTreeWidget::itemClicked, this, &LineEditAutoSuggest::doneCompletion);
    connect(mPopup.data(), &QTreeWidget::itemEntered, this, &LineEditAutoSuggest::onItemEntered);
}

void LineEditAutoSuggest::onTextEdited(const QString &text)
{
    mText = text;
    mTimer.start();
}

void LineEditAutoSuggest::onTimeout()
{
    if (mThread) {
        // It deletes itself when it ends; what it already sent may still arrive.
        mThread->requestInterruption();
        mThread = nullptr;
    }
    auto *thread = new AutoSuggestThread(mSuggestions, mText.simplified());
    mThread = thread;
    connect(thread, &AutoSuggestThread::searchStarted, this, &LineEditAutoSuggest::onSearchStarted);
    connect(thread, &AutoSuggestThread::searchFinished, this, &LineEditAutoSuggest::onSearchFinished);
    connect(thread, &AutoSuggestThread::suggestionFound, this, &LineEditAutoSuggest::onSuggestionFound);
    thread->start(QThread::InheritPriority);
}

void LineEditAutoSuggest::onSearchStarted()
{
    if (mPopup)
        mPopup->clear();
}

void LineEditAutoSuggest::onSuggestionFound(const QString &suggestion)
{
    if (!mPopup)
        return;
    mPopup->addSuggestion(suggestion);
    mPopup->showUnderEditor();
}

void LineEditAutoSuggest::onSearchFinished()
{
    if (!mPopup)
        return;
    if (mPopup->topLevelItemCount() > 0) {
        mPopup->fitToRows();
        return;
    }
    mPopup->hide();
    mLineEdit->setFocus();
}

void LineEditAutoSuggest::onItemEntered(QTreeWidgetItem *item, int)
{
    if (mPopup)
        mPopup->setCurrentItem(item);
}

void LineEditAutoSuggest::doneCompletion()
{
    if (!mPopup)
        return;
    mPopup->hide();
    mLineEdit->setFocus(Qt::OtherFocusReason);
    const QString text = mPopup->currentText();
    mLineEdit->setText(text);
    emit mLineEdit->textEdited(text);
    mTimer.stop();
}

bool LineEditAutoSuggest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mPopup)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        SLLOG(LogInfo) << QStringLiteral("MouseButtonPress");
        mLineEdit->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        doneCompletion();
        Q_FALLTHROUGH();
    case Qt::Key_Escape:
        mLineEdit->setFocus();
        mPopup->hide();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    default:
        mLineEdit->setFocus();
        mLineEdit->event(event);
        return false;
    }
}

} // namespace BasicControls
