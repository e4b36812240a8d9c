/*
 * Stacks the top bar over the action panel and keeps the name of the edited page in the title. The
 * Back signal of the top bar goes to the reject slot of the enclosing frame. A page opened in
 * CurrentPageManager sets mPageKey, and showTitle() then asks the page panel for the name; a
 * rename of that same page repeats this last step.
 */
#include "ToolbarPrincipalWidget.h"

#include "ActionPanelWidget.h"
#include "TopToolbarWidget.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/Shell/GuiObjectHandler.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ToolbarPrincipalWidget::ToolbarPrincipalWidget(QWidget *parent, PageLayoutEditor *editor, Synchronizer *preview,
                                               Synchronizer *publication)
    : QWidget(parent)
    , mEditor(editor)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mTopToolbar = new TopToolbarWidget(this, true, true);
    layout->addWidget(mTopToolbar);
    // The frame being built is the one on top of the stack: Back closes it. Without a frame
    // stack the frame runs as a dialog and is the parent.
    FrameDialogMgr *frames = FrameDialogBaseCommon::frameDialogManager();
    FrameDialogBaseCommon *frame = frames ? frames->currentFrame()
                                                                      : qobject_cast<FrameDialogBaseCommon *>(parent);
    // A frame stack without a current frame does not fall back to the parent: Back then stays
    // unconnected.
    if (frame)
        connect(mTopToolbar, &TopToolbarWidget::backRequested, frame, &FrameDialogBaseCommon::reject);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    mActionPanel = new ActionPanelWidget(this, editor, preview, publication);
    row->addWidget(mActionPanel);
    layout->addLayout(row);

    connect(CurrentPageManager::instance(), QOverload<Page *>::of(&CurrentPageManager::pageOpened), this,
            &ToolbarPrincipalWidget::onPageOpen);
}

ActionPanelWidget *ToolbarPrincipalWidget::actionPanel() const
{
    return mActionPanel;
}

TopToolbarWidget *ToolbarPrincipalWidget::topToolbar() const
{
    return mTopToolbar;
}

void ToolbarPrincipalWidget::onPageOpen(Page *page)
{
    // A null page empties the key, which brings up the placeholder title. This slot runs at each
    // page opening, so the connection below must be unique: after three pages, one rename still
    // calls onKeyRenamed() once.
    mPageKey = page ? page->key() : QString();
    // The page tree announces a renamed page; the title follows it.
    if (auto *panel = qobject_cast<PagePanel *>(GuiObjectHandler::instance()->pagePanel()))
        connect(panel, &PagePanel::keyRenamed, this, &ToolbarPrincipalWidget::onKeyRenamed, Qt::UniqueConnection);
    showTitle();
}

void ToolbarPrincipalWidget::onKeyRenamed(const QString &key)
{
    // The key is the page's fixed identity here: only the display name is read again, and renames
    // of other pages are ignored.
    if (!mPageKey.isEmpty() && key == mPageKey)
        showTitle();
}

void ToolbarPrincipalWidget::showTitle()
{
    // Stays in the title when no page is open or the page panel does not exist.
    QString name = QStringLiteral("???");
    auto *panel = qobject_cast<PagePanel *>(GuiObjectHandler::instance()->pagePanel());
    if (panel && !mPageKey.isEmpty())
        name = panel->pageDisplayName(mPageKey);
    // A page name is plain text inside rich text.
    mTopToolbar->setTitle(tr("You are on page").toUpper() + QStringLiteral("&nbsp;&nbsp;<b>%1</b>").arg(name.toHtmlEscaped()));
}
