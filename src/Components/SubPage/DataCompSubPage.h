#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The sub-page component: a page of the project's sub pages shown in the page.
class SITELUNE_EXPORT DataCompSubPage : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompSubPage(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
