/*
 * Gives page elements their default behaviour: designer items come from the editor's hooks, while
 * id and custom classes are delegated to the screen-independent part that a subclass returns from
 * dataNr. Without such a part, the id and classes are empty and renewing the id does nothing. The
 * parent link is what lets a visibility query climb from an element to the top of its tree.
 */
#include "DataGeneric.h"

#include "DataGeneric_nr.h"
#include "DesignerHooks.h"
#include "SlIdentifiers_Initializer.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"

DataGeneric::DataGeneric(QObject *parent)
    : MObject(parent)
{
}

ItemGeneric *DataGeneric::buildItem()
{
    return DesignerHooks::buildItem(this);
}

ItemGeneric *DataGeneric::newItem()
{
    return DesignerHooks::makeItem(this);
}

void DataGeneric::updateChildrenParent(bool)
{
}

QString DataGeneric::customCssClasses() const
{
    const DataGeneric_nr *part = dataNr();
    if (!part)
        return QString();
    return framedClasses(part->cssCustom()->classes());
}

void DataGeneric::renewId()
{
    if (DataGeneric_nr *part = dataNr())
        part->renewId();
}

QString DataGeneric::elementId() const
{
    const DataGeneric_nr *part = dataNr();
    return part ? part->elementId() : QString();
}

BootstrapVisibilityProperties *DataGeneric::visibilityProperties()
{
    return nullptr;
}

DataGeneric_nr *DataGeneric::dataNr() const
{
    return nullptr;
}

DataGeneric *DataGeneric::parentData() const
{
    return qobject_cast<DataGeneric *>(mParentGeneric);
}

bool DataGeneric::isShownOnScreen(int screen)
{
    DataGeneric *current = this;
    // The walk ends at the first hidden level. An element without a visibility record hides
    // nothing, so the question simply passes to its parent.
    while (current) {
        const BootstrapVisibilityProperties *record = current->visibilityProperties();
        if (record && !record->isVisibleOnScreen(screen))
            return false;
        DataGeneric *parent = current->parentData();
        if (!parent) {
            // While the designer writes the element, an item holds it.
            const QObject *item = current->parentGeneric();
            const auto &queries = DesignerHooks::itemQueries();
            // With no item above, or no hook to ask it, the top has been reached without finding a
            // hidden level, so the element counts as shown.
            if (!item || !item->inherits("ItemGeneric") || !queries.isVisibleOnScreen)
                return true;
            return queries.isVisibleOnScreen(item, screen);
        }
        current = parent;
    }
    return true;
}

void DataGeneric::renewAllIdentifiers()
{
    renewId();
    // Here sync serves as a walk over the tree: the initializer takes the place of a reader or
    // writer and is handed the members.
    SlIdentifiers_Initializer initializer;
    sync(&initializer);
}

QList<EntityRef *> DataGeneric::retrieveEntities(const QString &classFilter, ExplorationCache *cache)
{
    QList<EntityRef *> found = EntitiesRetreiver::retrieveFrom(this, cache, classFilter);
    found << EntitiesRetreiver::retrieveFrom(dataNr(), cache, classFilter);
    return found;
}

QString DataGeneric::framedClasses(const QString &classes)
{
    // For example, "a   b" becomes " a b ", while a string of blanks gives an empty result and not
    // a lone blank.
    const QString simplified = classes.simplified();
    if (simplified.isEmpty())
        return QString();
    return QLatin1Char(' ') + simplified + QLatin1Char(' ');
}
