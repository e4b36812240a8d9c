#pragma once

#include "src/sitelune_global.h"

#include <QList>

class QGraphicsItem;
class QObject;

// Property records of the designer's selected items, for the inspector sections.
class SITELUNE_EXPORT BoxModelTools
{
public:
    enum PropertyKind { Margin = 0, VerticalAlign = 5, Parallax = 6, CssCustom = 7, Animation = 8 };

    // The record of that kind of each item that has one, in item order; callers compare the
    // length with the number of items.
    static QList<QObject *> propertiesOfItems(const QList<QGraphicsItem *> &items, int kind);
    static QObject *propertyOfItem(QGraphicsItem *item, int kind);
};
