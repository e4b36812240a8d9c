/*
 * Adds to the common frame a modified state, a top bar, a fixed content width and a stored
 * geometry. A subclass sets its content first and then calls initToolBar(), which needs the
 * frame's box layout. Geometry is restored at the start of exec() and saved when the frame
 * announces its closing.
 */
#include "FrameDialogBaseSL.h"

#include "ToolBarFrame.h"
#include "platform/log/Log.h"

#include <QBoxLayout>

FrameDialogBaseSL::FrameDialogBaseSL(QWidget *parent, const QString &title)
    : FrameDialogBaseCommon(parent, title)
{
    connect(this, &FrameDialogBaseCommon::isAboutToClose, this, &FrameDialogBaseSL::onAboutToCloseSaveGeometry);
}

void FrameDialogBaseSL::initToolBar(bool withLangSelector)
{
    if (mToolBar)
        return;
    auto *layout = qobject_cast<QBoxLayout *>(this->layout());
    if (!layout) {
        SLLOG(LogProgrammingError) << "FrameDialogBaseSL::initToolBar without initLayoutFrame";
        return;
    }
    auto *bar = new ToolBarFrame(this, withLangSelector);
    mToolBar = bar;
    // reject() is virtual, so Back runs the subclass's version, with its question about unsaved
    // changes.
    connect(bar, &ToolBarFrame::backRequested, this, &FrameDialogBaseSL::reject);
    layout->insertWidget(0, bar);
    bar->setTitle(title());
}

ToolBarFrame *FrameDialogBaseSL::toolBar() const
{
    return mToolBar;
}

int FrameDialogBaseSL::exec()
{
    mGeometryManager.restoreGeometry();
    return FrameDialogBaseCommon::exec();
}

void FrameDialogBaseSL::accept()
{
    // With no content recorded by bindSaveButton(), internalValidate() answers true and the frame
    // is accepted.
    if (!mModifierManager.internalValidate())
        return;
    FrameDialogBaseCommon::accept();
}

void FrameDialogBaseSL::onAboutToCloseSaveGeometry()
{
    mGeometryManager.saveGeometry();
}

void FrameDialogBaseSL::setContentWidget(QWidget *widget)
{
    FrameDialogBaseCommon::setContentWidget(widget);
    mContent = widget;
    if (widget)
        widget->setFixedWidth(CONTENT_WIDTH);
}
