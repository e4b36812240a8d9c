/*
 * Builds the settings of a page with their owned sub-objects and names each value for the context
 * that syncs them.
 */
#include "PageProperties.h"

#include "MObject/MObjectContext.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"

PageProperties::PageProperties(QObject *parent)
    : MObject(parent)
    , mCustomMetatags(new HtmlCode(this))
    , mHeadHtml(new HtmlCode(this))
    , mBackground(new ComponentBackground(this))
{
    // Applied at construction, so the background has this mode before any sync.
    mBackground->setDisplayMode(2);
}

void PageProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    // The quoted names identify the values in synced data; renaming one would cut it off from data
    // stored under the old name.
    context->sync(QStringLiteral("enable_PHP_extension"), mPhpExtension);
    context->sync(QStringLiteral("html_filename"), mHtmlFilename);
    context->sync(QStringLiteral("custom_metatags"), mCustomMetatags);
    context->sync(QStringLiteral("head_html"), mHeadHtml);
    context->sync(QStringLiteral("under_construction"), mUnderConstruction);
    context->sync(QStringLiteral("ignore_search_engine"), mIgnoreSearchEngine);
    context->sync(QStringLiteral("no_follow"), mNoFollow);
    context->sync(QStringLiteral("background"), mBackground);
}
