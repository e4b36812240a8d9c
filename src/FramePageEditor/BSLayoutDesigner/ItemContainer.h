#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

class DataContainer_nr;
class DataGeneric;
class ItemBlocContainer;
class ItemContainerPainterHelper;
class ItemPageLayout;
class ItemRow;
class ItemRowCommon;
class QGraphicsSceneDragDropEvent;

// A container of the page: a clone of its element's screen-independent part and its rows,
// stacked between its margins. Its backgrounds are rendered away from the GUI thread; the
// scene paints those of top-level containers, a nested container paints its own.
class SITELUNE_EXPORT ItemContainer : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemContainer(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    void renewIds() override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    QColor frameColor() const override;
    double margin(int side) const override;
    double spacing(int orientation) const override;
    Qt::Orientation orientation() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    bool insertChild(ItemGeneric *item) override;
    bool removeChild(ItemGeneric *item) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    DataContainer_nr *containerData() const;
    QList<ItemRowCommon *> rows() const { return mRows; }
    // Makes the row a child and appends it, without layout (the element model builds).
    void appendRow(ItemRowCommon *row);
    bool insertRow(ItemRowCommon *row, int index);
    ItemRow *addNewRow();
    ItemRowCommon *rowAt(int index) const;
    // From the last row backwards, the first row shown here that is not full; null when none.
    ItemRow *lastFreeRow();
    // Blocs and jumps of all its rows.
    int blocCount() const;
    // Fluid and not nested.
    bool isFullWidth() const;
    // A container narrower than the page whose full-width background is set.
    bool hasFluidBackground() const;
    void setCascading(int screen);
    void setFluid(bool fluid);
    // An embedded page is made inert through this.
    void setSelectableRecursive(bool selectable);
    ItemPageLayout *parentPageLayout() const;
    ItemBlocContainer *parentBlocContainer() const;
    bool dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event);

    // "Drop yours elements here !" centred in the item when it fits; empty in a sub page.
    static void paintDropHint(QPainter *painter, ItemGeneric *item);

    ItemContainerPainterHelper *backgroundPainter() const { return mBackgroundPainter; }
    ItemContainerPainterHelper *fluidPainter() const { return mFluidPainter; }

public slots:
    void refreshChildsComponents() override;
    void updateComponent();
    void onBackgroundChanged();

signals:
    void backgroundChanged();

private:
    // Rows and components at any depth; inner containers stay as they are.
    static void setRowsSelectable(ItemContainer *container, bool selectable);

    QList<ItemRowCommon *> mRows;
    ItemContainerPainterHelper *mBackgroundPainter;
    ItemContainerPainterHelper *mFluidPainter;
};
