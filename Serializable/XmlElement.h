#pragma once

#include "serializable_global.h"

#include <QString>

struct XmlDocumentData;
struct XmlText;

// A node of an XmlDocument, named after the QDomElement calls the readers make. A handle: it
// stays valid as long as its document. A default one is null, and so is every node asked of it.
class SERIALIZABLE_EXPORT XmlElement
{
public:
    XmlElement() = default;
    XmlElement(const XmlDocumentData *document, int index);

    bool isNull() const { return !mDocument || mIndex < 0; }
    // False for a text, comment or instruction between elements.
    bool isElement() const;
    QString tagName() const;
    // Whether it is an element of that name, without making a string of its own name.
    bool hasTagName(const QString &name) const;
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    bool hasAttribute(const QString &name) const;
    // The value as a view into the document's own bytes, valid as long as the document: null
    // when the attribute is missing and when its value needed decoding (attribute() gives it).
    QLatin1String plainAttribute(const QString &name) const;

    // Whether elements of that name nest deeper than the limit below this one, each counting
    // one level. Walks the tree without recursion, and only when it is deep enough.
    bool nestsDeeperThan(const QString &tagName, int limit) const;

    // The first child element, of that name when one is given.
    XmlElement firstChildElement(const QString &tagName = QString()) const;
    XmlElement nextSiblingElement(const QString &tagName = QString()) const;
    // The child element of that name from the previous child found on, else from the first
    // child: members read in the order they were written are found without going over those
    // before them. Previous is null or a child element of this one.
    XmlElement childElementAfter(const XmlElement &previous, const QString &tagName) const;
    // Any node, element or not.
    XmlElement firstChild() const;
    XmlElement nextSibling() const;

private:
    const XmlText *findAttribute(const QString &name) const;
    // False when no child element has that name; true may be wrong.
    bool mayHoldChild(const QString &tagName) const;
    // From the node at index up to the one at stop or the last sibling.
    XmlElement nextElementFrom(int index, int stop, const QString &tagName) const;

    const XmlDocumentData *mDocument = nullptr;
    int mIndex = -1;
};
