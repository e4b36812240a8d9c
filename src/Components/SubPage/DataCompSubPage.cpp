#include "DataCompSubPage.h"

#include "ItemCompSubPage.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompSubPage)

DataCompSubPage::DataCompSubPage(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompSubPage::newItem()
{
    return new ItemCompSubPage;
}

QString DataCompSubPage::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Sub page");
}
