#pragma once

#include "Serializable/serializable_global.h"

#include <QDomElement>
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
// MObject::sync do: write onto an XML writer, read from a DOM element, hand the global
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
    MObjectContext(const QDomElement &element, int mode);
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

    QDomElement currentElement() const { return mCurrentElement; }
    void setCurrentElement(const QDomElement &element) { mCurrentElement = element; }
    // The explicit element when given, else the current element's first child of that name.
    QDomElement childElement(const QString &key, const QDomElement &explicitElement = QDomElement()) const;
    // Reads a nested object from its element; false (object untouched) when it is missing.
    bool readChildObject(const QString &key, MObject *object,
                         const QDomElement &explicitElement = QDomElement());
    // The "val" text of the member's element; false (text untouched) when it is missing.
    bool readValue(const QString &key, QString &text,
                   const QDomElement &explicitElement = QDomElement()) const;
    // An empty element named by the key with the text in "val".
    void writeValue(const QString &key, const QString &text);

    // Typed members. Each writes in write mode and reads in read mode, where the result says
    // whether the member's element was found; a missing element leaves the member unchanged.
    // An explicit element is read instead of the key's child element.
    bool sync(const QString &key, int &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, double &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QString &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QColor &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QDateTime &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QPoint &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QPointF &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QSize &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, QStringList &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, qint64 &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, quint64 &value, const QDomElement &explicitElement = QDomElement());
    bool sync(const QString &key, bool &value, const QDomElement &explicitElement = QDomElement());
    // A nested object the class owns: an element named by the key around its members. A
    // null object is skipped in every mode.
    bool sync(const QString &key, MObject *object, const QDomElement &explicitElement = QDomElement());
    // A value of the serialization library, in that library's format.
    bool sync(const QString &key, Serializable &value, const QDomElement &explicitElement = QDomElement());
    // An owning list: an element named by the key with one "OBJECT" element per item.
    bool sync(const QString &key, MObjectBasicContainer &list,
              const QDomElement &explicitElement = QDomElement());

private:
    int mMode;
    QDomElement mCurrentElement;
    int mFormat = XmlFormat;
    std::unique_ptr<QXmlStreamWriter> mWriter;
    QPointer<QObject> mSource;
    bool mAutoFormatting = true;
};
