#include "ItemBloc.h"

#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"

ItemBloc::ItemBloc(QGraphicsItem *parent)
    : ItemRowElement(parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
}

BootstrapVisibilityProperties *ItemBloc::visibilityProperties()
{
    return blocProperties();
}

int ItemBloc::weight(int screen)
{
    const int wanted = screenOrCurrent(screen);
    BlocBootstrapProperties *properties = blocProperties();
    if (!properties || wanted < 0 || wanted > 3)
        return 0;
    return properties->weight(wanted);
}
