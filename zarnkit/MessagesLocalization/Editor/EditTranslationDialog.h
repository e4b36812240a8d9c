#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

class QLineEdit;

// Asks for a message key; refuses an empty one.
class ZARNKIT_EXPORT EditTranslationDialog : public Dialog
{
    Q_OBJECT
public:
    EditTranslationDialog(QWidget *parent, const QString &text);

    // Simplified and lower-cased.
    QString keyMessage() const;
    QLineEdit *lineEdit() const { return mLineEdit; }

public slots:
    void accept() override;

private:
    QLineEdit *mLineEdit = nullptr;
};
