#pragma once

#include "src/sitelune_global.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class CascadingInfoWidget;
class ComponentPanelWidget;
class FlatButtonProgressWidget;
class MasquageButton;
class PageLayoutEditor;
class ScreenWidget;
class Synchronizer;

// The page editor's grey command area: save, delete, undo, redo, exploded view, page
// properties, the hidden-elements and cascading indicators, preview and publish with their
// progress; under it the component palette and the screen switcher. While a run of either
// synchronizer generates files it freezes the editor through the GUI signal hub.
class SITELUNE_EXPORT ActionPanelWidget : public QWidget
{
    Q_OBJECT
public:
    // The synchronizers are the project desktop's, the preview one first; either may be null.
    ActionPanelWidget(QWidget *parent, PageLayoutEditor *editor, Synchronizer *preview = nullptr,
                      Synchronizer *publication = nullptr);

    // Ctrl+T, or Ctrl+Shift+T when forcing a full regeneration; the project desktop uses them too.
    static QKeySequence previewShortcutKeys(bool forceRefresh);
    // A warning box and true while either synchronizer's thread runs.
    bool isTaskRunning(bool warn);
    // A box and true when the project's folder is no longer there.
    bool projectFolderGone();
    // A separator of the action bar; light ones are more transparent.
    static QWidget *separatorLine(QWidget *parent, bool light = false);

    CascadingInfoWidget *cascadingInfo() const;
    ButtonSlrc *saveButton() const { return mSaveButton; }
    ButtonSlrc *deleteButton() const { return mDeleteButton; }
    ButtonSlrc *undoButton() const { return mUndoButton; }
    ButtonSlrc *redoButton() const { return mRedoButton; }
    ButtonSlrc *explodedViewButton() const { return mExplodedViewButton; }
    ButtonSlrc *pagePropertiesButton() const { return mPagePropertiesButton; }
    ButtonSlrc *previewButton() const { return mPreviewButton; }
    ButtonSlrc *publishButton() const { return mPublishButton; }
    MasquageButton *hiddenElementsButton() const { return mMasquageButton; }
    ComponentPanelWidget *componentPanel() const;
    ScreenWidget *screenWidget() const { return mScreenWidget; }
    FlatButtonProgressWidget *previewProgress() const;
    FlatButtonProgressWidget *publishProgress() const;

public slots:
    void onFreezeEditorDuringFileGeneration(bool b);
    void startFreezingEditor();
    void stopFreezingEditor();
    void onHasSelectionChanged(bool hasSelection);
    void onBScreenChanged(int code);
    void onFilterDisplayActivated(bool b);
    void updateButtonExplodedView_toogle(bool b);
    void updateButtonExplodedView();
    void updateUndoRedoButtons(bool b = false);
    // Saves the open page, then previews it; refused while a run goes on.
    void previewSite(bool b_force_refresh = false);
    void previewSite_forcing_refresh();
    // Saves the open page, then publishes the project; refused while a run goes on.
    void publishSite();
    void updateButtons();
    void updateIconButtonPublish();

private slots:
    void onTextEditorActivated(bool active);
    void onUndoClicked();
    void onRedoClicked();

private:
    ButtonSlrc *createPreviewButton(QWidget *bar);
    ButtonSlrc *createPublishButton(QWidget *bar);
    FlatButtonProgressWidget *createProgressOver(ButtonSlrc *button, Synchronizer *synchronizer);
    ButtonSlrc *addBarButton(QWidget *bar, const QString &iconPath, const QString &text = QString());
    void buildActionBar(QWidget *bar);
    void installShortcuts();
    bool isTextEditing() const;

    ButtonSlrc *mPreviewButton = nullptr;
    ButtonSlrc *mPublishButton = nullptr;
    QPointer<ComponentPanelWidget> mComponentPanel;
    ScreenWidget *mScreenWidget = nullptr;
    ButtonSlrc *mDeleteButton = nullptr;
    ButtonSlrc *mUndoButton = nullptr;
    ButtonSlrc *mRedoButton = nullptr;
    ButtonSlrc *mExplodedViewButton = nullptr;
    PageLayoutEditor *mEditor;
    QPointer<Synchronizer> mPreviewSynchronizer;
    QPointer<Synchronizer> mPublicationSynchronizer;

    ButtonSlrc *mSaveButton = nullptr;
    ButtonSlrc *mPagePropertiesButton = nullptr;
    MasquageButton *mMasquageButton = nullptr;
    QPointer<CascadingInfoWidget> mCascadingInfo;
    QPointer<FlatButtonProgressWidget> mPreviewProgress;
    QPointer<FlatButtonProgressWidget> mPublishProgress;
    // The text editor's last word, for a text editor that cannot be asked.
    bool mTextEditorActive = false;
};
