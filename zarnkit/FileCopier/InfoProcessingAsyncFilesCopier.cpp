/*
 * Registers the type once, on the first call, and returns the remembered id afterwards.
 */
#include "InfoProcessingAsyncFilesCopier.h"

int InfoProcessingAsyncFilesCopier::registerMetaType()
{
    static const int id = qRegisterMetaType<InfoProcessingAsyncFilesCopier>(
        "InfoProcessingAsyncFilesCopier");
    return id;
}
