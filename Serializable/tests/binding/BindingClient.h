#pragma once

#include <QString>

#if defined(BINDING_CLIENT_LIBRARY)
#  define BINDING_CLIENT_EXPORT Q_DECL_EXPORT
#else
#  define BINDING_CLIENT_EXPORT Q_DECL_IMPORT
#endif

// What a client of each serialization build sees of the build it was linked against.
BINDING_CLIENT_EXPORT QString serializableClientBuildName();
BINDING_CLIENT_EXPORT QString modelcoreClientBuildName();
