// The parser of one line of a server's folder listing: the name it returns lies inside the
// bytes it was given.
#include "fetchwire/FTP/ListingLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    // A copy of its own, so that the sanitizer sees any read past the line.
    const std::vector<char> bytes(data, data + size);
    ListingLine line;
    if (parseListingLine(&line, bytes.data(), int(bytes.size())) != 1)
        return 0;
    if (line.nameLength < 0 || line.nameLength > int(size))
        std::abort();
    if (line.nameLength > 0
        && (line.name < bytes.data() || line.name + line.nameLength > bytes.data() + bytes.size()))
        std::abort();
    return 0;
}
