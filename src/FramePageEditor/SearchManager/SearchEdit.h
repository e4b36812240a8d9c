#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class ButtonSlrc;
class LineEditSLRC;

// A search box: a line edit with a button that shows a magnifier while the box is empty and
// clears it otherwise. The typed text reaches searchChanged, trimmed, once it has stayed
// unchanged for the debounce delay (300 ms unless set).
class SITELUNE_EXPORT SearchEdit : public QWidget
{
    Q_OBJECT
public:
    explicit SearchEdit(QWidget *parent = nullptr);

    void setDelay(int milliseconds);
    int delay() const { return mTimer.interval(); }
    void setPlaceholderText(const QString &text);
    QString text() const;
    LineEditSLRC *lineEdit() const;
    ButtonSlrc *button() const;
    void updateIcon();
    // Empties the box without a search of its own: the last search's results and marks stay.
    void clearWithoutSearch();

signals:
    void searchChanged(const QString &text);
    void keyReturn();
    void key_Up();
    void key_Down();

public slots:
    void setText(const QString &text);
    void onTextChanged();
    void onTimeOut();
    void onClickCloseSearch();

protected:
    void changeEvent(QEvent *event) override;

private:
    QPointer<LineEditSLRC> mLineEdit;
    QPointer<ButtonSlrc> mButton;
    QTimer mTimer;
};
