#include "MObjectBasicContainer.h"

#include "MObject.h"
#include "MObjectContext.h"
#include "MObjectRegistry_p.h"
#include "platform/log/Log.h"

#include <QDebug>

namespace {

const QString ObjectTag = QStringLiteral("OBJECT");

} // namespace

MObjectBasicContainer::MObjectBasicContainer(const QMetaObject *itemType)
    : mItemType(itemType ? itemType : &MObject::staticMetaObject)
{
}

MObjectBasicContainer::~MObjectBasicContainer()
{
    clear();
}

bool MObjectBasicContainer::append(MObject *item)
{
    // An item knows the list that owns it: no search through long lists such as logs.
    if (!item || item->mContainer == this)
        return false;
    if (item->mContainer) {
        LogMessage(LogInfo, __FILE__, "MObjectBasicContainer::append", __LINE__)
            << QStringLiteral("DEV error:")
            << QStringLiteral("MObjectBasicContainer::append 0x%1 already has another container")
                   .arg(quintptr(item), 0, 16);
        return false;
    }
    item->mContainer = this;
    item->mGlobalContext = mGlobalContext;
    mItems.append(item);
    return true;
}

bool MObjectBasicContainer::remove(MObject *item)
{
    return item && item->removeFromContainer();
}

void MObjectBasicContainer::clear()
{
    // From the first on; an item deleted here leaves the list in its destructor, and so does
    // an item deleted with it.
    while (!mItems.isEmpty()) {
        MObject *item = mItems.first();
        if (item->mContainer == this && !item->parent()) {
            delete item;
            continue;
        }
        mItems.removeFirst();
        // Dropped, not deleted: it belongs to no list any more and may join another.
        if (item->mContainer == this)
            item->mContainer = nullptr;
    }
}

bool MObjectBasicContainer::copyFrom(const MObjectBasicContainer &other)
{
    if (&other == this)
        return true;
    clear();
    bool whole = true;
    for (const MObject *item : other.mItems) {
        MObject *copy = item->clone();
        whole = copy && whole;
        if (copy)
            append(copy);
    }
    return whole;
}

MObject *MObjectBasicContainer::at(int index) const
{
    if (index < 0 || index >= mItems.size())
        return nullptr;
    return mItems.at(index);
}

// An item of the class named, when the class is registered and of the item type. The
// registered meta-object answers before anything is made; a class registered without one is
// made and looked at.
MObject *MObjectBasicContainer::newItem(const QString &className) const
{
    const MObjectRegistry::Entry *entry = MObjectRegistry::find(className);
    if (entry && entry->metaObject && !entry->metaObject->inherits(mItemType)) {
        logForeignClass(className);
        return nullptr;
    }
    MObject *object = entry && entry->factory ? entry->factory() : nullptr;
    if (!object) {
        LogMessage(LogProgrammingError, __FILE__, "MObjectBasicContainer::unSerializeContainer", __LINE__)
            << QStringLiteral("You have to put MACROS to serialize") << className << QStringLiteral("in a list");
        return nullptr;
    }
    if (!object->metaObject()->inherits(mItemType)) {
        delete object;
        logForeignClass(className);
        return nullptr;
    }
    return object;
}

void MObjectBasicContainer::logForeignClass(const QString &className) const
{
    LogMessage(LogInfo, __FILE__, "MObjectBasicContainer::unSerializeContainer", __LINE__)
        << QStringLiteral("An item of class") << className << QStringLiteral("is left out of a list of")
        << QString::fromUtf8(mItemType->className());
}

bool MObjectBasicContainer::unSerializeContainer(MObjectContext *context, const QString &key,
                                                 const XmlElement &explicitElement)
{
    const XmlElement listElement = context->childElement(key, explicitElement);
    if (listElement.isNull())
        return false;
    if (context->listNesting() >= MaximumNesting) {
        LogMessage(LogInfo, __FILE__, "MObjectBasicContainer::unSerializeContainer", __LINE__)
            << QStringLiteral("Lists nested deeper than %1 levels are not read:").arg(MaximumNesting) << key;
        return false;
    }
    const XmlElement saved = context->currentElement();
    context->setCurrentElement(listElement);
    context->enterList();

    QList<MObject *> read;
    for (XmlElement element = listElement.firstChild(); !element.isNull(); element = element.nextSibling()) {
        if (!element.hasTagName(ObjectTag)) {
            qWarning().noquote() << QStringLiteral("invalid node");
            continue;
        }
        MObject *object = newItem(element.attribute(QStringLiteral("class")));
        if (!object)
            continue;
        context->readChildObject(QString(), object, element);
        read << object;
    }

    // The old items go only once every new one has been read.
    clear();
    for (MObject *object : qAsConst(read))
        append(object);
    context->leaveList();
    context->setCurrentElement(saved);
    return false;
}
