#pragma once

#include "src/sitelune_global.h"

#include <QDomElement>
#include <QString>

// Reading rules of the older project format's XML: a value is the "val" attribute of an element
// named after its key, found once anywhere below the element read.
class SITELUNE_EXPORT MigrationXmlHelper
{
public:
    // True, with the value, when exactly one element of that name lies below; else false and
    // the output unchanged.
    static bool readString(const QDomElement &element, const QString &key, QString *value);
    // A value that is not a number reads as 0.
    static bool readInt(const QDomElement &element, const QString &key, int *value);
    // "true" in any case or "1" is true, anything else false.
    static bool readBool(const QDomElement &element, const QString &key, bool *value);
    // The first element of that name below, in document order; null when none.
    static QDomElement firstElement(const QDomElement &element, const QString &tag);
    // The document element of the file; null, logged, when it cannot be read or parsed. The
    // file is read within the bounds of a page file first: past them it is refused as
    // unparsable. Refusal receives the reason when the file is there and still not read.
    static QDomElement openXmlDom(const QString &path, QString *refusal = nullptr);
    // The elements "OBJECT" below the element, at any depth, in document order.
    static QList<QDomElement> objects(const QDomElement &element);
};
