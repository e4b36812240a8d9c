#include "XmlDocument.h"

#include "XmlDocument_p.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QIODevice>

namespace {

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlCharacter(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The length of the UTF-8 sequence of an XML character at p (a byte from 0x80 up), 0 when
// the bytes are no such sequence.
int sequenceLength(const unsigned char *p, const unsigned char *end)
{
    int length = 0;
    uint code = 0;
    uint minimum = 0;
    if (*p >= 0xC2 && *p <= 0xDF) {
        length = 2;
        code = *p & 0x1F;
        minimum = 0x80;
    } else if (*p >= 0xE0 && *p <= 0xEF) {
        length = 3;
        code = *p & 0x0F;
        minimum = 0x800;
    } else if (*p >= 0xF0 && *p <= 0xF4) {
        length = 4;
        code = *p & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return code >= minimum && isXmlCharacter(code) ? length : 0;
}

// Names and short values repeat from element to element and from file to file: each thread
// keeps one copy of them, which every node shares.
class Strings
{
public:
    QString get(const unsigned char *text, int length)
    {
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(text), length);
        const auto found = mStrings.constFind(key);
        if (found != mStrings.constEnd())
            return found.value();
        QString value = QString::fromUtf8(key);
        if (mStrings.size() < MaximumCount)
            mStrings.insert(QByteArray(key.constData(), key.size()), value);
        return value;
    }

private:
    static const int MaximumCount = 20000;
    QHash<QByteArray, QString> mStrings;
};

Strings &threadStrings()
{
    static thread_local Strings strings;
    return strings;
}

// The strict reader: false leaves the document to QDomDocument.
class StrictReader
{
public:
    StrictReader(const QByteArray &bytes, XmlDocumentData *data, bool fromText)
        : mPos(reinterpret_cast<const unsigned char *>(bytes.constData()))
        , mEnd(mPos + bytes.size())
        , mData(data)
        , mFromText(fromText)
        , mStrings(threadStrings())
    {
    }

    bool read()
    {
        if (!readProlog())
            return false;
        if (!readElements())
            return false;
        // After the root: blanks and comments only.
        for (skipSpaces(); mPos < mEnd; skipSpaces()) {
            if (!startsWith("<!--") || !readComment(false))
                return false;
        }
        return mData->root >= 0;
    }

private:
    struct Open
    {
        int index;
        int lastChild;
        const unsigned char *name;
        int nameLength;
    };

    bool startsWith(const char *text) const
    {
        const int length = int(qstrlen(text));
        return mEnd - mPos >= length && memcmp(mPos, text, size_t(length)) == 0;
    }

    void skipSpaces()
    {
        while (mPos < mEnd && isSpace(*mPos))
            ++mPos;
    }

    bool readProlog()
    {
        if (startsWith("\xEF\xBB\xBF")) {
            if (mFromText)
                return false;
            mPos += 3;
        }
        if (startsWith("<?xml") && mEnd - mPos > 5 && isSpace(mPos[5]) && !readDeclaration())
            return false;
        for (;;) {
            skipSpaces();
            if (startsWith("<!--")) {
                if (!readComment(false))
                    return false;
                continue;
            }
            return mPos < mEnd && *mPos == '<' && mEnd - mPos > 1 && isNameStart(mPos[1]);
        }
    }

    // Only an encoding of UTF-8, or none, is read here.
    bool readDeclaration()
    {
        const unsigned char *start = mPos;
        while (mPos + 1 < mEnd && !(mPos[0] == '?' && mPos[1] == '>'))
            ++mPos;
        if (mPos + 1 >= mEnd)
            return false;
        const QByteArray declaration(reinterpret_cast<const char *>(start), int(mPos - start));
        mPos += 2;
        const int encoding = declaration.indexOf("encoding");
        if (encoding < 0)
            return true;
        int quote = encoding + 8;
        while (quote < declaration.size() && (isSpace(uchar(declaration.at(quote))) || declaration.at(quote) == '='))
            ++quote;
        if (quote >= declaration.size())
            return false;
        const char mark = declaration.at(quote);
        const int close = declaration.indexOf(mark, quote + 1);
        if ((mark != '"' && mark != '\'') || close < 0)
            return false;
        return declaration.mid(quote + 1, close - quote - 1).toLower() == "utf-8";
    }

    bool readComment(bool keep)
    {
        mPos += 4;
        for (;;) {
            if (mPos + 1 >= mEnd)
                return false;
            if (mPos[0] == '-' && mPos[1] == '-') {
                if (mPos + 2 >= mEnd || mPos[2] != '>')
                    return false;
                mPos += 3;
                break;
            }
            if (!stepCharacter())
                return false;
        }
        if (keep)
            addNode(QString(), false);
        return true;
    }

    // Over one character of text; false for one QDomDocument may read otherwise.
    bool stepCharacter()
    {
        const unsigned char c = *mPos;
        if (c >= 0x80) {
            const int length = sequenceLength(mPos, mEnd);
            if (!length)
                return false;
            mPos += length;
            return true;
        }
        if (c < 0x20 && !isSpace(c))
            return false;
        ++mPos;
        return true;
    }

    bool readName(const unsigned char **name, int *length)
    {
        if (mPos >= mEnd || !isNameStart(*mPos))
            return false;
        *name = mPos;
        while (mPos < mEnd && isNameChar(*mPos))
            ++mPos;
        // A name of other characters is left to QDomDocument.
        if (mPos < mEnd && *mPos >= 0x80)
            return false;
        *length = int(mPos - *name);
        return true;
    }

    int addNode(const QString &name, bool element)
    {
        const int index = int(mData->nodes.size());
        mData->nodes.emplace_back();
        XmlNodeRecord &node = mData->nodes.back();
        node.name = name;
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

    bool readElements()
    {
        do {
            if (mPos >= mEnd)
                return false;
            if (*mPos != '<') {
                if (!readText())
                    return false;
                continue;
            }
            if (startsWith("</")) {
                if (!readEndTag())
                    return false;
            } else if (startsWith("<!--")) {
                if (!readComment(true))
                    return false;
            } else if (!readStartTag()) {
                return false;
            }
        } while (!mOpen.empty());
        return true;
    }

    // Text between elements: a node when it is more than blanks. References and CDATA ends are
    // left to QDomDocument.
    bool readText()
    {
        bool blank = true;
        while (mPos < mEnd && *mPos != '<') {
            const unsigned char c = *mPos;
            if (c == '&' || (c == ']' && startsWith("]]>")))
                return false;
            blank = blank && isSpace(c);
            if (!stepCharacter())
                return false;
        }
        if (!blank)
            addNode(QString(), false);
        return true;
    }

    bool readEndTag()
    {
        mPos += 2;
        const unsigned char *name = nullptr;
        int length = 0;
        if (!readName(&name, &length))
            return false;
        const Open &open = mOpen.back();
        if (length != open.nameLength || memcmp(name, open.name, size_t(length)) != 0)
            return false;
        skipSpaces();
        if (mPos >= mEnd || *mPos != '>')
            return false;
        ++mPos;
        mOpen.pop_back();
        return true;
    }

    bool readStartTag()
    {
        ++mPos;
        const unsigned char *name = nullptr;
        int length = 0;
        if (!readName(&name, &length))
            return false;
        if (mOpen.empty() && mData->root >= 0)
            return false;
        const int index = addNode(mStrings.get(name, length), true);
        if (mOpen.empty())
            mData->root = index;
        for (;;) {
            const unsigned char *before = mPos;
            skipSpaces();
            if (mPos >= mEnd)
                return false;
            if (*mPos == '/') {
                if (mPos + 1 >= mEnd || mPos[1] != '>')
                    return false;
                mPos += 2;
                return true;
            }
            if (*mPos == '>') {
                ++mPos;
                mOpen.push_back(Open{index, -1, name, length});
                return true;
            }
            if (mPos == before || !readAttribute(index))
                return false;
        }
    }

    bool readAttribute(int element)
    {
        const unsigned char *name = nullptr;
        int length = 0;
        if (!readName(&name, &length))
            return false;
        skipSpaces();
        if (mPos >= mEnd || *mPos != '=')
            return false;
        ++mPos;
        skipSpaces();
        if (mPos >= mEnd || (*mPos != '"' && *mPos != '\''))
            return false;
        const unsigned char quote = *mPos++;
        QString value;
        if (!readValue(quote, &value))
            return false;
        const QString attributeName = mStrings.get(name, length);
        XmlNodeRecord &node = mData->nodes[size_t(element)];
        for (int i = 0; i < node.attributeCount; ++i) {
            if (mData->attributes[size_t(node.firstAttribute + i)].first == attributeName)
                return false;
        }
        mData->attributes.emplace_back(attributeName, value);
        ++node.attributeCount;
        return true;
    }

    // A value up to its quote. Line breaks and tabs written as such are normalised by an XML
    // reader: they are left to QDomDocument, as are "<" and references other than the
    // predefined and numeric ones.
    bool readValue(unsigned char quote, QString *value)
    {
        const unsigned char *start = mPos;
        bool plain = true;
        while (mPos < mEnd && *mPos != quote) {
            const unsigned char c = *mPos;
            if (c == '<' || c == '\t' || c == '\n' || c == '\r')
                return false;
            if (c == '&') {
                plain = false;
                ++mPos;
                continue;
            }
            if (!stepCharacter())
                return false;
        }
        if (mPos >= mEnd)
            return false;
        const int length = int(mPos - start);
        ++mPos;
        if (plain) {
            *value = length <= 16 ? mStrings.get(start, length)
                                  : QString::fromUtf8(reinterpret_cast<const char *>(start), length);
            return true;
        }
        return decodeValue(start, start + length, value);
    }

    static bool decodeValue(const unsigned char *from, const unsigned char *to, QString *value)
    {
        value->clear();
        const unsigned char *run = from;
        const auto flush = [&](const unsigned char *until) {
            value->append(QString::fromUtf8(reinterpret_cast<const char *>(run), int(until - run)));
        };
        for (const unsigned char *p = from; p < to;) {
            if (*p != '&') {
                ++p;
                continue;
            }
            flush(p);
            const unsigned char *semicolon = p + 1;
            while (semicolon < to && *semicolon != ';')
                ++semicolon;
            if (semicolon >= to)
                return false;
            const QByteArray name(reinterpret_cast<const char *>(p + 1), int(semicolon - p - 1));
            if (!appendReference(name, value))
                return false;
            p = semicolon + 1;
            run = p;
        }
        flush(to);
        return true;
    }

    static bool appendReference(const QByteArray &name, QString *value)
    {
        static const QHash<QByteArray, QChar> predefined = {{"lt", QLatin1Char('<')},   {"gt", QLatin1Char('>')},
                                                            {"amp", QLatin1Char('&')},  {"quot", QLatin1Char('"')},
                                                            {"apos", QLatin1Char('\'')}};
        const auto found = predefined.constFind(name);
        if (found != predefined.constEnd()) {
            value->append(found.value());
            return true;
        }
        if (!name.startsWith('#'))
            return false;
        const bool hexadecimal = name.startsWith("#x");
        const QByteArray digits = name.mid(hexadecimal ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        uint code = 0;
        for (const char digit : digits) {
            const int number = QByteArray("0123456789abcdef").indexOf(hexadecimal && digit >= 'A' && digit <= 'F' ? char(digit - 'A' + 'a') : digit);
            if (number < 0 || number >= (hexadecimal ? 16 : 10))
                return false;
            code = code * (hexadecimal ? 16 : 10) + uint(number);
        }
        if (!isXmlCharacter(code))
            return false;
        value->append(QString::fromUcs4(&code, 1));
        return true;
    }

    const unsigned char *mPos;
    const unsigned char *mEnd;
    XmlDocumentData *mData;
    bool mFromText;
    Strings &mStrings;
    std::vector<Open> mOpen;
};

int copyDomNode(const QDomNode &node, XmlDocumentData *data)
{
    const int index = int(data->nodes.size());
    data->nodes.emplace_back();
    data->nodes.back().element = node.isElement();
    data->nodes.back().firstAttribute = int(data->attributes.size());
    if (node.isElement()) {
        data->nodes.back().name = node.toElement().tagName();
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            data->attributes.emplace_back(attribute.name(), attribute.value());
        }
        data->nodes.back().attributeCount = attributes.count();
    }
    int last = -1;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const int copied = copyDomNode(child, data);
        if (last < 0)
            data->nodes[size_t(index)].firstChild = copied;
        else
            data->nodes[size_t(last)].nextSibling = copied;
        last = copied;
    }
    return index;
}

template<typename Content>
bool readWithDom(const Content &content, XmlDocumentData *data, QString *errorMessage, int *errorLine,
                 int *errorColumn)
{
    QDomDocument document;
    if (!document.setContent(content, errorMessage, errorLine, errorColumn))
        return false;
    const QDomElement root = document.documentElement();
    if (!root.isNull())
        data->root = copyDomNode(root, data);
    return true;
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
    if (StrictReader(bytes, d.get(), false).read())
        return true;
    d = std::make_unique<XmlDocumentData>();
    return readWithDom(bytes, d.get(), errorMessage, errorLine, errorColumn);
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
    if (StrictReader(text.toUtf8(), d.get(), true).read())
        return true;
    d = std::make_unique<XmlDocumentData>();
    return readWithDom(text, d.get(), errorMessage, errorLine, errorColumn);
}

XmlDocument XmlDocument::fromDom(const QDomElement &element)
{
    XmlDocument document;
    if (!element.isNull())
        document.d->root = copyDomNode(element, document.d.get());
    return document;
}

XmlElement XmlDocument::documentElement() const
{
    return d ? XmlElement(d.get(), d->root) : XmlElement();
}
