#pragma once

#include "serializable_global.h"

#include <QMap>
#include <QString>

class QDomElement;
class XmlElement;
class QXmlStreamWriter;
class SContext;
class SExplorer;
class SmartListBase;

// Base of the plain (non-QObject) classes that store themselves as XML. A subclass describes
// its members once in sync(), one SContext::sync call per member; the same description
// writes, reads and explores the object.
//
// Both builds of this library (Serializable and Modelcore) share this layout and the order of
// the virtual functions: objects made by a client of one build are handled by the other.
class SERIALIZABLE_EXPORT Serializable
{
public:
    using NewInstanceFunction = Serializable *(*)();

    explicit Serializable(bool uidEnabled);
    // Copies list parent and list self too: a copy of a list member is no member of that list.
    Serializable(const Serializable &other) = default;
    Serializable &operator=(const Serializable &other) = default;

    // Leaves its list when it is a valid member of one.
    virtual ~Serializable();
    // Writes to the given or remembered file, creating its folder.
    [[nodiscard]] bool save(const QString &fileName = QString(), QString *err = nullptr);
    // The plain C++ name of the dynamic type.
    virtual QString className() const;
    // The name the class is registered under for creation by name.
    virtual QString classNameForInstMap() const;
    // Whether a SmartList may hold the class (it is registered).
    virtual bool isPolyUse() const;
    // Describes the members through context().
    virtual void sync() = 0;
    virtual const char *classNameLowLevel() const;
    // Takes the other object's members; subclasses copy theirs and call their base.
    virtual void copy(const Serializable &other);

    // False while no pass is in progress.
    bool isWritingMode() const;
    bool isReadingMode() const;
    bool readingObjectWithVersionLowerThan(int version) const;

    int version() const { return mVersion; }
    int readVersion() const { return mReadVersion; }

    SmartListBase *smartListParent() const { return mSmartListParent; }
    bool hasValidSmartListParent() const;
    void clearSmartListParent();

    // Identifiers.
    static QString generateUniqueId();
    QString getUID() const { return mUid; }
    bool hasUID() const { return mUidEnabled; }
    void renewUID();
    // This object and every object nested in it (members, list items) renew their uid.
    void renewRecursiveUID();
    void forceUID(const QString &uid);
    void clearUID();
    // True enables uids (with a new identifier) when they are off; false clears them.
    void setEnabledUID(bool enabled);

    void explore(SExplorer *explorer);

    // Files, strings and DOM. An empty root name stands for className().
    [[nodiscard]] bool write(const QString &fileName, const QString &rootName = QString(), QString *err = nullptr);
    // False when the file cannot be opened or is not XML; a file that is not XML is renamed
    // aside (name + ".damaged-" + time) so that no later save overwrites it.
    bool read(const QString &fileName, QString *err = nullptr);
    bool load(const QString &fileName = QString());
    // Reads the file, creating it with the current values when it is missing or cannot be
    // opened. A file that is not XML is a failure (kept aside, nothing created).
    [[nodiscard]] bool readForcingCreation(const QString &fileName, QString *err = nullptr);
    // The object as XML text. A failed writer gives an empty text and, when ok is given,
    // false there: never take that text for the object.
    QString toString(const QString &rootName = QString(), bool *ok = nullptr) const;
    bool fromString(const QString &text);
    // Writes the object as one element onto the device of the writer; false without device or
    // when the writer failed.
    [[nodiscard]] bool toXMLWriter(QXmlStreamWriter *writer, const QString &elementName) const;
    void fromDom(const QDomElement &element);
    void fromXml(const XmlElement &element);
    // False as well when either object cannot be written.
    bool equals(const Serializable &other) const;
    // A new object of the same registered class with the same values, or null.
    Serializable *slowClone() const;
    static Serializable *newInstanceFromString(const QString &text);

    void setFileName(const QString &fileName) { mFilePath = fileName; }
    QString getFilepath() const { return mFilePath; }

    static bool testUnitAccess(const QString &path, QString *err = nullptr);
    // Renames a damaged file aside (name + ".damaged-" + time, made unique) so that no later save
    // overwrites what is left of it; the name it was kept under, empty when renaming failed.
    [[nodiscard]] static QString keepDamagedFile(const QString &fileName);
    // The free name keepDamagedFile would keep the file under now.
    static QString damagedFileName(const QString &fileName);

protected:
    // The pass: identifier and version on the current element, then the members.
    void sync(SContext *context);
    // The context of the pass in progress (null outside a pass).
    SContext *context() const { return mContext; }
    void setVersion(int version) { mVersion = version; }

    static bool initClassId(const char *className, NewInstanceFunction factory);
    static Serializable *newInstance(const QString &className);

private:
    friend class SContext;
    friend class SmartListBase;

    static QMap<QString, NewInstanceFunction> &mapNewInstanceFunction();
    QString defaultRootName(const QString &rootName) const;

    int mVersion = 1;
    int mReadVersion = 1;
    QString mUid;
    SContext *mContext = nullptr;
    SmartListBase *mSmartListParent = nullptr;
    Serializable *mSmartListSelf = nullptr;
    QString mFilePath;
    bool mUidEnabled = false;
};

// In the body of a class that polymorphic lists hold (leaves the access at private):
//     SERIALIZABLE_POLY_USE(DialogGeometryFile)
// and once in its .cpp, which registers it with the build the .cpp is linked against:
//     SERIALIZABLE_REGISTER(DialogGeometryFile)
#define SERIALIZABLE_POLY_USE(Class)                                                            \
public:                                                                                         \
    QString classNameForInstMap() const override { return QStringLiteral(#Class); }             \
    bool isPolyUse() const override { return true; }                                            \
                                                                                                \
private:                                                                                        \
    static const bool sRegisteredForInstMap;

#define SERIALIZABLE_REGISTER(Class)                                                            \
    const bool Class::sRegisteredForInstMap =                                                   \
        Serializable::initClassId(#Class, []() -> Serializable * { return new Class; });
