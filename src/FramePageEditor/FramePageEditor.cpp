#include "FramePageEditor.h"

#include "PageEditorMainWindow.h"
#include "ToolbarPrincipalWidget.h"
#include "src/Components/Shop/InspectorCompShop.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/EditorUserSettings.h"
#include "src/Core/Settings/ProjectUserSettings.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "widgetry/InputValidatorUtils.h"

#include <QVBoxLayout>

namespace {

EditorUserSettings *editorSettings()
{
    ProjectUserSettings *settings = Project::instance()->userSettings();
    return settings ? settings->editor() : nullptr;
}

} // namespace

FramePageEditor::FramePageEditor(QWidget *parent, const PageEditorStartContext *startContext, Synchronizer *preview,
                                 Synchronizer *publication)
    : FrameDialogBaseSL(parent, QString())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mEditorWindow = new PageEditorMainWindow(this, startContext);
    mToolbar = new ToolbarPrincipalWidget(this, mEditorWindow->layoutEditor(), preview, publication);
    layout->addWidget(mToolbar);
    layout->addWidget(mEditorWindow);

    CurrentPageManager *pages = CurrentPageManager::instance();
    connect(pages, &CurrentPageManager::bsEditorDatasReady, this, &FramePageEditor::onLoadProjectEditorDatas);
    connect(this, &FrameDialogBaseCommon::isAboutToClose, this, &FramePageEditor::aboutToClose);
    // Every part of the editor waiting for the project's data loads it now.
    if (Project::instance()->isOpened())
        emit pages->bsEditorDatasReady();
    // The editor's save, which says a refusal, not the scene's, which only answers it.
    connect(this, &FrameDialogBaseCommon::requestForcedSave, mEditorWindow->layoutEditor(), &PageLayoutEditor::onSave);
}

PageEditorMainWindow *FramePageEditor::editorWindow() const
{
    return mEditorWindow;
}

ToolbarPrincipalWidget *FramePageEditor::toolbarPrincipal() const
{
    return mToolbar;
}

QString FramePageEditor::savingSubject() const
{
    const QString key = CurrentPageManager::instance()->currentPageKey();
    return key.isEmpty() ? FrameDialogBaseSL::savingSubject() : Page::displayName(Project::instance(), key);
}

void FramePageEditor::onLoadProjectEditorDatas()
{
    if (editorLayoutRestored || !mEditorWindow)
        return;
    const EditorUserSettings *settings = editorSettings();
    if (!settings)
        return;
    // A missing or broken record leaves Qt's defaults.
    mEditorWindow->restoreGeometry(settings->winGeometry());
    mEditorWindow->restoreState(settings->winState(), 0);
    editorLayoutRestored = true;
}

void FramePageEditor::aboutToClose()
{
    if (mEditorWindow) {
        if (EditorUserSettings *settings = editorSettings()) {
            settings->setWinGeometry(mEditorWindow->saveGeometry());
            settings->setWinState(mEditorWindow->saveState(0));
        }
    }
    emit CurrentPageManager::instance()->bsEditorIsAboutToClose();
}

void FramePageEditor::reject()
{
    // The question knows of words in a text still being edited, however they came there.
    if (holdsWork()) {
        const QMessageBox::StandardButton answer = InputValidatorUtils::confirmSavingElement(this);
        // Not now: the editor stays as it is, the text being edited and the changes' mark with it.
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes && !keepWork())
            return;
        mEditorWindow->modifierManager().setModified(false);
    }
    FrameDialogBaseCommon::reject();
}

bool FramePageEditor::keepWork()
{
    if (!holdsWork())
        return true;
    QString why;
    // A failed save keeps the modified flag, which says it below.
    if (PageLayoutScene *scene = mEditorWindow->layoutScene())
        (void)scene->save(&why);
    // The scene keeps its flag when the file could not be written: so does the frame, or the
    // page's changes would go with it.
    if (mEditorWindow->modifierManager().isModified()) {
        CurrentPageManager::warnPageNotSaved(this, why);
        return false;
    }
    return true;
}

bool FramePageEditor::holdsWork() const
{
    if (!mEditorWindow)
        return false;
    if (mEditorWindow->modifierManager().isModified())
        return true;
    // Words put into a text being edited mark the page only when the edit ends.
    const WebViewEditorSL *text = mEditorWindow->layoutEditor()->textEditor();
    return text && text->isVisible() && text->holdsChanges();
}

void FramePageEditor::aboutToCloseFrame()
{
    if (PageLayoutScene *scene = mEditorWindow ? mEditorWindow->layoutScene() : nullptr)
        scene->closeTextEditorIfExists();
}

void FramePageEditor::onFrameRaise()
{
    InspectorCompShop::resetShopUrlCheck();
}

void FramePageEditor::onFrameHiddenByAnotherFrame()
{
    if (PageLayoutScene *scene = mEditorWindow ? mEditorWindow->layoutScene() : nullptr)
        scene->closeTextEditorIfExists();
}
