/*
 * Builds the page editor's command strip and keeps its buttons in step with the scene, the
 * selection, the text editor and the two synchronizers. The constructor builds the action bar
 * first, then the palette row, and refreshes the button states last, because that refresh touches
 * widgets of both rows. Changes of selection, screen and undo stack come back as signals that end
 * in updateButtons or updateUndoRedoButtons, which reread the current state instead of using the
 * signal's argument. Preview and publish pass the same gates in the same order: no run in
 * progress, project folder present, page saved. A run freezes the panel by way of the GUI signal
 * hub, so the panel reacts to its own announcement like other listeners.
 */
#include "ActionPanelWidget.h"

#include "FlatButtonProgressWidget.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/Hiding/MasquageButton.h"
#include "src/FramePageEditor/Hiding/MasquagePanel.h"
#include "src/FramePageEditor/Inspector/CascadingInfoWidget.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenWidget.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Translation context for the preview and publish tooltips, which are looked up among the project
// desktop's strings. A spelling that matches no context would leave the raw source text on screen.
const char *const DesktopContext = "WidgetProjectDesktop";

// A light separator gets alpha 0.5 and a normal one 0.7 of the same bar background colour, so the
// two kinds differ in opacity alone.
QColor separatorColor(bool light)
{
    QColor color = GuiTheme::colorBarBackground();
    color.setAlphaF(light ? 0.5 : 0.7);
    return color;
}

} // namespace

ActionPanelWidget::ActionPanelWidget(QWidget *parent, PageLayoutEditor *editor, Synchronizer *preview,
                                     Synchronizer *publication)
    : QWidget(parent)
    , mEditor(editor)
    , mPreviewSynchronizer(preview)
    , mPublicationSynchronizer(publication)
{
    // Three strips are stacked without gaps: the action bar, a line one pixel high, and the bar
    // holding the palette and screen switcher.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("action_bar"));
    bar->setFixedHeight(GuiTheme::barHeight());
    DrawUtils::setWidgetColorBackground(bar, GuiTheme::colorGrey());
    layout->addWidget(bar);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    DrawUtils::setWidgetColorBackground(line, GuiTheme::colorBarBackground());
    layout->addWidget(line);
    auto *paletteBar = new QWidget(this);
    paletteBar->setObjectName(QStringLiteral("palette_bar"));
    paletteBar->setFixedHeight(GuiTheme::actionBarHeight());
    DrawUtils::setWidgetColorBackground(paletteBar, GuiTheme::colorGrey());
    layout->addWidget(paletteBar);

    buildActionBar(bar);
    // Needs the publish button, so it has to follow buildActionBar; called earlier it would return
    // without setting an icon.
    updateIconButtonPublish();

    // Without an editor there is no scene, and the panel is still built: the screen switcher is
    // handed null and the scene's signals stay unconnected.
    PageLayoutScene *scene = editor ? editor->scene() : nullptr;
    auto *paletteLayout = new QHBoxLayout(paletteBar);
    paletteLayout->setContentsMargins(0, 0, 0, 0);
    paletteLayout->setSpacing(0);
    mComponentPanel = new ComponentPanelWidget(this, editor);
    paletteLayout->addWidget(mComponentPanel);
    paletteLayout->addStretch();
    mScreenWidget = new ScreenWidget(this, scene);
    paletteLayout->addWidget(mScreenWidget);

    // Screen changes are forwarded signal to signal, so listeners elsewhere depend on the hub and
    // not on this panel. Editor data becoming ready is announced as a configuration change too,
    // just like an edit made in the screen switcher.
    GuiSignalHandler *hub = GuiSignalHandler::instance();
    connect(mScreenWidget, &ScreenWidget::modified, hub, &GuiSignalHandler::ScreenWidget_screenConfigurationChanged);
    connect(CurrentPageManager::instance(), &CurrentPageManager::bsEditorDatasReady, hub,
            &GuiSignalHandler::ScreenWidget_screenConfigurationChanged);
    connect(mScreenWidget, &ScreenWidget::screenChanged, hub, &GuiSignalHandler::ScreenWidget_screenChanged);
    if (scene)
        connect(scene, QOverload<>::of(&PageLayoutScene::bscrenChanged), this, &ActionPanelWidget::updateButtons);
    // The freeze arrives from the hub, whoever emitted it; startFreezingEditor and
    // stopFreezingEditor of this class take the same route.
    connect(hub, &GuiSignalHandler::freezeEditorDuringFileGeneration, this,
            &ActionPanelWidget::onFreezeEditorDuringFileGeneration);
    connect(hub, &GuiSignalHandler::websitePublishTokenChanged, this, &ActionPanelWidget::updateIconButtonPublish);

    // The exploded view button was given its checked state before its toggled signal was
    // connected, so its icon and tooltip have to be set once by hand here.
    updateButtonExplodedView_toogle(mExplodedViewButton->isChecked());
    installShortcuts();
    // Has to come after mScreenWidget is created, because updateButtons passes the scene's screen
    // to it.
    updateButtons();
}

QKeySequence ActionPanelWidget::previewShortcutKeys(bool forceRefresh)
{
    return forceRefresh ? QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_T) : QKeySequence(Qt::CTRL + Qt::Key_T);
}

QWidget *ActionPanelWidget::separatorLine(QWidget *parent, bool light)
{
    auto *line = new QWidget(parent);
    line->setFixedWidth(1);
    DrawUtils::setWidgetColorBackground(line, separatorColor(light));
    return line;
}

// The bar must already have its layout: the button is appended to bar->layout(), so the order of
// calls is the order on screen. An empty icon path is accepted for a button whose icon is chosen
// later.
ButtonSlrc *ActionPanelWidget::addBarButton(QWidget *bar, const QString &iconPath, const QString &text)
{
    auto *button = new ButtonSlrc(bar, text);
    ButtonSlrcStyle style = GuiTheme::buttonStyleGrey();
    style.setIconPath(iconPath);
    button->setStyle(style);
    bar->layout()->addWidget(button);
    return button;
}

// Fills the bar from left to right, then wires it. The stretch after the page properties button
// pushes the hidden-elements button, the cascading indicator, preview and publish to the right
// edge. Everything that needs an editor is connected after the early return near the end.
void ActionPanelWidget::buildActionBar(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(0);
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    GuiSignalHandler *hub = GuiSignalHandler::instance();

    mSaveButton = addBarButton(bar, QStringLiteral(":/toolbar_icons/rec.png"));
    mSaveButton->setObjectName(QStringLiteral("bt_save"));
    mSaveButton->setShortcut(QKeySequence::Save);
    // Sets the starting state only; later changes come from the scene's modified signal, connected
    // below, and from the end of a freeze.
    mSaveButton->setEnabled(scene && scene->isModified());
    layout->addWidget(separatorLine(bar));

    mDeleteButton = addBarButton(bar, QStringLiteral(":/toolbar_icons/delete.png"));
    mDeleteButton->setObjectName(QStringLiteral("bt_delete"));
    mDeleteButton->setShortcut(QKeySequence::Delete);
    mDeleteButton->setEnabled(false);
    layout->addWidget(separatorLine(bar));

    mUndoButton = addBarButton(bar, QStringLiteral(":/toolbar_icons/undo.png"));
    mUndoButton->setObjectName(QStringLiteral("bt_undo"));
    mUndoButton->setShortcut(QKeySequence::Undo);
    layout->addWidget(separatorLine(bar));

    mRedoButton = addBarButton(bar, QStringLiteral(":/toolbar_icons/redo.png"));
    mRedoButton->setObjectName(QStringLiteral("bt_redo"));
    mRedoButton->setShortcut(QKeySequence::Redo);
    layout->addWidget(separatorLine(bar));

    // No icon is given here because it depends on the checked state;
    // updateButtonExplodedView_toogle supplies it.
    mExplodedViewButton = addBarButton(bar, QString());
    mExplodedViewButton->setObjectName(QStringLiteral("bt_exploded_view"));
    mExplodedViewButton->setCheckable(true);
    // Takes over the view mode the scene already has. Neither direction of the connection exists
    // yet, so this does not write back to the scene.
    if (scene)
        mExplodedViewButton->setChecked(scene->isExplodedView());
    layout->addWidget(separatorLine(bar));

    mPagePropertiesButton = addBarButton(bar, QStringLiteral(":/toolbar_icons/settings.png"), tr("Page properties"));
    mPagePropertiesButton->setObjectName(QStringLiteral("bt_page_properties"));
    layout->addWidget(separatorLine(bar, true));
    layout->addStretch(1);

    mMasquageButton = new MasquageButton(bar, mEditor);
    layout->addWidget(mMasquageButton);
    layout->addSpacing(20);
    mCascadingInfo = new CascadingInfoWidget(scene, bar);
    mCascadingInfo->setFixedHeight(GuiTheme::actionBarHeight() / 2);
    layout->addWidget(mCascadingInfo);
    layout->addSpacing(10);
    connect(mCascadingInfo, &CascadingInfoWidget::filterDisplayActivated, this,
            &ActionPanelWidget::onFilterDisplayActivated);

    layout->addWidget(separatorLine(bar, true));
    // The button sits in a holder widget together with its progress overlay, so the holder goes
    // into the layout. Adding the button itself would pull it out of the cell it shares with the
    // overlay.
    mPreviewButton = createPreviewButton(bar);
    layout->addWidget(mPreviewButton->parentWidget());
    layout->addWidget(separatorLine(bar, true));
    mPublishButton = createPublishButton(bar);
    layout->addWidget(mPublishButton->parentWidget());

    // These three slots work without an editor, so they are connected before the early return.
    // From there on an editor is required, and its scene, selection and undo stack are used
    // without further checks.
    connect(mExplodedViewButton, &ButtonSlrc::toggled, this, &ActionPanelWidget::updateButtonExplodedView_toogle);
    connect(mUndoButton, &ButtonSlrc::clicked, this, &ActionPanelWidget::onUndoClicked);
    connect(mRedoButton, &ButtonSlrc::clicked, this, &ActionPanelWidget::onRedoClicked);
    if (!mEditor)
        return;
    connect(mSaveButton, &ButtonSlrc::clicked, mEditor, &PageLayoutEditor::onSave);
    // A save requested by the inspector runs the same slot as the save button.
    connect(hub, &GuiSignalHandler::InspectorWidget_saveRequested, mEditor, &PageLayoutEditor::onSave);
    // The flag carried by the signal drives the button directly: modified enables saving,
    // unmodified disables it.
    connect(scene, &PageLayoutScene::modified, mSaveButton, &ButtonSlrc::setEnabled);
    connect(mDeleteButton, &ButtonSlrc::clicked, scene->selection(), &BSEditorSelection::action_DeleteSelectedItems);
    connect(scene->selection(), &BSEditorSelection::hasSelectionChanged, this,
            &ActionPanelWidget::onHasSelectionChanged);
    // Undo and redo requested from a number field go straight to the editor, bypassing
    // onUndoClicked and onRedoClicked and therefore the undoRedoOperationDone signal those emit.
    connect(hub, &GuiSignalHandler::NumberLineEditWidget_undoRequested, mEditor, &PageLayoutEditor::action_Undo);
    connect(hub, &GuiSignalHandler::NumberLineEditWidget_redoRequested, mEditor, &PageLayoutEditor::action_Redo);
    // The binding runs both ways: a click changes the scene, and a change made in the scene by
    // other means comes back to the button's checked state.
    connect(mExplodedViewButton, &ButtonSlrc::toggled, scene, &PageLayoutScene::setExplodedView);
    connect(scene, &PageLayoutScene::explodedViewChanged, mExplodedViewButton, &ButtonSlrc::setChecked);
    connect(mPagePropertiesButton, &ButtonSlrc::clicked, mEditor, &PageLayoutEditor::openFramePageProperties);

    // Both signals lead to the same slot, which ignores the flag. What the stack allows is only
    // one condition, as an active filter or text editing can still keep the buttons off.
    connect(scene->undoStack(), &UndoLayoutStack::canUndoChanged, this, &ActionPanelWidget::updateUndoRedoButtons);
    connect(scene->undoStack(), &UndoLayoutStack::canRedoChanged, this, &ActionPanelWidget::updateUndoRedoButtons);
    if (WebViewEditorSL *textEditor = mEditor->textEditor())
        connect(textEditor, &WebViewEditorSL::activated, this, &ActionPanelWidget::onTextEditorActivated);
}

ButtonSlrc *ActionPanelWidget::createPreviewButton(QWidget *bar)
{
    // The button gets a holder of its own as parent, which createProgressOver later fills; it must
    // not be parented to the bar directly.
    auto *button = new ButtonSlrc(new QWidget(bar), tr("Preview-edition-pages"));
    button->setObjectName(QStringLiteral("bt_preview"));
    button->setToolTip(QCoreApplication::translate(DesktopContext, "tooltip Preview-tableau-de-bord"));
    ButtonSlrcStyle style = GuiTheme::buttonStyleOrange();
    style.setIconPath(QStringLiteral(":/toolbar_icons/preview.png"));
    button->setStyle(style);
    // The lambda drops the clicked signal's own argument and states that this is an ordinary
    // preview, without a forced refresh.
    connect(button, &ButtonSlrc::clicked, this, [this] { previewSite(false); });
    mPreviewProgress = createProgressOver(button, mPreviewSynchronizer);
    if (mPreviewSynchronizer) {
        // The freeze lasts from the start of the run to the end of its thread. Unlike publishing,
        // previewing has no earlier release.
        connect(mPreviewSynchronizer, &Synchronizer::synchroStarted, this, &ActionPanelWidget::startFreezingEditor);
        connect(mPreviewSynchronizer, &QThread::finished, this, &ActionPanelWidget::stopFreezingEditor);
    }
    return button;
}

ButtonSlrc *ActionPanelWidget::createPublishButton(QWidget *bar)
{
    // No icon path is set in the style here; updateIconButtonPublish picks one once the bar is
    // built, and again when the publish token changes.
    auto *button = new ButtonSlrc(new QWidget(bar), tr("Publish-edition-pages"));
    button->setObjectName(QStringLiteral("bt_publish"));
    button->setToolTip(QCoreApplication::translate(DesktopContext, "tooltip Publish-tableau-de-bord"));
    ButtonSlrcStyle style = GuiTheme::buttonStyleOrange();
    style.colorizeIcons = false;
    button->setStyle(style);
    connect(button, &ButtonSlrc::clicked, this, &ActionPanelWidget::publishSite);
    mPublishProgress = createProgressOver(button, mPublicationSynchronizer);
    // A run started on the dashboard goes on while the editor is open: show it and its Stop,
    // and its end when that was already on its way.
    if (auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop()))
        mPublishProgress->followStateOf(desktop->publicationProgress());
    if (mPublicationSynchronizer) {
        Synchronizer *synchronizer = mPublicationSynchronizer;
        connect(synchronizer, &Synchronizer::synchroStarted, this, &ActionPanelWidget::startFreezingEditor);
        // Needed besides the earlier release below, for a run that ends before its files are
        // generated. A normal run therefore releases twice, first after generation and again when
        // the thread ends; the second release merely recomputes the same button states.
        connect(synchronizer, &QThread::finished, this, &ActionPanelWidget::stopFreezingEditor);
        // The upload reads only the generated files: the page may be edited again meanwhile.
        connect(synchronizer, &Synchronizer::generationFileFinished, this, &ActionPanelWidget::stopFreezingEditor);
    }
    return button;
}

// Requires a button that already has its style and its own holder as parent: the holder and the
// overlay take their fixed size from that style, and the overlay its background colour. With no
// synchronizer the overlay is still created but follows no run.
FlatButtonProgressWidget *ActionPanelWidget::createProgressOver(ButtonSlrc *button, Synchronizer *synchronizer)
{
    // The overlay is the button's sibling in one cell, not its child: a frozen publish button
    // must leave the stop button of its run usable.
    QWidget *holder = button->parentWidget();
    holder->setFixedSize(button->buttonStyle().fixedSize);
    auto *cell = new QGridLayout(holder);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(button, 0, 0);
    auto *progress = new FlatButtonProgressWidget(holder);
    progress->setFixedSize(button->buttonStyle().fixedSize);
    cell->addWidget(progress, 0, 0);
    // Button and overlay share grid cell 0,0, so the stacking order decides which one is on top.
    progress->raise();
    progress->setButtonUnder(button);
    progress->onColorBackgroundChanged(button->buttonStyle().backgroundColor(ButtonSlrcStyle::Normal));
    if (synchronizer)
        progress->connectSynchronizer(synchronizer);
    return progress;
}

// The application-wide context makes the keys work from other windows of the program too, not just
// while the panel's window has the focus. The forced variant exists in developer mode only.
void ActionPanelWidget::installShortcuts()
{
    auto *preview = new QShortcut(previewShortcutKeys(false), this);
    preview->setContext(Qt::ApplicationShortcut);
    connect(preview, &QShortcut::activated, this, [this] { previewSite(false); });
    if (!ApplicationUtils::detectDeveloperMode())
        return;
    auto *forced = new QShortcut(previewShortcutKeys(true), this);
    forced->setObjectName(QStringLiteral("shortcut_forced_preview"));
    forced->setContext(Qt::ApplicationShortcut);
    connect(forced, &QShortcut::activated, this, &ActionPanelWidget::previewSite_forcing_refresh);
}

CascadingInfoWidget *ActionPanelWidget::cascadingInfo() const
{
    return mCascadingInfo;
}

ComponentPanelWidget *ActionPanelWidget::componentPanel() const
{
    return mComponentPanel;
}

FlatButtonProgressWidget *ActionPanelWidget::previewProgress() const
{
    return mPreviewProgress;
}

FlatButtonProgressWidget *ActionPanelWidget::publishProgress() const
{
    return mPublishProgress;
}

// A missing synchronizer counts as not running, including one destroyed since, because the
// QPointer then reads as null. With warn false this is a silent query; with true the box is modal,
// and the caller gets its answer after the user closes it.
bool ActionPanelWidget::isTaskRunning(bool warn)
{
    const bool running = (mPreviewSynchronizer && mPreviewSynchronizer->isRunning())
        || (mPublicationSynchronizer && mPublicationSynchronizer->isRunning());
    if (running && warn)
        MessageBoxZarn::warning(this, QString(), tr("There is a task in progress-edition-pages"), QMessageBox::Ok,
                                QMessageBox::Ok);
    return running;
}

// The page could not be saved there either: the user is told the cause, as a run would tell it.
bool ActionPanelWidget::projectFolderGone()
{
    // An empty result means the folder is there; otherwise the text is the message to show.
    const QString gone = ProjectFilesCheck::projectFolderGone(Project::instance()->folder());
    if (gone.isEmpty())
        return false;
    MessageBoxZarn::warning(this, QString(), gone, QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

// Searches all descendants, so buttons inside the palette and screen switcher are frozen along
// with those of the action bar. The preview button is left alone: a click on it during a run
// reaches isTaskRunning, which explains the refusal, whereas a disabled button would stay silent.
void ActionPanelWidget::onFreezeEditorDuringFileGeneration(bool b)
{
    const QList<ButtonSlrc *> buttons = findChildren<ButtonSlrc *>();
    for (ButtonSlrc *button : buttons) {
        // The progress overlays keep their stop and close buttons.
        const bool inOverlay = (mPreviewProgress && mPreviewProgress->isAncestorOf(button))
            || (mPublishProgress && mPublishProgress->isAncestorOf(button));
        if (button != mPreviewButton && !inOverlay)
            button->setDisabled(b);
    }
    if (b)
        return;
    // Enabling every button wholesale forgets why some were off.
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    // The save button is restored here because updateButtons does not cover it. For example, an
    // unmodified page with nothing selected comes out of the loop with save and delete enabled,
    // and these two calls turn both off again.
    mSaveButton->setEnabled(scene && scene->isModified());
    updateButtons();
}

void ActionPanelWidget::startFreezingEditor()
{
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(true);
}

void ActionPanelWidget::stopFreezingEditor()
{
    emit GuiSignalHandler::instance()->freezeEditorDuringFileGeneration(false);
}

// The flag is not enough to decide on deletion, which also depends on the screen and the filter,
// so the whole state is computed again.
void ActionPanelWidget::onHasSelectionChanged(bool hasSelection)
{
    Q_UNUSED(hasSelection)
    updateButtons();
}

void ActionPanelWidget::onBScreenChanged(int code)
{
    Q_UNUSED(code)
    updateButtons();
}

// An active filter blocks delete, undo and redo, so switching it has to refresh all three.
void ActionPanelWidget::onFilterDisplayActivated(bool b)
{
    Q_UNUSED(b)
    updateButtons();
}

// Starts from a fresh grey style each time. The checked background is set equal to the normal one,
// so the state shows in the icon and tooltip and not as a pressed look; both hover colours are the
// accent blue. The icon names the action a click would perform: while the view is exploded it
// offers to collapse.
void ActionPanelWidget::updateButtonExplodedView_toogle(bool b)
{
    ButtonSlrcStyle style = GuiTheme::buttonStyleGrey();
    style.deriveDarker = false;
    style.setBackgroundColor(ButtonSlrcStyle::Checked, style.backgroundColor(ButtonSlrcStyle::Normal));
    style.setBackgroundColor(ButtonSlrcStyle::Hover, GuiTheme::colorAccentBlue());
    style.setBackgroundColor(ButtonSlrcStyle::CheckedHover, GuiTheme::colorAccentBlue());
    if (b) {
        style.setIconPath(QStringLiteral(":/toolbar_icons/secondary_toolbar/exploded_view_collapse.png"));
        mExplodedViewButton->setToolTip(tr("Collapse view"));
    } else {
        style.setIconPath(QStringLiteral(":/toolbar_icons/secondary_toolbar/exploded_view_expand.png"));
        mExplodedViewButton->setToolTip(tr("Expand view"));
    }
    mExplodedViewButton->setStyle(style);
}

void ActionPanelWidget::updateButtonExplodedView()
{
    updateButtonExplodedView_toogle(mExplodedViewButton->isChecked());
}

// The argument exists to fit the signals and is ignored. Both buttons are off without a scene,
// under an active filter, or while text is being edited; otherwise the undo stack decides for each
// one. A stack that can undo but not redo, with no filter or text editing, gives undo on and redo
// off.
void ActionPanelWidget::updateUndoRedoButtons(bool b)
{
    Q_UNUSED(b)
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    if (!scene || scene->hasActiveFilter() || isTextEditing()) {
        mUndoButton->setEnabled(false);
        mRedoButton->setEnabled(false);
        return;
    }
    mUndoButton->setEnabled(scene->undoStack()->canUndo());
    mRedoButton->setEnabled(scene->undoStack()->canRedo());
}

// The tests run from cheapest refusal to real work, and the first that fails ends the call, so the
// user sees at most one of the two boxes. Saving comes after them, which means a refused preview
// leaves the page unsaved.
void ActionPanelWidget::previewSite(bool b_force_refresh)
{
    if (isTaskRunning(true) || projectFolderGone())
        return;
    // What is shown is what the run reads.
    if (mEditor && !mEditor->onSave())
        return;
    if (!mPreviewSynchronizer)
        return;
    // The preview opens for the screen being edited; without an editor the largest one is used.
    const int screen = mEditor ? mEditor->scene()->bScreen() : BScreenDefinition::Lg;
    mPreviewSynchronizer->preview(Project::instance()->folder(), screen, b_force_refresh);
}

void ActionPanelWidget::previewSite_forcing_refresh()
{
    previewSite(true);
}

// Passes the same gates as previewSite but hands over the whole project, with no screen to choose.
void ActionPanelWidget::publishSite()
{
    if (isTaskRunning(true) || projectFolderGone())
        return;
    if (mEditor && !mEditor->onSave())
        return;
    if (mPublicationSynchronizer)
        mPublicationSynchronizer->publish(Project::instance());
}

// Central refresh, cheap enough to call after a change of selection, screen or filter, since it
// derives everything from the scene. Without a scene, delete, undo and redo are off and the screen
// switcher is left untouched.
void ActionPanelWidget::updateButtons()
{
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    // Elements are deleted on the largest screen only; smaller screens can only hide them.
    const bool canDelete = scene && scene->bScreen() == BScreenDefinition::Lg && scene->selection()
        && scene->selection()->hasSelection() && !scene->hasActiveFilter();
    mDeleteButton->setEnabled(canDelete);
    updateUndoRedoButtons(false);
    if (scene)
        mScreenWidget->setCurrentScreen(scene->bScreen());
}

void ActionPanelWidget::updateIconButtonPublish()
{
    if (!mPublishButton)
        return;
    // A published site gets the plain icon, and one not reported as published gets the modified
    // variant.
    const bool published = WebPublisher::isWebsitePublished(Project::instance());
    mPublishButton->setIconPath(published ? QStringLiteral(":/toolbar_icons/publish.png")
                                          : QStringLiteral(":/toolbar_icons/publish_modified.png"));
}

// The flag is stored first because updateUndoRedoButtons reads it through isTextEditing. Delete
// does not depend on text editing, so the full updateButtons is not needed.
void ActionPanelWidget::onTextEditorActivated(bool active)
{
    mTextEditorActive = active;
    updateUndoRedoButtons(false);
}

// The hub is told after the editor has acted, so listeners that read the page find the undone
// state. The signal goes out even without an editor.
void ActionPanelWidget::onUndoClicked()
{
    if (mEditor)
        mEditor->action_Undo();
    emit GuiSignalHandler::instance()->undoRedoOperationDone();
}

void ActionPanelWidget::onRedoClicked()
{
    if (mEditor)
        mEditor->action_Redo();
    emit GuiSignalHandler::instance()->undoRedoOperationDone();
}

// Either source is enough: the editor's own answer or the last activation signal received. If the
// editor reports inactive but the last signal said active, text still counts as being edited.
// Without a text editor the stored flag is ignored and the answer is false.
bool ActionPanelWidget::isTextEditing() const
{
    if (!mEditor)
        return false;
    const WebViewEditorSL *textEditor = mEditor->textEditor();
    return textEditor && (textEditor->isActive() || mTextEditorActive);
}
