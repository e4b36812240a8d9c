#include "XmlElement.h"

#include "XmlDocument_p.h"

XmlElement::XmlElement(const XmlDocumentData *document, int index)
    : mDocument(document)
    , mIndex(index)
{
}

bool XmlElement::isElement() const
{
    return !isNull() && mDocument->nodes[size_t(mIndex)].element;
}

QString XmlElement::tagName() const
{
    return isElement() ? mDocument->text(mDocument->nodes[size_t(mIndex)].name) : QString();
}

bool XmlElement::hasTagName(const QString &name) const
{
    return isElement() && mDocument->equals(mDocument->nodes[size_t(mIndex)].name, name);
}

const XmlText *XmlElement::findAttribute(const QString &name) const
{
    if (!isElement())
        return nullptr;
    const XmlNodeRecord &node = mDocument->nodes[size_t(mIndex)];
    for (int i = 0; i < node.attributeCount; ++i) {
        const XmlAttributeRecord &attribute = mDocument->attributes[size_t(node.firstAttribute + i)];
        if (mDocument->equals(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

QString XmlElement::attribute(const QString &name, const QString &defaultValue) const
{
    const XmlText *value = findAttribute(name);
    return value ? mDocument->text(*value) : defaultValue;
}

bool XmlElement::hasAttribute(const QString &name) const
{
    return findAttribute(name) != nullptr;
}

XmlElement XmlElement::nextElementFrom(int index, int stop, const QString &tagName) const
{
    // Readers look members up by name among siblings of other names, mostly of other lengths.
    const bool any = tagName.isEmpty();
    for (; index >= 0 && index != stop; index = mDocument->nodes[size_t(index)].nextSibling) {
        const XmlNodeRecord &node = mDocument->nodes[size_t(index)];
        if (node.element && (any || mDocument->equals(node.name, tagName)))
            return XmlElement(mDocument, index);
    }
    return XmlElement();
}

bool XmlElement::mayHoldChild(const QString &tagName) const
{
    return tagName.isEmpty() || (mDocument->nodes[size_t(mIndex)].childNames & XmlDocumentData::nameBit(tagName));
}

XmlElement XmlElement::firstChildElement(const QString &tagName) const
{
    if (isNull() || !mayHoldChild(tagName))
        return XmlElement();
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].firstChild, -1, tagName);
}

XmlElement XmlElement::childElementAfter(const XmlElement &previous, const QString &tagName) const
{
    if (isNull() || !mayHoldChild(tagName))
        return XmlElement();
    if (previous.isNull() || previous.mDocument != mDocument)
        return firstChildElement(tagName);
    const int afterPrevious = mDocument->nodes[size_t(previous.mIndex)].nextSibling;
    const XmlElement found = nextElementFrom(afterPrevious, -1, tagName);
    if (!found.isNull())
        return found;
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].firstChild, afterPrevious, tagName);
}

XmlElement XmlElement::nextSiblingElement(const QString &tagName) const
{
    if (isNull())
        return XmlElement();
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].nextSibling, -1, tagName);
}

XmlElement XmlElement::firstChild() const
{
    if (isNull())
        return XmlElement();
    return XmlElement(mDocument, mDocument->nodes[size_t(mIndex)].firstChild);
}

XmlElement XmlElement::nextSibling() const
{
    if (isNull())
        return XmlElement();
    return XmlElement(mDocument, mDocument->nodes[size_t(mIndex)].nextSibling);
}
