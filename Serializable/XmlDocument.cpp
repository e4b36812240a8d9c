#include "XmlDocument.h"

#include "XmlDocument_p.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

QString tooDeepMessage()
{
    return QStringLiteral("The elements nest deeper than %1 levels").arg(XmlDocument::MaximumDepth);
}

// A lone surrogate is no character of XML, and no writer can write it back; QXmlStreamReader
// lets it through from a document in an encoding such as UTF-7.
bool holdsLoneSurrogate(const QStringRef &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (!c.isHighSurrogate() || i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
            return true;
        ++i;
    }
    return false;
}

bool holdsLoneSurrogate(const QXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement: {
        if (holdsLoneSurrogate(reader.qualifiedName()))
            return true;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (holdsLoneSurrogate(attribute.qualifiedName()) || holdsLoneSurrogate(attribute.value()))
                return true;
        }
        return false;
    }
    case QXmlStreamReader::ProcessingInstruction:
        return holdsLoneSurrogate(reader.processingInstructionTarget())
               || holdsLoneSurrogate(reader.processingInstructionData());
    default:
        return holdsLoneSurrogate(reader.text()) || holdsLoneSurrogate(reader.name());
    }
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

// The same for plain ASCII text taken straight from the bytes of a document: a name or a value
// seen before costs a comparison of its bytes, without widening or hashing it as a QString.
class ByteStrings
{
public:
    QString get(const char *text, int size)
    {
        if (size > MaximumLength)
            return QString::fromLatin1(text, size);
        uint hash = uint(size);
        for (int i = 0; i < size; ++i)
            hash = hash * 31 + uchar(text[i]);
        Slot &slot = mSlots[hash % mSlots.size()];
        if (slot.size != size || memcmp(slot.bytes, text, size_t(size)) != 0) {
            memcpy(slot.bytes, text, size_t(size));
            slot.size = size;
            slot.text = QString::fromLatin1(text, size);
        }
        return slot.text;
    }

private:
    static const int MaximumLength = 24;
    struct Slot
    {
        char bytes[MaximumLength];
        int size = -1;
        QString text;
    };
    std::array<Slot, 2048> mSlots;
};

ByteStrings &threadByteStrings()
{
    static thread_local ByteStrings strings;
    return strings;
}

// Appends a node as the last child of the innermost open element, if any; returns its index.
// Open is a reader's record of an open element: its index and its last child so far (-1).
template <typename Open>
int appendNode(XmlDocumentData *data, std::vector<Open> &open)
{
    const int index = int(data->nodes.size());
    data->nodes.emplace_back();
    data->nodes.back().firstAttribute = int(data->attributes.size());
    if (!open.empty()) {
        Open &parent = open.back();
        if (parent.lastChild < 0)
            data->nodes[size_t(parent.index)].firstChild = index;
        else
            data->nodes[size_t(parent.lastChild)].nextSibling = index;
        parent.lastChild = index;
    }
    return index;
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
            if (reader.readNext() != QXmlStreamReader::Invalid && holdsLoneSurrogate(reader)) {
                reader.raiseError(QStringLiteral("Invalid XML character: a lone surrogate"));
                break;
            }
            switch (reader.tokenType()) {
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
                mLastWasText = false;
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
        mData->nodes[size_t(index)].name = mData->addString(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            mData->attributes.push_back({mData->addString(attribute.name()), mData->addString(attribute.value())});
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
        const int index = appendNode(mData, mOpen);
        mData->nodes[size_t(index)].element = element;
        return index;
    }

    void push(int index)
    {
        if (mOpen.empty())
            mData->root = index;
        mOpen.push_back(Open{index, -1});
        mData->depth = qMax(mData->depth, int(mOpen.size()));
    }

    void startElement(const QXmlStreamReader &reader)
    {
        mLastWasText = false;
        const int index = addNode(true);
        mData->nodes[size_t(index)].name = mData->addString(mStrings.get(reader.qualifiedName()));
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            mData->attributes.push_back(
                {mData->addString(mStrings.get(attribute.qualifiedName())), mData->addString(mStrings.get(attribute.value()))});
        }
        mData->nodes[size_t(index)].attributeCount = attributes.size();
        push(index);
    }

    XmlDocumentData *mData;
    Strings &mStrings;
    std::vector<Open> mOpen;
    bool mLastWasText = false;
};

enum ByteClass : uchar { Blank = 1, NameStart = 2, NameChar = 4, PlainValue = 8 };

constexpr std::array<uchar, 256> byteClasses()
{
    std::array<uchar, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        uchar bits = 0;
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r')
            bits |= Blank;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            bits |= NameStart | NameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            bits |= NameChar;
        if (c >= 0x20 && c < 0x7f && c != '&' && c != '<')
            bits |= PlainValue;
        classes[size_t(c)] = bits;
    }
    return classes;
}

// What the plain reader makes of each byte.
constexpr std::array<uchar, 256> ByteClasses = byteClasses();

// Reads the documents our own writers make (UTF-8, the usual declaration, elements with
// attributes and blanks between them) straight from the bytes, several times faster than the
// general reader. Names and plain values stay views into the bytes; only values that need
// decoding become strings. It vouches only for what it fully checks: at anything else (a
// comment, text, a DOCTYPE, an unknown reference, a name or character out of the plain ranges,
// a duplicate attribute, the depth bound, text that is not XML) it gives up, and the general
// reader reads the document from the start, accepting or refusing it as always.
class PlainTreeReader
{
public:
    PlainTreeReader(const QByteArray &bytes, XmlDocumentData *data)
        : mBegin(bytes.constData())
        , mPos(bytes.constData())
        , mEnd(bytes.constData() + bytes.size())
        , mData(data)
    {
        // About one element and one attribute for every 64 bytes of the files our writers make.
        const size_t expected = size_t(bytes.size() / 64);
        mData->nodes.reserve(expected);
        mData->attributes.reserve(expected);
    }

    // False when it gives up; the data is then left half filled.
    bool read()
    {
        static const char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        const int declarationSize = int(sizeof(declaration)) - 1;
        if (mEnd - mPos >= declarationSize && memcmp(mPos, declaration, size_t(declarationSize)) == 0)
            mPos += declarationSize;
        skipBlanks();
        if (mPos == mEnd || *mPos != '<' || !startElement())
            return false;
        while (!mOpen.empty()) {
            skipBlanks();
            if (mPos == mEnd || *mPos != '<')
                return false;
            const bool ok = mPos + 1 < mEnd && mPos[1] == '/' ? endElement() : startElement();
            if (!ok)
                return false;
        }
        skipBlanks();
        return mPos == mEnd;
    }

private:
    struct Open
    {
        int index;
        int lastChild;
        const char *name;
        int nameSize;
    };

    static bool is(char c, ByteClass byteClass) { return ByteClasses[uchar(c)] & byteClass; }

    // Indentation is most of the blanks: runs of spaces go eight at a time.
    void skipBlanks()
    {
        while (mPos < mEnd && is(*mPos, Blank)) {
            ++mPos;
            while (mEnd - mPos >= 8) {
                quint64 word;
                memcpy(&word, mPos, sizeof word);
                const quint64 other = word ^ 0x2020202020202020ULL;
                if (other != 0) {
                    // The bytes are in memory order from the lowest on.
                    mPos += __builtin_ctzll(other) / 8;
                    break;
                }
                mPos += 8;
            }
        }
    }

    // The first byte from the position on that is not plain in a value, or the end.
    static const char *plainRunEnd(const char *pos, const char *end)
    {
#ifdef __SSE2__
        const __m128i below = _mm_set1_epi8(0x20);
        const __m128i above = _mm_set1_epi8(0x7e);
        const __m128i ampersand = _mm_set1_epi8('&');
        const __m128i less = _mm_set1_epi8('<');
        while (end - pos >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pos));
            // Signed: the bytes from 0x80 on count as below a space.
            const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(chunk, below), _mm_cmpgt_epi8(chunk, above));
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(chunk, ampersand), _mm_cmpeq_epi8(chunk, less));
            const int mask = _mm_movemask_epi8(_mm_or_si128(outside, special));
            if (mask != 0)
                return pos + __builtin_ctz(uint(mask));
            pos += 16;
        }
#endif
        while (pos < end && is(*pos, PlainValue))
            ++pos;
        return pos;
    }

    // A plain ASCII name, as a view into the bytes; false when there is none at the position.
    bool name(XmlText *text)
    {
        const char *start = mPos;
        if (start == mEnd || !is(*start, NameStart))
            return false;
        // The text ends with the null that QByteArray keeps after its bytes: no name character.
        const char *end = start + 1;
        while (is(*end, NameChar))
            ++end;
        mPos = end;
        *text = XmlText{int(start - mBegin), int(end - start)};
        return true;
    }

    bool startElement()
    {
        ++mPos;
        XmlText elementName;
        if (!name(&elementName) || mOpen.size() >= size_t(XmlDocument::MaximumDepth))
            return false;
        const int index = addNode();
        mData->depth = qMax(mData->depth, int(mOpen.size()) + 1);
        XmlNodeRecord &node = mData->nodes[size_t(index)];
        node.name = elementName;
        node.childNames = 0;
        if (!mOpen.empty()) {
            const char *nameBytes = mBegin + elementName.offset;
            mData->nodes[size_t(mOpen.back().index)].childNames
                |= XmlDocumentData::nameBit(elementName.size, uchar(nameBytes[0]), uchar(nameBytes[elementName.size - 1]));
        }
        const size_t firstAttribute = mData->attributes.size();
        bool empty = false;
        for (;;) {
            const char *beforeBlanks = mPos;
            skipBlanks();
            if (mPos == mEnd)
                return false;
            if (*mPos == '>') {
                ++mPos;
                break;
            }
            if (*mPos == '/') {
                if (mPos + 1 == mEnd || mPos[1] != '>')
                    return false;
                mPos += 2;
                empty = true;
                break;
            }
            // Attributes are separated by blanks.
            if (mPos == beforeBlanks || !attribute(firstAttribute))
                return false;
        }
        mData->nodes[size_t(index)].attributeCount = int(mData->attributes.size() - firstAttribute);
        if (mOpen.empty())
            mData->root = index;
        if (!empty)
            mOpen.push_back(Open{index, -1, mBegin + elementName.offset, elementName.size});
        return true;
    }

    bool endElement()
    {
        mPos += 2;
        XmlText endName;
        const Open &open = mOpen.back();
        if (!name(&endName) || endName.size != open.nameSize
            || memcmp(mBegin + endName.offset, open.name, size_t(endName.size)) != 0)
            return false;
        skipBlanks();
        if (mPos == mEnd || *mPos != '>')
            return false;
        ++mPos;
        mOpen.pop_back();
        return true;
    }

    static bool startsWithXml(const char *name, int size)
    {
        return size >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
    }

    bool attribute(size_t firstOfElement)
    {
        XmlText key;
        // Names beginning with "xml" are the reader's own business.
        if (!name(&key) || startsWithXml(mBegin + key.offset, key.size))
            return false;
        skipBlanks();
        if (mPos == mEnd || *mPos != '=')
            return false;
        ++mPos;
        skipBlanks();
        if (mPos == mEnd || (*mPos != '"' && *mPos != '\''))
            return false;
        const char quote = *mPos++;
        for (size_t i = firstOfElement; i < mData->attributes.size(); ++i) {
            const XmlText &other = mData->attributes[i].name;
            if (other.size == key.size && memcmp(mBegin + other.offset, mBegin + key.offset, size_t(key.size)) == 0)
                return false;
        }
        XmlText text;
        if (!value(quote, &text))
            return false;
        mData->attributes.push_back({key, text});
        return true;
    }

    // The value up to the closing quote, normalized as XML readers do: a blank written as such
    // (a CR LF pair counting as one) becomes a space, a reference the character.
    bool value(char quote, XmlText *text)
    {
        const char *close = static_cast<const char *>(memchr(mPos, quote, size_t(mEnd - mPos)));
        if (!close)
            return false;
        const char *plainEnd = plainRunEnd(mPos, close);
        if (plainEnd == close) {
            *text = XmlText{int(mPos - mBegin), int(close - mPos)};
            mPos = close + 1;
            return true;
        }
        // No character takes more UTF-16 units than it takes bytes.
        QString decoded(int(close - mPos), Qt::Uninitialized);
        QChar *const begin = decoded.data();
        QChar *out = widen(mPos, plainEnd, begin);
        mPos = plainEnd;
        while (mPos < close) {
            const uchar c = uchar(*mPos);
            if (c == '\r') {
                *out++ = QLatin1Char(' ');
                ++mPos;
                if (mPos < close && *mPos == '\n')
                    ++mPos;
            } else if (c == '\n' || c == '\t') {
                *out++ = QLatin1Char(' ');
                ++mPos;
            } else if (c == '&' || c >= 0x80) {
                uint code = 0;
                if (!(c == '&' ? reference(close, &code) : utf8(close, &code)))
                    return false;
                out += appendCode(code, out);
            } else {
                return false;
            }
            copyPlainRun(close, &out);
        }
        mPos = close + 1;
        decoded.resize(int(out - begin));
        *text = mData->addString(decoded);
        return true;
    }

    static QChar *widen(const char *from, const char *to, QChar *out)
    {
        while (from < to)
            *out++ = QLatin1Char(*from++);
        return out;
    }

    // Copies the plain bytes from the position on, up to the end or the first byte that is not.
    void copyPlainRun(const char *end, QChar **out)
    {
#ifdef __SSE2__
        const __m128i below = _mm_set1_epi8(0x20);
        const __m128i above = _mm_set1_epi8(0x7e);
        const __m128i ampersand = _mm_set1_epi8('&');
        const __m128i less = _mm_set1_epi8('<');
        const __m128i zero = _mm_setzero_si128();
        while (end - mPos >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(mPos));
            const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(chunk, below), _mm_cmpgt_epi8(chunk, above));
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(chunk, ampersand), _mm_cmpeq_epi8(chunk, less));
            const int mask = _mm_movemask_epi8(_mm_or_si128(outside, special));
            // All sixteen are written: the text has room for them, as no character read
            // takes fewer bytes than it takes units. Only the plain ones count.
            _mm_storeu_si128(reinterpret_cast<__m128i *>(*out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(*out + 8), _mm_unpackhi_epi8(chunk, zero));
            const int plain = mask != 0 ? __builtin_ctz(uint(mask)) : 16;
            *out += plain;
            mPos += plain;
            if (mask != 0)
                return;
        }
#endif
        QChar *at = *out;
        while (mPos < end && is(*mPos, PlainValue))
            *at++ = QLatin1Char(*mPos++);
        *out = at;
    }

    static int appendCode(uint code, QChar *out)
    {
        if (QChar::requiresSurrogates(code)) {
            out[0] = QChar(QChar::highSurrogate(code));
            out[1] = QChar(QChar::lowSurrogate(code));
            return 2;
        }
        out[0] = QChar(ushort(code));
        return 1;
    }

    // Characters of XML apart from the controls and U+FFFD, which a failed decoding leaves.
    static bool isPlainCharacter(uint code)
    {
        return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code < 0xD800)
               || (code >= 0xE000 && code < 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    }

    // One strictly formed UTF-8 sequence of a plain character.
    bool utf8(const char *end, uint *code)
    {
        const uchar lead = uchar(*mPos);
        // Two bytes, as accented Latin letters take: always a plain character from U+00A0 on.
        if (lead >= 0xC2 && lead <= 0xDF && end - mPos > 1 && (uchar(mPos[1]) & 0xC0) == 0x80) {
            const uint value = (uint(lead & 0x1F) << 6) | (uchar(mPos[1]) & 0x3F);
            if (value >= 0xA0) {
                *code = value;
                mPos += 2;
                return true;
            }
        }
        int extra = 0;
        uint value = 0;
        uint minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            value = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (end - mPos <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const uchar next = uchar(mPos[i]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < minimum || value < 0xA0 || !isPlainCharacter(value))
            return false;
        mPos += extra + 1;
        *code = value;
        return true;
    }

    // One of the predefined references that text is full of, matched byte by byte; false
    // (nothing read) for any other.
    bool predefinedReference(const char *end, uint *code)
    {
        const char *start = mPos + 1;
        const ptrdiff_t left = end - start;
        if (left >= 3 && start[2] == ';' && start[1] == 't' && (start[0] == 'l' || start[0] == 'g')) {
            *code = start[0] == 'l' ? '<' : '>';
            mPos = start + 3;
            return true;
        }
        if (left >= 4 && start[3] == ';' && start[0] == 'a' && start[1] == 'm' && start[2] == 'p') {
            *code = '&';
            mPos = start + 4;
            return true;
        }
        if (left >= 5 && start[4] == ';') {
            if (memcmp(start, "quot", 4) == 0)
                *code = '"';
            else if (memcmp(start, "apos", 4) == 0)
                *code = '\'';
            else
                return false;
            mPos = start + 5;
            return true;
        }
        return false;
    }

    // A predefined or character reference at the position.
    bool reference(const char *end, uint *code)
    {
        if (predefinedReference(end, code))
            return true;
        const char *start = mPos + 1;
        const char *semicolon = start;
        while (semicolon < end && semicolon - start < 12 && *semicolon != ';')
            ++semicolon;
        if (semicolon == end || *semicolon != ';')
            return false;
        const int length = int(semicolon - start);
        const auto named = [start, length](const char *name) {
            return size_t(length) == strlen(name) && memcmp(start, name, size_t(length)) == 0;
        };
        if (named("lt"))
            *code = '<';
        else if (named("gt"))
            *code = '>';
        else if (named("amp"))
            *code = '&';
        else if (named("quot"))
            *code = '"';
        else if (named("apos"))
            *code = '\'';
        else if (!characterReference(start, length, code))
            return false;
        mPos = semicolon + 1;
        return true;
    }

    static bool characterReference(const char *text, int length, uint *code)
    {
        if (length < 2 || text[0] != '#')
            return false;
        const bool hex = text[1] == 'x';
        const int first = hex ? 2 : 1;
        if (first >= length || length - first > 8)
            return false;
        uint value = 0;
        for (int i = first; i < length; ++i) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            value = value * (hex ? 16 : 10) + uint(digit);
        }
        if (!isPlainCharacter(value))
            return false;
        *code = value;
        return true;
    }

    int addNode() { return appendNode(mData, mOpen); }

    const char *const mBegin;
    const char *mPos;
    const char *const mEnd;
    XmlDocumentData *mData;
    std::vector<Open> mOpen;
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

// Nothing is made until a text is read: a reading pass holds an empty document it never fills.
XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&other) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept = default;

QString XmlDocumentData::text(const XmlText &text) const
{
    if (text.size < 0)
        return strings[size_t(text.offset)];
    return threadByteStrings().get(bytes.constData() + text.offset, text.size);
}

bool XmlDocument::setContent(const QByteArray &bytes, QString *errorMessage, int *errorLine, int *errorColumn)
{
    d = std::make_unique<XmlDocumentData>();
    // The tree keeps views into the text: bytes it does not own are copied.
    d->bytes = bytes.capacity() < bytes.size() ? QByteArray(bytes.constData(), bytes.size()) : bytes;
    if (PlainTreeReader(d->bytes, d.get()).read())
        return true;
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
    document.d = std::make_unique<XmlDocumentData>();
    if (!element.isNull() && !copyDom(element, document.d.get()))
        document.d = std::make_unique<XmlDocumentData>();
    return document;
}

XmlElement XmlDocument::documentElement() const
{
    return d ? XmlElement(d.get(), d->root) : XmlElement();
}
