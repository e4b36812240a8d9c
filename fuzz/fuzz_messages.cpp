// A web-message file of one language, as the message store reads it: any bytes are either
// refused, or read into messages whose saved text reads back the same.
#include "FuzzSupport.h"

#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

namespace {

QString messagesPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    messagesPath = FuzzSupport::scratch() + QStringLiteral("web_messages-fr.zarn_ts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!FuzzSupport::writeFile(messagesPath, FuzzSupport::bytesOf(data, size)))
        std::abort();
    MessagesLocalizerFile messages;
    if (!messages.load(messagesPath))
        return 0;
    messages.computeMD5();
    for (const QString &key : messages.keys())
        messages.item(key);
    const QString saved = messages.toString();
    MessagesLocalizerFile again;
    if (!again.fromString(saved) || again.toString() != saved) {
        fprintf(stderr, "messages read from the fuzzed file do not read back the same once saved\n");
        std::abort();
    }
    return 0;
}
