#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class DataComponent;
class DataGeneric;
class DataGeneric_nr;
class DataPageLayout;
class EntityRef;
class PageLocalizationProperties;
class PageProperties;
class Project;
class ProjectLocalizationProperties;
class QIODevice;
class SnapshotElement;
template<typename T>
class MObjectContainer;

// One page of a site: a header (save counter, times, settings, per-language infos) and the
// element tree. Its key is "<page folder>/<file name>", e.g. "pages/home.xml".
class SITELUNE_EXPORT Page : public MObject
{
    Q_OBJECT
public:
    explicit Page(QObject *parent = nullptr);
    ~Page() override;

    void sync(MObjectContext *context) override;
    QString rootName() const override;

    static QString pagesFolderName();
    static QString subPagesFolderName();
    static QString shopPagePrefix();
    static QString indexBaseName();

    using MObject::save;

    // Reads the page file. Given the page's summary made from that very file (the same stamp),
    // the page takes the summary's digest of it instead of reading the file a second time.
    bool open(const QString &path, const SnapshotElement *summary = nullptr);
    bool openByKey(Project *project, const QString &key, const SnapshotElement *summary = nullptr);
    // Writes the page to the file it was loaded from, one version past the page's and the
    // file's, once the change is noted for the published site and what depends on the page is
    // marked stale; then refreshes its snapshot, made from the very state written. False, the
    // old file and version kept and error naming the file and why, when a mark or the file
    // cannot be written.
    [[nodiscard]] bool save(Project *project, QString *error = nullptr);
    // The page file's whole content, written by whoever holds the page's live elements (the
    // editor writes the layout from its items) into memory; called once the version is one
    // further. False when its stream could not write everything to the device.
    using ContentWriter = std::function<bool(QIODevice *device)>;
    // The element data that the written content holds, collected once it is written.
    using ContentCollector = std::function<void(QList<DataGeneric_nr *> *parts, QList<DataComponent *> *components)>;
    // As save() above, the page file written through the writer and the snapshot made from the
    // collected data; the pages that include a sub page are then saved again, a page not written
    // logged (they are marked stale before the file is written).
    [[nodiscard]] bool save(Project *project, const ContentWriter &write, const ContentCollector &collect,
              QString *error = nullptr);
    // Deletes the page file, its snapshot and its image index entries, once what shows the page
    // is marked stale; false, the page kept and error saying which file and why, when that mark
    // cannot be written or the file cannot be deleted.
    [[nodiscard]] bool remove(Project *project, QString *error = nullptr);
    // As remove(), without marks: for a page that nothing on the site can show yet, such as a
    // copy that was never announced.
    [[nodiscard]] bool discard(Project *project, QString *error = nullptr);

    // The digest of the file's bytes that the page was opened from or last written to, and the
    // file's stamp (SnapshotElement::fileStamp) with them; both empty when unknown: a page read
    // otherwise than by open(), or whose file was replaced while it was read.
    QString contentDigest() const { return mContentDigest; }
    QString contentStamp() const { return mContentStamp; }
    // The one digest of a page file's bytes: pages, their summaries and the sub pages an
    // including page read all compare by it.
    static QString contentDigestOf(const QByteArray &bytes);

    quint64 version() const { return mVersion; }
    void setVersion(quint64 version) { mVersion = version; }
    void incrementVersion() { ++mVersion; }
    QDateTime creationTime() const { return mCreationTime; }
    QDateTime modificationTime() const { return mModificationTime; }

    // Empty for a page never loaded.
    QString key() const;
    static QString keyFromPath(const QString &path);
    bool isSubPage() const;
    static bool isSubPageKey(const QString &key);
    static bool isShopPageKey(const QString &key);
    // The first shop component of the page carries shop content (type 1).
    bool hasEmbeddedShop() const;

    PageProperties *properties() const { return mProperties; }
    PageLocalizationProperties *localizationProperties() const { return mLocalization; }
    DataPageLayout *layout() const { return mLayout; }

    // Each container followed by every element under it, in layout order.
    QList<DataGeneric *> allElements() const;
    QList<DataGeneric_nr *> screenIndependentParts() const;
    QList<DataComponent *> components() const;
    QString forcedLang() const;

    // The output file name of a page; empty when the page has no snapshot.
    static QString htmlFilename(const QString &key, Project *project, const QString &lang, bool preview);
    // The name the page's file has in the site, without language suffix or extension; empty
    // when the page has no snapshot.
    static QString outputName(const QString &key, Project *project);
    // The name, without extension, of the file that a page of that output name has in the
    // language: the name in the default language or on a site of one language, else the name,
    // "_" and the language.
    static QString languageFileName(const QString &name, Project *project, const QString &lang);
    // The same under the languages given, which may not be the site's yet.
    static QString languageFileName(const QString &name, const ProjectLocalizationProperties *languages,
                                    const QString &lang);
    // The name a page asks for before the site makes names unique: the home page's, the
    // page's html name, or its key's; empty when the page cannot be read. Nothing is asked of
    // the generation.
    static QString wantedOutputName(Project *project, const QString &key);
    // The page's name as the page panel shows it.
    static QString displayName(Project *project, const QString &key);
    // Makes the project's table of output names when it is stale. The table is made on first
    // use: a run makes it before threads of its own read it.
    static void makeOutputNames(Project *project);
    static QString extension(bool phpExtension, bool shop, bool preview);

    // The header members as XML, continuation lines indented one level under "PAGE"; empty,
    // and false in ok, when the writer failed.
    QString headerXmlText(bool *ok);

    void renewIdentifiers();
    static void renewComponentUnids(MObject *object);

    QStringList linkingPages(Project *project) const;
    // Pages (or "#project#") that reference the page, and those that include a sub-page
    // referencing it.
    static QStringList pagesLinkingTo(Project *project, const QString &key);
    // Pages and sub-pages whose snapshot includes this page, in project order.
    QStringList pagesIncludingThisPage(Project *project) const;

    // True when the snapshot file is written; a sub page's including pages are then marked
    // stale, and markError says why when they cannot be.
    [[nodiscard]] bool updateSnapshot(Project *project, const QList<DataGeneric_nr *> &parts,
                        const QList<DataComponent *> &components, QString *markError = nullptr);
    // Marks stale the search words of changed languages, the pages including this one and a sub
    // page's dependants, then refreshes the snapshot from the element data. True when the
    // snapshot is written; markError names the file and why when a mark cannot be, and stays
    // empty otherwise.
    [[nodiscard]] bool updateSnapshotAndDependants(Project *project, const QList<DataGeneric_nr *> &parts,
                                     const QList<DataComponent *> &components, QString *markError = nullptr);
    // The image keys that the page's snapshot would name, from the page's data as it stands, by
    // the key of their picture; empty while the project is closed or the page has no file.
    QMap<QString, QStringList> imageKeysBySource(Project *project) const;
    // Clones the non-empty references into the list, a non-empty entity key only once.
    static void addUniqueEntityRefs(const QList<EntityRef *> &refs, MObjectContainer<EntityRef> &list);

private:
    // The road of both saves: the version one further, the content written in memory and its
    // data collected, the change noted and what depends on the page marked, then the content
    // committed to the file; the version goes back when the file is not written.
    [[nodiscard]] bool saveMarked(Project *project, const ContentWriter &write, const ContentCollector &collect,
                                  QString *error);
    // The page's snapshot made in memory from its data, owned by the caller; null while the
    // project is closed or the page has no file.
    SnapshotElement *makeSnapshot(Project *project, const QList<DataGeneric_nr *> &parts,
                                  const QList<DataComponent *> &components) const;
    // Stamps the snapshot with the page file as it stands, updates the image index, writes the
    // snapshot and caches it (the project owns it then); false, logged, when not written.
    bool storeSnapshot(Project *project, SnapshotElement *snapshot);
    // Marks stale what the page's change to the snapshot makes so: the search words of the
    // languages whose words changed, the pages including it, and for a sub page its dependants.
    // False, error naming the file and why, when a mark cannot be written.
    [[nodiscard]] bool markDependantsOf(Project *project, const SnapshotElement *snapshot, QString *error) const;
    void syncHeader(MObjectContext *context);

    quint64 mVersion = 0;
    QString mContentDigest;
    QString mContentStamp;
    QDateTime mCreationTime;
    QDateTime mModificationTime;
    PageProperties *mProperties;
    PageLocalizationProperties *mLocalization;
    DataPageLayout *mLayout;
};
