/*
 * Fills the button from the clipboard and shows it, once the data passes both the format check and
 * the element check.
 */
#include "ButtonItemClipboard.h"

#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <memory>

ButtonItemClipboard::ButtonItemClipboard(QWidget *parent, PageLayoutEditor *editor)
    : ButtonItemGenerator(parent, editor ? editor->scene() : nullptr)
    , mEditor(editor)
{
}

void ButtonItemClipboard::onClipboardChanged()
{
    if (!mEditor)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // The format depends on the scene's current screen, so it is asked for at each change rather
    // than stored.
    const QString format = MimeDragDropManager::mimeType(mEditor->scene());
    // An early return leaves the element offered before, and the button's visibility, as they
    // were.
    if (!data || !data->hasFormat(format))
        return;
    // Any program can put this format there: only element data is offered.
    const QString xml = QString::fromUtf8(data->data(format));
    if (!MimeDragDropManager::readElementData(xml))
        return;
    setXml(xml);
    setText(tr("One item to drag in clipboard"));
    show();
}
