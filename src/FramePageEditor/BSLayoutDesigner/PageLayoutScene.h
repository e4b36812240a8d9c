#pragma once

#include "src/sitelune_global.h"

#include "PersistantEditorSelection.h"
#include "SceneFilterState.h"
#include "src/common/BasicControls/AutoScrollManager.h"

#include <QGraphicsScene>
#include <QList>
#include <QPointer>
#include <QTimer>

class BSEditorSelection;
class ContextDisplayLayout;
class DataGeneric;
class DroppingIndicator;
class DroppingManager;
class ItemComponent;
class ItemContainerPainterHelper;
class ItemGeneric;
class ItemGenericExplorer;
class ItemPageLayout;
class Page;
class PageLayoutEditor;
class ResizerBlocIndicator;
class ResizerBlocPartitionerIndicator;
class SceneInputController;
class UndoStackScene;

// The scene of the page being edited, shown by its layout editor only. It builds the item tree
// when the current page manager announces a page, writes the page file back from the items,
// and holds the screen, the language, the selection, the undo history and the modified flag.
// Most edits end with one commit: an undo snapshot (while undo is enabled), the modified flag,
// contentChanged.
class SITELUNE_EXPORT PageLayoutScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PageLayoutScene(QObject *parent = nullptr);
    ~PageLayoutScene() override;

    // The current screen code of this scene (0 Xs to 3 Lg).
    int bScreen() const;
    // The screen last set on any scene, read by element data that has no scene at hand.
    static int currentScreen();

    ContextDisplayLayout *displayContext() const { return mDisplayContext; }
    bool isExplodedView() const;
    BSEditorSelection *selection() const { return mSelection; }
    UndoStackScene *undoStack() const { return mUndoStack; }
    // The mouse, the keys, the context menu and drag and drop.
    SceneInputController *input() const { return mInput; }
    DroppingManager *droppingManager() const;
    ResizerBlocIndicator *resizer() const;
    ResizerBlocPartitionerIndicator *partitioner() const;
    AutoScrollManager &autoScroll() { return mAutoScroll; }
    SceneFilterState &filterState() { return mFilterState; }
    PersistantEditorSelection &persistentSelection() { return mPersistentSelection; }
    ItemContainerPainterHelper *backgroundPainter() const;
    // The code of the language being edited.
    QString lang() const { return mLang; }
    Page *page() const;
    // The page shown is a sub page.
    bool isSubPage() const;
    bool isModified() const { return mModified; }
    bool isUndoEnabled() const { return mUndoEnabled; }
    bool hasElementsRemoved() const { return mElementsRemoved; }
    bool areClicksEnabled() const { return mClicksEnabled; }
    // The first view of the scene, when it is the layout editor.
    PageLayoutEditor *layoutEditor() const;
    // The display filter is on, or the site search marks components.
    bool hasActiveFilter() const;

    // The page area in scene coordinates; items paint nothing until it is known.
    QRectF pageRect() const { return mPageRect; }
    bool hasPageRect() const { return !mPageRect.isNull(); }
    // False while the editor view is not visible.
    bool computePageRect();
    // The horizontal margin the root item keeps on each side.
    static int pageMargin() { return 10; }

    // Element lists, each a new list; topmost first where the order is the stacking one.
    QList<ItemGeneric *> elementItems() const;
    QList<ItemGeneric *> elementItemsIn(const QPointF &pos, Qt::ItemSelectionMode mode, Qt::SortOrder order,
                                        const QTransform &transform = QTransform()) const;
    // Without element under the point: the top-level container with a full-width background
    // whose band holds the point's height.
    QList<ItemGeneric *> elementItemsAt(const QPointF &pos) const;
    QList<ItemGeneric *> selectedElementItems() const;
    QList<ItemComponent *> componentItems() const;
    // Shown on the current screen with all their ancestors.
    QList<ItemComponent *> visibleComponentItems() const;
    // Element items hidden on the current screen whose parent item is shown there.
    QList<ItemGeneric *> hiddenItemsWithVisibleParent() const;
    bool hasElementOfClass(const QString &className) const;

    // Layout passes.
    void setLayoutWidth(int width, bool relayoutFlag);
    void relayoutPage(bool flag);
    void updateAllItemsHeight();
    // The scene's height follows the root item's.
    void fitSceneHeightToLayout();

    // Refuses a container in a sub page that has one ("Only one BOX in a sub page").
    bool canAddXml(const QString &xml, QString *error) const;
    // Null when the data builds no item.
    ItemGeneric *createItemForData(DataGeneric *data, bool renewIds);
    // Every row and bloc takes the Bootstrap values of one screen on another.
    void copyScreenLayout(int toScreen, int fromScreen);
    // Components whose refresh reasons hold all of the reasons (0: those without reason).
    void refreshComponents(int reasons);
    // Components whose data references an entity of that class (and key, when given).
    void refreshComponentsUsing(const char *entityClass, const QString &key);
    void focusView();
    void setHoveredItem(ItemGeneric *item);
    ItemGeneric *hoveredItem() const;
    void clearHoveredItemIf(QObject *object);
    void hideResizer();
    void showResizer();

    // Rows and containers whose cascading limit reaches a published screen.
    int countFilteredElements(int *shownCount);
    // Elements hidden on at least one published screen, outside sub pages.
    int countHiddenElements(int *shownCount);

    // Undo snapshot text of the scene; empty without root item, and empty with false in ok when
    // a piece could not be written.
    QString sceneState(bool *ok);
    void restoreSceneState(const QString &state);
    // The page with its members and the layout written from the items.
    void writePageXml(ItemGenericExplorer *explorer, bool asDocument);

    // The root item of the page shown, null while none is.
    ItemPageLayout *rootItem() const;

    bool isDragInProgress() const;
    // Ends an edit: an undo snapshot (while undo is enabled), the modified flag, contentChanged.
    void commit();
    // The element matches the display filter's bits.
    bool matchesFilter(ItemGeneric *item) const;
    void scrollToFirstFilteredItem();
    void drawHoverLabel(QPainter *painter, ItemGeneric *item);

    // Has the page save itself with the layout written from the items (Page::save). False, the
    // old file kept, when it cannot be written; why then names the file and the cause.
    [[nodiscard]] bool save(QString *why);

public slots:
    void closeTextEditorIfExists();
    void refreshPageBackground();
    // The root item takes the scene's width and lays the whole page out again.
    void computeAllLayoutScene();
    void onRedrawScene();
    void setModified(bool modified = true);
    void copyClipboard();
    void pasteClipboard();
    void setSceneLang(const QString &lng, bool refreshComps = true);
    void setExplodedView(bool exploded);
    void pushUndoState();
    // As save(), without the reason.
    [[nodiscard]] bool onSave() { return save(nullptr); }
    void onPageOpen(Page *page);
    // -1 changes nothing.
    void setBScreen(int screen);
    void onScreenChange(int screen);
    void addXmlComponent(const QString &xml);

signals:
    void bootstrapPropertiesChanged();
    void contentChanged();
    void modified(bool modified = true);
    void dragFinished();
    void bscrenChanged(int screen);
    void bscrenChanged();
    void selectionCleaned();
    void explodedViewChanged(bool exploded);
    void langChanged(const QString &lng);

protected:
    // The page area with its background, the page's side margins and the backgrounds of the
    // top-level containers; the drop hint on an empty page.
    void drawBackground(QPainter *painter, const QRectF &exposed) override;
    // One overlay: the search marks, else the display filter's marks, else hover labels;
    // none while an element or a column boundary is dragged.
    void drawForeground(QPainter *painter, const QRectF &exposed) override;
    void focusInEvent(QFocusEvent *event) override;
    // The input controller takes the following events.
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

protected slots:
    void updateCompleteLayoutHeight_delayed();
    void onElementsRemoved();
    void onResizeEventFinished();
    void delayedFlaggingClickEvents();
    void onOpenProject();
    void onProjectIsAboutToClose();
    void onConfirmationClosingCurrentPage(bool &accept, bool &save);

public slots:
    // Restarts the resize timer; the layout follows once the view stops resizing.
    void onResizeEvent();
    // Marks the elements that the site search finds, then scrolls to the last one.
    void onMarkComponensForSearch();
    void onSearchFilterChanged();
    // On: keeps the scroll position and scrolls to the first filtered element; off: goes
    // back to the kept position.
    void onFilterDisplayActivated(bool on);
    void highlightSearchItem();

private:
    void createSceneFromPage(Page *page);
    void clearScene();

    static int sBScreen;

    QPointer<DroppingManager> mDroppingManager;
    SceneInputController *mInput = nullptr;
    QPointer<DroppingIndicator> mDropIndicator;
    QPointer<ResizerBlocIndicator> mResizer;
    QPointer<ResizerBlocPartitionerIndicator> mPartitioner;
    ContextDisplayLayout *mDisplayContext;
    QPointer<ItemPageLayout> mRootItem;
    BSEditorSelection *mSelection;
    UndoStackScene *mUndoStack;
    QString mLang;
    bool mUndoEnabled = false;
    bool mModified = false;
    SceneFilterState mFilterState;
    PersistantEditorSelection mPersistentSelection;
    AutoScrollManager mAutoScroll;
    QRectF mPageRect;
    QPointer<Page> mPage;
    QTimer mResizeTimer;
    QPointer<ItemGeneric> mHoveredItem;
    int mSavedScrollX = 0;
    int mSavedScrollY = 0;
    QTimer mRedrawTimer;
    bool mClicksEnabled = true;
    QPointer<ItemContainerPainterHelper> mBackgroundPainter;
    int mPendingScrollX = 0;
    int mPendingScrollY = 0;
    bool mElementsRemoved = false;
    QPointer<ItemGeneric> mSearchHighlightItem;
};
