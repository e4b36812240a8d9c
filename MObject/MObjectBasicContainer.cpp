#include "MObjectBasicContainer.h"

#include "MObject.h"
#include "MObjectContext.h"
#include "platform/log/Log.h"

#include <QDebug>

MObjectBasicContainer::MObjectBasicContainer() = default;

MObjectBasicContainer::~MObjectBasicContainer()
{
    clear();
}

bool MObjectBasicContainer::append(MObject *item)
{
    if (!item || mItems.contains(item))
        return false;
    if (item->mContainer) {
        LogMessage(LogInfo, __FILE__, "MObjectBasicContainer::append", __LINE__)
            << QStringLiteral("DEV error:")
            << QStringLiteral("MObjectBasicContainer::append 0x%1 a deja un autre container")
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
    const QList<MObject *> items = mItems;
    for (MObject *item : items) {
        if (!mItems.contains(item))
            continue; // already gone with an item deleted before it
        if (!item->parent() && item->mContainer == this) {
            delete item;
        } else if (item->mContainer == this) {
            // Dropped, not deleted: it belongs to no list any more and may join another.
            item->mContainer = nullptr;
        }
    }
    mItems.clear();
}

void MObjectBasicContainer::copyFrom(const MObjectBasicContainer &other)
{
    if (&other == this)
        return;
    clear();
    for (const MObject *item : other.mItems) {
        if (MObject *copy = item->clone())
            append(copy);
    }
}

MObject *MObjectBasicContainer::at(int index) const
{
    if (index < 0 || index >= mItems.size())
        return nullptr;
    return mItems.at(index);
}

bool MObjectBasicContainer::unSerializeContainer(MObjectContext *context, const QString &key,
                                                 const XmlElement &explicitElement)
{
    const XmlElement listElement = context->childElement(key, explicitElement);
    if (listElement.isNull())
        return false;
    const XmlElement saved = context->currentElement();
    context->setCurrentElement(listElement);

    QList<MObject *> read;
    for (XmlElement element = listElement.firstChild(); !element.isNull(); element = element.nextSibling()) {
        if (!element.isElement() || element.tagName() != QLatin1String("OBJECT")) {
            qWarning().noquote() << QStringLiteral("invalid node");
            continue;
        }
        const QString className = element.attribute(QStringLiteral("class"));
        MObject *object = MObject::newInstance(className);
        if (!object) {
            LogMessage(LogProgrammingError, __FILE__, "MObjectBasicContainer::unSerializeContainer", __LINE__)
                << QStringLiteral("You have to put MACROS to serialize") << className
                << QStringLiteral("in a list");
            continue;
        }
        context->readChildObject(QString(), object, element);
        read << object;
    }

    // The old items go only once every new one has been read.
    clear();
    for (MObject *object : qAsConst(read))
        append(object);
    context->setCurrentElement(saved);
    return false;
}
