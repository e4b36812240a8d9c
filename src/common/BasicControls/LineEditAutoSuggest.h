#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class AutoSuggestThread;
class AutoSuggestWidget;
class QLineEdit;
class QTreeWidgetItem;

namespace BasicControls {

// Type-ahead for a line edit: after a pause of 100 ms in typing, a background search of the
// known values fills a pop-up under the line edit, from which the user picks with the mouse
// or the keyboard. Child of the line edit.
class SITELUNE_EXPORT LineEditAutoSuggest : public QObject
{
    Q_OBJECT
public:
    explicit LineEditAutoSuggest(QLineEdit *lineEdit);

    // A search already running keeps its own copy.
    void setSuggestions(const QStringList &suggestions) { mSuggestions = suggestions; }
    QStringList suggestions() const { return mSuggestions; }
    AutoSuggestWidget *popup() const { return mPopup; }
    QTimer *timer() { return &mTimer; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onTimeout();
    void onTextEdited(const QString &text);
    void onSearchStarted();
    void onSearchFinished();
    void onSuggestionFound(const QString &suggestion);
    void doneCompletion();
    void onItemEntered(QTreeWidgetItem *item, int column);

private:
    QTimer mTimer;
    QString mText;
    QLineEdit *mLineEdit;
    QPointer<AutoSuggestThread> mThread;
    QPointer<AutoSuggestWidget> mPopup;
    QStringList mSuggestions;
};

} // namespace BasicControls
