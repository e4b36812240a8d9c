#pragma once

#include <QString>

#if defined(BINDING_CLIENT_LIBRARY)
#  define BINDING_CLIENT_EXPORT Q_DECL_EXPORT
#else
#  define BINDING_CLIENT_EXPORT Q_DECL_IMPORT
#endif

// What a client of each serialization build sees of the build it was linked against. Each
// client registers one class of its own: "SerializableClientItem" or "ModelcoreClientItem".
BINDING_CLIENT_EXPORT QString serializableClientBuildName();
BINDING_CLIENT_EXPORT QString modelcoreClientBuildName();

// The document of an object holding the point (1, 2) and the rectangle (1, 2, 30, 40).
BINDING_CLIENT_EXPORT QString serializableClientShapesText();
BINDING_CLIENT_EXPORT QString modelcoreClientShapesText();

// Whether the client's registry creates an object of that name.
BINDING_CLIENT_EXPORT bool serializableClientKnowsClass(const QString &name);
BINDING_CLIENT_EXPORT bool modelcoreClientKnowsClass(const QString &name);
