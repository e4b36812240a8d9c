#pragma once

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDialog;
class QTimer;

// Answers modal dialogs that code under test opens with exec(): each time a modal dialog is
// shown, the next queued answer runs on it. A dialog with no answer left is rejected, so a
// test never waits on a person.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(QDialog *)>;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    void enqueue(Answer answer);
    // Clicks the button of that role (message boxes and dialogs with a button box).
    void enqueueButton(QDialogButtonBox::ButtonRole role);
    void enqueueButton(QDialogButtonBox::StandardButton button);

    int answered() const { return mAnswered; }
    // Window titles and texts of the dialogs seen, in order.
    QStringList seen() const { return mSeen; }

private:
    void poll();

    QTimer *mTimer;
    QList<Answer> mAnswers;
    QPointer<QDialog> mLast;
    int mAnswered = 0;
    QStringList mSeen;
};
