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
// write. A strict reader of the XML that this library writes (UTF-8, elements, attributes,
// comments) builds it from the bytes; a document beyond that subset (another encoding, a
// DOCTYPE, CDATA, an unusual character, anything malformed) is left to QDomDocument, whose
// tree is copied, so that what reads, what does not and the tree read stay those of
// QDomDocument.
class SERIALIZABLE_EXPORT XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;

    // False, with QDomDocument's message and position, when the text is not XML.
    bool setContent(const QByteArray &bytes, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    bool setContent(QIODevice *device, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    bool setContent(const QString &text, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    // A copy of the element and what it holds, the element as root.
    static XmlDocument fromDom(const QDomElement &element);

    // Null when nothing was read.
    XmlElement documentElement() const;

private:
    std::unique_ptr<struct XmlDocumentData> d;
};
