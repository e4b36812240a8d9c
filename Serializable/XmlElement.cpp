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
    return isElement() ? mDocument->nodes[size_t(mIndex)].name : QString();
}

const QString *XmlElement::findAttribute(const QString &name) const
{
    if (!isElement())
        return nullptr;
    const XmlNodeRecord &node = mDocument->nodes[size_t(mIndex)];
    for (int i = 0; i < node.attributeCount; ++i) {
        const QPair<QString, QString> &attribute = mDocument->attributes[size_t(node.firstAttribute + i)];
        if (attribute.first == name)
            return &attribute.second;
    }
    return nullptr;
}

QString XmlElement::attribute(const QString &name, const QString &defaultValue) const
{
    const QString *value = findAttribute(name);
    return value ? *value : defaultValue;
}

bool XmlElement::hasAttribute(const QString &name) const
{
    return findAttribute(name) != nullptr;
}

XmlElement XmlElement::nextElementFrom(int index, const QString &tagName) const
{
    // Readers look members up by name among siblings of other names, mostly of other lengths.
    const int size = tagName.size();
    for (; index >= 0; index = mDocument->nodes[size_t(index)].nextSibling) {
        const XmlNodeRecord &node = mDocument->nodes[size_t(index)];
        if (!node.element)
            continue;
        if (size == 0 || (node.name.size() == size && node.name == tagName))
            return XmlElement(mDocument, index);
    }
    return XmlElement();
}

XmlElement XmlElement::firstChildElement(const QString &tagName) const
{
    if (isNull())
        return XmlElement();
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].firstChild, tagName);
}

XmlElement XmlElement::nextSiblingElement(const QString &tagName) const
{
    if (isNull())
        return XmlElement();
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].nextSibling, tagName);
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
