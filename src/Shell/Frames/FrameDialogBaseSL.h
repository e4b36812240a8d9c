#pragma once

#include "src/sitelune_global.h"

#include "ModifierManager.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "zarnkit/DialogGeometry/DialogGeometryManager.h"

#include <QPointer>

class ToolBarFrame;

// Base of the program's full-window frames: the modified state of what the frame edits, an
// optional top bar with Back, a content 800 px wide whatever the window width, validation of
// the content before accepting, and a geometry that only the frames enabling it keep.
class SITELUNE_EXPORT FrameDialogBaseSL : public FrameDialogBaseCommon
{
    Q_OBJECT
public:
    static constexpr int CONTENT_WIDTH = 800;

    explicit FrameDialogBaseSL(QWidget *parent, const QString &title = QString());

    // Puts the top bar above the content; called by the subclass once its content is set.
    void initToolBar(bool withLangSelector);

    ModifierManager *modifierManager() { return &mModifierManager; }
    const ModifierManager *modifierManager() const { return &mModifierManager; }
    ToolBarFrame *toolBar() const;
    QWidget *contentWidget() const { return mContent; }

    int exec() override;

public slots:
    // Accepts only when the content validates.
    void accept() override;

protected slots:
    void onAboutToCloseSaveGeometry();

protected:
    void setContentWidget(QWidget *widget) override;
    DialogGeometryManager &geometryManager() { return mGeometryManager; }

private:
    ModifierManager mModifierManager;
    QPointer<ToolBarFrame> mToolBar;
    DialogGeometryManager mGeometryManager;
    QPointer<QWidget> mContent;
};
