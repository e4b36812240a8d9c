#include "PageProperties.h"

#include "ComponentBackground.h"
#include "MObjectContext.h"

PageProperties::PageProperties(QObject *parent)
    : MObject(parent)
    , mBackground(new ComponentBackground(this))
{
    mBackground->setDisplayMode(2);
}

void PageProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("enable_PHP_extension"), mPhpExtension);
    context->sync(QStringLiteral("html_filename"), mHtmlFilename);
    context->sync(QStringLiteral("under_construction"), mUnderConstruction);
    context->sync(QStringLiteral("ignore_search_engine"), mIgnoreSearchEngine);
    context->sync(QStringLiteral("no_follow"), mNoFollow);
    context->sync(QStringLiteral("background"), mBackground);
}
