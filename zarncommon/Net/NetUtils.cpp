/*
 * Builds the expressions for e-mail and web addresses, tests whole texts against them, and looks
 * up an IPv4 address of this machine that begins with 192. The two checks compile their expression
 * on first use and keep it.
 */
#include "NetUtils.h"

#include <QHostAddress>
#include <QNetworkInterface>

const int NetUtils::MAX_EMAIL_LENTGH = 254;

namespace {
// The expression of one address without its anchors.
const QString EMAIL_BODY = QStringLiteral(
    "([\\d\\w]+([\\d\\w]*[-._+])*[\\d\\w]+@[\\d\\w]+([-.][\\d\\w]+)*([\\d\\w]*[.])[\\w]{2,12})");
} // namespace

QRegularExpression NetUtils::emailAddressRx()
{
    // With Unicode properties, \w and \d also accept letters and digits outside ASCII.
    return QRegularExpression(QLatin1Char('^') + EMAIL_BODY + QLatin1Char('$'),
                              QRegularExpression::UseUnicodePropertiesOption);
}

QRegularExpression NetUtils::emailAddressMultiRx()
{
    // arg() applies to the second literal alone, which repeats the address after each separator;
    // blanks around a separator are accepted.
    return QRegularExpression(QStringLiteral("^(") + EMAIL_BODY
                                  + QStringLiteral(")(\\s*[,;]\\s*(%1))*").arg(EMAIL_BODY)
                                  + QLatin1Char('$'),
                              QRegularExpression::UseUnicodePropertiesOption);
}

QRegularExpression NetUtils::webAddressRx(bool schemeRequired)
{
    return QRegularExpression(
        QStringLiteral("^(https?:\\/\\/)%1(([\\.\\d\\w-]+)|((\\d{1,3}\\.){3}\\d{1,3}))(:\\d{1,5})?(/[\\~\\/\\w\\.-]*)*\\/?$")
            .arg(schemeRequired ? QString() : QStringLiteral("?")),
        QRegularExpression::UseUnicodePropertiesOption);
}

bool NetUtils::checkEmailAdress(const QString &text)
{
    // Tested first, so an overlong text never reaches the expression.
    if (text.length() > MAX_EMAIL_LENTGH)
        return false;
    static const QRegularExpression rx = emailAddressRx();
    return rx.match(text).hasMatch();
}

bool NetUtils::checkInternetAdress(const QString &text)
{
    static const QRegularExpression rx = webAddressRx(true);
    return rx.match(text).hasMatch();
}

QString NetUtils::mainIpAddress()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress(QHostAddress::LocalHost))
            continue;
        const QString text = address.toString();
        // The first match in the system's order wins; with none the result is a null string.
        if (text.startsWith(QLatin1String("192")))
            return text;
    }
    return QString();
}
