// The converter of texts of the older markup into the HTML of a text component.
#include "src/Migration_SL4/TolvHtmlParserForDynamicHtml.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TolvHtmlParserForDynamicHtml parser(input);
    parser.parse();
    parser.output();
    return 0;
}
