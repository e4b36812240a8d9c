#include "DataCompCodeQR.h"

#include "ItemCompCodeQR.h"

MOBJECT_REGISTER(DataCompCodeQR)

DataCompCodeQR::DataCompCodeQR(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompCodeQR::newItem()
{
    return new ItemCompCodeQR;
}

QString DataCompCodeQR::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QStringLiteral("QRCode");
}
