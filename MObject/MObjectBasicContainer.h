#pragma once

#include "Serializable/serializable_global.h"
#include "Serializable/XmlElement.h"

#include <QList>
#include <QObject>
#include <QPointer>

class MObject;
class MObjectContext;

// Owning, ordered, duplicate-free list of model objects, held by value by its owner object.
// It deletes the items that have no Qt parent when it is cleared or destroyed; every item
// knows the list that owns it and leaves it when destroyed.
class SERIALIZABLE_EXPORT MObjectBasicContainer : public QObject
{
public:
    // How deep lists of lists may nest in a document read: far above any page the editor
    // makes, far below what the reading's call chain can bear.
    static constexpr int MaximumNesting = 256;

    // Items read are of the item type or of a class derived from it.
    explicit MObjectBasicContainer(const QMetaObject *itemType = nullptr);
    ~MObjectBasicContainer() override;

    // Adds the item at the end and gives it this list's global context. Refused (false) for
    // null, for an item already here and for an item of another list.
    bool append(MObject *item);
    // Detaches the item from its owning list without deleting it; false when in none.
    bool remove(MObject *item);
    // Deletes the items without Qt parent; items with one are only dropped.
    void clear();
    // Replaces the items by clones of the other list's items; an item that cannot be copied
    // (its class unregistered, or not written) is left out, and the result is then false.
    bool copyFrom(const MObjectBasicContainer &other);

    int count() const { return mItems.size(); }
    // Null when the index is out of range.
    MObject *at(int index) const;
    QList<MObject *> list() const { return mItems; }
    QObject *globalContext() const { return mGlobalContext; }
    const QMetaObject *itemType() const { return mItemType; }

    // Reading pass: the "OBJECT" elements of the list element replace the whole content, each
    // created by its "class" through the registry. Items of classes that are not registered
    // or not of the item type are left out, and so are the items of lists nested deeper than
    // MaximumNesting. A missing list element changes nothing.
    bool unSerializeContainer(MObjectContext *context, const QString &key,
                              const XmlElement &explicitElement = XmlElement());

private:
    friend class MObject;
    friend class MObjectContext;

    MObject *newItem(const QString &className) const;
    void logForeignClass(const QString &className) const;

    QList<MObject *> mItems;
    QPointer<QObject> mGlobalContext;
    const QMetaObject *mItemType;
};
