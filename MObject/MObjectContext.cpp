/*
 * Runs one pass over the members of model objects; the mode given to the constructor decides
 * whether it writes XML, reads it, hands down the global context or explores. Scalars go through
 * syncScalar, which pairs a memberText with a readText; objects and lists go back into
 * MObject::syncObject, whose class calls sync again on this context. Reading keeps its place in
 * mCurrentElement and mLastMember, which are saved around nested objects. Writing needs setDevice
 * first, since without a writer the write calls do nothing, and failures are collected for
 * writeFailed at the end.
 */
#include "MObjectContext.h"

#include "MObject.h"
#include "MObjectBasicContainer.h"
#include "MObjectExplorer.h"
#include "SerialExplorerBridge.h"
#include "Serializable/DecimalText.h"
#include "Serializable/PlainValues_p.h"
#include "Serializable/PointParts_p.h"
#include "Serializable/Serializable.h"
#include "zarncommon/Text/StringUtils.h"

#include <QColor>
#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QXmlStreamWriter>

#include <type_traits>

namespace {

// A scalar is stored as an empty element named by its key, with its text in this attribute;
// writeValue, readValue and syncScalar share the name.
const QString ValAttribute = QStringLiteral("val");

using PointPartsPrivate::pointParts;

QString pairText(const QString &first, const QString &second)
{
    return QLatin1Char('(') + first + QLatin1Char(' ') + second + QLatin1Char(')');
}

// The shortest text that reads back to the same double; older files with six significant
// digits read as they always did.
QString doubleText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The overload for a member's type is chosen inside syncScalar, so a new scalar type needs a
// memberText, a readText and a sync overload.
QString memberText(int value) { return QString::number(value); }
QString memberText(double value) { return doubleText(value); }
QString memberText(const QString &value) { return value; }
QString memberText(qint64 value) { return QString::number(value); }
QString memberText(quint64 value) { return QString::number(value); }
QString memberText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The alpha comes first: opaque red is #ffff0000. An invalid colour is written as empty text,
// which reads back as invalid.
QString memberText(const QColor &value)
{
    return value.isValid() ? value.name(QColor::HexArgb) : QString();
}

// This ISO form has no milliseconds, so a time comes back cut to whole seconds.
QString memberText(const QDateTime &value)
{
    return value.toString(Qt::ISODate);
}

QString memberText(const QPoint &value)
{
    return pairText(QString::number(value.x()), QString::number(value.y()));
}

QString memberText(const QPointF &value)
{
    return pairText(doubleText(value.x()), doubleText(value.y()));
}

QString memberText(const QSize &value)
{
    return pairText(QString::number(value.width()), QString::number(value.height()));
}

// An empty item; no escaped item spells it, since each "&" of an item becomes "&amp;".
const QString EmptyItem = QStringLiteral("&empty;");

// Items joined by one space; "&" and then spaces are escaped inside items. Each item keeps
// first to the characters a file can hold: the writer would make a vertical tab or a form feed
// a space between items.
QString memberText(const QStringList &value)
{
    // The items 'a b', an empty one and 'c&d' give a&nbsp;b &empty; c&amp;d. A list without items
    // gives empty text, which differs from a list with one empty item.
    QStringList escaped;
    escaped.reserve(value.size());
    for (const QString &text : value) {
        QString item = StringUtils::xmlCharactersOnly(text);
        if (item.isEmpty()) {
            escaped << EmptyItem;
            continue;
        }
        // The ampersand goes first; done second, it would also escape the one in the &nbsp; that
        // stands for a space.
        item.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        item.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        escaped << item;
    }
    return escaped.join(QLatin1Char(' '));
}

void readText(const QString &text, int &value) { value = DecimalText::toInt(text); }
// Text that is no number gives 0 here and for the 64-bit types; the previous value is not kept.
void readText(const QString &text, double &value) { value = text.toDouble(); }
void readText(const QString &text, QString &value) { value = text; }
void readText(const QString &text, qint64 &value) { value = text.toLongLong(); }
void readText(const QString &text, quint64 &value) { value = text.toULongLong(); }

void readText(const QString &text, bool &value)
{
    value = text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void readText(const QString &text, QColor &value)
{
    QColor colour;
    colour.setNamedColor(text);
    value = colour;
}

void readText(const QString &text, QDateTime &value)
{
    value = QDateTime::fromString(text, Qt::ISODate);
}

void readText(const QString &text, QPoint &value)
{
    const QStringList parts = pointParts(text);
    // Without exactly two parts the value stays as it was; a part that toInt() rejects becomes 0.
    if (parts.size() == 2)
        value = QPoint(parts.at(0).toInt(), parts.at(1).toInt());
}

void readText(const QString &text, QPointF &value)
{
    const QStringList parts = pointParts(text);
    if (parts.size() == 2)
        value = QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
}

void readText(const QString &text, QSize &value)
{
    const QStringList parts = pointParts(text);
    if (parts.size() == 2)
        value = QSize(parts.at(0).toInt(), parts.at(1).toInt());
}

void readText(const QString &text, QStringList &value)
{
    // Blanks next to each other part no item: an empty item is written as EmptyItem.
    QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &item : items) {
        // Every escape begins with "&": most items hold none.
        if (!item.contains(QLatin1Char('&')))
            continue;
        if (item == EmptyItem) {
            item.clear();
            continue;
        }
        // The reverse of the writing order. An item that was literally &nbsp; is stored as
        // &amp;nbsp; and comes back right; with &amp; undone first it would turn into a space.
        item.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        item.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    value = items;
}

// The members read straight from plain values; the others always take the text's way.
template<typename T>
struct ReadsPlain : std::false_type
{
};
template<>
struct ReadsPlain<int> : std::true_type
{
};
template<>
struct ReadsPlain<bool> : std::true_type
{
};
template<>
struct ReadsPlain<double> : std::true_type
{
};
template<>
struct ReadsPlain<QSize> : std::true_type
{
};
template<>
struct ReadsPlain<QPointF> : std::true_type
{
};
template<>
struct ReadsPlain<QColor> : std::true_type
{
};

// Returns true only when a value was read, so a class can tell a missing member; writing and other
// modes give false. A missing element leaves the value untouched, so the default set by the class
// stands.
template<typename T>
bool syncScalar(MObjectContext &context, const QString &key, T &value, const XmlElement &explicitElement)
{
    if (context.isReadingMode()) {
        const XmlElement element = context.childElement(key, explicitElement);
        if (element.isNull())
            return false;
        if constexpr (ReadsPlain<T>::value) {
            const QLatin1String plain = element.plainAttribute(ValAttribute);
            // A shortcut that must agree with readText: when there is no plain text or it is not
            // accepted, the full attribute text is read instead.
            if (plain.data() && PlainValues::read(plain, value))
                return true;
        }
        readText(element.attribute(ValAttribute), value);
        return true;
    }
    if (context.isWritingMode())
        context.writeValue(key, memberText(value));
    return false;
}

MObjectExplorer *explorerOf(MObjectContext *context)
{
    return context->isExploring() ? qobject_cast<MObjectExplorer *>(context) : nullptr;
}

} // namespace

MObjectContext::MObjectContext(int mode)
    : mMode(mode)
{
}

MObjectContext::MObjectContext(int mode, QObject *source)
    : mMode(mode)
    , mSource(source)
{
}

MObjectContext::MObjectContext(const XmlElement &element, int mode)
    : mMode(mode)
    , mCurrentElement(element)
{
}

MObjectContext::~MObjectContext() = default;

void MObjectContext::setDevice(int format, QIODevice *device)
{
    mFormat = format;
    // The first device wins: once a writer exists, a later call changes just the format. A reading
    // context or another format gets no writer.
    if (mMode != WriteMode || format != XmlFormat || mWriter || !device)
        return;
    mWriter = std::make_unique<QXmlStreamWriter>(device);
    // Must match the declaration that MObject writes ahead of this writer and the UTF-8 decoding
    // in MObject::toString.
    mWriter->setCodec("UTF-8");
    mWriter->setAutoFormatting(mAutoFormatting);
}

bool MObjectContext::writeFailed() const
{
    return mNestedWriteFailed || (mWriter && mWriter->hasError());
}

void MObjectContext::setAutoFormatting(bool on)
{
    mAutoFormatting = on;
    if (mWriter)
        mWriter->setAutoFormatting(on);
}

XmlElement MObjectContext::childElement(const QString &key, const XmlElement &explicitElement) const
{
    if (!explicitElement.isNull())
        return explicitElement;
    // The search starts from the last member found, which moves only on a hit, so a missing member
    // does not lose the place. An explicit element bypasses the search and leaves the place alone.
    // mLastMember changes although the method is const.
    const XmlElement member = mCurrentElement.childElementAfter(mLastMember, key);
    if (!member.isNull())
        mLastMember = member;
    return member;
}

bool MObjectContext::readChildObject(const QString &key, MObject *object, const XmlElement &explicitElement)
{
    const XmlElement element = childElement(key, explicitElement);
    if (element.isNull())
        return false;
    const XmlElement saved = mCurrentElement;
    // Taken after childElement may have moved it to this child, so the outer object's next search
    // carries on behind the child. Without putting both back, that search would look inside the
    // child's element.
    const XmlElement savedMember = mLastMember;
    setCurrentElement(element);
    object->syncObject(this);
    mCurrentElement = saved;
    mLastMember = savedMember;
    return true;
}

bool MObjectContext::readValue(const QString &key, QString &text, const XmlElement &explicitElement) const
{
    const XmlElement element = childElement(key, explicitElement);
    if (element.isNull())
        return false;
    text = element.attribute(ValAttribute);
    return true;
}

void MObjectContext::formatFor(int depth)
{
    if (mAutoFormatting)
        mWriter->setAutoFormatting(depth <= IndentedDepth);
}

void MObjectContext::writeStartElement(const QString &name)
{
    if (!mWriter)
        return;
    formatFor(mDepth);
    mWriter->writeStartElement(name);
    ++mDepth;
}

void MObjectContext::writeEndElement()
{
    if (!mWriter)
        return;
    // Lowered before formatFor, so the end tag uses the depth its start tag used: the root starts
    // and ends at 0, its members are written at 1.
    --mDepth;
    formatFor(mDepth);
    mWriter->writeEndElement();
}

void MObjectContext::writeValue(const QString &key, const QString &text)
{
    if (!mWriter)
        return;
    formatFor(mDepth);
    mWriter->writeEmptyElement(key);
    mWriter->writeAttribute(ValAttribute, StringUtils::xmlCharactersOnly(text));
}

void MObjectContext::writeValueUnlessEmpty(const QString &key, const QString &text)
{
    if (!StringUtils::xmlCharactersOnly(text).isEmpty())
        writeValue(key, text);
}

// Fits members that start out empty: the element is absent for an empty text, and reading then
// leaves the value as it is.
bool MObjectContext::syncUnlessEmpty(const QString &key, QString &value, const XmlElement &explicitElement)
{
    if (!isWritingMode())
        return sync(key, value, explicitElement);
    writeValueUnlessEmpty(key, value);
    return false;
}

// The scalar overloads differ just in type. The value is a non-const reference, so an enum or
// another integer type does not convert: sync a local variable of a listed type and assign it
// back.
bool MObjectContext::sync(const QString &key, int &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, double &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QString &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QColor &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QDateTime &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QPoint &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QPointF &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QSize &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, QStringList &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, qint64 &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, quint64 &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, bool &value, const XmlElement &explicitElement)
{
    return syncScalar(*this, key, value, explicitElement);
}

bool MObjectContext::sync(const QString &key, MObject *object, const XmlElement &explicitElement)
{
    // Reading fills an object that already exists and creates none, so a null member is skipped in
    // each mode.
    if (!object)
        return false;
    switch (mMode) {
    case ReadMode:
        return readChildObject(key, object, explicitElement);
    case WriteMode:
        if (!mWriter)
            return false;
        // No class attribute here, unlike list items: the reader already has the object.
        writeStartElement(key);
        object->syncObject(this);
        writeEndElement();
        return false;
    default:
        break;
    }
    if (!isExploring()) {
        object->syncObject(this);
        return true;
    }
    if (MObjectExplorer *explorer = explorerOf(this)) {
        explorer->handle(object);
        object->sync(explorer);
    }
    return false;
}

bool MObjectContext::sync(const QString &key, Serializable &value, const XmlElement &explicitElement)
{
    if (mMode == ReadMode) {
        const XmlElement element = childElement(key, explicitElement);
        if (element.isNull())
            return false;
        value.fromXml(element);
        return true;
    }
    if (mMode == WriteMode) {
        // Through this context's own writer: the serialization library closes the start tag
        // that this writer may still hold open before the value's element begins.
        if (mWriter && mWriter->device() && !value.toXMLWriter(mWriter.get(), key))
            mNestedWriteFailed = true;
        return false;
    }
    if (MObjectExplorer *explorer = explorerOf(this)) {
        SerialExplorerBridge bridge;
        bridge.setExplorer(explorer);
        value.explore(&bridge);
    }
    return false;
}

bool MObjectContext::sync(const QString &key, MObjectBasicContainer &list, const XmlElement &explicitElement)
{
    switch (mMode) {
    case ReadMode: {
        const XmlElement listElement = childElement(key, explicitElement);
        if (listElement.isNull())
            return false;
        // Now at the list element itself, or where it was for an explicit one; reading the items
        // moves it, so it is put back for the member after the list.
        const XmlElement lastMember = mLastMember;
        list.unSerializeContainer(this, key, listElement);
        mLastMember = lastMember;
        // True means the list element was there; unSerializeContainer returns false on all its
        // paths and is not asked.
        return true;
    }
    case WriteMode:
        if (!mWriter)
            return false;
        writeStartElement(key);
        for (MObject *item : list.list()) {
            // Tag and attribute must stay what unSerializeContainer looks for; the nesting bound
            // in MObject.cpp counts the same tag.
            writeStartElement(QStringLiteral("OBJECT"));
            mWriter->writeAttribute(QStringLiteral("class"), QString::fromUtf8(item->classNameLowLevel()));
            item->syncObject(this);
            writeEndElement();
        }
        writeEndElement();
        return false;
    case GlobalContextMode:
        // Set on the list too, because append() gives it to items added later; the items present
        // get it in the loop below.
        if (auto *source = qobject_cast<MObject *>(mSource.data()))
            list.mGlobalContext = source->globalContext(true);
        break;
    default:
        break;
    }
    if (!isExploring()) {
        for (MObject *item : list.list())
            item->syncObject(this);
        return false;
    }
    if (MObjectExplorer *explorer = explorerOf(this)) {
        // Over a copy: the explorer may take items out of the list it is told about, or
        // replace them (an item deleted on the way is not walked).
        QList<QPointer<MObject>> items;
        for (MObject *item : list.list())
            items << item;
        for (const QPointer<MObject> &item : qAsConst(items)) {
            if (item)
                explorer->handle(item);
            // Tested again because handle() may have deleted the item.
            if (item)
                item->sync(explorer);
        }
    }
    return false;
}
