#pragma once

#include "Serializable/serializable_global.h"
#include "Serializable/XmlElement.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class MObject;
class MObjectBasicContainer;
class Serializable;
class QColor;
class QDateTime;
class QIODevice;
class QPoint;
class QPointF;
class QSize;
class QXmlStreamWriter;

// One pass over a tree of model objects. The mode says what the typed sync calls of
// MObject::sync do: write onto an XML writer, read from an element of an XmlDocument, hand the global
// context down (mode 4), or walk the tree (256 and up, see MObjectExplorer).
class SERIALIZABLE_EXPORT MObjectContext : public QObject
{
    Q_OBJECT
public:
    enum Mode { WriteMode = 1, ReadMode = 2, GlobalContextMode = 4, ExploreMode = 256 };
    enum Format { XmlFormat = 4 };

    explicit MObjectContext(int mode);
    // Mode 4: the source is the object whose global context is handed down.
    MObjectContext(int mode, QObject *source);
    // Reading: the element whose children hold the members of the object being read.
    MObjectContext(const XmlElement &element, int mode);
    ~MObjectContext() override;

    int mode() const { return mMode; }
    bool isWritingMode() const { return mMode == WriteMode; }
    bool isReadingMode() const { return mMode == ReadMode; }
    bool isExploring() const { return mMode >= ExploreMode; }
    int format() const { return mFormat; }
    QObject *sourceObject() const { return mSource; }

    // Write mode: creates the XML writer (UTF-8) on the device.
    void setDevice(int format, QIODevice *device);
    void setAutoFormatting(bool on);
    // Null until setDevice() in write mode.
    QXmlStreamWriter *xmlWriter() const { return mWriter.get(); }
    // Write mode: true once a writer of the pass failed; what was written is not the object.
    bool writeFailed() const;

    // Reading: how many lists enclose the list being read.
    int listNesting() const { return mListNesting; }
    void enterList() { ++mListNesting; }
    void leaveList() { --mListNesting; }

    XmlElement currentElement() const { return mCurrentElement; }
    void setCurrentElement(const XmlElement &element)
    {
        mCurrentElement = element;
        mLastMember = XmlElement();
    }
    // The explicit element when given, else the current element's child of that name (the
    // first, unless the file holds a member twice: then the one after the member read last).
    XmlElement childElement(const QString &key, const XmlElement &explicitElement = XmlElement()) const;
    // Reads a nested object from its element; false (object untouched) when it is missing.
    bool readChildObject(const QString &key, MObject *object,
                         const XmlElement &explicitElement = XmlElement());
    // The "val" text of the member's element; false (text untouched) when it is missing.
    bool readValue(const QString &key, QString &text,
                   const XmlElement &explicitElement = XmlElement()) const;
    // An empty element named by the key with the text in "val", as XML can hold it
    // (StringUtils::xmlCharactersOnly).
    void writeValue(const QString &key, const QString &text);
    // As writeValue, but no element when the text keeps no character as written: a text of
    // characters no file holds is left out as an empty one is, so that a copy writes as its
    // original.
    void writeValueUnlessEmpty(const QString &key, const QString &text);

    // Typed members. Each writes in write mode and reads in read mode, where the result says
    // whether the member's element was found; a missing element leaves the member unchanged.
    // An explicit element is read instead of the key's child element.
    bool sync(const QString &key, int &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, double &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QString &value, const XmlElement &explicitElement = XmlElement());
    // A text member written only when it holds something (writeValueUnlessEmpty); read as sync().
    bool syncUnlessEmpty(const QString &key, QString &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QColor &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QDateTime &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QPoint &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QPointF &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QSize &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, QStringList &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, qint64 &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, quint64 &value, const XmlElement &explicitElement = XmlElement());
    bool sync(const QString &key, bool &value, const XmlElement &explicitElement = XmlElement());
    // A nested object the class owns: an element named by the key around its members. A
    // null object is skipped in every mode.
    bool sync(const QString &key, MObject *object, const XmlElement &explicitElement = XmlElement());
    // A value of the serialization library, in that library's format.
    bool sync(const QString &key, Serializable &value, const XmlElement &explicitElement = XmlElement());
    // An owning list: an element named by the key with one "OBJECT" element per item.
    bool sync(const QString &key, MObjectBasicContainer &list,
              const XmlElement &explicitElement = XmlElement());

    // Writing: elements nested deeper than this are not indented, so that the size of a
    // document stays in proportion to its content whatever its depth.
    static constexpr int IndentedDepth = 64;
    // Writing: an element around what follows, and its end.
    void writeStartElement(const QString &name);
    void writeEndElement();

private:
    void formatFor(int depth);

    int mMode;
    int mListNesting = 0;
    // Writing: the elements open on the writer, the document's root included.
    int mDepth = 0;
    XmlElement mCurrentElement;
    // Reading: the member of the current element found last, where the next one is looked for.
    mutable XmlElement mLastMember;
    int mFormat = XmlFormat;
    std::unique_ptr<QXmlStreamWriter> mWriter;
    QPointer<QObject> mSource;
    bool mAutoFormatting = true;
    // A value of the serialization library failed on its own writer.
    bool mNestedWriteFailed = false;
};
