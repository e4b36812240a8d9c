#pragma once

#include <QtCore/qglobal.h>

// Shared by both builds of these sources (Serializable and Modelcore).
#if defined(SERIALIZABLE_LIBRARY)
#  define SERIALIZABLE_EXPORT Q_DECL_EXPORT
#else
#  define SERIALIZABLE_EXPORT Q_DECL_IMPORT
#endif
