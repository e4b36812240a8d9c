/*
 * Answers modal dialogs from a timer, so that code blocked in a dialog's exec() can go on. Answers
 * are queued as callbacks before the dialogs open, and poll() gives each new dialog the next one
 * in order after noting its title and message.
 */
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
    , mTimer(new QTimer(this))
{
    // Polling from the nested event loop of exec() is the only hook every dialog offers.
    mTimer->setInterval(5);
    connect(mTimer, &QTimer::timeout, this, &ModalAnswerer::poll);
    mTimer->start();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::enqueue(Answer answer)
{
    mAnswers.append(std::move(answer));
}

static QAbstractButton *buttonWithRole(QDialog *dialog, QDialogButtonBox::ButtonRole role)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        for (QAbstractButton *b : box->buttons()) {
            // Both enums give the same values to the same roles, so the cast is enough to compare
            // them.
            if (QDialogButtonBox::ButtonRole(box->buttonRole(b)) == role)
                return b;
        }
        return nullptr;
    }
    for (auto *bb : dialog->findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *b : bb->buttons()) {
            if (bb->buttonRole(b) == role)
                return b;
        }
    }
    return nullptr;
}

void ModalAnswerer::enqueueButton(QDialogButtonBox::ButtonRole role)
{
    enqueue([role](QDialog *dialog) {
        // Without such a button the dialog is closed directly: accept and yes roles accept it,
        // other roles reject it.
        if (QAbstractButton *b = buttonWithRole(dialog, role))
            b->click();
        else if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
            dialog->accept();
        else
            dialog->reject();
    });
}

void ModalAnswerer::enqueueButton(QDialogButtonBox::StandardButton button)
{
    enqueue([button](QDialog *dialog) {
        QAbstractButton *b = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            b = box->button(QMessageBox::StandardButton(int(button)));
        for (auto *bb : dialog->findChildren<QDialogButtonBox *>()) {
            if (!b)
                b = bb->button(button);
        }
        // A missing button rejects the dialog, so that exec() still returns.
        if (b)
            b->click();
        else
            dialog->reject();
    });
}

void ModalAnswerer::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // A dialog that its answer left open is not answered again on the next tick.
    if (!dialog || dialog == mLast || !dialog->isVisible())
        return;
    mLast = dialog;
    // Read before the answer runs, since that may close the dialog.
    QString text = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        text += QLatin1Char('\n') + box->text();
    mSeen << text;
    ++mAnswered;
    // With no answer queued, rejecting keeps an unexpected dialog from blocking forever, and its
    // text is still recorded.
    if (mAnswers.isEmpty()) {
        dialog->reject();
        return;
    }
    mAnswers.takeFirst()(dialog);
}
