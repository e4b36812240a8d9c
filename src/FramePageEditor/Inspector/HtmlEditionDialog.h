#pragma once

#include "src/sitelune_global.h"

#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/FrameProjectManager/SLDialog.h"

#include <QPointer>
#include <QStringList>

class FileListWidget;
class HightlighterAttachments;
class QTextEdit;

// The code of a block of user HTML in a window, with its attached files. Works on a copy:
// the record changes, files included, only when the dialog is accepted.
class SITELUNE_EXPORT HtmlEditionDialog : public SLDialog
{
    Q_OBJECT
public:
    HtmlEditionDialog(QWidget *parent, HtmlCode *code);

    QTextEdit *editor() const { return mEditor; }
    FileListWidget *fileList() const { return mFileList; }
    HtmlCode *workingCopy() { return &mCopy; }

public slots:
    void accept() override;
    void rehighlight();
    void onRequestUseFiles(const QStringList &keys);

private:
    QTextEdit *mEditor = nullptr;
    FileListWidget *mFileList = nullptr;
    HightlighterAttachments *mHighlighter = nullptr;
    HtmlCode mCopy;
    HtmlCode *mCode;
};
