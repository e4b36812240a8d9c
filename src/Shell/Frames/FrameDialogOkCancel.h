#pragma once

#include "src/sitelune_global.h"

#include "FrameDialogBaseSL.h"

class ButtonSlrc;

// Base of the frames that edit and save something: "Save and close" in the top bar, Ctrl+S to
// save and stay, and on Back or Escape with unsaved changes the question whether to save.
class SITELUNE_EXPORT FrameDialogOkCancel : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    FrameDialogOkCancel(QWidget *parent, const QString &title);

    // Hides the base's: the top bar, then "Save and close" bound to the content's save().
    void initToolBar(bool withLangSelector);
    // Null before initToolBar().
    ButtonSlrc *saveButton() const;

public slots:
    // Saves, then closes accepted; stays open when the save fails.
    void accept() override;
    // Asks whether to save unsaved changes; stays open when a wanted save fails.
    void reject() override;

public:
    // Saves unsaved changes and stays open; false when the save failed.
    bool keepWork() override;

protected:
    bool holdsWork() const override;
};
