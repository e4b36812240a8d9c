#include "BSEditorSelection.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

BSEditorSelection::BSEditorSelection(QGraphicsScene *scene)
    : QObject(scene)
    , mScene(scene)
{
    connect(scene, &QGraphicsScene::selectionChanged, this, &BSEditorSelection::onSelectionChanged);
}

QList<QGraphicsItem *> BSEditorSelection::selectedItems() const
{
    // The ordered list may still hold items removed since the last change.
    const QList<QGraphicsItem *> current = mScene->selectedItems();
    QList<QGraphicsItem *> items;
    for (QGraphicsItem *item : mOrdered) {
        if (current.contains(item))
            items << item;
    }
    for (QGraphicsItem *item : current) {
        if (!items.contains(item))
            items << item;
    }
    return items;
}

void BSEditorSelection::onSelectionChanged()
{
    const QList<QGraphicsItem *> current = mScene->selectedItems();
    QList<QGraphicsItem *> kept;
    for (QGraphicsItem *item : qAsConst(mOrdered)) {
        if (current.contains(item))
            kept << item;
    }
    for (QGraphicsItem *item : current) {
        if (!kept.contains(item))
            kept << item;
    }
    mOrdered = kept;
}
