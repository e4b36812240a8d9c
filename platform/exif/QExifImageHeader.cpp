/*
 * Reads, edits and writes the Exif tags of JPEG files through Exiv2. Loading copies the tags into
 * memory, value and setValue work on that copy alone, and saveToJpeg puts it into an existing JPEG
 * file. Exiv2 reports many errors by throwing, so each method that parses or converts catches them
 * and turns them into false, a null value or a log entry.
 */
#include "QExifImageHeader.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"

#include <QFile>
#include <QIODevice>

// Exiv2 0.27 hands images out as std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <exception>
#include <mutex>
#include <string>

namespace {

// Reading and writing both use this group, so tags that Exiv2 files under other groups, such as
// Photo or GPSInfo, are not reached.
const char *const MainImageGroup = "Image";

// The XMP toolkit that Exiv2 parses JPEG files with must be set up once before threads use it.
void initialiseExiv2()
{
    // Threads that arrive during the first call wait until it has finished, so none parses with a
    // half-prepared toolkit.
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::XmpParser::initialize(); });
}

// Gives a null pointer for an image of another format and throws when the format is not
// recognised, so callers need both checks. The image reads from the given buffer without copying
// it, so bytes must outlive it.
Exiv2::Image::AutoPtr openJpeg(const QByteArray &bytes)
{
    initialiseExiv2();
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
    if (image.get() && image->imageType() != Exiv2::ImageType::jpeg)
        image.reset();
    return image;
}

// Builds the text form that Exiv2 parses: 72 and 300 become "72 300", or "72/1 300/1" for rational
// types, which need a denominator.
std::string numbersText(const QExifValue &value)
{
    const bool rational = value.type() == QExifValue::Rational
                          || value.type() == QExifValue::SignedRational;
    std::string text;
    for (const qint64 number : value.numbers()) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(number);
        if (rational)
            text += "/1";
    }
    return text;
}

} // namespace

class QExifImageHeader::Private
{
public:
    // Returns false for a valid JPEG without Exif tags too. Old tags are dropped first, so a
    // failed load never leaves those of an earlier image.
    bool load(const QByteArray &bytes)
    {
        data.clear();
        try {
            Exiv2::Image::AutoPtr image = openJpeg(bytes);
            if (!image.get())
                return false;
            image->readMetadata();
            data = image->exifData();
        } catch (const std::exception &) {
            data.clear();
            return false;
        }
        return !data.empty();
    }

    Exiv2::ExifData data;
};

QExifImageHeader::QExifImageHeader()
    : d(new Private)
{
}

QExifImageHeader::~QExifImageHeader() = default;

bool QExifImageHeader::loadFromJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        d->data.clear();
        return false;
    }
    return loadFromJpeg(&file);
}

bool QExifImageHeader::loadFromJpeg(QIODevice *device)
{
    d->data.clear();
    if (!device)
        return false;
    // Only a device opened here is closed again. One that was already open is read from its
    // current position and stays open.
    const bool opened = !device->isOpen();
    if (opened && !device->open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = device->readAll();
    if (opened)
        device->close();
    return d->load(bytes);
}

bool QExifImageHeader::isEmpty() const
{
    return d->data.empty();
}

// A tag that is absent or can't be converted gives a null value. Rationals are reduced to whole
// numbers, so 5/2 reads as 2.
QExifValue QExifImageHeader::value(quint16 tag) const
{
    try {
        const auto it = d->data.findKey(Exiv2::ExifKey(tag, MainImageGroup));
        if (it == d->data.end())
            return QExifValue();
        const Exiv2::Value &value = it->value();
        QVector<qint64> numbers;
        numbers.reserve(int(value.count()));
        for (long i = 0; i < value.count(); ++i)
            numbers << qint64(value.toLong(i));
        // The type number is passed through unchanged here and in setValue, so the values of
        // QExifValue::Type must match Exiv2's type ids.
        return QExifValue(QExifValue::Type(value.typeId()), numbers);
    } catch (const std::exception &) {
        return QExifValue();
    }
}

// Replaces the tag in memory only; the file changes when saveToJpeg is called. A null value
// removes the tag.
void QExifImageHeader::setValue(quint16 tag, const QExifValue &value)
{
    try {
        const Exiv2::ExifKey key(tag, MainImageGroup);
        const auto it = d->data.findKey(key);
        // Erasing comes first because add() appends without looking for an existing entry, which
        // would leave the tag twice.
        if (it != d->data.end())
            d->data.erase(it);
        if (value.isNull())
            return;
        Exiv2::Value::AutoPtr stored = Exiv2::Value::create(Exiv2::TypeId(value.type()));
        if (stored->read(numbersText(value)) != 0)
            return;
        // Exiv2 stores its own copy of the value, so the local one can be freed on return.
        d->data.add(key, stored.get());
    } catch (const std::exception &e) {
        SLLOG(LogProgrammingError) << "QExifImageHeader::setValue" << int(tag) << e.what();
    }
}

// The file at path must already be a JPEG, since the picture itself comes from there. Its Exif
// tags are replaced as a whole by those in memory, not merged with them.
bool QExifImageHeader::saveToJpeg(const QString &path) const
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << "QExifImageHeader::saveToJpeg can't read" << path;
        return false;
    }
    const QByteArray original = source.readAll();
    source.close();

    QByteArray rewritten;
    try {
        // The file is rewritten in memory, then replaced whole.
        Exiv2::Image::AutoPtr image = openJpeg(original);
        if (!image.get()) {
            SLLOG(LogFailure) << "QExifImageHeader::saveToJpeg not a JPEG file" << path;
            return false;
        }
        // Reading first keeps the file's other metadata, such as XMP and IPTC, which writeMetadata
        // would otherwise drop.
        image->readMetadata();
        image->setExifData(d->data);
        image->writeMetadata();
        Exiv2::BasicIo &io = image->io();
        // The rewritten image now lies in Exiv2's memory buffer, which must be opened before it
        // can be read back from the start.
        if (io.open() != 0)
            return false;
        const Exiv2::DataBuf bytes = io.read(io.size());
        io.close();
        // A deep copy is needed, as the Exiv2 buffer is freed at the end of this block.
        rewritten = QByteArray(reinterpret_cast<const char *>(bytes.pData_), int(bytes.size_));
    } catch (const std::exception &e) {
        SLLOG(LogFailure) << "QExifImageHeader::saveToJpeg" << path << e.what();
        return false;
    }

    WholeSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        SLLOG(LogFailure) << "QExifImageHeader::saveToJpeg can't write" << path << target.errorString();
        return false;
    }
    target.write(rewritten);
    QString reason;
    // Success is reported only after the commit, and reason carries its explanation to the log.
    if (!target.commitWhole(&reason)) {
        SLLOG(LogFailure) << "QExifImageHeader::saveToJpeg can't write" << path << reason;
        return false;
    }
    return true;
}

#pragma GCC diagnostic pop
