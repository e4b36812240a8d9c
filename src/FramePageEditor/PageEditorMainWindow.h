#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ModifierManager.h"

#include <QMainWindow>
#include <QPointer>

class DockInspector;
class DockPagePanel;
class PageEditorStartContext;
class PageLayoutEditor;
class PageLayoutScene;

// The window embedded in the page editor: the layout editor of the page in the middle, the
// property inspector docked on the right and the page panel on the left.
class SITELUNE_EXPORT PageEditorMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    PageEditorMainWindow(QWidget *parent, const PageEditorStartContext *startContext);
    ~PageEditorMainWindow() override;

    DockInspector *dockInspector() const;
    DockPagePanel *dockPagePanel() const;
    PageLayoutEditor *layoutEditor() const;
    // Null once the editor is gone.
    PageLayoutScene *layoutScene() const;
    ModifierManager &modifierManager() { return mModifierManager; }

public slots:
    [[nodiscard]] bool saveBeforeQuit();

protected slots:
    void freezeEditorDuringFileGeneration(bool b);

private:
    QPointer<DockInspector> mDockInspector;
    QPointer<DockPagePanel> mDockPagePanel;
    QPointer<PageLayoutEditor> mEditor;
    ModifierManager mModifierManager;
};
