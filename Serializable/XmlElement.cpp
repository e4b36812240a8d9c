/*
 * Walks the node array of an XmlDocumentData by index: a handle is a document pointer and one
 * index, and a step reads firstChild or nextSibling and wraps it in a new handle. A negative index
 * ends a chain and gives a null handle, so calls can follow one another without a check between
 * them. Names are compared through equals(), which builds no string, and child lookups first ask
 * the childNames bits of the parent. The handles own nothing and change nothing in the document.
 */
#include "XmlElement.h"

#include "XmlDocument_p.h"

#include <vector>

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

// Goes over the run of attributeCount records that begins at firstAttribute. An attribute with an
// empty value still has its record, so attribute() falls back on defaultValue only when the name
// is absent.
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

QLatin1String XmlElement::plainAttribute(const QString &name) const
{
    const XmlText *value = findAttribute(name);
    // A negative size marks a value kept in strings, which has no bytes to point to.
    if (!value || value->size < 0)
        return QLatin1String();
    return QLatin1String(mDocument->bytes.constData() + value->offset, value->size);
}

bool XmlElement::nestsDeeperThan(const QString &tagName, int limit) const
{
    // Below the root, nothing nests deeper than the document less one level.
    if (!isElement() || (mDocument->depth > 0 && mDocument->depth - 1 <= limit))
        return false;
    const std::vector<XmlNodeRecord> &nodes = mDocument->nodes;
    struct Step
    {
        int index;
        int nesting;
    };
    // Each entry carries how many elements of that name lie on the path down to it, so siblings do
    // not add up and the order of the walk does not matter. With limit 1, two of them side by side
    // stay at 1; one inside the other gives 2 and ends the walk.
    std::vector<Step> pending{{mIndex, 0}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        for (int index = nodes[size_t(step.index)].firstChild; index >= 0; index = nodes[size_t(index)].nextSibling) {
            const XmlNodeRecord &node = nodes[size_t(index)];
            if (!node.element)
                continue;
            const int nesting = step.nesting + (mDocument->equals(node.name, tagName) ? 1 : 0);
            if (nesting > limit)
                return true;
            if (node.firstChild >= 0)
                pending.push_back(Step{index, nesting});
        }
    }
    return false;
}

XmlElement XmlElement::nextElementFrom(int index, int stop, const QString &tagName) const
{
    // Readers look members up by name among siblings of other names, mostly of other lengths.
    const bool any = tagName.isEmpty();
    // Stop itself is left out. A stop of -1 is met by no index in the loop, so the search then
    // runs to the last sibling.
    for (; index >= 0 && index != stop; index = mDocument->nodes[size_t(index)].nextSibling) {
        const XmlNodeRecord &node = mDocument->nodes[size_t(index)];
        if (node.element && (any || mDocument->equals(node.name, tagName)))
            return XmlElement(mDocument, index);
    }
    return XmlElement();
}

bool XmlElement::mayHoldChild(const QString &tagName) const
{
    // Names can share a bit: "val" gives 3*7 + 118*3 + 108 = 483, so bit 35, as does any name of
    // three letters from v to l. The empty name must be caught first, as nameBit() reads its first
    // and last character.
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
    if (isNull())
        return XmlElement();
    // Most members are read in the order they were written: the node after the previous one
    // (or the first) is the one asked for.
    const bool hasPrevious = !previous.isNull() && previous.mDocument == mDocument;
    const int next = hasPrevious ? mDocument->nodes[size_t(previous.mIndex)].nextSibling
                                   : mDocument->nodes[size_t(mIndex)].firstChild;
    if (next >= 0) {
        const XmlNodeRecord &node = mDocument->nodes[size_t(next)];
        if (node.element && !tagName.isEmpty() && mDocument->equals(node.name, tagName))
            return XmlElement(mDocument, next);
    }
    if (!mayHoldChild(tagName))
        return XmlElement();
    if (!hasPrevious)
        return nextElementFrom(next, -1, tagName);
    const XmlElement found = nextElementFrom(next, -1, tagName);
    if (!found.isNull())
        return found;
    // The search from next has reached the last sibling, so only the nodes before next remain,
    // previous among them. When previous was the last child, next is -1 and this covers all the
    // children.
    return nextElementFrom(mDocument->nodes[size_t(mIndex)].firstChild, next, tagName);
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
