#include "DataCompText.h"

#include "ItemCompText.h"
#include "src/Elements/Localized/LocalizedDataText.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompText)

DataCompText::DataCompText(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompText::newItem()
{
    return new ItemCompText;
}

QString DataCompText::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Text");
}

LocalizedData *DataCompText::newLangData() const
{
    return new LocalizedDataText;
}
