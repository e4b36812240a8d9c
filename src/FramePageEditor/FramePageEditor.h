#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPointer>

class PageEditorMainWindow;
class PageEditorStartContext;
class Synchronizer;
class ToolbarPrincipalWidget;

// The full-window page editor: the principal toolbar on top of the editor window. It carries
// the editor's dock layout from one opening to the next through the editor settings, and asks
// to save a modified page on leaving.
class SITELUNE_EXPORT FramePageEditor : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    // The synchronizers are the project desktop's, the preview one first.
    FramePageEditor(QWidget *parent, const PageEditorStartContext *startContext, Synchronizer *preview,
                    Synchronizer *publication);

    PageEditorMainWindow *editorWindow() const;
    ToolbarPrincipalWidget *toolbarPrincipal() const;
    // The page being edited, by the name the page panel shows.
    QString savingSubject() const override;
    // Saves a modified page and stays open; false, the page still modified and the user told
    // why, when its file could not be written.
    bool keepWork() override;

public slots:
    // After Yes, a page whose save failed keeps the frame open and its modified flag.
    void reject() override;
    // Restores the editor layout once.
    void onLoadProjectEditorDatas();

protected:
    bool holdsWork() const override;
    void aboutToCloseFrame() override;
    void onFrameRaise() override;
    void onFrameHiddenByAnotherFrame() override;

private slots:
    void aboutToClose();

private:
    QPointer<PageEditorMainWindow> mEditorWindow;
    QPointer<ToolbarPrincipalWidget> mToolbar;
    bool editorLayoutRestored = false;
};
