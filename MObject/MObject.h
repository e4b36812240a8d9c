#pragma once

#include "Serializable/serializable_global.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MObjectBasicContainer;
class MObjectContext;
class QDomDocument;
class XmlDocument;
class QIODevice;

// Base of every model object of the program. A class describes its persistent members once,
// in sync(), one typed MObjectContext::sync call per member; that description writes, reads,
// copies, compares and walks the object.
//
// Ownership: an object is deleted either by its Qt parent or by the list that owns it
// (MObjectBasicContainer), never by both: a list deletes only items without a Qt parent.
class SERIALIZABLE_EXPORT MObject : public QObject
{
    Q_OBJECT
public:
    using NewInstanceFunction = MObject *(*)();

    explicit MObject(QObject *parent = nullptr);
    // Leaves its owning list first, so that no list keeps a pointer to a destroyed object.
    ~MObject() override;

    // Describes the members; subclasses call their base class's version before their own.
    virtual void sync(MObjectContext *context);
    // A new object of the same class (through the class registry) holding the same values;
    // null, with a log line, when the class is not registered or the copy failed.
    virtual MObject *clone() const;
    // As clone(), silently.
    virtual MObject *tryClone() const;
    // Class-specific copy without the XML round trip; false when the class has none.
    virtual bool copyDirect(const MObject *other);
    // Takes the other object's values (copyDirect, else its dump) and its global context; false,
    // this object left as it was, when the other object could not be written or read back.
    virtual bool copyFrom(const MObject *other);
    // Root element name used when the caller gives none.
    virtual QString rootName() const;

    // Writes the object as an XML document file, whole or not at all. An empty file name
    // stands for the file last loaded, an empty root name for rootName().
    [[nodiscard]] bool save(const QString &fileName, const QString &rootName = QString(), QString *err = nullptr) const;
    // Reads the object from an XML document file and remembers the file. With a root name,
    // the document's root must carry it. A failed load changes nothing.
    bool load(const QString &fileName, const QString &rootName = QString(), QString *err = nullptr);
    bool fromDevice(QIODevice *device, const QString &rootName = QString(), QString *err = nullptr);
    bool fromDomDocument(const QDomDocument &document, const QString &rootName = QString(),
                         QString *err = nullptr);
    // Refuses, changing nothing, a document whose lists nest deeper than
    // MObjectBasicContainer::MaximumNesting.
    bool fromXmlDocument(const XmlDocument &document, const QString &rootName = QString(), QString *err = nullptr);
    // The object as an XML document. A failed writer gives an empty text, logged, and false in
    // ok when given: a caller that keeps, copies or sends the text passes ok and refuses then.
    QString toString(const QString &rootName = QString(), bool autoFormatting = true,
                     bool withDeclaration = true, bool *ok = nullptr) const;
    bool fromString(const QString &text, const QString &rootName = QString(), QString *err = nullptr);
    // Reads outside text within the bounds of every object file: false, with the reason, when
    // it is not XML, its elements nest deeper than XmlDocument::MaximumDepth or its lists
    // deeper than MObjectBasicContainer::MaximumNesting. A reader that walks outside XML on
    // its own reads it here first.
    static bool readDocument(const QByteArray &bytes, XmlDocument *document, QString *err = nullptr);
    static bool readDocument(const QString &text, XmlDocument *document, QString *err = nullptr);
    // True when both objects give the same dump (so never for two classes, nor when either
    // cannot be written).
    bool equals(const MObject *other) const;

    // The step every pass applies to an object: global context (mode 4), identifier, members.
    void syncObject(MObjectContext *context);

    // The object of the application that the whole tree shares; logs when unset, unless silent.
    QObject *globalContext(bool silent = false) const;
    // Sets the global context of this object and of every object and list below it.
    void setGlobalContext(QObject *context);

    // Detaches the object from its owning list without deleting it; false when in none.
    bool removeFromContainer();
    MObjectBasicContainer *owningContainer() const;

    QString identifier() const { return mIdentifier; }
    void setIdentifier(const QString &identifier) { mIdentifier = identifier; }
    // The file of the last successful load.
    QString fileName() const { return mFilePath; }

    // The Qt class name, under which the class is registered and written.
    const char *classNameLowLevel() const;
    bool isSameClassAs(const MObject *other) const;

    // Class registry: filled before main() by MOBJECT_REGISTER, only read afterwards. With the
    // class's meta-object, a list can tell whether the class fits before it makes an object.
    static bool initClassId(const char *className, NewInstanceFunction factory);
    static bool initClassId(const char *className, NewInstanceFunction factory, const QMetaObject *metaObject);
    // A new object without Qt parent, or null when the name is not registered.
    static MObject *newInstance(const QString &className);
    static QStringList registeredClassNames();
    // The meta-object registered with the name; null when unknown or registered without one.
    static const QMetaObject *registeredMetaObject(const QString &className);
    // The "class" attribute of the document's root; empty when there is none.
    static QString classNameOfXmlDatas(const QString &xml);
    // A new object of the class the dump names, read from it; null when it cannot be made.
    static MObject *newInstanceFromXmlData(const QString &xml);

public slots:
    // Detaches the object from its list at once, then deletes it later.
    void deleteLater();

private:
    friend class MObjectBasicContainer;

    static QMap<QString, NewInstanceFunction> &mapNewInstanceFunction();
    MObject *cloneByName() const;

    QString mIdentifier;
    // Set and cleared by the list, which drops or deletes its items before it goes.
    MObjectBasicContainer *mContainer = nullptr;
    QPointer<QObject> mGlobalContext;
    QString mFilePath;
};

// Once in the .cpp of a model class (with Q_OBJECT): registers a factory of the class under
// its Qt class name before main(), so that lists, dumps and clone() can create it by name.
//     MOBJECT_REGISTER(DataRow)
#define MOBJECT_REGISTER(Class) MOBJECT_REGISTER_AS(Class, Class::staticMetaObject.className())

// Registers the class under another name; its objects are then read from lists and dumps
// that carry that name, but they are written, and cloned, under their own class name.
//     MOBJECT_REGISTER_AS(PublicationSettings_MObject, "PublicationSettings")
#define MOBJECT_REGISTER_AS(Class, name)                                                        \
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Class>::Value,                                   \
                  #Class " needs Q_OBJECT: objects are written under their Qt class name");      \
    namespace {                                                                                 \
    MObject *newMObjectInstanceOf_##Class()                                                     \
    {                                                                                           \
        return new Class;                                                                       \
    }                                                                                           \
    [[maybe_unused]] const bool mobjectRegistered_##Class =                                     \
        MObject::initClassId(name, &newMObjectInstanceOf_##Class, &Class::staticMetaObject);     \
    }
