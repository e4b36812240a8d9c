#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"

// The page unit of a shop page: outside a preview its document is a fragment the shop embeds.
class SITELUNE_EXPORT EntityShopPage : public EntityPage
{
    Q_OBJECT
public:
    explicit EntityShopPage(const QList<Variant> &variants, QObject *parent = nullptr);

    bool isPartialDocument(SynchronizationContext *context, bool iframeTest) const override;
};
