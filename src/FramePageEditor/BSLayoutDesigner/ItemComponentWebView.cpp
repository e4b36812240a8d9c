/*
 * Shows a component as rendered HTML. rebuildHtml lets the component write its markup and styles,
 * puts them with the needed scripts into a template and passes the result to setHtml, which starts
 * a load. When the load ends, onLoadFinish opens the gate mIsLoaded, the height is measured by
 * script, and checkHeight tells the parents if it changed. Width changes, paints of the view and a
 * retry timer lead to the same measurement. The template texts are static and shared by the items.
 */
#include "ItemComponentWebView.h"

#include "BScreenDefinition.h"
#include "GraphicWebView.h"
#include "PageLayoutScene.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"
#include "src/Shell/AppBundledResourceMgr.h"

#include <QFile>
#include <QFileInfo>
#include <QWebFrame>

QString ItemComponentWebView::sBasicTemplate;
QString ItemComponentWebView::sBootstrapTemplate;

namespace {

bool readTemplate(const QString &name, QString &target)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SLLOG(LogFailure) << QStringLiteral("Enable to open resource") << name;
        return false;
    }
    // The target is written after a successful open, so a failed read leaves it as it was.
    target = QString::fromUtf8(file.readAll());
    return true;
}

QString webResourcesFolder()
{
    return AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll);
}

} // namespace

ItemComponentWebView::ItemComponentWebView(QGraphicsItem *parent)
    : ItemComponent(parent)
{
    mWebView = new GraphicWebView(this);
    // The view is drawn behind this item, which lets the frame and the placeholder from paint()
    // appear over the page.
    mWebView->setFlag(QGraphicsItem::ItemStacksBehindParent);
    mWebView->setResizesToContents(false);
    // Queued, so the resizing and script evaluation in onLoadFinish run from the event loop and
    // not inside the view's own signal.
    connect(mWebView, &QGraphicsWebView::loadFinished, this, &ItemComponentWebView::onLoadFinish,
            Qt::QueuedConnection);
    mBaseUrl = QUrl::fromLocalFile(webResourcesFolder());
    loadTemplateHtml();
    mHeightTimer.setInterval(500);
    // One shot per start: computeWebViewHeight starts it again for as long as the measurement
    // stays 0.
    mHeightTimer.setSingleShot(true);
    connect(&mHeightTimer, &QTimer::timeout, this, &ItemComponentWebView::computeWebViewHeight);
    // Content can change its height after loading, so it is measured again whenever the view
    // reports a paint, synchronously within the signal.
    connect(mWebView, &GraphicWebView::painted, this, &ItemComponentWebView::checkHeight, Qt::DirectConnection);
}

void ItemComponentWebView::loadTemplateHtml()
{
    if (!sBasicTemplate.isEmpty() || !sBootstrapTemplate.isEmpty())
        return;
    if (!readTemplate(QStringLiteral(":/Components/ItemWebView/html_basic.html"), sBasicTemplate))
        return;
    readTemplate(QStringLiteral(":/Components/ItemWebView/html_bootstrap.html"), sBootstrapTemplate);
}

void ItemComponentWebView::updateSize()
{
    ItemComponent::updateSize();
    checkHeight();
}

void ItemComponentWebView::setWidth(double width)
{
    ItemComponent::setWidth(width);
    onGeometryChange();
}

ItemComponent::RefreshReasons ItemComponentWebView::refreshReasons() const
{
    // The generated HTML depends on the language and the screen, both handed to the writer context
    // in rebuildHtml, so a change of either makes it stale.
    return PageBuilt | LanguageChanged | ScreenChanged;
}

void ItemComponentWebView::refreshContent()
{
    // Forgetting the last document defeats the equality test in setHtml, which would otherwise
    // skip the load.
    mHtml.clear();
    rebuildHtml();
}

QString ItemComponentWebView::heightScript() const
{
    return QStringLiteral("document.documentElement.scrollHeight");
}

QString ItemComponentWebView::filledTemplate(int kind) const
{
    if (kind == BasicTemplate)
        return sBasicTemplate;
    QString document = sBootstrapTemplate;
    const WebFontManager *fonts = Project::instance() ? WebFontManager::instance() : nullptr;
    // Without an open project the placeholder is replaced by nothing, so it does not remain in the
    // page as text.
    document.replace(QStringLiteral("$WEBFONTS$"), fonts ? fonts->css(true) : QString());
    const QString screen = bootstrapScreenName(screenOrCurrent(-1), false).toLower();
    document.replace(QStringLiteral("$bootstrap_version$"), QStringLiteral("$bootstrap-") + screen);
    return document;
}

QString ItemComponentWebView::marginWrapped(const QString &body)
{
    // The external margin becomes padding of a wrapping div. Unlike a CSS margin, padding does not
    // collapse with its neighbours, so it counts in the measured height.
    auto *margin = qobject_cast<ComponentMargin *>(BoxModelTools::propertyOfItem(this, BoxModelTools::ExternalMargin));
    if (!margin)
        return body;
    return QStringLiteral("<div style=\"") + margin->cssShorthand(screenOrCurrent(-1), QStringLiteral("padding"))
           + QStringLiteral("\">") + body + QStringLiteral("</div>");
}

void ItemComponentWebView::rebuildHtml()
{
    DataComponent *component = dataComponent();
    // Leaves before setHtml, so the view keeps the document it has.
    if (!component)
        return;
    const PageLayoutScene *layoutScene = pageLayoutScene();
    const Page *page = layoutScene ? layoutScene->page() : nullptr;
    CompHtmlWriterContext context(component, Project::instance(), screenOrCurrent(-1), lang(),
                                  page ? page->key() : QString());
    component->writeComponent(&context);
    // Both writers are flushed before context.html and context.css are read below.
    context.flush();
    context.cssWriter().flush();

    const QString folder = webResourcesFolder();
    QString css;
    QString js;
    QString extra;
    const QList<WebResource> resources = context.usedWebResources();
    for (const WebResource &resource : resources) {
        QFile file(folder + resource.file);
        // The file is opened just for scripts and style sheets. Other kinds, and files that cannot
        // be opened, go into the head as a tag instead of inlined text.
        const bool inlined = (resource.isJs() || resource.isCss()) && file.open(QIODevice::ReadOnly | QIODevice::Text);
        if (!inlined) {
            extra += resource.tag(111);
            continue;
        }
        // The added newline separates the files: without it, a script ending in a // comment would
        // swallow the first line of the next one.
        const QString content = QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        if (resource.isJs())
            js += content;
        else
            css += content;
    }

    const QString body = marginWrapped(context.html);
    QString document = filledTemplate(mTemplateKind);
    // The component's own CSS follows that of the resources, so at equal specificity its rules
    // win.
    QString head = QStringLiteral("<style>\n") + css + context.css + QStringLiteral("</style>\n") + extra
                   + QLatin1Char('\n');
    if (!js.isEmpty())
        head += QStringLiteral("<script>\n") + js + QStringLiteral("</script>");
    document.replace(QStringLiteral("<!--$HEAD-DATA$-->"), head);
    document.replace(QStringLiteral("$HTML-DATA$"), body);
    setHtml(document, mBaseUrl);
}

bool ItemComponentWebView::setHtml(const QString &document, const QUrl &baseUrl)
{
    // An unchanged document keeps the loaded page and its measured height, which makes repeated
    // rebuilds cheap.
    if (document == mHtml)
        return false;
    mNoHtmlYet = false;
    // Reset before the load starts, so that no measurement is taken from the old page under the
    // new document.
    mIsLoaded = false;
    mWebView->hideScrollBars();
    // Height 0 because scrollHeight is never less than the viewport height; a tall view would hide
    // that the new content is shorter.
    mWebView->resize(width(), 0);
    mHtml = document;
    // The basic template gets an empty base URL, so relative links in it do not resolve into the
    // web resources folder.
    mWebView->setHtml(document, mTemplateKind == BootstrapTemplate ? baseUrl : QUrl());
    return true;
}

void ItemComponentWebView::computeWebViewHeight()
{
    if (!mIsLoaded)
        return;
    const QSizeF itemSize = size();
    const QSizeF viewSize = mWebView->size();
    // When the sizes differ, the view takes the item's width and collapses to height 0, so that
    // the script returns the content's own height for this width.
    if (!qFuzzyCompare(viewSize.width(), itemSize.width()) || !qFuzzyCompare(viewSize.height(), itemSize.height()))
        mWebView->resize(itemSize.width(), 0);
    // A result that is not a number counts as nothing measured yet.
    const int measured = mWebView->page()->mainFrame()->evaluateJavaScript(heightScript()).toInt();
    // With a default height of 20, a measured 35 gives 35, while 0 gives 20 and starts the retry
    // timer below.
    const double height = qMax(defaultHeight(), double(measured));
    mWebView->resize(itemSize.width(), height);
    setHeight(height);
    if (measured == 0)
        mHeightTimer.start();
}

void ItemComponentWebView::checkHeight()
{
    const int old = int(height());
    computeWebViewHeight();
    // Compared in whole pixels. Without this test each paint would lay out the parents, which
    // could cause the next paint.
    if (int(height()) != old)
        updateLayoutUpwards();
}

void ItemComponentWebView::setWebViewBlankRender(bool blank)
{
    mBlank = blank;
    mWebView->setBlank(blank);
    mWebView->update();
}

void ItemComponentWebView::onGeometryChange()
{
    // Before the first document the width is not recorded, so a later call with the same width
    // still measures.
    if (mNoHtmlYet || width() == mLastWidth)
        return;
    mLastWidth = width();
    checkHeight();
    emit widthHasChanged();
}

void ItemComponentWebView::onLoadFinish(bool)
{
    // Must be set before checkHeight, since computeWebViewHeight returns at once while it is
    // false. The result flag of the load is ignored, so a failed load is measured too.
    mIsLoaded = true;
    checkHeight();
    emit loaded();
}

void ItemComponentWebView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Without a document there is nothing to load or show, so the frame alone is drawn.
    if (mNoHtmlYet) {
        paintFrame(painter, option, widget);
        return;
    }
    if (!needsPlaceholder() && !mIsLoaded && mShowLoading)
        paintPlaceholder(painter, contentRect(), true, tr("Loading"));
    else
        ItemComponent::paint(painter, option, widget);
    paintFrame(painter, option, widget);
}
