/*
 * Adds saving to the base frame through its ModifierManager. The button goes through accept(),
 * which saves and closes, while the shortcut calls internalSave() directly and leaves the frame
 * open. Back goes through reject(), which asks first when there are unsaved changes.
 */
#include "FrameDialogOkCancel.h"

#include "ToolBarFrame.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "widgetry/InputValidatorUtils.h"

#include <QShortcut>

namespace {

const char *const SaveButtonName = "bt_save_close";

} // namespace

FrameDialogOkCancel::FrameDialogOkCancel(QWidget *parent, const QString &title)
    : FrameDialogBaseSL(parent, title)
{
    initLayoutFrame();
}

void FrameDialogOkCancel::initToolBar(bool withLangSelector)
{
    if (toolBar())
        return;
    FrameDialogBaseSL::initToolBar(withLangSelector);
    // The base makes no bar when the frame has no box layout.
    if (!toolBar())
        return;
    auto *save = new ButtonSlrc(this, tr("Save and close"), QStringLiteral(":/toolbar_icons/rec.png"));
    save->setObjectName(QLatin1String(SaveButtonName));
    // The content must be set by now: with a null content internalSave() answers false, and
    // accept() could not close the frame.
    modifierManager()->bindSaveButton(save, this, contentWidget(), "1save()");
    auto *shortcut = new QShortcut(QKeySequence::Save, this);
    connect(shortcut, &QShortcut::activated, modifierManager(), &ModifierManager::internalSave);
    toolBar()->addButton(save);
}

ButtonSlrc *FrameDialogOkCancel::saveButton() const
{
    return findChild<ButtonSlrc *>(QLatin1String(SaveButtonName));
}

void FrameDialogOkCancel::accept()
{
    if (!modifierManager()->internalSave())
        return;
    modifierManager()->setModified(false);
    FrameDialogBaseSL::accept();
}

// Cancel, or Yes with a failed save, returns early. No skips keepWork(), and clearing the flag
// then drops the changes and their mark in the title.
void FrameDialogOkCancel::reject()
{
    if (modifierManager()->isModified()) {
        const QMessageBox::StandardButton answer = InputValidatorUtils::confirmSavingElement(this);
        // Not now, or a save that failed: the frame stays as it is, its changes with it.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !keepWork()))
            return;
        modifierManager()->setModified(false);
    }
    FrameDialogBaseCommon::reject();
}

bool FrameDialogOkCancel::keepWork()
{
    if (!holdsWork())
        return true;
    if (!modifierManager()->internalSave())
        return false;
    modifierManager()->setModified(false);
    return true;
}

bool FrameDialogOkCancel::holdsWork() const
{
    return modifierManager()->isModified();
}
