/*
 * Writes model objects as XML, reads them back, and creates objects from registered class names.
 * save and toString meet in writeDocument, the readers meet in fromXmlDocument, and both hand an
 * MObjectContext to syncObject, which deals with the identifier and then calls the class's sync.
 * Copying and comparing use the same path: copyFrom falls back on a written dump that it reads in,
 * and equals compares two dumps. A class must have gone through initClassId before newInstance,
 * and so clone, can create it.
 */
#include "MObject.h"

#include "platform/files/WholeSaveFile.h"
#include "zarncommon/Files/FileUtils.h"

#include "MObjectBasicContainer.h"
#include "MObjectContext.h"
#include "MObjectRegistry_p.h"
#include "platform/log/Log.h"
#include "Serializable/XmlDocument.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>

namespace {

// Root name of dumps. copyFrom and newInstanceFromXmlData read with this name, and fromXmlDocument
// refuses a root named otherwise, so writer and reader must agree on it.
const QString DumpRoot = QStringLiteral("dump");
const QString ObjectTag = QStringLiteral("OBJECT");

// A function-local static is built on the first call, so classes registered from static
// initialisers of other source files find the map ready in whatever order those run.
QMap<QString, const QMetaObject *> &registeredMetaObjects()
{
    static QMap<QString, const QMetaObject *> map;
    return map;
}

QHash<QString, MObjectRegistry::Entry> &registryEntries()
{
    static QHash<QString, MObjectRegistry::Entry> entries;
    return entries;
}

void setError(QString *err, const QString &text)
{
    if (err)
        *err = text;
}

// The bound on lists that every reading of a document applies before anything is read: each
// list item is an "OBJECT" element.
bool listsWithinBound(const XmlElement &root, QString *err)
{
    if (!root.nestsDeeperThan(ObjectTag, MObjectBasicContainer::MaximumNesting))
        return true;
    setError(err, QStringLiteral("The lists of the document nest deeper than %1 levels")
                      .arg(MObjectBasicContainer::MaximumNesting));
    return false;
}

// Serves both readDocument overloads. The list bound can be checked only after parsing, when the
// caller's document is already filled, so a refusal empties it again.
template <typename Text>
bool readBoundedDocument(const Text &text, XmlDocument *document, QString *err)
{
    QString message;
    if (!document->setContent(text, &message)) {
        setError(err, message);
        return false;
    }
    if (listsWithinBound(document->documentElement(), err))
        return true;
    *document = XmlDocument();
    return false;
}

// The declaration (when asked), the root element with the object's class, the object; false
// when a writer failed (a device refused bytes), and what reached the device is no document.
// A write pass only reads the members, but a class may refresh a stamp while writing.
bool writeDocument(const MObject &object, QIODevice *device, const QString &rootName,
                   bool autoFormatting, bool withDeclaration)
{
    // Written by hand, ahead of the writer, which then starts with the root element. A short
    // write, as on a full disk, differs from the declaration's size and counts as failure.
    static const QByteArray declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (withDeclaration && device->write(declaration) != declaration.size())
        return false;
    MObjectContext context(MObjectContext::WriteMode);
    context.setAutoFormatting(autoFormatting);
    context.setDevice(MObjectContext::XmlFormat, device);
    QXmlStreamWriter *writer = context.xmlWriter();
    context.writeStartElement(rootName);
    writer->writeAttribute(QStringLiteral("class"), QString::fromUtf8(object.classNameLowLevel()));
    const_cast<MObject &>(object).syncObject(&context);
    context.writeEndElement();
    if (withDeclaration)
        writer->writeEndDocument();
    return !context.writeFailed();
}

} // namespace

MObject::MObject(QObject *parent)
    : QObject(parent)
{
}

MObject::~MObject()
{
    // MObjectBasicContainer::clear relies on this: it deletes its first item and loops without
    // taking the item out itself.
    removeFromContainer();
}

void MObject::sync(MObjectContext *context)
{
    Q_UNUSED(context)
}

MObject *MObject::clone() const
{
    MObject *copy = cloneByName();
    if (!copy) {
        LogMessage(LogProgrammingError, __FILE__, "MObject::clone", __LINE__)
            << QStringLiteral("MObject clone==null : ajouter macros instanciation dynamique")
            << QString::fromUtf8(classNameLowLevel());
    }
    return copy;
}

MObject *MObject::tryClone() const
{
    return cloneByName();
}

// Looks the factory up by the object's real class name, so a call through a base pointer still
// yields the derived class. A copy that fails is deleted here, so callers get a whole object or
// null.
MObject *MObject::cloneByName() const
{
    MObject *copy = newInstance(QString::fromUtf8(classNameLowLevel()));
    if (copy && !copy->copyFrom(this)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// False sends copyFrom to the dump. An override that returns true must have copied the identifier
// too, since nothing else copies it then.
bool MObject::copyDirect(const MObject *other)
{
    Q_UNUSED(other)
    return false;
}

bool MObject::copyFrom(const MObject *other)
{
    if (!other || other == this)
        return other == this;
    if (!copyDirect(other)) {
        bool written = false;
        const QString dump = other->toString(DumpRoot, false, true, &written);
        if (!written || !fromString(dump, DumpRoot))
            return false;
    }
    // The global context is not part of the dump. It is set after reading, so that the pass also
    // reaches list items the reading has just created.
    setGlobalContext(other->globalContext(true));
    return true;
}

QString MObject::rootName() const
{
    return QStringLiteral("ROOT_MOBJECT");
}

// Leaves mFilePath alone: after loading a.xml and saving as b.xml, an empty file name still means
// a.xml. Missing folders on the way are created first.
bool MObject::save(const QString &fileName, const QString &rootName, QString *err) const
{
    const QString path = fileName.isEmpty() ? mFilePath : fileName;
    if (path.isEmpty()) {
        setError(err, QStringLiteral("Can't save object '%1' fileName is Empty")
                          .arg(QString::fromUtf8(classNameLowLevel())));
        return false;
    }
    // Every save of the project's files comes here: a failure is logged once, with the
    // system's reason, whoever the caller.
    const auto fail = [&](const QString &text, const QString &reason) {
        setError(err, text);
        SLLOG(LogProjectFailure) << QStringLiteral("can't save") << path << reason;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return fail(QStringLiteral("Can't create path: %1").arg(folder), FileUtils::folderCreationError(folder));
    // Replaces the file only once the whole document is written.
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString reason = FileUtils::saveFileOpenError(file);
        return fail(reason, reason);
    }
    const QString root = rootName.isEmpty() ? this->rootName() : rootName;
    if (!writeDocument(*this, &file, root, true, true)) {
        // A device that refused bytes says why; otherwise the writer failed on the object.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the object could not be written as XML");
        file.cancelWriting();
        return fail(reason, reason);
    }
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason))
        return fail(reason, reason);
    return true;
}

bool MObject::load(const QString &fileName, const QString &rootName, QString *err)
{
    if (!QFile::exists(fileName)) {
        setError(err, QStringLiteral("The file '") + fileName + QStringLiteral("' doesn't exists."));
        return false;
    }
    // A folder or a pipe of that name is refused unopened: opening a pipe waits for a writer.
    if (!QFileInfo(fileName).isFile()) {
        setError(err, QStringLiteral("The file '") + fileName + QStringLiteral("' is not a regular file."));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(err, file.errorString());
        return false;
    }
    if (!fromDevice(&file, rootName, err))
        return false;
    // Set only after a whole successful read, since save() with an empty name writes to this path.
    mFilePath = fileName;
    return true;
}

bool MObject::fromDevice(QIODevice *device, const QString &rootName, QString *err)
{
    XmlDocument document;
    QString message;
    if (!document.setContent(device, &message)) {
        setError(err, message);
        return false;
    }
    return fromXmlDocument(document, rootName, err);
}

bool MObject::fromDomDocument(const QDomDocument &document, const QString &rootName, QString *err)
{
    return fromXmlDocument(XmlDocument::fromDom(document.documentElement()), rootName, err);
}

// The root's class attribute is not compared with this object's class; a caller that needs the
// match picks the class first, as newInstanceFromXmlData does. An empty root name accepts any
// root.
bool MObject::fromXmlDocument(const XmlDocument &document, const QString &rootName, QString *err)
{
    const XmlElement root = document.documentElement();
    if (root.isNull() || (!rootName.isEmpty() && root.tagName() != rootName)) {
        setError(err, QStringLiteral("No root element node or nodeName mismatch"));
        return false;
    }
    // Refused before anything is read, so that a refused document changes nothing.
    if (!listsWithinBound(root, err))
        return false;
    MObjectContext context(root, MObjectContext::ReadMode);
    // Missing members are no failure: the context leaves their values untouched, and the result is
    // true.
    syncObject(&context);
    return true;
}

QString MObject::toString(const QString &rootName, bool autoFormatting, bool withDeclaration, bool *ok) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool written = writeDocument(*this, &buffer, rootName.isEmpty() ? this->rootName() : rootName,
                                       autoFormatting, withDeclaration);
    if (ok)
        *ok = written;
    if (!written) {
        SLLOG(LogProgrammingError) << QStringLiteral("cannot write the object as text")
                                   << QString::fromUtf8(classNameLowLevel());
        return QString();
    }
    return QString::fromUtf8(bytes);
}

bool MObject::fromString(const QString &text, const QString &rootName, QString *err)
{
    XmlDocument document;
    QString message;
    if (!document.setContent(text, &message)) {
        setError(err, message);
        return false;
    }
    return fromXmlDocument(document, rootName, err);
}

bool MObject::readDocument(const QByteArray &bytes, XmlDocument *document, QString *err)
{
    return readBoundedDocument(bytes, document, err);
}

bool MObject::readDocument(const QString &text, XmlDocument *document, QString *err)
{
    return readBoundedDocument(text, document, err);
}

// Compares what is written: the class name, the identifier and the members. Two objects alike but
// for the identifiers 'a' and 'b' differ, while the global context and the file path play no part.
bool MObject::equals(const MObject *other) const
{
    if (!other)
        return false;
    bool written = false;
    bool otherWritten = false;
    const QString dump = toString(DumpRoot, false, true, &written);
    // Two failed writes would both give empty text and look equal, hence the flags. otherWritten
    // stands last because the toString call before it sets it.
    return written && dump == other->toString(DumpRoot, false, true, &otherWritten) && otherWritten;
}

// The identifier or global context is dealt with before sync, so a class's own sync can already
// use it. Modes not named here go straight to the members.
void MObject::syncObject(MObjectContext *context)
{
    switch (context->mode()) {
    case MObjectContext::GlobalContextMode:
        if (auto *source = qobject_cast<MObject *>(context->sourceObject()))
            mGlobalContext = source->mGlobalContext;
        break;
    case MObjectContext::ReadMode:
        context->readValue(QStringLiteral("identifier"), mIdentifier);
        break;
    case MObjectContext::WriteMode:
        context->writeValueUnlessEmpty(QStringLiteral("identifier"), mIdentifier);
        break;
    default:
        break;
    }
    sync(context);
}

QObject *MObject::globalContext(bool silent) const
{
    if (!mGlobalContext && !silent) {
        LogMessage(LogProgrammingError, __FILE__, "MObject::globalContext", __LINE__)
            << QStringLiteral("globalContext is not set for the MObject")
            << QString::fromUtf8(classNameLowLevel());
    }
    return mGlobalContext;
}

void MObject::setGlobalContext(QObject *context)
{
    // Must precede the pass, which reads the new value back from this object as its source.
    mGlobalContext = context;
    MObjectContext pass(MObjectContext::GlobalContextMode, this);
    syncObject(&pass);
}

bool MObject::removeFromContainer()
{
    MObjectBasicContainer *container = mContainer;
    if (!container)
        return false;
    // Cleared first, so a second call, such as the destructor's after deleteLater, returns false
    // at once. The list holds no duplicates, so removing one entry is enough.
    mContainer = nullptr;
    return container->mItems.removeOne(this);
}

MObjectBasicContainer *MObject::owningContainer() const
{
    return mContainer;
}

const char *MObject::classNameLowLevel() const
{
    // metaObject() is virtual: code in this base class sees the derived name. A class without
    // Q_OBJECT would report its nearest base that has it.
    return metaObject()->className();
}

bool MObject::isSameClassAs(const MObject *other) const
{
    return other && qstrcmp(classNameLowLevel(), other->classNameLowLevel()) == 0;
}

bool MObject::initClassId(const char *className, NewInstanceFunction factory)
{
    return initClassId(className, factory, nullptr);
}

// Keeps three tables in step: factories for newInstance, entries for the lists, meta-objects for
// registeredMetaObject. Registering a name again replaces what it had, and a registration without
// meta-object also removes the old one.
bool MObject::initClassId(const char *className, NewInstanceFunction factory, const QMetaObject *metaObject)
{
    const QString name = QString::fromUtf8(className);
    mapNewInstanceFunction().insert(name, factory);
    registryEntries().insert(name, MObjectRegistry::Entry{factory, metaObject});
    if (metaObject)
        registeredMetaObjects().insert(name, metaObject);
    else
        registeredMetaObjects().remove(name);
    return true;
}

const MObjectRegistry::Entry *MObjectRegistry::find(const QString &className)
{
    const QHash<QString, Entry> &entries = registryEntries();
    const auto it = entries.constFind(className);
    return it == entries.constEnd() ? nullptr : &it.value();
}

const QMetaObject *MObject::registeredMetaObject(const QString &className)
{
    return registeredMetaObjects().value(className);
}

MObject *MObject::newInstance(const QString &className)
{
    const QMap<QString, NewInstanceFunction> &map = mapNewInstanceFunction();
    const auto it = map.constFind(className);
    if (it == map.constEnd() || !it.value())
        return nullptr;
    return it.value()();
}

QStringList MObject::registeredClassNames()
{
    return mapNewInstanceFunction().keys();
}

QString MObject::classNameOfXmlDatas(const QString &xml)
{
    XmlDocument document;
    QString message;
    if (!document.setContent(xml, &message)) {
        qWarning().noquote() << QStringLiteral("DEV : MObject::classNameOfXmlDatas errorMsg=") + message;
        qWarning().noquote() << xml;
    }
    return document.documentElement().attribute(QStringLiteral("class"));
}

// Parses the text twice, for the class name and then for the members. When the class is known but
// the second reading is refused, for instance because the root is not 'dump', the object is still
// returned, as its factory made it, and the reason is logged.
MObject *MObject::newInstanceFromXmlData(const QString &xml)
{
    const QString className = classNameOfXmlDatas(xml);
    if (className.isEmpty()) {
        qWarning().noquote() << QStringLiteral(
            "DEV : MObject::newInstanceFromXmlData \n newInstanceFromXmlData must be given a "
            "string that holds the class name !!");
    }
    MObject *object = newInstance(className);
    if (!object) {
        qWarning().noquote() << QStringLiteral("DEV : MObject::newInstanceFromXmlData \n can't create newObjInstance of ")
                                    + className;
        qWarning().noquote() << xml;
        return nullptr;
    }
    QString err;
    if (!object->fromString(xml, DumpRoot, &err)) {
        qWarning().noquote() << QStringLiteral("DEV : MObject::newInstanceFromXmlData \n can't read :");
        qWarning().noquote() << xml;
        qWarning().noquote() << QStringLiteral("ERROR=") + err;
    }
    return object;
}

// Hides the QObject slot, which is not virtual: a call through a QObject pointer leaves the list
// only on destruction. Leaving now keeps passes over the list away from an object that is waiting
// for the event loop to delete it.
void MObject::deleteLater()
{
    removeFromContainer();
    QObject::deleteLater();
}

QMap<QString, MObject::NewInstanceFunction> &MObject::mapNewInstanceFunction()
{
    static QMap<QString, NewInstanceFunction> map;
    return map;
}
