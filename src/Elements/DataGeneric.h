#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QList>

class BootstrapVisibilityProperties;
class DataGeneric_nr;
class EntityRef;
class ExplorationCache;
class ItemGeneric;

// Base of every element of a page's grid. An element knows the object that holds it (its
// parent link, not an owner): the enclosing element, or a designer item that took it over.
class SITELUNE_EXPORT DataGeneric : public MObject
{
    Q_OBJECT
public:
    explicit DataGeneric(QObject *parent = nullptr);

    // A new designer item for the element, which takes over its data; made by the editor's
    // builder for the element's kind (DesignerHooks).
    virtual ItemGeneric *buildItem();
    // A new, empty designer item of the element's kind, from the editor's maker.
    virtual ItemGeneric *newItem();
    // Points each direct child's parent link at this element; with recursion each child then
    // does the same below it.
    virtual void updateChildrenParent(bool recursive);
    // The custom CSS classes, simplified and framed by one blank on each side.
    virtual QString customCssClasses() const;
    virtual void renewId();
    virtual QString elementId() const;
    // Null for elements that are shown on every screen.
    virtual BootstrapVisibilityProperties *visibilityProperties();
    // The screen-independent part; null when the element has none.
    virtual DataGeneric_nr *dataNr() const;

    QObject *parentGeneric() const { return mParentGeneric; }
    // The holder set through setParentGeneric: an element, or the designer item writing it.
    QObject *parentLink() const { return mParentGeneric; }
    void setParentGeneric(QObject *parent) { mParentGeneric = parent; }
    DataGeneric *parentData() const;

    // False as soon as the element or one of those above it is hidden on the screen.
    bool isShownOnScreen(int screen);
    // New element ids for the element and every element below it.
    void renewAllIdentifiers();
    // The references held by the element's members, then by its screen-independent part, in
    // walk order; with a class filter only references of exactly that class. The cache names
    // the project whose languages count; without it, the open project's.
    QList<EntityRef *> retrieveEntities(const QString &classFilter = QString(), ExplorationCache *cache = nullptr);

    static QString framedClasses(const QString &classes);

private:
    QObject *mParentGeneric = nullptr;
};
