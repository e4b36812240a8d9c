#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsScene>
#include <QList>

class BSEditorSelection;
class ContextDisplayLayout;
class ItemGeneric;
class ItemPageLayout;

// The scene of the page being edited. One current screen holds for the whole program.
class SITELUNE_EXPORT PageLayoutScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PageLayoutScene(QObject *parent = nullptr);

    // The current screen code; -1 until a screen is first set.
    static int bScreen();

    ContextDisplayLayout *displayContext() const { return mDisplayContext; }
    bool isExplodedView() const;
    BSEditorSelection *selection() const { return mSelection; }

    // Element items hidden on the current screen whose parent item is shown there, topmost
    // first.
    QList<ItemGeneric *> hiddenItems() const;

    bool isModified() const { return mModified; }
    void setModified(bool modified);
    // Asks the undo history for a snapshot of the page as it is now.
    void pushUndoState();

    // The root item of the page shown, null while none is.
    ItemPageLayout *rootItem() const;

public slots:
    void setBScreen(int screen);
    void setExplodedView(bool exploded);
    // Writes the current page's file from the items, one version further, then refreshes its
    // snapshot and what depends on it. False, the old file kept, when it cannot be written.
    bool onSave();
    void refreshPageBackground();

signals:
    void bscrenChanged();
    void explodedViewChanged(bool exploded);
    void undoStateRequested();

private:
    static int sBScreen;
    ContextDisplayLayout *mDisplayContext;
    BSEditorSelection *mSelection;
    bool mModified = false;
};
