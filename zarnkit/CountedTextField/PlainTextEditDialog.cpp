/*
 * Opens a roomier editor on a copy of the source's text and limit; the caller reads the result
 * through editor().
 */
#include "PlainTextEditDialog.h"

#include "TextEditorCMS.h"

#include <QVBoxLayout>

PlainTextEditDialog::PlainTextEditDialog(QWidget *parent, TextEditorCMS *source)
    : Dialog(parent)
{
    setWindowTitle(tr("Text edition window"));
    enableAutoSaveGeometry(QString());
    setMinimumSize(300, 200);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    mEditor = new TextEditorCMS(this);
    if (source) {
        // The limit goes in before the text, so a copied text that is too long gets cut.
        mEditor->setMaxLength(source->maxChar());
        mEditor->setBindValue(source->bindValue());
    }
    // Without its button, the inner editor cannot open a further window.
    mEditor->hideEditButton();
    layout->addWidget(mEditor);

    addDialogBox_OkCancel(layout);
    resize(700, 600);
}

TextEditorCMS *PlainTextEditDialog::editor() const
{
    return mEditor;
}
