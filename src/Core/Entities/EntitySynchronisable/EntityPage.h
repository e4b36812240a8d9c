#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class IndentedTextWriter;
class PageCssOptimizer;
class Project;
class SnapshotElement;

// The generated-site unit of one page: per language, its document and its CSS file, and for
// a page carrying shop content a second document.
class SITELUNE_EXPORT EntityPage : public EntitySynchronisable
{
    Q_OBJECT
public:
    // Target file of the document (relative to the output root), then the language code.
    using Variant = QPair<QString, QString>;

    explicit EntityPage(const QList<Variant> &variants, QObject *parent = nullptr);
    ~EntityPage() override;

    QString key() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    // Stops at the first variant that fails.
    bool synchronize(SynchronizationContext *context) override;

    // Writes the documents and the CSS file of one variant; false when one cannot be written.
    [[nodiscard]] virtual bool writeVariant(SynchronizationContext *context, const Variant &variant);
    // A partial document leaves out the head metas and the framework files.
    virtual bool isPartialDocument(SynchronizationContext *context, bool iframeTest) const;

    void setPageInfo(const QString &pageKey, const QString &htmlFileName);
    void setHasShopContent(bool hasShopContent) { mHasShopContent = hasShopContent; }
    bool hasShopContent() const { return mHasShopContent; }
    QString pageKey() const { return mPageKey; }
    QString htmlFileName() const { return mHtmlFileName; }
    const QList<Variant> &variants() const { return mVariants; }

    bool synchronizeItem(SynchronizationContext *context, const Variant &variant, int index);
    // The document being written; with absolute, under the public address of the server.
    QString publicUrl(SynchronizationContext *context, bool absolute) const;
    bool hasSocialBar(SynchronizationContext *context) const;

    [[nodiscard]] bool writeDocument(SynchronizationContext *context);
    [[nodiscard]] bool writePageCss(SynchronizationContext *context);
    QString cssPageContent(SynchronizationContext *context) const;
    void writeDocumentContent(SynchronizationContext *context, IndentedTextWriter *writer);
    void writeGoogleAnalytics(SynchronizationContext *context, IndentedTextWriter *writer) const;
    void writeSocialBar(SynchronizationContext *context, IndentedTextWriter *writer);

    // The modification id of the page as the run lists it: the snapshot's page state (version
    // and digest of the bytes), those of the sub pages it includes, and the files of the pages
    // it links to (its own links, those of the pages it includes and the site's own,
    // siteLinkedPages), so that the page is written again when one of them changes file. Once
    // written, the id is made the same way from the page and sub pages the run read, or is -1
    // (stale) when they were read at two states or at another state than listed, or a picture
    // it names was made by the run.
    void setListedState(SynchronizationContext *context, SnapshotElement *snapshot,
                        const QStringList &siteLinkedPages);
    // The pages that the project's own settings link to (the cookie banner's page), which
    // every page names.
    static QStringList pagesLinkedBySite(Project *project);

    // The pictures of the page whose file was missing when it was last written, by source key:
    // true when the page shows the copy that the output root keeps. A page is left stale where
    // what it shows of one (no copy, a copy at other sizes, a column's shape) is not what its
    // file gives, so that a run with the file back writes it again; an icon whose copy is the
    // one asked for leaves it up to date.
    const QHash<QString, bool> &missingPictures() const { return mMissingPictures; }

    // "sl_css/" + the key with "/" as "-" and without ".xml", "_" + language, ".css".
    static QString pageCssFileName(const QString &pageKey, const QString &lang);
    static QString shopContentFileName(const QString &lang);
    // The PHP code heading a protected page: it admits a visitor who posts the site password
    // and shows the password form with the prompt to the others, saying wrongPassword to one
    // who posted another password.
    static QString passwordSnippet(const QString &prompt, const QString &wrongPassword);

private:
    // Writes the text into root + path whole, or leaves the old file; false (logged) on failure.
    [[nodiscard]] bool writeWholeFile(SynchronizationContext *context, const QString &relativePath,
                        const std::function<void(IndentedTextWriter *)> &write);
    void writeBody(SynchronizationContext *context, IndentedTextWriter *body);
    // The page CSS read once for the document and the CSS file of the variant being written.
    const PageCssOptimizer &pageCssRules(SynchronizationContext *context);
    // The bytes of the variant's CSS file, made once from those rules: the file holds them,
    // and the document names the file by them.
    const QByteArray &pageCssFile(SynchronizationContext *context);

    // The id of the page at that state with its sub pages at theirs (by key), and the files of
    // the pages it links to.
    int modificationIdOfState(const QString &state, const QMap<QString, QString> &subPages) const;

    QList<Variant> mVariants;
    QStringList mLinkedPageFiles;
    // The states of the sub pages that the listed snapshot includes, by key, and the id listed.
    QMap<QString, QString> mListedSubPages;
    std::optional<int> mListedId;
    // The states of the page that the variants written read, those of the sub pages they read,
    // whether a sub page was read at two states and whether a picture it names was made by the run.
    QSet<QString> mWrittenStates;
    QMap<QString, QString> mReadSubPages;
    bool mSubPageReadTwice = false;
    bool mMadeMissingImage = false;
    QHash<QString, bool> mMissingPictures;
    bool mLeftOutAlbumPhotos = false;
    bool mAwaitsMissingPictures = false;
    bool mHasShopContent = false;
    QString mPageKey;
    QString mHtmlFileName;
    // Blocks of the variant's CSS that mPageCssRules was read from.
    int mPageCssBlocks = -1;
    std::unique_ptr<PageCssOptimizer> mPageCssRules;
    std::optional<QByteArray> mPageCssFile;
};
