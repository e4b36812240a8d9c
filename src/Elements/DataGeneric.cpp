#include "DataGeneric.h"

#include "DataGeneric_nr.h"
#include "MObject/MObjectExplorer.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"

namespace {

// Renews the element id of every element the walk meets.
class IdentifiersRenewer : public MObjectExplorer
{
public:
    void handle(MObject *object) override
    {
        if (auto *element = qobject_cast<DataGeneric *>(object))
            element->renewId();
    }
    void handle(Serializable *) override {}
};

// Collects every entity reference the walk meets.
class ReferencesCollector : public MObjectExplorer
{
public:
    void handle(MObject *object) override
    {
        auto *reference = qobject_cast<EntityRef *>(object);
        if (reference && !references.contains(reference))
            references << reference;
    }
    void handle(Serializable *) override {}

    QList<EntityRef *> references;
};

} // namespace

DataGeneric::DataGeneric(QObject *parent)
    : MObject(parent)
{
}

ItemGeneric *DataGeneric::newItem()
{
    return nullptr;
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
    while (current) {
        const BootstrapVisibilityProperties *record = current->visibilityProperties();
        if (record && !record->isVisibleOnScreen(screen))
            return false;
        DataGeneric *parent = current->parentData();
        if (!parent) {
            auto *item = qobject_cast<ItemGeneric *>(current->parentGeneric());
            return !item || item->isVisibleOnScreen(screen);
        }
        current = parent;
    }
    return true;
}

void DataGeneric::renewAllIdentifiers()
{
    renewId();
    IdentifiersRenewer renewer;
    sync(&renewer);
}

QList<EntityRef *> DataGeneric::retrieveEntities()
{
    return EntitiesRetreiver::retrieveDistinctFrom({this, dataNr()});
}

QString DataGeneric::framedClasses(const QString &classes)
{
    const QString simplified = classes.simplified();
    if (simplified.isEmpty())
        return QString();
    return QLatin1Char(' ') + simplified + QLatin1Char(' ');
}
