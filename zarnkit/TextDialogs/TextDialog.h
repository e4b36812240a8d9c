#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

// A read-only text, HTML or plain, in a resizable dialog without buttons that remembers its
// geometry under its class name.
class ZARNKIT_EXPORT TextDialog : public Dialog
{
    Q_OBJECT
public:
    // In HTML mode every line feed becomes a line break, so texts written with plain line
    // breaks keep them.
    TextDialog(QWidget *parent, const QString &title, const QString &text, bool plainText = false);
    ~TextDialog() override;
};
