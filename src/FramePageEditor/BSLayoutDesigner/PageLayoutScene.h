#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsScene>
#include <QList>
#include <QPointer>

class BSEditorSelection;
class ContextDisplayLayout;
class DroppingManager;
class ItemGeneric;
class ItemPageLayout;
class PageLayoutEditor;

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
    DroppingManager *droppingManager() const;
    // The code of the language being edited.
    QString lang() const { return mLang; }
    // The page shown is a sub page.
    bool isSubPage() const;
    // The first view of the scene, when it is the layout editor.
    PageLayoutEditor *layoutEditor() const;

    // The page area in scene coordinates; items paint nothing until it is known.
    QRectF pageRect() const { return mPageRect; }
    bool hasPageRect() const { return !mPageRect.isNull(); }
    // False while the editor view is not visible.
    bool computePageRect();
    // The horizontal margin the root item keeps on each side.
    static int pageMargin() { return 10; }
    // The scene's height follows the root item's.
    void fitSceneHeightToLayout();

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
    // The root item takes the scene's width and lays the whole page out again.
    void computeAllLayoutScene();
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
    QPointer<DroppingManager> mDroppingManager;
    ContextDisplayLayout *mDisplayContext;
    BSEditorSelection *mSelection;
    QString mLang;
    bool mModified = false;
    QRectF mPageRect;
};
