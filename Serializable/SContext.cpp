/*
 * Saves and loads Serializable objects as XML through one set of sync() calls, whose direction
 * depends on mMode. A simple member goes through syncValue(), which pairs an element named by the
 * key with the text that memberFromToString() makes or reads; a nested object gets an element of
 * its own around its members. Writing goes to mWriter, reading looks among the children of
 * mCurrentElement. A source or target must be set first, by fromToFile(), fromToDevice(),
 * setWriter() or one of the element setters. A file being written is only put in place by
 * commitFile().
 */
#include "SContext.h"

#include "PlainValues_p.h"
#include "PointParts_p.h"
#include "platform/files/WholeSaveFile.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QUrl>
#include <QVariant>

namespace {

// The attribute that holds a simple member's text: an int 5 under the key "count" becomes an
// element count with val="5".
const QString ValAttribute = QStringLiteral("val");

// Callers may pass no err: the reason is then dropped.
void setError(QString *err, const QString &text)
{
    if (err)
        *err = text;
}

// The shortest text that reads back to the same double: six significant digits would lose
// precision at every save.
QString doubleText(double value)
{
    // With six digits 1234567.5 would be saved as 1.23457e+06 and come back as 1234570.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Independent of the user's locale, as the writing side is; text that is no number gives 0.
double textDouble(const QString &text)
{
    return text.toDouble();
}

// "[a,b]": "," inside an item becomes "&sep"; an empty list is the empty text. Each item keeps
// first to the characters a file can hold. "[]" reads as no item, so a list of one empty item
// is written as the empty list it reads back as, and a copy writes as its original.
QString listText(const QStringList &items)
{
    QStringList escaped;
    escaped.reserve(items.size());
    // For example "a,b" and "c" become "[a&sepb,c]".
    for (const QString &item : items)
        escaped << StringUtils::xmlCharactersOnly(item).replace(QLatin1Char(','), QStringLiteral("&sep"));
    // Two empty items need no such rule: they give "[,]", whose three characters listItems() reads
    // back as two items.
    if (escaped.isEmpty() || (escaped.size() == 1 && escaped.first().isEmpty()))
        return QString();
    return QLatin1Char('[') + escaped.join(QLatin1Char(',')) + QLatin1Char(']');
}

QStringList listItems(const QString &text)
{
    // Covers the empty text and "[]". In longer texts the first and last characters are dropped by
    // position, without checking that they are brackets.
    if (text.size() <= 2)
        return QStringList();
    QStringList items = text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::KeepEmptyParts);
    // Only after the split, or a restored comma would cut its item in two.
    for (QString &item : items)
        item.replace(QStringLiteral("&sep"), QStringLiteral(","));
    return items;
}

QStringList intTexts(const QList<int> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts << QVariant(value).toString();
    return texts;
}

// An unreadable item gives 0 but keeps its place, so the count of values stays the count of items;
// the shapes and polygons rely on that count.
QList<int> textInts(const QStringList &texts)
{
    QList<int> values;
    values.reserve(texts.size());
    for (const QString &text : texts)
        values << QVariant(text).toInt();
    return values;
}

#ifdef SERIALIZABLE_WITH_MOBJECT
// Modelcore writes points, sizes and rectangles as "(1 2)" and reads them as the object model does.
using PointPartsPrivate::pointParts;

QString shapeText(const QStringList &parts)
{
    return QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// For "(1 2)" the bracket is skipped, the space ends "1" and the closing bracket adds "2": two
// parts.
QStringList shapeParts(const QString &text)
{
    return pointParts(text);
}
#else
// The Serializable build writes them as lists: "[1,2]".
QString shapeText(const QStringList &parts)
{
    // The parts are number texts without commas, so the escaping in listText() leaves them as they
    // are.
    return listText(parts);
}

QStringList shapeParts(const QString &text)
{
    return listItems(text);
}
#endif

// The members read straight from plain values; the others always take the text's way.
template<typename T>
struct ReadsPlain : std::false_type
{
};
// A type marked here needs a PlainValues::read() that agrees with its memberFromToString() on each
// text it accepts, because readPlain() is tried first.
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
#ifdef SERIALIZABLE_WITH_MOBJECT
// Only in this build, since the plain reader expects "(w h)" and the other build writes "[w,h]".
template<>
struct ReadsPlain<QSize> : std::true_type
{
};
#endif

// True when the value was set. On false the value is untouched and the caller goes on with the
// attribute's text.
template<typename T>
bool readPlain(const XmlElement &element, T &value)
{
    // Decided at compile time, so that types without a PlainValues::read() still compile.
    if constexpr (ReadsPlain<T>::value) {
        const QLatin1String text = element.plainAttribute(ValAttribute);
        return text.data() && PlainValues::read(text, value);
    }
    Q_UNUSED(element)
    Q_UNUSED(value)
    return false;
}

QList<int> shapeInts(const QString &text)
{
    return textInts(shapeParts(text));
}

QList<double> shapeDoubles(const QString &text)
{
    QList<double> values;
    for (const QString &part : shapeParts(text))
        values << textDouble(part);
    return values;
}

} // namespace

// With externalWriter the document belongs to somebody else: the destructor then neither ends it
// nor closes its device.
SContext::SContext(Mode mode, bool externalWriter)
    : mExternalWriter(externalWriter)
    , mMode(mode)
{
}

SContext::~SContext()
{
    if (mMode != Write || mExternalWriter)
        return;
    // Asks mWriter directly, as writer() would create one. After commitFile() the device is null
    // and nothing is left to do; otherwise a device given for writing must still exist at this
    // point.
    QIODevice *device = mWriter ? mWriter->device() : nullptr;
    if (!device)
        return;
    writer().writeEndDocument();
    // A save file is never closed: without commit it is discarded with mFile.
    if (device != mFile.get())
        device->close();
}

// An empty key adds no level: the object's members are written to, or looked up in, the element
// that is current already.
void SContext::sync(const QString &key, Serializable &object)
{
    switch (mMode) {
    case Write:
        if (key.isEmpty()) {
            object.sync(this);
            return;
        }
        writer().writeStartElement(key);
        object.sync(this);
        writer().writeEndElement();
        return;
    case Read: {
        if (key.isEmpty()) {
            object.sync(this);
            return;
        }
        // An element missing from the document leaves the object as it was, so its earlier values
        // act as defaults.
        const XmlElement element = mCurrentElement.firstChildElement(key);
        if (element.isNull())
            return;
        const XmlElement saved = mCurrentElement;
        mCurrentElement = element;
        object.sync(this);
        // Back to the parent, or the next sibling would be searched among this object's children.
        mCurrentElement = saved;
        return;
    }
    // Walks the nested objects without any XML; simple members are passed over, as syncValue()
    // does nothing in this mode.
    case Explore:
        object.sync(this);
        return;
    }
}

// Created at first use, so a null mWriter tells the destructor and commitFile() that nothing was
// ever written.
QXmlStreamWriter &SContext::writer()
{
    if (!mWriter)
        mWriter = std::make_unique<QXmlStreamWriter>();
    return *mWriter;
}

void SContext::handle(Serializable *object)
{
    Q_UNUSED(object)
}

template<typename T>
void SContext::syncValue(const QString &key, T &value)
{
    if (mMode == Write) {
        QString text;
        memberFromToString(value, text);
        writer().writeEmptyElement(key);
        // The filter comes last, for the texts of all types: a character that XML forbids would
        // make the whole file unreadable.
        writer().writeAttribute(ValAttribute, StringUtils::xmlCharactersOnly(text));
    } else if (mMode == Read) {
        const XmlElement element = mCurrentElement.firstChildElement(key);
        // The order matters: the quick reader first, then the check for val. A missing element or
        // attribute keeps the value, whereas an empty val goes on to memberFromToString(), where
        // the type decides.
        if (element.isNull() || readPlain(element, value) || !element.hasAttribute(ValAttribute))
            return;
        QString text = element.attribute(ValAttribute);
        memberFromToString(value, text);
    }
}

// These overloads only pick the type. A new one needs a matching memberFromToString(); a
// ReadsPlain mark is optional and merely saves the conversion.
void SContext::sync(const QString &key, int &value) { syncValue(key, value); }
void SContext::sync(const QString &key, double &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QString &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QList<int> &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QList<QString> &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QByteArray &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QColor &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QDate &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QDateTime &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QPoint &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QPointF &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QPolygon &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QRect &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QSize &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QSizeF &value) { syncValue(key, value); }
void SContext::sync(const QString &key, QUrl &value) { syncValue(key, value); }
void SContext::sync(const QString &key, qint64 &value) { syncValue(key, value); }
void SContext::sync(const QString &key, quint64 &value) { syncValue(key, value); }
void SContext::sync(const QString &key, bool &value) { syncValue(key, value); }
void SContext::sync(const QString &key, MObject &value) { syncValue(key, value); }

// When syncValue() reads, only texts that the plain reader refused arrive here, such as
// "2147483647" with its ten digits. Text that is no number gives 0.
void SContext::memberFromToString(int &value, QString &text)
{
    if (mMode == Write)
        text = QVariant(value).toString();
    else if (mMode == Read)
        value = QVariant(text).toInt();
}

// "1.5" is read here, and so is "-0", which the plain reader leaves alone because an int would
// lose the sign.
void SContext::memberFromToString(double &value, QString &text)
{
    if (mMode == Write)
        text = doubleText(value);
    else if (mMode == Read)
        value = textDouble(text);
}

void SContext::memberFromToString(QString &value, QString &text)
{
    if (mMode == Write)
        text = value;
    else if (mMode == Read)
        value = text;
}

// An empty list is written as an empty val, which reads back as an empty list and so replaces
// earlier values.
void SContext::memberFromToString(QList<int> &value, QString &text)
{
    if (mMode == Write)
        text = listText(intTexts(value));
    else if (mMode == Read)
        value = textInts(listItems(text));
}

void SContext::memberFromToString(QList<QString> &value, QString &text)
{
    if (mMode == Write)
        text = listText(value);
    else if (mMode == Read)
        value = listItems(text);
}

// Base64 because the bytes can have any value, while XML text cannot hold them all; its letters
// pass the character filter unchanged.
void SContext::memberFromToString(QByteArray &value, QString &text)
{
    if (mMode == Write)
        text = QString::fromLatin1(value.toBase64());
    else if (mMode == Read)
        value = QByteArray::fromBase64(text.toUtf8());
}

void SContext::memberFromToString(QColor &value, QString &text)
{
    if (mMode == Write) {
        // Qt's conversion writes an invalid colour as "#000000", which reads back as black.
        text = value.isValid() ? QVariant(value).toString() : QString();
    } else if (mMode == Read) {
        // The empty text gives an invalid colour again, so the round trip holds for that case too.
        value = QVariant(text).value<QColor>();
    }
}

// Qt converts to the ISO form. An invalid date gives the empty text, which reads back as invalid.
void SContext::memberFromToString(QDate &value, QString &text)
{
    if (mMode == Write)
        text = QVariant(value).toString();
    else if (mMode == Read)
        value = QVariant(text).toDate();
}

void SContext::memberFromToString(QDateTime &value, QString &text)
{
    if (mMode == Write)
        text = QVariant(value).toString();
    else if (mMode == Read)
        value = QVariant(text).toDateTime();
}

void SContext::memberFromToString(QPoint &value, QString &text)
{
    if (mMode == Write) {
        text = shapeText(intTexts({value.x(), value.y()}));
    } else if (mMode == Read) {
        const QList<int> v = shapeInts(text);
        // A text with another number of parts is ignored and the point keeps its value; the other
        // shapes do the same.
        if (v.size() == 2)
            value = QPoint(v.at(0), v.at(1));
    }
}

void SContext::memberFromToString(QPointF &value, QString &text)
{
    if (mMode == Write) {
        text = shapeText({doubleText(value.x()), doubleText(value.y())});
    } else if (mMode == Read) {
        const QList<double> v = shapeDoubles(text);
        if (v.size() == 2)
            value = QPointF(v.at(0), v.at(1));
    }
}

// A flat list in both builds, unlike the single point: the points 1,2 and 3,4 become "[1,2,3,4]".
void SContext::memberFromToString(QPolygon &value, QString &text)
{
    if (mMode == Write) {
        QList<int> coordinates;
        for (const QPoint &point : qAsConst(value))
            coordinates << point.x() << point.y();
        text = listText(intTexts(coordinates));
    } else if (mMode == Read) {
        // The points are appended below, so earlier ones have to go first.
        value.clear();
        const QList<int> coordinates = textInts(listItems(text));
        // The test on i + 1 drops a last x without its y: "[1,2,3]" gives one point.
        for (int i = 0; i + 1 < coordinates.size(); i += 2)
            value << QPoint(coordinates.at(i), coordinates.at(i + 1));
    }
}

// Position and size, not two corners: at 1,2 with width 3 and height 4 the numbers are 1 2 3 4.
// Reading needs all four.
void SContext::memberFromToString(QRect &value, QString &text)
{
    if (mMode == Write) {
        text = shapeText(intTexts({value.x(), value.y(), value.width(), value.height()}));
    } else if (mMode == Read) {
        const QList<int> v = shapeInts(text);
        if (v.size() == 4)
            value = QRect(v.at(0), v.at(1), v.at(2), v.at(3));
    }
}

// In the Modelcore build a plain "(3 4)" was already read by readPlain(); sizes with longer
// numbers or other spacing come here.
void SContext::memberFromToString(QSize &value, QString &text)
{
    if (mMode == Write) {
        text = shapeText(intTexts({value.width(), value.height()}));
    } else if (mMode == Read) {
        const QList<int> v = shapeInts(text);
        if (v.size() == 2)
            value = QSize(v.at(0), v.at(1));
    }
}

void SContext::memberFromToString(QSizeF &value, QString &text)
{
    if (mMode == Write) {
        text = shapeText({doubleText(value.width()), doubleText(value.height())});
    } else if (mMode == Read) {
        const QList<double> v = shapeDoubles(text);
        if (v.size() == 2)
            value = QSizeF(v.at(0), v.at(1));
    }
}

void SContext::memberFromToString(QUrl &value, QString &text)
{
    if (mMode == Write)
        text = QVariant(value).toString();
    else if (mMode == Read)
        value = QVariant(text).toUrl();
}

void SContext::memberFromToString(qint64 &value, QString &text)
{
    if (mMode == Write)
        text = QString::number(value);
    else if (mMode == Read)
        value = text.toLongLong();
}

// Kept apart from qint64, whose range ends at 9223372036854775807, half of what this type holds.
void SContext::memberFromToString(quint64 &value, QString &text)
{
    if (mMode == Write)
        text = QString::number(value);
    else if (mMode == Read)
        value = text.toULongLong();
}

void SContext::memberFromToString(bool &value, QString &text)
{
    if (mMode == Write) {
        text = value ? QStringLiteral("true") : QStringLiteral("false");
    } else if (mMode == Read) {
        // The empty text keeps the value, where most other types would be reset. The plain reader
        // refuses it too, so both ways agree.
        if (text.isEmpty())
            return;
        // "1", "true" and "TRUE" give true; any other text, such as "yes", gives false.
        value = text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
}

void SContext::memberFromToString(Serializable &object, QString &text)
{
    Q_UNUSED(text)
    object.sync(this);
}

Serializable *SContext::newInstance(const QString &className)
{
    return Serializable::newInstance(className);
}

void SContext::logNotPolyUse(const QString &className)
{
    LogMessage(LogProgrammingError, __FILE__, "SContext::sync", __LINE__)
        << QStringLiteral(" %1 is not POLY_USE").arg(className);
}

void SContext::logForeignClass(const QString &className, const QString &itemType)
{
    LogMessage(LogProgrammingError, __FILE__, "SContext::sync", __LINE__)
        << QStringLiteral(" %1 is not a %2").arg(className, itemType);
}

// Only opens the file and prepares the context: the sync() calls follow, and after writing
// commitFile(). On failure nothing is kept in mFile. In Explore mode the answer is false and err
// stays untouched.
bool SContext::fromToFile(const QString &fileName, QString *err)
{
    if (mMode == Write) {
        auto file = std::make_unique<WholeSaveFile>(fileName);
        if (!file->open(QIODevice::WriteOnly)) {
            setError(err, FileUtils::saveFileOpenError(*file));
            return false;
        }
        // Kept as a member because the writer goes on using the device after this method returns.
        mFile = std::move(file);
        return fromToDevice(mFile.get(), err);
    }
    if (mMode == Read) {
        auto file = std::make_unique<QFile>(fileName);
        if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
            setError(err, file->errorString());
            return false;
        }
        mFile = std::move(file);
        return fromToDevice(mFile.get(), err);
    }
    return false;
}

// Ends the save begun by fromToFile(). It works once: the writer is detached on the way, so a
// second call finds no file being written.
bool SContext::commitFile(QString *err)
{
    auto *file = qobject_cast<WholeSaveFile *>(mFile.get());
    if (mMode != Write || !file || !mWriter || mWriter->device() != file) {
        setError(err, QStringLiteral("No file is being written"));
        return false;
    }
    // Before the error check, so that a failure while closing the open elements counts as well.
    writer().writeEndDocument();
    // Keeps the destructor from ending the document a second time.
    writer().setDevice(nullptr);
    // A new QFile carries the error text of a device without error, so the comparisons below ask
    // whether any reason has been set.
    if (writeFailed()) {
        // Cancelling replaces the reason of the failed write. A write that a nearly full disk
        // cut short sets no reason; flushing what is left of the buffer gives it.
        if (file->errorString() == QFile().errorString())
            file->flush();
        // Without a reason of the device, the writer failed on the object itself.
        setError(err, file->errorString() == QFile().errorString()
                          ? QStringLiteral("the object could not be written as XML")
                          : file->errorString());
        // Cancelled first, so that this commit gives up the partial text instead of putting it in
        // place.
        file->cancelWriting();
        file->commit();
        return false;
    }
    QString reason;
    if (!FileUtils::commitSaveFile(*file, &reason)) {
        setError(err, reason);
        return false;
    }
    return true;
}

// For writing it attaches the writer and starts the document; for reading it parses everything at
// once and stands on the root element. A null device gives false without a reason in err.
bool SContext::fromToDevice(QIODevice *device, QString *err)
{
    if (!device)
        return false;
    if (mMode == Write) {
        writer().setDevice(device);
        writer().setAutoFormatting(true);
        writer().writeStartDocument();
        return true;
    }
    if (mMode != Read)
        return false;
    QString message;
    int line = 0;
    int column = 0;
    const bool parsed = mDocument.setContent(device, &message, &line, &column);
    // The document is in memory by now, so the device is closed whether or not parsing worked,
    // even if the caller opened it.
    device->close();
    if (!parsed) {
        setError(err, QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column));
        return false;
    }
    fromXmlElement(mDocument.documentElement());
    return true;
}

void SContext::fromDomElement(const QDomElement &element)
{
    mDocument = XmlDocument::fromDom(element);
    mCurrentElement = mDocument.documentElement();
}

// Sets where the next lookups start: keys are searched among this element's children, and its own
// name is not checked.
void SContext::fromXmlElement(const XmlElement &element)
{
    mCurrentElement = element;
}

// No document start is written, as the elements join the document that the other writer has begun.
// The context should be made with externalWriter, or its destructor would end that document and
// close the device. The writer must not be null.
void SContext::setWriter(QXmlStreamWriter *writer)
{
    // Closes the other writer's pending start tag ("<key val=\"1\"" still waits for its "/>"),
    // or this writer's element would land inside it.
    writer->writeCharacters(QString());
    this->writer().setDevice(writer->device());
    // Both write to one device: in one encoding.
    this->writer().setCodec(writer->codec());
    this->writer().setAutoFormatting(true);
}

QString SContext::readCurrentUID() const
{
    return mCurrentElement.attribute(QStringLiteral("id"));
}

// An element without "v" counts as version 1; a "v" that is no number gives 0.
int SContext::readCurrentVersion() const
{
    return mCurrentElement.attribute(QStringLiteral("v"), QStringLiteral("1")).toInt();
}

// Attributes can only join a start tag that is still open, so this must come before the object's
// first member is written. The same holds for the version below.
void SContext::writeCurrentUID(const QString &uid)
{
    writer().writeAttribute(QStringLiteral("id"), uid);
}

void SContext::writeCurrentVersion(int version)
{
    writer().writeAttribute(QStringLiteral("v"), QString::number(version));
}
