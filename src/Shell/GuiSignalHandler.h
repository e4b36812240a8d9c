#pragma once

#include "src/sitelune_global.h"

#include <QObject>

// Application-wide relay signals through which widgets of different parts react to each
// other without knowing each other. A widget emits a hub signal, or connects a signal of its
// own to it; any other widget connects the hub signal to its slot. GUI thread only.
class SITELUNE_EXPORT GuiSignalHandler : public QObject
{
    Q_OBJECT
public:
    // Created on first use with the application object as parent.
    static GuiSignalHandler *instance();

signals:
    // The projects folder of the preferences changed: project lists reload.
    void PreferenceDialog_customFolderChanged();
    // Ctrl+S in the text editor's floating tool bar.
    void InspectorWidget_saveRequested();
    // Undo and redo keys pressed in the inspector's numeric fields.
    void NumberLineEditWidget_undoRequested();
    void NumberLineEditWidget_redoRequested();
    void MainWindow_moved();
    void MainWindow_minimised();
    void Inspector_bootstrapPropertiesChanged();
    void undoRedoOperationDone();
    void ScreenWidget_screenConfigurationChanged();
    void ScreenWidget_screenChanged();
    // True while a preview or publication run generates files: the page editor is frozen.
    void freezeEditorDuringFileGeneration(bool b);
    // The published marker of the project was written or removed.
    void websitePublishTokenChanged();
    void InspectorBootstrap_alignementChanged();

private:
    explicit GuiSignalHandler(QObject *parent);
};
