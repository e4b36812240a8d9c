#pragma once

#include "EntityPage.h"

// The page unit of a shop page: outside a preview its document is a fragment the shop embeds.
class EntityShopPage : public EntityPage
{
    Q_OBJECT
public:
    explicit EntityShopPage(const QList<Variant> &variants, QObject *parent = nullptr);

    bool isPartialDocument(SynchronizationContext *context, bool iframeTest) const override;
};
