/*
 * Shows a count of hidden elements in its label and toggles the panel listing them. Screen
 * changes, page openings, property edits and undo or redo all lead to one recount, which reads the
 * scene afresh, so no count is stored that could go stale.
 */
#include "MasquageButton.h"

#include "MasquagePanel.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiSignalHandler.h"

MasquageButton::MasquageButton(QWidget *parent, PageLayoutEditor *editor)
    : ButtonSlrc(parent)
    , mLabelTemplate(tr("Hiding information (%1)"))
    , mEditor(editor)
{
    setStyle(GuiTheme::buttonStyleGrey());
    setIconPath(QStringLiteral(":/bootstrap/hiding.png"));
    connect(this, &QAbstractButton::clicked, this, &MasquageButton::openInfos);

    if (editor && editor->scene())
        connect(editor->scene(), qOverload<>(&PageLayoutScene::bscrenChanged), this, &MasquageButton::updateCount);
    connect(CurrentPageManager::instance(), QOverload<>::of(&CurrentPageManager::pageOpened), this,
            &MasquageButton::updateCount);
    GuiSignalHandler *hub = GuiSignalHandler::instance();
    connect(hub, &GuiSignalHandler::Inspector_bootstrapPropertiesChanged, this, &MasquageButton::updateCount);
    connect(hub, &GuiSignalHandler::undoRedoOperationDone, this, &MasquageButton::updateCount);
    updateCount();
}

void MasquageButton::updateCount()
{
    const PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    // Without an editor or scene the label shows 0.
    const int count = scene ? scene->hiddenItemsWithVisibleParent().size() : 0;
    setText(mLabelTemplate.arg(count));
    updateGeometry();
}

void MasquageButton::openInfos()
{
    // Works only as a slot of a widget's signal; called directly, it has no sender and does
    // nothing.
    if (!qobject_cast<QWidget *>(sender()))
        return;
    if (mPanel) {
        mPanel->deleteLater();
        // deleteLater leaves the panel alive until the event loop runs, so the pointer is cleared
        // now and the next click makes a new panel.
        mPanel.clear();
        return;
    }
    mPanel = new MasquagePanel(this, mEditor);
    mPanel->showPanel();
}
