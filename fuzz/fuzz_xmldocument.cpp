// The strict XML reader of model files: any bytes either read into a tree that can be walked
// whole, or are refused with a message. A document it reads, by its fast path or by the stream
// reader, must be one QXmlStreamReader reads too, with the same elements, attribute values and
// pieces of text, comments and instructions; and a document QXmlStreamReader reads it reads
// too, unless the elements nest deeper than its bound or the text holds a lone surrogate.
#include "Serializable/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringRef>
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

bool holdsLoneSurrogate(const QStringRef &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!text.at(i).isSurrogate())
            continue;
        if (!text.at(i).isHighSurrogate() || i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
            return true;
        ++i;
    }
    return false;
}

// What QXmlStreamReader makes of the bytes, read on its own.
struct StreamReading
{
    bool accepted = false;
    bool tooDeep = false;
    bool loneSurrogate = false;
};

StreamReading readWithStreamReader(const QByteArray &bytes)
{
    StreamReading reading;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    bool root = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            root = true;
            reading.tooDeep = reading.tooDeep || ++depth > XmlDocument::MaximumDepth;
            reading.loneSurrogate = reading.loneSurrogate || holdsLoneSurrogate(reader.qualifiedName());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                reading.loneSurrogate = reading.loneSurrogate || holdsLoneSurrogate(attribute.qualifiedName())
                                        || holdsLoneSurrogate(attribute.value());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::ProcessingInstruction) {
            reading.loneSurrogate = reading.loneSurrogate || holdsLoneSurrogate(reader.processingInstructionTarget())
                                    || holdsLoneSurrogate(reader.processingInstructionData());
        } else {
            reading.loneSurrogate = reading.loneSurrogate || holdsLoneSurrogate(reader.text())
                                    || holdsLoneSurrogate(reader.name());
        }
    }
    reading.accepted = !reader.hasError() && root;
    return reading;
}

// Walks the tree's nodes beside the reader's tokens. Inside the root, blanks between elements
// make no node, adjacent pieces of text one, and each CDATA section, comment, instruction and
// entity reference one.
void compareWithStreamReader(const QByteArray &bytes, const XmlDocument &document)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    QList<XmlElement> open;
    XmlElement next = document.documentElement();
    bool lastWasText = false;
    const auto otherNode = [&] {
        if (open.isEmpty())
            return;
        if (next.isNull() || next.isElement())
            differs("text, comment or instruction");
        next = next.nextSibling();
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            lastWasText = false;
            if (next.isNull() || !next.isElement() || next.tagName() != reader.qualifiedName())
                differs("element");
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (next.attribute(attribute.qualifiedName().toString(), QStringLiteral("\x1none")) != attribute.value())
                    differs("attribute");
            }
            open << next;
            next = next.firstChild();
        } else if (token == QXmlStreamReader::EndElement) {
            lastWasText = false;
            if (open.isEmpty() || !next.isNull())
                differs("end of element");
            next = open.takeLast().nextSibling();
        } else if (token == QXmlStreamReader::Characters) {
            if (!reader.isCDATA() && reader.isWhitespace())
                continue;
            if (!lastWasText || reader.isCDATA())
                otherNode();
            lastWasText = !reader.isCDATA();
        } else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction
                   || token == QXmlStreamReader::EntityReference) {
            otherNode();
            lastWasText = false;
        }
    }
    if (!next.isNull() || !open.isEmpty())
        differs("nodes left");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    XmlDocument document;
    QString message;
    int line = 0;
    int column = 0;
    const bool read = document.setContent(bytes, &message, &line, &column);
    const StreamReading streamReading = readWithStreamReader(bytes);
    if (!read) {
        if (streamReading.accepted && !streamReading.tooDeep && !streamReading.loneSurrogate)
            differs("the reader refuses what QXmlStreamReader reads");
        return 0;
    }
    if (!streamReading.accepted)
        differs("QXmlStreamReader refuses the document");
    if (streamReading.tooDeep || streamReading.loneSurrogate)
        differs("the reader reads what it must refuse");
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
