#include "XmlDocument.h"

#include "XmlDocument_p.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <array>

namespace {

QString tooDeepMessage()
{
    return QStringLiteral("The elements nest deeper than %1 levels").arg(XmlDocument::MaximumDepth);
}

// Names and short values repeat from element to element and from file to file: each thread
// keeps the last one seen per slot, which every node of that text shares.
class Strings
{
public:
    QString get(const QStringRef &text)
    {
        if (text.size() > MaximumLength)
            return text.toString();
        QString &slot = mSlots[qHash(text) % mSlots.size()];
        if (slot != text)
            slot = text.toString();
        return slot;
    }

private:
    static const int MaximumLength = 24;
    std::array<QString, 2048> mSlots;
};

Strings &threadStrings()
{
    static thread_local Strings strings;
    return strings;
}

// Builds the node array from the reader's tokens, without recursion: the open elements are a
// stack of their own, bounded by MaximumDepth.
class TreeBuilder
{
public:
    explicit TreeBuilder(XmlDocumentData *data)
        : mData(data)
        , mStrings(threadStrings())
    {
    }

    bool read(QXmlStreamReader &reader)
    {
        // The files carry plain names: prefixes are names like any other, as QDomDocument reads them.
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (mOpen.size() >= size_t(XmlDocument::MaximumDepth)) {
                    reader.raiseError(tooDeepMessage());
                    break;
                }
                startElement(reader);
                break;
            case QXmlStreamReader::EndElement:
                closeElement();
                mLastWasText = false;
                break;
            case QXmlStreamReader::Characters:
                // Blanks between elements make no node; adjacent pieces of text make one.
                if (!reader.isCDATA() && reader.isWhitespace())
                    break;
                if (!mLastWasText || reader.isCDATA())
                    addOther();
                mLastWasText = !reader.isCDATA();
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::EntityReference:
                addOther();
                break;
            default:
                break;
            }
        }
        return !reader.hasError() && mData->root >= 0;
    }

    // The copy of a QDomDocument's tree goes through the same steps.
    bool openElement(const QDomElement &element)
    {
        if (mOpen.size() >= size_t(XmlDocument::MaximumDepth))
            return false;
        const int index = addNode(true);
        mData->nodes[size_t(index)].name = element.tagName();
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            mData->attributes.emplace_back(attribute.name(), attribute.value());
        }
        mData->nodes[size_t(index)].attributeCount = attributes.count();
        push(index);
        return true;
    }

    void closeElement() { mOpen.pop_back(); }

    // A comment, text or instruction inside the root; outside it, nothing is kept.
    void addOther()
    {
        if (!mOpen.empty())
            addNode(false);
    }

private:
    struct Open
    {
        int index;
        int lastChild;
    };

    int addNode(bool element)
    {
        const int index = int(mData->nodes.size());
        mData->nodes.emplace_back();
        XmlNodeRecord &node = mData->nodes.back();
        node.element = element;
        node.firstAttribute = int(mData->attributes.size());
        if (!mOpen.empty()) {
            Open &parent = mOpen.back();
            if (parent.lastChild < 0)
                mData->nodes[size_t(parent.index)].firstChild = index;
            else
                mData->nodes[size_t(parent.lastChild)].nextSibling = index;
            parent.lastChild = index;
        }
        return index;
    }

    void push(int index)
    {
        if (mOpen.empty())
            mData->root = index;
        mOpen.push_back(Open{index, -1});
    }

    void startElement(const QXmlStreamReader &reader)
    {
        mLastWasText = false;
        const int index = addNode(true);
        XmlNodeRecord &node = mData->nodes[size_t(index)];
        node.name = mStrings.get(reader.qualifiedName());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            mData->attributes.emplace_back(mStrings.get(attribute.qualifiedName()), mStrings.get(attribute.value()));
        node.attributeCount = attributes.size();
        push(index);
    }

    XmlDocumentData *mData;
    Strings &mStrings;
    std::vector<Open> mOpen;
    bool mLastWasText = false;
};

bool readTree(QXmlStreamReader &reader, XmlDocumentData *data, QString *errorMessage, int *errorLine,
              int *errorColumn)
{
    if (TreeBuilder(data).read(reader))
        return true;
    if (errorMessage) {
        *errorMessage = reader.hasError() ? reader.errorString()
                                          : QStringLiteral("The document holds no element");
    }
    if (errorLine)
        *errorLine = int(reader.lineNumber());
    if (errorColumn)
        *errorColumn = int(reader.columnNumber());
    return false;
}

// Walks the element's nodes in document order through their parent and sibling links, without
// recursion; false when they nest deeper than the bound.
bool copyDom(const QDomElement &rootElement, XmlDocumentData *data)
{
    TreeBuilder builder(data);
    QDomNode node = rootElement;
    for (;;) {
        if (node.isElement()) {
            if (!builder.openElement(node.toElement()))
                return false;
            if (node.hasChildNodes()) {
                node = node.firstChild();
                continue;
            }
            builder.closeElement();
        } else {
            builder.addOther();
        }
        for (;;) {
            if (node == rootElement)
                return true;
            if (!node.nextSibling().isNull()) {
                node = node.nextSibling();
                break;
            }
            node = node.parentNode();
            builder.closeElement();
        }
    }
}

} // namespace

XmlDocument::XmlDocument()
    : d(std::make_unique<XmlDocumentData>())
{
}

XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&other) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept = default;

bool XmlDocument::setContent(const QByteArray &bytes, QString *errorMessage, int *errorLine, int *errorColumn)
{
    d = std::make_unique<XmlDocumentData>();
    QXmlStreamReader reader(bytes);
    if (readTree(reader, d.get(), errorMessage, errorLine, errorColumn))
        return true;
    d = std::make_unique<XmlDocumentData>();
    return false;
}

bool XmlDocument::setContent(QIODevice *device, QString *errorMessage, int *errorLine, int *errorColumn)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
        if (errorMessage)
            *errorMessage = QStringLiteral("the device cannot be read");
        d = std::make_unique<XmlDocumentData>();
        return false;
    }
    return setContent(device->readAll(), errorMessage, errorLine, errorColumn);
}

bool XmlDocument::setContent(const QString &text, QString *errorMessage, int *errorLine, int *errorColumn)
{
    d = std::make_unique<XmlDocumentData>();
    QXmlStreamReader reader(text);
    if (readTree(reader, d.get(), errorMessage, errorLine, errorColumn))
        return true;
    d = std::make_unique<XmlDocumentData>();
    return false;
}

XmlDocument XmlDocument::fromDom(const QDomElement &element)
{
    XmlDocument document;
    if (!element.isNull() && !copyDom(element, document.d.get()))
        document.d = std::make_unique<XmlDocumentData>();
    return document;
}

XmlElement XmlDocument::documentElement() const
{
    return d ? XmlElement(d.get(), d->root) : XmlElement();
}
