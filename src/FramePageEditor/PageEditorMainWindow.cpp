#include "PageEditorMainWindow.h"

#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"

PageEditorMainWindow::PageEditorMainWindow(QWidget *parent, const PageEditorStartContext *startContext)
    : QMainWindow(parent)
{
    // Embedded in the editor frame, not a window of its own.
    setWindowFlags(Qt::Widget);
    mEditor = new PageLayoutEditor(this, startContext);
    GuiObjectHandler::instance()->setLayoutEditor(mEditor);
    setCentralWidget(mEditor);

    mDockInspector = new DockInspector(this, mEditor);
    addDockWidget(Qt::RightDockWidgetArea, mDockInspector);
    mDockPagePanel = new DockPagePanel(this, startContext, mEditor);
    addDockWidget(Qt::LeftDockWidgetArea, mDockPagePanel);

    // The scene only emits when its flag changes, which ends the loop.
    PageLayoutScene *scene = mEditor->scene();
    connect(scene, &PageLayoutScene::modified, &mModifierManager, &ModifierManager::setModified);
    connect(&mModifierManager, &ModifierManager::modified, scene, &PageLayoutScene::setModified);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::freezeEditorDuringFileGeneration, this,
            &PageEditorMainWindow::freezeEditorDuringFileGeneration);
}

PageEditorMainWindow::~PageEditorMainWindow()
{
    // The docks follow the editor's scene: they go first, or the items the scene deletes would
    // reach them as selection changes.
    delete mDockInspector;
    delete mDockPagePanel;
}

DockInspector *PageEditorMainWindow::dockInspector() const
{
    return mDockInspector;
}

DockPagePanel *PageEditorMainWindow::dockPagePanel() const
{
    return mDockPagePanel;
}

PageLayoutEditor *PageEditorMainWindow::layoutEditor() const
{
    return mEditor;
}

PageLayoutScene *PageEditorMainWindow::layoutScene() const
{
    return mEditor ? mEditor->scene() : nullptr;
}

bool PageEditorMainWindow::saveBeforeQuit()
{
    return !mEditor || mEditor->onSave();
}

void PageEditorMainWindow::freezeEditorDuringFileGeneration(bool b)
{
    if (mEditor)
        mEditor->setDisabled(b);
    if (mDockInspector)
        mDockInspector->setDisabled(b);
    if (mDockPagePanel)
        mDockPagePanel->setDisabled(b);
}
