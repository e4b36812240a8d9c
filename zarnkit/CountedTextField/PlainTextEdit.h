#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPlainTextEdit>

// Plain-text edit that refuses to hold more characters than its maximum.
class ZARNKIT_EXPORT PlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEdit(QWidget *parent = nullptr);

    // -1 for no limit. A text already longer is only cut at its next change.
    void setMaxLength(int maxChar);
    int maxChar() const;

    QSize sizeHint() const override;

signals:
    void modified();

private slots:
    void onTextChanged();

private:
    int mMaxChar = -1;
};
