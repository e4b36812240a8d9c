/*
 * Derives a text that tells one computer from another. primaryMACAddress() chooses the address,
 * uniqueIdentifier() puts the product id in front when there is one, and hashedUniqueIdentifier()
 * turns the result into short hexadecimal. productId() is empty here, so the identifier is the
 * address alone, and empty when no address is found.
 */
#include "ComputerIdentifier.h"

#include <QHash>
#include <QNetworkInterface>

namespace {
const QString preferredInterfaceName = QStringLiteral("en0");

// Linux gives the loopback interface an all-zero address: the same on every computer.
bool identifiesComputer(const QNetworkInterface &networkInterface)
{
    if (networkInterface.flags().testFlag(QNetworkInterface::IsLoopBack))
        return false;
    QString digits = networkInterface.hardwareAddress();
    // Only an address with a digit other than zero leaves something: 00:00:00:00:00:00 leaves
    // nothing, 02:00:00:00:00:01 leaves "21".
    digits.remove(QLatin1Char(':')).remove(QLatin1Char('0'));
    return !digits.isEmpty();
}
} // namespace

QString ComputerIdentifier::productId()
{
    return QString();
}

QString ComputerIdentifier::primaryMACAddress()
{
    const QNetworkInterface preferred = QNetworkInterface::interfaceFromName(preferredInterfaceName);
    if (preferred.isValid())
        return preferred.hardwareAddress();
    for (const QNetworkInterface &networkInterface : QNetworkInterface::allInterfaces()) {
        if (identifiesComputer(networkInterface))
            return networkInterface.hardwareAddress();
    }
    return QString();
}

QString ComputerIdentifier::uniqueIdentifier()
{
    const QString product = productId();
    const QString address = primaryMACAddress();
    if (product.isEmpty())
        return address;
    return QStringLiteral("%1-%2").arg(product, address);
}

QString ComputerIdentifier::hashedUniqueIdentifier()
{
    // The seed is fixed, because one that varied between runs would change the result for the same
    // computer.
    return QString::number(qHash(uniqueIdentifier(), 0u), 16);
}

void ComputerIdentifier::debug()
{
    qWarning("Product Id: %s", qPrintable(productId()));
    qWarning("First MAC: %s", qPrintable(primaryMACAddress()));
    qWarning("Unique Identifier: %s", qPrintable(uniqueIdentifier()));
    qWarning("Hashed Unique Identifier: %s", qPrintable(hashedUniqueIdentifier()));
}
