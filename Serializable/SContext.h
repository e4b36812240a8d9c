#pragma once

#include "platform/log/Log.h"
#include "Serializable.h"
#include "SmartList.h"
#include "zarncommon/Utils/TypeUtils.h"

#include "XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>

#include <memory>
#include <type_traits>

class MObject;
class QDomElement;
class QColor;
class QDate;
class QDateTime;
class QFileDevice;
class QIODevice;
class QPoint;
class QPointF;
class QPolygon;
class QRect;
class QSize;
class QSizeF;
class QUrl;

// One pass over an object: write (onto a QXmlStreamWriter), read (from an XmlDocument) or
// explore (visit every object). Serializable::sync calls one sync() per member.
class SERIALIZABLE_EXPORT SContext
{
public:
    enum Mode { Write = 1, Read = 2, Explore = 3 };

    SContext(Mode mode, bool externalWriter);
    // A write context without external writer ends the document and closes its device here;
    // a file opened by fromToFile and not committed is discarded.
    virtual ~SContext();
    Q_DISABLE_COPY(SContext)

    // Nested object: an element named by the key holding the object's attributes and members;
    // with an empty key the object goes into the current element.
    virtual void sync(const QString &key, Serializable &object);
    // Called in explore mode for every object reached.
    virtual void handle(Serializable *object);

    Mode mode() const { return mMode; }

    // Scalar members: an empty element named by the key with the text in "val". Reading a
    // missing element (or one without "val") keeps the member's value.
    void sync(const QString &key, int &value);
    void sync(const QString &key, double &value);
    void sync(const QString &key, QString &value);
    void sync(const QString &key, QList<int> &value);
    void sync(const QString &key, QList<QString> &value);
    void sync(const QString &key, QByteArray &value);
    void sync(const QString &key, QColor &value);
    void sync(const QString &key, QDate &value);
    void sync(const QString &key, QDateTime &value);
    void sync(const QString &key, QPoint &value);
    void sync(const QString &key, QPointF &value);
    void sync(const QString &key, QPolygon &value);
    void sync(const QString &key, QRect &value);
    void sync(const QString &key, QSize &value);
    void sync(const QString &key, QSizeF &value);
    void sync(const QString &key, QUrl &value);
    void sync(const QString &key, qint64 &value);
    void sync(const QString &key, quint64 &value);
    void sync(const QString &key, bool &value);
    // The dump of a whole MObject: only Modelcore carries the object model (see
    // SContextMObjectMember.cpp); the Serializable build refuses it.
    void sync(const QString &key, MObject &value);

    // Lists of value objects: an element holding one "ITEM" element per item.
    template<typename T>
    void sync(const QString &key, QList<T> &list);
    // Polymorphic lists: one "ITEM" element per item, with its registered class in "class".
    template<typename T>
    void sync(const QString &key, SmartList<T *> &list);

    // Converts in the direction of the mode: write sets the text from the value, read sets
    // the value from the text, explore does nothing.
    void memberFromToString(int &value, QString &text);
    void memberFromToString(double &value, QString &text);
    void memberFromToString(QString &value, QString &text);
    void memberFromToString(QList<int> &value, QString &text);
    void memberFromToString(QList<QString> &value, QString &text);
    void memberFromToString(QByteArray &value, QString &text);
    void memberFromToString(QColor &value, QString &text);
    void memberFromToString(QDate &value, QString &text);
    void memberFromToString(QDateTime &value, QString &text);
    void memberFromToString(QPoint &value, QString &text);
    void memberFromToString(QPointF &value, QString &text);
    void memberFromToString(QPolygon &value, QString &text);
    void memberFromToString(QRect &value, QString &text);
    void memberFromToString(QSize &value, QString &text);
    void memberFromToString(QSizeF &value, QString &text);
    void memberFromToString(QUrl &value, QString &text);
    void memberFromToString(qint64 &value, QString &text);
    void memberFromToString(quint64 &value, QString &text);
    void memberFromToString(bool &value, QString &text);
    void memberFromToString(MObject &value, QString &text);
    // Runs the pass on the object in the current state; the text is not used.
    void memberFromToString(Serializable &object, QString &text);

    // An object of the class registered under the name in this build's registry, or null.
    static Serializable *newInstance(const QString &className);

    // Write mode: opens a QSaveFile, which replaces the file only on commitFile(). Read mode:
    // opens and parses the file; false when it cannot be opened or is not XML.
    [[nodiscard]] bool fromToFile(const QString &fileName, QString *err = nullptr);
    // Ends the document written by fromToFile and replaces the file with it; false (file left
    // as it was) when anything failed.
    [[nodiscard]] bool commitFile(QString *err = nullptr);
    // Write: the writer writes onto the device with auto-formatting and the declaration.
    // Read: parses the device (false when not XML) and closes it; the root becomes current.
    bool fromToDevice(QIODevice *device, QString *err = nullptr);
    // Read: a copy of the element becomes the document, its root current.
    void fromDomElement(const QDomElement &element);
    // Read: the element becomes current; its document outlives the context.
    void fromXmlElement(const XmlElement &element);
    // Writes onto the device of another writer (external writer).
    void setWriter(QXmlStreamWriter *writer);
    // Write mode: true once the writer failed (its device refused a write) or a member could not
    // be written; what was written is not the object.
    bool writeFailed() const { return mValueUnwritten || (mWriter && mWriter->hasError()); }

    QString readCurrentUID() const;
    int readCurrentVersion() const;
    void writeCurrentUID(const QString &uid);
    void writeCurrentVersion(int version);

private:
    template<typename T>
    void syncValue(const QString &key, T &value);
    static void logNotPolyUse(const QString &className);
    static void logForeignClass(const QString &className, const QString &itemType);

    // Made on first use: a reading pass needs none.
    QXmlStreamWriter &writer();

    XmlDocument mDocument;
    std::unique_ptr<QXmlStreamWriter> mWriter;
    XmlElement mCurrentElement;
    // A QFile when reading, a QSaveFile when writing.
    std::unique_ptr<QFileDevice> mFile;
    // A member whose text could not be made (an object model dump).
    bool mValueUnwritten = false;
    bool mExternalWriter = false;
    Mode mMode;
};

template<typename T>
void SContext::sync(const QString &key, QList<T> &list)
{
    static_assert(std::is_base_of<Serializable, T>::value, "QList members hold Serializable values");
    switch (mMode) {
    case Write:
        writer().writeStartElement(key);
        writer().writeAttribute(QStringLiteral("type"),
                               QStringLiteral("List[") + TypeUtils::name<T>() + QLatin1Char(']'));
        for (T &item : list)
            sync(QStringLiteral("ITEM"), item);
        writer().writeEndElement();
        break;
    case Read: {
        list.clear();
        const XmlElement saved = mCurrentElement;
        const XmlElement listElement = saved.firstChildElement(key);
        for (XmlElement node = listElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (!node.isElement())
                continue;
            mCurrentElement = node;
            T item;
            QString unused;
            memberFromToString(item, unused);
            list.append(item);
        }
        mCurrentElement = saved;
        break;
    }
    case Explore:
        for (T &item : list)
            sync(QString(), item);
        break;
    }
}

template<typename T>
void SContext::sync(const QString &key, SmartList<T *> &list)
{
    switch (mMode) {
    case Write:
        writer().writeStartElement(key);
        writer().writeAttribute(QStringLiteral("type"),
                               QStringLiteral("SmartList[") + TypeUtils::name<T *>() + QLatin1Char(']'));
        for (T *item : qAsConst(list)) {
            if (!item->isPolyUse()) {
                logNotPolyUse(item->className());
                continue;
            }
            writer().writeStartElement(QStringLiteral("ITEM"));
            writer().writeAttribute(QStringLiteral("class"), item->classNameForInstMap());
            sync(QString(), *item);
            writer().writeEndElement();
        }
        writer().writeEndElement();
        break;
    case Read: {
        list.clear();
        const XmlElement saved = mCurrentElement;
        const XmlElement listElement = saved.firstChildElement(key);
        for (XmlElement element = listElement.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            mCurrentElement = element;
            const QString className = element.attribute(QStringLiteral("class"));
            Serializable *created = newInstance(className);
            if (!created) {
                logNotPolyUse(className);
                continue;
            }
            // A registered class of another family must not be taken for a T.
            T *item = dynamic_cast<T *>(created);
            if (!item) {
                delete created;
                logForeignClass(className, TypeUtils::name<T *>());
                continue;
            }
            sync(QString(), *item);
            list.append(item);
        }
        mCurrentElement = saved;
        break;
    }
    case Explore:
        for (T *item : qAsConst(list))
            sync(QString(), *item);
        break;
    }
}
