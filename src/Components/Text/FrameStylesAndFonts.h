#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/Shell/Frames/FrameDialogOkCancel.h"

class FontManagerWidget;
class StyleManagerWidget;

// The project's web fonts and text styles in one frame. The lists save every change
// themselves, so the frame has only the back button.
class SITELUNE_EXPORT FrameStylesAndFonts : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FrameStylesAndFonts(QWidget *parent, const QString &title);

    FontManagerWidget *fontManager() const { return mFonts; }
    StyleManagerWidget *styleManager() const { return mStyles; }

private:
    ControlSynchronizer mSynchronizer;
    FontManagerWidget *mFonts = nullptr;
    StyleManagerWidget *mStyles = nullptr;
};
