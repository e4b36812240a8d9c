#include "PersistantEditorSelection.h"

#include "BSEditorSelection.h"
#include "ItemComponent.h"
#include "MObject/MObjectContext.h"
#include "PageLayoutScene.h"
#include "src/Elements/DataComponent.h"

MOBJECT_REGISTER(PersistantEditorSelection)

namespace {

ItemGeneric *genericItem(QGraphicsItem *item)
{
    return qobject_cast<ItemGeneric *>(item->toGraphicsObject());
}

// A component item keeps its element in its component, other items in their data.
QString elementIdOf(ItemGeneric *item)
{
    if (auto *component = qobject_cast<ItemComponent *>(item))
        return component->dataComponent() ? component->dataComponent()->elementId() : QString();
    return item->elementId();
}

} // namespace

PersistantEditorSelection::PersistantEditorSelection(QObject *parent)
    : MObject(parent)
{
}

void PersistantEditorSelection::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("ids"), mIds);
    context->sync(QStringLiteral("scroll_pos"), mScrollPos);
    context->sync(QStringLiteral("screen"), mScreen);
}

void PersistantEditorSelection::storeSelection(PageLayoutScene *scene)
{
    mIds.clear();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selection()->selectedItems();
    for (QGraphicsItem *item : selected) {
        ItemGeneric *generic = genericItem(item);
        const QString id = generic ? elementIdOf(generic) : QString();
        if (!id.isEmpty())
            mIds << id;
    }
}

void PersistantEditorSelection::restoreSelection(PageLayoutScene *scene) const
{
    if (!scene)
        return;
    scene->clearSelection();
    QHash<QString, ItemGeneric *> byId;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        ItemGeneric *generic = genericItem(item);
        if (generic)
            byId.insert(elementIdOf(generic), generic);
    }
    for (const QString &id : mIds) {
        if (ItemGeneric *item = byId.value(id))
            item->setSelected(true);
    }
}
