/*
 * Registers the QR-code data class and gives it one fixed, untranslated name for screens 0 to 3.
 */
#include "DataCompCodeQR.h"

MOBJECT_REGISTER(DataCompCodeQR)

DataCompCodeQR::DataCompCodeQR(QObject *parent)
    : DataComponent(parent)
{
}

QString DataCompCodeQR::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QStringLiteral("QRCode");
}
