#pragma once

#include "src/sitelune_global.h"

#include "ItemRowElement.h"

class BlocBootstrapProperties;

// Base of the blocs of a row item: components and sub-containers.
class SITELUNE_EXPORT ItemBloc : public ItemRowElement
{
    Q_OBJECT
public:
    explicit ItemBloc(QGraphicsItem *parent = nullptr);

    BootstrapVisibilityProperties *visibilityProperties() override;
    virtual BlocBootstrapProperties *blocProperties() = 0;
    // The column weight on a screen (-1: the current one); 0 outside xs..lg.
    virtual int weight(int screen);
};
