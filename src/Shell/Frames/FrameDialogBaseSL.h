#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"

class ModifierManager;
class ToolBarFrame;

// The program's full-window frame: a tool bar above a content widget 800 px wide, and the
// modified state of what the frame edits.
class SITELUNE_EXPORT FrameDialogBaseSL : public FrameDialogBaseCommon
{
    Q_OBJECT
public:
    static constexpr int CONTENT_WIDTH = 800;

    explicit FrameDialogBaseSL(QWidget *parent, const QString &title = QString());

    ModifierManager *modifierManager() const { return mModifierManager; }
    ToolBarFrame *toolBar() const { return mToolBar; }

protected:
    void setContentWidget(QWidget *widget) override;

private:
    void updateTitle(bool modified);

    ModifierManager *mModifierManager;
    ToolBarFrame *mToolBar;
};
