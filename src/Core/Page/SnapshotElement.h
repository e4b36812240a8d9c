#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "src/Core/Entities/EntityRef.h"

#include <QDateTime>
#include <QMap>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class DataComponent;
class EntityExplorer;
class EntityPageInclusion;
class EntityRefImage;
class FullTextKeywords;
class FullTextKeywordsMultiLang;
class Page;
class Project;
class SnapshotLocalizedProperties;
class SynchronizationContext;

// Summary of one page, written next to the page's folder whenever the page is saved: output
// name, titles, references, included pages and search words. Readers of many pages read these
// instead of the page files.
class SITELUNE_EXPORT SnapshotElement : public MObject
{
    Q_OBJECT
public:
    explicit SnapshotElement(QObject *parent = nullptr);
    ~SnapshotElement() override;

    void sync(MObjectContext *context) override;

    // The snapshot file of a page, from the page's path or key: "<folder>/snaps/snap_<name>.xml"
    // under the project's elements folder.
    static QString filePath(const Project *project, const QString &pagePathOrKey);

    // Reads the snapshot file of the key; the key replaces the one stored in the file.
    bool load(const Project *project, const QString &key);

    QString pageKey() const { return mPageKey; }
    void setPageKey(const QString &key) { mPageKey = key; }
    int pageVersion() const { return mPageVersion; }
    void setPageVersion(int version) { mPageVersion = version; }
    // A page's save counter as a snapshot stores it: its low 32 bits.
    static int storedPageVersion(quint64 pageVersion);
    // The digest of the page file's bytes that the snapshot was made from
    // (Page::contentDigestOf); empty when unknown.
    QString pageDigest() const { return mPageDigest; }
    void setPageDigest(const QString &digest) { mPageDigest = digest; }
    // The content the snapshot describes, as a run names it in its log: the version and the
    // digest. A restore can give a version out again with other content; the digest tells them
    // apart.
    QString pageState() const { return pageStateOf(mPageVersion, mPageDigest); }
    // The same of the page as it was read or last written.
    static QString pageStateOf(const Page *page);
    static QString pageStateOf(int version, const QString &digest);
    // Made from this state of the page: the same version, when both carry one the same
    // modification time to the second, as the files store it, and each picture that both name
    // at the same sizes. A page saved whole and then killed before its snapshot was written
    // fails this, and so does a snapshot made before writing settled its pictures' sizes.
    bool isMadeFrom(const Page *page, Project *project) const;
    bool isSubPage() const;

    bool phpExtensionEnabled() const { return mPhpExtension; }
    void setPhpExtensionEnabled(bool enabled) { mPhpExtension = enabled; }
    QDateTime creation() const { return mCreation; }
    void setCreation(const QDateTime &time) { mCreation = time; }
    QDateTime modification() const { return mModification; }
    void setModification(const QDateTime &time) { mModification = time; }
    bool underConstruction() const { return mUnderConstruction; }
    void setUnderConstruction(bool on) { mUnderConstruction = on; }
    bool ignoreSearchEngine() const { return mIgnoreSearchEngine; }
    void setIgnoreSearchEngine(bool on) { mIgnoreSearchEngine = on; }
    QString htmlName() const { return mHtmlName; }
    void setHtmlName(const QString &name) { mHtmlName = name; }
    QStringList usedComponentClassNames() const { return mUsedComponentClassNames; }
    void setUsedComponentClassNames(const QStringList &names) { mUsedComponentClassNames = names; }
    bool hasAnchor() const { return mHasAnchor; }
    void setHasAnchor(bool on) { mHasAnchor = on; }

    // What a generation run gathers from the summary instead of the page: the kind of the
    // page's first shop component, the components that make site files of their own, and the
    // page file the summary was made from.
    enum ShopKind { NoShopKind = 0, MarketplaceShopKind = 1, EmbeddedShopKind = 2 };
    int shopKind() const { return mShopKind; }
    // The first shop component of type 0 or 1, other types passed over, is of type 0: the
    // shop of a shop page is then installed by the site.
    bool marketplaceFirst() const { return mMarketplaceFirst; }
    // Unique ids of the components whose units the run asks the page for.
    QStringList fileComponents() const { return mFileComponents; }
    // Takes the shop kind and the file components from the page's components, in page order,
    // and the digest of the page's bytes.
    void setGatheringInfo(const Page *page);
    void setGatheringInfo(const QList<DataComponent *> &components, const QString &pageDigest);
    // Summaries of an earlier form are made again from their page.
    bool hasGatheringInfo() const { return mSummaryVersion >= CurrentSummaryVersion; }
    QString pageStamp() const { return mPageStamp; }
    void setPageStamp(const QString &stamp) { mPageStamp = stamp; }
    // The page file as it is on disk: inode, size and modification time to the nanosecond;
    // empty when it cannot be read. A page saved again is written beside and renamed, so its
    // stamp always changes.
    static QString fileStamp(const QString &path);
    // Holds what gathering needs and was made from the page file as it is now: a run need
    // not read the page to know it.
    bool describesPageFile(const QString &path) const;
    // The same, of the page file at that stamp, with the digest of its bytes.
    bool describesPageStamp(const QString &stamp) const;

    SnapshotLocalizedProperties *localizedProperties() const { return mLocalizedProperties; }
    FullTextKeywordsMultiLang *keywords() const { return mKeywords; }
    // The search words of that language; null when the page has none for it.
    FullTextKeywords *fullTextKeywords(const QString &lang) const;
    MObjectContainer<EntityRef> &pageEntities() { return mPageEntities; }
    MObjectContainer<EntityRef> &pagePropertiesEntities() { return mPagePropertiesEntities; }

    QString htmlFilename(Project *project, const QString &lang, bool preview) const;

    // The references of the page content, then those of the page properties.
    QList<EntityRef *> entities() const;
    QList<EntityRefImage *> imageRefs() const;
    // The image keys of imageRefs(), in the same order.
    QStringList imageKeys() const;
    // The image keys of the references by the key of their picture, each list sorted.
    static QMap<QString, QStringList> imageKeysBySource(const QList<EntityRefImage *> &references);
    QList<EntityPageInclusion *> pageInclusions() const;
    QStringList includedPageKeys() const;
    // Direct inclusions, then those of each included page not yet seen; ends on cycles.
    QStringList includedPagesRecursive(Project *project, QSet<QString> &seen) const;
    // Every snapshot reachable through inclusions, in no particular order.
    QList<SnapshotElement *> includedSnapshots(SynchronizationContext *context) const;
    // This snapshot first, then with followIncluded those of every page it includes.
    QList<SnapshotElement *> withIncludedSnapshots(SynchronizationContext *context, bool followIncluded);
    // A reference inheriting the class is held by the page, or with followIncluded by a page
    // it includes.
    bool usesEntityClass(SynchronizationContext *context, const char *className, bool followIncluded) const;

    void exploreEntitiesPage(EntityExplorer *explorer);
    void exploreEntitiesPageProperties(EntityExplorer *explorer);

    // A search of the page editor: its language, mode and words. In mode 2 a single word also
    // finds "html" (an HTML component), "anchor" (an active anchor) or a reference key.
    bool matches(const QString &lang, int mode, const QStringList &searchWords) const;

private:
    void exploreList(EntityExplorer *explorer, const MObjectContainer<EntityRef> &list);

    int mPageVersion = 0;
    bool mPhpExtension = false;
    QDateTime mCreation;
    QDateTime mModification;
    bool mUnderConstruction = false;
    bool mIgnoreSearchEngine = false;
    QString mPageKey;
    QString mHtmlName;
    SnapshotLocalizedProperties *mLocalizedProperties;
    FullTextKeywordsMultiLang *mKeywords;
    MObjectContainer<EntityRef> mPageEntities;
    MObjectContainer<EntityRef> mPagePropertiesEntities;
    QStringList mUsedComponentClassNames;
    bool mHasAnchor = false;
    // Summaries before 3 may name other sizes of the page's pictures than the page file, before
    // 4 carry no digest of it, and before 5 one of another hash: each is checked against its
    // page once.
    static const int CurrentSummaryVersion = 5;
    int mSummaryVersion = 0;
    int mShopKind = NoShopKind;
    bool mMarketplaceFirst = false;
    QStringList mFileComponents;
    QString mPageStamp;
    QString mPageDigest;
};
