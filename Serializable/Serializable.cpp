/*
 * Turns the member description a subclass gives in sync() into XML files, strings, comparison and
 * cloning. The reading and writing functions build an SContext and pass this object to it;
 * sync(SContext *) then handles uid and version and calls the subclass's sync(). File reads go
 * through readFile, which sets a file that is not XML aside; file writes go through write, which
 * replaces the old file only on commit. A registry filled by initClassId lets newInstance create
 * objects by class name.
 */
#include "Serializable.h"

#include "platform/log/Log.h"
#include "SContext.h"
#include "SExplorerRenewUidRecursive.h"
#include "SmartListBase.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Utils/TypeUtils.h"

#include <QBuffer>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <typeinfo>

namespace {

void setError(QString *err, const QString &text)
{
    if (err)
        *err = text;
}

// NotOpened and NotXml are kept apart because readForcingCreation may create a file only after the
// first.
enum class FileRead { Done, NotOpened, NotXml };

FileRead readFile(Serializable &object, const QString &fileName, QString *err)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setError(err, file.errorString());
        return FileRead::NotOpened;
    }
    SContext context(SContext::Read, false);
    QString parseError;
    if (!context.fromToDevice(&file, &parseError)) {
        const QString aside = Serializable::keepDamagedFile(fileName);
        QString text = QStringLiteral("%1 is not a valid XML file: %2").arg(fileName, parseError);
        if (!aside.isEmpty())
            text += QStringLiteral("; it was kept as %1").arg(aside);
        setError(err, text);
        return FileRead::NotXml;
    }
    context.sync(QString(), object);
    return FileRead::Done;
}

} // namespace

Serializable::Serializable(bool uidEnabled)
    : mUidEnabled(uidEnabled)
{
    if (mUidEnabled)
        mUid = generateUniqueId();
}

Serializable::~Serializable()
{
    // A copy carries the same list pointers, so without this check its destruction would call
    // removeFromList on a list it never joined.
    if (hasValidSmartListParent())
        mSmartListParent->removeFromList(this);
}

bool Serializable::save(const QString &fileName, QString *err)
{
    if (!fileName.isEmpty())
        mFilePath = fileName;
    if (mFilePath.isEmpty()) {
        SLLOG(LogProgrammingError) << QStringLiteral("Serializable::save") << QStringLiteral("fileNameNotSet");
        return false;
    }
    QString folderError;
    if (!FileUtils::old::forceDirectoryCreationForAFile(mFilePath, &folderError)) {
        setError(err, folderError);
        SLLOG(LogProjectFailure) << QStringLiteral("can't save") << mFilePath << folderError
                                 << FileUtils::folderCreationError(QFileInfo(mFilePath).absolutePath());
        return false;
    }
    return write(mFilePath, QString(), err);
}

QString Serializable::className() const
{
    return TypeUtils::name(typeid(*this).name());
}

QString Serializable::classNameForInstMap() const
{
    return QStringLiteral("NOT_POLY_USE");
}

bool Serializable::isPolyUse() const
{
    return false;
}

const char *Serializable::classNameLowLevel() const
{
    return "";
}

void Serializable::copy(const Serializable &other)
{
    *this = other;
}

bool Serializable::isWritingMode() const
{
    return mContext && mContext->mode() == SContext::Write;
}

bool Serializable::isReadingMode() const
{
    return mContext && mContext->mode() == SContext::Read;
}

bool Serializable::readingObjectWithVersionLowerThan(int version) const
{
    // With a stored version of 2, asking for 3 gives true and asking for 2 gives false; outside a
    // read pass the answer is false whatever mReadVersion holds.
    return isReadingMode() && mReadVersion < version;
}

bool Serializable::hasValidSmartListParent() const
{
    // mSmartListSelf still names the original in a copy, so comparing it with this tells a real
    // member from a copy.
    return mSmartListParent && mSmartListSelf == this;
}

void Serializable::clearSmartListParent()
{
    mSmartListParent = nullptr;
}

QString Serializable::generateUniqueId()
{
    return StringUtils::generateUUID();
}

void Serializable::renewUID()
{
    if (mUidEnabled)
        mUid = generateUniqueId();
}

void Serializable::renewRecursiveUID()
{
    SExplorerRenewUidRecursive explorer;
    explorer.explore(this);
}

void Serializable::forceUID(const QString &uid)
{
    // Enabling comes first: when uids were off it generates an identifier, which would overwrite
    // the given one in the reverse order.
    setEnabledUID(true);
    mUid = uid;
}

void Serializable::clearUID()
{
    mUidEnabled = false;
    mUid.clear();
}

void Serializable::setEnabledUID(bool enabled)
{
    if (!enabled) {
        clearUID();
        return;
    }
    if (mUidEnabled)
        return;
    mUidEnabled = true;
    mUid = generateUniqueId();
}

void Serializable::explore(SExplorer *explorer)
{
    sync(explorer);
}

void Serializable::sync(SContext *context)
{
    // Restored at the end so that the mode queries answer false once the pass is over.
    SContext *const previous = mContext;
    mContext = context;
    // This step precedes the members: a stream writer takes attributes only before the element's
    // content, and subclasses may query the read version while syncing.
    switch (context->mode()) {
    case SContext::Write:
        if (mUidEnabled)
            context->writeCurrentUID(mUid);
        // Version 1 is the default and is left out; a version is written from 2 upwards.
        if (mVersion > 1)
            context->writeCurrentVersion(mVersion);
        break;
    case SContext::Read: {
        const QString uid = context->readCurrentUID();
        // An element without a uid leaves the object its own one, and reading does not change
        // mUidEnabled.
        if (!uid.isEmpty())
            mUid = uid;
        mReadVersion = context->readCurrentVersion();
        break;
    }
    case SContext::Explore:
        context->handle(this);
        break;
    }
    sync();
    mContext = previous;
}

// Every save of a settings file comes here: a failure is logged once, with the system's reason,
// whoever the caller.
bool Serializable::write(const QString &fileName, const QString &rootName, QString *err)
{
    mFilePath = fileName;
    QString reason;
    SContext context(SContext::Write, false);
    if (context.fromToFile(fileName, &reason)) {
        context.sync(defaultRootName(rootName), *this);
        // Commit runs only after the whole object has gone through; if it fails, or the open did,
        // both share the error report below and the old file stays.
        if (context.commitFile(&reason))
            return true;
    }
    setError(err, reason);
    SLLOG(LogProjectFailure) << QStringLiteral("can't save") << fileName << reason;
    return false;
}

QString Serializable::damagedFileName(const QString &fileName)
{
    const QString base = fileName + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // Files set aside within the same second share a base name: with base and base-2 taken, the
    // loop ends at base-3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return aside;
}

QString Serializable::keepDamagedFile(const QString &fileName)
{
    const QString aside = damagedFileName(fileName);
    // QFile::rename refuses an existing target, so a name taken since the check gives a failure,
    // not an overwritten file.
    if (!QFile::rename(fileName, aside)) {
        SLLOG(LogFailure) << QStringLiteral("Serializable::keepDamagedFile")
                          << QStringLiteral("cannot keep the damaged file") << fileName;
        return QString();
    }
    SLLOG(LogFailure) << QStringLiteral("Serializable::keepDamagedFile") << QStringLiteral("damaged file kept as")
                      << aside;
    return aside;
}

bool Serializable::read(const QString &fileName, QString *err)
{
    mFilePath = fileName;
    return readFile(*this, fileName, err) == FileRead::Done;
}

bool Serializable::load(const QString &fileName)
{
    if (!fileName.isEmpty())
        mFilePath = fileName;
    if (mFilePath.isEmpty()) {
        SLLOG(LogProgrammingError) << QStringLiteral("Serializable::load") << QStringLiteral("fileNameNotSet");
        return false;
    }
    return read(mFilePath);
}

bool Serializable::readForcingCreation(const QString &fileName, QString *err)
{
    mFilePath = fileName;
    QString readError;
    const FileRead result = readFile(*this, fileName, &readError);
    if (result == FileRead::Done)
        return true;
    // If renaming aside failed, the damaged file is still under this name, and going on to write
    // would replace it.
    if (result == FileRead::NotXml) {
        setError(err, readError);
        return false;
    }
    if (!FileUtils::old::forceDirectoryCreationForAFile(fileName, err))
        return false;
    if (!write(fileName, QString(), err)) {
        setError(err, QStringLiteral("Error during creation file ! %1").arg(fileName));
        return false;
    }
    if (!read(fileName, err)) {
        setError(err, QStringLiteral("Error during reading file ! %1").arg(fileName));
        return false;
    }
    return true;
}

QString Serializable::toString(const QString &rootName, bool *ok) const
{
    // bytes, buffer and context are declared in this order because they die in reverse: the
    // context's destructor still ends the document on the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SContext context(SContext::Write, false);
    context.fromToDevice(&buffer);
    // A write pass only reads the members.
    context.sync(defaultRootName(rootName), const_cast<Serializable &>(*this));
    const bool written = !context.writeFailed();
    if (ok)
        *ok = written;
    if (!written) {
        SLLOG(LogProgrammingError) << QStringLiteral("cannot write the object as text") << className();
        return QString();
    }
    // Taken before the context ends the document: no final line break.
    return QString::fromUtf8(bytes);
}

bool Serializable::fromString(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SContext context(SContext::Read, false);
    // On bad XML the object is left untouched, as no pass has started.
    if (!context.fromToDevice(&buffer))
        return false;
    context.sync(QString(), *this);
    return true;
}

bool Serializable::toXMLWriter(QXmlStreamWriter *writer, const QString &elementName) const
{
    if (!writer || !writer->device())
        return false;
    // The flag marks the writer as external, so the context neither ends the caller's document nor
    // closes its device.
    SContext context(SContext::Write, true);
    context.setWriter(writer);
    context.sync(defaultRootName(elementName), const_cast<Serializable &>(*this));
    return !context.writeFailed();
}

void Serializable::fromDom(const QDomElement &element)
{
    SContext context(SContext::Read, false);
    context.fromDomElement(element);
    context.sync(QString(), *this);
}

void Serializable::fromXml(const XmlElement &element)
{
    // Unlike fromDom, this reads the element in place without a copy, so its document must live
    // until the pass ends.
    SContext context(SContext::Read, false);
    context.fromXmlElement(element);
    context.sync(QString(), *this);
}

// Compares the XML texts, so a differing uid, version or class name makes objects unequal, while
// the file path does not count.
bool Serializable::equals(const Serializable &other) const
{
    bool written = false;
    bool otherWritten = false;
    const QString text = toString(QString(), &written);
    // A failed write gives an empty text, so without both flags two failures would compare equal;
    // && ensures otherWritten is read after toString has set it.
    return written && text == other.toString(QString(), &otherWritten) && otherWritten;
}

// The text's root is className(), which has to match the registered name; the clone keeps an
// enabled uid, and the caller owns it.
Serializable *Serializable::slowClone() const
{
    bool written = false;
    const QString text = toString(QString(), &written);
    return written ? newInstanceFromString(text) : nullptr;
}

Serializable *Serializable::newInstanceFromString(const QString &text)
{
    XmlDocument document;
    document.setContent(text);
    const QString name = document.documentElement().tagName();
    if (name.isEmpty())
        return nullptr;
    if (Serializable *object = newInstance(name)) {
        object->fromString(text);
        return object;
    }
    if (mapNewInstanceFunction().contains(name)) {
        SLLOG(LogProgrammingError)
            << QStringLiteral(" %1 is POLY_USE but cannot be instantiated dynamically in this part of the code (dll)")
                   .arg(name);
    } else {
        SLLOG(LogProgrammingError) << QStringLiteral(" %1 is not POLY_USE").arg(name);
    }
    return nullptr;
}

bool Serializable::testUnitAccess(const QString &path, QString *err)
{
    Q_UNUSED(path)
    Q_UNUSED(err)
    return true;
}

// Returns true so that SERIALIZABLE_REGISTER can run it as the initialiser of a static bool;
// registering a name again replaces its factory.
bool Serializable::initClassId(const char *className, NewInstanceFunction factory)
{
    mapNewInstanceFunction().insert(QString::fromUtf8(className), factory);
    return true;
}

Serializable *Serializable::newInstance(const QString &className)
{
    const QMap<QString, NewInstanceFunction> &map = mapNewInstanceFunction();
    const auto it = map.constFind(className);
    if (it == map.constEnd() || !it.value())
        return nullptr;
    return it.value()();
}

// The local static is built on first call, so registrations run by static initialisers of other
// source files find a ready map whatever their order.
QMap<QString, Serializable::NewInstanceFunction> &Serializable::mapNewInstanceFunction()
{
    static QMap<QString, NewInstanceFunction> map;
    return map;
}

QString Serializable::defaultRootName(const QString &rootName) const
{
    return rootName.isEmpty() ? className() : rootName;
}
