/*
 * Opens files of the older format as DOM trees and looks up their values by tag name. The typed
 * readers all go through readString, so they share its rule of exactly one match. A null element
 * has nothing below it, so lookups can be chained from firstElement without a check in between.
 */
#include "MigrationXmlHelper.h"

#include "MObject/MObject.h"
#include "platform/log/Log.h"
#include "Serializable/XmlDocument.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QFile>

bool MigrationXmlHelper::readString(const QDomElement &element, const QString &key, QString *value)
{
    // The search covers every depth, so a key used in two sections is refused as ambiguous;
    // callers narrow to a section with firstElement first.
    const QDomNodeList found = element.elementsByTagName(key);
    if (found.size() != 1)
        return false;
    // An element without the attribute still counts as found and gives an empty text.
    if (value)
        *value = found.at(0).toElement().attribute(QStringLiteral("val"));
    return true;
}

bool MigrationXmlHelper::readInt(const QDomElement &element, const QString &key, int *value)
{
    QString text;
    if (!readString(element, key, &text))
        return false;
    if (value)
        *value = text.toInt();
    return true;
}

bool MigrationXmlHelper::readBool(const QDomElement &element, const QString &key, bool *value)
{
    QString text;
    if (!readString(element, key, &text))
        return false;
    if (value)
        *value = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    return true;
}

QDomElement MigrationXmlHelper::firstElement(const QDomElement &element, const QString &tag)
{
    const QDomNodeList found = element.elementsByTagName(tag);
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

QDomElement MigrationXmlHelper::openXmlDom(const QString &path, QString *refusal)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("can't read ") + path;
        // A file that is absent leaves refusal empty, so callers can tell it from one that is
        // there but unreadable.
        if (refusal && file.exists())
            *refusal = file.errorString();
        return QDomElement();
    }
    const QByteArray bytes = file.readAll();
    // The older files come from outside: no tree is built of what a page file could not hold.
    XmlDocument bounded;
    QString message;
    QDomDocument document;
    // The order matters: when the bounded read refuses the bytes, setContent is not run. The
    // bounded result itself is not used.
    if (!MObject::readDocument(bytes, &bounded, &message) || !document.setContent(bytes, &message)) {
        SLLOG(LogFailure) << QStringLiteral("can't parse ") + path << message;
        if (refusal)
            *refusal = message;
        return QDomElement();
    }
    return document.documentElement();
}

QList<QDomElement> MigrationXmlHelper::objects(const QDomElement &element)
{
    QList<QDomElement> list;
    const QDomNodeList found = element.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < found.size(); ++i)
        list << found.at(i).toElement();
    return list;
}
