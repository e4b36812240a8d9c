// The strict XML reader of model files: any bytes either read into a tree that can be walked
// whole, or are refused with a message. A document it reads, by its fast path or by the stream
// reader, must be one QXmlStreamReader reads too, with the same elements and attribute values.
#include "Serializable/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void differs(const char *what)
{
    std::fprintf(stderr, "the tree differs from QXmlStreamReader's: %s\n", what);
    std::abort();
}

void compareWithStreamReader(const QByteArray &bytes, const XmlDocument &document)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    QList<XmlElement> open;
    XmlElement next = document.documentElement();
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (next.isNull() || next.tagName() != reader.qualifiedName())
                differs("element");
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (next.attribute(attribute.qualifiedName().toString(), QStringLiteral("\x1none")) != attribute.value())
                    differs("attribute");
            }
            open << next;
            next = next.firstChildElement();
        } else if (token == QXmlStreamReader::EndElement) {
            if (open.isEmpty() || !next.isNull())
                differs("end of element");
            next = open.takeLast().nextSiblingElement();
        }
    }
    if (reader.hasError())
        differs("QXmlStreamReader refuses the document");
    if (!next.isNull() || !open.isEmpty())
        differs("elements left");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    XmlDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, &message, &line, &column))
        return 0;
    compareWithStreamReader(bytes, document);

    // Walked without recursion, so that a deep document does not overflow this loop itself.
    QVector<XmlElement> pending{document.documentElement()};
    while (!pending.isEmpty()) {
        const XmlElement element = pending.takeLast();
        if (element.isNull())
            continue;
        if (element.isElement()) {
            const QString name = element.tagName();
            element.attribute(QStringLiteral("class"));
            element.hasAttribute(QStringLiteral("name"));
            element.firstChildElement(name);
        }
        pending.append(element.nextSibling());
        pending.append(element.firstChild());
    }
    return 0;
}
