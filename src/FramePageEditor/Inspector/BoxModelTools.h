#pragma once

#include "src/sitelune_global.h"

#include <QList>

class QGraphicsItem;
class QObject;

// Which element carries which box-model record: the one place that knows it. The records
// belong to the elements' data; the lookups return pointers into them, never copies.
class SITELUNE_EXPORT BoxModelTools
{
public:
    enum PropertyKind {
        ExternalMargin = 0,
        InternalMargin = 1,
        Background = 2,
        BackgroundFluid = 3,
        Border = 4,
        VerticalAlign = 5,
        Parallax = 6,
        CssCustom = 7,
        Animation = 8
    };

    // The record of that kind in a data object of the page model, or null; needs no scene.
    static QObject *propertyOfData(int kind, QObject *data);

    // The record of that kind of each item that has one, in item order; callers compare the
    // length with the number of items.
    static QList<QObject *> propertiesOfItems(const QList<QGraphicsItem *> &items, int kind);
    static QObject *propertyOfItem(QGraphicsItem *item, int kind);
    static bool hasProperty(int kind, QGraphicsItem *item);
};
