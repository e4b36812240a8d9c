#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

#include <QPointer>

class DataGeneric;
class ItemContainer;
class Page;
class QGraphicsSceneDragDropEvent;

// The root item of a page: its containers stacked in page order, each given its width for
// the current screen (the view's width, within limits, for full-width containers). Height
// changes end at the scene, which lays the whole page out again.
class SITELUNE_EXPORT ItemPageLayout : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemPageLayout(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    const char *dataClassName() const override;
    double margin(int side) const override;
    double spacing(int orientation) const override;
    Qt::Orientation orientation() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateLayoutUpwards() override;
    void updateItemHeight() override;
    void updateAllHeights() override;
    bool insertChild(ItemGeneric *item) override;
    bool removeChild(ItemGeneric *item) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QList<ItemContainer *> containers() const { return mContainers; }
    // Makes the container a child and appends it, without layout (the element model builds).
    void appendContainer(ItemContainer *container);
    // Deletes every container.
    void clear();
    ItemContainer *addNewContainer();
    bool insertContainer(ItemContainer *container, int index);
    ItemContainer *containerAt(int index) const;
    int containerCount() const { return mContainers.size(); }
    int indexOfContainer(ItemGeneric *item) const;
    ItemContainer *lastContainer() const;
    ItemContainer *lastVisibleContainer();

    // Widths and x positions of the containers shown on the current screen; a container lays
    // its rows out when its width changed or when forced.
    void layoutContainers(bool force);
    // Stacks the containers shown; true when the height changed.
    bool stackContainers();
    // Asks the drop manager for a place on the page and shows it.
    bool dragMoveOver(DataGeneric *dragged, QGraphicsSceneDragDropEvent *event);

    // Width and x of a full-width container on a page whose inner width is inner: as wide as
    // the view allows within the screen's maximum less the page margins, centred on the page;
    // narrower by the scroll bar when that is hidden.
    struct FluidGeometry {
        double width;
        double x;
    };
    static FluidGeometry fluidContainerGeometry(double inner, int viewWidth, int maxWidth, int pageMargin,
                                                bool scrollBarVisible, int scrollBarWidth);

    // The page shown, whose forced language the components follow.
    Page *page() const;
    void setPage(Page *page);

private:
    QList<ItemContainer *> mContainers;
    QPointer<Page> mPage;
};
