#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataGeneric.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

class DataBlocContainer;
class DataContainer;
class DataRowCommon;
class DroppingIndicator;
class ItemGeneric;
class ItemRow;
class PageLayoutScene;
class QMimeData;

// Drop rules of the layout scene: the data object of what is dragged and its wrapped copies
// (a bloc in a new row, or in a new container holding a new row), where it lands inside a
// row's grid of cells or between the children of the page and of containers, the bar that
// shows it, and the insertion into a row. The scene and the items read and write dropRect,
// insertIndex and active directly. The dragged data and the copies belong to the manager.
class SITELUNE_EXPORT DroppingManager : public QObject
{
    Q_OBJECT
public:
    explicit DroppingManager(QObject *parent = nullptr);
    ~DroppingManager() override;

    QRectF dropRect;
    // Index in the target's child list; -1 when none.
    int insertIndex = -1;
    bool active = false;

    ItemGeneric *target() const { return mTarget; }
    void setTarget(ItemGeneric *target) { mTarget = target; }
    ItemGeneric *sourceItem() const { return mSourceItem; }
    // The element of the scene that a drag from this press moves.
    void setSourceItem(ItemGeneric *item) { mSourceItem = item; }
    DataGeneric *draggedData() const { return mDraggedData; }
    QList<DataGeneric *> candidates() const { return mCandidates; }
    // The scene's bar; not owned.
    void setIndicator(DroppingIndicator *indicator);
    DroppingIndicator *indicator() const;

    // The dragged data and every copy, deleted later.
    void discardDraggedData();
    // The program's own drags: element XML of the allowed element classes, or an empty payload
    // that moves the source item. False when the payload names anything else.
    bool prepareFromElementMime(PageLayoutScene *scene, const QMimeData *mime);
    // Images become an image component (its image is set once imported), plain text a text
    // component showing exactly that text.
    bool prepareFromForeignMime(PageLayoutScene *scene, const QMimeData *mime);
    // The dragged data when of that kind, else the first copy of that kind, else null.
    DataBlocContainer *blocContainerData() const;
    DataContainer *containerData() const;
    DataRowCommon *rowData() const;

    // A bloc or a jump at a cell of the row; a jump only between two blocs and never on lg.
    bool computeRowDrop(ItemRow *row, DataGeneric *data, const QPointF &scenePoint);
    bool computeContainerDrop(ItemGeneric *container, const QPointF &scenePoint);
    bool computePageDrop(ItemGeneric *pageLayout, const QPointF &scenePoint);
    // The bar takes the frame colour of what the data would insert.
    void showIndicator(DataGeneric *data, const QRectF &sceneRect);
    void hideIndicator();
    bool canDrop() const;
    // A drop that brings a new element rather than moving one of the scene.
    bool isNewInsertion() const;
    bool isMoveWithinSameParent() const;
    // The dragged data when it fits the target, else the first copy that does.
    DataGeneric *dataForTarget() const;
    // Asks the page whether a new element may be added; a refusal is shown to the user.
    bool validateDrop(PageLayoutScene *scene);
    // Inserts the dropped item at insertIndex; a refused element is deleted.
    bool insertIntoRow(ItemRow *row, ItemGeneric *item);
    void clear();
    // Forgets the target and the source item, lets go of the dragged data (deleted later)
    // and hides the bar; the copies stay until the next drag prepares its own.
    void reset();
    // A sub page holds one container at most.
    static bool canBuildContainer(PageLayoutScene *scene);

    QRectF lastShownRect() const { return mLastShownRect; }
    QColor lastShownColor() const { return mLastShownColor; }

private:
    bool computeLinearDrop(ItemGeneric *item, const QPointF &scenePoint);
    void buildCandidates(PageLayoutScene *scene, bool initDefaults);
    DataGeneric *dataToInsert() const;
    bool fitsTarget(DataGeneric *data) const;
    void hideBar();

    QPointer<ItemGeneric> mTarget;
    QPointer<DroppingIndicator> mIndicator;
    QPointer<ItemGeneric> mSourceItem;
    QPointer<DataGeneric> mDraggedData;
    QList<DataGeneric *> mCandidates;
    QRectF mLastShownRect;
    QColor mLastShownColor;
};
