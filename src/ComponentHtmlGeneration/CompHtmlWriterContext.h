#pragma once

#include "src/sitelune_global.h"

#include "CompCSSWriter.h"
#include "CompHtmlWriter.h"
#include "WebResource.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DataComponent;
class EntityRefImage;
class Page;
class Project;
class SynchronizationContext;

// The writing context of one component: its HTML (written through the context itself), its
// CSS (through the CSS writer), the files it needs, and what it reads of the run and the
// page. Built either for a generation run (all screens) or for the editor (one screen).
class SITELUNE_EXPORT CompHtmlWriterContext : public CompHtmlWriter
{
public:
    // Site generation: the run's project and current page.
    CompHtmlWriterContext(DataComponent *component, SynchronizationContext *context);
    // Editor rendering of one screen: always a preview, image URLs point at the project's files.
    CompHtmlWriterContext(DataComponent *component, Project *project, int screen, const QString &lang,
                          const QString &pageKey);

    DataComponent *component() const { return mComponent; }
    // Null in editor rendering.
    SynchronizationContext *synchronizationContext() const { return mContext; }

    int screen() const { return mScreen; }
    bool hasScreen() const { return mScreen != -1; }
    bool isPreviewGeneration() const { return mPreview && mScreen == -1; }
    bool isShopContentPass() const { return mShopContentPass; }
    QString lang() const { return mLang; }
    QString pageWebMessagesLang() const { return mPageWebMessagesLang; }
    QString webMessagesLang() const;
    QString pageKey() const;
    Project *project() const { return mProject; }
    QString componentCssClass() const;

    void replaceLangPlaceholder(QString &text) const;
    QString translate(const QString &key) const;
    // The published name (with "?v=" when asked) in a run, the source file in the editor.
    QString imageUrl(const EntityRefImage *image, bool addVersion) const;

    // The first declaration of a file wins. Flags: async and defer, both false without.
    void useWebResource(const QString &file, int placement, int type, const bool *flags = nullptr);
    // In file-name order.
    QList<WebResource> usedWebResources() const { return mWebResources.values(); }

    // Extra classes of the div wrapping the component in the page body.
    QStringList wrapperClasses() const { return mWrapperClasses; }
    void setWrapperClasses(const QStringList &classes) { mWrapperClasses = classes; }

    // The CSS writer's buffer.
    QString css;

    CompCSSWriter &cssWriter() { return mCssWriter; }

private:
    CompCSSWriter mCssWriter;
    bool mShopContentPass = false;
    Project *mProject = nullptr;
    int mScreen = -1;
    QString mLang;
    QString mPageWebMessagesLang;
    // Few components ask for these: they are worked out on the first call.
    mutable const Page *mKeyPage = nullptr;
    mutable QString mPageKey;
    mutable QString mWebMessagesLang;
    mutable bool mWebMessagesLangKnown = false;
    QMap<QString, WebResource> mWebResources;
    DataComponent *mComponent;
    bool mPreview = false;
    SynchronizationContext *mContext = nullptr;
    QStringList mWrapperClasses;
};
