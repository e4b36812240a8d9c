#pragma once

#include "serializable_global.h"
#include "XmlElement.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QDomElement;
class QIODevice;

// A read-only element tree of an XML document, for reading model files: a page of a site is
// tens of kilobytes of XML that a QDomDocument takes as long to build as the page takes to
// write. QXmlStreamReader's tokens fill it without recursion, and a document whose elements
// nest deeper than MaximumDepth is refused like any text that is not XML, so that no reader
// walking the tree recursively meets a depth that no file of ours ever has.
class SERIALIZABLE_EXPORT XmlDocument
{
public:
    // Far above any page or project: sub-containers ten deep make a page about sixty elements
    // deep.
    static constexpr int MaximumDepth = 1024;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;

    // False, with the reader's message and position, when the text is not XML or nests too deep.
    bool setContent(const QByteArray &bytes, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    bool setContent(QIODevice *device, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    bool setContent(const QString &text, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    // A copy of the element and what it holds, the element as root; empty when it nests too deep.
    static XmlDocument fromDom(const QDomElement &element);

    // Null when nothing was read.
    XmlElement documentElement() const;

private:
    std::unique_ptr<struct XmlDocumentData> d;
};
