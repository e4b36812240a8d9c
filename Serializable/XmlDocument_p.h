#pragma once

// The storage that XmlDocument fills and XmlElement walks: nodes by index, each with its
// first child and next sibling, attributes in one array. Names and values read from plain
// ASCII bytes are views into the document's own text, made strings only when asked for;
// the others (decoded values, what the general reader and a DOM copy give) are kept as strings.

#include <QByteArray>
#include <QString>

#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

struct XmlText
{
    // Bytes of the document's text when size is not negative, else strings[offset].
    int offset = 0;
    int size = -1;
};

struct XmlNodeRecord
{
    XmlText name;
    int firstChild = -1;
    int nextSibling = -1;
    int firstAttribute = 0;
    int attributeCount = 0;
    // One bit per name of a child element (nameBit), so that most names looked up in vain
    // are known absent at once; all set when the reader did not fill it.
    quint64 childNames = ~quint64(0);
    // False for a text, comment or instruction: readers step over those.
    bool element = true;
};

struct XmlAttributeRecord
{
    XmlText name;
    XmlText value;
};

struct XmlDocumentData
{
    QByteArray bytes;
    std::vector<QString> strings;
    std::vector<XmlNodeRecord> nodes;
    std::vector<XmlAttributeRecord> attributes;
    int root = -1;
    // How deep the elements nest, the root counting one; 0 when not known.
    int depth = 0;

    static quint64 nameBit(int size, uint first, uint last)
    {
        return quint64(1) << ((uint(size) * 7 + first * 3 + last) & 63);
    }
    static quint64 nameBit(const QString &name)
    {
        return nameBit(name.size(), name.front().unicode(), name.back().unicode());
    }

    XmlText addString(const QString &text)
    {
        strings.push_back(text);
        return XmlText{int(strings.size() - 1), -1};
    }
    QString text(const XmlText &text) const;
    bool equals(const XmlText &text, const QString &other) const
    {
        if (text.size < 0)
            return strings[size_t(text.offset)] == other;
        if (text.size != other.size())
            return false;
        const char *bytes = this->bytes.constData() + text.offset;
        const QChar *chars = other.constData();
        int i = 0;
#ifdef __SSE2__
        // Member names are mostly longer than a few letters: eight at a time, widened.
        for (; text.size - i >= 8; i += 8) {
            const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(bytes + i)),
                                                   _mm_setzero_si128());
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, units)) != 0xFFFF)
                return false;
        }
#endif
        for (; i < text.size; ++i) {
            if (uchar(bytes[i]) != chars[i].unicode())
                return false;
        }
        return true;
    }
};
