// The strict XML reader of model files: any bytes either read into a tree that can be walked
// whole, or are refused with a message.
#include "Serializable/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    XmlDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, &message, &line, &column))
        return 0;

    // Walked without recursion, so that a deep document does not overflow this loop itself.
    QVector<XmlElement> pending{document.documentElement()};
    while (!pending.isEmpty()) {
        const XmlElement element = pending.takeLast();
        if (element.isNull())
            continue;
        if (element.isElement()) {
            const QString name = element.tagName();
            element.attribute(QStringLiteral("class"));
            element.hasAttribute(QStringLiteral("name"));
            element.firstChildElement(name);
        }
        pending.append(element.nextSibling());
        pending.append(element.firstChild());
    }
    return 0;
}
