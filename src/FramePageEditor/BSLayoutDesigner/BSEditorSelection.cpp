#include "BSEditorSelection.h"

#include "ItemComponent.h"
#include "ItemGeneric.h"
#include "src/Elements/DataComponent.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace {

// A component item keeps its element id in its component, other items in their data.
QString elementIdOf(QGraphicsItem *item)
{
    auto *generic = qobject_cast<ItemGeneric *>(item->toGraphicsObject());
    if (!generic)
        return QString();
    if (auto *component = qobject_cast<ItemComponent *>(generic))
        return component->dataComponent() ? component->dataComponent()->elementId() : QString();
    return generic->elementId();
}

} // namespace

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

QStringList BSEditorSelection::selectedIds() const
{
    QStringList ids;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        const QString id = elementIdOf(item);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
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
