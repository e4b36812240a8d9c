#pragma once

#include "src/sitelune_global.h"

#include "ItemRowCommon.h"

#include <QHash>
#include <QList>

class DataGeneric;
class DataRow_nr;
class DropPositionInfo;
class DroppingManager;
class ItemBloc;
class ItemComponent;
class ItemRowJump;
class QGraphicsSceneDragDropEvent;

// The blocs of one line of a row and the jump that ended it (null for the last line).
struct SITELUNE_EXPORT RowLine {
    QList<ItemBloc *> blocs;
    ItemRowJump *jump = nullptr;

    void clear()
    {
        blocs.clear();
        jump = nullptr;
    }
};

// The lines of a row, and the line each bloc stands in.
struct SITELUNE_EXPORT RowLines {
    QList<RowLine> lines;
    QHash<ItemBloc *, int> lineOfBloc;
};

// A row of blocs and row jumps. On the current screen it places its blocs side by side in
// lines, each as wide as its column weight, or one under the other where the row cascades;
// only jumps and cascading break a line.
class SITELUNE_EXPORT ItemRow : public ItemRowCommon
{
    Q_OBJECT
public:
    explicit ItemRow(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    void renewIds() override;
    double margin(int side) const override;
    double spacing(int orientation) const override;
    QList<ItemGeneric *> children() const override;
    QRectF childRect(int index) override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    bool insertChild(ItemGeneric *item) override;
    // The bloc is deleted also when it was not in the row (a move within the row relies on
    // that).
    bool removeChild(ItemGeneric *item) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QList<ItemRowElement *> elementsOnScreen(int screen) override;

    DataRow_nr *rowData() const;
    QList<ItemRowElement *> elements() const { return mElements; }
    ItemRowElement *elementAt(int index) const;
    int elementCount() const { return mElements.size(); }
    int indexOfElement(ItemGeneric *element) const;
    QList<ItemBloc *> blocsOnScreen(int screen) const;
    int blocCountOnScreen(int screen) const;
    // Exactly 12 blocs shown on lg.
    bool isFull() const;
    // This row or a later one of its container that is shown here and not full.
    ItemRow *nextRowWithRoom();
    bool isCascadedOnScreen(int screen) const;

    // Makes the element a child and appends it, without layout (the element model builds).
    void appendElement(ItemRowElement *element);
    // A bloc takes its share of the line's columns; refused when the row is full.
    bool insertElement(int index, ItemRowElement *element);
    // The jump is made on the current screen; the lines around it are balanced there and on
    // the smaller screens.
    bool insertJump(int index, ItemRowJump *jump);
    // A bloc moved inside the row: the element takes the index and the source leaves the
    // list (the scene deletes it); no layout.
    void moveElement(ItemRowElement *element, int index, ItemGeneric *source);
    // Deletes the element and balances every line on every screen.
    bool removeElement(ItemRowElement *element);
    void relayout();
    void setCascading(int screen);
    void setWidthModified(int screen, bool modified);
    void applyScreenVisibility(int screen);
    bool dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event);
    bool dragMoveOverWithManager(DroppingManager *manager, DataGeneric *dragged, QGraphicsSceneDragDropEvent *event);

    QList<RowLine> rowLines(int screen) const;
    // The bloc's rectangle on the current screen, in row coordinates; null when not found.
    QRectF rectRowChild(ItemBloc *bloc) const;
    // The largest gap that keeps the narrowest bloc 20 px wide; cached until the next layout.
    double maxHorizontalSpacing() const;
    // The tallest bloc of the line that holds the element on the screen.
    double segmentMaxHeight(int elementIndex, int screen) const;
    // The cell under the scene point, for the drop manager; false when there is none.
    bool locateDropPosition(const QPointF &scenePoint, DropPositionInfo &info);

public slots:
    void refreshChildsComponents() override;

private:
    void writeComponent(ItemGenericExplorer *explorer, ItemComponent *component);
    void writeElementObject(ItemGenericExplorer *explorer, ItemRowElement *element, const QString &className);
    void placeJump(ItemRowJump *jump, const QRectF &blocsBound);

    mutable double mMaxHorizontalSpacingCache = -1;
    QList<ItemRowElement *> mElements;
};
