#pragma once

#include <QList>
#include <QString>

// A node of the text-node view's tree: a text and its children, held by value.
struct ItemNode2
{
    QString text;
    QList<ItemNode2> children;
};
