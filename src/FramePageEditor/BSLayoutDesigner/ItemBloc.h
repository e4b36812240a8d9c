#pragma once

#include "src/sitelune_global.h"

#include "ItemRowElement.h"

class BlocBootstrapProperties;

// Base of the blocs of a row item: components and sub-containers. A bloc has a column
// weight and a hidden flag per screen, kept in its Bootstrap record.
class SITELUNE_EXPORT ItemBloc : public ItemRowElement
{
    Q_OBJECT
public:
    explicit ItemBloc(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    // The neighbours give up or take back the bloc's columns on that screen.
    void setHiddenOnScreen(int screen, bool hidden) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    virtual BlocBootstrapProperties *blocProperties() = 0;
    // The column weight on a screen (-1: the current one); 0 outside xs..lg.
    virtual int weight(int screen);

    // Stores the weight; a bloc of a top-level row narrower than 12 on another screen than
    // the current one marks the row's widths as changed there.
    void setWeight(int weight, int screen);
    // The nearest bloc of the same line shown on the screen with at least that weight; null
    // at the line's end.
    ItemBloc *prevBloc(int screen, int minWeight);
    ItemBloc *nextBloc(int screen, int minWeight);
    // The marks of the vertical alignment above and below the bloc.
    void paintVerticalAlignMarkers(QPainter *painter);

private:
    ItemBloc *neighbour(int screen, int minWeight, int step);
};
