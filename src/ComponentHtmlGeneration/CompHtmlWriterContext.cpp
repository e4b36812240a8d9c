/*
 * Gathers what one component needs while it is written: its HTML and CSS buffers, project,
 * language, page key, image addresses and the web files it declares. One constructor copies these
 * facts from a generation run and its current page, the other takes them as arguments together
 * with a screen, and imageUrl() tells the two cases apart by that screen. The page key and the
 * messages language can be worked out late, by const methods that store the answer in mutable
 * members without locking.
 */
#include "CompHtmlWriterContext.h"

#include "zarncommon/Text/HTMLUtils.h"

#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QFileInfo>

namespace {

QString webMessagesLangOf(const Project *project, const QString &lang)
{
    return project && project->localizationProperties()
               ? project->localizationProperties()->webMessagesLang(lang)
               : QString();
}

} // namespace

// css is declared ahead of mCssWriter and so exists before the writer gets its address. The
// writers store the half-built context without calling it.
CompHtmlWriterContext::CompHtmlWriterContext(DataComponent *component, SynchronizationContext *context)
    : CompHtmlWriter(this)
    , mCssWriter(&css, this)
    , mComponent(component)
    , mContext(context)
{
    if (!context)
        return;
    mProject = context->project();
    mPreview = context->isPreview();
    if (const PageSynchroContext *page = context->pageSynchroContext()) {
        mLang = page->lang;
        mPageWebMessagesLang = page->webMessagesLang;
        mShopContentPass = page->shopContentPass;
        // A page is only remembered, and its key is asked for in pageKey(); it must stay alive
        // until then. Without a page the ready key is copied.
        if (page->page)
            mKeyPage = page->page;
        else
            mPageKey = page->pageKey;
    }
}

// The messages language is worked out from the parameters at once and marked as known, so
// webMessagesLang() does not look it up again.
CompHtmlWriterContext::CompHtmlWriterContext(DataComponent *component, Project *project, int screen,
                                             const QString &lang, const QString &pageKey)
    : CompHtmlWriter(this)
    , mCssWriter(&css, this)
    , mProject(project)
    , mScreen(screen)
    , mLang(lang)
    , mPageKey(pageKey)
    , mWebMessagesLang(webMessagesLangOf(project, lang))
    , mWebMessagesLangKnown(true)
    , mComponent(component)
    , mPreview(true)
{
}

QString CompHtmlWriterContext::webMessagesLang() const
{
    // A flag is needed because an empty language is a possible answer, for instance without a
    // project, and must not be looked up again each time.
    if (!mWebMessagesLangKnown) {
        mWebMessagesLang = webMessagesLangOf(mProject, mLang);
        mWebMessagesLangKnown = true;
    }
    return mWebMessagesLang;
}

QString CompHtmlWriterContext::pageKey() const
{
    if (mKeyPage) {
        mPageKey = mKeyPage->key();
        // Clearing the pointer marks the key as fetched; later calls return the stored copy and no
        // longer touch the page.
        mKeyPage = nullptr;
    }
    return mPageKey;
}

QString CompHtmlWriterContext::componentCssClass() const
{
    return mComponent ? mComponent->cssClassName() : QString();
}

void CompHtmlWriterContext::replaceLangPlaceholder(QString &text) const
{
    text = StringUtils::fillTemplate(text, {{QStringLiteral("{{lang}}"), mLang}});
}

QString CompHtmlWriterContext::translate(const QString &key) const
{
    return LocalizedMessage::translate(key, webMessagesLang());
}

QString CompHtmlWriterContext::imageUrl(const EntityRefImage *image, bool addVersion) const
{
    if (!image)
        return QString();
    // The run's path is already shortened in previews.
    if (!hasScreen())
        return mContext ? mContext->publishedImagePath(image, addVersion) : QString();
    if (!mProject)
        return QString();
    // With a screen set, addVersion has no effect. An image without a path gives an empty string
    // instead of a formatted empty path.
    const QString path = mProject->keyPath(Project::ResourcesFolder, image->key());
    return path.isEmpty() ? QString() : HTMLUtils::formatedLocalFile(path);
}

void CompHtmlWriterContext::useWebResource(const QString &file, int placement, int type, const bool *flags)
{
    WebResource resource;
    if (flags) {
        resource.async = flags[0];
        resource.defer = flags[1];
    }
    resource.file = file;
    resource.placement = placement;
    resource.type = type;
    // Only the last suffix counts, in upper or lower case: "a.min.JS" becomes JavaScript. With an
    // unknown suffix the error is logged and the resource is still registered, its type unchanged.
    if (type == WebResource::BySuffix) {
        const QString suffix = QFileInfo(file).suffix();
        if (suffix.compare(QStringLiteral("css"), Qt::CaseInsensitive) == 0)
            resource.type = WebResource::StyleSheet;
        else if (suffix.compare(QStringLiteral("js"), Qt::CaseInsensitive) == 0)
            resource.type = WebResource::JavaScript;
        else
            SLLOG(LogProgrammingError) << QStringLiteral("a type must be given for ") + file;
    }
    // Returning before the page is told means that a repeated file is passed on once per context,
    // with the flags of its first declaration.
    if (mWebResources.contains(file))
        return;
    mWebResources.insert(file, resource);
    // The page needs every file its components declare.
    if (PageSynchroContext *page = mContext ? mContext->pageSynchroContext() : nullptr)
        page->useWebResource(resource);
}
