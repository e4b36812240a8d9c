#pragma once

#include "serializable_global.h"

#include <QString>

struct XmlDocumentData;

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
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    bool hasAttribute(const QString &name) const;

    // The first child element, of that name when one is given.
    XmlElement firstChildElement(const QString &tagName = QString()) const;
    XmlElement nextSiblingElement(const QString &tagName = QString()) const;
    // Any node, element or not.
    XmlElement firstChild() const;
    XmlElement nextSibling() const;

private:
    const QString *findAttribute(const QString &name) const;
    XmlElement nextElementFrom(int index, const QString &tagName) const;

    const XmlDocumentData *mDocument = nullptr;
    int mIndex = -1;
};
