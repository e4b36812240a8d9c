#pragma once

#include "src/sitelune_global.h"

#include <QPlainTextEdit>

namespace BasicControls {

// The program's plain-text edit: bound to one of the caller's strings (its own at first), it
// writes every change of its text into it and emits modified(), typed or not.
class SITELUNE_EXPORT PlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEdit(QWidget *parent = nullptr);

    // Writes and shows the text; modified() follows.
    void setValue(const QString &text);
    // Shows the value silently. The value must outlive the binding or be rebound first.
    void bindValue(QString *value);

    QSize sizeHint() const override;

public slots:
    void onTextChanged();

signals:
    void doubleClickedToBeEdited();
    void modified();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateLook();

    QString mOwnValue;
    QString *mValue;
};

} // namespace BasicControls
