#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class TextEditorCMS;

// A larger window in which to edit the text of a TextEditorCMS; the source is left unchanged.
class ZARNKIT_EXPORT PlainTextEditDialog : public Dialog
{
    Q_OBJECT
public:
    PlainTextEditDialog(QWidget *parent, TextEditorCMS *source);

    TextEditorCMS *editor() const;

private:
    QPointer<TextEditorCMS> mEditor;
};
