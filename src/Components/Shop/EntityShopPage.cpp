#include "EntityShopPage.h"

#include "src/WebSynchronization/SynchronizationContext.h"

EntityShopPage::EntityShopPage(const QList<Variant> &variants, QObject *parent)
    : EntityPage(variants, parent)
{
}

bool EntityShopPage::isPartialDocument(SynchronizationContext *context, bool iframeTest) const
{
    if (context && context->isPreview())
        return iframeTest;
    return true;
}
