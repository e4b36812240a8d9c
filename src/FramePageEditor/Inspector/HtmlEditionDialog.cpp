/*
 * Edits the code and its attachments in mCopy. Typed text stays in the editor until accept() moves
 * it into the copy, whereas the file list works on the copy's references directly and its changes
 * only trigger a new highlighting.
 */
#include "HtmlEditionDialog.h"

#include "src/Components/HtmlCode/FileListWidget.h"
#include "src/Components/HtmlCode/HightlighterAttachments.h"

#include <QDialogButtonBox>
#include <QTextEdit>
#include <QVBoxLayout>

HtmlEditionDialog::HtmlEditionDialog(QWidget *parent, HtmlCode *code)
    : SLDialog(parent)
    , mCode(code)
{
    enableAutoSaveGeometry(QString());
    if (mCode)
        mCopy.copyFrom(mCode);

    auto *layout = new QVBoxLayout(this);
    mEditor = new QTextEdit(this);
    mEditor->setAcceptRichText(false);
    mHighlighter = new HightlighterAttachments(mEditor->document());
    mHighlighter->setFileNames(mCopy.files());
    mEditor->setPlainText(mCopy.code());
    mEditor->setPlaceholderText(tr("Type HTML code here"));
    layout->addWidget(mEditor);
    mFileList = new FileListWidget(this, &mCopy.fileRefs());
    layout->addWidget(mFileList);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    setMinimumSize(500, 400);

    connect(buttons, &QDialogButtonBox::accepted, this, &HtmlEditionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HtmlEditionDialog::reject);
    connect(mFileList, &FileListWidget::requestUseFiles, this, &HtmlEditionDialog::onRequestUseFiles);
    connect(mFileList, &FileListWidget::modified, this, &HtmlEditionDialog::rehighlight);
}

void HtmlEditionDialog::accept()
{
    // The copy does not follow the typing, so the text has to be fetched before the comparison and
    // the write-back.
    mCopy.setCode(mEditor->toPlainText());
    // Nothing changed: the code, and what holds it, stay as they are.
    if (mCode && mCopy.equals(mCode)) {
        // The dialog ends as rejected, so to its caller OK without a change looks like Cancel.
        reject();
        return;
    }
    if (mCode)
        mCode->copyFrom(&mCopy);
    SLDialog::accept();
}

void HtmlEditionDialog::rehighlight()
{
    mHighlighter->setFileNames(mCopy.files());
    mHighlighter->rehighlight();
}

void HtmlEditionDialog::onRequestUseFiles(const QStringList &keys)
{
    mEditor->setFocus();
    QTextCursor cursor = mEditor->textCursor();
    // Text that was selected stays in the document; without this the keys would replace it.
    cursor.clearSelection();
    const int start = cursor.position();
    cursor.insertText(keys.join(QLatin1Char(' ')));
    // Moving back to the start with the anchor kept selects the keys: "a" and "b" inserted at 10
    // become "a b", and 10 to 13 is selected.
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    mEditor->setTextCursor(cursor);
}
