#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class ItemComponent;
class ItemGeneric;
class PageLayoutScene;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class ResourcesImporter;

// What the page layout scene does with the user's gestures: presses, moves, releases and
// double clicks, keys, the context menu, and drags and drops of elements, images and text.
// The scene forwards its event handlers here; the item tree, the selection and the dropping
// manager stay the scene's, and every edit ends with the scene's commit.
class SITELUNE_EXPORT SceneInputController : public QObject
{
    Q_OBJECT
public:
    explicit SceneInputController(PageLayoutScene *scene);
    ~SceneInputController() override;

    bool isDragInProgress() const { return mDragInProgress; }
    ResourcesImporter *importer() const;

    void mousePressEvent(QGraphicsSceneMouseEvent *event);
    // False when QGraphicsScene's own handling follows.
    bool mouseMoveEvent(QGraphicsSceneMouseEvent *event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event);
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event);
    // False when the key is left to QGraphicsScene.
    bool keyPressEvent(QKeyEvent *event);
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event);
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event);
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event);
    void dropEvent(QGraphicsSceneDragDropEvent *event);

    // The view's drag leave: the drop bar goes, the dragged data stays.
    void customDragLeaveEvent();
    // The selection part of a press: which element a click concerns, Shift walking down the
    // elements stacked under the mouse.
    void handleSelectionClick(QGraphicsSceneMouseEvent *event);
    void selectItemOnPress(QGraphicsSceneMouseEvent *event, ItemGeneric *item);
    // The element a mouse move hovers: a row jump first, else the topmost selectable one.
    ItemGeneric *hoverItemAt(QGraphicsSceneMouseEvent *event);
    // Performs the drop that the dropping manager prepared; null mime data for a drop the
    // view did not deliver.
    bool makeDropEvent(const QMimeData *mime);
    // The context menu's entries for the point, parented to the editor; run by
    // contextMenuEvent.
    QMenu *buildContextMenu(const QPointF &scenePos);
    // The picture a drag of the element shows: the tool bar icon of its class.
    static QString dragIconPath(const ItemGeneric *item);

private slots:
    void onDragItemFinished();
    void importImageFinished();
    void copyLocalizedDataFromAnotherLanguage();
    void copyElement();
    void removeElement();

private:
    // Click candidates under the point, topmost first; with the filter on, those it matches.
    QList<ItemGeneric *> clickCandidates(const QPointF &scenePos, bool filtered);
    // Drops a new or moved element where the dropping manager shows its bar.
    bool dropElement(bool imageImport);
    // A refused drop ends the drag as much as a landed one: no bar, nothing in progress.
    void endDrag();
    // The item whose address the sending action carries.
    ItemGeneric *itemFromActionData() const;

    PageLayoutScene *const mScene;
    QPointer<ResourcesImporter> mImporter;
    // The image component a drop of image files made, waiting for its image, and the element
    // the drop put on the page with it (the component, or the row or box holding it).
    QPointer<ItemComponent> mPendingImageItem;
    QPointer<ItemGeneric> mPendingImageDrop;
    // The element a press selected; shown when the button is released without a drag.
    QPointer<ItemGeneric> mPressSelected;
    QPointF mPressPos;
    bool mMouseInScene = false;
    bool mDragInProgress = false;
    bool mEditOnRelease = false;
};
