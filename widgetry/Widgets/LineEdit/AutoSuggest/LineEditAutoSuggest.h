#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class LineEditAutoSuggestThread;
class LineEditAutoSuggestWidget;
class QLineEdit;
class QTreeWidgetItem;

// Attaches a suggestion popup to a line edit: after a pause in typing, the predefined values
// that start with the typed text, then those that contain it, are listed below the edit.
class WIDGETRY_EXPORT LineEditAutoSuggest : public QObject
{
    Q_OBJECT

public:
    explicit LineEditAutoSuggest(QLineEdit *lineEdit);
    ~LineEditAutoSuggest() override;

    void setPredefinedSuggests(const QStringList &suggests);
    QStringList predefinedSuggests() const { return mPredefinedSuggests; }
    QString lastEditedText() const { return mLastEditedText; }
    LineEditAutoSuggestWidget *popup() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onTimeout();
    void onTextEdited(const QString &text);
    void onSearchStarted();
    void onSearchFinished();
    void onSuggestionFound(const QString &suggest);
    void doneCompletion();
    void hideCompletion();
    void onItemEntered(QTreeWidgetItem *item, int column);

protected:
    // For a subclass that shows the suggestions in a popup of its own class.
    LineEditAutoSuggest(QLineEdit *lineEdit, LineEditAutoSuggestWidget *popup);
    QTimer *typingTimer() { return &mTimer; }

private:
    bool isFromCurrentSearch() const;

    QTimer mTimer;
    QString mLastEditedText;
    QLineEdit *mLineEdit = nullptr;
    QPointer<LineEditAutoSuggestThread> mThread;
    QPointer<LineEditAutoSuggestWidget> mPopup;
    // Takes the rest of the click whose press closed the list: the press was handed on to it.
    QPointer<QWidget> mClickTaker;
    QStringList mPredefinedSuggests;
};
